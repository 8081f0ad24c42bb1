#pragma once
// "查看密码": shows the name and the stored password of the member whose
// card number is typed.
#include "platform/controls.h"
#include "platform/form.h"

class frm_ckmm : public plat::Form {
  Q_OBJECT
public:
  frm_ckmm();

  plat::Label* Label1;
  plat::TextBox* Tex_kh;
  plat::Label* Label2;
  plat::TextBox* Tex_xm;
  plat::Label* Label3;
  plat::TextBox* Tex_mm;
  plat::CommandButton* Com_ck;
  plat::CommandButton* Com_gb;

  void Com_ck_Click();
  void Com_gb_Click();
};
