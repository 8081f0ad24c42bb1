#pragma once
// Copies of the database file through SQLite's online backup.
#include <QDateTime>
#include <QString>

struct sqlite3;

namespace db {

struct BackupOutcome {
  bool ok = false;
  int code = 0;     // SQLite result code or errno of the failure, 0 on success
  QString message;  // what went wrong, empty on success
};

// Writes a copy of a database to targetPath. The source is `live` (an open
// connection, which stays usable and may be in WAL mode) or, when live is
// null, the file sourcePath opened read-only. The copy is written into a
// temporary file beside the target (named so that a later copy recognises
// and removes it when this one is killed midway), checked to open as a sound database,
// switched to a plain rollback journal, and only then renamed onto the
// target, so a failed copy never destroys an earlier backup and a copy is
// never torn. The target's folder is synced after the rename: a copy
// reported made stays under its name through a power cut (a failed sync
// is reported as the copy's failure, the new copy then already under the
// name). Refuses, changing nothing, a target that is the source file
// itself, a missing source, and an existing target that is read-only (no
// write permission for its owner, or none for this process); never throws.
BackupOutcome BackupDatabaseFile(const QString& sourcePath, const QString& targetPath, sqlite3* live = nullptr);

// Removes from `folder` the temporaries of copies (made by
// BackupDatabaseFile) that were last written before `before`: what a copy
// killed midway leaves behind. Other files stay. Returns how many went.
// BackupDatabaseFile does this itself before each copy.
int RemoveLeftoverParts(const QString& folder, const QDateTime& before);

// True when both paths name the same file (after resolving links); false
// when either does not exist.
bool SameFile(const QString& a, const QString& b);

}  // namespace db
