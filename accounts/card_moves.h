#pragma once
// Moving a member card to another number: the replacement of a lost or worn
// card by a new number, and the return of a card, which retires its number
// under "TC". Both carry the member row and its history along by renaming
// the card number in one fixed list of columns (RenamedCardColumns), and
// write their own journal row. Each runs in one transaction, re-reads the
// member row inside it and binds every value; a failure throws db::DbError
// and leaves every table as it was.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "frame/db/database.h"
#include "frame/stored_figures.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"  // RetiredCardNumber

// The card-and-password check of the account windows, worded apart:
// NoMember unless exactly one member row has the card number (compared
// exactly), WrongPassword unless its stored mm equals the typed text (a Null
// password never matches). On Ok *member holds the row.
enum class CardCheck { Ok, NoMember, WrongPassword };
CardCheck CheckCardAndPassword(const QString& kh, const QString& typed, db::Row* member);
// The same check in a window's own words: `noMember` or `wrongPassword`, or
// the empty text when the card passes (*member then holds the row).
QString CardAndPasswordRefusal(const QString& kh, const QString& typed, const QString& noMember,
                               const QString& wrongPassword, db::Row* member);

// A card-number column that a replacement or a return renames.
struct RenamedColumn {
  const char* table;
  const char* column;
};
// kh of tbhuiyuan, tbbkjl, tbjfmx, tbhyxf, tbxmxsmx, tbczmx, tbgjmx and
// tbbjmx; with `withReplacements` also tbbkmx.xkh (the replacements that
// gave the card its number), which the return renames and the replacement
// leaves. Every one of them is indexed.
std::vector<RenamedColumn> RenamedCardColumns(bool withReplacements);

// Renames card `from`, the member row of identity `hyid`, to `to` in every
// column of RenamedCardColumns. Of the replacements onto `from`
// (tbbkmx.xkh) only this row's are renamed: those recording `hyid` (one
// tied to no row is nobody's and stays). Runs inside the caller's
// transaction.
void RenameCard(db::Connection& c, const QString& from, const QString& to, bool withReplacements,
                const QVariant& hyid);

// What the card replacement writes.
struct CardReplacement {
  QString xkh;  // the new card number (trimmed here)
  QDateTime blrq;
  double bkf = 0;  // the fee, recorded only, rounded to the cent
  QString fkfs;
  QString czy;
};

enum class ReplaceResult { Replaced, NoMember, NewNumberInUse, EmptyNewNumber, CardChanged };

// Moves the member of `card` to the trimmed new number: CardChanged when
// the row looked up no longer holds the card (StillLookedUp, tested first,
// after an empty new number); exactly one member row must hold it
// (NoMember) and none
// the new number
// (NewNumberInUse, also when it equals the old one); renames every column of
// RenamedCardColumns(false) and writes the tbbkmx row (xkh the new number,
// kh the old one, xm and hyjb of the member row as stored, trimmed, hyid the
// member row's identity, which the row keeps). The sub-cards waiting for the
// new number take the moved card as their main card
// (cardties::TieWaitingSubCards), as they would a card issued on it.
// Nothing is written unless the result is Replaced. A negative or non-finite
// fee throws db::DbError.
ReplaceResult ReplaceCard(const LookedUpCard& card, const CardReplacement& r);

// What the card return writes.
struct CardReturn {
  QDateTime blrq;
  double thje = 0;  // the refund, recorded only, rounded to the cent
  QString czy;
};

enum class ReturnResult { Returned, NoMember, RetiredNumberInUse, CardChanged, UnsoundHolding, RefundAboveHolding };

// Why a return was refused, where the refusal names a figure.
struct ReturnRefusal {
  StoredFigure figure;  // UnsoundHolding: the stored balance or deposit
  double most = 0;      // RefundAboveHolding: the most the card holds
};

// Retires `card`: CardChanged when the row looked up no longer holds it
// (StillLookedUp, tested first); exactly one member row must hold it
// (NoMember) and none the retired number (RetiredNumberInUse: the number
// was returned before and issued again); its stored balance and deposit,
// both read here, must be figures a posting could have stored
// (UnsoundHolding, whatever the refund, when either is no number or one of
// 1e13 or more, see ForeignFigure; refusal->figure, when given, then names
// the first of ye, yj); the refund, rounded to the cent, may not exceed the
// most the card holds, that balance plus that deposit (Null as 0, never
// below 0) (RefundAboveHolding; refusal->most, when given, then holds that
// most); renames every column of RenamedCardColumns(true) to the retired
// number (of the replacements onto the number only the card's own,
// RenameCard) and writes the tbtkmx row (kh the retired number; xm, sj and
// hyjb of the member row as stored). Balance and deposit stay. The
// sub-cards waiting for the retired number take the returned card as their
// main card (cardties::TieWaitingSubCards), as they would a card issued on
// it. Nothing is written unless the result is Returned. A negative or
// non-finite refund throws db::DbError.
ReturnResult ReturnCard(const LookedUpCard& card, const CardReturn& r, ReturnRefusal* refusal = nullptr);
