// A posting whose commit fails because the disk refuses to sync is reported
// failed, and stays absent after any restart: also when the program is
// killed right after the failure, before anything else is written.
//
// The posting runs in a child process (this test program run again for the
// one test, told by STATIONPOS_FAILED_COMMIT what to do), with a file layer
// under SQLite that fails the sync of the database at the commit; the child
// then kills itself. The test opens the database again, as the next start
// does, and finds nothing of the posting.
//
// And a posting reported done survives a power cut right after it: the
// removal of its journal, which ends the commit, reaches the disk (the
// folder is synced after it) before the posting is reported.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "accounts/recharge.h"
#include "members/looked_up_card.h"
#include "frame/db/database.h"
#include "frame/paths.h"
#include "testenv.h"

using namespace testenv;

namespace {

// ------------------------------------------------------------ faulty disk

// How the disk fails once armed: `Once` refuses the first sync of the
// database or its log that would make written pages durable (the sync of a
// log's header alone passes: the commit is the sync after the pages) and
// then works again; `Gone` refuses that sync and
// every later write and sync of the database and its log, as a disk that
// went away (a rollback at once cannot mend the file either);
// `JournalSync` refuses the first sync of the rollback journal (before the
// database is written); `JournalDelete` refuses the removal of the journal
// that ends the commit (after the database was written and synced).
enum class Fault { None, Once, Gone, JournalSync, JournalDelete };

struct FaultState {
  sqlite3_vfs* real = nullptr;
  Fault fault = Fault::None;
  bool failed = false;  // the refused sync happened
  // Each removal of a rollback journal: whether it asked for the folder to
  // be synced after it.
  std::vector<bool> journalRemovalsSynced;
};
FaultState& faults() {
  static FaultState s;
  return s;
}

struct FaultFile {
  sqlite3_file base;
  int kind;             // SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, ...
  bool pagesWritten;    // a page was written since the last sync
  sqlite3_file* real;   // follows this struct in the same allocation
};

bool Watched(const FaultFile* f) { return f->kind == SQLITE_OPEN_MAIN_DB || f->kind == SQLITE_OPEN_WAL; }
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int xClose(sqlite3_file* f) {
  sqlite3_file* r = Real(f);
  return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
  if (faults().failed && faults().fault == Fault::Gone && Watched(reinterpret_cast<FaultFile*>(f)))
    return SQLITE_IOERR_WRITE;
  if (n >= 512) reinterpret_cast<FaultFile*>(f)->pagesWritten = true;
  return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (faults().failed && faults().fault == Fault::Gone && Watched(reinterpret_cast<FaultFile*>(f)))
    return SQLITE_IOERR_TRUNCATE;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  if (ff->kind == SQLITE_OPEN_MAIN_JOURNAL && faults().fault == Fault::JournalSync && !faults().failed) {
    faults().failed = true;
    return SQLITE_IOERR_FSYNC;
  }
  if (Watched(ff) && (faults().fault == Fault::Once || faults().fault == Fault::Gone)) {
    if (!faults().failed && ff->pagesWritten) {
      faults().failed = true;
      return SQLITE_IOERR_FSYNC;
    }
    if (faults().failed && faults().fault == Fault::Gone) return SQLITE_IOERR_FSYNC;
  }
  ff->pagesWritten = false;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int xLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  *p = nullptr;  // no memory-mapped reads: every read goes through xRead
  (void)o;
  (void)n;
  return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,          xClose,       xRead,        xWrite,
                                     xTruncate,  xSync,        xFileSize,    xLock,
                                     xUnlock,    xCheckReservedLock, xFileControl, xSectorSize,
                                     xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                     xShmUnmap,  xFetch,       xUnfetch};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  f->base.pMethods = nullptr;
  f->kind = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_MAIN_JOURNAL |
                     SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
  f->pagesWritten = false;
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  std::memset(f->real, 0, faults().real->szOsFile);
  (void)vfs;
  const int rc = faults().real->xOpen(faults().real, name, f->real, flags, outFlags);
  if (f->real->pMethods) f->base.pMethods = &kMethods;
  return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (QByteArray(name).endsWith("-journal")) faults().journalRemovalsSynced.push_back(syncDir != 0);
  if (faults().fault == Fault::JournalDelete && !faults().failed && QByteArray(name).endsWith("-journal")) {
    faults().failed = true;
    return SQLITE_IOERR_DELETE;
  }
  return faults().real->xDelete(faults().real, name, syncDir);
}

