#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "盘点查询": lists the stocktaking journal over a time range with filters,
// exports it and deletes one entry (the stock stays as it is). Column 0
// (hidden) of each data row holds the journal row's identity.
class frm_pdcx : public plat::Form {
  Q_OBJECT
public:
  frm_pdcx();
  plat::Label* Label1;
  plat::Label* Label2;
  plat::Label* Label3;
  plat::Label* Label4;
  plat::Label* Label5;
  plat::DTPicker* DTPicker1;
  plat::DTPicker* DTPicker2;
  plat::TextBox* Text1;
  plat::ComboBox* Comb_splb;
  plat::ComboBox* Comb_pdbz;
  plat::CommandButton* Command3;  // 统计
  plat::CommandButton* Command4;  // 清除
  plat::CommandButton* Command5;  // 删除
  plat::CommandButton* Command1;  // 导出Excel
  plat::CommandButton* Command2;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command1_Click();
  void Command2_Click();
};
