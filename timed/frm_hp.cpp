/*
 * Runs the plate-change window: Form_Load offers free plates as targets, then Command1_Click
 * checks both plates, calls opentable::ChangePlate inside a database run and, when the bill moved,
 * has any open frm_ktxf relist its plates and clear its lines before closing.
 */
#include "timed/frm_hp.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/ui.h"
#include "timed/frm_ktxf.h"
#include "timed/opentable_records.h"

frm_hp::frm_hp() : plat::Form(QStringLiteral("frm_hp"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("换牌"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("需要转出的牌号"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("需要转入的牌号"));
  Combo2 = make<plat::ComboBox>(this, "Combo2", false);
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("换牌"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("取消"));
  Combo1->setEnabled(false);
  Combo1->setMinimumWidth(140);
  Combo2->setMinimumWidth(140);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Label1, Combo1);
  AddLabelled(g, 1, 0, Label2, Combo2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Command1, Command2}));

  connect(Command1, &plat::CommandButton::Click, this, &frm_hp::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_hp::Command2_Click);
}

void frm_hp::Form_Load() {
  RunDb([this] {
    // Filled once at load, so a plate freed while the window is open is not offered, though it can
    // still be typed.
    for (const db::Row& r : opentable::PlatesInState(opentable::kFree))
      Combo2->AddItem(r.text(QStringLiteral("ph")).trimmed());
  });
  // Starts with no target chosen, so Command1_Click sees an empty target until one is picked or
  // typed.
  Combo2->setText(QString());
}

void frm_hp::Command1_Click() {
  const QString source = Combo1->Text();
  const QString target = Combo2->Text().trimmed();
  if (source.trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("请选择要转出的牌号"));
    Unload();
    return;
  }
  if (target.isEmpty()) {
    plat::Warn(QStringLiteral("请选择要转入的牌号"));
    Unload();
    return;
  }
  // Overwritten by the database run whenever that run succeeds, since a failed run returns first.
  opentable::ChangeOutcome outcome = opentable::ChangeOutcome::NoSource;
  if (!RunDbOrWarn(QStringLiteral("换牌失败："), [&] { outcome = opentable::ChangePlate(source, target); })) return;
  // Other outcomes leave frm_ktxf untouched and just close this window.
  if (outcome == opentable::ChangeOutcome::Moved)
    if (auto* ktxf = plat::Find<frm_ktxf>()) {
      ktxf->ListPlates();
      ktxf->ClearLines();
    }
  Unload();
}

void frm_hp::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_hp)
