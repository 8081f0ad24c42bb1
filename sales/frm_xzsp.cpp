/*
 * Lets the operator search the goods list and add chosen goods to the front-desk till's cart.
 * Form_Load sets up the list's columns, loads the categories and fills the list. fill rebuilds the
 * rows from the four filter controls each time 查询 is pressed; 清除 only resets the filters and does
 * not refill. addChosen copies the selected row's code, name and prices and reads the goods'
 * stored row. It then hands these to frm_qiantai with the till's discount text.
 */
#include "sales/frm_xzsp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "sales/frm_qiantai.h"
#include "sales/till_data.h"

namespace {

// List columns.
constexpr int kCode = 1;
constexpr int kName = 2;
constexpr int kPrice = 3;
constexpr int kMemberPrice = 6;

}  // namespace

frm_xzsp::frm_xzsp() : plat::Form(QStringLiteral("frm_xzsp"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("选择商品"));

  Lab_bm = make<plat::Label>(this, "Lab_bm", QStringLiteral("商品编码"));
  Tex_spbm = make<plat::TextBox>(this, "Tex_spbm");
  Lab_mc = make<plat::Label>(this, "Lab_mc", QStringLiteral("商品名称"));
  Tex_spmc = make<plat::TextBox>(this, "Tex_spmc");
  Lab_lb = make<plat::Label>(this, "Lab_lb", QStringLiteral("商品类别"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("参与库存"));
  Com_cc = make<plat::CommandButton>(this, "Com_cc", QStringLiteral("查询"));
  Com_qc = make<plat::CommandButton>(this, "Com_qc", QStringLiteral("清除"));
  Com_jxtj = make<plat::CommandButton>(this, "Com_jxtj", QStringLiteral("继续添加"));
  Com_xzfh = make<plat::CommandButton>(this, "Com_xzfh", QStringLiteral("选中返回"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("取消"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  auto* filters = new QGridLayout;
  AddLabelled(filters, 0, 0, Lab_bm, Tex_spbm);
  AddLabelled(filters, 0, 1, Lab_mc, Tex_spmc);
  AddLabelled(filters, 1, 0, Lab_lb, Combo1);
  filters->addWidget(Check1, 1, 3);
  auto* query = new QHBoxLayout;
  query->addWidget(Com_cc);
  query->addWidget(Com_qc);
  query->addStretch();
  auto* v = new QVBoxLayout(this);
  v->addLayout(filters);
  v->addLayout(query);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Com_jxtj, Com_xzfh, Command1}));
  resize(760, 480);

  connect(Com_cc, &plat::CommandButton::Click, this, &frm_xzsp::Com_cc_Click);
  connect(Com_qc, &plat::CommandButton::Click, this, &frm_xzsp::Com_qc_Click);
  connect(Com_jxtj, &plat::CommandButton::Click, this, &frm_xzsp::Com_jxtj_Click);
  connect(Com_xzfh, &plat::CommandButton::Click, this, &frm_xzsp::Com_xzfh_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_xzsp::Command1_Click);
}

void frm_xzsp::Form_Load() {
  plat::Grid* g = VSFlexGrid1;
  // There are seven columns: column 0 is fixed and hidden, and columns 1 to 6 carry titles and are
  // written by fill() using the constants above and the literals 4 and 5. One fixed row holds the
  // titles, so Rows() of 1 means an empty list.
  g->setCols(7);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setRows(1);
  g->ApplyListSettings();
  g->setColHidden(0, true);
  const char* const titles[] = {"商品编码", "商品名称", "参考售价", "商品类别", "库存", "会员价"};
  for (int c = 1; c <= 6; ++c) {
    g->setColWidth(c, 1500);
    g->setTextMatrix(0, c, QString::fromUtf8(titles[c - 1]));
  }
  QStringList categories;
  RunDb([&] {
    OpenDatabase();
    categories = till::GoodsCategories();
  });
  // Combo1's text is emptied after the items go in so the box opens with no category chosen.
  fill();
  for (const QString& c : categories) Combo1->AddItem(c);
  Combo1->setText(QString());
}

void frm_xzsp::fill() {
  till::GoodsFilter f;
  f.spbm = Tex_spbm->Text();
  f.spmc = Tex_spmc->Text();
  f.splb = Combo1->Text();
  // The stock filter applies only when the box is ticked (value 1).
  f.stockOnly = Check1->Value() == 1;
  db::Rows rows;
  // A failed read returns before the list is cleared, so the rows already shown stay.
  if (!RunDb([&] { rows = till::PickerGoods(f); })) return;
  VSFlexGrid1->setRows(1);
  for (const db::Row& r : rows)
    AppendRecordRow(VSFlexGrid1, r,
                    {{kCode, "spbm"}, {kName, "spmc"}, {kPrice, "cksj"}, {4, "splb"}, {5, "kcl"}, {kMemberPrice, "hyj"}});
}

void frm_xzsp::Com_cc_Click() { fill(); }

void frm_xzsp::Com_qc_Click() {
  Tex_spbm->setText(QString());
  Tex_spmc->setText(QString());
  Combo1->setText(QString());
  Check1->setValue(0);
}

bool frm_xzsp::addChosen() {
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() <= 1) {
    plat::Warn(QStringLiteral("无商品信息"));
    return false;
  }
  const int r = g->Row();
  // Row 0 is the title row, so a row below 1 means no goods row is selected.
  if (r < 1) {
    plat::Warn(QStringLiteral("请选中商品信息"));
    return false;
  }
  auto* till = plat::Find<frm_qiantai>();
  if (!till) return false;

  frm_qiantai::CartGoods goods;
  goods.spbm = g->TextMatrix(r, kCode);
  goods.spmc = g->TextMatrix(r, kName);
  // The prices as the list shows them; a missing price is 0.
  auto price = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; };
  goods.cksj = price(g->TextMatrix(r, kPrice));
  goods.hyj = price(g->TextMatrix(r, kMemberPrice));
  // A failed read adds nothing; yxdz then comes from the stored goods row.
  if (!RunDb([&] { goods.stored = till::GoodsByCode(goods.spbm); })) return false;
  goods.yxdz = goods.stored.flag(QStringLiteral("yxdz"));
  // The till's current discount text goes with the line.
  till->AppendCartLine(goods, till->Tex_zk->Text());
  return true;
}

void frm_xzsp::Com_jxtj_Click() { addChosen(); }

void frm_xzsp::Com_xzfh_Click() {
  // The picker closes whether or not a line was added.
  addChosen();
  Unload();
}

void frm_xzsp::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_xzsp)
