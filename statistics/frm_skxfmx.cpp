/*
 * Lists walk-in bills with the same bill-list helpers as the member bill list, filtered by
 * customer name and operator. The constructor builds the filters, fourteen grid columns and the
 * buttons, lays them out and sizes the window itself. Form_Load sets up the range and titles,
 * widens column 3 and centres title cells before finishLoad. Com_tj_Click passes the name and
 * operator texts to WalkInBillList. Com_zfcyw_Click checks the grid's current row itself before
 * voiding.
 */
#include "statistics/frm_skxfmx.h"

#include "frame/form_support.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "statistics/consumption.h"
#include "statistics/stat_lists.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("消费号"), QStringLiteral("姓名"),
                                QStringLiteral("消费时间"), QStringLiteral("现金"),
                                QStringLiteral("银行卡"), QStringLiteral("消费券"),
                                QStringLiteral("优惠金额"), QStringLiteral("操作员")};
  return t;
}
const QStringList& Fields() {
  // Eight fields, paired by position with the eight titles.
  static const QStringList f = {QStringLiteral("xfh"),  QStringLiteral("xm"),    QStringLiteral("blrq"),
                                QStringLiteral("xjsf"), QStringLiteral("yhksf"), QStringLiteral("xfq"),
                                QStringLiteral("yhje"), QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_skxfmx::frm_skxfmx() : BillListWindow(QStringLiteral("frm_skxfmx"), -1) {
  setCaption(QStringLiteral("散客消费明细"));
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("姓名"));
  Tex_xm = plat::make<plat::TextBox>(this, "Tex_xm");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("操作员"));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Combo1->setMinimumWidth(140);
  makeButtonsAndList(14);  // columns 9 to 13 stay empty

  listwin::LayOut(this, {{{Label3, DTPicker1}, {Label4, DTPicker2}}, {{Label1, Tex_xm}, {Label2, Combo1}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Com_zfcyw, Command1});
  // Sized here in the constructor rather than in Form_Load.
  listwin::ResizeTwips(this, 11670, 8550);
  setTopDivisor(3);
}

void frm_skxfmx::Form_Load() {
  setUpRange();
  setUpGrid(Titles());
  VSFlexGrid1->setColWidth(3, 3000);
  VSFlexGrid1->setCellAlignment(0, 3, 0, 5, Qt::AlignCenter);
  VSFlexGrid1->setCellAlignment(0, 7, 0, 8, Qt::AlignCenter);
  finishLoad();
}

void frm_skxfmx::Com_tj_Click() {
  listRows(stats::WalkInBillList(Tex_xm->Text(), Combo1->Text()), Fields());
}

void frm_skxfmx::Com_qc_Click() { resetFilters({Tex_xm, Combo1}); }

void frm_skxfmx::Com_dc_Click() { exportRows(Titles(), {3}); }

void frm_skxfmx::Com_zfcyw_Click() {
  const int row = VSFlexGrid1->Row();
  // A current row inside the fixed title rows means no bill is selected.
  if (row < VSFlexGrid1->FixedRows()) {
    plat::MsgBox(QStringLiteral("请选中要作废的记录"));
    return;
  }
  // Only an explicit Yes goes on to VoidListedBill with the walk-in void for that row.
  if (plat::MsgBox(QStringLiteral("确认删除吗,是否已经还原了数量"), plat::MsgButtons::YesNo,
                   plat::MsgIcon::None, QStringLiteral("提示")) != plat::MsgResult::Yes)
    return;
  stats::VoidListedBill(VSFlexGrid1, row, stats::VoidWalkInBill);
}

STATIONPOS_FORM(frm_skxfmx)
