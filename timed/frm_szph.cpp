/*
 * Edits the table of plates: it adds a plate with its head-count limit and deletes the chosen
 * plate, updating the grid locally. Stored changes go through opentable::AddPlate and DeletePlate
 * inside RunDb, and the grid changes only when the store reports success.
 */
#include "timed/frm_szph.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "timed/opentable_records.h"

frm_szph::frm_szph() : plat::Form(QStringLiteral("frm_szph")) {
  using plat::make;
  setCaption(QStringLiteral("设置牌号"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("牌号"));
  Text1 = make<plat::TextBox>(this, "Text1");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("限制人数"));
  Text2 = make<plat::TextBox>(this, "Text2");
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("添加"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("删除"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  // The head-count box becomes a number box named after its label, presumably for FiguresReady's
  // messages.
  Text2->setNumberBox(Label2->Caption());

  auto* top = new QHBoxLayout;
  top->addWidget(Command2);
  top->addSpacing(12);
  top->addWidget(Label1);
  top->addWidget(Text1, 1);
  top->addWidget(Label2);
  top->addWidget(Text2);
  top->addWidget(Command1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(VSFlexGrid1, 1);
  resize(520, 400);
  connect(Command1, &plat::CommandButton::Click, this, &frm_szph::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_szph::Command2_Click);
}

void frm_szph::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1,
                             {QStringLiteral("牌号"), QStringLiteral("限制人数"), QStringLiteral("状态")});
  VSFlexGrid1->setColWidth(1, 3000);
  RunDb([this] {
    for (const db::Row& r : opentable::AllPlates())
      AppendRecordRow(VSFlexGrid1, r, {{1, "ph"}, {2, "xzrs"}, {3, "zhuangtai"}});
  });
}

void frm_szph::Form_Activate() { Text1->setFocus(); }

void frm_szph::Command1_Click() {
  // FiguresReady runs before anything is read, so a bad head count stops the add early.
  if (!FiguresReady(this)) return;
  const QString ph = Text1->Text().trimmed();
  if (ph.isEmpty()) {
    plat::Warn(QStringLiteral("请输入牌号"));
    return;
  }
  // A blank limit gives whatever Val returns for empty text.
  const double xzrs = Val(Text2->Text());
  bool added = false;
  // AddPlate returns false when the number already exists, and then nothing is inserted.
  if (!RunDb([&] { added = opentable::AddPlate(ph, xzrs); })) return;
  if (!added) {
    plat::Warn(QStringLiteral("此牌号已经存在"));
    return;
  }
  // The new row copies what was stored: the plate number, the limit written back by NumText, and
  // the free state that AddPlate inserts.
  VSFlexGrid1->AddItem(QString());
  const int row = VSFlexGrid1->Rows() - 1;
  VSFlexGrid1->setTextMatrix(row, 1, ph);
  VSFlexGrid1->setTextMatrix(row, 2, NumText(xzrs));
  VSFlexGrid1->setTextMatrix(row, 3, opentable::kFree);
  Text1->setText(QString());
  Text2->setText(QString());
  Text1->setFocus();
}

void frm_szph::Command2_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要删除的牌号"));
  if (row < 0) return;
  // The question comes first; a plate removed meanwhile keeps its row.
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  bool deleted = false;
  // The plate text is trimmed before the delete. The row is removed only if a stored plate
  // matched; otherwise it stays silently.
  if (RunDb([&] { deleted = opentable::DeletePlate(VSFlexGrid1->TextMatrix(row, 1).trimmed()); }) && deleted)
    VSFlexGrid1->RemoveItem(row);
}

STATIONPOS_FORM(frm_szph)
