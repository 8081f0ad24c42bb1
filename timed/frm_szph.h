#pragma once
// "设置牌号": the plates (tables) of the shop. Adds a free plate with its
// head-count limit and deletes the chosen plate (its open bill lines stay).
// The head-count box refuses a text that is not a number as it is entered.
// The grid is filled at load only.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_szph : public plat::Form {
  Q_OBJECT
public:
  frm_szph();

  plat::Label* Label1;
  plat::TextBox* Text1;  // plate number to add
  plat::Label* Label2;
  plat::TextBox* Text2;  // its head-count limit
  plat::CommandButton* Command1;  // 添加
  plat::CommandButton* Command2;  // 删除
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Form_Activate() override;
  void Command1_Click();
  void Command2_Click();
};
