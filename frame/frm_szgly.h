#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// First start: asks twice for the password of the operator "系统管理员",
// who is created with every right. Shown only while tbopera is empty.
class frm_szgly : public plat::Form {
  Q_OBJECT
public:
  frm_szgly();
  plat::Label* Label1;
  plat::Label* Lab_mima1;
  plat::Label* Lab_mima2;
  plat::TextBox* Tex_mima1;
  plat::TextBox* Tex_mima2;
  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;
  // True once the administrator was created.
  bool created = false;

  void Com_qd_Click();
  void Com_qx_Click();
};

// The administrator's name.
QString AdministratorName();
// Creates the administrator with every right; false when an operator of
// that name exists already.
bool CreateAdministrator(const QString& password);
