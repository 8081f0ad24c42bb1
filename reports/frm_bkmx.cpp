/*
 * Replacement-card list window, built on the same pattern as the card-issue list. It filters by
 * new card number, name, operator and payment method over a date range. It has no record count
 * box.
 */
#include "reports/frm_bkmx.h"

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "reports/card_lists.h"
#include "statistics/list_frame.h"

namespace {
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("新卡号"),   QStringLiteral("姓名"),
                                QStringLiteral("会员级别"), QStringLiteral("原卡号"),
                                QStringLiteral("补卡日期"), QStringLiteral("补卡费"),
                                QStringLiteral("付款方式"), QStringLiteral("操作员")};
  return t;
}
const QStringList& Fields() {
  // The fields are in title order. xkh fills 新卡号 and kh fills 原卡号.
  static const QStringList f = {QStringLiteral("xkh"),  QStringLiteral("xm"),
                                QStringLiteral("hyjb"), QStringLiteral("kh"),
                                QStringLiteral("blrq"), QStringLiteral("bkf"),
                                QStringLiteral("fkfs"), QStringLiteral("czy")};
  return f;
}
}  // namespace

frm_bkmx::frm_bkmx() : ListWindow(QStringLiteral("frm_bkmx")) {
  using plat::make;
  setCaption(QStringLiteral("补卡明细查询"));
  setTopDivisor(2);
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("新卡号"));
  Tex_xkh = make<plat::TextBox>(this, "Tex_xkh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("操作员"));
  Comb_czy = make<plat::ComboBox>(this, "Comb_czy", false);
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("付款方式"));
  // The only choices are 现金 and 银行卡, the texts fkfs is compared to.
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Combo1->AddItem(QStringLiteral("现金"));
  Combo1->AddItem(QStringLiteral("银行卡"));
  // The combo starts with no selection and an empty text, so the first query does not filter by
  // payment method.
  Combo1->setCurrentIndex(-1);
  Combo1->setText(QString());
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("时间"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qc = make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除条件"));
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  listwin::LayOut(this,
                  {{{Label1, Tex_xkh}, {Label2, Tex_xm}},
                   {{Label3, Comb_czy}, {Label4, Combo1}},
                   {{Label5, DTPicker1}, {Label6, DTPicker2}}},
                  VSFlexGrid1, {Com_tj, Com_qc, Com_dc, Com_gb});
  // The window size is 10680 by 7710 twips.
  listwin::ResizeTwips(this, 10680, 7710);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_bkmx::Com_tj_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_bkmx::Com_qc_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_bkmx::Com_dc_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_bkmx::Com_gb_Click);
}

void frm_bkmx::Form_Load() {
  // The range is set up before the first query so that query has dates to use.
  setUpRange();
  setUpGrid(Titles());
  // Column 5 is 补卡日期, widened to hold a date and time.
  VSFlexGrid1->setColWidth(5, plat::listframe::kDateTimeColumnTwips);
  Com_tj_Click();
  // Only the operator list comes from the database. The payment methods are fixed in the
  // constructor.
  RunDb([this] { listwin::FillOperators(Comb_czy); });
  listwin::ApplyExportRight({Com_dc});
}

void frm_bkmx::Com_tj_Click() {
  // The payment method text goes to the fkfs filter exactly as shown.
  listRows(cardlists::Replacements(Tex_xkh->Text(), Tex_xm->Text(), Comb_czy->Text(), Combo1->Text()),
           Fields());
}

void frm_bkmx::Com_qc_Click() {
  // Resetting includes Combo1, which drops the payment method filter again. The dates stay.
  resetFilters({Tex_xkh, Tex_xm, Comb_czy, Combo1});
}

// By the grid's 1-based numbering, columns 1, 4 and 5 are 新卡号, 原卡号 and 补卡日期.
void frm_bkmx::Com_dc_Click() { exportRows(Titles(), {1, 4, 5}); }

// 关闭 unloads the window.
void frm_bkmx::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_bkmx)
