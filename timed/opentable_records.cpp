#include "timed/opentable_records.h"

#include <QSet>
#include <cmath>

#include "members/discount.h"
#include "members/looked_up_card.h"
#include "platform/values.h"
#include "sales/salerecord.h"

namespace opentable {

// ------------------------------------------------------------------ amounts

QString RoundingMode() {
  return DbConnection().queryOne(QStringLiteral("select ysfs from tbcssz")).text(QStringLiteral("ysfs"));
}

double RoundedAmount(double x, const QString& mode, bool otherDown) {
  if (mode == QStringLiteral("四舍五入")) return RoundHalfEven(x);
  if (mode == QStringLiteral("取整")) return RoundDown(x);
  // Left as it is by the mode, an amount is still money: to the cent once.
  if (mode == QStringLiteral("不抹零") || !otherDown) return Money(x);
  return RoundDown(x);
}

// ------------------------------------------------------------------ plates

db::Rows AllPlates() {
  return DbConnection().query(QStringLiteral("select ph, xzrs, zhuangtai from tbph order by rowid"));
}

db::Rows PlatesInState(const QString& state) {
  return DbConnection().query(QStringLiteral("select ph from tbph where zhuangtai = ? order by rowid"), {state});
}

bool PlateExists(const QString& ph) {
  return DbConnection().queryOne(QStringLiteral("select ph from tbph where ph = ?"), {ph}).size() > 0;
}

bool AddPlate(const QString& ph, double xzrs) {
  auto& c = DbConnection();
  db::Transaction t(c);
  if (PlateExists(ph)) return false;
  c.execute(QStringLiteral("insert into tbph (ph, xzrs, zhuangtai) values (?, ?, ?)"), {ph, xzrs, kFree});
  t.commit();
  return true;
}

bool DeletePlate(const QString& ph) {
  return DbConnection().execute(QStringLiteral("delete from tbph where ph = ?"), {ph}) > 0;
}

bool SetPlateState(const QString& ph, const QString& state) {
  return DbConnection().execute(QStringLiteral("update tbph set zhuangtai = ? where ph = ?"), {state, ph}) > 0;
}

// ------------------------------------------------------------------ lines

db::Rows PlateLines(const QString& ph) {
  return DbConnection().query(QStringLiteral("select * from tbxmqd where ph = ? order by id"), {ph});
}

bool PlateHasLines(const QString& ph) {
  return DbConnection().queryOne(QStringLiteral("select id from tbxmqd where ph = ? limit 1"), {ph}).size() > 0;
}

bool LineExists(qint64 id) {
  return DbConnection().queryOne(QStringLiteral("select id from tbxmqd where id = ?"), {id}).size() > 0;
}

std::vector<PlateBill> ReadPlateBills(const QStringList& plates) {
  std::vector<PlateBill> bills;
  QSet<QString> seen;
  for (const QString& ph : plates) {
    if (seen.contains(ph)) continue;
    seen.insert(ph);
    db::Rows lines = PlateLines(ph);
    if (!lines.empty()) bills.push_back({ph, std::move(lines)});
  }
  return bills;
}

// ------------------------------------------------------------------ item entry

EntrySaved SaveEntryLines(const QString& ph, const std::vector<EntryLine>& lines) {
  auto& c = DbConnection();
  db::Transaction t(c);
  EntrySaved saved;
  for (const EntryLine& l : lines) {
    const bool stored =
        l.id > 0 &&
        c.queryOne(QStringLiteral("select id from tbxmqd where ph = ? and id = ?"), {ph, l.id}).size() > 0;
    if (stored) {
      c.execute(QStringLiteral("update tbxmqd set dj = ?, sl = ?, zk = ?, je = ?, zhiding = ?, zengsong = ?, "
                               "fwy = ?, bz = ? where ph = ? and id = ?"),
                {l.dj, l.sl, l.zk, l.je, l.zhiding, l.zengsong, l.fwy, l.bz, ph, l.id});
      ++saved.updated;
    } else {
      c.execute(QStringLiteral("insert into tbxmqd (ph, spbm, spmc, dj, sl, zk, je, zhiding, zengsong, fwy, bz) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {ph, l.spbm, l.spmc, l.dj, l.sl, l.zk, l.je, l.zhiding, l.zengsong, l.fwy, l.bz});
      ++saved.inserted;
    }
  }
  if (saved.inserted > 0) SetPlateState(ph, kInUse);
  t.commit();
  return saved;
}

// ------------------------------------------------------------------ change of plate

ChangeOutcome ChangePlate(const QString& source, const QString& target) {
  auto& c = DbConnection();
  db::Transaction t(c);
  if (!PlateExists(source)) return ChangeOutcome::NoSource;
  SetPlateState(source, kFree);
  c.execute(QStringLiteral("update tbxmqd set ph = ? where ph = ?"), {target, source});
  SetPlateState(target, kInUse);
  t.commit();
  return ChangeOutcome::Moved;
}

// ------------------------------------------------------------------ settlement

till::SalePoints ReadSalePoints(const QString& hyjb, double total) {
  const QString rule = DbConnection().queryOne(QStringLiteral("select jffs from tbcssz")).text(QStringLiteral("jffs"));
  if (rule != QStringLiteral("按会员级别")) return {};
  return till::LevelPoints(hyjb, total);
}

namespace {

using namespace salerecord;

// The checks of a settlement, in their order, against the rows as stored.
// `member` receives the stored member row of a member settlement.
SettleOutcome Check(db::Connection& c, const std::optional<LookedUpCard>& card, const Settlement& s, db::Row& member,
                    bool& unlimited) {
  if (card && !StillLookedUp(c, *card)) return SettleOutcome::CardChanged;
  if (s.lines.empty()) return SettleOutcome::NoLines;
  for (const SettledLine& l : s.lines)
    if (c.queryOne(QStringLiteral("select id from tbxmqd where id = ?"), {l.id}).size() == 0)
      return SettleOutcome::NoLines;

  const bool isMember = card.has_value();
  if (isMember) {
    member = c.queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {card->Number()});
    if (member.size() == 0) return SettleOutcome::NoMember;
    unlimited = s.unlimitedTicked && member.flag(QStringLiteral("bxcs"));
    if (s.czk > member.num(QStringLiteral("ye"))) return SettleOutcome::ShortOfFunds;
    if (!unlimited && s.xfcs > member.num(QStringLiteral("sycs"))) return SettleOutcome::ShortOfFunds;
  } else if (s.czk != 0 || s.xfcs != 0) {
    return SettleOutcome::ShortOfFunds;
  }

  const double paid = s.xj + s.yhk + s.xfq + s.yhje + s.czk + s.qf;
  if (!(std::fabs(paid - s.xfze) <= 1e-6) || s.zl < 0 || (!isMember && s.qf != 0))
    return SettleOutcome::PaymentMismatch;

  const QString stored = isMember ? member.text(QStringLiteral("mm")) : QString();
  if (s.password != stored) return SettleOutcome::WrongPassword;
  return SettleOutcome::Posted;
}

// The bill lines of the settled lines, each with its waiter's commission:
// the line amount × the goods' rate zticheng for a designated waiter, else
// ticheng, / 100; none for goods gone from the list.
std::vector<SaleLine> BillLinesOf(db::Connection& c, const Settlement& s) {
  std::vector<SaleLine> lines;
  for (const SettledLine& sl : s.lines) {
    const db::Row goods =
        c.queryOne(QStringLiteral("select ticheng, zticheng from tbspmc where spmc = ?"), {sl.spmc});
    SaleLine l;
    l.xfxm = sl.spmc;
    l.sl = sl.sl;
    l.yj = sl.dj;
    l.zk = sl.zk;
    l.je = sl.je;
    l.zp = sl.zengsong;
    l.jbr1 = sl.fwy;
    const QString rateColumn = sl.zhiding ? QStringLiteral("zticheng") : QStringLiteral("ticheng");
    l.tc1 = sl.je * (goods.size() > 0 ? goods.num(rateColumn) : 0) / 100;
    lines.push_back(l);
  }
  return lines;
}

// A refusal of the booking, as the settlement's.
SettleOutcome SettleRefusal(SaleOutcome o) {
  switch (o) {
    case SaleOutcome::Posted: return SettleOutcome::Posted;
    case SaleOutcome::NoMember: return SettleOutcome::NoMember;
    case SaleOutcome::ShortOfFunds: return SettleOutcome::ShortOfFunds;
    case SaleOutcome::CardChanged: return SettleOutcome::CardChanged;
    case SaleOutcome::DiscountOutOfRange: return SettleOutcome::DiscountOutOfRange;
  }
  return SettleOutcome::DiscountOutOfRange;  // every refusal a booking gives is named above
}

}  // namespace

SettleResult PostSettlement(const std::optional<LookedUpCard>& member, const Settlement& settlement) {
  SettleResult r;
  // The discount typed is refused first; a line's own is refused by the
  // booking of the sale (below).
  if (settlement.srzk && OutOfDiscountRange(*settlement.srzk)) {
    r.outcome = SettleOutcome::DiscountOutOfRange;
    return r;
  }
  // The amounts as booked: each to the cent once, and the count uses to the
  // tenth once, so that the checks against the card, the split, the bill,
  // its lines and the member's figures see the same ones.
  Settlement s = settlement;
  for (double* v : {&s.xfze, &s.czk, &s.xj, &s.yhk, &s.xfq, &s.yhje, &s.qf}) *v = Money(*v);
  s.xfcs = Tenths(s.xfcs);
  for (SettledLine& l : s.lines) l.je = Money(l.je);
  auto& c = DbConnection();
  db::Transaction t(c);
  db::Row stored;
  r.outcome = Check(c, member, s, stored, r.unlimited);
  if (r.outcome != SettleOutcome::Posted) return r;

  // The sale is booked as the front desk books its sales, refusing what
  // those postings refuse (a line's discount outside 0 to 100); a member
  // line of goods without category leaves it Null and the member's remark
  // stays.
  SaleResult booked;
  if (member) {
    MemberSale m;
    m.xm = s.xm.trimmed();
    m.hyjb = s.hyjb;
    m.blrq = s.blrq;
    m.zhze = s.xfze;
    m.czk = s.czk;
    m.xfcs = s.xfcs;
    m.xj = s.xj;
    m.yhk = s.yhk;
    m.xfq = s.xfq;
    m.yhje = s.yhje;
    m.qf = s.qf;
    m.zsjf = s.zsjf;
    m.unlimited = r.unlimited;
    m.czy = s.czy;
    m.lines = BillLinesOf(c, s);
    MemberBookingRules rules;
    rules.writeRemark = false;
    rules.categoryOnlyWhenSet = true;
    if (LineDiscountOutOfRange(m.lines))
      booked.outcome = SaleOutcome::DiscountOutOfRange;
    else
      booked = BookMemberSale(c, *member, m, rules);
  } else {
    WalkInSale w;
    w.xm = s.xm.trimmed();
    w.blrq = s.blrq;
    w.xj = s.xj;
    w.yhk = s.yhk;
    w.xfq = s.xfq;
    w.yhje = s.yhje;
    w.czy = s.czy;
    w.lines = BillLinesOf(c, s);
    booked = PostWalkInSale(w);
  }
  // A refused booking wrote nothing: the settled lines and their plates stay
  // as they are, and nothing is committed.
  if (booked.outcome != SaleOutcome::Posted) {
    r.outcome = SettleRefusal(booked.outcome);
    return r;
  }
  r.xfh = booked.xfh;
  r.member = booked.member;

  for (const SettledLine& l : s.lines)
    if (c.execute(QStringLiteral("delete from tbxmqd where id = ?"), {l.id}) != 1) {
      // A line listed twice: the bill would book it twice.
      r = SettleResult();
      r.outcome = SettleOutcome::NoLines;
      return r;
    }
  for (const QString& ph : s.plates) SetPlateState(ph, kFree);

  t.commit();
  return r;
}

}  // namespace opentable
