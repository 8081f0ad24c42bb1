#pragma once
// Reporting a card lost and cancelling the loss: the card-and-password
// lookup with the card's loss state, and the change itself, which writes the
// loss journal row (tbgjmx) and sets the member's loss flag (biaozhi, the
// text '1' lost or '0' found) in one transaction. Every value is bound; a
// failing statement throws db::DbError and leaves the database as it was.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

enum class LossChange { ReportLoss, CancelLoss };

// The journal kind of a change: "挂失" or "解挂".
QString LossChangeKind(LossChange change);

// Why the card cannot take the change, in the order tested: "无此卡号"
// unless exactly one member has the card number, "密码不正确" unless its
// password equals `typed` (CheckCardAndPassword), "此卡已经挂失" for a loss
// of a card marked lost, "此卡已经解挂" for a cancel of a card marked found
// (a card never reported passes both). The empty text when the change may be
// made; `member` then holds the row.
QString LossCardRefusal(LossChange change, const QString& kh, const QString& typed, db::Row* member = nullptr);

struct LossEntry {
  LossChange change = LossChange::ReportLoss;
  QString mm;  // the password typed at the lookup
  QDateTime blrq;
  QString jbr;
  QString czy;
};

// Makes the change on `card` after testing it again: kLookedUpCardChanged
// when the row looked up no longer holds it (StillLookedUp, tested first),
// then as LossCardRefusal does; returns the refusal (nothing
// written) or the empty text. The journal row names the member as the row
// read here stores the name.
QString PostLossChange(const LookedUpCard& card, const LossEntry& e);
