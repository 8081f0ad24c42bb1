// Windows inside the main window: when the one in front closes or hides, the
// one that was in front before it comes back with the keyboard; the area
// follows the keyboard into a control larger than its view by the
// control's current cell (as a list's own view shows it) or top left.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/keyup.h"
#include "testenv.h"

using namespace plat;

namespace {

class Window : public Form {
public:
  explicit Window(const QString& name) : Form(name) {
    first = make<TextBox>(this, "Text1");
    second = make<TextBox>(this, "Text2");
    second->move(0, 30);
    resize(200, 100);
  }
  TextBox* first;
  TextBox* second;
};

class FrontOrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    main.setCentralWidget(area);
    main.resize(800, 600);
    forms::setMdiArea(area);
    main.show();
    testenv::Activate(&main);
  }
  void TearDown() override {
    for (Window* w : {a.data(), b.data(), c.data()})
      if (w) w->Unload();
    testenv::Pump();
    forms::setMdiArea(nullptr);
  }
  Window* open(const QString& name) {
    auto* w = new Window(name);
    w->Show();
    testenv::Pump();
    return w;
  }
  Form* front() const {
    QMdiSubWindow* s = area->activeSubWindow();
    return s ? qobject_cast<Form*>(s->widget()) : nullptr;
  }

  QMainWindow main;
  QMdiArea* area = new QMdiArea;
  QPointer<Window> a, b, c;
};

TEST_F(FrontOrderTest, TheWindowInFrontBeforeComesBackWithItsKeyboard) {
  a = open("A");
  b = open("B");
  testenv::FocusOn(b->second);  // B's keyboard is in its second box
  c = open("C");
  EXPECT_EQ(front(), c);

  c->Unload();
  testenv::Pump();
  EXPECT_EQ(front(), b);
  EXPECT_EQ(forms::activeForm(), b);
  EXPECT_EQ(testenv::KeyboardControl(), b->second);
  testenv::TypeHere("12");
  EXPECT_EQ(b->second->Text(), "12");

  // A brought to the front and hidden: B again, not the window created
  // first nor the one next in Qt's order.
  c = open("C");
  area->setActiveSubWindow(a->subWindow());
  testenv::Pump();
  EXPECT_EQ(front(), a);
  a->Hide();
  testenv::Pump();
  EXPECT_EQ(front(), c);
  EXPECT_EQ(forms::activeForm(), c);

  // A window that is not in front closes: the front stays.
  b->Unload();
  testenv::Pump();
  EXPECT_EQ(front(), c);
  // The last one closes: nothing is left to come back.
  c->subWindow()->close();
  testenv::Pump();
  EXPECT_EQ(c, nullptr);
}

// A window with an editable grid that reads its cell as it unloads, as a
// button is pressed and as it takes F5. Its AfterEdit refuses "bad".
class CellWindow : public Form {
public:
  CellWindow(const QString& name, Placement placement) : Form(name, placement) {
    grid = make<Grid>(this, "Grid1");
    grid->setGeometry(0, 0, 300, 150);
    grid->setCols(2);
    grid->setRows(2);
    grid->setTextMatrix(1, 1, "1");
    grid->setEditable(Grid::EditKeyboardMouse);
    button = make<CommandButton>(this, "Command1", QStringLiteral("确定"));
    button->move(0, 160);
    keys = new KeyUpWatcher(this, {Qt::Key_F5});
    connect(grid, &Grid::AfterEdit, this, [this](int r, int c) {
      read << "AfterEdit " + grid->TextMatrix(r, c);
      if (grid->TextMatrix(r, c) == QLatin1String("bad")) grid->RefuseEdit();
    });
    connect(button, &CommandButton::Click, this, [this] { read << "Click " + grid->TextMatrix(1, 1); });
    connect(keys, &KeyUpWatcher::KeyUp, this, [this](int) { read << "KeyUp " + grid->TextMatrix(1, 1); });
    resize(320, 200);
  }
  void Form_Unload(bool&) override { unloaded << grid->TextMatrix(1, 1); }
  // After an act on 42 typed into the cell: the window gone with 42 read as
  // it unloaded, or still here having read `read`. False when it is gone.
  static bool ExpectActedOn42(const QPointer<CellWindow>& w, bool unloads, const QStringList& read) {
    testenv::Pump();
    if (unloads) {
      EXPECT_EQ(w, nullptr);
      EXPECT_EQ(unloaded, QStringList{"42"});
      return false;
    }
    EXPECT_NE(w, nullptr);
    if (!w) return false;
    EXPECT_EQ(w->read, read);
    return true;
  }
  Grid* grid;
  CommandButton* button;
  KeyUpWatcher* keys;
  QStringList read;
  // What Form_Unload read, kept past the window.
  inline static QStringList unloaded;
};

