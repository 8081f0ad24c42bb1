#pragma once
// "换牌": moves the open bill of the plate chosen in the open-table window
// (written into Combo1 by it) to another plate, typed or chosen from the
// plates that were free when the window opened. 换牌 moves the bill in one
// transaction (the source "空闲", its lines given the target's number, the
// target "正用"), lists the plates of the open-table window again and closes;
// a refusal closes it too, a failure keeps it open with the reason shown.
#include "platform/controls.h"
#include "platform/form.h"

class frm_hp : public plat::Form {
  Q_OBJECT
public:
  frm_hp();

  plat::Label* Label1;
  plat::ComboBox* Combo1;  // the plate to move out; display only, no list
  plat::Label* Label2;
  plat::ComboBox* Combo2;  // the plate to move into; typed or chosen
  plat::CommandButton* Command1;  // 换牌
  plat::CommandButton* Command2;  // 取消

  void Form_Load() override;
  void Command1_Click();
  void Command2_Click();
};
