/*
 * Reads and saves the timing standard, starts, lists and voids clocks, and posts a settled clock
 * as a member or walk-in sale. Saving the standard, starting a clock and posting a sale each run
 * their checks and writes inside one db::Transaction, and every refusal returns before commit. A
 * clock keeps its own copy of the standard's figures, taken when it starts.
 */
#include "timed/timed_records.h"

#include <cmath>

#include "members/looked_up_card.h"
#include "platform/values.h"
#include "sales/salerecord.h"

namespace timed {

namespace {

// This rejects NaN and infinities as well as negatives: positive infinity would pass a plain v >=
// 0 test.
bool NonNegative(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

db::Row ReadStandard() {
  return DbConnection().queryOne(QStringLiteral("select * from tbjsbz limit 1"));
}

StandardSaveResult SaveStandard(const Standard& s, const QStringList& kept) {
  StandardSaveResult r;
  // Every number is checked before the transaction opens, so an invalid standard causes no read or
  // write. dyxm is not checked here.
  for (double v : {s.tx, s.qbj, s.qbsj, s.cssj, s.cssf, s.fdje, s.yj}) {
    if (NonNegative(v)) continue;
    r.outcome = StandardSaveOutcome::Invalid;
    return r;
  }
  auto& c = DbConnection();
  db::Transaction t(c);
  // The row is re-read inside the transaction, so the kept-figure check and the write both see the
  // same stored row.
  const db::Row stored = ReadStandard();
  if (const std::optional<StoredFigure> foreign = ForeignFigure(stored, kept)) {
    r.outcome = StandardSaveOutcome::ForeignFigure;
    r.figure = *foreign;
    return r;
  }
  const std::vector<ColumnValue> values{
      {QStringLiteral("tx"), s.tx},     {QStringLiteral("qbj"), s.qbj},   {QStringLiteral("qbsj"), s.qbsj},
      {QStringLiteral("cssj"), s.cssj}, {QStringLiteral("cssf"), s.cssf}, {QStringLiteral("fdje"), s.fdje},
      {QStringLiteral("dyxm"), s.dyxm}, {QStringLiteral("yj"), s.yj}};
  // An empty table gets its one row inserted; otherwise the stored row is updated.
  if (stored.size() > 0)
    // A figure left as loaded keeps its stored value.
    UpdateKeepingLoaded(c, QStringLiteral("tbjsbz"), values, kept);
  else
    InsertColumns(c, QStringLiteral("tbjsbz"), values);
  t.commit();
  return r;
}

bool NamesNoItem(const QString& item) { return item.trimmed().isEmpty(); }

bool NamesGoods(db::Connection& c, const QString& item) {
  return !NamesNoItem(item) && salerecord::FindGoodsByName(c, item).size() > 0;
}

StartResult StartClock(const QString& typed, const QDateTime& now) {
  auto& c = DbConnection();
  db::Transaction t(c);
  StartResult r;
  r.standard = ReadStandard();
  // The checks run in this order, so an empty standard reports NoStandard even when the customer
  // text is blank.
  if (r.standard.size() == 0) {
    r.outcome = StartOutcome::NoStandard;
    return r;
  }
  const QString item = r.standard.text(QStringLiteral("dyxm"));
  if (NamesNoItem(item)) {
    r.outcome = StartOutcome::NoItem;
    return r;
  }
  if (!NamesGoods(c, item)) {
    r.outcome = StartOutcome::ItemNotGoods;
    return r;
  }
  r.gkxx = typed.trimmed();
  if (r.gkxx.isEmpty()) {
    r.outcome = StartOutcome::NoCustomer;
    return r;
  }
  // The lookup uses the trimmed text, as gkxx is stored, so " A " and "A" count as the same
  // running clock.
  if (c.queryOne(QStringLiteral("select gkxx from tbjsxf where gkxx = ?"), {r.gkxx}).size() > 0) {
    r.outcome = StartOutcome::Running;
    return r;
  }
  r.blrq = DateTimeText(now);
  const db::Row& b = r.standard;
  auto num = [&b](const char* col) { return b.num(QLatin1String(col)); };
  // The clock's columns differ from the standard's: qbj is stored as sfbz, qbsj as xzsj, dyxm as
  // xfxm and tx as txsj.
  c.execute(QStringLiteral("insert into tbjsxf (gkxx, blrq, sfbz, xzsj, xfxm, yj, cssj, cssf, fdje, txsj) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.gkxx, r.blrq, num("qbj"), num("qbsj"), b.text(QStringLiteral("dyxm")), num("yj"), num("cssj"),
             num("cssf"), num("fdje"), num("tx")});
  t.commit();
  return r;
}

QString SettlementItem(const QString& copied) {
  // If the copied item is not a goods name, this falls back to the standard's current item, which
  // may not be a goods name either.
  if (NamesGoods(DbConnection(), copied)) return copied;
  return ReadStandard().text(QStringLiteral("dyxm"));
}

db::Rows ListClocks() {
  // rowid breaks ties between clocks started in the same second.
  return DbConnection().query(QStringLiteral("select * from tbjsxf order by blrq, rowid"));
}

db::Row ReadClock(const QString& gkxx) {
  return DbConnection().queryOne(QStringLiteral("select * from tbjsxf where gkxx = ?"), {gkxx});
}

bool VoidClock(const QString& gkxx) {
  return DbConnection().execute(QStringLiteral("delete from tbjsxf where gkxx = ?"), {gkxx}) > 0;
}

till::SalePoints ReadSalePoints(const QString& hyjb, const QString& xfxm, double charge) {
  auto& c = DbConnection();
  till::SalePoints p;
  const db::Row rule = c.queryOne(QStringLiteral("select jffs, spjffs from tbcssz"));
  const QString jffs = rule.text(QStringLiteral("jffs"));
  if (jffs == QStringLiteral("按会员级别")) {
    p = till::LevelPoints(hyjb, charge);
  } else if (jffs == QStringLiteral("按商品积分率")) {
    const db::Row goods = c.queryOne(QStringLiteral("select jfl from tbspmc where spmc = ?"), {xfxm});
    p.rate = till::RateOf(goods, till::kGoodsPointsRate);
    // Points are set only when the goods row exists and its rate is sound. With a charge of 40 and
    // jfl 0.5, "按金额积分" gives 20 and any other spjffs gives 0.5.
    if (goods.size() > 0 && !p.rate.unsound) {
      const double rate = p.rate.rate.value_or(0);
      p.points = rule.text(QStringLiteral("spjffs")) == QStringLiteral("按金额积分") ? charge * rate : rate;
    }
  }
  return p;
}

TimedResult PostTimedSale(const std::optional<LookedUpCard>& member, const TimedSale& s) {
  TimedResult r;
  // sfbz only has to be finite, because it is stored as the line's unit price.
  if (!NonNegative(s.xfze) || !NonNegative(s.bcjf) || !std::isfinite(s.sfbz)) {
    r.outcome = TimedOutcome::Invalid;
    return r;
  }
  using namespace salerecord;
  auto& c = DbConnection();
  db::Transaction t(c);
  // The card check comes before any goods or member row is read.
  if (member && !StillLookedUp(c, *member)) {
    r.outcome = TimedOutcome::CardChanged;
    return r;
  }
  const db::Row goods = FindGoodsByName(c, s.xfxm);
  if (goods.size() == 0) {
    r.outcome = TimedOutcome::NoItem;
    return r;
  }
  // The charge as booked: to the cent once, on the bill, the line, the
  // balance and the member's total alike; the points to the hundredth once,
  // on the bill, the points row and the member's points alike.
  const double amount = Money(s.xfze);
  const double points = Hundredths(s.bcjf);

  BillLine line;
  line.blrq = s.blrq;
  line.xfxm = s.xfxm;
  line.xmlb = goods.text(QStringLiteral("splb"));
  line.yj = s.sfbz;
  line.sl = 1;
  line.zk = 100;
  line.je = amount;
  line.czy = s.czy;

  if (member) {
    const QString& kh = member->Number();
    const db::Row stored = c.queryOne(QStringLiteral("select ye from tbhuiyuan where kh = ?"), {kh});
    if (stored.size() == 0) {
      r.outcome = TimedOutcome::NoMember;
      return r;
    }
    const double balance = stored.num(QStringLiteral("ye"));
    // A balance of 0 or less means the member pays in cash. For example, ye 0 with a charge of 30
    // books xjsf 30 and leaves ye unchanged, while ye 20 with a charge of 30 is refused.
    const bool byCard = balance > 0;
    if (byCard && amount > balance) {
      r.outcome = TimedOutcome::ShortOfFunds;
      return r;
    }
    MemberBill b;
    b.kh = kh;
    b.xm = s.xm;
    b.blrq = s.blrq;
    b.hyjb = s.hyjb;
    if (byCard)
      b.hkje = amount;
    else
      b.xjsf = amount;
    b.jf = points;
    b.czy = s.czy;
    r.xfh = InsertMemberBill(c, b);

    MemberChange m;
    m.kh = kh;
    // ye is lowered only for a card payment; jf and xfze grow either way.
    if (byCard) m.ye = -amount;
    m.jf = points;
    m.xfze = amount;
    UpdateMemberTotals(c, m);

    line.kh = kh;
    line.xm = s.xm;
    line.xfh = r.xfh;
    InsertBillLine(c, line);

    InsertPointsRow(c, {kh, s.xm, s.blrq, points, kSalePoints, r.xfh, s.czy, std::nullopt});
  } else {
    WalkInBill b;
    // The walk-in bill and its line carry the customer text as the name and no card number.
    b.xm = s.kh;
    b.blrq = s.blrq;
    b.xjsf = amount;
    b.czy = s.czy;
    r.xfh = InsertWalkInBill(c, b);

    line.kh = QString();
    line.xm = s.kh;
    line.xfh = r.xfh;
    InsertBillLine(c, line);
  }

  // The clock is deleted last and must remove exactly one row. Otherwise the transaction is never
  // committed and the posting ends as NoClock.
  if (c.execute(QStringLiteral("delete from tbjsxf where gkxx = ?"), {s.kh}) != 1) {
    // r is reset so that a refused posting reports no bill number.
    r = TimedResult{TimedOutcome::NoClock, 0};
    return r;
  }
  t.commit();
  return r;
}

}  // namespace timed
