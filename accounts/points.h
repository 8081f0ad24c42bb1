#pragma once
// Points deduction with cash back: writes the "积分扣减" points row (tbjfmx),
// lowers the member's stored points and, for cash back onto the card, raises
// the stored balance, in one transaction. Every value is bound; a failing
// statement throws db::DbError and leaves the database as it was.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

// The cash-back modes as stored in tbjfmx.fxfs.
inline const QString kCashBackCash = QStringLiteral("返现金");
inline const QString kCashBackToCard = QStringLiteral("返会员卡");

struct PointsDeductionEntry {
  QDateTime blrq;
  double points = 0;    // bcjf, deducted
  double cashBack = 0;  // fxje, whatever the mode
  QString mode;         // kCashBackCash or kCashBackToCard
  QString dhsp;         // goods given in exchange
  QString czy;
};

struct PointsDeductionOutcome {
  // Empty when posted; otherwise the refusal, and nothing is written.
  QString refusal;
  // The member's stored points and balance read before the deduction (Null
  // read as 0).
  double jf = 0;
  double ye = 0;
  // The cash back posted: rounded to the cent.
  double cashBack = 0;
  // The points deducted: rounded to the hundredth.
  double points = 0;
};

// Deducts the points from `card`. Refuses, writing nothing:
// kLookedUpCardChanged when the row looked up no longer holds the card
// (StillLookedUp, tested first), "无此会员" unless exactly one
// member has the card number, "可用积分为0,不能扣减" when the stored points
// are 0, "积分不足" when more points are deducted than stored, "输入不合法"
// when a new value is not a finite number. The points deducted are rounded
// to the hundredth once (Hundredths) and the cash back to the cent once
// (Money), and both are recorded as rounded. The new points are the stored
// points less those deducted; with kCashBackToCard the new balance is the
// stored balance plus the rounded cash back; both rounded to the hundredth.
// The points row names the member as the row read here stores the name.
PointsDeductionOutcome PostPointsDeduction(const LookedUpCard& card, const PointsDeductionEntry& d);
