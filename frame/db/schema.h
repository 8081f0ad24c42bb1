#pragma once
// The tables of data/Mubase.mdb, held as data. The same list creates a new
// database and brings an older one up to date: a table or column that this
// build defines and the file lacks is added, and nothing is ever dropped, so
// a station's data survives an upgrade.
#include <QString>
#include <QVariant>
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
};

struct ColumnDef {
  const char* name;
  ColKind kind;
};

struct IndexDef {
  const char* name;
  std::vector<const char*> columns;
  bool unique = false;
};

struct TableDef {
  const char* name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;
  // For single-row tables: the row written when the table is empty.
  std::vector<std::pair<const char*, QVariant>> defaultRow;

  const ColumnDef* column(const QString& col) const;
};

// Every table of the program, in a fixed order.
const std::vector<TableDef>& SchemaTables();
// The table of that name (case-insensitive), or nullptr.
const TableDef* FindTable(const QString& name);

// The SQL declaration of a column ("kh TEXT", "xfh INTEGER PRIMARY KEY ...").
QString ColumnDecl(const ColumnDef& c);
QString CreateTableSql(const TableDef& t);

// Creates what is missing: tables, columns (ALTER TABLE ADD COLUMN),
// indexes, and the default row of a single-row table that is empty. Runs in
// one transaction; throws DbError when the file cannot be brought up to date
// (the file is then left as it was).
void EnsureSchema(Connection& c);

}  // namespace db
