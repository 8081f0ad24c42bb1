#pragma once
// The program's one database connection over SQLite, and the row/value types
// every window reads query results through.
//
// Every statement binds its values as parameters; nothing is ever pasted into
// SQL text. A field can be Null, which is distinct from the empty text.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Raised when a statement fails (bad SQL, constraint, I/O).
class DbError : public std::runtime_error {
public:
  explicit DbError(const QString& msg, int code = 0)
      : std::runtime_error(msg.toStdString()), code_(code), msg_(msg) {}
  int code() const { return code_; }
  QString message() const { return msg_; }

private:
  int code_;
  QString msg_;
};

// Raised by StoredNumber for a number that is not finite (a sum of huge
// amounts): no statement ran. Windows refuse it as "输入不合法".
class InvalidNumber : public DbError {
public:
  InvalidNumber() : DbError(QStringLiteral("输入不合法"), 25 /* SQLITE_RANGE */) {}
};

// What an SQLite failure means, as the operator reads it: the common
// failures (disk full, read-only or moved database, locked database, disk
// I/O error, corrupt or foreign file, constraint) in Chinese followed by
// SQLite's own text in brackets; any other failure (and the text a trigger
// raises) as SQLite's text alone.
// Every DbError raised from SQLite carries this as its message.
QString FailureReason(int code, const QString& sqliteText);

// One result row; fields are looked up by column name without regard to case.
class Row {
public:
  Row() = default;
  Row(std::shared_ptr<const QStringList> names, QVariantList values)
      : names_(std::move(names)), values_(std::move(values)) {}
  // Null comes back as an invalid QVariant (isNull() true).
  QVariant value(const QString& name) const;
  QVariant value(int index) const;
  bool isNull(const QString& name) const;
  // A name the result does not have throws DbError; an empty Row (no
  // result) reads every name as Null.
  // Text of the field; Null gives "". Numbers print in plain shortest form.
  QString text(const QString& name) const;
  // Number of the field; Null or non-numeric text gives 0.
  double num(const QString& name) const;
  // Yes/no field: any non-zero number (or the text "True"/"-1") is yes.
  bool flag(const QString& name) const;
  int size() const { return static_cast<int>(values_.size()); }
  const QStringList& names() const;
  // The same by the field's position, for reading many rows of one result:
  // find the positions once with column(), then read each row by them.
  // column() throws DbError for a name the result does not have (-1 for an
  // empty Row); a position out of range reads as Null.
  int column(const QString& name) const { return indexOf(name); }
  QString textAt(int index) const;
  double numAt(int index) const;
  bool flagAt(int index) const;

private:
  int indexOf(const QString& name) const;
  std::shared_ptr<const QStringList> names_;
  QVariantList values_;
};

using Rows = std::vector<Row>;

// The row a statement stands on, read straight from it without building a
// Row: for filling long lists. Texts and flags read exactly as Row::textAt
// and Row::flagAt read them. Valid for the call it is handed to only.
class Cursor {
public:
  explicit Cursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
  // Position of a column (without regard to case); throws DbError for a
  // name the result does not have.
  int column(const QString& name) const;
  QString textAt(int index) const;
  bool flagAt(int index) const;
  // True when the field is Null (or there is no such column).
  bool isNull(int index) const;

private:
  sqlite3_stmt* stmt_;
};

// A computed number as it is stored: the double nearest to its plain decimal
// of at most 15 significant digits (10.7 + 5.35 is stored as 16.05). A
// number that is not finite, or whose size is kStoredNumberLimit (1e13) or
// more, as given or at 15 digits (9999999999999.996), throws InvalidNumber
// (a DbError). Every double bound to a statement
// goes through it.
double StoredNumber(double v);

// Binding rules: QString -> TEXT (a null QString is the empty text ''),
// whole numbers -> INTEGER, double -> REAL (through StoredNumber), bool -> 0/1, QDate ->
// 'yyyy-MM-dd', QDateTime -> 'yyyy-MM-dd HH:mm:ss' (an invalid date or
// date-time -> NULL); only an invalid QVariant binds NULL.
// Reading: INTEGER -> qlonglong, REAL -> double, TEXT -> QString,
// NULL -> invalid QVariant.
// Each call runs exactly one statement; the parameter count must match.
// The connection runs with a rollback journal (journal_mode=DELETE) and
// synchronous=EXTRA: a commit that fails is never found committed after a
// restart, and a commit that returned has removed its journal for good (the
// folder is synced after the removal), so a power cut right after it cannot
// bring the journal back to roll it back. It waits up to 5 s for a lock
// held elsewhere.
class Connection {
public:
  explicit Connection(const QString& path);  // opens or throws DbError
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Rows query(const QString& sql, const QVariantList& params = {});
  // The same rows handed to `each` one by one as they are read, none kept
  // and no Row built: for long lists. The Cursor reads the current row only.
  void forEachCursor(const QString& sql, const QVariantList& params,
                     const std::function<void(const Cursor&)>& each);
  // First row, or an empty Row (size()==0) when the query gives none.
  Row queryOne(const QString& sql, const QVariantList& params = {});
  // Runs a statement; returns the number of rows changed.
  int execute(const QString& sql, const QVariantList& params = {});
  qint64 lastInsertId() const;
  bool inTransaction() const;
  QString path() const { return path_; }
  sqlite3* handle() const { return db_; }

private:
  friend class Transaction;
  sqlite3* db_ = nullptr;
  QString path_;
  int depth_ = 0;  // nesting of Transaction guards (savepoints inside)
};

// Commit on commit(), roll back in the destructor when commit() was not
// reached (an exception or an early return). Nests through savepoints.
class Transaction {
public:
  explicit Transaction(Connection& c);
  ~Transaction();
  void commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

private:
  Connection& c_;
  bool done_ = false;
  int level_;
};

}  // namespace db

// The program's one connection. Valid after OpenDatabase().
db::Connection& DbConnection();
bool DbIsOpen();
// Opens <program folder>/data/Mubase.mdb, creating the folder's database with
// every table when missing and adding tables/columns a newer build defines.
// Calling it again while the connection is open keeps that connection.
// Throws db::DbError when the file cannot be opened.
void OpenDatabase();
// Closes the connection (exit, tests).
void CloseDatabase();
// <program folder>/data/Mubase.mdb as an absolute path.
QString DatabasePath();
