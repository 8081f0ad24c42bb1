// The tables of a new database, the upgrade of an older one, keys, indexes
// and the kinds of the columns.
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

#include "db_folder.h"
#include "frame/db/schema.h"
#include "members/card_ties.h"

namespace {

using SchemaTest = DbFolderTest;

QSet<QString> columnsOf(db::Connection& c, const QString& table) {
  QSet<QString> s;
  for (const db::Row& r : c.query("SELECT name FROM pragma_table_info(?)", {table}))
    s.insert(r.text("name"));
  return s;
}

// Every table with its number of columns and a few columns with the type
// they must be declared with.
struct TableCase {
  const char* table;
  int columns;
  std::vector<std::pair<const char*, const char*>> typed;
};

const std::vector<TableCase>& tableCases() {
  static const std::vector<TableCase> cases = {
      {"tbopera", 3, {{"caozuoyuan", "TEXT"}, {"mima", "TEXT"}, {"qx", "TEXT"}}},
      {"tbcssz", 23, {{"dyfs", "TEXT"}, {"jsdy", "INTEGER"}, {"jsdysl", "REAL"}, {"kxdydk", "TEXT"}, {"ysfs", "TEXT"}}},
      {"tbyuangong", 3, {{"ygbm", "TEXT"}, {"ygxm", "TEXT"}, {"lxdh", "TEXT"}}},
      {"tblev", 22, {{"jbbm", "TEXT"}, {"jnmc", "TEXT"}, {"qiyong", "INTEGER"}, {"ahyj", "INTEGER"}, {"mrxc", "REAL"}}},
      {"tbhyid", 1, {{"hyid", "INTEGER"}}},
      {"tbjbhy", 2, {{"hyid", "INTEGER"}, {"gzbb", "INTEGER"}}},
      {"tbhuiyuan", 30, {{"kh", "TEXT"}, {"biaozhi", "TEXT"}, {"ye", "REAL"}, {"bxcs", "INTEGER"}, {"photo", "INTEGER"}, {"jzrq", "TEXT"}, {"zkkh", "TEXT"}, {"xfqk", "REAL"}, {"hyid", "INTEGER"}, {"zkhyid", "INTEGER"}, {"jsrhyid", "INTEGER"}}},
      {"tbbkjl", 17, {{"blrq", "TEXT"}, {"jsrkh", "TEXT"}, {"jljf", "REAL"}, {"bkqfje", "REAL"}}},
      {"tbjfmx", 10, {{"xfh", "TEXT"}, {"bcjf", "REAL"}, {"fxfs", "TEXT"}, {"dhsp", "TEXT"}}},
      {"tbspmc", 16, {{"spbm", "TEXT"}, {"cykcsl", "INTEGER"}, {"kcl", "REAL"}, {"zticheng", "REAL"}, {"jffs", "TEXT"}}},
      {"tbxmlb", 1, {{"xmlb", "TEXT"}}},
      {"tbjhd", 8, {{"ghs", "TEXT"}, {"jj", "REAL"}, {"sj", "TEXT"}}},
      {"tbpdd", 6, {{"sl", "REAL"}, {"sj", "TEXT"}}},
      {"tbyhcx", 5, {{"ypbm", "TEXT"}, {"jbmc", "TEXT"}, {"hyj", "REAL"}}},
      {"tbhyxf", 16, {{"xfh", "INTEGER"}, {"xfcs", ""}, {"zcje", "REAL"}, {"xfqk", "REAL"}, {"kccs", "REAL"}}},
      {"tbskxf", 8, {{"xfh", "INTEGER"}, {"yhje", "REAL"}}},
      {"tbxmxsmx", 19, {{"xfh", "TEXT"}, {"xmlb", "TEXT"}, {"hc", "INTEGER"}, {"zp", "INTEGER"}, {"tc2", "REAL"}, {"hybj", "INTEGER"}, {"kckc", "INTEGER"}}},
      {"tbczmx", 16, {{"jfje", "REAL"}, {"gkcs", "REAL"}, {"jbr2", "TEXT"}, {"qecj", "INTEGER"}}},
      {"tbgjmx", 6, {{"jbr", "TEXT"}, {"lb", "TEXT"}}},
      {"tbbkmx", 9, {{"xkh", "TEXT"}, {"bkf", "REAL"}, {"hyid", "INTEGER"}}},
      {"tbtkmx", 7, {{"sj", "TEXT"}, {"thje", "REAL"}}},
      {"tbbjmx", 9, {{"bjje", "REAL"}, {"bjbz", "TEXT"}, {"bz", "TEXT"}}},
      {"tbfpjl", 8, {{"zkh", "TEXT"}, {"zkxm", "TEXT"}, {"fpje", "REAL"}, {"zkhyid", "INTEGER"}, {"hyid", "INTEGER"}}},
      {"tbjsbz", 8, {{"dyxm", "TEXT"}, {"fdje", "REAL"}, {"yj", "REAL"}}},
      {"tbjsxf", 10, {{"gkxx", "TEXT"}, {"blrq", "TEXT"}, {"txsj", "REAL"}}},
      {"tbph", 3, {{"ph", "TEXT"}, {"xzrs", "REAL"}, {"zhuangtai", "TEXT"}}},
      {"tbxmqd", 12, {{"id", "INTEGER"}, {"zhiding", "INTEGER"}, {"zengsong", "INTEGER"}, {"fwy", "TEXT"}}},
  };
  return cases;
}

TEST_F(SchemaTest, NewDatabaseHasEveryTableWithItsColumns) {
  ASSERT_FALSE(QFileInfo::exists(folder() + "/data"));
  OpenDatabase();
  ASSERT_TRUE(QFileInfo::exists(dbFile()));
  auto& c = DbConnection();

  const db::Rows tables =
      c.query("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'tb%'");
  EXPECT_EQ(tables.size(), 27u);
  EXPECT_EQ(db::SchemaTables().size(), 27u);

  for (const TableCase& tc : tableCases()) {
    SCOPED_TRACE(tc.table);
    const db::Rows cols =
        c.query("SELECT name, type, pk FROM pragma_table_info(?)", {QString(tc.table)});
    EXPECT_EQ(int(cols.size()), tc.columns);
    for (const auto& [name, type] : tc.typed) {
      bool found = false;
      for (const db::Row& r : cols) {
        if (r.text("name") != name) continue;
        found = true;
        EXPECT_EQ(r.text("type").toStdString(), std::string(type)) << name;
      }
      EXPECT_TRUE(found) << name;
    }
  }

  // The two bill counters, the open-table line number and the member
  // identities are the only keys the database assigns, and they never reuse
  // a number.
  for (const char* t : {"tbhyxf", "tbskxf", "tbxmqd", "tbhyid"}) {
    const QString sql =
        c.queryOne("SELECT sql FROM sqlite_master WHERE name=?", {QString(t)}).text("sql");
    EXPECT_TRUE(sql.contains("PRIMARY KEY AUTOINCREMENT")) << t;
  }
}

TEST_F(SchemaTest, ParameterRowIsAnUntouchedFirstSave) {
  OpenDatabase();
  auto& c = DbConnection();
  const db::Rows rows = c.query("SELECT * FROM tbcssz");
  ASSERT_EQ(rows.size(), 1u);
  const db::Row& r = rows[0];
  for (const char* f : {"srtx", "dqtx", "jsdy", "tjhydy", "czdy", "ckskdy", "tkdy", "yzmm", "qykx", "jsxfdy"}) {
    EXPECT_FALSE(r.isNull(f)) << f;
    EXPECT_FALSE(r.flag(f)) << f;
  }
  for (const char* f : {"ckskjf", "jsdysl", "tjhydysl", "czdysl", "ckskdysl", "tkdysl", "yetx", "jsxfdysl"}) {
    EXPECT_FALSE(r.isNull(f)) << f;
    EXPECT_EQ(r.text(f), "0") << f;
  }
  for (const char* f : {"jffs", "spjffs", "kxdydk"}) {
    EXPECT_FALSE(r.isNull(f)) << f;
    EXPECT_EQ(r.text(f), "") << f;
  }
  EXPECT_EQ(r.text("dyfs"), QStringLiteral("直接打印"));
  EXPECT_EQ(r.text("ysfs"), QStringLiteral("不抹零"));

  // Opening again adds no second row and leaves a saved row alone.
  c.execute("UPDATE tbcssz SET jffs=?", {QStringLiteral("按会员级别")});
  CloseDatabase();
  OpenDatabase();
  const db::Rows again = DbConnection().query("SELECT jffs FROM tbcssz");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].text("jffs"), QStringLiteral("按会员级别"));
}

