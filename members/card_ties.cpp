#include "members/card_ties.h"

#include <limits>

#include "frame/db/schema.h"
#include "members/member_identity.h"

namespace cardties {

namespace {

const QString kIdentity = QStringLiteral("hyid");
// The highest identity the rows a file carried when this program first
// opened it hold.
const QString kHighestOlder = QStringLiteral("(select coalesce(max(hyid), 0) from tbjbhy)");

qint64 identity(const db::Row& r) { return r.value(kIdentity).toLongLong(); }

// The one row holding `number` now (hyid, xm, zkkh); empty when none does
// or, in a file written by other means, more than one.
db::Row onlyHolderOf(db::Connection& c, const QString& number) {
  const db::Rows rows =
      c.query(QStringLiteral("select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2"), {number});
  return rows.size() == 1 ? rows.front() : db::Row();
}

// The one row holding `number` now, when it is one of the older rows
// (identity at most `highest`); empty otherwise.
db::Row onlyOlderHolderOf(db::Connection& c, const QString& number, qint64 highest) {
  const db::Row h = onlyHolderOf(c, number);
  if (h.size() == 0 || h.isNull(kIdentity) || identity(h) > highest) return {};
  return h;
}

// Whether a record shows card `card`, or a card no record names, coming
// onto `number`: a replacement onto it tied to that card or to none, also
// one a return of the number renamed since (onto "TC" + the number, that
// return on file), or a return onto it (a "TC" number; a return record
// names no card).
bool cameOnto(db::Connection& c, const QString& number, qint64 card) {
  const QString retired = QStringLiteral("TC") + number;
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where xkh = ? and (hyid is null or hyid = ?) limit 1"),
                    {number, card})
                 .size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbbkmx b where b.xkh = ? and (b.hyid is null or b.hyid = ?) "
                                   "and exists (select 1 from tbtkmx t where t.kh = b.xkh) limit 1"),
                    {retired, card})
                 .size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbtkmx where kh = ? limit 1"), {number}).size() > 0;
}

// Whether a record shows any card coming onto `number`: a replacement onto
// it, or a return onto it.
bool anyCameOnto(db::Connection& c, const QString& number) {
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where xkh = ? limit 1"), {number}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbtkmx where kh = ? limit 1"), {number}).size() > 0;
}

// Whether the file shows a card leaving `number`: a replacement off it, or
// a return (its record, or the row of a card on "TC" + the number that was
// on file when this program first opened it: an older program may have
// left no record of that return; a row entered since was issued or moved
// there by this program, which records every return).
bool cardLeft(db::Connection& c, const QString& number, qint64 highest) {
  const QString retired = QStringLiteral("TC") + number;
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where kh = ? limit 1"), {number}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbtkmx where kh = ? limit 1"), {retired}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbhuiyuan where kh = ? and (hyid is null or hyid <= ?) limit 1"),
                    {retired, highest})
                 .size() > 0;
}

// Whether a record written with member name `recorded` may be `holder`'s:
// a name that differs shows another member; an empty one tells nothing.
bool namesNoOther(const QString& recorded, const db::Row& holder) {
  return recorded.trimmed().isEmpty() || recorded.trimmed() == holder.text(QStringLiteral("xm")).trimmed();
}

// Whether a replacement record moved a card onto `number` under the member
// name `recorded`.
bool movedOntoAs(db::Connection& c, const QString& number, const QString& recorded) {
  for (const db::Row& b : c.query(QStringLiteral("select xm from tbbkmx where xkh = ?"), {number}))
    if (b.text(QStringLiteral("xm")).trimmed() == recorded.trimmed()) return true;
  return false;
}

// Whether two older rows naming `mainNumber` as their main card carry the
// sub-card name `recorded` an allocation record was written with (any name,
// when it is empty): either may be the record's card, whichever holds its
// number now. A row carries the name it has now, and the name a replacement
// record moved it onto its number with (a member edit may have renamed it
// since).
bool twoRowsCarry(db::Connection& c, const QString& mainNumber, const QString& recorded, qint64 highest) {
  int carrying = 0;
  for (const db::Row& r : c.query(QStringLiteral("select kh, xm from tbhuiyuan where zkkh = ? and hyid <= ?"),
                                  {mainNumber, highest}))
    if ((namesNoOther(recorded, r) || movedOntoAs(c, r.text(QStringLiteral("kh")), recorded)) && ++carrying == 2)
      return true;
  return false;
}

