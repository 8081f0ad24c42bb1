#include "frame/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QTime>
#include <QUrl>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "frame/db/schema.h"
#include "frame/paths.h"
#include "platform/values.h"

namespace db {

double StoredNumber(double v) {
  // A number of kStoredNumberLimit or more would lose its cents in 15
  // digits: no amount, price, quantity, points or count comes near it but
  // one typed or computed from absurd input, so it is refused as a number
  // that is not finite is.
  if (!IsStorableNumber(v)) throw InvalidNumber();
  // The closest double to the plain decimal of at most 15 significant
  // digits: the number the operator sees, so `where ye = 16.05` finds it.
  // One just below the limit can round up to it (9999999999999.996 to
  // 10000000000000), which no reader would hold: refused too.
  const double stored = std::strtod(QByteArray::number(v, 'g', 15).constData(), nullptr);
  if (!IsStorableNumber(stored)) throw InvalidNumber();
  return stored;
}

QString FailureReason(int code, const QString& sqliteText) {
  QString reading;
  switch (code) {
    case SQLITE_READONLY_DBMOVED: reading = QStringLiteral("数据库文件已被移走或删除，不能再写入"); break;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: reading = QStringLiteral("数据重复"); break;
    case SQLITE_CONSTRAINT_NOTNULL: reading = QStringLiteral("缺少必须填写的数据"); break;
    // A trigger's RAISE text is written for people already.
    case SQLITE_CONSTRAINT_TRIGGER: return sqliteText;
    default:
      switch (code & 0xff) {
        case SQLITE_FULL: reading = QStringLiteral("磁盘空间已满"); break;
        case SQLITE_READONLY: reading = QStringLiteral("数据库是只读的，不能写入"); break;
        case SQLITE_PERM: reading = QStringLiteral("没有写入数据库的权限"); break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: reading = QStringLiteral("数据库被锁定（正被其他程序使用）"); break;
        case SQLITE_IOERR: reading = QStringLiteral("磁盘读写错误"); break;
        case SQLITE_CORRUPT: reading = QStringLiteral("数据库文件已损坏"); break;
        case SQLITE_NOTADB: reading = QStringLiteral("不是数据库文件"); break;
        case SQLITE_CANTOPEN: reading = QStringLiteral("无法打开数据库文件"); break;
        case SQLITE_CONSTRAINT: reading = QStringLiteral("数据不符合约束"); break;
        default: return sqliteText;
      }
  }
  return sqliteText.isEmpty() ? reading : reading + QStringLiteral("（") + sqliteText + QStringLiteral("）");
}

namespace {

[[noreturn]] void fail(sqlite3* db, int code) {
  const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
  int ext = db ? sqlite3_extended_errcode(db) : code;
  if (!ext) ext = code;
  throw DbError(FailureReason(ext, msg), ext);
}

// A prepared statement that is always finalized.
class Statement {
public:
  Statement(sqlite3* db, const QString& sql) : db_(db) {
    if (!db_) throw DbError(QStringLiteral("数据库没有打开"), SQLITE_MISUSE);
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) fail(db_, rc);
    if (!stmt_) throw DbError(QStringLiteral("empty statement"), SQLITE_MISUSE);
    // One statement per call: trailing text other than blanks or a final
    // semicolon is refused.
    for (const char* p = tail; p && *p; ++p) {
      const char ch = *p;
      if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n' && ch != ';') {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DbError(QStringLiteral("only one statement may be run at a time"), SQLITE_MISUSE);
      }
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(const QVariantList& params) {
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != params.size())
      throw DbError(QStringLiteral("statement takes %1 parameters, %2 given")
                        .arg(expected)
                        .arg(params.size()),
                    SQLITE_RANGE);
    for (int i = 0; i < params.size(); ++i) bindOne(i + 1, params[i]);
  }

  // Steps once; true while a row is there.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, rc);
  }

  sqlite3_stmt* handle() const { return stmt_; }

