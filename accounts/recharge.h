#pragma once
// The recharge of a member card: the card tests of the recharge lookup,
// what tells a correction from a recharge, and the posting. The posting
// raises the member's stored balance, remaining uses, points and credit
// (a correction lowers them), sets level, unlimited-uses flag and (when
// given) the expiry, and writes the recharge journal row (tbczmx) and the
// "充值积分" points row (tbjfmx), all in one transaction. Every value is
// bound; a failing statement throws db::DbError and leaves the database as
// it was.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

// Why a card cannot be recharged at all, in the order tested: "无此卡号"
// unless exactly one member has the card number (compared exactly), and
// "此卡号已经挂失" for a card reported lost. The empty text when the card may
// be recharged; `member` then holds its row.
QString RechargeCardRefusal(const QString& kh, db::Row* member = nullptr);

// Why a card that owes takes no recharge, only a correction:
// "此卡办卡时有欠费,请先补交" for issue credit (qk) and
// "此卡消费时有欠费,请先补交" for sales credit (xfqk) other than 0 (Null
// passes). The empty text for a card that owes nothing.
QString CreditOwedRefusal(const db::Row& member);

// What a recharge is, told by the signs of its paid, bonus and credit
// amounts (each rounded to the cent): a correction takes an earlier
// recharge back in part or whole, with a figure below 0 among the three and
// none above 0; a figure above 0 beside one below 0 is a slip (a "-" typed
// by mistake), which is refused. -0 is 0.
enum class RechargeKind { Recharge, Correction, MixedSigns };
RechargeKind KindOfRecharge(double jfje, double zsje, double qfje);

// The refusal of a recharge whose figures are above and below 0 together.
inline const QString kCorrectionWithFigureAboveZero = QStringLiteral("冲减充值时各项金额不能大于0");

// The recharge a correction of card `kh` may take back whole: the latest
// recharge still standing. The card's journal is read in the order it was
// written: each recharge stands, and each whole take-back takes back the
// latest one still standing, so that two recharges are taken back whole one
// after the other, the later first, and a correction typed twice takes back
// once. A journal row tells a whole take-back by its qecj (1); a row
// written before that column (Null) is one when it is a correction exactly
// minus the row just before it, a recharge (the rule it was written by).
// None when no recharge stands. One read of the card's rows by the indexed
// card number. The row holds the journal row's identity as "id"
// (RechargeRowId).
std::optional<db::Row> LastRecharge(db::Connection& c, const QString& kh);

// The identity of a recharge journal row read by LastRecharge or
// RechargeTakenBackWhole (its rowid, which no later write changes).
qint64 RechargeRowId(const db::Row& recharge);
// The same of a recharge that may be none: none then.
std::optional<qint64> RechargeRowId(const std::optional<db::Row>& recharge);

// The recharge (its journal row) that a correction of paid `jfje`, bonus
// `zsje` and credit `qfje` (each rounded to the cent) on card `kh`, owing
// `qk` of issue credit now, takes back whole: LastRecharge, when paid and
// bonus are exactly minus those it holds and the credit minus what the card
// still owes of it (the smaller of its credit and `qk`, never below 0: so
// nothing once 办卡欠费补交 has paid it off). None for figures that make no
// correction.
std::optional<db::Row> RechargeTakenBackWhole(db::Connection& c, const QString& kh, double qk, double jfje,
                                              double zsje, double qfje);

// The commission a seller earns by a level's fixed-amount rule (固定金额)
// of `fixed`: `fixed` for a recharge, 0 for a correction. (A whole
// take-back takes back the commissions its recharge booked instead.)
double FixedCommission(double fixed, RechargeKind kind);

// What a recharge writes. Texts are stored as given (the window trims what
// is trimmed).
struct RechargeEntry {
  QString hyjb;      // the level after the recharge
  QDateTime blrq;    // recharge date and time
  double jfje = 0;   // paid in
  double zsje = 0;   // bonus money
  // The card price (journal only) and the count uses bought, booked by a
  // recharge. A correction reads neither: it books those of the recharge it
  // takes back whole, negated, and none otherwise.
  double gkje = 0;
  double gkcs = 0;
  double qfje = 0;   // credit taken
  QString fkfs;
  QString jbr1;
  double tc1 = 0;
  QString jbr2;
  double tc2 = 0;
  // A seller's commission by the level's fixed-amount rule: the rule's
  // figure, booked as FixedCommission gives it (tc1 or tc2 is then not
  // read). None for a commission worked out by ratio or typed, booked as
  // tc1 or tc2 holds it. A whole take-back reads none of the four sellers'
  // fields: it books the sellers of the recharge it takes back.
  std::optional<double> fixedTc1;
  std::optional<double> fixedTc2;
  QString czy;
  double zsjf = 0;  // bonus points
  bool bxcs = false;
  std::optional<QDate> jzrq;  // new expiry; none leaves the stored one
  // What the caller showed the operator: the recharge journal row
  // (RechargeRowId) the figures take back whole, or none when they take
  // none back whole (a recharge, or a correction in part). The posting
  // books that, or nothing (kTakeBackNotAsShown).
  std::optional<qint64> takesBackWhole;
};

