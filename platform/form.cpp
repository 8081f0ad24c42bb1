#include "platform/form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <utility>

#include "platform/grid.h"
#include "platform/testhooks.h"

namespace plat {

namespace {
struct Registry {
  QHash<QString, Form*> byKey;
  QHash<QString, std::function<Form*()>> factories;
  QPointer<QMdiArea> mdi;
  QPointer<Form> active;
  // Windows inside the main window in the order they were last in front,
  // the most recent last.
  QList<QPointer<Form>> frontOrder;
  bool unloadingAll = false;  // every window goes: none comes back to the front
  bool trackerInstalled = false;
};
Registry& reg() {
  static Registry r;
  return r;
}

// The window of ours that holds w. The search stops at a top-level window
// that is none of ours (a message box, a file dialog): focus inside it, and
// its closing, must not count as a change of the active window.
Form* formOf(QWidget* w) {
  while (w) {
    if (auto* f = qobject_cast<Form*>(w)) return f;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
      if (auto* f = qobject_cast<Form*>(sub->widget())) return f;
    if (w->isWindow()) return nullptr;
    w = w->parentWidget();
  }
  return nullptr;
}

void activate(Form* f) {
  if (!f || !f->IsLoaded()) return;
  if (f->subWindow()) {
    reg().frontOrder.removeAll(f);
    reg().frontOrder.append(f);
  }
  if (reg().active == f) return;
  reg().active = f;
  f->Form_Activate();
}

// Before the window in front inside the main window is hidden: brings the
// window that was in front before it back to the front, with the keyboard
// (its subwindow restores the control that had it, and its Form_Activate
// runs). Done before the hiding so that Qt does not hand the keyboard to
// whichever window comes next in its own order.
void handFrontBack(Form* leaving) {
  reg().frontOrder.removeAll(leaving);
  reg().frontOrder.removeAll(nullptr);
  QMdiSubWindow* sub = leaving->subWindow();
  QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
  if (reg().unloadingAll || !mdi || mdi->activeSubWindow() != sub) return;
  for (auto it = reg().frontOrder.crbegin(); it != reg().frontOrder.crend(); ++it) {
    Form* back = *it;
    if (!back->IsLoaded() || !back->subWindow() || back->subWindow()->mdiArea() != mdi ||
        !back->subWindow()->isVisible())
      continue;
    mdi->setActiveSubWindow(back->subWindow());
    activate(back);
    return;
  }
}

// The least scroll along one axis (positive: the view moves on) that brings
// `first`..`last` (in the view's coordinates) into a view `size` long:
// wholly, or where it is longer than the view, filling it. 0 when it shows
// so already.
int LeastScroll(int first, int last, int size) {
  if (first < 0 && last < size) return std::max(first, last - size);
  if (first > 0 && last > size) return std::min(first, last - size);
  return 0;
}

// How far to scroll along one axis so that a control `first`..`last` is in a
// view `size` long: 0 when it is in view, else as little as brings it wholly
// in. Along an axis where the control is larger than the view, its place
// `placeFirst`..`placeLast` (its current cell, or its top left) stands for
// it: 0 while the place shows, else as little as brings the place in, so that
// nothing moves under a click and the current cell stays in view.
int ScrollToShow(int first, int last, int size, int placeFirst, int placeLast) {
  if (last - first <= size) return LeastScroll(first, last, size);
  return LeastScroll(placeFirst, placeLast, size);
}

// The place of a control that stands for it where it is larger than the
// area's view, in the control's coordinates: the current cell of a list or
// grid as far as its own viewport shows it, else (no current cell, a cell
// scrolled out of the list's own view, or another control) its top left
// corner, a line of its font high and wide.
QRect PlaceOf(QWidget* control) {
  const int line = control->fontMetrics().height();
  const QRect corner(0, 0, std::min(line, control->width()), std::min(line, control->height()));
  auto* list = qobject_cast<QAbstractItemView*>(control);
  if (!list || !list->currentIndex().isValid()) return corner;
  QWidget* inner = list->viewport();
  const QRect cell = list->visualRect(list->currentIndex()) & inner->rect();
  if (cell.isEmpty()) return corner;
  return cell.translated(inner->mapTo(control, QPoint(0, 0)));
}

// Scrolls the main window's area so that the control with the keyboard is
// in its view, or where it is larger than the view, its place (PlaceOf).
// Only the area's scroll bars move: no window is moved or resized, and
// nothing moves for a control that is in view.
void scrollIntoView(QMdiArea* mdi, QWidget* control) {
  QWidget* view = mdi->viewport();
  const QPoint at = control->mapTo(view, QPoint(0, 0));
  const QRect r(at, control->size());
  const QRect place = PlaceOf(control).translated(at);
  QScrollBar* across = mdi->horizontalScrollBar();
  QScrollBar* down = mdi->verticalScrollBar();
  across->setValue(across->value() + ScrollToShow(r.left(), r.right() + 1, view->width(), place.left(),
                                                  place.right() + 1));
  down->setValue(down->value() +
                 ScrollToShow(r.top(), r.bottom() + 1, view->height(), place.top(), place.bottom() + 1));
}

// The main window's area that holds a control of a window inside it, or
// nullptr (no area, a window of its own, a window or its frame itself). Found
// through the control's parents rather than Form::subWindow(): a window being
// added to the area hands the keyboard to the control its Form_Load chose
// before it knows its subwindow.
QMdiArea* areaOf(QWidget* control) {
  QMdiArea* mdi = reg().mdi;
  if (!mdi || !control || qobject_cast<Form*>(control) || qobject_cast<QMdiSubWindow*>(control)) return nullptr;
  const Form* f = formOf(control);
  const auto* sub = f ? qobject_cast<QMdiSubWindow*>(f->parentWidget()) : nullptr;
  return sub && sub->mdiArea() == mdi ? mdi : nullptr;
}

// Scrolls the area to the control once the event now being handled is done,
// so that a window still being placed as it opens is measured where it
// stands and a click or key has made its cell current; nothing where the
// control no longer has the keyboard or shows then, or where `still` says
// no.
void followLater(QMdiArea* mdi, QWidget* control, std::function<bool(QWidget*)> still = {}) {
  QTimer::singleShot(0, mdi, [mdi = QPointer<QMdiArea>(mdi), control = QPointer<QWidget>(control),
                              still = std::move(still)] {
    if (mdi && control && control->hasFocus() && control->isVisible() && (!still || still(control)))
      scrollIntoView(mdi, control);
  });
}

// The current cell of a list or grid as row and column ((-1, -1): none).
std::pair<int, int> CurrentCell(QWidget* control) {
  const QModelIndex i = static_cast<QAbstractItemView*>(control)->currentIndex();
  return {i.row(), i.column()};
}

// Follows a list or grid with the keyboard after a key pressed in it that
// moved its current cell (arrow keys, Page Up/Down, Home, End move it
// without moving the keyboard). A key that moves no cell (Shift, Ctrl, a
// letter no entry begins with, Down on the last row) moves nothing: the area
// stays where the operator scrolled it.
class KeyFollower : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    QMdiArea* mdi = list && list->hasFocus() ? areaOf(list) : nullptr;
    if (!mdi) return false;
    followLater(mdi, list, [before = CurrentCell(list)](QWidget* l) { return CurrentCell(l) != before; });
    return false;
  }
};

