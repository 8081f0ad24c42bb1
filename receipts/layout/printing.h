#pragma once
// The receipt printing engine shared by every receipt kind.
//
// A receipt kind is a ReceiptDef: its layout file below report/, the order of
// its printer set-up, and its entries in print order, each made with one of
// the builders below (heading, item, caption only, column header, goods rows,
// separator, custom line). PrintReceipt(def) prints one copy as one print job:
//
//   1. printer set-up (print quality where the kind sets it, millimetres) and
//      the company data of report/dwxx.ini (dwmc, dz, dh, wz, then the texts
//      of the kind's custom lines in entry order, 50 bytes each), in the
//      kind's order;
//   2. the layout file is made the current INI file;
//   3. each entry in order: its flag ([chose] / key, 10 bytes) decides; a
//      printed entry reads bt_x, bt_y, fontsize and, with a value position,
//      nr_x, nr_y from its own section, all before anything of it is printed;
//      the caption (the company name for the heading, the line's text for a
//      custom line) goes to (bt_x, bt_y), the value to (nr_x, nr_y), both at
//      fontsize;
//   4. EndDoc, also when nothing was printed.
//
// Entries before the goods rows stand at their own positions and set the
// running caption y (and the last caption x and font size, which separators
// and goods rows may use); a column header also sets its column's x. Goods
// rows print one grid row every 5 mm below the caption y; afterwards the
// shift is the y of the last row, and every later entry's y is counted from
// it. Positions, sizes, the sums with the shift and the row count are 16-bit
// signed integers; a value outside that range is a failure.
//
// Failures (a flag or position that does not convert, a sum outside the
// 16-bit range, a window or control that is not there, the printer refusing
// or missing) end the copy: the unfinished job is thrown away, a box with the
// description (OK only, no icon, the program's title) is shown, and
// PrintReceipt returns normally. The caller is not told; the transaction it
// printed for is already stored.
//
// A receipt kind is data over this engine, for example:
//
//   ReceiptDef RechargeReceiptDef() {
//     ReceiptDef def;
//     def.layoutFile = "czdy.ini";
//     def.order = SetupOrder::CompanyFirst;
//     def.printQuality.reset();
//     def.textEnd = plat::LineEnd::Break;
//     def.entries = {Heading(),
//                    Item("卡号", "卡号:", FromControl("frm_chongzhi", "Tex_kh")),
//                    ...,
//                    CustomLine("充值1"), CustomLine("充值2"), CustomLine("充值3")};
//     return def;
//   }
//   void PrintRechargeReceipt() { PrintReceipt(RechargeReceiptDef()); }
//
// and the window that stored the transaction prints it through the print
// rule: RunPrintRule(ReceiptKind::Recharge, [] { PrintRechargeReceipt(); }).
// The value sources (controls by window and control name, sums, the clock,
// the operator, the company data) are in receipts/layout/sources.h.
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "frame/ini.h"
#include "platform/printer.h"

namespace receipts {

// Company data and custom-line texts of report/dwxx.ini for one copy.
struct CompanyData {
  QString dwmc;  // company name: the heading
  QString dz;    // address
  QString dh;    // telephone
  QString wz;    // web site: read, never printed
  QHash<QString, QString> customLines;  // by dwxx key ("添加1", ...)
};

// Raised inside a receipt to end the copy with its description.
struct ReceiptError {
  QString description;
};

// Gives the text printed at an item's value position, fetched at the moment
// the item is printed. Throws ReceiptError when its window or control is
// missing or a computed value overflows.
using ValueSource = std::function<QString(const CompanyData&)>;

// The goods rows of a grid: its row count (title row included) and the text
// of a cell.
struct GoodsSource {
  std::function<int()> rows;
  std::function<QString(int row, int col)> cell;
};

// How an entry's flag is tested.
enum class FlagTest {
  Strict,   // a number (true unless 0) or True/False in any case; anything
            // else, the empty text included, is a failure
  Numeric,  // the number the text begins with: non-zero prints; never fails
};

enum class EntryKind { Heading, Item, CaptionOnly, ColumnHeader, CustomLine, GoodsRows, Separator };

struct Entry {
  EntryKind kind = EntryKind::Item;
  QString key;      // [chose] key and section name
  QString caption;  // caption, column header or separator text
  ValueSource value;                 // Item
  bool valuePosition = false;        // CaptionOnly: also reads nr_x, nr_y and
                                     // ends the line there without text
  FlagTest flagTest = FlagTest::Strict;
  int column = -1;                   // ColumnHeader: its goods column;
                                     // Separator: column whose x it starts at
                                     // (-1: the last caption's x)
  GoodsSource goods;                 // GoodsRows
  QVector<int> gridColumns;          // GoodsRows: grid column per goods column
  int rowFontSize = 9;               // GoodsRows: 0 = the last caption's size
};

// The company name at (bt_x, bt_y); key "标题".
Entry Heading(FlagTest test = FlagTest::Strict);
// Caption at (bt_x, bt_y), value at (nr_x, nr_y).
Entry Item(const QString& key, const QString& caption, ValueSource value,
           FlagTest test = FlagTest::Strict);
// Caption alone. With valuePosition the entry also reads nr_x, nr_y and ends
// a line there without printing a text.
Entry CaptionOnly(const QString& key, const QString& caption, bool valuePosition = false);
// A goods column's title; its bt_x becomes the column's x.
Entry ColumnHeader(const QString& key, const QString& caption, int column);
// The custom line of report/dwxx.ini under the same key.
Entry CustomLine(const QString& key);
// One row per grid row after the title row, 5 mm apart, gridColumns[i] at
// goods column i's x; fontSize 0 uses the last caption's size.
Entry GoodsRows(GoodsSource source, QVector<int> gridColumns, int fontSize = 9);
// A line of 30 hyphens 2 mm below the running caption y (the last goods row
// after the rows), at the last caption's size.
Entry Separator(int column = -1);

enum class SetupOrder {
  PrinterFirst,  // set-up, company data, layout: the sale receipts
  CompanyFirst,  // company data, set-up, layout: the five account receipts
};

struct ReceiptDef {
  QString layoutFile;  // file name below report/, e.g. "tjhy.ini"
  SetupOrder order = SetupOrder::PrinterFirst;
  // High quality (-4) on every receipt but the card-issue and recharge
  // receipts, which leave the setting as it is.
  std::optional<int> printQuality = plat::kPrintQualityHigh;
  // Whether headings, captions, values and custom lines end their line
  // (goods cells always do). Positions are set before every text, so this
  // changes nothing on the page.
  plat::LineEnd textEnd = plat::LineEnd::Stay;
  QVector<Entry> entries;  // in print order
};

// Prints one copy of a receipt as one job; reports its own failures.
void PrintReceipt(const ReceiptDef& def);

// The full path of a layout file, "report/" + name below the program folder.
QString LayoutPath(const QString& fileName);
// The full path of report/dwxx.ini.
QString CompanyDataPath();

// Bytes read for a flag or position of a layout file, and for a text of
// report/dwxx.ini.
inline constexpr int kLayoutBuffer = kIniFlagSize;
inline constexpr int kCompanyBuffer = kIniTextSize;


}  // namespace receipts
