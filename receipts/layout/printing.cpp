/*
 * Prints one receipt copy from a ReceiptDef. PrintReceipt sets up the printer and reads the
 * company data from dwxx.ini in the order the definition asks for. It then selects the layout
 * file, so that each entry's flag and positions are read from it. Run walks the entries once,
 * keeping the last caption position, the font size and the column x positions set by column
 * headers; the goods rows and the separators reuse these. Any error is thrown as ReceiptError,
 * which cancels the document and ends in a message box.
 */
#include "receipts/layout/printing.h"

#include <QFileInfo>

#include <array>
#include <exception>

#include "frame/ini.h"
#include "frame/paths.h"
#include "platform/values.h"
#include "platform/ui.h"

namespace receipts {

namespace {

// Each row steps 5 units down, and a separator sits 2 units below the y it follows; the units are
// those of the scale mode set in setUpPrinter.
constexpr int kRowStep = 5;
constexpr int kSeparatorGap = 2;
constexpr int kMaxColumns = 8;
const QString kSeparatorText(30, u'-');

// The positions and size one printed entry reads from its section.
struct LayoutItem {
  qint16 bt_x = 0, bt_y = 0, fontsize = 0, nr_x = 0, nr_y = 0;
};

[[noreturn]] void fail(const QString& description) { throw ReceiptError{description}; }

// Positions are kept in 16 bits. Example: 32760 + 10 gives 32770, which is out of range, so the
// print fails with a message naming both numbers.
qint16 add16(int a, int b) {
  const int r = a + b;
  if (r < -32768 || r > 32767)
    fail(QStringLiteral("打印位置超出范围（%1 + %2），请检查打印格式设置").arg(a).arg(b));
  return qint16(r);
}

bool hasValuePosition(const Entry& e) {
  return e.kind == EntryKind::Item || (e.kind == EntryKind::CaptionOnly && e.valuePosition);
}

// One copy being printed: the layout file is the current INI file.
class Run {
public:
  Run(const ReceiptDef& def, const CompanyData& company, plat::Printer& printer)
      : def_(def), company_(company), p_(printer) {
    columnX_.fill(0);
  }

  void entry(const Entry& e) {
    switch (e.kind) {
      case EntryKind::GoodsRows: rows(e); return;
      case EntryKind::Separator: separator(e); return;
      default: break;
    }
    // GoodsRows and Separator entries have no [chose] flag; every other kind is skipped when its
    // flag is off.
    if (!flag(e)) return;

    LayoutItem it;
    it.bt_x = position(e.key, QStringLiteral("bt_x"));
    it.bt_y = position(e.key, QStringLiteral("bt_y"));
    it.fontsize = position(e.key, QStringLiteral("fontsize"));
    // Only Items, and CaptionOnly entries that ask for it, read nr_x and nr_y, so other sections
    // need no value position.
    if (hasValuePosition(e)) {
      it.nr_x = position(e.key, QStringLiteral("nr_x"));
      it.nr_y = position(e.key, QStringLiteral("nr_y"));
    }

    // shift_ is 0 until the goods rows print, then it is the y of the last row. Example: an entry
    // with bt_y 10, after rows ending at 55, prints at 65.
    place(it.bt_x, add16(it.bt_y, shift_), it.fontsize);
    print(captionText(e), def_.textEnd);
    if (e.kind == EntryKind::Item) {
      place(it.nr_x, add16(it.nr_y, shift_), it.fontsize);
      print(e.value ? e.value(company_) : QString(), def_.textEnd);
    } else if (hasValuePosition(e)) {
      place(it.nr_x, add16(it.nr_y, shift_), it.fontsize);
      // A caption-only entry with a value position prints an empty value at that position.
      print(QString(), plat::LineEnd::Break);
    }

    // Only entries before the rows move the running position, so the rows start below the last
    // caption printed before them, and captionY_ keeps the row y afterwards.
    if (!afterRows_) {
      lastX_ = it.bt_x;
      captionY_ = it.bt_y;
      lastSize_ = it.fontsize;
    }
    if (e.kind == EntryKind::ColumnHeader && e.column >= 0 && e.column < kMaxColumns)
      columnX_[size_t(e.column)] = it.bt_x;
  }

private:
  QString captionText(const Entry& e) const {
    switch (e.kind) {
      case EntryKind::Heading: return company_.dwmc;
      case EntryKind::CustomLine: return company_.customLines.value(e.key);
      default: return e.caption;
    }
  }

