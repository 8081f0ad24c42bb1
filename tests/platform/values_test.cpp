/*
 * Exercises the number, text, rounding, date and clock helpers of platform/values.h with
 * table-driven cases, each failure message naming the input row. Val reads as much of a number as
 * it can, while IsNumericInput judges the whole text. NumText, Fmt1, Fmt2 and FmtFixed turn
 * doubles into text. RoundHalfAway, Money, Hundredths, Tenths, RoundHalfEven and RoundDown round
 * doubles, several of them on the 15-digit decimal form rather than the raw binary value. The date
 * texts and parsers are checked to round-trip, and SetClock swaps the source that Now and Today
 * read until it is given an empty function.
 */
#include "platform/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// One row pairs an input text with the number Val reads from it and whether IsNumericInput accepts
// the whole text. The two answers can differ: "12abc" reads as 12 but is refused.
struct ValCase {
  const char* text;
  double value;
  bool numeric;  // IsNumericInput
};

TEST(Values, ValAndNumericInput) {
  // Empty and blank text reads 0 and counts as numeric. A number followed by junk is read up to
  // the junk, and a dangling exponent ("2e", "2e+") keeps the mantissa. "1e400" overflows and
  // reads 0, while "1e-400" underflows to 0 and is accepted. Hex and full-width digits read 0.
  const ValCase cases[] = {
      {"", 0, true},
      {"   ", 0, true},
      {"12", 12, true},
      {"12abc", 12, false},
      {"  3.5", 3.5, true},
      {"3.5  ", 3.5, true},
      {"\t7", 7, true},
      {"-2", -2, true},
      {"+4", 4, true},
      {".5", 0.5, true},
      {"5.", 5, true},
      {"-.25", -0.25, true},
      {"abc", 0, false},
      {".", 0, false},
      {"-", 0, false},
      {"+.", 0, false},
      {"1e3", 1000, true},
      {"1.5E-2", 0.015, true},
      {"2e+2", 200, true},
      {"2e", 2, false},
      {"2e+", 2, false},
      {"2ex", 2, false},
      {"1.2.3", 1.2, false},
      // Blanks, tabs and line feeds inside the number are skipped by the
      // reading; the whole-text check still refuses them.
      {"1 2", 12, false},
      {"1 0 0", 100, false},
      {"1 2.5", 12.5, false},
      {"1\t2\n3", 123, false},
      {"- 1 . 5", -1.5, false},
      {"1 e 3", 1000, false},
      {" 12 \r\n", 12, true},
      {"1 2abc 3", 12, false},
      {"--1", 0, false},
      {"1,000", 1, false},
      {"0x10", 0, false},
      {"00012", 12, true},
      {"1e400", 0, false},
      {"1e-400", 0, true},
      {"１２", 0, false},  // full-width digits are not read
      {"12元", 12, false},
  };
  for (const auto& c : cases) {
    // fromUtf8 is used so the multibyte rows reach both functions as characters rather than as
    // separate bytes.
    const QString text = QString::fromUtf8(c.text);
    // EXPECT_DOUBLE_EQ allows four units in the last place, so a row like "1.5E-2" passes against
    // the literal 0.015 even if the parse lands on a neighbouring double.
    EXPECT_DOUBLE_EQ(Val(text), c.value) << c.text;
    EXPECT_EQ(IsNumericInput(text), c.numeric) << c.text;
  }
}

// signbit is needed here because -0.0 == 0.0 compares equal, so an equality check alone would
// accept a negative zero.
TEST(Values, ValNeverGivesNegativeZero) {
  EXPECT_FALSE(std::signbit(Val("-0")));
  EXPECT_FALSE(std::signbit(Val("-0.000")));
}

TEST(Values, NumText) {
  struct Case {
    double v;
    const char* text;
  } const cases[] = {
      {0.1 + 0.2, "0.3"},
      {1000, "1000"},
      {1e20, "100000000000000000000"},
      {-0.0, "0"},
      {0, "0"},
      {-12.5, "-12.5"},
      {123.456, "123.456"},
      {0.000012, "0.000012"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345678.0, "123456789012346000"},
      {1 - 1e-16, "1"},  // 0.99999999999999989 rounds up to 15 digits
      {1e-7, "0.0000001"},
      {100.1 - 100, "0.0999999999999943"},  // no exponent form
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumText(c.v), QString::fromLatin1(c.text)) << c.text;
}

