/*
 * Lists the card levels of tblev in a grid and drives their upkeep: 添加 opens frm_tjhyk, 修改 reads
 * the selected level again by its code and hands that row to frm_xghyjb, and 删除 asks DeleteLevel
 * to remove the level named on the selected row. The grid row goes only when the level was not in
 * use. Form_Load sets the titles and column types before FillGrid runs, because FillGrid writes
 * each field by column position.
 */
#include "members/frm_hyksz.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/frm_tjhyk.h"
#include "members/frm_xghyjb.h"
#include "members/levels.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {

// Grid columns holding flag fields; FillGrid passes them in AppendRecordRow's second list and they
// show as check boxes, not text.
constexpr int kQiyong = 14;
constexpr int kBxcs = 20;
constexpr int kAhyj = 21;

}  // namespace

frm_hyksz::frm_hyksz() : plat::Form(QStringLiteral("frm_hyksz")) {
  setCaption(QStringLiteral("会员卡设置"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Com_tianjia = plat::make<plat::CommandButton>(this, "Com_tianjia", QStringLiteral("添加"));
  Com_xiugai = plat::make<plat::CommandButton>(this, "Com_xiugai", QStringLiteral("修改"));
  Com_shanchu = plat::make<plat::CommandButton>(this, "Com_shanchu", QStringLiteral("删除"));
  Com_gb = plat::make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(VSFlexGrid1);
  v->addLayout(ButtonRow({Com_tianjia, Com_xiugai, Com_shanchu, Com_gb}));
  resize(900, 480);
  connect(Com_tianjia, &plat::CommandButton::Click, this, &frm_hyksz::Com_tianjia_Click);
  connect(Com_xiugai, &plat::CommandButton::Click, this, &frm_hyksz::Com_xiugai_Click);
  connect(Com_shanchu, &plat::CommandButton::Click, this, &frm_hyksz::Com_shanchu_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_hyksz::Com_gb_Click);
}

void frm_hyksz::Form_Load() {
  plat::Grid* g = VSFlexGrid1;
  plat::listframe::SetupGrid(
      g, {QStringLiteral("级别编码"), QStringLiteral("级别名称"), QStringLiteral("赠送方式"),
          QStringLiteral("充值金额"), QStringLiteral("赠送金额"), QStringLiteral("赠送比例"),
          QStringLiteral("折扣"),     QStringLiteral("购卡金额"), QStringLiteral("购卡次数"),
          QStringLiteral("赠送次数"), QStringLiteral("有效天数"), QStringLiteral("次卡项目"),
          QStringLiteral("奖励积分"), QStringLiteral("优惠转存"), QStringLiteral("转存率"),
          QStringLiteral("售卡提成"), QStringLiteral("提成方式"), QStringLiteral("充值提成"),
          QStringLiteral("提成方式"), QStringLiteral("不限次数"), QStringLiteral("按会员价"),
          QStringLiteral("每日限次")});
  // These columns still receive values from FillGrid but are not shown.
  for (int c : {8, 9, 10, 12, 20, 22}) g->setColHidden(c, true);
  for (int c : {kQiyong, kBxcs, kAhyj}) g->setColDataType(c, plat::Grid::ColumnType::Boolean);
  RunDb([this] {
    OpenDatabase();
    FillGrid();
  });
}

void frm_hyksz::FillGrid() {
  plat::Grid* g = VSFlexGrid1;
  g->setRows(1);
  // Each pair maps a grid column to a tblev field, and rows come in rowid order. Column 14 is
  // absent from the text pairs because it is filled from the qiyong flag.
  for (const db::Row& r : DbConnection().query(QStringLiteral("select * from tblev order by rowid")))
    AppendRecordRow(g,
                    r,
                    {{1, "jbbm"},  {2, "jnmc"},  {3, "zsfs"},   {4, "czje"},   {5, "zsje"},  {6, "zsbl"},
                     {7, "zhekou"}, {8, "gkje"},  {9, "czcs"},   {10, "zscs"},  {11, "yxts"}, {12, "dyxm"},
                     {13, "jljf"},  {15, "zcl"},  {16, "sktc"},  {17, "tcfs1"}, {18, "cztc"}, {19, "tcfs2"},
                     {22, "mrxc"}},
                    {{kQiyong, "qiyong"}, {kBxcs, "bxcs"}, {kAhyj, "ahyj"}});
}

void frm_hyksz::Com_tianjia_Click() { plat::Get<frm_tjhyk>()->ShowModal(); }

void frm_hyksz::Com_xiugai_Click() {
  plat::Grid* g = VSFlexGrid1;
  // A negative row means no data row is selected; SelectedRow is given the message to show in that
  // case.
  const int row = SelectedRow(g, QStringLiteral("请选中要修改的会员级别"));
  if (row < 0) return;
  // The window shows the level as stored now, read by the listed code: the
  // list's texts show a figure no posting could have stored as 0 or as a
  // text its box refuses.
  const QString code = g->TextMatrix(row, 1);
  db::Row level;
  if (!RunDb([&] { level = ReadLevel(code); })) return;
  // The level may be gone since the list was filled; the empty row is reported with its code.
  if (level.size() == 0) {
    plat::Warn(NoLevelMessage(code));
    return;
  }
  // The modify window is filled with the fresh row before it is shown modally.
  auto* w = plat::Get<frm_xghyjb>();
  w->Fill(level);
  w->ShowModal();
}

void frm_hyksz::Com_shanchu_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = SelectedRow(g, QStringLiteral("请选中要删除的会员级别"));
  if (row < 0) return;
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  // Deletion goes by column 2, the level name (jnmc), not by the code.
  const QString name = g->TextMatrix(row, 2);
  // This value is read only after RunDb succeeded, and DeleteLevel assigns it.
  LevelDeleteResult result = LevelDeleteResult::InUse;
  if (!RunDb([&] { result = DeleteLevel(name); })) return;
  if (result == LevelDeleteResult::InUse) {
    plat::Warn(QStringLiteral("此会员级别已经被使用,不能删除"));
    return;
  }
  // Only this grid row goes; the list is not refilled, so the other rows stay where they are.
  g->RemoveItem(row);
}

void frm_hyksz::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_hyksz)
