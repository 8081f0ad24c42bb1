#include "frame/db/schema.h"

#include <QSet>
#include <QStringList>
#include <QtGlobal>
#include <sqlite3.h>

#include "frame/db/database.h"

namespace db {

namespace {

constexpr ColKind T = ColKind::Text;
constexpr ColKind D = ColKind::Date;
constexpr ColKind DT = ColKind::DateTime;
constexpr ColKind R = ColKind::Real;
constexpr ColKind F = ColKind::Flag;
constexpr ColKind U = ColKind::Untyped;
constexpr ColKind K = ColKind::AutoKey;
constexpr ColKind I = ColKind::Id;

std::vector<TableDef> buildTables() {
  std::vector<TableDef> t;

  // Operators who sign in. qx holds the rights list.
  t.push_back({"tbopera",
               {{"caozuoyuan", T}, {"mima", T}, {"qx", T}},
               {{"ux_tbopera_caozuoyuan", {"caozuoyuan"}, true}},
               {}});

  // The single row of system parameters. The default row is what an
  // untouched first save of the parameters window writes.
  t.push_back({"tbcssz",
               {{"srtx", F},     {"dqtx", F},     {"jffs", T},     {"spjffs", T},
                {"ckskjf", R},   {"dyfs", T},     {"jsdy", F},     {"jsdysl", R},
                {"tjhydy", F},   {"tjhydysl", R}, {"czdy", F},     {"czdysl", R},
                {"ckskdy", F},   {"ckskdysl", R}, {"tkdy", F},     {"tkdysl", R},
                {"yzmm", F},     {"yetx", R},     {"qykx", F},     {"kxdydk", T},
                {"jsxfdy", F},   {"jsxfdysl", R}, {"ysfs", T}},
               {},
               {{"srtx", 0},
                {"dqtx", 0},
                {"jffs", QString("")},
                {"spjffs", QString("")},
                {"ckskjf", 0.0},
                {"dyfs", QStringLiteral("直接打印")},
                {"jsdy", 0},
                {"jsdysl", 0.0},
                {"tjhydy", 0},
                {"tjhydysl", 0.0},
                {"czdy", 0},
                {"czdysl", 0.0},
                {"ckskdy", 0},
                {"ckskdysl", 0.0},
                {"tkdy", 0},
                {"tkdysl", 0.0},
                {"yzmm", 0},
                {"yetx", 0.0},
                {"qykx", 0},
                {"kxdydk", QString("")},
                {"jsxfdy", 0},
                {"jsxfdysl", 0.0},
                {"ysfs", QStringLiteral("不抹零")}}});

  // Staff who sell and earn commission.
  t.push_back({"tbyuangong",
               {{"ygbm", T}, {"ygxm", T}, {"lxdh", T}},
               {{"ux_tbyuangong_ygbm", {"ygbm"}, true}},
               {}});

  // Card levels, found by code or by name.
  t.push_back({"tblev",
               {{"jbbm", T},  {"jnmc", T},  {"zsfs", T},  {"czje", R},  {"zsje", R},
                {"zsbl", R},  {"zhekou", R}, {"czcs", R}, {"zscs", R},  {"yxts", R},
                {"dyxm", T},  {"jljf", R},  {"qiyong", F}, {"zcl", R},  {"gkje", R},
                {"sktc", R},  {"tcfs1", T}, {"cztc", R},  {"tcfs2", T}, {"bxcs", F},
                {"ahyj", F},  {"mrxc", R}},
               {{"ux_tblev_jbbm", {"jbbm"}, true}, {"ux_tblev_jnmc", {"jnmc"}, true}},
               {}});

  // The counter of member identities: one row per identity given.
  t.push_back({"tbhyid", {{"hyid", K}}, {}, {}});

  // The single row holding the highest member identity given to the rows
  // of an older program, when the upgrade first gave member rows
  // identities (0: the file had none), and the version of the rule that
  // tied those rows (gzbb; Null: an earlier rule, which kept no record).
  t.push_back({"tbjbhy", {{"hyid", I}, {"gzbb", I}}, {}, {{"hyid", 0}}});

  // Members, one row per card. biaozhi is text: "1" lost, "0" found, "" never.
  // hyid is the member row's identity, given once when the card is issued
  // and kept when a replacement or a return renames kh; zkhyid is the main
  // card's row of a sub-card (as it was when the sub-card was issued) and
  // jsrhyid the referrer's row that was credited (Null: none).
  t.push_back({"tbhuiyuan",
               {{"xm", T},   {"kh", T},    {"csrq", D},   {"cph", T},   {"sj", T},
                {"mm", T},   {"blrq", DT}, {"jzrq", D},   {"hyjb", T},  {"zk", R},
                {"sycs", R}, {"bxcs", F},  {"ye", R},     {"qk", R},    {"yj", R},
                {"jf", R},   {"fkfs", T},  {"czy", T},    {"xfcs", R},  {"xfze", R},
                {"photo", F}, {"jsrkh", T}, {"jljf", R},  {"xfqk", R},  {"zkkh", T},
                {"bz", T},   {"biaozhi", T}, {"hyid", I}, {"zkhyid", I}, {"jsrhyid", I}},
               {{"ux_tbhuiyuan_kh", {"kh"}, true},
                {"ix_tbhuiyuan_sj", {"sj"}},
                {"ix_tbhuiyuan_cph", {"cph"}},
                {"ix_tbhuiyuan_blrq", {"blrq"}},
                {"ix_tbhuiyuan_zkkh", {"zkkh"}},
                {"ux_tbhuiyuan_hyid", {"hyid"}, true}},
               {},
               SerialDef{"hyid", "tbhyid", "tbjbhy", "gzbb"}});

  // Card-issue records. qfje is the card's credit as the member edit last
  // set it (at first what the issue left owing); bkqfje the credit the issue
  // left owing, which nothing changes after the issue. An older file's rows
  // get theirs from qfje as the file holds it.
  t.push_back({"tbbkjl",
               {{"kh", T},   {"xm", T},   {"blrq", DT}, {"hyjb", T}, {"czje", R}, {"jlje", R},
                {"gkje", R}, {"qfje", R}, {"jbr1", T},  {"tc1", R},  {"jbr2", T}, {"tc2", R},
                {"fkfs", T}, {"czy", T},  {"jsrkh", T}, {"jljf", R}, {"bkqfje", R, "qfje"}},
               {{"ix_tbbkjl_blrq", {"blrq"}}, {"ix_tbbkjl_kh", {"kh"}}},
               {}});

  // Points ledger; xfh is the bill number as text.
  t.push_back({"tbjfmx",
               {{"kh", T}, {"xm", T}, {"blrq", DT}, {"bcjf", R}, {"bz", T},
                {"fxje", R}, {"fxfs", T}, {"dhsp", T}, {"xfh", T}, {"czy", T}},
               {{"ix_tbjfmx_blrq", {"blrq"}}, {"ix_tbjfmx_kh", {"kh"}}, {"ix_tbjfmx_xfh", {"xfh"}}},
               {}});

  // Goods.
  t.push_back({"tbspmc",
               {{"spbm", T},  {"spmc", T},   {"splb", T}, {"yxdz", F},    {"cksj", R},
                {"cbj", R},   {"kcl", R},    {"jfl", R},  {"zcl", R},     {"tcms", T},
                {"cykcsl", F}, {"ticheng", R}, {"kcb", F}, {"hyj", R},    {"zticheng", R},
                {"jffs", T}},
               {{"ux_tbspmc_spbm", {"spbm"}, true}, {"ux_tbspmc_spmc", {"spmc"}, true}},
               {}});

  // Goods categories.
  t.push_back({"tbxmlb", {{"xmlb", T}}, {{"ux_tbxmlb_xmlb", {"xmlb"}, true}}, {}});

  // Purchase journal.
  t.push_back({"tbjhd",
               {{"spbm", T}, {"spmc", T}, {"splb", T}, {"ghs", T}, {"jj", R}, {"sl", R},
                {"bz", T}, {"sj", DT}},
               {{"ix_tbjhd_sj", {"sj"}}, {"ix_tbjhd_spbm", {"spbm"}}},
               {}});

  // Stocktaking journal.
  t.push_back({"tbpdd",
               {{"spbm", T}, {"spmc", T}, {"splb", T}, {"sj", DT}, {"bz", T}, {"sl", R}},
               {{"ix_tbpdd_sj", {"sj"}}, {"ix_tbpdd_spbm", {"spbm"}}},
               {}});

  // Fuel member price per goods and card level.
  t.push_back({"tbyhcx",
               {{"ypbm", T}, {"ypmc", T}, {"jbbm", T}, {"jbmc", T}, {"hyj", R}},
               {{"ix_tbyhcx_ypbm_jbmc", {"ypbm", "jbmc"}}},
               {}});

  // Member bills. xfcs has no type: a count, or the car plate from the
  // quick fuel till. kccs is the uses the sale took off the card's
  // remaining uses (0 when it took none: no count uses, or a card or level
  // of unlimited uses); an older file's bills get the column, Null, when
  // opened.
  t.push_back({"tbhyxf",
               {{"xfh", K},  {"kh", T},   {"xm", T},   {"blrq", DT}, {"hyjb", T},
                {"hkje", R}, {"xfcs", U}, {"xjsf", R}, {"yhksf", R}, {"xfq", R},
                {"yhje", R}, {"xfqk", R}, {"jf", R},   {"zcje", R},  {"czy", T},
                {"kccs", R}},
               {{"ix_tbhyxf_blrq", {"blrq"}}, {"ix_tbhyxf_kh_blrq", {"kh", "blrq"}}},
               {}});

  // Walk-in bills; their own counter.
  t.push_back({"tbskxf",
               {{"xfh", K}, {"xm", T}, {"blrq", DT}, {"xjsf", R}, {"yhksf", R},
                {"xfq", R}, {"yhje", R}, {"czy", T}},
               {{"ix_tbskxf_blrq", {"blrq"}}},
               {}});

  // Bill lines of member and walk-in bills; a bill's lines are found by
  // xfh (as text) and kh ('' for walk-in). hybj marks a line whose quantity
  // was given back to stock (set once; an older file gets the column, Null,
  // when opened). kckc tells whether the sale took the line's quantity from
  // stock (1) or not (0); Null on the lines of an older file.
  t.push_back({"tbxmxsmx",
               {{"xfh", T},  {"kh", T},   {"xm", T},  {"blrq", DT}, {"xfxm", T}, {"xmlb", T},
                {"sl", R},   {"yj", R},   {"zk", R},  {"je", R},    {"hc", F},   {"zp", F},
                {"jbr1", T}, {"jbr2", T}, {"tc1", R}, {"tc2", R},   {"czy", T},  {"hybj", F},
                {"kckc", F}},
               {{"ix_tbxmxsmx_blrq", {"blrq"}}, {"ix_tbxmxsmx_xfh_kh", {"xfh", "kh"}},
                {"ix_tbxmxsmx_kh", {"kh"}}, {"ix_tbxmxsmx_xfxm", {"xfxm"}}},
               {}});

  // Recharge journal. qecj marks a correction that took back a recharge
  // whole (1; 0 on every other row this program writes); Null on the rows
  // of an older file, which the rule they were written by tells apart.
  t.push_back({"tbczmx",
               {{"kh", T},   {"xm", T},   {"hyjb", T}, {"blrq", DT}, {"jfje", R},
                {"zsje", R}, {"gkje", R}, {"gkcs", R}, {"qfje", R},  {"fkfs", T},
                {"jbr1", T}, {"tc1", R},  {"jbr2", T}, {"tc2", R},   {"czy", T},
                {"qecj", F}},
               {{"ix_tbczmx_blrq", {"blrq"}}, {"ix_tbczmx_kh", {"kh"}}},
               {}});

  // Loss and cancel-loss journal.
  t.push_back({"tbgjmx",
               {{"kh", T}, {"xm", T}, {"blrq", DT}, {"jbr", T}, {"lb", T}, {"czy", T}},
               {{"ix_tbgjmx_blrq", {"blrq"}}, {"ix_tbgjmx_kh", {"kh"}}},
               {}});

  // Card replacement journal: xkh new number, kh old number, hyid the member
  // row moved (Null in rows of an older program).
  t.push_back({"tbbkmx",
               {{"xkh", T}, {"xm", T}, {"hyjb", T}, {"kh", T}, {"blrq", DT}, {"bkf", R},
                {"fkfs", T}, {"czy", T}, {"hyid", I}},
               {{"ix_tbbkmx_blrq", {"blrq"}}, {"ix_tbbkmx_xkh", {"xkh"}}, {"ix_tbbkmx_kh", {"kh"}}},
               {}});

  // Card return journal.
  t.push_back({"tbtkmx",
               {{"kh", T}, {"xm", T}, {"sj", T}, {"hyjb", T}, {"blrq", DT}, {"thje", R},
                {"czy", T}},
               {{"ix_tbtkmx_blrq", {"blrq"}}, {"ix_tbtkmx_kh", {"kh"}}},
               {}});

  // Credit payoff journal.
  t.push_back({"tbbjmx",
               {{"kh", T}, {"xm", T}, {"hyjb", T}, {"blrq", DT}, {"bjje", R}, {"fkfs", T},
                {"bjbz", T}, {"czy", T}, {"bz", T}},
               {{"ix_tbbjmx_blrq", {"blrq"}}, {"ix_tbbjmx_kh", {"kh"}}},
               {}});

  // Sub-card allocation journal: zkkh main card, zkh sub-card; zkhyid and
  // hyid their member rows (Null in rows of an older program).
  t.push_back({"tbfpjl",
               {{"zkkh", T}, {"zkxm", T}, {"zkh", T}, {"xm", T}, {"blrq", DT}, {"fpje", R},
                {"zkhyid", I}, {"hyid", I}},
               {{"ix_tbfpjl_blrq", {"blrq"}}, {"ix_tbfpjl_zkkh", {"zkkh"}}},
               {}});

  // The single row of the timing standard (created by its window).
  t.push_back({"tbjsbz",
               {{"tx", R}, {"qbj", R}, {"qbsj", R}, {"cssj", R}, {"cssf", R}, {"fdje", R},
                {"dyxm", T}, {"yj", R}},
               {},
               {}});

  // Running clocks of timed consumption, one per customer text.
  t.push_back({"tbjsxf",
               {{"gkxx", T}, {"blrq", DT}, {"sfbz", R}, {"xzsj", R}, {"xfxm", T},
                {"yj", R},   {"cssj", R},  {"cssf", R}, {"fdje", R}, {"txsj", R}},
               {{"ux_tbjsxf_gkxx", {"gkxx"}, true}, {"ix_tbjsxf_blrq", {"blrq"}}},
               {}});

  // Plates (tables).
  t.push_back({"tbph",
               {{"ph", T}, {"xzrs", R}, {"zhuangtai", T}},
               {{"ux_tbph_ph", {"ph"}, true}},
               {}});

  // Open-table bill lines.
  t.push_back({"tbxmqd",
               {{"id", K},  {"ph", T},      {"spbm", T},     {"spmc", T}, {"dj", R},
                {"sl", R},  {"zk", R},      {"je", R},       {"zhiding", F},
                {"zengsong", F}, {"fwy", T}, {"bz", T}},
               {{"ix_tbxmqd_ph", {"ph"}}},
               {}});

  return t;
}

QString quoteIdent(const QString& name) {
  QString n = name;
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

QString indexSql(const TableDef& t, const IndexDef& ix, bool unique) {
  QStringList cols;
  for (const char* c : ix.columns) cols << quoteIdent(c);
  return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
      .arg(unique ? "UNIQUE " : "", quoteIdent(ix.name), quoteIdent(t.name), cols.join(", "));
}

QSet<QString> lowerSet(const Rows& rows, const char* field) {
  QSet<QString> s;
  for (const Row& r : rows) s.insert(r.text(field).toLower());
  return s;
}

// Brings the serial column of `t` up to date: the counter moves past the
// highest number a row holds, then every row without one gets the next
// number, in entry order.
void numberRows(Connection& c, const TableDef& t) {
  const QString table = quoteIdent(t.name);
  const QString col = quoteIdent(t.serial->column);
  const QString counter = quoteIdent(t.serial->counter);
  c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT m FROM (SELECT max(%2) AS m FROM %3) "
                           "WHERE m > (SELECT coalesce(max(%2), 0) FROM %1)")
                .arg(counter, col, table));
  for (const Row& r : c.query(QStringLiteral("SELECT rowid AS id FROM %1 WHERE %2 IS NULL ORDER BY rowid").arg(table, col)))
    c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, col),
              {NextSerial(c, QLatin1String(t.name)), r.value(QStringLiteral("id"))});
}

