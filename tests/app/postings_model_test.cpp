// A seeded random run of mixed postings against a plain model of every
// balance (ye), points (jf), remaining uses (sycs), issue credit (qk), sales
// credit (xfqk) and goods stock (kcl). After each step the database must
// equal the model, every journal row the step wrote must hold the amount the
// model moved, and each card's journals must add up to its balance.
//
// The money rule of the model: an amount typed or computed is rounded to the
// cent once (Money), and that one value moves the stored figure and enters
// the journal. The model keeps every figure in whole hundredths, so its sums
// are exact.
//
// The journals that add up to a card's balance ye:
//   + tbbkjl.czje + tbbkjl.jlje            (issue: paid in and bonus)
//   + tbczmx.jfje + tbczmx.zsje            (recharge: paid in and bonus)
//   + tbjfmx.fxje, bz "积分扣减" and fxfs "返会员卡"   (cash back onto the card)
//   + tbbjmx.bjje of the issue-credit payoffs paid onto the card
//   - tbhyxf.hkje + tbhyxf.zcje            (member bills: card part, rebate credited)
//   - tbfpjl.fpje as main card, + tbfpjl.fpje as sub-card (allocations)
// A voided bill leaves the journals with its rows. The card return's refund
// (tbtkmx.thje) is recorded only and moves no balance, so it is not in the
// sum. tbbjmx carries no mark of a payoff onto the card, so the run keeps
// the row ids of those payoffs itself. A tbfpjl row names cards by number;
// it belongs to the card that held the number at the record's time (a
// returned card keeps its old records under its retired number).
//
// The posting calls sit in the adapters right below, so that a changed
// signature is mended in one place.
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/card_moves.h"
#include "accounts/payoff.h"
#include "accounts/points.h"
#include "accounts/recharge.h"
#include "accounts/subcards.h"
#include "members/member_records.h"
#include "platform/values.h"
#include "reports/points_undo.h"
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

