#pragma once
#include <vector>

#include "goods/goods.h"
#include "goods/goods_form.h"

// "修改商品": changes one goods item; code and name stay fixed. The goods
// list reads the goods row by its code and fills the window from it
// (Fill). For goods that take part in stock it opens the stock window,
// whose purchases and stocktakings change the stock box and wait here until
// "保存", which gathers the boxes and the entries and saves them as one
// posting (SaveGoodsChange): the goods row, the stock moved by the entries
// from the stock stored then (kept exactly as stored without an entry),
// and the entries' journal rows together.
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

  // Fills the window from the stored goods row (read by its code when the
  // window opens, so the stock is the one stored now, whatever a till sold
  // since the list was read). A figure no posting could have stored is
  // named, not loaded; the hidden commission boxes are filled quietly and
  // never written back.
  void Fill(const db::Row& goods);
};
