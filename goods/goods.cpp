#include "goods/goods.h"

#include "frame/db/database.h"

db::Row ReadGoods(const QString& code) {
  return DbConnection().queryOne(QStringLiteral("select * from tbspmc where spbm = ?"), {code});
}

QString NoGoodsMessage(const QString& code) {
  return QStringLiteral("没有找到商品编码为“%1”的商品，可能已被删除").arg(code);
}

bool DeleteGoods(const QString& code) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row goods =
      c.queryOne(QStringLiteral("select spbm, spmc from tbspmc where spbm = ?"), {code});
  if (goods.size() == 0) return false;
  const QString name = goods.text(QStringLiteral("spmc"));
  c.execute(QStringLiteral("delete from tbspmc where spbm = ?"), {code});
  c.execute(QStringLiteral("update tblev set dyxm = '' where dyxm = ?"), {name});
  c.execute(QStringLiteral("delete from tbjhd where spbm = ?"), {code});
  c.execute(QStringLiteral("delete from tbpdd where spbm = ?"), {code});
  t.commit();
  return true;
}

void InsertStockEntry(const StockEntry& e) {
  if (e.kind == StockEntry::Kind::Purchase) {
    DbConnection().execute(
        QStringLiteral("insert into tbjhd (spbm, spmc, splb, ghs, jj, sl, bz, sj) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.spbm, e.spmc, e.splb, e.ghs, e.jj, e.sl, e.bz, e.sj});
  } else {
    DbConnection().execute(
        QStringLiteral("insert into tbpdd (spbm, spmc, splb, sj, bz, sl) values (?, ?, ?, ?, ?, ?)"),
        {e.spbm, e.spmc, e.splb, e.sj, e.bz, e.sl});
  }
}
