// The printing engine on the recording printer: positions, the goods rows
// and the shift, the conversions of flags and positions, and the failures.
#include "platform/ui.h"
#include "receipt_support.h"
#include "receipts/layout/sources.h"

namespace {

using namespace receipt_test;
using receipts::Entry;
using receipts::ReceiptDef;

const QString kFile = QStringLiteral("test.ini");

// A receipt kind with goods rows, laid out like the front-desk receipt.
class EngineTest : public RecordingTest {
protected:
  // Builds the window whose two boxes the FromControl sources read, and writes the dwxx.ini keys
  // that supply the heading text (dwmc) and the text of the 前台1 custom line.
  void SetUp() override {
    RecordingTest::SetUp();
    window = new FakeWindow(QStringLiteral("frm_fake"));
    window->box("Tex_kh", QStringLiteral("A001"));
    window->box("Tex_czk", QStringLiteral("12.50"));
    Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("dwmc"), QStringLiteral("加油站"));
    Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("前台1"), QStringLiteral("谢谢惠顾"));
  }

  // Grid rows: row 0 the titles, then the goods.
  QVector<QStringList> grid = {{"", "名称", "数量", "金额"},
                               {"", "汽油", "10", "80.00"},
                               {"", "", "", ""},
                               {"", "矿泉水", "2", "4.00"}};

  ReceiptDef rowsKind() {
    ReceiptDef def;
    def.layoutFile = kFile;
    // Both lambdas capture this and read grid when the receipt prints, so a test that resizes grid
    // before printing changes the rows printed.
    receipts::GoodsSource goods{[this] { return int(grid.size()); },
                                [this](int r, int c) { return grid[r][c]; }};
    // Entry order matters: the goods rows shift every entry after them, and a failing entry stops
    // everything that follows it.
    def.entries = {
        receipts::Heading(),
        receipts::Item(QStringLiteral("卡号"), QStringLiteral("卡号："),
                       receipts::FromControl(QStringLiteral("frm_fake"), QStringLiteral("Tex_kh"))),
        receipts::ColumnHeader(QStringLiteral("名称"), QStringLiteral("名称"), 0),
        receipts::ColumnHeader(QStringLiteral("数量"), QStringLiteral("数量"), 1),
        receipts::ColumnHeader(QStringLiteral("金额"), QStringLiteral("金额"), 2),
        receipts::GoodsRows(goods, {1, 2, 3}),
        receipts::Item(QStringLiteral("卡消费"), QStringLiteral("卡消费："),
                       receipts::FromControl(QStringLiteral("frm_fake"), QStringLiteral("Tex_czk"))),
        receipts::CustomLine(QStringLiteral("前台1")),
    };
    return def;
  }

  // Every entry of rowsKind() switched on at sensible places.
  void layoutAll() {
    // PutEntry takes the flag, then the caption's x, y and size, then the value's x and y where
    // the entry has a value; 卡号 here puts its caption at (2, 12) in size 9 and its value at (22,
    // 12).
    PutEntry(kFile, QStringLiteral("标题"), "1", 4, 3, 12);
    PutEntry(kFile, QStringLiteral("卡号"), "1", 2, 12, 9, 22, 12);
    PutEntry(kFile, QStringLiteral("名称"), "1", 2, 40, 10);
    PutEntry(kFile, QStringLiteral("数量"), "1", 40, 40, 10);
    PutEntry(kFile, QStringLiteral("金额"), "1", 60, 40, 10);
    PutEntry(kFile, QStringLiteral("卡消费"), "1", 2, 5, 9, 22, 5);
    PutEntry(kFile, QStringLiteral("前台1"), "1", 2, 12, 9);
  }

  FakeWindow* window = nullptr;
};

