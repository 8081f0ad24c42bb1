#pragma once
// A disk whose reads fail on demand: a file layer under SQLite, over the
// default one, whose reads of a database file fail with SQLITE_IOERR_READ
// (the program says "磁盘读写错误") while the test has them fail. Every other
// call goes to the default layer as it is.
//
// While a ReadFaults lives, the program's connection is opened over that
// layer; it is opened over the default one again when the ReadFaults goes.
// Open it before any window the test opens. Each statement starts its read
// by reading the file's header, so the first statement run while reads
// fail fails, whatever the connection holds in its cache.
//
// failStatementsWith (and failingWhile, for one step) narrows the failure
// to the statements whose text holds a fragment, so that one read of a
// window fails while the others before and after it pass.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "frame/db/database.h"

namespace testenv {

// What the program shows for a read that failed.
inline const QString kDiskError = QStringLiteral("磁盘读写错误（disk I/O error）");

class ReadFaults {
public:
  ReadFaults() {
    State& s = state();
    if (!s.real) {
      s.real = sqlite3_vfs_find(nullptr);
      s.vfs = *s.real;
      s.vfs.zName = "read-faults";
      s.vfs.xOpen = &ReadFaults::open;
    }
    CloseDatabase();
    sqlite3_vfs_register(&s.vfs, 1);
    OpenDatabase();
  }
  ~ReadFaults() {
    state().failing = false;
    state().fragment.clear();
    if (DbIsOpen()) sqlite3_trace_v2(DbConnection().handle(), 0, nullptr, nullptr);
    CloseDatabase();
    sqlite3_vfs_unregister(&state().vfs);
    OpenDatabase();
  }
  ReadFaults(const ReadFaults&) = delete;
  ReadFaults& operator=(const ReadFaults&) = delete;

  // From now on reads fail (true) or pass (false).
  void fail(bool on) { state().failing = on; }

  // From now on reads fail while, and only while, a statement whose SQL
  // text contains `fragment` runs (an empty fragment: every read passes
  // again). The program's connection must be open.
  void failStatementsWith(const QString& fragment) {
    State& s = state();
    s.fragment = fragment.toUtf8();
    s.failing = false;
    sqlite3_trace_v2(DbConnection().handle(), s.fragment.isEmpty() ? 0 : SQLITE_TRACE_STMT,
                     s.fragment.isEmpty() ? nullptr : &ReadFaults::statementStarts, nullptr);
  }

  // Runs `step` while the reads of the statements holding `fragment` fail
  // (none when it is empty); every read passes again afterwards.
  void failingWhile(const QString& fragment, const std::function<void()>& step) {
    failStatementsWith(fragment);
    step();
    failStatementsWith(QString());
  }

private:
  // A database file's methods: the default layer's, with its read replaced.
  struct Methods {
    const sqlite3_io_methods* real;
    sqlite3_io_methods ours;
  };
  struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    bool failing = false;
    QByteArray fragment;            // failStatementsWith
    // One per set of the default layer's methods, kept until the process
    // ends (a file opened through this layer points at them until it is
    // closed), and freed then.
    std::vector<std::unique_ptr<Methods>> methods;
  };
  static State& state() {
    static State s;
    return s;
  }

  // A statement starts (its first step, before it reads): reads fail while
  // it runs when its text holds the fragment.
  static int statementStarts(unsigned, void*, void*, void* sql) {
    State& s = state();
    s.failing = sql && std::strstr(static_cast<const char*>(sql), s.fragment.constData()) != nullptr;
    return 0;
  }

  static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 offset) {
    if (state().failing) return SQLITE_IOERR_READ;
    for (const auto& m : state().methods)
      if (&m->ours == f->pMethods) return m->real->xRead(f, p, n, offset);
    return SQLITE_IOERR_READ;
  }

  // Opens through the default layer; a database file then reads through
  // `read`.
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    State& s = state();
    const int rc = s.real->xOpen(s.real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods || !(flags & SQLITE_OPEN_MAIN_DB)) return rc;
    Methods* found = nullptr;
    for (const auto& m : s.methods)
      if (m->real == file->pMethods) found = m.get();
    if (!found) {
      s.methods.push_back(std::make_unique<Methods>(Methods{file->pMethods, *file->pMethods}));
      found = s.methods.back().get();
      found->ours.xRead = &ReadFaults::read;
    }
    file->pMethods = &found->ours;
    return rc;
  }
};

}  // namespace testenv