  bool flag(const Entry& e) const {
    const QString text = ReadIni(QStringLiteral("chose"), e.key, kLayoutBuffer);
    if (e.flagTest == FlagTest::Numeric) return Val(text) != 0;
    bool converts = false;
    const bool value = PrintFlag(text, &converts);
    // Word-style flags must convert. An empty flag is reported as not set, or the whole file as
    // missing; any other text that does not convert is reported as invalid.
    if (!converts) {
      if (text.trimmed().isEmpty()) {
        failWhenMissing(e.key);
        fail(QStringLiteral("打印格式 %1 中没有设置“%2”是否打印").arg(def_.layoutFile, e.key));
      }
      fail(QStringLiteral("打印格式 %1 中“%2”的打印标志“%3”无效").arg(def_.layoutFile, e.key, text));
    }
    return value;
  }

  // A key that reads empty because the whole layout file is not there: the
  // file is reported as missing (ticking a flag in an editor would only make
  // a file holding that one entry).
  void failWhenMissing(const QString& key) const {
    if (!QFileInfo::exists(LayoutPath(def_.layoutFile)))
      fail(QStringLiteral("打印格式 %1 不存在（“%2”）").arg(def_.layoutFile, key));
  }

  qint16 position(const QString& section, const QString& key) const {
    const QString text = ReadIni(section, key, kLayoutBuffer);
    bool ok = false;
    const int v = CInt16(text, &ok);
    // An empty position and one that does not convert fail in the same two ways as flags.
    if (!ok) {
      if (text.trimmed().isEmpty()) {
        failWhenMissing(section);
        fail(QStringLiteral("打印格式 %1 中“%2”的 %3 没有设置").arg(def_.layoutFile, section, key));
      }
      fail(QStringLiteral("打印格式 %1 中“%2”的 %3 值“%4”不是有效的整数")
               .arg(def_.layoutFile, section, key, text));
    }
    return qint16(v);
  }

  void place(qint16 x, qint16 y, qint16 size) {
    p_.setCurrentX(double(x));
    p_.setCurrentY(double(y));
    if (!p_.setFontSize(double(size))) fail(p_.LastError());
  }

  void print(const QString& text, plat::LineEnd end) {
    if (!p_.Print(text, end)) fail(p_.LastError());
  }

  void rows(const Entry& e) {
    // A missing row source counts as 0 rows, and rows 1 to count-1 print. Example: 4 rows with
    // captionY_ 40 land at 45, 50 and 55, and shift_ becomes 55. With 0 rows, n is -1, nothing
    // prints, and shift_ still takes captionY_.
    const int count = e.goods.rows ? e.goods.rows() : 0;
    const qint16 n = add16(count, -1);
    // A row font size of 0 or less takes the size of the last entry before the rows.
    const qint16 size = e.rowFontSize > 0 ? qint16(e.rowFontSize) : lastSize_;
    for (int i = 1; i <= n; ++i) {
      captionY_ = add16(captionY_, kRowStep);
      for (int c = 0; c < e.gridColumns.size() && c < kMaxColumns; ++c) {
        // A column with no header prints at x 0, the value columnX_ was filled with.
        place(columnX_[size_t(c)], captionY_, size);
        print(e.goods.cell ? e.goods.cell(i, e.gridColumns[c]) : QString(), plat::LineEnd::Break);
      }
    }
    shift_ = captionY_;
    afterRows_ = true;
  }

  void separator(const Entry& e) {
    // A separator without a valid column goes under the last caption's x, 2 units below captionY_;
    // after the rows, captionY_ is the last row's y.
    const qint16 x =
        (e.column >= 0 && e.column < kMaxColumns) ? columnX_[size_t(e.column)] : lastX_;
    place(x, add16(captionY_, kSeparatorGap), lastSize_);
    print(e.caption.isEmpty() ? kSeparatorText : e.caption, def_.textEnd);
  }

