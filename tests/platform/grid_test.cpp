// The grid: index space of fixed and data rows, the current-row rules, check
// states, editing with BeforeEdit/AfterEdit and the export table.
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/grid.h"
#include "testenv.h"

using plat::Grid;

namespace {

// A list grid of 5 columns (0 hidden) with titles and `n` data rows
// "r<i>c<j>".
std::unique_ptr<Grid> listGrid(int n = 3) {
  auto g = std::make_unique<Grid>();
  g->setCols(5);
  g->setColHidden(0, true);
  g->ApplyListSettings();
  for (int c = 1; c < 5; ++c) g->setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
  for (int r = 1; r <= n; ++r) {
    g->AddItem(QString());
    for (int c = 1; c < 5; ++c) g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
  }
  return g;
}

// Records the grid's events in order.
struct Events {
  QStringList log;
  explicit Events(Grid* g) {
    QObject::connect(g, &Grid::Click, [this] { log << "Click"; });
    QObject::connect(g, &Grid::DblClick, [this] { log << "DblClick"; });
    QObject::connect(g, &Grid::RowColChange, [this, g] { log << QStringLiteral("RowColChange %1,%2").arg(g->Row()).arg(g->Col()); });
    QObject::connect(g, &Grid::RowSelect, [this](int r) { log << QStringLiteral("RowSelect %1").arg(r); });
    QObject::connect(g, &Grid::MouseDown, [this, g](int b, int, int, int) {
      log << QStringLiteral("MouseDown %1 row %2").arg(b).arg(g->Row());
    });
    QObject::connect(g, &Grid::BeforeEdit, [this](int r, int c, bool&) { log << QStringLiteral("BeforeEdit %1,%2").arg(r).arg(c); });
    QObject::connect(g, &Grid::AfterEdit, [this](int r, int c) { log << QStringLiteral("AfterEdit %1,%2").arg(r).arg(c); });
  }
  int count(const QString& prefix) const {
    int n = 0;
    for (const QString& s : log) n += s.startsWith(prefix);
    return n;
  }
};

QString header(Grid* g, int col) {
  return g->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

}  // namespace

TEST(Grid, TitleRowAndDataRowsShareOneIndexSpace) {
  Grid g;
  g.setCols(4);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  g.setTextMatrix(0, 1, "卡号");
  g.AddItem("x\t0012\t张三\textra-ignored\tmore");
  g.AddItem("\tB");
  g.AddItem("\tA", 1);  // inserted before the first data row
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 1), "A");
  EXPECT_EQ(g.TextMatrix(2, 0), "x");
  EXPECT_EQ(g.TextMatrix(2, 1), "0012");
  EXPECT_EQ(g.TextMatrix(2, 3), "extra-ignored");
  EXPECT_EQ(g.TextMatrix(3, 1), "B");
  // The title row is the header of the view, data rows are the model rows.
  EXPECT_EQ(header(&g, 1), "卡号");
  EXPECT_EQ(g.model()->rowCount(), 3);
  EXPECT_EQ(g.model()->index(1, 1).data().toString(), "0012");
  // Out of range: empty reads, ignored writes.
  EXPECT_EQ(g.TextMatrix(9, 1), "");
  EXPECT_EQ(g.TextMatrix(1, 9), "");
  g.setTextMatrix(9, 1, "lost");
  EXPECT_EQ(g.Rows(), 4);

  // Rows = 1 leaves the titles only; growing again gives empty rows.
  g.setRows(1);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 1), "卡号");
  g.setRows(3);
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  EXPECT_EQ(g.model()->rowCount(), 2);

  // Fewer columns cut the rows; more give empty cells.
  g.setCols(2);
  EXPECT_EQ(g.TextMatrix(0, 2), "");
  g.setCols(6);
  EXPECT_EQ(g.TextMatrix(0, 5), "");
  EXPECT_EQ(g.TextMatrix(0, 1), "卡号");

  EXPECT_TRUE(g.RemoveItem(1));
  EXPECT_FALSE(g.RemoveItem(7));
  EXPECT_EQ(g.Rows(), 2);
}

