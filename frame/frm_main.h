#pragma once
#include <QMdiArea>
#include <QMenuBar>

#include "platform/controls.h"
#include "platform/form.h"

// The main window: an MDI frame with the menus, the status strip and the
// signed-in operator in Lab_czy.
class frm_main : public plat::Form {
  Q_OBJECT
public:
  frm_main();
  QMenuBar* menuBar;
  QMdiArea* mdiArea;
  QFrame* Picture1;
  plat::Label* Label1;
  plat::Label* Lab_czy;

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
};
