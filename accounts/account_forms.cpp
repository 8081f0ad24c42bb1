#include "accounts/account_forms.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/member_records.h"
#include "platform/ui.h"

QStringList StaffNames() {
  QStringList names;
  for (const db::Row& r : DbConnection().query(QStringLiteral("select ygxm from tbyuangong")))
    names << r.text(QStringLiteral("ygxm")).trimmed();
  return names;
}

db::Row MemberOrWarn(const QString& kh) {
  db::Row m;
  if (!RunDb([&] { m = FindMember(kh); })) return {};
  if (m.size() == 0) plat::Warn(QStringLiteral("无此会员"));
  return m;
}
