#pragma once
// Sub-cards: member rows whose zkkh names a main card. The sub-card list,
// the allocation of balance from a main card to one of its sub-cards with
// its journal row (tbfpjl), the allocation records of a main card and the
// undo of one record. The allocation and the undo each run in one
// transaction, re-read the member rows they change inside it, round the
// balances to the cent (a Null balance counts as 0) and bind every value; a
// failure throws db::DbError and leaves every table as it was.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "frame/db/database.h"
#include "members/looked_up_card.h"

// The conditions of the sub-card list. Texts count when not empty and are
// compared exactly as given (untrimmed); the range includes both ends.
struct SubCardQuery {
  QDateTime from;
  QDateTime to;
  QString kh;    // the sub-card's own number
  QString xm;    // the holder's name
  QString zkkh;  // the main card's number
};

// The sub-cards (zkkh not empty) issued within the range that meet every
// filled condition, in table order; each row also carries its member row's
// identity (hyid) as "jrowid". One statement over the indexed issue date.
db::Rows QuerySubCards(const SubCardQuery& q);

// The allocation records of main card `zkkh`, in entry order, each with its
// identity as "jrowid" and the sub-card's current expiry as "yxq" (empty
// when the sub-card has none or is gone). One statement.
db::Rows AllocationRecords(const QString& zkkh);

struct Allocation {
  double amount = 0;
  std::optional<QDate> jzrq;  // the sub-card's new expiry, when given
  QDateTime at;               // the moment of confirmation
};

enum class AllocationResult {
  Allocated,
  NoMainCard,
  NoSubCard,
  NoBalance,
  MoreThanBalance,
  OwnMainCard,
  NotItsMainCard,
  UntiedSubCard,
  CardChanged  // a number the window looked up is held by another member row now
};

// What the windows say for UntiedSubCard and UndoResult::UntiedRecord.
inline const QString kUntiedSubCard = QStringLiteral("该子卡是旧版程序留下的,无法确定其主卡,不能分配");
inline const QString kUntiedRecord = QStringLiteral("该记录是旧版程序留下的,无法确定所属会员卡,不能撤销");

// What the windows say for a refusal ("" for Allocated).
QString AllocationRefusal(AllocationResult r);

// Moves `amount`, rounded to the cent once (Money), from the stored balance
// B of `main`, the card the window showed as the main card, to the stored
// balance S of `sub`, the sub-card the list showed. Refuses in this order:
// OwnMainCard when the sub-card's number is the main card's (a card is
// never its own main card), CardChanged when the row either was looked up
// on no longer holds its number (StillLookedUp), NoMainCard when the main
// card has no member row,
// UntiedSubCard when the sub-card is one an older program wrote that the
// upgrade could tie to no main card (Null zkhyid), NotItsMainCard when the
// sub-card exists and the row holding the main number is not its recorded
// main card (cardties::MainCardOf: the row of its zkhyid; Null is nobody's, so
// a card that names no main card is nobody's sub-card), NoBalance when B is
// 0 or less, MoreThanBalance when the amount
// exceeds B (the whole balance may go), NoSubCard when the sub-card has no
// member row. Main ye := B - amount, sub ye := S + amount (and jzrq when
// given), and the tbfpjl row (the main holder's xm as zkxm, the sub holder's
// as xm, blrq `at`, fpje the amount, zkhyid and hyid the two member rows).
// Nothing is written unless the result is Allocated. A negative or
// non-finite amount throws db::DbError.
AllocationResult AllocateToSubCard(const LookedUpCard& main, const LookedUpCard& sub, const Allocation& a);

// The refusal AllocateToSubCard would give for the main card numbered
// `zkkh` before any amount is looked at: NoMainCard, UntiedSubCard or
// NotItsMainCard, or nothing when the card holding `zkkh` now is `sub`'s
// main card or `sub` is numbered `zkkh` itself (OwnMainCard, which the
// allocation gives). For the sub-card list, before it opens the allocation
// on the sub-card it looked up again (LookUpListedCard).
std::optional<AllocationResult> MainCardRefusal(const QString& zkkh, const LookedUpCard& sub);

// The allocation record as a list shows it.
struct AllocationUndo {
  qint64 id = 0;  // its identity
  QString zkh;    // sub-card
  QString blrq;   // time text as listed
  QString fpje;   // amount text as listed
};

enum class UndoResult {
  Undone,
  RecordGone,
  OwnMainCard,
  NoMainCard,
  NoSubCard,
  MainCardChanged,
  SubCardChanged,
  UntiedRecord
};

// Undoes one allocation: the record of identity `id` must still hold the
// listed sub-card, time and amount (RecordGone), its main card must not be
// the sub-card itself (OwnMainCard), it must be tied to both member rows
// (UntiedRecord: an older program's record the upgrade could not tie, Null
// zkhyid or hyid), both numbers must be held by a member row (NoMainCard,
// NoSubCard) and each row must be the one the record tied to
// (MainCardChanged, SubCardChanged; cardties::HoldsRecordedCard: the rows of its
// zkhyid and hyid). Deletes that one record and, when
// exactly one row was deleted, gives the stored amount, rounded to the
// cent, back: main ye += fpje, sub ye -= fpje (the sub-card may go
// negative; its expiry stays). Nothing is written unless the result is
// Undone.
UndoResult UndoAllocation(const AllocationUndo& u);
