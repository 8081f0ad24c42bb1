/*
 * Seeds the statistics tests' tables by writing rows straight through DbConnection, and reads
 * member rows, stock and grid texts back. Each record struct carries defaults so a test names only
 * the fields it cares about. Its Insert function binds the fields in the same order as the columns
 * listed in its insert statement, so a new field must be added to both lists at the same position.
 */
#pragma once
// Rows the statistics tests start from, written straight into the tables the
// tills and account services fill, and a few readers.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/db/database.h"
#include "frame/rights.h"
#include "goods/goods_fixture.h"
#include "testenv.h"

namespace statstest {

using goodstest::Column;
using goodstest::Count;
using goodstest::GrantAllRights;

// An empty QVariant, used as the default for every column a test may leave unset.
inline const QVariant Null;

struct Member {
  QString kh;
  QString xm;
  // Money and count figures start at 0.0, while the dates, phone and plate fields start as Null.
  QVariant ye = 0.0, jf = 0.0, xfqk = 0.0, xfze = 0.0, xfcs = 0.0;
  QVariant csrq = Null, jzrq = Null, sj = Null, cph = Null;
  QString hyjb = QStringLiteral("金卡");
  QString blrq = QStringLiteral("2026-01-05 09:00:00");
};

inline void InsertMember(const Member& m) {
  DbConnection().execute(
      QStringLiteral("insert into tbhuiyuan (kh, xm, ye, jf, xfqk, xfze, xfcs, csrq, jzrq, sj, cph, hyjb, blrq) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {m.kh, m.xm, m.ye, m.jf, m.xfqk, m.xfze, m.xfcs, m.csrq, m.jzrq, m.sj, m.cph, m.hyjb, m.blrq});
}

struct MemberBill {
  qint64 xfh;
  QString kh;
  QString blrq;
  // Every payment figure starts as Null rather than 0, so a bill carries only the amounts its test
  // sets.
  QVariant hkje = Null, xfcs = Null, xjsf = Null, yhksf = Null, xfq = Null, yhje = Null, xfqk = Null,
           jf = Null, zcje = Null;
  QString czy = QStringLiteral("张三");
  QString xm = QStringLiteral("王五");
  QString hyjb = QStringLiteral("金卡");
};

inline void InsertMemberBill(const MemberBill& b) {
  DbConnection().execute(
      QStringLiteral("insert into tbhyxf (xfh, kh, xm, blrq, hyjb, hkje, xfcs, xjsf, yhksf, xfq, yhje, xfqk, jf, czy, "
                     "zcje) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {b.xfh, b.kh, b.xm, b.blrq, b.hyjb, b.hkje, b.xfcs, b.xjsf, b.yhksf, b.xfq, b.yhje, b.xfqk, b.jf, b.czy,
       b.zcje});
}

struct WalkInBill {
  qint64 xfh;
  QString blrq;
  QVariant xjsf = Null, yhksf = Null, xfq = Null, yhje = Null;
  QString xm = QStringLiteral("散客");
  QString czy = QStringLiteral("张三");
};

inline void InsertWalkInBill(const WalkInBill& b) {
  DbConnection().execute(
      QStringLiteral("insert into tbskxf (xfh, xm, blrq, xjsf, yhksf, xfq, yhje, czy) values (?, ?, ?, ?, ?, ?, ?, ?)"),
      {b.xfh, b.xm, b.blrq, b.xjsf, b.yhksf, b.xfq, b.yhje, b.czy});
}

struct Line {
  // Unlike the bills' qint64 xfh, a line's bill number is a QString, as the line rows in the tests
  // pass it.
  QString xfh;
  QString kh;
  QString xfxm;
  QVariant yj = 0.0, sl = 1.0, zk = 100.0, je = 0.0;
  QVariant hc = Null, zp = Null;
  QString blrq = QStringLiteral("2026-12-12 10:00:00");
  QString xm = QStringLiteral("王五");
  QVariant xmlb = Null, jbr1 = Null, tc1 = Null, jbr2 = Null, tc2 = Null;
  QString czy = QStringLiteral("张三");
};

inline void InsertLine(const Line& l) {
  DbConnection().execute(
      QStringLiteral("insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, hc, zp, jbr1, jbr2, "
                     "tc1, tc2, czy) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.xfh, l.kh, l.xm, l.blrq, l.xfxm, l.xmlb, l.sl, l.yj, l.zk, l.je, l.hc, l.zp, l.jbr1, l.jbr2, l.tc1,
       l.tc2, l.czy});
}

inline void InsertPoints(const QString& xfh, const QString& kh, const QString& bz, double bcjf) {
  DbConnection().execute(
      QStringLiteral("insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy) values (?, '王五', "
                     "'2026-12-12 10:00:00', ?, ?, ?, '张三')"),
      {kh, bcjf, bz, xfh});
}

inline void InsertGoods(const QString& name, double kcl, bool inStock, const QVariant& cbj = 0.0) {
  // A static counter shared by every call in the run, so the codes go G1, G2 and so on, and no two
  // goods inserted in one run share a code.
  static int code = 0;
  DbConnection().execute(
      QStringLiteral("insert into tbspmc (spbm, spmc, kcl, cykcsl, cbj) values (?, ?, ?, ?, ?)"),
      {QStringLiteral("G%1").arg(++code), name, kcl, inStock, cbj});
}

inline db::Row MemberRow(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
}

inline double Stock(const QString& name) {
  return DbConnection().queryOne(QStringLiteral("select kcl from tbspmc where spmc = ?"), {name}).num(
      QStringLiteral("kcl"));
}

// The texts of one grid row from column `from` to `to`.
template <class G>
QStringList RowTexts(const G* grid, int row, int from, int to) {
  // Both ends are inclusive: RowTexts(g, 2, 1, 3) reads columns 1, 2 and 3 of row 2, and from > to
  // gives an empty list.
  QStringList l;
  for (int c = from; c <= to; ++c) l << grid->TextMatrix(row, c);
  return l;
}

// The titles of row 0 from column 1 on, as many as given.
template <class G>
QStringList TitleRow(const G* grid, int count) {
  // Row 0 holds the titles, and column 0 is skipped, so TitleRow(g, 3) reads columns 1 to 3.
  return RowTexts(grid, 0, 1, count);
}

// Every right but the one at `position`.
inline void GrantAllBut(int position) {
  // Grants every right first, then empties only the slot at `position`, which must be a valid
  // index into OperatorRights.
  GrantAllRights();
  OperatorRights[position] = QString();
}

}  // namespace statstest
