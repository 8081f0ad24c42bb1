// Database files that start-up must refuse (empty, read-only, foreign) are
// left exactly as they were; only a missing file is a new installation, and
// a file removed while the program runs is never replaced by an empty one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include "accounts/recharge.h"
#include "db_folder.h"
#include "frame/backup.h"
#include "frame/frmFlesh.h"
#include "frame/frm_denglu.h"
#include "frame/startup.h"
#include "platform/ui.h"
#include "testenv.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Runs `check` with the rights of an ordinary user. Tests running as root
// would write anything, so there the check runs in a child process that
// has given up root. Returns what the check returned.
int AsOrdinaryUser(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// 0 when OpenDatabase refuses with a read-only reason; else why not.
int RefusedAsReadOnly() {
  try {
    OpenDatabase();
    return 1;
  } catch (const db::DbError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    if ((e.code() & 0xff) != SQLITE_READONLY) return 2;
    if (!e.message().contains(QStringLiteral("只读"))) return 3;
  }
  return DbIsOpen() ? 4 : 0;
}

using DatabaseFileTest = DbFolderTest;

TEST_F(DatabaseFileTest, AnEmptyFileIsRefusedAndLeftEmpty) {
  QDir(folder()).mkpath("data");
  QFile f(dbFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  try {
    OpenDatabase();
    FAIL() << "an empty file was taken for a new installation";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("数据库文件是空的"))) << e.what();
  }
  EXPECT_FALSE(DbIsOpen());
  EXPECT_EQ(QFileInfo(dbFile()).size(), 0);
  EXPECT_EQ(FilesIn(folder() + "/data"), QStringList{"Mubase.mdb"});
}

TEST_F(DatabaseFileTest, ForeignSqliteFilesAreRefusedByteForByte) {
  struct Case {
    const char* what;
    std::vector<const char*> statements;
    const char* reason;
  };
  const Case cases[] = {
      {"tables of another program", {"CREATE TABLE orders (id INTEGER, total REAL)", "INSERT INTO orders VALUES (1, 2.5)"},
       "不是本系统的数据库文件"},
      {"no tables at all", {"PRAGMA user_version = 7"}, "不是本系统的数据库文件"},
      {"a bill table without its bill number",
       {"CREATE TABLE tbhuiyuan (kh TEXT)", "CREATE TABLE tbhyxf (kh TEXT, hkje REAL)", "INSERT INTO tbhyxf VALUES ('1', 3)"},
       "tbhyxf"},
  };
  QDir(folder()).mkpath("data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(dbFile());
    {
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open(QFile::encodeName(dbFile()).constData(), &h), SQLITE_OK);
      for (const char* sql : c.statements) ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(h);
    }
    const QByteArray before = ReadAll(dbFile());
    try {
      OpenDatabase();
      ADD_FAILURE() << "opened";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.what();
    }
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(ReadAll(dbFile()), before);  // not even switched to another journal mode
    EXPECT_EQ(FilesIn(folder() + "/data"), QStringList{"Mubase.mdb"});
  }
}

// The folder's files with their bytes: what a refused start must leave as it
// found it.
QMap<QString, QByteArray> Listing(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    files.insert(name, ReadAll(QDir(folder).filePath(name)));
  return files;
}

