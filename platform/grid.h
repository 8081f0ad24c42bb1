#pragma once
// The grid of every list, cart and report window: a table of texts addressed
// by (row, column), with fixed title rows and columns in the same index space
// as the data.
//
//  - Rows/Cols count every row and column, the fixed ones included. Row 0 is
//    the title row of the usual grid (FixedRows 1): it is shown as the column
//    header but read and written with TextMatrix like any other row. Setting
//    Rows to FixedRows leaves the titles only.
//  - Every cell holds text. A cell also has a check state: 0 never set,
//    1 ticked (Checked), 2 not ticked (Unchecked). A Boolean column shows a
//    check box in each of its data cells (unticked while the state is 0); a
//    cell of another column shows one once its state was set.
//  - The current cell (Row, Col): after a fill (Rows set down to FixedRows) or
//    a RemoveItem no data row is current and Row returns 0 (-1 when the grid
//    has no fixed row), so "Row() < FixedRows()" means nothing is chosen. The
//    operator chooses a row by clicking it, moving with the keys, or pressing
//    the right button over it; code may set Row.
//  - Editing (Editable not EditNone): a double click, F2 or typing opens the
//    current cell's editor, a click or the space bar toggles a check-box cell,
//    and a column with a ColComboList opens a drop-down list. Delete or
//    Backspace on a current cell of a list column (no editor open) empties
//    it: the way to take a choice back (a seller chosen by mistake). Each
//    edit first raises BeforeEdit(row, col, cancel) with the edited cell made
//    current; setting cancel leaves the cell as it is. When the edit ends
//    (typed text confirmed or abandoned, check box toggled, entry chosen,
//    list cell emptied) AfterEdit(row, col) follows. Fixed cells are never
//    edited.
//  - Every edit raises exactly one AfterEdit, for the cell it edited, and
//    it runs before anything else happens to the grid: the next cell's
//    edit opens (Tab, Shift+Tab) only after it, with its own BeforeEdit and
//    its own AfterEdit later. A cell being typed into holds its old text
//    until its edit ends: Enter, Tab, Shift+Tab, a click elsewhere or the
//    keyboard moving away puts the typed text in it and raises AfterEdit.
//    Rows added, removed or refilled (AddItem, RemoveItem, setRows, a
//    Batch commit, Clear, setCols, setFixedRows) end an open edit so first.
//  - Inside AfterEdit, EditOldText and EditOldChecked give what the edited
//    cell held when its edit opened, and RefuseEdit refuses the figure: the
//    cell takes back what it held, and the act that ended the edit does not
//    happen: Tab and Shift+Tab leave the keyboard on the refused cell, a
//    mouse press that took the keyboard from the editor is not taken (no
//    button pressed, no other cell chosen) and the keyboard comes back to
//    the cell, and EndEdit returns false so that its caller stops.
//  - A window reads its cells (to save, book or print) only after an open
//    edit has ended so: EndEdit ends it as Enter does. The window base does
//    it for every grid of a window as the window unloads, before
//    Form_Unload (its 关闭, its close box, Alt+F4, the close key of an inner
//    window, the main window's exit), a command button for its window
//    before it raises Click, and a KeyUpWatcher for its window before
//    KeyUp; each of them stops (the window stays open, no Click, no KeyUp)
//    when the edit is refused. A window that reads its cells on any other
//    event calls EndEdit first and stops when it returns false.
//  - While AfterEdit runs, the window that holds the grid (and every window
//    around it) is not deleted, even when something unloads it meanwhile: it
//    goes once the handler has returned.
//  - Widths are in twips (1440 to the inch: 15 to a pixel at 96 dpi).
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <memory>
#include <optional>
#include <vector>

#include "platform/excel.h"

