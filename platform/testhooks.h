#pragma once
// Test seams: when a script is installed, message boxes, file dialogs and
// modal windows never block. Each is recorded and answered from the script.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui.h"

namespace plat {
class Form;

struct ShownBox {
  QString title;
  QString text;
  MsgIcon icon;
  MsgButtons buttons;
  MsgResult answer;
};

struct ShownDialog {
  QString kind;  // "save", "open", "folder"
  QString title;
  QString proposed;
  QString answer;
};

class TestScript {
public:
  // Answers for the next boxes, in order. When none is queued a box is
  // answered with its first button (Ok or Yes).
  std::deque<MsgResult> boxAnswers;
  // Answers (paths; "" = cancel) for the next file dialogs, in order. When
  // none is queued a dialog is cancelled.
  std::deque<QString> dialogAnswers;
  // Handlers for modal windows, by object name; each runs once, in order,
  // while the window is "shown modal". A modal window with no handler stays
  // loaded and the show returns at once.
  std::deque<std::pair<QString, std::function<void(Form*)>>> modalHandlers;
  // Runs as each box is shown, after it is recorded and before its answer
  // returns: what happens elsewhere while the operator reads the box.
  std::function<void(const ShownBox&)> onBox;
  // Browser openings.
  std::vector<QString> urlsOpened;
  // Answers for the next popup menus, in order: the text of the item to
  // choose ("" or a text the menu does not hold dismisses it). When none is
  // queued a popup menu is dismissed.
  std::deque<QString> popupAnswers;
  // The object name (or else the title) of each popup menu shown.
  std::vector<QString> popupsShown;

  std::vector<ShownBox> boxes;
  std::vector<ShownDialog> dialogs;
  std::vector<QString> modalsShown;

  void clear() { *this = TestScript(); }
};

// Installs (or removes, with nullptr) the script. While none is installed
// the real dialogs are shown.
void InstallTestScript(TestScript* script);
TestScript* CurrentTestScript();

}  // namespace plat
