#pragma once
#include "statistics/list_frame.h"

// "办卡明细查询": the card-issue records of a time range, narrowed by card
// number, name, level, either seller and operator, with their number; the
// list can be exported.
class frm_bkjl : public ListWindow {
  Q_OBJECT
public:
  frm_bkjl();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;  // 卡号
  plat::TextBox* Tex_kh;
  plat::Label* Label2;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label3;  // 会员级别
  plat::ComboBox* Comb_hyjb;
  plat::Label* Label4;  // 经办人
  plat::ComboBox* Comb_jbr;
  plat::Label* Label5;  // 操作员
  plat::ComboBox* Comb_czy;
  plat::Label* Label6;  // 开始日期
  plat::Label* Label8;  // 到
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_qctj;
  plat::CommandButton* Command1;  // 关闭
  plat::CommandButton* Com_dc;
  plat::Label* Label7;  // 记录数
  plat::TextBox* Text1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qctj_Click();
  void Command1_Click();
  void Com_dc_Click();
};
