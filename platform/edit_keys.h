#pragma once
// The operator's undo and redo keys, the same on every desktop: Ctrl+Z
// undoes, Ctrl+Y and Ctrl+Shift+Z redo, in every box the operator types in
// (a text box, a grid's cell editor, the text of an editable combo box).
// Qt leaves these keys to the desktop's key scheme, and a line edit knows
// only the scheme's: an X11 desktop's has no Ctrl+Y (it did nothing there,
// and a shortcut of a window could take it), a Windows one has both.
//
// - A key acts as the box's own undo() or redo(), which is what Qt's own key
//   does: the edit it makes is the operator's (textEdited, then
//   textChanged), so a text box's number rule and its telling of the
//   operator's changes from the program's see it as they see any key.
// - A read-only box (a locked TextBox) takes none of them: the key changes
//   nothing there. While a box that takes them has the keyboard, no shortcut
//   takes them (as Qt leaves a read-only box's keys to a shortcut).
// - They raise no KeyPress of a box (they type nothing, as arrows do not).
// - A date picker takes the keys and they change nothing there: its text
//   and its value stay as they were, so a date typed over a section with
//   Backspace and digits stays whole. (Qt's date edit undoes its text key
//   by key: Ctrl+Z there showed "2026-12-", a half date that is not its
//   value.) No shortcut takes the keys from a picker with the keyboard (a
//   read-only one leaves them to a shortcut, as a read-only box does).
//
// Other keys a scheme gives undo and redo (Alt+Backspace on Windows, F14 on
// X11) stay the scheme's, except in a date picker, where they change
// nothing either.

namespace plat {

// Binds the keys for the whole application; once is enough, more is
// harmless. Needs the application object.
void BindEditKeys();

}  // namespace plat
