#pragma once
#include "frame/db/database.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "商品设置": the goods list. Finds goods by code, name, category and stock
// flag; opens the add and modify windows; deletes a goods item with its
// journal rows.
class frm_spsz : public plat::Form {
  Q_OBJECT
public:
  // Grid columns, each one column of tbspmc.
  enum Column {
    ColCode = 1,           // spbm
    ColName = 2,           // spmc
    ColCategory = 3,       // splb
    ColNoDiscount = 4,     // yxdz, check box
    ColPrice = 5,          // cksj
    ColMemberPrice = 6,    // hyj
    ColStock = 7,          // kcl
    ColPointsRate = 8,     // jfl
    ColRebateRate = 9,     // zcl
    ColCommissionMode = 10,  // tcms, hidden
    ColCommission = 11,    // ticheng, hidden
    ColOnMargin = 12,      // kcb, check box, hidden
    ColInStock = 13,       // cykcsl, check box, hidden
    ColCost = 14,          // cbj, hidden
    ColDesignated = 15,    // zticheng, hidden
    ColPointsBasis = 16,   // jffs
    ColCount = 17
  };

  frm_spsz();
  plat::Label* Lab_spbm;
  plat::TextBox* Tex_spbm;
  plat::Label* Lab_spmc;
  plat::TextBox* Tex_spmc;
  plat::Label* Label1;
  plat::ComboBox* Combo1;
  plat::CheckBox* Check1;
  plat::CommandButton* Com_cx;
  plat::CommandButton* Com_qctj;
  plat::CommandButton* Com_tjsp;
  plat::CommandButton* Com_xgsp;
  plat::CommandButton* Com_scsp;
  plat::CommandButton* Com_gb;
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_cx_Click();
  void Com_qctj_Click();
  void Com_tjsp_Click();
  void Com_xgsp_Click();
  void Com_scsp_Click();
  void Com_gb_Click();

  // Cuts the grid back to its title row and lists every goods item,
  // whatever the conditions show. Throws db::DbError.
  void ReloadAll();
  // Appends one grid row filled from a tbspmc record.
  void AppendGoodsRow(const db::Row& r);

private:
  // Lists the goods that `sql` (a select from tbspmc) gives, after the
  // titles. Throws db::DbError (the grid then stays as it was).
  void fill(const QString& sql, const QVariantList& params = {});
};