// Rows start 5 below the header y of 40 and step 5: 45, 50, 55. Each later entry then adds the
// last row's y to its stored y, so 卡消费 at 5 prints at 60 and 前台1 at 12 prints at 67.
TEST_F(EngineTest, GoodsRowsFollowTheHeadersFiveMillimetresApartAndShiftTheEntriesAfterThem) {
  layoutAll();
  receipts::PrintReceipt(rowsKind());

  // The streamed box texts make an unexpected failure readable in the test output.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);
  struct Expect {
    const char* text;
    double x, y;
    int size;
  };
  // Row cells take the x of their column headers (2, 40, 60) and print in size 9, not the headers'
  // 10.
  const Expect expected[] = {
      {"加油站", 4, 3, 12},   {"卡号：", 2, 12, 9},    {"A001", 22, 12, 9},  {"名称", 2, 40, 10},
      {"汽油", 2, 45, 9},     {"10", 40, 45, 9},       {"80.00", 60, 45, 9}, {"矿泉水", 2, 55, 9},
      {"2", 40, 55, 9},       {"4.00", 60, 55, 9},     {"卡消费：", 2, 60, 9}, {"12.50", 22, 60, 9},
      {"谢谢惠顾", 2, 67, 9},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const plat::PrintedText t = find(QString::fromUtf8(e.text));
    EXPECT_EQ(t.x, e.x);
    EXPECT_EQ(t.y, e.y);
    EXPECT_EQ(t.size, e.size);
  }
  // The empty second row still takes its 5 mm: three cells at y 50.
  int atFifty = 0;
  // Blank cells are still sent to the printer as empty texts that end with a line break.
  for (const auto& t : printed())
    if (t.y == 50) {
      ++atFifty;
      EXPECT_TRUE(t.text.isEmpty());
      EXPECT_EQ(t.end, plat::LineEnd::Break);
    }
  EXPECT_EQ(atFifty, 3);
}

TEST_F(EngineTest, WithEveryFlagOffTheRowsStillPrintFromTheTopLeftAndTheJobEnds) {
  // Writing 0 under chose for every key switches off every caption and value, leaving only the
  // goods rows.
  layoutAll();
  for (const char* key : {"标题", "卡号", "名称", "数量", "金额", "卡消费", "前台1"})
    Put(kFile, QStringLiteral("chose"), QString::fromUtf8(key), QStringLiteral("0"));
  receipts::PrintReceipt(rowsKind());

  ASSERT_EQ(recorder->endedJobs(), 1);
  const auto texts = printed();
  // With no header to place them, the rows use x 0 and start at y 5, then 10 and 15.
  ASSERT_EQ(texts.size(), 9);  // three rows of three cells, nothing else
  EXPECT_EQ(texts[0].text, QStringLiteral("汽油"));
  EXPECT_EQ(texts[0].x, 0);
  EXPECT_EQ(texts[0].y, 5);
  EXPECT_EQ(texts[8].text, QStringLiteral("4.00"));
  EXPECT_EQ(texts[8].x, 0);
  EXPECT_EQ(texts[8].y, 15);
}

TEST_F(EngineTest, AGridWithOnlyItsTitleRowShiftsByTheLastCaptionY) {
  layoutAll();
  grid.resize(1);
  receipts::PrintReceipt(rowsKind());
  // With no goods rows the shift is the y of the last column header: 卡消费's stored 5 becomes 45 and
  // 前台1's 12 becomes 52.
  EXPECT_EQ(find(QStringLiteral("卡消费：")).y, 45);  // 40 + 5
  EXPECT_EQ(find(QStringLiteral("谢谢惠顾")).y, 52);
}

