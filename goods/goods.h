#pragma once
// Goods operations that write several tables, and the read of one goods
// row by its code.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "frame/db/database.h"
#include "frame/stored_figures.h"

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
  // A stocktaking: the stock stored when the count was entered, or nullopt
  // when that was no figure a posting could have stored (nothing to follow).
  std::optional<double> storedWhenCounted;
};

// Writes one journal row (tbjhd for a purchase, tbpdd for a stocktaking).
// Throws db::DbError.
void InsertStockEntry(const StockEntry& e);

// The stock after the entries of the stock window, from `stored`, the stock
// stored now. A purchase adds its quantity. A stocktaking is the stock at
// the moment it was entered: the stock is its count, moved since by what
// moved the stored stock meanwhile (a sale made after the count stays
// counted: stored now less stored then), when both are sound figures. No
// rounding: the stock moves by exactly the quantities entered.
double StockAfter(double stored, const std::vector<StockEntry>& entries);

// The columns of a goods row after its code and name, as the add and modify
// windows give them (an empty or non-numeric box gives 0).
struct GoodsRecord {
  bool yxdz = false;  // never discounted
  QString splb;
  double cksj = 0;
  double cbj = 0;
  double kcl = 0;
  double jfl = 0;
  double zcl = 0;
  QString tcms;  // commission mode
  bool cykcsl = false;  // takes part in stock
  double ticheng = 0;
  bool kcb = false;
  double hyj = 0;
  double zticheng = 0;
  QString jffs;  // points basis
};

// The record's columns with their values, in the order yxdz, splb, cksj,
// cbj, kcl, jfl, zcl, tcms, cykcsl, ticheng, kcb, hyj, zticheng, jffs.
std::vector<ColumnValue> GoodsColumns(const GoodsRecord& g);

// The figures of a goods row that the modify window never shows (提成,
// 指定提成): its save never writes them back.
const QStringList& HiddenGoodsFigures();

// The save of 修改商品: the goods row with its code, and the entries of the
// stock window made since it opened, in entry order.
struct GoodsChange {
  QString spbm;  // the goods code (the key, compared exactly)
  QString spmc;
  GoodsRecord goods;  // goods.kcl is not used: the stock moves by `entries`
  // Columns whose figure the operator left as loaded (KeptColumns).
  QStringList kept;
  std::vector<StockEntry> entries;
};

enum class GoodsChangeOutcome {
  Saved,
  NoGoods,        // no goods has the code: nothing written
  ForeignFigure,  // a kept figure, or the stock a purchase adds to, is stored
                  // as no sound number: nothing written
};

struct GoodsChangeResult {
  GoodsChangeOutcome outcome = GoodsChangeOutcome::Saved;
  StoredFigure figure;  // the refused figure (ForeignFigure)
};

// Saves 修改商品 in one transaction: re-reads the goods row by its code,
// refuses a kept figure no posting could have stored (ForeignFigure over
// `kept`, and over the stock unless a stocktaking sets it), rewrites every
// column after the code but the hidden figures (HiddenGoodsFigures) and
// those left as loaded, which keep their stored values (Null as 0), moves
// the stock from the one stored now by the entries (StockAfter; kept
// exactly as stored when there are none) and writes the entries' journal
// rows. Throws db::DbError; nothing is written then.
GoodsChangeResult SaveGoodsChange(const GoodsChange& change);
