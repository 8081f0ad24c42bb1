/*
 * Builds the sub-card list window and hands a chosen row on to the allocation or
 * allocation-records window. Loading sets the default date range, lays out the grid from Titles
 * and runs the search once. The search gathers the three boxes and both dates into a SubCardQuery
 * and fills the grid from Fields. Allocation reads the row's card numbers from fixed columns and
 * checks the sub-card against the database again. Only a card that passes goes to a fresh
 * frm_fpje.
 */
#include "accounts/frm_zkfpje.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/frm_fpje.h"
#include "accounts/frm_fpjl.h"
#include "accounts/subcards.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "goods/journal_list.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {

// Titles and Fields must keep the same order, one heading per field, because the column constants
// below and the export list count on these positions.
const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("卡号"),     QStringLiteral("姓名"),     QStringLiteral("会员级别"), QStringLiteral("办理日期"),
      QStringLiteral("出生日期"), QStringLiteral("车牌号"),   QStringLiteral("手机"),     QStringLiteral("截止日期"),
      QStringLiteral("折扣"),     QStringLiteral("余额"),     QStringLiteral("消费总额"), QStringLiteral("押金"),
      QStringLiteral("积分"),     QStringLiteral("备注"),     QStringLiteral("主卡卡号")};
  return t;
}

const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("kh"),  QStringLiteral("xm"),   QStringLiteral("hyjb"),
                                QStringLiteral("blrq"), QStringLiteral("csrq"), QStringLiteral("cph"),
                                QStringLiteral("sj"),  QStringLiteral("jzrq"), QStringLiteral("zk"),
                                QStringLiteral("ye"),  QStringLiteral("xfze"), QStringLiteral("yj"),
                                QStringLiteral("jf"),  QStringLiteral("bz"),   QStringLiteral("zkkh")};
  return f;
}

// Grid columns are the list index plus one, since the hidden identity takes column 0. So 卡号 at
// index 0 is column 1, 姓名 column 2, and 主卡卡号 at index 14 column 15.
constexpr int kSubCardCol = 1;
constexpr int kNameCol = 2;
constexpr int kMainCardCol = 15;

}  // namespace

frm_zkfpje::frm_zkfpje() : plat::Form(QStringLiteral("frm_zkfpje")) {
  using plat::make;
  setCaption(QStringLiteral("子卡查询/分配金额"));
  setTopDivisor(3);
  Com_dc = make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("子卡卡号"));
  Tex_zkkh = make<plat::TextBox>(this, "Tex_zkkh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("主卡卡号"));
  Text1 = make<plat::TextBox>(this, "Text1");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("办理日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("到"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Com_tj = make<plat::CommandButton>(this, "Com_tj", QStringLiteral("统计"));
  Com_qctj = make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Com_fpje = make<plat::CommandButton>(this, "Com_fpje", QStringLiteral("分配金额"));
  Com_xfjl = make<plat::CommandButton>(this, "Com_xfjl", QStringLiteral("分配金额记录"));

  auto* top = new QHBoxLayout;
  top->addWidget(Com_dc);
  top->addWidget(Command1);
  top->addStretch();
  auto* filters = new QGridLayout;
  AddLabelled(filters, 0, 0, Label1, Tex_zkkh);
  AddLabelled(filters, 0, 1, Label2, Tex_xm);
  AddLabelled(filters, 0, 2, Label3, Text1);
  auto* range = new QHBoxLayout;
  range->addWidget(Label4);
  range->addWidget(DTPicker1);
  range->addWidget(Label5);
  range->addWidget(DTPicker2);
  range->addWidget(Com_tj);
  range->addWidget(Com_qctj);
  range->addStretch();
  auto* side = new QVBoxLayout;
  side->addWidget(Com_fpje);
  side->addWidget(Com_xfjl);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(VSFlexGrid1, 1);
  body->addLayout(side);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(filters);
  v->addLayout(range);
  v->addLayout(body, 1);
  resize(960, 520);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_zkfpje::Com_tj_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_zkfpje::Com_qctj_Click);
  connect(Com_fpje, &plat::CommandButton::Click, this, &frm_zkfpje::Com_fpje_Click);
  connect(Com_xfjl, &plat::CommandButton::Click, this, &frm_zkfpje::Com_xfjl_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_zkfpje::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_zkfpje::Command1_Click);
}

