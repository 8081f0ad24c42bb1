#pragma once
// Value helpers used by every window: reading numbers from text boxes,
// writing numbers and dates in the system's fixed forms, and "now".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// The number at the start of a text, 0 when none. Blanks, tabs and line
// feeds are skipped wherever they stand, also inside the number:
// "12abc" -> 12, "  3.5" -> 3.5, "1 0 0" -> 100, "1 2.5" -> 12.5, "-2" -> -2,
// ".5" -> 0.5, "abc" -> 0, "" -> 0.
// Form: optional "+"/"-", digits with an optional point (at least one digit),
// then an optional exponent "e"/"E" with optional sign and digits ("1e3" ->
// 1000; "2e" -> 2). ASCII digits only. A number beyond the range of a double
// reads as 0.
double Val(const QString& text);
// The numeric-box test: true for an empty text or one that is a single
// number (the form Val reads) with blanks only around it ("1 2" is refused);
// a text of blanks only counts as empty.
bool IsNumericInput(const QString& text);
// Whether a text is written as the operator writes a number: ASCII digits,
// the point and blanks, with at most one sign ("-" or "+") before the first
// digit; no exponent, no other character ("1e3", "1,000" and "20元" are
// not). Says nothing of whether it is one number ("1.2.3" passes): ask
// IsNumericInput for that.
bool IsPlainDecimal(const QString& text);
// Plain shortest form, at most 15 significant digits, never an exponent:
// 0.1+0.2 -> "0.3", 1000 -> "1000", -0 -> "0".
QString NumText(double v);
// "0.00" and "0.0": half away from zero on the 15-digit decimal form of v
// (2.625 -> "2.63"), never "-0.00".
QString Fmt2(double v);
QString Fmt1(double v);
// The same with any number of decimals (0 gives a whole number, no point).
QString FmtFixed(double v, int decimals);
// Rounds half away from zero to the given decimals on the 15-digit form.
double RoundHalfAway(double v, int decimals);

// Money as every posting moves it: an amount typed or computed is rounded
// once, half away from zero to the cent (100.005 -> 100.01, 4.995 -> 5,
// 10.125 -> 10.13), and that one value moves the stored figure, enters the
// journal and prints. Balances are sums of such amounts.
double Money(double v);
// Points and quantities as every posting moves them: the member row's jf
// and the goods row's kcl keep two decimals, so a figure typed or worked out
// is rounded once, half away from zero to the hundredth (1.005 -> 1.01,
// 2.675 -> 2.68, -1.005 -> -1.01), and that one value moves the stored
// figure, enters its journal row and prints.
double Hundredths(double v);
// Count uses as every posting moves them: the member row's remaining uses
// sycs keep one decimal, so a count of uses typed or worked out is rounded
// once, half away from zero to the tenth (1.25 -> 1.3, 0.15 -> 0.2,
// -1.25 -> -1.3), and that one value moves the remaining uses, enters the
// journal row or bill that records it and prints.
double Tenths(double v);
// Stored numbers keep their cents only below this size (15 significant
// digits): an amount, price, quantity, points or count whose size, typed or
// computed, is this or more is refused as "输入不合法" and nothing is written.
inline constexpr double kStoredNumberLimit = 1e13;
// True when v is finite and its size is below kStoredNumberLimit.
bool IsStorableNumber(double v);
// Whole-number roundings of the till's rounding modes, both on the 15-digit
// decimal form of v: "四舍五入" half to the even neighbour (2.5 -> 2,
// 3.5 -> 4, 8.712 -> 9) and "取整" down to the largest whole number not above
// it (8.9 -> 8, -0.5 -> -1).
double RoundHalfEven(double v);
double RoundDown(double v);
// CBool of a print flag text: numeric text non-zero -> true, "True"/"False"
// case-insensitive; anything else (including "") -> false with ok=false, as
// such a text does not convert.
bool PrintFlag(const QString& text, bool* ok = nullptr);
// The text without the ASCII blanks (space, tab, CR, LF, VT, FF) at its
// ends. Unlike QString::trimmed it keeps full-width spaces (U+3000), which
// indent a printed line.
QString TrimBlanks(const QString& text);
// CInt of a position text as a 16-bit whole number: banker's rounding
// (12.5 -> 12, 13.5 -> 14); ok=false when the text is not a number or the
// value is outside -32768..32767.
int CInt16(const QString& text, bool* ok = nullptr);

// Canonical stored forms.
QString DateText(const QDate& d);              // yyyy-MM-dd
QString DateTimeText(const QDateTime& dt);     // yyyy-MM-dd HH:mm:ss
// Parsing accepts both forms, also with "/" between the date parts, one-digit
// month, day and time parts, and a time without seconds; else invalid.
QDate ParseDate(const QString& text);          // accepts both forms
QDateTime ParseDateTime(const QString& text);  // accepts both forms

// The clock. Tests fix it with SetClock; SetClock({}) restores the real one.
QDateTime Now();
QDate Today();
void SetClock(std::function<QDateTime()> clock);

// A running total as a sum box keeps it: Val(NumText(sum + value)), the sum
// in its 15-significant-digit plain form after each addition, computed
// without making a text. Add each value with it and show NumText(total) once
// at the end: the same text as writing the box after every addition.
double AddRounded(double sum, double value);