  std::shared_ptr<const QStringList> names() const {
    QStringList n;
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) n << QString::fromUtf8(sqlite3_column_name(stmt_, i));
    return std::make_shared<const QStringList>(std::move(n));
  }

  QVariantList values() const {
    QVariantList v;
    const int count = sqlite3_column_count(stmt_);
    v.reserve(count);
    for (int i = 0; i < count; ++i) {
      switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
          v << QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
          break;
        case SQLITE_FLOAT:
          v << QVariant(sqlite3_column_double(stmt_, i));
          break;
        case SQLITE_TEXT: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
          v << QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)));
          break;
        }
        case SQLITE_BLOB: {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
          v << QVariant(QByteArray(p, sqlite3_column_bytes(stmt_, i)));
          break;
        }
        default:
          v << QVariant();
      }
    }
    return v;
  }

private:
  void bindText(int pos, const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    // A null pointer would bind NULL; an empty text stays an empty text.
    const int rc = sqlite3_bind_text(stmt_, pos, utf8.isEmpty() ? "" : utf8.constData(),
                                     int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) fail(db_, rc);
  }

  void bindOne(int pos, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr) {
      rc = sqlite3_bind_null(stmt_, pos);
    } else {
      switch (v.typeId()) {
        case QMetaType::Bool:
          rc = sqlite3_bind_int(stmt_, pos, v.toBool() ? 1 : 0);
          break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
          rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
          break;
        case QMetaType::ULongLong:
          if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            rc = sqlite3_bind_double(stmt_, pos, v.toDouble());
          else
            rc = sqlite3_bind_int64(stmt_, pos, v.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(stmt_, pos, StoredNumber(v.toDouble()));
          break;
        case QMetaType::QDate: {
          const QDate d = v.toDate();
          if (!d.isValid()) rc = sqlite3_bind_null(stmt_, pos);
          else bindText(pos, d.toString(QStringLiteral("yyyy-MM-dd")));
          break;
        }
        case QMetaType::QDateTime: {
          const QDateTime dt = v.toDateTime();
          if (!dt.isValid()) rc = sqlite3_bind_null(stmt_, pos);
          else bindText(pos, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
          break;
        }
        case QMetaType::QTime: {
          const QTime t = v.toTime();
          if (!t.isValid()) rc = sqlite3_bind_null(stmt_, pos);
          else bindText(pos, t.toString(QStringLiteral("HH:mm:ss")));
          break;
        }
        case QMetaType::QByteArray: {
          const QByteArray b = v.toByteArray();
          rc = sqlite3_bind_blob(stmt_, pos, b.isEmpty() ? "" : b.constData(), int(b.size()),
                                 SQLITE_TRANSIENT);
          break;
        }
        default:
          bindText(pos, v.toString());
      }
    }
    if (rc != SQLITE_OK) fail(db_, rc);
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void execRaw(sqlite3* db, const char* sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(err);
    const int ext = sqlite3_extended_errcode(db);
    throw DbError(FailureReason(ext, msg), ext);
  }
}

void execQuiet(sqlite3* db, const QByteArray& sql) noexcept {
  sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

QByteArray savepointName(int level) { return "sp_" + QByteArray::number(level); }

}  // namespace

// ---------------------------------------------------------------- Row

int Row::indexOf(const QString& name) const {
  if (!names_) return -1;
  for (int i = 0; i < names_->size(); ++i)
    if (names_->at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  throw DbError(QStringLiteral("no column named %1 in the result").arg(name));
}

QVariant Row::value(const QString& name) const { return value(indexOf(name)); }

QVariant Row::value(int index) const {
  if (index < 0 || index >= values_.size()) return QVariant();
  return values_.at(index);
}

bool Row::isNull(const QString& name) const { return !value(name).isValid(); }

QString Row::text(const QString& name) const { return textAt(indexOf(name)); }

QString Row::textAt(int index) const {
  static const QVariant none;
  const QVariant& v = index >= 0 && index < values_.size() ? values_.at(index) : none;
  switch (v.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::Double: return NumText(v.toDouble());
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
  }
}

double Row::num(const QString& name) const { return numAt(indexOf(name)); }

double Row::numAt(int index) const {
  static const QVariant none;
  const QVariant& v = index >= 0 && index < values_.size() ? values_.at(index) : none;
  switch (v.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Double:
    case QMetaType::LongLong: return v.toDouble();
    default: {
      bool ok = false;
      const double d = v.toString().trimmed().toDouble(&ok);
      return ok ? d : 0;
    }
  }
}

bool Row::flag(const QString& name) const { return flagAt(indexOf(name)); }

namespace {

// A yes/no field stored as text: "True" (any case) or a non-zero number.
bool textFlag(const QString& text) {
  const QString s = text.trimmed();
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const double d = s.toDouble(&ok);
  return ok && d != 0;
}

}  // namespace

bool Row::flagAt(int index) const {
  static const QVariant none;
  const QVariant& v = index >= 0 && index < values_.size() ? values_.at(index) : none;
  switch (v.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Double: return v.toDouble() != 0;
    case QMetaType::LongLong: return v.toLongLong() != 0;
    default: return textFlag(v.toString());
  }
}

// ---------------------------------------------------------------- Cursor

int Cursor::column(const QString& name) const {
  const int count = sqlite3_column_count(stmt_);
  for (int i = 0; i < count; ++i)
    if (QString::fromUtf8(sqlite3_column_name(stmt_, i)).compare(name, Qt::CaseInsensitive) == 0)
      return i;
  throw DbError(QStringLiteral("no column named %1 in the result").arg(name));
}

QString Cursor::textAt(int index) const {
  if (index < 0 || index >= sqlite3_column_count(stmt_)) return QString();
  // The field's own value, read without the statement's lock on each call.
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return NumText(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                               sqlite3_value_bytes(v));
    case SQLITE_BLOB:
      return QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return QString();
  }
}

bool Cursor::flagAt(int index) const {
  if (index < 0 || index >= sqlite3_column_count(stmt_)) return false;
  sqlite3_value* v = sqlite3_column_value(stmt_, index);
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0;
    case SQLITE_NULL: return false;
    default: return textFlag(textAt(index));
  }
}

