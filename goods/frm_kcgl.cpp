#include "goods/frm_kcgl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "goods/frm_xgsp.h"
#include "goods/goods.h"
#include "platform/ui.h"

namespace {
constexpr int kKind = 1;
constexpr int kCode = 2;
constexpr int kName = 3;
constexpr int kCategory = 4;
constexpr int kSupplier = 5;
constexpr int kPrice = 6;
constexpr int kQuantity = 7;
constexpr int kRemark = 8;

const QString kPurchase = QStringLiteral("进货");
const QString kStocktaking = QStringLiteral("盘点");

// A cell holds a number: not empty, a number as a whole written as the
// operator writes one (no exponent), and below the size a stored number
// keeps its cents at.
bool IsNumberCell(const QString& text) {
  return !text.trimmed().isEmpty() && IsNumericInput(text) && IsPlainDecimal(text) && IsStorableNumber(Val(text));
}
}  // namespace

frm_kcgl::frm_kcgl() : plat::Form(QStringLiteral("frm_kcgl"), Placement::TopLevel) {
  setCaption(QStringLiteral("库存管理"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("进货"));
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("盘点"));
  Command3 = plat::make<plat::CommandButton>(this, "Command3", QStringLiteral("作废"));
  Command5 = plat::make<plat::CommandButton>(this, "Command5", QStringLiteral("进货入库"));
  Command6 = plat::make<plat::CommandButton>(this, "Command6", QStringLiteral("盘点入库"));
  Command4 = plat::make<plat::CommandButton>(this, "Command4", QStringLiteral("关闭"));
  Label1 = plat::make<plat::Label>(
      this, "Label1",
      QStringLiteral("双击单元格进行输入,类别,商品编码,商品名称,商品类别不可修改"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  VSFlexGrid1->setCols(kRemark + 1);
  VSFlexGrid1->setFixedRows(1);
  VSFlexGrid1->setFixedCols(1);
  VSFlexGrid1->setRows(1);

  auto* buttons = new QHBoxLayout;
  for (auto* b : {Command1, Command2, Command3, Command5, Command6, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  auto* v = new QVBoxLayout(this);
  v->addLayout(buttons);
  v->addWidget(Label1);
  v->addWidget(VSFlexGrid1, 1);
  resize(820, 220);

  connect(Command1, &plat::CommandButton::Click, this, &frm_kcgl::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_kcgl::Command2_Click);
  connect(Command3, &plat::CommandButton::Click, this, &frm_kcgl::Command3_Click);
  connect(Command5, &plat::CommandButton::Click, this, &frm_kcgl::Command5_Click);
  connect(Command6, &plat::CommandButton::Click, this, &frm_kcgl::Command6_Click);
  connect(Command4, &plat::CommandButton::Click, this, &frm_kcgl::Command4_Click);
  connect(VSFlexGrid1, &plat::Grid::BeforeEdit, this, &frm_kcgl::VSFlexGrid1_BeforeEdit);
}

void frm_kcgl::Form_Load() {}

int frm_kcgl::startEntry(const QString& kind) {
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() >= 2) {
    plat::Warn(QStringLiteral("请等待当前操作完成"));
    return -1;
  }
  g->setEditable(plat::Grid::EditKeyboardMouse);
  g->ApplyListSettings();
  g->setColHidden(0, true);
  auto* x = plat::Get<frm_xgsp>();
  g->AddItem(QString());
  const int r = g->Rows() - 1;
  g->setTextMatrix(r, kKind, kind);
  g->setTextMatrix(r, kCode, x->Tex_spbm->Text());
  g->setTextMatrix(r, kName, x->Tex_spmc->Text());
  g->setTextMatrix(r, kCategory, x->Combo1->Text());
  return r;
}

void frm_kcgl::Command1_Click() {
  const int r = startEntry(kPurchase);
  if (r < 0) return;
  plat::Grid* g = VSFlexGrid1;
  const char* const titles[] = {"类别", "商品编码", "商品名称", "商品类别",
                                "供货商", "进价", "进货数量", "备注"};
  for (int c = kKind; c <= kRemark; ++c) g->setTextMatrix(0, c, QString::fromUtf8(titles[c - 1]));
  g->setTextMatrix(r, kPrice, QStringLiteral("0"));
}

void frm_kcgl::Command2_Click() {
  if (startEntry(kStocktaking) < 0) return;
  plat::Grid* g = VSFlexGrid1;
  const char* const titles[] = {"类别", "商品编码", "商品名称", "商品类别"};
  for (int c = kKind; c <= kCategory; ++c) g->setTextMatrix(0, c, QString::fromUtf8(titles[c - 1]));
  g->setTextMatrix(0, kRemark, QStringLiteral("备注"));
  g->setTextMatrix(0, kQuantity, QStringLiteral("修改数量"));
}

void frm_kcgl::VSFlexGrid1_BeforeEdit(int row, int col, bool& cancel) {
  (void)row;
  if (col >= kKind && col <= kCategory) cancel = true;
}

void frm_kcgl::Command3_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = SelectedRow(g, QStringLiteral("请选中要作废的进货单"));
  if (row < 0) return;
  if (plat::Ask(QStringLiteral("确认删除吗?"))) g->RemoveItem(row);
}

void frm_kcgl::Command5_Click() {
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() < 2) {
    plat::Warn(QStringLiteral("请先点击进货,才能点进货入库"));
    return;
  }
  const int r = 1;
  if (g->TextMatrix(r, kKind) == kStocktaking) {
    plat::Warn(QStringLiteral("当前在进行盘点,不能入库,请点击盘点入库"));
    return;
  }
  if (!IsNumberCell(g->TextMatrix(r, kPrice)) || !IsNumberCell(g->TextMatrix(r, kQuantity))) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  auto* x = plat::Find<frm_xgsp>();
  if (!x) return;
  // A purchase adds to the stock: while the box holds no stored stock (one
  // no posting could have stored was not loaded), the purchase is refused
  // until a stocktaking counts the stock.
  if (const std::optional<StoredFigure> notLoaded = NotLoadedFigure(x->Tex_kcl)) {
    plat::Warn(StoredFigureRefusal(QStringLiteral("库存量"), *notLoaded, QStringLiteral("不能进货，请先盘点")));
    return;
  }
  StockEntry e = rowEntry(StockEntry::Kind::Purchase);
  e.ghs = g->TextMatrix(r, kSupplier);
  e.jj = Val(g->TextMatrix(r, kPrice));
  // The quantity to the hundredth, rounded once: the journal row and the
  // stock move by it.
  e.sl = Hundredths(Val(g->TextMatrix(r, kQuantity)));
  // A stock beyond what a stored number holds is refused before it reaches
  // the stock box.
  const double stock = Val(x->Tex_kcl->Text()) + e.sl;
  if (!IsStorableNumber(stock)) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  handOver(x, e, NumText(stock), QStringLiteral("进货成功"),
           QStringLiteral("点保存才可以正确进货入库"));
}

void frm_kcgl::Command6_Click() {
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() < 2) {
    plat::Warn(QStringLiteral("请先点击盘点,才能点盘点入库"));
    return;
  }
  const int r = 1;
  if (g->TextMatrix(r, kKind) == kPurchase) {
    plat::Warn(QStringLiteral("当前在进行进货,不能入库,请点击进货入库"));
    return;
  }
  const QString counted = g->TextMatrix(r, kQuantity);
  if (!IsNumberCell(counted)) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  auto* x = plat::Find<frm_xgsp>();
  if (!x) return;
  StockEntry e = rowEntry(StockEntry::Kind::Stocktaking);
  // The count replaces the stock: to the hundredth, rounded once, in the
  // journal row and the stock alike (a count that is already that figure
  // goes into the stock box as typed).
  e.sl = Hundredths(Val(counted));
  // The count is the stock at this moment: the stock stored now goes with
  // it, so that what lowers the stored stock until the save (a sale at a
  // till) lowers the count as well.
  const QString kcl = QStringLiteral("kcl");
  db::Row goods;
  if (!RunDb([&] { goods = ReadGoods(x->Tex_spbm->Text()); })) return;
  if (goods.size() > 0 && !ForeignFigure(goods, {kcl})) e.storedWhenCounted = goods.num(kcl);
  handOver(x, e, Val(counted) == e.sl ? counted : NumText(e.sl), QStringLiteral("盘点成功"),
           QStringLiteral("点保存才可以正确盘点"));
}

StockEntry frm_kcgl::rowEntry(StockEntry::Kind kind) const {
  const plat::Grid* g = VSFlexGrid1;
  const int r = 1;
  StockEntry e;
  e.kind = kind;
  e.spbm = g->TextMatrix(r, kCode);
  e.spmc = g->TextMatrix(r, kName);
  e.splb = g->TextMatrix(r, kCategory);
  e.bz = g->TextMatrix(r, kRemark);
  e.sj = Now();
  return e;
}

void frm_kcgl::handOver(frm_xgsp* x, const StockEntry& e, const QString& stock, const QString& done,
                        const QString& saveHint) {
  x->PendingEntries.push_back(e);
  // The stock the operator's entry gives, as the operator's own figure.
  PutTypedFigure(x->Tex_kcl, stock);
  plat::Inform(done);
  plat::Inform(saveHint);
  Unload();
}

void frm_kcgl::Command4_Click() { Unload(); }

STATIONPOS_FORM(frm_kcgl)
