#pragma once
// The whole database as text, table by table in entry order: two snapshots
// equal prove that nothing was written in between.
#include <QStringList>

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
      for (const QString& n : r.names()) cells << r.text(n);
      out << name + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace testenv
