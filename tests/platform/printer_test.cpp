#include "platform/printer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "private_cups.h"

namespace {

using plat::LineEnd;
using plat::PdfPrinterBackend;
using plat::Printer;
using plat::RecordingPrinterBackend;

constexpr double kMmPerPoint = 25.4 / 72;

struct Word {
  QString text;
  double xMin, yMin, xMax, yMax;  // mm
};

struct PdfPage {
  double width = 0, height = 0;  // mm
  QVector<Word> words;
};

// The pages of a PDF as pdftotext -bbox sees them, in millimetres.
QVector<PdfPage> readPdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression pageRe(QStringLiteral(R"re(<page width="(-?[\d.]+)" height="(-?[\d.]+)")re"));
  static const QRegularExpression wordRe(QStringLiteral(
      R"re(<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re"));
  QVector<PdfPage> pages;
  auto pm = pageRe.globalMatch(out);
  while (pm.hasNext()) {
    const auto m = pm.next();
    PdfPage page;
    page.width = m.captured(1).toDouble() * kMmPerPoint;
    page.height = m.captured(2).toDouble() * kMmPerPoint;
    // The page's words run up to where the next page starts.
    const qsizetype end = out.indexOf(QStringLiteral("<page "), m.capturedEnd());
    auto it = wordRe.globalMatch(out.left(end < 0 ? out.size() : end), m.capturedEnd());
    while (it.hasNext()) {
      const auto w = it.next();
      page.words.push_back(Word{w.captured(5), w.captured(1).toDouble() * kMmPerPoint,
                                w.captured(2).toDouble() * kMmPerPoint, w.captured(3).toDouble() * kMmPerPoint,
                                w.captured(4).toDouble() * kMmPerPoint});
    }
    pages.push_back(page);
  }
  EXPECT_FALSE(pages.isEmpty()) << out.toStdString();
  return pages;
}

// The first page of a PDF.
PdfPage readPdf(const QString& path) { return readPdfPages(path).value(0); }

const Word* findWord(const PdfPage& page, const QString& text) {
  for (const Word& w : page.words)
    if (w.text == text) return &w;
  ADD_FAILURE() << "no word " << text.toStdString() << " on the page; words: " << [&] {
    QStringList all;
    for (const Word& w : page.words)
      all << QStringLiteral("%1 (%2, %3)").arg(w.text).arg(w.xMin).arg(w.yMin);
    return all.join(QStringLiteral("; ")).toStdString();
  }();
  return nullptr;
}

struct Placed {
  double x, y;
  int size;
  QString text;
};

// `text` as the printer would print it now: its font, size and boldness.
plat::PrintedText Text(const Printer& printer, const QString& text) {
  plat::PrintedText t;
  t.size = printer.FontSize();
  t.text = text;
  t.font = printer.FontName();
  t.bold = printer.FontBold();
  return t;
}

// The word c.text is on the page with its left edge within 1 mm of c.x and
// its top within 1.5 mm of c.y. Returns the word (nullptr when missing).
const Word* expectPlaced(const PdfPage& page, const Placed& c) {
  const Word* w = findWord(page, c.text);
  if (!w) return nullptr;
  EXPECT_NEAR(w->xMin, c.x, 1.0);
  EXPECT_NEAR(w->yMin, c.y, 1.5);
  return w;
}

// --- PDF output --------------------------------------------------------------

TEST(PrinterPdf, TextsLandAtTheirMillimetrePositions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto pdf = std::make_shared<PdfPrinterBackend>(dir.path());
  Printer printer(pdf);
  ASSERT_TRUE(printer.setScaleMode(plat::kScaleMillimetre));

  const QVector<Placed> cases = {
      {2, 5, 9, QStringLiteral("时间:2024-05-01")},
      {37, 10, 9, QStringLiteral("1234.50")},
      {2, 15, 12, QStringLiteral("会员卡消费")},
      {10, 40, 20, QStringLiteral("ABC")},
      {0, 0, 8, QStringLiteral("TopLeft")},
      {55, 120, 10, QStringLiteral("合计")},
  };
  for (const Placed& c : cases) {
    printer.setCurrentX(c.x);
    printer.setCurrentY(c.y);
    ASSERT_TRUE(printer.setFontSize(c.size));
    ASSERT_TRUE(printer.Print(c.text, LineEnd::Stay)) << printer.LastError().toStdString();
  }
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
  ASSERT_TRUE(QFile::exists(pdf->lastFile()));

  const PdfPage page = readPdf(pdf->lastFile());
  EXPECT_NEAR(page.width, 80, 0.1);
  EXPECT_NEAR(page.height, 297, 0.1);
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const Word* w = expectPlaced(page, c);
    ASSERT_NE(w, nullptr);
    // The size shows in the height of the text: one line of the font.
    printer.setFontSize(c.size);
    EXPECT_NEAR(w->yMax - w->yMin, printer.TextHeight(c.text), 1.0);
  }
}

