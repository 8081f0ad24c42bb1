#pragma once
#include "members/level_window.h"

// "添加会员级别": adds one card level, opened modally by the level list's
// 添加. On success the new level is appended to the list's grid as typed.
class frm_tjhyk : public LevelWindow {
  Q_OBJECT
public:
  frm_tjhyk();
  plat::CommandButton* Com_queding;

  void Form_Load() override;
  void Com_queding_Click();
};
