// A list larger than the main window's area (a lower screen, a larger font):
// 营业报表's grid in an area lower than it. A click on a row leaves the row
// under the pointer, the keys that move its current row keep that row in
// view, moving the area as little as they need, and a key that moves no row
// moves nothing; the grid the report puts the keyboard in as it loads is
// followed from its opening.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <set>
#include <vector>

#include "main_window_fixture.h"
#include "reports/frm_yebb.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}
QT_END_NAMESPACE

using namespace testenv;

namespace {

const QString kDay = QStringLiteral("2026-12-12 09:00:00");

// A day with every kind of business 营业报表 reports, cash and bank card:
// its grid holds 21 lines below the titles, more than its own view shows.
void PutEveryKindOfBusiness() {
  PutRow("tbskxf", {{"xjsf", 1}, {"yhksf", 1}, {"xfq", 1}, {"yhje", 1}, {"czy", "op"}, {"blrq", kDay}});
  PutRow("tbhyxf", {{"kh", "001"}, {"xjsf", 1}, {"yhksf", 1}, {"hkje", 1}, {"xfq", 1}, {"yhje", 1},
                    {"xfqk", 1}, {"czy", "op"}, {"blrq", kDay}});
  for (const char* mode : {"现金", "银行卡"}) {
    const QString fkfs = QString::fromUtf8(mode);
    PutRow("tbbkjl", {{"kh", "001"}, {"fkfs", fkfs}, {"czje", 1}, {"czy", "op"}, {"blrq", kDay}});
    PutRow("tbczmx", {{"kh", "001"}, {"fkfs", fkfs}, {"jfje", 1}, {"czy", "op"}, {"blrq", kDay}});
    PutRow("tbbjmx", {{"kh", "001"}, {"fkfs", fkfs}, {"bjje", 1}, {"czy", "op"}, {"blrq", kDay}});
    PutRow("tbbkmx", {{"xkh", "001"}, {"fkfs", fkfs}, {"bkf", 1}, {"czy", "op"}, {"blrq", kDay}});
  }
  PutRow("tbhuiyuan", {{"kh", "001"}, {"yj", 1}, {"czy", "op"}, {"blrq", kDay}});
  PutRow("tbtkmx", {{"kh", "TC002"}, {"thje", 1}, {"czy", "op"}, {"blrq", kDay}});
}

// A key pressed in the grid, named for the test's messages.
struct Key {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

class AreaFollowsListsTest : public apptest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // A client 494 high: the area's view is 449 high, lower than the
    // report's 509-high grid.
    SetClient(800, 494);
    area_ = main_->mdiArea;
    view_ = area_->viewport();
    PutEveryKindOfBusiness();
    ASSERT_NO_FATAL_FAILURE(OpenTheReport());
    ASSERT_GT(grid_->height(), view_->height()) << "the grid is larger than the area's view";
    ASSERT_LE(grid_->width(), view_->width());
    // The keyboard on 统计, as after a run of the report.
    FocusOn(report_->Com_tj);
  }

  // 营业报表 opened as from the menu, its report of the day run.
  void OpenTheReport() {
    report_ = static_cast<frm_yebb*>(Open(QStringLiteral("frm_yebb")));
    ASSERT_NE(report_, nullptr);
    Pump();
    grid_ = report_->VSFlexGrid1;
    ASSERT_EQ(grid_->Rows(), 22);
  }

  // A cell of the grid in the area's view, as it shows now.
  QRect Cell(int row) const {
    const QRect r = grid_->visualRect(grid_->model()->index(row - grid_->FixedRows(), grid_->Col()));
    return r.translated(grid_->viewport()->mapTo(view_, QPoint(0, 0)));
  }
  // A real click on the grid's first row: the grid takes the keyboard and
  // row 1.
  void ClickTheFirstRow() {
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                      grid_->viewport()->mapFrom(view_, Cell(grid_->FixedRows()).center()));
    Pump();
    ASSERT_EQ(KeyboardControl(), grid_);
    ASSERT_EQ(grid_->Row(), 1);
  }
  QPoint Scrolled() const { return {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()}; }
  // The lowest row wholly in the area's view and in the grid's own.
  int LowestRowInView() const {
    const QRect gridView(grid_->viewport()->mapTo(view_, QPoint(0, 0)), grid_->viewport()->size());
    int lowest = -1;
    for (int r = grid_->FixedRows(); r < grid_->Rows(); ++r)
      if (view_->rect().contains(Cell(r)) && gridView.contains(Cell(r))) lowest = r;
    return lowest;
  }

  QMdiArea* area_ = nullptr;
  QWidget* view_ = nullptr;
  frm_yebb* report_ = nullptr;
  plat::Grid* grid_ = nullptr;
};

