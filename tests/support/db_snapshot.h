#pragma once
// The whole database as text, table by table in entry order: two snapshots
// equal prove that nothing was written in between. A real number shows with
// every digit it has, so that inf, nan and 0 or 100.005 and 100.01 differ.
#include <QStringList>
#include <sqlite3.h>

#include <cmath>

#include "frame/db/database.h"

namespace testenv {

inline QString DatabaseSnapshot() {
  QStringList out;
  const db::Rows tables = DbConnection().query(QStringLiteral(
      "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name"));
  for (const db::Row& t : tables) {
    const QString name = t.text(QStringLiteral("name"));
    for (const db::Row& r : DbConnection().query(QStringLiteral("select * from \"%1\" order by rowid").arg(name))) {
      QStringList cells;
      for (const QString& n : r.names()) {
        const QVariant v = r.value(n);
        cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : r.text(n));
      }
      out << name + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
  }
  return out.join(QLatin1Char('\n'));
}

// Runs `sql`, whose one parameter takes a NaN bound through SQLite's C API,
// as a foreign tool writes one (the program's own binding refuses it).
// SQLite keeps a bound NaN as Null. False when the statement fails.
inline bool ExecuteBindingNaN(const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(DbConnection().handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_double(st, 1, std::nan(""));
  const bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return done;
}

}  // namespace testenv