// Whether card `card` held `number` since it was entered, which was before
// the row of identity `before`: entered earlier, and no record shows it (or
// a card no record names) coming onto the number.
bool heldSinceBefore(db::Connection& c, const QString& number, qint64 card, qint64 before) {
  return !number.isEmpty() && card < before && !cameOnto(c, number, card);
}

// ---------------------------------------------------------------------------
// The proof, one predicate per kind of tie. Each says whether the file as
// it is gives the tie to the card named; the first opening asks it of the
// cards holding the numbers now, the check of an earlier rule's ties of the
// cards tied.

// A member row (identity `row`) naming `number` as its main card or its
// referrer, tied to card `card`: an older row still on file, entered before
// `row`, that held the number since (heldSinceBefore). The earlier rules
// tied such a row only to the card holding the number then, so a card that
// moved on since still held it when `row` was entered.
bool namingTieProven(db::Connection& c, qint64 highest, qint64 row, const QString& number, qint64 card) {
  return card <= highest && heldSinceBefore(c, number, card, row) && FindMemberByIdentity(c, card).size() > 0;
}

// Allocation record `record` (zkkh, zkxm, zkh, xm) tied to main card `main`
// and sub-card `sub`: the one row holding the sub-card number is `sub`, an
// older row naming the record's main card, issued on its number, which no
// other card held (none came onto it, none left it); the record's sub-card
// name is its own and no other older row of that main card carries it; and
// `main`, an older row still on file, held the main card number since
// before `sub` was entered, so also when the sub-card took the amount, and
// the record's main card name is its own.
bool allocationTieProven(db::Connection& c, qint64 highest, const db::Row& record, qint64 main, qint64 sub) {
  const QString mainNumber = record.text(QStringLiteral("zkkh")), subNumber = record.text(QStringLiteral("zkh"));
  const QString subName = record.text(QStringLiteral("xm"));
  if (mainNumber.isEmpty() || mainNumber == subNumber) return false;
  const db::Row s = onlyOlderHolderOf(c, subNumber, highest);
  if (s.size() == 0 || identity(s) != sub || s.text(QStringLiteral("zkkh")) != mainNumber ||
      anyCameOnto(c, subNumber) || cardLeft(c, subNumber, highest) || !namesNoOther(subName, s) ||
      twoRowsCarry(c, mainNumber, subName, highest))
    return false;
  const db::Row m = FindMemberByIdentity(c, main);
  return m.size() > 0 && main <= highest && heldSinceBefore(c, mainNumber, main, sub) &&
         namesNoOther(record.text(QStringLiteral("zkxm")), m);
}

// A replacement record's new number `to`, and the number its card left
// when a return renamed the record with it ("TC" + that number).
QString leftNumber(const QString& to) { return to.startsWith(QLatin1String("TC")) ? to.mid(2) : to; }

// Replacement record `record` (rowid id, xkh, xm) tied to card `card`: no
// later record moved a card onto its new number or off it (or off the
// number a return renamed it from), the one row holding that number is
// `card`, an older row, and the record names no other member.
bool replacementTieProven(db::Connection& c, qint64 highest, const db::Row& record, qint64 card) {
  const QString to = record.text(QStringLiteral("xkh"));
  if (to.isEmpty() ||
      c.queryOne(QStringLiteral("select 1 as n from tbbkmx where rowid > ? and (xkh = ? or kh = ? or kh = ?) limit 1"),
                 {record.value(QStringLiteral("id")), to, to, leftNumber(to)})
              .size() > 0)
    return false;
  const db::Row h = onlyOlderHolderOf(c, to, highest);
  return h.size() > 0 && identity(h) == card && namesNoOther(record.text(QStringLiteral("xm")), h);
}

// ---------------------------------------------------------------------------
// The first opening's tie: each untied older row or record, to the cards
// holding the numbers it names now, where the proof gives it.