namespace plat {

class GridModel;
struct GridRow;
class TextStore;

class Grid : public QTableView {
  Q_OBJECT
public:
  enum Check { NoCheck = 0, Checked = 1, Unchecked = 2 };
  // General: left-aligned text, right-aligned numbers; Text: kept as text on
  // export (card numbers, dates); Boolean: a check-box column.
  enum class ColumnType { General, Text, Boolean };
  enum EditMode { EditNone = 0, EditKeyboard = 1, EditKeyboardMouse = 2 };

  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // --- shape -------------------------------------------------------------
  int Rows() const;
  void setRows(int rows);
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  // --- cells -------------------------------------------------------------
  // Out-of-range reads give "" (or 0); out-of-range writes are ignored.
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  int CellChecked(int row, int col) const;
  void setCellChecked(int row, int col, int state);
  // An empty alignment is the general one (text left, numbers right).
  Qt::Alignment CellAlignment(int row, int col) const;
  void setCellAlignment(int row, int col, Qt::Alignment a);
  // The same alignment for every cell of the block (row1, col1)-(row2, col2),
  // corners in either order.
  void setCellAlignment(int row1, int col1, int row2, int col2, Qt::Alignment a);
  // An invalid colour means the grid's default.
  QColor CellForeColor(int row, int col) const;
  void setCellForeColor(int row, int col, const QColor& c);
  QColor CellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& c);
  void setRowForeColor(int row, const QColor& c);
  void setRowBackColor(int row, const QColor& c);
  // Background of every cell, of the empty area and of alternate rows.
  void setBackColor(const QColor& c);

  // --- columns -------------------------------------------------------------
  bool ColHidden(int col) const;
  void setColHidden(int col, bool hidden);
  int ColWidth(int col) const;  // twips
  void setColWidth(int col, int twips);
  // Whether the grid asks for the width that shows its shown columns whole
  // beside a vertical scroll bar, rather than Qt's default width. A window
  // inside the main window opens at the size its controls ask for, as far
  // as the area has room, so such a list opens showing every column.
  void setWidthShowsColumns(bool on);
  QSize sizeHint() const override;
  ColumnType ColDataType(int col) const;
  void setColDataType(int col, ColumnType type);
  // Entries separated by "|" ("甲|乙|丙"): the cells of the column are edited
  // by choosing one of them. A list starting with "|" also takes typed text.
  // Empty: plain text editing.
  QString ColComboList(int col) const;
  void setColComboList(int col, const QString& list);
  // A drop-down list of `entries` in their order, for setColComboList. An
  // entry holding "|" cannot be offered whole and is left out; so is an
  // empty one.
  static QString BuildComboList(const QStringList& entries);
  Qt::Alignment ColAlignment(int col) const;
  void setColAlignment(int col, Qt::Alignment a);

  // --- rows ----------------------------------------------------------------
  // Appends a row (or inserts it before `index`), its columns from column 0
  // filled from the tab-separated fields of `item`.
  void AddItem(const QString& item = QString(), int index = -1);
  // Appends many rows at the end in one step: the same as AddItem() and then
  // setTextMatrix / setCellChecked(..., Checked) on each new row, but the
  // view hears of the rows once, at commit, and their texts are kept packed,
  // so that a list of 100,000 rows fills and clears in a few milliseconds.
  // Use it for every list filled from a query:
  //
  //   plat::Grid::Batch add(grid);
  //   for (const db::Row& r : rows) {
  //     add.setText(1, r.text("kh"));
  //     if (r.flag("bxcs")) add.setChecked(5);
  //     add.endRow();
  //   }
  //   add.commit();  // or let it go out of scope
  //
  // The rows appear (Rows(), TextMatrix) at commit; until then the grid may
  // still change (a list may be emptied just before the commit, once its new
  // rows were read). A batch left by an exception drops its rows. A cell
  // written later is stored as usual.
  class Batch {
  public:
    explicit Batch(Grid* grid);
    ~Batch();  // commits
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // The text of a cell of the row being built (outside the grid: ignored).
    void setText(int col, const QString& text);
    // Ticks a cell of the row being built.
    void setChecked(int col);
    // Ends the row being built (an untouched row is an empty row).
    void endRow();
    // Appends the rows ended so far (and a row begun but not ended).
    void commit();

