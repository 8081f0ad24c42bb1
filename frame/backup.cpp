/*
 * Makes database backups and tells the operator how they went. It also reads and writes the backup
 * folder in pz.ini and makes the copy taken at exit. Both the manual path and the exit path go
 * through BackupDatabase, which hands the copy to db::BackupDatabaseFile. When the program's open
 * connection is on the source file, its handle is passed along so the copy comes from that
 * connection.
 */
#include "frame/backup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "frame/db/backup.h"
#include "frame/db/database.h"
#include "frame/ini.h"
#include "frame/paths.h"
#include "platform/ui.h"

namespace {
// A folder text as typed: either separator, relative to the program folder.
QString NormalisedPath(const QString& text) {
  // Trimming comes before the separator swap and the relative check, so " bak\day " ends up as
  // "<program folder>/bak/day" after cleanPath.
  QString p = text.trimmed();
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(p).isRelative()) p = QDir(ProgramFolder()).filePath(p);
  return QDir::cleanPath(p);
}

struct WaitCursor {
  WaitCursor() {
    // The qApp checks let the cursor guard run without an application object, where it does
    // nothing.
    if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qApp) QApplication::restoreOverrideCursor();
  }
};
}  // namespace

QString BackupSourcePath() { return ProgramPath(QStringLiteral("data/Mubase.mdb")); }

bool BackupDatabase(const QString& SourcePath, const QString& TargetPath) {
  db::BackupOutcome out;
  {
    // The guard sits in its own block, so the wait cursor is restored before either message box
    // appears.
    WaitCursor wait;
    // A blank target is passed as an empty string rather than normalised, because
    // NormalisedPath("") would resolve to the program folder itself.
    const QString target = TargetPath.trimmed().isEmpty() ? QString() : NormalisedPath(TargetPath);
    sqlite3* live = nullptr;
    // The live handle is passed only when the open connection is on the same file as SourcePath.
    // Any other source is copied without it.
    if (DbIsOpen() && db::SameFile(SourcePath, DbConnection().path())) live = DbConnection().handle();
    out = db::BackupDatabaseFile(SourcePath, target, live);
  }
  if (out.ok) {
    plat::Inform(QStringLiteral("备份数据成功!"));
    return true;
  }
  // The error code and description follow the fixed text directly, with no separator between the
  // code and the description.
  plat::MsgBox(QStringLiteral("数据备份失败！  ") + QString::number(out.code) + out.message);
  return false;
}

QString BackupFolderSetting() {
  // The ini file is selected before every read and write, so the call does not depend on whatever
  // file was selected last.
  SelectIniFile(ProgramPath(QStringLiteral("pz.ini")));
  // Read whole: a folder cut short would take the copy to another folder.
  return ReadIni(QStringLiteral("配置信息"), QStringLiteral("备份路径"), kWholeValue).trimmed();
}

bool StoreBackupFolderSetting(const QString& folder) {
  SelectIniFile(ProgramPath(QStringLiteral("pz.ini")));
  return WriteIni(QStringLiteral("配置信息"), QStringLiteral("备份路径"), folder.trimmed());
}

void ExitBackup(const QString& folderText) {
  if (folderText.trimmed().isEmpty()) return;
  const QString folder = NormalisedPath(folderText);
  // An existing folder is accepted as it is. QDir::mkdir creates only the last level, so a missing
  // parent folder makes this fail.
  if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
    // "76" fills the error-number position, in the same code-then-text shape as BackupDatabase's
    // failure message.
    plat::MsgBox(QStringLiteral("76") + QStringLiteral("无法创建备份文件夹：") + folder);
    return;
  }
  // The copy always lands under the fixed name Mubase.mdb in the folder, so each exit overwrites
  // the previous exit copy.
  BackupDatabase(BackupSourcePath(), QDir(folder).filePath(QStringLiteral("Mubase.mdb")));
}
