#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// Company data in report/dwxx.ini, section dwxx: the receipts' heading,
// address and telephone, and the web address.
class frm_dwxx : public plat::Form {
  Q_OBJECT
public:
  frm_dwxx();
  plat::Label* Label1;
  plat::TextBox* Tex_dwmc;
  plat::Label* Label2;
  plat::TextBox* Tex_dwdz;
  plat::Label* Label3;
  plat::TextBox* Tex_dwdh;
  plat::Label* Label4;
  plat::TextBox* Tex_gswz;
  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;

  void Form_Activate() override;
  void Com_qd_Click();
  void Com_qx_Click();
};
