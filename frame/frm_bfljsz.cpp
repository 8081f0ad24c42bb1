/*
 * Edits the backup folder setting. Each activation reloads the stored folder into the box, and the
 * button stores the typed text and closes the window only when storing succeeds.
 */
#include "frame/frm_bfljsz.h"

#include <QGridLayout>

#include "frame/backup.h"
#include "platform/ui.h"

frm_bfljsz::frm_bfljsz() : plat::Form(QStringLiteral("frm_bfljsz")) {
  setCaption(QStringLiteral("备份路径设置"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("备份路径"));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Text1->setMinimumWidth(320);
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("保存路径"));
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Command1, 1, 1, Qt::AlignRight);
  connect(Command1, &plat::CommandButton::Click, this, &frm_bfljsz::Command1_Click);
}

void frm_bfljsz::Form_Activate() { Text1->setText(BackupFolderSetting()); }

void frm_bfljsz::Command1_Click() {
  // On failure the window stays open with the typed path, so the operator can try again.
  if (!StoreBackupFolderSetting(Text1->Text())) {
    plat::MsgBox(QStringLiteral("保存失败"));
    return;
  }
  Unload();
}

STATIONPOS_FORM(frm_bfljsz)
