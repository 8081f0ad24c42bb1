#include "frame/form_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <sqlite3.h>

#include "frame/db/database.h"
#include "frame/values.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/ui.h"

bool CheckNumericBox(plat::TextBox* box, const QString& resetText) {
  if (!box || IsNumericInput(box->Text())) return true;
  plat::Warn(QStringLiteral("输入不合法"));
  box->setText(resetText);
  return false;
}

void ShowDbFailure(const db::DbError& e) {
  if (dynamic_cast<const db::InvalidNumber*>(&e)) {
    plat::Warn(e.message());
    return;
  }
  plat::MsgBox(e.message());
}

void WarnDbFailure(const QString& failure, const db::DbError& e) {
  if (dynamic_cast<const db::InvalidNumber*>(&e))
    plat::Warn(e.message());
  else
    plat::Warn(failure + e.message());
}

bool IsUniqueViolation(const db::DbError& e) {
  return e.code() == SQLITE_CONSTRAINT_UNIQUE || e.code() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool RunDb(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const db::DbError& e) {
    ShowDbFailure(e);
    return false;
  }
}

bool RunDbOrWarn(const QString& failure, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const db::DbError& e) {
    WarnDbFailure(failure, e);
    return false;
  }
}

int SelectedRow(const plat::Grid* grid, const QString& warning) {
  const int row = grid->Row();
  if (row < grid->FixedRows()) {
    plat::Warn(warning);
    return -1;
  }
  return row;
}

void DeleteListedRecord(plat::Grid* grid, int row, const QString& table, const QString& keyColumn,
                        const QString& key) {
  bool found = false;
  if (!RunDb([&] {
        found = DbConnection()
                    .queryOne(QStringLiteral("select %1 from %2 where %1 = ?").arg(keyColumn, table), {key})
                    .size() > 0;
      }))
    return;
  if (!found) return;
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  // The row leaves the list only when the record left the table.
  if (RunDb([&] {
        DbConnection().execute(QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn), {key});
      }))
    grid->RemoveItem(row);
}

void AppendRecordRow(plat::Grid* grid, const db::Row& record, std::initializer_list<GridField> texts,
                     std::initializer_list<GridField> ticks) {
  AppendRecordRows(grid, db::Rows{record}, texts, ticks);
}

void AppendRecordRows(plat::Grid* grid, const db::Rows& records, std::initializer_list<GridField> texts,
                      std::initializer_list<GridField> ticks) {
  if (records.empty()) return;
  // Positions of the fields, found once for the whole result.
  std::vector<int> textAt, tickAt;
  for (const GridField& t : texts) textAt.push_back(records.front().column(QString::fromLatin1(t.field)));
  for (const GridField& t : ticks) tickAt.push_back(records.front().column(QString::fromLatin1(t.field)));
  plat::Grid::Batch add(grid);
  for (const db::Row& r : records) {
    size_t i = 0;
    for (const GridField& t : texts) add.setText(t.col, r.textAt(textAt[i++]));
    i = 0;
    for (const GridField& t : ticks)
      if (r.flagAt(tickAt[i++])) add.setChecked(t.col);
    add.endRow();
  }
}

void FillFromQuery(plat::Grid* grid, int keepRows, const QString& sql, const QVariantList& params,
                   std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks) {
  std::vector<int> textAt, tickAt;  // positions of the fields, found on the first row
  bool located = false;
  plat::Grid::Batch add(grid);
  DbConnection().forEachCursor(sql, params, [&](const db::Cursor& r) {
    if (!located) {
      located = true;
      for (const GridField& t : texts) textAt.push_back(r.column(QString::fromLatin1(t.field)));
      for (const GridField& t : ticks) tickAt.push_back(r.column(QString::fromLatin1(t.field)));
    }
    size_t i = 0;
    for (const GridField& t : texts) add.setText(t.col, r.textAt(textAt[i++]));
    i = 0;
    for (const GridField& t : ticks)
      if (r.flagAt(tickAt[i++])) add.setChecked(t.col);
    add.endRow();
  });
  grid->setRows(keepRows);
  add.commit();
}

void AddLabelled(QGridLayout* grid, int row, int pair, QWidget* label, QWidget* input) {
  grid->addWidget(label, row, pair * 2, Qt::AlignRight);
  grid->addWidget(input, row, pair * 2 + 1);
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QWidget* b : buttons) row->addWidget(b);
  return row;
}

void AddEqualFilters(QStringList& clauses, QVariantList& params,
                     const std::vector<std::pair<QString, QString>>& filters) {
  for (const auto& [column, text] : filters) {
    if (text.isEmpty()) continue;
    clauses << column + QStringLiteral(" = ?");
    params << text;
  }
}

bool CheckNonNegativeBox(plat::TextBox* box) {
  if (!CheckNumericBox(box)) return false;
  if (!box || Val(box->Text()) >= 0) return true;
  plat::Warn(QStringLiteral("输入不合法"));
  box->setText(QString());
  return false;
}
