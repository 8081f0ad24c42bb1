/*
 * Maintains the member unit prices in tbyhcx, one per goods and card level, each keyed by four
 * texts: goods code and name, level code and name. Double-clicking a goods or level list copies
 * its code and name into the read-only key boxes, and 保存 inserts that key with the typed price and
 * appends it to the price grid. The load records each price cell's text in loadedPrices_ under its
 * row's joined key. 确认修改 compares the cell with that record: a price left as loaded keeps its
 * stored value, and a changed one must be a valid amount. 删除 removes the stored row, then the grid
 * row.
 */
#include "goods/frm_yhcx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "platform/values.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {
// Column of the price in the price grid; columns 1 to 4 hold the key texts.
constexpr int kPrice = 5;

// The four texts that identify a stored price row: goods code and name,
// level code and name.
QVariantList KeyOf(const plat::Grid* g, int row) {
  // The order matches the placeholders of kKeyCondition, so this list binds to it directly; the
  // texts are compared exactly as the grid shows them.
  return {g->TextMatrix(row, 1), g->TextMatrix(row, 2), g->TextMatrix(row, 3), g->TextMatrix(row, 4)};
}

// Code and name (columns 1 and 2) of the row chosen in a list into the two
// boxes; with no row chosen, `warning` instead.
void CopyChosen(const plat::Grid* g, const QString& warning, plat::TextBox* code, plat::TextBox* name) {
  // With a negative row the boxes keep what they held.
  const int row = SelectedRow(g, warning);
  if (row < 0) return;
  code->setText(g->TextMatrix(row, 1));
  name->setText(g->TextMatrix(row, 2));
}

const QString kKeyCondition = QStringLiteral("ypbm = ? and ypmc = ? and jbbm = ? and jbmc = ?");
const QString kKeyWhere = QStringLiteral(" where ") + kKeyCondition;
const QString kPriceColumn = QStringLiteral("hyj");

// The four texts of a price row as one text, to find what the load put there.
QString KeyText(const plat::Grid* g, int row) {
  QStringList texts;
  for (const QVariant& v : KeyOf(g, row)) texts << v.toString();
  // The texts are joined with a control character as the separator, so keys such as "ab"+"c" and
  // "a"+"bc" stay apart unless a text itself holds that character.
  return texts.join(QChar(0x1F));
}
}  // namespace

frm_yhcx::frm_yhcx() : plat::Form(QStringLiteral("frm_yhcx")) {
  setCaption(QStringLiteral("油价优惠促销设置"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  VSFlexGrid2 = plat::make<plat::Grid>(this, "VSFlexGrid2");
  VSFlexGrid3 = plat::make<plat::Grid>(this, "VSFlexGrid3");
  Frame1 = plat::make<plat::Frame>(this, "Frame1", QStringLiteral("显示信息"));
  Label1 = plat::make<plat::Label>(Frame1, "Label1", QStringLiteral("油品编码"));
  Tex_ypbm = plat::make<plat::TextBox>(Frame1, "Tex_ypbm");
  Label2 = plat::make<plat::Label>(Frame1, "Label2", QStringLiteral("油品名称"));
  Tex_ypmc = plat::make<plat::TextBox>(Frame1, "Tex_ypmc");
  Label3 = plat::make<plat::Label>(Frame1, "Label3", QStringLiteral("级别编码"));
  Tex_jbbm = plat::make<plat::TextBox>(Frame1, "Tex_jbbm");
  Label4 = plat::make<plat::Label>(Frame1, "Label4", QStringLiteral("级别名称"));
  Tex_jbmc = plat::make<plat::TextBox>(Frame1, "Tex_jbmc");
  Label5 = plat::make<plat::Label>(Frame1, "Label5", QStringLiteral("会员价"));
  Text1 = plat::make<plat::TextBox>(Frame1, "Text1");
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("保存"));
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("清除"));
  Command3 = plat::make<plat::CommandButton>(this, "Command3", QStringLiteral("确认修改"));
  Command4 = plat::make<plat::CommandButton>(this, "Command4", QStringLiteral("删除"));
  // The key boxes cannot be typed into; they take text only from the list double-clicks, and 清除
  // empties them.
  for (auto* box : {Tex_ypbm, Tex_ypmc, Tex_jbbm, Tex_jbmc}) box->setEnabled(false);
  Text1->setNumberBox(Label5->Caption());

  auto* top = new QHBoxLayout;
  top->addWidget(VSFlexGrid1);
  top->addWidget(VSFlexGrid2);
  auto* boxes = new QGridLayout(Frame1);
  const std::pair<plat::Label*, plat::TextBox*> fields[] = {
      {Label1, Tex_ypbm}, {Label2, Tex_ypmc}, {Label3, Tex_jbbm}, {Label4, Tex_jbmc}, {Label5, Text1}};
  int i = 0;
  for (const auto& [label, box] : fields) {
    boxes->addWidget(label, 0, i * 2);
    boxes->addWidget(box, 0, i * 2 + 1);
    ++i;
  }
  auto* v = new QVBoxLayout(this);
  v->addLayout(top, 1);
  v->addWidget(Frame1);
  v->addLayout(ButtonRow({Command1, Command2}));
  v->addWidget(VSFlexGrid3, 1);
  v->addLayout(ButtonRow({Command3, Command4}));
  resize(860, 640);

  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_yhcx::VSFlexGrid1_DblClick);
  connect(VSFlexGrid2, &plat::Grid::DblClick, this, &frm_yhcx::VSFlexGrid2_DblClick);
  connect(VSFlexGrid3, &plat::Grid::BeforeEdit, this, &frm_yhcx::VSFlexGrid3_BeforeEdit);
  connect(Command1, &plat::CommandButton::Click, this, &frm_yhcx::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_yhcx::Command2_Click);
  connect(Command3, &plat::CommandButton::Click, this, &frm_yhcx::Command3_Click);
  connect(Command4, &plat::CommandButton::Click, this, &frm_yhcx::Command4_Click);
}

