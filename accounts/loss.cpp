/*
 * The card-and-password and loss-state test is shared by the window's lookup and by the posting.
 * The posting repeats it inside its transaction, so a card reported or cancelled elsewhere after
 * the lookup is refused rather than changed again.
 */
#include "accounts/loss.h"

#include "accounts/card_moves.h"
#include "members/looked_up_card.h"
#include "members/member_records.h"

namespace {
// Whether a member row is marked found: its flag is a number equal to 0.
bool IsMarkedFound(const db::Row& member) {
  // '0', ' 0 ' and '0.0' all count as found; text that is not a number never does.
  const QString flag = member.text(QStringLiteral("biaozhi")).trimmed();
  bool isNumber = false;
  const double value = flag.toDouble(&isNumber);
  return isNumber && value == 0;
}
}  // namespace

QString LossChangeKind(LossChange change) {
  return change == LossChange::ReportLoss ? QStringLiteral("挂失") : QStringLiteral("解挂");
}

QString LossCardRefusal(LossChange change, const QString& kh, const QString& typed, db::Row* member) {
  db::Row m;
  const QString refusal =
      CardAndPasswordRefusal(kh, typed, QStringLiteral("无此卡号"), QStringLiteral("密码不正确"), &m);
  if (!refusal.isEmpty()) return refusal;
  if (change == LossChange::ReportLoss && IsReportedLost(m)) return QStringLiteral("此卡已经挂失");
  if (change == LossChange::CancelLoss && IsMarkedFound(m)) return QStringLiteral("此卡已经解挂");
  // The caller's row is written only when the card passes, so a refusal leaves it as it was.
  if (member) *member = m;
  return QString();
}

QString PostLossChange(const LookedUpCard& card, const LossEntry& e) {
  auto& c = DbConnection();
  db::Transaction t(c);
  // The card is tested again inside the transaction, before any read of the member.
  if (!StillLookedUp(c, card)) return kLookedUpCardChanged;
  const QString& kh = card.Number();
  db::Row m;
  // The password typed at the lookup is checked again, so a password changed since then refuses
  // the posting.
  const QString refusal = LossCardRefusal(e.change, kh, e.mm, &m);
  if (!refusal.isEmpty()) return refusal;
  c.execute(QStringLiteral("insert into tbgjmx (kh,xm,blrq,jbr,lb,czy) values (?,?,?,?,?,?)"),
            {kh, m.text(QStringLiteral("xm")), e.blrq, e.jbr, LossChangeKind(e.change), e.czy});
  // The flag is stored as the text '1' or '0'; IsMarkedFound reads '0' back as the number 0, so
  // the next cancel of this card is refused.
  c.execute(QStringLiteral("update tbhuiyuan set biaozhi = ? where kh = ?"),
            {e.change == LossChange::ReportLoss ? QStringLiteral("1") : QStringLiteral("0"), kh});
  t.commit();
  return QString();
}
