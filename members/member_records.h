#pragma once
// Member cards (tbhuiyuan) with their issue record (tbbkjl) and points
// ledger (tbjfmx): issuing a card, the member list query, editing, deleting
// and the member password. Every change runs in one transaction and binds
// its values; a failure throws db::DbError and leaves the database as it was.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "frame/db/database.h"
#include "frame/stored_figures.h"
#include "members/looked_up_card.h"

// What the card issue writes. Texts are stored as given (the window trims
// what is trimmed); a missing date leaves its column empty.
struct MemberIssue {
  QString xm;
  QString kh;
  std::optional<QDate> csrq;  // birth date
  QString cph;
  QString sj;
  QString mm;
  QDateTime blrq;
  std::optional<QDate> jzrq;  // expiry date
  QString hyjb;
  double zk = 0;
  double sycs = 0;
  bool bxcs = false;
  double cz = 0;  // recharge paid in
  double jl = 0;  // bonus
  double gk = 0;  // card price
  double qk = 0;  // credit owed
  double yj = 0;  // deposit
  double jf = 0;  // opening points
  QString fkfs;
  QString czy;
  QString jbr1;
  double tc1 = 0;
  QString jbr2;
  double tc2 = 0;
  QString jsrkh;  // referrer's card number, "" for none
  double jljf = 0;  // referral points typed (the issue record keeps them)
  QString zkkh;  // main card of a sub-card
};

enum class IssueResult {
  Issued,
  CardInUse,
  OwnMainCard,
  DiscountOutOfRange,  // zk lies outside 0 to 100 (members/discount.h)
};

// Issues the card: the member row (balance = recharge + bonus) with a new
// identity (hyid), the issue record and the "办卡积分" points row, and the
// referral points added to the referrer's jf when the referrer exists and is
// not the new card itself. The member row ties to the row holding its main
// card's number (zkhyid) and to the referrer row credited (jsrhyid); each is
// Null when there is none (cardties::HolderOf). The sub-cards waiting for
// this card's number take the new row as their main card
// (cardties::TieWaitingSubCards).
// The amounts recharge, bonus, card price, credit and deposit are each
// rounded to the cent once (Money) and stored as rounded in the member row
// and the issue record; the issue record keeps the credit twice, in qfje,
// which the member edit may set later, and in bkqfje, the credit this issue
// left owing, which nothing changes. The opening and referral points are each rounded to
// the hundredth once (Hundredths); the issue record keeps the referral
// points so rounded, the member row's jljf the same figure when a referrer
// was credited with it (0 when none was). The remaining uses are rounded to
// the tenth once (Tenths) and stored as rounded.
// DiscountOutOfRange (nothing written) when the discount lies outside 0 to
// 100; OwnMainCard (nothing written) when the main card number, trimmed, is
// the card's own number; CardInUse (nothing written) when a member already
// has the card number.
IssueResult IssueMemberCard(const MemberIssue& m);

// The retired number of a returned card: "TC" followed by its number.
QString RetiredCardNumber(const QString& kh);

// The nine conditions of the member list. Texts count when not empty and are
// compared exactly as given; the range includes both ends.
struct MemberQuery {
  QString kh;
  QString xm;
  QString sj;
  QString hyjb;
  bool bkqf = false;  // qk > 0
  bool xfqf = false;  // xfqk > 0
  bool gshy = false;  // reported lost
  bool tkhy = false;  // returned ("TC" in the number)
  bool byDate = false;
  QDateTime from;
  QDateTime to;
};

// Every member meeting all filled conditions, in table order.
db::Rows QueryMembers(const MemberQuery& q);
// The same members handed to `each` one by one, read straight from the
// statement (no Row is built, a long list is not held twice): for filling
// the member list.
void ForEachMemberCursor(const MemberQuery& q, const std::function<void(const db::Cursor&)>& each);
// Every member, in table order.
db::Rows AllMembers();
// The member row holding card number `kh` now (compared exactly), or an
// empty Row.
db::Row FindMember(const QString& kh);

