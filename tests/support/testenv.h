#pragma once
// Test support: a fresh program folder with a new database, scripted
// message boxes and dialogs, sign-in, and driving windows by control name.
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

#include "frame/db/database.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/testhooks.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace testenv {

// GoogleTest fixture: each test gets its own program folder (with data/,
// report/ and a new database), an installed TestScript and a fixed clock
// (2026-12-12 10:00:00 unless the test sets another).
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString folder() const { return dir_.path(); }
  db::Connection& conn() { return DbConnection(); }
  plat::TestScript script;

  // Last box shown, or an empty one.
  plat::ShownBox lastBox() const;
  // Texts of all boxes shown so far.
  QStringList boxTexts() const;

private:
  QTemporaryDir dir_;
};

// Adds an operator with a hashed password and the given rights list
// (default: every right).
void AddOperator(const QString& name, const QString& password, const QVariant& rights = QVariant());
// Signs in through the real sign-in window; returns the main window or
// nullptr when the sign-in was refused.
plat::Form* SignIn(const QString& name, const QString& password);

// Opens a window by its object name (loaded and shown modeless).
plat::Form* Open(const QString& formName);

// A control of a window by its object name; fails the test when missing.
template <class W = QWidget>
W* Ctl(QWidget* form, const QString& name) {
  W* w = form ? form->findChild<W*>(name) : nullptr;
  if (!w) ADD_FAILURE() << "no control " << name.toStdString() << " of kind " << typeid(W).name();
  return w;
}

// Types into a text or combo box as the operator would (replacing its text).
void Type(QWidget* box, const QString& text);
// Pastes text into a text box (or an editable combo box) as the operator
// does: the text goes onto the clipboard, the box takes the focus and Ctrl+V
// inserts it at the cursor, replacing the selection. Give select=true to
// select the box's whole text first (the paste then replaces it).
void Paste(QWidget* box, const QString& text, bool select = true);
// Drops text onto the middle of a box as a drag from elsewhere does: the
// drag enters the box and moves over it first (Qt hands a drop only to the
// widget that took the drag's entering). Returns whether the box took the
// drop.
bool Drop(QWidget* box, const QString& text);
// Presses Enter in a box.
void PressEnter(QWidget* box);

// The keyboard as the operator's: the window is brought to the front and
// made active (inside the main window too), and keys and input-method text
// go to the control that has the keyboard, which handles them as it would
// the operator's.
//
// Makes the window that holds `control` the active one, as a click on its
// title would.
void Activate(QWidget* control);
// Gives the keyboard to a control in its active window, as a click into it
// would: the control that had it loses the keyboard (its LostFocus runs).
void FocusOn(QWidget* control);
// The control that has the keyboard now (nullptr when none).
QWidget* KeyboardControl();
// Types text into `box` (after FocusOn) key by key, adding to what it holds:
// ASCII characters as key presses, any other character as an input method
// commits it (a QInputMethodEvent with that commit string).
void TypeKeys(QWidget* box, const QString& text);
// Types text where the keyboard is now, as TypeKeys does.
void TypeHere(const QString& text);
// An input method commits `text` where the keyboard is now, over the
// selection (a Chinese input method commits digits too, as one text).
void CommitHere(const QString& text);
// The same commit sent to `control` itself, whether or not it has the
// keyboard.
void CommitTo(QWidget* control, const QString& text);
// Whether `control` answers an input method that it takes text: the query
// an input method makes of the control with the keyboard before it sends any.
bool TakesInputMethodText(QWidget* control);
// Types text key by key over the whole text of `box`, selected first as a
// drag of the mouse across it leaves it (the cursor at its end): what the
// operator does to replace a figure without deleting it first.
void TypeOver(QWidget* box, const QString& text);
// Presses a key (Qt::Key_Tab, Qt::Key_Down …) where the keyboard is now.
void PressKeyHere(int key);
// Ctrl+Z (undo) and a redo key (Ctrl+Y unless another is given) pressed in
// `box` as the operator presses them, after FocusOn.
enum class RedoKey { CtrlY, CtrlShiftZ };
void UndoIn(QWidget* box);
void RedoIn(QWidget* box, RedoKey key = RedoKey::CtrlY);
// How the operator opens a cell's editor: F2, or typing into the cell (the
// first key opens it).
enum class CellOpenedBy { F2, Typing };
// Types `text` into a cell of `grid` as the operator does and leaves the
// edit open: the cell is clicked (made current) in the active window, its
// editor opened (with the cell's text selected) and the keys typed over it.
// The cell keeps its old text until the edit ends.
void TypeIntoCell(plat::Grid* grid, int row, int col, const QString& text,
                  CellOpenedBy how = CellOpenedBy::F2);
// What the operator does along a grid's cells once TypeIntoCell has opened
// one: "Tab", "Shift+Tab" (sent as the Backtab a keyboard sends) and
// "Enter" press those keys where the keyboard is; any other step is typed
// there key by key.
void KeysAlongCells(const QStringList& steps);
// TypeIntoCell with the first step, then KeysAlongCells with the rest.
void StepsInCells(plat::Grid* grid, int row, int col, const QStringList& steps,
                  CellOpenedBy how = CellOpenedBy::F2);
// The line editor open over the current cell of `grid`; nullptr when no
// edit is open.
QLineEdit* CellEditor(plat::Grid* grid);
// Closes a window as its title bar's close box (or Alt+F4, or Ctrl+F4
// inside the main window) does: a close event to its frame inside the main
// window, else to the window itself. The keyboard stays where it was.
void CloseBox(plat::Form* window);
// The three keys for a table of steps: pressed in `box` as above, and named
// ("Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z").
enum class EditKey { Undo, RedoY, RedoShiftZ };
void PressEditKey(QWidget* box, EditKey key);
const char* EditKeyName(EditKey key);
// The text a line edit (a text box, a grid's cell editor) or a combo box
// shows.
QString TextIn(QWidget* box);
// Clicks a button, check box, option button or label.
void Click(QWidget* control);
void DoubleClick(QWidget* control);
// Lets posted events (deferred deletes, queued signals) run.
void Pump();

// Inserts a row of the columns given into a table; the others stay empty
// (Null). Column names are the test's own constants.
void PutRow(const QString& table, const QVariantMap& values);
// The fields of a row as texts ("" for Null), in the order given.
QStringList Texts(const db::Row& r, const QStringList& cols);

}  // namespace testenv