bool Cursor::isNull(int index) const {
  if (index < 0 || index >= sqlite3_column_count(stmt_)) return true;
  return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

const QStringList& Row::names() const {
  static const QStringList none;
  return names_ ? *names_ : none;
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const QString& path) : path_(path) {
  const QByteArray file = QFile::encodeName(path);
  const int rc = sqlite3_open_v2(file.constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                            : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw DbError(FailureReason(rc, msg) + ": " + path, rc);
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    // The first statement reads the file: a file that is no SQLite database
    // fails here and is left untouched.
    //
    // A rollback journal, synced in full: a commit is done only once its
    // journal is deleted, after the database file itself was synced, and
    // the folder is synced after the deletion (synchronous=EXTRA) before the
    // commit returns: without that a power cut right after a posting was
    // reported done can bring the journal back, and the next opening rolls
    // the posting back. A commit that fails on the way (a sync the disk
    // refuses) leaves the journal, and the changes are rolled back, at once
    // or, when the program dies first, at the next opening; a posting
    // reported failed never comes back. (A write-ahead log would replay a
    // commit record that reached the log before its sync failed.) A file
    // last used with a write-ahead log is brought back to a single file
    // here.
    const Row mode = queryOne(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (mode.text(QStringLiteral("journal_mode")).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
      throw DbError(FailureReason(SQLITE_BUSY, QStringLiteral("journal_mode %1").arg(mode.text(QStringLiteral("journal_mode")))),
                    SQLITE_BUSY);
    execRaw(db_, "PRAGMA synchronous=EXTRA");
    execRaw(db_, "PRAGMA foreign_keys=OFF");
  } catch (...) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
}

Connection::~Connection() {
  if (db_) sqlite3_close_v2(db_);
}

Rows Connection::query(const QString& sql, const QVariantList& params) {
  Statement st(db_, sql);
  st.bind(params);
  Rows rows;
  std::shared_ptr<const QStringList> names;
  while (st.step()) {
    if (!names) names = st.names();
    rows.emplace_back(names, st.values());
  }
  return rows;
}

void Connection::forEachCursor(const QString& sql, const QVariantList& params,
                               const std::function<void(const Cursor&)>& each) {
  Statement st(db_, sql);
  st.bind(params);
  const Cursor cursor(st.handle());
  while (st.step()) each(cursor);
}

Row Connection::queryOne(const QString& sql, const QVariantList& params) {
  Statement st(db_, sql);
  st.bind(params);
  if (!st.step()) return Row();
  return Row(st.names(), st.values());
}

int Connection::execute(const QString& sql, const QVariantList& params) {
  Statement st(db_, sql);
  st.bind(params);
  while (st.step()) {
  }
  return sqlite3_changes(db_);
}

qint64 Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool Connection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& c) : c_(c), level_(c.depth_) {
  if (!c_.db_) throw DbError(QStringLiteral("数据库没有打开"), SQLITE_MISUSE);
  if (level_ == 0)
    execRaw(c_.db_, "BEGIN IMMEDIATE");
  else
    execRaw(c_.db_, "SAVEPOINT " + savepointName(level_));
  ++c_.depth_;
}

Transaction::~Transaction() {
  if (done_) return;
  if (c_.db_) {
    if (level_ == 0) {
      // SQLite may already have rolled back by itself after some errors.
      if (!sqlite3_get_autocommit(c_.db_)) execQuiet(c_.db_, "ROLLBACK");
    } else {
      const QByteArray sp = savepointName(level_);
      execQuiet(c_.db_, "ROLLBACK TO " + sp);
      execQuiet(c_.db_, "RELEASE " + sp);
    }
  }
  c_.depth_ = level_;
}

void Transaction::commit() {
  if (done_) throw DbError(QStringLiteral("transaction already committed"));
  if (c_.depth_ != level_ + 1)
    throw DbError(QStringLiteral("an inner transaction is still open"));
  if (level_ == 0)
    execRaw(c_.db_, "COMMIT");
  else
    execRaw(c_.db_, "RELEASE " + savepointName(level_));
  done_ = true;
  c_.depth_ = level_;
}

}  // namespace db

// ---------------------------------------------------------------- program connection

namespace {

std::unique_ptr<db::Connection>& current() {
  static std::unique_ptr<db::Connection> c;
  return c;
}

QString databasePath() {
  return QDir::cleanPath(QFileInfo(ProgramPath(QStringLiteral("data/Mubase.mdb"))).absoluteFilePath());
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

db::DbError vanished(const QString& path) {
  return db::DbError(QStringLiteral("数据库文件 %1 已不存在（程序运行时被移走或删除）").arg(native(path)),
                     SQLITE_CANTOPEN);
}

// Refuses, with its reason, a database that holds none of the program's
// tables, or a table that cannot be brought up to date. Only reads.
void checkTables(sqlite3* h) {
  QSet<QString> tables;
  QString refusal;
  {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, "SELECT lower(name) FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) db::fail(h, rc);
  }
  bool known = false;
  for (const db::TableDef& t : db::SchemaTables()) {
    if (!tables.contains(QString::fromLatin1(t.name).toLower())) continue;
    known = true;
    for (const db::ColumnDef& col : t.columns) {
      if (col.kind != db::ColKind::AutoKey || !refusal.isEmpty()) continue;
      // Only a read that ends without a row finds the column missing; a read
      // that fails (the file locked by another program's commit past the
      // wait, a damaged page) is refused for what it is.
      sqlite3_stmt* st = nullptr;
      int rc = sqlite3_prepare_v2(h, "SELECT 1 FROM pragma_table_info(?1) WHERE lower(name) = lower(?2)", -1, &st,
                                  nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, t.name, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, col.name, -1, SQLITE_STATIC);
        rc = sqlite3_step(st);
      }
      sqlite3_finalize(st);
      if (rc == SQLITE_DONE)
        refusal = QStringLiteral("数据表 %1 缺少键列 %2，不能升级").arg(QLatin1String(t.name), QLatin1String(col.name));
      else if (rc != SQLITE_ROW)
        db::fail(h, rc);
    }
  }
  if (!known) refusal = QStringLiteral("不是本系统的数据库文件（其中没有本系统的数据表）");
  if (!refusal.isEmpty()) throw db::DbError(refusal, SQLITE_NOTADB);
}

// Whether a side file beside the database holds what SQLite reads to bring
// the file to its last commit: a rollback journal or a write-ahead log that
// starts as one (anything else there is ignored by SQLite).
bool sideFileHoldsRecovery(const QString& file) {
  const auto startsWith = [&file](const QByteArray& head) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(head.size()) == head;
  };
  static const QByteArray journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  if (file.endsWith(QLatin1String("-journal"))) return startsWith(journal);
  if (file.endsWith(QLatin1String("-wal")))
    return startsWith(QByteArray("\x37\x7f\x06\x82", 4)) || startsWith(QByteArray("\x37\x7f\x06\x83", 4));
  return false;
}

bool holdsRecovery(const QString& path) {
  return sideFileHoldsRecovery(path + QStringLiteral("-journal")) ||
         sideFileHoldsRecovery(path + QStringLiteral("-wal"));
}

// The write-ahead log and its index that are not beside the file now.
// Opening a file in that mode makes both (reading it too); what an opening
// made goes again through removeLogsMade when it ends without the file.
QStringList logsAbsent(const QString& path) {
  QStringList absent;
  for (const char* side : {"-wal", "-shm"}) {
    const QString file = path + QLatin1String(side);
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) absent << file;
  }
  return absent;
}

