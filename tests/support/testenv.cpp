/*
 * Implements the test fixture and the helpers that drive the program's windows the way an operator
 * would. SetUp prepares a temporary program folder with data and report subfolders, a fixed clock
 * and the installed script, then opens the database; TearDown undoes these, unloading windows and
 * pumping deferred deletes before the database closes. The keyboard helpers share one path:
 * FocusOn activates the control's window first, then TypeHere, PressKeyHere and the cell helpers
 * send keys to whichever widget QApplication reports as focused. Many helpers end with Pump, so
 * queued signals and deferred deletes have run before the test checks anything.
 */
#include "testenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>

#include "frame/frm_denglu.h"
#include "frame/frm_main.h"
#include "frame/passwords.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "platform/controls.h"
#include "platform/ui.h"

namespace testenv {

namespace {
// Sends each character as a key press, as a keyboard or an input method
// would; QTest::keyClicks only handles Latin-1 characters.
void typeChars(QWidget* w, const QString& text) {
  // ASCII goes through QTest::keyClicks, which gives it a real key code; any other character has
  // none, so a press and release with key 0 carry it only as the event's text, for the receiver to
  // insert.
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClicks(w, QString(ch));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(w, &release);
  }
}
}  // namespace

// ASSERT_TRUE returns from SetUp on failure, so the folders, settings and database are not set up
// when the temporary folder could not be made.
void ProgramTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  QDir(dir_.path()).mkpath(QStringLiteral("data"));
  QDir(dir_.path()).mkpath(QStringLiteral("report"));
  // The folder, password cost, clock and script are all in place before OpenDatabase is called.
  SetProgramFolder(dir_.path());
  SetPasswordHashCostForTests(true);
  SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)); });
  plat::InstallTestScript(&script);
  // Cleared here and again in TearDown, so rights left by an earlier test never carry over.
  OperatorRights.clear();
  OpenDatabase();
}

// Windows are unloaded and Pump runs their deferred deletes while the database is still open; the
// script and clock are removed only afterwards, an empty function resetting the clock.
void ProgramTest::TearDown() {
  plat::forms::unloadAll();
  Pump();
  CloseDatabase();
  plat::InstallTestScript(nullptr);
  SetClock({});
  OperatorRights.clear();
}

plat::ShownBox ProgramTest::lastBox() const {
  if (script.boxes.empty()) return {};
  return script.boxes.back();
}

QStringList ProgramTest::boxTexts() const {
  QStringList l;
  for (const auto& b : script.boxes) l << b.text;
  return l;
}

// An invalid QVariant (the default) stands for every right, so adding an operator with no rights
// takes an explicit empty list, not QVariant().
void AddOperator(const QString& name, const QString& password, const QVariant& rights) {
  DbConnection().execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (?, ?, ?)"),
                         {name, HashPassword(password), rights.isValid() ? rights : QVariant(AllRightsList())});
}

// The operator is picked by its listed text in Comb_czy; a name not in the list fails the test and
// returns nullptr rather than picking someone else. After the click, Pump lets queued work run
// before the main window is looked up with plat::Find.
plat::Form* SignIn(const QString& name, const QString& password) {
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  const int i = w->Comb_czy->findText(name);
  if (i < 0) {
    ADD_FAILURE() << "operator not listed: " << name.toStdString();
    return nullptr;
  }
  w->Comb_czy->Pick(i);
  Type(w->Tex_mima, password);
  Click(w->Com_jrxt);
  Pump();
  return plat::Find<frm_main>();
}

// An unknown name fails the test and returns nullptr without showing anything.
plat::Form* Open(const QString& formName) {
  plat::Form* f = plat::forms::getByName(formName);
  if (!f) {
    ADD_FAILURE() << "unknown window " << formName.toStdString();
    return nullptr;
  }
  f->Show();
  return f;
}

// Line edits are focused, selected and cleared before typing, so the text replaces what was there.
// An editable combo box is handled through its line edit; a non-editable one picks the item with
// that text, through plat::ComboBox::Pick when it is one. A text not in the list gives findText
// -1. Any other widget just receives the keys.
void Type(QWidget* box, const QString& text) {
  if (!box) return;
  if (auto* le = qobject_cast<QLineEdit*>(box)) {
    le->setFocus();
    le->selectAll();
    le->del();
    typeChars(le, text);
    return;
  }
  if (auto* cb = qobject_cast<QComboBox*>(box)) {
    if (cb->isEditable()) {
      cb->setFocus();
      cb->lineEdit()->selectAll();
      cb->lineEdit()->del();
      typeChars(cb->lineEdit(), text);
    } else {
      const int i = cb->findText(text);
      if (auto* pc = qobject_cast<plat::ComboBox*>(cb))
        pc->Pick(i);
      else
        cb->setCurrentIndex(i);
    }
    return;
  }
  typeChars(box, text);
}

