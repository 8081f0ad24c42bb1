/*
 * Prices a running clock from the texts of its grid row and counts the whole minutes a clock has
 * run. Both functions work only on their arguments and touch no shared state.
 */
#include "timed/timed_charge.h"

#include <cmath>

#include "platform/values.h"

namespace timed {

Charge PriceClock(const ClockFigures& f) {
  const double p = Val(f.sfbz);
  const double l = Val(f.xzsj);
  const double e = Val(f.xfsj);
  const double d = Val(f.yj);
  const double u = Val(f.cssj);
  const double fee = Val(f.cssf);
  const double cap = Val(f.fdje);

  // The charge is money: rounded to the cent once, and the deposit split is
  // worked out from that one amount.
  Charge c;
  // Any of these means no whole overtime unit has passed. For example, with L 60, U 30 and E 80,
  // the overtime is 20, which is below 30, so only the start price is charged.
  if (e <= l || u <= 0 || e - l < u) {
    const double t = Money(p);
    c.xfze = t == p ? f.sfbz : NumText(t);
    c.thje = d > 0 ? NumText(Money(d - t)) : QStringLiteral("0");
    return c;
  }
  const double over = e - l;
  const double uncapped = over / u * fee;
  // The cap is tested against the unrounded fraction. With 45 minutes over, U 30 and F 5, the
  // fraction is 7.5: a cap of 7 charges 7, while a cap of 10 charges floor(1.5) × 5 = 5.
  const double overtime = uncapped >= cap ? cap : std::floor(over / u) * fee;
  const double t = Money(p + overtime);
  c.xfze = NumText(t);
  // When the deposit equals the charge, this branch gives an extra payment of "0".
  if (d > t)
    c.thje = NumText(Money(d - t));
  else
    c.bjje = NumText(Money(t - d));
  return c;
}

qint64 ElapsedMinutes(const QDateTime& start, const QDateTime& now) {
  // An invalid start or an invalid now both count as 0 minutes.
  if (!start.isValid() || !now.isValid()) return 0;
  auto cut = [](const QDateTime& t) {
    QDateTime m = t;
    m.setTime(QTime(t.time().hour(), t.time().minute()));
    return m;
  };
  return cut(start).secsTo(cut(now)) / 60;
}

}  // namespace timed
