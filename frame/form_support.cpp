/*
 * Shared helpers for the windows: checking number boxes before a save, reporting database
 * failures, choosing and deleting list rows, filling list grids from records, layout pieces, and
 * showing worked-out figures in boxes. FiguresReady walks a window's TextBox children and stops at
 * the first refusal. RunDb and RunDbOrWarn catch db::DbError and pass it to ShowDbFailure or
 * WarnDbFailure, and both of those show InvalidNumber by its own message alone. AppendRecordRows
 * and FillFromQuery share RecordRows, which finds the field positions once, on the first record,
 * and writes each record into a plat::Grid::Batch.
 */
#include "frame/form_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <sqlite3.h>

#include "frame/db/database.h"
#include "platform/values.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/ui.h"

namespace {
// Trims, drops every trailing colon (ASCII ':' or full-width U+FF1A), then trims again, so "押金："
// becomes "押金".
QString boxName(QString name) {
  name = name.trimmed();
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
  return name.trimmed();
}
}  // namespace

QString FigureBegunRefusal(const QString& name) { return boxName(name) + QStringLiteral("输入不完整"); }
QString FigureTooLargeRefusal(const QString& name) { return boxName(name) + QStringLiteral("超出范围"); }
QString FigureEmptyRefusal(const QString& name) { return boxName(name) + QStringLiteral("不能为空"); }

void MarkNumberBoxes(std::initializer_list<LabelledBox> boxes, plat::TextBox::Sign sign,
                     plat::TextBox::Shown shown) {
  // The label's caption becomes the box's number name, which FiguresReady later puts into its
  // refusal.
  for (const LabelledBox& b : boxes) b.box->setNumberBox(b.label->Caption(), sign, shown);
}

bool FiguresReady(const QWidget* window) { return FiguresReady(window, nullptr); }

bool FiguresReady(const QWidget* window, const std::function<bool(const plat::TextBox*)>& tooLarge) {
  // A null window has no boxes, so nothing is refused.
  if (!window) return true;
  // Hidden boxes are included, and the loop returns at the first refusal, so a save shows at most
  // one message.
  for (const plat::TextBox* box : window->findChildren<plat::TextBox*>()) {
    if (!box->IsNumberBox()) continue;
    QString refusal;
    switch (box->HeldFigure()) {
      // A held number is refused only by the caller's own check; without tooLarge it always
      // passes.
      case plat::TextBox::Figure::Number:
        if (tooLarge && tooLarge(box)) refusal = FigureTooLargeRefusal(box->NumberName());
        break;
      case plat::TextBox::Figure::Begun: refusal = FigureBegunRefusal(box->NumberName()); break;
      case plat::TextBox::Figure::TooLarge: refusal = FigureTooLargeRefusal(box->NumberName()); break;
      // An empty box is refused only when it is marked as required.
      case plat::TextBox::Figure::Empty:
        if (box->NumberRequired()) refusal = FigureEmptyRefusal(box->NumberName());
        break;
    }
    if (refusal.isEmpty()) continue;
    plat::Warn(refusal);
    return false;
  }
  return true;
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
  // Compared with SQLite's extended constraint codes, so a plain SQLITE_CONSTRAINT code matches
  // neither.
  return e.code() == SQLITE_CONSTRAINT_UNIQUE || e.code() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool RunDb(const std::function<void()>& work) {
  // Only db::DbError is caught; any other exception leaves this function.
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
  // Rows below FixedRows() are title rows: with one title row, a current row 0 warns and gives -1.
  if (row < grid->FixedRows()) {
    plat::Warn(warning);
    return -1;
  }
  return row;
}

void DeleteListedRecord(plat::Grid* grid, int row, const QString& table, const QString& keyColumn,
                        const QString& key) {
  bool found = false;
  // The record is looked up first, so one already gone asks nothing. A failed lookup has already
  // been shown by RunDb and ends the step.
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
        // The names are formatted into the SQL and only the key is bound, which is why table and
        // keyColumn must be fixed names.
        DbConnection().execute(QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn), {key});
      }))
    grid->RemoveItem(row);
}

void AppendRecordRow(plat::Grid* grid, const db::Row& record, std::initializer_list<GridField> texts,
                     std::initializer_list<GridField> ticks) {
  // A single record is wrapped as a one-element Rows so that it goes through the same batch path.
  AppendRecordRows(grid, db::Rows{record}, texts, ticks);
}

