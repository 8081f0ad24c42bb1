// Every window fits a till's 1024x768 screen, in the program's font; the
// least area the windows inside the main window need, the least on which
// the area shows no scroll bar, and a 1280x720 screen.
//
// The main window opens maximised: on a 1024x768 screen its client is
// 1024x700 and its area under the menu about 1024x655. Inside that area each
// window shows every control an operator works (button, box, check box,
// option, list, grid) wholly in view, where it opens and maximised. Where
// the area is smaller (an 800x600 screen, a larger font) the area scrolls
// until each control is in view, and a control larger than the area shows
// as much of itself as the area holds; a control that takes the keyboard
// there is scrolled into view (one larger than the area as far as its
// current cell or top left). A window of its own stays within 1024x768.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include "every_window.h"
#include "main_window_fixture.h"
#include "platform/grid.h"

using namespace testenv;

namespace {

bool Worked(QWidget* w) {
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w);
}

// The controls of a window an operator works, outermost only (a grid's
// corner button belongs to the grid).
void CollectWorked(QWidget* parent, QList<QWidget*>& out) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden()) continue;
    if (Worked(w))
      out << w;
    else
      CollectWorked(w, out);
  }
}

// The part of `w` that shows in `view`: its rect clipped by each widget that
// holds it, in view's coordinates.
QRect Shown(QWidget* w, QWidget* view) {
  QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
  for (QWidget* p = w->parentWidget(); p && p != view; p = p->parentWidget())
    r &= QRect(p->mapTo(view, QPoint(0, 0)), p->size());
  return r & view->rect();
}

