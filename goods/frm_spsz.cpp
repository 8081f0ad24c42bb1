/*
 * Shows goods records from tbspmc in a sixteen-column grid whose column numbers come from
 * frm_spsz::Column, filtered by exact code, name and category and by the stock flag. Form_Load
 * titles the grid, hides the commission and cost columns, lists every record and offers the stored
 * categories. WithGoodsColumns is the one mapping from grid columns to tbspmc fields, shared by
 * fill and AppendGoodsRow. Modifying rereads the selected code from the database before frm_xgsp
 * shows it, and deleting removes the grid row only after DeleteGoods reports success.
 */
#include "goods/frm_spsz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "goods/frm_tjsp.h"
#include "goods/frm_xgsp.h"
#include "goods/goods.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

frm_spsz::frm_spsz() : plat::Form(QStringLiteral("frm_spsz")) {
  setCaption(QStringLiteral("商品设置"));
  Lab_spbm = plat::make<plat::Label>(this, "Lab_spbm", QStringLiteral("商品编码"));
  Tex_spbm = plat::make<plat::TextBox>(this, "Tex_spbm");
  Lab_spmc = plat::make<plat::Label>(this, "Lab_spmc", QStringLiteral("商品名称"));
  Tex_spmc = plat::make<plat::TextBox>(this, "Tex_spmc");
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("商品类别："));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  // As wide every time, whatever categories it offers: room for a name of
  // about five Chinese characters (its list shows longer ones whole).
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo1->setMinimumContentsLength(8);
  Check1 = plat::make<plat::CheckBox>(this, "Check1", QStringLiteral("参与库存"));
  Com_cx = plat::make<plat::CommandButton>(this, "Com_cx", QStringLiteral("查询"));
  Com_qctj = plat::make<plat::CommandButton>(this, "Com_qctj", QStringLiteral("清除条件"));
  Com_tjsp = plat::make<plat::CommandButton>(this, "Com_tjsp", QStringLiteral("添加"));
  Com_xgsp = plat::make<plat::CommandButton>(this, "Com_xgsp", QStringLiteral("修改/入库盘点"));
  Com_scsp = plat::make<plat::CommandButton>(this, "Com_scsp", QStringLiteral("删除"));
  Com_gb = plat::make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  // Code, name, category, the stock tick and the two query buttons share one row; the stretch
  // keeps them at the left.
  auto* filters = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Lab_spbm, Tex_spbm, Lab_spmc, Tex_spmc, Label1,
                                                    Combo1, Check1, Com_cx, Com_qctj})
    filters->addWidget(w);
  filters->addStretch();
  auto* v = new QVBoxLayout(this);
  v->addLayout(filters);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Com_tjsp, Com_xgsp, Com_scsp, Com_gb}));
  resize(960, 520);

  connect(Com_cx, &plat::CommandButton::Click, this, &frm_spsz::Com_cx_Click);
  connect(Com_qctj, &plat::CommandButton::Click, this, &frm_spsz::Com_qctj_Click);
  connect(Com_tjsp, &plat::CommandButton::Click, this, &frm_spsz::Com_tjsp_Click);
  connect(Com_xgsp, &plat::CommandButton::Click, this, &frm_spsz::Com_xgsp_Click);
  connect(Com_scsp, &plat::CommandButton::Click, this, &frm_spsz::Com_scsp_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_spsz::Com_gb_Click);
}

void frm_spsz::Form_Load() {
  plat::Grid* g = VSFlexGrid1;
  // Column 4 is ticked for goods that are never discounted, so its title
  // says so, as the add and modify windows do.
  plat::listframe::SetupGrid(
      g, {QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
          QStringLiteral("不允许打折"), QStringLiteral("参考售价"), QStringLiteral("会员价"),
          QStringLiteral("库存量"), QStringLiteral("积分率"), QStringLiteral("转存率"),
          QStringLiteral("提成模式"), QStringLiteral("提成"), QStringLiteral("提成扣成本"),
          QStringLiteral("参与库存变化"), QStringLiteral("成本价"), QStringLiteral("指定提成"),
          QStringLiteral("积分方式")});
  // Columns 10 to 15 are hidden, among them the OnMargin and InStock check columns, which still
  // get the Boolean type below.
  for (int c = ColCommissionMode; c <= ColDesignated; ++c) g->setColHidden(c, true);
  for (int c : {ColNoDiscount, ColOnMargin, ColInStock})
    g->setColDataType(c, plat::Grid::ColumnType::Boolean);
  RunDb([this] {
    OpenDatabase();
    ReloadAll();
    // Each distinct non-null splb appears once, ordered by its first row. Trimming happens after
    // grouping, so stored values "饮料" and "饮料 " are two groups and both are added as "饮料".
    const db::Rows cats =
        DbConnection().query(QStringLiteral("select splb from tbspmc where splb is not null group by splb order by min(rowid)"));
    for (const db::Row& r : cats) Combo1->AddItem(r.text(QStringLiteral("splb")).trimmed());
    Combo1->setCurrentIndex(-1);  // offered, not chosen: no condition
    Combo1->setText(QString());
  });
}