TEST(Grid, ClearEmptiesEveryCellButKeepsTheShape) {
  auto g = listGrid(2);
  g->setCellChecked(1, 2, Grid::Checked);
  g->setCellForeColor(2, 1, Qt::red);
  g->Clear();
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->Cols(), 5);
  EXPECT_EQ(g->TextMatrix(0, 1), "");
  EXPECT_EQ(g->TextMatrix(2, 4), "");
  EXPECT_EQ(g->CellChecked(1, 2), Grid::NoCheck);
  EXPECT_FALSE(g->CellForeColor(2, 1).isValid());
}

TEST(Grid, NoRowIsCurrentUntilTheOperatorChoosesOne) {
  auto g = listGrid(4);
  Events ev(g.get());
  EXPECT_EQ(g->Row(), 0) << "after a fill nothing is chosen";

  g->ClickCell(2, 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(ev.log, (QStringList{"RowColChange 2,3", "RowSelect 2", "MouseDown 1 row 2", "Click"}));

  // Clicking the title row chooses nothing and keeps the choice.
  ev.log.clear();
  g->ClickCell(0, 1);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(ev.count("RowSelect"), 0);

  // An insert above keeps the same record chosen under its new number.
  g->AddItem("\tnew", 1);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->TextMatrix(g->Row(), 1), "r2c1");

  // A removal leaves nothing chosen, whichever row went.
  g->RemoveItem(5);
  EXPECT_EQ(g->Row(), 0);

  // A right press chooses the row under the pointer before MouseDown, so the
  // handler of the popup menu sees it.
  ev.log.clear();
  g->RightPressCell(4, 2);
  EXPECT_EQ(g->Row(), 4);
  EXPECT_EQ(ev.log.last(), "MouseDown 2 row 4");
  EXPECT_EQ(ev.count("Click"), 0);

  // Code may choose a row; a refill drops the choice.
  g->setRow(1);
  EXPECT_EQ(g->Row(), 1);
  g->setRows(1);
  g->AddItem(QString());
  EXPECT_EQ(g->Row(), 0);
  g->setRow(1);
  g->setRow(0);
  EXPECT_EQ(g->Row(), 0);

  // A double click chooses the row and then raises DblClick.
  ev.log.clear();
  g->DoubleClickCell(1, 1);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(ev.log.last(), "DblClick");
}

TEST(Grid, FocusDoesNotChooseARow) {
  auto g = listGrid(3);
  g->resize(400, 200);
  g->show();
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(g.get(), &in);
  EXPECT_EQ(g->Row(), 0);
  EXPECT_FALSE(g->selectionModel()->currentIndex().isValid());
  // The arrow key is the operator's choice.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(g.get(), &down);
  EXPECT_EQ(g->Row(), 1);
  // Typing in a list grid does not jump to a row starting with the letter.
  g->ClickCell(1, 1);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
  QApplication::sendEvent(g.get(), &letter);
  EXPECT_EQ(g->Row(), 1);
}

TEST(Grid, MouseOnTheViewMovesTheCurrentRowAndRaisesTheEvents) {
  auto g = listGrid(3);
  g->resize(500, 300);
  g->show();
  QApplication::processEvents();
  Events ev(g.get());
  const QPoint p = g->visualRect(g->model()->index(1, 2)).center();  // grid row 2
  QMouseEvent press(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &press);
  QApplication::sendEvent(g->viewport(), &release);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(ev.count("Click"), 1);
  EXPECT_EQ(ev.count("MouseDown 1 row 2"), 1);

  const QPoint q = g->visualRect(g->model()->index(2, 1)).center();  // grid row 3
  QMouseEvent right(QEvent::MouseButtonPress, q, g->viewport()->mapToGlobal(q), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &right);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(ev.log.last(), "MouseDown 2 row 3");
}

