#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "会员卡设置": the card level list. Lists every level, deletes a level no
// member holds, and opens the add and modify windows.
class frm_hyksz : public plat::Form {
  Q_OBJECT
public:
  frm_hyksz();
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Com_tianjia;
  plat::CommandButton* Com_xiugai;
  plat::CommandButton* Com_shanchu;
  plat::CommandButton* Com_gb;

  void Form_Load() override;
  void Com_tianjia_Click();
  void Com_xiugai_Click();
  void Com_shanchu_Click();
  void Com_gb_Click();

  // Cuts the grid back to its title row and lists every level of tblev in
  // the order the database returns them. Throws db::DbError.
  void FillGrid();
};
