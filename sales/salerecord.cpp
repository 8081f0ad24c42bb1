/*
 * Writes sales to the database: member bills (tbhyxf), walk-in bills (tbskxf), their lines
 * (tbxmxsmx), points rows (tbjfmx), member totals (tbhuiyuan) and goods stock (tbspmc). Each Post
 * function checks its input and opens a transaction on DbConnection. For member sales it then
 * re-checks the card against the stored row. It writes the bill, lines, stock, points row and
 * totals before committing. A failing check returns an outcome before commit. Figures are rounded
 * once up front so every table moves by the same amount.
 */
#include "sales/salerecord.h"

#include <QStringList>
#include <QVariantList>
#include <cmath>

#include "members/discount.h"
#include "members/looked_up_card.h"
#include "platform/values.h"

namespace salerecord {

namespace {

// Builds "insert into table (cols) values (?,...)" from the columns that are
// given; an unset optional is left out.
class Insert {
public:
  // cols_ and values_ grow together, so the i-th column is bound to the i-th value.
  void add(const char* col, const QVariant& v) {
    cols_ << QLatin1String(col);
    values_ << v;
  }
  template <class T>
  void add(const char* col, const std::optional<T>& v) {
    // An unset optional adds no column to the statement.
    if (v) add(col, QVariant::fromValue(*v));
  }
  void run(db::Connection& c, const char* table) const {
    // One placeholder per column: with kh and xm added, the statement is insert into t (kh,xm)
    // values (?,?).
    QStringList marks;
    for (int i = 0; i < cols_.size(); ++i) marks << QStringLiteral("?");
    c.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(QLatin1String(table), cols_.join(','), marks.join(',')),
              values_);
  }

private:
  QStringList cols_;
  QVariantList values_;
};

// The bill number is passed to the line and points tables as its decimal text.
QString BillNoText(qint64 xfh) { return QString::number(xfh); }

}  // namespace

qint64 InsertMemberBill(db::Connection& c, const MemberBill& b) {
  Insert i;
  i.add("kh", b.kh);
  i.add("xm", b.xm);
  i.add("blrq", b.blrq);
  i.add("hyjb", b.hyjb);
  i.add("hkje", b.hkje);
  // xfcs is left out when the bill carries no value for it. Callers put a use count there or, for
  // a quick sale, the plate.
  if (b.xfcs.isValid()) i.add("xfcs", b.xfcs);
  i.add("xjsf", b.xjsf);
  i.add("yhksf", b.yhksf);
  i.add("xfq", b.xfq);
  i.add("yhje", b.yhje);
  i.add("xfqk", b.xfqk);
  i.add("jf", b.jf);
  i.add("zcje", b.zcje);
  i.add("czy", b.czy);
  i.add("kccs", b.kccs);
  i.run(c, "tbhyxf");
  // The new row's id is the bill number that the lines and the points row refer to.
  return c.lastInsertId();
}

qint64 InsertWalkInBill(db::Connection& c, const WalkInBill& b) {
  Insert i;
  i.add("xm", b.xm);
  i.add("blrq", b.blrq);
  i.add("xjsf", b.xjsf);
  i.add("yhksf", b.yhksf);
  i.add("xfq", b.xfq);
  i.add("yhje", b.yhje);
  i.add("czy", b.czy);
  i.run(c, "tbskxf");
  return c.lastInsertId();
}

void InsertBillLine(db::Connection& c, const BillLine& l) {
  Insert i;
  i.add("xfh", BillNoText(l.xfh));
  i.add("kh", l.kh);
  i.add("xm", l.xm);
  i.add("blrq", l.blrq);
  i.add("xfxm", l.xfxm);
  i.add("xmlb", l.xmlb);
  i.add("sl", l.sl);
  i.add("yj", l.yj);
  i.add("zk", l.zk);
  i.add("je", l.je);
  i.add("hc", l.hc);
  i.add("zp", l.zp);
  i.add("jbr1", l.jbr1);
  i.add("tc1", l.tc1);
  i.add("jbr2", l.jbr2);
  i.add("tc2", l.tc2);
  i.add("czy", l.czy);
  i.add("kckc", l.kckc);
  i.run(c, "tbxmxsmx");
}

