// The timed consumption receipt from the boxes of a settlement window: every
// entry at its layout's positions, the two worked-out values, and the
// default layout.
#include "receipt_support.h"
#include "receipts/sale/saletables.h"
#include "receipts/sale/timed_receipt.h"

namespace {

using namespace receipt_test;

// Layout file the receipt reads its positions from; the default-layout test deletes it and copies
// the distributed one in its place.
const QString kFile = QStringLiteral("jsdy.ini");

class TimedReceiptTest : public RecordingTest {
protected:
  // Fills every box the receipt reads, and keeps the four boxes the worked-out values come from,
  // so the cases of the second test can retype them.
  void SetUp() override {
    RecordingTest::SetUp();
    w = new FakeWindow(QStringLiteral("frm_jsjs"));
    w->box("Tex_kh", QStringLiteral("M100"));
    w->box("Tex_ldsj", QStringLiteral("2024-05-06 10:00:30"));
    w->box("Tex_dqsj", QStringLiteral("2024-05-06 12:05:10"));
    w->box("Tex_sfbz", QStringLiteral("10"));
    w->box("Tex_xzsj", QStringLiteral("60"));
    w->box("Tex_xfsc", QStringLiteral("125"));
    w->box("Tex_xfxm", QStringLiteral("包厢计时"));
    xfze = w->box("Tex_xfze", QStringLiteral("20"));
    w->box("Tex_yj", QStringLiteral("0"));
    w->box("Tex_thje", QStringLiteral("0"));
    w->box("Tex_bjje", QStringLiteral("0"));
    w->box("Tex_xm", QStringLiteral("会员乙"));
    bcjf = w->box("Tex_bcjf", QStringLiteral("40"));
    jf = w->box("Tex_jf", QStringLiteral("50"));
    ye = w->box("Tex_ye", QStringLiteral("100"));
    check = plat::make<plat::CheckBox>(w, "Check1", QStringLiteral("是否为会员消费"));
    // Ticked means a member's bill; with it unticked the second test expects the balance and both
    // points lines empty.
    check->setValue(1);
    PutCompany(QStringLiteral("计时1"), QStringLiteral("欢迎再来"));
  }

  // Writes a position for every field of TimedFields into the layout, so each entry prints.
  void layoutEveryEntry() { PutEveryEntry(kFile, receipts::TimedFields()); }

  FakeWindow* w = nullptr;
  plat::TextBox *xfze = nullptr, *bcjf = nullptr, *jf = nullptr, *ye = nullptr;
  plat::CheckBox* check = nullptr;
};

TEST_F(TimedReceiptTest, PrintsTheSettlementAtTheLayoutsPositions) {
  layoutEveryEntry();
  PrintTimedReceipt();
  // No message box may appear; if one does, its text is shown with the failure.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);

  struct Expect {
    const char* caption;
    const char* value;  // nullptr: a custom line, no value
  };
  const Expect expected[] = {
      {"顾客信息:", "M100"}, {"来店时间:", "2024-05-06 10:00:30"}, {"离店时间:", "2024-05-06 12:05:10"},
      {"收费标准:", "10"},   {"限制时间:", "60"},                  {"消费时长:", "125"},
      {"消费项目:", "包厢计时"}, {"消费总额:", "20"},              {"已收押金:", "0"},
      {"退还金额:", "0"},    {"补交金额:", "0"},                   {"姓名:", "会员乙"},
      {"本次积分:", "40"},   {"最新积分:", " 90"},                 {"余额:", " 80"},
      {"地址:", "人民路1号"}, {"电话:", "0571-1234567"},           {"欢迎再来", nullptr},
      {"", nullptr},         {"", nullptr},
  };
  const auto texts = printed();
  // Seventeen entries printed as a caption and a value, the three value-less lines, and one text
  // more.
  ASSERT_EQ(texts.size(), 1 + 17 * 2 + 3);
  ExpectEveryEntry(texts, expected);
}

TEST_F(TimedReceiptTest, WorkedOutValuesReadTheLeadingNumbers) {
  layoutEveryEntry();
  struct Case {
    int ticked;
    QString ye, xfze, bcjf, jf;
    QString balance, points, salePoints;
  };
  // Each value reads only the leading number of its box, and a box with none reads 0. The balance
  // is ye minus xfze, and the latest points are jf plus bcjf. A result of zero or more prints with
  // a leading blank, while a negative one has none. For example, "1,200" reads 1 and "abc" reads
  // 0, giving " 1", while 10 − 30 gives "-20".
  const Case cases[] = {
      {1, "200", "35.5", "12", "100", " 164.5", " 112", "12"},
      {1, "10", "30", "", "", "-20", " 0", ""},
      {1, "1,200", "abc", "2元", "x", " 1", " 2", "2元"},
      // A walk-in bill books no points: no balance, and no points either
      // (they printed 40 and 90).
      {0, "100", "20", "40", "50", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance.toStdString());
    // Drops the texts of the last print, so valueAfter reads only this case's print.
    recorder->clear();
    check->setValue(c.ticked);
    ye->setText(c.ye);
    xfze->setText(c.xfze);
    bcjf->setText(c.bcjf);
    jf->setText(c.jf);
    PrintTimedReceipt();
    EXPECT_EQ(valueAfter(QStringLiteral("余额:")), c.balance);
    EXPECT_EQ(valueAfter(QStringLiteral("最新积分:")), c.points);
    EXPECT_EQ(valueAfter(QStringLiteral("本次积分:")), c.salePoints);
  }
}

TEST_F(TimedReceiptTest, DefaultLayoutPrintsEveryEntry) {
  QFile::remove(receipts::LayoutPath(kFile));
  ASSERT_TRUE(QFile::copy(DistReportFolder() + QStringLiteral("/") + kFile, receipts::LayoutPath(kFile)));
  PrintTimedReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(printed().size(), 1 + 17 * 2 + 3);
  EXPECT_EQ(valueAfter(QStringLiteral("顾客信息:")), QStringLiteral("M100"));
  // The distributed layout places the first entry 12 down.
  EXPECT_EQ(find(QStringLiteral("顾客信息:")).y, 12);
}

TEST_F(TimedReceiptTest, MissingLayoutReportsAndPrintsNothing) {
  // This test writes no layout, so one message box reports it and no job is ended.
  PrintTimedReceipt();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

}  // namespace
