/*
 * Builds the card-return list window. The constructor creates the range, name, mobile and operator
 * filters, the grid and four buttons, lays them out and connects each button. Form_Load sets the
 * range and grid, lists once, and only then fills the operator list, ignoring whether that fill
 * succeeded. CardReturns takes name, mobile and operator; unlike the other lists, there is no
 * card-number filter.
 */
#include "reports/frm_tkmx.h"

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
// Seven titles, matched index for index by Fields. Because 手机 sits at index 2, the date falls to
// index 4.
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("卡号"),     QStringLiteral("姓名"),
                                QStringLiteral("手机"),     QStringLiteral("会员级别"),
                                QStringLiteral("退卡日期"), QStringLiteral("退还金额"),
                                QStringLiteral("操作员")};
  return t;
}
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("kh"),   QStringLiteral("xm"),
                                QStringLiteral("sj"),   QStringLiteral("hyjb"),
                                QStringLiteral("blrq"), QStringLiteral("thje"),
                                QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_tkmx::frm_tkmx() : ListWindow(QStringLiteral("frm_tkmx")) {
  using plat::make;
  setCaption(QStringLiteral("退卡明细查询"));
  setTopDivisor(2);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("时间"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("操作员"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qc = make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除条件"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this,
                  {{{Label1, DTPicker1}, {Label2, DTPicker2}},
                   {{Label3, Tex_xm}, {Label4, Tex_sj}, {Label5, Combo1}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Com_gb});
  // The window is sized after the layout, so the final size is this one.
  listwin::ResizeTwips(this, 10680, 7710);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_tkmx::Com_tj_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_tkmx::Com_qc_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_tkmx::Com_dc_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_tkmx::Com_gb_Click);
}

void frm_tkmx::Form_Load() {
  setUpRange();
  setUpGrid(Titles());
  // Column 5 is 退卡日期, which is title index 4.
  VSFlexGrid1->setColWidth(5, plat::listframe::kDateTimeColumnTwips);
  // This first listing runs before Combo1 is filled, so it uses whatever text Combo1 holds after
  // construction.
  Com_tj_Click();
  // The RunDb result is not checked; if the fill fails, the operator list stays empty.
  RunDb([this] { listwin::FillOperators(Combo1); });
  listwin::ApplyExportRight({Com_dc});
}

void frm_tkmx::Com_tj_Click() {
  listRows(cardlists::CardReturns(Tex_xm->Text(), Tex_sj->Text(), Combo1->Text()), Fields());
}

// The pickers get their format again with the range.
void frm_tkmx::Com_qc_Click() {
  plat::listframe::ResetFilters({Tex_xm, Tex_sj, Combo1});
  setUpRange();
}

// {1, 5} are the 卡号 column and the 退卡日期 column.
void frm_tkmx::Com_dc_Click() { exportRows(Titles(), {1, 5}); }

void frm_tkmx::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_tkmx)
