#include "platform/excel.h"

#include "platform/excel_cfb.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

constexpr int kMaxRecordData = 8224;  // bytes of data in one BIFF8 record
constexpr qint64 kRowsPerSheet = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxCellChars = 32767;
constexpr int kMaxSignificantDigits = 15;  // what a double (and Excel) keeps

enum RecordType : quint16 {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodepage = 0x0042,
  kWindow1 = 0x003D,
  kFont = 0x0031,
  kFormat = 0x041E,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kDimensions = 0x0200,
  kWindow2 = 0x023E,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
};

// Cell formats (XF indexes). 0..14 are the style XFs every workbook has.
constexpr quint16 kXfGeneral = 15;
constexpr quint16 kXfText = 16;      // "@"
constexpr quint16 kXfInteger = 17;   // "0"
constexpr quint16 kXfDecimals = 17;  // + n: "0.0…" with n decimals, n = 1..9
constexpr int kMaxFixedDecimals = 9;

constexpr quint16 kFmtInteger = 1;      // built in: "0"
constexpr quint16 kFmtTwoDecimals = 2;  // built in: "0.00"
constexpr quint16 kFmtText = 49;        // built in: "@"
constexpr quint16 kFirstCustomFmt = 164;

quint16 decimalsFormat(int n) {
  if (n == 2) return kFmtTwoDecimals;
  return quint16(kFirstCustomFmt + (n < 2 ? n - 1 : n - 2));
}

// A BIFF8 record stream under construction.
class Biff {
 public:
  QByteArray buf;

  void begin(quint16 type) {
    recStart_ = buf.size();
    u16(type);
    u16(0);
  }
  void end() {
    const qsizetype len = buf.size() - recStart_ - 4;
    Q_ASSERT(len <= kMaxRecordData);
    patch16(recStart_ + 2, quint16(len));
  }
  qsizetype recordStart() const { return recStart_; }
  int room() const { return kMaxRecordData - int(buf.size() - recStart_ - 4); }

  void u8(quint8 v) { buf.append(char(v)); }
  void u16(quint16 v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    buf.append(b, 2);
  }
  void u32(quint32 v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    buf.append(b, 4);
  }
  void f64(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = char((bits >> (8 * i)) & 0xFF);
    buf.append(b, 8);
  }
  // Characters [from, from + n) of s, one byte each (compressed) or UTF-16LE.
  void chars(QStringView s, int from, int n, bool compressed) {
    const char16_t* p = s.utf16() + from;
    const qsizetype at = buf.size();
    buf.resize(at + (compressed ? n : 2 * qsizetype(n)));
    char* out = buf.data() + at;
    if (compressed) {
      for (int i = 0; i < n; ++i) out[i] = char(p[i]);
    } else {
      for (int i = 0; i < n; ++i) {
        out[2 * i] = char(p[i] & 0xFF);
        out[2 * i + 1] = char(p[i] >> 8);
      }
    }
  }
  void patch16(qsizetype at, quint16 v) {
    buf[at] = char(v & 0xFF);
    buf[at + 1] = char(v >> 8);
  }
  void patch32(qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) buf[at + i] = char((v >> (8 * i)) & 0xFF);
  }

 private:
  qsizetype recStart_ = 0;
};