void InsertPointsRow(db::Connection& c, const PointsRow& p) {
  Insert i;
  i.add("kh", p.kh);
  i.add("xm", p.xm);
  i.add("blrq", p.blrq);
  i.add("bcjf", p.bcjf);
  i.add("bz", p.bz);
  i.add("xfh", BillNoText(p.xfh));
  i.add("czy", p.czy);
  i.add("dhsp", p.dhsp);
  i.run(c, "tbjfmx");
}

db::Row UpdateMemberTotals(db::Connection& c, const MemberChange& m) {
  // The read, the update and the re-read share one transaction, so the returned row is the one
  // this update left.
  db::Transaction t(c);
  const QString find = QStringLiteral("select * from tbhuiyuan where kh = ?");
  const db::Row stored = c.queryOne(find, {m.kh});
  // An unknown card changes nothing and returns an empty Row.
  if (stored.size() == 0) return {};

  QStringList sets;
  QVariantList values;
  // Only given deltas are written. Each is added to the stored figure, checked to be finite and
  // rounded: a stored ye of 200 with a delta of -35.5 is written as 164.5.
  auto add = [&](const char* col, const std::optional<double>& delta, double (*round)(double)) {
    if (!delta) return;
    const double total = stored.num(QLatin1String(col)) + *delta;
    if (!std::isfinite(total)) throw NotFiniteError(QLatin1String(col));
    sets << QStringLiteral("%1 = ?").arg(QLatin1String(col));
    values << round(total);
  };
  add("sycs", m.sycs, Tenths);
  add("ye", m.ye, Money);
  add("xfze", m.xfze, Money);
  add("xfcs", m.xfcs, Hundredths);
  add("jf", m.jf, Hundredths);
  add("xfqk", m.xfqk, Money);
  if (m.bz) {
    sets << QStringLiteral("bz = ?");
    values << *m.bz;
  }
  // With nothing to change no update runs, but the row is still re-read and returned.
  if (!sets.isEmpty()) {
    values << m.kh;
    c.execute(QStringLiteral("update tbhuiyuan set %1 where kh = ?").arg(sets.join(QStringLiteral(", "))), values);
  }
  const db::Row after = c.queryOne(find, {m.kh});
  t.commit();
  return after;
}

db::Row FindGoodsByName(db::Connection& c, const QString& spmc) {
  return c.queryOne(QStringLiteral("select splb, cykcsl, kcl from tbspmc where spmc = ?"), {spmc});
}

bool LowerStock(db::Connection& c, const QString& spmc, double quantity) {
  const db::Row g = FindGoodsByName(c, spmc);
  // Goods that are not found, or not counted in stock (cykcsl unset), are left alone and report
  // false.
  if (g.size() == 0 || !g.flag(QStringLiteral("cykcsl"))) return false;
  const double stock = g.num(QStringLiteral("kcl")) - quantity;
  if (!std::isfinite(stock)) throw NotFiniteError(QStringLiteral("kcl"));
  // Stock of 10 less 2.5 is written as 7.5, rounded to two places half away from zero.
  c.execute(QStringLiteral("update tbspmc set kcl = ? where spmc = ?"), {RoundHalfAway(stock, 2), spmc});
  return true;
}