// Removes those of `absent` that are there now, but never a log that holds
// commits.
void removeLogsMade(const QStringList& absent) {
  for (const QString& file : absent)
    if (!sideFileHoldsRecovery(file)) QFile::remove(file);
}

// Opens the file read-only through `uri` and checks its tables in one read
// transaction (one state of the file throughout); throws what checkTables
// throws, or why the file could not be opened or read.
void readTables(const QByteArray& uri, int busyMs) {
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  try {
    if (rc != SQLITE_OK) db::fail(h, rc);
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, busyMs);
    const int begun = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) db::fail(h, begun);
    checkTables(h);
  } catch (...) {
    sqlite3_close_v2(h);
    throw;
  }
  sqlite3_close_v2(h);
}

// Refuses, with its reason, a file that must not be taken as the program's
// database: not a file, empty, not writable, no SQLite database, or what
// checkTables refuses. Only reads: the file and every side file beside it
// are left as they were (a read under the lock makes a log and its index
// beside a file in write-ahead log mode; those go again). Returns false
// when the tables could not be read yet: a journal (or log) beside the
// file holds what a commit (or a copy of the log into the file) cut short
// by a crash left undone, so the file alone may be half written; the
// opening brings it back to its last commit first, and the tables are
// checked on its connection.
bool checkExistingFile(const QString& path) {
  const QFileInfo file(path);
  if (file.isSymLink() && !file.exists())
    throw db::DbError(QStringLiteral("数据库文件 %1 指向的 %2 不存在").arg(native(path), native(file.symLinkTarget())),
                      SQLITE_CANTOPEN);
  if (!file.isFile())
    throw db::DbError(QStringLiteral("%1 不是数据库文件").arg(native(path)), SQLITE_CANTOPEN);
  if (file.size() == 0)
    throw db::DbError(QStringLiteral("数据库文件是空的（0 字节），其中的数据已经丢失，请从备份恢复"), SQLITE_NOTADB);
  if (!file.isReadable() || !file.isWritable())
    throw db::DbError(QStringLiteral("数据库文件是只读的，不能保存任何修改"), SQLITE_READONLY);
  const QFileInfo folder(file.absolutePath());
  if (!folder.isWritable())
    throw db::DbError(QStringLiteral("数据库所在的文件夹 %1 是只读的，不能保存任何修改").arg(native(folder.absoluteFilePath())),
                      SQLITE_READONLY);
  if (holdsRecovery(path)) return false;

  const QByteArray uri = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded();
  // First read as an unchangeable file: no lock, no journal or log read, and
  // no side file (-journal, -wal, -shm) made, removed or changed beside it.
  try {
    readTables(uri + "?mode=ro&immutable=1", 0);
    return true;
  } catch (const db::DbError&) {
    // Without the lock the read may have caught another program's commit
    // halfway (a first page that already counts pages not yet written), and
    // a sound file looks damaged. It is refused only when a read under the
    // lock, which waits for a commit under way, finds it so too.
    const QStringList absent = logsAbsent(path);
    std::optional<db::DbError> locked;
    try {
      readTables(uri + "?mode=ro", 5000);
    } catch (const db::DbError& e) {
      locked = e;
    }
    removeLogsMade(absent);
    if (!locked) return true;
    // A crash of that commit left its journal: the opening rolls it back.
    if (holdsRecovery(path)) return false;
    // What the locked read found wrong with the file (damaged, foreign, a
    // table that cannot be upgraded), or the file still held by another
    // program after the wait, is the reason; a read that could not be made
    // at all (a journal beside the file that only SQLite takes for one)
    // leaves the first reading standing.
    switch (locked->code() & 0xff) {
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB:
      case SQLITE_BUSY:
      case SQLITE_LOCKED: throw *locked;
      default: throw;
    }
  }
}

