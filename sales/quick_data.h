#pragma once
// The reads of the quick fuel till and the count-card window: members by
// card, mobile number or plate, the member of a count-card swipe, and the
// tbcssz values they read at the moment of use. Every statement binds its
// values and uses an index; a failure throws db::DbError.
#include <QString>
#include <optional>

#include "frame/db/database.h"
#include "sales/till_data.h"

namespace quick {

enum class MemberKey { Card, Mobile, Plate };

// Up to two member rows whose card number, mobile number or plate equals the
// text exactly, so that "exactly one" can be told. A member whose mobile
// number or plate is empty is never found by it.
db::Rows MembersByKey(MemberKey key, const QString& text);

// The member of a count-card swipe: the member with that exact card number,
// else the one member with that exact mobile number. `member` is an empty
// Row when the swipe is empty, matches nothing, or is no card number and the
// mobile number of several members; `sharedMobile` tells the last apart, as
// the first member found may not be the customer.
struct SwipedCard {
  db::Row member;
  bool sharedMobile = false;
};
SwipedCard SwipedMember(const QString& swipe);

// The points of a quick sale of `amount` (cash and card) and `litres` of
// goods `spbm` to a member of level `level`, by the points rule jffs of the
// parameters: "按会员级别" amount x the level's jljf; "按商品积分率" the
// goods' jfl x the amount (goods jffs "按金额") or the litres (any other);
// any other rule 0 (till::SalePoints says when there are none). Read afresh
// at every call.
till::SalePoints ReadSalePoints(const QString& level, const QString& spbm, double amount, double litres);

// A text column of the tbcssz row ("" when Null or no row).
QString ParameterText(const char* column);
// A yes/no column of the tbcssz row (Null reads as no).
bool ParameterFlag(const char* column);

}  // namespace quick
