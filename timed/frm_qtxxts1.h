#pragma once
// "消费信息": the box that ends an open-table settlement. The settlement
// fills it with the sale and the customer's figures after it; "确定" prints
// the open-table receipt as the print rule says, lists the plates of the
// open-table window again and clears its lines and its settle box, and
// closes itself and the settlement window. It ends only through "确定".
#include "platform/controls.h"
#include "platform/form.h"

class frm_qtxxts1 : public plat::Form {
  Q_OBJECT
public:
  frm_qtxxts1();

  plat::Label* Label1;
  plat::TextBox* Tex_xm;
  plat::Label* Label2;
  plat::TextBox* Tex_kh;
  plat::Label* Label3;
  plat::TextBox* Tex_hyjb;
  plat::Label* Label4;
  plat::TextBox* Tex_xfje;
  plat::Label* Label5;
  plat::TextBox* Tex_xfcs;
  plat::Label* Label6;
  plat::TextBox* Tex_bcjf;
  plat::Label* Label7;
  plat::TextBox* Tex_zxye;  // printed as the receipt's 余额
  plat::Label* Label8;
  plat::TextBox* Tex_sycs;  // printed as the receipt's 剩余次数; empty for unlimited uses
  plat::CheckBox* Check1;   // 不限
  plat::Label* Label9;
  plat::TextBox* Tex_zxjf;
  plat::CommandButton* Com_qd;

  void Com_qd_Click();

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  bool confirmed_ = false;
};