// The keys that close a window inside the main window (Ctrl+F4, or Ctrl+W
// on a Linux desktop), as the key scheme binds them.
QList<QKeySequence> InnerCloseKeys() { return QKeySequence::keyBindings(QKeySequence::Close); }

// An act that makes a CellWindow read its cell, and what it reads once 42 is
// typed there: the window gone (read as it unloads) or still here.
struct CellAct {
  std::string name;
  Form::Placement placement;
  std::function<void(CellWindow*)> act;
  QStringList read;
  bool unloads;
};

// Its close box inside the main window and of a window of its own (Alt+F4
// sends the same), Unload (关闭, the main window's exit), its button
// clicked, pressed with Space or by the program, a key the window takes,
// and each key the scheme binds to close an inner window.
std::vector<CellAct> ActsThatReadTheCell() {
  std::vector<CellAct> acts = {
      {"close box inside the main window", Form::Placement::Mdi, [](CellWindow* w) { testenv::CloseBox(w); },
       {"AfterEdit 42"}, true},
      {"close box of its own (Alt+F4)", Form::Placement::TopLevel, [](CellWindow* w) { testenv::CloseBox(w); },
       {"AfterEdit 42"}, true},
      {"Unload", Form::Placement::Mdi, [](CellWindow* w) { w->Unload(); }, {"AfterEdit 42"}, true},
      {"button clicked", Form::Placement::Mdi, [](CellWindow* w) { QTest::mouseClick(w->button, Qt::LeftButton); },
       {"AfterEdit 42", "Click 42"}, false},
      {"button pressed with Space", Form::Placement::TopLevel,
       [](CellWindow* w) { QTest::keyClick(w->button, Qt::Key_Space); }, {"AfterEdit 42", "Click 42"}, false},
      {"button pressed by the program", Form::Placement::Mdi, [](CellWindow* w) { w->button->Press(); },
       {"AfterEdit 42", "Click 42"}, false},
      {"F5 taken by the window", Form::Placement::TopLevel,
       [](CellWindow*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }, {"AfterEdit 42", "KeyUp 42"},
       false},
  };
  for (const QKeySequence& key : InnerCloseKeys())
    acts.push_back({"the close key " + key.toString().toStdString(), Form::Placement::Mdi,
                    [key](CellWindow*) { QTest::keySequence(QApplication::focusWidget(), key); }, {"AfterEdit 42"},
                    true});
  return acts;
}

// Whatever makes a window read its cells, a figure typed into a cell and
// left with the editor open is ended as Enter ends it first (AfterEdit
// runs) and read as typed.
TEST_F(FrontOrderTest, AWindowReadsACellLeftOpenAsTypedHoweverItActs) {
  for (const CellAct& c : ActsThatReadTheCell()) {
    SCOPED_TRACE(c.name);
    CellWindow::unloaded.clear();
    QPointer<CellWindow> w = new CellWindow(QStringLiteral("Cells"), c.placement);
    w->Show();
    testenv::Pump();
    testenv::TypeIntoCell(w->grid, 1, 1, "42");
    ASSERT_NE(testenv::CellEditor(w->grid), nullptr);
    ASSERT_EQ(w->grid->TextMatrix(1, 1), "1");
    c.act(w);
    if (!CellWindow::ExpectActedOn42(w, c.unloads, c.read)) continue;
    EXPECT_EQ(testenv::CellEditor(w->grid), nullptr);
    // Nothing open: the next act ends nothing and raises no AfterEdit.
    w->read.clear();
    c.act(w);
    EXPECT_EQ(w->read, c.read.mid(1));
    w->Unload();
    testenv::Pump();
  }
}

