// The quick fuel sale and count-card receipts: their entries against the
// layout editors' fields, the flag tests, the set-up, the caption of 积分
// and a missing layout.
#include "receipt_support.h"
#include "receipts/account/account_editors.h"
#include "receipts/account/countcard_receipt.h"
#include "receipts/sale/quick_receipt.h"
#include "receipts/sale/saletables.h"

namespace {

using namespace receipt_test;
using receipts::EntryKind;
using receipts::FlagTest;

// The entry keys of a receipt definition, in their order.
QStringList Keys(const receipts::ReceiptDef& def) {
  QStringList out;
  for (const receipts::Entry& e : def.entries) out << e.key;
  return out;
}

// The heading 标题 followed by the editor's field keys: the order a definition's entries are
// expected to match.
QStringList FieldKeys(const QVector<receipts::FieldLabel>& fields) {
  QStringList out{QStringLiteral("标题")};
  for (const receipts::FieldLabel& f : fields) out << f.key;
  return out;
}

class QuickCountCardReceiptTest : public RecordingTest {
protected:
  // Only Lab_ljjf has a value, 312; every other label and every frm_kuaixiao box is empty.
  void SetUp() override {
    RecordingTest::SetUp();
    FakeMain(QStringLiteral("张三"));
    box = new FakeWindow(QStringLiteral("frm_xsxfxx"));
    for (const char* l : {"Lab_kh", "Lab_xm", "Lab_hyjb", "Lab_bcjf", "Lab_zxye", "Lab_bcxf", "Lab_yhzc"})
      box->label(l, QString());
    box->label("Lab_ljjf", QStringLiteral("312"));
    till = new FakeWindow(QStringLiteral("frm_kuaixiao"));
    for (const char* b : {"Tex_spmc", "Tex_yj", "Tex_dj", "Tex_ss", "Tex_xj", "Tex_hk", "Tex_cph"})
      till->box(b, QString());
  }
  FakeWindow* box = nullptr;
  FakeWindow* till = nullptr;
};

TEST_F(QuickCountCardReceiptTest, EntriesFollowTheEditorsFields) {
  // Quick receipt: kssy.ini, SetupOrder PrinterFirst and high quality. Custom lines take the
  // strict flag test and every other entry takes the numeric one.
  const receipts::ReceiptDef quick = QuickSaleReceiptDef();
  EXPECT_EQ(quick.layoutFile, QStringLiteral("kssy.ini"));
  EXPECT_EQ(Keys(quick), FieldKeys(receipts::QuickFields()));
  EXPECT_EQ(quick.order, receipts::SetupOrder::PrinterFirst);
  EXPECT_EQ(quick.printQuality, plat::kPrintQualityHigh);
  for (const receipts::Entry& e : quick.entries)
    EXPECT_EQ(e.flagTest, e.kind == EntryKind::CustomLine ? FlagTest::Strict : FlagTest::Numeric) << e.key.toStdString();

  // The count-card receipt differs: ckzy.ini, CompanyFirst, and the strict test for every entry.
  const receipts::ReceiptDef count = CountCardReceiptDef();
  EXPECT_EQ(count.layoutFile, QStringLiteral("ckzy.ini"));
  EXPECT_EQ(Keys(count), FieldKeys(receipts::CountCardFields()));
  EXPECT_EQ(count.order, receipts::SetupOrder::CompanyFirst);
  EXPECT_EQ(count.printQuality, plat::kPrintQualityHigh);
  for (const receipts::Entry& e : count.entries) EXPECT_EQ(e.flagTest, FlagTest::Strict) << e.key.toStdString();
}

TEST_F(QuickCountCardReceiptTest, QuickItemsPrintByTheirLeadingNumber) {
  const QString file = QStringLiteral("kssy.ini");
  // Numeric flags go by their leading number: 2 prints, abc reads as 0 and is skipped, and 1abc
  // reads as 1 and prints.
  PutEntry(file, QStringLiteral("积分"), "2", 2, 10, 9, 30, 10);
  PutEntry(file, QStringLiteral("余额"), "abc", 2, 15, 9, 30, 15);
  PutEntry(file, QStringLiteral("升数"), "1abc", 2, 20, 9, 30, 20);
  Put(file, QStringLiteral("chose"), QStringLiteral("标题"), QStringLiteral("True"));  // 0 as a number: skipped
  // Custom lines use the strict test, and flag 0 keeps all three off.
  for (const char* line : {"快速1", "快速2", "快速3"}) PutEntry(file, QString::fromUtf8(line), "0", 2, 40, 9);
  PrintQuickSaleReceipt();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(recorder->jobs().size(), 1);
  QStringList texts;
  for (const plat::PrintedText& t : printed()) texts << t.text;
  // 积分 prints the caption 累计积分: with Lab_ljjf's 312, and 升数 prints its caption with an empty
  // value.
  EXPECT_EQ(texts, (QStringList{"累计积分:", "312", "升数:", ""}));
}

TEST_F(QuickCountCardReceiptTest, WithoutTheirLayoutsBothReport) {
  // The quick receipt skips the heading and items without a flag, and stops
  // at the custom line's flag.
  PrintQuickSaleReceipt();
  // Each missing layout adds exactly one message box, and neither receipt prints any text.
  EXPECT_EQ(script.boxes.size(), 1u);
  PrintCountCardReceipt();
  EXPECT_EQ(script.boxes.size(), 2u);
  EXPECT_TRUE(printed().isEmpty());
}

}  // namespace
