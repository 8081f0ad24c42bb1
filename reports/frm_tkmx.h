#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "退卡明细查询": the card returns of a time range, narrowed by name, mobile
// number and operator; the list can be exported. A returned card is listed
// under its retired number ("TC" and the number it had).
class frm_tkmx : public plat::Form {
  Q_OBJECT
public:
  frm_tkmx();
  plat::Label* Label1;  // 时间
  plat::DTPicker* DTPicker1;
  plat::Label* Label2;  // 到
  plat::DTPicker* DTPicker2;
  plat::Label* Label3;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label4;  // 手机
  plat::TextBox* Tex_sj;
  plat::Label* Label5;  // 操作员
  plat::ComboBox* Combo1;
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_qc;
  plat::CommandButton* Com_dc;
  plat::CommandButton* Com_gb;
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qc_Click();
  void Com_dc_Click();
  void Com_gb_Click();
};