KeyFollower* keyFollower() {
  static auto* follower = new KeyFollower;
  return follower;
}

// The area moves only to follow the keyboard. A scroll key that no control
// of a window inside it took (Down on a list's last row, Page Up on its
// first) reaches the area, which as a scroll area would scroll by it and
// move the control with the keyboard while it shows: it is taken here
// without scrolling.
class NoKeyScrolling : public QObject {
public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const bool scrolls = key->matches(QKeySequence::MoveToPreviousPage) ||
                         key->matches(QKeySequence::MoveToNextPage) || key->key() == Qt::Key_Up ||
                         key->key() == Qt::Key_Down || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    if (!scrolls) return false;
    e->accept();
    return true;
  }
};

// A control of a window inside the main window that took the keyboard (Tab,
// Enter moving on, a click, the program, the window's Form_Load as the
// window opens) is scrolled into view once the event is done; a list or grid
// is followed from then on after each key that moves its current cell.
void followKeyboard(QWidget* now) {
  QMdiArea* mdi = areaOf(now);
  if (!mdi) return;
  // Installed again at each focus: Qt keeps a filter once per object.
  if (qobject_cast<QAbstractItemView*>(now)) now->installEventFilter(keyFollower());
  followLater(mdi, now);
}

void installTracker() {
  if (reg().trackerInstalled || !qApp) return;
  reg().trackerInstalled = true;
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    // Focus that moves into a message box or leaves the program changes
    // nothing: only another window of ours counts.
    if (Form* f = formOf(now)) activate(f);
    followKeyboard(now);
  });
}
}  // namespace

