#pragma once
#include <QString>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "此单消费项目": the goods lines of the bill named by ReprintBillNo and
// ReprintCardNo, shown modal over the list that chose the bill. It reprints
// the bill (member or walk-in receipt, whichever matches the bill) and gives
// the quantity of the chosen line back to stock and off the member's count.
class frm_dyxfxm : public plat::Form {
  Q_OBJECT
public:
  frm_dyxfxm();
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Com_dy;    // 会员打印
  plat::CommandButton* Command1;  // 散客打印
  plat::CommandButton* Command2;  // 还原数量/库存

  void Form_Load() override;
  void Com_dy_Click();
  void Command1_Click();
  void Command2_Click();
};

// The lists' double click: hands the bill over (ReprintBillNo, ReprintCardNo,
// the empty card for a walk-in bill) and shows frm_dyxfxm modal, loaded
// afresh for that bill.
void ShowBillLines(const QString& billNo, const QString& cardNo);
