#include "date_rule_opening.h"

#include <QString>
#include <QVariant>

namespace testenv {

namespace {

QVariant identityOf(const db::Row& r) { return r.value(QStringLiteral("hyid")); }

// The identity of the row holding number `n` at an event of time `at`:
// issued no later than `at` or, when `enteredBefore` is not Null, entered
// before the row of that identity; either way no replacement moved a card
// onto `n` after `at` (when `at` is missing, none at all). Null when no row
// qualifies, or when `at` is missing and the issue time is asked.
QVariant heldAt(db::Connection& c, const QString& n, const QVariant& at, const QVariant& enteredBefore) {
  if (n.isEmpty() || (enteredBefore.isNull() && (at.isNull() || at.toString().isEmpty()))) return {};
  const QString replacedLater =
      QStringLiteral("not exists (select 1 from tbbkmx where xkh = ? and not coalesce(blrq <= ?, 0))");
  const db::Row h =
      enteredBefore.isNull()
          ? c.queryOne(QStringLiteral("select hyid from tbhuiyuan where kh = ? and coalesce(blrq <> '' and blrq <= ?, 0) "
                                      "and ") + replacedLater,
                       {n, at, n, at})
          : c.queryOne(QStringLiteral("select hyid from tbhuiyuan where kh = ? and hyid < ? and ") + replacedLater,
                       {n, enteredBefore, n, at});
  return identityOf(h);
}

// Ties the member rows' `idColumn` to the row holding the number in
// `numberColumn`, entered before them.
void tieMemberRows(db::Connection& c, const char* numberColumn, const char* idColumn) {
  const QString number = QLatin1String(numberColumn);
  const db::Rows rows = c.query(QStringLiteral("select hyid, kh, blrq, %1 as n from tbhuiyuan where %2 is null "
                                               "and coalesce(%1, '') <> '' order by hyid")
                                    .arg(number, QLatin1String(idColumn)));
  for (const db::Row& r : rows) {
    const QString n = r.text(QStringLiteral("n"));
    if (n == r.text(QStringLiteral("kh"))) continue;
    const QVariant tie = heldAt(c, n, r.value(QStringLiteral("blrq")), identityOf(r));
    if (!tie.isNull())
      c.execute(QStringLiteral("update tbhuiyuan set %1 = ? where hyid = ?").arg(QLatin1String(idColumn)),
                {tie, identityOf(r)});
  }
}

void tieOlderRows(db::Connection& c, qint64 highest) {
  if (highest <= 0) return;
  tieMemberRows(c, "zkkh", "zkhyid");
  tieMemberRows(c, "jsrkh", "jsrhyid");

  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkh, blrq from tbfpjl "
                                                 "where zkhyid is null or hyid is null"))) {
    const QVariant at = r.value(QStringLiteral("blrq"));
    c.execute(QStringLiteral("update tbfpjl set zkhyid = coalesce(zkhyid, ?), hyid = coalesce(hyid, ?) where rowid = ?"),
              {heldAt(c, r.text(QStringLiteral("zkkh")), at, QVariant()),
               heldAt(c, r.text(QStringLiteral("zkh")), at, QVariant()), r.value(QStringLiteral("id"))});
  }

  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, xkh, blrq from tbbkmx b where hyid is null and "
                                                 "not exists (select 1 from tbbkmx l where l.xkh = b.xkh and "
                                                 "l.rowid > b.rowid)"))) {
    const QVariant tie = heldAt(c, r.text(QStringLiteral("xkh")), r.value(QStringLiteral("blrq")), QVariant());
    if (!tie.isNull())
      c.execute(QStringLiteral("update tbbkmx set hyid = ? where rowid = ?"), {tie, r.value(QStringLiteral("id"))});
  }
}

}  // namespace

void OpenAsTheDateRuleBuildDid(db::Connection& c) {
  db::Transaction t(c);
  // The upgrade: the columns and tables of the identities, the identities'
  // index, then the rows numbered in entry order past the counter.
  for (const auto& [table, column] : kIdentityColumns)
    c.execute(QStringLiteral("alter table %1 add column %2 INTEGER").arg(QLatin1String(table), QLatin1String(column)));
  c.execute(QStringLiteral("create table tbhyid (hyid INTEGER PRIMARY KEY AUTOINCREMENT)"));
  c.execute(QStringLiteral("create table tbjbhy (hyid INTEGER)"));
  c.execute(QStringLiteral("insert into tbjbhy (hyid) values (0)"));
  c.execute(QStringLiteral("create unique index ux_tbhuiyuan_hyid on tbhuiyuan (hyid)"));
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id from tbhuiyuan where hyid is null order by rowid"))) {
    c.execute(QStringLiteral("insert into tbhyid default values"));
    c.execute(QStringLiteral("update tbhuiyuan set hyid = ? where rowid = ?"), {c.lastInsertId(), r.value(QStringLiteral("id"))});
  }
  // The first numbering: the highest identity kept, the older rows tied.
  const qint64 highest =
      c.queryOne(QStringLiteral("select coalesce(max(hyid), 0) as m from tbhuiyuan")).value(QStringLiteral("m")).toLongLong();
  c.execute(QStringLiteral("update tbjbhy set hyid = ?"), {highest});
  tieOlderRows(c, highest);
  t.commit();
}

}  // namespace testenv
