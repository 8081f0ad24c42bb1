#pragma once
// Figures an older program or a foreign tool left in a row that no posting
// of this program could have stored: no number at all (an infinity, or a
// NaN kept as text) or a number of size kStoredNumberLimit (1e13) or more.
// A window never saves such a figure as if the operator had left a sound
// one in place: the save names it and refuses, writing nothing, and the
// operator mends it by typing a number over it. Nor does a save store a
// typed figure that would be such a figure once stored (HeldAsRead).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Row;
}
class QWidget;
namespace plat {
class TextBox;
}

struct StoredFigure {
  QString column;
  QString text;             // the figure as a refusal names it (StoredFigureText)
  bool outOfRange = false;  // a number of 1e13 or more, rather than none
};

// The stored figure of a column as text: a sound number in its plain form
// (NumText), any other number with up to 15 significant digits ("inf",
// "-inf", "nan", "1e+20"), a text as stored, "" for Null.
QString StoredFigureText(const db::Row& row, const QString& column);

// The first of `columns` whose figure in `row`, read as the program reads it
// (db::Row::num), is not finite or is of size kStoredNumberLimit or more.
// Null, and a text that reads as no number, count as sound.
std::optional<StoredFigure> ForeignFigure(const db::Row& row, const QStringList& columns);

// The refusal of a save that would keep such a figure, naming it by the
// caption of its box (a colon at the caption's end left out):
// "存储的余额（inf）不是有效数字，不能保存", or
// "存储的余额（10000000000000）超出范围，不能保存". Another `outcome`
// takes the place of "不能保存" where something else is refused
// ("不能进货，请先盘点").
QString StoredFigureRefusal(const QString& name, const StoredFigure& figure,
                            const QString& outcome = QStringLiteral("不能保存"));

// The refusal of a save in a window whose own read of its stored figures
// failed (the failure was shown as the window loaded): its boxes hold no
// stored figure, so a save would write empty boxes over every one.
// "存储的<what>未能载入，不能保存，请关闭窗口后重新打开".
QString UnreadFiguresRefusal(const QString& what);

// What a message says of a stored figure a window names as it reads it
// (StoredFigureRefusal's `outcome`): it was not put in its box.
inline const QString kNotLoadedOutcome = QStringLiteral("未载入");

// Puts a stored figure into a number box as a window loads it. A figure no
// posting could have stored is not put there: the box gets `resetText` and
// the operator is told which stored figure it was, by `name`, a caption as
// StoredFigureRefusal takes it (exclamation, 提示):
// "存储的库存量（10000000000000）超出范围，未载入", or
// "存储的每元消费奖励积分（inf）不是有效数字，未载入", where the box's own
// check would say "输入不合法" as if the operator had typed it.
// A window fills its boxes from the stored row itself (re-read by its key),
// never from the texts of a list, which show such a figure as 0 or as a
// text the box refuses.
void ShowStoredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                      const QString& resetText = QString());

// The figure a sale is priced by and cannot go without (a member's
// discount): besides one ForeignFigure finds, a Null or a text that reads as
// no number (empty, blanks, "abc"), which would price the sale at 0. Such a
// figure is named as stored, an empty one (Null, "", blanks) as "空":
// "存储的折扣（空）不是有效数字，未载入".
std::optional<StoredFigure> ForeignOrMissingFigure(const db::Row& row, const QString& column);

// ShowStoredFigure for such a figure: one ForeignOrMissingFigure finds is
// named and not loaded, and NotLoadedRefusal names it until the operator
// enters a figure there.
void ShowRequiredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                        const QString& resetText = QString());

// A column and the name a message gives its figure.
struct StoredColumn {
  QString column;
  QString name;
};

// Empties a number box (to `resetText`) for a stored figure the window
// could not use, as ShowStoredFigure empties one it does not load, but
// without a word: the figure was named where it was read (a price worked
// out from a discount not loaded, say). The box is then left as loaded
// until the operator enters a figure there (LeftAsLoaded), and
// NotLoadedRefusal names the figure by `name`.
void MarkNotLoaded(plat::TextBox* box, const QString& name, const StoredFigure& figure,
                   const QString& resetText = QString());

// Tells the operator, as it is read, of a stored figure no posting could
// have stored that the window will not use: empties `box`, the box that
// would show it or a figure worked out from it, for it (MarkNotLoaded; no
// box: none shows it), then names it, StoredFigureRefusal(name, figure,
// outcome) (exclamation, 提示).
void TellNotLoaded(plat::TextBox* box, const QString& name, const StoredFigure& figure,
                   const QString& outcome = kNotLoadedOutcome, const QString& resetText = QString());

// While a box emptied for a stored figure not loaded is left as loaded (no
// figure entered over it since): the refusal naming that figure by the name
// it was shown with, StoredFigureRefusal(name, figure, outcome), as
// "存储的会员价（inf）不是有效数字，不能结账". nullopt for any other box.
std::optional<QString> NotLoadedRefusal(const plat::TextBox* box, const QString& outcome);

// Puts the sum of stored figures into a box, as ShowStoredFigure puts one
// (a level's 充值次数 and 赠送次数 proposed as one count of uses; Null
// counts as 0). When one of them is no figure a posting could have stored,
// the box gets `resetText` and the first such is named:
// "存储的充值次数（inf）不是有效数字，未载入"; when each is sound but their
// sum cannot be held (kStoredNumberLimit or more), the sum is named:
// "存储的充值次数与赠送次数之和（11000000000000）超出范围，未载入".
void ShowStoredSum(plat::TextBox* box, const db::Row& row, const std::vector<StoredColumn>& parts,
                   const QString& resetText = QString());