TEST_F(DatabaseFileTest, ACorruptFileIsRefusedWithoutASideFileMadeOrTouched) {
  // A database of the program's own tables, damaged in several ways, in
  // either journal mode a station's file may be in, and with a side file
  // left beside it by an earlier run. Damage that is `found` is refused
  // before the database is opened for work: every file stays byte for byte.
  struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
    bool found;
  };
  const Damage damages[] = {
      {"cut after its first page", [](QByteArray& b) { b.truncate(4096 + 100); }, true},
      {"its schema page overwritten", [](QByteArray& b) { b.replace(100, 3996, QByteArray(3996, '\x7f')); }, true},
      {"a page size that cannot be", [](QByteArray& b) { b[16] = 0; b[17] = 3; }, true},
      {"not a database at all", [](QByteArray& b) { b.replace(0, 16, QByteArray(16, '\x01')); }, true},
      // Found only when the upgrade reads the page: the opening switched
      // the file to its journal mode, yet leaves no side file it made.
      {"a table page overwritten", [](QByteArray& b) { b.replace(4096 * 2, 4096, QByteArray(4096, '\x5a')); }, false},
  };
  struct Mode {
    const char* journal;
    const char* leftover;  // a side file present before the start, or nothing
  };
  const Mode modes[] = {{"wal", nullptr}, {"delete", nullptr}, {"wal", "-wal"}, {"delete", "-journal"}};
  const QString data = folder() + "/data";
  QDir(folder()).mkpath("data");
  for (const Mode& mode : modes) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(d.what) + " / " + mode.journal + " / " + (mode.leftover ? mode.leftover : "-"));
      for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(QDir(data).filePath(name));
      {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dbFile()).constData(), &h), SQLITE_OK);
        const QByteArray journal = QByteArray("PRAGMA journal_mode=") + mode.journal;
        for (const char* sql : {"PRAGMA page_size=4096", journal.constData(),
                                "CREATE TABLE tbopera (id INTEGER PRIMARY KEY, czy TEXT)",
                                "CREATE TABLE tbhuiyuan (id INTEGER PRIMARY KEY, kh TEXT, bz TEXT)",
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO tbhuiyuan (kh, bz) SELECT i, printf('%.200c', 'x') FROM n"})
          ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
      }
      QByteArray bytes = ReadAll(dbFile());
      ASSERT_GT(bytes.size(), 4096 * 4);
      d.apply(bytes);
      {
        QFile f(dbFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
      }
      if (mode.leftover) {
        QFile f(dbFile() + QLatin1String(mode.leftover));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, '\x11'));
      }
      const QMap<QString, QByteArray> before = Listing(data);
      try {
        OpenDatabase();
        ADD_FAILURE() << "opened";
      } catch (const db::DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
      }
      EXPECT_FALSE(DbIsOpen());
      const QMap<QString, QByteArray> after = Listing(data);
      if (!d.found && mode.leftover) continue;  // an old side file may have been read
      EXPECT_EQ(after.keys(), before.keys());
      if (d.found) EXPECT_TRUE(after == before) << "a file's bytes changed";
    }
  }
}

TEST_F(DatabaseFileTest, AFileLeftHalfWrittenByACrashIsRolledBackNotRefused) {
  OpenDatabase();
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品')"));
  CloseDatabase();
  // A program killed while its commit wrote the file: the pages it changed
  // are in the file, what they replaced is in the journal beside it. Here
  // the first page, which the schema starts on, was caught halfway.
  QTemporaryDir crash;
  const QString snapshot = crash.filePath(QStringLiteral("Mubase.mdb"));
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dbFile()).constData(), &h), SQLITE_OK);
    for (const char* sql : {"PRAGMA cache_size=1", "BEGIN", "CREATE TABLE half (x TEXT)",
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                            "INSERT INTO half SELECT printf('%.900c', 'y') FROM n",
                            "INSERT INTO tbxmlb (xmlb) VALUES ('便利店')"})
      ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(h);
    ASSERT_TRUE(QFile::exists(dbFile() + "-journal"));
    for (const char* side : {"", "-journal"})
      ASSERT_TRUE(QFile::copy(dbFile() + QLatin1String(side), snapshot + QLatin1String(side)));
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  }
  QByteArray torn = ReadAll(snapshot);
  torn.replace(100, 1000, QByteArray(1000, '\x33'));
  {
    QFile f(dbFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(torn);
  }
  QFile::remove(dbFile() + "-journal");
  ASSERT_TRUE(QFile::copy(snapshot + "-journal", dbFile() + "-journal"));

  OpenDatabase();  // the next start
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select count(*) as n from tbxmlb")).num(QStringLiteral("n")), 1);
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("PRAGMA integrity_check")).text(QStringLiteral("integrity_check")),
            QStringLiteral("ok"));
  CloseDatabase();
  EXPECT_EQ(FilesIn(folder() + "/data"), QStringList{"Mubase.mdb"});
}

