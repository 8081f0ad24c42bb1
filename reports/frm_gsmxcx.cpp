/*
 * Builds the loss-report and unblock list window. The constructor creates the card, name, seller
 * and operator filters, the date range, the grid and four buttons, lays them out and connects each
 * button. Form_Load sets the range, fills the operator and staff lists in one RunDb call, titles
 * the grid, lists once and then applies the export right. Fields gives each title its data field
 * at the same index.
 */
#include "reports/frm_gsmxcx.h"

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
// These six titles are each backed by the field at the same index in Fields.
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("卡号"),   QStringLiteral("姓名"),
                                QStringLiteral("日期"),   QStringLiteral("经办人"),
                                QStringLiteral("类别"),   QStringLiteral("操作员")};
  return t;
}
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("kh"),  QStringLiteral("xm"), QStringLiteral("blrq"),
                                QStringLiteral("jbr"), QStringLiteral("lb"), QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_gsmxcx::frm_gsmxcx() : ListWindow(QStringLiteral("frm_gsmxcx")) {
  using plat::make;
  setCaption(QStringLiteral("挂失/解挂查询"));
  setTopDivisor(2);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("经办人"));
  Combo2 = make<plat::ComboBox>(this, "Combo2", false);
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("操作员"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qctj = make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出excel"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  // Here the date range is the last filter row, below the card and name row and the seller and
  // operator row.
  listwin::LayOut(this,
                  {{{Label1, Tex_kh}, {Label2, Tex_xm}},
                   {{Label3, Combo2}, {Label4, Combo1}},
                   {{Label5, DTPicker1}, {Label6, DTPicker2}}},
                  VSFlexGrid1, {Com_tj, Com_qctj, Com_dc, Command1});
  listwin::ResizeTwips(this, 9360, 7710);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_gsmxcx::Com_tj_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_gsmxcx::Com_qctj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_gsmxcx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_gsmxcx::Command1_Click);
}

void frm_gsmxcx::Form_Load() {
  setUpRange();
  // The RunDb result is ignored, so Com_tj_Click below runs whether or not the lists were filled.
  RunDb([this] {
    listwin::FillOperators(Combo1);
    listwin::FillStaff(Combo2);
  });
  setUpGrid(Titles());
  // Grid column 3 holds title index 2 (日期), because titles start in grid column 1.
  VSFlexGrid1->setColWidth(3, plat::listframe::kDateTimeColumnTwips);
  Com_tj_Click();
  listwin::ApplyExportRight({Com_dc});
}

void frm_gsmxcx::Com_tj_Click() {
  // Combo1 is the operator list and Combo2 the staff list. LossReports takes the operator before
  // the staff member, the reverse of their places in the layout.
  listRows(cardlists::LossReports(Tex_kh->Text(), Tex_xm->Text(), Combo1->Text(), Combo2->Text()), Fields());
}

void frm_gsmxcx::Com_qctj_Click() {
  // Only the four filter widgets are passed; the date pickers are not.
  resetFilters({Tex_kh, Tex_xm, Combo1, Combo2});
}

// {1, 3} are the 卡号 column and the date column widened in Form_Load.
void frm_gsmxcx::Com_dc_Click() { exportRows(Titles(), {1, 3}); }

void frm_gsmxcx::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_gsmxcx)
