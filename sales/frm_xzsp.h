#pragma once
// "选择商品": the goods picker of the front-desk till, shown modal by its
// "添加商品". It lists the goods, narrowed by code, name, category and the
// stock flag, and appends the clicked goods to the till's cart priced for the
// member on the till ("继续添加" stays open, "选中返回" closes). It writes no
// table.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_xzsp : public plat::Form {
  Q_OBJECT
public:
  frm_xzsp();

  plat::Label* Lab_bm;
  plat::TextBox* Tex_spbm;
  plat::Label* Lab_mc;
  plat::TextBox* Tex_spmc;
  plat::Label* Lab_lb;
  plat::ComboBox* Combo1;
  plat::CheckBox* Check1;  // 参与库存
  plat::CommandButton* Com_cc;
  plat::CommandButton* Com_qc;
  plat::CommandButton* Com_jxtj;
  plat::CommandButton* Com_xzfh;
  plat::CommandButton* Command1;
  plat::Grid* VSFlexGrid1;  // the goods list

  void Form_Load() override;
  void Com_cc_Click();
  void Com_qc_Click();
  void Com_jxtj_Click();
  void Com_xzfh_Click();
  void Command1_Click();

private:
  void fill();
  // Adds the chosen goods to the till's cart; false when nothing was added.
  bool addChosen();
};