namespace {

// The lines of a front-desk bill: per line the goods lookup, the line and
// the stock. `member` writes the count flag hc; `categoryOnlyWhenSet` leaves
// xmlb out for goods without a category.
void WriteSaleLines(db::Connection& c, qint64 xfh, const QString& kh, const QString& xm, const QString& blrq,
                    const QString& czy, const std::vector<SaleLine>& lines, bool member,
                    bool categoryOnlyWhenSet = false) {
  for (const SaleLine& s : lines) {
    const db::Row goods = FindGoodsByName(c, s.xfxm);
    BillLine l;
    l.xfh = xfh;
    l.kh = kh;
    l.xm = xm;
    l.blrq = blrq;
    l.xfxm = s.xfxm;
    if (goods.size() > 0) {
      const QString splb = goods.text(QStringLiteral("splb"));
      // With categoryOnlyWhenSet an empty category leaves xmlb out instead of writing empty text.
      if (!categoryOnlyWhenSet || !splb.isEmpty()) l.xmlb = splb;
    }
    l.sl = s.sl;
    l.yj = s.yj;
    l.zk = s.zk;
    l.je = s.je;
    // Walk-in lines never write hc.
    if (member) l.hc = s.hc;
    l.zp = s.zp;
    l.jbr1 = s.jbr1;
    l.tc1 = s.tc1;
    l.jbr2 = s.jbr2;
    l.tc2 = s.tc2;
    l.czy = czy;
    // Stock is lowered before the line is inserted so kckc records whether this line moved it.
    l.kckc = LowerStock(c, s.xfxm, s.sl);
    InsertBillLine(c, l);
  }
}

}  // namespace

namespace {

// A sale's figures as they are booked: each amount rounded to the cent once,
// each quantity and the points to the hundredth once and the count uses (a
// count line's quantity too) to the tenth once, so that the bill, its lines,
// the points row, the member's figures, the stock and the receipt move by
// the same figure.
std::vector<SaleLine> BookedLines(std::vector<SaleLine> lines) {
  for (SaleLine& l : lines) {
    l.je = Money(l.je);
    // A count line at 2.36 is booked as 2.4; any other line at 2.36 stays 2.36.
    l.sl = l.hc ? Tenths(l.sl) : Hundredths(l.sl);
  }
  return lines;
}

MemberSale BookedFigures(MemberSale s) {
  for (double* v : {&s.zhze, &s.czk, &s.xj, &s.yhk, &s.xfq, &s.yhje, &s.qf}) *v = Money(*v);
  s.zsjf = Hundredths(s.zsjf);
  s.xfcs = Tenths(s.xfcs);
  s.lines = BookedLines(std::move(s.lines));
  return s;
}

WalkInSale BookedFigures(WalkInSale s) {
  for (double* v : {&s.xj, &s.yhk, &s.xfq, &s.yhje}) *v = Money(*v);
  s.lines = BookedLines(std::move(s.lines));
  return s;
}

}  // namespace

bool LineDiscountOutOfRange(const std::vector<SaleLine>& lines) {
  for (const SaleLine& l : lines)
    if (OutOfDiscountRange(l.zk)) return true;
  return false;
}

namespace {

// CheckMemberFunds; `unlimited` comes back as whether the uses count as
// unlimited by the stored row: the tick, and bxcs still set.
SaleOutcome CheckStoredMember(db::Connection& c, const LookedUpCard& card, double czk, double xfcs, bool& unlimited) {
  if (!StillLookedUp(c, card)) return SaleOutcome::CardChanged;
  const db::Row m = c.queryOne(QStringLiteral("select ye, sycs, bxcs from tbhuiyuan where kh = ?"), {card.Number()});
  if (m.size() == 0) return SaleOutcome::NoMember;
  // The tick holds only while the stored row still has bxcs set, and the narrowed value is what
  // the caller books by.
  unlimited = unlimited && m.flag(QStringLiteral("bxcs"));
  // Card funds are checked first: a ye of 50 against a card part of 60 is ShortOfFunds, whatever
  // the uses.
  if (czk > m.num(QStringLiteral("ye"))) return SaleOutcome::ShortOfFunds;
  if (!unlimited && xfcs > m.num(QStringLiteral("sycs"))) return SaleOutcome::ShortOfFunds;
  return SaleOutcome::Posted;
}

}  // namespace

SaleOutcome CheckMemberFunds(db::Connection& c, const LookedUpCard& card, double czk, double xfcs, bool unlimited) {
  // unlimited is passed by value, so this caller does not see the narrowing.
  return CheckStoredMember(c, card, czk, xfcs, unlimited);
}

