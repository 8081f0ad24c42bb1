// The card-issue receipt from a filled card-issue window.
#include <QProcess>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "private_cups.h"
#include "receipt_support.h"
#include "receipts/account/account_editors.h"
#include "receipts/account/issue_receipt.h"
#include "members/frm_tjhy.h"

namespace {

using namespace receipt_test;

// Layout file of the card-issue receipt; the missing-layout message names it.
const QString kFile = QStringLiteral("tjhy.ini");

class IssueReceiptTest : public RecordingTest {
protected:
  void SetUp() override {
    RecordingTest::SetUp();
    FakeMain(QStringLiteral("张三"));
    w = new FakeWindow(QStringLiteral("frm_tjhy"));
    w->box("Tex_kh", QStringLiteral("888001"));
    w->box("Tex_xm", QStringLiteral("李四"));
    w->box("Tex_jf", QStringLiteral("50"));
    w->combo("Comb_hyjb", QStringLiteral("金卡"));
    w->box("Tex_gk", QStringLiteral("20"));
    w->box("Tex_cs", QStringLiteral("5"));
    w->box("Tex_cz", QStringLiteral("100"));
    w->box("Tex_jl", QStringLiteral("10"));
    w->box("Tex_qk", QStringLiteral("0"));
    w->box("Tex_yj", QStringLiteral("30"));
    // Text2 is the cover: while it is hidden, the date from DTPicker3 prints as the expiry; while
    // it is shown, the 有效期至 value is empty.
    cover = w->box("Text2", QString());
    cover->hide();
    w->date("DTPicker3", QDate(2027, 12, 12));
    w->combo("Comb_jbry", QStringLiteral("王五"));
    // An empty Comb_jbre gives 销售人2 an empty value.
    w->combo("Comb_jbre", QString());
    PutCompany(QStringLiteral("添加1"), QStringLiteral("欢迎办卡"));
    Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("前台1"), QStringLiteral("不是这张单的"));
  }

  // Switches on the heading and every field of IssueFields(), with field n (counting from 2) at y
  // 5n.
  void layoutEveryEntry() { PutEveryEntry(kFile, receipts::IssueFields()); }

  FakeWindow* w = nullptr;
  plat::TextBox* cover = nullptr;
};

TEST_F(IssueReceiptTest, PrintsTheWindowsValuesAtTheLayoutsPositions) {
  layoutEveryEntry();
  PrintIssueReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);

  struct Expect {
    const char* key;
    const char* caption;
    const char* value;  // nullptr: the entry prints no value
  };
  // Captions come from the receipt, not from the key. Most end in an ASCII colon, 销售人1 and 销售人2
  // have none, and 地址 and 电话 end in a full-width one. The three 添加 lines print only a caption: the
  // company's custom line for 添加1 and an empty one for the others.
  const Expect expected[] = {
      {"时间", "时间:", "2026-12-12 10:00:00"},
      {"卡号", "卡号:", "888001"},
      {"姓名", "姓名:", "李四"},
      {"积分", "积分:", "50"},
      {"会员级别", "会员级别:", "金卡"},
      {"购卡金额", "购卡金额:", "20"},
      {"购卡次数", "购卡次数:", "5"},
      {"充值金额", "充值金额:", "100"},
      {"奖励金额", "奖励金额:", "10"},
      {"余额", "余额:", " 110"},
      {"剩余次数", "剩余次数:", "5"},
      {"办卡欠费", "办卡欠费:", "0"},
      {"备注", "备注:", ""},
      {"有效期至", "有效期至:", "2027-12-12"},
      {"押金", "押金:", "30"},
      {"操作员", "操作员:", "张三"},
      {"销售人1", "销售人1", "王五"},
      {"销售人2", "销售人2", ""},
      {"地址", "地址：", "人民路1号"},
      {"电话", "电话：", "0571-1234567"},
      {"添加1", "欢迎办卡", nullptr},
      {"添加2", "", nullptr},
      {"添加3", "", nullptr},
  };
  const auto texts = printed();
  // 1 heading, plus 20 captions with values, plus 3 caption-only custom lines, makes 44 texts. The
  // 前台1 line of dwxx.ini is not among them.
  ASSERT_EQ(texts.size(), 1 + 20 * 2 + 3);
  ExpectEveryEntry(texts, expected);
}

