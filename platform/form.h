#pragma once
// The window base. Every window of the program derives from Form:
//  - one instance per window kind: Get<T>() returns it, creating and loading
//    it (Form_Load) on first use, as reading a control of an unloaded window
//    loads it;
//  - Show() shows it modeless (inside the main window's MDI area unless the
//    window is a top-level one) and brings an open one to the front;
//  - ShowModal() shows it modal and returns when it is hidden or unloaded;
//  - Unload() runs Form_Unload and destroys the instance, so the next
//    opening starts afresh; before Form_Unload it ends an open cell edit of
//    every grid of the window as Enter ends it (EndCellEdits), so that
//    whatever closes the window (a button, its close box, Alt+F4, the close
//    key of an inner window, the main window's exit) Form_Unload reads what
//    the cells show; when that edit is refused the window stays open and
//    Form_Unload does not run;
//  - while a control's handler runs in it (HoldDeletion), an unloaded
//    window is hidden and forgotten at once but deleted only once released;
//  - Form_Activate runs when the active window inside the program changes;
//  - when the window in front inside the main window unloads or hides, the
//    window that was in front before it comes back to the front with the
//    keyboard in the control that had it (and its Form_Activate runs).
// Plain widgets never close on Esc nor press a default button on Enter.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <typeinfo>

class QMdiArea;
class QMdiSubWindow;

namespace plat {

class Form : public QWidget {
  Q_OBJECT
public:
  enum class Placement { Mdi, TopLevel };
  explicit Form(const QString& name, Placement placement = Placement::Mdi);
  ~Form() override;

  QString Name() const { return objectName(); }
  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& c) { setWindowTitle(c); }

  bool IsLoaded() const { return loaded_ && !unloading_; }
  void Load();
  void Show();
  void ShowModal();
  void Hide();
  // Returns false when Form_Unload cancelled.
  bool Unload();
  bool IsModal() const { return modal_; }
  // Ends an open cell edit of every grid of the window as Enter ends it
  // (Grid::EndEdit): the cell takes the typed text and its AfterEdit runs.
  // False when an AfterEdit refused the figure: the act that asked stops.
  bool EndCellEdits();
  // Holds the window from being deleted while a handler runs in it; an
  // Unload meanwhile deletes it at the last release.
  void HoldDeletion() { ++holds_; }
  void ReleaseDeletion();

  // Whether the window centres itself when it loads (default yes).
  void setCenterOnLoad(bool on) { center_ = on; }
  // Centred across, with its top edge at 1/divisor of the free height
  // (instead of centred both ways). 0 restores plain centring.
  void setTopDivisor(int divisor) { topDivisor_ = divisor; }
  // Whether a top-level window opens maximized (default no).
  void setStartMaximized(bool on) { maximized_ = on; }
  Placement placement() const { return placement_; }
  void setPlacement(Placement p) { placement_ = p; }
  QMdiSubWindow* subWindow() const { return sub_; }

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Unload(bool& cancel) { (void)cancel; }

  // Called by the registry and the activation tracker.
  void raiseActivate();

protected:
  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  void placeOnScreen();
  Placement placement_;
  bool loaded_ = false;
  bool unloading_ = false;
  bool modal_ = false;
  bool center_ = true;
  bool placed_ = false;
  bool maximized_ = false;
  int topDivisor_ = 0;
  int holds_ = 0;
  bool deletePending_ = false;
  void destroyLater();
  QMdiSubWindow* sub_ = nullptr;
  std::function<void()> modalDone_;
};

// Registry of the one instance per window kind.
namespace forms {
// The window of ours that holds `control` (a control inside it, or the
// window itself); nullptr inside a message box or dialog that is none of
// ours.
Form* holding(QWidget* control);
Form* find(const QString& name);
void registerInstance(const QString& key, Form* f);
Form* instanceFor(const QString& key);
void forget(Form* f);
// Opens a window by its object name through the factories registered with
// STATIONPOS_FORM; nullptr when the name is unknown.
Form* getByName(const QString& name);
void registerFactory(const QString& name, std::function<Form*()> make);
// Whether a window of that name can be opened (a factory is registered),
// without creating it.
bool hasFactory(const QString& name);
// The names of every window registered with STATIONPOS_FORM, sorted.
QStringList factoryNames();
// Every loaded window, inside the main window or of its own.
QList<Form*> loaded();
// Unloads every loaded window (exit, tests).
void unloadAll();
// The MDI area of the main window that modeless windows open in. It shows
// scroll bars where a window is larger than it, and follows the keyboard:
// a control of a window inside it that takes the keyboard while it lies
// wholly or partly outside the view is scrolled into view once the event
// that gave it the keyboard is done, moving as little as that needs. A
// control larger than the view is followed by its place instead: a list's
// or grid's current cell (its top left where none is current), another
// control's top left; nothing moves while that place shows, so a click
// leaves the row under the pointer, and a list's current cell moved by the
// keys (arrows, Page Up/Down, Home, End) is kept in view the same way. A
// list's current cell counts as its own view shows it: one scrolled out of
// that view leaves the list's top left to stand for it. The area moves for
// nothing else the keys do: a key that moves no cell (Shift, Ctrl, a letter
// no entry begins with) leaves it where the operator scrolled it, and a
// scroll key no control took (Down on a list's last row) does not scroll it.
// The control a window's Form_Load gives the keyboard is followed as the
// window opens, as any other. Nothing moves for a control that is in view or
// had the keyboard only for a moment, no window is moved or resized, and
// windows of their own are not followed.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();
// The window Form_Activate last ran for.
Form* activeForm();
}  // namespace forms

template <class T>
T* Find() {
  return static_cast<T*>(forms::instanceFor(QString::fromLatin1(typeid(T).name())));
}

template <class T>
T* Get() {
  const QString key = QString::fromLatin1(typeid(T).name());
  if (auto* f = forms::instanceFor(key)) return static_cast<T*>(f);
  T* f = new T();
  forms::registerInstance(key, f);
  f->Load();
  return f;
}

// Makes a window openable by its name (forms::getByName).
#define STATIONPOS_FORM(T)                                                  \
  static const bool T##_registered_ = [] {                                  \
    ::plat::forms::registerFactory(QStringLiteral(#T),                      \
                                   [] { return static_cast<::plat::Form*>(::plat::Get<T>()); }); \
    return true;                                                            \
  }();

}  // namespace plat
