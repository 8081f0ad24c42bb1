#include "accounts/subcards.h"

#include <cmath>

#include "members/card_ties.h"
#include "members/looked_up_card.h"
#include "members/member_identity.h"
#include "platform/values.h"
#include "goods/journal_list.h"

namespace {

const QString kMemberBalance = QStringLiteral("select kh, xm, ye, hyid, zkhyid from tbhuiyuan where kh = ?");

// The allocation's refusal for the card holding the main number now:
// see cardties::MainCardOf.
std::optional<AllocationResult> mainCardRefusal(db::Connection& c, const db::Row& main, const db::Row& sub) {
  switch (cardties::MainCardOf(c, main, sub)) {
    case cardties::MainCardTie::Its: return std::nullopt;
    case cardties::MainCardTie::NoMainCard: return AllocationResult::NoMainCard;
    case cardties::MainCardTie::UntiedOlderRow: return AllocationResult::UntiedSubCard;
    case cardties::MainCardTie::NotItsMain: return AllocationResult::NotItsMainCard;
  }
  return std::nullopt;
}

}  // namespace

QString AllocationRefusal(AllocationResult r) {
  switch (r) {
    case AllocationResult::Allocated: return QString();
    case AllocationResult::NoMainCard: return QStringLiteral("主卡号不存在");
    case AllocationResult::NoSubCard: return QStringLiteral("子卡号不存在");
    case AllocationResult::NoBalance: return QStringLiteral("余额不足,不能分配,请先充值");
    case AllocationResult::MoreThanBalance: return QStringLiteral("分配金额不能大于主卡余额");
    case AllocationResult::OwnMainCard: return QStringLiteral("子卡的主卡卡号是其本身,不能分配");
    case AllocationResult::NotItsMainCard: return QStringLiteral("主卡已不是该子卡的主卡,不能分配");
    case AllocationResult::UntiedSubCard: return kUntiedSubCard;
    case AllocationResult::CardChanged: return kLookedUpCardChanged;
  }
  return QString();
}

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

std::optional<AllocationResult> MainCardRefusal(const QString& zkkh, const LookedUpCard& sub) {
  // A card that is its own main card ties to none; the allocation refuses
  // it as such.
  if (zkkh == sub.Number()) return std::nullopt;
  db::Connection& c = DbConnection();
  return mainCardRefusal(c, c.queryOne(kMemberBalance, {zkkh}), c.queryOne(kMemberBalance, {sub.Number()}));
}

AllocationResult AllocateToSubCard(const LookedUpCard& mainCard, const LookedUpCard& subCard, const Allocation& a) {
  if (!std::isfinite(a.amount) || a.amount < 0) throw db::DbError(QStringLiteral("输入不合法"));
  // One amount, rounded to the cent once, leaves the main card, reaches the
  // sub-card and is recorded.
  const double amount = Money(a.amount);
  const QString& zkkh = mainCard.Number();
  const QString& zkh = subCard.Number();
  // A card that is its own main card would take the amount from itself.
  if (zkkh == zkh) return AllocationResult::OwnMainCard;
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  // The amount moves between the two member rows the window showed.
  if (!StillLookedUp(c, subCard) || !StillLookedUp(c, mainCard)) return AllocationResult::CardChanged;
  const db::Row main = c.queryOne(kMemberBalance, {zkkh});
  const db::Row sub = c.queryOne(kMemberBalance, {zkh});
  if (const auto refused = mainCardRefusal(c, main, sub)) return *refused;
  // The main card's balance is tested before the sub-card's row.
  const double b = main.num(QStringLiteral("ye"));
  if (b <= 0) return AllocationResult::NoBalance;
  if (amount > b) return AllocationResult::MoreThanBalance;
  if (sub.size() == 0) return AllocationResult::NoSubCard;

  c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"), {Money(b - amount), zkkh});
  const double s = Money(sub.num(QStringLiteral("ye")) + amount);
  if (a.jzrq)
    c.execute(QStringLiteral("update tbhuiyuan set ye = ?, jzrq = ? where kh = ?"), {s, *a.jzrq, zkh});
  else
    c.execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"), {s, zkh});
  c.execute(QStringLiteral("insert into tbfpjl (zkkh,zkxm,zkh,xm,blrq,fpje,zkhyid,hyid) values (?,?,?,?,?,?,?,?)"),
            {zkkh, main.text(QStringLiteral("xm")), zkh, sub.text(QStringLiteral("xm")), a.at, amount,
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
  if (!cardties::HoldsRecordedCard(main, rec.value(QStringLiteral("zkhyid")))) return UndoResult::MainCardChanged;
  if (!cardties::HoldsRecordedCard(sub, rec.value(QStringLiteral("hyid")))) return UndoResult::SubCardChanged;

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
