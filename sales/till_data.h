#pragma once
// The reads of the front-desk till and its goods picker: member lookups by
// card and mobile number, the day's bill count of a card, goods by code, the
// picker's filtered list and categories, and the staff names of the seller
// lists; and the stored figures both tills price and reward a sale by.
// Every statement binds its values; a failure throws db::DbError.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "frame/db/database.h"
#include "frame/stored_figures.h"

namespace till {

// The stored figures the tills price and reward a sale by, with the names
// the windows that set them give them (a refusal names a figure by them).
// Goods (tbspmc): the reference price, the uniform member price, the
// points rate.
inline const StoredColumn kReferencePrice{QStringLiteral("cksj"), QStringLiteral("参考售价")};
inline const StoredColumn kUniformMemberPrice{QStringLiteral("hyj"), QStringLiteral("统一会员价")};
inline const StoredColumn kGoodsPointsRate{QStringLiteral("jfl"), QStringLiteral("积分率")};
// A level's fuel price (tbyhcx), a member's discount (tbhuiyuan), a level's
// points per yuan (tblev).
inline const StoredColumn kLevelFuelPrice{QStringLiteral("hyj"), QStringLiteral("会员价")};
inline const StoredColumn kMemberDiscount{QStringLiteral("zk"), QStringLiteral("折扣")};
inline const StoredColumn kLevelPointsRate{QStringLiteral("jljf"), QStringLiteral("每元消费奖励积分")};

// A rate points are worked out by, read from its row (a level's jljf, a
// goods' jfl): none for a Null rate or a missing row; a stored figure no
// posting could have stored (ForeignFigure) gives no rate but `unsound`,
// which the till names and books no points by.
struct PointsRate {
  std::optional<double> rate;
  std::optional<StoredFigure> unsound;
  QString name;  // the rate's name, for the message that names it
};
PointsRate RateOf(const db::Row& row, const StoredColumn& rate);

// The points a sale earns by the points rule, as a till reads them:
// `points` is empty when the rule gives none (a Null rate, no row: the
// points then stand as they are) or when the rate is a stored figure no
// posting could have stored (`rate.unsound`: no points are worked out by
// it).
struct SalePoints {
  std::optional<double> points;
  PointsRate rate;  // the rate they go by (none under another rule)
};

// The points of `amount` by the points per yuan (jljf) of the level named
// `level`, as the points rule "按会员级别" gives them.
SalePoints LevelPoints(const QString& level, double amount);

// Up to two member rows with the card number (compared exactly), so that
// "exactly one" can be told; the same by mobile number.
db::Rows MembersByCard(const QString& kh);
db::Rows MembersByMobile(const QString& sj);

// The number of member bills of the card stamped on `day` (from 00:00:00 up
// to the next day's 00:00:00, which belongs to the next day). The daily
// visit limit counts those of the day the program's clock gives as it
// checks (Today()), never of the day a window was opened.
int BillsOfCardOnDay(const QString& kh, const QDate& day);

// The goods row of a code (compared exactly), or an empty Row.
db::Row GoodsByCode(const QString& spbm);

// The card level row of a name, or an empty Row.
db::Row LevelByName(const QString& jnmc);

// The picker's filters: a text filter counts when not empty and is compared
// exactly as typed; stockOnly keeps the goods that take part in stock.
struct GoodsFilter {
  QString spbm;
  QString spmc;
  QString splb;
  bool stockOnly = false;
};
// spbm, spmc, cksj, splb, kcl, hyj of the goods meeting every filter, in
// table order.
db::Rows PickerGoods(const GoodsFilter& f);
// Every category named by a goods row, trimmed, in the order first met
// (none for an empty or missing category).
QStringList GoodsCategories();
// Every staff name, in table order.
QStringList StaffNames();

}  // namespace till