QString Name(QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString Where(const QRect& r) {
  return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The controls of the window that show only in part or not at all in the
// area's view, as it stands, each with where it lies.
QStringList OutOfView(plat::Form* f, QMdiArea* area, const char* how) {
  QWidget* view = area->viewport();
  QList<QWidget*> controls;
  CollectWorked(f, controls);
  QStringList out;
  for (QWidget* c : controls) {
    const QRect whole(c->mapTo(view, QPoint(0, 0)), c->size());
    if (Shown(c, view) != whole)
      out << f->objectName() + QLatin1Char('.') + Name(c) + QLatin1Char(' ') + QString::fromLatin1(how) +
                 QStringLiteral(": ") + Where(whole) + QStringLiteral(" in an area of ") + Where(view->rect());
  }
  return out;
}

// Every control of the window wholly in the area's view, as it stands.
void ExpectEachControlInView(plat::Form* f, QMdiArea* area, const char* how) {
  for (const QString& out : OutOfView(f, area, how)) ADD_FAILURE() << out.toStdString();
}

// The area's scroll bars that show with the window in it, as it stands, each
// with where the window's frame lies.
QStringList ScrollBarsShown(plat::Form* f, QMdiArea* area, const char* how) {
  QStringList out;
  const QRect frame = f->subWindow()->geometry();
  for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
    if (bar->isVisible())
      out << f->objectName() + QLatin1Char(' ') + QString::fromLatin1(how) +
                 (bar == area->verticalScrollBar() ? QStringLiteral(": a scroll bar down, its frame ")
                                                   : QStringLiteral(": a scroll bar across, its frame ")) +
                 Where(frame) + QStringLiteral(" in an area of ") + Where(area->viewport()->rect());
  return out;
}

// The area shows no scroll bar with the window in it, as it stands.
void ExpectNoScrollBar(plat::Form* f, QMdiArea* area, const char* how) {
  for (const QString& out : ScrollBarsShown(f, area, how)) ADD_FAILURE() << out.toStdString();
}

// Moves one scroll bar as the operator would drag it, until `first`..`last`
// (the control's extent along it) is in view, or as much of it as the view
// holds from its start. A move needs the scroll bar on screen.
// Returns whether it moved.
bool ScrollAlong(QScrollBar* bar, int first, int last, int view, const QString& what) {
  int by = 0;
  if (last > view) by = last - view;
  if (first - by < 0) by = first;
  if (by == 0) return false;
  EXPECT_TRUE(bar->isVisible()) << what.toStdString() << " needs a scroll bar of " << by << " pixels, none shows";
  bar->setValue(bar->value() + by);
  Pump();
  return true;
}

// The control wholly in the area's view, or as much of it as the view holds
// where it is larger.
void ExpectAsMuchAsTheViewHolds(QWidget* c, QMdiArea* area, const QString& what) {
  QWidget* view = area->viewport();
  const QRect r(c->mapTo(view, QPoint(0, 0)), c->size());
  const QSize most = r.size().boundedTo(view->size());
  EXPECT_TRUE(Shown(c, view).size() == most) << what.toStdString() << ": " << Where(r).toStdString()
                                             << " in an area of " << Where(view->rect()).toStdString();
}

// Where the area keeps a control that has the keyboard: along each axis
// where it fits the view, wholly in view; along one where it is larger,
// its place in view: the current cell of a list or grid, else its top left
// corner.
void ExpectKeptInView(QWidget* c, QMdiArea* area, const QString& what) {
  QWidget* view = area->viewport();
  const QRect r(c->mapTo(view, QPoint(0, 0)), c->size());
  QRect place(r.topLeft(), QSize(1, 1));
  if (auto* list = qobject_cast<QAbstractItemView*>(c); list && list->currentIndex().isValid()) {
    const QRect cell = list->visualRect(list->currentIndex()) & list->viewport()->rect();
    if (!cell.isEmpty()) place = cell.translated(list->viewport()->mapTo(view, QPoint(0, 0)));
  }
  const bool fitsAcross = r.width() <= view->width();
  const bool fitsDown = r.height() <= view->height();
  const QRect kept(fitsAcross ? r.left() : place.left(), fitsDown ? r.top() : place.top(),
                   fitsAcross ? r.width() : place.width(), fitsDown ? r.height() : place.height());
  EXPECT_TRUE(view->rect().contains(kept)) << what.toStdString() << ": " << Where(r).toStdString()
                                           << (fitsAcross && fitsDown ? "" : ", its place ")
                                           << (fitsAcross && fitsDown ? "" : Where(place).toStdString())
                                           << " in an area of " << Where(view->rect()).toStdString();
}

QString What(plat::Form* f, QWidget* c, const char* how) {
  return f->objectName() + QLatin1Char('.') + Name(c) + QLatin1Char(' ') + QString::fromLatin1(how);
}

// The windows whose controls needed the area's scroll bars.
QStringList scrolled;

// Every control of the window brought into the area's view by its scroll
// bars: wholly, or as much of it as the view holds where it is larger.
void ExpectEachControlScrolledIntoView(plat::Form* f, QMdiArea* area, const char* how) {
  QWidget* view = area->viewport();
  QList<QWidget*> controls;
  CollectWorked(f, controls);
  for (QWidget* c : controls) {
    const QString what = What(f, c, how);
    QRect r(c->mapTo(view, QPoint(0, 0)), c->size());
    bool moved = ScrollAlong(area->horizontalScrollBar(), r.left(), r.right() + 1, view->width(), what);
    r = QRect(c->mapTo(view, QPoint(0, 0)), c->size());
    moved |= ScrollAlong(area->verticalScrollBar(), r.top(), r.bottom() + 1, view->height(), what);
    if (moved && !scrolled.contains(f->objectName())) scrolled << f->objectName();
    ExpectAsMuchAsTheViewHolds(c, area, what);
  }
}

// Every control of the window that the keyboard reaches, given the keyboard
// as Tab gives it where it lies outside the area's view, ends in view, or
// where it is larger than the view its place (ExpectKeptInView); the scroll
// bars are the area's own.
void ExpectTheKeyboardBringsEachControlIntoView(plat::Form* f, QMdiArea* area, const char* how) {
  Activate(f);  // a window of its own opened before may have left the main window inactive
  QWidget* view = area->viewport();
  QList<QWidget*> controls;
  CollectWorked(f, controls);
  for (QWidget* c : controls) {
    if (!(c->focusPolicy() & Qt::TabFocus) || !c->isEnabled() || !c->isVisible()) continue;
    const QRect r(c->mapTo(view, QPoint(0, 0)), c->size());
    if (Shown(c, view) == r) continue;
    const QRect subWindow = f->subWindow()->geometry();
    c->setFocus(Qt::TabFocusReason);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), c) << What(f, c, how).toStdString();
    ExpectKeptInView(c, area, What(f, c, how));
    EXPECT_EQ(f->subWindow()->size(), subWindow.size()) << What(f, c, how).toStdString() << ": the window resized";
    if (!scrolled.contains(f->objectName())) scrolled << f->objectName();
  }
}

