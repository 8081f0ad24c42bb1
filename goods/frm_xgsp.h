#pragma once
#include <vector>

#include "goods/goods.h"
#include "goods/goods_form.h"

// "修改商品": changes one goods item; code and name stay fixed. For goods
// that take part in stock it opens the stock window, whose purchases and
// stocktakings change the stock box and wait here until "保存", which
// writes the goods row and those journal rows together.
class frm_xgsp : public GoodsEditForm {
  Q_OBJECT
public:
  frm_xgsp();
  plat::CommandButton* Command1;  // 库存管理
  plat::Label* Label2;

  // Journal rows entered in the stock window since the window opened, in
  // entry order; written by "保存", dropped by "取消".
  std::vector<StockEntry> PendingEntries;

  void Form_Load() override;
  void Check_kc_Click();
  void Command1_Click();
  void Com_baocun_Click();
  void Com_quxiao_Click();

  // Puts the stock stored for the goods code of Tex_spbm into Tex_kcl (the
  // box keeps its text when no goods row has that code).
  void ReadStoredStock();
};
