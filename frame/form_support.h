#pragma once
// Small pieces the windows share: the numeric-box rule, the way a failed
// database statement is reported, the chosen row of a list, a record shown as
// a list row, the usual label/input and button layouts and the equality
// conditions of a query.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls.h"

class QGridLayout;
class QHBoxLayout;
class QWidget;
namespace plat {
class Grid;
class TextBox;
}  // namespace plat
namespace db {
class DbError;
class Row;
}  // namespace db

// A number box and the label whose caption names it.
struct LabelledBox {
  const plat::Label* label;
  plat::TextBox* box;
};

// Makes each box a number box (plat::TextBox::setNumberBox) named by the
// caption of its label, with the same sign and the same way of showing a
// figure set by code.
void MarkNumberBoxes(std::initializer_list<LabelledBox> boxes,
                     plat::TextBox::Sign sign = plat::TextBox::Sign::NotNegative,
                     plat::TextBox::Shown shown = plat::TextBox::Shown::Checked);

// The check every save and posting makes of the number boxes of its
// window (plat::TextBox::setNumberBox), before it reads any of them: the
// first box, in the window's order, that holds a number still being typed
// ("-", ".": "押金输入不完整"), that was emptied because the figure worked
// out for it was too large to hold ("返现金额超出范围"), or that must hold a
// figure and is empty ("折扣不能为空") is named (exclamation, 提示) and the
// save writes nothing: false. Hidden boxes are checked too, so a box the
// operator never sees and whose stored figure the save keeps is no number
// box: the operator could not mend it. True when every number box holds a
// figure the save can take.
bool FiguresReady(const QWidget* window);

// FiguresReady with a check of the save's own besides: a number box holding
// a figure for which `tooLarge` is true is named as too large to hold
// (FigureTooLargeRefusal), in the window's order with the others, and keeps
// its text.
bool FiguresReady(const QWidget* window, const std::function<bool(const plat::TextBox*)>& tooLarge);

// The messages FiguresReady shows for a box named `name` (a caption; a colon
// at its end is left out).
QString FigureBegunRefusal(const QString& name);
QString FigureTooLargeRefusal(const QString& name);
QString FigureEmptyRefusal(const QString& name);

// Shows a failed statement: a plain box (no icon) with the failure's reason
// as the operator reads it (db::FailureReason). A number that cannot be
// stored (db::InvalidNumber) is refused as "输入不合法" (exclamation, 提示)
// instead, as the numeric boxes refuse their input.
void ShowDbFailure(const db::DbError& e);

// The one way a window tells a failed statement with its own failure text:
// `failure` (e.g. "保存失败：", "删除失败：") followed by the reason, as a
// warning (exclamation, 提示); "输入不合法" alone for db::InvalidNumber.
void WarnDbFailure(const QString& failure, const db::DbError& e);

// Whether the failure is a UNIQUE (or primary key) constraint of the table.
bool IsUniqueViolation(const db::DbError& e);

// Runs work; a db::DbError it raises is shown with ShowDbFailure. True when
// the work ran to its end.
bool RunDb(const std::function<void()>& work);

// Runs work; a db::DbError it raises is shown with WarnDbFailure. True when
// the work ran to its end.
bool RunDbOrWarn(const QString& failure, const std::function<void()>& work);

// The current data row of a list grid. When no data row is chosen (the
// current row lies among the title rows) it shows `warning` (exclamation,
// 提示) and returns -1.
int SelectedRow(const plat::Grid* grid, const QString& warning);

// The delete step of the maintenance lists: when `table` still holds the
// record whose `keyColumn` is `key`, asks "确认删除吗?", deletes it and
// removes list row `row`; the row stays when the record is gone already,
// the operator says No or the statement fails (the failure is shown).
// `table` and `keyColumn` are the caller's fixed names, never input.
void DeleteListedRecord(plat::Grid* grid, int row, const QString& table, const QString& keyColumn,
                        const QString& key);

// A list grid column shown from a field of a record.
struct GridField {
  int col;
  const char* field;
};

// Appends a row to a list grid: each of `texts` gets the text of its field
// ("" for Null), each of `ticks` a tick when its field is set (db::Row::flag).
void AppendRecordRow(plat::Grid* grid, const db::Row& record, std::initializer_list<GridField> texts,
                     std::initializer_list<GridField> ticks = {});
// The same for every record of a result, in one step (plat::Grid::Batch):
// the way to fill a list from a query.
void AppendRecordRows(plat::Grid* grid, const std::vector<db::Row>& records,
                      std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks = {});
// The same for the rows of a query, read straight into the grid as they
// come (no rows are kept in between): the way to fill a long list. The rows
// appear after the grid was cut back to `keepRows` rows (its titles, say);
// when the query fails (db::DbError) the grid stays as it was.
void FillFromQuery(plat::Grid* grid, int keepRows, const QString& sql, const QVariantList& params,
                   std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks = {});

// Puts a label and its input side by side into pair column `pair` of a grid
// layout: the label right-aligned in column 2*pair, the input beside it.
void AddLabelled(QGridLayout* grid, int row, int pair, QWidget* label, QWidget* input);

// Puts a figure the program worked out into a box, as the program's own. A
// figure the operator typed there, the same text included, is gone from the
// box's undo history then (an undo would bring back a figure worked out from
// figures that have changed since); a box that already shows the text as
// the program's is left untouched, with its history, so that Ctrl+Y still
// brings back a figure the operator has just taken back.
void ShowWorkedOut(plat::TextBox* box, const QString& text);

// ShowWorkedOut, and runs the box's change handling also when the box
// already held that text, so that what follows the box follows the figures
// it was worked out from again.
void WriteAndRunChange(plat::TextBox* box, const QString& text);

// How a box shows a figure: setText, or the window's own writer of it (a
// commission widens its box for the figure).
using FigureWriter = std::function<void(plat::TextBox*, const QString&)>;

// The rule of a box that shows a figure the window works out from others,
// which the operator may type over, run from the box's Change: an undo of
// the operator's that takes a typed figure back to the text the program put
// there (plat::TextBox::TypedFigureTakenBack) shows what the figures shown
// make now, `figure()`, for that text may be the figure of figures shown
// before. `figure` gives nothing where the box stays as it was taken back
// (it follows no figures now, or the window has emptied it for a figure it
// could not work out and said why). The figure is written, by `write`
// (setText when none), only where the box shows another text (as
// ShowWorkedOut): a box that shows it already keeps its undo history, so
// that Ctrl+Y brings the typed figure back. True when the change took a
// typed figure back (`figure` was asked), false for any other change.
bool ShowWorkedOutIfTakenBack(plat::TextBox* box, const std::function<std::optional<QString>()>& figure,
                              const FigureWriter& write = {});

// The usual button row at the foot of a window: the buttons at the right, in
// the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

// Adds "column = ?" to `clauses` and the text to `params` for each
// (column, text) whose text is not empty, in the order given; texts are
// compared exactly as given. Column names are the caller's own constants.
void AddEqualFilters(QStringList& clauses, QVariantList& params,
                     const std::vector<std::pair<QString, QString>>& filters);

// A grid cell an amount is worked out from (a price, quantity, discount or
// typed commission), or a price typed into a box: a number as a whole (not
// empty) written as the operator writes one (IsPlainDecimal: a pasted "1e5"
// is refused), not negative, and one a stored figure can hold (below 1e13).
bool IsAmountText(const QString& text);
