#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "商品类别设置": adds and deletes the category names the goods windows offer.
class frm_xmlbsz : public plat::Form {
  Q_OBJECT
public:
  frm_xmlbsz();
  plat::TextBox* Text1;
  plat::CommandButton* Com_tj;    // 添加
  plat::CommandButton* Com_sc;    // 删除
  plat::CommandButton* Command1;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_sc_Click();
  void Command1_Click();
};
