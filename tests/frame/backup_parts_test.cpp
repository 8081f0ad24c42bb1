// Copies of the database: the temporaries of a copy killed midway are
// removed by the next copy, and a copy that fails says why.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db_folder.h"
#include "frame/db/backup.h"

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

}  // namespace
