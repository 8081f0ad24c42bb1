/*
 * Edits the goods lines of one plate in an open-table sale. The left grid lists goods from tbspmc,
 * either all of them or an exact code or name match. A double click copies a goods row onto the
 * right grid as a new line at quantity 1, discount 100 and its selling price. ListPlateLines
 * chooses the plate and loads its stored lines, while the plate box only displays the number.
 * After each edit the right grid's figures are checked and the line's amount is worked out again.
 * Closing writes the lines back for the plate and relists frm_ktxf's plates when that form is
 * open; a failed write keeps the window open.
 */
#include "timed/frm_kssy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/form_support.h"
#include "frame/money_box.h"
#include "members/discount.h"
#include "platform/values.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "timed/frm_ktxf.h"
#include "timed/opentable_records.h"

namespace {

const QString kBad = QStringLiteral("输入不合法");

}  // namespace

frm_kssy::frm_kssy() : plat::Form(QStringLiteral("frm_kssy"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("快速收银"));

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("快速添加项目"));
  Text1 = make<plat::TextBox>(this, "Text1");
  Text1->setMinimumWidth(80);  // a goods code in full
  Command3 = make<plat::CommandButton>(this, "Command3", QStringLiteral("单个查询"));
  Command4 = make<plat::CommandButton>(this, "Command4", QStringLiteral("查询所有"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("牌号"));
  Text2 = make<plat::TextBox>(this, "Text2");
  VSFlexGrid2 = make<plat::Grid>(this, "VSFlexGrid2");
  Com_scsp = make<plat::CommandButton>(this, "Com_scsp", QStringLiteral("移除商品"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("关闭"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("预打印"));
  Command5 = make<plat::CommandButton>(this, "Command5", QStringLiteral("保存修改"));
  // The plate box only displays: ListPlateLines sets it, and the save reads it as the plate the
  // lines belong to.
  Text2->setEnabled(false);

  auto* lookup = new QHBoxLayout;
  lookup->addWidget(Label1);
  lookup->addWidget(Text1, 1);
  lookup->addWidget(Command3);
  lookup->addWidget(Command4);
  auto* left = new QVBoxLayout;
  left->addLayout(lookup);
  left->addWidget(VSFlexGrid1, 1);

  auto* plate = new QHBoxLayout;
  plate->addWidget(Label2);
  plate->addWidget(Text2);
  plate->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Com_scsp);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  buttons->addWidget(Command2);
  auto* right = new QVBoxLayout;
  right->addLayout(plate);
  right->addWidget(VSFlexGrid2, 1);
  right->addLayout(buttons);

  auto* h = new QHBoxLayout(this);
  h->addLayout(left, 2);
  h->addLayout(right, 5);
  resize(1000, 520);

  connect(Command3, &plat::CommandButton::Click, this, &frm_kssy::Command3_Click);
  connect(Command4, &plat::CommandButton::Click, this, &frm_kssy::Command4_Click);
  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_kssy::VSFlexGrid1_DblClick);
  connect(Com_scsp, &plat::CommandButton::Click, this, &frm_kssy::Com_scsp_Click);
  connect(VSFlexGrid2, &plat::Grid::BeforeEdit, this, &frm_kssy::VSFlexGrid2_BeforeEdit);
  connect(VSFlexGrid2, &plat::Grid::AfterEdit, this, &frm_kssy::VSFlexGrid2_AfterEdit);
  connect(Command2, &plat::CommandButton::Click, this, &frm_kssy::Command2_Click);
}

void frm_kssy::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1,
                             {QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("售价")});
  // The three columns side by side within the goods list.
  VSFlexGrid1->setColWidth(1, 1125);
  VSFlexGrid1->setColWidth(2, 1500);
  VSFlexGrid1->setColWidth(3, 1125);
  plat::listframe::SetupGrid(
      VSFlexGrid2, {QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("单价"),
                    QStringLiteral("数量"), QStringLiteral("折扣"), QStringLiteral("金额"), QStringLiteral("指定"),
                    QStringLiteral("赠送"), QStringLiteral("服务员"), QStringLiteral("备注"), QStringLiteral("行号")});
  // 指定 and 赠送 are checkboxes, read with CellChecked by the gift rule and by the save.
  VSFlexGrid2->setColDataType(ColDesignated, plat::Grid::ColumnType::Boolean);
  VSFlexGrid2->setColDataType(ColGift, plat::Grid::ColumnType::Boolean);
  VSFlexGrid2->setEditable(plat::Grid::EditKeyboardMouse);
  // The form opens listing every goods row, with the waiter choices read before any line is
  // edited.
  listGoods(QString(), true);
  buildWaiterList();
}

