// A seeded random run of mixed postings against a plain model of every
// member card and goods figure: balance (ye), points (jf), remaining uses
// (sycs), issue credit (qk), sales credit (xfqk), the loss flag (biaozhi),
// the card's number, its ties to its main card (zkhyid) and to the referrer
// its issue credited (jsrhyid, jljf), and goods stock (kcl). The model knows
// a card by its member row's identity (hyid), never by its number: a
// replacement and a return move a card to another number, and the number
// left behind may be issued again to a new holder. For every posting the
// model predicts whether the program makes it or refuses it (and why, where
// the posting tells), and a refusal must leave the database as it was.
// After each step the database must equal the model, every journal row the
// step wrote must hold the figure the model moved, and the journals must add
// up to the figures.
//
// Four runs start on a file written before this program first opened it:
// an older program's (no identities, no ties), one the build of commit
// 4196d54 left (identities, but no record of the rows it carried and no
// sub-card tied to a card that came onto its main number later), an older
// program's file that build opened and posted on, and an older program's
// file the program of commit 08c403c opened (tying its rows by their dates,
// recording no rule) and posted on. Their first half is what those writers
// left. It holds dates that tell nothing of the order (issues whose 办理日期
// is set back, 补卡 windows opened before postings made meanwhile),
// histories written for the opening to read, cards that stay on numbers no
// other card holds, and the older program's deletes, which took every
// replacement record onto the deleted number. This program's opening must
// tie each row and record the file carried to the card the model knows,
// by the model's own bookkeeping, or leave it untied, and must tie it
// where the numbers involved never moved; it keeps what postings tied
// where the file tells their rows and records from the older ones, and
// checks the others as older ones; the second half runs on.
//
// The figure rule: an amount typed or computed is rounded to the cent once
// (Money), points and quantities to the hundredth once (Hundredths), count
// uses to the tenth once (Tenths), and that one value moves the stored
// figure and enters the journal. The model keeps every figure in
// millionths, so its sums are exact. Uses are drawn with 3 decimals, as
// amounts are.
//
// A card's balance ye adds up from the journals (their kh follows the card):
//   + tbbkjl.czje + tbbkjl.jlje            (issue: paid in and bonus)
//   + tbczmx.jfje + tbczmx.zsje            (recharge: paid in and bonus)
//   + tbjfmx.fxje, bz "积分扣减" and fxfs "返会员卡"   (cash back onto the card)
//   + tbbjmx.bjje of the issue-credit payoffs paid onto the card
//   - tbhyxf.hkje + tbhyxf.zcje            (member bills: card part, rebate credited)
//   - tbfpjl.fpje of the rows whose zkhyid is the card, + of those whose hyid is it
//   + what member edits changed ye by (no journal records it; the model keeps it)
// A voided bill leaves the journals with its rows. The card return's refund
// (tbtkmx.thje) and the replacement's fee (tbbkmx.bkf) are recorded only and
// move no balance. tbbjmx carries no mark of a payoff onto the card, so the
// run keeps the row ids of those payoffs itself.
//
// A card's points jf add up from:
//   + tbjfmx.bcjf of its rows, less those of "积分扣减"
//   + tbhuiyuan.jljf of the members whose issue credited it (jsrhyid)
//   + what member edits changed jf by beyond what they wrote into the card's
//     "办卡积分" row (the edit sets that row to the new points)
//
// A stock-tracked goods' kcl adds up from its last stocktaking (tbpdd.sl, or
// the opening stock before any) + tbjhd.sl of the purchases after it -
// tbxmxsmx.sl of the bill lines after it + the quantities restored since it,
// less the lines voided and the purchases deleted that the sum no longer sees
// (the model keeps these).
//
// A card's recharges: the model keeps the recharges of each card still
// standing, in the order posted, each with what its journal row (tbczmx)
// booked (paid, bonus, credit, card price, uses, sellers and commissions),
// so that it tells a correction (a figure below 0 among paid, bonus and
// credit) that takes the last of them back whole from one in part, and
// predicts what each books: a whole take-back books minus the card price,
// uses and commissions of that row and its sellers, and the credit as far as
// the card still owes it; any other correction books the figures typed,
// no card price or uses, and a commission by the fixed rule of 0. A whole
// take-back leaves the recharge before it standing last. The rows a journal
// holds for the card follow it (a replacement and a return rewrite their kh,
// a delete removes them). The rows written before this program opened the
// file carry no mark of a whole take-back (qecj Null): such a correction
// takes a recharge back when it is exactly minus the row just before it of
// the card, a recharge, and the model reads them so.
//
// The recharge window shows the operator the recharge (its journal row's
// rowid) that the figures take back whole, or none, and the posting books
// that or nothing. The model keeps each row's rowid (no later write or
// opening changes it) and hands the posting what a window shows: the last
// standing recharge when it forecasts a whole take-back, none otherwise.
// Now and then it hands what a window gone stale shows instead (none beside
// a whole take-back, the last standing recharge beside a part correction or
// a recharge, the recharge before the last beside a whole take-back of the
// last): refused where no earlier refusal applies, writing nothing, and
// the press after it, showing what holds, books as the run would have.
//
// The reports: every few steps the recharge part of the commission
// statistics (per seller) and the business report's recharge takings
// (现金充值总和, 银行卡充值总和: paid + card price - credit of each row) and
// payoffs (欠费补交合计) over the run must be what the rows of the live cards
// add up to in the model (a deleted card's rows went with it).
//
// The posting calls sit in the adapters right below, so that a changed
// signature is mended in one place. The goods postings live in the goods
// windows, which the adapters drive as the operator does; a lost card is
// refused by the tills' member lookups, which the adapters drive too.
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/card_moves.h"
#include "accounts/loss.h"
#include "accounts/payoff.h"
#include "accounts/points.h"
#include "accounts/recharge.h"
#include "accounts/subcards.h"
#include "date_rule_opening.h"
#include "db_snapshot.h"
#include "goods/frm_jhcx.h"
#include "goods/frm_kcgl.h"
#include "goods/frm_spsz.h"
#include "goods/frm_xgsp.h"
#include "members/looked_up_card.h"
#include "members/card_ties.h"
#include "members/commission.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "members/members_fixture.h"
#include "platform/form.h"
#include "platform/values.h"
#include "reports/business_report.h"
#include "reports/points_undo.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_kuaixiao.h"
#include "sales/frm_qiantai.h"
#include "sales/salerecord.h"
#include "statistics/consumption.h"
#include "testenv.h"
#include "timed/opentable_records.h"
#include "timed/timed_records.h"

