/*
 * Ranks members by total consumption amount or by count. The grid starts with nine columns and
 * only its title row, and Form_Load only sizes the window and applies the export right. The list
 * therefore stays empty until one of the two ranking buttons runs rank. rank rewrites the titles
 * with the chosen first title, then fills the grid from MemberRanking with the matching first
 * field. Com_dc_Click reads that first title back from the grid to export under the same heading.
 */
#include "statistics/frm_hyxfphb.h"

#include <QRegularExpression>

#include "frame/form_support.h"
#include "platform/values.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/list_frame.h"

namespace {
const QString kAmountTitle = QStringLiteral("消费总额");
const QString kCountTitle = QStringLiteral("消费次数");
// Eight titles of which only the first varies, so one list serves both rankings and column 1 names
// the measure.
QStringList Titles(const QString& first) {
  return {first,
          QStringLiteral("卡号"),
          QStringLiteral("姓名"),
          QStringLiteral("车牌号"),
          QStringLiteral("出生日期"),
          QStringLiteral("办卡日期"),
          QStringLiteral("手机"),
          QStringLiteral("会员级别")};
}
}  // namespace

frm_hyxfphb::frm_hyxfphb() : plat::Form(QStringLiteral("frm_hyxfphb")) {
  setCaption(QStringLiteral("会员消费排行榜"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("消费总额>="));
  Tex_xfze = plat::make<plat::TextBox>(this, "Tex_xfze");
  Com_jetj = plat::make<plat::CommandButton>(this, "Com_jetj", QStringLiteral("按金额统计"));
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("消费总次数>="));
  Tex_xfcs = plat::make<plat::TextBox>(this, "Tex_xfcs");
  Com_cstj = plat::make<plat::CommandButton>(this, "Com_cstj", QStringLiteral("按次数统计"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  // Designed empty: the title row only, column 0 shown, no titles yet.
  VSFlexGrid1->setCols(9);
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->setFixedRows(1);
  VSFlexGrid1->setFixedCols(1);

  listwin::LayOut(this, {{{Label1, Tex_xfze}, {nullptr, Com_jetj}}, {{Label2, Tex_xfcs}, {nullptr, Com_cstj}}},
                  VSFlexGrid1, {Com_dc, Command1});

  connect(Com_jetj, &plat::CommandButton::Click, this, &frm_hyxfphb::Com_jetj_Click);
  connect(Com_cstj, &plat::CommandButton::Click, this, &frm_hyxfphb::Com_cstj_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_hyxfphb::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_hyxfphb::Command1_Click);
}

void frm_hyxfphb::Form_Load() {
  listwin::ResizeTwips(this, 10185, 7200);
  listwin::ApplyExportRight({Com_dc});
}

void frm_hyxfphb::Com_jetj_Click() { rank(true, Tex_xfze->Text()); }

void frm_hyxfphb::Com_cstj_Click() { rank(false, Tex_xfcs->Text()); }

void frm_hyxfphb::rank(bool byAmount, const QString& boundText) {
  plat::listframe::SetupGrid(VSFlexGrid1, Titles(byAmount ? kAmountTitle : kCountTitle));
  // A bound is the number its text begins with, blanks anywhere skipped,
  // never refused; a box of blanks still bounds (at 0).
  const bool bounded = !boundText.isEmpty();
  QString digits = boundText;
  // Strips all whitespace, not just the ends: "1 200" becomes "1200" and bounds at 1200, while an
  // empty box leaves bounded false.
  digits.remove(QRegularExpression(QStringLiteral("\\s")));
  RunDb([&] {
    // The first field follows the button, xfze for amount or xfcs for count; the other seven are
    // shared.
    journal::Fill(VSFlexGrid1, stats::MemberRanking(byAmount, bounded, Val(digits)),
                  {byAmount ? QStringLiteral("xfze") : QStringLiteral("xfcs"), QStringLiteral("kh"),
                   QStringLiteral("xm"), QStringLiteral("cph"), QStringLiteral("csrq"), QStringLiteral("blrq"),
                   QStringLiteral("sj"), QStringLiteral("hyjb")});
  });
}

void frm_hyxfphb::Com_dc_Click() {
  // Before any ranking the title cell holds no title, so the export falls back to the count title.
  const QString first = VSFlexGrid1->TextMatrix(0, 1) == kAmountTitle ? kAmountTitle : kCountTitle;
  journal::Export(VSFlexGrid1, Titles(first), {2, 5, 6});
}

void frm_hyxfphb::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_hyxfphb)