// Whole numbers of hundredths up to millionths show as that decimal, the
// same as any other number's 15-digit form.
TEST(Values, NumTextOfShortDecimals) {
  // Numerators of up to 14 digits, each divided below by 10^k for k from 2 to 6.
  const long long wholes[] = {1, 5, 10, 12, 99, 101, 12345, 999999, 1000001, 123456789, 99999999999999};
  for (int k = 2; k <= 6; ++k) {
    double scale = 1;
    // scale is built by repeated multiplication by 10, which is exact for these powers, so only
    // the division below is inexact.
    for (int i = 0; i < k; ++i) scale *= 10;
    for (long long m : wholes) {
      // Keeps m to at most 14 digits, so m / 10^k never needs more than the 15 significant digits
      // NumText shows.
      if (double(m) >= 1e14) continue;
      for (long long sm : {m, -m}) {
        // The decimal sm / 10^k written out, trailing zeros dropped.
        std::string digits = std::to_string(m);
        // Pads with zeros so at least one digit stays before the point. For example, m = 5 and k =
        // 3 gives "0005", which splits into "0" and "005" and becomes "0.005".
        if (digits.size() <= size_t(k)) digits.insert(0, size_t(k) + 1 - digits.size(), '0');
        // Splits off the last k digits as the fraction. For example, m = 12345 and k = 2 gives
        // "123" and "45", and m = 10 with k = 2 gives "0" and "10", which trims to "0.1".
        std::string text = digits.substr(0, digits.size() - size_t(k));
        std::string frac = digits.substr(digits.size() - size_t(k));
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        if (!frac.empty()) text += "." + frac;
        if (sm < 0) text.insert(0, "-");
        // The quotient is only the nearest double to the decimal, yet NumText must still print the
        // decimal exactly.
        const double v = double(sm) / scale;
        EXPECT_EQ(NumText(v), QString::fromStdString(text)) << text;
      }
    }
  }
  // Spot checks at the edges. The double of 2.675 lies just below 2.675, yet it shows as written.
  EXPECT_EQ(NumText(0.0015), "0.0015");
  EXPECT_EQ(NumText(1e-7 * 3), "0.0000003");
  EXPECT_EQ(NumText(2.675), "2.675");
}

