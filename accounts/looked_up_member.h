#pragma once
// The member that a card account window has looked up: the lookup fills the
// window's display boxes from the member row and keeps its card (the
// LookedUpCard the window's posting takes); Forget
// (run on every change of the card box, and of the password box where there
// is one) empties those boxes and the card again. Each lookup first forgets
// the one before, so neither a refused card nor an edited number ever acts
// under an earlier member's name.
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

namespace plat {
class TextBox;
}

class LookedUpMember {
public:
  // The boxes a lookup fills, each from the member column named beside it.
  LookedUpMember(std::initializer_list<std::pair<plat::TextBox*, QString>> filled);

  // Looks card `kh` up: `check` returns the refusal (the empty text when the
  // card passes, its member row then in *member) and may throw db::DbError.
  // A refusal is shown (exclamation, 提示), a failed read too; otherwise the
  // boxes are filled (Null as empty) and the card remembered. True when the
  // card passed.
  bool LookUp(const QString& kh, const std::function<QString(db::Row* member)>& check);
  // The lookup of the windows that answer an unknown card with "无此会员":
  // exactly one member row with the card number (compared exactly).
  bool LookUp(const QString& kh);
  // The card-and-password lookup of the replacement and return windows:
  // "无此会员", or `wrongPassword` unless the password matches.
  bool LookUp(const QString& kh, const QString& typed, const QString& wrongPassword);

  void Forget();
  // The card looked up last (and not forgotten since), which the window's
  // posting takes: none when there is none.
  const std::optional<LookedUpCard>& Card() const { return card_; }
  // Whether `kh` is the number of that card.
  bool Holds(const QString& kh) const { return card_ && card_->Number() == kh; }

private:
  std::vector<std::pair<plat::TextBox*, QString>> filled_;
  std::optional<LookedUpCard> card_;
};
