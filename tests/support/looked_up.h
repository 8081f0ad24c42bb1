#pragma once
// The card a member posting takes, made as the windows make it: by a lookup.
#include <QString>
#include <optional>
#include <stdexcept>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

namespace testenv {

// Card `kh` as a window's lookup finds it now. No card holding `kh` fails
// the test.
inline LookedUpCard LookedUp(const QString& kh) {
  const std::optional<LookedUpCard> card = LookUpMemberCard(DbConnection(), kh);
  if (!card) throw std::runtime_error("no member card " + kh.toStdString());
  return *card;
}

}  // namespace testenv
