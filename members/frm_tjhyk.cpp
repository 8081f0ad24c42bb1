/*
 * Adds one card level. The constructor builds the shared level window with a 确定 button. Form_Load
 * presets the option choices and a discount of 100, then lists the goods items. The click checks
 * the code, the name and the figures, collects the level once, and adds it inside a database run.
 * After an add that succeeded, it appends a row to the open level list's grid from the typed boxes
 * and the collected record, then closes the window.
 */
#include "members/frm_tjhyk.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/discount.h"
#include "members/frm_hyksz.h"
#include "platform/grid.h"
#include "platform/ui.h"

frm_tjhyk::frm_tjhyk() : LevelWindow(QStringLiteral("frm_tjhyk"), QStringLiteral("添加会员级别"), false) {
  Com_queding = plat::make<plat::CommandButton>(this, "Com_queding", QStringLiteral("确定"));
  finishLayout(nullptr, Com_queding);
  connect(Com_queding, &plat::CommandButton::Click, this, &frm_tjhyk::Com_queding_Click);
}

void frm_tjhyk::Form_Load() {
  Opt_sgsr->setValue(true);
  Opt_abl1->setValue(true);
  Opt_abl2->setValue(true);
  Tex_zhekou->setText(QStringLiteral("100"));
  ListGoodsItems();
}

void frm_tjhyk::Com_queding_Click() {
  if (Tex_jbbm->Text().trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("级别编码不能为空"));
    return;
  }
  if (Tex_jbmc->Text().trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("级别名称不能为空"));
    return;
  }
  if (!FiguresReadyToSave()) return;
  const LevelRecord level = CollectLevel();
  // The starting value is read only after RunDb reports success. When RunDb returns false, the
  // click ends here without a message of its own.
  LevelAddResult result = LevelAddResult::Exists;
  if (!RunDb([&] {
        OpenDatabase();
        result = AddLevel(level);
      }))
    return;
  if (result == LevelAddResult::Exists) {
    plat::Warn(QStringLiteral("此会员级别已经存在,请重新输入"));
    return;
  }
  if (result == LevelAddResult::DiscountOutOfRange) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  plat::Inform(QStringLiteral("添加成功"));

  // The list shows the new level as typed until it is read again.
  if (auto* list = plat::Find<frm_hyksz>()) {
    plat::Grid* g = list->VSFlexGrid1;
    // AddItem appends an empty row, so Rows() - 1 is that new row. Column 0 is left as AddItem
    // made it.
    g->AddItem(QString());
    const int row = g->Rows() - 1;
    auto put = [&](int col, const QString& text) { g->setTextMatrix(row, col, text.trimmed()); };
    auto tick = [&](int col, plat::CheckBox* box) {
      // Only a box whose value is 1 ticks its cell. Any other value leaves the cell as the new row
      // had it.
      if (box->Value() == 1) g->setCellChecked(row, col, plat::Grid::Checked);
    };
    put(1, Tex_jbbm->Text());
    put(2, Tex_jbmc->Text());
    // The gift and commission modes come from the collected record rather than a box, because
    // option buttons choose them.
    put(3, level.zsfs);
    put(4, Tex_czje->Text());
    put(5, Tex_zsje->Text());
    put(6, Tex_zsbl->Text());
    put(7, Tex_zhekou->Text());
    put(8, Tex_gkje->Text());
    put(9, Tex_czcs->Text());
    put(10, Tex_zscs->Text());
    put(11, Tex_yxts->Text());
    put(12, Combo1->Text());
    put(13, Tex_jifen->Text());
    tick(14, Check1);
    put(15, Tex_zcl->Text());
    put(16, Tex_tc1->Text());
    put(17, level.tcfs1);
    put(18, Tex_tc2->Text());
    put(19, level.tcfs2);
    tick(20, Check_bxcs);
    tick(21, Check_ahyj);
    put(22, Tex_mrxc->Text());
  }
  // The list's row is written before Unload.
  Unload();
}

STATIONPOS_FORM(frm_tjhyk)
