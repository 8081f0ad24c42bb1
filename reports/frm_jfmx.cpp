/*
 * Builds the points-movement list window and its one write action. The constructor creates the
 * range, card, name and kind filters, fills the kind list with five fixed kinds, lays out five
 * buttons and connects them. Form_Load sizes the window, sets up the range and grid, and lists
 * only if OpenDatabase succeeds inside RunDb. Command1_Click undoes a listed points deduction
 * through UndoPointsDeduction and removes its grid row only when that call reports success.
 */
#include "reports/frm_jfmx.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"
#include "reports/points_undo.h"

namespace {
// These are grid columns of the selected row, read by Command1_Click. Column 1 is 卡号 and column 5
// is 积分方式 (field bz), each one to the right of its title index.
constexpr int kColKh = 1;
constexpr int kColBz = 5;

const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("卡号"),     QStringLiteral("姓名"),     QStringLiteral("积分日期"),
      QStringLiteral("本次积分"), QStringLiteral("积分方式"), QStringLiteral("返现金额"),
      QStringLiteral("返现方式"), QStringLiteral("商品信息"), QStringLiteral("消费号"),
      QStringLiteral("操作员")};
  return t;
}
const QStringList& Fields() {
  static const QStringList f = {
      QStringLiteral("kh"),   QStringLiteral("xm"),   QStringLiteral("blrq"), QStringLiteral("bcjf"),
      QStringLiteral("bz"),   QStringLiteral("fxje"), QStringLiteral("fxfs"), QStringLiteral("dhsp"),
      QStringLiteral("xfh"),  QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_jfmx::frm_jfmx() : ListWindow(QStringLiteral("frm_jfmx")) {
  using plat::make;
  setCaption(QStringLiteral("积分明细统计"));
  setTopDivisor(2);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("积分备注"));
  Comb1 = make<plat::ComboBox>(this, "Comb1", false);
  // The third kind is the one the count-card swipe stores.
  for (const char* kind : {"办卡积分", "消费积分", "划次积分", "积分扣减", "充值积分"})
    Comb1->AddItem(QString::fromUtf8(kind));
  // No kind starts out chosen and the text is emptied, so the first listing passes an empty kind.
  Comb1->setCurrentIndex(-1);
  Comb1->setText(QString());
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qctj = make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  Com_dcexcel = make<plat::CommandButton>(this, "Com_dcexcel", QStringLiteral("导出excel"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("撤销积分扣减"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this,
                  {{{Label1, DTPicker1}, {Label2, DTPicker2}},
                   {{Label3, Tex_kh}, {Label4, Tex_xm}, {Label5, Comb1}}},
                  VSFlexGrid1, {Com_tj, Com_qctj, Com_dcexcel, Command1, Com_gb});

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_jfmx::Com_tj_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_jfmx::Com_qctj_Click);
  connect(Com_dcexcel, &plat::CommandButton::Click, this, &frm_jfmx::Com_dcexcel_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_jfmx::Command1_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_jfmx::Com_gb_Click);
}

void frm_jfmx::Form_Load() {
  listwin::ResizeTwips(this, 10680, 8820);
  setUpRange();
  setUpGrid(Titles());
  // Column 3 is 积分日期, which is title index 2.
  VSFlexGrid1->setColWidth(3, plat::listframe::kDateTimeColumnTwips);
  // The listing runs only when the database opened; if it did not, the grid keeps just its titles.
  if (RunDb([] { OpenDatabase(); })) Com_tj_Click();
  listwin::ApplyExportRight({Com_dcexcel});
}

void frm_jfmx::Com_tj_Click() {
  listRows(cardlists::PointsMovements(Tex_kh->Text(), Tex_xm->Text(), Comb1->Text()), Fields());
}

// The pickers keep their values.
void frm_jfmx::Com_qctj_Click() { plat::listframe::ResetFilters({Tex_kh, Tex_xm, Comb1}); }

// {1, 3} are the 卡号 column and the 积分日期 column.
void frm_jfmx::Com_dcexcel_Click() { exportRows(Titles(), {1, 3}); }

void frm_jfmx::Command1_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要撤销的记录"));
  // A negative row means no data row is selected, so nothing is undone.
  if (row < 0) return;
  // Only 积分扣减 rows can be undone. The kind is read from the 积分方式 column, so a row of any other
  // kind stops here with a warning.
  if (VSFlexGrid1->TextMatrix(row, kColBz) != QStringLiteral("积分扣减")) {
    plat::Warn(QStringLiteral("请选中要撤销的积分扣减的记录"));
    return;
  }
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  // The ledger identity comes from the row through journal::RowId, and the card number from column
  // 1; both are read before the database call.
  const qint64 id = journal::RowId(VSFlexGrid1, row);
  const QString kh = VSFlexGrid1->TextMatrix(row, kColKh);
  bool undone = false;
  // A failing call returns here and the row stays. A call that leaves undone false also keeps the
  // row, so the grid drops only rows whose deduction was reported undone.
  if (!RunDbOrWarn(QStringLiteral("撤销失败："), [&] { undone = UndoPointsDeduction(id, kh); }))
    return;
  if (undone) VSFlexGrid1->RemoveItem(row);
}

void frm_jfmx::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_jfmx)