  private:
    Grid* grid_;
    std::vector<QString> cells_;
    int used_ = 0;  // columns 0 .. used_-1 of the row being built
    std::vector<int> ticked_;
    std::vector<GridRow> rows_;
    std::unique_ptr<TextStore> store_;
    int exceptions_;
  };

  // Removes a row; false when out of range. No data row is current after it.
  bool RemoveItem(int row);
  // Empties every cell (texts, check states, colours, alignment), the fixed
  // ones included; rows and columns stay.
  void Clear();

  // --- an open edit -------------------------------------------------------
  // Ends the open cell edit as Enter ends it: the cell takes the text typed
  // (or the entry a drop-down shows) and AfterEdit follows. False when that
  // AfterEdit refused the figure (RefuseEdit); true otherwise, also when no
  // edit is open.
  bool EndEdit();
  // EndEdit for every grid inside `w` (w itself included); false when any
  // of them refused.
  static bool EndEditsIn(QWidget* w);
  // While AfterEdit runs: the text and the check state the edited cell held
  // when its edit opened ("" and NoCheck outside AfterEdit).
  QString EditOldText() const;
  int EditOldChecked() const;
  // While AfterEdit runs: refuses the edit. The edited cell takes back the
  // text and check state it held when its edit opened, and the act that
  // ended the edit does not happen (see above). Nothing outside AfterEdit.
  void RefuseEdit();
  // Whether the edit whose AfterEdit runs now was refused.
  bool EditRefused() const;

  // --- current cell --------------------------------------------------------
  int Row() const;
  void setRow(int row);  // a row below FixedRows: none current
  int Col() const;
  void setCol(int col);

  // --- behaviour -----------------------------------------------------------
  int Editable() const { return editMode_; }
  void setEditable(int mode);
  // Whole rows highlighted (the default) or single cells.
  void setSelectionByRow(bool on);
  bool SelectionByRow() const { return byRow_; }
  // The operator may drag column borders (off by default).
  void setAllowUserResizing(bool on);
  bool AllowUserResizing() const { return resizing_; }
  // The two display settings every list grid receives at load: selection by
  // whole rows and column widths that the operator may drag.
  void ApplyListSettings();

  // Saves the grid as an Excel 97 workbook: every row, the fixed title rows
  // included, and every column that is not hidden. A check-box cell without
  // text is written "是" when ticked, "否" when unticked, empty when never
  // set. Text-typed columns stay text. False with *error on failure.
  bool SaveExcel97(const QString& path, QString* error = nullptr) const;
  // The same with exactly the columns given, in that order, hidden or not
  // (an export that names its columns); columns outside the grid are left
  // out.
  bool SaveExcel97(const QString& path, const std::vector<int>& columns, QString* error = nullptr) const;
  // The table SaveExcel97 writes (all columns shown, or `columns` when given).
  void ExportTable(std::vector<std::vector<QString>>* cells, std::vector<ExcelColumn>* cols) const;
  void ExportTable(std::vector<std::vector<QString>>* cells, std::vector<ExcelColumn>* cols,
                   const std::vector<int>& columns) const;

