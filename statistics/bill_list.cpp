/*
 * Builds and wires the buttons and list that the member and walk-in bill lists share, ends their
 * loading, and hands a double-clicked bill to ShowBillLines. Each subclass creates Combo1 before
 * calling finishLoad, which fills it, and supplies the four button handlers that
 * makeButtonsAndList connects.
 */
#include "statistics/bill_list.h"

#include "frame/form_support.h"
#include "frame/rights.h"
#include "statistics/frm_dyxfxm.h"
#include "statistics/stat_lists.h"

BillListWindow::BillListWindow(const QString& name, int cardColumn) : ListWindow(name), cardColumn_(cardColumn) {}

void BillListWindow::makeButtonsAndList(int cols) {
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qc = plat::make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Com_zfcyw = plat::make<plat::CommandButton>(this, "Com_zfcyw", QStringLiteral("作废此业务"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  VSFlexGrid1->setCols(cols);

  // The four handlers are pure virtual here, so the call in each lambda reaches the subclass's
  // override.
  connect(Com_tj, &plat::CommandButton::Click, this, [this] { Com_tj_Click(); });
  connect(Com_qc, &plat::CommandButton::Click, this, [this] { Com_qc_Click(); });
  connect(Com_dc, &plat::CommandButton::Click, this, [this] { Com_dc_Click(); });
  connect(Com_zfcyw, &plat::CommandButton::Click, this, [this] { Com_zfcyw_Click(); });
  connect(Command1, &plat::CommandButton::Click, this, &BillListWindow::Command1_Click);
  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &BillListWindow::VSFlexGrid1_DblClick);
}

void BillListWindow::finishLoad() {
  Com_tj_Click();
  RunDb([this] { listwin::FillOperators(Combo1); });
  listwin::ApplyExportRight({Com_dc});
  if (!HasRight(stats::kVoidRight)) Com_zfcyw->setEnabled(false);
}

void BillListWindow::VSFlexGrid1_DblClick() {
  const int row = VSFlexGrid1->Row();
  // Header rows, those below FixedRows, carry no bill.
  if (row < VSFlexGrid1->FixedRows()) return;
  // A cardColumn_ of -1 hands over the empty card, which BillLines matches as the card of a
  // walk-in bill's lines.
  ShowBillLines(VSFlexGrid1->TextMatrix(row, 1),
                cardColumn_ < 0 ? QString() : VSFlexGrid1->TextMatrix(row, cardColumn_));
}

void BillListWindow::Command1_Click() { Unload(); }
