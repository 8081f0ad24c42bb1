/*
 * Shows profit per goods name and category for a date range. Form_Load sets up the range and
 * titles and runs runQuery(true), which ignores Combo1 and offers each non-blank category it
 * returns. Com_tj_Click runs runQuery(false) with Combo1's category. runQuery writes each group's
 * name, category, quantity and amount, then derives cost and profit from the cells already
 * written. It adds amount, cost and profit to the totals kept as text in Text1 to Text3. Export
 * writes the grid under the same titles.
 */
#include "statistics/frm_lrtj.h"

#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                                QStringLiteral("数量"),     QStringLiteral("总额"),
                                QStringLiteral("成本"),     QStringLiteral("利润")};
  return t;
}
// A running total lives in its box: read back, added to, written "0.00".
void AddTo(plat::TextBox* box, double amount) { box->setText(Fmt2(Val(box->Text()) + amount)); }
}  // namespace

frm_lrtj::frm_lrtj() : ListWindow(QStringLiteral("frm_lrtj")) {
  setCaption(QStringLiteral("利润统计"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("项目类别"));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("利润统计只限于商品没有优惠,计算才为准确"));
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("总额"));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Label6 = plat::make<plat::Label>(this, "Label6", QStringLiteral("总成本"));
  Text2 = plat::make<plat::TextBox>(this, "Text2");
  Label7 = plat::make<plat::Label>(this, "Label7", QStringLiteral("总利润"));
  Text3 = plat::make<plat::TextBox>(this, "Text3");

  listwin::LayOut(this, {{{Label1, DTPicker1}, {Label2, DTPicker2}}, {{Label3, Combo1}}}, VSFlexGrid1,
                  {Com_tj, Com_dc, Command1}, nullptr, nullptr,
                  {{{Label5, Text1}, {Label6, Text2}, {Label7, Text3}}, {{nullptr, Label4}}});
  setTopDivisor(4);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_lrtj::Com_tj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_lrtj::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_lrtj::Command1_Click);
}

void frm_lrtj::Form_Load() {
  listwin::ResizeTwips(this, 8445, 8520);
  setUpRange();
  setUpGrid(Titles());
  runQuery(true);
  // Export needs no right here.
}

void frm_lrtj::Com_tj_Click() { runQuery(false); }

void frm_lrtj::runQuery(bool firstQuery) {
  const QString category = firstQuery ? QString() : Combo1->Text();
  db::Rows groups;
  // A failed query returns before anything is touched, so the grid, the totals and the category
  // list keep their previous content.
  if (!RunDb([&] { groups = stats::ProfitGroups(DTPicker1->Value(), DTPicker2->Value(), category); }))
    return;
  // Only later queries zero the totals; the load's query adds onto whatever the boxes hold.
  if (!firstQuery)
    for (plat::TextBox* t : {Text1, Text2, Text3}) t->setText(QStringLiteral("0"));
  // Sized once, then filled row by row with the running totals.
  plat::Grid* g = VSFlexGrid1;
  // Dropping to the fixed rows first clears every old data row before the new count is set.
  g->setRows(g->FixedRows());
  g->setRows(g->FixedRows() + static_cast<int>(groups.size()));
  int row = g->FixedRows() - 1;
  for (const db::Row& r : groups) {
    ++row;
    const QString xmlb = r.text(QStringLiteral("xmlb"));
    g->setTextMatrix(row, 1, r.text(QStringLiteral("xfxm")));
    g->setTextMatrix(row, 2, xmlb);
    if (firstQuery && !xmlb.trimmed().isEmpty()) Combo1->AddItem(xmlb.trimmed());
    const double amount = r.num(QStringLiteral("amount"));
    g->setTextMatrix(row, 3, Fmt2(r.num(QStringLiteral("qty"))));
    g->setTextMatrix(row, 4, Fmt2(amount));
    AddTo(Text1, amount);
    // The cost of the rounded quantity at the current cost price; a goods
    // row no longer stored leaves the cost empty.
    if (!r.isNull(QStringLiteral("cbj"))) {
      const double price = r.num(QStringLiteral("cbj"));
      // Multiplies by the quantity read back from column 3, so the cost uses the two-decimal
      // quantity: qty 3 with cbj 6 gives cost 18, shown as "18.00".
      const double cost = price * Val(g->TextMatrix(row, 3));
      // A price of zero or below shows "0", though Text2 still adds the computed cost.
      g->setTextMatrix(row, 5, price > 0 ? Fmt2(cost) : QStringLiteral("0"));
      AddTo(Text2, cost);
    }
    // Profit is read from the shown cells, so it matches the list: amount 30.00 less cost 18.00
    // writes "12.00".
    const double profit = Val(g->TextMatrix(row, 4)) - Val(g->TextMatrix(row, 5));
    g->setTextMatrix(row, 6, Fmt2(profit));
    AddTo(Text3, profit);
  }
  // Leaves Combo1 blank after the load, so the next Com_tj_Click sends an empty category unless
  // one is chosen.
  if (firstQuery) Combo1->setText(QString());
}

void frm_lrtj::Com_dc_Click() { plat::listframe::ExportGrid(VSFlexGrid1, Titles(), {}); }

void frm_lrtj::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_lrtj)
