#pragma once
// The tables of data/Mubase.mdb, held as data. The same list creates a new
// database and brings an older one up to date: a table or column that this
// build defines and the file lacks is added, and nothing is ever dropped, so
// a station's data survives an upgrade.
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {

class Connection;

// How a column is declared. Every table uses the same kinds.
enum class ColKind {
  Text,      // TEXT
  Date,      // TEXT 'yyyy-MM-dd'
  DateTime,  // TEXT 'yyyy-MM-dd HH:mm:ss'
  Real,      // REAL: amounts, counts, rates, prices
  Flag,      // INTEGER 0/1 yes/no
  Untyped,   // no declared type, no affinity: keeps what is written
  AutoKey,   // INTEGER PRIMARY KEY AUTOINCREMENT: numbers never reused
  Id,        // INTEGER: a row's identity, or the identity of a row it ties to
};

struct ColumnDef {
  const char* name;
  ColKind kind;
  // A column of the same table whose figure each row takes here when this
  // column is added to a file's rows (nullptr: they get Null).
  const char* filledFrom = nullptr;
};

struct IndexDef {
  const char* name;
  std::vector<const char*> columns;
  bool unique = false;
};

// A column that numbers the rows of its table from a counter: a table of
// its own with one AutoKey column of the same name, which gives each number
// once, whatever rows are deleted later.
struct SerialDef {
  const char* column;
  const char* counter;
  // A single-row table whose column of the same name keeps the highest
  // number the rows a file carried when this build first opened it hold
  // (those an older program wrote, numbered then, or those an earlier build
  // numbered without keeping this table); 0 when there were none, as in a
  // file this program created. Written once, by that opening. A table with
  // one needs its older rows' rule registered (RegisterOlderRowsRule).
  const char* firstNumbered = nullptr;
  // The column of that table recording which version of that rule tied the
  // rows it counts: Null in a file an earlier rule tied, which kept no
  // record of its own.
  const char* ruleVersion = nullptr;
};

struct TableDef {
  const char* name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;
  // For single-row tables: the row written when the table is empty.
  std::vector<std::pair<const char*, QVariant>> defaultRow;
  // The rows' own numbers, when the table has them.
  std::optional<SerialDef> serial = std::nullopt;

  const ColumnDef* column(const QString& col) const;
};

// Every table of the program, in a fixed order.
const std::vector<TableDef>& SchemaTables();
// The table of that name (case-insensitive), or nullptr.
const TableDef* FindTable(const QString& name);

// The SQL declaration of a column ("kh TEXT", "xfh INTEGER PRIMARY KEY ...").
QString ColumnDecl(const ColumnDef& c);
QString CreateTableSql(const TableDef& t);

// Creates what is missing: tables, columns (ALTER TABLE ADD COLUMN, each
// row then given the figure of the column it is ColumnDef::filledFrom),
// indexes, and the default row of a single-row table that is empty. A table
// with a serial column: its counter is moved past every number a row holds,
// then each row without a number gets the counter's next one, in entry
// (rowid) order. When this run added the serial column to a table that was
// there, or created the table of SerialDef::firstNumbered beside a serial
// column that was there, the highest number the rows hold is stored there
// and the tie of the table's older rows runs (DbError when a table with a
// firstNumbered table has no rule registered). Otherwise, when the version
// of the rule the file records (SerialDef::ruleVersion) is missing or lower
// than the registered rule's, the rule checks again the ties an earlier
// rule made. Either way the rule's version is recorded. Runs in one
// transaction; throws DbError when the file cannot be brought up to date
// (the file is then left as it was).
void EnsureSchema(Connection& c);

// The rule that ties the rows a file carried when this build first opened
// it (those SerialDef::firstNumbered counts) to the rows and records that
// name them: called inside EnsureSchema's transaction with the highest
// number those rows hold. The rules that tie rows of several tables
// together live with those rules, not here; the program registers theirs
// as it sets itself up, before it opens the database. A later registration
// for the same table replaces the earlier one.
using OlderRowsStep = void (*)(Connection& c, qint64 highest);
struct OlderRowsRule {
  // Recorded in the file once the rule has run; a higher one replaces it.
  int version = 0;
  // The opening that numbers those rows for the first time: ties them.
  OlderRowsStep tie = nullptr;
  // An opening of a file whose rows an earlier rule tied (a lower version
  // recorded, or none): checks those ties again.
  OlderRowsStep recheck = nullptr;
};
void RegisterOlderRowsRule(const char* table, const OlderRowsRule& rule);

// The next number of the serial column of `table` (which must have one),
// drawn from its counter: higher than every number given before, also
// after the rows holding them were deleted (a draw whose transaction rolls
// back gave nothing). Runs inside the caller's transaction.
qint64 NextSerial(Connection& c, const QString& table);

}  // namespace db
