/*
 * Lists one main card's allocation records and undoes a chosen record. Titles and Fields are
 * parallel: title i heads grid column i+1, and field i fills it, because column 0 holds the
 * record's identity. A change of Text1 refills the grid from that card's records. Command1 asks
 * for confirmation, then passes the record's id and its sub-card, time and amount, read from the
 * grid, to UndoAllocation. The row is removed only when the undo is carried out.
 */
#include "accounts/frm_fpjl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/subcards.h"
#include "frame/form_support.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {

// Column headings in display order; this list must stay the same length and order as Fields.
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("主卡卡号"), QStringLiteral("主卡姓名"), QStringLiteral("子卡卡号"),
                                QStringLiteral("子卡姓名"), QStringLiteral("转款日期"), QStringLiteral("转款金额"),
                                QStringLiteral("有效期至")};
  return t;
}

// Record columns that fill the grid, matching Titles one for one.
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("zkkh"), QStringLiteral("zkxm"), QStringLiteral("zkh"),
                                QStringLiteral("xm"),   QStringLiteral("blrq"), QStringLiteral("fpje"),
                                QStringLiteral("yxq")};
  return f;
}

// For example, 子卡卡号 is title index 2, so it shows in grid column 3, one to the right because
// column 0 holds the id.
constexpr int kSubCardCol = 3;
constexpr int kTimeCol = 5;
constexpr int kAmountCol = 6;

}  // namespace

frm_fpjl::frm_fpjl() : plat::Form(QStringLiteral("frm_fpjl"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("分配金额记录"));
  setTopDivisor(3);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("主卡卡号"));
  Text1 = make<plat::TextBox>(this, "Text1");
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("撤销分配"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("关闭"));
  Text1->setEnabled(false);

  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(Text1);
  top->addStretch();
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Command1, Command2}));
  resize(760, 400);

  connect(Text1, &plat::TextBox::Change, this, &frm_fpjl::Text1_Change);
  connect(Command1, &plat::CommandButton::Click, this, &frm_fpjl::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_fpjl::Command2_Click);
}

void frm_fpjl::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1, Titles());
  // Column 5 is the transfer time column (kTimeCol), widened so it fits both date and time.
  VSFlexGrid1->setColWidth(5, plat::listframe::kDateTimeColumnTwips);
}

void frm_fpjl::Text1_Change() {
  // Each change refills the whole grid with the records of the number now shown.
  RunDb([this] { journal::Fill(VSFlexGrid1, AllocationRecords(Text1->Text()), Fields()); });
}

void frm_fpjl::Command1_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要撤销的记录"));
  // A negative row means no row is chosen; SelectedRow receives the prompt to show in that case.
  if (row < 0) return;
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  AllocationUndo u;
  // The record is found by the id in the hidden column; the other three values are taken as the
  // grid's text.
  u.id = journal::RowId(VSFlexGrid1, row);
  u.zkh = VSFlexGrid1->TextMatrix(row, kSubCardCol);
  u.blrq = VSFlexGrid1->TextMatrix(row, kTimeCol);
  u.fpje = VSFlexGrid1->TextMatrix(row, kAmountCol);
  UndoResult result = UndoResult::Undone;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { result = UndoAllocation(u); })) return;
  // Each refusal warns and returns, so the row stays listed; only Undone falls through.
  switch (result) {
    case UndoResult::Undone: break;
    case UndoResult::RecordGone: plat::Warn(QStringLiteral("此记录已经撤销")); return;
    case UndoResult::NoMainCard: plat::Warn(QStringLiteral("主卡号不存在")); return;
    case UndoResult::NoSubCard: plat::Warn(QStringLiteral("子卡号不存在")); return;
    case UndoResult::OwnMainCard: plat::Warn(QStringLiteral("子卡的主卡卡号是其本身,不能撤销")); return;
    case UndoResult::MainCardChanged: plat::Warn(QStringLiteral("主卡已不是分配时的卡,不能撤销")); return;
    case UndoResult::SubCardChanged: plat::Warn(QStringLiteral("子卡已不是分配时的卡,不能撤销")); return;
    case UndoResult::UntiedRecord: plat::Warn(kUntiedRecord); return;
  }
  // Removing the row keeps the list in step with the records without reading them again.
  VSFlexGrid1->RemoveItem(row);
}

void frm_fpjl::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_fpjl)
