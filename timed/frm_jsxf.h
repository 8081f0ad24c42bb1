#pragma once
// "计时消费": the running clocks of timed consumption. Opened modeless from
// the front-desk till. 开始计时 starts a clock for a customer text (a card
// number, or a walk-in customer's name or mobile number) with a copy of the
// timing standard (refused while the standard names no item); the grid lists
// every running clock with the minutes elapsed, which the one-minute tick
// advances, turning a customer red once the included minutes left are at
// most its remind minutes; 作废此单 voids the chosen clock; 结算 (by the typed customer text) or a double click on a
// clock prices it and opens the timed settlement frm_jsjs modal, with the
// clock's item or, for a clock that copied none, the standard's item now.
//
// Grid columns: 1 顾客信息, 2 开始时间, 3 收费标准, 4 限制时间, 5 消费时间
// (elapsed minutes), 6 消费项目, 7 押金, 8 如果超时, 9 收费, 10 封顶金额,
// 11 提前提醒; column 0 is hidden, column 12 is never written.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_jsxf : public plat::Form {
  Q_OBJECT
public:
  frm_jsxf();

  plat::Label* Label1;
  plat::TextBox* Tex_kh;
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Command1;  // 开始计时
  plat::Label* Label3;
  plat::TextBox* Tex_jsxx;
  plat::CommandButton* Command2;  // 结算
  plat::CommandButton* Command3;  // 作废此单
  plat::Timer* Timer1;            // the minute tick

  enum Column {
    ColCustomer = 1,
    ColStart = 2,
    ColPrice = 3,
    ColIncluded = 4,
    ColElapsed = 5,
    ColItem = 6,
    ColDeposit = 7,
    ColUnit = 8,
    ColFee = 9,
    ColCap = 10,
    ColRemind = 11,
  };

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Timer1_Timer();
  void VSFlexGrid1_DblClick();

  // Lists the running clocks again from the title row alone, uncoloured.
  void RefreshClocks();

  // The grid row the void and the double-click last acted on.
  int ChosenRow() const { return selectedRow_; }

private:
  // Copies a clock row and its price into frm_jsjs and shows it modal.
  void settle(int row);
  int selectedRow_ = 0;
};
