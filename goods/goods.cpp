/*
 * Reads and writes goods data across several tables. The multi-step writes, deleting a goods item
 * and saving a change with its stock entries, each run in one db::Transaction and commit only at
 * the end, after every check has passed. StockAfter folds the stock window's entries into the
 * stock read inside the save. GoodsColumns turns a GoodsRecord into the column list that the add
 * window's insert and the save's update both use.
 */
#include "goods/goods.h"

#include <algorithm>

#include "frame/db/database.h"
#include "platform/values.h"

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
  // An unknown code returns before commit, with nothing written.
  if (goods.size() == 0) return false;
  // The name is read before the delete because card levels refer to the goods by name in dyxm, not
  // by code.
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

// Example: stored 10 and a purchase of 5 gives 15. A later stocktaking counting 8, entered when 12
// was stored, gives 8 + (10 - 12) = 6: the count less the 2 sold since.
double StockAfter(double stored, const std::vector<StockEntry>& entries) {
  double stock = stored;
  for (const StockEntry& e : entries) {
    if (e.kind == StockEntry::Kind::Purchase) {
      stock += e.sl;
      continue;
    }
    // A stocktaking replaces everything before it, earlier purchases included, since they were
    // part of what was counted.
    stock = e.sl;
    // Without storedWhenCounted, or when IsStorableNumber rejects either figure, the count stands
    // as entered.
    if (e.storedWhenCounted && IsStorableNumber(*e.storedWhenCounted) && IsStorableNumber(stored))
      stock += stored - *e.storedWhenCounted;
  }
  return stock;
}

std::vector<ColumnValue> GoodsColumns(const GoodsRecord& g) {
  auto column = [](const char* name, const QVariant& value) { return ColumnValue{QString::fromLatin1(name), value}; };
  return {column("yxdz", g.yxdz),       column("splb", g.splb),   column("cksj", g.cksj),
          column("cbj", g.cbj),         column("kcl", g.kcl),     column("jfl", g.jfl),
          column("zcl", g.zcl),         column("tcms", g.tcms),   column("cykcsl", g.cykcsl),
          column("ticheng", g.ticheng), column("kcb", g.kcb),     column("hyj", g.hyj),
          column("zticheng", g.zticheng), column("jffs", g.jffs)};
}

const QStringList& HiddenGoodsFigures() {
  static const QStringList columns{QStringLiteral("ticheng"), QStringLiteral("zticheng")};
  return columns;
}

GoodsChangeResult SaveGoodsChange(const GoodsChange& change) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  GoodsChangeResult r;
  const db::Row stored = ReadGoods(change.spbm);
  if (stored.size() == 0) {
    r.outcome = GoodsChangeOutcome::NoGoods;
    return r;
  }
  // The stock moves from the one stored now: unless a stocktaking sets it,
  // that must be a sound figure.
  const bool counted = std::any_of(change.entries.begin(), change.entries.end(), [](const StockEntry& e) {
    return e.kind == StockEntry::Kind::Stocktaking;
  });
  QStringList checked = change.kept;
  if (!counted && !checked.contains(QStringLiteral("kcl"))) checked << QStringLiteral("kcl");
  if (const std::optional<StoredFigure> foreign = ForeignFigure(stored, checked)) {
    r.outcome = GoodsChangeOutcome::ForeignFigure;
    r.figure = *foreign;
    return r;
  }
  // Without an entry the stock is kept exactly as stored.
  QStringList keep = change.kept + HiddenGoodsFigures();
  keep.removeAll(QStringLiteral("kcl"));
  if (change.entries.empty()) keep << QStringLiteral("kcl");
  std::vector<ColumnValue> values{{QStringLiteral("spmc"), change.spmc}};
  for (auto [column, value] : GoodsColumns(change.goods)) {
    // The stock ignores goods.kcl and is computed from the row read in this transaction, so a sale
    // stored since the window opened is counted.
    if (column == QLatin1String("kcl")) value = StockAfter(stored.num(column), change.entries);
    values.emplace_back(column, value);
  }
  UpdateKeepingLoaded(c, QStringLiteral("tbspmc"), values, keep, QStringLiteral("spbm = ?"), {change.spbm});
  // The journal rows are written after the goods row, in entry order, in the same transaction.
  for (const StockEntry& e : change.entries) InsertStockEntry(e);
  t.commit();
  return r;
}
