#include "reports/points_undo.h"

#include "frame/db/database.h"
#include "platform/values.h"

bool UndoPointsDeduction(qint64 rowId, const QString& kh) {
  db::Connection& c = DbConnection();
  db::Transaction t(c);
  const db::Row deduction =
      c.queryOne(QStringLiteral("select kh, bz, bcjf, fxje, fxfs from tbjfmx where rowid = ?"), {rowId});
  if (deduction.size() == 0 || deduction.isNull(QStringLiteral("kh")) ||
      deduction.text(QStringLiteral("kh")) != kh ||
      deduction.text(QStringLiteral("bz")) != QStringLiteral("积分扣减"))
    return false;
  const db::Row member = c.queryOne(QStringLiteral("select jf, ye from tbhuiyuan where kh = ?"), {kh});
  if (member.size() == 0) return false;
  if (c.execute(QStringLiteral("delete from tbjfmx where rowid = ?"), {rowId}) != 1) return false;
  // The points go back by the figure the row records, taken to the
  // hundredth as a deduction books it.
  const double points =
      Hundredths(member.num(QStringLiteral("jf")) + Hundredths(deduction.num(QStringLiteral("bcjf"))));
  // A cash back that went onto the card comes off it by the amount recorded.
  if (deduction.text(QStringLiteral("fxfs")) == QStringLiteral("返会员卡")) {
    const double ye = Money(member.num(QStringLiteral("ye")) - Money(deduction.num(QStringLiteral("fxje"))));
    c.execute(QStringLiteral("update tbhuiyuan set jf = ?, ye = ? where kh = ?"), {points, ye, kh});
  } else {
    c.execute(QStringLiteral("update tbhuiyuan set jf = ? where kh = ?"), {points, kh});
  }
  t.commit();
  return true;
}