// A figure refused as its edit ends stops whatever ended the edit: the
// window stays open and Form_Unload does not run (Unload says so), the
// button raises no Click, the key no KeyUp, and the cell holds what it
// held. Corrected, the same act goes on as usual.
TEST_F(FrontOrderTest, ARefusedFigureInAnOpenCellStopsWhateverEndedItsEdit) {
  ASSERT_FALSE(InnerCloseKeys().isEmpty());
  for (const CellAct& c : ActsThatReadTheCell()) {
    SCOPED_TRACE(c.name);
    // Unload answers whether the window went.
    const auto act = [&c](CellWindow* w, bool goes) {
      if (c.name == "Unload")
        EXPECT_EQ(w->Unload(), goes);
      else
        c.act(w);
    };
    CellWindow::unloaded.clear();
    QPointer<CellWindow> w = new CellWindow(QStringLiteral("Cells"), c.placement);
    w->Show();
    testenv::Pump();
    testenv::TypeIntoCell(w->grid, 1, 1, "bad");
    act(w, false);
    testenv::Pump();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsLoaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(CellWindow::unloaded, QStringList{});
    EXPECT_EQ(w->read, QStringList{"AfterEdit bad"});
    EXPECT_EQ(w->grid->TextMatrix(1, 1), "1");
    EXPECT_EQ(testenv::CellEditor(w->grid), nullptr);

    // Corrected: the same act goes on.
    w->read.clear();
    testenv::TypeIntoCell(w->grid, 1, 1, "42");
    act(w, true);
    if (!CellWindow::ExpectActedOn42(w, c.unloads, c.read)) continue;
    w->Unload();
    testenv::Pump();
  }
}

// The program unloading a window while its grid's AfterEdit runs (as when it
// closes while the box of a refusal is up) deletes the window once the
// handler has returned, never under it: the handler goes on with its grid.
TEST_F(FrontOrderTest, AWindowUnloadedWhileItsAfterEditRunsGoesOnceTheHandlerReturns) {
  for (const Form::Placement placement : {Form::Placement::Mdi, Form::Placement::TopLevel}) {
    CellWindow::unloaded.clear();
    QPointer<CellWindow> w = new CellWindow(QStringLiteral("Cells"), placement);
    w->Show();
    testenv::Pump();
    QStringList during;
    Grid* grid = w->grid;
    QObject::connect(grid, &Grid::AfterEdit, grid, [&, grid](int r, int c) {
      // As the program's exit does: unloaded, then deleted at once.
      w->Unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      // Still here: the handler reads and writes its grid.
      during << grid->TextMatrix(r, c) << QString::number(grid->isVisible());
      grid->setTextMatrix(r, c, "after");
    });
    testenv::TypeIntoCell(grid, 1, 1, "bad");
    w->button->Press();
    EXPECT_EQ(during, (QStringList{"1", "0"}));
    EXPECT_EQ(CellWindow::unloaded, QStringList{"1"});
    EXPECT_EQ(w->read, QStringList{"AfterEdit bad"});  // no Click
    testenv::Pump();
    EXPECT_EQ(w, nullptr);
  }
}

