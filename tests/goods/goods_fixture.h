/*
 * Test helpers that write goods rows straight into tbspmc and read them back through DbConnection,
 * read a grid's data cells and grant the operator every right.
 */
#pragma once
// Rows the goods tests start from, written straight into the tables.
#include <QString>
#include <QStringList>

#include "frame/db/database.h"
#include "frame/rights.h"
#include "testenv.h"

namespace goodstest {

struct Goods {
  QString code;
  QString name;
  QString category = QString();
  bool inStock = false;
  double kcl = 0;
  QString tcms = QStringLiteral("按比例");
  double ticheng = 0;
  bool kcb = false;
  double zticheng = 0;
  QString jffs = QStringLiteral("按金额");
  bool yxdz = false;
  double cksj = 0;
};

// The SQL always stores 0 for cbj, jfl, zcl and hyj, and binds inStock to the cykcsl column.
inline void InsertGoods(const Goods& g) {
  DbConnection().execute(
      QStringLiteral("insert into tbspmc (spbm, spmc, splb, yxdz, cksj, cbj, kcl, jfl, zcl, tcms, "
                     "cykcsl, ticheng, kcb, hyj, zticheng, jffs) "
                     "values (?, ?, ?, ?, ?, 0, ?, 0, 0, ?, ?, ?, ?, 0, ?, ?)"),
      {g.code, g.name, g.category, g.yxdz, g.cksj, g.kcl, g.tcms, g.inStock, g.ticheng, g.kcb,
       g.zticheng, g.jffs});
}

inline db::Row GoodsRow(const QString& code) {
  return DbConnection().queryOne(QStringLiteral("select * from tbspmc where spbm = ?"), {code});
}

// The query must name its single value n, as in "select count(*) as n ...".
inline int Count(const QString& sql, const QVariantList& params = {}) {
  return static_cast<int>(DbConnection().queryOne(sql, params).num(QStringLiteral("n")));
}

// The codes of the data rows of a grid column, top to bottom.
template <class G>
QStringList Column(const G* grid, int col) {
  QStringList l;
  // Starting at FixedRows skips the header rows.
  for (int r = grid->FixedRows(); r < grid->Rows(); ++r) l << grid->TextMatrix(r, col);
  return l;
}

// Replaces OperatorRights with every comma-separated entry of AllRightsList.
inline void GrantAllRights() { OperatorRights = AllRightsList().split(QLatin1Char(',')); }

}  // namespace goodstest