void frm_kssy::ListPlateLines(const QString& ph) {
  Text2->setText(ph);
  db::Rows lines;
  RunDb([&] { lines = opentable::PlateLines(ph); });
  // Lines are replaced, not added to. If the read fails, no lines come back and the grid is left
  // with its title row only. Each stored line keeps its id in 行号, which the save sends back.
  VSFlexGrid2->setRows(1);
  for (const db::Row& l : lines)
    AppendRecordRow(VSFlexGrid2, l,
                    {{ColCode, "spbm"}, {ColName, "spmc"}, {ColPrice, "dj"}, {ColQty, "sl"}, {ColDiscount, "zk"},
                     {ColAmount, "je"}, {ColWaiter, "fwy"}, {ColRemark, "bz"}, {ColId, "id"}},
                    {{ColDesignated, "zhiding"}, {ColGift, "zengsong"}});
}

// Lists the goods: all of them, or those whose code or name is the lookup
// text exactly. Returns through the goods list; the messages are the
// callers'.
void frm_kssy::listGoods(const QString& lookup, bool all) {
  db::Rows goods;
  if (!RunDb([&] {
        // Code or name must match the lookup exactly, and the text is bound as parameters; both
        // queries order by rowid.
        goods = all ? DbConnection().query(QStringLiteral("select spbm, spmc, cksj from tbspmc order by rowid"))
                    : DbConnection().query(QStringLiteral("select spbm, spmc, cksj from tbspmc where spbm = ? "
                                                          "or spmc = ? order by rowid"),
                                           {lookup, lookup});
      }))
    return;
  // The list is cleared only after a successful read, so a failed read leaves the previous list
  // for the caller's empty check.
  VSFlexGrid1->setRows(1);
  for (const db::Row& g : goods) AppendRecordRow(VSFlexGrid1, g, {{1, "spbm"}, {2, "spmc"}, {3, "cksj"}});
}

void frm_kssy::buildWaiterList() {
  QStringList names;
  if (!RunDb([&] {
        for (const db::Row& r : DbConnection().query(QStringLiteral("select ygxm from tbyuangong order by rowid")))
          names << r.text(QStringLiteral("ygxm"));
      }))
    return;
  // 服务员 offers the staff names as a drop-down; if the read fails, the previous choices stay.
  VSFlexGrid2->setColComboList(ColWaiter, plat::Grid::BuildComboList(names));
}

void frm_kssy::Command3_Click() {
  if (Text1->Text().isEmpty()) {
    plat::Warn(QStringLiteral("请先输入商品再查询"));
    return;
  }
  listGoods(Text1->Text(), false);
  // Rows() <= 1 means only the title row is left, so nothing matched.
  if (VSFlexGrid1->Rows() <= 1) plat::Warn(QStringLiteral("无此商品"));
}

void frm_kssy::Command4_Click() {
  listGoods(QString(), true);
  if (VSFlexGrid1->Rows() <= 1) plat::Warn(QStringLiteral("无商品信息"));
  // The lookup text is cleared after listing all goods, whatever the listing found.
  Text1->setText(QString());
}

void frm_kssy::VSFlexGrid1_DblClick() {
  const int goods = SelectedRow(VSFlexGrid1, QStringLiteral("请选中商品"));
  if (goods < 0) return;
  plat::Grid* g = VSFlexGrid2;
  g->AddItem(QString());
  g->setEditable(plat::Grid::EditKeyboardMouse);
  // Editing is switched on again and the waiter choices are rebuilt with every added line, so
  // staff stored since the form loaded are offered.
  buildWaiterList();
  const int row = g->Rows() - 1;
  const QString price = VSFlexGrid1->TextMatrix(goods, 3);
  g->setTextMatrix(row, ColCode, VSFlexGrid1->TextMatrix(goods, 1));
  g->setTextMatrix(row, ColName, VSFlexGrid1->TextMatrix(goods, 2));
  g->setTextMatrix(row, ColPrice, price);
  g->setTextMatrix(row, ColQty, QStringLiteral("1"));
  g->setTextMatrix(row, ColDiscount, QStringLiteral("100"));
  // A new line has quantity 1, discount 100 (a percentage, so the full price) and an amount equal
  // to the price. Its 行号 cell stays empty.
  g->setTextMatrix(row, ColAmount, price);
}

void frm_kssy::Com_scsp_Click() {
  const int row = SelectedRow(VSFlexGrid2, QStringLiteral("请选中要删除的商品"));
  if (row < 0) return;
  // Only the grid changes here; nothing is written until the close saves the lines left. If every
  // line is removed, the close writes nothing.
  VSFlexGrid2->RemoveItem(row);
}