TEST_F(EngineTest, PositionsConvertToWholeMillimetresWithHalvesToEven) {
  layoutAll();
  struct Case {
    const char* stored;
    double printedAt;
  };
  // 12.5 goes down to 12 and 13.5 up to 14, the even neighbour each time; surrounding spaces are
  // ignored and negatives pass through.
  const Case cases[] = {{"12.5", 12}, {"13.5", 14}, {" 20 ", 20}, {"7.6", 8}, {"-3", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    recorder->clear();
    Put(kFile, QStringLiteral("卡号"), QStringLiteral("nr_x"), QString::fromUtf8(c.stored));
    receipts::PrintReceipt(rowsKind());
    EXPECT_EQ(find(QStringLiteral("A001")).x, c.printedAt);
  }
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(EngineTest, FlagsThatConvertPrintOrSkipAndOthersEndTheReceiptWithTheBox) {
  layoutAll();
  struct Case {
    const char* flag;
    bool prints;
    bool fails;
  };
  // Any nonzero number or True in either case prints, and 0 or False skips. Text that is not
  // wholly a number or a boolean word is a failure, including 1abc and the empty value.
  const Case cases[] = {{"1", true, false},   {"2", true, false},  {"-1", true, false},
                        {"True", true, false}, {"true", true, false}, {" 1 ", true, false},
                        {"0", false, false},  {"False", false, false}, {"abc", false, true},
                        {"", false, true},    {"1abc", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    recorder->clear();
    script.boxes.clear();
    Put(kFile, QStringLiteral("chose"), QStringLiteral("卡号"), QString::fromUtf8(c.flag));
    receipts::PrintReceipt(rowsKind());
    if (c.fails) {
      ASSERT_EQ(script.boxes.size(), 1u);
      EXPECT_TRUE(script.boxes[0].text.contains(QStringLiteral("卡号")));
      EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::None);
      EXPECT_EQ(script.boxes[0].buttons, plat::MsgButtons::Ok);
      EXPECT_EQ(script.boxes[0].title, plat::AppTitle());  // no title of its own
      // Nothing after the flag is printed and the begun job is thrown away.
      EXPECT_EQ(recorder->endedJobs(), 0);
      ASSERT_EQ(recorder->jobs().size(), 1);
      // The heading was already sent when the 卡号 flag failed, so the job is killed rather than
      // ended and no job stays open.
      EXPECT_EQ(recorder->jobs()[0].end, plat::RecordingPrinterBackend::End::KillDoc);
      ASSERT_EQ(recorder->jobs()[0].texts.size(), 1);
      EXPECT_EQ(recorder->jobs()[0].texts[0].text, QStringLiteral("加油站"));
      EXPECT_FALSE(plat::ThePrinter().HasOpenJob());
    } else {
      EXPECT_TRUE(script.boxes.empty());
      EXPECT_EQ(recorder->endedJobs(), 1);
      EXPECT_EQ(wasPrinted(QStringLiteral("卡号：")), c.prints);
      EXPECT_EQ(wasPrinted(QStringLiteral("A001")), c.prints);
    }
  }
}

// A missing file is told as missing, not as an unset flag: ticking the flag
// in an editor would only make a file that holds the heading alone.
TEST_F(EngineTest, WithoutTheLayoutFileTheBoxSaysTheFileIsMissingAndNothingIsPrinted) {
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(script.boxes.size(), 1u);
  // The box names the layout file and the first entry looked up, which is the heading.
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("打印格式 test.ini 不存在（“标题”）"));
  EXPECT_TRUE(recorder->jobs().isEmpty());
  EXPECT_FALSE(plat::ThePrinter().HasOpenJob());

  // In a file that is there, a flag that is not is still an unset flag.
  layoutAll();
  // The file now exists; an empty 卡号 flag must give the unset-flag message, not the missing-file
  // one.
  ASSERT_TRUE(ini::Write(receipts::LayoutPath(kFile), QStringLiteral("chose"), QStringLiteral("卡号"), QString()));
  script.boxes.clear();
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("打印格式 test.ini 中没有设置“卡号”是否打印"));
}

