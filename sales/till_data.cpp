/*
 * Serves the till's reads from the database: member rows by card number or mobile, the number of a
 * card's bills on one day, goods and level rows, the goods picker list, goods categories and staff
 * names. It also works out the points a level's rate gives an amount. Each function queries
 * DbConnection() and writes nothing.
 */
#include "sales/till_data.h"

#include <QSet>
#include <QVariantList>

#include "frame/form_support.h"
#include "platform/values.h"

namespace till {

PointsRate RateOf(const db::Row& row, const StoredColumn& rate) {
  PointsRate r;
  r.name = rate.name;
  // The rate stays unset when ForeignFigure flags the figure, when the level row is empty, or when
  // its rate column is Null; the name is always carried over.
  r.unsound = ForeignFigure(row, {rate.column});
  if (!r.unsound && row.size() > 0 && !row.isNull(rate.column)) r.rate = row.num(rate.column);
  return r;
}

SalePoints LevelPoints(const QString& level, double amount) {
  SalePoints p;
  p.rate = RateOf(LevelByName(level), kLevelPointsRate);
  // Points are the amount times the rate with no division by 100, e.g. 200 × 0.5 = 100; no rate
  // leaves points at its default.
  if (p.rate.rate) p.points = amount * *p.rate.rate;
  return p;
}

db::Rows MembersByCard(const QString& kh) {
  // Limit 2 fetches just enough rows to tell one match from a duplicate card number.
  return DbConnection().query(QStringLiteral("select * from tbhuiyuan where kh = ? limit 2"), {kh});
}

db::Rows MembersByMobile(const QString& sj) {
  return DbConnection().query(QStringLiteral("select * from tbhuiyuan where sj = ? limit 2"), {sj});
}

int BillsOfCardOnDay(const QString& kh, const QDate& day) {
  // The day is taken from its midnight up to, but not including, the next midnight.
  const QDateTime from(day, QTime(0, 0));
  const db::Row r = DbConnection().queryOne(
      QStringLiteral("select count(*) as n from tbhyxf where kh = ? and blrq >= ? and blrq < ?"),
      {kh, DateTimeText(from), DateTimeText(from.addDays(1))});
  return int(r.num(QStringLiteral("n")));
}

db::Row GoodsByCode(const QString& spbm) {
  return DbConnection().queryOne(QStringLiteral("select * from tbspmc where spbm = ?"), {spbm});
}

db::Row LevelByName(const QString& jnmc) {
  return DbConnection().queryOne(QStringLiteral("select * from tblev where jnmc = ?"), {jnmc});
}

db::Rows PickerGoods(const GoodsFilter& f) {
  QStringList clauses;
  QVariantList params;
  AddEqualFilters(clauses, params,
                  {{QStringLiteral("spbm"), f.spbm}, {QStringLiteral("spmc"), f.spmc}, {QStringLiteral("splb"), f.splb}});
  // Only goods that take part in stock (cykcsl set).
  if (f.stockOnly) clauses << QStringLiteral("cykcsl <> 0");
  QString sql = QStringLiteral("select spbm, spmc, cksj, splb, kcl, hyj from tbspmc");
  if (!clauses.isEmpty()) sql += QStringLiteral(" where ") + clauses.join(QStringLiteral(" and "));
  sql += QStringLiteral(" order by rowid");
  return DbConnection().query(sql, params);
}

QStringList GoodsCategories() {
  QStringList out;
  QSet<QString> seen;
  // Groups come in order of each category's first row; trimming can merge groups such as " A" and
  // "A", so the set drops the repeat, and Null or blank categories are skipped.
  for (const db::Row& r : DbConnection().query(QStringLiteral("select splb from tbspmc group by splb order by min(rowid)"))) {
    if (r.isNull(QStringLiteral("splb"))) continue;
    const QString c = r.text(QStringLiteral("splb")).trimmed();
    if (c.isEmpty() || seen.contains(c)) continue;
    seen.insert(c);
    out << c;
  }
  return out;
}

QStringList StaffNames() {
  QStringList out;
  for (const db::Row& r : DbConnection().query(QStringLiteral("select ygxm from tbyuangong order by rowid")))
    out << r.text(QStringLiteral("ygxm"));
  return out;
}

}  // namespace till
