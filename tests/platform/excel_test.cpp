// Workbooks written by SaveExcel97 are read back with xlrd (Debian's
// python3-xlrd) through read_xls.py and compared cell by cell.
#include "platform/excel.h"
#include "platform/excel_cfb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "workbook.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace {

using Table = std::vector<std::vector<QString>>;

// One cell as read back or as expected; a default Cell, type 0, stands for a position the reader
// reported nothing for.
struct Cell {
  char type = 0;  // 's' text, 'n' number
  QString text;
  double number = 0;
  QString format;
  bool operator==(const Cell& o) const {
    // Type and format must agree, and only the value of the cell's own type is compared, so a
    // number cell's empty text never counts.
    return type == o.type && format == o.format && (type == 'n' ? number == o.number : text == o.text);
  }
};

QString describe(const Cell& c) {
  if (c.type == 0) return QStringLiteral("(none)");
  // Numbers print with 17 significant digits so two differing doubles never look alike in a
  // failure; texts are cut to 40 characters.
  const QString v = c.type == 'n' ? QString::number(c.number, 'g', 17) : QStringLiteral("\"%1\"").arg(c.text.left(40));
  return QStringLiteral("%1 %2 [%3]").arg(QChar(c.type), v, c.format);
}

// Packs a position into one key: column in the low 16 bits, row in the next 24, sheet from bit 40
// up. For example sheet 1, row 2, column 3 gives 0x10000020003.
quint64 key(int sheet, int row, int col) { return (quint64(sheet) << 40) | (quint64(row) << 16) | quint64(col); }

struct Sheet {
  QString name;
  int nrows = 0;
  int ncols = 0;
};

// ok is set only once every reader line has parsed; otherwise error says why.
struct Book {
  bool ok = false;
  QString error;
  std::vector<Sheet> sheets;
  std::unordered_map<quint64, Cell> cells;
};

// Each line is tab-separated: an S line of five fields gives a sheet's name, rows and columns (its
// second field unused here), a C line of seven gives sheet, row, column, type, value and format of
// one cell. Any other line stops the parse with ok false.
Book parseCells(const QString& tsv) {
  Book book;
  QFile f(tsv);
  if (!f.open(QIODevice::ReadOnly)) {
    book.error = QStringLiteral("no reader output");
    return book;
  }
  const QString all = QString::fromUtf8(f.readAll());
  for (QStringView line : QStringView(all).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const auto f = line.split(QLatin1Char('\t'));
    if (f[0] == QLatin1String("S") && f.size() == 5) {
      book.sheets.push_back({testenv::UnescapeXlsField(f[2]), f[3].toInt(), f[4].toInt()});
    } else if (f[0] == QLatin1String("C") && f.size() == 7) {
      Cell c;
      // A type field longer than one character becomes '?', which matches no expected cell and so
      // shows as a mismatch.
      c.type = f[4].size() == 1 ? char(f[4][0].toLatin1()) : '?';
      if (c.type == 'n')
        c.number = f[5].toDouble();
      else
        c.text = testenv::UnescapeXlsField(f[5]);
      c.format = testenv::UnescapeXlsField(f[6]);
      book.cells[key(f[1].toInt(), f[2].toInt(), f[3].toInt())] = c;
    } else {
      book.error = QStringLiteral("bad reader line: ") + line.toString();
      return book;
    }
  }
  book.ok = true;
  return book;
}

// Reads the workbooks with one run of the reader.
std::vector<Book> readBooks(const QStringList& files) {
  // The directory is removed when this function returns, so every output is parsed before then.
  QTemporaryDir outDir;
  QStringList args;
  // Arguments alternate input workbook and output path, the i-th book writing i.tsv, so one reader
  // run serves any number of books.
  for (int i = 0; i < files.size(); ++i) args << files[i] << outDir.filePath(QStringLiteral("%1.tsv").arg(i));
  QString error;
  const bool ran = testenv::RunXlsReader(args, &error);
  std::vector<Book> books;
  for (int i = 0; i < files.size(); ++i) {
    // If the run fails, every book comes back with ok false and the runner's error, which each
    // caller's check on ok then reports.
    books.push_back(ran ? parseCells(outDir.filePath(QStringLiteral("%1.tsv").arg(i))) : Book{});
    if (!ran) books.back().error = error;
  }
  return books;
}

Book readBook(const QString& xls) { return readBooks({xls}).front(); }