// Writes an older database by hand: tbhuiyuan without two columns, no
// tbfpjl at all, two members sharing a card number, a saved parameter row.
void writeOldDatabase(const QString& file) {
  db::Connection old(file);
  old.execute("CREATE TABLE tbhuiyuan (xm TEXT, kh TEXT, ye REAL, jf REAL)");
  old.execute("INSERT INTO tbhuiyuan VALUES ('张三', '1001', 50.5, 12)");
  old.execute("INSERT INTO tbhuiyuan VALUES ('李四', '1002', 0, 0)");
  old.execute("INSERT INTO tbhuiyuan VALUES ('李四二', '1002', 1, 0)");
  old.execute("CREATE TABLE tbcssz (srtx INTEGER, jffs TEXT)");
  old.execute("INSERT INTO tbcssz VALUES (1, '按商品积分率')");
  old.execute("CREATE TABLE tbhyxf (xfh INTEGER PRIMARY KEY AUTOINCREMENT, kh TEXT)");
  old.execute("INSERT INTO tbhyxf (kh) VALUES ('1001')");
}

TEST_F(SchemaTest, OlderDatabaseGetsNewTablesAndColumnsAndKeepsItsData) {
  QDir(folder()).mkpath("data");
  writeOldDatabase(dbFile());
  {
    // Issue records without the credit each issue left owing of its own.
    db::Connection old(dbFile());
    old.execute("CREATE TABLE tbbkjl (kh TEXT, qfje REAL)");
    old.execute("INSERT INTO tbbkjl VALUES ('1001', 100), ('1002', NULL)");
  }

  OpenDatabase();
  auto& c = DbConnection();

  // Missing table and columns are there now.
  EXPECT_FALSE(c.query("SELECT name FROM sqlite_master WHERE name='tbfpjl'").empty());
  const QSet<QString> cols = columnsOf(c, "tbhuiyuan");
  EXPECT_EQ(cols.size(), 30);
  EXPECT_TRUE(cols.contains("zkkh"));
  EXPECT_TRUE(cols.contains("biaozhi"));
  EXPECT_EQ(columnsOf(c, "tbcssz").size(), 23);

  // The rows are kept; new columns are Null in them.
  const db::Row m = c.queryOne("SELECT * FROM tbhuiyuan WHERE xm=?", {QStringLiteral("张三")});
  EXPECT_EQ(m.text("kh"), "1001");
  EXPECT_DOUBLE_EQ(m.num("ye"), 50.5);
  EXPECT_TRUE(m.isNull("zkkh"));
  EXPECT_EQ(c.query("SELECT * FROM tbhuiyuan").size(), 3u);

  // The saved parameter row stays the only one; the added columns are empty.
  const db::Rows p = c.query("SELECT * FROM tbcssz");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text("jffs"), QStringLiteral("按商品积分率"));
  EXPECT_TRUE(p[0].flag("srtx"));
  EXPECT_TRUE(p[0].isNull("dyfs"));

  // The bill counter goes on from the old bills.
  c.execute("INSERT INTO tbhyxf (kh) VALUES ('1001')");
  EXPECT_EQ(c.lastInsertId(), 2);

  // The issue records' own credit is the one the file held when the column
  // came; a later change of qfje leaves it, at the next opening too.
  auto issueCredits = [] {
    QStringList l;
    for (const db::Row& r : DbConnection().query("SELECT kh, qfje, bkqfje FROM tbbkjl ORDER BY rowid"))
      l << r.text("kh") + '|' + r.text("qfje") + '|' + r.text("bkqfje");
    return l;
  };
  EXPECT_EQ(issueCredits(), (QStringList{"1001|100|100", "1002||"}));
  c.execute("UPDATE tbbkjl SET qfje = 60 WHERE kh = '1001'");

  // Duplicate card numbers in the old file did not stop the upgrade.
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(DbConnection().query("SELECT * FROM tbhuiyuan").size(), 3u);
  EXPECT_EQ(issueCredits(), (QStringList{"1001|60|100", "1002||"}));
}