QString Text(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// ------------------------------------------------------------------ adapters
// Each returns whether the posting was made (false: refused, nothing written).

bool AdIssue(const MemberIssue& m) { return IssueMemberCard(m) == IssueResult::Issued; }

bool AdRecharge(const RechargeEntry& r) { return PostRecharge(r).refusal.isEmpty(); }

bool AdCashBack(const PointsDeductionEntry& d) { return PostPointsDeduction(d).refusal.isEmpty(); }

bool AdPayoff(const PayoffEntry& p) { return PostPayoff(p).refusal.isEmpty(); }

bool AdAllocate(const Allocation& a) { return AllocateToSubCard(a) == AllocationResult::Allocated; }

bool AdUndoAllocation(const AllocationUndo& u) { return UndoAllocation(u) == UndoResult::Undone; }

bool AdReturn(const CardReturn& r) { return ReturnCard(r) == ReturnResult::Returned; }

bool AdDelete(const QString& kh) { return DeleteMemberCard(kh) == DeleteResult::Deleted; }

// The bill number, or 0 when refused.
qint64 AdMemberSale(const salerecord::MemberSale& s) {
  const auto r = salerecord::PostMemberSale(s);
  return r.outcome == salerecord::SaleOutcome::Posted ? r.xfh : 0;
}
qint64 AdWalkInSale(const salerecord::WalkInSale& s) { return salerecord::PostWalkInSale(s); }
qint64 AdQuickSale(const salerecord::QuickSale& s) {
  const auto r = salerecord::PostQuickSale(s);
  return r.outcome == salerecord::QuickOutcome::Posted ? r.xfh : 0;
}
qint64 AdCountCard(const QString& kh) {
  const auto r = salerecord::PostCountCardUse(kh, kOp);
  return r.outcome == salerecord::CountOutcome::Posted ? r.xfh : 0;
}
qint64 AdTimedSale(const timed::TimedSale& s) {
  const auto r = timed::PostTimedSale(s);
  return r.outcome == timed::TimedOutcome::Posted ? r.xfh : 0;
}
qint64 AdTableSettlement(const opentable::Settlement& s) {
  const auto r = opentable::PostSettlement(s);
  return r.outcome == opentable::SettleOutcome::Posted ? r.xfh : 0;
}

bool AdVoidMemberBill(qint64 xfh) { return stats::VoidMemberBill(QString::number(xfh)); }
bool AdVoidWalkInBill(qint64 xfh) { return stats::VoidWalkInBill(QString::number(xfh)); }

// The restore of one bill line (tbxmxsmx row `lineId`) as the bill lines
// window gives it.
bool AdRestoreLine(qint64 lineId, const QString& goods, double qty, const QString& kh) {
  Q_UNUSED(goods);
  Q_UNUSED(qty);
  return stats::RestoreLineQuantity(lineId, kh) == stats::RestoreResult::Restored;
}

bool AdUndoPoints(qint64 rowId, const QString& kh) { return UndoPointsDeduction(rowId, kh); }

// ------------------------------------------------------------------ the model

// Millionths of money, points, uses or stock: exact for every figure the
// run stores (amounts of up to 3 decimals, rebates of up to 5).
using Cents = std::int64_t;

Cents U(double v) { return std::llround(v * 1e6); }  // a figure as stored
Cents C(double v) { return U(Money(v)); }            // money: one rounding to the cent
double D(Cents c) { return double(c) / 1e6; }
// A stored figure moved by d: every posting stores its new figure rounded to
// the cent (a figure already in cents stays exact).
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
constexpr double kFuelRate = 1;        // tbspmc.zcl of the fuel
constexpr double kCountPoints = 1.5;   // tbcssz.ckskjf

struct Card {
  int id = 0;
  QString kh;  // its number now
  std::vector<std::pair<QString, QDateTime>> numbers;  // every number held, from when
  bool live = true;  // not deleted
  bool returned = false;
  int level = 0;
  QString zkkh;  // its main card's number
  int mainId = -1;  // the card holding that number at the issue, -1 for none
  Cents ye = 0, jf = 0, sycs = 0, qk = 0, xfqk = 0;
  QString named;            // the referrer's number as the issue named it
  QString referrer;         // number of the card credited with its referral points
  int referrerId = -1;      // that card, -1 when nothing was credited
  Cents referral = 0;       // the points credited
};

struct Bill {
  int card = -1;  // -1 for a walk-in bill
  Cents hkje = 0, xfqk = 0, jf = 0, zcje = 0;
};

struct AllocationRecord {
  int giver = -1, receiver = -1;
  Cents amount = 0;
};

struct Deduction {
  int card = -1;
  Cents points = 0;
};

class PostingsModel : public ProgramTest {
protected:
  static constexpr unsigned kSeed = 20261212u;
  static constexpr int kSteps = 400;

  std::mt19937 rng{kSeed};
  QDateTime now;
  int step = 0;
  std::string kind;
  std::vector<Card> cards;
  std::map<QString, Cents> stock;  // stock-tracked goods
  std::map<qint64, Bill> bills;    // member bills by number
  std::map<qint64, AllocationRecord> allocations;  // tbfpjl rowid
  std::map<qint64, Deduction> deductions;          // tbjfmx rowid, cash deductions
  std::set<qint64> payoffsToCard;                  // tbbjmx rowids
  std::set<qint64> restoredLines;                  // tbxmxsmx rowids
  std::map<int, Cents> journalDrift;               // last reported journal - ye per card
  std::vector<std::string> problems;               // of the current step
  std::map<std::string, std::vector<int>> failedSteps;  // kind -> steps
  std::map<std::string, int> stepsOfKind;
  // How often the run met each situation that once went wrong.
  std::map<std::string, int> met;
  const QStringList pool = {"C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08",
                            "C09", "C10", "C11", "C12", "C13", "C14"};

  // ---------------------------------------------------------------- drawing
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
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
  double Points() { return double(Pick(5000)) / 100; }  // up to 2 decimals

  Card* LiveCard(bool includeReturned = false) {
    std::vector<Card*> l;
    for (Card& c : cards)
      if (c.live && (includeReturned || !c.returned)) l.push_back(&c);
    return l.empty() ? nullptr : l[Pick(int(l.size()))];
  }
  Card* ByNumber(const QString& kh) {
    for (Card& c : cards)
      if (c.live && c.kh == kh) return &c;
    return nullptr;
  }
  // Whether a card still on file moved off the number `kh` (its return
  // record goes with it when it is deleted).
  bool NumberLeftACard(const QString& kh) const {
    for (const Card& c : cards)
      for (size_t i = 0; c.live && i + 1 < c.numbers.size(); ++i)
        if (c.numbers[i].first == kh) return true;
    return false;
  }
  // The card that held `kh` at `at`: the latest card that took the number
  // at or before `at`, else any card that held it.
  Card* HolderAt(const QString& kh, const QDateTime& at) {
    Card* best = nullptr;
    QDateTime bestFrom;
    for (Card& c : cards)
      for (const auto& [n, from] : c.numbers)
        if (n == kh && from <= at && (!best || from >= bestFrom)) {
          best = &c;
          bestFrom = from;
        }
    if (best) return best;
    for (Card& c : cards)
      for (const auto& [n, from] : c.numbers)
        if (n == kh) return &c;
    return nullptr;
  }

  void Problem(const std::string& s) { problems.push_back(s); }
  static std::string S(const QString& s) { return s.toStdString(); }
  static std::string N(double v) {
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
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
      if (tracked) stock[name] = U(kcl);
    };
    goods("0092", kFuel, 7.2, true, 50000, kFuelRate);
    goods("1001", kWater, 2.5, true, 3000, 0);
    goods("1002", kTowel, 9.9, false, 0, 0);
    goods("2001", kWash, 30, false, 0, 0);
    goods("3001", kTimed, 20, false, 0, 0);
    timed::Standard st;
    st.qbj = 20;
    st.qbsj = 60;
    st.cssj = 30;
    st.cssf = 10;
    st.dyxm = kTimed;
    ASSERT_TRUE(timed::SaveStandard(st));
    ASSERT_TRUE(opentable::AddPlate(kPlate, 6));
  }

  // ---------------------------------------------------------------- steps
  void Issue(std::optional<QString> number = std::nullopt) {
    // Mostly a free number (a retired card's number is free again).
    QStringList free;
    for (const QString& n : pool)
      if (!ByNumber(n)) free << n;
    QString kh = number ? *number
                 : !free.isEmpty() && Chance(80) ? free[Pick(int(free.size()))]
                                                 : pool[Pick(int(pool.size()))];
    MemberIssue m;
    m.kh = kh;
    m.xm = QStringLiteral("会员") + kh;
    m.blrq = now;
    const int level = Pick(int(kLevels.size()));
    m.hyjb = kLevels[level].name;
    m.zk = 100;
    m.sycs = Pick(4);
    m.cz = Amount(0, 600);
    m.jl = Chance(40) ? Amount(0, 60) : 0;
    m.qk = Chance(25) ? Amount(0, 200) : 0;
    m.jf = Points();
    m.fkfs = QStringLiteral("现金");
    m.czy = kOp;
    if (Chance(40)) {
      // The referrer may be no card (yet), or the card itself.
      QStringList unissued;
      for (const QString& n : pool)
        if (!ByNumber(n)) unissued << n;
      m.jsrkh = Chance(50) && !unissued.isEmpty() ? unissued[Pick(int(unissued.size()))] : pool[Pick(int(pool.size()))];
      m.jljf = double(Pick(3000)) / 100;
    }
    if (Chance(30)) {
      Card* main = LiveCard();
      m.zkkh = main ? main->kh : QString();
    }
    if (Chance(10)) {
      m.zkkh = kh;  // its own main card
      ++met["issue naming the card as its own main card"];
    }
    const bool inUse = ByNumber(kh) != nullptr;
    const bool modelPosts = !inUse && m.zkkh != kh;
    const bool posted = AdIssue(m);
    if (posted != modelPosts) {
      Problem(std::string("issue of ") + S(kh) + (posted ? " was posted" : " was refused") +
              (m.zkkh == kh ? " (its own main card)" : ""));
    }
    if (!posted) return;
    Card c;
    c.id = int(cards.size());
    c.kh = kh;
    c.numbers.push_back({kh, now});
    c.level = level;
    c.zkkh = m.zkkh;
    if (Card* main = ByNumber(m.zkkh)) c.mainId = main->id;
    c.named = m.jsrkh;
    c.ye = C(m.cz) + C(m.jl);
    c.qk = C(m.qk);
    c.jf = U(m.jf);
    c.sycs = U(m.sycs);
    if (!m.jsrkh.isEmpty() && m.jsrkh != kh) {
      if (Card* r = ByNumber(m.jsrkh)) {
        Move(r->jf, U(m.jljf));
        c.referrer = m.jsrkh;
        c.referrerId = r->id;
        c.referral = U(m.jljf);
      }
    }
    cards.push_back(c);
    if (modelPosts) CheckLastRow("tbbkjl", {{"czje", C(m.cz)}, {"jlje", C(m.jl)}, {"qfje", C(m.qk)}});
  }

  void Recharge(Card& c) {
    RechargeEntry r;
    r.kh = c.kh;
    r.xm = QStringLiteral("会员") + c.kh;
    r.hyjb = kLevels[c.level].name;
    r.blrq = now;
    r.jfje = Amount(0, 500);
    r.zsje = Chance(50) ? Amount(0, 50) : 0;
    r.gkcs = Pick(3);
    r.qfje = Chance(15) ? Amount(0, 100) : 0;
    r.zsjf = Points();
    r.fkfs = QStringLiteral("现金");
    r.czy = kOp;
    const bool modelPosts = c.qk == 0 && c.xfqk == 0;
    const bool posted = AdRecharge(r);
    if (posted != modelPosts) Problem(std::string("recharge ") + (posted ? "posted" : "refused"));
    if (!posted || !modelPosts) return;
    Move(c.ye, C(r.jfje) + C(r.zsje));
    Move(c.sycs, U(r.gkcs));
    Move(c.jf, U(r.zsjf));
    Move(c.qk, C(r.qfje));
    CheckLastRow("tbczmx", {{"jfje", C(r.jfje)}, {"zsje", C(r.zsje)}, {"qfje", C(r.qfje)}});
  }

  void CashBack(Card& c) {
    PointsDeductionEntry d;
    d.kh = c.kh;
    d.xm = QStringLiteral("会员") + c.kh;
    d.blrq = now;
    d.points = Chance(10) ? D(c.jf) + 1 : std::floor(D(c.jf) * Amount(0, 1) * 100) / 100;
    d.cashBack = Amount(0, 30);
    d.mode = Chance(50) ? kCashBackToCard : kCashBackCash;
    d.czy = kOp;
    const Cents pts = U(d.points);
    const bool modelPosts = c.jf != 0 && pts <= c.jf;
    const bool posted = AdCashBack(d);
    if (posted != modelPosts) Problem(std::string("cash back ") + (posted ? "posted" : "refused"));
    if (!posted || !modelPosts) return;
    Move(c.jf, -pts);
    if (d.mode == kCashBackToCard) Move(c.ye, C(d.cashBack));
    CheckLastRow("tbjfmx", {{"fxje", C(d.cashBack)}});
    if (d.mode == kCashBackCash) deductions[LastRowId("tbjfmx")] = {c.id, pts};
  }

  void Payoff(Card& c) {
    PayoffEntry p;
    p.kind = c.qk > 0 && (c.xfqk <= 0 || Chance(50)) ? CreditKind::CardIssue : CreditKind::Sales;
    const Cents credit = p.kind == CreditKind::CardIssue ? c.qk : c.xfqk;
    p.kh = c.kh;
    p.xm = QStringLiteral("会员") + c.kh;
    p.hyjb = kLevels[c.level].name;
    p.blrq = now;
    // The credit as typed, now and then with a third decimal that rounds to it.
    p.amount = D(credit) + (Chance(50) ? (Pick(9) - 4) / 1000.0 : 0);
    p.fkfs = QStringLiteral("现金");
    p.toCard = p.kind == CreditKind::CardIssue && Chance(50);
    p.czy = kOp;
    const bool modelPosts = credit > 0 && C(p.amount) == C(D(credit));
    const bool posted = AdPayoff(p);
    if (posted != modelPosts) Problem(std::string("payoff ") + (posted ? "posted" : "refused"));
    if (!posted || !modelPosts) return;
    (p.kind == CreditKind::CardIssue ? c.qk : c.xfqk) = 0;
    if (p.toCard) {
      Move(c.ye, C(p.amount));
      payoffsToCard.insert(LastRowId("tbbjmx"));
    }
    CheckLastRow("tbbjmx", {{"bjje", C(p.amount)}});
  }

  void Allocate() {
    // The sub-card list of a main card: the cards naming it as main card.
    std::vector<Card*> subs;
    for (Card& c : cards)
      if (c.live && !c.zkkh.isEmpty() && ByNumber(c.zkkh)) subs.push_back(&c);
    if (subs.empty()) return;
    Card& sub = *subs[Pick(int(subs.size()))];
    Card& main = *ByNumber(sub.zkkh);
    Allocation a;
    a.zkkh = main.kh;
    a.zkh = sub.kh;
    a.amount = Chance(10) ? D(main.ye) + 1 : Amount(0, std::max(0.0, D(main.ye)));
    a.at = now;
    const Cents amount = C(a.amount);
    // The number's holder is the sub-card's main card (the card it was tied
    // to, or for none, any holder of a number that never left a card).
    const bool itsMain = sub.mainId >= 0 ? sub.mainId == main.id : !NumberLeftACard(sub.zkkh);
    const bool modelPosts = main.id != sub.id && itsMain && main.ye > 0 && amount <= main.ye;
    if (main.id == sub.id) ++met["allocation to a card that is its own main card"];
    const bool posted = AdAllocate(a);
    if (posted != modelPosts)
      Problem(std::string("allocation ") + (posted ? "posted" : "refused") +
              (main.id == sub.id ? " (card is its own main card)" : ""));
    if (!posted || !modelPosts) return;
    Move(main.ye, -amount);
    Move(sub.ye, amount);
    allocations[LastRowId("tbfpjl")] = {main.id, sub.id, amount};
    CheckLastRow("tbfpjl", {{"fpje", amount}});
  }

  void UndoAllocation() {
    const db::Rows recs = DbConnection().query(QStringLiteral("select rowid as id, zkkh, zkh, blrq, fpje from tbfpjl"));
    if (recs.empty()) return;
    // Half the time a record of a card returned since, when there is one.
    std::vector<const db::Row*> moved;
    for (const db::Row& r : recs) {
      const auto a = allocations.find(r.value(QStringLiteral("id")).toLongLong());
      if (a != allocations.end() && (cards[a->second.giver].returned || cards[a->second.receiver].returned))
        moved.push_back(&r);
    }
    const bool pickMoved = !moved.empty() && Chance(50);
    const db::Row& rec = pickMoved ? *moved[Pick(int(moved.size()))] : recs[Pick(int(recs.size()))];
    if (pickMoved) {
      const auto a = allocations.find(rec.value(QStringLiteral("id")).toLongLong());
      for (int id : {a->second.giver, a->second.receiver})
        if (cards[id].returned && ByNumber(cards[id].numbers.front().first))
          ++met["allocation undo after a card's number went to a new card"];
    }
    const qint64 id = rec.value(QStringLiteral("id")).toLongLong();
    AllocationUndo u;
    u.id = id;
    u.zkh = rec.text(QStringLiteral("zkh"));
    u.blrq = rec.text(QStringLiteral("blrq"));
    u.fpje = rec.text(QStringLiteral("fpje"));
    const bool posted = AdUndoAllocation(u);
    const auto it = allocations.find(id);
    if (it == allocations.end()) {
      if (posted) Problem("undo of an allocation record the model did not post");
      return;
    }
    Card& giver = cards[it->second.giver];
    Card& receiver = cards[it->second.receiver];
    // Both cards still hold the numbers of the record: the undo must happen.
    // A card that was returned since: the undo may be refused, or it gives
    // the amount back to the card that gave it.
    const bool same = giver.live && receiver.live && giver.kh == rec.text(QStringLiteral("zkkh")) &&
                      receiver.kh == u.zkh;
    const bool mayUndo = giver.live && receiver.live;
    auto who = [](const Card& c) {
      return S(c.numbers.front().first) + (c.live ? (c.returned ? " returned, now " + S(c.kh) : "") : " deleted");
    };
    const std::string record = " (record " + S(rec.text(QStringLiteral("zkkh"))) + " -> " + S(u.zkh) +
                               "; giver " + who(giver) + ", receiver " + who(receiver) + ")";
    if (same && !posted) Problem("allocation undo refused" + record);
    if (!mayUndo && posted) Problem("allocation undo of a deleted card's record posted" + record);
    if (!posted) return;
    Move(giver.ye, it->second.amount);
    Move(receiver.ye, -it->second.amount);
    allocations.erase(it);
  }

  void Return(Card& c) {
    CardReturn r;
    r.kh = c.kh;
    r.blrq = now;
    r.thje = Amount(0, 100);
    r.czy = kOp;
    const QString retired = RetiredCardNumber(c.kh);
    const bool modelPosts = ByNumber(retired) == nullptr;
    const bool posted = AdReturn(r);
    if (posted != modelPosts) Problem(std::string("return ") + (posted ? "posted" : "refused"));
    if (!posted || !modelPosts) return;
    c.kh = retired;
    c.numbers.push_back({retired, now});
    c.returned = true;
  }

  bool HasBills(const Card& c) const {
    for (const auto& [xfh, b] : bills)
      if (b.card == c.id) return true;
    return false;
  }

  // Mostly a card without bills, as the operator deletes; now and then one
  // with bills, which is refused.
  void Delete(Card& any) {
    std::vector<Card*> free;
    for (Card& x : cards)
      if (x.live && !HasBills(x)) free.push_back(&x);
    std::vector<Card*> uncredited;  // named a referrer that was no card then, and is one now
    for (Card* x : free)
      if (!x->named.isEmpty() && x->named != x->kh && x->referrerId < 0 && ByNumber(x->named))
        uncredited.push_back(x);
    Card& c = !uncredited.empty() && Chance(60) ? *uncredited[Pick(int(uncredited.size()))]
              : !free.empty() && Chance(80)     ? *free[Pick(int(free.size()))]
                                                : any;
    if (!c.named.isEmpty() && c.named != c.kh && c.referrerId < 0 && ByNumber(c.named))
      ++met["delete of a card whose referrer got no points"];
    const bool hasBills = HasBills(c);
    const bool posted = AdDelete(c.kh);
    if (posted == hasBills) Problem(std::string("delete ") + (posted ? "posted" : "refused"));
    if (!posted || hasBills) return;
    c.live = false;
    // Only the points credited at the issue go back, from the card that got them.
    if (c.referrerId >= 0) {
      Card& r = cards[c.referrerId];
      if (r.live) Move(r.jf, -c.referral);
    }
  }

  // A member sale at the front desk: a stock-tracked line and a plain line.
  void MemberSale(Card& c) {
    salerecord::MemberSale s;
    s.kh = c.kh;
    s.xm = QStringLiteral("会员") + c.kh;
    s.hyjb = kLevels[c.level].name;
    s.blrq = Text(now);
    s.czy = kOp;
    const double water = double(1 + Pick(500)) / 100;
    // Line amounts of 2 decimals; the card part has a third decimal of 0 to
    // 4 and the cash part the rest, so the parts round to the total.
    s.lines.push_back({kWater, water, 2.5, 100, Amount2(1, 80)});
    if (Chance(50)) s.lines.push_back({kTowel, 1, 9.9, 100, Amount2(1, 40)});
    if (Chance(30)) {
      salerecord::SaleLine l{kWash, 1, 30, 100, 0};
      l.hc = true;
      s.lines.push_back(l);
      s.xfcs = 1;
    }
    double total = 0;
    for (const auto& l : s.lines) total += l.je;
    s.zhze = total;
    s.czk = Chance(15) ? D(c.ye) + Amount(0.01, 5) : SplitPart(0, std::min(total, std::max(0.0, D(c.ye))));
    s.czk = std::min(s.czk, total);
    s.qf = Chance(20) ? std::floor(std::max(0.0, total - s.czk) * Amount(0, 1) * 100) / 100 : 0;
    s.xj = Mills(std::max(0.0, total - s.czk - s.qf));
    s.zsjf = Points();
    const bool modelPosts = C(s.czk) <= c.ye && U(s.xfcs) <= c.sycs;
    const qint64 xfh = AdMemberSale(s);
    if ((xfh != 0) != modelPosts) Problem(std::string("member sale ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    Move(c.ye, -(C(s.czk)));
    Move(c.xfqk, C(s.qf));
    Move(c.jf, U(s.zsjf));
    Move(c.sycs, -(U(s.xfcs)));
    Move(stock[kWater], -(U(water)));
    bills[xfh] = {c.id, C(s.czk), C(s.qf), U(s.zsjf), 0};
    CheckBill(xfh, {{"hkje", C(s.czk)}, {"xfqk", C(s.qf)}, {"xjsf", C(s.xj)}});
  }

  void WalkInSale() {
    salerecord::WalkInSale s;
    s.xm = QStringLiteral("散客");
    s.blrq = Text(now);
    s.czy = kOp;
    const double water = double(1 + Pick(500)) / 100;
    s.lines.push_back({kWater, water, 2.5, 100, Amount(1, 50)});
    s.xj = s.lines[0].je;
    AdWalkInSale(s);
    CheckLastRow("tbskxf", {{"xjsf", C(s.xj)}});
    Move(stock[kWater], -(U(water)));
  }

  void QuickSale(Card& c) {
    salerecord::QuickSale s;
    s.kh = c.kh;
    s.xm = QStringLiteral("会员") + c.kh;
    s.hyjb = kLevels[c.level].name;
    s.cph = QStringLiteral("浙A") + c.kh;
    s.spmc = kFuel;
    s.splb = QStringLiteral("商品");
    s.yj = 7.2;
    s.litres = double(100 + Pick(6000)) / 100;
    s.card = Chance(15) ? D(c.ye) + Amount(0.01, 5) : Amount(0, std::max(0.0, std::min(D(c.ye), 300.0)));
    s.cash = Chance(60) ? Amount(0, 200) : 0;
    s.bankCard = Chance(30);
    s.owed = Chance(15) ? Amount(0, 50) : 0;
    s.points = Points();
    s.czy = kOp;
    const Cents card = C(s.card);
    const bool modelPosts = card <= c.ye;
    const qint64 xfh = AdQuickSale(s);
    if ((xfh != 0) != modelPosts) Problem(std::string("quick sale ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    const double rate = kLevels[c.level].rebate > 0 ? kLevels[c.level].rebate : kFuelRate;
    const Cents rebate = C(D(C(s.cash) + card) * rate / 100);
    Move(c.ye, rebate - card);
    Move(c.xfqk, C(s.owed));
    Move(c.jf, U(s.points));
    Move(stock[kFuel], -(U(s.litres)));
    bills[xfh] = {c.id, card, C(s.owed), U(s.points), rebate};
    CheckBill(xfh, {{"hkje", card}, {"zcje", rebate}, {"xfqk", C(s.owed)}, {s.bankCard ? "yhksf" : "xjsf", C(s.cash)}});
  }

  void CountCard(Card& c) {
    const Level& l = kLevels[c.level];
    const bool modelPosts = l.countItem && (l.unlimited || c.sycs > 0);
    const qint64 xfh = AdCountCard(c.kh);
    if ((xfh != 0) != modelPosts) Problem(std::string("count card ") + (xfh ? "posted" : "refused"));
    if (!xfh || !modelPosts) return;
    const Cents pts = U(kCountPoints);
    Move(c.jf, pts);
    if (!l.unlimited) Move(c.sycs, -U(1));
    bills[xfh] = {c.id, 0, 0, pts, 0};
  }

  void TimedSettlement(Card* c) {
    const QString customer = c ? c->kh : QStringLiteral("散客%1").arg(step);
    const auto started = timed::StartClock(customer, now);
    if (started.outcome != timed::StartOutcome::Started) {
      Problem("timed clock not started");
      return;
    }
    timed::TimedSale s;
    s.member = c != nullptr;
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
    const bool modelPosts = !byCard || charge <= c->ye;
    const qint64 xfh = AdTimedSale(s);
    if ((xfh != 0) != modelPosts) Problem(std::string("timed settlement ") + (xfh ? "posted" : "refused"));
    if (!xfh) timed::VoidClock(customer);
    if (!xfh || !modelPosts || !c) return;
    if (byCard) Move(c->ye, -charge);
    Move(c->jf, U(s.bcjf));
    bills[xfh] = {c->id, byCard ? charge : 0, 0, U(s.bcjf), 0};
    CheckBill(xfh, {{byCard ? "hkje" : "xjsf", charge}});
  }

  void TableSettlement(Card* c) {
    std::vector<opentable::EntryLine> entry;
    const double water = double(1 + Pick(6));
    entry.push_back({0, "1001", kWater, 2.5, water, 100, Amount2(1, 60)});
    if (Chance(50)) entry.push_back({0, "1002", kTowel, 9.9, 1, 100, Amount2(1, 30)});
    opentable::SaveEntryLines(kPlate, entry);
    opentable::Settlement s;
    s.kh = c ? c->kh : QString();
    s.xm = c ? QStringLiteral("会员") + c->kh : QStringLiteral("散客");
    s.hyjb = c ? kLevels[c->level].name : QString();
    s.blrq = Text(now);
    s.czy = kOp;
    s.plates = {kPlate};
    double total = 0;
    for (const db::Row& r : opentable::PlateLines(kPlate)) {
      opentable::SettledLine l;
      l.id = r.value(QStringLiteral("id")).toLongLong();
      l.spmc = r.text(QStringLiteral("spmc"));
      l.dj = r.num(QStringLiteral("dj"));
      l.sl = r.num(QStringLiteral("sl"));
      l.zk = r.num(QStringLiteral("zk"));
      l.je = r.num(QStringLiteral("je"));
      total += l.je;
      s.lines.push_back(l);
    }
    s.xfze = total;
    if (c) {
      s.czk = Chance(15) ? D(c->ye) + Amount(0.01, 5) : SplitPart(0, std::min(total, std::max(0.0, D(c->ye))));
      s.czk = std::min(s.czk, total);
      s.qf = Chance(20) ? std::floor(std::max(0.0, total - s.czk) * Amount(0, 1) * 100) / 100 : 0;
      s.zsjf = Points();
    }
    s.xj = Mills(total - s.czk - s.qf);
    const bool modelPosts = !c || C(s.czk) <= c->ye;
    const qint64 xfh = AdTableSettlement(s);
    if ((xfh != 0) != modelPosts) Problem(std::string("table settlement ") + (xfh ? "posted" : "refused"));
    if (!xfh) {
      // Leave the plate empty for the next settlement.
      DbConnection().execute(QStringLiteral("delete from tbxmqd where ph = ?"), {kPlate});
      opentable::SetPlateState(kPlate, opentable::kFree);
      return;
    }
    if (!modelPosts) return;
    Move(stock[kWater], -(U(water)));
    if (!c) return;
    Move(c->ye, -(C(s.czk)));
    Move(c->xfqk, C(s.qf));
    Move(c->jf, U(s.zsjf));
    bills[xfh] = {c->id, C(s.czk), C(s.qf), U(s.zsjf), 0};
    CheckBill(xfh, {{"hkje", C(s.czk)}, {"xfqk", C(s.qf)}});
  }

  void VoidBill() {
    if (Chance(20)) {
      const db::Rows w = DbConnection().query(QStringLiteral("select xfh from tbskxf"));
      if (w.empty()) return;
      const qint64 xfh = w[Pick(int(w.size()))].value(QStringLiteral("xfh")).toLongLong();
      ForgetLines(xfh, QString());
      if (!AdVoidWalkInBill(xfh)) Problem("walk-in void refused");
      return;
    }
    const db::Rows m = DbConnection().query(QStringLiteral("select xfh, kh from tbhyxf"));
    if (m.empty()) return;
    const db::Row& row = m[Pick(int(m.size()))];
    const qint64 xfh = row.value(QStringLiteral("xfh")).toLongLong();
    ForgetLines(xfh, row.text(QStringLiteral("kh")));
    if (!AdVoidMemberBill(xfh)) {
      Problem("member void refused");
      return;
    }
    const auto it = bills.find(xfh);
    if (it == bills.end()) return;
    Card& c = cards[it->second.card];
    Move(c.ye, it->second.hkje - (kVoidTakesBackRebate ? it->second.zcje : 0));
    Move(c.jf, -it->second.jf);
    Move(c.xfqk, -it->second.xfqk);
    bills.erase(it);
  }

  // The lines a void deletes leave the restored set (their rowids may come again).
  void ForgetLines(qint64 xfh, const QString& kh) {
    for (const db::Row& r : DbConnection().query(
             QStringLiteral("select rowid as id from tbxmxsmx where xfh = ? and kh = ?"), {QString::number(xfh), kh}))
      restoredLines.erase(r.value(QStringLiteral("id")).toLongLong());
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
    const double qty = r.num(QStringLiteral("sl"));
    const bool modelPosts = restoredLines.count(id) == 0;
    if (!modelPosts) ++met["second restore of a bill line"];
    const bool posted = AdRestoreLine(id, goods, qty, r.text(QStringLiteral("kh")));
    if (posted != modelPosts) Problem(std::string("restore ") + (posted ? "posted" : "refused") +
                                      (modelPosts ? "" : " (second restore of the line)"));
    if (!modelPosts) return;
    restoredLines.insert(id);
    if (stock.count(goods)) Move(stock[goods], U(qty));
  }

  void UndoPoints() {
    if (deductions.empty()) return;
    auto it = deductions.begin();
    std::advance(it, Pick(int(deductions.size())));
    Card& c = cards[it->second.card];
    const bool modelPosts = c.live;
    const bool posted = AdUndoPoints(it->first, c.kh);
    if (posted != modelPosts) Problem(std::string("points undo ") + (posted ? "posted" : "refused"));
    if (posted && modelPosts) Move(c.jf, it->second.points);
    deductions.erase(it);
  }

  // ---------------------------------------------------------------- checks
  qint64 LastRowId(const char* table) {
    return DbConnection()
        .queryOne(QStringLiteral("select max(rowid) as id from %1").arg(QLatin1String(table)))
        .value(QStringLiteral("id"))
        .toLongLong();
  }

  // The step's journal row (the last of the table) holds the amounts moved.
  void CheckLastRow(const char* table, std::vector<std::pair<const char*, Cents>> expected) {
    const db::Row r = DbConnection().queryOne(
        QStringLiteral("select * from %1 where rowid = ?").arg(QLatin1String(table)), {LastRowId(table)});
    for (const auto& [col, cents] : expected) {
      const double v = r.num(QString::fromLatin1(col));
      if (v != D(cents))
        Problem(std::string(table) + "." + col + " holds " + N(v) + ", moved " + N(D(cents)));
    }
  }
  void CheckBill(qint64 xfh, std::vector<std::pair<const char*, Cents>> expected) {
    const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tbhyxf where xfh = ?"), {xfh});
    for (const auto& [col, cents] : expected) {
      const double v = r.num(QString::fromLatin1(col));
      if (v != D(cents))
        Problem(std::string("tbhyxf.") + col + " holds " + N(v) + ", moved " + N(D(cents)));
    }
  }

    static std::int64_t Micro(double v) { return U(v); }

  // The database equals the model; the journals add up to each balance. A
  // mismatch is reported once, and the model then takes the stored figure,
  // so that the next fault shows at its own step.
  void Compare() {
    auto& c = DbConnection();
    std::set<QString> known;
    for (Card& card : cards) {
      if (!card.live) continue;
      known.insert(card.kh);
      const db::Row m = c.queryOne(QStringLiteral("select ye, jf, sycs, qk, xfqk from tbhuiyuan where kh = ?"), {card.kh});
      if (m.size() == 0) {
        Problem("member " + S(card.kh) + " is missing");
        card.live = false;
        continue;
      }
      for (auto [col, model] : std::vector<std::pair<const char*, Cents*>>{
               {"ye", &card.ye}, {"jf", &card.jf}, {"sycs", &card.sycs}, {"qk", &card.qk}, {"xfqk", &card.xfqk}}) {
        const double v = m.num(QString::fromLatin1(col));
        if (v != D(*model)) {
          Problem(S(card.kh) + "." + col + " is " + N(v) + ", model " + N(D(*model)));
          *model = U(v);
        }
      }
    }
    // A member row the model does not have: taken in so the run goes on.
    for (const db::Row& m : c.query(QStringLiteral("select kh, hyjb, zkkh, ye, jf, sycs, qk, xfqk from tbhuiyuan"))) {
      const QString kh = m.text(QStringLiteral("kh"));
      if (known.count(kh)) continue;
      Problem("member " + S(kh) + " is stored but not in the model");
      Card card;
      card.id = int(cards.size());
      card.kh = kh;
      card.numbers.push_back({kh, now});
      card.zkkh = m.text(QStringLiteral("zkkh"));
      for (int i = 0; i < int(kLevels.size()); ++i)
        if (kLevels[i].name == m.text(QStringLiteral("hyjb"))) card.level = i;
      card.ye = U(m.num(QStringLiteral("ye")));
      card.jf = U(m.num(QStringLiteral("jf")));
      card.sycs = U(m.num(QStringLiteral("sycs")));
      card.qk = U(m.num(QStringLiteral("qk")));
      card.xfqk = U(m.num(QStringLiteral("xfqk")));
      cards.push_back(card);
    }
    for (auto& [name, model] : stock) {
      const double v = c.queryOne(QStringLiteral("select kcl from tbspmc where spmc = ?"), {name}).num(QStringLiteral("kcl"));
      if (v != D(model)) {
        Problem(S(name) + ".kcl is " + N(v) + ", model " + N(D(model)));
        model = U(v);
      }
    }
    CheckJournals();
  }

  void CheckJournals() {
    auto& c = DbConnection();
    std::map<int, std::int64_t> sum;  // card id -> micro-units
    auto add = [&](const QString& kh, double v) {
      if (Card* card = ByNumber(kh)) sum[card->id] += Micro(v);
    };
    // Each stored amount counts as stored, one by one.
    auto addEach = [&](const char* sql, std::initializer_list<std::pair<const char*, int>> columns) {
      for (const db::Row& r : c.query(QString::fromUtf8(sql)))
        for (const auto& [col, sign] : columns) add(r.text(QStringLiteral("kh")), sign * r.num(QString::fromLatin1(col)));
    };
    addEach("select kh, czje, jlje from tbbkjl", {{"czje", 1}, {"jlje", 1}});
    addEach("select kh, jfje, zsje from tbczmx", {{"jfje", 1}, {"zsje", 1}});
    addEach("select kh, hkje, zcje from tbhyxf", {{"hkje", -1}, {"zcje", 1}});
    for (const db::Row& r : c.query(QStringLiteral("select kh, fxje from tbjfmx where bz = '积分扣减' and fxfs = ?"),
                                    {kCashBackToCard}))
      add(r.text(QStringLiteral("kh")), r.num(QStringLiteral("fxje")));
    for (const db::Row& r : c.query(QStringLiteral("select rowid as id, kh, bjje from tbbjmx")))
      if (payoffsToCard.count(r.value(QStringLiteral("id")).toLongLong()))
        add(r.text(QStringLiteral("kh")), r.num(QStringLiteral("bjje")));
    for (const db::Row& r : c.query(QStringLiteral("select zkkh, zkh, blrq, fpje from tbfpjl"))) {
      const QDateTime at = QDateTime::fromString(r.text(QStringLiteral("blrq")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      const std::int64_t v = Micro(r.num(QStringLiteral("fpje")));
      if (Card* g = HolderAt(r.text(QStringLiteral("zkkh")), at); g && g->live) sum[g->id] -= v;
      if (Card* s = HolderAt(r.text(QStringLiteral("zkh")), at); s && s->live) sum[s->id] += v;
    }
    for (Card& card : cards) {
      if (!card.live) continue;
      const std::int64_t ye = Micro(c.queryOne(QStringLiteral("select ye from tbhuiyuan where kh = ?"), {card.kh})
                                        .num(QStringLiteral("ye")));
      const std::int64_t drift = sum[card.id] - ye;
      if (drift != journalDrift[card.id]) {
        Problem("journals of " + S(card.kh) + " add up to ye " + (drift > 0 ? "+" : "") + N(drift / 1e6) +
                " (was " + N(journalDrift[card.id] / 1e6) + ")");
        journalDrift[card.id] = drift;
      }
    }
  }
};

TEST_F(PostingsModel, MixedPostingsKeepEveryFigureEqualToTheModel) {
  Station();
  now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
  SetClock([this] { return now; });

  for (step = 0; step < kSteps; ++step) {
    now = now.addSecs(60);
    problems.clear();
    const int draw = step < 8 ? -1 : Pick(100);
    Card* c = LiveCard();
    try {
      if (draw < 0 || c == nullptr) {
        kind = "issue";
        Issue(step < 8 ? std::optional<QString>(pool[step]) : std::nullopt);
      } else if (draw < 9) {
        kind = "issue";
        Issue();
      } else if (draw < 17) {
        kind = "recharge";
        Recharge(*c);
      } else if (draw < 27) {
        kind = "member sale";
        MemberSale(*c);
      } else if (draw < 30) {
        kind = "walk-in sale";
        WalkInSale();
      } else if (draw < 38) {
        kind = "quick sale";
        QuickSale(*c);
      } else if (draw < 43) {
        kind = "count card";
        CountCard(*c);
      } else if (draw < 49) {
        kind = "cash back";
        CashBack(*c);
      } else if (draw < 53) {
        kind = "points undo";
        UndoPoints();
      } else if (draw < 58) {
        kind = "payoff";
        Card* owing = nullptr;
        for (Card& x : cards)
          if (x.live && (x.qk > 0 || x.xfqk > 0) && (!owing || Chance(50))) owing = &x;
        if (owing) Payoff(*owing);
      } else if (draw < 66) {
        kind = "allocation";
        Allocate();
      } else if (draw < 71) {
        kind = "allocation undo";
        UndoAllocation();
      } else if (draw < 74) {
        kind = "return";
        Return(*c);
      } else if (draw < 77) {
        kind = "delete";
        Delete(*c);
      } else if (draw < 82) {
        kind = "timed settlement";
        TimedSettlement(Chance(75) ? c : nullptr);
      } else if (draw < 86) {
        kind = "table settlement";
        TableSettlement(Chance(75) ? c : nullptr);
      } else if (draw < 93) {
        kind = "void";
        VoidBill();
      } else {
        kind = "restore";
        Restore();
      }
    } catch (const db::DbError& e) {
      Problem("threw " + S(e.message()));
    }
    ++stepsOfKind[kind];
    Compare();
    if (!problems.empty()) {
      std::string all;
      for (const auto& p : problems) all += "\n  " + p;
      ADD_FAILURE() << "seed " << kSeed << " step " << step << " (" << kind << "):" << all;
      failedSteps[kind].push_back(step);
    }
  }
  SetClock({});

  std::ostringstream summary;
  summary << "seed " << kSeed << ", " << kSteps << " steps\n";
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
  // The run must meet the situations that went wrong before (an allocation
  // to its own main card needs such a card, which a sound issue refuses).
  for (const char* what : {"issue naming the card as its own main card",
                           "allocation undo after a card's number went to a new card",
                           "delete of a card whose referrer got no points", "second restore of a bill line"})
    EXPECT_GT(met[what], 0) << "the run never met: " << what;
}

}  // namespace
