/*
 * The payoff re-reads the member inside its transaction before comparing the typed amount with the
 * credit. So it always clears the credit as stored when posting, not as shown at the lookup.
 */
#include "accounts/payoff.h"

#include "platform/values.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"

QString CreditColumn(CreditKind kind) {
  return kind == CreditKind::CardIssue ? QStringLiteral("qk") : QStringLiteral("xfqk");
}

PayoffOutcome PostPayoff(const LookedUpCard& card, const PayoffEntry& p) {
  auto& c = DbConnection();
  db::Transaction t(c);
  PayoffOutcome out;
  if (!StillLookedUp(c, card)) {
    out.refusal = kLookedUpCardChanged;
    return out;
  }
  const QString& kh = card.Number();
  const db::Row m = FindMember(kh);
  if (m.size() == 0) {
    out.refusal = QStringLiteral("无此会员");
    return out;
  }
  const QString column = CreditColumn(p.kind);
  out.credit = m.num(column);
  // A credit of 0, or one below 0, leaves nothing to pay.
  if (out.credit <= 0) {
    out.refusal = QStringLiteral("此会员不需要补交");
    return out;
  }
  // The amount is rounded to the cent once: that amount is compared with
  // the credit, goes onto the card and into the journal.
  const double amount = Money(p.amount);
  // Both sides are rounded to the cent before comparing. For example, a stored 120.004 and a typed
  // 120 both give 120.00 and pass, while 119.99 is refused.
  if (amount != Money(out.credit)) {
    out.refusal = QStringLiteral("补交金额与欠费金额不符");
    return out;
  }

  // The column name comes from CreditColumn, never from input.
  const bool issue = p.kind == CreditKind::CardIssue;
  const QString hyjb = m.text(QStringLiteral("hyjb"));
  // Only issue credit paid onto the card raises the balance, for example ye 50 plus 30 paid gives
  // 80. A sales payoff only clears xfqk, whatever toCard says.
  if (issue && p.toCard)
    c.execute(QStringLiteral("update tbhuiyuan set %1 = 0, ye = ? where kh = ?").arg(column),
              {Money(m.num(QStringLiteral("ye")) + amount), kh});
  else
    c.execute(QStringLiteral("update tbhuiyuan set %1 = 0 where kh = ?").arg(column), {kh});
  c.execute(QStringLiteral("insert into tbbjmx (kh,xm,hyjb,blrq,bjje,fkfs,bjbz,czy,bz) values (?,?,?,?,?,?,?,?,?)"),
            {kh, m.text(QStringLiteral("xm")), issue ? hyjb.trimmed() : hyjb, p.blrq, amount, p.fkfs,
             issue ? QStringLiteral("办卡充值欠费补交") : QStringLiteral("消费欠费补交"),
             p.czy, p.bz});
  t.commit();
  return out;
}
