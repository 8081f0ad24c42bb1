#include "statistics/consumption.h"

#include <algorithm>
#include <cmath>

#include "platform/values.h"
#include "statistics/list_frame.h"

namespace stats {

namespace {

// A yes/no column read as db::Row::flag reads it: a non-zero number, or a
// text that is "true" in any case or a non-zero number. `column` is a fixed
// name, never input.
QString FlagSet(const QString& column) {
  return QStringLiteral(
             "((typeof(%1) in ('integer', 'real') and %1 <> 0) or (typeof(%1) = 'text' and "
             "(lower(trim(%1)) = 'true' or cast(trim(%1) as real) <> 0)))")
      .arg(column);
}

const QString kMemberFields = QStringLiteral("rowid as jrowid, xm, kh, csrq, sj, blrq, jzrq, hyjb");

}  // namespace

journal::ListQuery MemberBillList(const QString& kh, const QString& xm, const QString& czy) {
  return listwin::Dated(QStringLiteral("tbhyxf"),
                        {{QStringLiteral("kh"), kh}, {QStringLiteral("xm"), xm}, {QStringLiteral("czy"), czy}});
}

journal::ListQuery WalkInBillList(const QString& xm, const QString& czy) {
  return listwin::Dated(QStringLiteral("tbskxf"), {{QStringLiteral("xm"), xm}, {QStringLiteral("czy"), czy}});
}

journal::ListQuery GoodsLineList(const GoodsLineFilter& f) {
  journal::ListQuery q = listwin::Dated(QStringLiteral("tbxmxsmx"),
                                        {{QStringLiteral("xfxm"), f.xfxm}, {QStringLiteral("xmlb"), f.xmlb}},
                                        f.seller);
  if (!f.czy.isEmpty()) {
    q.clauses << QStringLiteral("czy = ?");
    q.params << f.czy;
  }
  if (f.giftsOnly) q.clauses << FlagSet(QStringLiteral("zp"));
  if (f.countUsesOnly) q.clauses << FlagSet(QStringLiteral("hc"));
  return q;
}

db::Rows MemberBills(const QDateTime& from, const QDateTime& to, const QString& kh,
                     const QString& xm, const QString& czy) {
  return journal::Query(MemberBillList(kh, xm, czy), from, to);
}

db::Rows WalkInBills(const QDateTime& from, const QDateTime& to, const QString& xm,
                     const QString& czy) {
  return journal::Query(WalkInBillList(xm, czy), from, to);
}

db::Rows GoodsLines(const QDateTime& from, const QDateTime& to, const GoodsLineFilter& f) {
  return journal::Query(GoodsLineList(f), from, to);
}

db::Rows BillLines(const QString& xfh, const QString& kh) {
  return DbConnection().query(
      QStringLiteral("select rowid as jrowid, * from tbxmxsmx where xfh = ? and kh = ? order by rowid"),
      {xfh, kh});
}

db::Rows GoodsRanking(const QString& xfxm) {
  return DbConnection().query(
      QStringLiteral("select xm, kh, xfxm, sum(je) as total from tbxmxsmx where xfxm = ? "
                     "group by xm, kh, xfxm"),
      {xfxm});
}

QHash<QString, Commission> CommissionByName(const QDateTime& from, const QDateTime& to,
                                            const QString& name) {
  // Each journal twice: tc1 for the name in jbr1, tc2 for the name in jbr2.
  QStringList parts;
  QVariantList params;
  const struct {
    int source;
    const char* table;
  } journals[] = {{1, "tbbkjl"}, {2, "tbxmxsmx"}, {3, "tbczmx"}};
  for (const auto& j : journals) {
    for (int seller = 1; seller <= 2; ++seller) {
      QString part = QStringLiteral("select %1 as src, jbr%2 as name, tc%2 as tc from %3 "
                                    "where blrq between ? and ?")
                         .arg(j.source)
                         .arg(seller)
                         .arg(QString::fromLatin1(j.table));
      params << from << to;
      if (!name.isEmpty()) {
        part += QStringLiteral(" and jbr%1 = ?").arg(seller);
        params << name;
      }
      parts << part;
    }
  }
  const QString sql = QStringLiteral("select src, name, sum(tc) as tc from (") +
                      parts.join(QStringLiteral(" union all ")) +
                      QStringLiteral(") where name is not null group by src, name");
  QHash<QString, Commission> result;
  for (const db::Row& r : DbConnection().query(sql, params)) {
    if (r.isNull(QStringLiteral("tc"))) continue;
    Commission& c = result[r.text(QStringLiteral("name"))];
    const double tc = r.num(QStringLiteral("tc"));
    switch (static_cast<int>(r.num(QStringLiteral("src")))) {
      case 1: c.cardIssue += tc; break;
      case 2: c.goods += tc; break;
      default: c.recharge += tc; break;
    }
  }
  return result;
}

db::Rows ProfitGroups(const QDateTime& from, const QDateTime& to, const QString& category) {
  // The cost price comes with each group, through the goods' name index.
  QString sql = QStringLiteral(
      "select x.xfxm as xfxm, x.xmlb as xmlb, sum(x.sl) as qty, sum(x.je) as amount, "
      "(select coalesce(g.cbj, 0) from tbspmc g where g.spmc = x.xfxm order by g.rowid limit 1) as cbj "
      "from tbxmxsmx x where x.blrq between ? and ?");
  QVariantList params{from, to};
  if (!category.isEmpty()) {
    sql += QStringLiteral(" and x.xmlb = ?");
    params << category;
  }
  sql += QStringLiteral(" group by x.xfxm, x.xmlb");
  return DbConnection().query(sql, params);
}

db::Rows MemberRanking(bool byAmount, bool bounded, double bound) {
  const QString value = byAmount ? QStringLiteral("xfze") : QStringLiteral("xfcs");
  QString sql = QStringLiteral("select rowid as jrowid, %1, kh, xm, cph, csrq, blrq, sj, hyjb from tbhuiyuan").arg(value);
  QVariantList params;
  if (bounded) {
    sql += QStringLiteral(" where %1 >= ?").arg(value);
    params << bound;
  }
  sql += QStringLiteral(" order by %1 desc, rowid").arg(value);
  return DbConnection().query(sql, params);
}

db::Rows Birthdays(const QDate& d1, const QDate& d2) {
  const QString head = QStringLiteral("select rowid as jrowid, xm, kh, csrq, sj, hyjb from tbhuiyuan where ");
  const QString day = QStringLiteral("strftime('%m-%d', csrq)");
  if (d1 > d2) return {};
  if (d1.daysTo(d2) >= 365)
    return DbConnection().query(head + day + QStringLiteral(" is not null order by rowid"));
  const QString m1 = d1.toString(QStringLiteral("MM-dd"));
  const QString m2 = d2.toString(QStringLiteral("MM-dd"));
  const QString cond = m1 <= m2 ? QStringLiteral("%1 between ? and ?").arg(day)
                                : QStringLiteral("(%1 >= ? or %1 <= ?)").arg(day);
  return DbConnection().query(head + cond + QStringLiteral(" order by rowid"), {m1, m2});
}

db::Rows ExpiringMembers(const QDate& d1, const QDate& d2) {
  return DbConnection().query(
      QStringLiteral("select %1 from tbhuiyuan where jzrq between ? and ? order by rowid").arg(kMemberFields),
      {d1, d2});
}

db::Rows ExpiredMembers(const QDate& today) {
  return DbConnection().query(
      QStringLiteral("select %1 from tbhuiyuan where jzrq < ? order by rowid").arg(kMemberFields), {today});
}

bool VoidMemberBill(const QString& billNo) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row bill = c.queryOne(QStringLiteral("select * from tbhyxf where xfh = ?"), {Val(billNo)});
  if (bill.size() == 0) return false;
  const qint64 xfh = bill.value(QStringLiteral("xfh")).toLongLong();
  const QString xfhText = QString::number(xfh);
  const QString kh = bill.text(QStringLiteral("kh"));
  auto n = [&bill](const char* f) { return bill.num(QString::fromLatin1(f)); };