// The member identities of an older file: every member gets one, in entry
// order, and the counter goes on past them; none is given twice, not even
// after the newest member is deleted.
TEST_F(SchemaTest, OlderMembersGetIdentitiesInEntryOrderAndTheCounterGoesOn) {
  QDir(folder()).mkpath("data");
  writeOldDatabase(dbFile());
  OpenDatabase();
  auto& c = DbConnection();
  const auto identities = [] {
    QStringList l;
    for (const db::Row& r : DbConnection().query("SELECT xm, hyid FROM tbhuiyuan ORDER BY rowid"))
      l << r.text("xm") + '=' + r.text("hyid");
    return l;
  };
  EXPECT_EQ(identities(), (QStringList{QStringLiteral("张三=1"), QStringLiteral("李四=2"), QStringLiteral("李四二=3")}));
  EXPECT_EQ(db::NextSerial(c, "tbhuiyuan"), 4);
  c.execute("INSERT INTO tbhuiyuan (xm, kh, hyid) VALUES ('王五', '1003', 4)");

  // The newest member deleted: its identity is not given again, and a
  // second opening changes no identity.
  c.execute("DELETE FROM tbhuiyuan WHERE hyid = 4");
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(identities(), (QStringList{QStringLiteral("张三=1"), QStringLiteral("李四=2"), QStringLiteral("李四二=3")}));
  EXPECT_EQ(db::NextSerial(DbConnection(), "tbhuiyuan"), 5);
}

