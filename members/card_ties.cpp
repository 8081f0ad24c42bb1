#include "members/card_ties.h"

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
// a return (its record, or the returned card's row).
bool cardLeft(db::Connection& c, const QString& number) {
  const QString retired = QStringLiteral("TC") + number;
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where kh = ? limit 1"), {number}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbtkmx where kh = ? limit 1"), {retired}).size() > 0 ||
         c.queryOne(QStringLiteral("select 1 as n from tbhuiyuan where kh = ? limit 1"), {retired}).size() > 0;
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

// Whether card `card`, which holds `number` now or held it when an earlier
// rule tied a row to it, held it since it was entered, which was before
// the row of identity `before`: entered earlier, and no record shows it (or
// a card no record names) coming onto the number.
bool heldSinceBefore(db::Connection& c, const QString& number, qint64 card, qint64 before) {
  return !number.isEmpty() && card < before && !cameOnto(c, number, card);
}

// Ties the older member rows naming a number in `numberColumn` (a main
// card, a referrer) to the row that provably held it when they were
// entered.
void tieNamingRows(db::Connection& c, qint64 highest, const char* numberColumn, const char* idColumn) {
  const QString number = QLatin1String(numberColumn), tie = QLatin1String(idColumn);
  const db::Rows rows = c.query(QStringLiteral("select hyid, %1 as n from tbhuiyuan where %2 is null and hyid <= ? "
                                               "and coalesce(%1, '') <> '' and %1 <> kh order by hyid")
                                    .arg(number, tie),
                                {highest});
  for (const db::Row& r : rows) {
    const QString n = r.text(QStringLiteral("n"));
    const db::Row h = onlyOlderHolderOf(c, n, highest);
    if (h.size() > 0 && heldSinceBefore(c, n, identity(h), identity(r)))
      c.execute(QStringLiteral("update tbhuiyuan set %1 = ? where hyid = ?").arg(tie), {identity(h), identity(r)});
  }
}

// Ties the untied allocation records: both cards or neither.
void tieAllocationRecords(db::Connection& c, qint64 highest) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkxm, zkh, xm from tbfpjl "
                                                 "where zkhyid is null and hyid is null"))) {
    const QString mainNumber = r.text(QStringLiteral("zkkh")), subNumber = r.text(QStringLiteral("zkh"));
    const QString subName = r.text(QStringLiteral("xm"));
    if (mainNumber.isEmpty() || mainNumber == subNumber) continue;
    // The sub-card: issued on its number, which no other card held (none
    // came onto it, none left it), naming the record's main card, and the
    // one row of that main card the record's name may be.
    const db::Row sub = onlyOlderHolderOf(c, subNumber, highest);
    if (sub.size() == 0 || sub.text(QStringLiteral("zkkh")) != mainNumber || anyCameOnto(c, subNumber) ||
        cardLeft(c, subNumber) || !namesNoOther(subName, sub) || twoRowsCarry(c, mainNumber, subName, highest))
      continue;
    // The main card: held its number since before the sub-card was entered,
    // so also when the sub-card took the amount.
    const db::Row main = onlyOlderHolderOf(c, mainNumber, highest);
    if (main.size() == 0 || !heldSinceBefore(c, mainNumber, identity(main), identity(sub)) ||
        !namesNoOther(r.text(QStringLiteral("zkxm")), main))
      continue;
    c.execute(QStringLiteral("update tbfpjl set zkhyid = ?, hyid = ? where rowid = ?"),
              {identity(main), identity(sub), r.value(QStringLiteral("id"))});
  }
}

// A replacement record's new number `to`, and the number its card left
// when a return renamed the record with it ("TC" + that number).
QString leftNumber(const QString& to) { return to.startsWith(QLatin1String("TC")) ? to.mid(2) : to; }

// Ties the untied replacement records to the card holding their new number
// when that card is the one each moved.
void tieReplacementRecords(db::Connection& c, qint64 highest) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, xkh, xm from tbbkmx where hyid is null"))) {
    const QString to = r.text(QStringLiteral("xkh"));
    if (to.isEmpty()) continue;
    const QVariant id = r.value(QStringLiteral("id"));
    // No later record moved a card onto the number or off it.
    if (c.queryOne(QStringLiteral("select 1 as n from tbbkmx where rowid > ? and (xkh = ? or kh = ? or kh = ?) limit 1"),
                   {id, to, to, leftNumber(to)})
            .size() > 0)
      continue;
    const db::Row h = onlyOlderHolderOf(c, to, highest);
    if (h.size() == 0 || !namesNoOther(r.text(QStringLiteral("xm")), h)) continue;
    c.execute(QStringLiteral("update tbbkmx set hyid = ? where rowid = ?"), {identity(h), id});
  }
}