// Whether the operator can maximise the window: a fixed border has no
// maximise button.
bool Maximisable(QMdiSubWindow* sub) {
  const Qt::WindowFlags flags = sub->windowFlags();
  return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint);
}

// Runs `expect` over a window inside the area where it opens and, where the
// operator can maximise it, maximised.
void WhereItOpensAndMaximised(plat::Form* f, QMdiArea* area, void (*expect)(plat::Form*, QMdiArea*, const char*)) {
  expect(f, area, "where it opens");
  if (!Maximisable(f->subWindow())) return;
  f->subWindow()->showMaximized();
  Pump();
  expect(f, area, "maximised");
}

// A window manager's frame round a window of its own: a title bar and thin
// borders.
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;

// The titles of the list's columns (from column 1) that do not show whole
// in its view as it stands.
QStringList ColumnsNotWhollyShown(const plat::Grid* list) {
  QStringList hidden;
  for (int col = 1; col < list->Cols(); ++col) {
    const int right = list->columnViewportPosition(col) + list->columnWidth(col);
    if (list->columnViewportPosition(col) < 0 || right > list->viewport()->width()) hidden << list->TextMatrix(0, col);
  }
  return hidden;
}

// 员工提成统计's list, with more rows than its view holds: its scroll bar
// down shows, and beside it every column shows whole, with no scroll bar
// across.
void ExpectEveryColumnBesideTheScrollBarDown(plat::Form* f, QMdiArea* area, const char* how) {
  auto* list = f->findChild<plat::Grid*>(QStringLiteral("VSFlexGrid1"));
  ASSERT_NE(list, nullptr);
  const QString what = f->objectName() + QLatin1Char(' ') + QString::fromLatin1(how);
  ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << what.toStdString() << ": the list shows all its rows";
  EXPECT_EQ(ColumnsNotWhollyShown(list), QStringList())
      << what.toStdString() << ": the list " << list->width() << " wide, its view " << list->viewport()->width();
  EXPECT_LE(list->viewport()->mapTo(list, QPoint(list->viewport()->width(), 0)).x(),
            list->verticalScrollBar()->mapTo(list, QPoint(0, 0)).x())
      << what.toStdString() << ": the view runs under the scroll bar";
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << what.toStdString();
  ExpectEachControlInView(f, area, how);
}

QSize Framed(plat::Form* f) { return f->frameGeometry().size() + QSize(2 * kBorder, kTitleBar + kBorder); }

void ExpectWithinTheScreen(plat::Form* f, QSize screen = QSize(1024, 768)) {
  const QSize framed = Framed(f);
  EXPECT_LE(framed.width(), screen.width()) << f->objectName().toStdString() << " is " << framed.width() << " wide";
  EXPECT_LE(framed.height(), screen.height()) << f->objectName().toStdString() << " is " << framed.height() << " high";
}

}  // namespace

