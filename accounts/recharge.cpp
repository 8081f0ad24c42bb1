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
  if (member) *member = m;
  return QString();
}

QString CreditOwedRefusal(const db::Row& m) {
  if (m.num(QStringLiteral("qk")) != 0) return QStringLiteral("此卡办卡时有欠费,请先补交");
  if (m.num(QStringLiteral("xfqk")) != 0) return QStringLiteral("此卡消费时有欠费,请先补交");
  return QString();
}

RechargeKind KindOfRecharge(double jfje, double zsje, double qfje) {
  bool below = false;
  bool above = false;
  for (double v : {jfje, zsje, qfje}) {
    below = below || v < 0;
    above = above || v > 0;
  }
  if (!below) return RechargeKind::Recharge;
  return above ? RechargeKind::MixedSigns : RechargeKind::Correction;
}

std::optional<db::Row> LastRecharge(db::Connection& c, const QString& kh) {
  const db::Row last = c.queryOne(
      QStringLiteral("select jfje, zsje, qfje, gkje, gkcs from tbczmx where kh = ? order by rowid desc limit 1"), {kh});
  if (last.size() == 0) return std::nullopt;
  const auto money = [&last](const char* col) { return Money(last.num(QString::fromLatin1(col))); };
  if (KindOfRecharge(money("jfje"), money("zsje"), money("qfje")) != RechargeKind::Recharge) return std::nullopt;
  return last;
}

bool TakesBackWhole(const db::Row& last, double jfje, double zsje, double qfje) {
  const auto money = [&last](const char* col) { return Money(last.num(QString::fromLatin1(col))); };
  return jfje == -money("jfje") && zsje == -money("zsje") && qfje == -money("qfje");
}

double FixedCommission(double fixed, RechargeKind kind, bool wholeTakeBack) {
  if (kind != RechargeKind::Correction) return fixed;
  return wholeTakeBack ? 0.0 - fixed : 0.0;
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
  out.qfje = Money(r.qfje);
  const RechargeKind kind = KindOfRecharge(out.jfje, out.zsje, out.qfje);
  if (kind == RechargeKind::MixedSigns) {
    out.refusal = kCorrectionWithFigureAboveZero;
    return out;
  }
  // A card that owes takes a correction only: what it takes back may be the
  // very recharge that left it owing.
  if (kind == RechargeKind::Recharge) {
    out.refusal = CreditOwedRefusal(m);
    if (!out.refusal.isEmpty()) return out;
  }
  // A recharge books the card price and uses given; a correction those of
  // the recharge it takes back whole, as its journal row holds them, and
  // none for a part.
  bool whole = false;
  double gkje = r.gkje;
  double gkcs = r.gkcs;
  if (kind == RechargeKind::Correction) {
    const std::optional<db::Row> last = LastRecharge(c, kh);
    whole = last && TakesBackWhole(*last, out.jfje, out.zsje, out.qfje);
    gkje = whole ? 0.0 - last->num(QStringLiteral("gkje")) : 0.0;
    gkcs = whole ? 0.0 - last->num(QStringLiteral("gkcs")) : 0.0;
  }
  out.gkje = Money(gkje);
  // The bonus points likewise to the hundredth once, and the count uses
  // bought to the tenth once, as the member row keeps them: the points and
  // the points row, the uses and the journal move by them.
  out.zsjf = Hundredths(r.zsjf);
  out.gkcs = Tenths(gkcs);
  out.tc1 = r.fixedTc1 ? FixedCommission(*r.fixedTc1, kind, whole) : r.tc1;
  out.tc2 = r.fixedTc2 ? FixedCommission(*r.fixedTc2, kind, whole) : r.tc2;
  const double ye = Money(out.ye + out.jfje + out.zsje);
  const double sycs = Tenths(out.sycs + out.gkcs);
  const double jf = Hundredths(out.jf + out.zsjf);
  const double qk = Money(m.num(QStringLiteral("qk")) + out.qfje);
  for (double v : {ye, sycs, jf, qk, out.gkje, out.tc1, out.tc2}) {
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
            {kh, xm, r.hyjb, r.blrq, out.jfje, out.zsje, out.gkje, out.gkcs, out.qfje, r.fkfs, r.jbr1, out.tc1, r.jbr2,
             out.tc2, r.czy});
  c.execute(QStringLiteral("insert into tbjfmx (kh,xm,blrq,bcjf,czy,bz) values (?,?,?,?,?,?)"),
            {kh, xm, r.blrq, out.zsjf, r.czy, QStringLiteral("充值积分")});
  t.commit();
  return out;
}
