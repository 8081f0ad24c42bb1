// The front-desk sale receipt from the windows of a finished sale: every
// entry's caption and value at its position, the goods rows and the shift
// after them, the bill number, and a walk-in sale.
#include "receipt_support.h"
#include "platform/grid.h"
#include "receipts/sale/frontdesk_receipt.h"
#include "receipts/sale/saletables.h"

namespace {

using namespace receipt_test;

// Layout file of the front-desk receipt: layout() writes its entries into it, and the walk-in test
// copies the shipped layout over it.
const QString kFile = QStringLiteral("SoftwareSet.ini");

// SetUp fills the windows the receipt reads: frm_qtxxts, frm_js, frm_qiantai and frm_main's
// operator 张三. It also writes the company data, with 谢谢惠顾 as the custom line under 前台1. Each test
// then writes or copies its own layout.
class FrontDeskReceiptTest : public RecordingTest {
protected:
  void SetUp() override {
    RecordingTest::SetUp();
    FakeMain(QStringLiteral("张三"));
    // Kept as a member so that the walk-in test can overwrite these boxes after SetUp.
    box = new FakeWindow(QStringLiteral("frm_qtxxts"));
    box->box("Tex_kh", QStringLiteral("A001"));
    box->box("Tex_xm", QStringLiteral("会员甲"));
    box->box("Tex_zxjf", QStringLiteral("32"));
    box->box("Tex_hyjb", QStringLiteral("金卡"));
    box->box("Tex_zxye", QStringLiteral("190"));
    box->box("Tex_sycs", QStringLiteral("4"));
    box->box("Tex_xfh", QStringLiteral("12"));
    auto* js = new FakeWindow(QStringLiteral("frm_js"));
    js->box("Tex_xfsj", QStringLiteral("2026-12-12 10:00:00"));
    js->box("Tex_czk", QStringLiteral("10"));
    js->box("Tex_xj", QStringLiteral("7"));
    js->box("Tex_yhk", QStringLiteral("0"));
    js->box("Tex_xfcs", QStringLiteral("1"));
    js->box("Tex_xfq", QStringLiteral("0"));
    js->box("Tex_qf", QStringLiteral("0"));
    auto* till = new FakeWindow(QStringLiteral("frm_qiantai"));
    till->box("Tex_yxqz", QStringLiteral("2027-06-30"));
    // The goods grid on frm_qiantai. By the expected texts, each added line is split at its tabs
    // from column 0, so the leading tab leaves column 0 empty. The receipt prints column 2 under
    // 名称, column 3 under 数量 and column 6 under 金额; the first line gives 机油, 2 and 17.
    cart = plat::make<plat::Grid>(till, "VSFlexGrid1");
    cart->setCols(13);
    // The grid starts with one row, and the three AddItem lines follow it. The expected texts hold
    // exactly three goods rows, at y 65, 70 and 75.
    cart->setRows(1);
    // The third line has empty quantity and amount cells, which still print as empty texts at x 30
    // and 50.
    for (const char* line : {"\t101\t机油\t2\t9.9\t88\t17", "\t201\t洗车\t1\t30\t88\t0", "\t301\t空\t\t\t\t"})
      cart->AddItem(QString::fromUtf8(line));
    PutCompany(QStringLiteral("前台1"), QStringLiteral("谢谢惠顾"));
  }

  // Entries 1 to 14 at caption (2, 4n) and value (30, 4n); the headers at
  // y 60; the entries after the goods rows at bt_y 5 and nr_y 5 more each.
  void layout() {
    // The heading prints the company name at (10, 1) in size 12, with no value position.
    PutEntry(kFile, QStringLiteral("标题"), "1", 10, 1, 12);
    int n = 0;
    // Key 有效期 prints with the caption 有效期至：, and each caption in this loop ends in a full-width
    // colon.
    for (const char* key : {"消费号", "时间", "卡号", "姓名", "积分", "会员级别", "余额", "剩余次数", "有效期", "操作员"}) {
      ++n;
      PutEntry(kFile, QString::fromUtf8(key), "1", 2, 4 * n, 9, 30, 4 * n);
    }
    // The column headers have no value position, so each prints its caption alone.
    PutEntry(kFile, QStringLiteral("名称"), "1", 2, 60, 9);
    PutEntry(kFile, QStringLiteral("数量"), "1", 30, 60, 9);
    PutEntry(kFile, QStringLiteral("金额"), "1", 50, 60, 9);
    n = 0;
    // These y values are offsets. The printed y adds 75, the y of the last goods row, so 卡消费 at 5
    // lands at 80 and 电话 at 40 lands at 115. 前台1 prints the company's custom line, while 前台2 and
    // 前台3 print empty captions. The expected texts hold nothing for 自定义4, 销售人1, 销售人2 or 备注.
    for (const char* key : {"卡消费", "现金消费", "银行卡", "划次数", "消费券", "欠费", "地址", "电话", "前台1",
                            "前台2", "前台3", "自定义4", "销售人1", "销售人2", "备注"}) {
      ++n;
      PutEntry(kFile, QString::fromUtf8(key), "1", 2, 5 * n, 9, 30, 5 * n);
    }
  }

