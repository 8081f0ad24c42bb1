#pragma once
// Paying off a member's credit in full: the issue and recharge credit (qk)
// or the sales credit (xfqk). The payoff sets the credit to 0, for issue
// credit paid onto the card also raises the stored balance, and writes the
// payoff journal row (tbbjmx), in one transaction. Every value is bound; a
// failing statement throws db::DbError and leaves the database as it was.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

enum class CreditKind {
  CardIssue,  // qk, "办卡充值欠费补交"
  Sales,      // xfqk, "消费欠费补交"
};

// The member column of a kind of credit: "qk" or "xfqk".
QString CreditColumn(CreditKind kind);

struct PayoffEntry {
  CreditKind kind = CreditKind::CardIssue;
  QDateTime blrq;
  double amount = 0;  // bjje
  QString fkfs;
  bool toCard = false;  // "补交到会员卡": the amount also goes onto the balance
  QString czy;
  QString bz;
};

struct PayoffOutcome {
  // Empty when posted; otherwise the refusal, and nothing is written.
  QString refusal;
  // The stored credit read (Null read as 0).
  double credit = 0;
};

// Pays the credit of `card` off. Refuses, writing nothing:
// kLookedUpCardChanged when the row looked up no longer holds the card
// (StillLookedUp, tested first), "无此会员" unless exactly one member has
// the card number,
// "此会员不需要补交" when the stored credit is Null, 0 or below,
// "补交金额与欠费金额不符" unless the amount rounded to the cent (Money)
// equals the stored credit rounded to the cent. The rounded
// amount is the one paid onto the card and journaled. The journal row
// names the member and level as the row read here stores them (the level
// trimmed for the issue credit).
PayoffOutcome PostPayoff(const LookedUpCard& card, const PayoffEntry& p);
