/*
 * Lists member bills through the BillListWindow helpers. The constructor adds the date, card, name
 * and operator filters to the inherited buttons and grid and lays them all out. Form_Load sets up
 * the range and the titled grid, widens and centres some columns, then calls finishLoad.
 * Com_tj_Click passes the three filter texts as typed, blanks included, to MemberBillList and
 * lists the rows with Fields; Com_qc_Click clears those filters. Com_zfcyw_Click voids the
 * selected bill after two checks, and Com_dc_Click exports under titles that rename one column.
 */
#include "statistics/frm_hyxfmx.h"

#include "frame/form_support.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "statistics/consumption.h"
#include "statistics/stat_lists.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("消费号"), QStringLiteral("卡号"),   QStringLiteral("姓名"),
      QStringLiteral("消费时间"), QStringLiteral("会员级别"), QStringLiteral("划卡金额"),
      QStringLiteral("车牌号"), QStringLiteral("现金"),   QStringLiteral("银行卡"),
      QStringLiteral("消费券"), QStringLiteral("优惠金额"), QStringLiteral("欠款"),
      QStringLiteral("积分"),   QStringLiteral("操作员")};
  return t;
}
// The export names column 7 by what a member bill counts there.
const QStringList& ExportTitles() {
  static const QStringList t = [] {
    QStringList l = Titles();
    l[6] = QStringLiteral("消费次数");
    return l;
  }();
  return t;
}
const QStringList& Fields() {
  // Fourteen fields, paired by position with the fourteen titles, from xfh for 消费号 to czy for 操作员.
  static const QStringList f = {
      QStringLiteral("xfh"),  QStringLiteral("kh"),   QStringLiteral("xm"),  QStringLiteral("blrq"),
      QStringLiteral("hyjb"), QStringLiteral("hkje"), QStringLiteral("xfcs"), QStringLiteral("xjsf"),
      QStringLiteral("yhksf"), QStringLiteral("xfq"), QStringLiteral("yhje"), QStringLiteral("xfqk"),
      QStringLiteral("jf"),   QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_hyxfmx::frm_hyxfmx() : BillListWindow(QStringLiteral("frm_hyxfmx"), 2) {
  setCaption(QStringLiteral("会员消费明细"));
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = plat::make<plat::TextBox>(this, "Tex_kh");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = plat::make<plat::TextBox>(this, "Tex_xm");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("操作员"));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Combo1->setMinimumWidth(140);
  makeButtonsAndList(17);  // columns 15 and 16 stay empty

  listwin::LayOut(this,
                  {{{Label4, DTPicker1}, {Label5, DTPicker2}, {Label3, Combo1}},
                   {{Label1, Tex_kh}, {Label2, Tex_xm}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Com_zfcyw, Command1});
  // Sized in pixels here, unlike the windows sized through ResizeTwips.
  resize(980, 560);
  setTopDivisor(3);
}

void frm_hyxfmx::Form_Load() {
  setUpRange();
  setUpGrid(Titles());
  VSFlexGrid1->setColWidth(4, 3000);
  VSFlexGrid1->setColWidth(5, 3000);
  VSFlexGrid1->setCellAlignment(0, 3, 0, 5, Qt::AlignCenter);
  VSFlexGrid1->setCellAlignment(0, 7, 0, 8, Qt::AlignCenter);
  finishLoad();
}

void frm_hyxfmx::Com_tj_Click() {
  listRows(stats::MemberBillList(Tex_kh->Text(), Tex_xm->Text(), Combo1->Text()), Fields());
}

void frm_hyxfmx::Com_qc_Click() {
  resetFilters({Tex_kh, Tex_xm, Combo1});
}

void frm_hyxfmx::Com_dc_Click() { exportRows(ExportTitles(), {4, 2}); }

void frm_hyxfmx::Com_zfcyw_Click() {
  // A negative row means no usable selection, and nothing is voided.
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要作废的记录"));
  if (row < 0) return;
  // Both a selection and a Yes are needed before VoidListedBill runs with the member-bill void for
  // that row.
  if (!plat::Ask(QStringLiteral("确认删除吗,是否已经还原了数量?"))) return;
  stats::VoidListedBill(VSFlexGrid1, row, stats::VoidMemberBill);
}

STATIONPOS_FORM(frm_hyxfmx)