TEST(PrinterPdf, PrintMovesToTheNextLineAndEveryJobIsAFileOfItsOwn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto pdf = std::make_shared<PdfPrinterBackend>(dir.path() + QStringLiteral("/made/here"));
  Printer printer(pdf);
  printer.setFontSize(10);
  printer.setCurrentX(20);
  printer.setCurrentY(30);
  ASSERT_TRUE(printer.Print(QStringLiteral("Line1")));
  ASSERT_TRUE(printer.Print(QStringLiteral("Line2")));
  ASSERT_TRUE(printer.Print(QStringLiteral("Up\nDown")));
  ASSERT_TRUE(printer.EndDoc());
  const QString first = pdf->lastFile();

  const double line = printer.TextHeight(QStringLiteral("X"));
  const PdfPage page = readPdf(first);
  const QVector<Placed> expected = {{20, 30, 10, QStringLiteral("Line1")},
                                    {0, 30 + line, 10, QStringLiteral("Line2")},
                                    {0, 30 + 2 * line, 10, QStringLiteral("Up")},
                                    {0, 30 + 3 * line, 10, QStringLiteral("Down")}};
  for (const Placed& c : expected) {
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_NE(expectPlaced(page, c), nullptr);
  }

  // A second job, an empty one, goes to another file and leaves the first.
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_NE(pdf->lastFile(), first);
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(readPdf(pdf->lastFile()).words.isEmpty());
  EXPECT_EQ(QDir(pdf->folder()).entryList({QStringLiteral("*.pdf")}).size(), 2);
}

TEST(PrinterPdf, PageGrowsForTextsBelowItsEnd) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto pdf = std::make_shared<PdfPrinterBackend>(dir.path());
  Printer printer(pdf);
  printer.setCurrentX(2);
  printer.setCurrentY(400);
  printer.setFontSize(9);
  ASSERT_TRUE(printer.Print(QStringLiteral("Far")));
  ASSERT_TRUE(printer.EndDoc());
  const PdfPage page = readPdf(pdf->lastFile());
  EXPECT_GT(page.height, 400 + printer.TextHeight(QStringLiteral("Far")));
  EXPECT_LT(page.height, 420);
  EXPECT_NE(expectPlaced(page, {2, 400, 9, QStringLiteral("Far")}), nullptr);

}

// What lies past the end of the page goes on on a next page, on paper of a
// fixed length and past the longest page readers take (5080 mm) alike: the
// first line that would cross or lie past the end starts the next page.
TEST(PrinterPdf, TextsPastThePagesEndGoOnOnNextPages) {
  Printer measure(nullptr);
  const double line = measure.TextHeight(QStringLiteral("X"));
  struct Case {
    const char* what;
    plat::Paper paper;
    QVector<double> ys;        // the lines Deep, Lost, Tail, in this order
    QVector<int> pageOf;       // their pages, from 0
    QVector<double> pageYs;    // their places on them
    QVector<double> heights;   // the page heights
  };
  const Case cases[] = {
      {"a fixed 80x200 roll page", {80, 200, false}, {150, 199, 210}, {0, 1, 1}, {150, 0, 11}, {200, 200}},
      {"a page grown as far as it goes",
       {80, 297, true},
       {5070, 30000, 30010},
       {0, 1, 1},
       {5070, 0, 10},
       {5070 + line + 5, 297}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto pdf = std::make_shared<PdfPrinterBackend>(dir.path(), c.paper);
    Printer printer(pdf);
    const QStringList texts = {QStringLiteral("Deep"), QStringLiteral("Lost"), QStringLiteral("Tail")};
    for (int i = 0; i < texts.size(); ++i) {
      printer.setCurrentX(2);
      printer.setCurrentY(c.ys[i]);
      ASSERT_TRUE(printer.Print(texts[i]));
    }
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
    const QVector<PdfPage> pages = readPdfPages(pdf->lastFile());
    ASSERT_EQ(pages.size(), c.heights.size());
    for (int p = 0; p < pages.size(); ++p) {
      EXPECT_NEAR(pages[p].width, 80, 0.1);
      EXPECT_NEAR(pages[p].height, c.heights[p], 0.1);
      EXPECT_LE(pages[p].height, 5080.1);
    }
    for (int i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i].toStdString());
      EXPECT_NE(expectPlaced(pages[c.pageOf[i]], {2, c.pageYs[i], 9, texts[i]}), nullptr);
    }
  }
}