// Puts a stored figure into a box the operator cannot see. Such a box is
// never written back by a save, so its figure stays stored as it is and
// never blocks a save: a sound one is shown as stored, any other leaves the
// box empty without a word (the operator could neither see nor mend it).
void ShowHiddenFigure(plat::TextBox* box, const db::Row& row, const QString& column);

// What a save keeps. A window that loaded a stored figure into a box marks
// the text it put there (ShowStoredFigure does so itself); at the save, a box
// left as loaded keeps its stored figure. The save re-reads the stored row
// in its transaction and refuses, naming it, a kept figure no posting could
// have stored (ForeignFigure over KeptColumns): a box emptied because its
// figure could not be loaded is never saved as 0. A box never marked
// (nothing was stored to load) keeps nothing.
//
// A box whose figure was loaded is left as loaded while it shows the text
// it was loaded with. A box emptied because its figure was not loaded is
// left as loaded until the operator enters a figure there: a text the
// operator typed or pasted (plat::TextBox::EditedByOperator) or one put
// there as the operator's (PutTypedFigure) that is not blank. Blanks
// typed there keep it as it was, and a figure typed there is taken even
// when it is the text the box was reset to (a discount's 100).
void MarkLoaded(plat::TextBox* box);
bool LeftAsLoaded(const plat::TextBox* box);

// Puts a figure the operator entered elsewhere into a box, as the
// operator's own (a count from the stock window into the stock box).
void PutTypedFigure(plat::TextBox* box, const QString& text);

// The stored figure a box was emptied for, while the box is left as loaded
// (nothing entered over it since); nullopt for a box whose figure was
// loaded, or that holds a figure the operator entered. Its column is empty.
std::optional<StoredFigure> NotLoadedFigure(const plat::TextBox* box);

// A number box a save writes to a column, with the name a refusal gives it
// (a caption as StoredFigureRefusal takes it), and the rounding the program
// gives the figure stored there as it reads it back (HeldAsRead).
struct FigureBox {
  plat::TextBox* box;
  QString column;
  QString name;
  double (*read)(double) = nullptr;
};

// Whether the figure of `text`, stored and read back, can be held. A save
// stores a figure at 15 significant digits (db::StoredNumber), every window
// shows the stored figure so (NumText) and refuses one of kStoredNumberLimit
// or more (ForeignFigure); `read` is the rounding the postings that use the
// figure give it besides: Money for an amount or a price, Hundredths for
// points or a stock, Tenths for count uses, nullptr for a figure used as
// stored (a rate, minutes, days). "9999999999999.996" cannot be held: it is
// stored as 10000000000000. "9999999999999.99" can; under Tenths it cannot.
bool HeldAsRead(const QString& text, double (*read)(double));

// The check a save that stores the figures of `figures` as typed makes of
// its window's number boxes (FiguresReady): besides, the first box, in the
// window's order, whose figure is not HeldAsRead by its column's rounding is
// named as too large ("充值金额超出范围", exclamation, 提示), keeping its text
// as typed, and the save writes nothing: false.
bool FiguresReadyToStore(const QWidget* window, const std::vector<FigureBox>& figures);

// The columns of `boxes` whose box is left as loaded, in their order.
QStringList KeptColumns(const std::vector<FigureBox>& boxes);

// The refusal of `figure` named by its column's box among `boxes`.
QString StoredFigureRefusal(const std::vector<FigureBox>& boxes, const StoredFigure& figure);

// A column a save writes, with the value the window gives it.
using ColumnValue = std::pair<QString, QVariant>;

// The update of a save that keeps what the operator left as loaded: the
// rows of `table` that `where` picks (its values in `whereParams`; an empty
// `where` picks every row) take each column's value, but a column in `kept`
// (left as loaded, or never shown) keeps its stored value, whatever it is by
// now, a Null one becoming 0 as an empty box saves. Table, columns and
// condition are the caller's own constants, never input. Returns the rows
// changed; throws db::DbError.
int UpdateKeepingLoaded(db::Connection& c, const QString& table, const std::vector<ColumnValue>& values,
                        const QStringList& kept, const QString& where = QString(),
                        const QVariantList& whereParams = {});

// The insert of a save into a table that has no row for it yet: one row of
// `table` with each column's value. Table and columns are the caller's own
// constants, never input. Throws db::DbError.
void InsertColumns(db::Connection& c, const QString& table, const std::vector<ColumnValue>& values);

// A window's own read of the stored figures it shows. A read that fails is
// shown (as RunDb shows a failed statement) and remembered: the window's
// boxes then hold no stored figure, and a save would write them over every
// one, so the save is refused until a later read runs to its end.
class FiguresRead {
public:
  // `what`: the figures as the refusal names them ("系统参数").
  explicit FiguresRead(QString what) : what_(std::move(what)) {}
  // Runs the read. True when it ran to its end; a db::DbError it raises is
  // shown, and remembered until the next read that runs to its end.
  bool Run(const std::function<void()>& read);
  // After a failed read: shows UnreadFiguresRefusal(what) (exclamation, 提示)
  // and returns true, for the save to write nothing. False otherwise.
  bool RefusesSave() const;

private:
  QString what_;
  bool failed_ = false;
};