// A real click on a row while the keyboard is elsewhere: the grid takes the
// keyboard and the row, and stays where it is, so a second click and a
// double-click where the pointer stands land on the same row. Before, at
// the end of the area the area jumped to the grid's top, the row moved 72
// pixels down out of view and the next click took the row three above it.
TEST_F(AreaFollowsListsTest, AClickOnARowOfAListLargerThanTheAreaLeavesItUnderThePointer) {
  struct Case {
    const char* where;
    int scrolled;  // the area's vertical scroll bar; -1: at its end
  };
  // At its end the grid's foot lies above the view's; 130 down the grid
  // fills the view, its top and foot outside it.
  for (const Case& c : {Case{"at the area's end", -1}, Case{"130 down, the grid filling the view", 130}}) {
    SCOPED_TRACE(c.where);
    FocusOn(report_->Com_tj);
    grid_->setRow(0);
    QScrollBar* down = area_->verticalScrollBar();
    down->setValue(c.scrolled < 0 ? down->maximum() : c.scrolled);
    Pump();
    const QPoint before = Scrolled();
    const int row = LowestRowInView();
    ASSERT_GT(row, 10);
    const QRect cell = Cell(row);
    const QPoint pointer = cell.center();  // in the area's view

    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->viewport()->mapFrom(view_, pointer));
    Pump();
    EXPECT_EQ(KeyboardControl(), grid_);
    EXPECT_EQ(grid_->Row(), row);
    EXPECT_EQ(Scrolled(), before);
    EXPECT_EQ(Cell(row), cell) << "the row moved from y " << cell.y() << " to y " << Cell(row).y();

    // Where the pointer stands: the same row, clicked and double-clicked.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->viewport()->mapFrom(view_, pointer));
    Pump();
    EXPECT_EQ(grid_->Row(), row);
    int doubleClicked = -1;
    const auto conn = QObject::connect(grid_, &plat::Grid::DblClick, [&] { doubleClicked = grid_->Row(); });
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, grid_->viewport()->mapFrom(view_, pointer));
    Pump();
    QObject::disconnect(conn);
    EXPECT_EQ(doubleClicked, row);
    EXPECT_EQ(Scrolled(), before);
  }
}

