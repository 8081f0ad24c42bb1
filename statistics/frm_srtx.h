#pragma once
#include "statistics/list_frame.h"

// "生日提醒": the members whose birthday (month and day) falls within a range
// of days, by default today and the next three.
class frm_srtx : public ListWindow {
  Q_OBJECT
public:
  frm_srtx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;
  plat::Label* Label2;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Com_dc_Click();
  void Command1_Click();
};
