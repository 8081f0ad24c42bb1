/*
 * Builds the member-recharge list window. The constructor creates the date range, the card, name,
 * level, seller and operator filters, the grid and four buttons, lays them out and connects each
 * button to its handler. Form_Load sets the range, fills the three combo boxes in one RunDb call,
 * titles the grid, lists once and then applies the export right. Each listing passes the five
 * filter texts to cardlists::Recharges and maps the rows through Fields, whose order must match
 * Titles column for column.
 */
#include "reports/frm_czmx.h"

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
// The list titles; the export calls column 4 "充值日期".
QStringList Titles(const QString& dateTitle = QStringLiteral("办理日期")) {
  // There are fifteen titles, and the fourth is the date title. Form_Load shows that column as
  // 办理日期 and Com_dc_Click exports it as 充值日期.
  return {QStringLiteral("卡号"),     QStringLiteral("姓名"),     QStringLiteral("会员级别"),
          dateTitle,                  QStringLiteral("充值金额"), QStringLiteral("赠送金额"),
          QStringLiteral("购卡金额"), QStringLiteral("购卡次数"), QStringLiteral("欠费金额"),
          QStringLiteral("付款方式"), QStringLiteral("经办人1"),  QStringLiteral("提成"),
          QStringLiteral("经办人2"),  QStringLiteral("提成"),     QStringLiteral("操作员")};
}
// Each entry is the field for the title at the same index; for example, blrq at index 3 sits under
// the date title. A field added or moved here needs the same change in Titles.
const QStringList& Fields() {
  static const QStringList f = {
      QStringLiteral("kh"),   QStringLiteral("xm"),   QStringLiteral("hyjb"), QStringLiteral("blrq"),
      QStringLiteral("jfje"), QStringLiteral("zsje"), QStringLiteral("gkje"), QStringLiteral("gkcs"),
      QStringLiteral("qfje"), QStringLiteral("fkfs"), QStringLiteral("jbr1"), QStringLiteral("tc1"),
      QStringLiteral("jbr2"), QStringLiteral("tc2"),  QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_czmx::frm_czmx() : ListWindow(QStringLiteral("frm_czmx")) {
  using plat::make;
  setCaption(QStringLiteral("会员充值明细"));
  setTopDivisor(3);
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("开始日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Lab_jsrq = make<plat::Label>(this, "Lab_jsrq", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Lab = make<plat::Label>(this, "Lab", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("会员级别"));
  Comb_hyjb = make<plat::ComboBox>(this, "Comb_hyjb", false);
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("经办人"));
  Comb_jbr = make<plat::ComboBox>(this, "Comb_jbr", false);
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("操作员"));
  Comb_czy = make<plat::ComboBox>(this, "Comb_czy", false);
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qc = make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除条件"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  // Three filter rows sit above the grid: the range first, then card, name and level, then seller
  // and operator.
  listwin::LayOut(this,
                  {{{Label3, DTPicker1}, {Lab_jsrq, DTPicker2}},
                   {{Lab, Tex_kh}, {Label1, Tex_xm}, {Label2, Comb_hyjb}},
                   {{Label4, Comb_jbr}, {Label5, Comb_czy}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Com_gb});
  listwin::ResizeTwips(this, 13500, 8400);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_czmx::Com_tj_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_czmx::Com_qc_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_czmx::Com_gb_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_czmx::Com_dc_Click);
}

void frm_czmx::Form_Load() {
  setUpRange();
  // The RunDb result is not checked, so the first listing below runs even if the lists could not
  // be filled.
  RunDb([this] {
    listwin::FillLevels(Comb_hyjb);
    listwin::FillStaff(Comb_jbr);
    listwin::FillOperators(Comb_czy);
  });
  setUpGrid(Titles());
  // Title i lands in grid column i + 1. So column 4 is the date title (index 3), and columns 7 and
  // 8 are 购卡金额 and 购卡次数, which are filled but hidden.
  VSFlexGrid1->setColWidth(4, plat::listframe::kDateTimeColumnTwips);
  VSFlexGrid1->setColHidden(7, true);
  VSFlexGrid1->setColHidden(8, true);
  Com_tj_Click();
  listwin::ApplyExportRight({Com_dc});
}

void frm_czmx::Com_tj_Click() {
  // The filters go in the order card, name, level, seller, operator.
  listRows(cardlists::Recharges(Tex_kh->Text(), Tex_xm->Text(), Comb_hyjb->Text(), Comb_jbr->Text(),
                                Comb_czy->Text()),
           Fields());
}

void frm_czmx::Com_qc_Click() {
  // Only the five filter widgets are passed; the date pickers are not among them.
  resetFilters({Tex_kh, Tex_xm, Comb_hyjb, Comb_jbr, Comb_czy});
}

void frm_czmx::Com_gb_Click() { Unload(); }

void frm_czmx::Com_dc_Click() {
  // {1, 4} are the 卡号 column and the date column widened in Form_Load.
  exportRows(Titles(QStringLiteral("充值日期")), {1, 4});
}

STATIONPOS_FORM(frm_czmx)
