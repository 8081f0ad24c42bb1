#pragma once
// "联合结账": settles the open bills of several plates as one bill. Lists the
// plates in use; a double-click picks one (each plate once); 结算 fills the
// settlement window with the lines of the picked plates that have any and
// shows it modal, then closes this window whatever the settlement did.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_lhjs : public plat::Form {
  Q_OBJECT
public:
  frm_lhjs();

  plat::Label* Label1;
  plat::Grid* VSFlexGrid1;  // the plates in use
  plat::Label* Label3;
  plat::Label* Label2;
  plat::Grid* VSFlexGrid2;  // the plates picked
  plat::CommandButton* Command1;  // 结算
  plat::CommandButton* Command2;  // 取消

  void Form_Load() override;
  void VSFlexGrid1_DblClick();
  void Command1_Click();
  void Command2_Click();
};