std::vector<std::pair<QString, OlderRowsRule>>& olderRowsRules() {
  static std::vector<std::pair<QString, OlderRowsRule>> rules;
  return rules;
}

const OlderRowsRule* olderRowsRuleOf(const TableDef& t) {
  for (const auto& [table, rule] : olderRowsRules())
    if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &rule;
  return nullptr;
}

// The ties of the rows `t` counts in its SerialDef::firstNumbered table:
// after the serial column was added to rows that were there (`first`), keeps
// the highest number they got and runs the registered rule's tie; else, in a
// file whose rows an earlier rule tied, runs the rule's check of those ties.
// Then records the rule's version.
void tieOlderRows(Connection& c, const TableDef& t, bool first) {
  const QString col = quoteIdent(t.serial->column), older = quoteIdent(t.serial->firstNumbered);
  const OlderRowsRule* rule = olderRowsRuleOf(t);
  if (first) {
    const qint64 highest =
        c.queryOne(QStringLiteral("SELECT coalesce(max(%1), 0) AS m FROM %2").arg(col, quoteIdent(t.name)))
            .value(QStringLiteral("m"))
            .toLongLong();
    c.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(older, col), {highest});
    // The rows would keep no tie for good: the program was set up without
    // the rule.
    if (!rule)
      throw DbError(QStringLiteral("no rule is registered for the older rows of table %1").arg(t.name));
    if (rule->tie) rule->tie(c, highest);
  } else {
    if (!rule || !t.serial->ruleVersion) return;
    const Row recorded = c.queryOne(QStringLiteral("SELECT max(%1) AS m, max(%2) AS v FROM %3")
                                        .arg(col, quoteIdent(t.serial->ruleVersion), older));
    if (!recorded.isNull(QStringLiteral("v")) && recorded.value(QStringLiteral("v")).toLongLong() >= rule->version)
      return;
    const qint64 highest = recorded.value(QStringLiteral("m")).toLongLong();
    if (highest > 0 && rule->recheck) rule->recheck(c, highest);
  }
  if (t.serial->ruleVersion)
    c.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(older, quoteIdent(t.serial->ruleVersion)), {rule->version});
}

}  // namespace

