#pragma once
#include "statistics/list_frame.h"

// "补卡明细查询": the card replacements of a time range, narrowed by new card
// number, name, operator and payment mode; the list can be exported.
class frm_bkmx : public ListWindow {
  Q_OBJECT
public:
  frm_bkmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;  // 新卡号
  plat::TextBox* Tex_xkh;
  plat::Label* Label2;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label3;  // 操作员
  plat::ComboBox* Comb_czy;
  plat::Label* Label4;  // 付款方式
  plat::ComboBox* Combo1;
  plat::Label* Label5;  // 时间
  plat::Label* Label6;  // 到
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