// The check of the older member rows' ties in `idColumn` to the card that
// held the number in `numberColumn`. A tie to a card no longer on file goes:
// its delete took the records of how it came onto its number, so their
// absence proves nothing.
void recheckNamingRows(db::Connection& c, qint64 highest, const char* numberColumn, const char* idColumn) {
  const QString number = QLatin1String(numberColumn), tie = QLatin1String(idColumn);
  for (const db::Row& r : c.query(QStringLiteral("select hyid, %1 as n, %2 as t from tbhuiyuan where hyid <= ? and "
                                                 "%2 is not null")
                                      .arg(number, tie),
                                  {highest}))
    if (FindMemberByIdentity(c, r.value(QStringLiteral("t"))).size() == 0 ||
        !heldSinceBefore(c, r.text(QStringLiteral("n")), r.value(QStringLiteral("t")).toLongLong(), identity(r)))
      c.execute(QStringLiteral("update tbhuiyuan set %1 = null where hyid = ?").arg(tie), {identity(r)});
}

// The rowid of the last allocation record that is an older one for sure: a
// card of it untied, or a main card that is not its sub-card's recorded one
// (a posting ties the record to that main card). Read before any tie of the
// check changes.
qint64 lastOlderAllocationRecord(db::Connection& c) {
  return c.queryOne(QStringLiteral("select coalesce(max(f.rowid), 0) as id from tbfpjl f "
                                   "left join tbhuiyuan s on s.hyid = f.hyid "
                                   "where f.zkhyid is null or f.hyid is null or "
                                   "(s.hyid is not null and (s.zkhyid is null or s.zkhyid <> f.zkhyid))"))
      .value(QStringLiteral("id"))
      .toLongLong();
}

void recheckAllocationRecords(db::Connection& c, qint64 highest, qint64 lastOlder) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkxm, xm, zkhyid, hyid from tbfpjl "
                                                 "where zkhyid is not null or hyid is not null"))) {
    const QVariant id = r.value(QStringLiteral("id"));
    bool untie = id.toLongLong() <= lastOlder;
    if (!untie && !r.isNull(QStringLiteral("zkhyid")) && !r.isNull(QStringLiteral("hyid")) &&
        r.value(QStringLiteral("zkhyid")).toLongLong() <= highest && r.value(QStringLiteral("hyid")).toLongLong() <= highest) {
      // Older rows only: a posting's record or an older one.
      const db::Row main = FindMemberByIdentity(c, r.value(QStringLiteral("zkhyid")));
      const db::Row sub = FindMemberByIdentity(c, r.value(QStringLiteral("hyid")));
      untie = (sub.size() > 0 && (sub.isNull(QStringLiteral("zkhyid")) ||
                                  sub.value(QStringLiteral("zkhyid")).toLongLong() !=
                                      r.value(QStringLiteral("zkhyid")).toLongLong() ||
                                  !namesNoOther(r.text(QStringLiteral("xm")), sub))) ||
              (main.size() > 0 && !namesNoOther(r.text(QStringLiteral("zkxm")), main)) ||
              twoRowsCarry(c, r.text(QStringLiteral("zkkh")), r.text(QStringLiteral("xm")), highest);
    }
    if (untie) c.execute(QStringLiteral("update tbfpjl set zkhyid = null, hyid = null where rowid = ?"), {id});
  }
}

void recheckReplacementRecords(db::Connection& c, qint64 highest) {
  // Every record up to the last untied one is an older one: a posting ties
  // its record.
  const qint64 lastOlder =
      c.queryOne(QStringLiteral("select coalesce(max(rowid), 0) as id from tbbkmx where hyid is null"))
          .value(QStringLiteral("id"))
          .toLongLong();
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, xkh, xm, hyid from tbbkmx where hyid <= ? order by rowid"),
                                  {highest})) {
    const QString to = r.text(QStringLiteral("xkh"));
    const QVariant id = r.value(QStringLiteral("id"));
    const qint64 card = identity(r);
    // The first later record moving a card onto the new number or off it
    // (or, among the older ones, off the number a return renamed it from)
    // must be its card leaving it.
    const db::Row next = c.queryOne(QStringLiteral("select xkh, hyid from tbbkmx where rowid > ? and "
                                                   "(xkh = ? or kh = ? or (kh = ? and rowid <= ?)) order by rowid limit 1"),
                                    {id, to, to, leftNumber(to), lastOlder});
    bool untie = next.size() > 0 &&
                 (next.text(QStringLiteral("xkh")) == to || next.isNull(kIdentity) || identity(next) != card);
    if (!untie && id.toLongLong() <= lastOlder) {
      const db::Row holder = FindMemberByIdentity(c, card);
      untie = holder.size() > 0 && !namesNoOther(r.text(QStringLiteral("xm")), holder);
    }
    if (untie) c.execute(QStringLiteral("update tbbkmx set hyid = null where rowid = ?"), {id});
  }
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
  const qint64 lastOlderRecord = lastOlderAllocationRecord(c);
  recheckNamingRows(c, highest, "zkkh", "zkhyid");
  recheckNamingRows(c, highest, "jsrkh", "jsrhyid");
  recheckAllocationRecords(c, highest, lastOlderRecord);
  recheckReplacementRecords(c, highest);
  TieOlderRows(c, highest);
}

void RegisterOlderRowsTie() {
  db::RegisterOlderRowsRule("tbhuiyuan", {kOlderRowsRule, &TieOlderRows, &RecheckOlderRows});
}

}  // namespace cardties
