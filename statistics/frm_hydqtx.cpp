/*
 * Builds the member-expiry list. The constructor creates the filter pickers, the tick box, four
 * buttons and the grid, lays them out, and wires three buttons and the tick box to their handlers.
 * Form_Load sizes the window, sets up the date range and the grid titles, then runs the range
 * query once so the list opens filled. Com_tj_Click lists cards expiring between the two pickers.
 * Check1_Click lists cards already expired as of today. Com_dc_Click exports the grid under its
 * own title set.
 */
#include "statistics/frm_hydqtx.h"

#include "frame/form_support.h"
#include "platform/values.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("姓名"),     QStringLiteral("卡号"),     QStringLiteral("出生日期"),
                                QStringLiteral("手机"),     QStringLiteral("办卡日期"), QStringLiteral("到期日期"),
                                QStringLiteral("会员级别")};
  return t;
}
const QStringList& ExportTitles() {
  static const QStringList t = [] {
    QStringList l = Titles();
    // Only the fifth title changes, from 办卡日期 to 办理日期, so the exported sheet and the grid differ
    // in that one heading.
    l[4] = QStringLiteral("办理日期");
    return l;
  }();
  return t;
}
// Seven result field names, paired by position with the seven titles, so blrq sits where 办卡日期
// does.
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("xm"),   QStringLiteral("kh"),   QStringLiteral("csrq"),
                                QStringLiteral("sj"),   QStringLiteral("blrq"), QStringLiteral("jzrq"),
                                QStringLiteral("hyjb")};
  return f;
}
}  // namespace

frm_hydqtx::frm_hydqtx() : ListWindow(QStringLiteral("frm_hydqtx")) {
  setCaption(QStringLiteral("会员到期提醒"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("到期日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Check1 = plat::make<plat::CheckBox>(this, "Check1", QStringLiteral("过期会员"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Com_dcsjh = plat::make<plat::CommandButton>(this, "Com_dcsjh", QStringLiteral("导出手机号"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this, {{{Label1, DTPicker1}, {Label2, DTPicker2}, {nullptr, Check1}}}, VSFlexGrid1,
                  {Com_tj, Com_dc, Com_dcsjh, Command1});

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_hydqtx::Com_tj_Click);
  connect(Check1, &plat::CheckBox::Click, this, &frm_hydqtx::Check1_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_hydqtx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_hydqtx::Command1_Click);
}

void frm_hydqtx::Form_Load() {
  listwin::ResizeTwips(this, 9195, 7050);
  setUpRange(7, plat::listframe::kDateFormat);
  setUpGrid(Titles());
  VSFlexGrid1->setColWidth(5, plat::listframe::kDateTimeColumnTwips);
  // Runs only after setUpRange and setUpGrid, so the first query reads the range just set and
  // fills the titled grid.
  Com_tj_Click();
  listwin::ApplyExportRight({Com_dcsjh, Com_dc});
}

void frm_hydqtx::Com_tj_Click() {
  RunDb([this] {
    journal::Fill(VSFlexGrid1, stats::ExpiringMembers(DTPicker1->Date(), DTPicker2->Date()), Fields());
  });
}

// Ticked or unticked, the click lists the expired cards.
void frm_hydqtx::Check1_Click() {
  // Takes Today() rather than the pickers, so the chosen range has no effect on this list.
  RunDb([this] { journal::Fill(VSFlexGrid1, stats::ExpiredMembers(Today()), Fields()); });
}

void frm_hydqtx::Com_dc_Click() { exportRows(ExportTitles(), {3, 2, 5, 6}); }

void frm_hydqtx::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_hydqtx)