// A text defaults to General; a number always names its format, since the cases below show the
// writer picking one from the digits.
Cell text(const QString& s, const QString& format = QStringLiteral("General")) { return {'s', s, 0, format}; }
Cell number(double v, const QString& format) { return {'n', {}, v, format}; }

using Expected = std::map<std::tuple<int, int, int>, Cell>;

// Every expected cell is there with its type, value and format, and no other.
void expectCells(const Book& book, const Expected& want) {
  int mismatches = 0;
  for (const auto& [pos, cell] : want) {
    const auto [sheet, row, col] = pos;
    auto it = book.cells.find(key(sheet, row, col));
    // A missing cell compares as a default Cell and describes as (none).
    const Cell got = it == book.cells.end() ? Cell{} : it->second;
    if (!(got == cell) && ++mismatches <= 10)
      ADD_FAILURE() << "sheet " << sheet << " row " << row << " col " << col << ": expected "
                    << describe(cell).toStdString() << ", read " << describe(got).toStdString();
  }
  EXPECT_EQ(mismatches, 0) << "cells differing";
  // With no mismatch every expected cell was found, so equal sizes also mean the reader found no
  // extra cell.
  EXPECT_EQ(book.cells.size(), want.size()) << "cells read vs cells expected";
}

// All non-empty cells of a one-sheet table as text in General format.
Expected allText(const Table& t) {
  Expected e;
  for (size_t r = 0; r < t.size(); ++r)
    for (size_t c = 0; c < t[r].size(); ++c)
      if (!t[r][c].isEmpty()) e[{0, int(r), int(c)}] = text(t[r][c]);
  return e;
}

QString repeated(const QString& unit, int times) {
  QString s;
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

class ExcelTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name = QStringLiteral("book1.xls")) const { return dir.filePath(name); }

  // A failed save comes back as a book with ok false and the writer's error, so callers need check
  // only ok.
  Book saveAndRead(const Table& cells, const std::vector<plat::ExcelColumn>& cols,
                   const QString& file = QStringLiteral("book1.xls")) {
    QString error;
    Book book;
    if (!plat::SaveExcel97(path(file), cells, cols, &error)) {
      book.error = QStringLiteral("SaveExcel97 failed: ") + error;
      return book;
    }
    return readBook(path(file));
  }
};

TEST_F(ExcelTest, CellsAreWrittenAsNumbersOrTextsByColumnTypeAndForm) {
  struct Case {
    const char* text;
    bool textTyped;
    Cell want;
  };
  const QString G = QStringLiteral("General");
  // Untyped digits become numbers whose format keeps the decimals as written, up to nine; leading
  // zeros, a plus sign, an exponent, a bare point, separators, spaces or more than 15 digits stay
  // text in General; every cell of the text-typed column is text in format @.
  const std::vector<Case> cases = {
      {"12", false, number(12, "0")},
      {"-3.5", false, number(-3.5, "0.0")},
      {"0.00", false, number(0, "0.00")},
      {"-0", false, number(0, "0")},
      {"1234.5678", false, number(1234.5678, "0.0000")},
      {"0.123456789", false, number(0.123456789, "0.000000000")},
      {"0.1234567891", false, number(0.1234567891, G)},  // more decimals than a fixed format
      {"123456789012345", false, number(123456789012345.0, "0")},
      {"0.5", false, number(0.5, "0.0")},
      {"0012", true, text("0012", "@")},   // card number in a text-typed column
      {"12", true, text("12", "@")},
      {"会员卡", true, text("会员卡", "@")},
      {"0012", false, text("0012")},       // leading zeros would be lost
      {"1234567890123456", false, text("1234567890123456")},  // 16 digits: more than a double keeps
      {"6222021234567890123", false, text("6222021234567890123")},
      {"1e5", false, text("1e5")},
      {"12.", false, text("12.")},
      {".5", false, text(".5")},
      {"+5", false, text("+5")},
      {" 12", false, text(" 12")},
      {"1,000", false, text("1,000")},
      {"-", false, text("-")},
      {"１２", false, text("１２")},  // full-width digits
      {"2024-01-05 08:30:00", false, text("2024-01-05 08:30:00")},
      {"张三", false, text("张三")},
      {"café", false, text("café")},  // one byte a character in the table
      {"a\tb\nc", false, text("a\tb\nc")},
      {"加油 92# 😀", false, text("加油 92# 😀")},
  };
  Table cells{{QStringLiteral("值"), QStringLiteral("卡号")}};
  Expected want{{{0, 0, 0}, text(QStringLiteral("值"))}, {{0, 0, 1}, text(QStringLiteral("卡号"), "@")}};
  for (const Case& c : cases) {
    // Each case gets its own row, in column 1 when text-typed and column 0 otherwise; the other
    // cell stays empty and writes nothing.
    const int col = c.textTyped ? 1 : 0;
    std::vector<QString> row(2);
    row[size_t(col)] = QString::fromUtf8(c.text);
    // The row index is taken before push_back: with the header as row 0, the first case lands in
    // row 1.
    want[{0, int(cells.size()), col}] = c.want;
    cells.push_back(row);
  }
  // A ragged row with a gap, a row of nothing, and an empty text-typed cell.
  cells.push_back({QString(), QString(), QString(), QStringLiteral("备注")});
  want[{0, int(cells.size()) - 1, 3}] = text(QStringLiteral("备注"));
  cells.push_back({});
  cells.push_back({QStringLiteral("7"), QString()});
  want[{0, int(cells.size()) - 1, 0}] = number(7, "0");

  // The second column description, {true}, makes column 1 text-typed, which is why its header 卡号
  // is expected in format @ while 值 stays General.
  const Book book = saveAndRead(cells, {{}, {true}});
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].name, QStringLiteral("Sheet1"));
  expectCells(book, want);
}

