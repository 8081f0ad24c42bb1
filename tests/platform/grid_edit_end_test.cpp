// How a cell edit ends, with the operator's real keys and clicks: each edit
// raises one AfterEdit, for the cell typed into, before the keyboard moves
// on (Tab, Shift+Tab) or the rows change; a refused figure goes back and
// stops what ended its edit.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/grid.h"
#include "testenv.h"

using plat::Grid;

namespace {

// A window of its own with an editable grid of 3 data rows and 4 data
// columns ("r<i>c<j>"; column 3 cannot be edited) and a text box beside it.
// AfterEdit logs the cell, what it held and what it holds, and refuses the
// text "bad".
class EditWindow : public QWidget {
public:
  EditWindow() {
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setCols(5);
    grid->setRows(4);
    for (int r = 1; r < 4; ++r)
      for (int c = 1; c < 5; ++c) grid->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    grid->setEditable(Grid::EditKeyboardMouse);
    grid->setGeometry(0, 0, 460, 160);
    box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1"));
    box->setGeometry(0, 170, 200, 24);
    resize(480, 200);
    QObject::connect(grid, &Grid::BeforeEdit, grid, [this](int r, int c, bool& cancel) {
      log << QStringLiteral("Before %1,%2").arg(r).arg(c);
      cancel = c == 3;
    });
    QObject::connect(grid, &Grid::AfterEdit, grid, [this](int r, int c) {
      log << QStringLiteral("After %1,%2 %3>%4 rows %5")
                 .arg(r)
                 .arg(c)
                 .arg(grid->EditOldText(), grid->TextMatrix(r, c))
                 .arg(grid->Rows());
      if (grid->TextMatrix(r, c) == QLatin1String("bad")) grid->RefuseEdit();
    });
    QObject::connect(grid, &Grid::MouseDown, grid, [this](int, int, int, int) { log << QStringLiteral("MouseDown"); });
    QObject::connect(grid, &Grid::Click, grid, [this] { log << QStringLiteral("Click"); });
  }
  QString current() const { return QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col()); }
  Grid* grid;
  QLineEdit* box;
  QStringList log;
};

// Types into a cell as the operator does: clicked, F2, the keys. The log
// starts with the edit.
void TypeInto(EditWindow& w, int row, int col, const QString& text) {
  testenv::TypeIntoCell(w.grid, row, col, text);
  w.log.removeAll(QStringLiteral("MouseDown"));
  w.log.removeAll(QStringLiteral("Click"));
}

// A click of the mouse on a cell of the grid.
void ClickOnCell(Grid* g, int row, int col) {
  const QRect r = g->visualRect(g->model()->index(row - g->FixedRows(), col));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  testenv::Pump();
}

// TypeInto with the first step, then the keys of the others.
void Steps(EditWindow& w, int row, int col, const QStringList& steps) {
  TypeInto(w, row, col, steps.first());
  testenv::KeysAlongCells(steps.mid(1));
}

