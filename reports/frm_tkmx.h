#pragma once
#include "statistics/list_frame.h"

// "退卡明细查询": the card returns of a time range, narrowed by name, mobile
// number and operator; the list can be exported. A returned card is listed
// under its retired number ("TC" and the number it had).
class frm_tkmx : public ListWindow {
  Q_OBJECT
public:
  frm_tkmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;  // 时间
  plat::Label* Label2;  // 到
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

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qc_Click();
  void Com_dc_Click();
  void Com_gb_Click();
};
