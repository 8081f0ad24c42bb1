/*
 * Totals staff commission for a date range. Form_Load sizes the window and sets up a plain
 * six-column grid with column 0 hidden and titles in columns 1 to 5. It then fills Combo1 with the
 * staff and lists every staff member. Com_tj_Click lists every staff member when Combo1 is blank,
 * and otherwise only the one name typed or chosen. Both passes write rows through WriteRow, and
 * export writes the grid under the same titles.
 */
#include "statistics/frm_tctj.h"

#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("员工姓名"), QStringLiteral("办卡提成"),
                                QStringLiteral("商品提成"), QStringLiteral("充值提成"),
                                QStringLiteral("提成合计")};
  return t;
}

void WriteRow(plat::Grid* grid, int row, const QString& name, const stats::Commission& c) {
  grid->setTextMatrix(row, 1, name);
  grid->setTextMatrix(row, 2, Fmt2(c.cardIssue));
  grid->setTextMatrix(row, 3, Fmt2(c.goods));
  grid->setTextMatrix(row, 4, Fmt2(c.recharge));
  // The total is summed from the unrounded amounts before formatting: 10.5, 20 and 4.25 write
  // "10.50", "20.00", "4.25" and "34.75".
  grid->setTextMatrix(row, 5, Fmt2(c.cardIssue + c.goods + c.recharge));
}
}  // namespace

frm_tctj::frm_tctj() : ListWindow(QStringLiteral("frm_tctj")) {
  setCaption(QStringLiteral("员工提成统计"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("员工姓名"));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  // Opens showing its five columns, 充值提成 and 提成合计 too, where the
  // area has room.
  VSFlexGrid1->setWidthShowsColumns(true);

  listwin::LayOut(this, {{{Label1, Combo1}}, {{Label2, DTPicker1}, {Label3, DTPicker2}}}, VSFlexGrid1,
                  {Com_tj, Com_dc, Command1});

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_tctj::Com_tj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_tctj::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_tctj::Command1_Click);
}

void frm_tctj::Form_Load() {
  listwin::ResizeTwips(this, 8175, 7860);
  setUpRange();
  // The plain grid: the list display settings stay off here.
  VSFlexGrid1->setCols(6);
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->setFixedRows(1);
  VSFlexGrid1->setFixedCols(1);
  VSFlexGrid1->setColHidden(0, true);
  for (int c = 1; c <= 5; ++c) {
    VSFlexGrid1->setColWidth(c, 2000);
    VSFlexGrid1->setTextMatrix(0, c, Titles()[c - 1]);
  }
  // Both the staff list and the first pass run inside one RunDb call.
  RunDb([this] {
    listwin::FillStaff(Combo1);
    allStaffPass();
  });
  listwin::ApplyExportRight({Com_dc});
}

void frm_tctj::Com_tj_Click() {
  const QString name = Combo1->Text();
  RunDb([&] {
    // A blank name, not an unmatched one, selects the all-staff pass.
    if (name.isEmpty())
      allStaffPass();
    else
      oneStaffPass(name);
  });
}

void frm_tctj::allStaffPass() {
  // Every staff row keeps its row, under its name as stored.
  const db::Rows staff = DbConnection().query(QStringLiteral("select ygxm from tbyuangong order by rowid"));
  // One sums lookup for the whole range serves every row, so two staff rows with the same name
  // both show that name's single sum.
  const auto sums = stats::CommissionByName(DTPicker1->Value(), DTPicker2->Value());
  // Cut to the title row, then sized to one row per staff member, so a shorter staff list leaves
  // no stale rows.
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->setRows(1 + static_cast<int>(staff.size()));
  int row = 0;
  for (const db::Row& s : staff) {
    const QString name = s.text(QStringLiteral("ygxm"));
    WriteRow(VSFlexGrid1, ++row, name, sums.value(name));
  }
}

void frm_tctj::oneStaffPass(const QString& name) {
  const stats::Commission c =
      stats::CommissionByName(DTPicker1->Value(), DTPicker2->Value(), name).value(name);
  // Nothing earned: the list keeps what it shows.
  if (c.cardIssue <= 0 && c.goods <= 0 && c.recharge <= 0) return;
  // Only an earning name replaces the list: the grid drops to its title row and AddItem adds row 1
  // for WriteRow.
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->AddItem(QString());
  WriteRow(VSFlexGrid1, 1, name, c);
}

void frm_tctj::Com_dc_Click() { plat::listframe::ExportGrid(VSFlexGrid1, Titles(), {1}); }

void frm_tctj::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_tctj)