void frm_zkfpje::Form_Load() {
  // The grid is laid out before the search runs, and running 统计 last fills it for the default
  // range as soon as the window opens. Column 4 is 办理日期 (index 3), widened to hold a date and
  // time.
  plat::listframe::SetDefaultRange(DTPicker1, DTPicker2);
  plat::listframe::SetupGrid(VSFlexGrid1, Titles());
  VSFlexGrid1->setColWidth(4, plat::listframe::kDateTimeColumnTwips);
  if (!HasRight(rights::ExportExcel)) Com_dc->setEnabled(false);
  Com_tj_Click();
}

void frm_zkfpje::Com_tj_Click() {
  SubCardQuery q;
  q.from = DTPicker1->Value();
  q.to = DTPicker2->Value();
  q.kh = Tex_zkkh->Text();
  q.xm = Tex_xm->Text();
  q.zkkh = Text1->Text();
  // QuerySubCards is evaluated before Fill is entered, so a query that throws inside RunDb leaves
  // the grid's rows as they were.
  RunDb([&] { journal::Fill(VSFlexGrid1, QuerySubCards(q), Fields()); });
}

void frm_zkfpje::Com_qctj_Click() {
  // Only the boxes and dates are reset; the grid keeps its rows until 统计 runs again.
  plat::listframe::ResetFilters({Tex_zkkh, Tex_xm, Text1}, DTPicker1, DTPicker2);
}

void frm_zkfpje::Com_fpje_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要分配的卡号"));
  if (row < 0) return;
  const QString main = VSFlexGrid1->TextMatrix(row, kMainCardCol);
  const QString sub = VSFlexGrid1->TextMatrix(row, kSubCardCol);
  const QVariant listed = ListedMember(row);
  std::optional<LookedUpCard> subCard;
  std::optional<AllocationResult> refused;
  // Both reads share one RunDb, so if either fails the method returns before any refusal or window
  // is shown. MainCardRefusal runs only for a sub-card that still matches its listed member.
  if (!RunDb([&] {
        subCard = LookUpListedCard(DbConnection(), sub, listed);
        if (subCard) refused = MainCardRefusal(main, *subCard);
      }))
    return;
  // The number listed is another member's now, or the number of its main
  // card has come to another card: that holder and its balance are not
  // shown as the sub-card's main card.
  if (!subCard) refused = AllocationResult::CardChanged;
  // Any refusal, including the one set just above, is shown and no window opens.
  if (refused) {
    plat::Warn(AllocationRefusal(*refused));
    return;
  }
  // Each opening starts afresh.
  if (auto* old = plat::Find<frm_fpje>()) old->Unload();
  auto* f = plat::Get<frm_fpje>();
  // The new window gets the main card number in its Tex_zkkh, the sub-card's in Text1 and the
  // listed name in Text2. SetListedSubCard hands it the card just verified, so its posting acts on
  // that card.
  f->Tex_zkkh->setText(main);
  f->Text1->setText(sub);
  f->Text2->setText(VSFlexGrid1->TextMatrix(row, kNameCol));
  f->SetListedSubCard(*subCard);
  f->ShowModal();
}

QVariant frm_zkfpje::ListedMember(int row) const {
  // A row id of 0 or below counts as no member.
  const qint64 hyid = journal::RowId(VSFlexGrid1, row);
  return hyid > 0 ? QVariant(hyid) : QVariant();
}

void frm_zkfpje::Com_xfjl_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要查询的主卡号"));
  if (row < 0) return;
  // This method makes no database check before opening the records window; any open one is closed
  // first, so it starts from this row's main card number.
  if (auto* old = plat::Find<frm_fpjl>()) old->Unload();
  auto* f = plat::Get<frm_fpjl>();
  f->Text1->setText(VSFlexGrid1->TextMatrix(row, kMainCardCol));
  f->ShowModal();
}

// Card numbers, mobile numbers and dates stay text in the workbook.
void frm_zkfpje::Com_dc_Click() { journal::Export(VSFlexGrid1, Titles(), {1, 4, 5, 7, 8, 15}); }

void frm_zkfpje::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_zkfpje)
