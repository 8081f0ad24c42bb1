#pragma once
// "分配金额记录": the allocation records of one main card, with the undo of
// a chosen record. Opened modally by frm_zkfpje, which writes the main
// card's number (its change fills the list). Column 0 (hidden) of each data
// row holds the record's identity; column 7 shows the sub-card's current
// expiry.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_fpjl : public plat::Form {
  Q_OBJECT
public:
  frm_fpjl();

  plat::Label* Label1;
  plat::TextBox* Text1;  // the main card's number
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Command1;  // 撤销分配
  plat::CommandButton* Command2;  // 关闭

  void Form_Load() override;
  void Text1_Change();
  void Command1_Click();
  void Command2_Click();
};