class WindowFitTest : public apptest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    AddStationRows(conn());
  }

  // Runs `expect` over every window inside the main window of an 800x600
  // screen (its area about 800x540), where it opens and maximised; returns
  // the windows whose controls needed the area's scroll bars.
  QStringList EveryWindowOnASmallerArea(void (*expect)(plat::Form*, QMdiArea*, const char*)) {
    SetClient(800, 585);
    QMdiArea* area = main_->mdiArea;
    scrolled.clear();
    ForEveryWindow(
        script, [](plat::Form* f) { f->Show(); },
        [&](plat::Form* f) {
          if (f->subWindow()) WhereItOpensAndMaximised(f, area, expect);
        });
    return scrolled;
  }

  // The main window sized so that its area's view is exactly that large.
  void SetArea(int width, int height) {
    SetClient(width, height);
    QWidget* view = main_->mdiArea->viewport();
    SetClient(2 * width - view->width(), 2 * height - view->height());
    ASSERT_EQ(view->size(), QSize(width, height));
  }

  // The windows inside the main window that show a control only in part or
  // not at all, where they open or maximised, in the area as it is; `why`
  // gets those controls.
  QStringList WindowsThatDoNotFit(QStringList* why) { return WindowsWith(OutOfView, why); }

  // The windows inside the main window with which the area shows a scroll
  // bar, where they open or maximised; `why` gets the scroll bars.
  QStringList WindowsThatShowAScrollBar(QStringList* why) { return WindowsWith(ScrollBarsShown, why); }

  // The windows inside the main window of which `faults` finds something,
  // where they open (the area at its top left, as the window was placed,
  // whether or not the area followed the keyboard into it since) or, where
  // nothing is found there and the operator can maximise them, maximised;
  // `why` gets what was found.
  QStringList WindowsWith(QStringList (*faults)(plat::Form*, QMdiArea*, const char*), QStringList* why) {
    QMdiArea* area = main_->mdiArea;
    QStringList found;
    ForEveryWindow(
        script, [](plat::Form* f) { f->Show(); },
        [&](plat::Form* f) {
          if (!f->subWindow()) return;
          area->horizontalScrollBar()->setValue(0);
          area->verticalScrollBar()->setValue(0);
          Pump();
          QStringList out = faults(f, area, "where it opens");
          if (out.isEmpty() && Maximisable(f->subWindow())) {
            f->subWindow()->showMaximized();
            Pump();
            out = faults(f, area, "maximised");
          }
          if (!out.isEmpty()) found << f->objectName();
          *why << out;
        });
    return found;
  }

};

// On the till's screen every window inside the main window shows each of its
// controls without scrolling, and the area no scroll bar, where it opens and
// maximised; the windows the program shows of their own fit the screen.
TEST_F(WindowFitTest, EveryWindowFitsATillsScreen) {
  SetClient(1024, 700);
  QMdiArea* area = main_->mdiArea;
  ASSERT_LE(area->viewport()->height(), 655) << "the area under the menu of a till's main window";
  QStringList beyond800x600;
  ForEveryWindow(
      script, [](plat::Form* f) { f->Show(); },
      [&](plat::Form* f) {
        if (f->subWindow()) {
          WhereItOpensAndMaximised(f, area, ExpectEachControlInView);
          WhereItOpensAndMaximised(f, area, ExpectNoScrollBar);
          return;
        }
        ExpectWithinTheScreen(f);
        const QSize framed = Framed(f);
        if (framed.width() > 800 || framed.height() > 600) beyond800x600 << f->objectName();
      });
  // The windows of their own that run past an 800x600 screen with a frame,
  // as the README names them: 结算, 库存管理, 快速收银 of 开台消费, 开台结算 and
  // 添加会员.
  EXPECT_EQ(beyond800x600, (QStringList{"frm_js", "frm_kcgl", "frm_kssy", "frm_ktjs", "frm_tjhy"}));
  // Opened modal, each window is one of its own.
  ForEveryWindow(
      script, [](plat::Form* f) { f->ShowModal(); }, [&](plat::Form* f) { ExpectWithinTheScreen(f); });
}