// In both tests, 余额 equals the leading number of Tex_cz plus that of Tex_jl, printed after a
// blank. Above, 100 + 10 gives " 110". Here "12.50元" gives 12.5 and "abc" gives 0, so " 12.5",
// while 充值金额 keeps its raw text.
TEST_F(IssueReceiptTest, ExpiryIsEmptyWhileTheLevelHasNoneAndTheBalanceIsTheLeadingNumbers) {
  layoutEveryEntry();
  cover->show();
  w->findChild<plat::TextBox*>(QStringLiteral("Tex_cz"))->setText(QStringLiteral("12.50元"));
  w->findChild<plat::TextBox*>(QStringLiteral("Tex_jl"))->setText(QStringLiteral("abc"));
  PrintIssueReceipt();
  EXPECT_EQ(valueAfter(QStringLiteral("有效期至:")), QString());
  EXPECT_EQ(valueAfter(QStringLiteral("余额:")), QStringLiteral(" 12.5"));
  EXPECT_EQ(valueAfter(QStringLiteral("充值金额:")), QStringLiteral("12.50元"));
}

// Every flag, the heading's too, is 0. Exactly one job is still recorded, and it ends with EndDoc
// and holds no text.
TEST_F(IssueReceiptTest, WithEveryFlagOffTheEmptyJobIsStillEnded) {
  layoutEveryEntry();
  Put(kFile, QStringLiteral("chose"), QStringLiteral("标题"), QStringLiteral("0"));
  for (const receipts::FieldLabel& f : receipts::IssueFields())
    Put(kFile, QStringLiteral("chose"), f.key, QStringLiteral("0"));
  // A field switched off needs no section.
  Put(kFile, QStringLiteral("余额"), QStringLiteral("bt_x"), QStringLiteral("abc"));
  PrintIssueReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->jobs().size(), 1);
  EXPECT_EQ(recorder->jobs()[0].end, plat::RecordingPrinterBackend::End::EndDoc);
  EXPECT_TRUE(recorder->jobs()[0].texts.isEmpty());
}

// With no layout file, one message box names the file and the key 标题, and no job is recorded.
TEST_F(IssueReceiptTest, WithoutItsLayoutTheReceiptReportsAndPrintsNothing) {
  PrintIssueReceipt();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("打印格式 tjhy.ini 不存在（“标题”）"));
  EXPECT_TRUE(recorder->jobs().isEmpty());
  // The card-issue receipt leaves the print quality alone.
  EXPECT_EQ(plat::ThePrinter().PrintQuality(), 0);
}

// The shipped layout prints a filled window inside an 80 mm receipt.
TEST_F(IssueReceiptTest, TheShippedLayoutFitsAnEightyMillimetreReceipt) {
  // Copies the shipped tjhy.ini over the test's layout file.
  ASSERT_TRUE(QFile::copy(DistReportFolder() + QStringLiteral("/tjhy.ini"), receipts::LayoutPath(kFile)));
  PrintIssueReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);
  // A separate printer, used only to measure each text's width at that text's own font size.
  plat::Printer measure;
  for (const auto& t : printed()) {
    SCOPED_TRACE(t.text.toStdString());
    measure.setFontSize(t.size);
    EXPECT_GE(t.x, 0);
    // Each text must start at 0 or more and end by 78 mm, inside the 80 mm roll.
    EXPECT_LE(t.x + measure.TextWidth(t.text), 78);
  }
  EXPECT_TRUE(wasPrinted(QStringLiteral("东方加油站")));
  EXPECT_TRUE(wasPrinted(QStringLiteral("888001")));
  EXPECT_TRUE(wasPrinted(QStringLiteral(" 110")));
}

// --- one whole receipt rendered to PDF --------------------------------------