// A new installation: the database with every table is written into a
// temporary file beside `path` and only then takes its name, so an
// interrupted first start leaves no empty or half-made database behind.
void createDatabaseFile(const QString& path) {
  const QFileInfo target(path);
  // What an earlier first start left when it was killed midway.
  QDir folder = target.absoluteDir();
  for (const QString& name : folder.entryList({target.fileName() + QStringLiteral(".??????.new*")}, QDir::Files))
    QFile::remove(folder.filePath(name));
  QString part;
  {
    QTemporaryFile tmp(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.new")));
    tmp.setAutoRemove(false);
    if (!tmp.open())
      throw db::DbError(QStringLiteral("无法在 %1 中创建数据库文件：%2").arg(native(target.absolutePath()), tmp.errorString()),
                        SQLITE_CANTOPEN);
    part = tmp.fileName();
    // The permissions SQLite gives a database it creates, not a temporary's.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
  }
  try {
    db::Connection fresh(part);
    db::EnsureSchema(fresh);
  } catch (...) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) QFile::remove(part + QLatin1String(side));
    throw;
  }
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
                          std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
  if (ec) {
    QFile::remove(part);
    throw db::DbError(QStringLiteral("无法创建数据库文件 %1：%2").arg(native(path), QString::fromLocal8Bit(ec.message().c_str())),
                      SQLITE_CANTOPEN);
  }
}

}  // namespace

