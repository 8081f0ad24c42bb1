// The program's connection: opening, binding and reading values, errors and
// transactions.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <stdexcept>

#include "db_folder.h"

namespace {

using DbTest = DbFolderTest;

// Calling OpenDatabase again with the same program folder must hand back the same Connection
// object, while a changed folder must open a new file under that folder's data directory; a
// temporary table tells the two cases apart because only the original connection can see it.
TEST_F(DbTest, OpeningAgainKeepsTheConnectionUntilTheFolderChanges) {
  OpenDatabase();
  db::Connection* first = &DbConnection();
  // A temporary table lives only as long as its connection.
  DbConnection().execute("CREATE TEMP TABLE marker (x)");
  OpenDatabase();
  EXPECT_EQ(&DbConnection(), first);
  // The temporary table is still readable, so the second OpenDatabase did not reopen the
  // underlying handle.
  EXPECT_NO_THROW(DbConnection().query("SELECT * FROM marker"));

  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  // Pointing the program at another folder makes the next OpenDatabase create and open
  // other/data/Mubase.mdb instead.
  SetProgramFolder(other.path());
  OpenDatabase();
  EXPECT_EQ(QFileInfo(DbConnection().path()).absolutePath(),
            QFileInfo(other.path() + "/data").absoluteFilePath());
  EXPECT_TRUE(QFileInfo::exists(other.path() + "/data/Mubase.mdb"));
  // The new connection cannot see the temporary table, which shows the old connection was replaced
  // rather than reused.
  EXPECT_THROW(DbConnection().query("SELECT * FROM marker"), db::DbError);
  CloseDatabase();
  EXPECT_FALSE(DbIsOpen());
  // Once closed, asking for the connection throws rather than returning a dead object.
  EXPECT_THROW(DbConnection(), db::DbError);
}

TEST_F(DbTest, ConnectionSettings) {
  OpenDatabase();
  auto& c = DbConnection();
  EXPECT_EQ(c.queryOne("PRAGMA journal_mode").text("journal_mode"), "delete");
  EXPECT_EQ(c.queryOne("PRAGMA synchronous").num("synchronous"), 3);  // EXTRA
  // The busy timeout is in milliseconds, so a locked file is retried for five seconds before a
  // write fails.
  EXPECT_EQ(c.queryOne("PRAGMA busy_timeout").num("timeout"), 5000);
  // Zero means foreign key enforcement is off on this connection.
  EXPECT_EQ(c.queryOne("PRAGMA foreign_keys").num("foreign_keys"), 0);
}

// The file is written once through the program, then reopened with raw SQLite in write-ahead mode
// to add a second row whose commit exists only in the -wal file; opening it through the program
// again must pick up that row, switch back to delete mode and leave no -wal or -shm files.
TEST_F(DbTest, AFileLastUsedWithAWriteAheadLogOpensWithEveryCommitAsOneFile) {
  OpenDatabase();
  DbConnection().execute("INSERT INTO tbxmlb (xmlb) VALUES ('油品')");
  CloseDatabase();
  // An earlier build ran with a write-ahead log and was killed: its last
  // commit is only in the log beside the file.
  const QString file = dbFile();
  QTemporaryDir crashed;
  {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "INSERT INTO tbxmlb (xmlb) VALUES ('便利店')", nullptr, nullptr, nullptr), SQLITE_OK);
    // The copies are taken while h is still open, because closing the last SQLite connection
    // checkpoints the log into the main file and deletes it; copying before the close keeps the
    // second row only in the copied -wal.
    for (const char* side : {"", "-wal"})
      ASSERT_TRUE(QFile::copy(file + QLatin1String(side), crashed.filePath(QStringLiteral("Mubase.mdb")) + QLatin1String(side)));
    sqlite3_close(h);
  }
  // The -shm index is removed and not restored, since SQLite rebuilds it from the log; only the
  // file and its log come back, as a killed process would leave them.
  for (const char* side : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(side));
  for (const char* side : {"", "-wal"})
    ASSERT_TRUE(QFile::copy(crashed.filePath(QStringLiteral("Mubase.mdb")) + QLatin1String(side), file + QLatin1String(side)));

  OpenDatabase();
  // Two rows: the one written before the switch plus the one replayed from the log.
  EXPECT_EQ(DbConnection().queryOne("SELECT count(*) AS n FROM tbxmlb").num("n"), 2);
  EXPECT_EQ(DbConnection().queryOne("PRAGMA journal_mode").text("journal_mode"), "delete");
  EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
  EXPECT_FALSE(QFileInfo::exists(file + "-shm"));
  CloseDatabase();
  // The file alone now holds everything.
  sqlite3* h = nullptr;
  // A read-only raw handle with no log beside it proves the replayed row was written into the main
  // file itself.
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM tbxmlb", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 2);
  sqlite3_finalize(st);
  sqlite3_close(h);
}