  // Lines and points rows belong to the bill by its number and its card; a
  // bill without a card names none (walk-in lines carry the empty card).
  double points = n("jf");
  if (bill.isNull(QStringLiteral("jf")) && !kh.isEmpty())
    points = c.queryOne(QStringLiteral("select coalesce(sum(bcjf), 0) as p from tbjfmx where xfh = ? and kh = ?"),
                        {xfhText, kh})
                 .num(QStringLiteral("p"));
  // The points as the sale booked them, to the hundredth.
  points = Hundredths(points);

  const db::Row member =
      c.queryOne(QStringLiteral("select ye, jf, xfqk, xfze, sycs from tbhuiyuan where kh = ?"), {kh});
  if (member.size() > 0) {
    // The bill's amounts as the sale booked them, each to the cent (a bill
    // stored before amounts were booked to the cent gives back its amount
    // rounded the same way): the void gives back exactly what the bill took,
    // and takes back the rebate a quick fuel sale put on the card, since the
    // bill that earned it is gone.
    auto money = [&n](const char* f) { return Money(n(f)); };
    const double paid = money("hkje") + money("xjsf") + money("yhksf") + money("xfq") + money("yhje");
    // The total spent grew by the whole bill, the part left owing with it,
    // except on a quick fuel bill (the only bill that carries a rebate, zcje,
    // 0 included), where it grew by what was paid.
    const bool quickFuel = !bill.isNull(QStringLiteral("zcje"));
    const double spent = paid + (quickFuel ? 0 : money("xfqk"));
    // The credit comes off only as far as the card still owes it: a payoff
    // since has cleared it (payoffs are not tied to bills), and a card owing
    // nothing is never left owing less than nothing.
    const double owed = member.num(QStringLiteral("xfqk"));
    const double credit = std::max(owed - money("xfqk"), std::min(owed, 0.0));
    QString sets = QStringLiteral("ye = ?, jf = ?, xfqk = ?, xfze = ?");
    QVariantList values{Money(member.num(QStringLiteral("ye")) + money("hkje") - money("zcje")),
                        Hundredths(member.num(QStringLiteral("jf")) - points), Money(credit),
                        Money(member.num(QStringLiteral("xfze")) - spent)};
    // The uses the sale took off the remaining uses go back; a bill that
    // took none (unlimited uses, no count uses) or does not say (stored
    // before bills recorded it) gives none.
    const double uses = Tenths(n("kccs"));
    if (uses != 0) {
      sets += QStringLiteral(", sycs = ?");
      values << Tenths(member.num(QStringLiteral("sycs")) + uses);
    }
    values << kh;
    c.execute(QStringLiteral("update tbhuiyuan set %1 where kh = ?").arg(sets), values);
  }
  c.execute(QStringLiteral("delete from tbhyxf where xfh = ?"), {xfh});
  if (!kh.isEmpty()) {
    c.execute(QStringLiteral("delete from tbxmxsmx where xfh = ? and kh = ?"), {xfhText, kh});
    c.execute(QStringLiteral("delete from tbjfmx where xfh = ? and kh = ?"), {xfhText, kh});
  }
  t.commit();
  return true;
}

