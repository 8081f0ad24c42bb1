#include "accounts/subcards.h"

#include <cmath>

#include "members/member_identity.h"
#include "platform/values.h"
#include "goods/journal_list.h"

namespace {

const QString kMemberBalance = QStringLiteral("select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?");

// NoMainCard when no member holds the main number; UntiedSubCard when the
// sub-card is an older program's that the upgrade tied to no main card;
// NotItsMainCard when the sub-card exists and the number has come to
// another card since the sub-card was tied to it (that card's balance is
// not the sub-card's to take, whatever it is).
std::optional<AllocationResult> mainCardRefusal(db::Connection& c, const db::Row& main, const db::Row& sub) {
  if (main.size() == 0) return AllocationResult::NoMainCard;
  if (sub.size() == 0) return std::nullopt;
  const QVariant tie = sub.value(QStringLiteral("zkhyid"));
  if (tie.isNull() && IsOlderProgramRow(c, IdentityOf(sub))) return AllocationResult::UntiedSubCard;
  if (!HoldsRecordedCard(main, tie)) return AllocationResult::NotItsMainCard;
  return std::nullopt;
}

}  // namespace

db::Rows QuerySubCards(const SubCardQuery& q) {
  journal::ListQuery lq;
  lq.table = QStringLiteral("tbhuiyuan");
  lq.dateColumn = QStringLiteral("blrq");
  lq.filters = {{QStringLiteral("kh"), q.kh}, {QStringLiteral("xm"), q.xm}, {QStringLiteral("zkkh"), q.zkkh}};
  lq.clauses = {QStringLiteral("zkkh <> ''")};
  lq.identity = QStringLiteral("hyid");
  return journal::Query(lq, q.from, q.to);
}

db::Rows AllocationRecords(const QString& zkkh) {
  return DbConnection().query(
      QStringLiteral("select f.rowid as jrowid, f.*, coalesce(h.jzrq, '') as yxq from tbfpjl f "
                     "left join tbhuiyuan h on h.kh = f.zkh where f.zkkh = ? order by f.rowid"),
      {zkkh});
}

std::optional<AllocationResult> MainCardRefusal(const QString& zkkh, const QString& zkh, const QVariant& looked) {
  // A card that is its own main card ties to none; the allocation refuses
  // it as such.
  if (zkkh == zkh) return std::nullopt;
  db::Connection& c = DbConnection();
  if (LookedUpCardChanged(c, zkh, looked)) return AllocationResult::CardChanged;
  return mainCardRefusal(c, c.queryOne(kMemberBalance, {zkkh}), c.queryOne(kMemberBalance, {zkh}));
}

AllocationResult AllocateToSubCard(const Allocation& a) {
  if (!std::isfinite(a.amount) || a.amount < 0) throw db::DbError(QStringLiteral("输入不合法"));
  // One amount, rounded to the cent once, leaves the main card, reaches the
  // sub-card and is recorded.
  const double amount = Money(a.amount);
  // A card that is its own main card would take the amount from itself.
  if (a.zkkh == a.zkh) return AllocationResult::OwnMainCard;
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  // The amount moves between the two member rows the window showed.
  if (LookedUpCardChanged(c, a.zkh, a.hyid) || LookedUpCardChanged(c, a.zkkh, a.zkhyid))
    return AllocationResult::CardChanged;
  const db::Row main = c.queryOne(kMemberBalance, {a.zkkh});
  const db::Row sub = c.queryOne(kMemberBalance, {a.zkh});
  if (const auto refused = mainCardRefusal(c, main, sub)) return *refused;
  // The main card's balance is tested before the sub-card's row.
  const double b = main.num(QStringLiteral("ye"));
  if (b <= 0) return AllocationResult::NoBalance;
  if (amount > b) return AllocationResult::MoreThanBalance;
  if (sub.size() == 0) return AllocationResult::NoSubCard;

  c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"), {Money(b - amount), a.zkkh});
  const double s = Money(sub.num(QStringLiteral("ye")) + amount);
  if (a.jzrq)
    c.execute(QStringLiteral("update tbhuiyuan set ye = ?, jzrq = ? where kh = ?"), {s, *a.jzrq, a.zkh});
  else
    c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"), {s, a.zkh});
  c.execute(QStringLiteral("insert into tbfpjl (zkkh,zkxm,zkh,xm,blrq,fpje,zkhyid,hyid) values (?,?,?,?,?,?,?,?)"),
            {a.zkkh, main.text(QStringLiteral("xm")), a.zkh, sub.text(QStringLiteral("xm")), a.at, amount,
             IdentityOf(main), IdentityOf(sub)});
  t.commit();
  return AllocationResult::Allocated;
}

UndoResult UndoAllocation(const AllocationUndo& u) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row rec =
      c.queryOne(QStringLiteral("select zkkh, zkh, blrq, fpje, zkhyid, hyid from tbfpjl where rowid = ?"), {u.id});
  if (rec.size() == 0 || rec.text(QStringLiteral("zkh")) != u.zkh || rec.text(QStringLiteral("blrq")) != u.blrq ||
      rec.text(QStringLiteral("fpje")) != u.fpje)
    return UndoResult::RecordGone;
  const QString zkkh = rec.text(QStringLiteral("zkkh"));
  if (zkkh == u.zkh) return UndoResult::OwnMainCard;
  // A record tied to no row is nobody's: no card can take its amount back.
  if (rec.isNull(QStringLiteral("zkhyid")) || rec.isNull(QStringLiteral("hyid"))) return UndoResult::UntiedRecord;
  const db::Row main = c.queryOne(kMemberBalance, {zkkh});
  if (main.size() == 0) return UndoResult::NoMainCard;
  const db::Row sub = c.queryOne(kMemberBalance, {u.zkh});
  if (sub.size() == 0) return UndoResult::NoSubCard;
  // The amount goes back only to the card that gave it and comes only from
  // the card that took it, whatever numbers they hold now: a number may
  // have gone to another card since.
  if (!HoldsRecordedCard(main, rec.value(QStringLiteral("zkhyid")))) return UndoResult::MainCardChanged;
  if (!HoldsRecordedCard(sub, rec.value(QStringLiteral("hyid")))) return UndoResult::SubCardChanged;

  const double amount = Money(rec.num(QStringLiteral("fpje")));
  if (c.execute(QStringLiteral("delete from tbfpjl where rowid = ?"), {u.id}) == 1) {
    c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"),
              {Money(main.num(QStringLiteral("ye")) + amount), zkkh});
    c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"),
              {Money(sub.num(QStringLiteral("ye")) - amount), u.zkh});
  }
  t.commit();
  return UndoResult::Undone;
}
