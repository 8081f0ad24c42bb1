#include "goods/frm_tjsp.h"

#include "frame/db/database.h"
#include "goods/frm_spsz.h"
#include "frame/form_support.h"
#include "frame/money_box.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "platform/values.h"

frm_tjsp::frm_tjsp()
    : GoodsEditForm(QStringLiteral("frm_tjsp"), QStringLiteral("统一会员价："),
                    QStringLiteral("扣成本")) {
  setCaption(QStringLiteral("添加商品"));
  connect(Com_baocun, &plat::CommandButton::Click, this, &frm_tjsp::Com_baocun_Click);
  connect(Com_quxiao, &plat::CommandButton::Click, this, &frm_tjsp::Com_quxiao_Click);
}

void frm_tjsp::Form_Load() {
  RunDb([this] {
    OpenDatabase();
    LoadCategories(QStringLiteral("select * from tbxmlb order by rowid"));
  });
}

void frm_tjsp::Com_baocun_Click() {
  // The figures are checked as typed: one that its readers would find too
  // large to hold is named and stays in its box as typed, the opening stock
  // too (checked as it is read back, to the hundredth). Only then is the
  // opening stock kept to the hundredth, rounded once: the row and the list
  // take that figure; the others are stored as typed.
  if (!FiguresReadyToStore(this, Figures())) return;
  RoundHeldFigure(Tex_kcl, Hundredths);
  // Code and name are stored trimmed: one of blanks only (a full-width
  // blank too) is no code or name, refused as an empty one.
  const QString code = Tex_spbm->Text().trimmed();
  const QString name = Tex_spmc->Text().trimmed();
  if (code.isEmpty()) {
    plat::Warn(QStringLiteral("商品编码不能为空"));
    return;
  }
  if (name.isEmpty()) {
    plat::Warn(QStringLiteral("商品名称不能为空"));
    return;
  }
  bool exists = false;
  const bool ok = RunDb([&] {
    OpenDatabase();
    exists = DbConnection()
                 .queryOne(QStringLiteral("select spbm from tbspmc where spbm = ? or spmc = ?"),
                           {code, name})
                 .size() > 0;
    if (exists) return;
    std::vector<ColumnValue> values{{QStringLiteral("spbm"), code}, {QStringLiteral("spmc"), name}};
    for (const ColumnValue& v : GoodsColumns(CollectGoods())) values.push_back(v);
    InsertColumns(DbConnection(), QStringLiteral("tbspmc"), values);
  });
  if (!ok) return;
  if (exists) {
    plat::Warn(QStringLiteral("商品已经存在"));
    return;
  }
  plat::Inform(QStringLiteral("添加成功"));

  // The list shows the new item as its last row, with the texts as typed.
  if (auto* list = plat::Find<frm_spsz>()) {
    plat::Grid* g = list->VSFlexGrid1;
    g->AddItem(QString());
    const int r = g->Rows() - 1;
    auto tick = [&](int col, plat::CheckBox* box) {
      if (box->Value()) g->setCellChecked(r, col, plat::Grid::Checked);
    };
    g->setTextMatrix(r, frm_spsz::ColCode, code);
    g->setTextMatrix(r, frm_spsz::ColName, name);
    g->setTextMatrix(r, frm_spsz::ColCategory, Combo1->Text().trimmed());
    tick(frm_spsz::ColNoDiscount, Check_byxdz);
    g->setTextMatrix(r, frm_spsz::ColPrice, Tex_cksj->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColMemberPrice, Tex_hyj->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColStock, Tex_kcl->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColPointsRate, Tex_jfl->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColRebateRate, Tex_zcl->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColCommissionMode, Tcms());
    g->setTextMatrix(r, frm_spsz::ColCommission, Tex_ticheng->Text().trimmed());
    tick(frm_spsz::ColOnMargin, Check_kcb);
    tick(frm_spsz::ColInStock, Check_kc);
    g->setTextMatrix(r, frm_spsz::ColCost, Tex_cbj->Text().trimmed());
    g->setTextMatrix(r, frm_spsz::ColPointsBasis, Jffs());
  }
  Unload();
}

void frm_tjsp::Com_quxiao_Click() { Unload(); }

STATIONPOS_FORM(frm_tjsp)