SaleResult BookMemberSale(db::Connection& c, const LookedUpCard& card, const MemberSale& sale,
                          const MemberBookingRules& rules) {
  const MemberSale s = BookedFigures(sale);
  const QString& kh = card.Number();
  db::Transaction t(c);
  SaleResult r;
  MemberBill b;
  b.kh = kh;
  b.xm = s.xm;
  b.blrq = s.blrq;
  b.hyjb = s.hyjb;
  b.hkje = s.czk;
  b.xfcs = s.xfcs;
  b.xjsf = s.xj;
  b.yhksf = s.yhk;
  b.xfq = s.xfq;
  b.yhje = s.yhje;
  b.xfqk = s.qf;
  b.jf = s.zsjf;
  b.czy = s.czy;
  // An unlimited card books no counted uses on the bill and, below, takes none off sycs.
  b.kccs = s.unlimited ? 0 : s.xfcs;
  r.xfh = InsertMemberBill(c, b);

  MemberChange m;
  m.kh = kh;
  if (!s.unlimited) m.sycs = -s.xfcs;
  m.ye = -s.czk;
  m.xfze = s.zhze;
  m.xfcs = s.xfcs;
  m.jf = s.zsjf;
  m.xfqk = s.qf;
  // The remark is overwritten only where the rules ask for it.
  if (rules.writeRemark) m.bz = s.bz;
  r.member = UpdateMemberTotals(c, m);
  r.unlimited = s.unlimited;

  // The lines carry the bill number just inserted.
  WriteSaleLines(c, r.xfh, kh, s.xm, s.blrq, s.czy, s.lines, true, rules.categoryOnlyWhenSet);

  // No goods are named on a front-desk points row.
  InsertPointsRow(c, {kh, s.xm, s.blrq, s.zsjf, kSalePoints, r.xfh, s.czy, std::nullopt});

  t.commit();
  return r;
}

SaleResult PostMemberSale(const LookedUpCard& card, const MemberSale& sale) {
  SaleResult r;
  // Checked on the lines as given, before any rounding or database work.
  if (LineDiscountOutOfRange(sale.lines)) {
    r.outcome = SaleOutcome::DiscountOutOfRange;
    return r;
  }
  MemberSale s = BookedFigures(sale);
  auto& c = DbConnection();
  db::Transaction t(c);
  // The uses are booked by what the card holds now, not by the tick of its
  // lookup.
  r.outcome = CheckStoredMember(c, card, s.czk, s.xfcs, s.unlimited);
  if (r.outcome != SaleOutcome::Posted) return r;
  // Called without rules, so the declared default rules apply.
  r = BookMemberSale(c, card, s);
  t.commit();
  return r;
}

SaleResult PostWalkInSale(const WalkInSale& sale) {
  SaleResult r;
  if (LineDiscountOutOfRange(sale.lines)) {
    r.outcome = SaleOutcome::DiscountOutOfRange;
    return r;
  }
  const WalkInSale s = BookedFigures(sale);
  auto& c = DbConnection();
  db::Transaction t(c);
  WalkInBill b;
  b.xm = s.xm;
  b.blrq = s.blrq;
  b.xjsf = s.xj;
  b.yhksf = s.yhk;
  b.xfq = s.xfq;
  b.yhje = s.yhje;
  b.czy = s.czy;
  r.xfh = InsertWalkInBill(c, b);
  // No card number and no count flag; a walk-in sale writes no points row and no member totals.
  WriteSaleLines(c, r.xfh, QString(), s.xm, s.blrq, s.czy, s.lines, false);
  t.commit();
  return r;
}

}  // namespace salerecord

