#pragma once
#include "statistics/list_frame.h"

// "会员到期提醒": the members whose card expires within a range of days (by
// default today and the next seven), or on each click of Check1 those whose
// card has expired already.
class frm_hydqtx : public ListWindow {
  Q_OBJECT
public:
  frm_hydqtx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;
  plat::Label* Label2;
  plat::CommandButton* Com_tj;     // 统计
  plat::CheckBox* Check1;          // 过期会员
  plat::CommandButton* Com_dc;     // 导出Excel
  plat::CommandButton* Com_dcsjh;  // 导出手机号: no action
  plat::CommandButton* Command1;   // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Check1_Click();
  void Com_dc_Click();
  void Command1_Click();
};
