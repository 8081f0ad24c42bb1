#pragma once
// What the dated list windows of the statistics and of the card account
// reports share beyond platform/listwindow.h: the list query over a
// journal's indexed blrq range and the grid fill from it, the name lists of
// their filter boxes, right 16 on their export buttons and their layout.
// Each window keeps its controls as named members and one handler per
// control event; the handlers are a line or two over these steps, e.g.
//
//   Com_tj_Click: listRows(cardlists::CardReturns(...), Fields());
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "goods/journal_list.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/listwindow.h"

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

// A dated list window: the range pickers DTPicker1 (from) and DTPicker2 (to)
// and the list VSFlexGrid1 are members of every such window under these
// names; the window creates them in its own order with its other controls.
// The steps below are the frame's, over those three.
class ListWindow : public plat::Form {
  Q_OBJECT
public:
  plat::DTPicker* DTPicker1 = nullptr;
  plat::DTPicker* DTPicker2 = nullptr;
  plat::Grid* VSFlexGrid1 = nullptr;

protected:
  using plat::Form::Form;
  // The pickers' format and default range: from today at 00:00:00, `days`
  // days long.
  void setUpRange(int days = 1, const QString& format = plat::listframe::kDateTimeFormat);
  // The list grid set up with its titles in row 0 (platform/listwindow.h).
  void setUpGrid(const QStringList& titles);
  // listwin::Show over the pickers' range.
  bool listRows(const journal::ListQuery& q, const QStringList& fields,
                const std::vector<std::pair<int, QString>>& ticks = {});
  // The export with the titles written into row 1 (journal::Export).
  bool exportRows(const QStringList& titles, std::initializer_list<int> textColumns);
  // "清除条件": the filters emptied and the default range again.
  void resetFilters(std::initializer_list<QWidget*> filters);
};
