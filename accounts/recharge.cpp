#include "accounts/recharge.h"

#include <QVariantList>
#include <cmath>

#include "platform/values.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"

QString RechargeCardRefusal(const QString& kh, db::Row* member) {
  const db::Row m = FindMember(kh);
  if (m.size() == 0) return QStringLiteral("无此卡号");
  if (IsReportedLost(m)) return QStringLiteral("此卡号已经挂失");
  if (m.num(QStringLiteral("qk")) != 0) return QStringLiteral("此卡办卡时有欠费,请先补交");
  if (m.num(QStringLiteral("xfqk")) != 0) return QStringLiteral("此卡消费时有欠费,请先补交");
  if (member) *member = m;
  return QString();
}

RechargeOutcome PostRecharge(const LookedUpCard& card, const RechargeEntry& r) {
  auto& c = DbConnection();
  db::Transaction t(c);
  RechargeOutcome out;
  if (!StillLookedUp(c, card)) {
    out.refusal = kLookedUpCardChanged;
    return out;
  }
  const QString& kh = card.Number();
  db::Row m;
  out.refusal = RechargeCardRefusal(kh, &m);
  if (!out.refusal.isEmpty()) return out;
  if (r.hyjb.isEmpty()) {
    out.refusal = QStringLiteral("会员级别不能为空");
    return out;
  }
  if (r.hyjb != m.text(QStringLiteral("hyjb")) &&
      c.queryOne(QStringLiteral("select jnmc from tblev where jnmc = ?"), {r.hyjb}).size() == 0) {
    out.refusal = QStringLiteral("无此会员级别");
    return out;
  }

  out.ye = m.num(QStringLiteral("ye"));
  out.sycs = m.num(QStringLiteral("sycs"));
  out.jf = m.num(QStringLiteral("jf"));
  // Each amount is rounded to the cent once; the balance, the credit and the
  // journal move by those same amounts.
  out.jfje = Money(r.jfje);
  out.zsje = Money(r.zsje);
  out.gkje = Money(r.gkje);
  out.qfje = Money(r.qfje);
  // The bonus points likewise to the hundredth once, and the count uses
  // bought to the tenth once, as the member row keeps them: the points and
  // the points row, the uses and the journal move by them.
  out.zsjf = Hundredths(r.zsjf);
  out.gkcs = Tenths(r.gkcs);
  const double ye = Money(out.ye + out.jfje + out.zsje);
  const double sycs = Tenths(out.sycs + out.gkcs);
  const double jf = Hundredths(out.jf + out.zsjf);
  const double qk = Money(m.num(QStringLiteral("qk")) + out.qfje);
  for (double v : {ye, sycs, jf, qk, out.gkje, r.tc1, r.tc2}) {
    if (!std::isfinite(v)) {
      out.refusal = QStringLiteral("输入不合法");
      return out;
    }
  }
  // Credit taken back (a correction's credit below 0) comes off what the
  // card owes, and never takes it below 0.
  if (out.qfje < 0 && qk < 0) {
    out.refusal = kCreditTakenBackBeyondOwed;
    return out;
  }

  QString sql = QStringLiteral("update tbhuiyuan set hyjb = ?, ye = ?, sycs = ?, jf = ?, qk = ?, bxcs = ?");
  QVariantList values{r.hyjb, ye, sycs, jf, qk, int(r.bxcs ? 1 : 0)};
  if (r.jzrq) {
    sql += QStringLiteral(", jzrq = ?");
    values << *r.jzrq;
  }
  sql += QStringLiteral(" where kh = ?");
  values << kh;
  c.execute(sql, values);

  const QString xm = m.text(QStringLiteral("xm")).trimmed();
  c.execute(QStringLiteral("insert into tbczmx (kh,xm,hyjb,blrq,jfje,zsje,gkje,gkcs,qfje,fkfs,jbr1,tc1,jbr2,tc2,czy) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {kh, xm, r.hyjb, r.blrq, out.jfje, out.zsje, out.gkje, out.gkcs, out.qfje, r.fkfs, r.jbr1, r.tc1, r.jbr2,
             r.tc2, r.czy});
  c.execute(QStringLiteral("insert into tbjfmx (kh,xm,blrq,bcjf,czy,bz) values (?,?,?,?,?,?)"),
            {kh, xm, r.blrq, out.zsjf, r.czy, QStringLiteral("充值积分")});
  t.commit();
  return out;
}
