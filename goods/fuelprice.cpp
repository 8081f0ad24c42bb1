#include "goods/fuelprice.h"

#include "frame/db/database.h"

std::optional<double> FuelMemberPrice(const QString& goodsCode, const QString& levelName) {
  const db::Row r = DbConnection().queryOne(
      QStringLiteral("select hyj from tbyhcx where ypbm = ? and jbmc = ? order by rowid limit 1"),
      {goodsCode, levelName});
  if (r.size() == 0) return std::nullopt;
  return r.num(QStringLiteral("hyj"));
}
