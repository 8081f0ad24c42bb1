#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "员工提成统计": per staff member the commission the card issues, goods
// lines and recharges of a range credit to that name, and their sum; every
// staff member, or only the name in Combo1.
class frm_tctj : public plat::Form {
  Q_OBJECT
public:
  frm_tctj();
  plat::Label* Label1;
  plat::ComboBox* Combo1;
  plat::Label* Label2;
  plat::DTPicker* DTPicker1;
  plat::Label* Label3;
  plat::DTPicker* DTPicker2;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_dc_Click();
  void Command1_Click();

private:
  void allStaffPass();
  void oneStaffPass(const QString& name);
};