TEST(PrinterPdf, UnwritableFolderIsReportedAndNothingIsLeftOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("plain-file"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A folder below a plain file can never be made.
  Printer printer(std::make_shared<PdfPrinterBackend>(file + QStringLiteral("/sub")));
  ASSERT_TRUE(printer.Print(QStringLiteral("x")));
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_FALSE(printer.LastError().isEmpty());
  EXPECT_FALSE(printer.HasOpenJob());
}

// --- the printer's own behaviour, on the recording back end ------------------

TEST(PrinterRecording, KeepsEveryTextWithItsPlaceAndJobBoundaries) {
  auto rec = std::make_shared<RecordingPrinterBackend>();
  Printer printer(rec);
  EXPECT_EQ(printer.FontName(), Printer::DefaultFontName());

  printer.setCurrentX(2);
  printer.setCurrentY(5);
  printer.setFontSize(9);
  ASSERT_TRUE(printer.Print(QStringLiteral("时间:"), LineEnd::Stay));
  const double afterX = printer.CurrentX();
  EXPECT_NEAR(afterX, 2 + printer.TextWidth(QStringLiteral("时间:")), 1e-9);
  EXPECT_GT(afterX, 2);
  EXPECT_EQ(printer.CurrentY(), 5);
  ASSERT_TRUE(printer.Print(QStringLiteral("12:00")));  // continues on the same line
  EXPECT_EQ(printer.CurrentX(), 0);
  EXPECT_NEAR(printer.CurrentY(), 5 + printer.TextHeight(QStringLiteral("a")), 1e-9);
  EXPECT_TRUE(printer.HasOpenJob());
  EXPECT_EQ(printer.PendingJob().texts.size(), 2);
  EXPECT_TRUE(rec->jobs().isEmpty());  // nothing leaves before EndDoc
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_FALSE(printer.HasOpenJob());
  EXPECT_EQ(printer.CurrentX(), 0);
  EXPECT_EQ(printer.CurrentY(), 0);
  EXPECT_EQ(printer.FontSize(), 9);  // font settings outlive the job

  printer.setCurrentX(37);
  printer.setCurrentY(15);
  printer.setFontBold(true);
  ASSERT_TRUE(printer.Print(QString()));  // an empty value still counts
  ASSERT_TRUE(printer.EndDoc());

  ASSERT_EQ(rec->jobs().size(), 2);
  const auto& one = rec->jobs()[0];
  EXPECT_EQ(one.end, RecordingPrinterBackend::End::EndDoc);
  ASSERT_EQ(one.texts.size(), 2);
  EXPECT_EQ(one.texts[0].text, QStringLiteral("时间:"));
  EXPECT_EQ(one.texts[0].x, 2);
  EXPECT_EQ(one.texts[0].y, 5);
  EXPECT_EQ(one.texts[0].size, 9);
  EXPECT_EQ(one.texts[0].end, LineEnd::Stay);
  EXPECT_EQ(one.texts[1].text, QStringLiteral("12:00"));
  EXPECT_NEAR(one.texts[1].x, afterX, 1e-9);
  EXPECT_EQ(one.texts[1].y, 5);
  EXPECT_EQ(one.texts[1].end, LineEnd::Break);
  const auto& two = rec->jobs()[1];
  ASSERT_EQ(two.texts.size(), 1);
  EXPECT_EQ(two.texts[0].x, 37);
  EXPECT_EQ(two.texts[0].y, 15);
  EXPECT_TRUE(two.texts[0].bold);
  EXPECT_EQ(rec->endedJobs(), 2);
}

TEST(PrinterRecording, KillDocDiscardsAndAnOpenJobCarriesOn) {
  auto rec = std::make_shared<RecordingPrinterBackend>();
  Printer printer(rec);
  printer.KillDoc();  // nothing open: nothing happens
  EXPECT_TRUE(rec->jobs().isEmpty());

  printer.setCurrentY(10);
  ASSERT_TRUE(printer.Print(QStringLiteral("thrown away")));
  printer.KillDoc();
  EXPECT_FALSE(printer.HasOpenJob());
  EXPECT_EQ(printer.CurrentY(), 0);

  // A job left open (no EndDoc, no KillDoc) takes the next texts too.
  ASSERT_TRUE(printer.Print(QStringLiteral("copy 1")));
  ASSERT_TRUE(printer.Print(QStringLiteral("copy 2")));
  ASSERT_TRUE(printer.EndDoc());

  // An empty document still makes a job.
  ASSERT_TRUE(printer.EndDoc());

  ASSERT_EQ(rec->jobs().size(), 3);
  EXPECT_EQ(rec->jobs()[0].end, RecordingPrinterBackend::End::KillDoc);
  EXPECT_EQ(rec->jobs()[0].texts.size(), 1);
  EXPECT_EQ(rec->jobs()[1].texts.size(), 2);
  EXPECT_TRUE(rec->jobs()[2].texts.isEmpty());
  EXPECT_EQ(rec->endedJobs(), 2);
  const auto printed = rec->printed();
  ASSERT_EQ(printed.size(), 2);
  EXPECT_EQ(printed[0].text, QStringLiteral("copy 1"));
  EXPECT_EQ(printed[1].text, QStringLiteral("copy 2"));
}

TEST(PrinterRecording, FontSizesAreWholePoints) {
  struct Case {
    double asked;
    bool accepted;
    int result;  // the size after the call
  };
  const Case cases[] = {
      {9, true, 9},      {9.4, true, 9},        {9.5, true, 10},    {12.5, true, 13},
      {0, true, 1},      {0.4, true, 1},        {2048, true, 2048}, {-1, false, 11},
      {-0.2, false, 11}, {2048.6, false, 11},   {qQNaN(), false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    Printer printer(std::make_shared<RecordingPrinterBackend>());
    printer.setFontSize(11);
    EXPECT_EQ(printer.setFontSize(c.asked), c.accepted);
    EXPECT_EQ(printer.FontSize(), c.result);
    EXPECT_EQ(printer.LastError().isEmpty(), c.accepted);
  }
}

TEST(PrinterRecording, SettingsAndLineHeights) {
  Printer printer(std::make_shared<RecordingPrinterBackend>());
  EXPECT_TRUE(printer.setScaleMode(plat::kScaleMillimetre));
  EXPECT_FALSE(printer.setScaleMode(1));  // twips are not offered
  EXPECT_FALSE(printer.LastError().isEmpty());
  EXPECT_EQ(printer.ScaleMode(), plat::kScaleMillimetre);

  // A line of 9 points is a little over 9 points (3.175 mm) high and grows
  // with the size.
  printer.setFontSize(9);
  const double nine = printer.TextHeight(QStringLiteral("x"));
  EXPECT_GT(nine, 3.0);
  EXPECT_LT(nine, 5.0);
  printer.setFontSize(18);
  EXPECT_NEAR(printer.TextHeight(QStringLiteral("x")), 2 * nine, 0.2);
  EXPECT_NEAR(printer.TextHeight(QStringLiteral("a\r\nb\rc")), 3 * printer.TextHeight(QStringLiteral("x")), 1e-9);
  EXPECT_GT(printer.TextWidth(QStringLiteral("会员卡")), printer.TextWidth(QStringLiteral("会员")));

  if (QFontDatabase::families().contains(QStringLiteral("WenQuanYi Zen Hei"))) {
    EXPECT_EQ(Printer::DefaultFontName(), QStringLiteral("WenQuanYi Zen Hei"));
  }
  printer.setFontName(QString());
  EXPECT_EQ(printer.FontName(), Printer::DefaultFontName());
}

TEST(PrinterRecording, BackEndFailureIsReportedAndNothingIsKept) {
  auto rec = std::make_shared<RecordingPrinterBackend>();
  Printer printer(rec);
  rec->setFailure(QStringLiteral("打印机缺纸"));
  EXPECT_FALSE(printer.Print(QStringLiteral("a")));
  EXPECT_EQ(printer.LastError(), QStringLiteral("打印机缺纸"));
  EXPECT_FALSE(printer.HasOpenJob());
  EXPECT_FALSE(printer.EndDoc());
  rec->setFailure(QString());
  ASSERT_TRUE(printer.Print(QStringLiteral("b")));
  ASSERT_TRUE(printer.EndDoc());
  ASSERT_EQ(rec->printed().size(), 1);
  EXPECT_EQ(rec->printed()[0].text, QStringLiteral("b"));

  Printer none(nullptr);
  EXPECT_FALSE(none.Print(QStringLiteral("a")));
  EXPECT_FALSE(none.EndDoc());
}

TEST(PrinterRecording, GlobalPrinterTakesAScopedBackEnd) {
  auto rec = std::make_shared<RecordingPrinterBackend>();
  const auto before = plat::ThePrinter().backend();
  {
    plat::ScopedPrinterBackend scope(rec);
    plat::ThePrinter().setCurrentX(3);
    plat::ThePrinter().setFontSize(14);
    ASSERT_TRUE(plat::ThePrinter().Print(QStringLiteral("open")));
    // Changing the back end kills the open job on the old one.
    auto other = std::make_shared<RecordingPrinterBackend>();
    plat::ThePrinter().setBackend(other);
    ASSERT_EQ(rec->jobs().size(), 1);
    EXPECT_EQ(rec->jobs()[0].end, RecordingPrinterBackend::End::KillDoc);
    plat::ThePrinter().setBackend(rec);
    ASSERT_TRUE(plat::ThePrinter().Print(QStringLiteral("kept")));
  }
  // Leaving the scope kills the open job and puts everything back.
  EXPECT_EQ(plat::ThePrinter().backend(), before);
  EXPECT_FALSE(plat::ThePrinter().HasOpenJob());
  EXPECT_EQ(plat::ThePrinter().FontSize(), 9);
  EXPECT_EQ(rec->endedJobs(), 0);
  ASSERT_EQ(rec->jobs().size(), 2);
  EXPECT_EQ(rec->jobs()[1].texts[0].text, QStringLiteral("kept"));
  EXPECT_EQ(rec->jobs()[1].texts[0].x, 0);  // position reset by the kill
}

// Where each line lands when a job is laid out on pages of 50 mm: the first
// line that would cross or lie past a page's end starts the next page at
// its top, and the lines below it keep their spacing.
TEST(PrinterRecording, ALongJobGoesOnOnNextPages) {
  Printer measure(nullptr);
  const double h = measure.TextHeight(QStringLiteral("X"));  // a 9 point line, about 3.7 mm
  measure.setFontSize(16);
  const double big = measure.TextHeight(QStringLiteral("X"));
  ASSERT_LT(45 + h, 50);
  ASSERT_GT(45 + big, 50);
  ASSERT_GT(48 + h, 50);

  struct In {
    double x, y;
    int size;
    QString text;
  };
  struct Out {
    QString text;
    int page;  // from 0
    double x, y;
  };
  struct Case {
    const char* what;
    QVector<In> printed;
    QVector<Out> pages;  // every line of every page, page by page
    int pageCount;
  };
  const Case cases[] = {
      {"exactly fitting", {{2, 10, 9, "A"}, {30, 50 - h, 9, "B"}}, {{"A", 0, 2, 10}, {"B", 0, 30, 50 - h}}, 1},
      {"one line over: it lies past the end",
       {{2, 0, 9, "A"}, {2, 45, 9, "B"}, {2, 50, 9, "C"}, {2, 55, 9, "D"}},
       {{"A", 0, 2, 0}, {"B", 0, 2, 45}, {"C", 1, 2, 0}, {"D", 1, 2, 5}},
       2},
      {"a line straddling the end goes whole, the rest follows",
       {{2, 10, 9, "A"}, {2, 48, 9, "B"}, {40, 55, 9, "C"}, {2, 70, 9, "D"}},
       {{"A", 0, 2, 10}, {"B", 1, 2, 0}, {"C", 1, 40, 7}, {"D", 1, 2, 22}},
       2},
      {"several pages",
       {{2, 0, 9, "A"}, {2, 20, 9, "B"}, {2, 40, 9, "C"}, {2, 60, 9, "D"}, {2, 80, 9, "E"}, {2, 100, 9, "F"},
        {2, 120, 9, "G"}},
       {{"A", 0, 2, 0}, {"B", 0, 2, 20}, {"C", 0, 2, 40}, {"D", 1, 2, 0}, {"E", 1, 2, 20}, {"F", 1, 2, 40},
        {"G", 2, 2, 0}},
       3},
      {"a caption goes with its larger value",
       {{2, 30, 9, "A"}, {2, 45, 9, "卡消费："}, {30, 45, 16, "1234"}, {2, 52, 9, "D"}},
       {{"A", 0, 2, 30}, {"卡消费：", 1, 2, 0}, {"1234", 1, 30, 0}, {"D", 1, 2, 7}},
       2},
      {"a text of several lines breaks between them",
       {{2, 40, 9, "上\n中\r\n下"}, {2, 70, 9, "E"}},
       {{"上", 0, 2, 40}, {"中", 0, 0, 40 + h}, {"下", 1, 0, 0}, {"E", 1, 2, 30 - 2 * h}},
       2},
      {"texts printed out of order land by their place",
       {{2, 60, 9, "C"}, {2, 10, 9, "A"}, {2, 49, 9, "B"}},
       {{"A", 0, 2, 10}, {"C", 1, 2, 11}, {"B", 1, 2, 0}},
       2},
      {"empty texts print nothing and start no page",
       {{2, 10, 9, "A"}, {30, 48, 9, ""}, {2, 60, 9, ""}},
       {{"A", 0, 2, 10}},
       1},
      {"a line taller than the page is cut on a page of its own",
       {{2, 0, 9, "A"}, {2, 10, 200, "Huge"}, {2, 100, 9, "C"}},
       {{"A", 0, 2, 0}, {"Huge", 1, 2, 0}, {"C", 2, 2, 0}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rec = std::make_shared<RecordingPrinterBackend>();
    rec->setPageHeight(50);
    Printer printer(rec);
    for (const In& in : c.printed) {
      printer.setCurrentX(in.x);
      printer.setCurrentY(in.y);
      ASSERT_TRUE(printer.setFontSize(in.size));
      ASSERT_TRUE(printer.Print(in.text, LineEnd::Stay));
    }
    ASSERT_TRUE(printer.EndDoc());
    ASSERT_EQ(rec->jobs().size(), 1);
    const QVector<plat::PrintedPage>& pages = rec->jobs()[0].pages;
    ASSERT_EQ(pages.size(), c.pageCount);
    QVector<Out> landed;
    for (int p = 0; p < pages.size(); ++p)
      for (const plat::PrintedText& t : pages[p].texts) landed.push_back({t.text, p, t.x, t.y});
    ASSERT_EQ(landed.size(), c.pages.size());
    for (int i = 0; i < landed.size(); ++i) {
      SCOPED_TRACE(c.pages[i].text.toStdString());
      EXPECT_EQ(landed[i].text, c.pages[i].text);
      EXPECT_EQ(landed[i].page, c.pages[i].page);
      EXPECT_NEAR(landed[i].x, c.pages[i].x, 1e-9);
      EXPECT_NEAR(landed[i].y, c.pages[i].y, 1e-9);
    }
  }

  // Without a page height a job is one page, every text where it was put.
  auto rec = std::make_shared<RecordingPrinterBackend>();
  Printer printer(rec);
  printer.setCurrentY(3000);
  ASSERT_TRUE(printer.Print(QStringLiteral("far")));
  ASSERT_TRUE(printer.EndDoc());
  ASSERT_EQ(rec->jobs()[0].pages.size(), 1);
  EXPECT_EQ(rec->jobs()[0].pages[0].texts[0].y, 3000);
}

// --- the system printer ------------------------------------------------------

TEST(PrinterSystem, NoDefaultPrinterIsReportedWithoutBlocking) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is configured";
  Printer printer(std::make_shared<plat::SystemPrinterBackend>());
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(printer.Print(QStringLiteral("收据")));
  EXPECT_TRUE(printer.LastError().contains(QStringLiteral("打印机")));
  EXPECT_FALSE(printer.HasOpenJob());
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_TRUE(printer.LastError().contains(QStringLiteral("打印机")));
  EXPECT_LT(timer.elapsed(), 10000);

  Printer named(std::make_shared<plat::SystemPrinterBackend>(QStringLiteral("no-such-printer")));
  EXPECT_FALSE(named.Print(QStringLiteral("x")));
  EXPECT_TRUE(named.LastError().contains(QStringLiteral("no-such-printer")));
}

// --- the system back end, over a stand-in for the print service --------------

using Lookup = plat::PrintService::Lookup;

// Answers lookups with `queue` (or `lookup`) and keeps a copy of every PDF
// handed to it; refuses jobs while `refusal` is set.
class StandInPrintService : public plat::PrintService {
public:
  Lookup lookup = Lookup::Found;
  Queue queue;
  QString detail;
  QString refusal;
  QStringList handed;  // copies of the PDFs, in order

  Lookup find(const QString& name, Queue* q, QString* d) override {
    asked << name;
    *q = queue;
    if (d) *d = detail;
    return lookup;
  }
  bool submit(const Queue& q, const QString& pdfFile, const QString& title, QString* error) override {
    EXPECT_EQ(q.name, queue.name);
    EXPECT_FALSE(title.isEmpty());
    const QString copy = keep_.filePath(QStringLiteral("job%1.pdf").arg(handed.size()));
    EXPECT_TRUE(QFile::copy(pdfFile, copy));
    handed << copy;
    if (refusal.isEmpty()) return true;
    *error = refusal;
    return false;
  }
  QStringList asked;

private:
  QTemporaryDir keep_;
};

plat::PrintService::Queue RollPrinter() {
  plat::PrintService::Queue q;
  q.name = QStringLiteral("POS80");
  q.shown = QStringLiteral("80mm 小票机");
  q.paperWidth = 80;
  q.paperHeight = 200;
  return q;
}

TEST(PrinterSystem, ThePageIsThePrintersPaperAndPositionsStartAtItsSmallestMargins) {
  struct Case {
    const char* what;
    plat::PrintService::Queue queue;
    double left, top;  // where (0, 0) lands on the paper
  };
  plat::PrintService::Queue laser = RollPrinter();
  laser.name = QStringLiteral("Laser");
  laser.paperWidth = 210;
  laser.paperHeight = 297;
  laser.marginLeft = 4.2;
  laser.marginTop = 5;
  laser.marginRight = 4.2;
  laser.marginBottom = 5;
  const Case cases[] = {{"80 mm roll without margins", RollPrinter(), 0, 0}, {"A4 with margins", laser, 4.2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = std::make_shared<StandInPrintService>();
    service->queue = c.queue;
    Printer printer(std::make_shared<plat::SystemPrinterBackend>(QString(), service));
    const QVector<Placed> texts = {{2, 3, 12, QStringLiteral("会员卡消费")}, {40, 60, 9, QStringLiteral("合计")}};
    for (const Placed& t : texts) {
      printer.setCurrentX(t.x);
      printer.setCurrentY(t.y);
      ASSERT_TRUE(printer.setFontSize(t.size));
      ASSERT_TRUE(printer.Print(t.text, LineEnd::Stay)) << printer.LastError().toStdString();
    }
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
    ASSERT_EQ(service->handed.size(), 1);
    EXPECT_EQ(service->asked.front(), QString());  // the default printer

    const PdfPage page = readPdf(service->handed.front());
    EXPECT_NEAR(page.width, c.queue.paperWidth, 0.1);
    EXPECT_NEAR(page.height, c.queue.paperHeight, 0.1);
    for (const Placed& t : texts) {
      SCOPED_TRACE(t.text.toStdString());
      const Word* w = expectPlaced(page, {t.x + c.left, t.y + c.top, t.size, t.text});
      ASSERT_NE(w, nullptr);
      printer.setFontSize(t.size);
      EXPECT_NEAR(w->yMax - w->yMin, printer.TextHeight(t.text), 1.0);  // printed at full size
    }
  }
}

// The page ends where the printable area within the paper's margins ends: a
// line crossing that end goes on at the top margin of the next sheet, in the
// same print job.
TEST(PrinterSystem, ALongJobGoesOnOnTheNextSheetWithinItsMargins) {
  plat::PrintService::Queue laser = RollPrinter();
  laser.paperWidth = 210;
  laser.paperHeight = 297;
  laser.marginLeft = 4;
  laser.marginTop = 5;
  laser.marginRight = 4;
  laser.marginBottom = 5;
  auto service = std::make_shared<StandInPrintService>();
  service->queue = laser;
  Printer printer(std::make_shared<plat::SystemPrinterBackend>(QString(), service));
  printer.setFontSize(9);
  // The printable area is 287 mm high: a 9 point line at 280 ends within it,
  // one at 285 crosses its end.
  const QVector<Placed> texts = {{2, 280, 9, QStringLiteral("Last")}, {10, 285, 9, QStringLiteral("Next")}};
  for (const Placed& t : texts) {
    printer.setCurrentX(t.x);
    printer.setCurrentY(t.y);
    ASSERT_TRUE(printer.Print(t.text, LineEnd::Stay));
  }
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
  ASSERT_EQ(service->handed.size(), 1);
  const QVector<PdfPage> pages = readPdfPages(service->handed.front());
  ASSERT_EQ(pages.size(), 2);
  for (const PdfPage& page : pages) {
    EXPECT_NEAR(page.width, 210, 0.1);
    EXPECT_NEAR(page.height, 297, 0.1);
  }
  EXPECT_NE(expectPlaced(pages[0], {6, 285, 9, QStringLiteral("Last")}), nullptr);
  EXPECT_NE(expectPlaced(pages[1], {14, 5, 9, QStringLiteral("Next")}), nullptr);
  EXPECT_EQ(pages[1].words.size(), 1);
}

TEST(PrinterSystem, AJobTheServiceRefusesIsAFailureWithItsReason) {
  auto service = std::make_shared<StandInPrintService>();
  service->queue = RollPrinter();
  service->refusal = QStringLiteral("client-error-not-accepting-jobs");
  Printer printer(std::make_shared<plat::SystemPrinterBackend>(QString(), service));
  ASSERT_TRUE(printer.Print(QStringLiteral("收据")));
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_EQ(service->handed.size(), 1);
  EXPECT_TRUE(printer.LastError().contains(QStringLiteral("打印机“80mm 小票机”没有接受打印任务")))
      << printer.LastError().toStdString();
  EXPECT_TRUE(printer.LastError().contains(QStringLiteral("client-error-not-accepting-jobs")));
  EXPECT_FALSE(printer.HasOpenJob());
}

TEST(PrinterSystem, APrinterThatCannotTakeJobsIsToldBeforePrinting) {
  struct Case {
    const char* what;
    QString printer;
    Lookup lookup;
    bool stopped, accepting;
    const char* says;
  };
  const Case cases[] = {
      {"no default printer", QString(), Lookup::NoDefault, false, true, "没有设置默认打印机"},
      {"service not running", QString(), Lookup::NotRunning, false, true, "打印服务没有运行，无法使用默认打印机（/run/cups/cups.sock"},
      {"named printer unknown", QStringLiteral("小票机"), Lookup::NotFound, false, true, "找不到打印机“小票机”"},
      {"printer stopped", QString(), Lookup::Found, true, true, "打印机“80mm 小票机”已停止"},
      {"printer refusing jobs", QString(), Lookup::Found, false, false, "打印机“80mm 小票机”不接受打印任务"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = std::make_shared<StandInPrintService>();
    service->lookup = c.lookup;
    service->queue = RollPrinter();
    service->queue.stopped = c.stopped;
    service->queue.accepting = c.accepting;
    service->detail = QStringLiteral("/run/cups/cups.sock: No such file or directory");
    Printer printer(std::make_shared<plat::SystemPrinterBackend>(c.printer, service));
    EXPECT_FALSE(printer.Print(QStringLiteral("收据")));
    EXPECT_TRUE(printer.LastError().startsWith(QString::fromUtf8(c.says))) << printer.LastError().toStdString();
    EXPECT_FALSE(printer.HasOpenJob());
    EXPECT_TRUE(service->handed.isEmpty());
  }
}

// --- a real print service ----------------------------------------------------

// A test that died (a crash, a kill at its time limit) leaves its cups-pdf
// settings file in /etc/cups; the next service to start removes those of
// processes that are gone and leaves those of running ones alone.
TEST(PrinterCups, AServiceRemovesTheSettingsThatADeadTestLeftBehind) {
  QFile maxFile(QStringLiteral("/proc/sys/kernel/pid_max"));
  ASSERT_TRUE(maxFile.open(QIODevice::ReadOnly));
  const qint64 dead = maxFile.readAll().trimmed().toLongLong() + 1;  // never a running process
  const QString stale = QStringLiteral("/etc/cups/cups-pdf-stationpos-test-%1.conf").arg(dead);
  const QString alive = QStringLiteral("/etc/cups/cups-pdf-stationpos-test-%1.conf").arg(1);  // init runs
  for (const QString& f : {stale, alive}) {
    QFile planted(f);
    if (!planted.open(QIODevice::WriteOnly)) GTEST_SKIP() << "cannot write in /etc/cups";
    planted.write("Out /nonexistent\n");
  }
  {
    testenv::PrivateCups cups;
    QString why;
    const bool started = cups.start(&why);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(alive));
    QFile::remove(stale);
    QFile::remove(alive);
    if (!started) GTEST_SKIP() << "no private print service: " << why.toStdString();
  }
}

// An 80 mm roll queue whose default paper is the custom size 80x200 mm, set
// the two ways drivers and administrators do it: as the queue's media-default
// (the PWG self-describing name) and as the PPD's default page size. The job
// comes out of cups-pdf on that paper, with every text where it was placed
// and whole at both edges.
TEST(PrinterCups, ARollQueuesCustomDefaultPaperIsThePage) {
  testenv::PrivateCups cups;
  QString why;
  if (!cups.start(&why)) GTEST_SKIP() << "no private print service: " << why.toStdString();
  struct Case {
    const char* queue;
    QStringList options;
  };
  const Case cases[] = {
      {"roll80", {QStringLiteral("-o"), QStringLiteral("media-default=custom_80x200mm_80x200mm")}},
      {"roll80ppd", {QStringLiteral("-o"), QStringLiteral("PageSize=Custom.80x200mm")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    const QString queue = QString::fromLatin1(c.queue);
    ASSERT_TRUE(cups.addPdfQueue(queue, c.options, false, &why)) << why.toStdString();
    Printer printer(std::make_shared<plat::SystemPrinterBackend>(queue));
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFontSize(9);
    const QString right = QStringLiteral("合计:1234.50");
    const QVector<Placed> texts = {
        {0, 2, 12, QStringLiteral("东方加油站")},
        {2, 20, 9, QStringLiteral("卡号:888001")},
        {79 - measure.TextWidth(right), 40, 9, right},
        {30, 180, 9, QStringLiteral("谢谢惠顾")},
    };
    for (const Placed& t : texts) {
      printer.setCurrentX(t.x);
      printer.setCurrentY(t.y);
      ASSERT_TRUE(printer.setFontSize(t.size));
      ASSERT_TRUE(printer.Print(t.text, LineEnd::Stay)) << printer.LastError().toStdString();
    }
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
    const QString file = cups.waitForPdf(&why);
    ASSERT_FALSE(file.isEmpty()) << why.toStdString();

    const testenv::InkPage page = testenv::RenderPdf(file);
    ASSERT_TRUE(page.valid()) << "pdftoppm (poppler-utils) is needed";
    EXPECT_NEAR(page.width, 80, 0.5);
    EXPECT_NEAR(page.height, 200, 0.5);
    for (const Placed& t : texts) {
      SCOPED_TRACE(t.text.toStdString());
      // The ink of the text fills its line box from its place to its width:
      // nothing moved, scaled or cut at either edge.
      printer.setFontSize(t.size);
      const QRectF ink = testenv::ExpectTextInk(page, Text(printer, t.text), t.x, t.y);
      EXPECT_NEAR(ink.right(), t.x + printer.TextWidth(t.text), 0.8);
      EXPECT_GT(ink.height(), printer.TextHeight(t.text) / 2);
    }
    QFile::remove(file);
  }
}

}  // namespace

namespace {

// A job longer than the 80x200 mm page of a roll queue goes on on further
// pages of that paper: a line that would cross or lie past the page's end
// starts the next page at its top, and the lines below it follow at the
// same spacing; every line comes out whole.
TEST(PrinterCups, AJobLongerThanThePageGoesOnOnNextPages) {
  testenv::PrivateCups cups;
  QString why;
  if (!cups.start(&why)) GTEST_SKIP() << "no private print service: " << why.toStdString();
  ASSERT_TRUE(cups.addDefaultRollQueue(QStringLiteral("roll80"), &why)) << why.toStdString();
  Printer printer(std::make_shared<plat::SystemPrinterBackend>());
  printer.setFontSize(9);
  ASSERT_LT(printer.TextHeight(QStringLiteral("行")), 5);
  ASSERT_GT(printer.TextHeight(QStringLiteral("行")), 1);

  // 90 lines 5 mm apart from y 4, of different widths and places. Line 39
  // (y 194) is the last whole one on page 1; line 40 (y 199) would cross its
  // end, so page 2 starts there; line 79 lands at 195 on page 2 and line 80
  // (y 399) at 200, past its end, so page 3 starts with it.
  struct Line {
    double x, y;
    QString text;
    int page;  // from 1
    double top;  // mm from the page's top
  };
  QVector<Line> lines;
  for (int k = 0; k < 90; ++k) {
    const double y = 4 + 5 * k;
    const int page = k < 39 ? 1 : k < 79 ? 2 : 3;
    const double start = page == 1 ? 0 : page == 2 ? 199 : 399;
    lines.push_back({2.0 + (k % 4) * 9, y, QStringLiteral("第%1行").arg(k + 1) + QString(k % 5, u'码'), page,
                     y - start});
  }
  for (const Line& l : lines) {
    printer.setCurrentX(l.x);
    printer.setCurrentY(l.y);
    ASSERT_TRUE(printer.Print(l.text)) << printer.LastError().toStdString();
  }
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
  const QString file = cups.waitForPdf(&why);
  ASSERT_FALSE(file.isEmpty()) << why.toStdString();

  const QVector<testenv::InkPage> pages = testenv::RenderPdfPages(file);
  ASSERT_FALSE(pages.isEmpty()) << "pdftoppm (poppler-utils) is needed";
  EXPECT_EQ(pages.size(), 3);
  for (const testenv::InkPage& page : pages) {
    EXPECT_NEAR(page.width, 80, 0.5);
    EXPECT_NEAR(page.height, 200, 0.5);
    testenv::ExpectClearEdges(page);
  }
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text.toStdString());
    if (l.page > pages.size()) {
      ADD_FAILURE() << "no page " << l.page;
      continue;
    }
    testenv::ExpectTextInk(pages[l.page - 1], Text(printer, l.text), l.x, l.top);
  }
  QFile::remove(file);
}

}  // namespace