namespace {

using testenv::ProgramTest;
using testenv::PutRow;

const QString kOp = QStringLiteral("张三");
const QString kFuel = QStringLiteral("92#汽油");
const QString kWater = QStringLiteral("矿泉水");
const QString kTowel = QStringLiteral("毛巾");  // not stock-tracked
const QString kWash = QStringLiteral("洗车");   // the count item
const QString kTimed = QStringLiteral("计时");  // the timed item
const QString kPlate = QStringLiteral("A1");
const QString kCash = QStringLiteral("现金");
const QString kBank = QStringLiteral("银行卡");
const QStringList kSellers = {QStringLiteral("李强"), QStringLiteral("王芳"), QStringLiteral("刘洋")};

QString Text(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// ------------------------------------------------------------------ adapters
// Each returns the program's answer: whether the posting was made, its
// result or its refusal ("" when made). `looked` is the card the window (or
// list row) looked up when it was filled: the posting must act on that row
// or refuse.

bool AdIssue(const MemberIssue& m) { return IssueMemberCard(m) == IssueResult::Issued; }

QString AdRecharge(const RechargeEntry& r, const LookedUpCard& looked) { return PostRecharge(looked, r).refusal; }

QString AdCashBack(const PointsDeductionEntry& d, const LookedUpCard& looked) {
  return PostPointsDeduction(looked, d).refusal;
}

QString AdPayoff(const PayoffEntry& p, const LookedUpCard& looked) { return PostPayoff(looked, p).refusal; }

// 分配金额 on the sub-card list's row `listed` (the sub-card as listed) of
// main card `zkkh`: the list looks the listed sub-card up again, the
// allocation window the main card as it opens (no card on it: "主卡号不存在"),
// and the allocation posts onto the two.
AllocationResult AdAllocate(const QString& zkkh, const LookedUpCard& listed, const Allocation& a) {
  const std::optional<LookedUpCard> sub = LookUpListedCard(DbConnection(), listed.Number(), listed.Identity());
  if (!sub) return AllocationResult::CardChanged;
  const std::optional<LookedUpCard> main = LookUpMemberCard(DbConnection(), zkkh);
  if (!main) return AllocationResult::NoMainCard;
  return AllocateToSubCard(*main, *sub, a);
}

UndoResult AdUndoAllocation(const AllocationUndo& u) { return UndoAllocation(u); }

ReturnResult AdReturn(const CardReturn& r, const LookedUpCard& looked) { return ReturnCard(looked, r); }

ReplaceResult AdReplace(const CardReplacement& r, const LookedUpCard& looked) { return ReplaceCard(looked, r); }

QString AdLoss(const LossEntry& e, const LookedUpCard& looked) { return PostLossChange(looked, e); }

// The member list's row.
DeleteResult AdDelete(const LookedUpCard& listed) { return DeleteMemberCard(listed); }

// The member edit as its window hands it over: only the figures the
// operator changed, money rounded to the cent and points to the hundredth.
struct TypedEdit {
  std::optional<double> ye, qk, yj, jf;
};
MemberEditOutcome AdEditMember(const LookedUpCard& looked, const QString& xm, const TypedEdit& t) {
  MemberEdit e;
  e.xm = xm;
  e.fkfs = QStringLiteral("现金");
  auto rounded = [](const std::optional<double>& v, double (*round)(double)) {
    return v ? std::optional<double>(round(*v)) : std::nullopt;
  };
  e.ye = rounded(t.ye, Money);
  e.qk = rounded(t.qk, Money);
  e.yj = rounded(t.yj, Money);
  e.jf = rounded(t.jf, Hundredths);
  return UpdateMember(looked, e).outcome;
}

// The bill number, or 0 when refused; *changed tells whether the refusal
// was that the card looked up no longer holds the number.
qint64 AdMemberSale(const salerecord::MemberSale& s, const LookedUpCard& looked, bool* changed = nullptr) {
  const auto r = salerecord::PostMemberSale(looked, s);
  if (changed) *changed = r.outcome == salerecord::SaleOutcome::CardChanged;
  return r.outcome == salerecord::SaleOutcome::Posted ? r.xfh : 0;
}
qint64 AdWalkInSale(const salerecord::WalkInSale& s) {
  const auto r = salerecord::PostWalkInSale(s);
  return r.outcome == salerecord::SaleOutcome::Posted ? r.xfh : 0;
}
qint64 AdQuickSale(const salerecord::QuickSale& s, const LookedUpCard& looked, bool* changed = nullptr) {
  const auto r = salerecord::PostQuickSale(looked, s);
  if (changed) *changed = r.outcome == salerecord::QuickOutcome::CardChanged;
  return r.outcome == salerecord::QuickOutcome::Posted ? r.xfh : 0;
}
qint64 AdCountCard(const LookedUpCard& looked, bool* changed = nullptr) {
  const auto r = salerecord::PostCountCardUse(looked, kOp);
  if (changed) *changed = r.outcome == salerecord::CountOutcome::CardChanged;
  return r.outcome == salerecord::CountOutcome::Posted ? r.xfh : 0;
}
// `member`: the card of a member sale; none for a walk-in sale.
qint64 AdTimedSale(const timed::TimedSale& s, const std::optional<LookedUpCard>& member, bool* changed = nullptr) {
  const auto r = timed::PostTimedSale(member, s);
  if (changed) *changed = r.outcome == timed::TimedOutcome::CardChanged;
  return r.outcome == timed::TimedOutcome::Posted ? r.xfh : 0;
}
qint64 AdTableSettlement(const opentable::Settlement& s, const std::optional<LookedUpCard>& member,
                         bool* changed = nullptr) {
  const auto r = opentable::PostSettlement(member, s);
  if (changed) *changed = r.outcome == opentable::SettleOutcome::CardChanged;
  return r.outcome == opentable::SettleOutcome::Posted ? r.xfh : 0;
}

bool AdVoidMemberBill(qint64 xfh) { return stats::VoidMemberBill(QString::number(xfh)); }
bool AdVoidWalkInBill(qint64 xfh) { return stats::VoidWalkInBill(QString::number(xfh)); }

// The restore of one bill line (tbxmxsmx row `lineId`) as the bill lines
// window gives it.
bool AdRestoreLine(qint64 lineId, const QString& kh) {
  return stats::RestoreLineQuantity(lineId, kh) == stats::RestoreResult::Restored;
}

bool AdUndoPoints(qint64 rowId, const QString& kh) { return UndoPointsDeduction(rowId, kh); }

// The texts of the boxes `work` shows.
template <class F>
QStringList BoxesShown(F work) {
  plat::TestScript* script = plat::CurrentTestScript();
  const size_t before = script->boxes.size();
  work();
  testenv::Pump();
  QStringList texts;
  for (size_t i = before; i < script->boxes.size(); ++i) texts << script->boxes[i].text;
  return texts;
}

// Types a card number into a till's card box in its active window, key by
// key, and enters it.
void EnterCard(plat::TextBox* box, const QString& kh) {
  testenv::Activate(box);
  testenv::Type(box, kh);
  testenv::PressEnter(box);
}

// The boxes the member lookup of each till shows for card `kh`: the front
// desk, the quick fuel till (by card number) and the count-card swipe. Each
// till stays open for the next lookup.
QStringList AdFrontDeskLookup(const QString& kh) {
  auto* t = plat::Get<frm_qiantai>();
  t->Show();
  return BoxesShown([&] { EnterCard(t->Tex_kh, kh); });
}
QStringList AdQuickTillLookup(const QString& kh) {
  auto* q = plat::Get<frm_kuaixiao>();
  q->Show();
  return BoxesShown([&] {
    testenv::Click(q->Opt_kh);
    EnterCard(q->Tex_kh, kh);
  });
}
QStringList AdCountCardSwipe(const QString& kh) {
  auto* w = plat::Get<frm_ckzy>();
  w->Show();
  return BoxesShown([&] { EnterCard(w->Tex_ckzy, kh); });
}

// A purchase (进货: quantity and price) or a stocktaking (盘点: the count)
// of goods `code`, entered as the operator does: the goods list's row and
// "修改/入库盘点", the modify window's "库存管理", the stock window's entry row
// and its save, then the modify window's "保存". Whether the modify window
// said it saved.
bool AdStockEntry(const QString& code, bool purchase, const QString& quantity, const QString& price) {
  auto* list = plat::Find<frm_spsz>();
  if (!list) list = static_cast<frm_spsz*>(testenv::Open(QStringLiteral("frm_spsz")));
  int row = 0;
  for (int r = list->VSFlexGrid1->FixedRows(); r < list->VSFlexGrid1->Rows(); ++r)
    if (list->VSFlexGrid1->TextMatrix(r, frm_spsz::ColCode) == code) row = r;
  if (row == 0) return false;
  plat::TestScript* script = plat::CurrentTestScript();
  script->modalHandlers.push_back({QStringLiteral("frm_xgsp"), [](plat::Form* f) {
                                     auto* x = static_cast<frm_xgsp*>(f);
                                     testenv::Click(x->Command1);
                                     testenv::Click(x->Com_baocun);
                                   }});
  script->modalHandlers.push_back({QStringLiteral("frm_kcgl"), [&](plat::Form* f) {
                                     auto* k = static_cast<frm_kcgl*>(f);
                                     testenv::Click(purchase ? k->Command1 : k->Command2);
                                     if (purchase) k->VSFlexGrid1->EditCell(1, 6, price);
                                     k->VSFlexGrid1->EditCell(1, 7, quantity);
                                     testenv::Click(purchase ? k->Command5 : k->Command6);
                                   }});
  const QStringList shown = BoxesShown([&] {
    list->VSFlexGrid1->ClickCell(row, 1);
    testenv::Click(list->Com_xgsp);
  });
  script->modalHandlers.clear();
  return shown.contains(QStringLiteral("修改成功"));
}

// Deletes purchase `rowid`, entered on day `day` or later, in the purchase
// query window, listed anew first from that day to `until` and chosen by its
// identity (column 0), confirming the question. Whether the row was listed
// and deleted.
bool AdDeletePurchase(qint64 rowid, const QDate& day, const QDate& until) {
  auto* w = plat::Find<frm_jhcx>();
  if (!w) w = static_cast<frm_jhcx*>(testenv::Open(QStringLiteral("frm_jhcx")));
  w->DTPicker1->setValue(day);
  w->DTPicker2->setValue(until);
  testenv::Click(w->Command2);
  plat::Grid* g = w->VSFlexGrid1;
  for (int r = g->FixedRows(); r < g->Rows(); ++r)
    if (g->TextMatrix(r, 0) == QString::number(rowid)) {
      g->ClickCell(r, 1);
      testenv::Click(w->Command4);
      return DbConnection().queryOne(QStringLiteral("select 1 as n from tbjhd where rowid = ?"), {rowid}).size() == 0;
    }
  return false;
}

// ------------------------------------------------------------------ the model

// Millionths of money, points, uses or stock: exact for every figure the
// run stores (amounts of up to 3 decimals, rebates of up to 5).
using Cents = std::int64_t;

Cents U(double v) { return std::llround(v * 1e6); }  // a figure as stored
Cents C(double v) { return U(Money(v)); }            // money: one rounding to the cent
Cents H(double v) { return U(Hundredths(v)); }       // points and quantities: to the hundredth
Cents T(double v) { return U(Tenths(v)); }           // count uses: to the tenth
double D(Cents c) { return double(c) / 1e6; }
// A stored figure moved by d: every posting stores its new figure rounded to
// the hundredth (a figure already in hundredths stays exact).
void Move(Cents& figure, Cents d) { figure = C(D(figure + d)); }

// The money rule's constant: a void takes back the rebate the quick till
// credited with the bill (the void reverses the whole bill).
constexpr bool kVoidTakesBackRebate = true;

struct Level {
  QString name;
  double rebate;      // percent of the quick sale paid, 0: the goods' own rate
  bool countItem;     // names the count item
  bool unlimited;     // bxcs
};
const std::vector<Level> kLevels = {
    {QStringLiteral("金卡"), 1.5, true, false},
    {QStringLiteral("银卡"), 0, false, false},
    {QStringLiteral("畅洗卡"), 0, true, true},
};
constexpr double kFuelRate = 1;         // tbspmc.zcl of the fuel
constexpr double kCountPoints = 1.255;  // tbcssz.ckskjf, booked to the hundredth

struct Goods {
  QString code;
  QString name;
  double opening;  // kcl before any posting
};
const std::vector<Goods> kTracked = {{QStringLiteral("0092"), kFuel, 50000}, {QStringLiteral("1001"), kWater, 3000}};

enum class Loss { Never, Lost, Found };  // biaozhi empty, '1', '0'

// A recharge journal row (tbczmx) as the model keeps it: what it booked.
struct RechargeRow {
  bool recharge = true;  // a recharge; else a correction
  Cents jfje = 0, zsje = 0, qfje = 0, gkje = 0, gkcs = 0;
  QString jbr1, jbr2;
  Cents tc1 = 0, tc2 = 0;
  QString kh;                  // the card's number when it was posted
  bool beforeOpening = false;  // written before this program opened the file: no qecj
  qint64 id = 0;               // its rowid (RechargeRowId), what the recharge window shows
};
// The payment of a journal row: cash (0) or bank card (1).
int Paid(const QString& fkfs) { return fkfs == kBank ? 1 : 0; }

struct Card {
  int id = 0;
  qint64 hyid = 0;       // the member row's identity
  QString kh;            // its number now
  QStringList numbers;   // every number it held, in order
  // The windows filled on it while this program ran: a lookup under each
  // number it held then (the latest), which FilledEarlier posts from.
  std::vector<LookedUpCard> looks;
  QString mm;            // its password
  bool live = true;      // not deleted
  bool returned = false;
  Loss loss = Loss::Never;
  int level = 0;
  QString xm;            // the member's name now
  QDateTime blrq;        // the issue's date (办理日期): when its window opened, or a date picked
  QDateTime entered;     // when the issue was posted
  QString zkkh;          // its main card's number as the issue named it
  int mainId = -1;       // its main card, -1 for none
  bool waiting = false;  // named a number no card held: its main card is the first card that comes onto it
  bool tiedWaiting = false;  // its main card took it as it came onto the number (an issue or a replacement)
  Cents ye = 0, jf = 0, sycs = 0, qk = 0, xfqk = 0;
  Cents yj = 0;          // the deposit: only member edits set it
  QString named;         // the referrer's number as the issue named it
  int referrerId = -1;   // the card credited with its referral points, -1 for none
  Cents referral = 0;    // the points credited
  Cents issuePoints = 0;   // bcjf of its "办卡积分" row
  Cents yeEdited = 0;      // what member edits changed ye by
  Cents jfUnjournaled = 0; // what member edits changed jf by beyond its "办卡积分" row
  bool older = false;      // on the file when an older program left it
  bool kept = false;       // one of a history written for the opening of the file to read
  // Where an earlier rule tied the card to another main card or referrer
  // than its own (see OpenedByTheDateRuleBuild), the one it really has; the
  // model follows the file's tie meanwhile.
  std::optional<int> trueMain, trueReferrer;
  // Its recharges still standing, in the order posted (a whole take-back
  // takes back the last), and its latest recharge journal row.
  std::vector<RechargeRow> standing;
  std::optional<RechargeRow> lastRechargeRow;
  // What its journal rows add to the reports: per payment (cash, bank
  // card) the recharge takings (jfje + gkje - qfje) and the payoffs (bjje),
  // and the recharge commissions per seller.
  Cents rechargeTakings[2] = {0, 0};
  Cents payoffs[2] = {0, 0};
  std::map<QString, Cents> commissions;
};

struct Bill {
  int card = -1;  // -1 for a walk-in bill
  Cents hkje = 0, xfqk = 0, jf = 0, zcje = 0;
  Cents sycs = 0;  // the uses the sale took off the card's remaining uses
};

struct AllocationRecord {
  int giver = -1, receiver = -1;
  Cents amount = 0;
  QDateTime at;
  QString subName;   // the sub-card's name the record was written with
  QString mainName;  // the main card's
  bool untied = false;  // an older program's record whose cards its first opening could not tell
  // The cards the record's ties name on file (-1: none): the journals take
  // its amount from the one and give it to the other.
  int onGiver = -1, onReceiver = -1;
  bool older = false;  // on the file when an earlier rule tied it
  std::optional<std::pair<int, int>> truth;  // its own cards, where that rule tied it to others
};

struct Deduction {
  int card = -1;
  Cents points = 0;
  Cents toCard = 0;  // the cash back put onto the card
};

// What took a card off a number: a replacement (tbbkmx: kh `from`, xkh
// `to`, hyid the card) or a return (tbtkmx: kh "TC" + `from`).
struct Departure {
  QString from;
  QString to;  // the replacement's new number ("" for a return)
  int card = -1;
  bool isReturn = false;
  bool untied = false;  // an older program's replacement whose card its first opening could not tell
  QString xm;           // the name the replacement recorded
  QDateTime blrq;       // the replacement's date: when its window opened
  QDateTime at;         // when it was posted
  qint64 row = 0;       // its tbbkmx rowid
  bool older = false;   // on the file when an earlier rule tied it
  std::optional<int> trueCard;  // its own card, where that rule tied it to another
};

// A row or record written naming number `number` (a sub-card's main card,
// a referrer, an allocation's two cards) at time `at`, when card `holder`
// (-1: none) held it.
struct Naming {
  QString number;
  QDateTime at;
  int holder = -1;
};

std::string S(const QString& s) { return s.toStdString(); }
std::string N(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}
template <class E>
std::string R(E e) {
  return std::to_string(int(e));
}

class PostingsModel : public ProgramTest {
protected:
  // The run's seed: the fixed one, or the one STATIONPOS_MODEL_SEED names
  // (to try the run under other seeds by hand).
  static unsigned Seed() {
    bool ok = false;
    const unsigned chosen = qEnvironmentVariable("STATIONPOS_MODEL_SEED").toUInt(&ok);
    return ok ? chosen : 20261212u;
  }
  const unsigned kSeed = Seed();
  static constexpr int kSteps = 950;
  // The runs on a file written before: its first half is what the file's
  // writer left.
  static constexpr int kFileSteps = 2400;
  // How often the run compares the reports with the model (and at the end
  // of each part).
  static constexpr int kReportSteps = 10;

  // When the run starts; each step comes a minute after the one before.
  static QDateTime Start() { return QDateTime(QDate(2026, 12, 12), QTime(8, 0)); }

  std::mt19937 rng{kSeed};
  QDateTime now;
  int step = 0;
  std::string kind;
  std::vector<Card> cards;
  std::map<qint64, int> byIdentity;       // hyid -> card
  std::vector<Departure> departures;
  std::map<QString, Cents> stock;         // stock-tracked goods
  std::map<QString, Cents> stockUnseen;   // what the stock journals no longer see since the last count
  std::map<QString, QString> lastCount;   // time of the goods' last stocktaking ("" for none)
  std::map<qint64, Bill> bills;           // member bills by number
  std::map<qint64, AllocationRecord> allocations;  // tbfpjl rowid
  std::map<qint64, Deduction> deductions;          // tbjfmx rowid
  std::set<qint64> payoffsToCard;                  // tbbjmx rowids
  std::set<qint64> restoredLines;                  // tbxmxsmx rowids
  std::map<std::string, std::int64_t> drift;       // last reported journal sum - figure
  std::vector<std::string> problems;               // of the current step
  std::map<std::string, std::vector<int>> failedSteps;  // kind -> steps
  std::map<std::string, int> stepsOfKind;
  // How often the run met each situation that once went wrong or that the
  // identity of a card decides.
  std::map<std::string, int> met;
  std::vector<Naming> namings;
  // The file the run's first part left, as the situations met name it
  // ("older file", "earlier build's file", ...).
  std::string origin = "older file";
  // While the run writes what an older program left: its delete took every
  // replacement record onto the deleted number.
  bool olderProgramWrites = false;
  // While the run writes what a program before this one left (the first
  // half of a file run, up to its opening): the recharge journal rows carry
  // no mark of a whole take-back (qecj Null), as that program had none.
  bool unmarkedRows = false;
  const QStringList pool = {"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09",
                            "C10", "C11", "C12", "C13", "C14", "C15", "C16", "C17", "C18"};

  // ---------------------------------------------------------------- drawing
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  // The windows gone stale (see ShownTakeBack) are drawn from a stream of
  // their own, seeded from the run's, so that they leave the run's other
  // draws as they were.
  std::mt19937 staleRng{kSeed + 1};
  bool StaleChance(int percent) { return std::uniform_int_distribution<int>(0, 99)(staleRng) < percent; }
  bool Chance(int percent) { return Pick(100) < percent; }
  // An amount of up to 3 decimals in [lo, hi].
  double Amount(double lo, double hi) {
    const auto mills = std::uniform_int_distribution<std::int64_t>(std::llround(lo * 1000), std::llround(hi * 1000))(rng);
    return double(mills) / 1000;
  }
  // An amount of up to 3 decimals in [lo, hi) whose third decimal is 0 to 4,
  // so that it and the rest of a 2-decimal total round to the same total
  // (lo itself when the range is narrower than a cent).
  double SplitPart(double lo, double hi) {
    if (hi < lo + 0.01) return lo;
    const std::int64_t mills = std::llround(Amount(lo, hi - 0.01) * 1000);
    return double(mills - mills % 10 + Pick(5)) / 1000;
  }
  // The rest of a payment as the operator types it: to 3 decimals.
  static double Mills(double v) { return double(std::llround(v * 1000)) / 1000; }
  // An amount of up to 2 decimals in [lo, hi].
  double Amount2(double lo, double hi) { return double(std::llround(Amount(lo, hi) * 100)) / 100; }
  double Points() { return Amount(0, 49.999); }  // up to 3 decimals
  template <class T>
  T* OneOf(const std::vector<T*>& l) {
    return l.empty() ? nullptr : l[Pick(int(l.size()))];
  }

  Card* LiveCard(bool includeReturned = false) {
    std::vector<Card*> l;
    for (Card& c : cards)
      if (c.live && (includeReturned || !c.returned)) l.push_back(&c);
    return OneOf(l);
  }
  // The card holding number `kh` now.
  Card* ByNumber(const QString& kh) {
    for (Card& c : cards)
      if (c.live && c.kh == kh) return &c;
    return nullptr;
  }
  // Whether a card other than `except` ever held `kh` (live or deleted).
  bool HeldBefore(const QString& kh, int except = -1) const {
    for (const Card& c : cards)
      if (c.id != except && c.numbers.contains(kh)) return true;
    return false;
  }
  // Whether records name number `kh`: a live card's main card or referrer,
  // a replacement on file, or an allocation record.
  bool NamedByRecords(const QString& kh) {
    for (const Card& c : cards)
      if (c.live && (c.zkkh == kh || c.named == kh)) return true;
    for (const Departure& d : departures)
      if (d.to == kh) return true;
    return DbConnection()
               .queryOne(QStringLiteral("select 1 as n from tbfpjl where zkkh = ? or zkh = ? limit 1"), {kh, kh})
               .size() > 0;
  }
  // A card of the list whose situation the run met least so far (among the
  // lists that have cards), so that each comes up; nullptr when all are
  // empty.
  Card* LeastMet(const std::vector<std::pair<std::string, std::vector<Card*>>>& lists) {
    const std::pair<std::string, std::vector<Card*>>* least = nullptr;
    for (const auto& l : lists)
      if (!l.second.empty() && (!least || met[l.first] < met[least->first])) least = &l;
    return least ? OneOf(least->second) : nullptr;
  }
  // Whether another card's replacement record on file gave it c's number.
  bool ReplacedOntoByAnother(const Card& c) const {
    for (const Departure& d : departures)
      if (!d.isReturn && d.to == c.kh && d.card != c.id) return true;
    return false;
  }
  // Mostly the referrer of a card that may still be deleted, else a live
  // card whose number records name (see NamedByRecords), else any card.
  Card* NamedCard() {
    std::vector<Card*> l, referrers;
    for (Card& c : cards) {
      if (c.live && !c.returned && NamedByRecords(c.kh)) l.push_back(&c);
      if (c.live && c.referrerId >= 0 && !HasBills(c) && cards[c.referrerId].live && !cards[c.referrerId].returned)
        referrers.push_back(&cards[c.referrerId]);
    }
    return !referrers.empty() && Chance(70) ? OneOf(referrers) : l.empty() ? LiveCard() : OneOf(l);
  }
  // Whether a lost card other than `c` once held c's number.
  bool NumberOfALostCard(const Card& c) const {
    for (const Card& x : cards)
      if (x.live && x.id != c.id && x.loss == Loss::Lost && x.numbers.contains(c.kh)) return true;
    return false;
  }

  void Problem(const std::string& s) { problems.push_back(s); }
  // Card `c` looked up under its number now, as a window looks it up: the
  // lookup must find the model's row (else the step stops, throwing). The
  // lookup is kept as the latest window filled on `c` under that number.
  LookedUpCard Look(Card& c) {
    const std::optional<LookedUpCard> l = LookUpMemberCard(DbConnection(), c.kh);
    if (!l || l->Identity().isNull() || l->Identity().toLongLong() != c.hyid)
      throw db::DbError(QStringLiteral("the lookup of %1 found %2, the model #%3")
                            .arg(c.kh, l ? QStringLiteral("#") + l->Identity().toString() : QStringLiteral("no card"))
                            .arg(c.hyid));
    for (LookedUpCard& k : c.looks)
      if (k.Number() == l->Number()) return k = *l;
    c.looks.push_back(*l);
    return *l;
  }
  // A refusal writes nothing: the database as it was before.
  void ExpectUnchanged(const QString& before, const std::string& what) {
    if (testenv::DatabaseSnapshot() != before) Problem(what + " was refused but wrote");
  }

  // ---------------------------------------------------------------- the station
  void Station() {
    DbConnection().execute(QStringLiteral("update tbcssz set jffs = '按会员级别', ckskjf = ?, yzmm = 0"),
                           {kCountPoints});
    int code = 0;
    for (const Level& l : kLevels)
      PutRow(QStringLiteral("tblev"), {{"jbbm", QString::number(++code)},
                                       {"jnmc", l.name},
                                       {"qiyong", l.rebate > 0 ? 1 : 0},
                                       {"zcl", l.rebate},
                                       {"dyxm", l.countItem ? kWash : QString()},
                                       {"bxcs", l.unlimited ? 1 : 0}});
    auto goods = [&](const QString& spbm, const QString& name, double price, bool tracked, double kcl, double zcl) {
      PutRow(QStringLiteral("tbspmc"), {{"spbm", spbm},
                                        {"spmc", name},
                                        {"splb", QStringLiteral("商品")},
                                        {"cksj", price},
                                        {"cykcsl", tracked ? 1 : 0},
                                        {"kcl", kcl},
                                        {"zcl", zcl}});
    };
    goods(kTracked[0].code, kFuel, 7.2, true, kTracked[0].opening, kFuelRate);
    goods(kTracked[1].code, kWater, 2.5, true, kTracked[1].opening, 0);
    for (const Goods& g : kTracked) stock[g.name] = U(g.opening);
    goods("1002", kTowel, 9.9, false, 0, 0);
    goods("2001", kWash, 30, false, 0, 0);
    goods("3001", kTimed, 20, false, 0, 0);
    timed::Standard st;
    st.qbj = 20;
    st.qbsj = 60;
    st.cssj = 30;
    st.cssf = 10;
    st.dyxm = kTimed;
    ASSERT_EQ(timed::SaveStandard(st).outcome, timed::StandardSaveOutcome::Saved);
    ASSERT_TRUE(opentable::AddPlate(kPlate, 6));
    testenv::AddOperator(kOp, QString());
    ASSERT_NE(testenv::SignIn(kOp, QString()), nullptr);
  }

  // ---------------------------------------------------------------- cards
  // The moment a window opened: 1 to `minutes` minutes ago, the operator
  // posting elsewhere meanwhile.
  QDateTime OpenedBefore(int minutes) { return now.addSecs(-60 * (1 + Pick(minutes))); }

  // 添加会员's 办理日期: mostly when its window opened (now, or minutes ago),
  // now and then a date the operator picked back: days back or the 1st of
  // the month. More often set back on a number another card held before.
  QDateTime IssueDate(bool heldBefore) {
    const int draw = Pick(100), back = heldBefore ? 70 : 25;
    if (draw >= back) return now;
    if (draw < back / 3) return now.addDays(-1 - Pick(20)).addSecs(-60 * Pick(600));
    if (draw < 2 * back / 3) return QDateTime(QDate(now.date().year(), now.date().month(), 1), now.time());
    return OpenedBefore(30);
  }

  // 补卡's date: when its window opened. Often minutes ago, before postings
  // made meanwhile, above all before a row or record naming the new number
  // written while another card, or none, held it.
  QDateTime ReplacementDate(const QString& to, int card) {
    if (Chance(25)) return now;
    for (const Naming& n : namings)
      if (n.number == to && n.holder != card && n.at < now && n.at >= now.addSecs(-60 * kWindowMinutes))
        return n.at.addSecs(-10 - Pick(170));
    return OpenedBefore(30);
  }
  // How long ago a 补卡 window still open may have been opened.
  static constexpr int kWindowMinutes = 60;
  // The free numbers a row or record named in the last kWindowMinutes while
  // a card other than `card`, or none, held them.
  QStringList RecentlyNamed(int card) {
    QStringList l;
    for (auto n = namings.rbegin(); n != namings.rend() && n->at >= now.addSecs(-60 * kWindowMinutes); ++n)
      if (n->holder != card && !ByNumber(n->number) && !l.contains(n->number)) l << n->number;
    return l;
  }

  // A number outside the pool, never issued before: the run issues it once
  // (or replaces a card onto it) and never again, but in a history whose
  // dates mislead.
  QString FreshNumber() { return QStringLiteral("N%1").arg(++freshNumbers, 3, 10, QLatin1Char('0')); }
  int freshNumbers = 0;
  // While the run writes a file another program opens later, a card on a
  // number outside the pool stays on it until then (a member of long
  // standing), so that the file proves some ties: neither deleted,
  // returned nor replaced.
  bool keepSteady = false;
  bool Steady(const Card& c) const { return keepSteady && c.live && c.kh.startsWith(QLatin1Char('N')); }
  // Whether card `c` stays on its number until the file is opened: a steady
  // card, or one of a history the step wrote for the opening to read.
  bool Kept(const Card& c) const { return Steady(c) || (keepSteady && c.live && c.kept); }
  // A steady card, mostly one issued on its number (not replaced onto it).
  Card* SteadyCard() {
    std::vector<Card*> issued, replaced;
    for (Card& c : cards)
      if (Steady(c)) (c.numbers.size() == 1 ? issued : replaced).push_back(&c);
    return !issued.empty() && (replaced.empty() || Chance(70)) ? OneOf(issued) : OneOf(replaced);
  }

  // The free numbers that live sub-cards tied to no card name as their
  // main card's: waiting for it, or older ones left untied.
  QStringList WaitedFor() {
    QStringList l;
    for (const Card& c : cards)
      if (c.live && c.mainId < 0 && !c.zkkh.isEmpty() && !ByNumber(c.zkkh) && !l.contains(c.zkkh)) l << c.zkkh;
    return l;
  }
  // The main numbers that live older sub-cards the opening left untied
  // name: a card coming onto one takes no such sub-card.
  QStringList UntiedMainNumbers() const {
    QStringList l;
    for (const Card& c : cards)
      if (c.live && c.older && c.mainId < 0 && !c.zkkh.isEmpty() && !l.contains(c.zkkh)) l << c.zkkh;
    return l;
  }
  // Those an issue or a replacement may take: not the number a live card
  // will have once returned ("TC" + its number), which waits for its return.
  QStringList WaitedForByIssue() {
    QStringList l;
    for (const QString& n : WaitedFor())
      if (!n.startsWith(QLatin1String("TC")) || !ByNumber(n.mid(2))) l << n;
    return l;
  }

  // What an issue names when the step decides it: its main card, its
  // referrer, its 办理日期.
  struct IssueShape {
    std::optional<QString> zkkh, jsrkh;
    std::optional<QDateTime> blrq;
    std::optional<QString> xm;
  };

  // The card issued (its id), or -1 when the issue was refused.
  int Issue(std::optional<QString> number = std::nullopt) { return Issue(number, IssueShape()); }
  int Issue(std::optional<QString> number, const IssueShape& shape) {
    // Mostly a free number: often one that records of live cards name
    // (their main card, their referrer, an allocation; above all a number
    // sub-cards wait for) or one another card held before (a returned or
    // replaced card's); now and then one in use, or one outside the pool
    // that no other card ever holds.
    QStringList free, reused, named;
    for (const QString& n : pool)
      if (!ByNumber(n)) {
        free << n;
        if (HeldBefore(n)) reused << n;
        if (NamedByRecords(n)) named << n;
      }
    const QStringList waitedFor = WaitedForByIssue();
    QString kh = number                                 ? *number
                 : !waitedFor.isEmpty() && Chance(25)   ? waitedFor[Pick(int(waitedFor.size()))]
                 : Chance(keepSteady ? 20 : 12)         ? FreshNumber()
                 : !named.isEmpty() && Chance(40)       ? named[Pick(int(named.size()))]
                 : !reused.isEmpty() && Chance(30)      ? reused[Pick(int(reused.size()))]
                 : !free.isEmpty() && Chance(85)        ? free[Pick(int(free.size()))]
                                                        : pool[Pick(int(pool.size()))];
    const bool fresh = kh.startsWith(QLatin1Char('N'));
    MemberIssue m;
    m.kh = kh;
    m.xm = QStringLiteral("会员") + kh;
    m.mm = QStringLiteral("mm") + kh;
    m.blrq = IssueDate(HeldBefore(kh));
    const int level = Pick(int(kLevels.size()));
    m.hyjb = kLevels[level].name;
    m.zk = 100;
    m.sycs = Amount(0, 3.999);
    m.cz = Amount(0, 600);
    m.jl = Chance(40) ? Amount(0, 60) : 0;
    m.qk = Chance(25) ? Amount(0, 200) : 0;
    m.jf = Points();
    m.fkfs = QStringLiteral("现金");
    m.czy = kOp;
    if (Chance(fresh ? 60 : 40)) {
      // The referrer may be no card (yet), the card itself, a number that
      // went from one card to another, or any card's (often a steady one).
      QStringList unissued, moved;
      for (const QString& n : pool) {
        if (!ByNumber(n)) unissued << n;
        if (ByNumber(n) && HeldBefore(n, ByNumber(n)->id)) moved << n;
      }
      // A card on a number of its own often names a steady referrer.
      const int r = Pick(100);
      const Card* steady = Chance(50) ? SteadyCard() : nullptr;
      const Card* any = steady ? steady : LiveCard();
      m.jsrkh = fresh && steady && r < 60 ? steady->kh
                : r < 30 && !moved.isEmpty()      ? moved[Pick(int(moved.size()))]
                : r < 60 && !unissued.isEmpty() ? unissued[Pick(int(unissued.size()))]
                : r < 80 && any                 ? any->kh
                : r < 88 && any                 ? RetiredCardNumber(any->kh)  // the number it will have once returned
                                                : pool[Pick(int(pool.size()))];
      m.jljf = Amount(0, 29.999);
    }
    if (shape.jsrkh) {
      m.jsrkh = *shape.jsrkh;
      m.jljf = Amount(0, 29.999);
    }
    if (shape.blrq) m.blrq = *shape.blrq;
    if (shape.xm) m.xm = *shape.xm;
    const int mainDraw = Pick(100);
    // A card on a number of its own often names a steady main card, or a
    // number no card holds.
    if (mainDraw < 22 || (fresh && mainDraw < 50)) {
      Card* steady = fresh ? SteadyCard() : nullptr;
      Card* main = steady ? steady : LiveCard();
      m.zkkh = main ? main->kh : QString();
    } else if ((mainDraw < 32 || (fresh && mainDraw < 70)) && !free.isEmpty()) {
      m.zkkh = free[Pick(int(free.size()))];  // a number no card holds: no tie
    } else if (mainDraw < 40) {
      m.zkkh = kh;  // its own main card
      ++met["issue naming the card as its own main card"];
    } else if (mainDraw < 52) {
      // The number a card will have once returned, which nobody holds yet.
      const Card* r = LiveCard();
      if (r && !ByNumber(RetiredCardNumber(r->kh))) m.zkkh = RetiredCardNumber(r->kh);
    }
    if (shape.zkkh) m.zkkh = *shape.zkkh;
    const bool inUse = ByNumber(kh) != nullptr;
    const bool modelPosts = !inUse && m.zkkh != kh;
    const bool posted = AdIssue(m);
    if (posted != modelPosts) {
      Problem(std::string("issue of ") + S(kh) + (posted ? " was posted" : " was refused") +
              (m.zkkh == kh ? " (its own main card)" : ""));
    }
    if (!posted) return -1;
    if (HeldBefore(kh)) ++met["a number issued again to a new holder"];
    for (const Card& x : cards)
      if (x.older && x.numbers.contains(kh)) {
        ++met[origin + ": an older card's number issued again"];
        break;
      }
    CameOnto(kh, int(cards.size()), "a sub-card tied to the first card issued on its main number");
    for (const Card& x : cards)
      if (x.live && x.older && x.mainId < 0 && x.zkkh == kh) ++met[origin + ": a card issued on an untied sub-card's main number"];
    Card c;
    c.id = int(cards.size());
    c.xm = m.xm;
    c.blrq = m.blrq;
    c.entered = now;
    c.hyid = FindMember(kh).value(QStringLiteral("hyid")).toLongLong();
    if (c.hyid <= 0 || byIdentity.count(c.hyid)) Problem("issue of " + S(kh) + " gave identity " + std::to_string(c.hyid));
    c.kh = kh;
    c.numbers << kh;
    Look(c);
    c.mm = m.mm;
    c.level = level;
    c.zkkh = m.zkkh;
    if (Card* main = ByNumber(m.zkkh)) {
      c.mainId = main->id;
      if (HeldBefore(main->kh, main->id)) ++met["a sub-card tied to a new holder of a number"];
    } else if (!m.zkkh.isEmpty()) {
      c.waiting = true;
    }
    if (!m.zkkh.isEmpty()) namings.push_back({m.zkkh, now, c.mainId});
    c.named = m.jsrkh;
    c.ye = C(m.cz) + C(m.jl);
    c.qk = C(m.qk);
    c.jf = H(m.jf);
    c.issuePoints = c.jf;
    c.sycs = T(m.sycs);
    if (!m.jsrkh.isEmpty() && m.jsrkh != kh) {
      if (Card* r = ByNumber(m.jsrkh)) {
        Move(r->jf, H(m.jljf));
        c.referrerId = r->id;
        c.referral = H(m.jljf);
        if (HeldBefore(r->kh, r->id)) ++met["a referral credited to a new holder of a number"];
      }
      namings.push_back({m.jsrkh, now, c.referrerId});
    }
    byIdentity[c.hyid] = c.id;
    cards.push_back(c);
    CheckLastRow("tbbkjl", {{"czje", C(m.cz)}, {"jlje", C(m.jl)}, {"qfje", C(m.qk)}});
    return c.id;
  }

  // Card `id` has come onto number `kh`: the sub-cards this program issued
  // naming it while no card held it take it as their main card (not the
  // sub-card itself, which is never its own main card).
  void CameOnto(const QString& kh, int id, const char* situation) {
    for (Card& x : cards)
      if (x.waiting && x.zkkh == kh && x.id != id) {
        x.mainId = id;
        x.waiting = false;
        x.tiedWaiting = true;
        if (x.live) ++met[situation];
      }
  }

  // ---------------------------------------------------------------- recharges
  // A recharge or correction of card `c` as the recharge window hands it
  // over, its amounts and sellers still to be drawn: the card's level, a
  // payment, and a card price and uses the window holds (a correction reads
  // neither).
  RechargeEntry RechargeEntryFor(const Card& c) {
    RechargeEntry r;
    r.hyjb = kLevels[c.level].name;
    r.blrq = now;
    r.fkfs = Chance(70) ? kCash : kBank;
    r.czy = kOp;
    r.gkje = Chance(30) ? Amount2(0, 100) : 0;
    r.gkcs = Chance(60) ? Amount(0, 2.999) : 0;
    return r;
  }

  // How a seller of a recharge earns, as the window works it out: no
  // seller, a level's fixed rule (its figure, the box not read), a ratio of
  // the paid amount (below 0 for a correction), or a figure typed (a
  // correction takes none above 0, which the step draws itself); each cut to
  // the 4-character box.
  enum class Earns { NoSeller, Fixed, Ratio, Typed };
  // Seller `which` (1 or 2) of entry `r`, whose amounts are drawn.
  void Seller(RechargeEntry& r, int which, Earns how) {
    QString& jbr = which == 1 ? r.jbr1 : r.jbr2;
    double& tc = which == 1 ? r.tc1 : r.tc2;
    std::optional<double>& fixed = which == 1 ? r.fixedTc1 : r.fixedTc2;
    jbr.clear();
    tc = 0;
    fixed.reset();
    if (how == Earns::NoSeller) return;
    jbr = kSellers[Pick(int(kSellers.size()))];
    const auto box = [](double v) { return Val(CommissionText(NumText(v))); };
    const bool correction = C(r.jfje) < 0 || C(r.zsje) < 0 || C(r.qfje) < 0;
    if (how == Earns::Fixed) {
      fixed = box(Amount2(0.5, 30));
      tc = *fixed;
    } else if (how == Earns::Ratio) {
      tc = box(D(C(r.jfje)) * (1 + Pick(3)) * 1.25 / 100);
    } else {
      tc = correction ? 0 : Amount2(0, 30);
    }
  }
  void DrawSellers(RechargeEntry& r) {
    for (int which : {1, 2}) {
      const int draw = Pick(100);
      Seller(r, which,
             draw < 35 ? Earns::NoSeller : draw < 58 ? Earns::Fixed : draw < 90 ? Earns::Ratio : Earns::Typed);
    }
  }

  // What a whole take-back of `last` takes back of its credit when the
  // card owes `qk`: the smaller of the two, never below 0.
  static Cents CreditStillOwed(const RechargeRow& last, Cents qk) {
    return std::max<Cents>(0, std::min(last.qfje, qk));
  }
  // The rowid of `row`, none for none.
  static std::optional<qint64> IdOf(const RechargeRow* row) {
    return row ? std::optional<qint64>(row->id) : std::nullopt;
  }

  // The recharge that entry `r` on card `c` takes back whole, by the
  // model: the card's last standing one, when `r` is a correction exactly
  // minus its paid and bonus and minus its credit as far as the card still
  // owes it; nullptr for any other entry.
  const RechargeRow* TakenBackWhole(const Card& c, const RechargeEntry& r) const {
    const Cents jfje = C(r.jfje), zsje = C(r.zsje), qfje = C(r.qfje);
    const bool below = jfje < 0 || zsje < 0 || qfje < 0;
    const bool above = jfje > 0 || zsje > 0 || qfje > 0;
    if (!below || above || c.standing.empty()) return nullptr;
    const RechargeRow& last = c.standing.back();
    const bool whole = jfje == -last.jfje && zsje == -last.zsje && qfje == -CreditStillOwed(last, c.qk);
    return whole ? &last : nullptr;
  }

  // How often (percent) a posting hands what a window gone stale shows,
  // once the run has met the situation it meets: the first chance of each
  // is taken, so that each comes up in every run.
  static constexpr int kStaleTakeBack = 5;
  static constexpr const char* kStaleBehindEarlierRefusal =
      "a take-back not as shown behind an earlier refusal, which answers";
  // A credit taken back beyond what the card owes is refused whatever the
  // window shows: named before the stale view. The file runs must meet it;
  // the mixed run, on its seed, draws such a credit only on cards with no
  // recharge standing, beside which no stale view is drawn.
  static constexpr const char* kStaleBehindCreditBeyondOwed =
      "a take-back not as shown behind a credit taken back beyond what the card owes, which answers";

  // What the recharge window shows beside entry `r` on card `c`: the rowid
  // of the recharge the model takes back whole, or none. Now and then what
  // a window gone stale shows instead, `*stale` then naming the situation:
  // none beside a whole take-back, the recharge before the last beside a
  // whole take-back of the last, the last standing recharge beside a
  // correction in part or a recharge; or, where the posting refuses the
  // entry for an earlier reason, that the earlier refusal answers.
  std::optional<qint64> ShownTakeBack(const Card& c, const RechargeEntry& r, const char** stale) {
    *stale = nullptr;
    const RechargeRow* whole = TakenBackWhole(c, r);
    const std::optional<qint64> shown = IdOf(whole);
    const char* const beforeLast =
        "a take-back not as shown refused: the recharge before the last shown, the last taken back whole";
    const char* const none = "a take-back not as shown refused: none shown, the last recharge taken back whole";
    std::optional<qint64> staleView;
    const char* situation = nullptr;
    if (whole && c.standing.size() >= 2 && (met[beforeLast] < met[none] || StaleChance(50))) {
      staleView = c.standing.rbegin()[1].id;
      situation = beforeLast;
    } else if (whole) {
      situation = none;
    } else if (!c.standing.empty()) {
      staleView = c.standing.back().id;
      const bool below = C(r.jfje) < 0 || C(r.zsje) < 0 || C(r.qfje) < 0;
      situation = below ? "a take-back not as shown refused: the last recharge shown, a correction in part"
                        : "a take-back not as shown refused: the last recharge shown, a recharge";
    } else {
      return shown;
    }
    // The refusals the posting tests before the take-back answer first.
    RechargeEntry asShown = r;
    asShown.takesBackWhole = shown;
    const QString earlier = ForecastRecharge(c, asShown).refusal;
    if (!earlier.isEmpty())
      situation = earlier == kCreditTakenBackBeyondOwed ? kStaleBehindCreditBeyondOwed : kStaleBehindEarlierRefusal;
    if (met[situation] > 0 && !StaleChance(kStaleTakeBack)) return shown;
    *stale = situation;
    return staleView;
  }
  static std::string ShownText(const std::optional<qint64>& id) {
    return id ? "#" + std::to_string(*id) : std::string("none");
  }

  // What the posting answers to entry `r` on card `c` and, posted, books.
  struct RechargeForecast {
    QString refusal;
    bool correction = false;
    bool whole = false;  // posted, took the card's last standing recharge back whole
    RechargeRow row;
  };
  RechargeForecast ForecastRecharge(const Card& c, const RechargeEntry& r) const {
    RechargeForecast f;
    RechargeRow& row = f.row;
    row.jfje = C(r.jfje);
    row.zsje = C(r.zsje);
    row.qfje = C(r.qfje);
    const bool below = row.jfje < 0 || row.zsje < 0 || row.qfje < 0;
    const bool above = row.jfje > 0 || row.zsje > 0 || row.qfje > 0;
    f.correction = below && !above;
    row.recharge = !below;
    // A correction earns nothing above 0; a commission by the fixed rule
    // is no figure typed.
    const bool earns = H(r.zsjf) > 0 || (!r.fixedTc1 && r.tc1 > 0) || (!r.fixedTc2 && r.tc2 > 0);
    const RechargeRow* last = TakenBackWhole(c, r);
    const std::optional<qint64> takesBack = IdOf(last);
    // The refusals in the order the posting tests them.
    f.refusal = c.loss == Loss::Lost                  ? QStringLiteral("此卡号已经挂失")
                : below && above                      ? kCorrectionWithFigureAboveZero
                : f.correction && earns               ? kCorrectionWithFigureAboveZero
                : !f.correction && c.qk != 0          ? QStringLiteral("此卡办卡时有欠费,请先补交")
                : !f.correction && c.xfqk != 0        ? QStringLiteral("此卡消费时有欠费,请先补交")
                : row.qfje < 0 && C(D(c.qk + row.qfje)) < 0 ? kCreditTakenBackBeyondOwed
                : r.takesBackWhole != takesBack       ? kTakeBackNotAsShown
                                                      : QString();
    if (!f.refusal.isEmpty()) return f;
    f.whole = last != nullptr;
    if (f.whole) {
      row.gkje = -last->gkje;
      row.gkcs = -last->gkcs;
      row.jbr1 = last->jbr1;
      row.tc1 = -last->tc1;
      row.jbr2 = last->jbr2;
      row.tc2 = -last->tc2;
    } else {
      row.gkje = f.correction ? 0 : C(r.gkje);
      row.gkcs = f.correction ? 0 : T(r.gkcs);
      row.jbr1 = r.jbr1;
      row.tc1 = r.fixedTc1 ? (f.correction ? 0 : U(*r.fixedTc1)) : U(r.tc1);
      row.jbr2 = r.jbr2;
      row.tc2 = r.fixedTc2 ? (f.correction ? 0 : U(*r.fixedTc2)) : U(r.tc2);
    }
    row.kh = c.kh;
    row.beforeOpening = unmarkedRows;
    return f;
  }

  // Posts entry `typed` onto card `c` as the recharge window does, with
  // the take-back it shows (ShownTakeBack), checks the answer against the
  // model's, and, posted, the journal rows; moves the model. A window gone
  // stale books nothing and then shows what holds: the operator presses
  // again, and that press books as a window that was never stale, so the
  // run goes on as it would have. The forecast, whose refusal is the
  // program's when it refused.
  RechargeForecast PostRechargeEntry(Card& c, const RechargeEntry& typed) {
    RechargeEntry r = typed;
    const char* stale = nullptr;
    r.takesBackWhole = ShownTakeBack(c, r, &stale);
    if (stale) {
      const RechargeForecast refused = PostRechargeShown(c, r, stale);
      if (refused.refusal != kTakeBackNotAsShown) return refused;
      r.takesBackWhole = IdOf(TakenBackWhole(c, r));
    }
    return PostRechargeShown(c, r, nullptr);
  }

  // Posts entry `r`, showing the take-back it holds, onto card `c`;
  // `stale` names the situation of a window gone stale (nullptr: none).
  RechargeForecast PostRechargeShown(Card& c, const RechargeEntry& r, const char* stale) {
    RechargeForecast f = ForecastRecharge(c, r);
    const Cents owed = c.qk;
    const QString before = f.refusal.isEmpty() ? QString() : testenv::DatabaseSnapshot();
    const QString refusal = AdRecharge(r, Look(c));
    const std::string what = f.correction ? "correction" : "recharge";
    if (refusal != f.refusal) {
      Problem(what + " answered \"" + S(refusal) + "\", model \"" + S(f.refusal) + "\" (shown " +
              ShownText(r.takesBackWhole) + ", the model takes back " +
              ShownText(IdOf(TakenBackWhole(c, r))) + " whole)");
    }
    if (!f.refusal.isEmpty()) {
      ExpectUnchanged(before, what);
      if (stale) ++met[stale];
      if (!f.row.recharge) {
        if (f.refusal == kCreditTakenBackBeyondOwed)
          ++met["a correction taking back more credit than the card owes refused"];
        if (f.refusal == kCorrectionWithFigureAboveZero)
          ++met[!f.correction                   ? "a recharge with figures above and below 0 refused"
                : H(r.zsjf) > 0                 ? "a correction with bonus points above 0 refused"
                                                : "a correction with a commission above 0 refused"];
      }
      return f;
    }
    if (!refusal.isEmpty()) {
      f.refusal = refusal;
      return f;
    }
    f.row.id = LastRowId("tbczmx");
    const RechargeRow& row = f.row;
    Move(c.ye, row.jfje + row.zsje);
    Move(c.sycs, row.gkcs);
    Move(c.jf, H(r.zsjf));
    Move(c.qk, row.qfje);
    CheckLastRow("tbczmx", {{"jfje", row.jfje}, {"zsje", row.zsje}, {"qfje", row.qfje}, {"gkje", row.gkje},
                            {"gkcs", row.gkcs}, {"tc1", row.tc1}, {"tc2", row.tc2}, {"qecj", f.whole ? U(1) : 0}});
    CheckLastRowTexts("tbczmx", {{"jbr1", row.jbr1}, {"jbr2", row.jbr2}, {"fkfs", r.fkfs}});
    CheckLastRow("tbjfmx", {{"bcjf", H(r.zsjf)}});
    if (unmarkedRows)
      DbConnection().execute(QStringLiteral("update tbczmx set qecj = null where rowid = ?"), {row.id});
    c.rechargeTakings[Paid(r.fkfs)] += row.jfje + row.gkje - row.qfje;
    c.commissions[row.jbr1] += row.tc1;
    c.commissions[row.jbr2] += row.tc2;

    if (f.correction) {
      const RechargeRow* last = c.standing.empty() ? nullptr : &c.standing.back();
      if (f.whole) {
        ++met["a recharge taken back whole"];
        if (last->gkje != 0 || last->gkcs != 0) ++met["a recharge taken back whole with its card price and uses"];
        if (last->tc1 != 0 || last->tc2 != 0) ++met["a recharge taken back whole with its sellers' commissions"];
        if (last->jbr1 != r.jbr1 || last->jbr2 != r.jbr2)
          ++met["a whole take-back booking its recharge's sellers, not those given"];
        if (last->qfje > 0 && owed == 0) ++met["a recharge taken back whole after its credit was paid off"];
        if (last->qfje > 0 && owed > 0 && owed < last->qfje)
          ++met["a recharge taken back whole after part of its credit was paid"];
        if (last->kh != c.kh) ++met["a recharge taken back whole under its card's new number"];
        if (last->beforeOpening && !unmarkedRows)
          ++met[origin + ": a recharge written before the opening taken back whole"];
      } else {
        ++met[row.jfje < 0 ? "a correction of part of the paid amount"
              : row.zsje < 0 ? "a correction of the bonus alone"
                             : "a correction of the credit alone"];
        if ((r.fixedTc1 && !r.jbr1.isEmpty()) || (r.fixedTc2 && !r.jbr2.isEmpty()))
          ++met["a part correction booking 0 by the fixed rule"];
        if ((!r.fixedTc1 && row.tc1 < 0) || (!r.fixedTc2 && row.tc2 < 0))
          ++met["a part correction booking a commission by ratio below 0"];
        if (!last) ++met["a correction of a card with no recharge standing"];
      }
    }
    // The recharge stands; a correction takes back the last one standing
    // when its row says it took it back whole: by its mark, or, a row
    // without one, by being exactly minus the row before it, a recharge.
    if (row.recharge) {
      c.standing.push_back(row);
    } else if (!c.standing.empty()) {
      const RechargeRow* previous = c.lastRechargeRow ? &*c.lastRechargeRow : nullptr;
      const bool readWhole = !unmarkedRows ? f.whole
                                           : previous && previous->recharge && row.jfje == -previous->jfje &&
                                                 row.zsje == -previous->zsje && row.qfje == -previous->qfje;
      if (unmarkedRows && f.whole)
        ++met[readWhole ? origin + ": a whole take-back written without its mark"
                        : origin + ": a take-back written without its mark that its rows show in part"];
      if (readWhole) c.standing.pop_back();
    }
    c.lastRechargeRow = row;
    return f;
  }

  // A recharge of card `c`: paid, now and then bonus, a card price and
  // uses, credit (mostly when `credit`), sellers, points.
  RechargeForecast Recharge(Card& c, std::optional<bool> credit = std::nullopt) {
    RechargeEntry r = RechargeEntryFor(c);
    r.jfje = Amount(0, 500);
    r.zsje = Chance(50) ? Amount(0, 50) : 0;
    r.qfje = credit.value_or(Chance(15)) ? Amount(0.01, 100) : 0;
    r.zsjf = Points();
    DrawSellers(r);
    if (c.loss == Loss::Lost) ++met["a lost card's recharge refused"];
    return PostRechargeEntry(c, r);
  }

  // The correction that takes back card c's last standing recharge whole:
  // minus its paid and bonus and minus its credit as far as the card still
  // owes it, now and then typed to a third decimal that rounds to it; any
  // sellers, a card price and uses the window holds, and now and then
  // points below 0.
  RechargeEntry WholeTakeBack(const Card& c) {
    const RechargeRow& b = c.standing.back();
    RechargeEntry r = RechargeEntryFor(c);
    const bool third = Chance(25);
    const auto typed = [&](Cents v) { return D(v) + (third && v != 0 ? (Pick(9) - 4) / 1000.0 : 0); };
    r.jfje = typed(-b.jfje);
    r.zsje = typed(-b.zsje);
    r.qfje = typed(-CreditStillOwed(b, c.qk));
    if (third) ++met["a whole take-back typed to a third decimal"];
    DrawSellers(r);
    r.zsjf = c.jf > 0 && Chance(20) ? -Amount(0, std::min(D(c.jf), 10.0)) : 0;
    return r;
  }

  // The shapes of correction the step draws, by the situation each meets.
  enum class Shape { Whole, WholeAfterMove, PartPaid, BonusAlone, CreditAlone, TwoInTurn, AfterPayoff,
                     AfterPartPayoff, TypedTwice, PointsAbove, CommissionAbove, MixedSigns, BeyondOwed };
  static const char* ShapeMeets(Shape s) {
    switch (s) {
      case Shape::Whole: return "a recharge taken back whole";
      case Shape::WholeAfterMove: return "a recharge taken back whole under its card's new number";
      case Shape::PartPaid: return "a correction of part of the paid amount";
      case Shape::BonusAlone: return "a correction of the bonus alone";
      case Shape::CreditAlone: return "a correction of the credit alone";
      case Shape::TwoInTurn: return "two recharges taken back whole, the later first";
      case Shape::AfterPayoff: return "a recharge taken back whole after its credit was paid off";
      case Shape::AfterPartPayoff: return "a recharge taken back whole after part of its credit was paid";
      case Shape::TypedTwice: return "a correction typed twice takes back once";
      case Shape::PointsAbove: return "a correction with bonus points above 0 refused";
      case Shape::CommissionAbove: return "a correction with a commission above 0 refused";
      case Shape::MixedSigns: return "a recharge with figures above and below 0 refused";
      case Shape::BeyondOwed: return "a correction taking back more credit than the card owes refused";
    }
    return "";
  }

  // A correction (or a slip refused): mostly of the shape the run met
  // least, on a card it fits; a shape that needs a recharge standing (with
  // credit, or two) makes it first on a card that owes nothing, and one
  // that takes back a recharge posted before its card moved to another
  // number replaces a card first. A recharge is mostly taken back while
  // the card still holds what it put on it, an amount in part mostly
  // within the balance (a mistake is mended soon); now and then not, and
  // the balance goes below 0. Now and then a lost card's correction, which
  // is refused.
  void Correction() {
    std::vector<Card*> any, standing, movable, moved, two, credited, owing, clear;
    for (Card& x : cards) {
      if (!x.live || x.loss == Loss::Lost) continue;
      any.push_back(&x);
      if (!x.standing.empty()) standing.push_back(&x);
      if (!x.standing.empty() && !Kept(x)) movable.push_back(&x);
      if (!x.standing.empty() && x.standing.back().kh != x.kh) moved.push_back(&x);
      if (x.standing.size() >= 2) two.push_back(&x);
      if (!x.standing.empty() && x.standing.back().qfje > 0 && x.qk > 0) credited.push_back(&x);
      if (x.qk > 0) owing.push_back(&x);
      if (x.qk == 0 && x.xfqk == 0) clear.push_back(&x);
    }
    if (any.empty()) return;
    if (Card* lost = LostCard(); lost && Chance(5)) {
      ++met["a lost card's correction refused"];
      PostRechargeEntry(*lost, WholeOrPart(*lost));
      return;
    }
    // The cards each shape fits, and whether it makes its recharges first.
    const auto fits = [&](Shape s) -> std::pair<std::vector<Card*>, bool> {
      switch (s) {
        case Shape::Whole:
        case Shape::TypedTwice: return standing.empty() ? std::pair{clear, true} : std::pair{standing, false};
        case Shape::WholeAfterMove: return moved.empty() ? std::pair{movable, true} : std::pair{moved, false};
        case Shape::TwoInTurn: return two.empty() ? std::pair{clear, true} : std::pair{two, false};
        case Shape::AfterPayoff:
        case Shape::AfterPartPayoff: return credited.empty() ? std::pair{clear, true} : std::pair{credited, false};
        case Shape::CreditAlone: return {owing, false};
        default: return {any, false};
      }
    };
    std::vector<Shape> shapes;
    for (int s = 0; s <= int(Shape::BeyondOwed); ++s)
      if (!fits(Shape(s)).first.empty()) shapes.push_back(Shape(s));
    if (shapes.empty()) return;
    Shape shape = shapes[Pick(int(shapes.size()))];
    if (Chance(75))
      for (Shape s : shapes)
        if (met[ShapeMeets(s)] < met[ShapeMeets(shape)]) shape = s;
    const auto [list, setUp] = fits(shape);
    // The cards whose balance holds what the shape takes back.
    const size_t takenBack = shape == Shape::TwoInTurn ? 2 : 1;
    std::vector<Card*> covered;
    for (Card* x : list) {
      Cents put = 0;
      for (size_t i = 0; i < takenBack && i < x->standing.size(); ++i)
        put += x->standing.rbegin()[i].jfje + x->standing.rbegin()[i].zsje;
      if (x->ye >= (shape == Shape::TypedTwice ? 2 * put : put)) covered.push_back(x);
    }
    Card& c = !covered.empty() && Chance(80) ? *OneOf(covered) : *OneOf(list);
    const double within = c.ye > 0 && Chance(80) ? D(c.ye) : 100;  // the most a part takes back
    if (setUp && shape == Shape::WholeAfterMove) {
      Replace(c);
    } else if (setUp) {
      // Its recharges: two for TwoInTurn, the last with credit for a payoff.
      const bool credit = shape == Shape::AfterPayoff || shape == Shape::AfterPartPayoff;
      for (int i = 0; i < (shape == Shape::TwoInTurn ? 2 : 1); ++i)
        if (!Recharge(c, credit).refusal.isEmpty()) return;
    }
    switch (shape) {
      case Shape::Whole:
      case Shape::WholeAfterMove:
        PostRechargeEntry(c, WholeTakeBack(c));
        break;
      case Shape::TwoInTurn: {
        if (!PostRechargeEntry(c, WholeTakeBack(c)).whole || c.standing.empty()) return;
        if (PostRechargeEntry(c, WholeTakeBack(c)).whole && !unmarkedRows) ++met[ShapeMeets(shape)];
        break;
      }
      case Shape::AfterPayoff:
      case Shape::AfterPartPayoff:
        if (shape == Shape::AfterPayoff) {
          Payoff(c, CreditKind::CardIssue);
        } else if (Chance(50)) {
          // Part of it paid: the member edit lowers the credit.
          TypedEdit t;
          t.qk = D(c.qk) * Amount(0.1, 0.9);
          ApplyEdit(c, c.xm, t);
        } else {
          RechargeEntry r = RechargeEntryFor(c);
          r.qfje = -std::floor(D(c.qk) * Amount(0.1, 0.9) * 100) / 100;
          PostRechargeEntry(c, r);
        }
        if (!c.standing.empty()) PostRechargeEntry(c, WholeTakeBack(c));
        break;
      case Shape::TypedTwice: {
        const RechargeEntry r = WholeTakeBack(c);
        if (PostRechargeEntry(c, r).whole && !PostRechargeEntry(c, r).whole && !unmarkedRows) ++met[ShapeMeets(shape)];
        break;
      }
      case Shape::PartPaid: {
        RechargeEntry r = RechargeEntryFor(c);
        const double paid = c.standing.empty() ? 100 : D(c.standing.back().jfje);
        r.jfje = -Amount2(0.01, std::max(0.01, std::min(within, paid - 0.01)));
        if (Chance(30)) r.zsje = -Amount2(0.01, std::max(0.01, std::min(20.0, within + r.jfje)));
        DrawSellers(r);
        // Its first seller by the rule the run met least in a part correction.
        Seller(r, 1, met["a part correction booking 0 by the fixed rule"] <=
                             met["a part correction booking a commission by ratio below 0"]
                         ? Earns::Fixed
                         : Earns::Ratio);
        PostRechargeEntry(c, r);
        break;
      }
      case Shape::BonusAlone:
      case Shape::CreditAlone:
      case Shape::BeyondOwed: {
        RechargeEntry r = RechargeEntryFor(c);
        if (shape == Shape::BonusAlone) r.zsje = -Amount2(0.01, std::max(0.01, std::min(50.0, within)));
        if (shape == Shape::CreditAlone) r.qfje = -Amount2(0.01, D(c.qk));
        if (shape == Shape::BeyondOwed) {
          r.qfje = -(D(c.qk) + Amount2(0.01, 50));
          if (Chance(50)) r.jfje = -Amount2(0.01, 50);
        }
        DrawSellers(r);
        PostRechargeEntry(c, r);
        break;
      }
      case Shape::PointsAbove:
      case Shape::CommissionAbove:
      case Shape::MixedSigns: {
        RechargeEntry r = shape == Shape::MixedSigns ? RechargeEntryFor(c) : WholeOrPart(c);
        if (shape == Shape::PointsAbove) r.zsjf = Amount(0.01, 49.999);
        if (shape == Shape::CommissionAbove) {
          r.jbr1 = kSellers[Pick(int(kSellers.size()))];
          r.fixedTc1.reset();
          r.tc1 = Amount2(0.01, 30);
        }
        if (shape == Shape::MixedSigns) {
          // A "-" typed by mistake in one box.
          r.jfje = Amount2(0.01, 300);
          (Chance(50) ? r.zsje : r.qfje) = -Amount2(0.01, 50);
          DrawSellers(r);
        }
        PostRechargeEntry(c, r);
        break;
      }
    }
  }

  // A correction of card `c` that takes its last standing recharge back
  // whole, or one of part of a paid amount.
  RechargeEntry WholeOrPart(const Card& c) {
    if (!c.standing.empty() && Chance(50)) return WholeTakeBack(c);
    RechargeEntry r = RechargeEntryFor(c);
    r.jfje = -Amount2(0.01, 100);
    DrawSellers(r);
    return r;
  }

  void CashBack(Card& c) {
    PointsDeductionEntry d;
    d.blrq = now;
    d.points = Chance(10) ? D(c.jf) + 1 : std::floor(D(c.jf) * Amount(0, 1) * 1000) / 1000;
    d.cashBack = Amount(0, 30);
    d.mode = Chance(50) ? kCashBackToCard : kCashBackCash;
    d.czy = kOp;
    const Cents pts = H(d.points);
    const QString expected = c.jf == 0    ? QStringLiteral("可用积分为0,不能扣减")
                             : pts > c.jf ? QStringLiteral("积分不足")
                                          : QString();
    const QString refusal = AdCashBack(d, Look(c));
    if (refusal != expected) Problem("cash back answered \"" + S(refusal) + "\", model \"" + S(expected) + "\"");
    if (!refusal.isEmpty() || !expected.isEmpty()) return;
    const Cents toCard = d.mode == kCashBackToCard ? C(d.cashBack) : 0;
    Move(c.jf, -pts);
    Move(c.ye, toCard);
    CheckLastRow("tbjfmx", {{"fxje", C(d.cashBack)}, {"bcjf", pts}});
    deductions[LastRowId("tbjfmx")] = {c.id, pts, toCard};
  }

  void UndoPoints() {
    if (deductions.empty()) return;
    auto it = deductions.begin();
    std::advance(it, Pick(int(deductions.size())));
    Card& c = cards[it->second.card];
    const bool modelPosts = c.live;
    const bool posted = AdUndoPoints(it->first, c.kh);
    if (posted != modelPosts) Problem(std::string("points undo ") + (posted ? "posted" : "refused"));
    if (posted && modelPosts) {
      Move(c.jf, it->second.points);
      Move(c.ye, -it->second.toCard);
    }
    deductions.erase(it);
  }

  // The payoff of card c's credit: of `kind`, or the one the step picks.
  void Payoff(Card& c, std::optional<CreditKind> kind = std::nullopt) {
    PayoffEntry p;
    p.kind = kind ? *kind : c.qk > 0 && (c.xfqk <= 0 || Chance(50)) ? CreditKind::CardIssue : CreditKind::Sales;
    const Cents credit = p.kind == CreditKind::CardIssue ? c.qk : c.xfqk;
    p.blrq = now;
    // The credit as typed, now and then with a third decimal that rounds to it.
    p.amount = D(credit) + (Chance(50) ? (Pick(9) - 4) / 1000.0 : 0);
    p.fkfs = Chance(70) ? kCash : kBank;
    p.toCard = p.kind == CreditKind::CardIssue && Chance(50);
    p.czy = kOp;
    const bool modelPosts = credit > 0 && C(p.amount) == C(D(credit));
    const bool posted = AdPayoff(p, Look(c)).isEmpty();
    if (posted != modelPosts) Problem(std::string("payoff ") + (posted ? "posted" : "refused"));
    if (!posted || !modelPosts) return;
    (p.kind == CreditKind::CardIssue ? c.qk : c.xfqk) = 0;
    if (p.toCard) {
      Move(c.ye, C(p.amount));
      payoffsToCard.insert(LastRowId("tbbjmx"));
    }
    c.payoffs[Paid(p.fkfs)] += C(p.amount);
    CheckLastRow("tbbjmx", {{"bjje", C(p.amount)}});
  }

  // The allocation to sub-card `chosen`, or to one the step picks.
  void Allocate(Card* chosen = nullptr) {
    // The sub-card list of a main card: the cards naming it as main card.
    // Often one whose named main number went to another card since, now and
    // then one whose named main number no card holds.
    // In an older program's file, often an older sub-card the opening tied,
    // or one it left untied whose main number a new card holds; in a file
    // another program opens later, often a steady sub-card of a steady main
    // card.
    std::vector<Card*> subs, changedHands, noMain, olderTied, olderUntied, steady;
    for (Card& c : cards) {
      if (!c.live || c.zkkh.isEmpty()) continue;
      Card* holder = ByNumber(c.zkkh);
      (holder ? subs : noMain).push_back(&c);
      if (holder && c.mainId >= 0 && holder->id != c.mainId) changedHands.push_back(&c);
      if (holder && c.older && c.mainId == holder->id) olderTied.push_back(&c);
      if (holder && c.older && c.mainId < 0 && !holder->older) olderUntied.push_back(&c);
      if (holder && Steady(c) && Steady(*holder) && c.mainId == holder->id) steady.push_back(&c);
    }
    Card* picked = chosen                               ? chosen
                   : !olderTied.empty() && Chance(30)   ? OneOf(olderTied)
                   : !olderUntied.empty() && Chance(30) ? OneOf(olderUntied)
                   : !steady.empty() && Chance(30)      ? OneOf(steady)
                   : !changedHands.empty() && Chance(40) ? OneOf(changedHands)
                   : !noMain.empty() && Chance(10)     ? OneOf(noMain)
                                                       : OneOf(subs);
    if (!picked) return;
    Card& sub = *picked;
    // Now and then the main card under the number it has now.
    Card* tied = sub.mainId >= 0 && cards[sub.mainId].live ? &cards[sub.mainId] : nullptr;
    const QString zkkh = tied && tied->kh != sub.zkkh && Chance(40) ? tied->kh : sub.zkkh;
    const QString zkh = sub.kh;
    Allocation a;
    Card* main = ByNumber(zkkh);
    const double balance = main ? D(main->ye) : 50;
    a.amount = Chance(10) ? std::max(0.0, balance) + 1 : Amount(0, std::max(0.0, balance));
    a.at = now;
    const Cents amount = C(a.amount);
    // The number's holder must be the sub-card's own main card; a sub-card
    // without one takes from no card.
    const bool itsMain = main && sub.mainId >= 0 && sub.mainId == main->id;
    const AllocationResult expected = zkkh == zkh ? AllocationResult::OwnMainCard
                                      : !main         ? AllocationResult::NoMainCard
                                      : !itsMain && sub.older && sub.mainId < 0 ? AllocationResult::UntiedSubCard
                                      : !itsMain      ? AllocationResult::NotItsMainCard
                                      : main->ye <= 0 ? AllocationResult::NoBalance
                                      : amount > main->ye ? AllocationResult::MoreThanBalance
                                                          : AllocationResult::Allocated;
    if (main && main->id == sub.id) ++met["allocation to a card that is its own main card"];
    if (main && sub.mainId < 0) ++met[sub.older ? origin + ": allocation to a sub-card left untied" : "allocation to a sub-card tied to no card"];
    if (main && sub.older && itsMain) ++met[origin + ": allocation to a sub-card tied at the opening"];
    if (main && sub.older && sub.mainId < 0 && !main->older)
      ++met[origin + ": allocation to an untied sub-card from a card that came onto its main number since"];
    if (main && sub.mainId >= 0 && !cards[sub.mainId].live && HeldBefore(zkkh, main->id))
      ++met["allocation refused: the sub-card's main card was deleted and its number issued again"];
    if (expected == AllocationResult::NotItsMainCard && sub.mainId >= 0)
      ++met["allocation refused: the main number went to another card"];
    if (expected == AllocationResult::Allocated && zkkh != sub.zkkh)
      ++met["allocation from a main card under its new number"];
    const QString before = expected == AllocationResult::Allocated ? QString() : testenv::DatabaseSnapshot();
    const AllocationResult got = AdAllocate(zkkh, Look(sub), a);
    if (got != expected)
      Problem("allocation " + S(zkkh) + " -> " + S(zkh) + " gave " + R(got) + ", model " + R(expected));
    if (expected != AllocationResult::Allocated) ExpectUnchanged(before, "allocation");
    if (got != AllocationResult::Allocated || expected != AllocationResult::Allocated) return;
    Move(main->ye, -amount);
    Move(sub.ye, amount);
    AllocationRecord rec;
    rec.giver = rec.onGiver = main->id;
    rec.receiver = rec.onReceiver = sub.id;
    rec.amount = amount;
    rec.at = now;
    rec.subName = sub.xm;
    rec.mainName = main->xm;
    allocations[LastRowId("tbfpjl")] = rec;
    namings.push_back({zkkh, now, main->id});
    namings.push_back({zkh, now, sub.id});
    CheckLastRow("tbfpjl", {{"fpje", amount}, {"zkhyid", U(main->hyid)}, {"hyid", U(sub.hyid)}});
  }

  void UndoAllocation() {
    const db::Rows recs = DbConnection().query(QStringLiteral("select rowid as id, zkkh, zkh, blrq, fpje from tbfpjl"));
    if (recs.empty()) return;
    // Often a record one of whose numbers its card no longer holds, above
    // all one whose number another card holds now.
    std::vector<const db::Row*> moved, changedHands, olderTied;
    for (const db::Row& r : recs) {
      const auto a = allocations.find(r.value(QStringLiteral("id")).toLongLong());
      if (a == allocations.end()) continue;
      if (cards[a->second.giver].older && !a->second.untied) olderTied.push_back(&r);
      for (const auto& [id, number] : {std::pair{a->second.giver, r.text(QStringLiteral("zkkh"))},
                                       std::pair{a->second.receiver, r.text(QStringLiteral("zkh"))}})
        if (cards[id].kh != number) {
          moved.push_back(&r);
          if (ByNumber(number)) changedHands.push_back(&r);
        }
    }
    const db::Row& rec = !olderTied.empty() && Chance(30)      ? *OneOf(olderTied)
                         : !changedHands.empty() && Chance(40) ? *OneOf(changedHands)
                         : !moved.empty() && Chance(40)      ? *OneOf(moved)
                                                             : recs[Pick(int(recs.size()))];
    const qint64 id = rec.value(QStringLiteral("id")).toLongLong();
    const auto it = allocations.find(id);
    AllocationUndo u;
    u.id = id;
    u.zkh = rec.text(QStringLiteral("zkh"));
    u.blrq = rec.text(QStringLiteral("blrq"));
    u.fpje = rec.text(QStringLiteral("fpje"));
    if (it == allocations.end()) {
      if (AdUndoAllocation(u) == UndoResult::Undone) Problem("undo of an allocation record the model did not post");
      return;
    }
    Card& giver = cards[it->second.giver];
    Card& receiver = cards[it->second.receiver];
    const QString zkkh = rec.text(QStringLiteral("zkkh"));
    // The amount goes back only between the two cards of the record, and
    // only while they hold the numbers it names.
    Card* mainNow = ByNumber(zkkh);
    Card* subNow = ByNumber(u.zkh);
    const UndoResult expected = zkkh == u.zkh                  ? UndoResult::OwnMainCard
                                : it->second.untied            ? UndoResult::UntiedRecord
                                : !mainNow                     ? UndoResult::NoMainCard
                                : !subNow                      ? UndoResult::NoSubCard
                                : mainNow->id != giver.id      ? UndoResult::MainCardChanged
                                : subNow->id != receiver.id    ? UndoResult::SubCardChanged
                                                               : UndoResult::Undone;
    if (giver.older) ++met[origin + (it->second.untied ? ": undo of an untied allocation record" : ": undo of a tied allocation record")];
    if (expected == UndoResult::MainCardChanged || expected == UndoResult::SubCardChanged)
      ++met["allocation undo refused: a recorded number went to another card"];
    for (const auto& [c, number] : {std::pair{&giver, zkkh}, std::pair{&receiver, u.zkh}})
      if (c->kh != number && ByNumber(number)) ++met["allocation undo after a card's number went to a new card"];
    const QString before = expected == UndoResult::Undone ? QString() : testenv::DatabaseSnapshot();
    const UndoResult got = AdUndoAllocation(u);
    if (got != expected)
      Problem("allocation undo " + S(zkkh) + " -> " + S(u.zkh) + " gave " + R(got) + ", model " + R(expected) +
              " (giver now " + S(giver.kh) + (giver.live ? "" : " deleted") + ", receiver now " + S(receiver.kh) +
              (receiver.live ? "" : " deleted") + ")");
    if (expected != UndoResult::Undone) ExpectUnchanged(before, "allocation undo");
    if (got != UndoResult::Undone || expected != UndoResult::Undone) return;
    Move(giver.ye, it->second.amount);
    Move(receiver.ye, -it->second.amount);
    allocations.erase(it);
  }

  // The return of card `c`; of a kept card only when `exactly`.
  void Return(Card& c, bool exactly = false) {
    if (Kept(c) && !exactly) return;
    // The refund: mostly up to what the card holds (its balance and
    // deposit), now and then above it, which is refused; a return the step
    // asks for exactly is made.
    const Cents holding = std::max<Cents>(0, c.ye + c.yj);
    CardReturn r;
    r.blrq = now;
    r.thje = !exactly && Chance(10) ? D(holding) + Amount(0.01, 100) : Amount(0, std::min(100.0, D(holding)));
    r.czy = kOp;
    const QString retired = RetiredCardNumber(c.kh);
    // A refund hands back no more than the balance and the deposit.
    const bool aboveHolding = C(r.thje) > holding;
    const ReturnResult expected = ByNumber(retired) ? ReturnResult::RetiredNumberInUse
                                  : aboveHolding    ? ReturnResult::RefundAboveHolding
                                                    : ReturnResult::Returned;
    if (expected == ReturnResult::RefundAboveHolding) ++met["a refund above the balance and deposit refused"];
    const QString before = expected == ReturnResult::Returned ? QString() : testenv::DatabaseSnapshot();
    const ReturnResult got = AdReturn(r, Look(c));
    if (got != expected) Problem("return of " + S(c.kh) + " gave " + R(got) + ", model " + R(expected));
    if (expected != ReturnResult::Returned) ExpectUnchanged(before, "return");
    if (got != ReturnResult::Returned || expected != ReturnResult::Returned) return;
    // The return renames the replacements that gave the card its number;
    // another card's replacement onto the same number keeps it.
    for (Departure& d : departures) {
      if (d.isReturn || d.to != c.kh) continue;
      if (d.card == c.id && !d.untied)
        d.to = retired;
      else
        ++met["return of a number another card was replaced onto"];
    }
    for (const Card& x : cards)
      if (x.live && x.referrerId < 0 && x.named == retired) {
        ++met["return onto a number a referral named while no card held it"];
        break;
      }
    departures.push_back({c.kh, QString(), c.id, true});
    c.kh = retired;
    c.numbers << retired;
    Look(c);
    c.returned = true;
    CameOnto(retired, c.id, "a sub-card tied to the first card returned onto its main number");
    CheckLastRow("tbtkmx", {{"thje", C(r.thje)}});
  }

  // The replacement of card `c` (kept or not) onto number `onto` from a
  // window opened at `opened`, or onto a number and from a window the step
  // picks.
  void Replace(Card& c, std::optional<QString> onto = std::nullopt, std::optional<QDateTime> opened = std::nullopt) {
    if (Kept(c) && !onto) return;
    // Often a free main number an older sub-card left untied names; else
    // mostly a free number, often one that records name, above all one
    // sub-cards wait for or one named lately; now and then one outside the
    // pool.
    QStringList free, named;
    for (const QString& n : pool)
      if (!ByNumber(n)) {
        free << n;
        if (NamedByRecords(n)) named << n;
      }
    const QStringList waitedFor = WaitedForByIssue(), recent = RecentlyNamed(c.id);
    QStringList untied;
    for (const QString& n : UntiedMainNumbers())
      if (waitedFor.contains(n)) untied << n;
    const int draw = !untied.isEmpty() && Chance(50) ? -1 : Pick(100);
    QString xkh = draw < 0                            ? untied[Pick(int(untied.size()))]
                  : draw < (keepSteady ? 25 : 10)     ? FreshNumber()
                  : draw < 20 && !waitedFor.isEmpty() ? waitedFor[Pick(int(waitedFor.size()))]
                  : draw < 45 && !recent.isEmpty() ? recent[Pick(int(recent.size()))]
                  : draw < 55 && !named.isEmpty() ? named[Pick(int(named.size()))]
                  : draw < 75 && !free.isEmpty() ? free[Pick(int(free.size()))]
                  : draw < 88                  ? LiveCard(true)->kh  // in use, maybe its own
                  : draw < 94                  ? c.kh
                  : !free.isEmpty()            ? QStringLiteral(" ") + free[Pick(int(free.size()))] + QStringLiteral(" ")
                                               : QStringLiteral("  ");
    if (onto) xkh = *onto;
    CardReplacement r;
    r.xkh = xkh;
    r.blrq = opened ? *opened : ReplacementDate(xkh.trimmed(), c.id);
    r.bkf = Amount(0, 30);
    r.fkfs = QStringLiteral("现金");
    r.czy = kOp;
    const QString to = xkh.trimmed();
    const ReplaceResult expected = to.isEmpty()   ? ReplaceResult::EmptyNewNumber
                                   : ByNumber(to) ? ReplaceResult::NewNumberInUse
                                                  : ReplaceResult::Replaced;
    const QString before = expected == ReplaceResult::Replaced ? QString() : testenv::DatabaseSnapshot();
    const ReplaceResult got = AdReplace(r, Look(c));
    if (got != expected) Problem("replacement " + S(c.kh) + " -> " + S(xkh) + " gave " + R(got) + ", model " + R(expected));
    if (expected != ReplaceResult::Replaced) ExpectUnchanged(before, "replacement");
    if (got != ReplaceResult::Replaced || expected != ReplaceResult::Replaced) return;
    if (c.loss == Loss::Lost) ++met["a lost card replaced"];
    Departure d{c.kh, to, c.id, false};
    d.xm = c.xm;
    d.blrq = r.blrq;
    d.at = now;
    d.row = LastRowId("tbbkmx");
    departures.push_back(d);
    const QString from = c.kh;
    c.kh = to;
    c.numbers << to;
    Look(c);
    CameOnto(to, c.id, "a sub-card tied to the first card replaced onto its main number");
    for (const Card& x : cards)
      if (x.live && x.older && x.mainId < 0 && x.zkkh == to) ++met[origin + ": a card replaced onto an untied sub-card's main number"];
    const db::Row row = DbConnection().queryOne(
        QStringLiteral("select kh, xkh, bkf, hyid from tbbkmx where rowid = ?"), {LastRowId("tbbkmx")});
    if (row.text(QStringLiteral("kh")) != from || row.text(QStringLiteral("xkh")) != to ||
        U(row.num(QStringLiteral("bkf"))) != C(r.bkf) || row.value(QStringLiteral("hyid")).toLongLong() != c.hyid)
      Problem("tbbkmx row holds " + S(row.text(QStringLiteral("kh"))) + " -> " + S(row.text(QStringLiteral("xkh"))) +
              ", fee " + N(row.num(QStringLiteral("bkf"))) + ", identity " + S(row.text(QStringLiteral("hyid"))));
  }

  void ChangeLoss(Card& c) {
    // Mostly the change the card's state calls for, now and then the other
    // one or a wrong password.
    const bool lost = c.loss == Loss::Lost;
    const LossChange change = Chance(80) == lost ? LossChange::CancelLoss : LossChange::ReportLoss;
    const bool wrongPassword = Chance(5);
    LossEntry e;
    e.change = change;
    e.mm = wrongPassword ? c.mm + QStringLiteral("x") : c.mm;
    e.blrq = now;
    e.czy = kOp;
    const QString expected = wrongPassword ? QStringLiteral("密码不正确")
                             : change == LossChange::ReportLoss && c.loss == Loss::Lost  ? QStringLiteral("此卡已经挂失")
                             : change == LossChange::CancelLoss && c.loss == Loss::Found ? QStringLiteral("此卡已经解挂")
                                                                                         : QString();
    const QString before = expected.isEmpty() ? QString() : testenv::DatabaseSnapshot();
    const QString refusal = AdLoss(e, Look(c));
    if (refusal != expected) Problem("loss change answered \"" + S(refusal) + "\", model \"" + S(expected) + "\"");
    if (!expected.isEmpty()) ExpectUnchanged(before, "loss change");
    if (!refusal.isEmpty() || !expected.isEmpty()) return;
    c.loss = change == LossChange::ReportLoss ? Loss::Lost : Loss::Found;
    const db::Row row = DbConnection().queryOne(QStringLiteral("select kh, lb from tbgjmx where rowid = ?"),
                                                {LastRowId("tbgjmx")});
    if (row.text(QStringLiteral("kh")) != c.kh || row.text(QStringLiteral("lb")) != LossChangeKind(change))
      Problem("tbgjmx row holds " + S(row.text(QStringLiteral("kh"))) + " " + S(row.text(QStringLiteral("lb"))));
  }

  // A lost card at a till: its member lookup refuses it and no sale is
  // made. A card on a number a lost card held before passes.
  void AtTill(const std::string& till, Card& c) {
    const bool lost = c.loss == Loss::Lost;
    const QStringList shown = till == "quick sale"   ? AdQuickTillLookup(c.kh)
                              : till == "count card" && lost ? AdCountCardSwipe(c.kh)
                                                             : AdFrontDeskLookup(c.kh);
    const QString refusal = till == "quick sale" ? QStringLiteral("此会员已经挂失") : QStringLiteral("此卡已经挂失");
    if (shown.contains(refusal) != lost)
      Problem(S(c.kh) + (lost ? " is lost but passed the " : " is not lost but was refused at the ") + till +
              " lookup: " + S(shown.join(QStringLiteral(" / "))));
    ++met[lost ? "a lost card refused at a till" : "a card on a lost card's former number passing a till"];
  }

  // A member edit: each figure changed or left as stored; the changed ones
  // typed with 3 decimals.
  void EditMember(Card& c) {
    TypedEdit t;
    if (Chance(40)) t.ye = Amount(0, 800);
    if (Chance(25)) t.qk = Chance(50) ? 0.0 : Amount(0, 200);
    if (Chance(20)) t.yj = Amount(0, 100);
    if (Chance(40)) t.jf = Amount(0, 499.999);
    if (!t.ye && !t.qk && !t.jf) ++met["a member edit leaving every figure as stored"];
    ApplyEdit(c, QStringLiteral("会员") + c.kh, t);
  }

  // The member edit of card `c` to name `xm` and the figures `t` changes.
  void ApplyEdit(Card& c, const QString& xm, const TypedEdit& t) {
    if (AdEditMember(Look(c), xm, t) != MemberEditOutcome::Saved) {
      Problem("member edit refused");
      return;
    }
    c.xm = xm;
    if (t.ye) {
      c.yeEdited += C(*t.ye) - c.ye;
      c.ye = C(*t.ye);
    }
    if (t.qk) c.qk = C(*t.qk);
    if (t.yj) c.yj = C(*t.yj);
    if (t.jf) {
      // The "办卡积分" row takes the new points: the journal moves by the new
      // points less that row's old ones.
      c.jfUnjournaled += c.issuePoints - c.jf;
      c.jf = H(*t.jf);
      c.issuePoints = c.jf;
    }
  }

  bool HasBills(const Card& c) const {
    for (const auto& [xfh, b] : bills)
      if (b.card == c.id) return true;
    return false;
  }

  // Mostly a card without bills, as the operator deletes; now and then one
  // with bills, which is refused.
  // The delete of card `any` when `exactly` (kept or not), else mostly of
  // one the step picks.
  void Delete(Card& any, bool exactly = false) {
    std::vector<Card*> free, uncredited, movedReferrer, sharedNumber;
    for (Card& x : cards)
      if (x.live && !HasBills(x)) free.push_back(&x);
    for (Card* x : free) {
      // named a referrer that was no card then, and is one now
      if (!x->named.isEmpty() && x->named != x->kh && x->referrerId < 0 && ByNumber(x->named)) uncredited.push_back(x);
      // credited a referrer that has another number now
      if (x->referrerId >= 0 && cards[x->referrerId].live && cards[x->referrerId].kh != x->named)
        movedReferrer.push_back(x);
      if (ReplacedOntoByAnother(*x)) sharedNumber.push_back(x);
    }
    Card* special = exactly ? &any
                    : Chance(80) ? LeastMet({{"delete of a card on a number another card was replaced onto", sharedNumber},
                                           {"referral points taken back from a referrer on another number", movedReferrer},
                                           {"delete of a card whose referrer got no points", uncredited}})
                               : nullptr;
    Card& c = special ? *special : !free.empty() && Chance(85) ? *OneOf(free) : any;
    if (Kept(c) && !exactly) return;
    if (!c.named.isEmpty() && c.named != c.kh && c.referrerId < 0 && ByNumber(c.named))
      ++met["delete of a card whose referrer got no points"];
    if (ReplacedOntoByAnother(c)) ++met["delete of a card on a number another card was replaced onto"];
    for (const Departure& d : departures)
      if (!d.isReturn && d.card == c.id && d.to != c.kh) ++met["delete of a card replaced more than once"];
    const bool hasBills = HasBills(c);
    const DeleteResult expected = hasBills ? DeleteResult::HasBills : DeleteResult::Deleted;
    const QString before = hasBills ? testenv::DatabaseSnapshot() : QString();
    const db::Rows payoffs = DbConnection().query(QStringLiteral("select rowid as id from tbbjmx where kh = ?"), {c.kh});
    const DeleteResult got = AdDelete(Look(c));
    if (got != expected) Problem("delete of " + S(c.kh) + " gave " + R(got) + ", model " + R(expected));
    if (hasBills) ExpectUnchanged(before, "delete");
    if (got != DeleteResult::Deleted || hasBills) return;
    c.live = false;
    for (const db::Row& p : payoffs) payoffsToCard.erase(p.value(QStringLiteral("id")).toLongLong());
    // An older program's delete took every replacement record onto the
    // number, other cards' too.
    if (olderProgramWrites) {
      for (const Departure& d : departures)
        if (!d.isReturn && d.to == c.kh && d.card != c.id) {
          ++met["an older program's delete took another card's replacement record onto the number"];
          break;
        }
      DbConnection().execute(QStringLiteral("delete from tbbkmx where xkh = ?"), {c.kh});
    }
    // Its return record goes, and the replacements that gave it its number.
    departures.erase(std::remove_if(departures.begin(), departures.end(),
                                    [&](const Departure& d) {
                                      return d.isReturn ? RetiredCardNumber(d.from) == c.kh
                                                        : (olderProgramWrites || (!d.untied && d.card == c.id)) &&
                                                              d.to == c.kh;
                                    }),
                     departures.end());
    // Only the points credited at the issue go back, from the card that got
    // them, under whatever number it has now.
    if (c.referrerId >= 0 && cards[c.referrerId].live) {
      Card& r = cards[c.referrerId];
      if (r.kh != c.named) ++met["referral points taken back from a referrer on another number"];
      Move(r.jf, -c.referral);
    }
  }


  // ---------------------------------------------------------------- histories for an opening
  // A 办理日期 picked or stamped before moment `t`: days back, the 1st of
  // the month, or minutes before.
  QDateTime DatedBefore(const QDateTime& t) {
    switch (Pick(3)) {
      case 0: return t.addDays(-1 - Pick(5));
      case 1: return QDateTime(QDate(t.date().year(), t.date().month(), 1), t.time());
      default: return t.addSecs(-60 * (1 + Pick(10)));
    }
  }

  // The one history an older file cannot tell: a sub-card deleted after an
  // allocation, and its number issued again as a sub-card of the same main
  // card under the same name. A delete leaves no trace in the file and the
  // name the record was written with is the new card's too, so the opening
  // ties the record to the new card. The histories written for the opening
  // give the new card another name (`kReissuedSubCardName`); where a member
  // edit later renames such a card to the old name, the model follows the
  // tie the opening made (DeletedSubCardReissuedUnderItsName).
  static inline const QString kReissuedSubCardName = QStringLiteral("赵六");

  // A history the opening of a file written before must read right, of
  // shape 0 to 9. A card comes onto a number after a row or record named
  // the number for another card, while its date says it came first:
  // - an issue's 办理日期 set back (0) on the number of a main card that
  //   gave its sub-card an amount and was deleted; (1) on the number of a
  //   sub-card that took an amount and was deleted, as a sub-card of the
  //   same main card under another name; (2) the same when the sub-card
  //   left its number by a replacement, under the same name;
  // - a 补卡 window opened before the rows (3) onto the number of a deleted
  //   main card as in 0; (4) onto the number of a referrer that moved to
  //   another number;
  // - (5) a card moved onto a number and off it again, and another member
  //   of the same name issued on it with its 办理日期 set back.
  // Or a sub-card names a number no card holds, and a card comes onto it,
  // (6) issued on it, (7) replaced onto it from a window opened before the
  // sub-card's issue: it takes the sub-card, which the earlier build left
  // untied. Or (8) a sub-card that took an amount moves on twice, and a
  // card issued on the number it moved to first is deleted (an older
  // program's delete takes the replacement onto that number, the only
  // trace of the sub-card leaving its own): another sub-card of the same
  // main card and name is issued on its number, while a third one, which
  // never moves, takes an amount too. The cards that stay are kept on their
  // numbers until the file is opened; the numbers are outside the pool,
  // which the run keeps turning over. Or (9) a card names as its main card
  // and its referrer the number another card will have once returned,
  // which nobody holds, and that card is returned.
  void HistoryForTheOpening(int shape) {
    int moved = -1;  // the card a 补卡 window moves
    for (const Card& c : cards)
      if (c.live && !c.returned && !Kept(c) && (moved < 0 || Chance(30))) moved = c.id;
    if (moved < 0) return;
    const QString x = FreshNumber(), y = FreshNumber();
    const auto later = [&] { now = now.addSecs(60); };
    const QDateTime opened = now;  // when the 补卡 window opens
    later();
    std::vector<int> stay;
    if (shape == 9) {
      const int first = Issue(x);
      if (first < 0) return;
      later();
      const QString retired = RetiredCardNumber(x);
      const int second = Issue(y, {retired, retired, std::nullopt, std::nullopt});
      later();
      Return(cards[first], true);
      stay = {first, second};
    } else if (shape == 8) {
      const int main = Issue(x);
      if (main < 0) return;
      later();
      const IssueShape subCard{x, std::nullopt, std::nullopt, std::nullopt};
      const int sub = Issue(y, subCard), steadySub = Issue(FreshNumber(), subCard);
      if (sub < 0 || steadySub < 0) return;
      later();
      Allocate(&cards[sub]);
      Allocate(&cards[steadySub]);
      later();
      const QString first = FreshNumber();
      Replace(cards[sub], first);
      later();
      Replace(cards[sub], FreshNumber());
      later();
      const int other = Issue(first);
      if (other >= 0) Delete(cards[other], true);
      later();
      stay = {main, sub, steadySub, Issue(y, subCard)};
    } else if (shape == 5) {
      const QString person = QStringLiteral("王五");
      const int k = Issue(y, {std::nullopt, std::nullopt, std::nullopt, person});
      if (k < 0) return;
      later();
      const QDateTime onto = now;
      Replace(cards[k], x);
      later();
      Replace(cards[k], FreshNumber());
      later();
      stay = {k, Issue(x, {std::nullopt, std::nullopt, DatedBefore(onto), person})};
    } else if (shape >= 6) {
      const int sub = Issue(y, {x, std::nullopt, std::nullopt, std::nullopt});  // waits for x
      later();
      if (shape == 6) {
        stay = {sub, Issue(x)};
      } else {
        Replace(cards[moved], x, opened);
        stay = {sub, moved};
      }
    } else {
      const int first = Issue(x);  // a main card, or a referrer
      if (first < 0) return;
      later();
      IssueShape named;
      (shape == 4 ? named.jsrkh : named.zkkh) = x;
      const int second = Issue(y, named);  // its sub-card, or the member it referred
      if (second < 0) return;
      later();
      if (shape != 4) {
        Allocate(&cards[second]);
        later();
      }
      const IssueShape again{x, std::nullopt, DatedBefore(cards[second].entered),
                             shape == 1 ? std::optional<QString>(kReissuedSubCardName) : std::nullopt};
      switch (shape) {
        case 0:
          Delete(cards[first], true);
          later();
          stay = {second, Issue(x, {std::nullopt, std::nullopt, again.blrq, std::nullopt})};
          break;
        case 1:
        case 2:
          if (shape == 1)
            Delete(cards[second], true);
          else
            Replace(cards[second], FreshNumber());
          later();
          stay = {first, shape == 2 ? second : -1, Issue(y, again)};
          break;
        case 3:
          Delete(cards[first], true);
          later();
          Replace(cards[moved], x, opened);
          stay = {second, moved};
          break;
        default:
          Replace(cards[first], FreshNumber());
          later();
          Replace(cards[moved], x, opened);
          stay = {first, second, moved};
          break;
      }
    }
    for (int id : stay)
      if (id >= 0) cards[id].kept = true;
  }
  int histories = 0;  // written so far

  // ---------------------------------------------------------------- windows filled earlier
  // A window or list row filled on card `shown` under number `kh`, which
  // another card `holder` holds now (the shown card was returned, replaced
  // or deleted, and the number issued again).
  struct Stale {
    Card* shown = nullptr;
    QString kh;
    Card* holder = nullptr;
    std::optional<LookedUpCard> look;  // the window's lookup of `shown` under `kh`
  };
  // `nobody` takes those whose number no card holds now.
  std::vector<Stale> StaleWindows(bool subCardsOnly, std::vector<Stale>* nobody) {
    std::vector<Stale> l;
    for (Card& x : cards) {
      if (subCardsOnly && x.zkkh.isEmpty()) continue;
      for (const LookedUpCard& look : x.looks) {
        const QString& n = look.Number();
        if (x.live && x.kh == n) continue;
        Card* h = ByNumber(n);
        if (h && h->id != x.id)
          l.push_back({&x, n, h, look});
        else if (!h)
          nobody->push_back({&x, n, nullptr, look});
      }
    }
    return l;
  }

  // The posting of a window filled before its card's number passed to
  // another card, or left it with no card holding it: refused, saying the
  // card is no longer the member looked up, writing nothing, whatever the
  // new holder's figures would allow.
  void FilledEarlier() {
    static const std::vector<std::string> postings = {
        "recharge", "cash back", "payoff", "loss change", "return", "replacement", "member edit",
        "delete", "member sale", "quick sale", "count card", "timed settlement", "table settlement",
        "sub-card list allocation"};
    std::string what;
    for (const std::string& p : postings)
      if (what.empty() || met["a window filled earlier: " + p] < met["a window filled earlier: " + what]) what = p;
    std::vector<Stale> nobody;
    const std::vector<Stale> all = StaleWindows(what == "sub-card list allocation", &nobody);
    const bool left = !nobody.empty() && (all.empty() || Chance(25));
    if (all.empty() && !left) return;
    const Stale st = left ? nobody[Pick(int(nobody.size()))] : all[Pick(int(all.size()))];
    if (left) ++met["a window filled earlier on a number no card holds now"];
    // The figures typed: the new holder's, or the shown card's own.
    const Card& y = st.holder ? *st.holder : *st.shown;
    const LookedUpCard& looked = *st.look;
    const QString kh = st.kh;
    const QString xm = QStringLiteral("会员") + kh;
    const QString before = testenv::DatabaseSnapshot();
    ++met["a window filled earlier: " + what];
    bool refused = false;      // the program refused
    bool saidChanged = false;  // ... saying the card looked up no longer holds the number
    const auto byText = [&](const QString& refusal) {
      refused = !refusal.isEmpty();
      saidChanged = refusal == kLookedUpCardChanged;
    };
    if (what == "recharge") {
      RechargeEntry r;
      r.hyjb = kLevels[y.level].name;
      r.blrq = now;
      r.jfje = Amount(1, 500);
      r.fkfs = QStringLiteral("现金");
      r.czy = kOp;
      // A recharge shows no take-back. Often (always the first time) the
      // window took back whole the last recharge of the card it was filled
      // on, as it showed it: the card it looked up is gone from the number
      // all the same, which answers first.
      const char* const wholeShown = "a window filled earlier: recharge showing a whole take-back";
      if (const Card& shown = *st.shown; !shown.standing.empty() && (met[wholeShown] == 0 || Chance(50))) {
        const RechargeRow& b = shown.standing.back();
        r.jfje = -D(b.jfje);
        r.zsje = -D(b.zsje);
        r.qfje = -D(CreditStillOwed(b, shown.qk));
        r.takesBackWhole = b.id;
        ++met[wholeShown];
      }
      byText(AdRecharge(r, looked));
    } else if (what == "cash back") {
      PointsDeductionEntry d;
      d.blrq = now;
      d.points = std::floor(D(y.jf) * Amount(0, 1) * 1000) / 1000;
      d.cashBack = Amount(0, 30);
      d.mode = kCashBackToCard;
      d.czy = kOp;
      byText(AdCashBack(d, looked));
    } else if (what == "payoff") {
      PayoffEntry p;
      p.kind = y.qk > 0 ? CreditKind::CardIssue : CreditKind::Sales;
      p.blrq = now;
      p.amount = D(y.qk > 0 ? y.qk : y.xfqk);
      p.fkfs = QStringLiteral("现金");
      p.toCard = p.kind == CreditKind::CardIssue;
      p.czy = kOp;
      byText(AdPayoff(p, looked));
    } else if (what == "loss change") {
      LossEntry e;
      e.change = y.loss == Loss::Lost ? LossChange::CancelLoss : LossChange::ReportLoss;
      e.mm = y.mm;  // the new holder's own password, as typed
      e.blrq = now;
      e.czy = kOp;
      byText(AdLoss(e, looked));
    } else if (what == "return") {
      CardReturn r;
      r.blrq = now;
      r.thje = Amount(0, 100);
      r.czy = kOp;
      const ReturnResult got = AdReturn(r, looked);
      refused = got != ReturnResult::Returned;
      saidChanged = got == ReturnResult::CardChanged;
    } else if (what == "replacement") {
      QStringList free;
      for (const QString& n : pool)
        if (!ByNumber(n)) free << n;
      CardReplacement r;
      r.xkh = free.isEmpty() ? QStringLiteral("X99") : free[Pick(int(free.size()))];
      r.blrq = now;
      r.bkf = Amount(0, 30);
      r.fkfs = QStringLiteral("现金");
      r.czy = kOp;
      const ReplaceResult got = AdReplace(r, looked);
      refused = got != ReplaceResult::Replaced;
      saidChanged = got == ReplaceResult::CardChanged;
    } else if (what == "member edit") {
      TypedEdit t;
      t.ye = Amount(0, 800);
      const MemberEditOutcome got = AdEditMember(looked, xm, t);
      refused = got != MemberEditOutcome::Saved;
      saidChanged = got == MemberEditOutcome::CardChanged;
    } else if (what == "delete") {
      const DeleteResult got = AdDelete(looked);
      refused = got != DeleteResult::Deleted;
      saidChanged = got == DeleteResult::CardChanged;
    } else if (what == "member sale") {
      salerecord::MemberSale s;
      s.xm = xm;
      s.hyjb = kLevels[y.level].name;
      s.blrq = Text(now);
      s.czy = kOp;
      s.lines.push_back({kWater, 1, 2.5, 100, 2.5});
      s.zhze = 2.5;
      s.czk = y.ye >= U(2.5) ? 2.5 : 0;
      s.xj = 2.5 - s.czk;
      refused = AdMemberSale(s, looked, &saidChanged) == 0;
    } else if (what == "quick sale") {
      salerecord::QuickSale s;
      s.xm = xm;
      s.hyjb = kLevels[y.level].name;
      s.cph = QStringLiteral("浙A") + kh;
      s.spmc = kFuel;
      s.splb = QStringLiteral("商品");
      s.yj = 7.2;
      s.litres = Amount(1, 20);
      s.card = 0;
      s.cash = Amount(1, 100);
      s.czy = kOp;
      refused = AdQuickSale(s, looked, &saidChanged) == 0;
    } else if (what == "count card") {
      refused = AdCountCard(looked, &saidChanged) == 0;
    } else if (what == "timed settlement") {
      if (timed::StartClock(kh, now).outcome != timed::StartOutcome::Started) {
        Problem("timed clock not started");
        return;
      }
      const QString started = testenv::DatabaseSnapshot();
      timed::TimedSale s;
      s.kh = kh;
      s.xm = xm;
      s.hyjb = kLevels[y.level].name;
      s.blrq = Text(now);
      s.xfxm = kTimed;
      s.sfbz = 20;
      s.xfze = 0;
      s.czy = kOp;
      refused = AdTimedSale(s, looked, &saidChanged) == 0;
      if (refused) ExpectUnchanged(started, "timed settlement of a window filled earlier");
      timed::VoidClock(kh);
    } else if (what == "table settlement") {
      opentable::SaveEntryLines(kPlate, {{0, "1002", kTowel, 9.9, 1, 100, 9.9}});
      const QString entered = testenv::DatabaseSnapshot();
      opentable::Settlement s;
      s.xm = xm;
      s.hyjb = kLevels[y.level].name;
      s.blrq = Text(now);
      s.czy = kOp;
      s.plates = {kPlate};
      SettlePlateLines(s);
      s.xj = s.xfze;
      s.password = y.mm;
      refused = AdTableSettlement(s, looked, &saidChanged) == 0;
      if (refused) ExpectUnchanged(entered, "table settlement of a window filled earlier");
      DbConnection().execute(QStringLiteral("delete from tbxmqd where ph = ?"), {kPlate});
      opentable::SetPlateState(kPlate, opentable::kFree);
    } else if (what == "sub-card list allocation") {
      Allocation a;
      a.amount = Amount(0.01, 5);
      a.at = now;
      if (st.shown->zkkh == kh) return;
      const AllocationResult got = AdAllocate(st.shown->zkkh, looked, a);
      refused = got != AllocationResult::Allocated;
      saidChanged = got == AllocationResult::CardChanged;
    }
    if (!refused || !saidChanged)
      Problem(what + " from a window filled on " + S(st.shown->numbers.front()) + "#" + std::to_string(st.shown->hyid) +
              " under " + S(kh) + (st.holder ? ", held now by #" + std::to_string(y.hyid) : std::string(", held now by none")) + ", was " +
              (refused ? "refused for another reason" : "posted"));
    if (what != "timed settlement" && what != "table settlement") ExpectUnchanged(before, what + " of a window filled earlier");
  }

  // ---------------------------------------------------------------- sales
  // A member sale at the front desk: a stock-tracked line and a plain line.
  void MemberSale(Card& c) {
    salerecord::MemberSale s;
    s.xm = QStringLiteral("会员") + c.kh;
    s.hyjb = kLevels[c.level].name;
    s.blrq = Text(now);
    s.czy = kOp;
    const double water = Amount(0.001, 5);
    // Line amounts of 2 decimals; the card part has a third decimal of 0 to
    // 4 and the cash part the rest, so the parts round to the total.
    s.lines.push_back({kWater, water, 2.5, 100, Amount2(1, 80)});
    if (Chance(50)) s.lines.push_back({kTowel, 1, 9.9, 100, Amount2(1, 40)});
    // A count line: its quantity is the uses the sale takes off the card.
    const bool countLine = Chance(30);
    if (countLine) {
      salerecord::SaleLine l{kWash, Amount(0.001, 2.999), 30, 100, 0};
      l.hc = true;
      s.lines.push_back(l);
      s.xfcs = l.sl;
    }
    double total = 0;
    for (const auto& l : s.lines) total += l.je;
    s.zhze = total;
    s.czk = Chance(15) ? D(c.ye) + Amount(0.01, 5) : SplitPart(0, std::min(total, std::max(0.0, D(c.ye))));
    s.czk = std::min(s.czk, total);
    s.qf = Chance(20) ? std::floor(std::max(0.0, total - s.czk) * Amount(0, 1) * 100) / 100 : 0;
    s.xj = Mills(std::max(0.0, total - s.czk - s.qf));
    s.zsjf = Points();
    const bool modelPosts = C(s.czk) <= c.ye && T(s.xfcs) <= c.sycs;
    const qint64 xfh = AdMemberSale(s, Look(c));
    if ((xfh != 0) != modelPosts) Problem(std::string("member sale ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    Move(c.ye, -(C(s.czk)));
    Move(c.xfqk, C(s.qf));
    Move(c.jf, H(s.zsjf));
    Move(c.sycs, -(T(s.xfcs)));
    Move(stock[kWater], -H(water));
    bills[xfh] = {c.id, C(s.czk), C(s.qf), H(s.zsjf), 0, T(s.xfcs)};
    CheckBill(xfh, {{"hkje", C(s.czk)}, {"xfqk", C(s.qf)}, {"xjsf", C(s.xj)}, {"jf", H(s.zsjf)}, {"xfcs", T(s.xfcs)},
                    {"kccs", T(s.xfcs)}});
    if (countLine) CheckLastRow("tbxmxsmx", {{"sl", T(s.xfcs)}});
  }

  void WalkInSale() {
    salerecord::WalkInSale s;
    s.xm = QStringLiteral("散客");
    s.blrq = Text(now);
    s.czy = kOp;
    const double water = Amount(0.001, 5);
    s.lines.push_back({kWater, water, 2.5, 100, Amount(1, 50)});
    s.xj = s.lines[0].je;
    AdWalkInSale(s);
    CheckLastRow("tbskxf", {{"xjsf", C(s.xj)}});
    CheckLastRow("tbxmxsmx", {{"sl", H(water)}});
    Move(stock[kWater], -H(water));
  }

  void QuickSale(Card& c) {
    salerecord::QuickSale s;
    s.xm = QStringLiteral("会员") + c.kh;
    s.hyjb = kLevels[c.level].name;
    s.cph = QStringLiteral("浙A") + c.kh;
    s.spmc = kFuel;
    s.splb = QStringLiteral("商品");
    s.yj = 7.2;
    s.litres = Amount(1, 60);
    s.card = Chance(15) ? D(c.ye) + Amount(0.01, 5) : Amount(0, std::max(0.0, std::min(D(c.ye), 300.0)));
    s.cash = Chance(60) ? Amount(0, 200) : 0;
    s.bankCard = Chance(30);
    s.owed = Chance(15) ? Amount(0, 50) : 0;
    s.points = Points();
    s.czy = kOp;
    const Cents card = C(s.card);
    // Litres nothing pays for are refused.
    const bool modelPosts = card <= c.ye && C(s.cash) + card != 0;
    const qint64 xfh = AdQuickSale(s, Look(c));
    if ((xfh != 0) != modelPosts) Problem(std::string("quick sale ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    const double rate = kLevels[c.level].rebate > 0 ? kLevels[c.level].rebate : kFuelRate;
    const Cents rebate = C(D(C(s.cash) + card) * rate / 100);
    Move(c.ye, rebate - card);
    Move(c.xfqk, C(s.owed));
    Move(c.jf, H(s.points));
    Move(stock[kFuel], -H(s.litres));
    bills[xfh] = {c.id, card, C(s.owed), H(s.points), rebate};
    CheckBill(xfh, {{"hkje", card}, {"zcje", rebate}, {"xfqk", C(s.owed)}, {s.bankCard ? "yhksf" : "xjsf", C(s.cash)}});
    CheckLastRow("tbxmxsmx", {{"sl", H(s.litres)}});
  }

  void CountCard(Card& c) {
    const Level& l = kLevels[c.level];
    const bool modelPosts = l.countItem && (l.unlimited || c.sycs > 0);
    const qint64 xfh = AdCountCard(Look(c));
    if ((xfh != 0) != modelPosts) Problem(std::string("count card ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    const Cents pts = H(kCountPoints);
    Move(c.jf, pts);
    if (!l.unlimited) Move(c.sycs, -U(1));
    const Cents uses = l.unlimited ? 0 : U(1);
    bills[xfh] = {c.id, 0, 0, pts, 0, uses};
    CheckBill(xfh, {{"xfcs", U(1)}, {"kccs", uses}});
  }

  void TimedSettlement(Card* c) {
    const QString customer = c ? c->kh : QStringLiteral("散客%1").arg(step);
    const auto started = timed::StartClock(customer, now);
    if (started.outcome != timed::StartOutcome::Started) {
      Problem("timed clock not started");
      return;
    }
    timed::TimedSale s;
    s.kh = customer;
    s.xm = c ? QStringLiteral("会员") + c->kh : QString();
    s.hyjb = c ? kLevels[c->level].name : QString();
    s.blrq = Text(now);
    s.xfxm = kTimed;
    s.sfbz = 20;
    s.xfze = c && Chance(15) ? D(c->ye) + Amount(0.01, 5) : Amount(0, 120);
    s.bcjf = c ? Points() : 0;
    s.czy = kOp;
    const Cents charge = C(s.xfze);
    const bool byCard = c && c->ye > 0;
    // A charge above a negative balance is a negative charge, refused.
    const bool modelPosts = s.xfze >= 0 && (!byCard || charge <= c->ye);
    const qint64 xfh = AdTimedSale(s, c ? std::optional<LookedUpCard>(Look(*c)) : std::nullopt);
    if ((xfh != 0) != modelPosts) Problem(std::string("timed settlement ") + (xfh ? "posted" : "refused"));
    if (!xfh) timed::VoidClock(customer);
    if (!xfh || !modelPosts || !c) return;
    if (byCard) Move(c->ye, -charge);
    Move(c->jf, H(s.bcjf));
    bills[xfh] = {c->id, byCard ? charge : 0, 0, H(s.bcjf), 0};
    CheckBill(xfh, {{byCard ? "hkje" : "xjsf", charge}, {"jf", H(s.bcjf)}});
  }

  // The plate's entered lines, each settled as entered, and their total.
  static void SettlePlateLines(opentable::Settlement& s) {
    for (const db::Row& r : opentable::PlateLines(kPlate)) {
      opentable::SettledLine l;
      l.id = r.value(QStringLiteral("id")).toLongLong();
      l.spmc = r.text(QStringLiteral("spmc"));
      l.dj = r.num(QStringLiteral("dj"));
      l.sl = r.num(QStringLiteral("sl"));
      l.zk = r.num(QStringLiteral("zk"));
      l.je = r.num(QStringLiteral("je"));
      s.xfze += l.je;
      s.lines.push_back(l);
    }
  }

  void TableSettlement(Card* c) {
    std::vector<opentable::EntryLine> entry;
    const double water = Amount(0.001, 6);
    entry.push_back({0, "1001", kWater, 2.5, water, 100, Amount2(1, 60)});
    if (Chance(50)) entry.push_back({0, "1002", kTowel, 9.9, 1, 100, Amount2(1, 30)});
    opentable::SaveEntryLines(kPlate, entry);
    opentable::Settlement s;
    s.xm = c ? QStringLiteral("会员") + c->kh : QStringLiteral("散客");
    s.hyjb = c ? kLevels[c->level].name : QString();
    s.blrq = Text(now);
    s.czy = kOp;
    s.plates = {kPlate};
    SettlePlateLines(s);
    const double total = s.xfze;
    if (c) {
      s.czk = Chance(15) ? D(c->ye) + Amount(0.01, 5) : SplitPart(0, std::min(total, std::max(0.0, D(c->ye))));
      s.czk = std::min(s.czk, total);
      s.qf = Chance(20) ? std::floor(std::max(0.0, total - s.czk) * Amount(0, 1) * 100) / 100 : 0;
      s.zsjf = Points();
      s.xfcs = Chance(40) ? Amount(0.001, 2.999) : 0;
      s.password = c->mm;
    }
    s.xj = Mills(total - s.czk - s.qf);
    const bool modelPosts = !c || (C(s.czk) <= c->ye && T(s.xfcs) <= c->sycs);
    const qint64 xfh = AdTableSettlement(s, c ? std::optional<LookedUpCard>(Look(*c)) : std::nullopt);
    if ((xfh != 0) != modelPosts) Problem(std::string("table settlement ") + (xfh ? "posted" : "refused"));
    if (!xfh) {
      // Leave the plate empty for the next settlement.
      DbConnection().execute(QStringLiteral("delete from tbxmqd where ph = ?"), {kPlate});
      opentable::SetPlateState(kPlate, opentable::kFree);
      return;
    }
    if (!modelPosts) return;
    Move(stock[kWater], -H(water));
    if (!c) return;
    Move(c->ye, -(C(s.czk)));
    Move(c->xfqk, C(s.qf));
    Move(c->jf, H(s.zsjf));
    Move(c->sycs, -T(s.xfcs));
    bills[xfh] = {c->id, C(s.czk), C(s.qf), H(s.zsjf), 0, T(s.xfcs)};
    CheckBill(xfh, {{"hkje", C(s.czk)}, {"xfqk", C(s.qf)}, {"jf", H(s.zsjf)}, {"xfcs", T(s.xfcs)},
                    {"kccs", T(s.xfcs)}});
  }

  void VoidBill() {
    if (Chance(20)) {
      const db::Rows w = DbConnection().query(QStringLiteral("select xfh from tbskxf"));
      if (w.empty()) return;
      const qint64 xfh = w[Pick(int(w.size()))].value(QStringLiteral("xfh")).toLongLong();
      const db::Rows lines = LinesOf(xfh, QString());
      if (!AdVoidWalkInBill(xfh)) {
        Problem("walk-in void refused");
        return;
      }
      ForgetLines(lines);
      return;
    }
    const db::Rows m = DbConnection().query(QStringLiteral("select xfh, kh from tbhyxf"));
    if (m.empty()) return;
    const db::Row& row = m[Pick(int(m.size()))];
    const qint64 xfh = row.value(QStringLiteral("xfh")).toLongLong();
    const db::Rows lines = LinesOf(xfh, row.text(QStringLiteral("kh")));
    if (!AdVoidMemberBill(xfh)) {
      Problem("member void refused");
      return;
    }
    ForgetLines(lines);
    const auto it = bills.find(xfh);
    if (it == bills.end()) return;
    Card& c = cards[it->second.card];
    Move(c.ye, it->second.hkje - (kVoidTakesBackRebate ? it->second.zcje : 0));
    Move(c.jf, -it->second.jf);
    // The credit comes off only as far as the card still owes it (a payoff
    // since cleared it); the uses the sale took go back.
    const Cents owed = std::max(c.xfqk - it->second.xfqk, std::min<Cents>(c.xfqk, 0));
    Move(c.xfqk, owed - c.xfqk);
    Move(c.sycs, it->second.sycs);
    bills.erase(it);
  }

  db::Rows LinesOf(qint64 xfh, const QString& kh) {
    return DbConnection().query(
        QStringLiteral("select rowid as id, xfxm, sl, blrq from tbxmxsmx where xfh = ? and kh = ?"),
        {QString::number(xfh), kh});
  }

  // The lines a void deleted: they leave the restored set (their rowids may
  // come again), and the stock journals no longer see the quantities they
  // took off after the last count.
  void ForgetLines(const db::Rows& lines) {
    for (const db::Row& r : lines) {
      restoredLines.erase(r.value(QStringLiteral("id")).toLongLong());
      const QString goods = r.text(QStringLiteral("xfxm"));
      if (stock.count(goods) && r.text(QStringLiteral("blrq")) > lastCount[goods])
        stockUnseen[goods] -= U(r.num(QStringLiteral("sl")));
    }
  }

  void Restore() {
    const db::Rows lines = DbConnection().query(QStringLiteral("select rowid as id, xfxm, sl, kh from tbxmxsmx"));
    if (lines.empty()) return;
    // Half the time a line given back before.
    std::vector<const db::Row*> again;
    for (const db::Row& r : lines)
      if (restoredLines.count(r.value(QStringLiteral("id")).toLongLong())) again.push_back(&r);
    const db::Row& r = !again.empty() && Chance(50) ? *again[Pick(int(again.size()))] : lines[Pick(int(lines.size()))];
    const qint64 id = r.value(QStringLiteral("id")).toLongLong();
    const QString goods = r.text(QStringLiteral("xfxm"));
    const Cents qty = H(r.num(QStringLiteral("sl")));
    const bool modelPosts = restoredLines.count(id) == 0;
    if (!modelPosts) ++met["second restore of a bill line"];
    const bool posted = AdRestoreLine(id, r.text(QStringLiteral("kh")));
    if (posted != modelPosts) Problem(std::string("restore ") + (posted ? "posted" : "refused") +
                                      (modelPosts ? "" : " (second restore of the line)"));
    if (!modelPosts) return;
    restoredLines.insert(id);
    if (!stock.count(goods)) return;
    Move(stock[goods], qty);
    stockUnseen[goods] += qty;
  }

  // ---------------------------------------------------------------- goods
  const Goods& SomeGoods() { return kTracked[Pick(int(kTracked.size()))]; }

  void Purchase() {
    const Goods& g = SomeGoods();
    const double qty = Amount(0.001, 500);
    const double price = Amount(0, 10);
    if (!AdStockEntry(g.code, true, QString::number(qty, 'f', 3), QString::number(price, 'f', 3))) {
      Problem("purchase of " + S(g.name) + " not saved");
      return;
    }
    Move(stock[g.name], H(qty));
    CheckLastRow("tbjhd", {{"sl", H(qty)}});
  }

  void Stocktaking() {
    const Goods& g = SomeGoods();
    const double counted = Amount(0, 5000);
    if (!AdStockEntry(g.code, false, QString::number(counted, 'f', 3), QString())) {
      Problem("stocktaking of " + S(g.name) + " not saved");
      return;
    }
    stock[g.name] = H(counted);
    stockUnseen[g.name] = 0;
    lastCount[g.name] = Text(now);
    CheckLastRow("tbpdd", {{"sl", H(counted)}});
  }

  void DeletePurchase() {
    const db::Rows rows = DbConnection().query(QStringLiteral("select rowid as id, spmc, sl, sj from tbjhd"));
    if (rows.empty()) return;
    // Half the time one entered before its goods' last count.
    std::vector<const db::Row*> counted;
    for (const db::Row& r : rows)
      if (r.text(QStringLiteral("sj")) <= lastCount[r.text(QStringLiteral("spmc"))]) counted.push_back(&r);
    const db::Row& r = !counted.empty() && Chance(50) ? *OneOf(counted) : rows[Pick(int(rows.size()))];
    if (!AdDeletePurchase(r.value(QStringLiteral("id")).toLongLong(), Start().date(), now.date().addDays(1))) {
      Problem("purchase delete not made");
      return;
    }
    const QString goods = r.text(QStringLiteral("spmc"));
    const Cents qty = H(r.num(QStringLiteral("sl")));
    Move(stock[goods], -qty);
    if (r.text(QStringLiteral("sj")) <= lastCount[goods]) {
      stockUnseen[goods] -= qty;
      ++met["a purchase deleted after a later stocktaking"];
    }
  }

  // ---------------------------------------------------------------- steps
  // The kinds of step and how often each comes.
  const std::vector<std::pair<std::string, int>> kinds = {
      {"issue", 10},      {"recharge", 8},         {"correction", 7},       {"member sale", 10},
      {"walk-in sale", 3}, {"quick sale", 8},      {"count card", 5},       {"cash back", 6},
      {"points undo", 4}, {"payoff", 5},           {"allocation", 8},       {"allocation undo", 5},
      {"return", 4},      {"delete", 7},           {"timed settlement", 5}, {"table settlement", 4},
      {"void", 7},        {"restore", 7},          {"replacement", 5},      {"loss", 5},
      {"member edit", 3}, {"purchase", 3},         {"stocktaking", 3},      {"purchase delete", 3},
      {"window filled earlier", 10}};

  std::string DrawKind() {
    int total = 0;
    for (const auto& k : kinds) total += k.second;
    int draw = Pick(total);
    for (const auto& [name, weight] : kinds) {
      if (draw < weight) return name;
      draw -= weight;
    }
    return kinds.back().first;
  }

  // The step of `kind` on card `c` (drawn at random) or on the card the
  // step picks itself.
  void Run(Card* c) {
    // The tills' lookups refuse a lost card; a card on a lost card's former
    // number passes them. Whether the sale goes on.
    auto atTill = [&] {
      if (c->loss != Loss::Lost && !NumberOfALostCard(*c)) return true;
      AtTill(kind, *c);
      return c->loss != Loss::Lost;
    };
    Card* lost = LostCard();
    if (kind == "issue") {
      Issue();
    } else if (kind == "recharge") {
      Recharge(lost && Chance(20) ? *lost : *c);
    } else if (kind == "correction") {
      Correction();
    } else if (kind == "member sale") {
      if (atTill()) MemberSale(*c);
    } else if (kind == "walk-in sale") {
      WalkInSale();
    } else if (kind == "quick sale") {
      if (atTill()) QuickSale(*c);
    } else if (kind == "count card") {
      if (atTill()) CountCard(*c);
    } else if (kind == "cash back") {
      CashBack(*c);
    } else if (kind == "points undo") {
      UndoPoints();
    } else if (kind == "payoff") {
      Card* owing = nullptr;
      for (Card& x : cards)
        if (x.live && (x.qk > 0 || x.xfqk > 0) && (!owing || Chance(50))) owing = &x;
      if (owing) Payoff(*owing);
    } else if (kind == "allocation") {
      Allocate();
    } else if (kind == "allocation undo") {
      UndoAllocation();
    } else if (kind == "return") {
      // Often a card on a number another card was replaced onto, or one
      // that records name; above all one whose return a sub-card waits for.
      std::vector<Card*> shared, awaited, referred;
      const QStringList waitedFor = WaitedFor();
      QStringList named;  // the referrers' numbers live cards named while no card held them
      for (const Card& x : cards)
        if (x.live && x.referrerId < 0 && x.named.startsWith(QLatin1String("TC"))) named << x.named;
      for (Card& x : cards) {
        if (x.live && !x.returned && ReplacedOntoByAnother(x)) shared.push_back(&x);
        if (x.live && !x.returned && !Kept(x) && waitedFor.contains(RetiredCardNumber(x.kh))) awaited.push_back(&x);
        if (x.live && !x.returned && !Kept(x) && named.contains(RetiredCardNumber(x.kh))) referred.push_back(&x);
      }
      Card* special = Chance(awaited.empty() ? 50 : 80)
                          ? LeastMet({{"return of a number another card was replaced onto", shared},
                                      {"a sub-card tied to the first card returned onto its main number", awaited},
                                      {"return onto a number a referral named while no card held it", referred}})
                          : nullptr;
      Return(special ? *special : Chance(50) ? *NamedCard() : *c);
    } else if (kind == "delete") {
      Delete(*c);
    } else if (kind == "timed settlement") {
      if (Chance(25))
        TimedSettlement(nullptr);
      else if (atTill())
        TimedSettlement(c);
    } else if (kind == "table settlement") {
      if (Chance(25))
        TableSettlement(nullptr);
      else if (atTill())
        TableSettlement(c);
    } else if (kind == "void") {
      VoidBill();
    } else if (kind == "restore") {
      Restore();
    } else if (kind == "replacement") {
      // Above all the replacement of a lost card; now and then of a card
      // on a main number an older sub-card left untied names, which frees
      // the number for a card to come onto.
      std::vector<Card*> onUntied;
      for (const QString& n : UntiedMainNumbers())
        if (Card* h = ByNumber(n); h && !h->returned && !Kept(*h)) onUntied.push_back(h);
      Replace(lost && Chance(40)                ? *lost
              : !onUntied.empty() && Chance(25) ? *OneOf(onUntied)
              : Chance(50)                      ? *NamedCard()
                                                : *c);
    } else if (kind == "loss") {
      ChangeLoss(*LiveCard(Chance(20)));
    } else if (kind == "member edit") {
      EditMember(*c);
    } else if (kind == "purchase") {
      Purchase();
    } else if (kind == "stocktaking") {
      Stocktaking();
    } else if (kind == "purchase delete") {
      DeletePurchase();
    } else if (kind == "window filled earlier") {
      FilledEarlier();
    }
  }

  // A lost card still on file, if any.
  Card* LostCard() {
    std::vector<Card*> l;
    for (Card& c : cards)
      if (c.live && !c.returned && c.loss == Loss::Lost) l.push_back(&c);
    return OneOf(l);
  }


  // ---------------------------------------------------------------- a file written before
  // What wrote the file the run's first part left.
  enum class Writer {
    OlderProgram,  // an older program: no member identities, no ties
    // The build of commit 4196d54: identities and the ties its postings
    // made, but no record of the rows the file carried when it first
    // opened it (no tbjbhy). It tied a sub-card only to the card holding
    // its main number when the sub-card was issued, never to a card that
    // came onto the number later.
    EarlierBuild,
    // An older program's file the earlier build opened (numbering its rows
    // and tying none of them), then posted on.
    OlderProgramThenEarlierBuild,
    // An older program's file the program of commit 08c403c opened, tying
    // its rows by their dates and recording no rule (see
    // OpenedByTheDateRuleBuild), then posted on.
    OlderProgramThenDateRuleBuild,
  };

  // The ties a member row, an allocation record and a replacement record
  // hold (tbhuiyuan rowid, "zkhyid" / "jsrhyid"; tbfpjl rowid; tbbkmx rowid).
  struct Ties {
    std::map<std::pair<qint64, QString>, QVariant> member;
    std::map<qint64, std::pair<QVariant, QVariant>> allocation;
    std::map<qint64, QVariant> replacement;
  };
  static Ties TiesOnFile(db::Connection& c) {
    Ties t;
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkhyid, jsrhyid from tbhuiyuan")))
      for (const QString col : {QStringLiteral("zkhyid"), QStringLiteral("jsrhyid")})
        t.member[{r.value(QStringLiteral("id")).toLongLong(), col}] = r.value(col);
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkhyid, hyid from tbfpjl")))
      t.allocation[r.value(QStringLiteral("id")).toLongLong()] = {r.value(QStringLiteral("zkhyid")),
                                                                 r.value(QStringLiteral("hyid"))};
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid from tbbkmx")))
      t.replacement[r.value(QStringLiteral("id")).toLongLong()] = r.value(QStringLiteral("hyid"));
    return t;
  }

  // Whether card `id` lives, holds number `kh`, was issued on it and never
  // left it, and no other card (deleted ones included) ever held it.
  bool OnlyEverHeld(int id, const QString& kh) const {
    if (id < 0 || !cards[id].live || cards[id].numbers != QStringList{kh}) return false;
    for (const Card& x : cards)
      if (x.id != id && x.numbers.contains(kh)) return false;
    return true;
  }
  // Whether replacement `d` is the last move of its card, which holds the
  // number it was moved to (or, returned since, that number with "TC"),
  // came onto it once and still bears the name the record was written
  // with; and no other card ever held that number.
  bool OnlyMoveOnto(const Departure& d) const {
    if (d.card < 0 || !cards[d.card].live) return false;
    const Card& k = cards[d.card];
    if (k.kh != d.to || k.numbers.count(d.to) != 1 || k.xm != d.xm) return false;
    const QString left = d.to.startsWith(QLatin1String("TC")) ? d.to.mid(2) : d.to;
    if (k.numbers.count(left) != 1) return false;
    for (const Card& x : cards)
      if (x.id != k.id && (x.numbers.contains(d.to) || x.numbers.contains(left))) return false;
    return true;
  }

  // Whether the opening's tie of allocation record `a` (main card number
  // `zkkh`, sub-card number `zkh`) to sub-card `tied` is the one the file
  // cannot tell (see kReissuedSubCardName): the record's sub-card was deleted,
  // and `tied`, issued on its number after it and never moved, names the
  // same main card number under the name the record was written with; no
  // other card ever held the number.
  bool DeletedSubCardReissuedUnderItsName(const AllocationRecord& a, int tied, const QString& zkkh,
                                         const QString& zkh) const {
    if (tied < 0 || cards[a.receiver].live || tied <= a.receiver) return false;
    const Card& t = cards[tied];
    if (t.numbers != QStringList{zkh} || t.zkkh != zkkh || t.xm != a.subName) return false;
    for (const Card& x : cards)
      if (x.id != tied && x.id != a.receiver && x.numbers.contains(zkh)) return false;
    return cards[a.receiver].numbers == QStringList{zkh};
  }

  // The ties of allocation record `a` on file are now `giver` and `receiver`
  // (-1: none): its amount leaves the journals of the cards it named and
  // enters those of the cards it names; the model keeps what the journals
  // no longer show.
  void Retie(AllocationRecord& a, int giver, int receiver) {
    // `sign`: what the record adds to the journal of the card on that side.
    const auto move = [&](int& on, int to, Cents sign) {
      if (on == to) return;
      if (on >= 0) cards[on].yeEdited += sign;
      if (to >= 0) cards[to].yeEdited -= sign;
      on = to;
    };
    move(a.onGiver, giver, -a.amount);
    move(a.onReceiver, receiver, a.amount);
  }

  // Whether two live older cards naming `zkkh` as their main card carry the
  // name `xm` (any name, when it is empty): as their name now, or as the name
  // a replacement on file moved one onto its number with (a member edit may
  // have renamed it since).
  bool TwoCarry(const QString& zkkh, const QString& xm) const {
    const auto carries = [&](const Card& c) {
      if (xm.isEmpty() || c.xm == xm) return true;
      for (const Departure& d : departures)
        if (!d.isReturn && d.to == c.kh && d.xm == xm) return true;
      return false;
    };
    int n = 0;
    for (const Card& c : cards)
      if (c.live && c.older && c.zkkh == zkkh && carries(c)) ++n;
    return n >= 2;
  }

  // The program of commit 08c403c opens the file the older program left:
  // it numbers the member rows and ties them by their dates
  // (testenv::OpenAsTheDateRuleBuildDid), recording no rule; it then posts
  // on the file as this program does (its openings check nothing, see
  // memberstest::ReopenAsDateRuleFile). The model follows the ties that
  // opening made, also where they name another card than the model knows
  // (kept as Card::trueMain, trueReferrer, AllocationRecord::truth,
  // Departure::trueCard), since its postings follow them.
  void OpenedByTheDateRuleBuild() {
    std::map<qint64, int> byRow;  // tbhuiyuan rowid -> card
    for (const db::Row& r : DbConnection().query(QStringLiteral("select rowid as id, hyid from tbhuiyuan")))
      byRow[r.value(QStringLiteral("id")).toLongLong()] = byIdentity.at(r.value(QStringLiteral("hyid")).toLongLong());
    std::map<qint64, int> replacementRows;  // tbbkmx rowid -> departure
    for (int i = 0; i < int(departures.size()); ++i)
      if (!departures[i].isReturn) replacementRows[departures[i].row] = i;
    plat::forms::unloadAll();
    const QString path = DatabasePath();
    CloseDatabase();
    {
      db::Connection old(path);
      memberstest::StripToOlderFile(old, {});
      testenv::OpenAsTheDateRuleBuildDid(old);
      old.execute(QStringLiteral("alter table tbjbhy add column gzbb INTEGER"));
      old.execute(QStringLiteral("update tbjbhy set gzbb = ?"), {cardties::kOlderRowsRule});
    }
    OpenDatabase();
    auto& c = DbConnection();
    const std::string from = origin + ": ";
    byIdentity.clear();
    for (Card& card : cards) {
      card.hyid = -1;
      // The windows went with the older program; the lookups they held
      // name identities this opening gave to other rows.
      card.looks.clear();
      card.waiting = false;  // a card coming onto a number from now on never takes an older sub-card
    }
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid from tbhuiyuan"))) {
      Card& card = cards[byRow.at(r.value(QStringLiteral("id")).toLongLong())];
      card.hyid = r.value(QStringLiteral("hyid")).toLongLong();
      card.older = true;
      byIdentity[card.hyid] = card.id;
    }
    const auto tieOf = [&](const QVariant& v) { return v.isNull() ? -1 : byIdentity.at(v.toLongLong()); };
    for (const db::Row& r : c.query(QStringLiteral("select hyid, zkhyid, jsrhyid from tbhuiyuan"))) {
      Card& card = cards[byIdentity.at(r.value(QStringLiteral("hyid")).toLongLong())];
      const int main = tieOf(r.value(QStringLiteral("zkhyid"))), referrer = tieOf(r.value(QStringLiteral("jsrhyid")));
      if (main != card.mainId) {
        if (main >= 0) ++met[from + "a sub-card the dates tied to another card than its own"];
        card.trueMain = card.mainId;
        card.mainId = main;
      }
      if (referrer != card.referrerId) {
        if (referrer >= 0) ++met[from + "a referral the dates tied to another card than its own"];
        card.trueReferrer = card.referrerId;
        // The points its issue credited leave the journal of the one and
        // enter the other's.
        if (card.referrerId >= 0) cards[card.referrerId].jfUnjournaled += card.referral;
        if (referrer >= 0) cards[referrer].jfUnjournaled -= card.referral;
        card.referrerId = referrer;
      }
    }
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkhyid, hyid from tbfpjl"))) {
      const auto it = allocations.find(r.value(QStringLiteral("id")).toLongLong());
      if (it == allocations.end()) continue;
      AllocationRecord& a = it->second;
      a.older = true;
      const int giver = tieOf(r.value(QStringLiteral("zkhyid"))), receiver = tieOf(r.value(QStringLiteral("hyid")));
      if (giver != a.giver || receiver != a.receiver) {
        if (giver >= 0 && receiver >= 0) ++met[from + "an allocation record the dates tied to other cards than its own"];
        a.truth = std::pair{a.giver, a.receiver};
      }
      Retie(a, giver, receiver);
      a.untied = giver < 0 || receiver < 0;
      if (!a.untied) {
        a.giver = giver;
        a.receiver = receiver;
      }
    }
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid from tbbkmx"))) {
      const auto it = replacementRows.find(r.value(QStringLiteral("id")).toLongLong());
      if (it == replacementRows.end()) continue;
      Departure& d = departures[it->second];
      d.older = true;
      const int t = tieOf(r.value(QStringLiteral("hyid")));
      if (t >= 0 && t != d.card) {
        ++met[from + "a replacement record the dates tied to another card than its own"];
        d.trueCard = d.card;
        d.card = t;
      }
      d.untied = t < 0;
    }
  }

  // In a file the dates tied, the rowid of the first allocation record
  // (replacement record) a posting made since tied to a card issued since:
  // the file shows it and every later record to be a posting's, whose ties
  // stay (a posting writes its record after every record on file). A
  // record a posting made before it, between older cards, the file cannot
  // tell from an older one: the opening checks it as one. Past every
  // record when there is none.
  qint64 FirstAllocationPostedForANewerCard() const {
    for (const auto& [row, a] : allocations)
      if (!a.older && (!cards[a.giver].older || !cards[a.receiver].older)) return row;
    return std::numeric_limits<qint64>::max();
  }
  qint64 FirstReplacementPostedForANewerCard() const {
    qint64 first = std::numeric_limits<qint64>::max();
    for (const Departure& d : departures)
      if (!d.isReturn && !d.older && d.card >= 0 && !cards[d.card].older) first = std::min(first, d.row);
    return first;
  }

  // Makes the file the one `writer` would have left after the steps so far
  // and opens it as this program does. Under OlderProgramThenEarlierBuild
  // the rows and records entered before `olderUntil` are the older
  // program's. This program's first opening ties the rows the file carried
  // and left untied where the file proves which card each belongs to. The
  // model knows which card that is, by its own bookkeeping: every tie the
  // opening makes must be that card, a tie the file held stays, and where
  // the numbers involved never moved (no card other than that one ever held
  // them, and it was entered before the row naming it) the tie must be
  // made. What stays untied moves no money from then on; its journals are
  // kept aside by the model. Under OlderProgramThenDateRuleBuild the file's
  // older rows were tied by dates (OpenedByTheDateRuleBuild) and the rows
  // and records written since by postings: this program's opening checks
  // the older ones' ties again, and each tie it leaves must be the card the
  // model knows; a tie a posting made stays where the file can tell the
  // record from an older one (see FirstAllocationPostedForANewerCard), and
  // is checked as an older one's where it cannot.
  void OpenFileLeftBy(Writer writer, const QDateTime& olderUntil = QDateTime()) {
    const bool datesTiedIt = writer == Writer::OlderProgramThenDateRuleBuild;
    auto& db = DbConnection();
    std::map<qint64, int> byRow;  // tbhuiyuan rowid -> card
    for (const db::Row& r : db.query(QStringLiteral("select rowid as id, hyid from tbhuiyuan")))
      byRow[r.value(QStringLiteral("id")).toLongLong()] = byIdentity.at(r.value(QStringLiteral("hyid")).toLongLong());
    std::map<qint64, int> replacementRows;  // tbbkmx rowid -> departure
    for (int i = 0; i < int(departures.size()); ++i)
      if (!departures[i].isReturn) replacementRows[departures[i].row] = i;
    for (const db::Row& r : db.query(QStringLiteral("select rowid as id, kh, xkh from tbbkmx"))) {
      const auto it = replacementRows.find(r.value(QStringLiteral("id")).toLongLong());
      if (it == replacementRows.end() || departures[it->second].from != r.text(QStringLiteral("kh")) ||
          departures[it->second].to != r.text(QStringLiteral("xkh")))
        Problem("replacement " + S(r.text(QStringLiteral("kh"))) + " -> " + S(r.text(QStringLiteral("xkh"))) +
                " is not the model's row " + r.text(QStringLiteral("id")).toStdString());
    }
    Ties before;  // the ties the file holds as its writer left it
    if (datesTiedIt) {
      before = TiesOnFile(db);
    } else if (writer != Writer::OlderProgram) {
      // The rows the earlier build wrote, and the older program's it never
      // tied.
      const auto olderProgram = [&](const QDateTime& t) { return olderUntil.isValid() && t < olderUntil; };
      for (const Card& card : cards) {
        if (!card.live) continue;
        if (card.tiedWaiting || olderProgram(card.entered)) {
          db.execute(QStringLiteral("update tbhuiyuan set zkhyid = null where hyid = ?"), {card.hyid});
          if (card.tiedWaiting && !olderProgram(card.entered)) ++met[origin + ": a sub-card the earlier build left waiting"];
        }
        if (olderProgram(card.entered))
          db.execute(QStringLiteral("update tbhuiyuan set jsrhyid = null where hyid = ?"), {card.hyid});
      }
      for (const auto& [row, a] : allocations)
        if (olderProgram(a.at))
          db.execute(QStringLiteral("update tbfpjl set zkhyid = null, hyid = null where rowid = ?"), {row});
      for (const Departure& d : departures)
        if (!d.isReturn && olderProgram(d.at))
          db.execute(QStringLiteral("update tbbkmx set hyid = null where rowid = ?"), {d.row});
      before = TiesOnFile(db);
    }
    // The windows the tills left open go with the program that wrote the
    // file (and the main window with them closes it).
    plat::forms::unloadAll();
    if (writer == Writer::OlderProgram)
      memberstest::ReopenAsOlderFile({});
    else if (datesTiedIt)
      memberstest::ReopenAsEarlierRuleFile({});
    else
      memberstest::ReopenAsEarlierBuildFile({});
    auto& c = DbConnection();
    const std::string from = origin + ": ";

    // An older program's file: each card on file takes the identity the
    // opening gave its row; the deleted ones keep none. An earlier build's
    // file keeps its identities.
    // A file the dates tied: its older rows are those that opening
    // numbered; the cards issued since are newer ones, and a sub-card of
    // theirs still waiting for its main number goes on waiting.
    if (writer == Writer::OlderProgram) byIdentity.clear();
    for (Card& card : cards) {
      if (writer == Writer::OlderProgram) card.hyid = -1;
      card.looks.clear();  // the windows went with the program
      if (!datesTiedIt) card.waiting = false;  // a card coming onto a number from now on never takes an older sub-card
    }
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid from tbhuiyuan"))) {
      Card& card = cards[byRow.at(r.value(QStringLiteral("id")).toLongLong())];
      const qint64 hyid = r.value(QStringLiteral("hyid")).toLongLong();
      if (writer != Writer::OlderProgram && hyid != card.hyid)
        Problem("the opening renumbered " + S(card.kh) + " #" + std::to_string(card.hyid) + " as #" + std::to_string(hyid));
      card.hyid = hyid;
      if (!datesTiedIt) card.older = true;
      byIdentity[card.hyid] = card.id;
    }
    const auto tieOf = [&](const QVariant& v) {
      return v.isNull() ? -1 : byIdentity.count(v.toLongLong()) ? byIdentity[v.toLongLong()] : -2;
    };
    // A tie the file held: the opening keeps it.
    const auto kept = [&](const std::string& what, const QVariant& was, const QVariant& now) {
      if (was.isNull()) return false;
      if (now.isNull() || now.toLongLong() != was.toLongLong())
        Problem("the opening changed " + what + "'s tie #" + S(was.toString()) + " to #" + S(now.toString()));
      return true;
    };
    // Whether the opening tied `what`, a row or record of `sort` ("a
    // sub-card", ...; nullptr: counted already), to card `truth` (-1: none
    // on file), as it must when `mustTie`; `tied` is the card it tied it to
    // (-1: none, -2: a row the model does not know).
    const auto judge = [&](const char* sort, const std::string& what, int tied, int truth, bool mustTie) {
      const auto count = [&](const char* situation) {
        if (sort) ++met[from + sort + situation];
      };
      if (mustTie) count(" the file proves");
      if (tied == -1) {
        if (mustTie) Problem("the opening left " + what + " untied, its card #" + std::to_string(cards[truth].hyid) + " holds its number");
        count(" left untied at the opening");
        return false;
      }
      if (tied != truth) {
        Problem("the opening tied " + what + " to " + (tied < 0 ? std::string("an unknown row") : "#" + std::to_string(cards[tied].hyid)) +
                ", its card is " + (truth >= 0 && cards[truth].live ? "#" + std::to_string(cards[truth].hyid) : std::string("gone")));
        return false;
      }
      count(" tied at the opening");
      return true;
    };

    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid, kh, zkhyid, jsrhyid from tbhuiyuan"))) {
      Card& card = cards[byIdentity.at(r.value(QStringLiteral("hyid")).toLongLong())];
      const qint64 row = r.value(QStringLiteral("id")).toLongLong();
      const auto was = [&](const char* col) {
        const auto it = before.member.find({row, QLatin1String(col)});
        return it == before.member.end() ? QVariant() : it->second;
      };
      // A row of a file the dates tied that the file carried then: the
      // opening checks its ties again.
      const bool checked = datesTiedIt && card.older;
      if ((card.mainId >= 0 || !card.zkkh.isEmpty()) &&
          (checked || !kept("sub-card " + S(card.kh), was("zkhyid"), r.value(QStringLiteral("zkhyid"))))) {
        const int own = card.trueMain.value_or(card.mainId);
        const int truth = own >= 0 && cards[own].live ? own : -1;
        const int tied = tieOf(r.value(QStringLiteral("zkhyid")));
        const bool mustTie = truth >= 0 && truth < card.id && OnlyEverHeld(truth, card.zkkh);
        bool ok = true;
        if (tied != -1 || truth >= 0) ok = judge("a sub-card", "sub-card " + S(card.kh) + "'s main card", tied, truth, mustTie);
        if (tied == -1 && truth >= 0) ++met[from + "a sub-card whose main card is on file left untied"];
        card.mainId = ok && tied >= 0 ? tied : -1;
        card.trueMain.reset();
      }
      // No card held the number its issue named, a card entered before it
      // came onto it since: the file must not take that card for its
      // referrer (in a file the dates tied, whatever card they tied it to).
      const Card* since =
          card.trueReferrer.value_or(card.referrerId) < 0 && card.named != card.kh ? ByNumber(card.named) : nullptr;
      if (card.live && since && since->id < card.id && (!datesTiedIt || card.older))
        ++met[from + "a referral naming a number an earlier card came onto since"];
      if ((card.referrerId >= 0 || !r.value(QStringLiteral("jsrhyid")).isNull()) &&
          (checked || !kept("the referral of " + S(card.kh), was("jsrhyid"), r.value(QStringLiteral("jsrhyid"))))) {
        const int own = card.trueReferrer.value_or(card.referrerId);
        const int truth = own >= 0 && cards[own].live ? own : -1;
        const int tied = tieOf(r.value(QStringLiteral("jsrhyid")));
        const bool mustTie = truth >= 0 && truth < card.id && OnlyEverHeld(truth, card.named);
        const bool ok = judge("a referral", "the referrer of " + S(card.kh), tied, truth, mustTie);
        const int now = ok && tied >= 0 ? tied : -1;
        if (now != card.referrerId) {
          // The points its issue credited leave the journal of the card the
          // file named; the card keeps them.
          if (card.referrerId >= 0) cards[card.referrerId].jfUnjournaled += card.referral;
          if (now >= 0) cards[now].jfUnjournaled -= card.referral;
          card.referrerId = now;
        }
        card.trueReferrer.reset();
      }
    }
    const qint64 postedAllocations = FirstAllocationPostedForANewerCard();
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkh, zkhyid, hyid from tbfpjl"))) {
      const qint64 row = r.value(QStringLiteral("id")).toLongLong();
      const auto it = allocations.find(row);
      if (it == allocations.end()) continue;
      AllocationRecord& a = it->second;
      const std::string what = "allocation record " + std::to_string(row);
      const QString zkkh = r.text(QStringLiteral("zkkh")), zkh = r.text(QStringLiteral("zkh"));
      const auto was = before.allocation.find(row);
      const bool tiedBefore = was != before.allocation.end() && !was->second.first.isNull() && !was->second.second.isNull();
      if (datesTiedIt ? !a.older && row >= postedAllocations : tiedBefore) {
        kept(what + "'s main card", was->second.first, r.value(QStringLiteral("zkhyid")));
        kept(what + "'s sub-card", was->second.second, r.value(QStringLiteral("hyid")));
        if (datesTiedIt) ++met[from + "an allocation record posted since kept its ties"];
        continue;
      }
      const int giverTie = tieOf(r.value(QStringLiteral("zkhyid"))), receiverTie = tieOf(r.value(QStringLiteral("hyid")));
      const auto [ownGiver, ownReceiver] = a.truth.value_or(std::pair{a.giver, a.receiver});
      const int giver = cards[ownGiver].live ? ownGiver : -1, receiver = cards[ownReceiver].live ? ownReceiver : -1;
      // A card on "TC" + the sub-card's number may be one returned from it
      // whose return record an older program never wrote (it wrote that
      // record last, without a transaction): the opening takes it for a
      // card leaving the number, though in this run it was issued on it.
      const bool mustTie = giver >= 0 && receiver >= 0 && giver < receiver && OnlyEverHeld(giver, zkkh) &&
                           OnlyEverHeld(receiver, zkh) && !ByNumber(RetiredCardNumber(zkh)) &&
                           cards[giver].xm == a.mainName && cards[receiver].xm == a.subName &&
                           !TwoCarry(zkkh, a.subName);
      if (datesTiedIt && !a.older)
        ++met[from + "an allocation record posted between older cards before one for a newer card, checked as an older one"];
      bool tied;
      if (giverTie == -1 && receiverTie == -1) {
        tied = judge("an allocation record", what, -1, giver, mustTie);
      } else if (giverTie == -1 || receiverTie == -1) {
        Problem("the opening tied one card of " + what + " only");
        tied = false;
      } else {
        tied = judge("an allocation record", what + "'s main card", giverTie, giver, mustTie);
        AllocationRecord own = a;
        own.receiver = ownReceiver;
        if (tied && DeletedSubCardReissuedUnderItsName(own, receiverTie, zkkh, zkh)) {
          // See kReissuedSubCardName. The record follows the card the
          // opening tied it to; its journal shows an amount that card never
          // got.
          ++met[from + "a record tied to a sub-card issued again under the deleted one's name (the file cannot tell)"];
        } else {
          tied = judge(nullptr, what + "'s sub-card", receiverTie, receiver, mustTie) && tied;
        }
      }
      // The journal names the cards the file ties it to: the model keeps
      // what it moved for the others.
      Retie(a, std::max(giverTie, -1), std::max(receiverTie, -1));
      a.untied = !tied;
      if (tied) {
        a.giver = giverTie;
        a.receiver = receiverTie;
      }
      a.truth.reset();
    }
    const qint64 postedReplacements = FirstReplacementPostedForANewerCard();
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, hyid from tbbkmx"))) {
      const qint64 row = r.value(QStringLiteral("id")).toLongLong();
      const auto it = replacementRows.find(row);
      if (it == replacementRows.end()) continue;
      Departure& d = departures[it->second];
      const std::string what = "replacement " + S(d.from) + " -> " + S(d.to);
      const auto was = before.replacement.find(row);
      if (datesTiedIt && !d.older && d.row < postedReplacements)
        ++met[from + "a replacement record posted for an older card before one for a newer card, checked as an older one"];
      else if (!(datesTiedIt && d.older) && was != before.replacement.end() &&
          kept(what, was->second, r.value(QStringLiteral("hyid"))))
        continue;
      Departure own = d;
      own.card = d.trueCard.value_or(d.card);
      const int live = own.card >= 0 && cards[own.card].live ? own.card : -1;
      const int t = tieOf(r.value(QStringLiteral("hyid")));
      if (judge("a replacement record", what, t, live, OnlyMoveOnto(own))) {
        d.card = t;
        d.untied = false;
      } else {
        d.card = own.card;
        d.untied = t == -1;
      }
      d.trueCard.reset();
    }

    // The dates the file carries that tell nothing of the order: issues
    // dated back (a date picked, or a window opened earlier) and
    // replacements whose window opened before postings made meanwhile,
    // above all before a row or record naming the same number that another
    // card held (or none).
    for (const Card& card : cards) {
      if (!card.live || !card.older || card.blrq >= card.entered) continue;
      ++met[from + "an issue date set back"];
      for (const Naming& n : namings)
        if (n.number == card.numbers.front() && n.at >= card.blrq && n.at < card.entered && n.holder >= 0 &&
            n.holder != card.id) {
          ++met[from + "an issue dated before a record of another card on its number"];
          break;
        }
    }
    for (const Departure& d : departures) {
      if (d.isReturn || d.blrq.secsTo(d.at) <= 60) continue;
      ++met[from + "a replacement window opened before other postings"];
      const QString onto = d.to.startsWith(QLatin1String("TC")) ? d.to.mid(2) : d.to;
      for (const Naming& n : namings)
        if (n.number == onto && n.at >= d.blrq && n.at < d.at && n.holder != d.card) {
          ++met[from + "a replacement window opened before a record naming its new number"];
          break;
        }
    }
  }

  // ---------------------------------------------------------------- checks
  qint64 LastRowId(const char* table) {
    return DbConnection()
        .queryOne(QStringLiteral("select max(rowid) as id from %1").arg(QLatin1String(table)))
        .value(QStringLiteral("id"))
        .toLongLong();
  }

  // The step's journal row (the last of the table) holds the figures moved.
  void CheckLastRow(const char* table, std::vector<std::pair<const char*, Cents>> expected) {
    const db::Row r = DbConnection().queryOne(
        QStringLiteral("select * from %1 where rowid = ?").arg(QLatin1String(table)), {LastRowId(table)});
    for (const auto& [col, cents] : expected) {
      const double v = r.num(QString::fromLatin1(col));
      if (U(v) != cents) Problem(std::string(table) + "." + col + " holds " + N(v) + ", moved " + N(D(cents)));
    }
  }
  void CheckLastRowTexts(const char* table, std::vector<std::pair<const char*, QString>> expected) {
    const db::Row r = DbConnection().queryOne(
        QStringLiteral("select * from %1 where rowid = ?").arg(QLatin1String(table)), {LastRowId(table)});
    for (const auto& [col, text] : expected)
      if (r.text(QString::fromLatin1(col)) != text)
        Problem(std::string(table) + "." + col + " holds \"" + S(r.text(QString::fromLatin1(col))) + "\", model \"" +
                S(text) + "\"");
  }
  void CheckBill(qint64 xfh, std::vector<std::pair<const char*, Cents>> expected) {
    const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tbhyxf where xfh = ?"), {xfh});
    for (const auto& [col, cents] : expected) {
      const double v = r.num(QString::fromLatin1(col));
      if (U(v) != cents) Problem(std::string("tbhyxf.") + col + " holds " + N(v) + ", moved " + N(D(cents)));
    }
  }

  // The database equals the model, each card found by its identity. A
  // mismatch is reported once, and the model then takes the stored figure,
  // so that the next fault shows at its own step.
  void Compare() {
    auto& c = DbConnection();
    auto identity = [&](int id) { return id >= 0 ? QString::number(cards[id].hyid) : QString(); };
    for (Card& card : cards) {
      if (!card.live) continue;
      const db::Row m = c.queryOne(QStringLiteral("select kh, ye, jf, sycs, qk, xfqk, biaozhi, zkhyid, jsrhyid, jljf "
                                                  "from tbhuiyuan where hyid = ?"),
                                   {card.hyid});
      const std::string who = S(card.numbers.front()) + "#" + std::to_string(card.hyid);
      if (m.size() == 0) {
        Problem("member " + who + " is missing");
        card.live = false;
        continue;
      }
      if (m.text(QStringLiteral("kh")) != card.kh) {
        Problem("member " + who + " holds " + S(m.text(QStringLiteral("kh"))) + ", model " + S(card.kh));
        card.kh = m.text(QStringLiteral("kh"));
      }
      for (auto [col, model] : std::vector<std::pair<const char*, Cents*>>{{"ye", &card.ye},
                                                                            {"jf", &card.jf},
                                                                            {"sycs", &card.sycs},
                                                                            {"qk", &card.qk},
                                                                            {"xfqk", &card.xfqk},
                                                                            {"jljf", &card.referral}}) {
        const double v = m.num(QString::fromLatin1(col));
        if (U(v) != *model) {
          Problem(S(card.kh) + "." + col + " is " + N(v) + ", model " + N(D(*model)));
          *model = U(v);
        }
      }
      const QString flag = card.loss == Loss::Lost ? QStringLiteral("1") : card.loss == Loss::Found ? QStringLiteral("0") : QString();
      if (m.text(QStringLiteral("biaozhi")) != flag)
        Problem(S(card.kh) + ".biaozhi is \"" + S(m.text(QStringLiteral("biaozhi"))) + "\", model \"" + S(flag) + "\"");
      if (m.text(QStringLiteral("zkhyid")) != identity(card.mainId) ||
          m.text(QStringLiteral("jsrhyid")) != identity(card.referrerId))
        Problem(S(card.kh) + " ties to main " + S(m.text(QStringLiteral("zkhyid"))) + " and referrer " +
                S(m.text(QStringLiteral("jsrhyid"))) + ", model " + S(identity(card.mainId)) + " and " +
                S(identity(card.referrerId)));
    }
    // A member row the model does not have: taken in so the run goes on.
    for (const db::Row& m : c.query(QStringLiteral("select hyid, kh, hyjb, ye, jf, sycs, qk, xfqk from tbhuiyuan"))) {
      const qint64 hyid = m.value(QStringLiteral("hyid")).toLongLong();
      const auto known = byIdentity.find(hyid);
      if (known != byIdentity.end() && cards[known->second].live) continue;
      Problem("member " + S(m.text(QStringLiteral("kh"))) + "#" + std::to_string(hyid) + " is stored but not in the model");
      Card card;
      card.id = int(cards.size());
      card.hyid = hyid;
      card.kh = m.text(QStringLiteral("kh"));
      card.numbers << card.kh;
      for (int i = 0; i < int(kLevels.size()); ++i)
        if (kLevels[i].name == m.text(QStringLiteral("hyjb"))) card.level = i;
      card.ye = U(m.num(QStringLiteral("ye")));
      card.jf = U(m.num(QStringLiteral("jf")));
      card.sycs = U(m.num(QStringLiteral("sycs")));
      card.qk = U(m.num(QStringLiteral("qk")));
      card.xfqk = U(m.num(QStringLiteral("xfqk")));
      byIdentity[hyid] = card.id;
      cards.push_back(card);
    }
    // The records of numbers leaving cards: each replacement and return on
    // file, as the model keeps them.
    QStringList onFile, kept;
    for (const db::Row& r : c.query(QStringLiteral("select kh, xkh, hyid from tbbkmx")))
      onFile << r.text(QStringLiteral("kh")) + QStringLiteral(" -> ") + r.text(QStringLiteral("xkh")) +
                    QStringLiteral(" #") + r.text(QStringLiteral("hyid"));
    for (const db::Row& r : c.query(QStringLiteral("select kh from tbtkmx"))) onFile << r.text(QStringLiteral("kh"));
    for (const Departure& d : departures)
      kept << (d.isReturn ? RetiredCardNumber(d.from)
                           : d.from + QStringLiteral(" -> ") + d.to + QStringLiteral(" #") +
                                 (d.untied ? QString() : d.card >= 0 ? QString::number(cards[d.card].hyid) : QStringLiteral("?")));
    onFile.sort();
    kept.sort();
    if (onFile != kept) {
      Problem("replacements and returns on file: " + S(onFile.join(QStringLiteral(", "))) + "; model " +
              S(kept.join(QStringLiteral(", "))));
      departures.clear();
      for (const db::Row& r : c.query(QStringLiteral("select kh, xkh, hyid from tbbkmx"))) {
        const auto it = byIdentity.find(r.value(QStringLiteral("hyid")).toLongLong());
        departures.push_back({r.text(QStringLiteral("kh")), r.text(QStringLiteral("xkh")),
                              it == byIdentity.end() ? -1 : it->second, false,
                              r.value(QStringLiteral("hyid")).isNull()});
      }
      for (const db::Row& r : c.query(QStringLiteral("select kh from tbtkmx")))
        departures.push_back({r.text(QStringLiteral("kh")).mid(2), QString(), -1, true});
    }
    for (auto& [name, model] : stock) {
      const double v = c.queryOne(QStringLiteral("select kcl from tbspmc where spmc = ?"), {name}).num(QStringLiteral("kcl"));
      if (U(v) != model) {
        Problem(S(name) + ".kcl is " + N(v) + ", model " + N(D(model)));
        model = U(v);
      }
    }
    CheckJournals();
  }

  // A sum of journals against the figure it adds up to: reported when the
  // difference changes.
  void Balance(const std::string& what, std::int64_t sum, std::int64_t figure) {
    const std::int64_t d = sum - figure;
    if (d != drift[what]) {
      Problem("journals of " + what + " add up to it " + (d > 0 ? "+" : "") + N(d / 1e6) + " (was " +
              N(drift[what] / 1e6) + ")");
      drift[what] = d;
    }
  }

  void CheckJournals() {
    auto& c = DbConnection();
    std::map<int, std::int64_t> money, points;  // card id -> millionths
    auto holder = [&](const QString& kh) { return ByNumber(kh); };
    // Each stored figure counts as stored, one by one.
    auto addEach = [&](std::map<int, std::int64_t>& sum, const QString& sql,
                       std::initializer_list<std::pair<const char*, int>> columns, const QVariantList& params = {}) {
      for (const db::Row& r : c.query(sql, params))
        if (Card* card = holder(r.text(QStringLiteral("kh"))))
          for (const auto& [col, sign] : columns) sum[card->id] += sign * U(r.num(QString::fromLatin1(col)));
    };
    addEach(money, QStringLiteral("select kh, czje, jlje from tbbkjl"), {{"czje", 1}, {"jlje", 1}});
    addEach(money, QStringLiteral("select kh, jfje, zsje from tbczmx"), {{"jfje", 1}, {"zsje", 1}});
    addEach(money, QStringLiteral("select kh, hkje, zcje from tbhyxf"), {{"hkje", -1}, {"zcje", 1}});
    addEach(money, QStringLiteral("select kh, fxje from tbjfmx where bz = '积分扣减' and fxfs = ?"), {{"fxje", 1}},
            {kCashBackToCard});
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, kh, bjje from tbbjmx")))
      if (payoffsToCard.count(r.value(QStringLiteral("id")).toLongLong()))
        if (Card* card = holder(r.text(QStringLiteral("kh")))) money[card->id] += U(r.num(QStringLiteral("bjje")));
    // An allocation record names its two cards by identity.
    for (const db::Row& r : c.query(QStringLiteral("select zkhyid, hyid, fpje from tbfpjl"))) {
      const std::int64_t v = U(r.num(QStringLiteral("fpje")));
      for (const auto& [col, sign] : {std::pair{"zkhyid", -1}, std::pair{"hyid", 1}}) {
        const auto it = byIdentity.find(r.value(QString::fromLatin1(col)).toLongLong());
        if (it != byIdentity.end()) money[it->second] += sign * v;
      }
    }
    addEach(points, QStringLiteral("select kh, bcjf from tbjfmx where bz <> '积分扣减'"), {{"bcjf", 1}});
    addEach(points, QStringLiteral("select kh, bcjf from tbjfmx where bz = '积分扣减'"), {{"bcjf", -1}});
    // The referral points a member's issue credited, with its referrer.
    for (const db::Row& r : c.query(QStringLiteral("select jsrhyid, jljf from tbhuiyuan where jsrhyid is not null"))) {
      const auto it = byIdentity.find(r.value(QStringLiteral("jsrhyid")).toLongLong());
      if (it != byIdentity.end()) points[it->second] += U(r.num(QStringLiteral("jljf")));
    }
    for (const Card& card : cards) {
      if (!card.live) continue;
      const std::string who = S(card.numbers.front()) + "#" + std::to_string(card.hyid);
      Balance(who + " (balance, now " + S(card.kh) + ")", money[card.id] + card.yeEdited, card.ye);
      Balance(who + " (points, now " + S(card.kh) + ")", points[card.id] + card.jfUnjournaled, card.jf);
    }
    for (const Goods& g : kTracked) {
      const db::Row count = c.queryOne(
          QStringLiteral("select sl, sj from tbpdd where spbm = ? order by sj desc, rowid desc limit 1"), {g.code});
      const QString since = count.size() ? count.text(QStringLiteral("sj")) : QString();
      std::int64_t sum = count.size() ? U(count.num(QStringLiteral("sl"))) : U(g.opening);
      for (const db::Row& r : c.query(QStringLiteral("select sl from tbjhd where spbm = ? and sj > ?"), {g.code, since}))
        sum += U(r.num(QStringLiteral("sl")));
      for (const db::Row& r : c.query(QStringLiteral("select sl from tbxmxsmx where xfxm = ? and blrq > ?"), {g.name, since}))
        sum -= U(r.num(QStringLiteral("sl")));
      Balance(S(g.name) + " (stock)", sum + stockUnseen[g.name], stock[g.name]);
    }
  }
  // A figure a report shows against the model's: reported when the
  // difference changes.
  void Shown(const std::string& what, Cents shown, Cents model) {
    const std::int64_t d = shown - model;
    if (d != drift[what]) {
      Problem(what + " shows " + N(D(shown)) + ", model " + N(D(model)) + " (differed by " + N(drift[what] / 1e6) +
              " before)");
      drift[what] = d;
    }
  }

  // The recharges the model keeps standing are the journal rows it
  // recorded, found by their rowids (which no posting and no opening of
  // the file changes): each holds its card's number now and the figures it
  // booked, and carries its mark (qecj 0) unless written before the
  // opening (Null); and the journal's last standing recharge of each card
  // (LastRecharge, which the recharge window shows) is the model's.
  void CheckRechargeRows() {
    auto& db = DbConnection();
    for (const Card& card : cards) {
      if (!card.live) continue;
      for (const RechargeRow& row : card.standing) {
        const db::Row r = db.queryOne(
            QStringLiteral("select kh, jfje, zsje, qfje, gkje, gkcs, qecj from tbczmx where rowid = ?"), {row.id});
        const std::string which = S(card.kh) + "'s recharge #" + std::to_string(row.id);
        if (r.size() == 0) {
          Problem(which + " is missing");
          continue;
        }
        if (r.text(QStringLiteral("kh")) != card.kh) Problem(which + " is on " + S(r.text(QStringLiteral("kh"))));
        for (const auto& [col, cents] : {std::pair{"jfje", row.jfje}, std::pair{"zsje", row.zsje},
                                         std::pair{"qfje", row.qfje}, std::pair{"gkje", row.gkje},
                                         std::pair{"gkcs", row.gkcs}}) {
          const double v = r.num(QString::fromLatin1(col));
          if (U(v) != cents) Problem(which + " holds " + col + " " + N(v) + ", booked " + N(D(cents)));
        }
        if (r.isNull(QStringLiteral("qecj")) != row.beforeOpening)
          Problem(which + (row.beforeOpening ? " carries a mark" : " carries none"));
      }
      const std::optional<db::Row> last = LastRecharge(db, card.kh);
      const std::optional<qint64> journal = RechargeRowId(last);
      const std::optional<qint64> model = IdOf(card.standing.empty() ? nullptr : &card.standing.back());
      if (journal != model)
        Problem(S(card.kh) + "'s last standing recharge is " + ShownText(journal) + ", model " + ShownText(model));
    }
  }

  // The recharge part of the commission statistics, per seller, and the
  // recharge takings and payoffs of the business report over the run, for
  // every operator: what the live cards' journal rows add up to.
  void CheckReports() {
    std::map<QString, Cents> commissions;
    Cents takings[2] = {0, 0}, payoffs[2] = {0, 0};
    for (const Card& c : cards) {
      if (!c.live) continue;
      for (const auto& [name, tc] : c.commissions) commissions[name] += tc;
      for (int i = 0; i < 2; ++i) {
        takings[i] += c.rechargeTakings[i];
        payoffs[i] += c.payoffs[i];
      }
    }
    const QDateTime from = Start(), to = now;
    const QHash<QString, stats::Commission> byName = stats::CommissionByName(from, to);
    for (auto it = byName.begin(); it != byName.end(); ++it) commissions[it.key()];
    for (const auto& [name, model] : commissions)
      Shown("the recharge commissions of \"" + S(name) + "\"", U(byName.value(name).recharge), model);
    std::map<QString, Cents> lines;
    for (const ReportLine& l : BusinessReportLines(from, to, QString())) lines[l.caption] = U(Val(l.amount));
    const std::pair<const char*, Cents> expected[] = {{"现金充值总和", takings[0]},
                                                      {"银行卡充值总和", takings[1]},
                                                      {"欠费补交合计(现金)", payoffs[0]},
                                                      {"欠费补交合计(银行卡)", payoffs[1]}};
    for (const auto& [caption, model] : expected)
      Shown(std::string("the business report's ") + caption, lines[QString::fromUtf8(caption)], model);
  }

  // Steps [first, last) of the run.
  void RunSteps(int first, int last) {
    for (step = first; step < last; ++step) {
      now = now.addSecs(60);
      problems.clear();
      Card* c = LiveCard();
      // While the run writes a file another program opens later, now and
      // then a history the opening must read right.
      const bool history = keepSteady && step % 60 == 50;
      kind = step < 8 || c == nullptr ? "issue" : history ? "history for the opening" : DrawKind();
      try {
        if (step < 8)
          Issue(pool[step]);
        else if (history)
          HistoryForTheOpening(histories++ % 10);
        else
          Run(c);
      } catch (const db::DbError& e) {
        Problem("threw " + S(e.message()));
      }
      ++stepsOfKind[kind];
      Compare();
      if (step % kReportSteps == kReportSteps - 1 || step == last - 1) {
        CheckReports();
        CheckRechargeRows();
      }
      ReportStep();
    }
  }

  void ReportStep() {
    if (problems.empty()) return;
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    ADD_FAILURE() << "seed " << kSeed << " step " << step << " (" << kind << "):" << all;
    failedSteps[kind].push_back(step);
  }

  // The run whose first third `writer` left (see OpenFileLeftBy), with
  // this program opening that file and running the rest on it; `label`
  // names the file in the situations met.
  void RunOnFileLeftBy(Writer writer, const std::string& label, const std::vector<const char*>& mustMeet) {
    origin = label;
    keepSteady = true;
    unmarkedRows = true;
    Station();
    now = Start();
    SetClock([this] { return now; });
    const int first = kFileSteps / 2;
    QDateTime olderUntil;
    if (writer == Writer::OlderProgramThenEarlierBuild) {
      // The earlier build posted for the last hours before this program.
      olderProgramWrites = true;
      RunSteps(0, first - 150);
      olderProgramWrites = false;
      olderUntil = now.addSecs(30);
      RunSteps(first - 150, first);
    } else if (writer == Writer::OlderProgramThenDateRuleBuild) {
      // The build that tied by dates opened the file and posted for the
      // last hours before this program.
      olderProgramWrites = true;
      RunSteps(0, first - 150);
      // Histories whose records are the last the older program wrote, so
      // that no record the opening leaves untied follows them: each the
      // dates tie to a card that is not its own.
      problems.clear();
      kind = "histories for the opening by the build that tied by dates";
      for (const int shape : {1, 3, 8, 9}) {
        HistoryForTheOpening(shape);
        now = now.addSecs(60);
      }
      Compare();
      ReportStep();
      olderProgramWrites = false;
      problems.clear();
      kind = "opening by the build that tied by dates";
      OpenedByTheDateRuleBuild();
      CheckRechargeRows();
      // That build replaces an older card twice.
      for (Card& x : cards)
        if (x.live && !x.returned && !Kept(x)) {
          Replace(x, FreshNumber());
          now = now.addSecs(60);
          Replace(x, FreshNumber());
          break;
        }
      Compare();
      ReportStep();
      RunSteps(first - 150, first);
    } else {
      olderProgramWrites = writer == Writer::OlderProgram;
      RunSteps(0, first);
      olderProgramWrites = false;
    }
    problems.clear();
    kind = "first opening of the " + label;
    keepSteady = false;
    unmarkedRows = false;
    OpenFileLeftBy(writer, olderUntil);
    Compare();
    CheckRechargeRows();
    ReportStep();
    RunSteps(first, kFileSteps);
    SetClock({});
    Summary(kFileSteps, mustMeet);
  }

  // What the run did and met; each of `mustMeet` at least once.
  void Summary(int steps, const std::vector<const char*>& mustMeet) {
    std::ostringstream summary;
    summary << "seed " << kSeed << ", " << steps << " steps\n";
    for (const auto& [k, n] : stepsOfKind) {
      summary << "  " << k << ": " << n << " steps";
      const auto f = failedSteps.find(k);
      if (f != failedSteps.end()) {
        summary << ", " << f->second.size() << " with a mismatch:";
        for (int s : f->second) summary << ' ' << s;
      }
      summary << '\n';
    }
    summary << "situations met:\n";
    for (const auto& [what, n] : met) summary << "  " << what << ": " << n << '\n';
    std::cout << summary.str();
    for (const char* what : mustMeet) EXPECT_GT(met[what], 0) << "the run never met: " << what;
  }
};

// The situations that went wrong before (an allocation to its own main card
// needs such a card, which a sound issue refuses), those where a number
// changed hands, every kind of recharge correction, and every kind of
// take-back a window gone stale shows.
const std::vector<const char*> kMustMeet = {
    "issue naming the card as its own main card",
    "allocation undo after a card's number went to a new card",
    "delete of a card whose referrer got no points",
    "second restore of a bill line",
    "a number issued again to a new holder",
    "allocation refused: the main number went to another card",
    "allocation undo refused: a recorded number went to another card",
    "referral points taken back from a referrer on another number",
    "delete of a card on a number another card was replaced onto",
    "return of a number another card was replaced onto",
    "a lost card refused at a till",
    "a lost card's recharge refused",
    "a lost card replaced",
    "a purchase deleted after a later stocktaking",
    "a sub-card tied to the first card issued on its main number",
    "a sub-card tied to the first card returned onto its main number",
    "allocation refused: the sub-card's main card was deleted and its number issued again",
    "a window filled earlier: recharge",
    "a window filled earlier: cash back",
    "a window filled earlier: payoff",
    "a window filled earlier: loss change",
    "a window filled earlier: return",
    "a window filled earlier: replacement",
    "a window filled earlier: member edit",
    "a window filled earlier: delete",
    "a window filled earlier: member sale",
    "a window filled earlier: quick sale",
    "a window filled earlier: count card",
    "a window filled earlier: timed settlement",
    "a window filled earlier: table settlement",
    "a window filled earlier: sub-card list allocation",
    "a window filled earlier on a number no card holds now",
    "a recharge taken back whole",
    "a recharge taken back whole with its card price and uses",
    "a recharge taken back whole with its sellers' commissions",
    "a whole take-back booking its recharge's sellers, not those given",
    "a whole take-back typed to a third decimal",
    "a recharge taken back whole under its card's new number",
    "two recharges taken back whole, the later first",
    "a recharge taken back whole after its credit was paid off",
    "a recharge taken back whole after part of its credit was paid",
    "a correction typed twice takes back once",
    "a correction of part of the paid amount",
    "a correction of the bonus alone",
    "a correction of the credit alone",
    "a correction of a card with no recharge standing",
    "a part correction booking 0 by the fixed rule",
    "a part correction booking a commission by ratio below 0",
    "a correction with bonus points above 0 refused",
    "a correction with a commission above 0 refused",
    "a recharge with figures above and below 0 refused",
    "a correction taking back more credit than the card owes refused",
    "a take-back not as shown refused: none shown, the last recharge taken back whole",
    "a take-back not as shown refused: the recharge before the last shown, the last taken back whole",
    "a take-back not as shown refused: the last recharge shown, a correction in part",
    "a take-back not as shown refused: the last recharge shown, a recharge",
    "a take-back not as shown behind an earlier refusal, which answers"};

TEST_F(PostingsModel, MixedPostingsKeepEveryFigureEqualToTheModel) {
  Station();
  now = Start();
  SetClock([this] { return now; });
  RunSteps(0, kSteps);
  SetClock({});
  Summary(kSteps, kMustMeet);
}

// The first part of the run is what an older program left: its rows lose
// their identities and ties, and this program opens the file; the rest of
// the run deletes cards and issues their numbers again.
TEST_F(PostingsModel, AnOlderProgramsFileKeepsEveryFigureEqualToTheModel) {
  RunOnFileLeftBy(Writer::OlderProgram, "older file",
                  {"older file: an issue date set back",
                   "older file: an issue dated before a record of another card on its number",
                   "older file: a replacement window opened before other postings",
                   "older file: a replacement window opened before a record naming its new number",
                   "older file: a sub-card the file proves", "older file: a sub-card tied at the opening",
                   "older file: a sub-card left untied at the opening",
                   "older file: a referral the file proves", "older file: a referral tied at the opening",
                   "older file: a referral left untied at the opening",
                   "older file: an allocation record the file proves",
                   "older file: an allocation record tied at the opening",
                   "older file: an allocation record left untied at the opening",
                   "older file: a replacement record the file proves",
                   "older file: a replacement record tied at the opening",
                   "older file: a replacement record left untied at the opening",
                   "older file: an older card's number issued again",
                   "older file: a card issued on an untied sub-card's main number",
                   "older file: a card replaced onto an untied sub-card's main number",
                   "older file: allocation to a sub-card tied at the opening",
                   "older file: allocation to a sub-card left untied",
                   "older file: undo of a tied allocation record", "older file: undo of an untied allocation record",
                   "older file: a referral naming a number an earlier card came onto since",
                   "an older program's delete took another card's replacement record onto the number",
                   "older file: a whole take-back written without its mark",
                   "older file: a take-back written without its mark that its rows show in part",
                   "older file: a recharge written before the opening taken back whole",
                   PostingsModel::kStaleBehindCreditBeyondOwed});
}

// The first part of the run is what the build of commit 4196d54 left: no
// record of the rows the file carried, and no sub-card tied to a card that
// came onto its main number after it; this program opens the file.
TEST_F(PostingsModel, AFileTheEarlierBuildLeftKeepsEveryFigureEqualToTheModel) {
  RunOnFileLeftBy(Writer::EarlierBuild, "earlier build's file",
                  {"a sub-card tied to the first card replaced onto its main number",
                   "earlier build's file: a sub-card the earlier build left waiting",
                   "earlier build's file: a sub-card whose main card is on file left untied",
                   "earlier build's file: an older card's number issued again",
                   "earlier build's file: a card issued on an untied sub-card's main number",
                   "earlier build's file: a card replaced onto an untied sub-card's main number",
                   "earlier build's file: allocation to a sub-card left untied",
                   "earlier build's file: allocation to an untied sub-card from a card that came onto its main number since",
                   "earlier build's file: undo of a tied allocation record",
                   "earlier build's file: a whole take-back written without its mark",
                   "earlier build's file: a take-back written without its mark that its rows show in part",
                   "earlier build's file: a recharge written before the opening taken back whole",
                   PostingsModel::kStaleBehindCreditBeyondOwed});
}

// An older program's file the program of commit 08c403c opened, tying its
// rows by their dates, and posted on; then this program opens it and checks
// those ties again.
TEST_F(PostingsModel, AnOlderProgramsFileTheDatesTiedKeepsEveryFigureEqualToTheModel) {
  RunOnFileLeftBy(Writer::OlderProgramThenDateRuleBuild, "file the dates tied",
                  {"file the dates tied: a sub-card the dates tied to another card than its own",
                   "file the dates tied: a sub-card tied at the opening",
                   "file the dates tied: a sub-card left untied at the opening",
                   "file the dates tied: a referral tied at the opening",
                   "file the dates tied: a referral left untied at the opening",
                   "file the dates tied: an allocation record tied at the opening",
                   "file the dates tied: an allocation record left untied at the opening",
                   "file the dates tied: an allocation record posted since kept its ties",
                   "file the dates tied: a replacement record tied at the opening",
                   "file the dates tied: a replacement record left untied at the opening",
                   "file the dates tied: allocation to a sub-card tied at the opening",
                   "file the dates tied: undo of a tied allocation record",
                   "file the dates tied: a referral naming a number an earlier card came onto since",
                   "an older program's delete took another card's replacement record onto the number",
                   "file the dates tied: a whole take-back written without its mark",
                   "file the dates tied: a take-back written without its mark that its rows show in part",
                   "file the dates tied: a recharge written before the opening taken back whole",
                   PostingsModel::kStaleBehindCreditBeyondOwed});
}

// An older program's file the earlier build opened and posted on, then
// this program opens it.
TEST_F(PostingsModel, AnOlderProgramsFileTheEarlierBuildOpenedKeepsEveryFigureEqualToTheModel) {
  RunOnFileLeftBy(Writer::OlderProgramThenEarlierBuild, "older then earlier build's file",
                  {"older then earlier build's file: a sub-card tied at the opening",
                   "older then earlier build's file: a sub-card left untied at the opening",
                   "older then earlier build's file: an allocation record tied at the opening",
                   "older then earlier build's file: an allocation record left untied at the opening",
                   "older then earlier build's file: a replacement record tied at the opening",
                   "older then earlier build's file: a replacement record left untied at the opening",
                   "older then earlier build's file: an older card's number issued again",
                   "older then earlier build's file: allocation to a sub-card left untied",
                   "older then earlier build's file: undo of an untied allocation record",
                   "older then earlier build's file: a whole take-back written without its mark",
                   "older then earlier build's file: a take-back written without its mark that its rows show in part",
                   "older then earlier build's file: a recharge written before the opening taken back whole",
                   PostingsModel::kStaleBehindCreditBeyondOwed});
}

}  // namespace
