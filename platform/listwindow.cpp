/*
 * Implements the list-window helpers on top of Grid and the date pickers. ExportGrid rearranges
 * the grid and then hands over to the three-argument SaveGridAsExcel. That function asks for a
 * path, marks the text columns and writes the workbook. The two-argument SaveGridAsExcel passes
 * the columns that are not hidden. No state is kept between calls.
 */
#include "platform/listwindow.h"

#include <QFileInfo>

#include "platform/values.h"
#include "platform/ui.h"

namespace plat::listframe {

void SetDefaultRange(DTPicker* from, DTPicker* to, int days, const QString& format) {
  if (from) from->setCustomFormat(format);
  if (to) to->setCustomFormat(format);
  ResetRange(from, to, days);
}

void ResetRange(DTPicker* from, DTPicker* to, int days) {
  // The start is today at midnight; with days 1 the range runs from today 00:00:00 to tomorrow
  // 00:00:00.
  const QDateTime start(Today(), QTime(0, 0));
  if (from) from->setValue(start);
  if (to) to->setValue(start.addDays(days));
}

void ResetFilters(std::initializer_list<QWidget*> filters, DTPicker* from, DTPicker* to,
                  int days) {
  for (QWidget* w : filters) {
    // ComboBox is tested first, so it is emptied through its own setText; widgets of any other
    // type in the list are left alone.
    if (auto* cb = qobject_cast<ComboBox*>(w)) {
      cb->setText(QString());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // An editable combo loses its typed text; a fixed list loses its choice, since index -1
      // shows nothing.
      if (combo->isEditable())
        combo->setEditText(QString());
      else
        combo->setCurrentIndex(-1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QString());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      check->setChecked(false);
    }
  }
  if (from || to) ResetRange(from, to, days);
}

void SetupGrid(Grid* grid, const QStringList& titles) {
  grid->ApplyListSettings();
  // With 5 titles the grid needs at least 6 columns, because column 0 is hidden and the titles
  // start at column 1.
  if (grid->Cols() < titles.size() + 1) grid->setCols(titles.size() + 1);
  if (grid->Rows() < 1) grid->setRows(1);
  grid->setFixedRows(1);
  grid->setFixedCols(1);
  // This drops any data rows, so only the title row remains.
  grid->setRows(1);
  grid->setColHidden(0, true);
  for (int i = 0; i < titles.size(); ++i) grid->setTextMatrix(0, i + 1, titles[i]);
}

void ShowRecordCount(const Grid* grid, QWidget* box) {
  // std::max keeps the count at 0 when the grid has no more rows than fixed rows.
  const QString n = QString::number(std::max(0, grid->Rows() - grid->FixedRows()));
  if (auto* edit = qobject_cast<QLineEdit*>(box))
    edit->setText(n);
  else if (auto* label = qobject_cast<QLabel*>(box))
    label->setText(n);
}

bool ExportGrid(Grid* grid, const QStringList& titles, std::initializer_list<int> textColumns) {
  const QString tip = QStringLiteral("提示");
  if (grid->Rows() <= grid->FixedRows()) {
    MsgBox(QStringLiteral("没有可导出的信息"), MsgButtons::Ok, MsgIcon::Exclamation, tip);
    return false;
  }
  // The first data row's texts move to a new last row before the titles overwrite them. With a
  // title row and 3 data rows, row 4 takes row 1's old texts.
  const int first = grid->FixedRows();
  grid->AddItem(QString());
  const int last = grid->Rows() - 1;
  const int n = static_cast<int>(titles.size());
  for (int c = 1; c <= n; ++c) grid->setTextMatrix(last, c, grid->TextMatrix(first, c));
  for (int c = 1; c <= n; ++c) grid->setTextMatrix(first, c, titles[c - 1]);

  std::vector<int> named;
  for (int c = 1; c <= n; ++c) named.push_back(c);
  return SaveGridAsExcel(grid, textColumns, named);
}

bool SaveGridAsExcel(Grid* grid, std::initializer_list<int> textColumns) {
  std::vector<int> shown;
  for (int c = 0; c < grid->Cols(); ++c)
    if (!grid->ColHidden(c)) shown.push_back(c);
  return SaveGridAsExcel(grid, textColumns, shown);
}

bool SaveGridAsExcel(Grid* grid, std::initializer_list<int> textColumns, const std::vector<int>& columns) {
  const QString tip = QStringLiteral("提示");
  QString path = SaveFileDialog(QStringLiteral("另存为"), QStringLiteral("book1"),
                                QStringLiteral("Excel 97 (*.xls)"));
  if (path.isEmpty()) return false;
  // A name given without an extension gets ".xls", so "book1" becomes "book1.xls".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xls");

  // These columns stay text-typed after the export.
  for (int c : textColumns) grid->setColDataType(c, Grid::ColumnType::Text);
  QString error;
  if (!grid->SaveExcel97(path, columns, &error)) {
    MsgBox(QStringLiteral("导出失败：") + error, MsgButtons::Ok, MsgIcon::Exclamation, tip);
    return false;
  }
  MsgBox(QStringLiteral("导出成功"), MsgButtons::Ok, MsgIcon::Information, tip);
  return true;
}

}  // namespace plat::listframe
