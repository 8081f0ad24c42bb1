#pragma once
// The common parts of the list windows: the date range of two pickers, the
// reset of the filters, the grid set-up, the record count and the export of
// the grid as an Excel 97 workbook. Each window keeps its own controls under
// its own names and calls these from its handlers, for example:
//
//   Form_Load:      listframe::SetDefaultRange(DTPicker1, DTPicker2);
//                   listframe::SetupGrid(VSFlexGrid1, titles);
//                   Com_tj_Click();
//   Com_tj_Click:   VSFlexGrid1->setRows(1); ...AddItem per record...;
//                   listframe::ShowRecordCount(VSFlexGrid1, Text1);
//   Com_qctj_Click: listframe::ResetFilters({Tex_kh, Comb_czy}, DTPicker1, DTPicker2);
//   Com_dc_Click:   listframe::ExportGrid(VSFlexGrid1, exportTitles, {1, 3, 14});
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "platform/controls.h"
#include "platform/grid.h"

namespace plat::listframe {

inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// The width of a list column of dates and times, in twips: room for
// "2026-12-12 10:00:00" in the program's font.
constexpr int kDateTimeColumnTwips = 2250;

// Gives both pickers `format` and the default range: `from` today at
// 00:00:00, `to` `days` days later (tomorrow at 00:00:00 by default).
void SetDefaultRange(DTPicker* from, DTPicker* to, int days = 1,
                     const QString& format = kDateTimeFormat);
// The same range again, the pickers keeping their formats.
void ResetRange(DTPicker* from, DTPicker* to, int days = 1);

// "清除条件": empties the text of every text box and combo box given,
// unticks every check box given, and resets the range (when the pickers are
// given). The grid and the count are left as they are.
void ResetFilters(std::initializer_list<QWidget*> filters, DTPicker* from = nullptr,
                  DTPicker* to = nullptr, int days = 1);

// Sets a list grid up: the two list display settings, one fixed title row
// and one fixed column, column 0 hidden, the title row only, and `titles`
// written into row 0 from column 1 (the grid is widened when it has fewer
// columns).
void SetupGrid(Grid* grid, const QStringList& titles);

// Shows the number of data rows (rows below the title rows) in a text box
// or label.
void ShowRecordCount(const Grid* grid, QWidget* box);

// The export of a list window ("导出Excel"):
//  1. an empty list: "没有可导出的信息" (exclamation, "提示"), stop;
//  2. a new last row receives the texts of row 1, columns 1 to N (N the
//     number of titles), and `titles` are written into row 1;
//  3. the save dialog proposes "book1" with the filter "Excel 97 (*.xls)";
//     a cancelled dialog ends here silently (the grid keeps step 2);
//  4. `textColumns` become text-typed and the grid is saved as an Excel 97
//     workbook, its title row included (".xls" is added to a name given
//     without an extension): columns 1 to N, the ones the titles name,
//     hidden or not, and no other;
//  5. "导出成功" (information, "提示"); a failed save shows "导出失败：" and
//     the reason instead (exclamation).
// Returns true when the workbook was written. The grid is not put back.
bool ExportGrid(Grid* grid, const QStringList& titles, std::initializer_list<int> textColumns);

// Steps 3 to 5 of the export alone, for a window that prepares its grid in
// its own way first (the business report appends a title row of its own and
// exports even an empty report): the save dialog proposing "book1", a
// cancelled dialog ends silently, `textColumns` become text-typed, the
// workbook is written, then "导出成功" or "导出失败：" and why. True when the
// workbook was written.
bool SaveGridAsExcel(Grid* grid, std::initializer_list<int> textColumns = {});
// The same saving exactly `columns` (hidden or not).
bool SaveGridAsExcel(Grid* grid, std::initializer_list<int> textColumns, const std::vector<int>& columns);

}  // namespace plat::listframe
