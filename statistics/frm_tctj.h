#pragma once
#include "statistics/list_frame.h"

// "员工提成统计": per staff member the commission the card issues, goods
// lines and recharges of a range credit to that name, and their sum; every
// staff member, or only the name in Combo1.
class frm_tctj : public ListWindow {
  Q_OBJECT
public:
  frm_tctj();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;
  plat::ComboBox* Combo1;
  plat::Label* Label2;
  plat::Label* Label3;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭

  void Form_Load() override;
  void Com_tj_Click();
  void Com_dc_Click();
  void Command1_Click();

private:
  void allStaffPass();
  void oneStaffPass(const QString& name);
};