// The older member rows naming a number in `numberColumn` (a main card, a
// referrer), tied in `idColumn`.
void tieNamingRows(db::Connection& c, qint64 highest, const char* numberColumn, const char* idColumn) {
  const QString number = QLatin1String(numberColumn), tie = QLatin1String(idColumn);
  const db::Rows rows = c.query(QStringLiteral("select hyid, %1 as n from tbhuiyuan where %2 is null and hyid <= ? "
                                               "and coalesce(%1, '') <> '' and %1 <> kh order by hyid")
                                    .arg(number, tie),
                                {highest});
  for (const db::Row& r : rows) {
    const QString n = r.text(QStringLiteral("n"));
    const db::Row h = onlyOlderHolderOf(c, n, highest);
    if (h.size() > 0 && namingTieProven(c, highest, identity(r), n, identity(h)))
      c.execute(QStringLiteral("update tbhuiyuan set %1 = ? where hyid = ?").arg(tie), {identity(h), identity(r)});
  }
}

// The untied allocation records: both cards or neither.
void tieAllocationRecords(db::Connection& c, qint64 highest) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkxm, zkh, xm from tbfpjl "
                                                 "where zkhyid is null and hyid is null"))) {
    const db::Row main = onlyOlderHolderOf(c, r.text(QStringLiteral("zkkh")), highest);
    const db::Row sub = onlyOlderHolderOf(c, r.text(QStringLiteral("zkh")), highest);
    if (main.size() > 0 && sub.size() > 0 && allocationTieProven(c, highest, r, identity(main), identity(sub)))
      c.execute(QStringLiteral("update tbfpjl set zkhyid = ?, hyid = ? where rowid = ?"),
                {identity(main), identity(sub), r.value(QStringLiteral("id"))});
  }
}

// The untied replacement records.
void tieReplacementRecords(db::Connection& c, qint64 highest) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, xkh, xm from tbbkmx where hyid is null"))) {
    const db::Row h = onlyOlderHolderOf(c, r.text(QStringLiteral("xkh")), highest);
    if (h.size() > 0 && replacementTieProven(c, highest, r, identity(h)))
      c.execute(QStringLiteral("update tbbkmx set hyid = ? where rowid = ?"), {identity(h), r.value(QStringLiteral("id"))});
  }
}

// ---------------------------------------------------------------------------
// The check of an earlier rule's ties.

// The rowid of the first record of `table` tied to a card entered since
// the first opening (`newer`: its ties' identities above `highest`); past
// every record when none is. That record and every later one were written
// by this program's postings: the earlier rules tied only older rows, and a
// posting writes its record after every record on file.
qint64 firstPostedRecord(db::Connection& c, const char* table, const char* newer, qint64 highest) {
  // The table and its condition are the callers' fixed texts, never input.
  const QVariant first = c.queryOne(QStringLiteral("select min(rowid) as id from %1 where %2")
                                        .arg(QLatin1String(table), QLatin1String(newer)),
                                    {highest})
                             .value(QStringLiteral("id"));
  return first.isNull() ? std::numeric_limits<qint64>::max() : first.toLongLong();
}

// The older member rows' ties in `idColumn` to the card that held the
// number in `numberColumn`: what the proof does not give goes.
void recheckNamingRows(db::Connection& c, qint64 highest, const char* numberColumn, const char* idColumn) {
  const QString number = QLatin1String(numberColumn), tie = QLatin1String(idColumn);
  for (const db::Row& r : c.query(QStringLiteral("select hyid, %1 as n, %2 as t from tbhuiyuan where hyid <= ? and "
                                                 "%2 is not null")
                                      .arg(number, tie),
                                  {highest}))
    if (!namingTieProven(c, highest, identity(r), r.text(QStringLiteral("n")), r.value(QStringLiteral("t")).toLongLong()))
      c.execute(QStringLiteral("update tbhuiyuan set %1 = null where hyid = ?").arg(tie), {identity(r)});
}

