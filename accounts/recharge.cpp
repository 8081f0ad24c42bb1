#include "accounts/recharge.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// A journal row's paid, bonus and credit as the cent figures they were
// booked by.
RechargeKind KindOfRow(const db::Row& row) {
  return KindOfRecharge(Money(row.num(QStringLiteral("jfje"))), Money(row.num(QStringLiteral("zsje"))),
                        Money(row.num(QStringLiteral("qfje"))));
}

// Whether paid `jfje` and bonus `zsje` are exactly minus those `last`
// holds, and credit `qfje` exactly minus `credit` (each to the cent).
bool MinusOf(const db::Row& last, double jfje, double zsje, double qfje, double credit) {
  return jfje == 0.0 - Money(last.num(QStringLiteral("jfje"))) &&
         zsje == 0.0 - Money(last.num(QStringLiteral("zsje"))) && qfje == 0.0 - credit;
}

// Whether journal row `row` is exactly minus row `last`.
bool ExactlyMinus(const db::Row& last, const db::Row& row) {
  return MinusOf(last, Money(row.num(QStringLiteral("jfje"))), Money(row.num(QStringLiteral("zsje"))),
                 Money(row.num(QStringLiteral("qfje"))), Money(last.num(QStringLiteral("qfje"))));
}

// What a whole take-back of `last` takes back of its credit when the card
// owes `qk` now: the smaller of the two, never below 0.
double CreditStillOwed(const db::Row& last, double qk) {
  return std::max(0.0, std::min(Money(last.num(QStringLiteral("qfje"))), Money(qk)));
}

}  // namespace

std::optional<db::Row> LastRecharge(db::Connection& c, const QString& kh) {
  std::vector<db::Row> standing;
  std::optional<db::Row> previous;
  for (db::Row& row : c.query(QStringLiteral("select rowid as id, jfje, zsje, qfje, gkje, gkcs, jbr1, tc1, jbr2, "
                                             "tc2, qecj from tbczmx where kh = ? order by rowid"),
                              {kh})) {
    const RechargeKind kind = KindOfRow(row);
    if (kind == RechargeKind::Recharge) {
      standing.push_back(row);
    } else if (kind == RechargeKind::Correction && !standing.empty()) {
      const bool whole = row.isNull(QStringLiteral("qecj"))
                             ? previous && KindOfRow(*previous) == RechargeKind::Recharge &&
                                   ExactlyMinus(*previous, row)
                             : row.flag(QStringLiteral("qecj"));
      if (whole) standing.pop_back();
    }
    previous = std::move(row);
  }
  if (standing.empty()) return std::nullopt;
  return standing.back();
}

qint64 RechargeRowId(const db::Row& recharge) { return recharge.value(QStringLiteral("id")).toLongLong(); }

std::optional<qint64> RechargeRowId(const std::optional<db::Row>& recharge) {
  return recharge ? std::optional<qint64>(RechargeRowId(*recharge)) : std::nullopt;
}

std::optional<db::Row> RechargeTakenBackWhole(db::Connection& c, const QString& kh, double qk, double jfje,
                                              double zsje, double qfje) {
  if (KindOfRecharge(jfje, zsje, qfje) != RechargeKind::Correction) return std::nullopt;
  std::optional<db::Row> last = LastRecharge(c, kh);
  if (!last || !MinusOf(*last, jfje, zsje, qfje, CreditStillOwed(*last, qk))) return std::nullopt;
  return last;
}