// What the windows inside the main window need is an area of 892x619:
// 开台消费 needs its width and 营业报表 its height; one pixel less either way
// and a control of that window runs past the area's edge.
TEST_F(WindowFitTest, TheWindowsInsideTheMainWindowNeedAnAreaOf892x619) {
  struct Case {
    QSize area;
    QStringList unfit;
  };
  const Case cases[] = {{QSize(892, 619), {}}, {QSize(891, 619), {"frm_ktxf"}}, {QSize(892, 618), {"frm_yebb"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("an area of %1x%2").arg(c.area.width()).arg(c.area.height()).toStdString());
    SetArea(c.area.width(), c.area.height());
    QStringList why;
    EXPECT_EQ(WindowsThatDoNotFit(&why), c.unfit) << why.join('\n').toStdString();
  }
}

// With no scroll bar the windows inside the main window need an area of
// 905x631: 开台消费's frame is 905 wide, 营业报表's 631 high. One pixel less
// either way and the area shows a scroll bar with that window. On the least
// area that shows every control, 892x619, the frames of both still run past
// the area's edges and it shows a scroll bar with each.
TEST_F(WindowFitTest, WithNoScrollBarTheWindowsInsideTheMainWindowNeedAnAreaOf905x631) {
  struct Case {
    QSize area;
    QStringList withAScrollBar;
  };
  const Case cases[] = {{QSize(905, 631), {}},
                        {QSize(904, 631), {"frm_ktxf"}},
                        {QSize(905, 630), {"frm_yebb"}},
                        {QSize(892, 619), {"frm_ktxf", "frm_yebb"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("an area of %1x%2").arg(c.area.width()).arg(c.area.height()).toStdString());
    SetArea(c.area.width(), c.area.height());
    QStringList why;
    EXPECT_EQ(WindowsThatShowAScrollBar(&why), c.withAScrollBar) << why.join('\n').toStdString();
  }
}

// A 1280x720 screen: the main window maximised there has a client of about
// 1280x652 (as 1024x700 on 1024x768) and an area under the menu of about
// 1280x607. Every window fits it but 营业报表, whose list runs 12 pixels past
// the area's foot as the window is placed, and whose frame, 631 high, gives
// the area a scroll bar down; no other window does. The area scrolls to
// each of its controls. The windows of their own fit the screen with a
// frame.
TEST_F(WindowFitTest, A1280x720ScreenHoldsEveryWindowButTheBusinessReport) {
  SetClient(1280, 652);
  QMdiArea* area = main_->mdiArea;
  ASSERT_LE(area->viewport()->height(), 607) << "the area under the menu on a 1280x720 screen";
  QStringList why;
  EXPECT_EQ(WindowsThatDoNotFit(&why), QStringList{"frm_yebb"}) << why.join('\n').toStdString();
  why.clear();
  EXPECT_EQ(WindowsThatShowAScrollBar(&why), QStringList{"frm_yebb"}) << why.join('\n').toStdString();
  EXPECT_EQ(why.size(), 1) << why.join('\n').toStdString();
  plat::Form* report = plat::forms::getByName(QStringLiteral("frm_yebb"));
  ASSERT_NE(report, nullptr);
  report->Show();
  Pump();
  // As placed: the area may have followed the keyboard into the list.
  area->verticalScrollBar()->setValue(0);
  Pump();
  scrolled.clear();
  ExpectEachControlScrolledIntoView(report, area, "where it opens");
  EXPECT_EQ(scrolled, QStringList{"frm_yebb"});
  report->Unload();
  Pump();
  for (auto open : {+[](plat::Form* f) { f->Show(); }, +[](plat::Form* f) { f->ShowModal(); }})
    ForEveryWindow(script, open, [](plat::Form* f) {
      if (!f->subWindow()) ExpectWithinTheScreen(f, QSize(1280, 720));
    });
}

// 营业报表 puts the keyboard in its list as it loads, and the area follows
// the list as the window opens: where the area is lower than the window, it
// comes down until the list (lower than the area) shows whole. On a
// 1280x720 screen that is 12 pixels, every control showing and the top of
// the window's title bar above the view; on an 800x600 one 79 pixels, with
// 导出excel, 打印 and 关闭 above the view. On a till's screen nothing moves.
// It comes down by as much as the list's foot lies below the view, so by the
// area's height: 79 on an area 540 high (800x600 as the tests size the main
// window), 83 on one 536 high (a real 800x600 screen under a window
// manager, where the row of the range, 统计 and the operator lies partly
// above the view too).
TEST_F(WindowFitTest, TheBusinessReportOpensWithTheAreaFollowingItsList) {
  struct Case {
    const char* screen;
    QSize client;
    int down;  // the area's vertical scroll bar once the window has opened
    QStringList above;  // the controls above the view then
    QSize area = QSize();  // the area's view itself, where given
  };
  const QStringList buttons{"Com_dc", "Com_dy", "Com_gb"};
  const Case cases[] = {{"1024x768", QSize(1024, 700), 0, {}},
                        {"1280x720", QSize(1280, 652), 12, {}},
                        {"800x600", QSize(800, 585), 79, buttons},
                        {"an area of 800x540", QSize(), 79, buttons, QSize(800, 540)},
                        {"an area of 800x536", QSize(), 83,
                         buttons + QStringList{"DTPicker1", "DTPicker2", "Com_tj", "Combo1"}, QSize(800, 536)}};
  QMdiArea* area = main_->mdiArea;
  QWidget* view = area->viewport();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    if (c.area.isValid())
      SetArea(c.area.width(), c.area.height());
    else
      SetClient(c.client.width(), c.client.height());
    Activate(main_);
    area->verticalScrollBar()->setValue(0);
    Pump();
    plat::Form* report = Open(QStringLiteral("frm_yebb"));
    ASSERT_NE(report, nullptr);
    Pump();
    QWidget* list = report->findChild<QWidget*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(KeyboardControl(), list);
    EXPECT_EQ(area->verticalScrollBar()->value(), c.down);
    EXPECT_TRUE(view->rect().contains(QRect(list->mapTo(view, QPoint(0, 0)), list->size())))
        << "the list shows whole";
    if (c.down > 0)
      EXPECT_EQ(list->mapTo(view, QPoint(0, list->height())).y(), view->height()) << "the list's foot at the view's";
    QList<QWidget*> controls;
    CollectWorked(report, controls);
    QStringList above, below;
    for (QWidget* control : controls) {
      const QRect r(control->mapTo(view, QPoint(0, 0)), control->size());
      if (r.top() < 0) above << control->objectName();
      if (Shown(control, view) != r && r.top() >= 0) below << control->objectName();
    }
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(below, QStringList{}) << "controls out of view other than above it";
    report->Unload();
    Pump();
  }
}

// 员工提成统计 opens showing each column of its list, 充值提成 and 提成合计
// included, where the area has room (a till's 1024x655, 800x540); on an
// area narrower than that it opens as wide as the area and its list scrolls
// sideways. It opened 421 wide on every screen, its list 393 wide for
// columns of 665.
TEST_F(WindowFitTest, TheStaffCommissionStatisticsOpensShowingItsColumns) {
  struct Case {
    QSize area;
    bool room;
  };
  const Case cases[] = {{QSize(1024, 655), true}, {QSize(800, 540), true}, {QSize(600, 540), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("an area of %1x%2").arg(c.area.width()).arg(c.area.height()).toStdString());
    SetArea(c.area.width(), c.area.height());
    plat::Form* f = Open(QStringLiteral("frm_tctj"));
    ASSERT_NE(f, nullptr);
    Pump();
    auto* list = f->findChild<plat::Grid*>(QStringLiteral("VSFlexGrid1"));
    ASSERT_NE(list, nullptr);
    const QStringList hidden = ColumnsNotWhollyShown(list);
    if (c.room) {
      EXPECT_EQ(hidden, QStringList()) << "list " << list->viewport()->width() << " wide";
      EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    } else {
      EXPECT_EQ(f->subWindow()->width(), c.area.width());
      EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
    }
    ExpectEachControlInView(f, main_->mdiArea, "where it opens");
    f->Unload();
    Pump();
  }
}

// The same with its list filled: besides the station's two staff members,
// who earned nothing, 32 more, each with the commission of a card issue, a
// goods line and a recharge of the day: more rows than the list's view
// holds. On a till's screen it opens showing every column whole beside the
// list's scroll bar down, where it opens and maximised, the rows those of
// the journals, one a staff member in the order the staff were entered.
TEST_F(WindowFitTest, TheStaffCommissionStatisticsShowsEveryColumnBesideItsScrollBarDown) {
  SetClient(1024, 700);
  QMdiArea* area = main_->mdiArea;
  ASSERT_LE(area->viewport()->height(), 655) << "the area under the menu of a till's main window";
  QStringList expected;
  for (const db::Row& r : conn().query(QStringLiteral("select ygxm from tbyuangong order by rowid")))
    expected << r.text(QStringLiteral("ygxm")) + QStringLiteral("|0.00|0.00|0.00|0.00");
  ASSERT_EQ(expected.size(), 2);
  for (int i = 1; i <= 32; ++i) {
    const QString name = QStringLiteral("员工%1").arg(i, 2, 10, QLatin1Char('0'));
    PutRow("tbyuangong", {{"ygbm", QString::number(i)}, {"ygxm", name}});
    const double card = 10 * i + 0.5, goods = i / 4.0, recharge = 12345.6 + i;
    PutRow("tbbkjl", {{"kh", "A001"}, {"jbr1", name}, {"tc1", card}, {"blrq", "2026-12-12 09:00:00"}});
    PutRow("tbxmxsmx",
           {{"xfh", QString::number(i)}, {"xfxm", "机油"}, {"jbr2", name}, {"tc2", goods}, {"blrq", "2026-12-12 09:30:00"}});
    PutRow("tbczmx", {{"kh", "A001"}, {"jbr1", name}, {"tc1", recharge}, {"blrq", "2026-12-12 09:45:00"}});
    const auto cents = [](double v) { return QString::number(v, 'f', 2); };
    expected << QStringList{name, cents(card), cents(goods), cents(recharge), cents(card + goods + recharge)}.join('|');
  }
  ASSERT_EQ(expected.last(), QStringLiteral("员工32|320.50|8.00|12377.60|12706.10"));
  plat::Form* f = Open(QStringLiteral("frm_tctj"));
  ASSERT_NE(f, nullptr);
  Pump();
  auto* list = f->findChild<plat::Grid*>(QStringLiteral("VSFlexGrid1"));
  ASSERT_NE(list, nullptr);
  QStringList shown;
  for (int row = 1; row < list->Rows(); ++row) {
    QStringList cells;
    for (int col = 1; col <= 5; ++col) cells << list->TextMatrix(row, col);
    shown << cells.join('|');
  }
  EXPECT_EQ(shown, expected);
  WhereItOpensAndMaximised(f, area, ExpectEveryColumnBesideTheScrollBarDown);
  f->Unload();
  Pump();
}

// 开台消费 opens 933 wide where the area has room; on a narrower area it
// opens as wide as the area, down to 905, the least it takes.
TEST_F(WindowFitTest, TheOpenTableWindowOpens933WideAndTakesNoLessThan905) {
  const struct {
    int area, width;
  } cases[] = {{1024, 933}, {933, 933}, {920, 920}, {905, 905}, {892, 905}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    SetArea(c.area, 655);
    plat::Form* f = Open(QStringLiteral("frm_ktxf"));
    ASSERT_NE(f, nullptr);
    Pump();
    EXPECT_EQ(f->subWindow()->width(), c.width);
    f->Unload();
    Pump();
  }
}

// On a smaller screen (800x600, the main window's area about 800x540) the
// area scrolls until each control is in view. Some windows are larger than
// that area, so the test cannot pass with nothing to scroll.
TEST_F(WindowFitTest, ASmallerAreaScrollsToEachControl) {
  const QStringList scrolledWindows = EveryWindowOnASmallerArea(ExpectEachControlScrolledIntoView);
  EXPECT_FALSE(scrolledWindows.isEmpty()) << "no window needed the area's scroll bars at 800x540";
  // As the README names them: 打印报表设置, 开台消费 and 营业报表.
  EXPECT_EQ(scrolledWindows, (QStringList{"frm_dysz", "frm_ktxf", "frm_yebb"}));
}

// On that screen the area follows the keyboard: each control a window
// inside the main window has outside the view comes into view as it takes
// the keyboard. Before, the keyboard went to 打印报表设置's 保存 and
// 关闭打印设置 below the view and the operator typed into what could not be
// seen.
TEST_F(WindowFitTest, OnASmallerAreaTheKeyboardBringsEachControlIntoView) {
  const QStringList scrolledWindows = EveryWindowOnASmallerArea(ExpectTheKeyboardBringsEachControlIntoView);
  EXPECT_TRUE(scrolledWindows.contains(QStringLiteral("frm_dysz"))) << scrolledWindows.join(' ').toStdString();
}

// Tab itself: 打印报表设置 tabbed through from its first control; each
// control that takes the keyboard is in view as it takes it, and a control
// already in view moves nothing.
TEST_F(WindowFitTest, TabThroughAWindowLargerThanTheAreaKeepsTheKeyboardInView) {
  SetClient(800, 585);
  QMdiArea* area = main_->mdiArea;
  QWidget* view = area->viewport();
  plat::Form* f = plat::forms::getByName(QStringLiteral("frm_dysz"));
  ASSERT_NE(f, nullptr);
  f->Show();
  Pump();
  ASSERT_GT(f->subWindow()->height(), view->height()) << "打印报表设置 is larger than the area";
  QWidget* first = QApplication::focusWidget();
  ASSERT_TRUE(first && f->isAncestorOf(first));
  QWidget* save = f->findChild<QWidget*>(QStringLiteral("Command5"));
  QWidget* close = f->findChild<QWidget*>(QStringLiteral("Command7"));
  ASSERT_TRUE(save && close);
  QScrollBar* across = area->horizontalScrollBar();
  QScrollBar* down = area->verticalScrollBar();
  QList<QWidget*> reached;
  for (int i = 0; i < 200 && !(reached.contains(save) && reached.contains(close)); ++i) {
    const QPoint before(across->value(), down->value());
    const QSize size = f->subWindow()->size();
    PressKeyHere(Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    if (!f->isAncestorOf(now)) break;
    reached << now;
    const QString what = What(f, now, "after Tab");
    ExpectKeptInView(now, area, what);
    EXPECT_EQ(f->subWindow()->size(), size) << what.toStdString();
    // Where the control was before the Tab: one wholly in view then moved
    // nothing.
    const QPoint moved = QPoint(across->value(), down->value()) - before;
    const QRect was = QRect(now->mapTo(view, QPoint(0, 0)), now->size()).translated(moved);
    if (view->rect().contains(was)) EXPECT_EQ(moved, QPoint()) << what.toStdString();
  }
  EXPECT_TRUE(reached.contains(save)) << "Tab never reached 保存";
  EXPECT_TRUE(reached.contains(close)) << "Tab never reached 关闭打印设置";

  // Shift+Tab back to the control the window opened with, at the top
  // left: each in view.
  for (int i = 0; i < 200 && QApplication::focusWidget() != first; ++i) {
    PressKeyHere(Qt::Key_Backtab);
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now && f->isAncestorOf(now));
    ExpectKeptInView(now, area, What(f, now, "after Shift+Tab"));
  }
  EXPECT_EQ(QApplication::focusWidget(), first);
}
