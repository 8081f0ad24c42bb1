// The member and walk-in bill reprints from the bill lines window, on the
// recording printer.
#include "receipts/receipt_support.h"
#include "statistics/frm_dyxfxm.h"
#include "statistics/frm_hyxfmx.h"
#include "statistics/frm_skxfmx.h"
#include "statistics_fixture.h"

using namespace testenv;
using namespace statstest;
using namespace receipt_test;

namespace {

const QString kFile = QStringLiteral("SoftwareSet.ini");

class ReprintTest : public RecordingTest {
protected:
  void SetUp() override {
    RecordingTest::SetUp();
    FakeMain(QStringLiteral("李四"));  // signed in now; the bill's operator prints
    InsertMemberBill({.xfh = 12, .kh = "A001", .blrq = "2026-12-12 10:00:00", .hkje = 30.0, .xfcs = 1.0,
                      .xjsf = 10.0, .yhksf = 5.0, .xfq = 3.0, .xfqk = 8.0, .jf = 40.0});
    InsertWalkInBill({.xfh = 12, .blrq = "2026-12-12 11:00:00", .xjsf = 50.0, .yhksf = 6.0, .xfq = 1.0,
                      .xm = "散客", .czy = "王二"});
    InsertLine({.xfh = "12", .kh = "A001", .xfxm = "机油", .sl = 3.0, .je = 108.0});
    InsertLine({.xfh = "12", .kh = "A001", .xfxm = "洗车卡", .sl = 1.0, .je = 0.0});
    InsertLine({.xfh = "12", .kh = "", .xfxm = "矿泉水", .sl = 2.0, .je = 4.0});
    const QString dwxx = QStringLiteral("dwxx.ini");
    Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dwmc"), QStringLiteral("东方加油站"));
    Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("dz"), QStringLiteral("人民路1号"));
    Put(dwxx, QStringLiteral("dwxx"), QStringLiteral("前台1"), QStringLiteral("欢迎再来"));
    // Header entries 5 mm apart from y 5, the goods headers at y 60, the
    // entries after the rows 5 mm apart from their shift.
    PutEntry(kFile, QStringLiteral("标题"), "1", 10, 1, 12);
    int y = 5;
    for (const char* key : {"时间", "卡号", "姓名", "积分", "会员级别", "余额", "剩余次数", "有效期", "操作员"}) {
      PutEntry(kFile, QString::fromUtf8(key), "1", 2, y, 9, 30, y);
      y += 5;
    }
    PutEntry(kFile, QStringLiteral("名称"), "1", 2, 60, 9);
    PutEntry(kFile, QStringLiteral("数量"), "1", 30, 60, 9);
    PutEntry(kFile, QStringLiteral("金额"), "1", 50, 60, 9);
    y = 5;
    for (const char* key : {"卡消费", "现金消费", "银行卡", "划次数", "消费券", "欠费", "地址", "电话"}) {
      PutEntry(kFile, QString::fromUtf8(key), "1", 2, y, 9, 30, y);
      y += 5;
    }
    PutEntry(kFile, QStringLiteral("前台1"), "1", 2, 45, 9);
    PutEntry(kFile, QStringLiteral("前台2"), "0", 0, 0, 9);
    PutEntry(kFile, QStringLiteral("前台3"), "0", 0, 0, 9);
    Put(kFile, QStringLiteral("chose"), QStringLiteral("消费号"), QStringLiteral("bad"));  // never read
  }

  // Opens the bill lines window over a list's first row; `whileOpen` runs
  // while it is shown.
  void WithLines(plat::Grid* list, const std::function<void(frm_dyxfxm*)>& whileOpen) {
    bool shown = false;
    script.modalHandlers.push_back({QStringLiteral("frm_dyxfxm"), [&](plat::Form* f) {
                                      shown = true;
                                      whileOpen(static_cast<frm_dyxfxm*>(f));
                                    }});
    list->DoubleClickCell(1, 1);
    EXPECT_TRUE(shown);
  }

  bool printedAt(const QString& text, double x, double y) const {
    for (const auto& t : printed())
      if (t.text == text && t.x == x && t.y == y) return true;
    return false;
  }

  // Where the first text equal to `text` was printed.
  void ExpectAt(const QString& text, double x, double y) {
    SCOPED_TRACE(text.toStdString());
    const plat::PrintedText t = find(text);
    EXPECT_EQ(t.x, x);
    EXPECT_EQ(t.y, y);
  }
};