TEST(Grid, CheckStatesHaveThreeValuesAndOnlyTheOperatorTogglesEditableCells) {
  auto g = listGrid(3);
  g->setColDataType(3, Grid::ColumnType::Boolean);
  // Never set, ticked, unticked, as the cart reads them.
  EXPECT_EQ(g->CellChecked(1, 3), Grid::NoCheck);
  g->setCellChecked(2, 3, Grid::Checked);
  g->setCellChecked(3, 3, Grid::Unchecked);
  EXPECT_EQ(g->CellChecked(2, 3), 1);
  EXPECT_EQ(g->CellChecked(3, 3), 2);
  // A Boolean column shows a box in every data cell, unticked while unset.
  EXPECT_EQ(g->model()->index(0, 3).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
  EXPECT_EQ(g->model()->index(1, 3).data(Qt::CheckStateRole), QVariant(Qt::Checked));
  // Other columns show a box only once a state is set.
  EXPECT_FALSE(g->model()->index(0, 2).data(Qt::CheckStateRole).isValid());
  g->setCellChecked(1, 2, Grid::Unchecked);
  EXPECT_EQ(g->model()->index(0, 2).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));

  // A list grid is not editable: a click chooses the row, the tick stays.
  EXPECT_FALSE(g->ToggleCheck(2, 3));
  EXPECT_EQ(g->CellChecked(2, 3), Grid::Checked);
  EXPECT_EQ(g->Row(), 2);

  g->setEditable(Grid::EditKeyboardMouse);
  struct Case {
    int row;
    int before;
    int after;
  } cases[] = {{1, Grid::NoCheck, Grid::Checked},
               {2, Grid::Checked, Grid::Unchecked},
               {3, Grid::Unchecked, Grid::Checked}};
  for (const Case& c : cases) {
    ASSERT_EQ(g->CellChecked(c.row, 3), c.before);
    EXPECT_TRUE(g->ToggleCheck(c.row, 3)) << "row " << c.row;
    EXPECT_EQ(g->CellChecked(c.row, 3), c.after) << "row " << c.row;
  }
  // Fixed cells are never toggled.
  g->setColDataType(0, Grid::ColumnType::Boolean);
  EXPECT_FALSE(g->ToggleCheck(1, 0));
  EXPECT_FALSE(g->ToggleCheck(0, 3));
  EXPECT_EQ(g->CellChecked(0, 3), Grid::NoCheck);
}

TEST(Grid, ACheckBoxClickRaisesBeforeEditThenAfterEditWithTheNewState) {
  auto g = listGrid(2);
  g->setEditable(Grid::EditKeyboardMouse);
  g->setColDataType(4, Grid::ColumnType::Boolean);
  g->setCellChecked(1, 4, Grid::Unchecked);
  QStringList seen;
  bool refuse = false;
  QObject::connect(g.get(), &Grid::BeforeEdit, [&](int r, int c, bool& cancel) {
    seen << QStringLiteral("before %1,%2 current %3,%4 state %5")
                .arg(r).arg(c).arg(g->Row()).arg(g->Col()).arg(g->CellChecked(r, c));
    cancel = refuse;
  });
  QObject::connect(g.get(), &Grid::AfterEdit, [&](int r, int c) {
    seen << QStringLiteral("after %1,%2 state %3").arg(r).arg(c).arg(g->CellChecked(r, c));
  });

  EXPECT_TRUE(g->ToggleCheck(1, 4));
  EXPECT_EQ(seen, (QStringList{"before 1,4 current 1,4 state 2", "after 1,4 state 1"}));

  seen.clear();
  refuse = true;
  EXPECT_FALSE(g->ToggleCheck(1, 4));
  EXPECT_EQ(g->CellChecked(1, 4), Grid::Checked);
  EXPECT_EQ(seen, (QStringList{"before 1,4 current 1,4 state 1"})) << "no AfterEdit after a cancel";

  // The space bar toggles the current check-box cell as well.
  seen.clear();
  refuse = false;
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(g.get(), &space);
  EXPECT_EQ(g->CellChecked(1, 4), Grid::Unchecked);
  EXPECT_EQ(seen.size(), 2);
}

