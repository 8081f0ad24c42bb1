#pragma once
// What the operator does in the boxes of a window, step by step, for tests
// that give a table of cases: type (replacing the text), type over the
// selected text, add keys, type and press Enter, Ctrl+Z, Ctrl+Y, each in a
// box named by its control name.
#include <QString>

#include "platform/controls.h"
#include "testenv.h"

namespace testenv {

enum class Act { Type, TypeOver, Keys, TypeAndEnter, Undo, Redo };

struct Step {
  Act act;
  const char* box;  // the control name of a text box of the window
  const char* text = "";
};

// Takes the step in the window's box.
inline void Take(QWidget* window, const Step& s) {
  auto* box = Ctl<plat::TextBox>(window, QString::fromLatin1(s.box));
  const QString text = QString::fromUtf8(s.text);
  switch (s.act) {
    case Act::Type: Type(box, text); break;
    case Act::TypeOver: TypeOver(box, text); break;
    case Act::Keys: TypeKeys(box, text); break;
    case Act::TypeAndEnter:
      Type(box, text);
      PressEnter(box);
      break;
    case Act::Undo: UndoIn(box); break;
    case Act::Redo: RedoIn(box); break;
  }
}

}  // namespace testenv