bool fitsOneByte(QStringView s) {
  for (QChar c : s)
    if (c.unicode() > 0xFF) return false;
  return true;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The value of the checked plain decimal s when it is a whole number of at
// most 2^53 over a power of ten of at most 10^22: both are doubles exactly,
// so their quotient is the correctly rounded value, as the general
// conversion gives it. False for other texts (then converted the long way).
bool exactQuotient(QStringView s, int intStart, int intLen, int fracStart, int fracLen, double* out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (fracLen > 22 || intLen + fracLen > 19) return false;
  quint64 m = 0;
  for (int k = 0; k < intLen; ++k) m = m * 10 + (s[intStart + k].unicode() - u'0');
  for (int k = 0; k < fracLen; ++k) m = m * 10 + (s[fracStart + k].unicode() - u'0');
  if (m > (quint64(1) << 53)) return false;
  const double v = double(m) / kPow10[fracLen];
  *out = s[0] == QLatin1Char('-') ? -v : v;
  return true;
}

// A number in plain decimal form: -?digits(.digits)?, without leading zeros
// in the integer part and with at most 15 significant digits, so that it
// reads back as the same text.
bool parsePlainDecimal(QStringView s, double* value, int* decimals) {
  const int n = int(s.size());
  int i = 0;
  if (i < n && s.at(i) == QLatin1Char('-')) ++i;
  const int intStart = i;
  while (i < n && isAsciiDigit(s.at(i))) ++i;
  const int intLen = i - intStart;
  if (intLen == 0) return false;
  if (intLen > 1 && s.at(intStart) == QLatin1Char('0')) return false;
  int fracStart = i, fracLen = 0;
  if (i < n && s.at(i) == QLatin1Char('.')) {
    fracStart = ++i;
    while (i < n && isAsciiDigit(s.at(i))) ++i;
    fracLen = i - fracStart;
    if (fracLen == 0) return false;
  }
  if (i != n) return false;

  // Significant digits: from the first non-zero digit to the last digit of
  // the integer part or the last non-zero decimal.
  int first = -1, last = -1;  // positions in the digit sequence
  int pos = 0;
  auto visit = [&](QChar c, bool fractional) {
    if (c != QLatin1Char('0')) {
      if (first < 0) first = pos;
      last = pos;
    } else if (!fractional && first >= 0) {
      last = pos;
    }
    ++pos;
  };
  for (int k = 0; k < intLen; ++k) visit(s.at(intStart + k), false);
  for (int k = 0; k < fracLen; ++k) visit(s.at(fracStart + k), true);
  if (first >= 0 && last - first + 1 > kMaxSignificantDigits) return false;

  double v = 0;
  if (!exactQuotient(s, intStart, intLen, fracStart, fracLen, &v)) {
    bool ok = false;
    v = s.toDouble(&ok);
    if (!ok) return false;
  }
  if (v == 0) v = 0;  // "-0" and "-0.00" as plain zero
  *value = v;
  *decimals = fracLen;
  return true;
}


void writeBof(Biff& b, quint16 kind) {
  b.begin(kBof);
  b.u16(0x0600);  // BIFF8
  b.u16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
  b.u16(0x0DBB);  // build
  b.u16(0x07CC);  // year
  b.u32(0x00000041);
  b.u32(0x00000006);
  b.end();
}

void writeEof(Biff& b) {
  b.begin(kEof);
  b.end();
}

void writeFont(Biff& b) {
  static const QString kName = QStringLiteral("宋体");
  b.begin(kFont);
  b.u16(240);     // 12 points, in twips
  b.u16(0);       // not italic, not struck out
  b.u16(0x7FFF);  // automatic colour
  b.u16(400);     // normal weight
  b.u16(0);       // no super-/subscript
  b.u8(0);        // no underline
  b.u8(0);        // family
  b.u8(134);      // GB2312 character set
  b.u8(0);
  b.u8(quint8(kName.size()));
  b.u8(1);  // UTF-16
  b.chars(kName, 0, int(kName.size()), false);
  b.end();
}

void writeFormat(Biff& b, quint16 index, const QString& code) {
  b.begin(kFormat);
  b.u16(index);
  b.u16(quint16(code.size()));
  b.u8(0);
  b.chars(code, 0, int(code.size()), true);
  b.end();
}

void writeXf(Biff& b, quint16 format, bool style, quint8 usedAttributes) {
  b.begin(kXf);
  b.u16(0);  // font 0
  b.u16(format);
  b.u16(style ? 0xFFF5 : 0x0001);  // locked; style XF without parent / cell XF of style 0
  b.u8(0x20);                      // general horizontal, bottom aligned
  b.u8(0);                         // no rotation
  b.u8(0);                         // no indent
  b.u8(usedAttributes);
  b.u32(0);  // no borders
  b.u32(0);
  b.u16(0x20C0);  // pattern colours: window text on window background
  b.end();
}

// Writes the shared-string table: SST and as many CONTINUE records as the
// strings need, then EXTSST. A string's header (character count and option
// byte) never splits; its characters may, and each CONTINUE that carries on
// a string starts with that string's option byte again.
void writeSst(Biff& b, const std::vector<QStringView>& strings, quint32 totalRefs) {
  const quint32 unique = quint32(strings.size());
  const quint32 perBucket = std::max<quint32>(8, unique / 128 + 1);
  struct Bucket {
    quint32 streamPos;
    quint16 recordOffset;
  };
  std::vector<Bucket> buckets;

  b.begin(kSst);
  b.u32(totalRefs);
  b.u32(unique);
  auto startContinue = [&] {
    b.end();
    b.begin(kContinue);
  };
  for (quint32 i = 0; i < unique; ++i) {
    const QStringView s = strings[i];
    const int len = int(s.size());
    const bool compressed = fitsOneByte(s);
    const int charSize = compressed ? 1 : 2;
    const quint8 options = compressed ? 0x00 : 0x01;
    const int firstUnits = len > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate() ? 2 : 1;
    if (b.room() < 3 + firstUnits * charSize) startContinue();
    if (i % perBucket == 0)
      buckets.push_back({quint32(b.buf.size()), quint16(b.buf.size() - b.recordStart())});
    b.u16(quint16(len));
    b.u8(options);
    int pos = 0;
    while (pos < len) {
      int n = std::min(len - pos, b.room() / charSize);
      // Keep surrogate pairs together: readers decode each piece apart.
      if (n > 0 && pos + n < len && s.at(pos + n - 1).isHighSurrogate() && s.at(pos + n).isLowSurrogate())
        --n;
      if (n == 0) {
        startContinue();
        b.u8(options);
        continue;
      }
      b.chars(s, pos, n, compressed);
      pos += n;
    }
  }
  b.end();

  b.begin(kExtSst);
  b.u16(quint16(perBucket));
  for (const Bucket& k : buckets) {
    b.u32(k.streamPos);
    b.u16(k.recordOffset);
    b.u16(0);
  }
  b.end();
}

QString tooManyColumnsMessage() {
  return QStringLiteral("表格超过%1列，无法保存为Excel 97文件").arg(kMaxColumns);
}

// A cell record: LABELSST (text) or NUMBER, appended in one piece.
void appendCell(QByteArray& out, quint16 row, quint16 col, quint16 xf, bool text, quint32 sst, double number) {
  char r[4 + 6 + 8];
  auto put16 = [&](int at, quint16 v) {
    r[at] = char(v & 0xFF);
    r[at + 1] = char(v >> 8);
  };
  put16(0, text ? kLabelSst : kNumber);
  put16(2, text ? 10 : 14);
  put16(4, row);
  put16(6, col);
  put16(8, xf);
  if (text) {
    for (int i = 0; i < 4; ++i) r[10 + i] = char((sst >> (8 * i)) & 0xFF);
    out.append(r, 14);
  } else {
    quint64 bits;
    std::memcpy(&bits, &number, 8);
    for (int i = 0; i < 8; ++i) r[10 + i] = char((bits >> (8 * i)) & 0xFF);
    out.append(r, 18);
  }
}

// The shared strings met so far and their indexes, in the order first met.
// Open addressing over the strings' hashes: a string is compared only with
// those of the same hash, and the views point into the table's cells.
class StringIndex {
public:
  explicit StringIndex(size_t expected) {
    size_t n = 1024;
    while (n < expected * 2) n *= 2;
    slots_.assign(n, Slot{});
  }
  // The index of `s`, added as the next one when it is new.
  quint32 indexOf(QStringView s, bool* added) {
    const quint64 h = hash(s);
    size_t i = size_t(h) & (slots_.size() - 1);
    for (;;) {
      Slot& slot = slots_[i];
      if (slot.index == kEmpty) break;
      if (slot.hash == h && strings_[slot.index] == s) {
        *added = false;
        return slot.index;
      }
      i = (i + 1) & (slots_.size() - 1);
    }
    const quint32 index = quint32(strings_.size());
    slots_[i] = Slot{h, index};
    strings_.push_back(s);
    *added = true;
    if (strings_.size() * 2 > slots_.size()) grow();
    return index;
  }
  const std::vector<QStringView>& strings() const { return strings_; }

private:
  static constexpr quint32 kEmpty = 0xFFFFFFFF;
  struct Slot {
    quint64 hash = 0;
    quint32 index = kEmpty;
  };

  static quint64 hash(QStringView s) {
    constexpr quint64 kMul = 0x9E3779B97F4A7C15ULL;
    quint64 h = quint64(s.size()) * kMul;
    const char16_t* p = s.utf16();
    qsizetype n = s.size();
    for (; n >= 4; n -= 4, p += 4) {
      quint64 chunk;
      std::memcpy(&chunk, p, 8);
      h = (h ^ chunk) * kMul;
      h ^= h >> 29;
    }
    for (; n > 0; --n, ++p) {
      h = (h ^ *p) * kMul;
      h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= kMul;
    return h ^ (h >> 29);
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.index == kEmpty) continue;
      size_t i = size_t(slot.hash) & (slots_.size() - 1);
      while (slots_[i].index != kEmpty) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<QStringView> strings_;
};

// One worksheet's cell records and the block they cover.
struct SheetCells {
  QByteArray records;
  quint32 rowMin = 0xFFFFFFFF, rowMax = 0;
  quint16 colMin = 0xFFFF, colMax = 0;
  bool any = false;
};

// The workbook stream, or an empty array with *error set. The strings of the
// shared-string table stay views into the table's cells.
QByteArray buildWorkbook(const ExcelTable& table, const std::vector<ExcelColumn>& cols, QString* error) {
  const qint64 rowCount = qint64(table.rowCount());
  const qint64 sheetCount = std::max<qint64>(1, (rowCount + kRowsPerSheet - 1) / kRowsPerSheet);

  // The cell records of each sheet, in row order, and the shared strings
  // they use.
  std::vector<SheetCells> sheets(static_cast<size_t>(sheetCount));
  StringIndex stringIndex(size_t(std::min<qint64>(rowCount * 2, 1 << 22)));
  quint32 stringRefs = 0;
  qint64 textChars = 0;
  for (qint64 r = 0; r < rowCount; ++r) {
    SheetCells& sheet = sheets[size_t(r / kRowsPerSheet)];
    const quint16 sheetRow = quint16(r % kRowsPerSheet);
    const size_t width = table.colCount(size_t(r));
    for (size_t c = 0; c < width; ++c) {
      QStringView text = table.cell(size_t(r), c);
      if (text.isEmpty()) continue;
      if (c >= size_t(kMaxColumns)) {
        *error = tooManyColumnsMessage();
        return {};
      }
      quint16 xf = kXfGeneral;
      const bool textTyped = c < cols.size() && cols[c].textTyped;
      double value = 0;
      int decimals = 0;
      if (!textTyped && parsePlainDecimal(text, &value, &decimals)) {
        if (decimals == 0)
          xf = kXfInteger;
        else if (decimals <= kMaxFixedDecimals)
          xf = quint16(kXfDecimals + decimals);
        if (sheet.records.isEmpty()) sheet.records.reserve(qsizetype(std::min<qint64>(rowCount, kRowsPerSheet)) * qsizetype(width) * 16);
        appendCell(sheet.records, sheetRow, quint16(c), xf, false, 0, value);
      } else {
        if (textTyped) xf = kXfText;
        if (text.size() > kMaxCellChars) {
          int keep = kMaxCellChars;
          if (text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate()) --keep;
          text = text.first(keep);
        }
        bool added = false;
        const quint32 index = stringIndex.indexOf(text, &added);
        if (added) textChars += text.size();
        ++stringRefs;
        if (sheet.records.isEmpty()) sheet.records.reserve(qsizetype(std::min<qint64>(rowCount, kRowsPerSheet)) * qsizetype(width) * 16);
        appendCell(sheet.records, sheetRow, quint16(c), xf, true, index, 0);
      }
      sheet.any = true;
      sheet.rowMin = std::min<quint32>(sheet.rowMin, sheetRow);
      sheet.rowMax = std::max<quint32>(sheet.rowMax, sheetRow);
      sheet.colMin = std::min(sheet.colMin, quint16(c));
      sheet.colMax = std::max(sheet.colMax, quint16(c));
    }
  }

  const std::vector<QStringView>& strings = stringIndex.strings();
  qsizetype cellBytes = 0;
  for (const SheetCells& sh : sheets) cellBytes += sh.records.size();
  Biff b;
  b.buf.reserve(4096 + sheetCount * 128 + cellBytes + qsizetype(strings.size()) * 4 + textChars * 2 +
                (textChars * 2 / kMaxRecordData + 1) * 5 + qsizetype(strings.size() / 8 + 1) * 8);

  // Workbook globals.
  writeBof(b, 0x0005);
  b.begin(kCodepage);
  b.u16(1200);  // UTF-16
  b.end();
  b.begin(kWindow1);
  b.u16(0);
  b.u16(0);
  b.u16(0x25BC);
  b.u16(0x1572);
  b.u16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
  b.u16(0);       // active sheet
  b.u16(0);       // first visible tab
  b.u16(1);       // selected sheets
  b.u16(0x0258);  // tab bar width
  b.end();
  for (int i = 0; i < 5; ++i) writeFont(b);  // font 4 does not exist: indexes 0, 1, 2, 3, 5
  for (int n = 1; n <= kMaxFixedDecimals; ++n)
    if (n != 2) writeFormat(b, decimalsFormat(n), QStringLiteral("0.") + QString(n, QLatin1Char('0')));
  writeXf(b, 0, true, 0x00);
  for (int i = 1; i < 15; ++i) writeXf(b, 0, true, 0xF4);
  writeXf(b, 0, false, 0x00);                // 15 General
  writeXf(b, kFmtText, false, 0x04);         // 16 text
  writeXf(b, kFmtInteger, false, 0x04);      // 17 integer
  for (int n = 1; n <= kMaxFixedDecimals; ++n)  // 18.. decimals
    writeXf(b, decimalsFormat(n), false, 0x04);
  b.begin(kStyle);
  b.u16(0x8000);  // built-in style on XF 0
  b.u8(0);        // "Normal"
  b.u8(0xFF);
  b.end();

  std::vector<qsizetype> sheetPosFields;
  for (qint64 s = 0; s < sheetCount; ++s) {
    const QString name = QStringLiteral("Sheet%1").arg(s + 1);
    b.begin(kBoundSheet);
    sheetPosFields.push_back(b.buf.size());
    b.u32(0);  // stream position of the sheet's BOF, filled in below
    b.u16(0);  // visible worksheet
    b.u8(quint8(name.size()));
    b.u8(0);
    b.chars(name, 0, int(name.size()), true);
    b.end();
  }
  writeSst(b, strings, stringRefs);
  writeEof(b);

  // Worksheets.
  for (qint64 s = 0; s < sheetCount; ++s) {
    SheetCells& sheet = sheets[size_t(s)];
    b.patch32(sheetPosFields[size_t(s)], quint32(b.buf.size()));
    writeBof(b, 0x0010);

    b.begin(kDimensions);
    if (sheet.any) {
      b.u32(sheet.rowMin);
      b.u32(sheet.rowMax + 1);
      b.u16(sheet.colMin);
      b.u16(quint16(sheet.colMax + 1));
    } else {
      b.u32(0);
      b.u32(0);
      b.u16(0);
      b.u16(0);
    }
    b.u16(0);
    b.end();

    b.buf.append(sheet.records);
    sheet.records = QByteArray();

    b.begin(kWindow2);
    b.u16(s == 0 ? 0x06B6 : 0x00B6);  // grid lines, headers, zeros, outline; first sheet selected
    b.u16(0);                         // top row
    b.u16(0);                         // left column
    b.u16(0x40);                      // automatic grid line colour
    b.u16(0);
    b.u16(0);  // zoom in page break preview: default
    b.u16(0);  // zoom: default
    b.u32(0);
    b.end();
    writeEof(b);
  }
  return b.buf;
}

// The rows of cells[row][column].
class VectorTable : public ExcelTable {
public:
  explicit VectorTable(const std::vector<std::vector<QString>>& cells) : cells_(cells) {}
  size_t rowCount() const override { return cells_.size(); }
  size_t colCount(size_t row) const override { return cells_[row].size(); }
  QStringView cell(size_t row, size_t col) const override { return cells_[row][col]; }

private:
  const std::vector<std::vector<QString>>& cells_;
};

}  // namespace

bool SaveExcel97(const QString& path, const std::vector<std::vector<QString>>& cells,
                 const std::vector<ExcelColumn>& cols, QString* error) {
  return SaveExcel97(path, VectorTable(cells), cols, error);
}

bool SaveExcel97(const QString& path, const ExcelTable& table, const std::vector<ExcelColumn>& cols,
                 QString* error) {
  QString message;
  const QByteArray workbook = buildWorkbook(table, cols, &message);
  if (workbook.isEmpty()) {
    if (error) *error = message;
    return false;
  }
  // The Excel workbook class id on the root storage.
  cfb::ClassId excel;
  const unsigned char id[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  std::memcpy(excel.bytes, id, 16);
  qint64 padding = 0;
  const QByteArray head = cfb::SingleStreamFileHead(QStringLiteral("Workbook"), workbook.size(), excel, &padding);
  const QByteArray tail(qsizetype(padding), '\0');

  const QString shown = QDir::toNativeSeparators(path);
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = QStringLiteral("无法创建文件“%1”：%2").arg(shown, f.errorString());
    return false;
  }
  if (f.write(head) != head.size() || f.write(workbook) != workbook.size() || f.write(tail) != tail.size()) {
    const QString why = f.errorString();
    f.cancelWriting();
    if (error) *error = QStringLiteral("无法写入文件“%1”：%2").arg(shown, why);
    return false;
  }
  if (!f.commit()) {
    if (error) *error = QStringLiteral("无法保存文件“%1”：%2").arg(shown, f.errorString());
    return false;
  }
  return true;
}

}  // namespace plat
