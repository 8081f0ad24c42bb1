#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "营业报表": the takings of a period, for every operator or the one in
// Combo1, by payment mode and kind of business, with the cash, bank-card and
// overall totals and the non-turnover amounts; printed and exported.
// Grid column 0 is hidden, column 1 holds the captions, column 2 the amounts;
// rows 1 and 2 are the goods sales, every later row is added by the run.
class frm_yebb : public plat::Form {
  Q_OBJECT
public:
  frm_yebb();
  plat::CommandButton* Com_dc;
  plat::CommandButton* Com_dy;
  plat::CommandButton* Com_gb;
  plat::Label* Label1;  // 日期
  plat::DTPicker* DTPicker1;
  plat::Label* Label2;  // 到
  plat::DTPicker* DTPicker2;
  plat::CommandButton* Com_tj;
  plat::ComboBox* Combo1;  // operator; empty: every operator
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_gb_Click();
  void Com_dy_Click();
  void Com_dc_Click();

  // Works out the report of the pickers' period for `op` (empty: every
  // operator) and writes it into the grid as the set-up left it. True when
  // the report was read; a failed statement is shown and the grid keeps the
  // set-up.
  bool RunBusinessReport(const QString& op);

protected:
  void showEvent(QShowEvent* e) override;

private:
  void setUpFrame();
};
