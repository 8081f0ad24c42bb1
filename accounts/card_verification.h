#pragma once
// The card-and-password lookup that the replacement and return windows
// share. A lookup that passes fills the window's display boxes from the
// member row and remembers the card; Forget (run on every change of the
// card or password box) empties those boxes and the card again, so the
// window's action only ever acts on the card just verified.
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace plat {
class TextBox;
}

class CardVerification {
public:
  // The boxes a lookup fills, each from the member column named beside it.
  CardVerification(std::initializer_list<std::pair<plat::TextBox*, const char*>> filled);

  // Looks card `kh` up with the typed password: "无此会员" (exclamation,
  // 提示) unless exactly one member has the card, `wrongPassword` unless the
  // password matches; otherwise fills the boxes (Null as empty) and
  // remembers the card. True when the card was verified.
  bool LookUp(const QString& kh, const QString& typed, const QString& wrongPassword);
  void Forget();
  // Whether `kh` is the card verified last (and not forgotten since).
  bool Holds(const QString& kh) const { return !card_.isNull() && card_ == kh; }

private:
  std::vector<std::pair<plat::TextBox*, const char*>> filled_;
  QString card_;
};