void frm_yhcx::Form_Load() {
  using plat::listframe::SetupGrid;
  SetupGrid(VSFlexGrid1, {QStringLiteral("油品编号"), QStringLiteral("油品名称")});
  SetupGrid(VSFlexGrid2, {QStringLiteral("级别编号"), QStringLiteral("级别名称")});
  VSFlexGrid2->setColWidth(2, 2000);
  SetupGrid(VSFlexGrid3,
            {QStringLiteral("油品编号"), QStringLiteral("油品名称"), QStringLiteral("级别编码"),
             QStringLiteral("级别名称"), QStringLiteral("会员价")});
  VSFlexGrid3->setColWidth(4, 1500);
  VSFlexGrid3->setEditable(plat::Grid::EditKeyboardMouse);

  // Prices that cannot be shown are collected during the reads and named only after RunDb returns,
  // one message each.
  std::vector<StoredFigure> notLoaded;
  RunDb([&] {
    db::Connection& c = DbConnection();
    for (const db::Row& r : c.query(QStringLiteral("select * from tbspmc order by rowid")))
      AppendRecordRow(VSFlexGrid1, r, {{1, "spbm"}, {2, "spmc"}});
    for (const db::Row& r : c.query(QStringLiteral("select * from tblev order by rowid")))
      AppendRecordRow(VSFlexGrid2, r, {{1, "jbbm"}, {2, "jnmc"}});
    plat::Grid* g = VSFlexGrid3;
    for (const db::Row& r : c.query(QStringLiteral("select * from tbyhcx order by rowid"))) {
      AppendRecordRow(g, r, {{1, "ypbm"}, {2, "ypmc"}, {3, "jbbm"}, {4, "jbmc"}, {kPrice, "hyj"}});
      // A price no posting could have stored is not shown as a figure (an
      // infinity reads as 0): the cell stays empty and the price is named.
      const int row = g->Rows() - 1;
      if (const std::optional<StoredFigure> foreign = ForeignFigure(r, {kPriceColumn})) {
        g->setTextMatrix(row, kPrice, QString());
        notLoaded.push_back(*foreign);
      }
      // The key maps to the cell text after any blanking, so a blanked price still counts as left
      // as loaded while its cell stays empty. With two stored rows of one key, the later row's
      // text replaces the earlier one's.
      loadedPrices_.insert(KeyText(g, row), g->TextMatrix(row, kPrice));
    }
  });
  for (const StoredFigure& f : notLoaded)
    TellNotLoaded(nullptr, Label5->Caption(), f);
}

void frm_yhcx::VSFlexGrid1_DblClick() {
  CopyChosen(VSFlexGrid1, QStringLiteral("没有选中油品信息"), Tex_ypbm, Tex_ypmc);
}

void frm_yhcx::VSFlexGrid2_DblClick() {
  CopyChosen(VSFlexGrid2, QStringLiteral("没有选中级别信息"), Tex_jbbm, Tex_jbmc);
}

