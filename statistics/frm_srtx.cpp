/*
 * Lists members whose birthdays fall in the picker range. Form_Load sizes the window, sets up the
 * range with 3 and the date format, and writes the titles. It then runs Com_tj_Click once so the
 * list opens filled, and applies the export right to Com_dc. Com_tj_Click passes the two picker
 * dates to Birthdays and fills the grid with five fields in title order.
 */
#include "statistics/frm_srtx.h"

#include "frame/form_support.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("姓名"), QStringLiteral("卡号"), QStringLiteral("出生日期"),
                                QStringLiteral("手机"), QStringLiteral("会员级别")};
  return t;
}
}  // namespace

frm_srtx::frm_srtx() : ListWindow(QStringLiteral("frm_srtx")) {
  setCaption(QStringLiteral("生日提醒"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("日期"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this, {{{Label1, DTPicker1}, {Label2, DTPicker2}}}, VSFlexGrid1, {Com_tj, Com_dc, Command1});

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_srtx::Com_tj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_srtx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_srtx::Command1_Click);
}

void frm_srtx::Form_Load() {
  listwin::ResizeTwips(this, 7410, 7605);
  setUpRange(3, plat::listframe::kDateFormat);
  setUpGrid(Titles());
  // Runs before the export right is applied, using the range setUpRange has just set.
  Com_tj_Click();
  listwin::ApplyExportRight({Com_dc});
}

void frm_srtx::Com_tj_Click() {
  RunDb([this] {
    // The five fields match the five titles by position, from xm under 姓名 through hyjb under 会员级别.
    journal::Fill(VSFlexGrid1, stats::Birthdays(DTPicker1->Date(), DTPicker2->Date()),
                  {QStringLiteral("xm"), QStringLiteral("kh"), QStringLiteral("csrq"), QStringLiteral("sj"),
                   QStringLiteral("hyjb")});
  });
}

void frm_srtx::Com_dc_Click() { exportRows(Titles(), {3, 2}); }

void frm_srtx::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_srtx)
