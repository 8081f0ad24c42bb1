#pragma once
#include "statistics/list_frame.h"

// "项目销售明细统计": the goods lines of member and walk-in bills over a range,
// narrowed by goods, category, seller, operator, gift and count-use lines;
// export, and the consumption ranking of the goods typed in Tex_spmc.
// Column 0 (hidden) holds each row's identity.
class frm_xmxsmx : public ListWindow {
  Q_OBJECT
public:
  frm_xmxsmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;
  plat::Label* Label2;
  plat::Label* Label3;
  plat::TextBox* Tex_spmc;  // also read by frm_xfph
  plat::Label* Label4;
  plat::ComboBox* Comb_splb;  // typed only: no list
  plat::Label* Label5;
  plat::ComboBox* Comb_xsr;
  plat::Label* Label6;
  plat::ComboBox* Comb_czy;
  plat::CheckBox* Check_zp;
  plat::CheckBox* Check_hcs;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_qc;    // 清除条件
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 消费排行
  plat::CommandButton* Com_gb;    // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qc_Click();
  void Com_dc_Click();
  void Command1_Click();
  void Com_gb_Click();
};