  // --- what the operator does, for tests -----------------------------------
  // A left click on a cell: an open edit ends first (nothing more when it is
  // refused), a data cell becomes current (RowColChange, RowSelect),
  // MouseDown(1,...), a check-box cell of an editable grid is toggled
  // (BeforeEdit, AfterEdit), then Click. A click on a fixed row changes no
  // current cell.
  void ClickCell(int row, int col);
  // ClickCell followed by DblClick.
  void DoubleClickCell(int row, int col);
  // A right-button press: the data row under the pointer becomes current,
  // then MouseDown(2, 0, x, y).
  void RightPressCell(int row, int col);
  // Types `text` into a cell (in a column with a drop-down list: chooses it).
  // False when the grid or cell is not editable, the entry is not offered or
  // BeforeEdit cancelled.
  bool EditCell(int row, int col, const QString& text);
  // Clicks a check-box cell of an editable grid; false when nothing toggled.
  bool ToggleCheck(int row, int col);
  // Chooses an entry of the column's drop-down list.
  bool ChooseFromList(int row, int col, const QString& text);
  // Empties a cell of a drop-down list column as the Delete key does
  // (BeforeEdit, AfterEdit). False when the cell cannot be edited, its column
  // has no list or BeforeEdit cancelled.
  bool ClearCell(int row, int col);

signals:
  void Click();
  void DblClick();
  // The current row or column changed (by the operator or by code).
  void RowColChange();
  // A data row became the current row.
  void RowSelect(int row);
  // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt;
  // x, y: pixels in the grid's viewport.
  void MouseDown(int button, int shift, int x, int y);
  void BeforeEdit(int row, int col, bool& cancel);
  void AfterEdit(int row, int col);

public:
  using QTableView::edit;

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Watches the open editor's keyboard (EditSession::leftByMouse).
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Typing never jumps to a row that starts with the letters typed.
  void keyboardSearch(const QString&) override {}

private:
  friend class GridModel;
  friend class GridDelegate;
  struct ColProps {
    bool hidden = false;
    int widthTwips = -1;
    ColumnType type = ColumnType::General;
    QString comboList;
    Qt::Alignment align;
  };

  // Whether (row, col) is a cell of the grid, fixed rows and columns included.
  bool hasCell(int row, int col) const;
  bool isCheckCell(int row, int col) const;
  bool isEditableCell(int row, int col) const;
  QStringList comboEntries(int col, bool* typed = nullptr) const;
  int twipsToPixels(int twips) const;
  // The columns that are not hidden, in order.
  std::vector<int> shownColumns() const;
  // The columns of `columns` that lie in the grid.
  std::vector<int> gridColumns(const std::vector<int>& columns) const;
  int pixelsToTwips(int px) const;
  void applyColumns();
  void applyEditMode();
  void applySelectionMode();
  void syncView();
  void makeCurrent(int row, int col);
  void onViewCurrentChanged(const QModelIndex& current);
  bool operatorToggle(int row, int col);
  bool operatorSetText(int row, int col, const QString& text);
  QPoint cellCentre(int row, int col) const;

  // One cell edit, from its BeforeEdit to the end of its AfterEdit.
  struct EditSession {
    int row = -1;
    int col = -1;
    QString oldText;
    int oldCheck = NoCheck;
    QPointer<QWidget> editor;  // the open editor; none for a toggle or a choice made by code
    bool leftByMouse = false;  // the editor lost the keyboard to a mouse press
    bool refused = false;
  };
  EditSession beginSession(int row, int col) const;
  // Closes the open editor (ours or not) and raises its AfterEdit, then
  // moves on for Tab and Shift+Tab; false when the AfterEdit refused.
  bool closeOpenEdit(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
  // Raises AfterEdit for the session; false when it refused the edit.
  bool finishEdit(EditSession& s);
  // Opens the next or previous cell's edit, as Tab and Shift+Tab do.
  void moveOn(QAbstractItemDelegate::EndEditHint hint);

  GridModel* model_;
  std::vector<ColProps> colProps_;
  bool widthShowsColumns_ = false;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int curRow_ = -1;  // grid row, -1: none
  int curCol_ = 1;
  int editMode_ = EditNone;
  bool byRow_ = true;
  bool resizing_ = false;
  bool syncing_ = false;
  std::optional<EditSession> open_;  // the edit whose editor is open
  EditSession* ending_ = nullptr;     // the edit whose AfterEdit runs
  QPersistentModelIndex pressIndex_;
};

}  // namespace plat