TEST_F(ExcelTest, EmptyTableGivesWorkbookWithOneEmptySheet) {
  const Book book = saveAndRead({}, {});
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(book.sheets[0].name, QStringLiteral("Sheet1"));
  EXPECT_TRUE(book.cells.empty());
}

// Long texts in the shared-string table: split over CONTINUE records, in one
// and two bytes a character, with many strings pushing the table over
// several records.
TEST_F(ExcelTest, LongAndManyChineseStringsSurviveContinueRecords) {
  Table cells;
  cells.push_back({QStringLiteral("商品"), QStringLiteral("说明")});
  cells.push_back({repeated(QStringLiteral("中国石化加油站便利店商品"), 500)});  // 6000 characters, 12000 bytes
  cells.push_back({repeated(QStringLiteral("Latin text 0123456789 "), 1000)});  // 22000 one-byte characters
  cells.push_back({repeated(QStringLiteral("长文本😀"), 3000)});                 // surrogate pairs throughout
  // Lengths cycle through 1 to 61 and padding switches between two-byte and one-byte text by i %
  // 3, so the shared-string table spans several records.
  for (int i = 0; i < 1500; ++i) {
    // Lengths 1..61 in turn, so the strings meet the record ends at every offset.
    const int len = 1 + i % 61;
    QString s = QStringLiteral("第%1号").arg(i);
    while (s.size() < len) s += i % 3 ? QStringLiteral("汽油柴油润滑油") : QStringLiteral("oil-");
    cells.push_back({s.left(len) + QString::number(i), i % 2 ? QStringLiteral("现金") : QStringLiteral("刷卡")});
  }
  // Expectations are taken before the oversized text is added, since allText would expect it
  // whole.
  Expected want = allText(cells);
  // A text beyond Excel's 32767 characters a cell is cut there.
  const QString huge = repeated(QStringLiteral("超长"), 20000);
  cells.push_back({huge});
  want[{0, int(cells.size()) - 1, 0}] = text(huge.left(32767));

  const Book book = saveAndRead(cells, {});
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  EXPECT_GT(QFileInfo(path()).size(), 100000);
  expectCells(book, want);
}

