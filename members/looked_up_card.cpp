/*
 * Makes LookedUpCard values only from member rows a query has just read, and checks them against
 * the database again. LookUpMemberCard looks up by card number alone. LookUpListedCard also
 * requires the single holder to be the listed row. StillLookedUp asks card_ties whether the card's
 * row is still the only one holding its number.
 */
#include "members/looked_up_card.h"

#include "members/card_ties.h"

std::optional<LookedUpCard> LookedUpCard::Of(const db::Row& member) {
  if (member.size() == 0) return std::nullopt;
  return LookedUpCard(member.text(QStringLiteral("kh")), IdentityOf(member));
}

std::optional<LookedUpCard> LookUpMemberCard(db::Connection& c, const QString& kh, db::Row* member) {
  const db::Row m = c.queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
  // *member is set even to an empty row, so the caller can tell that no one holds the card.
  if (member) *member = m;
  return LookedUpCard::Of(m);
}

std::optional<LookedUpCard> LookUpListedCard(db::Connection& c, const QString& kh, const QVariant& listed,
                                             db::Row* member) {
  // limit 2 is enough to tell one holder from several: zero or two rows give none.
  const db::Rows holders = c.query(QStringLiteral("select * from tbhuiyuan where kh = ? limit 2"), {kh});
  if (holders.size() != 1 || !cardties::IsRowOf(holders.front(), listed, cardties::NullIdentity::IsARowWithoutOne))
    return std::nullopt;
  if (member) *member = holders.front();
  return LookedUpCard::Of(holders.front());
}

bool StillLookedUp(db::Connection& c, const LookedUpCard& card) {
  return cardties::OnlyHolderIs(c, card.Number(), card.Identity(), cardties::NullIdentity::IsARowWithoutOne);
}
