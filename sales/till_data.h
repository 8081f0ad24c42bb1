#pragma once
// The reads of the front-desk till and its goods picker: member lookups by
// card and mobile number, the day's bill count of a card, goods by code, the
// picker's filtered list and categories, and the staff names of the seller
// lists. Every statement binds its values; a failure throws db::DbError.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "frame/db/database.h"

namespace till {

// Up to two member rows with the card number (compared exactly), so that
// "exactly one" can be told; the same by mobile number.
db::Rows MembersByCard(const QString& kh);
db::Rows MembersByMobile(const QString& sj);

// The number of member bills of the card whose time lies in [from, to].
int BillsOfCardBetween(const QString& kh, const QDateTime& from, const QDateTime& to);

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
