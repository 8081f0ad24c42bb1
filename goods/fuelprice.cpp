/*
 * Reads the member price that the promotion window stored for a goods code and card level name,
 * either as the row or as an optional number.
 */
#include "goods/fuelprice.h"

db::Row FuelMemberPriceRow(const QString& goodsCode, const QString& levelName) {
  return DbConnection().queryOne(
      QStringLiteral("select hyj from tbyhcx where ypbm = ? and jbmc = ? order by rowid limit 1"),
      {goodsCode, levelName});
}

std::optional<double> FuelMemberPrice(const QString& goodsCode, const QString& levelName) {
  const db::Row r = FuelMemberPriceRow(goodsCode, levelName);
  if (r.size() == 0) return std::nullopt;
  return r.num(QStringLiteral("hyj"));
}
