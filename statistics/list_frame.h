#pragma once
// What the dated list windows of the statistics and of the card account
// reports share beyond platform/listwindow.h: the list query over a
// journal's indexed blrq range and the grid fill from it, the name lists of
// their filter boxes, right 16 on their export buttons and their layout.
// Each window keeps its controls as named members and one handler per
// control event; the handlers are a line or two over these steps, e.g.
//
//   Com_tj_Click: listwin::Show(VSFlexGrid1, cardlists::CardReturns(...),
//                               DTPicker1, DTPicker2, Fields());
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "goods/journal_list.h"

class QWidget;
namespace plat {
class ComboBox;
class DTPicker;
class Form;
class Grid;
}  // namespace plat

namespace listwin {

// The rows of `table` whose blrq lies in the range and whose columns equal
// the filter texts that are not empty (texts as typed); a seller that is not
// empty keeps the rows where either seller bears the name.
journal::ListQuery Dated(const QString& table, std::vector<std::pair<QString, QString>> filters,
                         const QString& seller = QString());

// Lists the rows of q over the pickers' range (both ends included) into the
// grid in one sized pass: column 0 the row's identity, column i the text of
// fields[i-1] (empty for Null), each (column, field) of `ticks` ticked where
// the field reads as set. A failing statement is shown and the grid keeps
// what it showed. True when listed.
bool Show(plat::Grid* grid, const journal::ListQuery& q, const plat::DTPicker* from,
          const plat::DTPicker* to, const QStringList& fields,
          const std::vector<std::pair<int, QString>>& ticks = {});

// The filter lists: the first field of every row of `sql` (a fixed
// statement), trimmed, in the order returned, empty ones left out; the box's
// text stays empty. Throws db::DbError.
void FillNames(plat::ComboBox* box, const QString& sql);
void FillLevels(plat::ComboBox* box);     // select jnmc from tblev
void FillStaff(plat::ComboBox* box);      // select ygxm from tbyuangong
void FillOperators(plat::ComboBox* box);  // select caozuoyuan from tbopera

// Disables the buttons, in the order given, when the signed-in operator
// lacks right 16 (导出Excel).
void ApplyExportRight(std::initializer_list<QWidget*> buttons);

// Lays a list window out: the filter rows on top (each a list of label and
// input pairs; an input without label takes a cell of its own, or the whole
// row when it stands alone), the grid taking the room left, the rows of
// `belowGrid` (laid out the same way) under it, and the buttons at the foot,
// preceded by the record count where one is given.
using FilterRow = std::vector<std::pair<QWidget*, QWidget*>>;
void LayOut(plat::Form* form, const std::vector<FilterRow>& filters, plat::Grid* grid,
            std::initializer_list<QWidget*> buttons, QWidget* countLabel = nullptr,
            QWidget* countBox = nullptr, const std::vector<FilterRow>& belowGrid = {});

// A window size given in twips, at 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;
void ResizeTwips(QWidget* w, int widthTwips, int heightTwips);

}  // namespace listwin
