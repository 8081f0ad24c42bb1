#pragma once
// Pricing of a running clock, worked out from the texts of its grid row (the
// timing standard the clock copied at its start plus the minutes elapsed),
// and the minutes a clock has run. Pure functions: no database, no window.
//
// The charge, with P the start price, L the included minutes, E the elapsed
// minutes, U the overtime unit, F the fee per unit, C the cap and D the
// deposit (every text read as the number it begins with, 0 for none):
//   - E <= L, E - L < U, or U <= 0: the start price; 消费总额 is the start
//     price's text as the row shows it. The deposit is split against P: a
//     deposit above 0 gives the refund D - P (negative when it falls short),
//     else the refund "0"; no extra payment.
//   - otherwise (at least one whole overtime unit): P plus the overtime fee,
//     which is C when V = (E - L) / U * F reaches C (V >= C, unrounded),
//     else the whole units Int((E - L) / U) * F. A deposit above the charge
//     T gives the refund D - T; otherwise the extra payment T - D ("0" when
//     they are equal).
// The charge is rounded to the cent once (half away from zero) and the
// refund and extra payment are worked out from it; a start price already in
// cents shows as its own text. Amounts are plain number texts (12, 12.5, -5).
#include <QDateTime>
#include <QString>
#include <optional>

namespace timed {

// The cells of a clock's grid row that the charge reads.
struct ClockFigures {
  QString sfbz;  // P, start price
  QString xzsj;  // L, included minutes
  QString xfsj;  // E, elapsed minutes
  QString yj;    // D, deposit
  QString cssj;  // U, overtime unit
  QString cssf;  // F, fee per unit
  QString fdje;  // C, cap on the overtime fee
};

struct Charge {
  QString xfze;                 // the charge
  std::optional<QString> thje;  // refund, when one is given
  std::optional<QString> bjje;  // extra payment, when one is due
};

Charge PriceClock(const ClockFigures& f);

// The minute boundaries passed between start and now: both cut to the whole
// minute, then subtracted (10:00:59 to 10:01:00 is 1). 0 for an invalid
// start.
qint64 ElapsedMinutes(const QDateTime& start, const QDateTime& now);

}  // namespace timed