constexpr double kMmPerPoint = 25.4 / 72;

struct Word {
  QString text;
  double x, y;  // mm, top-left of the word's box
};

// Runs pdftotext -bbox on the PDF and reads each word element's xMin, yMin and text. Positions
// come in points and are turned into mm; for example, 72 pt becomes 25.4 mm. If the tool does not
// finish within 30 s, the test fails with a note naming it.
QVector<Word> pdfWords(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // Captures xMin, yMin and the word's text; xMax and yMax must match but are not kept.
  static const QRegularExpression wordRe(QStringLiteral(
      R"re(<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)re"));
  QVector<Word> words;
  auto it = wordRe.globalMatch(out);
  while (it.hasNext()) {
    const auto m = it.next();
    words.push_back(Word{m.captured(3), m.captured(1).toDouble() * kMmPerPoint,
                         m.captured(2).toDouble() * kMmPerPoint});
  }
  return words;
}

// Prints through a PDF backend writing into a temporary folder, then looks up six texts among the
// PDF's words.
TEST_F(IssueReceiptTest, RendersToPdfWithTheTextsAtTheirPositions) {
  layoutEveryEntry();
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  auto pdf = std::make_shared<plat::PdfPrinterBackend>(out.path());
  // The PDF backend takes the recorder's place until the test ends.
  plat::ScopedPrinterBackend usePdf(pdf);
  PrintIssueReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_TRUE(QFile::exists(pdf->lastFile()));

  const QVector<Word> words = pdfWords(pdf->lastFile());
  struct Expect {
    const char* text;
    double x, y;
  };
  // Entry n of the layout stands at y 5n: 卡号 is entry 3, 余额 11, 地址 20.
  const Expect expected[] = {
      {"东方加油站", 10, 1}, {"卡号:", 2, 15}, {"888001", 30, 15},
      {"110", 30, 55},       {"地址：", 2, 100}, {"人民路1号", 30, 100},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const Word* found = nullptr;
    // When a word occurs more than once, the last match is the one checked.
    for (const Word& word : words)
      if (word.text == QString::fromUtf8(e.text)) found = &word;
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->y, e.y, 1.5);
    // " 110" starts with a blank, so the word itself starts a little right.
    EXPECT_NEAR(found->x, e.x, QByteArray(e.text) == "110" ? 2.0 : 1.0);
  }
}

// The receipt printed on the system's default printer, an 80 mm roll queue of
// a real print service whose default paper is the custom size 80x200 mm:
// the roll page holds every text at its layout position, whole.
TEST_F(IssueReceiptTest, PrintsOnARealEightyMillimetreRollQueue) {
  // Starts a print service for this test alone; where it cannot start, the test is skipped with
  // the reason.
  testenv::PrivateCups cups;
  QString why;
  if (!cups.start(&why)) GTEST_SKIP() << "no private print service: " << why.toStdString();
  // receipt80 becomes the default queue, so the system backend prints to it.
  ASSERT_TRUE(cups.addDefaultRollQueue(QStringLiteral("receipt80"), &why)) << why.toStdString();
  layoutEveryEntry();
  PrintIssueReceipt();  // on the recorder: what the layout places where
  // The recorder's texts from this first print are the positions checked on the printed page.
  const QVector<plat::PrintedText> texts = printed();
  ASSERT_GT(texts.size(), 10);
  {
    // The system printer replaces the recorder only inside this block; afterwards, printing
    // records again.
    plat::ScopedPrinterBackend system(std::make_shared<plat::SystemPrinterBackend>());
    PrintIssueReceipt();
  }
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  // Waits for the queue's PDF; an empty path comes with its reason in why.
  const QString file = cups.waitForPdf(&why);
  ASSERT_FALSE(file.isEmpty()) << why.toStdString();

  // Renders the page, whose size in mm must match the 80 x 200 roll paper.
  const testenv::InkPage page = testenv::RenderPdf(file);
  ASSERT_TRUE(page.valid()) << "pdftoppm (poppler-utils) is needed";
  EXPECT_NEAR(page.width, 80, 0.5);
  EXPECT_NEAR(page.height, 200, 0.5);
  for (const plat::PrintedText& t : texts) {
    SCOPED_TRACE(t.text.toStdString());
    // Each recorded text must show as ink at its layout position on the page.
    testenv::ExpectTextInk(page, t, t.x, t.y);
  }
}

}  // namespace