QStringList highestOlderIdentity() {
  QStringList l;
  for (const db::Row& r : DbConnection().query("SELECT hyid FROM tbjbhy")) l << r.text("hyid");
  return l;
}

// The version of the rule that tied the older rows, as the file records it.
QString olderRowsRule() { return DbConnection().queryOne("SELECT gzbb FROM tbjbhy").text("gzbb"); }

// The upgrade that first gives member rows identities keeps the highest
// one it gave, once: a later opening that numbers more rows moves it not;
// a file this program created keeps 0.
TEST_F(SchemaTest, TheHighestIdentityOfAnOlderFileIsKeptOnce) {
  QDir(folder()).mkpath("data");
  writeOldDatabase(dbFile());
  OpenDatabase();
  EXPECT_EQ(highestOlderIdentity(), QStringList{"3"});
  CloseDatabase();
  {
    db::Connection old(dbFile());
    old.execute("INSERT INTO tbhuiyuan (xm, kh) VALUES ('王五', '1003')");
  }
  OpenDatabase();
  EXPECT_EQ(DbConnection().queryOne("SELECT hyid FROM tbhuiyuan WHERE kh = '1003'").text("hyid"), "4");
  EXPECT_EQ(highestOlderIdentity(), QStringList{"3"});
  EXPECT_EQ(olderRowsRule(), QString::number(cardties::kOlderRowsRule));
}

// A file whose older rows an earlier build tied keeps no record of the rule
// (no such column): it opens, and records the rule its rows were checked
// by; so does a file this program creates.
TEST_F(SchemaTest, TheRuleThatTiedTheOlderRowsIsRecorded) {
  OpenDatabase();
  EXPECT_EQ(olderRowsRule(), QString::number(cardties::kOlderRowsRule));
  CloseDatabase();
  {
    db::Connection old(dbFile());
    old.execute("ALTER TABLE tbjbhy DROP COLUMN gzbb");
    old.execute("UPDATE tbjbhy SET hyid = 2");
  }
  OpenDatabase();
  EXPECT_EQ(highestOlderIdentity(), QStringList{"2"});
  EXPECT_EQ(olderRowsRule(), QString::number(cardties::kOlderRowsRule));
}

TEST_F(SchemaTest, ANewFileHasNoOlderIdentities) {
  OpenDatabase();
  EXPECT_EQ(highestOlderIdentity(), QStringList{"0"});
  DbConnection().execute("INSERT INTO tbhuiyuan (xm, kh, hyid) VALUES ('甲', 'A', 1)");
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(highestOlderIdentity(), QStringList{"0"});
}