// The allocation records' ties before the first posted record: what the
// proof does not give goes, both cards.
void recheckAllocationRecords(db::Connection& c, qint64 highest) {
  const qint64 posted = firstPostedRecord(c, "tbfpjl", "max(coalesce(zkhyid, 0), coalesce(hyid, 0)) > ?", highest);
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkxm, zkh, xm, zkhyid, hyid from tbfpjl "
                                                 "where rowid < ? and (zkhyid is not null or hyid is not null)"),
                                  {posted}))
    if (r.isNull(QStringLiteral("zkhyid")) || r.isNull(QStringLiteral("hyid")) ||
        !allocationTieProven(c, highest, r, r.value(QStringLiteral("zkhyid")).toLongLong(),
                             r.value(QStringLiteral("hyid")).toLongLong()))
      c.execute(QStringLiteral("update tbfpjl set zkhyid = null, hyid = null where rowid = ?"),
                {r.value(QStringLiteral("id"))});
}

}  // namespace

QVariant HolderOf(db::Connection& c, const QString& number) {
  if (number.isEmpty()) return {};
  return IdentityOf(c.queryOne(QStringLiteral("select hyid from tbhuiyuan where kh = ?"), {number}));
}

bool IsOlderProgramRow(db::Connection& c, const QVariant& hyid) {
  if (hyid.isNull()) return false;
  return c.queryOne(QStringLiteral("select 1 as n where ? <= ") + kHighestOlder, {hyid}).size() > 0;
}

void TieWaitingSubCards(db::Connection& c, const QString& kh, qint64 hyid) {
  c.execute(QStringLiteral("update tbhuiyuan set zkhyid = ? where zkkh = ? and zkhyid is null and hyid <> ? and "
                           "hyid > ") + kHighestOlder,
            {hyid, kh, hyid});
}

bool IsRowOf(const db::Row& row, const QVariant& identity, NullIdentity null) {
  if (row.size() == 0) return false;
  const QVariant own = IdentityOf(row);
  if (identity.isNull()) return null == NullIdentity::IsARowWithoutOne && own.isNull();
  return !own.isNull() && own.toLongLong() == identity.toLongLong();
}

bool OnlyHolderIs(db::Connection& c, const QString& number, const QVariant& identity, NullIdentity null) {
  return IsRowOf(onlyHolderOf(c, number), identity, null);
}

bool HoldsRecordedCard(const db::Row& holder, const QVariant& recorded) {
  return IsRowOf(holder, recorded, NullIdentity::IsNobody);
}

MainCardTie MainCardOf(db::Connection& c, const db::Row& main, const db::Row& sub) {
  if (main.size() == 0) return MainCardTie::NoMainCard;
  if (sub.size() == 0) return MainCardTie::Its;
  const QVariant tie = sub.value(QStringLiteral("zkhyid"));
  if (tie.isNull() && IsOlderProgramRow(c, IdentityOf(sub))) return MainCardTie::UntiedOlderRow;
  return HoldsRecordedCard(main, tie) ? MainCardTie::Its : MainCardTie::NotItsMain;
}

void TieOlderRows(db::Connection& c, qint64 highest) {
  if (highest <= 0) return;
  tieNamingRows(c, highest, "zkkh", "zkhyid");
  tieNamingRows(c, highest, "jsrkh", "jsrhyid");
  tieAllocationRecords(c, highest);
  tieReplacementRecords(c, highest);
}

void RecheckOlderRows(db::Connection& c, qint64 highest) {
  if (highest <= 0) return;
  // The replacement records' ties before the first posted record go: the
  // tie below makes again those the proof gives, after the member rows and
  // allocation records as at a first opening, so that their checks read
  // only the replacement ties a first opening reads.
  c.execute(QStringLiteral("update tbbkmx set hyid = null where rowid < ?"),
            {firstPostedRecord(c, "tbbkmx", "hyid > ?", highest)});
  recheckNamingRows(c, highest, "zkkh", "zkhyid");
  recheckNamingRows(c, highest, "jsrkh", "jsrhyid");
  recheckAllocationRecords(c, highest);
  TieOlderRows(c, highest);
}

void RegisterOlderRowsTie() {
  db::RegisterOlderRowsRule("tbhuiyuan", {kOlderRowsRule, &TieOlderRows, &RecheckOlderRows});
}

}  // namespace cardties