// A combo box's line edit takes the paste. The text goes through the application clipboard,
// replacing what it held; with select false it goes in at the cursor earlier steps left.
void Paste(QWidget* box, const QString& text, bool select) {
  if (!box) return;
  QLineEdit* le = qobject_cast<QLineEdit*>(box);
  if (auto* cb = qobject_cast<QComboBox*>(box)) le = cb->lineEdit();
  if (!le) {
    ADD_FAILURE() << "cannot paste into " << box->objectName().toStdString();
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  le->setFocus();
  if (select) le->selectAll();
  QTest::keySequence(le, QKeySequence::Paste);
}

// The three events share one QMimeData on the stack, which outlives them because sendEvent
// delivers synchronously; the drop's accepted flag is read after Pump.
bool Drop(QWidget* box, const QString& text) {
  if (!box) return false;
  QMimeData data;
  data.setText(text);
  const QPointF at = QRectF(box->rect()).center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &enter);
  QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &move);
  QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &dropped);
  Pump();
  return dropped.isAccepted();
}

void PressEnter(QWidget* box) {
  if (box) QTest::keyClick(box, Qt::Key_Return);
}

// A window that does not become active is recorded as a failure, but the steps go on. The parent
// walk stops at the nearest QMdiSubWindow, so a control inside the main window also makes its own
// subwindow active.
void Activate(QWidget* control) {
  if (!control) return;
  QWidget* top = control->window();
  if (!top->isVisible()) top->show();
  top->raise();
  top->activateWindow();
  if (!QTest::qWaitForWindowActive(top)) ADD_FAILURE() << "window did not become active";
  // A window inside the main window: make its subwindow the active one.
  for (QWidget* p = control; p; p = p->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
      if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
      break;
    }
  }
  Pump();
}

// Activates only when the control's window is not already the active one. The check accepts the
// control itself, any widget inside it (such as a combo box's line edit) or its focus proxy.
void FocusOn(QWidget* control) {
  if (!control) return;
  if (control->window() != QApplication::activeWindow()) Activate(control);
  control->setFocus(Qt::MouseFocusReason);
  Pump();
  QWidget* has = QApplication::focusWidget();
  if (has != control && !(has && control->isAncestorOf(has)) && has != control->focusProxy())
    ADD_FAILURE() << "the keyboard did not move to " << control->objectName().toStdString();
}

QWidget* KeyboardControl() { return QApplication::focusWidget(); }

// Only a commit string is set, with no preedit text, so the receiver gets the whole text in one
// event.
void CommitTo(QWidget* control, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(control, &commit);
}

// The focused widget is looked up again for every character, since Enter or a typed character can
// move the keyboard mid-text. Unlike typeChars, non-ASCII characters go as input-method commits;
// toLatin1 is exact below 0x80.
void TypeHere(const QString& text) {
  for (const QChar ch : text) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
      ADD_FAILURE() << "no control has the keyboard";
      return;
    }
    if (ch.unicode() < 0x80) {
      QTest::keyClick(w, ch.toLatin1());
      continue;
    }
    CommitTo(w, QString(ch));
  }
  Pump();
}

void CommitHere(const QString& text) {
  QWidget* w = QApplication::focusWidget();
  if (!w) {
    ADD_FAILURE() << "no control has the keyboard";
    return;
  }
  CommitTo(w, text);
  Pump();
}

// A control that ignores the query, or answers false, counts as not taking input-method text.
bool TakesInputMethodText(QWidget* control) {
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(control, &query);
  return query.isAccepted() && query.value(Qt::ImEnabled).toBool();
}

void TypeKeys(QWidget* box, const QString& text) {
  FocusOn(box);
  TypeHere(text);
}

// selectAll leaves the cursor at the end of the text. A control that is neither a line edit nor a
// combo box with one fails the test before any key is typed.
void TypeOver(QWidget* box, const QString& text) {
  FocusOn(box);
  QLineEdit* le = qobject_cast<QLineEdit*>(box);
  if (auto* cb = qobject_cast<QComboBox*>(box)) le = cb->lineEdit();
  if (!le) {
    ADD_FAILURE() << "cannot select the text of " << box->objectName().toStdString();
    return;
  }
  le->selectAll();
  TypeHere(text);
}

void PressKeyHere(int key) {
  QWidget* w = QApplication::focusWidget();
  if (!w) {
    ADD_FAILURE() << "no control has the keyboard";
    return;
  }
  QTest::keyClick(w, Qt::Key(key));
  Pump();
}

// The key goes to the widget that has the keyboard after FocusOn, which may be a child or focus
// proxy of box.
void UndoIn(QWidget* box) {
  FocusOn(box);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  Pump();
}

void RedoIn(QWidget* box, RedoKey key) {
  FocusOn(box);
  if (key == RedoKey::CtrlShiftZ)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  else
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  Pump();
}

