/*
 * Draws and reads member identities: a new one from the tbhuiyuan serial, a row found by its hyid,
 * and the hyid value of a given row.
 */
#include "members/member_identity.h"

#include "frame/db/schema.h"

namespace {
const QString kIdentity = QStringLiteral("hyid");
}  // namespace

qint64 NewMemberIdentity(db::Connection& c) { return db::NextSerial(c, QStringLiteral("tbhuiyuan")); }

db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid) {
  // A Null identity returns an empty row without a query, so it never matches a row here.
  if (hyid.isNull()) return {};
  return c.queryOne(QStringLiteral("select * from tbhuiyuan where hyid = ?"), {hyid});
}

QVariant IdentityOf(const db::Row& member) { return member.value(kIdentity); }