// Fmt2 and Fmt1 round half away from zero on the decimal value, so 1.005 gives "1.01" even though
// its double lies below the half. A negative value that rounds to zero shows without a minus sign
// ("0.00"). A carry can add an integer digit, as 9.995 → "10.00" and 99.95 → "100.0".
TEST(Values, FixedFormats) {
  struct Case {
    double v;
    const char* f2;
    const char* f1;
  } const cases[] = {
      {2.625, "2.63", "2.6"},
      {1.005, "1.01", "1.0"},  // 1.00499999999999989... in binary
      {-0.001, "0.00", "0.0"},
      {-0.004, "0.00", "0.0"},
      {-0.005, "-0.01", "0.0"},
      {-0.05, "-0.05", "-0.1"},
      {-2.625, "-2.63", "-2.6"},
      {0, "0.00", "0.0"},
      {-0.0, "0.00", "0.0"},
      {1234.5, "1234.50", "1234.5"},
      {0.995, "1.00", "1.0"},
      {9.995, "10.00", "10.0"},
      {99.95, "99.95", "100.0"},
      {0.1 + 0.2, "0.30", "0.3"},
      {0.45, "0.45", "0.5"},
      {1e20, "100000000000000000000.00", "100000000000000000000.0"},
      {0.004, "0.00", "0.0"},
      {0.0049999, "0.00", "0.0"},
      {0.00999, "0.01", "0.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fmt2(c.v), QString::fromLatin1(c.f2)) << c.v;
    EXPECT_EQ(Fmt1(c.v), QString::fromLatin1(c.f1)) << c.v;
  }
  // With 0 decimals no point is shown, and ties go away from zero for both signs.
  EXPECT_EQ(FmtFixed(2.5, 0), "3");
  EXPECT_EQ(FmtFixed(-2.5, 0), "-3");
  EXPECT_EQ(FmtFixed(1.23456, 3), "1.235");
}

// Negative decimals round to tens, so 125 at -1 gives 130. Ties go away from zero on the decimal
// value, as with 1.005 at 2 → 1.01.
TEST(Values, RoundHalfAway) {
  struct Case {
    double v;
    int decimals;
    double r;
  } const cases[] = {
      {2.625, 2, 2.63}, {1.005, 2, 1.01},  {-1.005, 2, -1.01}, {2.5, 0, 3},
      {-2.5, 0, -3},    {0.125, 2, 0.13},  {1.04999, 1, 1.0},  {125, -1, 130},
      {0.3, 2, 0.3},    {-0.001, 2, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundHalfAway(c.v, c.decimals), c.r) << c.v;
  // A negative value that rounds to zero must come back as +0, not -0.
  EXPECT_FALSE(std::signbit(RoundHalfAway(-0.001, 2)));
}

// An amount is rounded to the cent once, and only sizes below 1e13 are stored.
TEST(Values, MoneyAndStorableSizes) {
  // Each amount is rounded half away from zero to the cent: 100.005 → 100.01 and -0.005 → -0.01.
  const struct { double in, out; } cents[] = {
      {100.005, 100.01}, {4.995, 5}, {10.125, 10.13}, {199.995, 200}, {-0.005, -0.01}, {2.5, 2.5}, {0, 0}};
  // EXPECT_EQ demands the very same double as the literal, not one merely close to it.
  for (const auto& c : cents) EXPECT_EQ(Money(c.in), c.out) << c.in;
  // The storable range is magnitudes below 1e13: 9999999999999.99 passes and 1e13 itself does not.
  // Infinity and NaN are refused too.
  EXPECT_TRUE(IsStorableNumber(9999999999999.99));
  EXPECT_TRUE(IsStorableNumber(-9999999999999.99));
  EXPECT_FALSE(IsStorableNumber(1e13));
  EXPECT_FALSE(IsStorableNumber(-1e308));
  EXPECT_FALSE(IsStorableNumber(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(IsStorableNumber(std::nan("")));
}

// Points and quantities are rounded to the hundredth once, half away from
// zero on the 15-digit decimal form, at the half-cent edges where the double
// itself lies just below or above the half.
TEST(Values, HundredthsAtTheHalfCentEdges) {
  // Each row is checked with exact equality. The sum 1.005 + 1.005 is included because its
  // 15-digit form is 2.01000000000000.
  const struct {
    double in, out;
  } cases[] = {
      {1.005, 1.01},   {2.675, 2.68},   {-1.005, -1.01},     {0.125, 0.13},       {-0.125, -0.13},
      {1.015, 1.02},   {8.995, 9},      {0.005, 0.01},       {-0.005, -0.01},     {1.0049, 1},
      {2.5, 2.5},      {0, 0},          {12.015, 12.02},     {1.005 + 1.005, 2.01}, {98.995, 99},
      {1234567890.125, 1234567890.13}, {-2.675, -2.68},
  };
  for (const auto& c : cases) EXPECT_EQ(Hundredths(c.in), c.out) << c.in;
  // -0.004 rounds to a positive zero. Infinity and NaN pass through unchanged rather than being
  // clamped.
  EXPECT_FALSE(std::signbit(Hundredths(-0.004)));
  EXPECT_TRUE(std::isinf(Hundredths(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Hundredths(std::nan(""))));
}

// Count uses are rounded to the tenth once, half away from zero on the
// 15-digit decimal form, at the half-tenth edges where the double itself
// lies just below (0.15, 0.35, 8.95) or above the half, and on worked-out
// figures such as 0.6 - 0.05, whose double lies below 0.55.
TEST(Values, TenthsAtTheHalfTenthEdges) {
  // 0.6 - 0.05 is 0.5499999999999999 as a double, but its 15-digit form 0.550000000000000 is a
  // half, so it rounds to 0.6, and its negation rounds to -0.6.
  const struct {
    double in, out;
  } cases[] = {
      {0.05, 0.1},      {0.15, 0.2},     {0.25, 0.3},       {0.35, 0.4},     {1.45, 1.5},
      {2.25, 2.3},      {8.95, 9},       {-0.15, -0.2},     {-1.25, -1.3},   {-0.05, -0.1},
      {1.234, 1.2},     {1.016, 1},      {1.0499, 1},       {0.001, 0},      {2.2, 2.2},
      {1.2 + 1.0, 2.2}, {0.1 + 0.2, 0.3}, {2.25 - 1, 1.3},  {0, 0},          {1234567890.45, 1234567890.5},
      {0.6 - 0.05, 0.6}, {0.7 - 0.45, 0.3}, {0.3 - 0.25, 0.1}, {1.2 - 0.65, 0.6}, {-(0.6 - 0.05), -0.6},
  };
  for (const auto& c : cases) EXPECT_EQ(Tenths(c.in), c.out) << c.in;
  // As with Hundredths, a value that rounds to zero is +0, and infinity and NaN pass through.
  EXPECT_FALSE(std::signbit(Tenths(-0.04)));
  EXPECT_TRUE(std::isinf(Tenths(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Tenths(std::nan(""))));
}

TEST(Values, TillRoundingModes) {
  struct Case {
    double v;
    double halfEven;
    double down;
  };
  const Case cases[] = {
      {2.5, 2, 2},     {3.5, 4, 3},      {8.712, 9, 8},   {8.9, 9, 8},     {-0.5, 0, -1},
      {17.424, 17, 17}, {-2.5, -2, -3},  {0, 0, 0},       {7, 7, 7},
      // Sums whose double lies just off the decimal: 0.1 * 3 * 10 is 3.0000000000000004,
      // 1.15 * 100 is 114.99999999999999.
      {0.1 * 3 * 10, 3, 3}, {1.15 * 100, 115, 115}, {0.5 + 1e-16, 0, 0},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE attaches the value to both expectations in the loop body.
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RoundHalfEven(c.v), c.halfEven);
    EXPECT_EQ(RoundDown(c.v), c.down);
  }
  // A small negative value rounds to a positive zero.
  EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4)));
}

// Any number other than zero is true (2, -1, 0.5), and "True" and "False" are read in any letter
// case. Surrounding blanks are allowed. Empty text, "yes" and "1x" are refused: ok becomes false
// and the flag false.
TEST(Values, PrintFlag) {
  struct Case {
    const char* text;
    bool flag;
    bool ok;
  } const cases[] = {
      {"1", true, true},      {"0", false, true},    {"", false, false},    {"True", true, true},
      {"true", true, true},   {"TRUE", true, true},  {"False", false, true}, {"-1", true, true},
      {"0.0", false, true},   {"2", true, true},     {" 1 ", true, true},   {"abc", false, false},
      {"1x", false, false},   {"yes", false, false}, {"0.5", true, true},
  };
  for (const auto& c : cases) {
    // ok starts as the opposite of the expected answer, which proves the function writes ok on
    // both paths.
    bool ok = !c.ok;
    EXPECT_EQ(PrintFlag(QString::fromLatin1(c.text), &ok), c.flag) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

// CInt16 rounds ties to even (12.5 → 12, 13.5 → 14) and checks the range -32768..32767 after
// rounding. So 32767.5 becomes 32768 and is refused, while -32768.5 becomes -32768 and is
// accepted. Any refusal returns 0 and sets ok false.
TEST(Values, CInt16) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } const cases[] = {
      {"12", true, 12},         {"12.5", true, 12},       {"13.5", true, 14},
      {"-12.5", true, -12},     {"-13.5", true, -14},     {"12.4", true, 12},
      {"12.6", true, 13},       {"32767", true, 32767},   {"-32768", true, -32768},
      {"32767.5", false, 0},    {"32768", false, 0},      {"-32768.5", true, -32768},
      {"-32769", false, 0},     {"", false, 0},           {"  ", false, 0},
      {"abc", false, 0},        {"12abc", false, 0},      {" 300 ", true, 300},
      {"1e3", true, 1000},      {"1e400", false, 0},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(CInt16(QString::fromLatin1(c.text), &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  // The call without an ok pointer still returns the value.
  EXPECT_EQ(CInt16("7"), 7);  // ok is optional
}

// Dates are written zero-padded as yyyy-MM-dd, with HH:mm:ss appended for a date-time. An invalid
// value gives empty text.
TEST(Values, DateTexts) {
  EXPECT_EQ(DateText(QDate(2024, 3, 5)), "2024-03-05");
  EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), "2024-03-05 07:08:09");
  EXPECT_EQ(DateText(QDate()), "");
  EXPECT_EQ(DateTimeText(QDateTime()), "");
}

// Dashes or slashes are accepted, as are unpadded numbers, an optional time with or without
// seconds, and surrounding blanks. Impossible dates, hour 24, trailing junk, empty text and
// day-first order are refused. ParseDate takes the date part of a text that also has a time, and a
// date alone parses as midnight.
TEST(Values, ParseDateAndDateTime) {
  struct Case {
    const char* text;
    QDate date;   // invalid when the text is refused
    QTime time;
  } const cases[] = {
      {"2024-03-05", QDate(2024, 3, 5), QTime(0, 0)},
      {"2024-03-05 07:08:09", QDate(2024, 3, 5), QTime(7, 8, 9)},
      {"  2024-03-05 23:59:59 ", QDate(2024, 3, 5), QTime(23, 59, 59)},
      {"2024-3-5 7:08:09", QDate(2024, 3, 5), QTime(7, 8, 9)},
      {"2024/03/05", QDate(2024, 3, 5), QTime(0, 0)},
      {"2024-03-05 07:08", QDate(2024, 3, 5), QTime(7, 8)},
      {"2024-02-29", QDate(2024, 2, 29), QTime(0, 0)},
      {"2023-02-29", QDate(), QTime()},
      {"2024-13-01", QDate(), QTime()},
      {"2024-03-05 24:00:00", QDate(), QTime()},
      {"2024-03-05x", QDate(), QTime()},
      {"", QDate(), QTime()},
      {"05/03/2024", QDate(), QTime()},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(ParseDate(text), c.date) << c.text;
    const QDateTime dt = ParseDateTime(text);
    // The date-time must be valid exactly when the date is; its parts are compared only in that
    // case.
    EXPECT_EQ(dt.isValid(), c.date.isValid()) << c.text;
    if (c.date.isValid()) {
      EXPECT_EQ(dt.date(), c.date) << c.text;
      EXPECT_EQ(dt.time(), c.time) << c.text;
    }
  }
  // The stored forms read back as written.
  const QDateTime dt(QDate(2023, 12, 31), QTime(23, 59, 58));
  // Writing and reading back must give the same value, second for second.
  EXPECT_EQ(ParseDateTime(DateTimeText(dt)), dt);
  EXPECT_EQ(ParseDate(DateText(dt.date())), dt.date());
}

TEST(Values, InjectableClock) {
  const QDateTime fixed(QDate(2020, 1, 2), QTime(3, 4, 5));
  // SetClock takes no object, so the clock it sets is shared state that Now and Today read until
  // it is reset.
  SetClock([fixed] { return fixed; });
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Today(), QDate(2020, 1, 2));
  // An empty function restores the system clock. Without this line, everything run afterwards
  // would see the fixed time.
  SetClock({});
  const QDateTime real = QDateTime::currentDateTime();
  // The two reads can fall in different seconds, so a few seconds' slack is allowed.
  EXPECT_LE(std::llabs(Now().secsTo(real)), 5);
  // Now drops milliseconds, so its time always carries 0 ms.
  EXPECT_EQ(Now().time().msec(), 0);
}

}  // namespace
