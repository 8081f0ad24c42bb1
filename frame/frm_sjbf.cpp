/*
 * Backs the database up to a file. 选择路径 proposes a date-based name through a save dialog, and 备份
 * copies the database there and then closes the window.
 */
#include "frame/frm_sjbf.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>

#include "frame/backup.h"
#include "frame/paths.h"
#include "platform/values.h"
#include "platform/ui.h"

frm_sjbf::frm_sjbf() : plat::Form(QStringLiteral("frm_sjbf"), Placement::TopLevel) {
  setCaption(QStringLiteral("数据备份"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("备份文件"));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Text1->setMinimumWidth(320);
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("选择路径"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("备份"));
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(Text1, 0, 1);
  g->addWidget(Command2, 0, 2);
  g->addWidget(Command1, 1, 2);
  connect(Command2, &plat::CommandButton::Click, this, &frm_sjbf::Command2_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_sjbf::Command1_Click);
}

QString frm_sjbf::ProposedName(const QDate& day) {
  return QString::number(day.year()) + QString::number(day.month()) + QString::number(day.day()) +
         QStringLiteral(".mdb");
}

void frm_sjbf::Command2_Click() {
  const QString name = ProposedName(Today());
  // The dialog starts in the program folder, where a bare name also lands.
  const QString chosen = plat::SaveFileDialog(QStringLiteral("数据备份"), QDir(ProgramFolder()).filePath(name),
                                              QStringLiteral("备份文件(*.mdb)"));
  // A cancelled dialog returns empty text, so the bare proposed name is used instead.
  Text1->setText(chosen.isEmpty() ? name : chosen);
}

void frm_sjbf::Command1_Click() {
  // Copies from BackupSourcePath to whatever Text1 holds, typed or chosen; the window closes once
  // the call returns.
  BackupDatabase(BackupSourcePath(), Text1->Text());
  Unload();
}

STATIONPOS_FORM(frm_sjbf)