// The keys that move the current row (arrows, Page Up/Down, Ctrl+Home,
// Ctrl+End, Home, End) keep it in the area's view: the area moves only
// where the row would leave the view, and then just enough that the row's
// edge meets the view's. Before, the rows below the foot of the view were
// current out of sight.
TEST_F(AreaFollowsListsTest, TheKeysKeepTheCurrentRowOfAListLargerThanTheAreaInView) {
  ASSERT_NO_FATAL_FAILURE(ClickTheFirstRow());
  area_->verticalScrollBar()->setValue(0);
  Pump();
  ASSERT_TRUE(view_->rect().contains(Cell(1)));

  // Down to the last row and once more, back to the first row and Up and
  // Page Up there: a key that moves no row moves nothing.
  std::vector<Key> keys(20, Key{Qt::Key_Down, Qt::NoModifier, "Down"});
  for (const Key& k : {Key{Qt::Key_Down, Qt::NoModifier, "Down"}, Key{Qt::Key_Up, Qt::NoModifier, "Up"},
                       Key{Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"}, Key{Qt::Key_Up, Qt::NoModifier, "Up"},
                       Key{Qt::Key_PageUp, Qt::NoModifier, "Page Up"},
                       Key{Qt::Key_PageDown, Qt::NoModifier, "Page Down"},
                       Key{Qt::Key_PageDown, Qt::NoModifier, "Page Down"},
                       Key{Qt::Key_PageUp, Qt::NoModifier, "Page Up"},
                       Key{Qt::Key_End, Qt::ControlModifier, "Ctrl+End"}, Key{Qt::Key_Home, Qt::NoModifier, "Home"},
                       Key{Qt::Key_End, Qt::NoModifier, "End"}})
    keys.push_back(k);
  std::set<int> reached;
  int moves = 0;
  for (const Key& k : keys) {
    const QPoint before = Scrolled();
    const int rowBefore = grid_->Row();
    QTest::keyClick(grid_, Qt::Key(k.key), k.modifiers);
    Pump();
    const int row = grid_->Row();
    reached.insert(row);
    const QRect cell = Cell(row);
    const QString what = QStringLiteral("%1 from row %2 to row %3: the row at y %4..%5 in a view %6 high")
                             .arg(QString::fromLatin1(k.name))
                             .arg(rowBefore)
                             .arg(row)
                             .arg(cell.top())
                             .arg(cell.bottom() + 1)
                             .arg(view_->height());
    ASSERT_EQ(KeyboardControl(), grid_) << what.toStdString();
    EXPECT_TRUE(view_->rect().contains(cell)) << what.toStdString();
    const QPoint moved = Scrolled() - before;
    EXPECT_EQ(moved.x(), 0) << what.toStdString();
    // Where the row would stand had the area not moved.
    const QRect was = cell.translated(0, moved.y());
    if (view_->rect().contains(was))
      EXPECT_EQ(moved.y(), 0) << what.toStdString();
    else if (was.bottom() >= view_->height())
      EXPECT_EQ(cell.bottom() + 1, view_->height()) << what.toStdString();
    else
      EXPECT_EQ(cell.top(), 0) << what.toStdString();
    if (moved.y() != 0) ++moves;
  }
  EXPECT_TRUE(reached.count(21) && reached.count(1)) << "the keys went from the first row to the last";
  EXPECT_GE(moves, 4) << "down past the foot of the view and back up past its top";
}


// A key that moves no row (Shift, Ctrl, a letter that begins no caption, Up
// on the first row) leaves the area where the operator scrolled it and the
// grid where it stands. Before, each such key scrolled the area back to the
// current row, and where the grid's own view was scrolled past its current
// row, to the grid's top left.
TEST_F(AreaFollowsListsTest, AKeyThatMovesNoRowMovesNothing) {
  ASSERT_NO_FATAL_FAILURE(ClickTheFirstRow());
  QScrollBar* down = area_->verticalScrollBar();
  QScrollBar* own = grid_->verticalScrollBar();
  struct Case {
    const char* where;
    int scrolled;  // the area's vertical scroll bar; -1: at its end
    bool ownViewAtItsEnd;  // the grid's own view scrolled to its last row, row 1 above it
  };
  // At the area's end row 1 lies above the view; 130 down the grid fills
  // the view, its top left above it.
  const Case cases[] = {{"the area scrolled by hand to its end, row 1 above the view", -1, false},
                        {"the grid's own view scrolled past row 1, the area 130 down", 130, true}};
  const Key keys[] = {{Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
                      {Qt::Key_Control, Qt::ControlModifier, "Ctrl"},
                      {Qt::Key_A, Qt::NoModifier, "a"},
                      {Qt::Key_Up, Qt::NoModifier, "Up on the first row"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    own->setValue(c.ownViewAtItsEnd ? own->maximum() : 0);
    down->setValue(c.scrolled < 0 ? down->maximum() : c.scrolled);
    Pump();
    const QPoint before = Scrolled();
    const int ownBefore = own->value();
    ASSERT_FALSE(view_->rect().contains(Cell(1))) << "row 1 out of the area's view";
    if (c.ownViewAtItsEnd) {
      const QRect ownView(grid_->viewport()->mapTo(view_, QPoint(0, 0)), grid_->viewport()->size());
      ASSERT_TRUE((Cell(1) & ownView).isEmpty()) << "row 1 above the grid's own view";
    }
    for (const Key& k : keys) {
      SCOPED_TRACE(k.name);
      QTest::keyClick(grid_, Qt::Key(k.key), k.modifiers);
      Pump();
      EXPECT_EQ(KeyboardControl(), grid_);
      EXPECT_EQ(grid_->Row(), 1);
      EXPECT_EQ(Scrolled(), before);
      EXPECT_EQ(own->value(), ownBefore);
    }
  }
}

// 营业报表 puts the keyboard in its grid as it loads, before the window is
// placed in the area: the area follows the grid from the window's opening,
// as any control that takes the keyboard. Opened on an area lower than the
// grid's top left, the area comes down to it; the keys then keep the
// current row in view down to the last row. Before, the grid was not
// followed until the keyboard left it and came back: the area stayed at its
// top and the rows below the view's foot were current out of sight.
TEST_F(AreaFollowsListsTest, TheGridTheReportOpensWithIsFollowedFromTheStart) {
  struct Case {
    const char* area;
    int clientHeight;
  };
  // A view 449 high shows the grid's top left as the report opens; one 70
  // high does not.
  for (const Case& c : {Case{"a view 449 high", 494}, Case{"a view 70 high", 115}}) {
    SCOPED_TRACE(c.area);
    report_->Unload();
    Pump();
    SetClient(800, c.clientHeight);
    Activate(main_);
    area_->verticalScrollBar()->setValue(0);
    Pump();
    ASSERT_NO_FATAL_FAILURE(OpenTheReport());
    ASSERT_EQ(KeyboardControl(), grid_);
    ASSERT_EQ(grid_->Row(), 0) << "no row current as the report opens";
    const int line = grid_->fontMetrics().height();
    const QRect topLeft(grid_->mapTo(view_, QPoint(0, 0)), QSize(line, line));
    EXPECT_TRUE(view_->rect().contains(topLeft))
        << "the grid's top left at y " << topLeft.y() << " in a view " << view_->height() << " high";
    if (c.clientHeight == 115) EXPECT_EQ(topLeft.bottom() + 1, view_->height()) << "the area moved just enough";
    for (int i = 0; i < 21; ++i) {
      QTest::keyClick(grid_, Qt::Key_Down);
      Pump();
      const QRect cell = Cell(grid_->Row());
      ASSERT_EQ(grid_->Row(), i + 1);
      const QSize shown = (cell & view_->rect()).size();
      // A row taller than the view fills it.
      EXPECT_EQ(shown, cell.size().boundedTo(view_->size()))
          << "row " << grid_->Row() << " at y " << cell.y() << " in a view " << view_->height() << " high";
    }
  }
}

}  // namespace