// Each edit's AfterEdit is its own and comes before the next edit's
// BeforeEdit, whichever way the edit ended; what the grid holds after each
// AfterEdit is what its editor showed.
TEST(GridEditEnd, EachEditRaisesOneAfterEditForItsOwnCellHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void(EditWindow&)> steps;
    QStringList log;
    QString current;  // the current cell after the steps, with no edit open
  };
  const Case cases[] = {
      {"Enter",
       [](EditWindow& w) { Steps(w, 1, 1, {"7", "Enter"}); },
       {"Before 1,1", "After 1,1 r1c1>7 rows 4"},
       "1,1"},
      {"Tab, then Enter in the next cell",
       [](EditWindow& w) { Steps(w, 1, 1, {"7", "Tab", "8", "Enter"}); },
       {"Before 1,1", "After 1,1 r1c1>7 rows 4", "Before 1,2", "After 1,2 r1c2>8 rows 4"},
       "1,2"},
      {"Shift+Tab, then left open and ended by EndEdit",
       [](EditWindow& w) {
         Steps(w, 2, 2, {"7", "Shift+Tab", "8"});
         EXPECT_TRUE(w.grid->EndEdit());
       },
       {"Before 2,2", "After 2,2 r2c2>7 rows 4", "Before 2,1", "After 2,1 r2c1>8 rows 4"},
       "2,1"},
      {"Tab twice: the second from a cell left unchanged",
       [](EditWindow& w) { Steps(w, 1, 1, {"7", "Tab", "Tab"}); },
       {"Before 1,1", "After 1,1 r1c1>7 rows 4", "Before 1,2", "After 1,2 r1c2>r1c2 rows 4", "Before 1,3"},
       "1,3"},
      {"a click on another cell",
       [](EditWindow& w) {
         TypeInto(w, 1, 1, "7");
         ClickOnCell(w.grid, 3, 4);
       },
       {"Before 1,1", "After 1,1 r1c1>7 rows 4", "MouseDown", "Click"},
       "3,4"},
      {"a click into the box beside",
       [](EditWindow& w) {
         TypeInto(w, 1, 1, "7");
         QTest::mouseClick(w.box, Qt::LeftButton);
         testenv::Pump();
         EXPECT_EQ(QApplication::focusWidget(), w.box);
       },
       {"Before 1,1", "After 1,1 r1c1>7 rows 4"},
       "1,1"},
      {"a row added by the program",
       [](EditWindow& w) {
         TypeInto(w, 2, 1, "7");
         w.grid->AddItem(QStringLiteral("\tnew"), 1);
         EXPECT_EQ(w.grid->TextMatrix(3, 1), "7");
       },
       {"Before 2,1", "After 2,1 r2c1>7 rows 4"},
       "3,1"},
      {"a row removed by the program",
       [](EditWindow& w) {
         TypeInto(w, 2, 1, "7");
         w.grid->RemoveItem(1);
         EXPECT_EQ(w.grid->TextMatrix(1, 1), "7");
       },
       {"Before 2,1", "After 2,1 r2c1>7 rows 4"},
       "0,1"},
      {"the list refilled by the program",
       [](EditWindow& w) {
         TypeInto(w, 2, 1, "7");
         w.grid->setRows(1);
         Grid::Batch add(w.grid);
         add.setText(1, QStringLiteral("x"));
         add.commit();
       },
       {"Before 2,1", "After 2,1 r2c1>7 rows 4"},
       "0,1"},
      {"rows appended in a batch",
       [](EditWindow& w) {
         TypeInto(w, 3, 2, "7");
         Grid::Batch add(w.grid);
         add.setText(1, QStringLiteral("x"));
         add.commit();
       },
       {"Before 3,2", "After 3,2 r3c2>7 rows 4"},
       "3,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditWindow w;
    w.show();
    testenv::Activate(&w);
    c.steps(w);
    EXPECT_EQ(w.log, c.log);
    EXPECT_EQ(w.current(), c.current);
    EXPECT_EQ(testenv::CellEditor(w.grid), nullptr);
  }
}

