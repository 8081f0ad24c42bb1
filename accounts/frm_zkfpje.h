#pragma once
// "子卡查询/分配金额": lists the sub-cards issued within a date range, narrowed
// by the sub-card's number, the holder's name and the main card's number
// (each compared exactly as typed), and opens the allocation window or the
// allocation records of the chosen row's main card. Column 0 (hidden) of
// each data row holds the member row's identity (hyid): the allocation
// posts onto that row or is refused.
#include <QVariant>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_zkfpje : public plat::Form {
  Q_OBJECT
public:
  frm_zkfpje();

  plat::CommandButton* Com_dc;    // 导出Excel
  plat::CommandButton* Command1;  // 关闭
  plat::Label* Label1;
  plat::TextBox* Tex_zkkh;  // the sub-card's own number
  plat::Label* Label2;
  plat::TextBox* Tex_xm;
  plat::Label* Label3;
  plat::TextBox* Text1;  // the main card's number
  plat::Label* Label4;
  plat::DTPicker* DTPicker1;
  plat::Label* Label5;
  plat::DTPicker* DTPicker2;
  plat::CommandButton* Com_tj;    // 统计
  plat::CommandButton* Com_qctj;  // 清除条件
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Com_fpje;  // 分配金额
  plat::CommandButton* Com_xfjl;  // 分配金额记录

  void Form_Load() override;
  void Com_tj_Click();
  void Com_qctj_Click();
  void Com_fpje_Click();
  void Com_xfjl_Click();
  void Com_dc_Click();
  void Command1_Click();

private:
  // The identity of the member row listed in data row `row` (Null: none).
  QVariant ListedMember(int row) const;
};
