#pragma once
// A member card is told apart by its member row, never by its number. A
// replacement renames the row to the new number, a return to "TC" followed
// by its number, and the number left behind may be issued again, to a new
// row. So each member row carries an identity (tbhuiyuan.hyid), given once
// when the card is issued, never given twice (not even after the member is
// deleted) and kept through every rename; what ties to a card (a sub-card's
// main card, the referrer credited, an allocation, a replacement) records
// that identity.
//
// Which row a row or record naming a number belongs to is decided in
// card_ties.h.
#include <QString>
#include <QVariant>

#include "frame/db/database.h"

// A new member identity, drawn inside the caller's transaction.
qint64 NewMemberIdentity(db::Connection& c);

// The member row of identity `hyid` (wherever its number is now), or an
// empty Row when there is none or `hyid` is Null. One lookup by the unique
// index of the identity.
db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid);

// The identity of a member row as it is bound: Null for an empty Row or a
// row without one.
QVariant IdentityOf(const db::Row& member);

// What a posting refuses when the window it came from looked card `kh` up
// as one member row and another row holds `kh` now, or none does (the card
// was returned, replaced or deleted and the number issued again meanwhile):
// see looked_up_card.h.
inline const QString kLookedUpCardChanged = QStringLiteral("此卡号已不是查询到的会员,请重新查询");