// A file that already holds identities, with rows an older program added
// beside them and a counter that lags behind: the new rows are numbered
// after the highest identity, in entry order.
TEST_F(SchemaTest, RowsWithoutIdentityAreNumberedPastTheHighestOne) {
  OpenDatabase();
  CloseDatabase();
  {
    db::Connection old(dbFile());
    old.execute("INSERT INTO tbhuiyuan (xm, kh, hyid) VALUES ('甲', 'A', 7), ('乙', 'B', NULL), ('丙', 'C', 3), "
                "('丁', 'D', NULL)");
  }
  OpenDatabase();
  auto& c = DbConnection();
  QStringList got;
  for (const db::Row& r : c.query("SELECT xm, hyid FROM tbhuiyuan ORDER BY rowid")) got << r.text("xm") + '=' + r.text("hyid");
  EXPECT_EQ(got, (QStringList{QStringLiteral("甲=7"), QStringLiteral("乙=8"), QStringLiteral("丙=3"), QStringLiteral("丁=9")}));
  EXPECT_EQ(db::NextSerial(c, "tbhuiyuan"), 10);
  // Two rows can never share one.
  try {
    c.execute("UPDATE tbhuiyuan SET hyid = 7 WHERE kh = 'B'");
    ADD_FAILURE() << "a second row took identity 7";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
  }
}

TEST_F(SchemaTest, FileThatIsNoDatabaseIsRefusedAndLeftAlone) {
  QDir(folder()).mkpath("data");
  QFile f(dbFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray junk(4096, 'J');
  f.write(junk);
  f.close();

  try {
    OpenDatabase();
    FAIL() << "opened a file that is no database";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.code() & 0xff, SQLITE_NOTADB);
  }
  EXPECT_FALSE(DbIsOpen());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), junk);
}

TEST_F(SchemaTest, KeysRefuseASecondRowWithTheSameValue) {
  OpenDatabase();
  auto& c = DbConnection();
  const std::pair<const char*, const char*> keys[] = {
      {"tbopera", "caozuoyuan"}, {"tbyuangong", "ygbm"}, {"tblev", "jbbm"}, {"tblev", "jnmc"},
      {"tbhuiyuan", "kh"},       {"tbspmc", "spbm"},     {"tbspmc", "spmc"}, {"tbxmlb", "xmlb"},
      {"tbph", "ph"},            {"tbjsxf", "gkxx"},
  };
  for (const auto& [table, col] : keys) {
    SCOPED_TRACE(std::string(table) + "." + col);
    const QString sql = QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, col);
    c.execute(sql, {QStringLiteral("A1")});
    c.execute(sql, {QStringLiteral("a1")});  // other case: another value
    try {
      c.execute(sql, {QStringLiteral("A1")});
      ADD_FAILURE() << "duplicate accepted";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
    }
  }
  // Names that are not keys may repeat.
  c.execute("INSERT INTO tbyuangong (ygbm, ygxm) VALUES ('B1', '王五')");
  c.execute("INSERT INTO tbyuangong (ygbm, ygxm) VALUES ('B2', '王五')");
  c.execute("INSERT INTO tbhuiyuan (kh, sj) VALUES ('K1', '138')");
  c.execute("INSERT INTO tbhuiyuan (kh, sj) VALUES ('K2', '138')");
}

TEST_F(SchemaTest, FrequentLookupsUseAnIndex) {
  OpenDatabase();
  auto& c = DbConnection();
  const std::pair<const char*, const char*> lookups[] = {
      {"tbhuiyuan", "kh = ?"},     {"tbhuiyuan", "sj = ?"},        {"tbhuiyuan", "cph = ?"},
      {"tbhuiyuan", "hyid = ?"},
      {"tbspmc", "spbm = ?"},      {"tbspmc", "spmc = ?"},         {"tblev", "jnmc = ?"},
      {"tbhyxf", "blrq BETWEEN ? AND ?"}, {"tbskxf", "blrq BETWEEN ? AND ?"},
      {"tbxmxsmx", "blrq BETWEEN ? AND ?"}, {"tbjfmx", "blrq BETWEEN ? AND ?"},
      {"tbbkjl", "blrq BETWEEN ? AND ?"},   {"tbczmx", "blrq BETWEEN ? AND ?"},
      {"tbgjmx", "blrq BETWEEN ? AND ?"},   {"tbbkmx", "blrq BETWEEN ? AND ?"},
      {"tbtkmx", "blrq BETWEEN ? AND ?"},   {"tbbjmx", "blrq BETWEEN ? AND ?"},
      {"tbfpjl", "blrq BETWEEN ? AND ?"},   {"tbjhd", "sj BETWEEN ? AND ?"},
      {"tbpdd", "sj BETWEEN ? AND ?"},      {"tbxmxsmx", "xfh = ? AND kh = ?"},
      {"tbhyxf", "kh = ? AND blrq BETWEEN ? AND ?"},
  };
  for (const auto& [table, where] : lookups) {
    const QString sql = QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2").arg(table, where);
    QVariantList params;
    for (int i = 0; i < QString(where).count('?'); ++i) params << QStringLiteral("x");
    QString plan;
    for (const db::Row& r : c.query(sql, params)) plan += r.text("detail") + "; ";
    EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"))
        << table << " WHERE " << where << ": " << plan.toStdString();
  }
}