namespace salerecord {

namespace {

const QString kMemberByCard = QStringLiteral("select * from tbhuiyuan where kh = ?");

db::Row LevelRow(db::Connection& c, const QString& jnmc) {
  return c.queryOne(QStringLiteral("select * from tblev where jnmc = ?"), {jnmc});
}

}  // namespace

double QuickRebateRate(db::Connection& c, const QString& hyjb, const QString& spmc) {
  const db::Row level = LevelRow(c, hyjb);
  // An unknown level gives no rebate.
  if (level.size() == 0) return 0;
  // A level in use with its own zcl overrides the goods' rate; otherwise the goods' zcl applies.
  if (level.flag(QStringLiteral("qiyong")) && !level.isNull(QStringLiteral("zcl")))
    return level.num(QStringLiteral("zcl"));
  const db::Row goods = c.queryOne(QStringLiteral("select zcl from tbspmc where spmc = ?"), {spmc});
  return goods.num(QStringLiteral("zcl"));  // no row or Null: 0
}

QuickSaleResult PostQuickSale(const LookedUpCard& member, const QuickSale& s) {
  QuickSaleResult r;
  // The line is booked at the member's discount, as a front-desk line is:
  // one outside 0 to 100 is refused as there.
  if (OutOfDiscountRange(s.zk)) {
    r.outcome = QuickOutcome::DiscountOutOfRange;
    return r;
  }
  // The amounts as booked, each to the cent once; the rebate worked out
  // from them is rounded to the cent too. The litres and the points are
  // booked to the hundredth once: the stock, the member's totals, the line
  // and the points row move by them.
  const double card = Money(s.card);
  const double cash = Money(s.cash);
  const double owed = Money(s.owed);
  const double litres = Hundredths(s.litres);
  const double points = Hundredths(s.points);
  // Card plus cash, rounded: 80.00 and 20.00 give 100.00.
  const double paid = Money(cash + card);
  // The litres are what the amount paid buys: with nothing paid, no sale.
  if (paid == 0) {
    r.outcome = QuickOutcome::NothingPaid;
    return r;
  }
  auto& c = DbConnection();
  db::Transaction t(c);
  if (!StillLookedUp(c, member)) {
    r.outcome = QuickOutcome::CardChanged;
    return r;
  }
  const QString& kh = member.Number();
  const db::Row stored = c.queryOne(kMemberByCard, {kh});
  if (stored.size() == 0) {
    r.outcome = QuickOutcome::NoMember;
    return r;
  }
  // Only the card part is checked against the balance; cash needs no funds.
  if (card > stored.num(QStringLiteral("ye"))) {
    r.outcome = QuickOutcome::ShortOfFunds;
    return r;
  }
  const QString now = DateTimeText(Now());
  // zcl is a percentage: 300 paid at a rate of 2 gives a rebate of 6.00.
  r.rebate = Money(paid * QuickRebateRate(c, s.hyjb, s.spmc) / 100);

  MemberChange m;
  m.kh = kh;
  // The balance gains the rebate and loses the card part: 100 on the card with a 6.00 rebate moves
  // ye by -94.
  m.ye = r.rebate - card;
  m.jf = points;
  m.xfze = paid;
  m.xfqk = owed;
  // The litres are added to the member's xfcs total.
  m.xfcs = litres;
  r.member = UpdateMemberTotals(c, m);

  MemberBill b;
  b.kh = kh;
  b.xm = s.xm;
  b.blrq = now;
  b.hyjb = s.hyjb;
  b.hkje = card;
  (s.bankCard ? b.yhksf : b.xjsf) = cash;
  b.czy = s.czy;
  b.zcje = r.rebate;
  // The plate is stored in the bill's xfcs column.
  b.xfcs = s.cph;
  b.jf = points;
  b.xfqk = owed;
  r.xfh = InsertMemberBill(c, b);

  BillLine l;
  l.xfh = r.xfh;
  l.kh = kh;
  l.xm = s.xm;
  l.blrq = now;
  l.xfxm = s.spmc;
  l.xmlb = s.splb;
  l.yj = s.yj;
  l.sl = litres;
  l.zk = s.zk;
  // The line's amount is the whole payment, card and cash.
  l.je = paid;
  l.czy = s.czy;
  l.kckc = LowerStock(c, s.spmc, litres);
  InsertBillLine(c, l);

  // Unlike a front-desk points row, this one names the goods sold.
  InsertPointsRow(c, {kh, s.xm, now, points, kSalePoints, r.xfh, s.czy, s.spmc});
  t.commit();
  return r;
}

CountOutcome CheckCountCard(db::Connection& c, const db::Row& member) {
  const db::Row level = LevelRow(c, member.text(QStringLiteral("hyjb")));
  const QString item = level.text(QStringLiteral("dyxm"));
  // A level without dyxm, or one naming goods not in tbspmc, cannot book a use.
  if (item.isEmpty() || FindGoodsByName(c, item).size() == 0) return CountOutcome::NoCountItem;
  // Limited levels need a stored sycs above zero. Null, zero and negative values all fail, and so
  // does a NaN, since the test is negated.
  if (!level.flag(QStringLiteral("bxcs")) &&
      (member.isNull(QStringLiteral("sycs")) || !(member.num(QStringLiteral("sycs")) > 0)))
    return CountOutcome::NoUsesLeft;
  return CountOutcome::Posted;
}

CountCardResult PostCountCardUse(const LookedUpCard& card, const QString& czy) {
  auto& c = DbConnection();
  db::Transaction t(c);
  CountCardResult r;
  if (!StillLookedUp(c, card)) {
    r.outcome = CountOutcome::CardChanged;
    return r;
  }
  const QString& kh = card.Number();
  const db::Row member = c.queryOne(kMemberByCard, {kh});
  if (member.size() == 0) {
    r.outcome = CountOutcome::NoMember;
    return r;
  }
  r.outcome = CheckCountCard(c, member);
  if (r.outcome != CountOutcome::Posted) return r;

  // The level and goods are read again for booking, inside the transaction that ran the check.
  const db::Row level = LevelRow(c, member.text(QStringLiteral("hyjb")));
  const QString itemName = level.text(QStringLiteral("dyxm"));
  const db::Row goods =
      c.queryOne(QStringLiteral("select spmc, splb, cksj from tbspmc where spmc = ?"), {itemName});
  // The points of a use as booked: the stored rate to the hundredth.
  r.points = Hundredths(c.queryOne(QStringLiteral("select ckskjf from tbcssz")).num(QStringLiteral("ckskjf")));
  const QString now = DateTimeText(Now());
  const QString xm = member.text(QStringLiteral("xm"));

  MemberBill b;
  b.kh = kh;
  b.xm = xm;
  b.blrq = now;
  b.hyjb = member.text(QStringLiteral("hyjb"));
  b.xfcs = 1;
  b.czy = czy;
  // A bxcs level books no counted use on the bill and keeps sycs as it is.
  b.kccs = level.flag(QStringLiteral("bxcs")) ? 0 : 1;
  r.xfh = InsertMemberBill(c, b);

  BillLine l;
  l.xfh = r.xfh;
  l.kh = kh;
  l.xm = xm;
  l.blrq = now;
  l.xfxm = goods.text(QStringLiteral("spmc"));
  const QString category = goods.text(QStringLiteral("splb"));
  if (!category.isEmpty()) l.xmlb = category;
  // The line shows the goods' reference price but books 0 at a discount of 100, one unit, flagged
  // as a count line.
  l.yj = goods.num(QStringLiteral("cksj"));
  l.sl = 1;
  l.zk = 100;
  l.je = 0;
  l.hc = true;
  l.czy = czy;
  InsertBillLine(c, l);

  InsertPointsRow(c, {kh, xm, now, r.points, kCountPoints, r.xfh, czy, std::nullopt});

  MemberChange m;
  m.kh = kh;
  m.xfcs = 1;
  m.jf = r.points;
  if (!level.flag(QStringLiteral("bxcs"))) m.sycs = -1;
  r.member = UpdateMemberTotals(c, m);

  t.commit();
  return r;
}

}  // namespace salerecord