// FocusOn comes first so the grid's window is active before the click. If the clicked cell does
// not become current, nothing is typed. With Typing the first typed key opens the editor; with F2
// it is opened before typing. The final check needs the edit still open.
void TypeIntoCell(plat::Grid* grid, int row, int col, const QString& text, CellOpenedBy how) {
  if (!grid) return;
  FocusOn(grid);
  grid->ClickCell(row, col);
  if (grid->Row() != row || grid->Col() != col) {
    ADD_FAILURE() << "cell " << row << "," << col << " of " << grid->objectName().toStdString()
                  << " did not become current";
    return;
  }
  if (how == CellOpenedBy::F2) PressKeyHere(Qt::Key_F2);
  TypeHere(text);
  if (!CellEditor(grid)) ADD_FAILURE() << "no editor open over cell " << row << "," << col;
}

// Each step looks up the focused widget afresh, since Tab or Enter can move the keyboard to
// another cell or control; Pump after each step lets the grid close and open editors before the
// next key.
void KeysAlongCells(const QStringList& steps) {
  for (const QString& step : steps) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
      ADD_FAILURE() << "no control has the keyboard";
      return;
    }
    if (step == QLatin1String("Tab"))
      QTest::keyClick(w, Qt::Key_Tab);
    else if (step == QLatin1String("Shift+Tab"))
      QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (step == QLatin1String("Enter"))
      QTest::keyClick(w, Qt::Key_Return);
    else
      TypeHere(step);
    Pump();
  }
}

// An empty list does nothing: no cell is clicked.
void StepsInCells(plat::Grid* grid, int row, int col, const QStringList& steps, CellOpenedBy how) {
  if (steps.isEmpty()) return;
  TypeIntoCell(grid, row, col, steps.first(), how);
  KeysAlongCells(steps.mid(1));
}

// The widget the grid holds at its current index, if it is a QLineEdit; a null grid or any other
// kind of widget gives nullptr.
QLineEdit* CellEditor(plat::Grid* grid) {
  return grid ? qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())) : nullptr;
}

// A window inside the main window gets the event at its subwindow frame, so the frame's close
// handling runs as it does for its close box. The event is sent directly rather than through
// close().
void CloseBox(plat::Form* window) {
  if (!window) return;
  QWidget* frame = window->subWindow() ? static_cast<QWidget*>(window->subWindow()) : window;
  QCloseEvent close;
  QCoreApplication::sendEvent(frame, &close);
  Pump();
}

void PressEditKey(QWidget* box, EditKey key) {
  switch (key) {
    case EditKey::Undo: UndoIn(box); break;
    case EditKey::RedoY: RedoIn(box, RedoKey::CtrlY); break;
    case EditKey::RedoShiftZ: RedoIn(box, RedoKey::CtrlShiftZ); break;
  }
}

const char* EditKeyName(EditKey key) {
  switch (key) {
    case EditKey::Undo: return "Ctrl+Z";
    case EditKey::RedoY: return "Ctrl+Y";
    case EditKey::RedoShiftZ: return "Ctrl+Shift+Z";
  }
  // Reached only for a value outside the enum.
  return "";
}

// A null box or any other kind of widget fails the test and gives an empty string.
QString TextIn(QWidget* box) {
  if (auto* le = qobject_cast<QLineEdit*>(box)) return le->text();
  if (auto* cb = qobject_cast<QComboBox*>(box)) return cb->currentText();
  ADD_FAILURE() << "no text in " << (box ? box->objectName().toStdString() : std::string("nothing"));
  return QString();
}

// Buttons go through click(), which needs no position; other widgets, labels among them, get a
// mouse click at their centre.
void Click(QWidget* control) {
  if (!control) return;
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    b->click();
    return;
  }
  QTest::mouseClick(control, Qt::LeftButton);
}

void DoubleClick(QWidget* control) {
  if (control) QTest::mouseDClick(control, Qt::LeftButton);
}

// processEvents does not run DeferredDelete events outside an event loop, so they are sent first;
// processEvents then runs the other posted events and queued signals.
void Pump() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Table and column names are written into the SQL text and the values bound as placeholders.
// QVariantMap iterates in key order and cols, marks and v are filled in one pass, so each ? lines
// up with its column: {b: 2, a: 1} gives "insert into T (a,b) values (?,?)" bound to 1, 2.
void PutRow(const QString& table, const QVariantMap& values) {
  QStringList cols, marks;
  QVariantList v;
  for (auto it = values.begin(); it != values.end(); ++it) {
    cols << it.key();
    marks << QStringLiteral("?");
    v << it.value();
  }
  DbConnection().execute(
      QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), marks.join(',')), v);
}

QStringList Texts(const db::Row& r, const QStringList& cols) {
  QStringList out;
  for (const QString& c : cols) out << r.text(c);
  return out;
}

}  // namespace testenv
