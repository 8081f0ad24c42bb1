#pragma once
#include "statistics/list_frame.h"

// "散客消费明细": the walk-in bills of a range, narrowed by customer name and
// operator; export, the void of a bill and the hand-over of a bill to the
// bill lines window on a double click. Column 0 (hidden) holds each row's
// identity; column 1 the bill number the void and the hand-over act on.
class frm_skxfmx : public ListWindow {
  Q_OBJECT
public:
  frm_skxfmx();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label3;
  plat::Label* Label4;
  plat::Label* Label1;
  plat::TextBox* Tex_xm;
  plat::Label* Label2;
  plat::ComboBox* Combo1;
  plat::CommandButton* Com_tj;     // 统计
  plat::CommandButton* Com_qc;     // 清除
  plat::CommandButton* Com_dc;     // 导出Excel
  plat::CommandButton* Com_zfcyw;  // 作废此业务
  plat::CommandButton* Command1;   // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qc_Click();
  void Com_dc_Click();
  void Com_zfcyw_Click();
  void VSFlexGrid1_DblClick();
  void Command1_Click();
};
