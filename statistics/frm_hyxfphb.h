#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "会员消费排行榜": the members ranked by consumption amount or count, largest
// first, optionally from a lower bound up; the title of column 1 tells which
// ranking the list holds.
class frm_hyxfphb : public plat::Form {
  Q_OBJECT
public:
  frm_hyxfphb();
  plat::Label* Label1;
  plat::TextBox* Tex_xfze;
  plat::CommandButton* Com_jetj;  // 按金额统计
  plat::Label* Label2;
  plat::TextBox* Tex_xfcs;
  plat::CommandButton* Com_cstj;  // 按次数统计
  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Com_jetj_Click();
  void Com_cstj_Click();
  void Com_dc_Click();
  void Command1_Click();

private:
  void rank(bool byAmount, const QString& boundText);
};
