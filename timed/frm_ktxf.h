#pragma once
// "开台消费": the hub of open-table consumption. Lists the plates with their
// states and, on a click, the open bill lines of a plate; reserves a plate,
// frees a plate without lines, deletes single lines, and opens the other
// open-table windows modal: the item entry (a typed number or a double-
// clicked plate), the change of plate, the combined checkout and the
// settlement of one plate (the chosen plate, else the typed number), whose
// lines it reads from the open bill. Those windows write back into its grids
// through ListPlates and ClearLines.
#include "frame/db/database.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_ktxf : public plat::Form {
  Q_OBJECT
public:
  frm_ktxf();

  plat::Grid* VSFlexGrid1;  // plates: 1 牌号, 2 限制人数, 3 状态
  plat::Grid* VSFlexGrid2;  // lines of the plate last clicked (columns as LineCol)
  plat::TextBox* Text1;     // plate number to open or add to
  plat::CommandButton* Com_kskt;
  plat::Label* Label1;
  plat::TextBox* Text2;  // plate number to settle
  plat::CommandButton* Command2;  // 结算
  plat::CommandButton* Command1;  // 删除商品
  plat::CommandButton* Command3;  // 预定
  plat::CommandButton* Com_cx;    // 撤销
  plat::CommandButton* Com_hp;    // 换牌
  plat::CommandButton* Com_lhjz;  // 联合结账
  plat::CommandButton* Com_cz;    // 充值: no action here
  plat::CommandButton* Com_tjhy;  // 添加会员: no action here
  plat::CommandButton* Com;       // 关闭

  // Columns of a bill-lines grid, here and in the settlement window.
  enum LineCol { ColName = 1, ColPrice, ColQty, ColDiscount, ColAmount, ColDesignated, ColGift, ColWaiter,
                 ColRemark, ColId, LineCols };
  // Sets up a bill-lines grid: titles, column 0 hidden, the two tick columns.
  static void SetupLinesGrid(plat::Grid* grid);
  // Appends an open bill line (a tbxmqd row) to a bill-lines grid.
  static void AppendLine(plat::Grid* grid, const db::Row& line);

  // Lists the plates again (the grid keeps its rows when the list cannot be
  // read or tbph is empty).
  void ListPlates();
  // Clears the lines grid to its title row.
  void ClearLines();

  void Form_Load() override;
  void VSFlexGrid1_Click();
  void VSFlexGrid1_DblClick();
  void Text1_GotFocus();
  void Text2_GotFocus();
  void Com_kskt_Click();
  void Command3_Click();
  void Com_cx_Click();
  void Com_hp_Click();
  void Com_lhjz_Click();
  void Command1_Click();
  void Command2_Click();
  void Com_Click();

private:
  void openItemEntry(const QString& ph);
};