Form::Form(const QString& name, Placement placement) : QWidget(nullptr), placement_(placement) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose, false);
  installTracker();
}

Form::~Form() { forms::forget(this); }

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

void Form::placeOnScreen() {
  if (placed_) return;
  placed_ = true;
  if (!center_) return;
  if (!testAttribute(Qt::WA_Resized)) adjustSize();  // keep a size the window set itself
  if (sub_ && sub_->mdiArea()) {
    QRect area = sub_->mdiArea()->viewport()->rect();
    const int div = topDivisor_ > 0 ? topDivisor_ : 2;
    sub_->move(std::max(0, (area.width() - sub_->width()) / 2),
               std::max(0, (area.height() - sub_->height()) / div));
  } else if (QScreen* s = QGuiApplication::primaryScreen()) {
    const int div = topDivisor_ > 0 ? topDivisor_ : 2;
    QRect g = s->availableGeometry();
    move(g.x() + (g.width() - frameGeometry().width()) / 2,
         g.y() + std::max(0, (g.height() - frameGeometry().height()) / div));
  }
}

void Form::Show() {
  Load();
  if (!IsLoaded()) return;  // Form_Load unloaded the window
  QMdiArea* mdi = forms::mdiArea();
  if (placement_ == Placement::Mdi && mdi && !sub_ && !modal_) {
    sub_ = mdi->addSubWindow(this);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setWindowTitle(windowTitle());
    connect(this, &QWidget::windowTitleChanged, sub_, &QWidget::setWindowTitle);
  } else if (!sub_) {
    setWindowFlag(Qt::Window, true);
  }
  if (sub_) {
    sub_->show();
    placeOnScreen();
    mdi->setActiveSubWindow(sub_);
  } else {
    placeOnScreen();
    if (maximized_)
      showMaximized();
    else
      show();
    raise();
    activateWindow();
  }
  activate(this);
}

void Form::ShowModal() {
  Load();
  if (!IsLoaded()) return;
  modal_ = true;
  setWindowFlag(Qt::Window, true);
  setWindowModality(Qt::ApplicationModal);
  QPointer<Form> self(this);
  if (TestScript* s = CurrentTestScript()) {
    s->modalsShown.push_back(objectName());
    placeOnScreen();
    show();
    activate(this);
    for (auto it = s->modalHandlers.begin(); it != s->modalHandlers.end(); ++it) {
      if (it->first == objectName()) {
        auto handler = it->second;
        s->modalHandlers.erase(it);
        handler(this);
        break;
      }
    }
    if (self && self->IsLoaded() && !self->isVisible()) self->modal_ = false;
    return;
  }
  placeOnScreen();
  show();
  activate(this);
  QEventLoop loop;
  modalDone_ = [&loop] { loop.quit(); };
  loop.exec();
  if (self) {
    self->modalDone_ = nullptr;
    self->modal_ = false;
  }
}

