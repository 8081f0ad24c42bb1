#include "accounts/card_moves.h"

#include <algorithm>
#include <cmath>

#include "members/card_ties.h"
#include "members/looked_up_card.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/values.h"

namespace {

// The number of member rows holding a card number (at most 2 are counted).
int MembersWith(db::Connection& c, const QString& kh) {
  return int(c.query(QStringLiteral("select kh from tbhuiyuan where kh = ? limit 2"), {kh}).size());
}

void RefuseNegative(double amount) {
  if (!std::isfinite(amount) || amount < 0) throw db::DbError(QStringLiteral("输入不合法"));
}

}  // namespace

CardCheck CheckCardAndPassword(const QString& kh, const QString& typed, db::Row* member) {
  db::Connection& c = DbConnection();
  if (MembersWith(c, kh) != 1) return CardCheck::NoMember;
  const db::Row m = VerifyCardAndPassword(kh, typed);
  if (m.size() == 0) return CardCheck::WrongPassword;
  if (member) *member = m;
  return CardCheck::Ok;
}

QString CardAndPasswordRefusal(const QString& kh, const QString& typed, const QString& noMember,
                               const QString& wrongPassword, db::Row* member) {
  switch (CheckCardAndPassword(kh, typed, member)) {
    case CardCheck::NoMember: return noMember;
    case CardCheck::WrongPassword: return wrongPassword;
    case CardCheck::Ok: break;
  }
  return QString();
}

std::vector<RenamedColumn> RenamedCardColumns(bool withReplacements) {
  std::vector<RenamedColumn> cols = {{"tbhuiyuan", "kh"}, {"tbbkjl", "kh"}, {"tbjfmx", "kh"},
                                     {"tbhyxf", "kh"},    {"tbxmxsmx", "kh"}, {"tbczmx", "kh"},
                                     {"tbgjmx", "kh"},    {"tbbjmx", "kh"}};
  if (withReplacements) cols.push_back({"tbbkmx", "xkh"});
  return cols;
}

void RenameCard(db::Connection& c, const QString& from, const QString& to, bool withReplacements,
                const QVariant& hyid) {
  // Table and column names are the fixed list above, never input.
  for (const RenamedColumn& rc : RenamedCardColumns(false))
    c.execute(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QLatin1String(rc.table), QLatin1String(rc.column)),
              {to, from});
  if (!withReplacements) return;
  // The replacements onto the number that belong to another card (an
  // earlier holder's, moved on since) keep it, and so does one tied to no
  // card (an older program's left untied), which is nobody's.
  c.execute(QStringLiteral("update tbbkmx set xkh = ? where xkh = ? and hyid = ?"), {to, from, hyid});
}

ReplaceResult ReplaceCard(const LookedUpCard& card, const CardReplacement& r) {
  RefuseNegative(r.bkf);
  const QString xkh = r.xkh.trimmed();
  if (xkh.isEmpty()) return ReplaceResult::EmptyNewNumber;
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  if (!StillLookedUp(c, card)) return ReplaceResult::CardChanged;
  const QString& kh = card.Number();
  if (MembersWith(c, kh) != 1) return ReplaceResult::NoMember;
  if (MembersWith(c, xkh) > 0) return ReplaceResult::NewNumberInUse;
  const db::Row m = c.queryOne(QStringLiteral("select xm, hyjb, hyid from tbhuiyuan where kh = ?"), {kh});

  RenameCard(c, kh, xkh, false, IdentityOf(m));
  c.execute(QStringLiteral("insert into tbbkmx (xkh,xm,hyjb,kh,blrq,bkf,fkfs,czy,hyid) values (?,?,?,?,?,?,?,?,?)"),
            {xkh, m.text(QStringLiteral("xm")).trimmed(), m.text(QStringLiteral("hyjb")).trimmed(), kh, r.blrq,
             Money(r.bkf), r.fkfs, r.czy, IdentityOf(m)});
  cardties::TieWaitingSubCards(c, xkh, IdentityOf(m).toLongLong());
  t.commit();
  return ReplaceResult::Replaced;
}

ReturnResult ReturnCard(const LookedUpCard& card, const CardReturn& r, ReturnRefusal* refusal) {
  RefuseNegative(r.thje);
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  if (!StillLookedUp(c, card)) return ReturnResult::CardChanged;
  const QString& kh = card.Number();
  if (MembersWith(c, kh) != 1) return ReturnResult::NoMember;
  const QString retired = RetiredCardNumber(kh);
  if (MembersWith(c, retired) > 0) return ReturnResult::RetiredNumberInUse;
  const db::Row m =
      c.queryOne(QStringLiteral("select xm, sj, hyjb, hyid, ye, yj from tbhuiyuan where kh = ?"), {kh});
  // The card hands back at most what it holds, as stored now: nothing
  // while a figure it holds is no sound number, which would bound nothing.
  if (const std::optional<StoredFigure> unsound = ForeignFigure(m, {QStringLiteral("ye"), QStringLiteral("yj")})) {
    if (refusal) refusal->figure = *unsound;
    return ReturnResult::UnsoundHolding;
  }
  const double most = std::max(0.0, Money(m.num(QStringLiteral("ye")) + m.num(QStringLiteral("yj"))));
  if (Money(r.thje) > most) {
    if (refusal) refusal->most = most;
    return ReturnResult::RefundAboveHolding;
  }

  RenameCard(c, kh, retired, true, IdentityOf(m));
  c.execute(QStringLiteral("insert into tbtkmx (kh,xm,sj,hyjb,blrq,thje,czy) values (?,?,?,?,?,?,?)"),
            {retired, m.text(QStringLiteral("xm")), m.text(QStringLiteral("sj")), m.text(QStringLiteral("hyjb")),
             r.blrq, Money(r.thje), r.czy});
  // The card is the first on its "TC" number, as a card issued or replaced
  // onto a number is.
  cardties::TieWaitingSubCards(c, retired, IdentityOf(m).toLongLong());
  t.commit();
  return ReturnResult::Returned;
}
