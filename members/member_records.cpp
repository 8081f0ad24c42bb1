#include "members/member_records.h"

#include <QStringList>
#include <QVariantList>

#include "frame/form_support.h"
#include "members/card_ties.h"
#include "members/discount.h"
#include "members/member_identity.h"
#include "platform/values.h"

namespace {

const QString kIssuePoints = QStringLiteral("办卡积分");

QVariant optionalDate(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

}  // namespace

QString RetiredCardNumber(const QString& kh) { return QStringLiteral("TC") + kh; }

IssueResult IssueMemberCard(const MemberIssue& m) {
  if (OutOfDiscountRange(m.zk)) return IssueResult::DiscountOutOfRange;
  // A card is never its own main card.
  if (!m.zkkh.trimmed().isEmpty() && m.zkkh.trimmed() == m.kh.trimmed()) return IssueResult::OwnMainCard;
  auto& c = DbConnection();
  db::Transaction t(c);
  if (c.queryOne(QStringLiteral("select kh from tbhuiyuan where kh = ?"), {m.kh}).size() > 0)
    return IssueResult::CardInUse;

  // Each amount is rounded to the cent once; the member row and the issue
  // record hold those same amounts.
  const double cz = Money(m.cz);
  const double jl = Money(m.jl);
  const double gk = Money(m.gk);
  const double qk = Money(m.qk);
  const double yj = Money(m.yj);
  // The opening points to the hundredth once: the member row and its points
  // row hold that figure.
  const double jf = Hundredths(m.jf);
  // The referral points go to a referrer that exists and is not the new card
  // itself; the member row records what was credited and to which row,
  // which is what a delete of this member takes back.
  db::Row referrer;
  if (!m.jsrkh.isEmpty() && m.jsrkh != m.kh)
    referrer = c.queryOne(QStringLiteral("select rowid as id, jf, hyid from tbhuiyuan where kh = ?"), {m.jsrkh});
  // The referral points are rounded to the hundredth once; that figure is
  // credited, recorded and, at a delete, taken back.
  const double jljf = Hundredths(m.jljf);
  const double credited = referrer.size() == 0 ? 0.0 : jljf;
  // A sub-card is tied to the row holding its main card's number now.
  const QVariant mainCard = cardties::HolderOf(c, m.zkkh);

  // The member row; a date that was not given is left out of the insert.
  QStringList cols;
  QVariantList values;
  auto add = [&](const char* col, const QVariant& v) {
    cols << QLatin1String(col);
    values << v;
  };
  add("xm", m.xm);
  add("kh", m.kh);
  if (m.csrq) add("csrq", *m.csrq);
  add("cph", m.cph);
  add("sj", m.sj);
  add("mm", m.mm);
  add("blrq", m.blrq);
  if (m.jzrq) add("jzrq", *m.jzrq);
  add("hyjb", m.hyjb);
  add("zk", m.zk);
  // The uses to the tenth once, as the tills and the recharge move them.
  add("sycs", Tenths(m.sycs));
  add("bxcs", m.bxcs);
  add("ye", Money(cz + jl));
  add("qk", qk);
  add("yj", yj);
  add("jf", jf);
  add("fkfs", m.fkfs);
  add("czy", m.czy);
  add("xfcs", 0.0);
  add("xfze", 0.0);
  add("photo", 0);
  add("jsrkh", m.jsrkh);
  add("jljf", credited);
  add("xfqk", 0.0);
  add("zkkh", m.zkkh);
  const qint64 hyid = NewMemberIdentity(c);
  add("hyid", hyid);
  add("zkhyid", mainCard);
  add("jsrhyid", IdentityOf(referrer));
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
  c.execute(QStringLiteral("insert into tbhuiyuan (%1) values (%2)").arg(cols.join(','), marks.join(',')),
            values);
  cardties::TieWaitingSubCards(c, m.kh, hyid);

  // The credit left owing goes into qfje, which the member edit may set
  // later, and into bkqfje, which keeps what this issue left owing.
  c.execute(QStringLiteral("insert into tbbkjl (kh,xm,blrq,hyjb,czje,jlje,gkje,qfje,jbr1,tc1,jbr2,tc2,"
                           "fkfs,czy,jsrkh,jljf,bkqfje) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {m.kh, m.xm, m.blrq, m.hyjb, cz, jl, gk, qk, m.jbr1, m.tc1, m.jbr2, m.tc2, m.fkfs, m.czy,
             m.jsrkh, jljf, qk});

  c.execute(QStringLiteral("insert into tbjfmx (kh,xm,blrq,bcjf,bz,czy) values (?,?,?,?,?,?)"),
            {m.kh, m.xm, m.blrq, jf, kIssuePoints, m.czy});

  // The sum is computed here so that it is stored as the decimal shown.
  if (referrer.size() > 0)
    c.execute(QStringLiteral("update tbhuiyuan set jf = ? where rowid = ?"),
              {Hundredths(referrer.num(QStringLiteral("jf")) + credited), referrer.value(QStringLiteral("id"))});

  t.commit();
  return IssueResult::Issued;
}

namespace {

// The member list's statement for the conditions and its parameters.
QString memberQuerySql(const MemberQuery& q, QVariantList& params) {
  QStringList clauses;
  AddEqualFilters(clauses, params,
                  {{QStringLiteral("kh"), q.kh},
                   {QStringLiteral("xm"), q.xm},
                   {QStringLiteral("sj"), q.sj},
                   {QStringLiteral("hyjb"), q.hyjb}});
  if (q.bkqf) clauses << QStringLiteral("qk > 0");
  if (q.xfqf) clauses << QStringLiteral("xfqk > 0");
  if (q.gshy) clauses << QStringLiteral("biaozhi = '1'");
  if (q.tkhy) clauses << QStringLiteral("kh like '%TC%'");
  if (q.byDate) {
    clauses << QStringLiteral("blrq between ? and ?");
    params << DateTimeText(q.from) << DateTimeText(q.to);
  }
  QString sql = QStringLiteral("select * from tbhuiyuan");
  if (!clauses.isEmpty()) sql += QStringLiteral(" where ") + clauses.join(QStringLiteral(" and "));
  sql += QStringLiteral(" order by rowid");  // entry order, whatever index serves the range
  return sql;
}

}  // namespace

db::Rows QueryMembers(const MemberQuery& q) {
  QVariantList params;
  const QString sql = memberQuerySql(q, params);
  return DbConnection().query(sql, params);
}

void ForEachMemberCursor(const MemberQuery& q, const std::function<void(const db::Cursor&)>& each) {
  QVariantList params;
  const QString sql = memberQuerySql(q, params);
  DbConnection().forEachCursor(sql, params, each);
}

db::Rows AllMembers() { return DbConnection().query(QStringLiteral("select * from tbhuiyuan order by rowid")); }

db::Row FindMember(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
}

bool MemberPasswordMatches(const QString& kh, const QString& typed) {
  const db::Row m = DbConnection().queryOne(QStringLiteral("select mm from tbhuiyuan where kh = ?"), {kh});
  return m.size() > 0 && m.text(QStringLiteral("mm")) == typed;
}

db::Row VerifyCardAndPassword(const QString& kh, const QString& typed) {
  const db::Rows rows = DbConnection().query(QStringLiteral("select * from tbhuiyuan where kh = ? limit 2"), {kh});
  if (rows.size() != 1) return {};
  const db::Row& m = rows.front();
  if (m.isNull(QStringLiteral("mm")) || m.text(QStringLiteral("mm")) != typed) return {};
  return m;
}

bool IsReportedLost(const db::Row& member) {
  return member.size() > 0 && member.num(QStringLiteral("biaozhi")) == 1;
}

bool MemberHasBills(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select kh from tbhyxf where kh = ? limit 1"), {kh}).size() > 0;
}

DeleteResult DeleteMemberCard(const LookedUpCard& card) {
  auto& c = DbConnection();
  db::Transaction t(c);
  if (!StillLookedUp(c, card)) return DeleteResult::CardChanged;
  const QString& kh = card.Number();
  const db::Row member = c.queryOne(QStringLiteral("select jljf, hyid, jsrhyid from tbhuiyuan where kh = ?"), {kh});
  if (member.size() == 0) return DeleteResult::NotFound;
  if (MemberHasBills(kh)) return DeleteResult::HasBills;
  const QVariant hyid = IdentityOf(member);

  const int removed = c.execute(QStringLiteral("delete from tbhuiyuan where kh = ?"), {kh});
  for (const char* table : {"tbbkjl", "tbczmx", "tbjfmx", "tbtkmx"})
    c.execute(QStringLiteral("delete from %1 where kh = ?").arg(QLatin1String(table)), {kh});
  // The replacements that moved this row to its number; a record tied to no
  // row (an older program's left untied) is nobody's and stays.
  c.execute(QStringLiteral("delete from tbbkmx where xkh = ? and hyid = ?"), {kh, hyid});
  for (const char* table : {"tbbjmx", "tbgjmx"})
    c.execute(QStringLiteral("delete from %1 where kh = ?").arg(QLatin1String(table)), {kh});

  // The referral points go back only for a member row that was deleted
  // here, to the row they were credited to, whatever its number is now; a
  // member row tied to no referrer row takes nothing from anyone.
  if (removed > 0) {
    const db::Row r = FindMemberByIdentity(c, member.value(QStringLiteral("jsrhyid")));
    if (r.size() > 0) {
      const double points =
          Hundredths(r.num(QStringLiteral("jf")) - Hundredths(member.num(QStringLiteral("jljf"))));
      c.execute(QStringLiteral("update tbhuiyuan set jf = ? where hyid = ?"), {points, IdentityOf(r)});
    }
  }
  t.commit();
  return DeleteResult::Deleted;
}

MemberEditResult UpdateMember(const LookedUpCard& card, const MemberEdit& e) {
  auto& c = DbConnection();
  db::Transaction t(c);
  MemberEditResult r;
  if (!StillLookedUp(c, card)) {
    r.outcome = MemberEditOutcome::CardChanged;
    return r;
  }
  const QString& kh = card.Number();
  const db::Row stored =
      c.queryOne(QStringLiteral("select zk, sycs, ye, qk, yj, jf from tbhuiyuan where kh = ?"), {kh});
  if (stored.size() == 0) {
    r.outcome = MemberEditOutcome::NoMember;
    return r;
  }
  // The figures in the order the row is written; the operator's are set.
  const std::pair<const char*, const std::optional<double>*> figures[] = {
      {"zk", &e.zk}, {"sycs", &e.sycs}, {"ye", &e.ye}, {"qk", &e.qk}, {"yj", &e.yj}, {"jf", &e.jf}};
  QStringList kept;
  for (const auto& [column, value] : figures)
    if (!*value) kept << QLatin1String(column);
  if (const std::optional<StoredFigure> foreign = ForeignFigure(stored, kept)) {
    r.outcome = MemberEditOutcome::ForeignFigure;
    r.figure = *foreign;
    return r;
  }
  if (e.zk ? OutOfDiscountRange(*e.zk) : StoredDiscountOutOfRange(stored, QStringLiteral("zk"))) {
    r.outcome = MemberEditOutcome::DiscountOutOfRange;
    return r;
  }

  QStringList sets{QStringLiteral("xm = ?")};
  QVariantList values{e.xm};
  auto set = [&](const char* column, const QVariant& v) {
    sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
    values << v;
  };
  for (const auto& [column, value] : figures)
    if (*value) set(column, **value);
  set("bxcs", int(e.bxcs ? 1 : 0));
  set("cph", e.cph);
  set("sj", e.sj);
  if (e.csrq) set("csrq", optionalDate(e.csrq));
  if (e.jzrq) set("jzrq", optionalDate(e.jzrq));
  set("fkfs", e.fkfs);
  set("bz", e.bz);
  values << kh;
  c.execute(QStringLiteral("update tbhuiyuan set %1 where kh = ?").arg(sets.join(QStringLiteral(", "))), values);

  // The issue records and the card-issue points rows: the credit and the
  // points only when the operator changed them. The credit the issue left
  // owing (bkqfje) stays: the edit changes what is owed, not what was paid.
  if (e.qk)
    c.execute(QStringLiteral("update tbbkjl set qfje = ?, fkfs = ?, xm = ? where kh = ?"), {*e.qk, e.fkfs, e.xm, kh});
  else
    c.execute(QStringLiteral("update tbbkjl set fkfs = ?, xm = ? where kh = ?"), {e.fkfs, e.xm, kh});
  if (e.jf)
    c.execute(QStringLiteral("update tbjfmx set bcjf = ?, xm = ? where kh = ? and bz = ?"),
              {*e.jf, e.xm, kh, kIssuePoints});
  else
    c.execute(QStringLiteral("update tbjfmx set xm = ? where kh = ? and bz = ?"), {e.xm, kh, kIssuePoints});
  t.commit();
  return r;
}

PasswordChangeResult ChangeMemberPassword(const LookedUpCard& card, const QString& password) {
  auto& c = DbConnection();
  db::Transaction t(c);
  if (!StillLookedUp(c, card)) return PasswordChangeResult::CardChanged;
  // The confirmed row, by its identity, still on the number.
  if (c.execute(QStringLiteral("update tbhuiyuan set mm = ? where kh = ? and hyid is ?"),
                {password, card.Number(), card.Identity()}) == 0)
    return PasswordChangeResult::CardChanged;
  t.commit();
  return PasswordChangeResult::Changed;
}