TEST(Grid, EditingHonoursBeforeEditCancelAndRaisesAfterEdit) {
  auto g = listGrid(2);
  Events ev(g.get());
  // Not editable: nothing happens.
  EXPECT_FALSE(g->EditCell(1, 2, "x"));
  EXPECT_EQ(g->TextMatrix(1, 2), "r1c2");
  EXPECT_TRUE(ev.log.isEmpty());

  g->setEditable(Grid::EditKeyboardMouse);
  // Refuse columns 1 and 2, as the stock entry refuses its fixed columns;
  // the handler reads the current column.
  QObject::connect(g.get(), &Grid::BeforeEdit, [&](int, int, bool& cancel) {
    if (g->Col() <= 2) cancel = true;
  });
  struct Case {
    int col;
    bool accepted;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    ev.log.clear();
    EXPECT_EQ(g->EditCell(2, c.col, "typed"), c.accepted) << "col " << c.col;
    EXPECT_EQ(g->TextMatrix(2, c.col) == "typed", c.accepted) << "col " << c.col;
    EXPECT_EQ(ev.count("AfterEdit 2,"), c.accepted ? 1 : 0) << "col " << c.col;
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), c.col);
  }
  // Fixed cells are never edited.
  EXPECT_FALSE(g->EditCell(0, 3, "t"));
  EXPECT_FALSE(g->EditCell(1, 0, "t"));
  EXPECT_EQ(g->TextMatrix(0, 3), "T3");
}

TEST(Grid, DropDownListsOfferOnlyTheirEntries) {
  auto g = listGrid(1);
  g->setEditable(Grid::EditKeyboardMouse);
  g->setColComboList(3, "张三|李四");
  g->setColComboList(4, "|甲|乙");  // a list that also takes typed text
  Events ev(g.get());
  EXPECT_FALSE(g->ChooseFromList(1, 3, "王五"));
  EXPECT_FALSE(g->EditCell(1, 3, "王五"));
  EXPECT_EQ(ev.log, QStringList{}) << "an entry that is not offered raises nothing";
  EXPECT_TRUE(g->ChooseFromList(1, 3, "李四"));
  EXPECT_EQ(g->TextMatrix(1, 3), "李四");
  EXPECT_EQ(ev.count("AfterEdit 1,3"), 1);
  EXPECT_TRUE(g->EditCell(1, 4, "丙"));
  EXPECT_EQ(g->TextMatrix(1, 4), "丙");
  EXPECT_FALSE(g->ChooseFromList(1, 2, "x")) << "column without a list";
}

// A list column that also takes typed text keeps the text as typed, key by
// key in an active window: no completion to a longer entry, and no entry
// chosen because it matches the typed text in another letter case.
TEST(Grid, ATypedCellOfAListColumnStaysAsTyped) {
  auto g = listGrid(2);
  g->setEditable(Grid::EditKeyboardMouse);
  g->setColComboList(4, "|王芳芳|王芳|Abc|abcd");
  g->resize(500, 300);
  testenv::Activate(g.get());
  struct Case {
    const char* typed;
    int leaveBy;  // Qt::Key_Return, or 0: the keyboard moves to the grid
  } const cases[] = {{"王芳", Qt::Key_Return}, {"王芳", 0}, {"abc", Qt::Key_Return}, {"ab", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g->setTextMatrix(1, 4, QStringLiteral("r1c4"));
    g->edit(g->model()->index(0, 4));  // grid row 1, column 4
    auto* combo = g->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QString());
    testenv::TypeKeys(combo, QString::fromUtf8(c.typed));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.typed));
    if (c.leaveBy)
      testenv::PressKeyHere(c.leaveBy);
    else
      g->setFocus();
    testenv::Pump();
    EXPECT_EQ(g->TextMatrix(1, 4), QString::fromUtf8(c.typed));
  }
}