  const ReceiptDef& def_;
  const CompanyData& company_;
  plat::Printer& p_;
  qint16 lastX_ = 0;
  qint16 captionY_ = 0;  // the caption y before the rows, the row y after
  qint16 lastSize_ = 0;
  qint16 shift_ = 0;
  bool afterRows_ = false;
  std::array<qint16, kMaxColumns> columnX_;
};

void setUpPrinter(const ReceiptDef& def, plat::Printer& p) {
  if (def.printQuality) p.setPrintQuality(*def.printQuality);
  // The further device setting of the classic set-up is the copy count 1:
  // every job of this printer is one copy, so there is nothing to set.
  if (!p.setScaleMode(plat::kScaleMillimetre)) fail(p.LastError());
}

CompanyData readCompany(const ReceiptDef& def) {
  SelectIniFile(CompanyDataPath());
  CompanyData c;
  c.dwmc = ReadIni(QStringLiteral("dwxx"), QStringLiteral("dwmc"), kCompanyBuffer);
  c.dz = ReadIni(QStringLiteral("dwxx"), QStringLiteral("dz"), kCompanyBuffer);
  c.dh = ReadIni(QStringLiteral("dwxx"), QStringLiteral("dh"), kCompanyBuffer);
  c.wz = ReadIni(QStringLiteral("dwxx"), QStringLiteral("wz"), kCompanyBuffer);
  // Each distinct custom key is read once, however many entries use it.
  for (const Entry& e : def.entries)
    if (e.kind == EntryKind::CustomLine && !c.customLines.contains(e.key))
      c.customLines.insert(e.key, ReadIni(QStringLiteral("dwxx"), e.key, kCompanyBuffer));
  return c;
}

}  // namespace

Entry Heading(FlagTest test) {
  return {.kind = EntryKind::Heading, .key = QStringLiteral("标题"), .flagTest = test};
}

Entry Item(const QString& key, const QString& caption, ValueSource value, FlagTest test) {
  return {.kind = EntryKind::Item, .key = key, .caption = caption, .value = std::move(value), .flagTest = test};
}

Entry CaptionOnly(const QString& key, const QString& caption, bool valuePosition) {
  return {.kind = EntryKind::CaptionOnly, .key = key, .caption = caption, .valuePosition = valuePosition};
}

Entry ColumnHeader(const QString& key, const QString& caption, int column) {
  return {.kind = EntryKind::ColumnHeader, .key = key, .caption = caption, .column = column};
}

Entry CustomLine(const QString& key) { return {.kind = EntryKind::CustomLine, .key = key}; }

Entry GoodsRows(GoodsSource source, QVector<int> gridColumns, int fontSize) {
  return {.kind = EntryKind::GoodsRows,
          .goods = std::move(source),
          .gridColumns = std::move(gridColumns),
          .rowFontSize = fontSize};
}

Entry Separator(int column) { return {.kind = EntryKind::Separator, .column = column}; }

QString LayoutPath(const QString& fileName) {
  return ProgramPath(QStringLiteral("report/") + fileName);
}

QString CompanyDataPath() { return LayoutPath(QStringLiteral("dwxx.ini")); }

void PrintReceipt(const ReceiptDef& def) {
  plat::Printer& printer = plat::ThePrinter();
  try {
    CompanyData company;
    if (def.order == SetupOrder::PrinterFirst) {
      setUpPrinter(def, printer);
      company = readCompany(def);
    } else {
      company = readCompany(def);
      setUpPrinter(def, printer);
    }
    // Both setup orders end with the company file selected, so the layout file is selected last;
    // every read in Run depends on it being the current file.
    SelectIniFile(LayoutPath(def.layoutFile));

    Run run(def, company, printer);
    for (const Entry& e : def.entries) run.entry(e);
    if (!printer.EndDoc()) fail(printer.LastError());
  } catch (const ReceiptError& e) {
    printer.KillDoc();
    plat::MsgBox(e.description, plat::MsgButtons::Ok, plat::MsgIcon::None);
  } catch (const std::exception& e) {
    printer.KillDoc();
    plat::MsgBox(QString::fromLocal8Bit(e.what()), plat::MsgButtons::Ok, plat::MsgIcon::None);
  }
}

}  // namespace receipts
