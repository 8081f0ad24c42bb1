// Every window fits a till's 1024x768 screen, in the program's font.
//
// The main window opens maximised: on a 1024x768 screen its client is
// 1024x700 and its area under the menu about 1024x655. Inside that area each
// window shows every control an operator works (button, box, check box,
// option, list, grid) wholly in view, where it opens and maximised. Where
// the area is smaller (an 800x600 screen, a larger font) the area scrolls
// until each control is in view, and a control larger than the area shows
// as much of itself as the area holds. A window of its own stays within
// 1024x768.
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
#include "frame/application.h"
#include "frame/frm_main.h"
#include "testenv.h"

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

// Every control of the window wholly in the area's view, as it stands.
void ExpectEachControlInView(plat::Form* f, QMdiArea* area, const char* how) {
  QWidget* view = area->viewport();
  QList<QWidget*> controls;
  CollectWorked(f, controls);
  for (QWidget* c : controls) {
    const QRect whole(c->mapTo(view, QPoint(0, 0)), c->size());
    EXPECT_TRUE(Shown(c, view) == whole) << f->objectName().toStdString() << "." << Name(c).toStdString() << " " << how
                                         << ": " << Where(whole).toStdString() << " in an area of "
                                         << Where(view->rect()).toStdString();
  }
}

// Moves one scroll bar as the operator would drag it, until `first`..`last`
// (the control's extent along it) is in view, or as much of it as the view
// holds from its start. A move needs the scroll bar on screen.
void ScrollAlong(QScrollBar* bar, int first, int last, int view, const QString& what) {
  int by = 0;
  if (last > view) by = last - view;
  if (first - by < 0) by = first;
  if (by == 0) return;
  EXPECT_TRUE(bar->isVisible()) << what.toStdString() << " needs a scroll bar of " << by << " pixels, none shows";
  bar->setValue(bar->value() + by);
  Pump();
}

// Every control of the window brought into the area's view by its scroll
// bars: wholly, or as much of it as the view holds where it is larger.
void ExpectEachControlScrolledIntoView(plat::Form* f, QMdiArea* area, const char* how) {
  QWidget* view = area->viewport();
  QList<QWidget*> controls;
  CollectWorked(f, controls);
  for (QWidget* c : controls) {
    const QString what = f->objectName() + QLatin1Char('.') + Name(c) + QLatin1Char(' ') + QString::fromLatin1(how);
    QRect r(c->mapTo(view, QPoint(0, 0)), c->size());
    ScrollAlong(area->horizontalScrollBar(), r.left(), r.right() + 1, view->width(), what);
    r = QRect(c->mapTo(view, QPoint(0, 0)), c->size());
    ScrollAlong(area->verticalScrollBar(), r.top(), r.bottom() + 1, view->height(), what);
    r = QRect(c->mapTo(view, QPoint(0, 0)), c->size());
    const QSize most = r.size().boundedTo(view->size());
    EXPECT_TRUE(Shown(c, view).size() == most) << what.toStdString() << ": " << Where(r).toStdString()
                                               << " in an area of " << Where(view->rect()).toStdString();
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

void ExpectWithinTheScreen(plat::Form* f) {
  const QSize framed = f->frameGeometry().size() + QSize(2 * kBorder, kTitleBar + kBorder);
  EXPECT_LE(framed.width(), 1024) << f->objectName().toStdString() << " is " << framed.width() << " wide";
  EXPECT_LE(framed.height(), 768) << f->objectName().toStdString() << " is " << framed.height() << " high";
}

}  // namespace

class WindowFitTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    font_ = QApplication::font();
    ASSERT_EQ(UseStationFont(), QStringLiteral("WenQuanYi Zen Hei")) << "the set-up installs fonts-wqy-zenhei";
    AddStationRows(conn());
    AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
    main_ = static_cast<frm_main*>(SignIn(QStringLiteral("系统管理员"), QStringLiteral("a")));
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    QApplication::setFont(font_);
  }

  // The main window as a screen of that client size shows it.
  void SetClient(int width, int height) {
    main_->showNormal();
    main_->resize(width, height);
    Pump();
  }

  frm_main* main_ = nullptr;

private:
  QFont font_;
};

// On the till's screen every window inside the main window shows each of its
// controls without scrolling, where it opens and maximised; the windows the
// program shows of their own fit the screen.
TEST_F(WindowFitTest, EveryWindowFitsATillsScreen) {
  SetClient(1024, 700);
  QMdiArea* area = main_->mdiArea;
  ASSERT_LE(area->viewport()->height(), 655) << "the area under the menu of a till's main window";
  ForEveryWindow(
      script, [](plat::Form* f) { f->Show(); },
      [&](plat::Form* f) {
        if (f->subWindow())
          WhereItOpensAndMaximised(f, area, ExpectEachControlInView);
        else
          ExpectWithinTheScreen(f);
      });
  // Opened modal, each window is one of its own.
  ForEveryWindow(
      script, [](plat::Form* f) { f->ShowModal(); }, [&](plat::Form* f) { ExpectWithinTheScreen(f); });
}

// On a smaller screen (800x600, the main window's area about 800x540) the
// area scrolls until each control is in view.
TEST_F(WindowFitTest, ASmallerAreaScrollsToEachControl) {
  SetClient(800, 585);
  QMdiArea* area = main_->mdiArea;
  ForEveryWindow(
      script, [](plat::Form* f) { f->Show(); },
      [&](plat::Form* f) {
        if (f->subWindow()) WhereItOpensAndMaximised(f, area, ExpectEachControlScrolledIntoView);
      });
}
