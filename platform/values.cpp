#include "platform/values.h"

#include <QRegularExpression>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Result of scanning the number at the start of a text.
struct Scan {
  std::string number;  // the characters of the number, ASCII, sign included
  qsizetype end = 0;   // index just past the number (or past leading blanks)
  bool found = false;  // at least one mantissa digit was read
};

// Leading blanks, optional sign, digits, optional point and digits, and an
// optional exponent ("e" or "E", optional sign, at least one digit). An "e"
// that is not followed by a digit ends the number before the "e".
Scan scanNumber(const QString& text) {
  Scan s;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  s.end = i;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') s.number += '-';
    ++i;
  }
  bool digits = false;
  while (i < n && isAsciiDigit(text[i])) {
    s.number += char(text[i].unicode());
    ++i;
    digits = true;
  }
  if (i < n && text[i] == u'.') {
    s.number += '.';
    ++i;
    while (i < n && isAsciiDigit(text[i])) {
      s.number += char(text[i].unicode());
      ++i;
      digits = true;
    }
  }
  if (!digits) {
    s.number.clear();
    return s;
  }
  s.found = true;
  s.end = i;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    std::string exp = "e";
    if (j < n && (text[j] == u'+' || text[j] == u'-')) {
      exp += char(text[j].unicode());
      ++j;
    }
    bool expDigits = false;
    while (j < n && isAsciiDigit(text[j])) {
      exp += char(text[j].unicode());
      ++j;
      expDigits = true;
    }
    if (expDigits) {
      s.number += exp;
      s.end = j;
    }
  }
  return s;
}

// Converts a scanned number; false when it is beyond the range of a double.
// Numbers too small to represent read as 0.
bool convert(const std::string& number, double* out) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  double v = strtod_l(number.c_str(), nullptr, cLocale);
  if (!std::isfinite(v)) return false;
  *out = v + 0.0;  // no negative zero
  return true;
}

// The 15-significant-digit decimal form of a finite, non-zero |v|:
// digits d0..d14 and exponent e so that |v| ~ d0.d1d2... x 10^e.
struct Decimal15 {
  std::string digits;
  int exponent = 0;
};

Decimal15 decimal15(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                         std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  Decimal15 d;
  const auto e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.digits += s[i];
  d.exponent = std::atoi(s.c_str() + e + 1);
  return d;
}

// |v| rounded half away from zero to `decimals` places on its 15-digit
// form, as a whole number of units of 10^-decimals in decimal digits
// ("0" when it rounds to nothing).
std::string roundedUnits(double v, int decimals) {
  if (v == 0) return "0";
  const Decimal15 d = decimal15(v);
  const long keep = long(d.exponent) + decimals + 1;  // digits that stay
  const long total = long(d.digits.size());
  if (keep >= total) return d.digits + std::string(size_t(keep - total), '0');
  if (keep < 0) return "0";
  std::string units = d.digits.substr(0, size_t(keep));
  if (d.digits[size_t(keep)] >= '5') {
    long i = long(units.size()) - 1;
    while (i >= 0 && units[size_t(i)] == '9') units[size_t(i--)] = '0';
    if (i < 0)
      units.insert(units.begin(), '1');
    else
      ++units[size_t(i)];
  }
  const auto nz = units.find_first_not_of('0');
  return nz == std::string::npos ? "0" : units.substr(nz);
}

std::function<QDateTime()>& clockFunction() {
  static std::function<QDateTime()> f;
  return f;
}

}  // namespace

double Val(const QString& text) {
  // Blanks, tabs and line feeds are skipped wherever they stand, as if the
  // number had been typed without them ("1 0 0" is 100).
  QString packed;
  packed.reserve(text.size());
  for (const QChar c : text)
    if (!isBlank(c)) packed += c;
  const Scan s = scanNumber(packed);
  double v = 0;
  if (!s.found || !convert(s.number, &v)) return 0;
  return v;
}

bool IsNumericInput(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i == text.size()) return true;  // an empty box
  const Scan s = scanNumber(text);
  if (!s.found) return false;
  for (qsizetype j = s.end; j < text.size(); ++j)
    if (!isBlank(text[j])) return false;
  double v = 0;
  return convert(s.number, &v);
}

bool IsPlainDecimal(const QString& text) {
  bool signAllowed = true;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (ch.isSpace()) continue;
    if (signAllowed && (c == u'-' || c == u'+')) {
      signAllowed = false;
      continue;
    }
    signAllowed = false;
    if ((c >= u'0' && c <= u'9') || c == u'.') continue;
    return false;
  }
  return true;
}

namespace {

// NumText of a v that is a whole number of hundredths, thousandths ... up to
// millionths, m / 10^k (|m| < 10^14): that decimal has at most 15 digits and
// lies closer to v than any other 15-digit decimal, so it is v's 15-digit
// form. False for other numbers.
bool hundredthsText(double v, QString* out) {
  static constexpr double kScale[] = {1e2, 1e3, 1e4, 1e5, 1e6};
  for (int k = 2; k <= 6; ++k) {
    const double scale = kScale[k - 2];
    if (!(std::fabs(v) < 1e14 / scale)) return false;
    const long long m = std::llround(v * scale);
    if (double(m) / scale != v) continue;
    const long long units = static_cast<long long>(scale);
    char buf[32];
    const long long whole = (m < 0 ? -m : m) / units;
    long long frac = (m < 0 ? -m : m) % units;
    int len = 0;
    if (m < 0) buf[len++] = '-';
    len = int(std::to_chars(buf + len, buf + sizeof buf, whole).ptr - buf);
    if (frac) {
      int digits = k;
      while (frac % 10 == 0) {
        frac /= 10;
        --digits;
      }
      buf[len++] = '.';
      for (int i = digits - 1; i >= 0; --i) {
        buf[len + i] = char('0' + frac % 10);
        frac /= 10;
      }
      len += digits;
    }
    *out = QString::fromLatin1(buf, len);
    return true;
  }
  return false;
}

}  // namespace