TEST_F(DbTest, NullIsNotTheEmptyText) {
  OpenDatabase();
  auto& c = DbConnection();
  // An invalid QVariant binds as SQL NULL.
  c.execute("INSERT INTO tbhuiyuan (kh, bz) VALUES ('1', ?)", {QVariant()});
  // A null QString is stored as empty text, not NULL, as the checks on rows 1 and 2 below require.
  c.execute("INSERT INTO tbhuiyuan (kh, bz) VALUES ('2', ?)", {QString()});
  c.execute("INSERT INTO tbhuiyuan (kh, bz) VALUES ('3', ?)", {QString("")});
  const db::Rows rows = c.query("SELECT kh, bz FROM tbhuiyuan ORDER BY kh");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].isNull("bz"));
  EXPECT_FALSE(rows[0].value("bz").isValid());
  EXPECT_FALSE(rows[1].isNull("bz"));
  EXPECT_FALSE(rows[2].isNull("bz"));
  // Row::text reads NULL as an empty string too, so only isNull or an IS NULL query can tell the
  // first row apart.
  for (const db::Row& r : rows) EXPECT_EQ(r.text("bz"), "");
  // Rows 2 and 3 match the empty text; row 1, being NULL, does not.
  EXPECT_EQ(c.query("SELECT kh FROM tbhuiyuan WHERE bz = ''").size(), 2u);
  EXPECT_EQ(c.query("SELECT kh FROM tbhuiyuan WHERE bz IS NULL").size(), 1u);
}

struct BindCase {
  const char* what;
  QVariant value;
  const char* storage;  // typeof() of the bound value
  const char* text;     // Row::text of it
};

// Each QVariant kind must reach SQLite as a fixed storage class, and Row::text must read it back
// in a fixed format.
TEST_F(DbTest, ValuesAreBoundAsTheirKindSays) {
  OpenDatabase();
  auto& c = DbConnection();
  // The qlonglong case is 2^53 + 1, which a double cannot hold, so its exact text shows it was
  // bound as a 64-bit integer. 0.1 + 0.2 is not exactly 0.3 as a double, yet it must read back as
  // "0.3". The date-time case drops its 500 milliseconds and uses a space between date and time.
  const BindCase cases[] = {
      {"text", QStringLiteral("加油站"), "text", "加油站"},
      {"text that looks like a number", QString("007"), "text", "007"},
      {"quote", QString("O'Brien'); DROP TABLE tbopera; --"), "text", "O'Brien'); DROP TABLE tbopera; --"},
      {"int", 42, "integer", "42"},
      {"qlonglong", qlonglong(9007199254740993LL), "integer", "9007199254740993"},
      {"double", 12.5, "real", "12.5"},
      {"sum of doubles", 0.1 + 0.2, "real", "0.3"},
      {"whole double", 1000.0, "real", "1000"},
      {"true", true, "integer", "1"},
      {"false", false, "integer", "0"},
      {"date", QDate(2026, 3, 5), "text", "2026-03-05"},
      {"date-time", QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9, 500)), "text", "2026-03-05 07:08:09"},
      {"invalid date", QDate(), "null", ""},
      {"invalid variant", QVariant(), "null", ""},
  };
  for (const BindCase& bc : cases) {
    SCOPED_TRACE(bc.what);
    // ?1 appears twice but names one parameter, so a single bound value feeds both typeof and the
    // value column.
    const db::Row r = c.queryOne("SELECT typeof(?1) AS t, ?1 AS v", {bc.value});
    EXPECT_EQ(r.text("t").toStdString(), std::string(bc.storage));
    EXPECT_EQ(r.text("v"), QString::fromUtf8(bc.text));
  }
  // The table still exists after the quote case, so the bound text was stored as a value and never
  // run as SQL.
  EXPECT_EQ(c.query("SELECT * FROM tbopera").size(), 0u);  // still there

  // Dates compare as text against stored dates.
  c.execute("INSERT INTO tbhyxf (kh, blrq) VALUES ('1', ?)",
            {QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59))});
  // The stored 2026-03-05 23:59:59 falls between the two bounds only because date-times are bound
  // as text in the same format on both sides and compared as strings.
  EXPECT_EQ(c.query("SELECT xfh FROM tbhyxf WHERE blrq BETWEEN ? AND ?",
                    {QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QDateTime(QDate(2026, 3, 6), QTime(0, 0))})
                .size(),
            1u);
}

