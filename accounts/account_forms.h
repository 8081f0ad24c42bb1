#pragma once
// Pieces the card account windows share: the staff names of the seller and
// staff lists, and the member lookup that answers an unknown card.
#include <QStringList>

#include "frame/db/database.h"

// The trimmed staff names (tbyuangong.ygxm) in the order the table returns
// them. Throws db::DbError when they cannot be read.
QStringList StaffNames();

// The member of a card number (compared exactly) for the windows that answer
// an unknown card with "无此会员" (exclamation, 提示): its row, or an empty
// Row after that warning or after a failed read (shown).
db::Row MemberOrWarn(const QString& kh);
