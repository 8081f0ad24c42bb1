#pragma once
// A discount (a level's tblev.zhekou, a member's tbhuiyuan.zk) is the
// percentage of the price a member pays: from 0 (free) to 100 (full price).
// The tills multiply each price by it, so a figure above 100 charges more
// than the price and one below 0 pays the customer. Every posting that
// stores a discount refuses one outside that range, writing nothing, and so
// does a save that keeps a stored one outside it (an older program's); the
// windows say why with kDiscountOutOfRange.
#include <QString>

#include "frame/db/database.h"
#include "platform/controls.h"
#include "platform/values.h"

inline const QString kDiscountOutOfRange = QStringLiteral("折扣必须在0到100之间");

// Whether `percent`, a number a posting could store (IsStorableNumber), lies
// outside 0 to 100. A figure no posting stores (not finite, or of 1e13 or
// more) is refused as every such number is, as "输入不合法".
inline bool OutOfDiscountRange(double percent) {
  return IsStorableNumber(percent) && !(percent >= 0 && percent <= 100);
}

// Whether the discount stored in `column` of `row` lies outside 0 to 100.
// Null, which a save keeps as 0, does not.
inline bool StoredDiscountOutOfRange(const db::Row& row, const QString& column) {
  return !row.isNull(column) && OutOfDiscountRange(row.num(column));
}

// Makes a discount's box a number box of 0 or more (plat::TextBox::
// setNumberBox, named `name`) that a save refuses to find empty: an empty
// discount would store, or price every goods at, 0. `shown` as setNumberBox
// takes it.
inline void MarkDiscountBox(plat::TextBox* box, const QString& name,
                            plat::TextBox::Shown shown = plat::TextBox::Shown::Checked) {
  box->setNumberBox(name, plat::TextBox::Sign::NotNegative, shown, true);
}
