/*
 * Holds the database reads of the quick till and the count-card window, each run on the shared
 * DbConnection. Member lookups stop at two rows so callers can tell one match from several.
 * SwipedMember tries the card number before the mobile number. ReadSalePoints picks its formula
 * from the jffs parameter, read at each call.
 */
#include "sales/quick_data.h"

#include "sales/till_data.h"

namespace quick {

db::Rows MembersByKey(MemberKey key, const QString& text) {
  switch (key) {
    case MemberKey::Card:
      return till::MembersByCard(text);
    case MemberKey::Mobile:
      return DbConnection().query(
          QStringLiteral("select * from tbhuiyuan where sj = ? and sj <> '' limit 2"), {text});
    case MemberKey::Plate:
      // Plate, and any other key value, falls through to the plate query below.
      break;
  }
  return DbConnection().query(QStringLiteral("select * from tbhuiyuan where cph = ? and cph <> '' limit 2"),
                              {text});
}

SwipedCard SwipedMember(const QString& swipe) {
  if (swipe.isEmpty()) return {};
  db::Rows found = till::MembersByCard(swipe);
  // Anything but exactly one card match, including two, is retried as a mobile number.
  if (found.size() != 1) found = MembersByKey(MemberKey::Mobile, swipe);
  if (found.size() == 1) return {found.front(), false};
  return {db::Row(), found.size() > 1};
}

till::SalePoints ReadSalePoints(const QString& level, const QString& spbm, double amount, double litres) {
  till::SalePoints p;
  const QString rule = ParameterText("jffs");
  if (rule == QStringLiteral("按会员级别")) {
    p = till::LevelPoints(level, amount);
  } else if (rule == QStringLiteral("按商品积分率")) {
    const db::Row g =
        DbConnection().queryOne(QStringLiteral("select jfl, jffs from tbspmc where spbm = ?"), {spbm});
    p.rate = till::RateOf(g, till::kGoodsPointsRate);
    const bool byAmount = g.text(QStringLiteral("jffs")) == QStringLiteral("按金额");
    // By litres unless the goods' jffs is 按金额: 40 litres at a jfl of 0.5 give 20 points. A rate
    // that RateOf leaves empty leaves the points unset.
    if (p.rate.rate) p.points = (byAmount ? amount : litres) * *p.rate.rate;
  } else {
    p.points = 0.0;
  }
  return p;
}

QString ParameterText(const char* column) {
  // The column name goes into the statement text, not as a bound value.
  return DbConnection()
      .queryOne(QStringLiteral("select %1 from tbcssz").arg(QLatin1String(column)))
      .text(QLatin1String(column));
}

bool ParameterFlag(const char* column) {
  return DbConnection()
      .queryOne(QStringLiteral("select %1 from tbcssz").arg(QLatin1String(column)))
      .flag(QLatin1String(column));
}

}  // namespace quick
