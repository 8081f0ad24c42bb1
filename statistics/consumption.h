#pragma once
// What the consumption statistics read and correct: the member and walk-in
// bill lists, the goods lines, the lines of one bill, the rankings, the
// commission and profit sums, the reminders, the two voids and the restore
// of a line's quantity. Every function binds its values (filter texts as
// typed, range ends as "yyyy-MM-dd HH:mm:ss", both included); each posting
// runs in one transaction, reads inside it every stored value it changes and
// throws db::DbError with nothing written when a statement fails.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "frame/db/database.h"
#include "goods/journal_list.h"

namespace stats {

// What the member bill list (tbhyxf) asks for: kh, xm and czy count when not
// empty. Listed by listwin::Show over the pickers' range, in entry order.
journal::ListQuery MemberBillList(const QString& kh, const QString& xm, const QString& czy);
// Its rows over a range (both ends included), each with its identity as
// "jrowid".
db::Rows MemberBills(const QDateTime& from, const QDateTime& to, const QString& kh,
                     const QString& xm, const QString& czy);

// The walk-in bill list (tbskxf): xm and czy count when not empty.
journal::ListQuery WalkInBillList(const QString& xm, const QString& czy);
db::Rows WalkInBills(const QDateTime& from, const QDateTime& to, const QString& xm,
                     const QString& czy);

struct GoodsLineFilter {
  QString xfxm;    // goods name
  QString xmlb;    // category
  QString seller;  // seller 1 or seller 2
  QString czy;
  bool giftsOnly = false;      // zp set
  bool countUsesOnly = false;  // hc set
};
// The bill line list (tbxmxsmx): every filter set counts. A flag counts as
// set exactly when db::Row::flag reads it so.
journal::ListQuery GoodsLineList(const GoodsLineFilter& f);
db::Rows GoodsLines(const QDateTime& from, const QDateTime& to, const GoodsLineFilter& f);

// The lines of one bill: bill number (as text) and card number ('' for a
// walk-in bill), in entry order, identity as "jrowid".
db::Rows BillLines(const QString& xfh, const QString& kh);

// Per customer name, card number and goods name, the sum of je over every
// line of goods `xfxm` (all dates): fields xm, kh, xfxm, total.
db::Rows GoodsRanking(const QString& xfxm);

// Commission per staff name over the range, from the card issues, the goods
// lines and the recharges: tc1 counts for jbr1, tc2 for jbr2.
struct Commission {
  double cardIssue = 0;
  double goods = 0;
  double recharge = 0;
};
// Every name that earned something in the range (all names when `name` is
// empty, else only that name, compared exactly). One grouped statement.
QHash<QString, Commission> CommissionByName(const QDateTime& from, const QDateTime& to,
                                            const QString& name = QString());

// Goods sold in the range grouped by goods name and category: fields xfxm,
// xmlb, qty (sum of sl), amount (sum of je) and cbj, the goods' current cost
// price (0 when stored Null), Null when no goods row carries the name.
// `category` counts when not empty.
db::Rows ProfitGroups(const QDateTime& from, const QDateTime& to, const QString& category);

// Members ranked by xfze (byAmount) or xfcs, largest first; with a bound
// only those at or above it. Fields xfcs or xfze, kh, xm, cph, csrq, blrq,
// sj, hyjb. The member lists carry the row identity as "jrowid" too.
db::Rows MemberRanking(bool byAmount, bool bounded, double bound);

// Members whose birthday (month and day of csrq) lies from d1 to d2: d1
// after d2 lists nobody, a range of 365 days or more lists everyone with a
// birth date, a range across the year end wraps. Fields xm, kh, csrq, sj,
// hyjb.
db::Rows Birthdays(const QDate& d1, const QDate& d2);

// Members whose card expires from d1 to d2, both included; fields xm, kh,
// csrq, sj, blrq, jzrq, hyjb.
db::Rows ExpiringMembers(const QDate& d1, const QDate& d2);
// Members whose card expired before `today`.
db::Rows ExpiredMembers(const QDate& today);

// Voids the member bill whose number is the number `billNo` begins with,
// taking back from the member (by the bill's stored card number) what the
// sale moved: ye + hkje − zcje (a quick fuel sale's rebate goes with its
// bill), jf − points (to the hundredth, as a sale books them), xfqk − the
// bill's xfqk but no further than the card still owes (never below 0, nor
// lower when already below 0), xfze − what the sale added (hkje + xjsf +
// yhksf + xfq + yhje, + xfqk unless a quick fuel bill, told by its zcje),
// sycs + the uses the sale took off it (kccs; none when Null); each bill
// amount taken to the cent as a sale books it and each total rounded as the
// sale rounds it, Null read as 0; the lines and points rows of the bill
// number and card are deleted. The points are the bill's jf or, when that is
// Null (count-card bills), the points of the rows deleted. No member row:
// the rest is still done. False (nothing written) when no bill of that
// number is stored.
bool VoidMemberBill(const QString& billNo);

// Voids the walk-in bill of that number with its lines (card number '').
// False (nothing written) when no such bill is stored.
bool VoidWalkInBill(const QString& billNo);

enum class RestoreResult { Restored, NoLine, AlreadyRestored, NoGoods, NotFinite };
// Gives the quantity of bill line `lineId` (its rowid in tbxmxsmx) back, once,
// to the hundredth as the sale booked it: the line's goods (by its stored
// name) get kcl + sl when they take part in stock and the sale took the
// quantity from stock (kckc; a line without the mark, stored before lines
// carried it, counts as taken); the member of `cardNo` (none when empty)
// gets xfcs − sl; both rounded to 2 decimals; the line is marked restored
// (hybj). NoLine (line no longer stored), AlreadyRestored (marked before),
// NoGoods or NotFinite: nothing written.
RestoreResult RestoreLineQuantity(qint64 lineId, const QString& cardNo);

}  // namespace stats
