#pragma once
#include "members/level_window.h"

// "修改会员级别": changes every option of a card level but its code. The
// level list fills it from its current row and shows it modal; a save finds
// the level by its code, rewrites it and rebuilds the list's grid. Code and
// name cannot be changed here.
class frm_xghyjb : public LevelWindow {
  Q_OBJECT
public:
  frm_xghyjb();
  plat::Label* Label4;
  plat::CommandButton* Com_bc;

  void Form_Load() override;
  void Com_bc_Click();
};