db::Connection& DbConnection() {
  if (!current()) throw db::DbError(QStringLiteral("数据库没有打开"), SQLITE_MISUSE);
  // A file removed underneath would take every later write with it.
  if (!QFileInfo::exists(current()->path())) throw vanished(current()->path());
  return *current();
}

bool DbIsOpen() { return current() != nullptr; }

void OpenDatabase() {
  const QString path = databasePath();
  auto& c = current();
  if (c && c->path() == path) {
    // The open connection is kept: windows may hold live queries on it. A
    // file removed underneath is never replaced by a new, empty one.
    if (!QFileInfo::exists(path)) throw vanished(path);
    return;
  }
  // The first opening (start-up), or another program folder.
  CloseDatabase();
  const QString folder = QFileInfo(path).absolutePath();
  // A link whose file is not there (a drive not mounted) is no new
  // installation either: the link stays and points at the station's data.
  bool tablesChecked = true;
  if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
    tablesChecked = checkExistingFile(path);
  } else {
    if (!QDir().mkpath(folder))
      throw db::DbError(QStringLiteral("无法创建文件夹 %1").arg(native(folder)), SQLITE_CANTOPEN);
    createDatabaseFile(path);
  }
  // A start refused from here on (a file damaged beyond what the check
  // reads, a table that cannot be brought up to date, the file held by
  // another program) takes away the log and its index that this opening
  // made. A journal stays: one that holds what the file was takes it back
  // to how this start found it at the next opening (an upgrade cut short by
  // the disk, its rollback refused too, leaves the file half written); one
  // that appeared meanwhile may be another program's, in the middle of its
  // commit; SQLite passes over any other.
  const QStringList absent = logsAbsent(path);
  try {
    auto fresh = std::make_unique<db::Connection>(path);
    if (!tablesChecked) checkTables(fresh->handle());
    db::EnsureSchema(*fresh);
    c = std::move(fresh);
  } catch (...) {
    removeLogsMade(absent);
    throw;
  }
}

void CloseDatabase() { current().reset(); }

QString DatabasePath() { return databasePath(); }
