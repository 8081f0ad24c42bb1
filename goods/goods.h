#pragma once
// Goods operations that write several tables, and the read of one goods
// row by its code.
#include <QDateTime>
#include <QString>
#include <vector>

#include "frame/db/database.h"

// The goods row whose code is `code`, or an empty Row when none has it.
// Throws db::DbError.
db::Row ReadGoods(const QString& code);
// What a window says when the goods it shows or saves has no row any more:
// "没有找到商品编码为“A”的商品，可能已被删除".
QString NoGoodsMessage(const QString& code);

// Deletes the goods item with this code, together with its purchase and
// stocktaking journal rows, and empties the count-card item of every card
// level that names it; all in one transaction. Sales, fuel member prices
// and open-table lines that name the goods stay. False (nothing written)
// when no goods item has the code. Throws db::DbError.
bool DeleteGoods(const QString& code);

// A purchase or stocktaking entered in the stock window and held until the
// modify-goods window is saved.
struct StockEntry {
  enum class Kind { Purchase, Stocktaking };
  Kind kind = Kind::Purchase;
  QString spbm;
  QString spmc;
  QString splb;
  QString ghs;   // supplier (purchases only)
  double jj = 0; // buying price (purchases only)
  double sl = 0; // quantity bought, or the quantity counted
  QString bz;
  QDateTime sj;  // time of entry
};

// Writes one journal row (tbjhd for a purchase, tbpdd for a stocktaking).
// Throws db::DbError.
void InsertStockEntry(const StockEntry& e);
