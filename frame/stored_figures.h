#pragma once
// Figures an older program or a foreign tool left in a row that no posting
// of this program could have stored: no number at all (an infinity, or a
// NaN kept as text) or a number of size kStoredNumberLimit (1e13) or more.
// A window never saves such a figure as if the operator had left a sound
// one in place: the save names it and refuses, writing nothing, and the
// operator mends it by typing a number over it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Row;
}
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
// "存储的余额（10000000000000）超出范围，不能保存".
QString StoredFigureRefusal(const QString& name, const StoredFigure& figure);

// Puts a stored figure into a number box as a window loads it. A figure no
// posting could have stored is not put there: the box gets `resetText` and
// the operator is told which stored figure it was, by `name`, a caption as
// StoredFigureRefusal takes it (exclamation, 提示):
// "存储的库存量（10000000000000）超出范围，未载入", or
// "存储的每元消费奖励积分（inf）不是有效数字，未载入", where the box's own
// check would say "输入不合法" as if the operator had typed it.
// From a text as a list shows the figure (a number of 1e13 or more), or from
// the row itself (that, or no number at all).
void ShowStoredFigure(plat::TextBox* box, const QString& name, const QString& text,
                      const QString& resetText = QString());
void ShowStoredFigure(plat::TextBox* box, const QString& name, const db::Row& row, const QString& column,
                      const QString& resetText = QString());

// What a save keeps. A window that loaded a stored figure into a box marks
// the text it put there (ShowStoredFigure does so itself); at the save, a box
// still showing that text is one the operator left as loaded, and its stored
// figure is what the save keeps. The save re-reads the stored row in its
// transaction and refuses, naming it, a kept figure no posting could have
// stored (ForeignFigure over KeptColumns): a box emptied because its figure
// could not be loaded is never saved as 0. A box never marked (nothing was
// stored to load) keeps nothing.
void MarkLoaded(plat::TextBox* box);
bool LeftAsLoaded(const plat::TextBox* box);

// A number box a save writes to a column, with the name a refusal gives it
// (a caption as StoredFigureRefusal takes it).
struct FigureBox {
  plat::TextBox* box;
  QString column;
  QString name;
};

// The columns of `boxes` whose box is left as loaded, in their order.
QStringList KeptColumns(const std::vector<FigureBox>& boxes);

// The refusal of `figure` named by its column's box among `boxes`.
QString StoredFigureRefusal(const std::vector<FigureBox>& boxes, const StoredFigure& figure);
