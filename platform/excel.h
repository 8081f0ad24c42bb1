#pragma once
// Saving a table of texts as an Excel 97 workbook (.xls: BIFF8 records in an
// OLE2 compound file), as the list windows' "export to Excel" does.
//
// What is written:
//  - every row of `cells`, the title rows included, one worksheet row each;
//    rows past 65,536 continue on further sheets ("Sheet1", "Sheet2", ...),
//    each holding at most 65,536 rows; at most 256 columns;
//  - cells of text-typed columns as text, in the text format "@";
//  - other cells as numbers when their text is a number in plain decimal form
//    ("12", "-3.5", "0.00": an optional minus, digits, optionally a point and
//    digits), shown with as many decimals as the text had (up to 9); else as
//    text. Texts that would not survive as a number stay text: integer parts
//    with leading zeros ("0012") and numbers of more than 15 significant
//    digits (card or ID numbers);
//  - empty cells are not written; a text longer than Excel's 32,767
//    characters per cell is cut there.
//
// The file is written to a temporary file beside the target and renamed over
// it when complete, so a failed save leaves an existing file untouched.
#include <QString>
#include <QStringView>
#include <vector>

namespace plat {

struct ExcelColumn {
  bool textTyped = false;  // cells always written as text
};

// Saves cells[row][column] to `path`. Rows may be of different lengths;
// columns beyond `cols` are not text-typed. Returns false and sets *error to
// a description for the operator when the file cannot be written or the
// table has more than 256 columns.
bool SaveExcel97(const QString& path, const std::vector<std::vector<QString>>& cells,
                 const std::vector<ExcelColumn>& cols, QString* error = nullptr);

// A table read cell by cell, for saving a large table without copying its
// texts first. Every view must stay valid until the save returns.
class ExcelTable {
public:
  virtual ~ExcelTable() = default;
  virtual size_t rowCount() const = 0;
  virtual size_t colCount(size_t row) const = 0;
  virtual QStringView cell(size_t row, size_t col) const = 0;
};

// The same save over such a table: the same file for the same cells.
bool SaveExcel97(const QString& path, const ExcelTable& table, const std::vector<ExcelColumn>& cols,
                 QString* error = nullptr);

}  // namespace plat
