#include "goods/frm_xgsp.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "goods/frm_kcgl.h"
#include "goods/frm_spsz.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/ui.h"
#include "platform/values.h"

frm_xgsp::frm_xgsp()
    : GoodsEditForm(QStringLiteral("frm_xgsp"), QStringLiteral("会员价："),
                    QStringLiteral("提成扣成本")) {
  setCaption(QStringLiteral("修改商品"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("库存管理"));
  Label2 = plat::make<plat::Label>(
      this, "Label2",
      QStringLiteral("如果商品已经销售,为了以后查询,编码和名称不允许修改,如果没有销售过此商品,"
                     "可删除重新添加"));
  Label2->setStyleSheet(QStringLiteral("color: red"));
  Label2->setWordWrap(true);
  Tex_spbm->setEnabled(false);
  Tex_spmc->setEnabled(false);
  Tex_kcl->setEnabled(false);  // changed only through the stock window
  QGridLayout* f = fieldsLayout();
  f->addWidget(Command1, f->rowCount() - 1, 3);
  if (auto* v = qobject_cast<QVBoxLayout*>(layout())) v->insertWidget(0, Label2);

  connect(Check_kc, &plat::CheckBox::Click, this, &frm_xgsp::Check_kc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_xgsp::Command1_Click);
  connect(Com_baocun, &plat::CommandButton::Click, this, &frm_xgsp::Com_baocun_Click);
  connect(Com_quxiao, &plat::CommandButton::Click, this, &frm_xgsp::Com_quxiao_Click);
}

void frm_xgsp::Form_Load() {
  Command1->setEnabled(false);
  RunDb([this] {
    OpenDatabase();
    LoadCategories(QStringLiteral("select xmlb from tbxmlb order by rowid"));
  });
}

void frm_xgsp::Check_kc_Click() { Command1->setEnabled(Check_kc->Value() != 0); }

void frm_xgsp::Fill(const db::Row& goods) {
  auto text = [&goods](const char* column) { return goods.text(QLatin1String(column)); };
  auto flag = [&goods](const char* column) { return goods.flag(QLatin1String(column)); };
  Tex_spbm->setText(text("spbm"));
  Tex_spmc->setText(text("spmc"));
  Combo1->setText(text("splb"));
  if (flag("yxdz")) Check_byxdz->setValue(1);
  for (const FigureBox& f : Figures()) ShowStoredFigure(f.box, f.name, goods, f.column);
  const QString mode = text("tcms");
  for (plat::OptionButton* o : {Opt_gdje, Opt_abl, Opt_sgsr})
    if (mode == o->Caption()) o->setValue(true);
  ShowHiddenFigure(Tex_ticheng, goods, QStringLiteral("ticheng"));
  ShowHiddenFigure(Tex_zticheng, goods, QStringLiteral("zticheng"));
  if (flag("kcb")) Check_kcb->setValue(1);
  if (flag("cykcsl")) Check_kc->setValue(1);
  if (text("jffs") == Option1->Caption())
    Option1->setValue(true);
  else
    Option2->setValue(true);
}

void frm_xgsp::Command1_Click() {
  // A goods stored with a code or name of blanks only has none, as the add
  // window refuses it: its journal rows would name no goods.
  if (Tex_spbm->Text().trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("请先输入商品编码"));
    return;
  }
  if (Tex_spmc->Text().trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("请先输入商品名称"));
    return;
  }
  plat::Get<frm_kcgl>()->ShowModal();
}

void frm_xgsp::Com_baocun_Click() {
  // Figures are stored as typed: one that its readers would find too large
  // to hold is named.
  if (!FiguresReadyToStore(this, Figures())) return;
  // A figure the operator left as loaded, and the hidden commission
  // figures, keep their stored values (Null as 0): one that could not be
  // loaded is named and refused, nothing written, until the operator types
  // a new one (the stock: counts it in the stock window).
  const std::vector<FigureBox> figures = Figures();
  GoodsChange change;
  // The code as stored (the box cannot be typed into): trimmed, a code an
  // older file stored with blanks about it, or of blanks only, would name
  // another goods or none.
  change.spbm = Tex_spbm->Text();
  change.spmc = Tex_spmc->Text().trimmed();
  change.goods = CollectGoods();
  change.kept = KeptColumns(figures);
  change.entries = PendingEntries;
  GoodsChangeResult r;
  if (!RunDb([&] {
        OpenDatabase();
        r = SaveGoodsChange(change);
      }))
    return;  // nothing written; the window keeps its entries
  if (r.outcome == GoodsChangeOutcome::NoGoods) {
    plat::Warn(NoGoodsMessage(change.spbm));
    return;
  }
  if (r.outcome == GoodsChangeOutcome::ForeignFigure) {
    plat::Warn(StoredFigureRefusal(figures, r.figure));
    return;
  }
  PendingEntries.clear();
  plat::Inform(QStringLiteral("修改成功"));
  Unload();
  if (auto* list = plat::Find<frm_spsz>()) RunDb([list] { list->ReloadAll(); });
}

void frm_xgsp::Com_quxiao_Click() { Unload(); }

STATIONPOS_FORM(frm_xgsp)
