#pragma once
#include "statistics/bill_list.h"

// "会员消费明细": the member bills of a range, narrowed by card, name and
// operator; export, the void of a bill and the hand-over of a bill to the
// bill lines window on a double click. Column 0 (hidden) holds each row's
// identity; column 1 the bill number the void and the hand-over act on.
class frm_hyxfmx : public BillListWindow {
  Q_OBJECT
public:
  // DTPicker1, DTPicker2, VSFlexGrid1, Combo1 and the buttons come with
  // BillListWindow.
  frm_hyxfmx();
  plat::Label* Label4;
  plat::Label* Label5;
  plat::Label* Label1;
  plat::TextBox* Tex_kh;
  plat::Label* Label2;
  plat::TextBox* Tex_xm;
  plat::Label* Label3;

  void Form_Load() override;
  void Com_tj_Click() override;
  void Com_qc_Click() override;
  void Com_dc_Click() override;
  void Com_zfcyw_Click() override;
};
