#pragma once
// Which member row a row or record that names a card number belongs to. A
// number passes between holders (a replacement moves a card to another
// number, a return to "TC" + its number, a delete frees it, and a freed
// number may be issued again), so what names a number ties to a member row
// by its identity (see member_identity.h): a sub-card to its main card
// (tbhuiyuan.zkhyid), a member to the referrer its issue credited
// (jsrhyid), an allocation record to its two cards (tbfpjl.zkhyid, hyid), a
// replacement record to the card it moved (tbbkmx.hyid). This module owns
// those rules; the postings ask it.
//
// A tie is made only where the file proves it, never from a date an
// operator picked or the moment a window opened (tbhuiyuan.blrq,
// tbbkmx.blrq): what it cannot prove stays untied (Null) and is nobody's,
// so it never moves money.
#include <QString>
#include <QVariant>

#include "frame/db/database.h"

namespace cardties {

// The row a card being issued ties to as its main card or its referrer:
// the row holding `number` now; Null when no row does (a sub-card naming
// such a number waits for the first card to come onto it).
QVariant HolderOf(db::Connection& c, const QString& number);

// Card `hyid` has just come onto number `kh`, issued on it, replaced onto
// it, or returned onto it ("TC" + its number): the sub-cards this program issued naming `kh` while no card held it
// (zkhyid Null, not an older program's row) are tied to it. Every card that
// comes onto a number takes them, so once any card has held the number no
// later one can: the first card on the number is their main card.
void TieWaitingSubCards(db::Connection& c, const QString& kh, qint64 hyid);

// Whether member row `hyid` is one the file carried when this program first
// opened it (an identity no higher than the highest that opening kept in
// tbjbhy). False for Null and in a file this program created.
bool IsOlderProgramRow(db::Connection& c, const QVariant& hyid);

// What a Null identity stands for where a member row is compared with one.
enum class NullIdentity {
  // Tied to no row (a record, a sub-card or a referral no opening could
  // tie): no row is it.
  IsNobody,
  // Read from a row that had none (one written by other means since the
  // file was opened, which its next opening numbers): only a row without
  // one is it.
  IsARowWithoutOne,
};

// Whether member row `row` (with its hyid; empty when there is none) is the
// row of identity `identity`, a Null identity meaning what `null` says. The
// one test of "is this the row" that every tie and every looked-up card
// asks.
bool IsRowOf(const db::Row& row, const QVariant& identity, NullIdentity null);

// Whether exactly one member row holds `number` now and it is the row of
// identity `identity` (IsRowOf). False when nobody holds the number, and
// when two rows do (a file written by other means). One lookup by the
// indexed card number.
bool OnlyHolderIs(db::Connection& c, const QString& number, const QVariant& identity, NullIdentity null);

// Whether `holder`, the member row holding a number now, is the row a
// record tied to (identity `recorded`). A record tied to no row (Null) is
// nobody's; never true for an empty holder.
bool HoldsRecordedCard(const db::Row& holder, const QVariant& recorded);

// What ties the card holding the main card's number now (`main`, empty
// when nobody holds it) to sub-card `sub` (its member row with hyid and
// zkhyid; empty when gone).
enum class MainCardTie {
  Its,            // sub's recorded main card holds the number (or sub is gone)
  NoMainCard,     // nobody holds the main card's number
  UntiedOlderRow, // sub is an older program's row whose main card no opening could prove
  NotItsMain,     // the number's holder is not sub's recorded main card
};
MainCardTie MainCardOf(db::Connection& c, const db::Row& main, const db::Row& sub);

// The version of the rules below that the file records once they have run
// over its older rows (tbjbhy.gzbb). Earlier rules recorded none: up to
// version 1 the opening ordered rows and records by their dates (tbhuiyuan.
// blrq, tbbkmx.blrq), which a window's opening time or a date an operator
// picked sets; version 2 ordered them by the proof below but took no
// return as a card coming onto its "TC" number and knew no two rows of one
// main card carrying an allocation record's name; version 3 took a row to
// carry only the name it has now, and its check kept a member row's tie to
// a card deleted since, or to one replaced onto the number and returned
// since (the return renames that replacement); version 4's check kept,
// without asking the proof, every allocation record tied to two older rows
// past the last one it could show to be older, and every replacement
// record tied to a card whose next record was it leaving (or none), also
// one naming another member or tied to a card deleted since, and it took a
// card issued since on "TC" + a sub-card's number for a return of it.
inline constexpr int kOlderRowsRule = 5;

// The tie of the rows a file carried when this program first opened it
// (those of an older program, or of an earlier build of this one that
// numbered member rows but tied none of theirs): run once, inside the
// transaction of that opening's upgrade, with `highest` the highest member
// identity those rows hold. Only rows and records still untied are looked
// at, and they tie only to those rows, to the ones holding the numbers they
// name now, where the proof gives it (member rows first, then allocation
// records, then replacement records). What proves a tie:
// - the order rows were entered in (identity order),
// - a replacement record (tbbkmx) onto a number (or onto its "TC" number,
//   where a return of the number renamed it), or a return record (tbtkmx)
//   of its "TC" number, which show a card came to it, and a replacement off
//   a number or a return of it, which show a card left it,
// - and the name a record was written with, where it names another member
//   than the holder, or where two rows of the record's main card carry it.
// One predicate per kind of tie says whether the proof gives it:
// - a member row's main card (zkhyid) or referrer (jsrhyid), card X for the
//   number n the row names: X is an older row on file, entered before the
//   row, and no record shows X, or a card no record names, coming onto n.
//   Such a card was issued on n and held it ever since (a card leaves a
//   number and comes back only by a replacement, and a return takes it to
//   another number), so it held n when the row was entered. A replacement
//   onto n tied to another card shows only that card's stay on n, which
//   ended before X came.
// - an allocation record (tbfpjl), both its cards or neither: the one row
//   holding its sub-card number is the sub-card, an older row naming the
//   record's main card number, and no record shows a card coming onto that
//   number or leaving it (nor does an older row on its "TC" number); the
//   record's sub-card name is the sub-card's and no other older row of that
//   main card carries it, as its name now or as the name a replacement
//   record moved it onto its number with (a sub-card that moved on may have
//   left no record of leaving: an older program's delete took every
//   replacement onto the deleted number; and a member edit may have renamed
//   it since); and the main card held its number since before the sub-card
//   was entered, as for a member row, and its name is the record's main
//   card name.
// - a replacement record (tbbkmx), card X: no later record moved a card
//   onto its new number or off it (or off the number a return renamed it
//   from), the one row holding the new number is X, an older row, and the
//   record names no other member.
// A recorded name that is empty tells nothing. Everything else stays Null.
void TieOlderRows(db::Connection& c, qint64 highest);

// The check, at the opening of a file whose older rows (identity at most
// `highest`) an earlier rule tied, of those ties by the predicates above:
// what they do not give is untied, then the tie above runs over what is
// untied. Only the ties this program's postings made since the file was
// first opened are kept without the proof:
// - member rows: a posting writes the ties of the rows it issues only, so
//   every older row's tie is checked. The earlier rules tied an older row
//   only to the card holding the number then, so the check asks the
//   predicate of the card tied, wherever it is now.
// - allocation and replacement records: the first record tied to a card
//   entered since (identity above `highest`) and every later one (rowid
//   order) are postings' (a posting writes its record after every record on
//   file), and keep their ties. Every record before it is checked, also one
//   a posting made between two older rows, which the file cannot tell from
//   an older record: an allocation record keeps its ties where the
//   predicate gives them to its cards; a replacement record is untied and
//   tied again by the tie above, after the member rows and allocation
//   records, so that their checks read only the replacement ties a first
//   opening reads.
void RecheckOlderRows(db::Connection& c, qint64 highest);

// Registers those rules for the member rows' older rows (TieOlderRows at
// their first numbering, RecheckOlderRows where an earlier rule tied them,
// version kOlderRowsRule). The program calls it once as it sets itself up,
// before the database is opened; an upgrade that would number member rows
// with no rule registered refuses (the rows would stay untied for good).
void RegisterOlderRowsTie();

}  // namespace cardties
