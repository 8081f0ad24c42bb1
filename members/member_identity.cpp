#include "members/member_identity.h"

#include "frame/db/schema.h"
#include "members/member_records.h"

namespace {

const QString kIdentity = QStringLiteral("hyid");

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
  return IdentityOf(h);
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
    const QVariant tie = heldAt(c, n, r.value(QStringLiteral("blrq")), IdentityOf(r));
    if (!tie.isNull())
      c.execute(QStringLiteral("update tbhuiyuan set %1 = ? where hyid = ?").arg(QLatin1String(idColumn)),
                {tie, IdentityOf(r)});
  }
}

// The upgrade runs the tie once, when it first numbers the member rows.
[[maybe_unused]] const bool kTieRegistered = (db::RegisterFirstNumberingStep("tbhuiyuan", &TieOlderRows), true);

}  // namespace

qint64 NewMemberIdentity(db::Connection& c) { return db::NextSerial(c, QStringLiteral("tbhuiyuan")); }

db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid) {
  if (hyid.isNull()) return {};
  return c.queryOne(QStringLiteral("select * from tbhuiyuan where hyid = ?"), {hyid});
}

QVariant IdentityOf(const db::Row& member) { return member.value(kIdentity); }

bool IsOlderProgramRow(db::Connection& c, const QVariant& hyid) {
  if (hyid.isNull()) return false;
  const db::Row older = c.queryOne(QStringLiteral("select max(hyid) as hyid from tbjbhy"));
  return !older.isNull(kIdentity) && hyid.toLongLong() <= older.value(kIdentity).toLongLong();
}

void TieOlderRows(db::Connection& c, qint64 highest) {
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

bool HoldsRecordedCard(const db::Row& holder, const QVariant& recorded) {
  // A Null identity is nobody's.
  if (holder.size() == 0 || recorded.isNull()) return false;
  const QVariant own = IdentityOf(holder);
  return !own.isNull() && own.toLongLong() == recorded.toLongLong();
}

bool LookedUpCardChanged(db::Connection& c, const QString& kh, const QVariant& looked) {
  if (looked.isNull()) return false;
  const db::Rows holders = c.query(QStringLiteral("select hyid from tbhuiyuan where kh = ?"), {kh});
  // The card the window showed left the number and nobody holds it now.
  if (holders.empty()) return true;
  for (const db::Row& r : holders)
    if (r.value(kIdentity).isNull() || r.value(kIdentity).toLongLong() != looked.toLongLong()) return true;
  return false;
}