// The second string starts where the first one left `room` bytes in the SST
// record (8224 bytes, the first 8 holding the counts): its header must not be
// split and its characters continue in a CONTINUE record.
TEST_F(ExcelTest, StringsMeetingTheRecordEndAtEveryOffset) {
  const std::vector<QString> seconds = {
      QStringLiteral("abcdef"),
      QStringLiteral("加油站会员"),
      QStringLiteral("油😀😀😀"),
      QStringLiteral("😀油"),
  };
  std::vector<Table> tables;
  QStringList files;
  // Ten rooms times four second strings make 40 files, all written first and read back in one
  // reader run.
  for (int room = 0; room <= 9; ++room) {
    for (size_t k = 0; k < seconds.size(); ++k) {
      // 8 bytes of counts, 3 of the filler's header (two-byte length, flag byte) and its one-byte
      // characters take 8224 - room bytes, leaving exactly room bytes. With room 0 to 2 the next
      // header cannot fit; from 3 on it fits with room - 3 bytes for characters, an odd count for
      // two-byte strings at every even room.
      const QString filler(8224 - 8 - 3 - room, QLatin1Char('x'));
      tables.push_back({{filler}, {seconds[k]}, {QStringLiteral("之后")}});
      files << path(QStringLiteral("room%1_string%2.xls").arg(room).arg(k));
      QString error;
      ASSERT_TRUE(plat::SaveExcel97(files.back(), tables.back(), {}, &error)) << error.toStdString();
    }
  }
  const std::vector<Book> books = readBooks(files);
  for (size_t i = 0; i < books.size(); ++i) {
    SCOPED_TRACE(files[int(i)].toStdString());
    ASSERT_TRUE(books[i].ok) << books[i].error.toStdString();
    expectCells(books[i], allText(tables[i]));
  }
}