namespace {

// Calls fill(texts, ticks) with the grid columns and the tbspmc fields they
// show.
template <class Fill>
void WithGoodsColumns(Fill&& fill) {
  // Thirteen text columns and three tick columns cover grid columns 1 to 16 once each. A new
  // column needs its enum value, its title in Form_Load and its pair here.
  fill({{frm_spsz::ColCode, "spbm"},          {frm_spsz::ColName, "spmc"},
        {frm_spsz::ColCategory, "splb"},      {frm_spsz::ColPrice, "cksj"},
        {frm_spsz::ColMemberPrice, "hyj"},    {frm_spsz::ColStock, "kcl"},
        {frm_spsz::ColPointsRate, "jfl"},     {frm_spsz::ColRebateRate, "zcl"},
        {frm_spsz::ColCommissionMode, "tcms"}, {frm_spsz::ColCommission, "ticheng"},
        {frm_spsz::ColCost, "cbj"},           {frm_spsz::ColDesignated, "zticheng"},
        {frm_spsz::ColPointsBasis, "jffs"}},
       {{frm_spsz::ColNoDiscount, "yxdz"}, {frm_spsz::ColOnMargin, "kcb"}, {frm_spsz::ColInStock, "cykcsl"}});
}

}  // namespace

// The record is wrapped as a one-row set so it goes through the same column mapping as a full
// listing.
void frm_spsz::AppendGoodsRow(const db::Row& r) {
  WithGoodsColumns([&](std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks) {
    AppendRecordRows(VSFlexGrid1, db::Rows{r}, texts, ticks);
  });
}

void frm_spsz::fill(const QString& sql, const QVariantList& params) {
  WithGoodsColumns([&](std::initializer_list<GridField> texts, std::initializer_list<GridField> ticks) {
    // Rows start at grid row 1, right under the title row.
    FillFromQuery(VSFlexGrid1, 1, sql, params, texts, ticks);
  });
}

// Ordered by rowid like the filtered query, so both listings put the goods in the same order.
void frm_spsz::ReloadAll() { fill(QStringLiteral("select * from tbspmc order by rowid")); }

void frm_spsz::Com_cx_Click() {
  // Exact comparisons, the texts as typed; an unticked Check1 sets no
  // condition on the stock flag.
  QStringList where;
  QVariantList params;
  // The typed values go into params, not into the SQL text. The conditions are joined with "and",
  // and with no condition the select lists every record.
  AddEqualFilters(where, params,
                  {{QStringLiteral("spbm"), Tex_spbm->Text()},
                   {QStringLiteral("spmc"), Tex_spmc->Text()},
                   {QStringLiteral("splb"), Combo1->Text()}});
  if (Check1->Value()) where << QStringLiteral("cykcsl = 1");
  QString sql = QStringLiteral("select * from tbspmc");
  if (!where.isEmpty()) sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
  sql += QStringLiteral(" order by rowid");
  RunDb([&] { fill(sql, params); });
}

// Clears the conditions only; the grid keeps the last result until 查询 is pressed again.
void frm_spsz::Com_qctj_Click() {
  Tex_spbm->setText(QString());
  Tex_spmc->setText(QString());
  Combo1->setText(QString());
  Check1->setValue(0);
}

void frm_spsz::Com_tjsp_Click() { plat::Get<frm_tjsp>()->ShowModal(); }

void frm_spsz::Com_xgsp_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = SelectedRow(g, QStringLiteral("请选中要修改的商品"));
  if (row < 0) return;
  // The window shows the goods as stored now, read by the listed code: the
  // list's texts may be older (a till may have sold since) and show a
  // figure no posting could have stored as 0 or as a text its box refuses.
  const QString code = g->TextMatrix(row, ColCode);
  db::Row goods;
  // When RunDb reports failure, the handler stops without a message of its own.
  if (!RunDb([&] { goods = ReadGoods(code); })) return;
  // An empty row means no goods has that code now, so the modify window is not opened.
  if (goods.size() == 0) {
    plat::Warn(NoGoodsMessage(code));
    return;
  }
  auto* w = plat::Get<frm_xgsp>();
  w->Fill(goods);
  w->ShowModal();
}

void frm_spsz::Com_scsp_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = SelectedRow(g, QStringLiteral("请选中要删除的商品"));
  if (row < 0) return;
  // The caution comes before the confirmation; declining leaves both the database and the grid as
  // they were.
  plat::MsgBox(QStringLiteral("为保持数据统一,请谨慎删除"));
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  // The code is read from the selected grid row, so the goods deleted is the one listed there.
  const QString code = g->TextMatrix(row, ColCode);
  bool deleted = false;
  if (!RunDb([&] { deleted = DeleteGoods(code); })) return;
  // The grid row goes only when DeleteGoods returns true; a failed or refused deletion leaves it
  // listed.
  if (deleted) g->RemoveItem(row);
}

void frm_spsz::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_spsz)
