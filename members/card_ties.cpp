#include "members/card_ties.h"

#include "frame/db/schema.h"
#include "members/member_identity.h"

namespace cardties {

namespace {

const QString kIdentity = QStringLiteral("hyid");
// The highest identity the rows a file carried when this program first
// opened it hold.
const QString kHighestOlder = QStringLiteral("(select coalesce(max(hyid), 0) from tbjbhy)");

// The one row holding `number` now (hyid, xm, zkkh); empty when none does
// or, in a file written by other means, more than one.
db::Row onlyHolderOf(db::Connection& c, const QString& number) {
  const db::Rows rows =
      c.query(QStringLiteral("select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2"), {number});
  return rows.size() == 1 ? rows.front() : db::Row();
}

// Whether a replacement record shows a card coming onto `number`.
bool cardCameOnto(db::Connection& c, const QString& number) {
  return c.queryOne(QStringLiteral("select 1 as n from tbbkmx where xkh = ? limit 1"), {number}).size() > 0;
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

qint64 identity(const db::Row& r) { return r.value(kIdentity).toLongLong(); }

// The holder of `number` that the file proves held it since it was entered,
// which was before the row of identity `before`: entered earlier, and no
// replacement record shows a card coming onto the number (a card issued on
// it that never left it; one that left can come back only by a
// replacement). Empty when the file does not prove it.
db::Row heldSinceBefore(db::Connection& c, const QString& number, qint64 before) {
  if (number.isEmpty()) return {};
  const db::Row h = onlyHolderOf(c, number);
  if (h.size() == 0 || h.isNull(kIdentity) || identity(h) >= before || cardCameOnto(c, number)) return {};
  return h;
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
    const db::Row h = heldSinceBefore(c, r.text(QStringLiteral("n")), identity(r));
    if (h.size() > 0)
      c.execute(QStringLiteral("update tbhuiyuan set %1 = ? where hyid = ?").arg(tie), {identity(h), identity(r)});
  }
}

// Ties the untied allocation records: both cards or neither.
void tieAllocationRecords(db::Connection& c) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, zkkh, zkxm, zkh, xm from tbfpjl "
                                                 "where zkhyid is null and hyid is null"))) {
    const QString mainNumber = r.text(QStringLiteral("zkkh")), subNumber = r.text(QStringLiteral("zkh"));
    if (mainNumber.isEmpty() || mainNumber == subNumber) continue;
    // The sub-card: issued on its number, which no other card held (none
    // came onto it, none left it), naming the record's main card.
    const db::Row sub = onlyHolderOf(c, subNumber);
    if (sub.size() == 0 || sub.isNull(kIdentity) || sub.text(QStringLiteral("zkkh")) != mainNumber ||
        cardCameOnto(c, subNumber) || cardLeft(c, subNumber) || !namesNoOther(r.text(QStringLiteral("xm")), sub))
      continue;
    // The main card: held its number since before the sub-card was entered,
    // so also when the sub-card took the amount.
    const db::Row main = heldSinceBefore(c, mainNumber, identity(sub));
    if (main.size() == 0 || !namesNoOther(r.text(QStringLiteral("zkxm")), main)) continue;
    c.execute(QStringLiteral("update tbfpjl set zkhyid = ?, hyid = ? where rowid = ?"),
              {identity(main), identity(sub), r.value(QStringLiteral("id"))});
  }
}

// Ties the untied replacement records to the card holding their new number
// when that card is the one each moved.
void tieReplacementRecords(db::Connection& c) {
  for (const db::Row& r : c.query(QStringLiteral("select rowid as id, xkh, xm from tbbkmx where hyid is null"))) {
    const QString to = r.text(QStringLiteral("xkh"));
    if (to.isEmpty()) continue;
    // A return renamed the record with its card: the number it left is the
    // one without the prefix.
    const QString left = to.startsWith(QLatin1String("TC")) ? to.mid(2) : to;
    const QVariant id = r.value(QStringLiteral("id"));
    // No later record moved a card onto the number or off it.
    if (c.queryOne(QStringLiteral("select 1 as n from tbbkmx where rowid > ? and (xkh = ? or kh = ? or kh = ?) limit 1"),
                   {id, to, to, left})
            .size() > 0)
      continue;
    const db::Row h = onlyHolderOf(c, to);
    if (h.size() == 0 || h.isNull(kIdentity) || !namesNoOther(r.text(QStringLiteral("xm")), h)) continue;
    c.execute(QStringLiteral("update tbbkmx set hyid = ? where rowid = ?"), {identity(h), id});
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
  tieAllocationRecords(c);
  tieReplacementRecords(c);
}

void RegisterOlderRowsTie() { db::RegisterFirstNumberingStep("tbhuiyuan", &TieOlderRows); }

}  // namespace cardties