// Puts the faulty layer under every connection opened from now on.
void InstallFaultyDisk(Fault fault) {
  static sqlite3_vfs vfs;
  FaultState& s = faults();
  if (!s.real) {
    s.real = sqlite3_vfs_find(nullptr);
    vfs = *s.real;
    vfs.zName = "faulty-disk";
    vfs.szOsFile = int(sizeof(FaultFile)) + s.real->szOsFile;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.pAppData = nullptr;
    sqlite3_vfs_register(&vfs, 1);
  }
  s.fault = fault;
  s.failed = false;
  s.journalRemovalsSynced.clear();
}

// ------------------------------------------------------------ the test

const char* kChildVariable = "STATIONPOS_FAILED_COMMIT";

class FailedCommitTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutRow(QStringLiteral("tblev"), {{"jbbm", QStringLiteral("02")}, {"jnmc", QStringLiteral("银卡")}});
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", QStringLiteral("6001")},
                                         {"xm", QStringLiteral("会员乙")},
                                         {"hyjb", QStringLiteral("银卡")},
                                         {"ye", 80.0},
                                         {"sycs", 1.0},
                                         {"jf", 10.0}});
  }

  // A recharge of 100 paid in on card 6001.
  static RechargeEntry PaidIn100(const QTime& at) {
    RechargeEntry r;
    r.hyjb = QStringLiteral("银卡");
    r.blrq = QDateTime(QDate(2026, 12, 12), at);
    r.jfje = 100;
    return r;
  }

  // Card 6001 as the recharge window looks it up.
  static LookedUpCard Card6001() { return LookUpMemberCard(DbConnection(), QStringLiteral("6001")).value(); }

  double Balance() {
    return conn().queryOne(QStringLiteral("select ye from tbhuiyuan where kh = '6001'")).num(QStringLiteral("ye"));
  }

  // In the child: the recharge on the faulty disk, what it reported on
  // standard output, then death without any other write.
  [[noreturn]] static void RunChild(const QString& programFolder, Fault fault) {
    CloseDatabase();
    SetProgramFolder(programFolder);
    InstallFaultyDisk(Fault::None);
    OpenDatabase();
    const std::optional<LookedUpCard> card = LookUpMemberCard(DbConnection(), QStringLiteral("6001"));
    InstallFaultyDisk(fault);
    RechargeEntry r = PaidIn100(QTime(10, 0));
    r.zsje = 20;
    r.zsjf = 5;
    r.fkfs = QStringLiteral("现金");
    r.czy = QStringLiteral("系统管理员");
    try {
      const RechargeOutcome out = PostRecharge(card.value(), r);
      std::printf("posted:%s\n", out.refusal.toUtf8().constData());
    } catch (const db::DbError& e) {
      std::printf("failed:%s\n", e.what());
    }
    std::printf("sync refused:%d\n", faults().failed ? 1 : 0);
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::_Exit(97);
  }

  // Runs the child for this test; returns what it printed.
  QString RunAndKill(const char* fault) {
    const QString testName = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(fault) + QLatin1Char(':') + folder());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FailedCommitTest.") + testName});
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was to be killed";
    return QString::fromUtf8(child.readAllStandardOutput());
  }

  void ExpectNothingPosted() {
    const db::Row m = conn().queryOne(QStringLiteral("select ye, sycs, jf from tbhuiyuan where kh = '6001'"));
    EXPECT_EQ(m.num(QStringLiteral("ye")), 80);
    EXPECT_EQ(m.num(QStringLiteral("sycs")), 1);
    EXPECT_EQ(m.num(QStringLiteral("jf")), 10);
    for (const char* table : {"tbczmx", "tbjfmx"})
      EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)))
                    .num(QStringLiteral("n")),
                0)
          << table;
    EXPECT_EQ(conn().queryOne(QStringLiteral("PRAGMA integrity_check")).text(QStringLiteral("integrity_check")),
              QStringLiteral("ok"));
  }

  // The child's part when this run is the child; false in the test itself.
  static bool IsChild() {
    const QByteArray what = qgetenv(kChildVariable);
    if (what.isEmpty()) return false;
    const int colon = what.indexOf(':');
    const QByteArray fault = what.left(colon);
    const Fault f = fault == "gone"             ? Fault::Gone
                    : fault == "journal-sync"   ? Fault::JournalSync
                    : fault == "journal-delete" ? Fault::JournalDelete
                                                : Fault::Once;
    RunChild(QString::fromUtf8(what.mid(colon + 1)), f);
  }
};

