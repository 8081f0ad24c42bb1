#include "members/member_identity.h"

#include "frame/db/schema.h"

namespace {
const QString kIdentity = QStringLiteral("hyid");
}  // namespace

qint64 NewMemberIdentity(db::Connection& c) { return db::NextSerial(c, QStringLiteral("tbhuiyuan")); }

db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid) {
  if (hyid.isNull()) return {};
  return c.queryOne(QStringLiteral("select * from tbhuiyuan where hyid = ?"), {hyid});
}

QVariant IdentityOf(const db::Row& member) { return member.value(kIdentity); }

bool LookedUpCardChanged(db::Connection& c, const QString& kh, const QVariant& looked) {
  if (looked.isNull()) return false;
  const db::Rows holders = c.query(QStringLiteral("select hyid from tbhuiyuan where kh = ?"), {kh});
  // The card the window showed left the number and nobody holds it now.
  if (holders.empty()) return true;
  for (const db::Row& r : holders)
    if (r.value(kIdentity).isNull() || r.value(kIdentity).toLongLong() != looked.toLongLong()) return true;
  return false;
}