namespace {

// The real card-issue window, filled as the operator leaves it before saving,
// prints its own values at the layout's positions.
TEST_F(IssueReceiptTest, AFilledCardIssueWindowPrintsItsValues) {
  plat::forms::unloadAll();  // the stand-ins go; the real windows come
  testenv::Pump();
  // frm_main is faked again, so 操作员 still prints 张三.
  FakeMain(QStringLiteral("张三"));
  // The cast gives null, failing the test, unless the name yields a real frm_tjhy.
  auto* real = dynamic_cast<frm_tjhy*>(plat::forms::getByName(QStringLiteral("frm_tjhy")));
  ASSERT_NE(real, nullptr);
  {
    // The values only: the window's own handlers (level lookup, commissions)
    // are not what is tested here.
    const QList<QWidget*> controls = {real->Tex_kh,  real->Tex_xm,  real->Tex_jf, real->Comb_hyjb,
                                      real->Tex_gk,  real->Tex_cs,  real->Tex_cz, real->Tex_jl,
                                      real->Tex_qk,  real->Tex_yj,  real->Text2,  real->DTPicker3,
                                      real->Comb_jbry, real->Comb_jbre};
    // One blocker per control, held until this block's closing brace. Setting the values therefore
    // fires no handler, and signals flow again after the brace.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QWidget* c : controls) quiet.push_back(std::make_unique<QSignalBlocker>(c));
    real->Tex_kh->setText(QStringLiteral("888001"));
    real->Tex_xm->setText(QStringLiteral("李四"));
    real->Tex_jf->setText(QStringLiteral("50"));
    real->Comb_hyjb->AddItem(QStringLiteral("金卡"));
    real->Comb_hyjb->setText(QStringLiteral("金卡"));
    real->Tex_gk->setText(QStringLiteral("20"));
    real->Tex_cs->setText(QStringLiteral("5"));
    real->Tex_cz->setText(QStringLiteral("100"));
    real->Tex_jl->setText(QStringLiteral("10"));
    real->Tex_qk->setText(QStringLiteral("0"));
    real->Tex_yj->setText(QStringLiteral("30"));
    real->Text2->setHidden(true);  // the level gives an expiry
    real->DTPicker3->setValue(QDate(2027, 12, 12));
    real->Comb_jbry->AddItem(QStringLiteral("王五"));
    real->Comb_jbry->setText(QStringLiteral("王五"));
  }
  layoutEveryEntry();
  PrintIssueReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);

  // Entry n of the layout has its value at (30, 5n).
  const std::pair<int, const char*> values[] = {
      {3, "888001"}, {4, "李四"}, {5, "50"},  {6, "金卡"},        {7, "20"},  {8, "5"},
      {9, "100"},    {10, "10"},  {11, " 110"}, {12, "5"},        {13, "0"},  {15, "2027-12-12"},
      {16, "30"},    {17, "张三"}, {18, "王五"}, {20, "人民路1号"},
  };
  for (const auto& [n, text] : values) {
    SCOPED_TRACE(text);
    bool found = false;
    for (const auto& t : printed())
      if (t.x == 30 && t.y == 5 * n) {
        EXPECT_EQ(t.text, QString::fromUtf8(text));
        found = true;
      }
    EXPECT_TRUE(found);
  }

  // A level without expiry shows the cover: the date is left out.
  recorder->clear();
  real->Text2->setHidden(false);
  PrintIssueReceipt();
  for (const auto& t : printed())
    if (t.x == 30 && t.y == 5 * 15) EXPECT_TRUE(t.text.isEmpty()) << t.text.toStdString();
}

}  // namespace