  FakeWindow* box = nullptr;
  plat::Grid* cart = nullptr;
};

TEST_F(FrontDeskReceiptTest, PrintsEveryEntryTheGoodsRowsAndTheShift) {
  layout();
  PrintFrontDeskReceipt();
  // No message box may appear; if one does, its text is shown with the failure.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->endedJobs(), 1);

  struct Expect {
    const char* text;
    double x;
    double y;
  };
  const Expect expected[] = {
      {"东方加油站", 10, 1},
      {"消费号：", 2, 4},        {"12", 30, 4},
      {"时间：", 2, 8},          {"2026-12-12 10:00:00", 30, 8},
      {"卡号：", 2, 12},         {"A001", 30, 12},
      {"姓名：", 2, 16},         {"会员甲", 30, 16},
      {"积分：", 2, 20},         {"32", 30, 20},
      {"会员级别：", 2, 24},     {"金卡", 30, 24},
      {"余额：", 2, 28},         {"190", 30, 28},
      {"剩余次数：", 2, 32},     {"4", 30, 32},
      {"有效期至：", 2, 36},     {"2027-06-30", 30, 36},
      {"操作员：", 2, 40},       {"张三", 30, 40},
      {"名称", 2, 60},           {"数量", 30, 60},          {"金额", 50, 60},
      {"机油", 2, 65},           {"2", 30, 65},             {"17", 50, 65},
      {"洗车", 2, 70},           {"1", 30, 70},             {"0", 50, 70},
      {"空", 2, 75},             {"", 30, 75},              {"", 50, 75},
      {"卡消费：", 2, 80},       {"10", 30, 80},
      {"现金消费：", 2, 85},     {"7", 30, 85},
      {"银行卡：", 2, 90},       {"0", 30, 90},
      {"划次数：", 2, 95},       {"1", 30, 95},
      {"消费券：", 2, 100},      {"0", 30, 100},
      {"欠费：", 2, 105},        {"0", 30, 105},
      {"地址：", 2, 110},        {"人民路1号", 30, 110},
      {"电话：", 2, 115},        {"0571-1234567", 30, 115},
      {"谢谢惠顾", 2, 120},      {"", 2, 125},              {"", 2, 130},
  };
  const auto texts = printed();
  // 52 texts in all: the heading, ten captions with values, three headers, three goods rows of
  // three, and eight entries with values (six payment lines, 地址 and 电话). The last three are the
  // custom lines.
  ASSERT_EQ(texts.size(), int(std::size(expected)));
  for (int i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i].text));
    EXPECT_EQ(texts[i].x, expected[i].x);
    EXPECT_EQ(texts[i].y, expected[i].y);
  }
  // Index 25 is the quantity 2 of the first goods row; it must have size 9, the size layout()
  // gives the 数量 header.
  EXPECT_EQ(texts[25].size, 9);
}

TEST_F(FrontDeskReceiptTest, WalkInSaleWithTheShippedLayout) {
  // Copies the layout shipped under app/dist/report over the test's layout file.
  ASSERT_TRUE(QFile::copy(DistReportFolder() + QStringLiteral("/") + kFile, receipts::LayoutPath(kFile)));
  // name[4] is 'k' only for Tex_kh, which is cleared; Tex_zxjf, Tex_zxye and Tex_sycs become 0.
  for (const char* name : {"Tex_kh", "Tex_zxjf", "Tex_zxye", "Tex_sycs"})
    box->findChild<plat::TextBox*>(QString::fromLatin1(name))->setText(name[4] == 'k' ? QString() : QStringLiteral("0"));
  box->findChild<plat::TextBox*>(QStringLiteral("Tex_xm"))->setText(QStringLiteral("散客"));
  PrintFrontDeskReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  const auto texts = printed();
  int card = -1;
  // Keeps the index of the last 卡号： printed.
  for (int i = 0; i < texts.size(); ++i)
    if (texts[i].text == QStringLiteral("卡号：")) card = i;
  ASSERT_GE(card, 0);
  // An empty card number still prints, as an empty text right after its caption.
  EXPECT_EQ(texts[card + 1].text, QString());
  EXPECT_TRUE(wasPrinted(QStringLiteral("散客")));
  // With the shipped layout, this sale prints no 消费号 caption.
  EXPECT_FALSE(wasPrinted(QStringLiteral("消费号：")));
}

}  // namespace