// A window larger than an area of 400x300: a box at its top, a grid wider
// and taller than the view (its cells all in its own view), a notes box larger than the view both ways, a
// box, and a long list taller than the view that scrolls in its own view.
class LargeWindow : public Form {
public:
  LargeWindow() : Form(QStringLiteral("Large")) {
    top = make<TextBox>(this, "Text1");
    grid = make<Grid>(this, "Grid1");
    grid->setGeometry(0, 100, 700, 700);
    grid->setCols(6);
    grid->setRows(21);
    for (int c = 0; c < 6; ++c) grid->setColWidth(c, 110 * 15);
    notes = new QPlainTextEdit(this);
    notes->setGeometry(0, 900, 500, 500);
    foot = make<TextBox>(this, "Text2");
    foot->move(0, 1500);
    list = make<Grid>(this, "Grid2");
    list->setGeometry(0, 1600, 700, 500);
    list->setCols(2);
    list->setRows(201);
    for (int c = 0; c < 2; ++c) list->setColWidth(c, 300 * 15);
    setFixedSize(800, 2200);
  }
  TextBox* top;
  Grid* grid;
  QPlainTextEdit* notes;
  TextBox* foot;
  Grid* list;
};

class AreaFollowTest : public ::testing::Test {
protected:
  void SetUp() override {
    main.setCentralWidget(area);
    main.resize(400, 300);
    forms::setMdiArea(area);
    main.show();
    testenv::Activate(&main);
    window = new LargeWindow;
    window->Show();
    testenv::Pump();
    view = area->viewport();
  }
  void TearDown() override {
    if (window) window->Unload();
    testenv::Pump();
    forms::setMdiArea(nullptr);
  }
  QPoint scrolled() const { return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()}; }
  void scrollTo(QPoint p) {
    area->horizontalScrollBar()->setValue(p.x());
    area->verticalScrollBar()->setValue(p.y());
    testenv::Pump();
  }
  // Where a control or a cell stands in the area's view.
  QRect inView(QWidget* w) const { return {w->mapTo(view, QPoint(0, 0)), w->size()}; }
  // The area moved to the long list's top left, which has the keyboard with
  // its current row out of its own view.
  void ExpectAtTheLongListsTopLeft() const {
    Grid* l = window->list;
    EXPECT_EQ(QApplication::focusWidget(), l);
    EXPECT_TRUE((l->visualRect(l->currentIndex()) & l->viewport()->rect()).isEmpty())
        << "the current row out of the list's own view";
    EXPECT_EQ(inView(l).top(), 0);
    EXPECT_EQ(scrolled().x(), 0);
    EXPECT_GE(inView(l).bottom() + 1, view->height()) << "the list fills the view down to its foot";
  }
  QRect cell(int row, int col) const {
    Grid* g = window->grid;
    return g->visualRect(g->model()->index(row - g->FixedRows(), col))
        .translated(g->viewport()->mapTo(view, QPoint(0, 0)));
  }

  QMainWindow main;
  QMdiArea* area = new QMdiArea;
  QWidget* view = nullptr;
  QPointer<LargeWindow> window;
};