QString NumText(double v) {
  if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
  QString quick;
  if (hundredthsText(v, &quick)) return quick;
  // The 15-digit decimal form d0.d1...d14e±x, written without allocating.
  char sci[32];
  const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 14);
  char digits[16];
  int n = 0;
  const char* p = sci;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[n++] = *p;
  long e = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
  while (n > 1 && digits[n - 1] == '0') --n;
  char out[400];  // exponents reach -324 and 308
  int len = 0;
  if (v < 0) out[len++] = '-';
  if (e < 0) {
    out[len++] = '0';
    out[len++] = '.';
    for (long i = 0; i < -e - 1; ++i) out[len++] = '0';
    for (int i = 0; i < n; ++i) out[len++] = digits[i];
  } else if (e + 1 >= n) {
    for (int i = 0; i < n; ++i) out[len++] = digits[i];
    for (long i = 0; i < e + 1 - n; ++i) out[len++] = '0';
  } else {
    for (int i = 0; i <= e; ++i) out[len++] = digits[i];
    out[len++] = '.';
    for (int i = int(e) + 1; i < n; ++i) out[len++] = digits[i];
  }
  return QString::fromLatin1(out, len);
}

QString FmtFixed(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(v)) v = 0;
  std::string units = roundedUnits(v, decimals);
  const bool negative = v < 0 && units != "0";
  if (units.size() < size_t(decimals) + 1)
    units.insert(0, size_t(decimals) + 1 - units.size(), '0');
  std::string out = negative ? "-" : "";
  out += units.substr(0, units.size() - size_t(decimals));
  if (decimals > 0) {
    out += '.';
    out += units.substr(units.size() - size_t(decimals));
  }
  return QString::fromLatin1(out.c_str());
}

QString Fmt2(double v) { return FmtFixed(v, 2); }
QString Fmt1(double v) { return FmtFixed(v, 1); }

double RoundHalfAway(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  const std::string units = roundedUnits(v, decimals);
  if (units == "0") return 0.0;
  std::string text = (v < 0 ? "-" : "") + units + "e" + std::to_string(-decimals);
  double r = 0;
  if (!convert(text, &r)) return v;
  return r;
}

double Money(double v) { return RoundHalfAway(v, 2); }

double Hundredths(double v) { return RoundHalfAway(v, 2); }

double Tenths(double v) { return RoundHalfAway(v, 1); }

bool IsStorableNumber(double v) { return std::isfinite(v) && std::fabs(v) < kStoredNumberLimit; }

namespace {
// The double nearest to the 15-significant-digit decimal form of v.
double fifteenDigits(double v) {
  if (!std::isfinite(v) || v == 0) return v;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  double out = v;
  std::from_chars(buf, r.ptr, out);
  return out;
}
}  // namespace

double RoundHalfEven(double v) { return std::nearbyint(fifteenDigits(v)) + 0.0; }

double RoundDown(double v) { return std::floor(fifteenDigits(v)) + 0.0; }

bool PrintFlag(const QString& text, bool* ok) {
  if (ok) *ok = true;
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  if (t.isEmpty() || !IsNumericInput(t)) {
    if (ok) *ok = false;
    return false;
  }
  return Val(t) != 0;
}

QString TrimBlanks(const QString& text) {
  const auto blank = [](QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
  };
  qsizetype start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.mid(start, end - start);
}

int CInt16(const QString& text, bool* ok) {
  if (ok) *ok = false;
  if (text.trimmed().isEmpty() || !IsNumericInput(text)) return 0;
  const double r = std::nearbyint(Val(text));  // ties to even
  if (r < -32768 || r > 32767) return 0;
  if (ok) *ok = true;
  return int(r);
}

QString DateText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DateTimeText(const QDateTime& dt) {
  return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

namespace {
// Year, month and day, optionally followed by hours, minutes and seconds.
// Separators "-" or "/" for the date; one-digit month, day and time parts
// are read as well, as older records may hold them.
bool parseParts(const QString& text, QDate* date, QTime* time) {
  static const QRegularExpression re(QStringLiteral(
      "^([0-9]{4})[-/]([0-9]{1,2})[-/]([0-9]{1,2})"
      "(?:(?:\\s+|T)([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return false;
  QTime t(0, 0, 0);
  if (m.hasCaptured(4)) {
    t = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
              m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    if (!t.isValid()) return false;
  }
  *date = d;
  *time = t;
  return true;
}
}  // namespace

QDate ParseDate(const QString& text) {
  QDate d;
  QTime t;
  return parseParts(text, &d, &t) ? d : QDate();
}

QDateTime ParseDateTime(const QString& text) {
  QDate d;
  QTime t;
  if (!parseParts(text, &d, &t)) return QDateTime();
  return QDateTime(d, t);
}

QDateTime Now() {
  if (clockFunction()) return clockFunction()();
  QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  now.setTime(QTime(t.hour(), t.minute(), t.second()));
  return now;
}

QDate Today() { return Now().date(); }

void SetClock(std::function<QDateTime()> clock) { clockFunction() = std::move(clock); }

double AddRounded(double sum, double value) {
  const double s = sum + value;
  if (!std::isfinite(s) || s == 0) return 0;  // NumText shows "0"
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, s, std::chars_format::scientific, 14);
  double out = 0;
  std::from_chars(buf, r.ptr, out);
  return out + 0.0;
}