bool VoidWalkInBill(const QString& billNo) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row bill = c.queryOne(QStringLiteral("select xfh from tbskxf where xfh = ?"), {Val(billNo)});
  if (bill.size() == 0) return false;
  const qint64 xfh = bill.value(QStringLiteral("xfh")).toLongLong();
  c.execute(QStringLiteral("delete from tbskxf where xfh = ?"), {xfh});
  c.execute(QStringLiteral("delete from tbxmxsmx where xfh = ? and kh = ''"), {QString::number(xfh)});
  t.commit();
  return true;
}

RestoreResult RestoreLineQuantity(qint64 lineId, const QString& cardNo) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row line =
      c.queryOne(QStringLiteral("select xfxm, sl, hybj, kckc from tbxmxsmx where rowid = ?"), {lineId});
  if (line.size() == 0) return RestoreResult::NoLine;
  if (line.flag(QStringLiteral("hybj"))) return RestoreResult::AlreadyRestored;
  // The quantity as the sale booked it: the line's figure to the hundredth
  // (a count line's uses were booked to the tenth and stay so).
  const double qty = Hundredths(line.num(QStringLiteral("sl")));
  const db::Row goods = c.queryOne(
      QStringLiteral("select rowid as gid, kcl, cykcsl from tbspmc where spmc = ? order by rowid limit 1"),
      {line.text(QStringLiteral("xfxm"))});
  if (goods.size() == 0) return RestoreResult::NoGoods;
  const double stock = goods.num(QStringLiteral("kcl")) + qty;
  db::Row member;
  if (!cardNo.isEmpty())
    member = c.queryOne(QStringLiteral("select rowid as mid, xfcs from tbhuiyuan where kh = ?"), {cardNo});
  const double count = member.num(QStringLiteral("xfcs")) - qty;
  if (!std::isfinite(stock) || !std::isfinite(count)) return RestoreResult::NotFinite;

  // Stock goes back only where the sale took it (a timed or count-card line
  // took none); a line stored before lines recorded it gives it back to
  // goods that take part in stock.
  const bool taken = line.isNull(QStringLiteral("kckc")) || line.flag(QStringLiteral("kckc"));
  if (taken && goods.flag(QStringLiteral("cykcsl")))
    c.execute(QStringLiteral("update tbspmc set kcl = ? where rowid = ?"),
              {RoundHalfAway(stock, 2), goods.value(QStringLiteral("gid"))});
  if (member.size() > 0)
    c.execute(QStringLiteral("update tbhuiyuan set xfcs = ? where rowid = ?"),
              {RoundHalfAway(count, 2), member.value(QStringLiteral("mid"))});
  c.execute(QStringLiteral("update tbxmxsmx set hybj = 1 where rowid = ?"), {lineId});
  t.commit();
  return RestoreResult::Restored;
}

}  // namespace stats
