/*
 * Builds the goods-line statistics window on top of ListWindow. The constructor creates the filter
 * controls, grid and buttons, lays them out, and wires each button to its handler. Form_Load sizes
 * the window, sets the range and the grid, lists once, and then fills the seller and operator
 * boxes. Com_tj_Click gathers the filter controls into a stats::GoodsLineFilter and lists through
 * listRows with Fields(), whose entries line up one to one with Titles(). Titles() also heads the
 * export, and clearing the filters goes through the frame's resetFilters.
 */
#include "statistics/frm_xmxsmx.h"

#include "frame/form_support.h"
#include "frame/rights.h"
#include "goods/journal_list.h"
#include "platform/listwindow.h"
#include "statistics/consumption.h"
#include "statistics/frm_xfph.h"
#include "statistics/list_frame.h"

namespace {
// Built once on first call and returned by reference. Its 17 titles run in step with the 17
// entries of Fields(): the title at index j heads grid column j + 1, because listwin::Show puts
// the row identity in column 0.
const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("消费号"), QStringLiteral("卡号"),   QStringLiteral("姓名"),  QStringLiteral("消费时间"),
      QStringLiteral("消费商品"), QStringLiteral("商品类别"), QStringLiteral("原价"), QStringLiteral("数量"),
      QStringLiteral("折扣"),   QStringLiteral("金额"),   QStringLiteral("赠品"),  QStringLiteral("划次数"),
      QStringLiteral("销售人1"), QStringLiteral("提成"),   QStringLiteral("销售人2"), QStringLiteral("提成"),
      QStringLiteral("操作员")};
  return t;
}
// Columns 11 and 12 are the check boxes of zp and hc.
const QStringList& Fields() {
  // Entry j names the field listed in grid column j + 1. The two empty entries leave columns 11
  // and 12 to the ticks that Com_tj_Click passes.
  static const QStringList f = {
      QStringLiteral("xfh"), QStringLiteral("kh"),   QStringLiteral("xm"),   QStringLiteral("blrq"),
      QStringLiteral("xfxm"), QStringLiteral("xmlb"), QStringLiteral("yj"),  QStringLiteral("sl"),
      QStringLiteral("zk"),  QStringLiteral("je"),   QString(),              QString(),
      QStringLiteral("jbr1"), QStringLiteral("tc1"), QStringLiteral("jbr2"), QStringLiteral("tc2"),
      QStringLiteral("czy")};
  return f;
}
constexpr int kColGift = 11;
constexpr int kColCountUse = 12;
}  // namespace

frm_xmxsmx::frm_xmxsmx() : ListWindow(QStringLiteral("frm_xmxsmx")) {
  setCaption(QStringLiteral("项目销售明细统计"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("时间"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("到"));
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("商品名称"));
  Tex_spmc = plat::make<plat::TextBox>(this, "Tex_spmc");
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("商品类别"));
  Comb_splb = plat::make<plat::ComboBox>(this, "Comb_splb", false);
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("销售人"));
  Comb_xsr = plat::make<plat::ComboBox>(this, "Comb_xsr", false);
  Label6 = plat::make<plat::Label>(this, "Label6", QStringLiteral("操作员"));
  Comb_czy = plat::make<plat::ComboBox>(this, "Comb_czy", false);
  Check_zp = plat::make<plat::CheckBox>(this, "Check_zp", QStringLiteral("赠品"));
  Check_hcs = plat::make<plat::CheckBox>(this, "Check_hcs", QStringLiteral("划次数"));
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qc = plat::make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除条件"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("消费排行"));
  Com_gb = plat::make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  // The third filter row has no labels, so each check box takes two cells starting at column p *
  // 2, left aligned: Check_zp at column 0, Check_hcs at column 2.
  listwin::LayOut(this,
                  {{{Label1, DTPicker1}, {Label2, DTPicker2}, {Label3, Tex_spmc}},
                   {{Label4, Comb_splb}, {Label5, Comb_xsr}, {Label6, Comb_czy}},
                   {{nullptr, Check_zp}, {nullptr, Check_hcs}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Command1, Com_gb});
  setTopDivisor(5);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_xmxsmx::Com_tj_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_xmxsmx::Com_qc_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_xmxsmx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_xmxsmx::Command1_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_xmxsmx::Com_gb_Click);
}

void frm_xmxsmx::Form_Load() {
  // At 15 twips to the pixel this is 794 by 608 pixels.
  listwin::ResizeTwips(this, 11910, 9120);
  setUpRange();
  setUpGrid(Titles());
  // By the fill's mapping, column 4 holds blrq and column 5 holds xfxm.
  VSFlexGrid1->setColWidth(4, 3000);
  VSFlexGrid1->setColWidth(5, 2000);
  for (int c : {kColGift, kColCountUse}) {
    VSFlexGrid1->setColDataType(c, plat::Grid::ColumnType::Boolean);
    VSFlexGrid1->setColHidden(c, true);
  }
  // Lists the default range before the name boxes are filled, so the first list is read with the
  // seller and operator texts empty.
  Com_tj_Click();
  // FillNames throws db::DbError, so both fills run inside RunDb.
  RunDb([this] {
    listwin::FillStaff(Comb_xsr);
    listwin::FillOperators(Comb_czy);
  });
  listwin::ApplyExportRight({Com_dc});
}

void frm_xmxsmx::Com_tj_Click() {
  stats::GoodsLineFilter f;
  f.xfxm = Tex_spmc->Text();
  f.xmlb = Comb_splb->Text();
  f.seller = Comb_xsr->Text();
  f.czy = Comb_czy->Text();
  // A check box counts as set only at value 1.
  f.giftsOnly = Check_zp->Value() == 1;
  f.countUsesOnly = Check_hcs->Value() == 1;
  listRows(stats::GoodsLineList(f), Fields(),
           {{kColGift, QStringLiteral("zp")}, {kColCountUse, QStringLiteral("hc")}});
}

void frm_xmxsmx::Com_qc_Click() {
  resetFilters({Tex_spmc, Comb_splb, Comb_xsr, Comb_czy, Check_zp, Check_hcs});
}

// Grid columns 4 (blrq) and 2 (kh) are the ones passed as text columns to journal::Export.
void frm_xmxsmx::Com_dc_Click() { exportRows(Titles(), {4, 2}); }

void frm_xmxsmx::Command1_Click() { plat::Get<frm_xfph>()->Show(); }

void frm_xmxsmx::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_xmxsmx)