void RegisterOlderRowsRule(const char* table, const OlderRowsRule& rule) {
  auto& rules = olderRowsRules();
  for (auto& [name, registered] : rules)
    if (name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) {
      registered = rule;
      return;
    }
  rules.emplace_back(QLatin1String(table), rule);
}

const ColumnDef* TableDef::column(const QString& col) const {
  for (const ColumnDef& c : columns)
    if (col.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

const std::vector<TableDef>& SchemaTables() {
  static const std::vector<TableDef> tables = buildTables();
  return tables;
}

const TableDef* FindTable(const QString& name) {
  for (const TableDef& t : SchemaTables())
    if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QString ColumnDecl(const ColumnDef& c) {
  QString type;
  switch (c.kind) {
    case ColKind::Text:
    case ColKind::Date:
    case ColKind::DateTime: type = "TEXT"; break;
    case ColKind::Real: type = "REAL"; break;
    case ColKind::Flag:
    case ColKind::Id: type = "INTEGER"; break;
    case ColKind::Untyped: break;
    case ColKind::AutoKey: type = "INTEGER PRIMARY KEY AUTOINCREMENT"; break;
  }
  QString decl = quoteIdent(c.name);
  if (!type.isEmpty()) decl += ' ' + type;
  return decl;
}

QString CreateTableSql(const TableDef& t) {
  QStringList cols;
  for (const ColumnDef& c : t.columns) cols << ColumnDecl(c);
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(t.name), cols.join(", "));
}

void EnsureSchema(Connection& c) {
  Transaction tx(c);
  const QSet<QString> existing =
      lowerSet(c.query("SELECT name FROM sqlite_master WHERE type='table'"), "name");

  // The tables whose serial column this run added to rows already there.
  QSet<QString> serialAdded;
  for (const TableDef& t : SchemaTables()) {
    if (!existing.contains(QString(t.name).toLower())) {
      c.execute(CreateTableSql(t));
    } else {
      const QSet<QString> have =
          lowerSet(c.query("SELECT name FROM pragma_table_info(?)", {QString(t.name)}), "name");
      // A file an earlier build numbered without keeping which rows it
      // carried then: those rows are numbered now for the first time as far
      // as this build knows.
      if (t.serial && t.serial->firstNumbered && !existing.contains(QString(t.serial->firstNumbered).toLower()) &&
          have.contains(QString(t.serial->column).toLower()))
        serialAdded.insert(QLatin1String(t.name));
      for (const ColumnDef& col : t.columns) {
        if (have.contains(QString(col.name).toLower())) continue;
        if (t.serial && QString(col.name).compare(QLatin1String(t.serial->column), Qt::CaseInsensitive) == 0)
          serialAdded.insert(QLatin1String(t.name));
        if (col.kind == ColKind::AutoKey)
          throw DbError(QStringLiteral("table %1 lacks its key column %2 and cannot be upgraded")
                            .arg(t.name, col.name));
        c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                      .arg(quoteIdent(t.name), ColumnDecl(col)));
        if (col.filledFrom)
          c.execute(QStringLiteral("UPDATE %1 SET %2 = %3")
                        .arg(quoteIdent(t.name), quoteIdent(col.name), quoteIdent(col.filledFrom)));
      }
    }

    for (const IndexDef& ix : t.indexes) {
      if (!ix.unique) {
        c.execute(indexSql(t, ix, false));
        continue;
      }
      // A file written by other means may already hold duplicates; it still
      // opens, with a plain index under the same name instead.
      bool made = false;
      {
        Transaction sp(c);
        try {
          c.execute(indexSql(t, ix, true));
          sp.commit();
          made = true;
        } catch (const DbError& e) {
          if ((e.code() & 0xff) != SQLITE_CONSTRAINT) throw;
        }
      }
      if (!made) {
        qWarning("duplicate values in %s: index %s created without UNIQUE", t.name, ix.name);
        c.execute(indexSql(t, ix, false));
      }
    }

    if (!t.defaultRow.empty() &&
        c.queryOne(QStringLiteral("SELECT count(*) AS n FROM %1").arg(quoteIdent(t.name)))
                .num("n") == 0) {
      QStringList cols, marks;
      QVariantList values;
      for (const auto& [name, value] : t.defaultRow) {
        cols << quoteIdent(name);
        marks << "?";
        values << value;
      }
      c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoteIdent(t.name), cols.join(", "), marks.join(", ")),
                values);
    }
  }

  for (const TableDef& t : SchemaTables()) {
    if (!t.serial) continue;
    numberRows(c, t);
    if (t.serial->firstNumbered) tieOlderRows(c, t, serialAdded.contains(QLatin1String(t.name)));
  }
  tx.commit();
}

qint64 NextSerial(Connection& c, const QString& table) {
  const TableDef* t = FindTable(table);
  if (!t || !t->serial) throw DbError(QStringLiteral("table %1 has no serial column").arg(table));
  c.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(t->serial->counter)));
  return c.lastInsertId();
}

}  // namespace db
