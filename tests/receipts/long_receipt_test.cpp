// A front-desk sale receipt longer than the roll page: a walk-in sale of 40
// cart lines settled through the till windows prints on the system's default
// printer, an 80 mm roll queue of a real print service (80x200 mm paper), on
// as many pages as it needs, every text whole at its place.
#include <QRectF>
#include <memory>

#include "../sales/sales_fixture.h"
#include "private_cups.h"
#include "receipt_support.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"

namespace {

using namespace testenv;

// Hands every job on to the printer it stands in front of and keeps its
// texts: where the receipt placed what.
class KeepingBackend : public plat::PrinterBackend {
public:
  explicit KeepingBackend(std::shared_ptr<plat::PrinterBackend> printer) : printer_(std::move(printer)) {}
  bool startJob(QString* error) override { return printer_->startJob(error); }
  bool submit(const plat::PrintJob& job, QString* error) override {
    jobs.push_back(job);
    return printer_->submit(job, error);
  }
  QVector<plat::PrintJob> jobs;

private:
  std::shared_ptr<plat::PrinterBackend> printer_;
};

class LongReceiptTest : public salestest::TillTest {};

TEST_F(LongReceiptTest, AFortyLineWalkInSaleGoesOnOnASecondRollPage) {
  PrivateCups cups;
  QString why;
  if (!cups.start(&why)) GTEST_SKIP() << "no private print service: " << why.toStdString();
  ASSERT_TRUE(cups.addDefaultRollQueue(QStringLiteral("POS80"), &why)) << why.toStdString();
  receipt_test::PutCompany(QStringLiteral("前台1"), QStringLiteral("谢谢惠顾"));
  for (int i = 1; i <= 40; ++i)
    PutRow(QStringLiteral("tbspmc"), {{"spbm", QString::number(1000 + i)},
                                      {"spmc", QStringLiteral("商品%1").arg(i, 2, 10, QLatin1Char('0'))},
                                      {"cksj", i},
                                      {"cykcsl", 0},
                                      {"splb", QStringLiteral("百货")}});

  // No member on the till: a walk-in sale of goods 1001 to 1040, one line
  // each, paid in cash.
  frm_qiantai* t = OpenTill();
  for (int i = 1; i <= 40; ++i) {
    TypeKeys(t->Tex_kstj, QString::number(1000 + i));
    PressKeyHere(Qt::Key_Return);
  }
  ASSERT_EQ(t->VSFlexGrid1->Rows(), 41);
  auto kept = std::make_shared<KeepingBackend>(std::make_shared<plat::SystemPrinterBackend>());
  plat::ScopedPrinterBackend printer(kept);
  script.modalHandlers.push_back({QStringLiteral("frm_js"), [](plat::Form* f) {
                                    Click(static_cast<frm_js*>(f)->Com_qd);
                                  }});
  script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [](plat::Form* f) {
                                    auto* box = static_cast<frm_qtxxts*>(f);
                                    EXPECT_EQ(box->Tex_xm->Text(), QStringLiteral("散客"));
                                    Click(box->Com_qd);
                                  }});
  Click(t->Com_js);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  ASSERT_EQ(kept->jobs.size(), 1);
  const QVector<plat::PrintedText>& texts = kept->jobs[0].texts;

  const QString file = cups.waitForPdf(&why);
  ASSERT_FALSE(file.isEmpty()) << why.toStdString();
  const QVector<InkPage> pages = RenderPdfPages(file);
  ASSERT_FALSE(pages.isEmpty()) << "pdftoppm (poppler-utils) is needed";
  ASSERT_EQ(pages.size(), 2);
  for (const InkPage& page : pages) {
    EXPECT_NEAR(page.width, 80, 0.5);
    EXPECT_NEAR(page.height, 200, 0.5);
    ExpectClearEdges(page);
  }

  // The shipped layout puts the column headers at y 58 and goods row n at
  // 58 + 5n. Row 27 (y 193) is the last whole one on the first page; row 28
  // (y 198) would cross the page's end at 200, so the second page starts
  // with it and everything from there on stands 198 mm higher.
  constexpr double kBreak = 198;
  for (const plat::PrintedText& text : texts) {
    SCOPED_TRACE(QStringLiteral("%1 at y %2").arg(text.text).arg(text.y).toStdString());
    const bool second = text.y >= kBreak;
    ExpectTextInk(pages[second ? 1 : 0], text, text.x, second ? text.y - kBreak : text.y);
  }

  // What the cut used to lose: the last goods rows, the payment lines, the
  // address, the telephone and the custom line, at their places on page 2.
  struct Expect {
    const char* text;
    double x, y;  // on page 2
  };
  const Expect expected[] = {
      {"商品28", 2, 0},         {"商品40", 2, 60},       {"40", 58, 60},        {"卡消费：", 2, 67},
      {"现金消费：", 2, 72},    {"820", 22, 72},         {"地址：", 2, 97},     {"人民路1号", 22, 97},
      {"电话：", 2, 102},       {"0571-1234567", 22, 102}, {"谢谢惠顾", 2, 109},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const plat::PrintedText& p) {
      return p.text == QString::fromUtf8(e.text) && p.x == e.x && p.y == kBreak + e.y;
    });
    ASSERT_NE(it, texts.end()) << "not placed at (" << e.x << ", " << kBreak + e.y << ")";
    ExpectTextInk(pages[1], *it, e.x, e.y);
  }
  QFile::remove(file);
}

}  // namespace