TEST_F(DatabaseFileTest, AReadOnlyFileOrFolderIsFoundBeforeAnythingIsWritten) {
  OpenDatabase();  // a sound database
  CloseDatabase();
  const QString data = folder() + "/data";
  const QByteArray before = ReadAll(dbFile());
  const QByteArray base = QFile::encodeName(folder());
  const QByteArray dataDir = QFile::encodeName(data);
  const QByteArray file = QFile::encodeName(dbFile());
  ASSERT_EQ(::chmod(base.constData(), 0755), 0);
  const bool root = ::geteuid() == 0;

  // The file cannot be written; its folder can.
  if (root) {
    ASSERT_EQ(::chown(dataDir.constData(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(file.constData(), 0444), 0);
  EXPECT_EQ(AsOrdinaryUser(RefusedAsReadOnly), 0);
  ASSERT_EQ(::chmod(file.constData(), 0644), 0);

  // The folder cannot be written (no journal can be made); the file can.
  if (root) {
    ASSERT_EQ(::chown(dataDir.constData(), 0, 0), 0);
    ASSERT_EQ(::chown(file.constData(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(dataDir.constData(), 0555), 0);
  EXPECT_EQ(AsOrdinaryUser(RefusedAsReadOnly), 0);
  ASSERT_EQ(::chmod(dataDir.constData(), 0755), 0);

  EXPECT_EQ(ReadAll(dbFile()), before);
  EXPECT_EQ(FilesIn(data), QStringList{"Mubase.mdb"});
}

TEST_F(DatabaseFileTest, ALinkToAFileThatIsNotThereIsNoNewInstallation) {
  // The database lives on a drive that is not mounted now.
  QDir(folder()).mkpath("data");
  const QString target = folder() + "/drive/Mubase.mdb";
  ASSERT_TRUE(QFile::link(target, dbFile()));
  try {
    OpenDatabase();
    FAIL() << "a new database was made";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("不存在"))) << e.what();
    EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(target))) << e.what();
  }
  EXPECT_FALSE(DbIsOpen());
  EXPECT_EQ(QFileInfo(dbFile()).symLinkTarget(), target);
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(QDir(folder() + "/data").entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"Mubase.mdb"});

  // Once the drive is there, the link leads to the station's database.
  ASSERT_TRUE(QFile::remove(dbFile()));
  OpenDatabase();
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品')"));
  CloseDatabase();
  QDir(folder()).mkpath("drive");
  ASSERT_TRUE(QFile::rename(dbFile(), target));
  ASSERT_TRUE(QFile::link(target, dbFile()));
  OpenDatabase();
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select xmlb from tbxmlb")).text(QStringLiteral("xmlb")),
            QStringLiteral("油品"));
  EXPECT_TRUE(QFileInfo(dbFile()).isSymLink());
}