TEST(Grid, ASellerChoiceIsTakenBackWithDeleteThroughBeforeEditAndAfterEdit) {
  auto g = listGrid(1);
  g->setColComboList(3, Grid::BuildComboList({"张三", "", "A|B", "李四"}));
  EXPECT_EQ(g->ColComboList(3), "张三|李四") << "empty entries and entries holding | are left out";
  g->setTextMatrix(1, 3, "张三");
  g->setTextMatrix(1, 2, "text");
  Events ev(g.get());
  EXPECT_FALSE(g->ClearCell(1, 3)) << "a grid that is not editable";
  g->setEditable(Grid::EditKeyboardMouse);
  bool refuse = true;
  QObject::connect(g.get(), &Grid::BeforeEdit, [&](int, int, bool& cancel) { cancel = refuse; });
  EXPECT_FALSE(g->ClearCell(1, 3));
  EXPECT_EQ(g->TextMatrix(1, 3), "张三") << "BeforeEdit cancelled";
  refuse = false;
  EXPECT_FALSE(g->ClearCell(1, 2)) << "a column without a list is emptied in its editor";
  EXPECT_FALSE(g->ClearCell(0, 3)) << "a title cell";

  // The keys, on the current cell, as the operator presses them.
  struct Case {
    int col;
    Qt::Key key;
    QString left;  // the cell afterwards
    int afterEdits;
  } cases[] = {{3, Qt::Key_Delete, "", 1},
               {3, Qt::Key_Backspace, "", 1},
               {2, Qt::Key_Delete, "text", 0}};
  for (const Case& c : cases) {
    g->setTextMatrix(1, 3, "李四");
    g->setRow(1);
    g->setCol(c.col);
    ev.log.clear();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(g.get(), &press);
    EXPECT_EQ(g->TextMatrix(1, c.col), c.left) << "col " << c.col << " key " << c.key;
    EXPECT_EQ(ev.count("AfterEdit 1,"), c.afterEdits) << "col " << c.col << " key " << c.key;
    EXPECT_EQ(ev.count("BeforeEdit 1,"), c.afterEdits) << "col " << c.col << " key " << c.key;
  }
}