TEST_F(FailedCommitTest, ARefusedSyncThenAKillLeavesNoRecharge) {
  if (IsChild()) return;
  CloseDatabase();  // the database is the child's now
  const QString said = RunAndKill("once");
  EXPECT_TRUE(said.contains(QStringLiteral("sync refused:1"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("failed:磁盘读写错误"))) << said.toStdString();
  OpenDatabase();  // the next start
  ExpectNothingPosted();
}

TEST_F(FailedCommitTest, ADiskGoneAtTheCommitThenAKillLeavesNoRecharge) {
  if (IsChild()) return;
  CloseDatabase();
  const QString said = RunAndKill("gone");
  EXPECT_TRUE(said.contains(QStringLiteral("sync refused:1"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("failed:磁盘读写错误"))) << said.toStdString();
  // The file holds part of the posting; what it replaced waits beside it.
  const QString journal = DatabasePath() + QStringLiteral("-journal");
  EXPECT_TRUE(QFileInfo::exists(journal));
  OpenDatabase();  // the next start, the disk back
  ExpectNothingPosted();
  EXPECT_FALSE(QFileInfo::exists(journal));
  // And the station works on: the same recharge now posts.
  EXPECT_EQ(PostRecharge(Card6001(), PaidIn100(QTime(10, 5))).refusal, QString());
  EXPECT_EQ(Balance(), 180);
}

// The journal's own sync refused: the commit stops before the database is
// written. The removal of the journal refused: the database holds the
// posting, but the journal beside it takes it back at the next opening, as
// the commit was reported failed.
TEST_F(FailedCommitTest, AJournalThatCannotBeSyncedOrRemovedThenAKillLeavesNoRecharge) {
  if (IsChild()) return;
  for (const char* fault : {"journal-sync", "journal-delete"}) {
    SCOPED_TRACE(fault);
    CloseDatabase();
    const QString said = RunAndKill(fault);
    EXPECT_TRUE(said.contains(QStringLiteral("sync refused:1"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("failed:"))) << said.toStdString();
    const QString journal = DatabasePath() + QStringLiteral("-journal");
    if (QByteArray(fault) == "journal-delete") {
      // The database file itself already holds the recharge.
      EXPECT_TRUE(QFileInfo::exists(journal));
      sqlite3* h = nullptr;
      const QByteArray uri = QUrl::fromLocalFile(DatabasePath()).toEncoded() + "?mode=ro&immutable=1";
      ASSERT_EQ(sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(h, "select count(*) from tbczmx", -1, &st, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(st, 0), 1);
      sqlite3_finalize(st);
      sqlite3_close_v2(h);
    }
    OpenDatabase();  // the next start
    ExpectNothingPosted();
    EXPECT_FALSE(QFileInfo::exists(journal));
  }
}

// A start whose upgrade of an older file fails at its commit, the disk gone:
// the start is refused, and the journal that holds what the file was stays
// beside it, so that the file is taken back to how the start found it (here:
// without the table the upgrade was adding) rather than left as the failed
// upgrade wrote it.
TEST_F(FailedCommitTest, AStartWhoseUpgradeFailsLeavesTheJournalThatRestoresTheFile) {
  if (IsChild()) return;
  CloseDatabase();
  const QString file = DatabasePath();
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "DROP TABLE tbxmlb", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
  }
  InstallFaultyDisk(Fault::Gone);
  EXPECT_THROW(OpenDatabase(), db::DbError);
  InstallFaultyDisk(Fault::None);
  EXPECT_FALSE(DbIsOpen());
  EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-journal")));
  // What any reader of the file now sees: the file as the start found it.
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "select count(*) from sqlite_master where name = 'tbxmlb'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 0);
  sqlite3_finalize(st);
  sqlite3_close(h);
  // The next start, the disk back, brings it up to date.
  OpenDatabase();
  ExpectNothingPosted();
  EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from tbxmlb")).num(QStringLiteral("n")), 0);
}

TEST_F(FailedCommitTest, APostingsCommitSyncsTheFolderAfterRemovingItsJournal) {
  if (IsChild()) return;
  CloseDatabase();
  InstallFaultyDisk(Fault::None);
  OpenDatabase();  // on the recording disk
  faults().journalRemovalsSynced.clear();  // the opening's own
  ASSERT_EQ(PostRecharge(Card6001(), PaidIn100(QTime(10, 0))).refusal, QString());
  EXPECT_EQ(faults().journalRemovalsSynced, std::vector<bool>{true});
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(Balance(), 180);
}

}  // namespace