namespace {

// Adds records (db::Row or db::Cursor) to a batch as list rows: the texts and
// ticks of their fields, whose positions are found on the first record.
class RecordRows {
public:
  // The initializer_lists refer to the caller's arrays, so a RecordRows must not outlive the call
  // that built it.
  RecordRows(plat::Grid::Batch& add, std::initializer_list<GridField> texts,
             std::initializer_list<GridField> ticks)
      : add_(add), texts_(texts), ticks_(ticks) {}

  template <class Record>
  void append(const Record& r) {
    // Positions are found once, on the first record, and reused for every record after it, so all
    // records must share the same columns, as the rows of one result do.
    if (!located_) {
      located_ = true;
      for (const GridField& t : texts_) textAt_.push_back(r.column(QString::fromLatin1(t.field)));
      for (const GridField& t : ticks_) tickAt_.push_back(r.column(QString::fromLatin1(t.field)));
    }
    // textAt_ and tickAt_ line up with texts_ and ticks_ by index.
    size_t i = 0;
    for (const GridField& t : texts_) add_.setText(t.col, r.textAt(textAt_[i++]));
    i = 0;
    for (const GridField& t : ticks_)
      if (r.flagAt(tickAt_[i++])) add_.setChecked(t.col);
    add_.endRow();
  }

private:
  plat::Grid::Batch& add_;
  std::initializer_list<GridField> texts_, ticks_;
  bool located_ = false;
  std::vector<int> textAt_, tickAt_;
};

}  // namespace

void AppendRecordRows(plat::Grid* grid, const db::Rows& records, std::initializer_list<GridField> texts,
                      std::initializer_list<GridField> ticks) {
  // An empty result opens no batch and leaves the grid untouched.
  if (records.empty()) return;
  plat::Grid::Batch add(grid);
  RecordRows rows(add, texts, ticks);
  for (const db::Row& r : records) rows.append(r);
}

void FillFromQuery(plat::Grid* grid, int keepRows, const QString& sql, const QVariantList& params,
                   std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks) {
  plat::Grid::Batch add(grid);
  RecordRows rows(add, texts, ticks);
  // A DbError thrown while the rows stream leaves before setRows and commit, so the grid keeps its
  // old rows.
  DbConnection().forEachCursor(sql, params, [&](const db::Cursor& r) { rows.append(r); });
  // The grid is cut back only after every row was read; commit then adds them.
  grid->setRows(keepRows);
  add.commit();
}

void AddLabelled(QGridLayout* grid, int row, int pair, QWidget* label, QWidget* input) {
  // For example, pair 1 puts the label in column 2 and the input in column 3.
  grid->addWidget(label, row, pair * 2, Qt::AlignRight);
  grid->addWidget(input, row, pair * 2 + 1);
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch comes first, which pushes the buttons to the right edge.
  row->addStretch();
  for (QWidget* b : buttons) row->addWidget(b);
  return row;
}

void AddEqualFilters(QStringList& clauses, QVariantList& params,
                     const std::vector<std::pair<QString, QString>>& filters) {
  for (const auto& [column, text] : filters) {
    // For example, {("kh","A1"), ("xm","")} adds the single clause "kh = ?" with the parameter
    // "A1".
    if (text.isEmpty()) continue;
    clauses << column + QStringLiteral(" = ?");
    params << text;
  }
}

namespace {
void ShowBy(plat::TextBox* box, const QString& text, const FigureWriter& write) {
  // The same text typed by the operator is still written, so that it becomes the program's own.
  if (box->Text() == text && !box->EditedByOperator()) return;
  if (write)
    write(box, text);
  else
    box->setText(text);
}
}  // namespace

void ShowWorkedOut(plat::TextBox* box, const QString& text) { ShowBy(box, text, {}); }

void WriteAndRunChange(plat::TextBox* box, const QString& text) {
  // This is read before the write; only a text that was already there has its change raised here
  // by hand.
  const bool stays = box->Text() == text;
  ShowWorkedOut(box, text);
  if (stays) box->RaiseChange();
}

bool ShowWorkedOutIfTakenBack(plat::TextBox* box, const std::function<std::optional<QString>()>& figure,
                              const FigureWriter& write) {
  // Any other change returns false without asking for the figure.
  if (!box->TypedFigureTakenBack()) return false;
  // An empty optional leaves the box as it was taken back; true is returned either way.
  if (const std::optional<QString> text = figure()) ShowBy(box, *text, write);
  return true;
}

bool IsAmountText(const QString& text) {
  // The tests run left to right, so blank, non-numeric, non-plain and negative texts are refused
  // before storability is tested.
  return !text.trimmed().isEmpty() && IsNumericInput(text) && IsPlainDecimal(text) && Val(text) >= 0 &&
         IsStorableNumber(Val(text));
}
