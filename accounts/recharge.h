#pragma once
// The recharge of a member card: the card test of the recharge lookup and
// the posting. The posting raises the member's stored balance, remaining
// uses, points and credit, sets level, unlimited-uses flag and (when given)
// the expiry, and writes the recharge journal row (tbczmx) and the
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

// Why a card cannot be recharged, in the order tested: "无此卡号" unless
// exactly one member has the card number (compared exactly), "此卡号已经挂失"
// for a card reported lost, "此卡办卡时有欠费,请先补交" for issue credit (qk)
// and "此卡消费时有欠费,请先补交" for sales credit (xfqk) other than 0 (Null
// passes). The empty text when the card may be recharged; `member` then
// holds its row.
QString RechargeCardRefusal(const QString& kh, db::Row* member = nullptr);

// What a recharge writes. Texts are stored as given (the window trims what
// is trimmed).
struct RechargeEntry {
  QString hyjb;      // the level after the recharge
  QDateTime blrq;    // recharge date and time
  double jfje = 0;   // paid in
  double zsje = 0;   // bonus money
  double gkje = 0;   // card price: journal only
  double gkcs = 0;   // count uses bought
  double qfje = 0;   // credit taken
  QString fkfs;
  QString jbr1;
  double tc1 = 0;
  QString jbr2;
  double tc2 = 0;
  QString czy;
  double zsjf = 0;  // bonus points
  bool bxcs = false;
  std::optional<QDate> jzrq;  // new expiry; none leaves the stored one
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
};

// The refusal of a recharge whose credit taken back (below 0) is more than
// the card owes.
inline const QString kCreditTakenBackBeyondOwed = QStringLiteral("冲减的欠费金额超过此卡办卡欠费");

// Posts a recharge onto `card`. Refuses, writing nothing, with
// kLookedUpCardChanged when the row looked up no longer holds the card
// (StillLookedUp, tested first), with RechargeCardRefusal's texts,
// "会员级别不能为空" for an empty level, "无此会员级别" for a level that tblev
// lacks and that differs from the member's stored level,
// "输入不合法" when a new amount is not a finite number, and
// kCreditTakenBackBeyondOwed when a credit below 0 would leave the card
// owing below 0. A correction of a recharge is a recharge of the figures
// it takes back, below 0, and moves the member and the journal as any
// other. The amounts paid
// in, bonus, card price and credit taken are each rounded to the cent once
// (Money) and journaled as rounded; the bonus points are rounded to the
// hundredth once (Hundredths) and the count uses to the tenth once (Tenths),
// each journaled as rounded. The new balance is stored ye + paid + bonus,
// the points stored jf + bonus points, the credit stored qk + credit taken,
// each rounded to the hundredth; the uses stored sycs + counts, rounded to
// the tenth. The journal rows name the member as the row read here stores
// the name, trimmed.
RechargeOutcome PostRecharge(const LookedUpCard& card, const RechargeEntry& r);