struct RechargeOutcome {
  // Empty when posted; otherwise the refusal shown to the operator, and
  // nothing is written.
  QString refusal;
  // The member's stored balance, remaining uses and points read before the
  // recharge (Null read as 0).
  double ye = 0;
  double sycs = 0;
  double jf = 0;
  // The amounts posted: paid in, bonus, card price and credit, each rounded
  // to the cent.
  double jfje = 0;
  double zsje = 0;
  double gkje = 0;
  double qfje = 0;
  // The bonus points posted, rounded to the hundredth, and the count uses
  // posted, rounded to the tenth.
  double zsjf = 0;
  double gkcs = 0;
  // The sellers and commissions booked.
  QString jbr1;
  double tc1 = 0;
  QString jbr2;
  double tc2 = 0;
  // Whether the recharge took the card's last recharge back whole.
  bool wholeTakeBack = false;
};

// The refusal of a recharge whose credit taken back (below 0) is more than
// the card owes.
inline const QString kCreditTakenBackBeyondOwed = QStringLiteral("冲减的欠费金额超过此卡办卡欠费");

// The refusal of a recharge whose figures, read inside the posting, take
// back whole another recharge than the caller showed, or one where it
// showed none, or none where it showed one: the card's credit was paid off
// meanwhile, another till took a recharge of the card back, or a read
// failed while the figures were typed.
inline const QString kTakeBackNotAsShown = QStringLiteral("冲减的充值与显示的不符，已重新显示，请核对后再充值");
// The same refusal where the window's read of the card after it failed, so
// that nothing could be shown again.
inline const QString kTakeBackNotAsShownUnread =
    QStringLiteral("冲减的充值与显示的不符，未能重新显示，请重新读卡后再充值");

// Posts a recharge onto `card`. Refuses, writing nothing, with
// kLookedUpCardChanged when the row looked up no longer holds the card
// (StillLookedUp, tested first), with RechargeCardRefusal's texts,
// "会员级别不能为空" for an empty level, "无此会员级别" for a level that tblev
// lacks and that differs from the member's stored level,
// kCorrectionWithFigureAboveZero for paid, bonus and credit above and below
// 0 together, and for bonus points or a commission (other than one by the
// fixed-amount rule) above 0 beside a correction, CreditOwedRefusal's texts
// for a recharge (not a correction) of a card that owes,
// kCreditTakenBackBeyondOwed when a credit below 0 would leave the card
// owing below 0, kTakeBackNotAsShown when the recharge the figures take
// back whole (read here) is not `r.takesBackWhole`, and "输入不合法" when a
// new amount is not a finite number.
// A correction (KindOfRecharge) books the figures given, below 0, and moves
// the member and the journal as any other recharge; a card that owes takes
// one. When it takes the card's last recharge back whole
// (RechargeTakenBackWhole, read here) it also books minus the card price
// and uses that journal row holds, and its sellers with minus the
// commissions it holds, whatever sellers are given; its journal row is
// marked (qecj 1). Any other correction books no card price or uses, a
// fixed commission of 0 and the other commissions as given (0 or below).
// The amounts paid in, bonus, card price and credit taken are each rounded
// to the cent once (Money) and journaled as rounded; the bonus points are
// rounded to the hundredth once (Hundredths) and the count uses to the
// tenth once (Tenths), each journaled as rounded. The new balance is stored
// ye + paid + bonus, the points stored jf + bonus points, the credit stored
// qk + credit taken, each rounded to the hundredth; the uses stored sycs +
// counts, rounded to the tenth. The journal rows name the member as the row
// read here stores the name, trimmed.
RechargeOutcome PostRecharge(const LookedUpCard& card, const RechargeEntry& r);
