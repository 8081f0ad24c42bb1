/*
 * Builds a combined checkout: it lists the plates in use, lets the user pick several by
 * double-click, and hands them to frm_ktjs::SettlePlates as one settlement. The left grid is
 * filled once at load, and the right grid holds the picks in the order they were made.
 */
#include "timed/frm_lhjs.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "timed/frm_ktjs.h"
#include "timed/opentable_records.h"

frm_lhjs::frm_lhjs() : plat::Form(QStringLiteral("frm_lhjs"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("联合结账"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("正在消费牌号"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("双击选择正在消费的牌号"));
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("要结算牌号"));
  VSFlexGrid2 = make<plat::Grid>(this, "VSFlexGrid2");
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("结算"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("取消"));

  auto* g = new QGridLayout;
  g->addWidget(Label1, 0, 0);
  g->addWidget(Label2, 0, 1);
  g->addWidget(VSFlexGrid1, 1, 0);
  g->addWidget(VSFlexGrid2, 1, 1);
  g->addWidget(Label3, 2, 0);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g, 1);
  v->addLayout(ButtonRow({Command1, Command2}));
  resize(420, 380);

  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_lhjs::VSFlexGrid1_DblClick);
  connect(Command1, &plat::CommandButton::Click, this, &frm_lhjs::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_lhjs::Command2_Click);
}

void frm_lhjs::Form_Load() {
  // Both grids share one 牌号 column at the same width.
  for (plat::Grid* g : {VSFlexGrid1, VSFlexGrid2}) {
    plat::listframe::SetupGrid(g, {QStringLiteral("牌号")});
    g->setColWidth(1, 1500);
  }
  // The RunDb result is not checked, so a failed read leaves the left grid empty.
  RunDb([this] {
    for (const db::Row& r : opentable::PlatesInState(opentable::kInUse)) AppendRecordRow(VSFlexGrid1, r, {{1, "ph"}});
  });
}

void frm_lhjs::VSFlexGrid1_DblClick() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中牌号"));
  if (row < 0) return;
  const QString ph = VSFlexGrid1->TextMatrix(row, 1);
  // A plate is picked once.
  for (int r = 1; r < VSFlexGrid2->Rows(); ++r)
    if (VSFlexGrid2->TextMatrix(r, 1) == ph) return;
  // AddItem appends a blank row at the end, so its index is Rows() - 1 and the plate is written
  // there.
  VSFlexGrid2->AddItem(QString());
  VSFlexGrid2->setTextMatrix(VSFlexGrid2->Rows() - 1, 1, ph);
}

void frm_lhjs::Command1_Click() {
  QStringList plates;
  // Row 0 is the title row, so the picks start at row 1 and keep their pick order.
  for (int r = 1; r < VSFlexGrid2->Rows(); ++r) plates << VSFlexGrid2->TextMatrix(r, 1);
  if (plates.isEmpty()) {
    plat::Warn(QStringLiteral("请选择要结算的牌号"));
    return;
  }
  // The window closes once the settlement has been shown, settled or not.
  if (frm_ktjs::SettlePlates(plates, true)) Unload();
}

// Cancel unloads without settling; the picks are discarded with the window.
void frm_lhjs::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_lhjs)