TEST_F(ReprintTest, MemberBillFromTheBillListRow) {
  auto* w = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
  WithLines(w->VSFlexGrid1, [&](frm_dyxfxm* d) {
    Click(d->Com_dy);  // no line chosen
    EXPECT_EQ(lastBox().text, QStringLiteral("请选中要打印的单据"));
    EXPECT_EQ(recorder->jobs().size(), 0);
    d->VSFlexGrid1->ClickCell(2, 1);  // any line prints the whole bill
    Click(d->Com_dy);
    EXPECT_TRUE(d->IsLoaded());
  });
  ASSERT_EQ(recorder->endedJobs(), 1);
  EXPECT_EQ(script.boxes.size(), 1u);
  ExpectAt(QStringLiteral("东方加油站"), 10, 1);
  ExpectAt(QStringLiteral("时间："), 2, 5);
  ExpectAt(QStringLiteral("2026-12-12 10:00:00"), 30, 5);
  ExpectAt(QStringLiteral("A001"), 30, 10);
  ExpectAt(QStringLiteral("40"), 30, 20);
  ExpectAt(QStringLiteral("金卡"), 30, 25);
  ExpectAt(QStringLiteral("有效期至："), 2, 40);
  ExpectAt(QStringLiteral("张三"), 30, 45);  // the bill's operator
  EXPECT_FALSE(wasPrinted(QStringLiteral("李四")));
  // Goods rows 5 mm apart below 金额, at the headers' x, size 9.
  ExpectAt(QStringLiteral("机油"), 2, 65);
  ExpectAt(QStringLiteral("3"), 30, 65);
  ExpectAt(QStringLiteral("108"), 50, 65);
  ExpectAt(QStringLiteral("洗车卡"), 2, 70);
  EXPECT_FALSE(wasPrinted(QStringLiteral("矿泉水")));
  // After the rows, counted from the last row's y.
  ExpectAt(QStringLiteral("卡消费："), 2, 75);
  ExpectAt(QStringLiteral("30"), 30, 75);
  ExpectAt(QStringLiteral("10"), 30, 80);
  ExpectAt(QStringLiteral("5"), 30, 85);
  ExpectAt(QStringLiteral("划次数："), 2, 90);
  EXPECT_TRUE(printedAt(QStringLiteral("1"), 30, 90));  // count uses (column 7)
  ExpectAt(QStringLiteral("8"), 30, 100);
  ExpectAt(QStringLiteral("人民路1号"), 30, 105);
  ExpectAt(QStringLiteral("欢迎再来"), 2, 115);
  // Caption-only entries end their line at their value position.
  int blanksAtValue = 0;
  for (const auto& t : printed())
    if (t.x == 30 && t.text.isEmpty()) ++blanksAtValue;
  EXPECT_EQ(blanksAtValue, 3 + 1);  // 余额, 剩余次数, 有效期 and the empty 电话
}

TEST_F(ReprintTest, WalkInBillPrintsTheListRowsValuesAndCaptionsOnly) {
  auto* w = static_cast<frm_skxfmx*>(Open(QStringLiteral("frm_skxfmx")));
  WithLines(w->VSFlexGrid1, [&](frm_dyxfxm* d) {
    EXPECT_FALSE(d->Com_dy->isEnabled());
    Click(d->Command1);
    EXPECT_EQ(lastBox().text, QStringLiteral("请选中要打印的单据"));
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command1);
  });
  ASSERT_EQ(recorder->endedJobs(), 1);
  ExpectAt(QStringLiteral("2026-12-12 11:00:00"), 30, 5);
  ExpectAt(QStringLiteral("卡号："), 2, 10);
  ExpectAt(QStringLiteral("散客"), 30, 15);
  ExpectAt(QStringLiteral("王二"), 30, 45);
  ExpectAt(QStringLiteral("矿泉水"), 2, 65);
  ExpectAt(QStringLiteral("4"), 50, 65);
  ExpectAt(QStringLiteral("卡消费："), 2, 70);
  ExpectAt(QStringLiteral("50"), 30, 75);
  ExpectAt(QStringLiteral("6"), 30, 80);
  ExpectAt(QStringLiteral("欠费："), 2, 95);
  EXPECT_FALSE(wasPrinted(QStringLiteral("机油")));
  EXPECT_FALSE(wasPrinted(QStringLiteral("张三")));

  // A caption-only entry still needs its value position.
  Put(kFile, QStringLiteral("卡号"), QStringLiteral("nr_x"), QString());
  recorder->clear();
  script.boxes.clear();
  WithLines(w->VSFlexGrid1, [&](frm_dyxfxm* d) {
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command1);
  });
  EXPECT_EQ(recorder->endedJobs(), 0);
  EXPECT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
}

}  // namespace
