#pragma once
#include "goods/goods_form.h"

// "添加商品": creates one goods item. Opened modal from the goods list, whose
// grid gets the new item as its last row.
class frm_tjsp : public GoodsEditForm {
  Q_OBJECT
public:
  frm_tjsp();

  void Form_Load() override;
  void Com_baocun_Click();
  void Com_quxiao_Click();
};
