#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// The backup folder that the copy at exit goes to (pz.ini).
class frm_bfljsz : public plat::Form {
  Q_OBJECT
public:
  frm_bfljsz();
  plat::Label* Label1;
  plat::TextBox* Text1;
  plat::CommandButton* Command1;

  void Form_Activate() override;
  void Command1_Click();
};