TEST_F(DbTest, FieldsAreReadByNameAndKind) {
  OpenDatabase();
  auto& c = DbConnection();
  const db::Row r = c.queryOne("SELECT 3 AS Whole, 2.5 AS half, 'x' AS Txt, NULL AS empty_field");
  // Column names match regardless of case, and SQLite integers come back as LongLong.
  EXPECT_EQ(r.value("whole").typeId(), QMetaType::LongLong);
  EXPECT_EQ(r.value("HALF").typeId(), QMetaType::Double);
  EXPECT_EQ(r.value("txt").typeId(), QMetaType::QString);
  EXPECT_TRUE(r.isNull("EMPTY_FIELD"));
  EXPECT_EQ(r.value(1).toDouble(), 2.5);
  EXPECT_EQ(r.size(), 4);
  EXPECT_THROW(r.value("nosuchcolumn"), db::DbError);

  // A query without rows gives an empty Row that reads as Null.
  const db::Row none = c.queryOne("SELECT kh FROM tbhuiyuan WHERE kh=?", {QString("nobody")});
  EXPECT_EQ(none.size(), 0);
  EXPECT_EQ(none.text("kh"), "");
  EXPECT_EQ(none.num("ye"), 0);
}

TEST_F(DbTest, NumbersAndFlagsFromAnyStoredForm) {
  OpenDatabase();
  auto& c = DbConnection();
  struct Case {
    QVariant stored;
    double num;
    bool flag;
  };
  // Any nonzero number is true, including -1 and 2.5; text counts as true only as "True"/"true" or
  // a nonzero number, and surrounding spaces are ignored, but trailing junk such as "12abc" gives
  // 0 and false.
  const Case cases[] = {
      {QVariant(), 0, false},          {1, 1, true},
      {0, 0, false},                   {-1, -1, true},
      {2.5, 2.5, true},                {0.0, 0, false},
      {QString("True"), 0, true},      {QString("true"), 0, true},
      {QString("False"), 0, false},    {QString("-1"), -1, true},
      {QString("1"), 1, true},         {QString("0"), 0, false},
      {QString(" 12.5 "), 12.5, true}, {QString(""), 0, false},
      {QString("abc"), 0, false},      {QString("12abc"), 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.toString().toStdString());
    const db::Row r = c.queryOne("SELECT ? AS v", {k.stored});
    EXPECT_DOUBLE_EQ(r.num("v"), k.num);
    EXPECT_EQ(r.flag("v"), k.flag);
  }
}

// Long lists read their rows through a Cursor instead of Rows: every stored
// form must show the same text and flag either way.
TEST_F(DbTest, CursorReadsFieldsAsRowsDo) {
  OpenDatabase();
  auto& c = DbConnection();
  // The values cover a 2^40 integer beyond 32 bits, inexact sums of doubles, a large two-decimal
  // amount, non-ASCII text and blobs, including an empty one.
  const QVariantList stored = {QVariant(),        1,
                               0,                 -1,
                               qlonglong(1) << 40, 2.5,
                               0.0,               10.7 + 5.35,
                               1.0 / 3,           -0.05,
                               9999999999999.99,  QString("True"),
                               QString("false"),  QString(" 12.5 "),
                               QString(""),       QString("abc"),
                               QString("卡号"),   QByteArray("blob 1"),
                               QByteArray()};
  for (const QVariant& v : stored) {
    SCOPED_TRACE(v.toString().toStdString());
    const db::Row row = c.queryOne("SELECT 'first' AS a, ? AS V", {v});
    int seen = 0;
    // The column is named "V" but looked up as "v", so Cursor lookup is case-insensitive like Row;
    // the query yields one row, so the callback must run exactly once.
    c.forEachCursor("SELECT 'first' AS a, ? AS V", {v}, [&](const db::Cursor& r) {
      ++seen;
      const int at = r.column("v");
      EXPECT_EQ(at, 1);
      EXPECT_EQ(r.textAt(at), row.text("v"));
      EXPECT_EQ(r.flagAt(at), row.flag("v"));
      EXPECT_EQ(r.isNull(at), row.isNull("v"));
      EXPECT_FALSE(r.isNull(0));
      // The query has only two columns, so index 5, like -1 below, reads as Null instead of
      // throwing.
      EXPECT_EQ(r.textAt(5), "");  // out of range reads as Null
      EXPECT_TRUE(r.isNull(5));
      EXPECT_FALSE(r.flagAt(-1));
      EXPECT_THROW(r.column("nosuchcolumn"), db::DbError);
    });
    EXPECT_EQ(seen, 1);
  }
}