TEST_F(DatabaseFileTest, ANewInstallationLeavesOnlyTheDatabase) {
  // What a first start killed midway left behind.
  QDir(folder()).mkpath("data");
  for (const char* name : {"Mubase.mdb.a1B2c3.new", "Mubase.mdb.a1B2c3.new-journal"}) {
    QFile f(folder() + "/data/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  OpenDatabase();
  CloseDatabase();
  EXPECT_EQ(FilesIn(folder() + "/data"), QStringList{"Mubase.mdb"});
  OpenDatabase();  // and it opens again as the program's own
  EXPECT_TRUE(DbIsOpen());
}

// Another process writing to the station's database from a child process,
// on its own connection: transaction after transaction, each running
// `statements` (by default adding a recharge row of a page, so each commit
// grows the file, whose first page then counts pages that are written after
// it), with `synchronous` as its wait for the disk (by default none) and
// `pauseUs` between them (by default a tenth of a millisecond: time for
// another program to take its lock).
class BusyWriter {
public:
  explicit BusyWriter(const QString& file,
                      std::vector<const char*> statements = {"insert into tbczmx (kh, xm) values ('6001', "
                                                             "printf('%.4000c', 'x'))"},
                      const char* synchronous = "OFF", int pauseUs = 100)
      : statements_(std::move(statements)), synchronous_(synchronous), pauseUs_(pauseUs) {
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return;
    shared_ = new (mem) Shared;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) Write(file);
    // Until it has committed once (or given up).
    while (pid_ > 0 && shared_->committed == 0 && shared_->failed == 0) ::usleep(1000);
  }
  ~BusyWriter() {
    Stop();
    if (shared_) ::munmap(shared_, sizeof(Shared));
  }
  bool running() const { return pid_ > 0 && shared_ && shared_->failed == 0; }
  // Stops the writer and waits for it; returns the commits it made.
  int Stop() {
    if (pid_ > 0) {
      shared_->stop = 1;
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    return shared_ ? shared_->committed.load() : 0;
  }
  int committed() const { return shared_ ? shared_->committed.load() : 0; }
  int failed() const { return shared_ ? shared_->failed.load() : 0; }

private:
  struct Shared {
    std::atomic<int> stop{0};
    std::atomic<int> committed{0};
    std::atomic<int> failed{0};
  };

  [[noreturn]] void Write(const QString& file) {
    sqlite3* h = nullptr;
    std::vector<sqlite3_stmt*> sts;
    const QByteArray sync = QByteArray("PRAGMA synchronous=") + synchronous_;
    bool open = sqlite3_open(QFile::encodeName(file).constData(), &h) == SQLITE_OK &&
                sqlite3_busy_timeout(h, 5000) == SQLITE_OK &&
                sqlite3_exec(h, sync.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* sql : statements_) {
      sqlite3_stmt* st = nullptr;
      open = open && sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK;
      sts.push_back(st);
    }
    while (open && !shared_->stop) {
      bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      for (sqlite3_stmt* st : sts) {
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
      }
      ok = ok && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (ok) {
        ++shared_->committed;
      } else {
        std::fprintf(stderr, "the writer's commit failed: %s\n", sqlite3_errmsg(h));
        ++shared_->failed;
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
      }
      ::usleep(pauseUs_);
    }
    if (!open) ++shared_->failed;
    for (sqlite3_stmt* st : sts) sqlite3_finalize(st);
    sqlite3_close(h);
    ::_exit(0);
  }

  std::vector<const char*> statements_;
  const char* synchronous_;
  int pauseUs_;
  Shared* shared_ = nullptr;
  pid_t pid_ = -1;
};

// The other program either grows the file a page per commit without waiting
// for the disk, or issues cards back to back as this program does (a new
// identity and its member row, each commit synced in full, so its journal
// stands beside the file for a while: start-up then leaves the table check to
// the opening's own connection).
class BusyWriterTest : public DbFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(BusyWriterTest, ASoundFileIsNeverRefusedWhileAnotherProgramCommits) {
  OpenDatabase();
  CloseDatabase();
  BusyWriter writer = GetParam() == 0
                          ? BusyWriter(dbFile())
                          : BusyWriter(dbFile(),
                                       {"insert into tbhyid default values",
                                        "insert into tbhuiyuan (kh, xm, ye, hyid) values "
                                        "('C' || last_insert_rowid(), '张三', 300, last_insert_rowid())"},
                                       "EXTRA", 1000);
  ASSERT_TRUE(writer.running());
  // Each opening reads the file while the other program commits. An opening
  // may find the file held past its wait by commits that follow each other
  // closely, and say so; it never calls the sound file anything else.
  const int kOpenings = GetParam() == 0 ? 500 : 200;
  QStringList refusals;
  int locked = 0;
  for (int i = 0; i < kOpenings; ++i) {
    try {
      OpenDatabase();
      CloseDatabase();
    } catch (const db::DbError& e) {
      if (GetParam() == 1 && (e.code() & 0xff) == SQLITE_BUSY)
        ++locked;
      else
        refusals << QString::number(i) + QStringLiteral(": ") + e.message();
    }
  }
  EXPECT_LT(locked, kOpenings / 2);
  std::cout << locked << " of " << kOpenings << " openings found the file held past their wait\n";
  const int meanwhile = writer.committed();
  const int committed = writer.Stop();
  EXPECT_EQ(writer.failed(), 0);
  EXPECT_GT(meanwhile, 1);
  EXPECT_EQ(refusals, QStringList()) << refusals.size() << " of " << kOpenings << " openings refused a sound file";

  // Every commit of the other program is there, in a sound file.
  OpenDatabase();
  const QString written = GetParam() == 0 ? QStringLiteral("select count(*) as n from tbczmx")
                                          : QStringLiteral("select count(*) as n from tbhuiyuan");
  EXPECT_EQ(DbConnection().queryOne(written).num(QStringLiteral("n")), committed);
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("PRAGMA integrity_check")).text(QStringLiteral("integrity_check")),
            QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(Writers, BusyWriterTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "GrowingPages" : "CardIssues"; });

// A start refused because another program holds the file leaves that
// program's journal alone, also one it made while the start waited: its
// commit still needs it.
TEST_F(DatabaseFileTest, AStartRefusedWhileAnotherProgramWritesLeavesItsJournal) {
  OpenDatabase();
  CloseDatabase();
  const QString journal = dbFile() + QStringLiteral("-journal");
  // 1: the other holds the lock; 2: the start is under way; 3: the other
  // wrote; 4: the start was refused.
  std::atomic<int> step{0};
  int committed = -1;
  std::thread other([&] {
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(dbFile()).constData(), &h);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    step = 1;
    while (step < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The start is past its look at the folder and waits for the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sqlite3_exec(h, "INSERT INTO tbxmlb (xmlb) VALUES ('油品')", nullptr, nullptr, nullptr);
    step = 3;
    while (step < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    committed = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  });
  while (step < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  step = 2;
  try {
    OpenDatabase();
    ADD_FAILURE() << "opened while another program held the file";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY) << e.what();
  }
  EXPECT_EQ(step, 3);
  EXPECT_TRUE(QFileInfo::exists(journal));
  step = 4;
  other.join();
  EXPECT_EQ(committed, SQLITE_OK);
  OpenDatabase();
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select xmlb from tbxmlb")).text(QStringLiteral("xmlb")),
            QStringLiteral("油品"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("PRAGMA integrity_check")).text(QStringLiteral("integrity_check")),
            QStringLiteral("ok"));
}

class DatabaseGoneTest : public testenv::ProgramTest {};

TEST_F(DatabaseGoneTest, StartUpWithAnEmptyFileEndsWithAReasonAndAsksForNoAdministrator) {
  CloseDatabase();
  QTemporaryDir other;
  SetProgramFolder(other.path());
  QDir(other.path()).mkpath(QStringLiteral("data"));
  QFile f(other.path() + "/data/Mubase.mdb");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const auto rc = Main();
  testenv::Pump();
  ASSERT_TRUE(rc.has_value());
  EXPECT_NE(*rc, 0);
  EXPECT_TRUE(script.modalsShown.empty());  // no first-run administrator
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Critical);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("数据库文件是空的"))) << lastBox().text.toStdString();
  EXPECT_EQ(plat::Find<frm_denglu>(), nullptr);
  EXPECT_EQ(plat::Find<frmFlesh>(), nullptr);
  EXPECT_EQ(QFileInfo(other.path() + "/data/Mubase.mdb").size(), 0);
}

