#include "accounts/points.h"

#include <cmath>

#include "platform/values.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"

PointsDeductionOutcome PostPointsDeduction(const LookedUpCard& card, const PointsDeductionEntry& d) {
  auto& c = DbConnection();
  db::Transaction t(c);
  PointsDeductionOutcome out;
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
  out.jf = m.num(QStringLiteral("jf"));
  out.ye = m.num(QStringLiteral("ye"));
  if (out.jf == 0) {
    out.refusal = QStringLiteral("可用积分为0,不能扣减");
    return out;
  }
  // The points are deducted to the hundredth, rounded once: the check, the
  // member's points and the points row see that one figure.
  out.points = Hundredths(d.points);
  if (out.points > out.jf) {
    out.refusal = QStringLiteral("积分不足");
    return out;
  }
  const bool toCard = d.mode == kCashBackToCard;
  const double jf = Hundredths(out.jf - out.points);
  // The cash back is rounded to the cent once; the balance and the ledger
  // move by that amount.
  out.cashBack = Money(d.cashBack);
  const double ye = Money(out.ye + out.cashBack);
  if (!std::isfinite(jf) || !std::isfinite(out.cashBack) || (toCard && !std::isfinite(ye))) {
    out.refusal = QStringLiteral("输入不合法");
    return out;
  }

  c.execute(QStringLiteral("insert into tbjfmx (kh,xm,blrq,bcjf,bz,fxje,fxfs,dhsp,czy) values (?,?,?,?,?,?,?,?,?)"),
            {kh, m.text(QStringLiteral("xm")), d.blrq, out.points, QStringLiteral("积分扣减"), out.cashBack, d.mode,
             d.dhsp, d.czy});
  if (toCard)
    c.execute(QStringLiteral("update tbhuiyuan set jf = ?, ye = ? where kh = ?"), {jf, ye, kh});
  else
    c.execute(QStringLiteral("update tbhuiyuan set jf = ? where kh = ?"), {jf, kh});
  t.commit();
  return out;
}
