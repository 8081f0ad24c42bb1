#pragma once
// A member card is told apart by its member row, never by its number. A
// replacement renames the row to the new number, a return to "TC" followed
// by its number, and the number left behind may be issued again, to a new
// row. So each member row carries an identity (tbhuiyuan.hyid), given once
// when the card is issued, never given twice (not even after the member is
// deleted) and kept through every rename; what ties to a card (a sub-card's
// main card, the referrer credited, an allocation, a replacement) records
// that identity.
//
// Rows written by an older program record no identity. The upgrade that
// first gives member rows identities ties them, once, in its transaction,
// while nothing this program does has yet moved a number (TieOlderRows
// below), and keeps the highest identity it gave (IsOlderProgramRow). A
// row that stays untied (Null) is nobody's: it never follows a number.
#include <QString>
#include <QVariant>

#include "frame/db/database.h"

// A new member identity, drawn inside the caller's transaction.
qint64 NewMemberIdentity(db::Connection& c);

// The member row of identity `hyid` (wherever its number is now), or an
// empty Row when there is none or `hyid` is Null. One lookup by the unique
// index of the identity.
db::Row FindMemberByIdentity(db::Connection& c, const QVariant& hyid);

// The identity of a member row as it is bound: Null for an empty Row or a
// row without one.
QVariant IdentityOf(const db::Row& member);

// Whether member row `hyid` is one an older program wrote: its identity is
// one the upgrade that first gave member rows identities gave (at most the
// highest it stored). False for Null and in a file this program created.
bool IsOlderProgramRow(db::Connection& c, const QVariant& hyid);

// The upgrade's tie of the rows an older program wrote, run once, inside
// the transaction that gave the member rows their first identities
// (`highest` the highest given; registered with the schema). "Entered
// before" reads the evidence those rows hold:
// - a sub-card's main card (zkhyid) and the referrer its issue credited
//   (jsrhyid): the member row holding the number zkkh / jsrkh when that row
//   was entered before the card (a lower identity: the upgrade numbers rows
//   in entry order) and no replacement moved a card onto that number at a
//   time (blrq) after the card's issue time;
// - an allocation record's main card and sub-card (tbfpjl.zkhyid, hyid):
//   the rows holding zkkh and zkh when each was issued (blrq) no later than
//   the record's time and no replacement moved a card onto the number after
//   it;
// - a replacement record (tbbkmx.hyid): the row holding xkh, issued no
//   later than the record, when the record is the last replacement onto
//   xkh.
// A missing or empty time orders nothing: where an order by time is
// needed, nothing is tied. Everything else stays Null (nobody's).
void TieOlderRows(db::Connection& c, qint64 highest);

// Whether `holder`, the member row holding a number now, is the card a
// record tied to: the row of identity `recorded`. A record tied to no row
// (Null) is nobody's; never true for an empty holder.
bool HoldsRecordedCard(const db::Row& holder, const QVariant& recorded);

// What a posting refuses when the window it came from looked card `kh` up
// as one member row and another row holds `kh` now (the card was returned,
// replaced or deleted and the number issued again meanwhile).
inline const QString kLookedUpCardChanged = QStringLiteral("此卡号已不是查询到的会员,请重新查询");

// Whether the row holding `kh` now is not the member row of identity
// `looked`, the row a window looked up, also when no row holds `kh` any
// more (the card was replaced, returned or deleted since: the operator just
// saw it, so "no such card" would not say what happened): a posting calls it
// inside its transaction, first, and refuses with kLookedUpCardChanged,
// writing nothing. False when `looked` is Null (the caller looked nothing
// up). One lookup by the indexed card number.
bool LookedUpCardChanged(db::Connection& c, const QString& kh, const QVariant& looked);
