#pragma once
#include "statistics/list_frame.h"

// "利润统计": the goods sold in a range per goods name and category with the
// quantity, the amount, the cost at the goods' current cost price and the
// profit, and the running totals of amount, cost and profit below the list.
class frm_lrtj : public ListWindow {
  Q_OBJECT
public:
  frm_lrtj();  // DTPicker1, DTPicker2 and VSFlexGrid1 come with ListWindow
  plat::Label* Label1;
  plat::Label* Label2;
  plat::Label* Label3;
  plat::ComboBox* Combo1;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Label* Label4;  // fixed note
  plat::Label* Label5;
  plat::TextBox* Text1;  // total amount
  plat::Label* Label6;
  plat::TextBox* Text2;  // total cost
  plat::Label* Label7;
  plat::TextBox* Text3;  // total profit

  void Form_Load() override;
  void Com_tj_Click();
  void Com_dc_Click();
  void Command1_Click();

private:
  // Fills the list and the totals; the load's first query also offers the
  // categories sold.
  void runQuery(bool firstQuery);
};