// The tills' password test: the member's stored mm (Null reads as empty)
// equals the typed text exactly. False when no member has the card.
bool MemberPasswordMatches(const QString& kh, const QString& typed);
// The account windows' card-and-password lookup: the member row when
// exactly one row has the card number (compared exactly) and its stored mm
// equals the typed text exactly; a Null password never matches. Otherwise
// an empty Row. Not the tills' test (MemberPasswordMatches).
db::Row VerifyCardAndPassword(const QString& kh, const QString& typed);
// Whether a member row is marked lost: its biaozhi reads as the number 1.
bool IsReportedLost(const db::Row& member);

// Whether the card has member bills (tbhyxf).
bool MemberHasBills(const QString& kh);

enum class DeleteResult {
  Deleted,
  NotFound,
  HasBills,
  CardChanged  // the row holding the number is not the member row the list showed
};

// Deletes the member of `card` with its rows in tbbkjl, tbczmx, tbjfmx,
// tbtkmx, tbbjmx, tbgjmx and the replacements that moved this member row to
// the number (tbbkmx.xkh the number, tbbkmx.hyid the row; one tied to no
// row stays), and takes the referral points its issue credited (the member
// row's jljf) off its referrer's jf (rounded to 0.01): the row of jsrhyid,
// under whatever number it has now (nothing when it is gone or the member
// row is tied to no referrer). Refuses, writing nothing: CardChanged when
// the row the list showed no longer holds the card (StillLookedUp),
// NotFound when the member row is gone, HasBills when the card has member
// bills.
DeleteResult DeleteMemberCard(const LookedUpCard& card);

// What the edit member window writes back. A figure is set only when the
// operator changed it (as rounded: money to the cent, points to the
// hundredth); an unset figure keeps its stored value and is not written.
struct MemberEdit {
  QString xm;
  std::optional<double> zk;
  std::optional<double> sycs;
  bool bxcs = false;
  std::optional<double> ye;
  std::optional<double> qk;
  std::optional<double> yj;
  std::optional<double> jf;
  QString cph;
  QString sj;
  std::optional<QDate> csrq;  // written only when given
  std::optional<QDate> jzrq;  // written only when given
  QString fkfs;
  QString bz;
};

enum class MemberEditOutcome {
  Saved,
  NoMember,       // no member has the card number
  ForeignFigure,  // a figure left as shown is stored as no sound number
  CardChanged,    // the card is not the member row looked up (kLookedUpCardChanged)
  DiscountOutOfRange,  // the discount set, or kept as stored, lies outside 0 to 100
};

struct MemberEditResult {
  MemberEditOutcome outcome = MemberEditOutcome::Saved;
  StoredFigure figure;  // the refused figure (ForeignFigure)
};

// Rewrites, in one transaction, the member row of `card` with the texts,
// flag and dates of the edit and the figures it sets, the name and payment
// mode of its issue records (their credit qfje too when the credit is set;
// bkqfje, the credit each issue left owing, stays) and the name of its "办卡积分" rows (their points bcjf too when the points
// are set). First CardChanged (nothing written) when the row looked up no
// longer holds the card (StillLookedUp); then re-reads the
// member row: NoMember (nothing written) when no member has the card number; ForeignFigure (nothing written) when one of
// the figures zk, sycs, ye, qk, yj, jf that the edit leaves unset is stored
// as no number or as one of 1e13 or more (see stored_figures.h);
// DiscountOutOfRange (nothing written) when the discount the edit sets, or
// the stored one it leaves unset, lies outside 0 to 100.
MemberEditResult UpdateMember(const LookedUpCard& card, const MemberEdit& e);

enum class PasswordChangeResult {
  Changed,
  CardChanged,  // the row confirmed no longer holds the card (kLookedUpCardChanged)
};

// Stores a new password on the member row of `card`, the row whose current
// password the window confirmed, in one transaction: CardChanged (nothing
// written) when that row no longer holds the card or nobody holds it
// (StillLookedUp); a row of no identity (Null) is found as the row of no
// identity holding the card.
PasswordChangeResult ChangeMemberPassword(const LookedUpCard& card, const QString& password);