TEST_F(EngineTest, AMissingValuePositionEndsTheReceiptAtThatEntry) {
  layoutAll();
  // An empty nr_y for 卡消费 fails at that entry, after every goods cell has been sent.
  Put(kFile, QStringLiteral("卡消费"), QStringLiteral("nr_y"), QString());
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(script.boxes[0].text.contains(QStringLiteral("nr_y")));
  ASSERT_EQ(recorder->jobs().size(), 1);
  const auto& job = recorder->jobs()[0];
  EXPECT_EQ(job.end, plat::RecordingPrinterBackend::End::KillDoc);
  EXPECT_EQ(job.texts.last().text, QStringLiteral("4.00"));  // the last goods cell
}

TEST_F(EngineTest, PositionsAndSumsOutsideSixteenBitsAreFailures) {
  layoutAll();
  struct Case {
    const char* key;
    const char* value;
  };
  // A y of 32765 is fine before the rows, but 32765 + 5 for the first row
  // and 32767 + 55 after the rows leave the range.
  const Case cases[] = {{"bt_x", "40000"}, {"bt_y", "32767"}, {"nr_y", "-40000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    layoutAll();
    script.boxes.clear();
    recorder->clear();
    Put(kFile, QStringLiteral("卡消费"), QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    receipts::PrintReceipt(rowsKind());
    EXPECT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(recorder->endedJobs(), 0);
    EXPECT_FALSE(wasPrinted(QStringLiteral("卡消费：")));
  }
  layoutAll();
  script.boxes.clear();
  recorder->clear();
  // Raising the last header's y to 32765 pushes the first goods row to 32770, which fails before
  // anything after the rows.
  Put(kFile, QStringLiteral("金额"), QStringLiteral("bt_y"), QStringLiteral("32765"));
  receipts::PrintReceipt(rowsKind());
  EXPECT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(EngineTest, APrinterThatCannotPrintIsReportedAndTheCallReturns) {
  layoutAll();
  // The backend reports this text as its failure, and PrintReceipt shows it unchanged in a box.
  recorder->setFailure(QStringLiteral("没有设置默认打印机，无法打印"));
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("没有设置默认打印机，无法打印"));
  EXPECT_FALSE(plat::ThePrinter().HasOpenJob());

  // The next copy prints once the printer is back.
  recorder->setFailure(QString());
  receipts::PrintReceipt(rowsKind());
  EXPECT_EQ(recorder->endedJobs(), 1);
  // The second call adds no box, so the count stays at the one from the failed call.
  EXPECT_EQ(script.boxes.size(), 1u);
}

TEST_F(EngineTest, AWindowThatIsNotOpenEndsTheReceiptWithTheBox) {
  layoutAll();
  window->Unload();
  // Pump lets the unload take effect before the receipt looks the window up.
  testenv::Pump();
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(script.boxes[0].text.contains(QStringLiteral("frm_fake")));
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(EngineTest, EachCallIsOneJobReadAfresh) {
  layoutAll();
  receipts::PrintReceipt(rowsKind());
  Put(kFile, QStringLiteral("卡号"), QStringLiteral("nr_x"), QStringLiteral("30"));
  receipts::PrintReceipt(rowsKind());
  ASSERT_EQ(recorder->endedJobs(), 2);
  // Texts 0 to 2 are the heading, the 卡号 caption and its value, so index 2 is A001; the second job
  // sees the new nr_x because the layout is read again on each call.
  EXPECT_EQ(recorder->jobs()[0].texts[2].x, 22);
  EXPECT_EQ(recorder->jobs()[1].texts[2].x, 30);
}

TEST_F(EngineTest, ACompanyNameOverFortyNineBytesPrintsCutToThem) {
  layoutAll();
  const QString longName = QStringLiteral("中") + QString(60, u'X');  // 2 + 60 bytes
  Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("dwmc"), longName);
  receipts::PrintReceipt(rowsKind());
  // The leading character counts as 2 bytes, so cutting to 49 bytes keeps 47 of the X characters.
  EXPECT_EQ(printed().at(0).text, QStringLiteral("中") + QString(47, u'X'));
}

// A kind without goods rows that tests its flags by their leading number and
// draws separators as the open-table receipt does.
TEST_F(EngineTest, NumericFlagsNeverFailAndSeparatorsFollowTheRunningPositions) {
  ReceiptDef def;
  def.layoutFile = kFile;
  receipts::GoodsSource goods{[this] { return int(grid.size()); },
                              [this](int r, int c) { return grid[r][c]; }};
  def.entries = {
      receipts::Heading(receipts::FlagTest::Numeric),
      receipts::Item(QStringLiteral("卡号"), QStringLiteral("卡号:"),
                     receipts::FromControl(QStringLiteral("frm_fake"), QStringLiteral("Tex_kh")),
                     receipts::FlagTest::Numeric),
      receipts::Separator(),
      receipts::ColumnHeader(QStringLiteral("名称"), QStringLiteral("名称"), 0),
      receipts::GoodsRows(goods, {1, 3}, 0),
      receipts::Separator(0),
  };
  // Under the Numeric test only the leading number counts: abc reads as 0 and skips the heading
  // without a box, and 1abc reads as 1 and prints.
  PutEntry(kFile, QStringLiteral("标题"), "abc", 4, 3, 12);   // skipped, no failure
  PutEntry(kFile, QStringLiteral("卡号"), "1abc", 6, 20, 11, 30, 20);
  PutEntry(kFile, QStringLiteral("名称"), "1", 3, 30, 8);
  receipts::PrintReceipt(def);

  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_FALSE(wasPrinted(QStringLiteral("加油站")));
  const auto texts = printed();
  ASSERT_GE(texts.size(), 4);
  // A separator is 30 dashes at the last caption's x and size, 2 below its y: 卡号 at (6, 20) in
  // size 11 gives (6, 22) in size 11.
  EXPECT_EQ(texts[2].text, QString(30, u'-'));
  EXPECT_EQ(texts[2].x, 6);  // the last caption's x, y + 2 and size
  EXPECT_EQ(texts[2].y, 22);
  EXPECT_EQ(texts[2].size, 11);
  EXPECT_EQ(find(QStringLiteral("矿泉水")).size, 8);  // rows at the last size
  // 矿泉水 is the third row under the header at 30, so it lands at 30 + 3 × 5 = 45, in the header's
  // size 8.
  EXPECT_EQ(find(QStringLiteral("矿泉水")).y, 45);
  EXPECT_EQ(texts.last().text, QString(30, u'-'));
  EXPECT_EQ(texts.last().x, 3);
  // The closing separator takes the header's x of 3 and sits 2 below the last row at 45.
  EXPECT_EQ(texts.last().y, 47);
}

TEST(ReceiptNumbers, GeneralNumberAndDateForms) {
  // Non-negative numbers get a leading space where negatives carry their sign.
  EXPECT_EQ(receipts::GeneralNumber(110), QStringLiteral(" 110"));
  EXPECT_EQ(receipts::GeneralNumber(12.5), QStringLiteral(" 12.5"));
  EXPECT_EQ(receipts::GeneralNumber(-20), QStringLiteral("-20"));
  // The sum 0.1 + 0.2 is not exactly 0.3 as a double, yet it is printed as 0.3.
  EXPECT_EQ(receipts::GeneralNumber(0.1 + 0.2), QStringLiteral(" 0.3"));
  // A midnight time prints the date alone; any other time adds hours, minutes and seconds in two
  // digits each.
  EXPECT_EQ(receipts::GeneralDate(QDateTime(QDate(2027, 1, 5), QTime(0, 0))), QStringLiteral("2027-01-05"));
  EXPECT_EQ(receipts::GeneralDate(QDateTime(QDate(2027, 1, 5), QTime(8, 3, 9))),
            QStringLiteral("2027-01-05 08:03:09"));
}

}  // namespace
