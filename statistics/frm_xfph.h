#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "消费排行榜": for the goods named in frm_xmxsmx.Tex_spmc (read at each press
// of Command1), the total each customer spent on it over all dates, one row
// per customer name, card number and goods name. No titles are written.
class frm_xfph : public plat::Form {
  Q_OBJECT
public:
  frm_xfph();
  plat::CommandButton* Command1;
  plat::Grid* VSFlexGrid1;

  void Command1_Click();
};