TEST_F(DatabaseGoneTest, AFileRemovedWhileRunningIsAFailureNeverANewDatabase) {
  const QString file = DatabasePath();
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品')"));
  // A good backup from before.
  const QString backups = QFileInfo(file).absolutePath() + "/../backup";
  QDir().mkpath(backups);
  script.boxes.clear();
  ASSERT_TRUE(BackupDatabase(file, backups + "/Mubase.mdb"));
  const QByteArray goodBackup = ReadAll(backups + "/Mubase.mdb");

  ASSERT_TRUE(QFile::remove(file));
  try {
    OpenDatabase();
    FAIL() << "a new database was made";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("已不存在"))) << e.what();
  }
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_THROW(DbConnection(), db::DbError);

  // A window's statement shows the reason.
  script.boxes.clear();
  testenv::Open(QStringLiteral("frm_xmlbsz"));
  ASSERT_FALSE(script.boxes.empty());
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("已不存在"))) << lastBox().text.toStdString();

  // The copy at exit fails and keeps the earlier backup.
  CloseDatabase();
  script.boxes.clear();
  ExitBackup(backups);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("数据备份失败！  ")));
  EXPECT_EQ(ReadAll(backups + "/Mubase.mdb"), goodBackup);
  EXPECT_FALSE(QFileInfo::exists(file));
}

}  // namespace
