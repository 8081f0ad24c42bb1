/*
 * Lists the lines of the one bill picked by the ReprintBillNo and ReprintCardNo that ShowBillLines
 * sets, reprints that bill as a member or walk-in receipt, and gives a chosen line's quantity back
 * through stats::RestoreLineQuantity. An empty card marks a walk-in bill: BillLines then matches
 * the lines stored with the empty card, only the walk-in print button stays enabled, and a restore
 * changes no member's count.
 */
#include "statistics/frm_dyxfxm.h"

#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/values.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "receipts/sale/reprint_receipts.h"
#include "statistics/consumption.h"
#include "statistics/reprint.h"

frm_dyxfxm::frm_dyxfxm() : plat::Form(QStringLiteral("frm_dyxfxm"), Placement::TopLevel) {
  setCaption(QStringLiteral("此单消费项目"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Com_dy = plat::make<plat::CommandButton>(this, "Com_dy", QStringLiteral("会员打印"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("散客打印"));
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("还原数量/库存"));

  auto* v = new QVBoxLayout(this);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Com_dy, Command1, Command2}));
  resize(640, 400);

  connect(Com_dy, &plat::CommandButton::Click, this, &frm_dyxfxm::Com_dy_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_dyxfxm::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_dyxfxm::Command2_Click);
}

void frm_dyxfxm::Form_Load() {
  // The print button of the other kind of bill is disabled.
  if (ReprintCardNo.isEmpty())
    Com_dy->setEnabled(false);
  else
    Command1->setEnabled(false);

  plat::listframe::SetupGrid(
      VSFlexGrid1, {QStringLiteral("商品名称"), QStringLiteral("单价"), QStringLiteral("数量"),
                    QStringLiteral("折扣"), QStringLiteral("金额"), QStringLiteral("划次数"),
                    QStringLiteral("赠品"), QStringLiteral("销售人1"), QStringLiteral("提成"),
                    QStringLiteral("销售人2"), QStringLiteral("提成"), QStringLiteral("消费号")});
  VSFlexGrid1->setColDataType(6, plat::Grid::ColumnType::Boolean);
  VSFlexGrid1->setColDataType(7, plat::Grid::ColumnType::Boolean);
  // Columns 6 to 11 are filled below like the rest but stay hidden.
  for (int c = 6; c <= 11; ++c) VSFlexGrid1->setColHidden(c, true);

  RunDb([this] {
    // Columns 6 and 7 are the check boxes of hc and zp.
    journal::Fill(VSFlexGrid1, stats::BillLines(ReprintBillNo, ReprintCardNo),
                  {QStringLiteral("xfxm"), QStringLiteral("yj"), QStringLiteral("sl"), QStringLiteral("zk"),
                   QStringLiteral("je"), QString(), QString(), QStringLiteral("jbr1"), QStringLiteral("tc1"),
                   QStringLiteral("jbr2"), QStringLiteral("tc2"), QStringLiteral("xfh")},
                  {{6, QStringLiteral("hc")}, {7, QStringLiteral("zp")}});
  });
}

void frm_dyxfxm::Com_dy_Click() {
  // SelectedRow gives a negative row when no line is chosen, so a line must be chosen before the
  // bill is reprinted.
  if (SelectedRow(VSFlexGrid1, QStringLiteral("请选中要打印的单据")) < 0) return;
  ReprintMemberReceipt();
}

void frm_dyxfxm::Command1_Click() {
  if (SelectedRow(VSFlexGrid1, QStringLiteral("请选中要打印的单据")) < 0) return;
  ReprintWalkInReceipt();
}

void frm_dyxfxm::Command2_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要还原的商品信息"));
  if (row < 0) return;
  if (!plat::Ask(QStringLiteral("确认还原数量吗?"))) return;
  // The line is found by its identity (column 0) and read as stored.
  const qint64 line = journal::RowId(VSFlexGrid1, row);
  // The preset is never read on failure: when RunDbOrWarn reports one, the function returns before
  // the switch.
  stats::RestoreResult result = stats::RestoreResult::NoLine;
  // The card goes with the line: the member of that card loses the line's quantity from xfcs,
  // while the empty card of a walk-in bill touches no member.
  if (!RunDbOrWarn(QStringLiteral("还原失败："), [&] { result = stats::RestoreLineQuantity(line, ReprintCardNo); }))
    return;
  switch (result) {
    // Only a restore closes the window; each other result leaves it open, and RestoreLineQuantity
    // wrote nothing for any of them.
    case stats::RestoreResult::Restored: Unload(); return;
    case stats::RestoreResult::AlreadyRestored: plat::Warn(QStringLiteral("该项目已还原过")); return;
    case stats::RestoreResult::NotFinite: plat::Warn(QStringLiteral("输入不合法")); return;
    case stats::RestoreResult::NoLine:   // voided since the window was filled
    case stats::RestoreResult::NoGoods:  // goods renamed or deleted: nothing to give back
      return;
  }
}

// The two globals are set before the window loads, because its Form_Load reads them.
void ShowBillLines(const QString& billNo, const QString& cardNo) {
  ReprintBillNo = billNo;
  ReprintCardNo = cardNo;
  // Any open instance is unloaded first, so that Get creates a new window whose Form_Load runs for
  // this bill.
  if (auto* open = plat::Find<frm_dyxfxm>()) open->Unload();
  plat::Get<frm_dyxfxm>()->ShowModal();
}

STATIONPOS_FORM(frm_dyxfxm)
