/*
 * Each LookUp overload passes its own check to the one taking a check function, so the boxes are
 * cleared, filled and the card kept in one place.
 */
#include "accounts/looked_up_member.h"

#include "accounts/card_moves.h"
#include "frame/form_support.h"
#include "members/member_records.h"
#include "platform/controls.h"
#include "platform/ui.h"

LookedUpMember::LookedUpMember(std::initializer_list<std::pair<plat::TextBox*, QString>> filled)
    : filled_(filled) {}

bool LookedUpMember::LookUp(const QString& kh, const std::function<QString(db::Row* member)>& check) {
  Forget();
  db::Row m;
  QString refusal;
  // A failed read returns false with the boxes already emptied and no card kept.
  if (!RunDb([&] { refusal = check(&m); })) return false;
  if (!refusal.isEmpty()) {
    plat::Warn(refusal);
    return false;
  }
  // The boxes are filled only after the check passes, from the row the check stored.
  for (const auto& [box, column] : filled_) box->setText(m.text(column));
  card_ = LookedUpCard::Of(m);
  return true;
}

bool LookedUpMember::LookUp(const QString& kh) {
  return LookUp(kh, [&kh](db::Row* member) {
    *member = FindMember(kh);
    // Any row read back means the card number was found; an empty row becomes the refusal.
    return member->size() > 0 ? QString() : QStringLiteral("无此会员");
  });
}

bool LookedUpMember::LookUp(const QString& kh, const QString& typed, const QString& wrongPassword) {
  return LookUp(kh, [&](db::Row* member) {
    return CardAndPasswordRefusal(kh, typed, QStringLiteral("无此会员"), wrongPassword, member);
  });
}

void LookedUpMember::Forget() {
  card_.reset();
  for (const auto& [box, column] : filled_) box->setText(QString());
}
