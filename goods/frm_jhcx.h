#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "进货查询": lists the purchase journal over a time range with filters,
// exports it and deletes one purchase, taking its quantity off the stock.
// Column 0 (hidden) of each data row holds the journal row's identity.
class frm_jhcx : public plat::Form {
  Q_OBJECT
public:
  frm_jhcx();
  plat::Label* Label1;
  plat::Label* Label2;
  plat::Label* Label3;
  plat::Label* Label4;
  plat::Label* Label5;
  plat::Label* Label6;
  plat::DTPicker* DTPicker1;
  plat::DTPicker* DTPicker2;
  plat::TextBox* Text1;
  plat::ComboBox* Comb_splb;
  plat::ComboBox* Comb_ghs;
  plat::ComboBox* Comb_jhbz;
  plat::CommandButton* Command2;  // 统计
  plat::CommandButton* Command3;  // 清除条件
  plat::CommandButton* Command4;  // 删除
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Com_dc_Click();
  void Command1_Click();
};
