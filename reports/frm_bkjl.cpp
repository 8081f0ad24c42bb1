/*
 * Card-issue list window. The constructor builds the filter controls, lays them out and wires the
 * buttons. Form_Load sets up the date range and grid, runs a first query, then fills the combos
 * and applies the export right. 统计 builds a CardIssues query from the filter texts, fills the grid
 * through listRows with Fields, and shows the record count in Text1.
 */
#include "reports/frm_bkjl.h"

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
// Seventeen grid titles counted from 1. 提成 appears twice, once after each seller.
const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("卡号"),     QStringLiteral("姓名"),     QStringLiteral("办理日期"),
      QStringLiteral("会员级别"), QStringLiteral("充值金额"), QStringLiteral("奖励金额"),
      QStringLiteral("购卡金额"), QStringLiteral("欠费金额"), QStringLiteral("经办人1"),
      QStringLiteral("提成"),     QStringLiteral("经办人2"),  QStringLiteral("提成"),
      QStringLiteral("付款方式"), QStringLiteral("介绍人"),   QStringLiteral("奖励积分"),
      QStringLiteral("操作员"),   QStringLiteral("备注")};
  return t;
}
// Columns 1 to 16; column 17 (备注) stays empty.
const QStringList& Fields() {
  // The fields are listed in title order, so a field put out of place would land under the wrong
  // heading. jsrkh fills 介绍人.
  static const QStringList f = {
      QStringLiteral("kh"),   QStringLiteral("xm"),   QStringLiteral("blrq"), QStringLiteral("hyjb"),
      QStringLiteral("czje"), QStringLiteral("jlje"), QStringLiteral("gkje"), QStringLiteral("qfje"),
      QStringLiteral("jbr1"), QStringLiteral("tc1"),  QStringLiteral("jbr2"), QStringLiteral("tc2"),
      QStringLiteral("fkfs"), QStringLiteral("jsrkh"), QStringLiteral("jljf"), QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_bkjl::frm_bkjl() : ListWindow(QStringLiteral("frm_bkjl")) {
  using plat::make;
  setCaption(QStringLiteral("办卡明细查询"));
  setTopDivisor(6);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员级别"));
  Comb_hyjb = make<plat::ComboBox>(this, "Comb_hyjb", false);
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("经办人"));
  Comb_jbr = make<plat::ComboBox>(this, "Comb_jbr", false);
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("操作员"));
  Comb_czy = make<plat::ComboBox>(this, "Comb_czy", false);
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("开始日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qctj = make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("记录数"));
  Text1 = make<plat::TextBox>(this, "Text1");
  // Text1 only shows the record count.
  Text1->setLocked(true);

  // There are three filter rows above the grid, then the buttons, then the record count label and
  // box.
  listwin::LayOut(this,
                  {{{Label1, Tex_kh}, {Label2, Tex_xm}, {Label3, Comb_hyjb}},
                   {{Label4, Comb_jbr}, {Label5, Comb_czy}},
                   {{Label6, DTPicker1}, {Label8, DTPicker2}}},
                  VSFlexGrid1, {Com_tj, Com_qctj, Com_dc, Command1}, Label7, Text1);
  // The window size is 13500 by 8400 twips.
  listwin::ResizeTwips(this, 13500, 8400);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_bkjl::Com_tj_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_bkjl::Com_qctj_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_bkjl::Command1_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_bkjl::Com_dc_Click);
}

void frm_bkjl::Form_Load() {
  // The range is set up before the first Com_tj_Click so that query has dates to use.
  setUpRange();
  setUpGrid(Titles());
  // Column 3 is 办理日期, widened to hold a date and time.
  VSFlexGrid1->setColWidth(3, plat::listframe::kDateTimeColumnTwips);
  // The first query runs with the filters as they stand, before the combos get their lists.
  Com_tj_Click();
  // The combo lists come from the database, so they are filled inside RunDb.
  RunDb([this] {
    listwin::FillLevels(Comb_hyjb);
    listwin::FillOperators(Comb_czy);
    listwin::FillStaff(Comb_jbr);
  });
  listwin::ApplyExportRight({Com_dc});
}

void frm_bkjl::Com_tj_Click() {
  // Texts go in untrimmed, and an empty text leaves that column unfiltered.
  listRows(cardlists::CardIssues(Tex_kh->Text(), Tex_xm->Text(), Comb_hyjb->Text(), Comb_jbr->Text(),
                                 Comb_czy->Text()),
           Fields());
  // The count is refreshed after every query.
  plat::listframe::ShowRecordCount(VSFlexGrid1, Text1);
}

void frm_bkjl::Com_qctj_Click() {
  // Only these five filters are reset, so the date range is kept.
  resetFilters({Tex_kh, Tex_xm, Comb_hyjb, Comb_jbr, Comb_czy});
}

void frm_bkjl::Command1_Click() { Unload(); }

// By the grid's 1-based numbering, columns 1, 3 and 14 are 卡号, 办理日期 and 介绍人.
void frm_bkjl::Com_dc_Click() { exportRows(Titles(), {1, 3, 14}); }

STATIONPOS_FORM(frm_bkjl)
