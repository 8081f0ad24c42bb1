#pragma once
#include "members/level_window.h"

// "修改会员级别": changes every option of a card level but its code. The
// level list reads the level of its current row by its code, fills the
// window from that stored row (Fill) and shows it modal; a save finds the
// level by its code, rewrites it and rebuilds the list's grid. Code and
// name cannot be changed here.
class frm_xghyjb : public LevelWindow {
  Q_OBJECT
public:
  frm_xghyjb();
  plat::Label* Label4;
  plat::CommandButton* Com_bc;

  void Form_Load() override;
  void Com_bc_Click();

  // Fills the window from the stored level row. A figure no posting could
  // have stored is named, not loaded (the discount box then shows 100); the
  // hidden figures are filled quietly and never written back.
  void Fill(const db::Row& level);
};
