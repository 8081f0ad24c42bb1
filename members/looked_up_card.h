#pragma once
// The card a window or a list row looked up: its number and the identity of
// the member row holding it when the lookup read it. Only a lookup makes
// one, from the member row it read. Every member posting takes one (never a
// bare number) and asks, first in its transaction, whether that row still
// holds the number (StillLookedUp), refusing with kLookedUpCardChanged
// otherwise: a number that has passed to another row since is refused,
// never followed. A walk-in sale takes no card at all (no
// std::optional<LookedUpCard>), which is a case of its own, not an empty
// card.
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "frame/db/database.h"
#include "members/member_identity.h"  // kLookedUpCardChanged

class LookedUpCard {
public:
  // The card of `member`, a member row (with its kh and hyid) a lookup has
  // just read: by its card number, or by the mobile number or plate that
  // found this one row. None for an empty row (the lookup found nobody).
  static std::optional<LookedUpCard> Of(const db::Row& member);

  // The card number as the row held it.
  const QString& Number() const { return kh_; }
  // The identity (tbhuiyuan.hyid) of the row looked up; Null when that row
  // had none (written by other means since the file was opened), which
  // only a row without one matches (cardties::NullIdentity).
  const QVariant& Identity() const { return hyid_; }

private:
  LookedUpCard(QString kh, QVariant hyid) : kh_(std::move(kh)), hyid_(std::move(hyid)) {}
  QString kh_;
  QVariant hyid_;
};

// Looks card `kh` up: the member row holding it (compared exactly), also
// into *member, and its card; none when no row holds it. One lookup by the
// indexed card number.
std::optional<LookedUpCard> LookUpMemberCard(db::Connection& c, const QString& kh, db::Row* member = nullptr);

// Looks card `kh` up again for a list row that showed member row `listed`
// under it: the card (and the row, into *member) when the one row holding
// `kh` now is the listed row; none when nobody holds it or another row does
// (the card was returned, replaced or deleted and the number issued again
// since), which the windows refuse with kLookedUpCardChanged. One lookup by
// the indexed card number.
std::optional<LookedUpCard> LookUpListedCard(db::Connection& c, const QString& kh, const QVariant& listed,
                                             db::Row* member = nullptr);

// Whether the row the card was looked up on is still the one row holding
// its number (cardties::OnlyHolderIs). A posting asks it first inside its
// transaction and, when not, refuses with kLookedUpCardChanged, writing
// nothing; also when nobody holds the number any more (the operator has
// just seen the card, so "no such card" would not say what happened). One
// lookup by the indexed card number.
bool StillLookedUp(db::Connection& c, const LookedUpCard& card);
