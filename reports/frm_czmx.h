#pragma once
#include "statistics/list_frame.h"

// "会员充值明细": the recharges of a time range, narrowed by card number,
// name, level, either seller and operator; the list can be exported.
// Columns 7 and 8 (购卡金额, 购卡次数) are filled but hidden.
class frm_czmx : public ListWindow {
  Q_OBJECT
public:
  frm_czmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label3;  // 开始日期
  plat::Label* Lab_jsrq;  // 到
  plat::Label* Lab;  // 卡号
  plat::TextBox* Tex_kh;
  plat::Label* Label1;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label2;  // 会员级别
  plat::ComboBox* Comb_hyjb;
  plat::Label* Label4;  // 经办人
  plat::ComboBox* Comb_jbr;
  plat::Label* Label5;  // 操作员
  plat::ComboBox* Comb_czy;
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_qc;
  plat::CommandButton* Com_gb;
  plat::CommandButton* Com_dc;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qc_Click();
  void Com_gb_Click();
  void Com_dc_Click();
};