// A figure AfterEdit refuses goes back to what the cell held, and the way
// the edit ended goes no further: Tab and Shift+Tab open no next edit, a
// click on another cell or another control is not taken and the keyboard
// comes back to the cell, EndEdit says so. The operator then corrects it.
TEST(GridEditEnd, ARefusedFigureGoesBackAndTheWayItsEditEndedGoesNoFurther) {
  struct Case {
    const char* name;
    std::function<void(EditWindow&)> end;
  };
  const Case cases[] = {
      {"Enter", [](EditWindow&) { testenv::KeysAlongCells({"Enter"}); }},
      {"Tab", [](EditWindow&) { testenv::KeysAlongCells({"Tab"}); }},
      {"Shift+Tab", [](EditWindow&) { testenv::KeysAlongCells({"Shift+Tab"}); }},
      {"a click on another cell", [](EditWindow& w) { ClickOnCell(w.grid, 3, 4); }},
      {"a click into the box beside",
       [](EditWindow& w) {
         QTest::mouseClick(w.box, Qt::LeftButton);
         testenv::Pump();
       }},
      {"EndEdit", [](EditWindow& w) { EXPECT_FALSE(w.grid->EndEdit()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditWindow w;
    w.show();
    testenv::Activate(&w);
    TypeInto(w, 2, 2, "bad");
    c.end(w);
    EXPECT_EQ(w.log, (QStringList{"Before 2,2", "After 2,2 r2c2>bad rows 4"}));
    EXPECT_EQ(w.grid->TextMatrix(2, 2), "r2c2");
    EXPECT_EQ(w.current(), "2,2");
    EXPECT_EQ(testenv::CellEditor(w.grid), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.grid);

    // Corrected and left with Tab: taken, and the next cell's edit opens.
    w.log.clear();
    testenv::KeysAlongCells({"9", "Tab"});
    EXPECT_EQ(w.log, (QStringList{"Before 2,2", "After 2,2 r2c2>9 rows 4", "Before 2,3"}));
    EXPECT_EQ(w.grid->TextMatrix(2, 2), "9");
    // The next click is the operator's again.
    w.log.clear();
    ClickOnCell(w.grid, 1, 1);
    EXPECT_EQ(w.log, (QStringList{"MouseDown", "Click"}));
    EXPECT_EQ(w.current(), "1,1");
  }
}

// A check box toggled and a list cell chosen through the operator's helpers
// end an open edit first, and go no further when it is refused.
TEST(GridEditEnd, AToggleOrChoiceEndsAnOpenEditFirstAndStopsAtARefusal) {
  for (const bool toggle : {true, false}) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(toggle ? "toggle" : "choice") + (refused ? ", refused" : ", taken"));
      EditWindow w;
      w.grid->setColDataType(4, Grid::ColumnType::Boolean);
      w.grid->setColComboList(2, Grid::BuildComboList({QStringLiteral("甲"), QStringLiteral("乙")}));
      w.show();
      testenv::Activate(&w);
      TypeInto(w, 1, 1, refused ? "bad" : "7");
      QStringList log{"Before 1,1", QStringLiteral("After 1,1 r1c1>%1 rows 4").arg(refused ? "bad" : "7")};
      if (toggle) {
        EXPECT_EQ(w.grid->ToggleCheck(2, 4), !refused);
        EXPECT_EQ(w.grid->CellChecked(2, 4), refused ? int(Grid::NoCheck) : int(Grid::Checked));
        if (!refused) log << "Before 2,4" << "After 2,4 r2c4>r2c4 rows 4";
      } else {
        EXPECT_EQ(w.grid->ChooseFromList(2, 2, QStringLiteral("乙")), !refused);
        EXPECT_EQ(w.grid->TextMatrix(2, 2), refused ? "r2c2" : "乙");
        if (!refused) log << "Before 2,2" << "After 2,2 r2c2>乙 rows 4";
      }
      w.log.removeAll(QStringLiteral("MouseDown"));
      w.log.removeAll(QStringLiteral("Click"));
      EXPECT_EQ(w.log, log);
      EXPECT_EQ(w.grid->TextMatrix(1, 1), refused ? "r1c1" : "7");
    }
  }
}

// A refused toggle of a check box takes the tick back.
TEST(GridEditEnd, ARefusedToggleTakesTheTickBack) {
  EditWindow w;
  w.grid->setColDataType(4, Grid::ColumnType::Boolean);
  QObject::connect(w.grid, &Grid::AfterEdit, w.grid, [&](int r, int c) {
    if (c == 4) {
      EXPECT_EQ(w.grid->EditOldChecked(), int(Grid::NoCheck));
      w.grid->RefuseEdit();
      EXPECT_TRUE(w.grid->EditRefused());
    }
    (void)r;
  });
  w.show();
  testenv::Activate(&w);
  EXPECT_FALSE(w.grid->ToggleCheck(1, 4));  // the click toggled nothing in the end
  EXPECT_EQ(w.log, (QStringList{"MouseDown", "Before 1,4", "After 1,4 r1c4>r1c4 rows 4", "Click"}));
  EXPECT_EQ(w.grid->CellChecked(1, 4), int(Grid::NoCheck));
  EXPECT_FALSE(w.grid->EditRefused());  // outside AfterEdit
}

}  // namespace
