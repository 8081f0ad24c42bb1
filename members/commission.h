#pragma once
// The sellers' commission boxes of the card issue and the recharge: each
// takes 4 characters, and a commission the window works out is cut to fit,
// except that its whole part is never cut.
#include <QString>

namespace plat {
class TextBox;
}

// Characters a commission box takes.
inline constexpr int kCommissionWidth = 4;

// A computed commission as the 4-character box holds it: the text cut to
// 4 characters without rounding (12.345 -> 12.3), a whole part of 5 or more
// digits kept whole (12345.6 -> 12345), a trailing point dropped. A "-" in
// front is not counted: -6.666 -> -6.66, one character wider.
QString CommissionText(const QString& number);

// Limits a commission box to 4 characters. A box widened by WriteCommission
// takes 4 characters again once the operator's own edit leaves 4 or fewer.
void LimitCommissionBox(plat::TextBox* box);

// Puts a computed commission (plain number text) into its box as
// CommissionText cuts it; a whole part of 5 digits or more widens the box
// while it is shown.
void WriteCommission(plat::TextBox* box, const QString& number);

// Puts a commission the window works out from a figure the box has shown
// (a fixed commission taken back: minus the figure, one character wider)
// into its box whole, widening the box while it is shown.
void WriteWholeCommission(plat::TextBox* box, const QString& number);
