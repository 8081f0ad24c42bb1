/*
 * Builds the credit-payoff list window. The constructor creates the range, card, name and operator
 * filters, the grid and four buttons, lays them out and connects each button. Form_Load sizes the
 * window, sets the range, opens the database and fills the operator list in one RunDb call, titles
 * the grid, and lists only when that call succeeded. Payoffs receives the three filter texts, and
 * Fields maps its rows to the titles in the same order.
 */
#include "reports/frm_qfbjmxcx.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
// Nine titles: 付款方式 and 补交方式 come from fields fkfs and bjbz, and the closing 备注 comes from bz.
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("卡号"),     QStringLiteral("姓名"),
                                QStringLiteral("会员级别"), QStringLiteral("补交日期"),
                                QStringLiteral("补交金额"), QStringLiteral("付款方式"),
                                QStringLiteral("补交方式"), QStringLiteral("操作员"),
                                QStringLiteral("备注")};
  return t;
}
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("kh"),   QStringLiteral("xm"),
                                QStringLiteral("hyjb"), QStringLiteral("blrq"),
                                QStringLiteral("bjje"), QStringLiteral("fkfs"),
                                QStringLiteral("bjbz"), QStringLiteral("czy"),
                                QStringLiteral("bz")};
  return f;
}
}  // namespace

frm_qfbjmxcx::frm_qfbjmxcx() : ListWindow(QStringLiteral("frm_qfbjmxcx")) {
  using plat::make;
  setCaption(QStringLiteral("欠费补交明细"));
  setTopDivisor(2);
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("操作员"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qctj = make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出excel"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this,
                  {{{Label4, DTPicker1}, {Label5, DTPicker2}},
                   {{Label1, Tex_kh}, {Label2, Tex_xm}, {Label3, Combo1}}},
                  VSFlexGrid1, {Com_tj, Com_qctj, Com_dc, Command1});

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_qfbjmxcx::Com_tj_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_qfbjmxcx::Com_qctj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_qfbjmxcx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_qfbjmxcx::Command1_Click);
}

void frm_qfbjmxcx::Form_Load() {
  listwin::ResizeTwips(this, 9360, 7710);
  setUpRange();
  // Opening the database and filling the list share one call, so a failed fill also skips the
  // first listing below.
  const bool open = RunDb([this] {
    OpenDatabase();
    listwin::FillOperators(Combo1);
  });
  setUpGrid(Titles());
  // Column 4 is 补交日期, title index 3, because titles start in grid column 1.
  VSFlexGrid1->setColWidth(4, plat::listframe::kDateTimeColumnTwips);
  if (open) Com_tj_Click();
  listwin::ApplyExportRight({Com_dc});
}

void frm_qfbjmxcx::Com_tj_Click() {
  // The filters go in the order card, name, operator.
  listRows(cardlists::Payoffs(Tex_kh->Text(), Tex_xm->Text(), Combo1->Text()), Fields());
}

void frm_qfbjmxcx::Com_qctj_Click() {
  // Only the three filter widgets are passed; the date pickers are not among them.
  resetFilters({Tex_kh, Tex_xm, Combo1});
}

// {1, 4} are the 卡号 column and the 补交日期 column.
void frm_qfbjmxcx::Com_dc_Click() { exportRows(Titles(), {1, 4}); }

void frm_qfbjmxcx::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_qfbjmxcx)
