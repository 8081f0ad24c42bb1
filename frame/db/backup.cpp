#include "frame/db/backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "frame/db/database.h"

namespace db {

namespace {
BackupOutcome Fail(int code, const QString& message) { return {false, code, message}; }

QString ErrorOf(sqlite3* h) {
  if (!h) return QStringLiteral("out of memory");
  return FailureReason(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
}

// A copy in the making is written to "<target>.XXXXXX.backup-part" (SQLite
// may add "-journal" to it); the name tells the program's own temporaries
// from any other file in the folder.
const QString kPartSuffix = QStringLiteral(".backup-part");

// Runs a statement on the copy; for a query, the first column of the first row.
int Exec(sqlite3* h, const char* sql, QString* firstValue = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && firstValue)
    *firstValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  while (rc == SQLITE_ROW) rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Syncs a folder, so that the names in it last changed are on the disk.
// Returns 0, or the errno of a failed sync. A folder that cannot be opened
// for it, or a file system that syncs no folder (EINVAL), passes as SQLite
// lets them pass.
int SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return err;
}

struct Handle {
  sqlite3* h = nullptr;
  bool owned = true;
  ~Handle() {
    if (h && owned) sqlite3_close_v2(h);
  }
};
}  // namespace

int RemoveLeftoverParts(const QString& folder, const QDateTime& before) {
  int removed = 0;
  QDir dir(folder);
  const QStringList names =
      dir.entryList({QLatin1Char('*') + kPartSuffix, QLatin1Char('*') + kPartSuffix + QStringLiteral("-*")},
                    QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QFileInfo f(dir.filePath(name));
    if (f.lastModified() < before && QFile::remove(f.absoluteFilePath())) ++removed;
  }
  return removed;
}

bool SameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  return !ca.isEmpty() && ca == cb;
}

BackupOutcome BackupDatabaseFile(const QString& sourcePath, const QString& targetPath, sqlite3* live) {
  const QDateTime started = QDateTime::currentDateTime();
  if (targetPath.trimmed().isEmpty()) return Fail(SQLITE_CANTOPEN, QStringLiteral("没有指定备份文件"));
  const QFileInfo target(targetPath);
  if (target.isDir()) return Fail(SQLITE_CANTOPEN, QStringLiteral("备份文件不能是文件夹：%1").arg(targetPath));
  // An earlier copy made read-only is kept as it is: the rename below would
  // replace it whatever its mode (and root may write any file).
  if (target.exists() && (!(target.permissions() & QFileDevice::WriteOwner) || !target.isWritable()))
    return Fail(SQLITE_READONLY,
                QStringLiteral("备份文件 %1 是只读的，不能覆盖").arg(QDir::toNativeSeparators(targetPath)));
  QString livePath;
  if (live) livePath = QString::fromUtf8(sqlite3_db_filename(live, "main"));
  if (SameFile(sourcePath, targetPath) || (!livePath.isEmpty() && SameFile(livePath, targetPath)))
    return Fail(SQLITE_MISUSE, QStringLiteral("不能备份到正在使用的数据库文件"));
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const QString base = livePath.isEmpty() ? sourcePath : livePath;
    if (SameFile(base + QLatin1String(side), targetPath))
      return Fail(SQLITE_MISUSE, QStringLiteral("不能备份到正在使用的数据库文件"));
  }

  Handle from;
  if (live) {
    from.h = live;
    from.owned = false;
  } else {
    if (!QFileInfo(sourcePath).isFile())
      return Fail(SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件：%1").arg(sourcePath));
    const int rc = sqlite3_open_v2(QFile::encodeName(sourcePath).constData(), &from.h, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, ErrorOf(from.h));
  }

  // Temporaries left by a copy that was killed midway go first; a copy
  // running now elsewhere keeps writing its own and so stays newer.
  RemoveLeftoverParts(target.absolutePath(), started);

  // The copy goes into a new file beside the target first.
  QString part;
  {
    QTemporaryFile tmp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX") + kPartSuffix));
    tmp.setAutoRemove(false);
    if (!tmp.open())
      return Fail(SQLITE_CANTOPEN, QStringLiteral("无法写入 %1：%2").arg(targetPath, tmp.errorString()));
    part = tmp.fileName();
  }
  auto discard = [&part] {
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-wal"));
    QFile::remove(part + QStringLiteral("-shm"));
    QFile::remove(part + QStringLiteral("-journal"));
  };

  {
    Handle to;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &to.h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
      const BackupOutcome out = Fail(rc, ErrorOf(to.h));
      sqlite3_close_v2(to.h);
      to.h = nullptr;
      discard();
      return out;
    }
    sqlite3_backup* b = sqlite3_backup_init(to.h, "main", from.h, "main");
    if (!b) {
      const BackupOutcome out = Fail(sqlite3_errcode(to.h), ErrorOf(to.h));
      sqlite3_close_v2(to.h);
      to.h = nullptr;
      discard();
      return out;
    }
    int tries = 0;
    do {
      rc = sqlite3_backup_step(b, -1);
      if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++tries < 250);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
      // The copy's own reason: finishing leaves it on the copy's connection;
      // the source's connection would only say "not an error".
      const int code = rc == SQLITE_OK ? SQLITE_ERROR : rc;
      const QString msg = sqlite3_errcode(to.h) != SQLITE_OK
                              ? ErrorOf(to.h)
                              : FailureReason(code, QString::fromUtf8(sqlite3_errstr(code)));
      sqlite3_close_v2(to.h);
      to.h = nullptr;
      discard();
      return Fail(code, msg);
    }
    // A copy stands on its own (no write-ahead log beside it) and must open
    // as a sound database before it may replace an earlier backup.
    QString check;
    rc = Exec(to.h, "PRAGMA journal_mode=DELETE");
    if (rc == SQLITE_OK) rc = Exec(to.h, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK || check != QLatin1String("ok")) {
      const BackupOutcome out =
          Fail(rc == SQLITE_OK ? SQLITE_CORRUPT : rc, rc == SQLITE_OK ? check : ErrorOf(to.h));
      sqlite3_close_v2(to.h);
      to.h = nullptr;
      discard();
      return out;
    }
    rc = sqlite3_close(to.h);
    to.h = nullptr;
    if (rc != SQLITE_OK) {
      discard();
      return Fail(rc, FailureReason(rc, QString::fromUtf8(sqlite3_errstr(rc))));
    }
  }

  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
                          std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).toStdString()), ec);
  if (ec) {
    discard();
    return Fail(ec.value(), QString::fromLocal8Bit(ec.message().c_str()));
  }
  // The copy's contents reached the disk when SQLite committed them; its new
  // name reaches it only with the folder. Without that, a power cut right
  // after the copy was reported made could bring the earlier copy back
  // under the name.
  if (const int err = SyncFolder(target.absolutePath()))
    return Fail(err, QStringLiteral("备份文件 %1 没能写入磁盘：%2")
                         .arg(QDir::toNativeSeparators(targetPath),
                              QString::fromLocal8Bit(std::generic_category().message(err).c_str())));
  return {true, 0, QString()};
}

}  // namespace db