// Each case starts with the area scrolled to `from`, gives the keyboard to
// a control (the program's setFocus) and checks where the area went.
TEST_F(AreaFollowTest, AControlLargerThanTheViewIsFollowedByItsCurrentCellOrTopLeft) {
  LargeWindow* w = window;
  ASSERT_EQ(w->subWindow()->pos(), QPoint(0, 0));
  ASSERT_GT(w->grid->width(), view->width());
  ASSERT_GT(w->grid->height(), view->height());
  ASSERT_FALSE(w->grid->verticalScrollBar()->isVisible() || w->grid->horizontalScrollBar()->isVisible());
  const int line = w->fontMetrics().height();
  struct Case {
    const char* what;
    QPoint from;
    std::function<void()> give;
    std::function<void()> expect;
  };
  const Case cases[] = {
      {"the grid's current cell right of the view: across just enough", QPoint(0, 150),
       [&] {
         w->grid->setRow(3);
         w->grid->setCol(3);
         w->grid->setFocus();
       },
       [&] {
         EXPECT_EQ(cell(3, 3).right() + 1, view->width());
         EXPECT_EQ(scrolled().y(), 150);
       }},
      {"the grid's current cell in view, the grid filling it: nothing", QPoint(50, 150),
       [&] {
         w->grid->setRow(5);
         w->grid->setCol(1);
         w->grid->setFocus();
       },
       [&] { EXPECT_EQ(scrolled(), QPoint(50, 150)); }},
      {"the grid's current cell below the view: down just enough", QPoint(0, 0),
       [&] {
         w->grid->setRow(20);
         w->grid->setCol(1);
         w->grid->setFocus();
       },
       [&] {
         EXPECT_EQ(cell(20, 1).bottom() + 1, view->height());
         EXPECT_EQ(scrolled().x(), 0);
       }},
      {"no current cell, the grid's top left in view: nothing", QPoint(0, 20),
       [&] {
         w->grid->setRow(0);
         w->grid->setFocus();
       },
       [&] { EXPECT_EQ(scrolled(), QPoint(0, 20)); }},
      {"no current cell, the grid's top left above and left of the view: it comes in at the view's top left",
       QPoint(150, 300),
       [&] {
         w->grid->setRow(0);
         w->grid->setFocus();
       },
       [&] { EXPECT_EQ(inView(w->grid).topLeft(), QPoint(0, 0)); }},
      {"a notes box below the view: its top left comes in at the view's foot", QPoint(0, 0),
       [&] { w->notes->setFocus(); },
       [&] {
         EXPECT_EQ(inView(w->notes).top() + line, view->height());
         EXPECT_EQ(scrolled().x(), 0);
       }},
      {"a notes box filling the view, its top left out of it: up and left to its top left", QPoint(100, 1000),
       [&] { w->notes->setFocus(); }, [&] { EXPECT_EQ(inView(w->notes).topLeft(), QPoint(0, 0)); }},
      // The current cell as the list's own view shows it: one scrolled out
      // of that view leaves the list's top left to stand for it, and the
      // area moves to no place outside the list (below its foot, above its
      // top) where the cell would lie had the list no view of its own.
      {"the long list's current row below its own view, the list filling the area's view: up to its top left",
       QPoint(0, 1700),
       [&] {
         w->list->setRow(150);
         w->list->verticalScrollBar()->setValue(0);
         w->list->setFocus();
       },
       [&] { ExpectAtTheLongListsTopLeft(); }},
      {"the long list's current row above its own view, the list filling the area's view: up to its top left",
       QPoint(0, 1700),
       [&] {
         w->list->setRow(2);
         w->list->verticalScrollBar()->setValue(w->list->verticalScrollBar()->maximum());
         w->list->setFocus();
       },
       [&] { ExpectAtTheLongListsTopLeft(); }},
      {"the keyboard in the grid only for a moment: nothing", QPoint(0, 0),
       [&] {
         w->grid->setRow(18);
         w->grid->setFocus();
         w->top->setFocus();
       },
       [&] { EXPECT_EQ(scrolled(), QPoint(0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->top->setFocus();
    testenv::Pump();
    scrollTo(c.from);
    ASSERT_EQ(scrolled(), c.from);
    const QSize size = w->subWindow()->size();
    c.give();
    testenv::Pump();
    c.expect();
    EXPECT_EQ(w->subWindow()->pos(), QPoint(0, 0) - scrolled()) << "the window moved";
    EXPECT_EQ(w->subWindow()->size(), size);
  }
}

// A window of its own is not followed: the area stays where it is.
TEST_F(AreaFollowTest, AWindowOfItsOwnIsNotFollowed) {
  scrollTo(QPoint(0, 200));
  QPointer<LargeWindow> own = new LargeWindow;
  own->setPlacement(Form::Placement::TopLevel);
  own->Show();
  testenv::Pump();
  ASSERT_EQ(own->subWindow(), nullptr);
  own->grid->setRow(20);
  testenv::FocusOn(own->grid);
  EXPECT_EQ(QApplication::focusWidget(), own->grid);
  EXPECT_EQ(scrolled(), QPoint(0, 200));
  own->Unload();
  testenv::Pump();
}

}  // namespace
