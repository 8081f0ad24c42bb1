/*
 * Checks a card number and password against the member table. On success it fills the configured
 * boxes from the member row and remembers the card; Forget empties both, so Holds fails until the
 * next successful lookup.
 */
#include "accounts/card_verification.h"

#include "accounts/card_moves.h"
#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/ui.h"

CardVerification::CardVerification(std::initializer_list<std::pair<plat::TextBox*, const char*>> filled)
    : filled_(filled) {}

bool CardVerification::LookUp(const QString& kh, const QString& typed, const QString& wrongPassword) {
  db::Row m;
  CardCheck check = CardCheck::NoMember;
  // When the read fails, this returns false and leaves the boxes and the remembered card
  // untouched.
  if (!RunDb([&] { check = CheckCardAndPassword(kh, typed, &m); })) return false;
  if (check == CardCheck::NoMember) {
    plat::Warn(QStringLiteral("无此会员"));
    return false;
  }
  if (check == CardCheck::WrongPassword) {
    plat::Warn(wrongPassword);
    return false;
  }
  for (const auto& [box, column] : filled_) box->setText(m.text(QString::fromLatin1(column)));
  card_ = kh;
  return true;
}

void CardVerification::Forget() {
  card_ = QString();
  for (const auto& [box, column] : filled_) box->setText(QString());
}