void Form::Hide() {
  if (sub_) {
    handFrontBack(this);
    sub_->hide();
  }
  hide();
}

void Form::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (modalDone_ && !isVisible()) {
    auto done = modalDone_;
    modalDone_ = nullptr;
    done();
  }
}

bool Form::Unload() {
  if (!loaded_ || unloading_) return true;
  // What the window saves as it goes is what its lists show; a figure
  // refused there keeps it open for the operator to correct.
  const bool stood = EndCellEdits();
  if (!loaded_ || unloading_) return true;  // an AfterEdit unloaded it
  if (!stood) return false;
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel) return false;
  unloading_ = true;
  forms::forget(this);
  if (sub_) handFrontBack(this);
  if (reg().active == this) reg().active = nullptr;
  if (modalDone_) {
    auto done = modalDone_;
    modalDone_ = nullptr;
    done();
  }
  if (sub_) {
    sub_->hide();
  } else {
    // Closed rather than hidden: when it was the program's last window the
    // program ends, as when the sign-in is cancelled or the main window
    // unloads.
    close();
  }
  if (holds_ > 0)
    deletePending_ = true;
  else
    destroyLater();
  return true;
}

void Form::destroyLater() {
  if (sub_)
    sub_->deleteLater();  // owns this window
  else
    deleteLater();
}

void Form::ReleaseDeletion() {
  if (holds_ > 0) --holds_;
  if (holds_ == 0 && deletePending_) {
    deletePending_ = false;
    destroyLater();
  }
}

bool Form::EndCellEdits() { return Grid::EndEditsIn(this); }

void Form::closeEvent(QCloseEvent* e) {
  if (unloading_) {
    e->accept();
    return;
  }
  if (Unload())
    e->accept();
  else
    e->ignore();
}

void Form::raiseActivate() { activate(this); }

namespace forms {

Form* holding(QWidget* control) { return formOf(control); }

Form* find(const QString& name) {
  for (Form* f : reg().byKey)
    if (f->objectName() == name) return f;
  return nullptr;
}

void registerInstance(const QString& key, Form* f) { reg().byKey.insert(key, f); }

Form* instanceFor(const QString& key) { return reg().byKey.value(key, nullptr); }

void forget(Form* f) {
  for (auto it = reg().byKey.begin(); it != reg().byKey.end();) {
    if (it.value() == f)
      it = reg().byKey.erase(it);
    else
      ++it;
  }
}

void registerFactory(const QString& name, std::function<Form*()> make) {
  reg().factories.insert(name, std::move(make));
}

bool hasFactory(const QString& name) { return reg().factories.contains(name); }

QStringList factoryNames() {
  QStringList names = reg().factories.keys();
  names.sort();
  return names;
}

Form* getByName(const QString& name) {
  if (Form* f = find(name)) return f;
  auto it = reg().factories.find(name);
  if (it == reg().factories.end()) return nullptr;
  return it.value()();
}

QList<Form*> loaded() { return reg().byKey.values(); }

void unloadAll() {
  const auto all = loaded();
  reg().unloadingAll = true;
  for (Form* f : all) f->Unload();
  reg().unloadingAll = false;
  reg().active = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setMdiArea(QMdiArea* area) {
  reg().mdi = area;
  if (!area) return;
  // A window larger than the area (a small screen, a large font) can be
  // scrolled until each of its controls is in view; the control that takes
  // the keyboard is scrolled into view (followKeyboard).
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  static auto* noKeyScrolling = new NoKeyScrolling;
  area->installEventFilter(noKeyScrolling);
  QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* w) {
    if (w)
      if (auto* f = qobject_cast<Form*>(w->widget())) activate(f);
  });
}

QMdiArea* mdiArea() { return reg().mdi; }

Form* activeForm() { return reg().active; }

}  // namespace forms
}  // namespace plat
