#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "生日提醒": the members whose birthday (month and day) falls within a range
// of days, by default today and the next three.
class frm_srtx : public plat::Form {
  Q_OBJECT
public:
  frm_srtx();
  plat::Label* Label1;
  plat::DTPicker* DTPicker1;
  plat::Label* Label2;
  plat::DTPicker* DTPicker2;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_dc_Click();
  void Command1_Click();
};
