#pragma once
#include "statistics/list_frame.h"

// "积分明细统计": the points movements of a time range, narrowed by card
// number, name and kind; the list can be exported, and a listed points
// deduction undone. Column 0 (hidden) of each data row holds the ledger
// row's identity.
class frm_jfmx : public ListWindow {
  Q_OBJECT
public:
  frm_jfmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;  // 日期
  plat::Label* Label2;  // 到
  plat::Label* Label3;  // 卡号
  plat::TextBox* Tex_kh;
  plat::Label* Label4;  // 姓名
  plat::TextBox* Tex_xm;
  plat::Label* Label5;  // 积分备注
  plat::ComboBox* Comb1;
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_qctj;
  plat::CommandButton* Com_dcexcel;
  plat::CommandButton* Command1;  // 撤销积分扣减
  plat::CommandButton* Com_gb;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qctj_Click();
  void Com_dcexcel_Click();
  void Command1_Click();
  void Com_gb_Click();
};
