// What the operator reads when a statement fails: the common SQLite
// failures in Chinese with SQLite's text after them, the window's own
// failure text in front where it has one, and "输入不合法" for a number
// that cannot be stored.
#include <sqlite3.h>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "goods/frm_tjsp.h"
#include "members/frm_bjhy.h"
#include "members/member_records.h"
#include "testenv.h"

using namespace testenv;

namespace {

TEST(FailureReason, CommonFailuresReadInChinese) {
  struct Case {
    int code;
    const char* sqlite;
    const char* reads;
  };
  const Case cases[] = {
      {SQLITE_FULL, "database or disk is full", "磁盘空间已满（database or disk is full）"},
      {SQLITE_IOERR_WRITE, "disk I/O error", "磁盘读写错误（disk I/O error）"},
      {SQLITE_IOERR, "disk I/O error", "磁盘读写错误（disk I/O error）"},
      {SQLITE_READONLY, "attempt to write a readonly database",
       "数据库是只读的，不能写入（attempt to write a readonly database）"},
      {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
       "数据库文件已被移走或删除，不能再写入（attempt to write a readonly database）"},
      {SQLITE_BUSY, "database is locked", "数据库被锁定（正被其他程序使用）（database is locked）"},
      {SQLITE_LOCKED, "database table is locked", "数据库被锁定（正被其他程序使用）（database table is locked）"},
      {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: tbxmlb.xmlb",
       "数据重复（UNIQUE constraint failed: tbxmlb.xmlb）"},
      {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.a", "缺少必须填写的数据（NOT NULL constraint failed: t.a）"},
      {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: a > 0", "数据不符合约束（CHECK constraint failed: a > 0）"},
      {SQLITE_CORRUPT, "database disk image is malformed", "数据库文件已损坏（database disk image is malformed）"},
      {SQLITE_NOTADB, "file is not a database", "不是数据库文件（file is not a database）"},
      // Anything else keeps SQLite's text alone.
      {SQLITE_ERROR, "no such table: tbx", "no such table: tbx"},
      {SQLITE_MISMATCH, "datatype mismatch", "datatype mismatch"},
      {SQLITE_CONSTRAINT_TRIGGER, "余额不能为负", "余额不能为负"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(db::FailureReason(c.code, QString::fromUtf8(c.sqlite)), QString::fromUtf8(c.reads)) << c.code;
}

class FailureMessageTest : public ProgramTest {
protected:
  // The database may not grow by a single page from here on.
  void FillTheDisk() {
    const qlonglong pages = DbConnection().queryOne(QStringLiteral("pragma page_count")).value(0).toLongLong();
    DbConnection().query(QStringLiteral("pragma max_page_count = %1").arg(pages));
  }
};

// The same connection meets three failures in turn, and each setting that causes one (the page
// limit, query_only) is undone before the next statement, so that no later step inherits it.
TEST_F(FailureMessageTest, StatementsFailWithTheReadableReasonAndKeepTheirCode) {
  auto& c = DbConnection();
  // Capping max_page_count at the current page count makes any statement that needs a new page
  // fail with SQLITE_FULL, though the real disk has room.
  FillTheDisk();
  try {
    // A 20000-character value cannot fit in the pages already there, so this insert must grow the
    // file and hits the cap.
    c.execute(QStringLiteral("insert into tbxmlb (xmlb) values (?)"), {QString(20000, QLatin1Char('x'))});
    FAIL() << "the database grew";
  } catch (const db::DbError& e) {
    // Masking with 0xff keeps only the primary code, so an extended variant of SQLITE_FULL passes
    // too.
    EXPECT_EQ(e.code() & 0xff, SQLITE_FULL);
    EXPECT_EQ(e.message(), QStringLiteral("磁盘空间已满（database or disk is full）"));
  }
  // Raising the cap far above the current size lets the inserts below grow the file again.
  c.query(QStringLiteral("pragma max_page_count = 1073741823"));

  c.execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品')"));
  try {
    // The same xmlb a second time breaks the unique constraint, as the expected text names
    // tbxmlb.xmlb.
    c.execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品')"));
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_TRUE(IsUniqueViolation(e));
    EXPECT_EQ(e.message(), QStringLiteral("数据重复（UNIQUE constraint failed: tbxmlb.xmlb）"));
  }

  // query_only refuses every write on this connection with SQLITE_READONLY while reads still work.
  c.query(QStringLiteral("pragma query_only = 1"));
  try {
    c.execute(QStringLiteral("delete from tbxmlb"));
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code() & 0xff, SQLITE_READONLY);
    // Only the Chinese text and the opening bracket are checked; SQLite's own text follows them.
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据库是只读的，不能写入（"))) << e.message().toStdString();
  }
  c.query(QStringLiteral("pragma query_only = 0"));
}

// Without a failure text of its own, the window shows the reason alone, with no icon, and stays
// loaded after the failed save.
TEST_F(FailureMessageTest, AWindowWithoutAFailureTextShowsTheReasonAlone) {
  auto* w = plat::Get<frm_tjsp>();
  w->Show();
  FillTheDisk();
  w->Tex_spbm->setText(QStringLiteral("G1"));
  w->Tex_spmc->setText(QString(20000, QChar(u'油')));  // needs pages of its own
  Click(w->Com_baocun);
  ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("磁盘空间已满（database or disk is full）")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_TRUE(w->IsLoaded());
}

TEST_F(FailureMessageTest, AWindowWithAFailureTextPutsItInFront) {
  // A member with a discount: the save refuses an empty one before it writes.
  DbConnection().execute(QStringLiteral("insert into tbhuiyuan (kh, xm, zk) values ('K1', '甲', 100)"));
  auto* w = plat::Get<frm_bjhy>();
  w->Fill(frm_bjhy::CellsOf(FindMember(QStringLiteral("K1"))));
  w->Show();
  w->Tex_xm->setText(QStringLiteral("乙"));
  // The window's checks before writing still pass; only the write meets query_only, which is
  // lifted again before anything is read back.
  DbConnection().query(QStringLiteral("pragma query_only = 1"));
  Click(w->Com_qd);
  DbConnection().query(QStringLiteral("pragma query_only = 0"));
  // There is exactly one box: the refused save, with "保存失败：" in front of the reason.
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("保存失败：数据库是只读的，不能写入（")))
      << lastBox().text.toStdString();
}

// 1e308 * 10 overflows to infinity. Both RunDb and RunDbOrWarn return false and show "输入不合法"
// alone, so RunDbOrWarn leaves out its "保存失败：" prefix for this failure.
TEST_F(FailureMessageTest, ANumberThatCannotBeStoredIsInvalidInput) {
  const double huge = 1e308;
  EXPECT_FALSE(RunDb([&] {
    DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values (?)"), {huge * 10});
  }));
  EXPECT_FALSE(RunDbOrWarn(QStringLiteral("保存失败："), [&] {
    DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values (?)"), {huge * 10});
  }));
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("输入不合法")}));
  // Each of the two boxes carries the exclamation icon, the one from RunDb as well.
  for (const auto& b : script.boxes) EXPECT_EQ(b.icon, plat::MsgIcon::Exclamation);
}

}  // namespace
