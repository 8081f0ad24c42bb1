#include "members/member_identity.h"

#include "frame/db/schema.h"
#include "members/member_records.h"

namespace {

const QString kIdentity = QStringLiteral("hyid");

}  // namespace

qint64 NewMemberIdentity(db::Connection& c) { return db::NextSerial(c, QStringLiteral("tbhuiyuan")); }

db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid) {
  if (hyid.isNull()) return {};
  return c.queryOne(QStringLiteral("select * from tbhuiyuan where hyid = ?"), {hyid});
}

QVariant IdentityOf(const db::Row& member) { return member.value(kIdentity); }

bool NumberEverLeftACard(db::Connection& c, const QString& kh) {
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where kh = ? limit 1"), {kh}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbtkmx where kh = ? limit 1"), {RetiredCardNumber(kh)}).size() > 0;
}

bool HoldsRecordedCard(db::Connection& c, const db::Row& holder, const QString& kh, const QVariant& recorded) {
  if (holder.size() == 0) return false;
  if (!recorded.isNull()) {
    // A Null identity is nobody's.
    const QVariant own = IdentityOf(holder);
    return !own.isNull() && own.toLongLong() == recorded.toLongLong();
  }
  return !NumberEverLeftACard(c, kh);
}

// Until the first opening of an older file records the highest identity it
// gave, no row is told apart as an older program's.
bool IsOlderProgramRow(db::Connection& c, const QVariant& hyid) {
  (void)c;
  (void)hyid;
  return false;
}

bool LookedUpCardChanged(db::Connection& c, const QString& kh, const QVariant& looked) {
  if (looked.isNull()) return false;
  for (const db::Row& r : c.query(QStringLiteral("select hyid from tbhuiyuan where kh = ?"), {kh}))
    if (r.value(kIdentity).isNull() || r.value(kIdentity).toLongLong() != looked.toLongLong()) return true;
  return false;
}
