// Copies of the database: the temporaries of a copy killed midway are
// removed by the next copy, a copy that fails says why, and a copy reported
// made is on the disk under its name.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "db_folder.h"
#include "frame/db/backup.h"

// ------------------------------------------------------------ the disk's log
// This test program's own rename, fsync and fdatasync stand in front of the
// system's for every caller (the program's library, SQLite): while a test
// listens they note what was renamed and which file or folder was synced,
// in order, then do what the system does.
namespace disklog {
struct Event {
  QString what;  // "rename" or "sync"
  QString path;  // the new name, or the file or folder synced
};
std::mutex guard;
bool listening = false;
std::vector<Event> events;

void Note(const QString& what, const QString& path) {
  std::lock_guard<std::mutex> lock(guard);
  if (listening) events.push_back({what, QFileInfo(path).absoluteFilePath()});
}
QString PathOf(int fd) {
  return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}
template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
}  // namespace disklog

extern "C" int rename(const char* from, const char* to) {
  static const auto real = disklog::Next<int (*)(const char*, const char*)>("rename");
  const int rc = real(from, to);
  if (rc == 0) disklog::Note(QStringLiteral("rename"), QFile::decodeName(to));
  return rc;
}
extern "C" int fsync(int fd) {
  static const auto real = disklog::Next<int (*)(int)>("fsync");
  const int rc = real(fd);
  if (rc == 0) disklog::Note(QStringLiteral("sync"), disklog::PathOf(fd));
  return rc;
}
extern "C" int fdatasync(int fd) {
  static const auto real = disklog::Next<int (*)(int)>("fdatasync");
  const int rc = real(fd);
  if (rc == 0) disklog::Note(QStringLiteral("sync"), disklog::PathOf(fd));
  return rc;
}

namespace {

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

class BackupPartsTest : public DbFolderTest {
protected:
  void SetUp() override {
    DbFolderTest::SetUp();
    OpenDatabase();
    // Enough pages that a copy takes many writes.
    for (int i = 0; i < 200; ++i)
      DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values (?)"),
                             {QString(1000, QLatin1Char('a' + i % 26)) + QString::number(i)});
    CloseDatabase();
    target_ = folder() + "/copies";
    QDir().mkpath(target_);
  }
  QString target_;
};

TEST_F(BackupPartsTest, ACopyKilledMidwayLeavesNothingAfterTheNextCopy) {
  for (int kill = 0; kill < 3; ++kill) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The system ends the process at its first write past 64 KB.
      const rlimit small{64 * 1024, 64 * 1024};
      ::setrlimit(RLIMIT_FSIZE, &small);
      std::signal(SIGXFSZ, SIG_DFL);
      db::BackupDatabaseFile(dbFile(), target_ + "/Mubase.mdb");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not killed";
  }
  ASSERT_FALSE(FilesIn(target_).isEmpty());  // what the killed copies left
  EXPECT_FALSE(QFileInfo::exists(target_ + "/Mubase.mdb"));
  // The next copy tells leftovers by a time older than its start, and file
  // times are compared to the millisecond: a copy started within the
  // millisecond of the last kill (a loaded machine) took the leftover for a
  // copy running beside it. The station's next copy comes later than that.
  QDateTime newest;
  for (const QString& name : FilesIn(target_))
    newest = std::max(newest, QFileInfo(target_ + "/" + name).lastModified());
  while (QDateTime::currentDateTime() <= newest) QThread::usleep(200);

  const db::BackupOutcome out = db::BackupDatabaseFile(dbFile(), target_ + "/Mubase.mdb");
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  EXPECT_EQ(FilesIn(target_), QStringList{"Mubase.mdb"});
}

TEST_F(BackupPartsTest, OnlyOwnTemporariesOlderThanTheCopyGo) {
  const QDateTime now = QDateTime::currentDateTime();
  struct Entry {
    const char* name;
    int ageSeconds;  // negative: written after the copy started
    bool stays;
  };
  const Entry entries[] = {
      {"Mubase.mdb.a1B2c3.backup-part", 3600, false},
      {"Mubase.mdb.a1B2c3.backup-part-journal", 3600, false},
      {"20261212.mdb.Zz9Yy8.backup-part", 60, false},
      {"Mubase.mdb.Qq1Ww2.backup-part", -60, true},  // a copy running elsewhere
      {"notes.backup-part.txt", 3600, true},
      {"Mubase.mdb.old", 3600, true},
  };
  for (const Entry& e : entries) {
    QFile f(target_ + "/" + e.name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    f.setFileTime(now.addSecs(-e.ageSeconds), QFileDevice::FileModificationTime);
  }
  const db::BackupOutcome out = db::BackupDatabaseFile(dbFile(), target_ + "/Mubase.mdb");
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  for (const Entry& e : entries) EXPECT_EQ(QFileInfo::exists(target_ + "/" + e.name), e.stays) << e.name;
  EXPECT_TRUE(QFileInfo::exists(target_ + "/Mubase.mdb"));
}

TEST_F(BackupPartsTest, ACopyThatCannotBeWrittenGivesTheCopysReason) {
  // An earlier backup that a failed copy must leave alone.
  ASSERT_TRUE(db::BackupDatabaseFile(dbFile(), target_ + "/Mubase.mdb").ok);
  QFile earlier(target_ + "/Mubase.mdb");
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray before = earlier.readAll();
  earlier.close();

  // Writes past 64 KB fail (as on a full disk) instead of ending the process.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{64 * 1024, old.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const db::BackupOutcome out = db::BackupDatabaseFile(dbFile(), target_ + "/Mubase.mdb");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(out.ok);
  EXPECT_TRUE((out.code & 0xff) == SQLITE_FULL || (out.code & 0xff) == SQLITE_IOERR) << out.code;
  EXPECT_FALSE(out.message.contains(QStringLiteral("not an error"))) << out.message.toStdString();
  EXPECT_TRUE(out.message.startsWith(QStringLiteral("磁盘空间已满")) || out.message.startsWith(QStringLiteral("磁盘读写错误")))
      << out.message.toStdString();
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), before);
  EXPECT_EQ(FilesIn(target_), QStringList{"Mubase.mdb"});
}

// A power cut right after "备份数据成功!" keeps the new copy: its new name
// reaches the disk (the folder is synced after the rename) before the copy
// is reported made, else the earlier copy could come back under the name.
TEST_F(BackupPartsTest, ACopyReportedMadeHasItsNameOnTheDisk) {
  const QString target = QFileInfo(target_ + "/Mubase.mdb").absoluteFilePath();
  const QString folderOfCopies = QFileInfo(target_).absoluteFilePath();
  for (int copy = 0; copy < 2; ++copy) {  // a first copy, then one replacing it
    SCOPED_TRACE(copy);
    {
      std::lock_guard<std::mutex> lock(disklog::guard);
      disklog::events.clear();
      disklog::listening = true;
    }
    const db::BackupOutcome out = db::BackupDatabaseFile(dbFile(), target);
    std::vector<disklog::Event> events;
    {
      std::lock_guard<std::mutex> lock(disklog::guard);
      disklog::listening = false;
      events.swap(disklog::events);
    }
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    const auto renamed = std::find_if(events.begin(), events.end(), [&](const disklog::Event& e) {
      return e.what == QLatin1String("rename") && e.path == target;
    });
    ASSERT_NE(renamed, events.end()) << "the copy took its name some other way";
    EXPECT_TRUE(std::any_of(renamed, events.end(), [&](const disklog::Event& e) {
      return e.what == QLatin1String("sync") && e.path == folderOfCopies;
    })) << "the folder of copies was not synced after the rename";
  }
}

}  // namespace