void frm_kssy::VSFlexGrid2_BeforeEdit(int row, int col, bool& cancel) {
  (void)row;
  // Amount is only ever set by the program, and 行号 ties the line to its stored id, so neither (nor
  // code or name) takes typing.
  if (col == ColCode || col == ColName || col == ColAmount || col == ColId) cancel = true;
}

void frm_kssy::VSFlexGrid2_AfterEdit(int row, int col) {
  plat::Grid* g = VSFlexGrid2;
  QString mode;
  // The rounding mode is read on every edit. If that read fails, the edit stands unchecked and the
  // amount stays as it was.
  if (!RunDb([&] { mode = opentable::RoundingMode(); })) return;

  // Price, quantity and discount: the first that is not a number, or is
  // negative, is put back (a price or discount as the number it was, what
  // the save stores; a quantity as it was, or 1), the edit is refused and
  // the amount stays as it was.
  for (int c : {ColPrice, ColQty, ColDiscount}) {
    if (IsAmountText(g->TextMatrix(row, c))) continue;
    plat::Warn(kBad);
    RefuseLineEdit(g, row, c, c == ColQty);
    return;
  }
  // A discount typed is a percentage from 0 to 100: one above would charge
  // more than the price. It is put back and the amount stays as it was.
  if (col == ColDiscount && OutOfDiscountRange(Val(g->TextMatrix(row, ColDiscount)))) {
    plat::Warn(kDiscountOutOfRange);
    RefuseLineEdit(g, row, ColDiscount, false);
    return;
  }
  // The quantity as the settlement books it, to the hundredth: the stock,
  // the line and the receipt see that one figure.
  RoundCellToHundredth(g, row, ColQty);
  // A gift line costs 0 whatever its price. Ticking or unticking 赠送 is itself an edit, so
  // unticking works the amount out again.
  if (g->CellChecked(row, ColGift) == plat::Grid::Checked) {
    g->setTextMatrix(row, ColAmount, QStringLiteral("0"));
    return;
  }
  // Example: price 12, quantity 2 and discount 85 give 12 × 2 × 85 / 100 = 20.4 before
  // RoundedAmount applies the stored rounding mode.
  const double x = opentable::RoundedAmount(
      Val(g->TextMatrix(row, ColPrice)) * Val(g->TextMatrix(row, ColQty)) * Val(g->TextMatrix(row, ColDiscount)) / 100,
      mode, false);
  if (!IsStorableNumber(x)) {
    // The edit is dropped: the line keeps the figures of its amount.
    plat::Warn(kBad);
    // Price, quantity and discount are put back by column. An edit of any other column (waiter,
    // remark or a checkbox) is refused through the grid.
    if (col == ColPrice || col == ColQty || col == ColDiscount)
      RefuseLineEdit(g, row, col, col == ColQty);
    else
      g->RefuseEdit();
    return;
  }
  g->setTextMatrix(row, ColAmount, NumText(x));
}

// Closing runs Form_Unload, which saves the lines and can keep the window open.
void frm_kssy::Command2_Click() { Unload(); }

void frm_kssy::Form_Unload(bool& cancel) {
  plat::Grid* g = VSFlexGrid2;
  std::vector<opentable::EntryLine> lines;
  // Every data row is read from the grid's text, so the save stores what the cells show, with
  // numbers parsed by Val.
  for (int r = 1; r < g->Rows(); ++r) {
    opentable::EntryLine l;
    l.id = qint64(Val(g->TextMatrix(r, ColId)));
    l.spbm = g->TextMatrix(r, ColCode);
    l.spmc = g->TextMatrix(r, ColName);
    l.dj = Val(g->TextMatrix(r, ColPrice));
    l.sl = Val(g->TextMatrix(r, ColQty));
    l.zk = Val(g->TextMatrix(r, ColDiscount));
    l.je = Val(g->TextMatrix(r, ColAmount));
    l.zhiding = g->CellChecked(r, ColDesignated) == plat::Grid::Checked;
    l.zengsong = g->CellChecked(r, ColGift) == plat::Grid::Checked;
    l.fwy = g->TextMatrix(r, ColWaiter);
    l.bz = g->TextMatrix(r, ColRemark);
    lines.push_back(l);
  }
  // With no lines nothing is written. A failed write shows 保存失败： and sets cancel, so the window
  // stays open with its lines unsaved.
  if (!lines.empty() &&
      !RunDbOrWarn(QStringLiteral("保存失败："), [&] { opentable::SaveEntryLines(Text2->Text(), lines); })) {
    cancel = true;
    return;
  }
  // After a save, or when there was nothing to save, frm_ktxf relists its plates if it is open.
  if (auto* ktxf = plat::Find<frm_ktxf>()) ktxf->ListPlates();
}

STATIONPOS_FORM(frm_kssy)
