#pragma once
// Whether the captions of a shown window fit their controls in the font
// they are drawn with.
#include <QStringList>

class QWidget;

namespace testenv {

// The visible controls of a shown window whose caption does not fit: a
// label, command button, check box, option button or frame whose caption is
// wider than the room the control gives it, and a drop-down list whose open
// list is narrower than its longest entry. One line per control:
// "window.control: what does not fit"; unnamed controls are named by their
// kind and caption. Hidden controls are not checked. Measure in the
// program's font: call UseStationFont() (frame/application.h) first.
QStringList CaptionsThatDoNotFit(QWidget* window);

}  // namespace testenv
