#pragma once
#include "statistics/list_frame.h"

// "欠费补交明细": the credit payoffs of a time range, narrowed by card
// number, name and operator; the list can be exported.
class frm_qfbjmxcx : public ListWindow {
  Q_OBJECT
public:
  frm_qfbjmxcx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label4;  // 日期
  plat::Label* Label5;  // 到
  plat::Label* Label1;  // 卡号
  plat::TextBox* Tex_kh;
  plat::Label* Label2;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label3;  // 操作员
  plat::ComboBox* Combo1;
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_qctj;
  plat::CommandButton* Com_dc;
  plat::CommandButton* Command1;  // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qctj_Click();
  void Com_dc_Click();
  void Command1_Click();
};