TEST_F(SchemaTest, BillNumbersAreNeverReused) {
  OpenDatabase();
  auto& c = DbConnection();
  for (int i = 0; i < 3; ++i) c.execute("INSERT INTO tbhyxf (kh) VALUES ('1001')");
  EXPECT_EQ(c.lastInsertId(), 3);
  c.execute("DELETE FROM tbhyxf WHERE xfh=3");
  c.execute("INSERT INTO tbhyxf (kh) VALUES ('1001')");
  EXPECT_EQ(c.lastInsertId(), 4);
  c.execute("DELETE FROM tbhyxf");
  c.execute("INSERT INTO tbhyxf (kh) VALUES ('1001')");
  EXPECT_EQ(c.queryOne("SELECT max(xfh) AS xfh FROM tbhyxf").num("xfh"), 5);

  // The walk-in counter is independent and survives a reopen as well.
  c.execute("INSERT INTO tbskxf (xm) VALUES ('散客')");
  EXPECT_EQ(c.lastInsertId(), 1);
  c.execute("DELETE FROM tbskxf");
  CloseDatabase();
  OpenDatabase();
  DbConnection().execute("INSERT INTO tbskxf (xm) VALUES ('散客')");
  EXPECT_EQ(DbConnection().lastInsertId(), 2);
}

TEST_F(SchemaTest, ColumnsKeepWhatTheirKindSays) {
  OpenDatabase();
  auto& c = DbConnection();
  // The bill's xfcs holds a count or a car plate, each as written.
  c.execute("INSERT INTO tbhyxf (kh, xfcs) VALUES (?, ?)", {QString("1"), 2});
  c.execute("INSERT INTO tbhyxf (kh, xfcs) VALUES (?, ?)", {QString("2"), QStringLiteral("沪A12345")});
  c.execute("INSERT INTO tbhyxf (kh, xfcs) VALUES (?, ?)", {QString("3"), 1.5});
  const db::Rows bills = c.query("SELECT typeof(xfcs) AS t, xfcs FROM tbhyxf ORDER BY xfh");
  EXPECT_EQ(bills[0].text("t"), "integer");
  EXPECT_EQ(bills[1].text("xfcs"), QStringLiteral("沪A12345"));
  EXPECT_EQ(bills[2].text("t"), "real");

  // A yes/no written as the text '1' is stored as 1; the loss flag is text
  // and answers both to 1 and to '1'.
  c.execute("UPDATE tbcssz SET jsdy=?", {QString("1")});
  EXPECT_EQ(c.queryOne("SELECT typeof(jsdy) AS t FROM tbcssz").text("t"), "integer");
  c.execute("INSERT INTO tbhuiyuan (kh, biaozhi, ye) VALUES ('9', ?, ?)", {1, QString("12.50")});
  const db::Row m = c.queryOne("SELECT typeof(biaozhi) AS t, typeof(ye) AS y FROM tbhuiyuan");
  EXPECT_EQ(m.text("t"), "text");
  EXPECT_EQ(m.text("y"), "real");
  EXPECT_EQ(c.query("SELECT kh FROM tbhuiyuan WHERE biaozhi=?", {1}).size(), 1u);
  EXPECT_EQ(c.query("SELECT kh FROM tbhuiyuan WHERE biaozhi=?", {QString("1")}).size(), 1u);
}

}  // namespace
