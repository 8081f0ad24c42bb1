/*
 * Edits an existing card level. The constructor adds a red note and disables the code and name
 * boxes. Fill copies a level row into the boxes and options. Com_bc_Click checks the figures and
 * collects the level. Inside a database run it then updates the level found by the shown code,
 * passing the columns left as loaded. It reports the outcome, and on success it closes and refills
 * the list's grid.
 */
#include "members/frm_xghyjb.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/discount.h"
#include "members/frm_hyksz.h"
#include "platform/ui.h"

frm_xghyjb::frm_xghyjb() : LevelWindow(QStringLiteral("frm_xghyjb"), QStringLiteral("修改会员级别"), true) {
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("级别编码和级别名称不能修改"));
  Label4->setStyleSheet(QStringLiteral("color: red;"));
  Com_bc = plat::make<plat::CommandButton>(this, "Com_bc", QStringLiteral("确定"));
  // The update finds the level by the code in Tex_jbbm, so these boxes must keep what Fill put
  // there.
  Tex_jbbm->setEnabled(false);
  Tex_jbmc->setEnabled(false);
  finishLayout(Label4, Com_bc);
  connect(Com_bc, &plat::CommandButton::Click, this, &frm_xghyjb::Com_bc_Click);
}

void frm_xghyjb::Form_Load() {
  Opt_gdzs->setValue(true);
  ListGoodsItems();
}

void frm_xghyjb::Fill(const db::Row& level) {
  auto text = [&level](const char* column) { return level.text(QLatin1String(column)); };
  auto tick = [&level](plat::CheckBox* box, const char* column) {
    // A set flag ticks the box, but a clear flag leaves it untouched. Fill never unticks a box.
    if (level.flag(QLatin1String(column))) box->setValue(1);
  };
  Tex_jbbm->setText(text("jbbm"));
  Tex_jbmc->setText(text("jnmc"));
  const QString zsfs = text("zsfs");
  // The option whose caption equals the stored zsfs text is chosen. If no caption matches, this
  // loop chooses nothing.
  for (plat::OptionButton* o : {Opt_gdzs, Opt_abl, Opt_sgsr})
    if (zsfs == o->Caption()) o->setValue(true);
  for (const FigureBox& f : Figures())
    ShowStoredFigure(f.box, f.name, level, f.column, f.box == Tex_zhekou ? QStringLiteral("100") : QString());
  for (const auto& [box, column] : {std::pair{Tex_czcs, "czcs"}, std::pair{Tex_zscs, "zscs"},
                                    std::pair{Tex_gkje, "gkje"}, std::pair{Tex_mrxc, "mrxc"}})
    ShowHiddenFigure(box, level, QLatin1String(column));
  Combo1->setText(text("dyxm"));
  tick(Check1, "qiyong");
  (text("tcfs1") == Opt_gdje1->Caption() ? Opt_gdje1 : Opt_abl1)->setValue(true);
  (text("tcfs2") == Opt_gdje2->Caption() ? Opt_gdje2 : Opt_abl2)->setValue(true);
  tick(Check_bxcs, "bxcs");
  tick(Check_ahyj, "ahyj");
}

void frm_xghyjb::Com_bc_Click() {
  if (!FiguresReadyToSave()) return;
  const LevelRecord level = CollectLevel();
  // The level is found by its code as the list showed it. A figure the
  // operator left as loaded is kept: one that could not be loaded is named
  // and refused until the operator types a new one.
  const QString code = Tex_jbbm->Text();
  // The same figure list feeds both KeptColumns and the refusal message, so the figure named in
  // r.figure is looked up among the boxes that were sent.
  const std::vector<FigureBox> figures = Figures();
  LevelUpdateResult r;
  if (!RunDb([&] {
        OpenDatabase();
        r = UpdateLevel(code, level, KeptColumns(figures));
      }))
    return;
  if (r.outcome == LevelUpdateOutcome::ForeignFigure) {
    plat::Warn(StoredFigureRefusal(figures, r.figure));
    return;
  }
  if (r.outcome == LevelUpdateOutcome::NoLevel) {
    plat::Warn(NoLevelMessage(code));
    return;
  }
  // Typed, or left as an older program stored it (the box shows it).
  if (r.outcome == LevelUpdateOutcome::DiscountOutOfRange) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  plat::Inform(QStringLiteral("修改成功"));
  Unload();
  // The grid is refilled from the database after the window unloads. The RunDb result is not
  // checked here.
  if (auto* list = plat::Find<frm_hyksz>()) RunDb([list] { list->FillGrid(); });
}

STATIONPOS_FORM(frm_xghyjb)