void frm_yhcx::Command1_Click() {
  if (!FiguresReady(this)) return;
  for (auto* box : {Tex_ypbm, Tex_ypmc, Tex_jbbm, Tex_jbmc, Text1}) {
    // The key boxes stay empty until both lists have been double-clicked, or after 清除, so either
    // case stops here.
    if (box->Text().isEmpty()) {
      plat::Warn(QStringLiteral("信息不完整"));
      return;
    }
  }
  const QVariantList key{Tex_ypbm->Text(), Tex_ypmc->Text(), Tex_jbbm->Text(), Tex_jbmc->Text()};
  bool exists = false;
  bool refused = false;
  const bool ok = RunDb([&] {
    db::Connection& c = DbConnection();
    // The duplicate test comes first: an existing key is reported even when the typed price would
    // be refused.
    exists = c.queryOne(QStringLiteral("select hyj from tbyhcx") + kKeyWhere, key).size() > 0;
    if (exists) return;
    // A price that is not a number not below 0, written as typed (no
    // exponent), is refused, not stored as 0.
    refused = !IsAmountText(Text1->Text());
    if (refused) return;
    // The price goes last, matching the insert's column list after the four key texts.
    QVariantList params = key;
    params << Val(Text1->Text());
    c.execute(QStringLiteral("insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values (?, ?, ?, ?, ?)"),
              params);
  });
  if (!ok) return;
  if (exists) {
    plat::Warn(QStringLiteral("此项优惠信息已经存在,请重新添加"));
    return;
  }
  if (refused) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  // The grid row is added only after the insert, with the texts as typed. loadedPrices_ gets no
  // entry for it, so a later 确认修改 on this row treats its price as changed and checks it as an
  // amount.
  plat::Grid* g = VSFlexGrid3;
  g->AddItem(QString());
  const int row = g->Rows() - 1;
  int col = 1;
  for (auto* box : {Tex_ypbm, Tex_ypmc, Tex_jbbm, Tex_jbmc, Text1}) g->setTextMatrix(row, col++, box->Text());
}

void frm_yhcx::Command2_Click() {
  for (auto* box : {Tex_ypbm, Tex_ypmc, Tex_jbbm, Tex_jbmc, Text1}) box->setText(QString());
}

void frm_yhcx::VSFlexGrid3_BeforeEdit(int row, int col, bool& cancel) {
  (void)row;
  // Edits to the key columns 1 to 4 are cancelled, so an edited row still matches its stored key.
  if (col >= 1 && col <= 4) cancel = true;
}

void frm_yhcx::Command3_Click() {
  plat::Grid* g = VSFlexGrid3;
  const int row = SelectedRow(g, QStringLiteral("请选中要修改的信息"));
  if (row < 0) return;
  const QString price = g->TextMatrix(row, kPrice);
  const QVariantList key = KeyOf(g, row);
  // A price left as the load showed it keeps its stored value.
  const auto loaded = loadedPrices_.constFind(KeyText(g, row));
  // Kept only when the load recorded this key and the cell text is unchanged. For example, loaded
  // "12.5" and still "12.5" keeps the stored value, while "13" is checked and written as 13.
  const bool kept = loaded != loadedPrices_.constEnd() && *loaded == price;
  bool stored = false;
  bool refused = false;
  QString refusal;
  if (!RunDb([&] {
        db::Connection& c = DbConnection();
        // The read and the update share one transaction; every early return comes before anything
        // is written.
        db::Transaction t(c);
        // A row no longer stored is left alone without a word.
        const db::Row prices = c.queryOne(QStringLiteral("select hyj from tbyhcx") + kKeyWhere, key);
        stored = prices.size() > 0;
        if (!stored) return;
        if (kept) {
          // One the window could not show is never saved over.
          if (const std::optional<StoredFigure> foreign = ForeignFigure(prices, {kPriceColumn})) {
            refusal = StoredFigureRefusal(Label5->Caption(), *foreign);
            return;
          }
        } else if (!IsAmountText(price)) {
          // A price that is not a number not below 0, written as typed (no
          // exponent), is refused, not stored as 0.
          refused = true;
          return;
        }
        // When kept, the price column is named in the keep list with an empty placeholder value,
        // and the stored price stays; otherwise the typed text is converted with Val and written.
        UpdateKeepingLoaded(c, QStringLiteral("tbyhcx"), {{kPriceColumn, kept ? QVariant() : QVariant(Val(price))}},
                            kept ? QStringList{kPriceColumn} : QStringList(), kKeyCondition, key);
        t.commit();
      }))
    return;
  // A key no longer stored ends without a message, and the grid row stays.
  if (!stored) return;
  if (!refusal.isEmpty()) {
    plat::Warn(refusal);
    return;
  }
  if (refused) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  plat::Inform(QStringLiteral("修改成功！"));
}

void frm_yhcx::Command4_Click() {
  plat::Grid* g = VSFlexGrid3;
  const int row = SelectedRow(g, QStringLiteral("请选中要删除的信息"));
  if (row < 0) return;
  int removed = 0;
  if (!RunDb([&] {
        // The delete matches all four key texts, so every stored row with that key goes,
        // duplicates included.
        removed = DbConnection().execute(QStringLiteral("delete from tbyhcx") + kKeyWhere, KeyOf(g, row));
      }))
    return;
  // With no row deleted, the grid row is left in place.
  if (removed == 0) return;
  // The key is read from the grid row before RemoveItem; after the removal the index would point
  // at a different row.
  loadedPrices_.remove(KeyText(g, row));
  g->RemoveItem(row);
}

STATIONPOS_FORM(frm_yhcx)
