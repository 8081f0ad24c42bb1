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
      break;
  }
  return DbConnection().query(QStringLiteral("select * from tbhuiyuan where cph = ? and cph <> '' limit 2"),
                              {text});
}

db::Row SwipedMember(const QString& swipe) {
  if (swipe.isEmpty()) return {};
  db::Rows found = till::MembersByCard(swipe);
  if (found.size() != 1) found = MembersByKey(MemberKey::Mobile, swipe);
  return found.size() == 1 ? found.front() : db::Row();
}

std::optional<double> SalePoints(const QString& level, const QString& spbm, double amount, double litres) {
  const QString rule = ParameterText("jffs");
  if (rule == QStringLiteral("按会员级别")) {
    const db::Row l = till::LevelByName(level);
    if (l.isNull(QStringLiteral("jljf"))) return std::nullopt;
    return amount * l.num(QStringLiteral("jljf"));
  }
  if (rule == QStringLiteral("按商品积分率")) {
    const db::Row g =
        DbConnection().queryOne(QStringLiteral("select jfl, jffs from tbspmc where spbm = ?"), {spbm});
    if (g.isNull(QStringLiteral("jfl"))) return std::nullopt;
    const bool byAmount = g.text(QStringLiteral("jffs")) == QStringLiteral("按金额");
    return (byAmount ? amount : litres) * g.num(QStringLiteral("jfl"));
  }
  return 0.0;
}

QString ParameterText(const char* column) {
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
