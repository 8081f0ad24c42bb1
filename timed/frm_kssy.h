#pragma once
// "快速收银": the item entry of one plate. The open-table window lists the
// plate's saved lines into it (ListPlateLines) and shows it modal; a
// double-click on a goods row adds a line, the operator edits price,
// quantity, discount, the 指定 and 赠送 ticks, the waiter and a remark, and
// the amount is worked out after every edit with the rounding mode of the
// parameters. Closing it, by 关闭 or the close box, saves every line in one
// transaction (new lines inserted and the plate marked "正用", saved lines
// updated) and lists the plates of the open-table window again; when the
// save fails the reason is shown and the window stays open.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_kssy : public plat::Form {
  Q_OBJECT
public:
  frm_kssy();

  plat::Label* Label1;
  plat::TextBox* Text1;  // goods code or name to look up
  plat::CommandButton* Command3;  // 单个查询
  plat::CommandButton* Command4;  // 查询所有
  plat::Grid* VSFlexGrid1;  // goods: 1 商品编码, 2 商品名称, 3 售价
  plat::Label* Label2;
  plat::TextBox* Text2;  // the plate, written by the opener; display only
  plat::Grid* VSFlexGrid2;  // the plate's lines (columns as EntryCol)
  plat::CommandButton* Com_scsp;  // 移除商品
  plat::CommandButton* Command2;  // 关闭
  plat::CommandButton* Command1;  // 预打印: no action
  plat::CommandButton* Command5;  // 保存修改: no action (closing saves)

  enum EntryCol { ColCode = 1, ColName, ColPrice, ColQty, ColDiscount, ColAmount, ColDesignated, ColGift,
                  ColWaiter, ColRemark, ColId, EntryCols };

  // Writes the plate into Text2 and lists its saved lines.
  void ListPlateLines(const QString& ph);

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Command3_Click();
  void Command4_Click();
  void VSFlexGrid1_DblClick();
  void Com_scsp_Click();
  void VSFlexGrid2_BeforeEdit(int row, int col, bool& cancel);
  void VSFlexGrid2_AfterEdit(int row, int col);
  void Command2_Click();

private:
  void listGoods(const QString& lookup, bool all);
  void buildWaiterList();
};