double FixedCommission(double fixed, RechargeKind kind) { return kind == RechargeKind::Correction ? 0.0 : fixed; }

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
  // The bonus points to the hundredth once, as the member row keeps them:
  // the points and the points row move by them.
  out.zsjf = Hundredths(r.zsjf);
  // A correction earns nothing above 0: bonus points or a commission above
  // 0 beside it are a slip.
  if (kind == RechargeKind::Correction &&
      (out.zsjf > 0 || (!r.fixedTc1 && r.tc1 > 0) || (!r.fixedTc2 && r.tc2 > 0))) {
    out.refusal = kCorrectionWithFigureAboveZero;
    return out;
  }
  // A card that owes takes a correction only: what it takes back may be the
  // very recharge that left it owing.
  if (kind == RechargeKind::Recharge) {
    out.refusal = CreditOwedRefusal(m);
    if (!out.refusal.isEmpty()) return out;
  }
  // Credit taken back (a correction's credit below 0) comes off what the
  // card owes, and never takes it below 0: refused whatever the figures
  // take back, so named before a take-back shown that is stale.
  const double qk = Money(m.num(QStringLiteral("qk")) + out.qfje);
  if (out.qfje < 0 && qk < 0) {
    out.refusal = kCreditTakenBackBeyondOwed;
    return out;
  }
  // A recharge books the card price, uses and sellers given; a correction
  // that takes the last recharge back whole those of that recharge as its
  // journal row holds them, negated (the reverse of that row, whatever the
  // level or the sellers are now); any other correction no card price or
  // uses.
  const std::optional<db::Row> last =
      kind == RechargeKind::Correction
          ? RechargeTakenBackWhole(c, kh, m.num(QStringLiteral("qk")), out.jfje, out.zsje, out.qfje)
          : std::nullopt;
  // What the caller showed is booked, or nothing: the take-back decided
  // here must be the one shown.
  if (RechargeRowId(last) != r.takesBackWhole) {
    out.refusal = kTakeBackNotAsShown;
    return out;
  }
  out.wholeTakeBack = last.has_value();
  const auto minus = [&last](const char* col) { return 0.0 - last->num(QString::fromLatin1(col)); };
  const double gkje = last ? minus("gkje") : kind == RechargeKind::Correction ? 0.0 : r.gkje;
  const double gkcs = last ? minus("gkcs") : kind == RechargeKind::Correction ? 0.0 : r.gkcs;
  out.gkje = Money(gkje);
  // The count uses bought to the tenth once, as the member row keeps them:
  // the uses and the journal move by them.
  out.gkcs = Tenths(gkcs);
  if (last) {
    out.jbr1 = last->text(QStringLiteral("jbr1"));
    out.tc1 = minus("tc1");
    out.jbr2 = last->text(QStringLiteral("jbr2"));
    out.tc2 = minus("tc2");
  } else {
    out.jbr1 = r.jbr1;
    out.tc1 = r.fixedTc1 ? FixedCommission(*r.fixedTc1, kind) : r.tc1;
    out.jbr2 = r.jbr2;
    out.tc2 = r.fixedTc2 ? FixedCommission(*r.fixedTc2, kind) : r.tc2;
  }
  const double ye = Money(out.ye + out.jfje + out.zsje);
  const double sycs = Tenths(out.sycs + out.gkcs);
  const double jf = Hundredths(out.jf + out.zsjf);
  for (double v : {ye, sycs, jf, qk, out.gkje, out.tc1, out.tc2}) {
    if (!std::isfinite(v)) {
      out.refusal = QStringLiteral("输入不合法");
      return out;
    }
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
  c.execute(QStringLiteral("insert into tbczmx (kh,xm,hyjb,blrq,jfje,zsje,gkje,gkcs,qfje,fkfs,jbr1,tc1,jbr2,tc2,czy,"
                           "qecj) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {kh, xm, r.hyjb, r.blrq, out.jfje, out.zsje, out.gkje, out.gkcs, out.qfje, r.fkfs, out.jbr1, out.tc1,
             out.jbr2, out.tc2, r.czy, int(out.wholeTakeBack ? 1 : 0)});
  c.execute(QStringLiteral("insert into tbjfmx (kh,xm,blrq,bcjf,czy,bz) values (?,?,?,?,?,?)"),
            {kh, xm, r.blrq, out.zsjf, r.czy, QStringLiteral("充值积分")});
  t.commit();
  return out;
}