TEST_F(DbTest, FailuresThrowWithSqliteMessageAndCode) {
  OpenDatabase();
  auto& c = DbConnection();
  try {
    c.query("SELEC kh FROM tbhuiyuan");
    FAIL();
  } catch (const db::DbError& e) {
    // Masking with 0xff keeps SQLite's primary result code if the error carries an extended one.
    EXPECT_EQ(e.code() & 0xff, SQLITE_ERROR);
    EXPECT_TRUE(e.message().contains("syntax error")) << e.message().toStdString();
  }
  try {
    c.query("SELECT nosuch FROM tbhuiyuan");
    FAIL();
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains("nosuch")) << e.message().toStdString();
  }
  // Wrong number of values, and more than one statement in one call.
  EXPECT_THROW(c.execute("INSERT INTO tbxmlb (xmlb) VALUES (?)"), db::DbError);
  EXPECT_THROW(c.execute("INSERT INTO tbxmlb (xmlb) VALUES (?)", {1, 2}), db::DbError);
  // Two statements in one call throw without running either: tbxmlb stays empty and tbcssz keeps
  // its single row.
  EXPECT_THROW(c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('a'); DELETE FROM tbcssz"), db::DbError);
  EXPECT_EQ(c.query("SELECT * FROM tbxmlb").size(), 0u);
  EXPECT_EQ(c.query("SELECT * FROM tbcssz").size(), 1u);
  // Whitespace after a final semicolon does not count as a second statement.
  EXPECT_NO_THROW(c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('a');  "));
}

TEST_F(DbTest, TransactionThatFailsMidwayLeavesNothing) {
  OpenDatabase();
  auto& c = DbConnection();
  c.execute("INSERT INTO tbhuiyuan (kh, ye) VALUES ('1', 100)");

  // A failed statement in the middle: the earlier writes go too.
  try {
    db::Transaction t(c);
    c.execute("UPDATE tbhuiyuan SET ye = ye - 30 WHERE kh='1'");
    c.execute("INSERT INTO tbhyxf (kh, hkje) VALUES ('1', 30)");
    // This insert throws, so commit is never reached and the guard's destructor rolls back the
    // update and the tbhyxf insert.
    c.execute("INSERT INTO tbhuiyuan (kh) VALUES ('1')");  // duplicate card
    t.commit();
    FAIL();
  } catch (const db::DbError&) {
  }
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(c.queryOne("SELECT ye FROM tbhuiyuan").num("ye"), 100);
  EXPECT_EQ(c.query("SELECT * FROM tbhyxf").size(), 0u);

  // Any other exception or an early return without commit() as well.
  try {
    db::Transaction t(c);
    c.execute("UPDATE tbhuiyuan SET ye = 0");
    throw std::runtime_error("printer gone");
  } catch (const std::runtime_error&) {
  }
  { db::Transaction t(c); c.execute("UPDATE tbhuiyuan SET ye = 1"); }
  // Both the thrown exception and the plain end of scope without commit left the balance at 100.
  EXPECT_EQ(c.queryOne("SELECT ye FROM tbhuiyuan").num("ye"), 100);

  {
    db::Transaction t(c);
    EXPECT_TRUE(c.inTransaction());
    c.execute("UPDATE tbhuiyuan SET ye = 70");
    t.commit();
    // A guard commits only once; a second commit throws.
    EXPECT_THROW(t.commit(), db::DbError);
  }
  EXPECT_EQ(c.queryOne("SELECT ye FROM tbhuiyuan").num("ye"), 70);
  // Committed data is in the file for another connection.
  db::Connection other(c.path());
  EXPECT_EQ(other.queryOne("SELECT ye FROM tbhuiyuan").num("ye"), 70);
}

TEST_F(DbTest, NestedTransactionsUseSavepoints) {
  OpenDatabase();
  auto& c = DbConnection();
  const auto count = [&] { return c.query("SELECT * FROM tbxmlb").size(); };

  // Inner part fails, outer goes on and commits: only the outer rows stay.
  {
    db::Transaction outer(c);
    c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('outer1')");
    try {
      db::Transaction inner(c);
      c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('inner')");
      // The inner guard's failure drops only 'inner'; 'outer1' survives because the outer
      // transaction stays open.
      c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('outer1')");  // duplicate
      inner.commit();
    } catch (const db::DbError&) {
    }
    EXPECT_TRUE(c.inTransaction());
    c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('outer2')");
    outer.commit();
  }
  // Two rows: outer1 and outer2.
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(c.query("SELECT * FROM tbxmlb WHERE xmlb='inner'").size(), 0u);

  // Inner commits, outer does not: nothing stays.
  {
    // The outer guard never commits, so its rollback also discards inner2 even though the inner
    // guard committed.
    db::Transaction outer(c);
    {
      db::Transaction inner(c);
      c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('inner2')");
      inner.commit();
    }
    c.execute("INSERT INTO tbxmlb (xmlb) VALUES ('outer3')");
  }
  EXPECT_EQ(count(), 2u);
  EXPECT_FALSE(c.inTransaction());

  // The outer guard cannot commit while an inner one is still open.
  {
    db::Transaction outer(c);
    db::Transaction inner(c);
    // Destructors then run inner first and outer second, so both roll back and no transaction is
    // left open.
    EXPECT_THROW(outer.commit(), db::DbError);
  }
  EXPECT_FALSE(c.inTransaction());
}

}  // namespace