// More than 65536 rows continue on Sheet2; the file is over 7 MB, so its FAT
// needs DIFAT sectors.
TEST_F(ExcelTest, BigTableContinuesOnSecondSheetInFileOverSevenMegabytes) {
  // 70500 data rows plus the header make 70501 rows, more than the 65536 one sheet holds.
  const int dataRows = 70500;
  const QString payments[] = {QStringLiteral("现金"), QStringLiteral("刷卡"), QStringLiteral("储值卡"),
                              QStringLiteral("挂账"), QStringLiteral("积分")};
  Table cells;
  cells.reserve(dataRows + 1);
  cells.push_back({QStringLiteral("序号"), QStringLiteral("金额"), QStringLiteral("卡号"),
                   QStringLiteral("商品名称"), QStringLiteral("付款方式")});
  for (int r = 1; r <= dataRows; ++r) {
    // Column 1 is r in hundredths with two decimals, e.g. r = 7 gives 0.07 and r = 1234 gives
    // 12.34; column 2 is r zero-padded to 8 digits; column 4 is empty on every tenth row.
    cells.push_back({QString::number(r), QStringLiteral("%1.%2").arg(r / 100).arg(r % 100, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(r, 8, 10, QLatin1Char('0')),
                     QStringLiteral("会员%1号加油站商品名称").arg(r), r % 10 ? payments[r % 5] : QString()});
  }
  Expected want;
  // Only column 2 is text-typed (the {true} third description), so only its header has format @.
  for (int c = 0; c < 5; ++c) want[{0, 0, c}] = text(cells[0][size_t(c)], c == 2 ? "@" : "General");
  for (int r = 1; r <= dataRows; ++r) {
    // Rows run on across sheets with no repeated header: row 65536 becomes Sheet2 row 0, and row
    // 70500 Sheet2 row 4964.
    const int sheet = r / 65536, row = r % 65536;
    const auto& cr = cells[size_t(r)];
    want[{sheet, row, 0}] = number(r, "0");
    want[{sheet, row, 1}] = number(cr[1].toDouble(), "0.00");
    want[{sheet, row, 2}] = text(cr[2], "@");
    want[{sheet, row, 3}] = text(cr[3]);
    if (!cr[4].isEmpty()) want[{sheet, row, 4}] = text(cr[4]);
  }

  const Book book = saveAndRead(cells, {{}, {}, {true}});
  ASSERT_TRUE(book.ok) << book.error.toStdString();

  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray header = f.read(512);
  EXPECT_GT(f.size(), 7 * 1024 * 1024);
  // Reads little-endian the low two bytes of the compound file header's field at byte 72, the
  // count of DIFAT sectors.
  const quint32 difatSectors = quint8(header[72]) | quint8(header[73]) << 8;
  EXPECT_GT(difatSectors, 0u) << "the file should need DIFAT sectors";

  ASSERT_EQ(book.sheets.size(), 2u);
  EXPECT_EQ(book.sheets[0].name, QStringLiteral("Sheet1"));
  EXPECT_EQ(book.sheets[1].name, QStringLiteral("Sheet2"));
  EXPECT_EQ(book.sheets[0].nrows, 65536);
  // 4965 rows: the 70501 rows less the 65536 on Sheet1.
  EXPECT_EQ(book.sheets[1].nrows, dataRows + 1 - 65536);
  expectCells(book, want);
}

TEST_F(ExcelTest, AtMost256Columns) {
  Table cells(2);
  for (int c = 0; c < 256; ++c) {
    cells[0].push_back(QStringLiteral("列%1").arg(c));
    cells[1].push_back(QStringLiteral("文本%1").arg(c));
  }
  cells[1].push_back(QString());  // an empty 257th cell writes nothing
  const Book book = saveAndRead(cells, {});
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  EXPECT_EQ(book.sheets[0].ncols, 256);
  expectCells(book, allText(cells));

  // The accepted file's bytes are kept to show a refused save leaves it untouched.
  const QByteArray before = [&] {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // A non-empty 257th cell must now refuse the save, naming 256 in the error.
  cells[1].back() = QStringLiteral("多一列");
  QString error;
  EXPECT_FALSE(plat::SaveExcel97(path(), cells, {}, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("256"))) << error.toStdString();
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before) << "a refused save leaves the old file alone";
}

TEST_F(ExcelTest, SaveReplacesAnExistingFileAndReportsUnwritablePaths) {
  {
    QFile old(path());
    // A file that is not a workbook sits at the target path, so the save must replace it.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a workbook");
  }
  // 88.80 reads back as the number 88.8 in format 0.00, the two written decimals kept in the
  // format.
  const Table cells{{QStringLiteral("姓名"), QStringLiteral("余额")}, {QStringLiteral("李四"), QStringLiteral("88.80")}};
  const Book book = saveAndRead(cells, {});
  ASSERT_TRUE(book.ok) << book.error.toStdString();
  expectCells(book, {{{0, 0, 0}, text(QStringLiteral("姓名"))},
                     {{0, 0, 1}, text(QStringLiteral("余额"))},
                     {{0, 1, 0}, text(QStringLiteral("李四"))},
                     {{0, 1, 1}, number(88.8, "0.00")}});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), "book1.xls")
      << "no temporary file is left behind";

  // A path in a directory that does not exist, and the directory itself: both must fail with an
  // error, and the missing directory must not be created.
  for (const QString& bad : {dir.filePath(QStringLiteral("missing/book1.xls")), dir.path()}) {
    QString error;
    EXPECT_FALSE(plat::SaveExcel97(bad, cells, {}, &error)) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// The compound file alone, at the sizes where its layout changes: mini
// stream below 4096 bytes, regular sectors from 4096 on, DIFAT sectors
// beyond 109 FAT sectors (one and two of them).
TEST(ExcelCompoundFileTest, StreamReadsBackAtLayoutBoundaries) {
  QTemporaryDir dir;
  // 109 FAT sectors of 128 entries index 13952 sectors; less the 109 FAT sectors and one directory
  // sector, 13842 data sectors, 7087104 bytes, remain. One byte more needs a 110th FAT sector,
  // listed in a DIFAT sector.
  const qint64 fullFat = (109 * 128 - 109 - 1) * 512;  // directory + data fill 109 FAT sectors exactly
  // Sizes straddle the 64-byte mini sector, the 4096-byte mini stream cutoff and the full FAT; 16
  // MB needs two DIFAT sectors.
  const qint64 sizes[] = {1, 63, 64, 65, 4095, 4096, 4097, 8192 * 8 + 1, fullFat, fullFat + 1, 16 * 1024 * 1024};
  QStringList args;
  std::vector<QByteArray> streams;
  for (qint64 size : sizes) {
    QByteArray data(size, '\0');
    // A linear congruential step seeded with the size fills each stream with its top byte, so
    // streams differ and a sector read from the wrong place changes the bytes.
    quint32 x = quint32(size);
    for (char& ch : data) {
      x = x * 1664525u + 1013904223u;
      ch = char(x >> 24);
    }
    const QString file = dir.filePath(QStringLiteral("s%1.cfb").arg(size));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plat::cfb::BuildSingleStreamFile(QStringLiteral("Workbook"), data));
    // Each file is paired with a .bin path, where the reader run with --stream writes the Workbook
    // stream back.
    args << file << file + QStringLiteral(".bin");
    streams.push_back(data);
  }
  QString error;
  ASSERT_TRUE(testenv::RunXlsReader(QStringList{QStringLiteral("--stream")} + args, &error)) << error.toStdString();
  for (size_t i = 0; i < streams.size(); ++i) {
    // Output paths sit at the odd positions of args, each after its input.
    QFile back(args[int(2 * i + 1)]);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == streams[i]) << "stream of " << sizes[i] << " bytes";
  }
}

}  // namespace
