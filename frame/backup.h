#pragma once
// Database backups: the shared copy procedure with its messages, the backup
// folder setting in pz.ini and the copy made when the program exits.
#include <QString>

// Copies the database file SourcePath to TargetPath and tells the operator
// the outcome: "备份数据成功!" (information, "提示") or "数据备份失败！  "
// followed by the error number and description (no icon). A relative
// target resolves against the program folder. While the program's
// connection has SourcePath open the copy is taken from that connection
// (online backup), so it holds everything committed. The target may not be
// the database file itself. Returns true on success.
bool BackupDatabase(const QString& SourcePath, const QString& TargetPath);

// <program folder>/data/Mubase.mdb, the source of every backup.
QString BackupSourcePath();

// The backup folder of pz.ini ("配置信息" / "备份路径"), trimmed; read whole
// (up to 1023 bytes), since a cut path would send the copy elsewhere.
QString BackupFolderSetting();
bool StoreBackupFolderSetting(const QString& folder);

// The copy at exit, after the connection is closed: nothing when no folder
// is configured; otherwise creates the folder when missing (one level) and
// copies the database to <folder>/Mubase.mdb. A folder that cannot be
// created is reported as the error number followed by its description.
void ExitBackup(const QString& folderText);
