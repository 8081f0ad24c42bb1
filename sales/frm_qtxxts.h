#pragma once
// "消费信息提示": the box that ends a front-desk sale. The settlement fills
// it with the sale and the member's figures as stored; "确定" prints the
// sale receipt as the print rule says, clears the till and closes itself and
// the settlement window. It ends only through "确定".
#include "platform/controls.h"
#include "platform/form.h"

class frm_qtxxts : public plat::Form {
  Q_OBJECT
public:
  frm_qtxxts();

  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;
  plat::Label* Lab_xfje;
  plat::TextBox* Tex_xfje;
  plat::Label* Lab_xfcs;
  plat::TextBox* Tex_xfcs;
  plat::Label* Lab_bcjf;
  plat::TextBox* Tex_bcjf;
  plat::Label* Lab_zxye;
  plat::TextBox* Tex_zxye;
  plat::Label* Lab_sycs;
  plat::TextBox* Tex_sycs;  // empty for unlimited uses
  plat::CheckBox* Check1;   // 不限
  plat::Label* Lab_zxjf;
  plat::TextBox* Tex_zxjf;
  plat::TextBox* Tex_xfh;  // hidden: the bill number, for the receipt
  plat::CommandButton* Com_qd;

  void Com_qd_Click();

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  bool confirmed_ = false;
};