TEST(Grid, TheViewsEditorsGoThroughBeforeEditAndAfterEdit) {
  auto g = listGrid(2);
  g->setEditable(Grid::EditKeyboardMouse);
  g->setColComboList(4, "张三|李四");
  g->resize(500, 300);
  g->show();
  QApplication::processEvents();
  Events ev(g.get());
  bool refuse = false;
  QObject::connect(g.get(), &Grid::BeforeEdit, [&](int, int, bool& cancel) { cancel = refuse; });

  // A text editor: typed text confirmed with Enter.
  g->edit(g->model()->index(0, 2));  // grid row 1, column 2
  auto* editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(g->Row(), 1);
  editor->setText("7.5");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  EXPECT_EQ(g->TextMatrix(1, 2), "7.5");
  EXPECT_EQ(ev.log.filter("Edit"), (QStringList{"BeforeEdit 1,2", "AfterEdit 1,2"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A drop-down list: choosing an entry ends the edit.
  ev.log.clear();
  g->edit(g->model()->index(1, 4));  // grid row 2, column 4
  auto* combo = g->viewport()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(g->TextMatrix(2, 4), "李四");
  EXPECT_EQ(ev.log.filter("Edit"), (QStringList{"BeforeEdit 2,4", "AfterEdit 2,4"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A cancelled edit opens no editor.
  ev.log.clear();
  refuse = true;
  g->edit(g->model()->index(0, 3));
  EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(ev.log.filter("Edit"), (QStringList{"BeforeEdit 1,3"}));
}

// EndEdit ends an open edit as Enter does: the cell takes the typed text
// (or the entry the drop-down shows) and AfterEdit follows; EndEditsIn does
// it for every grid inside a widget; with no edit open nothing happens.
TEST(Grid, EndEditEndsAnOpenEditAsEnterDoes) {
  QWidget holder;
  auto* g = new Grid(&holder);
  auto* other = new Grid(&holder);
  for (Grid* x : {g, other}) {
    x->setCols(5);
    x->setRows(3);
    x->setTextMatrix(1, 2, "r1c2");
    x->setEditable(Grid::EditKeyboardMouse);
    x->setColComboList(4, "张三|李四");
    x->setGeometry(0, x == g ? 0 : 200, 500, 180);
  }
  holder.resize(500, 400);
  holder.show();
  QApplication::processEvents();
  Events ev(g);

  g->EndEdit();
  Grid::EndEditsIn(&holder);
  EXPECT_TRUE(ev.log.filter("Edit").isEmpty());

  // Text typed into the editor and left there.
  g->edit(g->model()->index(0, 2));
  auto* editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("7.5");
  EXPECT_EQ(g->TextMatrix(1, 2), "r1c2");
  g->EndEdit();
  EXPECT_EQ(g->TextMatrix(1, 2), "7.5");
  EXPECT_EQ(ev.log.filter("Edit"), (QStringList{"BeforeEdit 1,2", "AfterEdit 1,2"}));
  EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);
  g->EndEdit();
  EXPECT_EQ(ev.log.filter("Edit").size(), 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // An entry shown in an open drop-down, and a text in the other grid: both
  // taken by EndEditsIn.
  ev.log.clear();
  g->edit(g->model()->index(1, 4));
  auto* combo = g->viewport()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  other->edit(other->model()->index(0, 2));
  auto* otherEditor = other->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(otherEditor, nullptr);
  otherEditor->setText("8");
  Grid::EndEditsIn(&holder);
  EXPECT_EQ(g->TextMatrix(2, 4), "李四");
  EXPECT_EQ(ev.log.filter("Edit"), (QStringList{"BeforeEdit 2,4", "AfterEdit 2,4"}));
  EXPECT_EQ(other->TextMatrix(1, 2), "8");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Grid, ColumnsHiddenWidthsAndTypes) {
  auto g = listGrid(1);
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_TRUE(g->isColumnHidden(0));
  g->setColWidth(1, 3000);
  EXPECT_EQ(g->ColWidth(1), 3000);
  EXPECT_EQ(g->columnWidth(1), 3000 * g->logicalDpiX() / 1440);
  // A width given to a hidden column applies once it is shown.
  g->setColWidth(0, 1500);
  g->setColHidden(0, false);
  EXPECT_EQ(g->columnWidth(0), 1500 * g->logicalDpiX() / 1440);
  // Column settings survive a change of the fixed rows (a model reset).
  g->setColHidden(2, true);
  g->setFixedRows(0);
  g->setFixedRows(1);
  EXPECT_TRUE(g->isColumnHidden(2));
  EXPECT_EQ(g->columnWidth(1), 3000 * g->logicalDpiX() / 1440);
  EXPECT_EQ(g->ColDataType(3), Grid::ColumnType::General);
  g->setColDataType(3, Grid::ColumnType::Text);
  EXPECT_EQ(g->ColDataType(3), Grid::ColumnType::Text);
  // The list settings: whole rows, resizable columns.
  EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
  Grid plain;
  EXPECT_EQ(plain.horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
}

TEST(Grid, AlignmentAndColoursOfCellsAndRows) {
  auto g = listGrid(2);
  g->setTextMatrix(1, 2, "12.50");
  auto align = [&](int r, int c) {
    return Qt::Alignment(g->model()->index(r - 1, c).data(Qt::TextAlignmentRole).toInt());
  };
  // General alignment: numbers right, text left.
  EXPECT_TRUE(align(1, 2) & Qt::AlignRight);
  EXPECT_TRUE(align(1, 1) & Qt::AlignLeft);
  g->setCellAlignment(1, 1, Qt::AlignCenter);
  EXPECT_TRUE(align(1, 1) & Qt::AlignHCenter);
  // Title cells are centred through the same call.
  g->setCellAlignment(0, 3, Qt::AlignCenter);
  EXPECT_TRUE(Qt::Alignment(g->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
              Qt::AlignHCenter);
  EXPECT_FALSE(Qt::Alignment(g->model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHCenter);
  // A block of title cells at once, corners in either order (the cart
  // centres its titles over columns 3 to 5 and 7 to 8); a block reaching
  // past the grid is cut to it.
  g->setCellAlignment(0, 4, 0, 2, Qt::AlignCenter);
  for (int c = 1; c <= 4; ++c)
    EXPECT_EQ(g->CellAlignment(0, c) == Qt::AlignCenter, c >= 2) << "title " << c;
  g->setCellAlignment(2, 3, 9, 9, Qt::AlignRight);
  EXPECT_EQ(g->CellAlignment(2, 3), Qt::AlignRight);
  EXPECT_EQ(g->CellAlignment(2, 4), Qt::AlignRight);
  EXPECT_EQ(g->CellAlignment(2, 2), Qt::Alignment());
  EXPECT_EQ(g->CellAlignment(1, 3), Qt::Alignment()) << "a row above the block";

  const QColor red(230, 0, 0);
  g->setCellForeColor(2, 1, red);
  EXPECT_EQ(g->CellForeColor(2, 1), red);
  EXPECT_EQ(g->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), red);
  EXPECT_FALSE(g->model()->index(1, 2).data(Qt::ForegroundRole).isValid());
  const QColor orange(255, 224, 192);
  g->setRowBackColor(1, orange);
  EXPECT_EQ(g->CellBackColor(1, 4), orange);
  g->setCellBackColor(1, 4, Qt::white);
  EXPECT_EQ(g->CellBackColor(1, 4), QColor(Qt::white));
  EXPECT_EQ(g->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), orange);
}

TEST(Grid, ExportTakesTheTitleRowAndShownColumns) {
  auto g = listGrid(2);
  g->setColHidden(3, true);
  g->setColDataType(2, Grid::ColumnType::Text);
  g->setColDataType(4, Grid::ColumnType::Boolean);
  g->setCellChecked(1, 4, Grid::Checked);
  g->setCellChecked(2, 4, Grid::Unchecked);
  g->setTextMatrix(2, 2, "0012");
  g->setTextMatrix(2, 4, "");

  std::vector<std::vector<QString>> cells;
  std::vector<plat::ExcelColumn> cols;
  g->ExportTable(&cells, &cols);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], (std::vector<QString>{"T1", "T2", "T4"}));
  EXPECT_EQ(cells[1], (std::vector<QString>{"r1c1", "r1c2", "r1c4"}));
  EXPECT_EQ(cells[2], (std::vector<QString>{"r2c1", "0012", "否"}));
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_FALSE(cols[0].textTyped);
  EXPECT_TRUE(cols[1].textTyped);
  g->setTextMatrix(1, 4, "");
  g->ExportTable(&cells, &cols);
  EXPECT_EQ(cells[1][2], "是");

  QTemporaryDir dir;
  const QString path = dir.filePath("out.xls");
  QString error;
  ASSERT_TRUE(g->SaveExcel97(path, &error)) << error.toStdString();
  EXPECT_GT(QFileInfo(path).size(), 0);
  EXPECT_FALSE(g->SaveExcel97(dir.filePath("missing/out.xls"), &error));
  EXPECT_FALSE(error.isEmpty());
}
