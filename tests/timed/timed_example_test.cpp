// A timed member sale through the real windows, from the till's button to
// the receipt: start, listing, double-click settlement, member lookup,
// commit, the rows it leaves and the receipt it prints.
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

// Runs one member's timed sale end to end through the real windows under a set clock: a clock
// started from the till, reopened about two hours later, settled from its grid row with the member
// box ticked, and committed. The test then checks the settlement boxes before and after the tick,
// the rows written for the bill, the sale detail and the points, the member's new balance and
// points, the clock row removed and the receipt printed. PrintedAfter reads a receipt figure as
// the text printed just after its caption.
class TimedExampleTest : public TimedTest {};

// Gives a marker text when the caption is absent or printed last, so a failed check shows that
// instead of reading past the list.
QString PrintedAfter(const QStringList& texts, const QString& caption) {
  const int i = int(texts.indexOf(caption));
  return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<not printed>");
}

TEST_F(TimedExampleTest, MemberClockFromStartToReceipt) {
  SetNow(At(2024, 5, 6, 10, 0, 30));
  frm_jsxf* w = OpenClocks();
  // The blanks around the card number are dropped before the row is stored, as the gkxx of M100
  // below shows.
  Start(w, QStringLiteral(" M100 "));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjsxf")),
                  {"gkxx", "blrq", "sfbz", "xzsj", "xfxm", "yj", "cssj", "cssf", "fdje", "txsj"}),
            (QStringList{"M100", "2024-05-06 10:00:30", "10", "60", "包厢计时", "20", "30", "5", "50", "10"}));

  SetNow(At(2024, 5, 6, 12, 5, 10));
  w = ReopenClocks();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);
  // From 10:00:30 to 12:05:10 is 124 minutes 40 seconds; the listing shows 125.
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, frm_jsxf::ColElapsed), QStringLiteral("125"));

  QStringList priced, member;
  SettleRow(w, 1, [&](frm_jsjs* js) {
    priced = SettlementBoxes(js, {"Tex_kh", "Tex_ldsj", "Tex_dqsj", "Tex_xfsc", "Tex_xfze", "Tex_yj", "Tex_bjje",
                                  "Tex_thje"});
    // Ticking the member box makes the card pay the charge of 20, so the refund becomes the whole
    // deposit of 20 and the extra payment 0.
    Click(js->Check1);
    EXPECT_EQ(js->Check1->Value(), 1);
    member = SettlementBoxes(js, {"Tex_xm", "Tex_hyjb", "Tex_ye", "Tex_jf", "Tex_bcjf", "Tex_xfze", "Tex_yj",
                                  "Tex_thje", "Tex_bjje"});
    Click(js->Com_qd);
  });
  Pump();

  EXPECT_EQ(priced, (QStringList{"M100", "2024-05-06 10:00:30", "2024-05-06 12:05:10", "125", "20", "20", "0", ""}));
  // The card pays the whole charge and the deposit is handed back whole.
  EXPECT_EQ(member, (QStringList{"会员乙", "金卡", "100", "50", "40", "20", "20", "20", "0"}));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);

  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 1);
  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
  EXPECT_EQ(Texts(bill, {"kh", "xm", "blrq", "hyjb", "hkje", "xjsf", "jf", "czy"}),
            (QStringList{"M100", "会员乙", "2024-05-06 12:05:10", "金卡", "20", "", "40", "管理员"}));
  const QString xfh = bill.text(QStringLiteral("xfh"));
  // Balance 100 less the charge of 20 gives 80; points 50 plus the 40 earned on that charge give
  // 90.
  EXPECT_EQ(Texts(Member(QStringLiteral("M100")), {"ye", "jf", "xfze"}), (QStringList{"80", "90", "220"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 1);
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")),
                  {"xfh", "kh", "xm", "blrq", "xfxm", "xmlb", "yj", "sl", "zk", "je", "czy"}),
            (QStringList{xfh, "M100", "会员乙", "2024-05-06 12:05:10", "包厢计时", "娱乐", "10", "1", "100", "20",
                         "管理员"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "xm", "bcjf", "bz", "xfh", "czy"}),
            (QStringList{"M100", "会员乙", "40", "消费积分", xfh, "管理员"}));
  // Settling removes the clock row and leaves no card sale row behind.
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbskxf")), 0);
  // Timed sales change no stock.
  EXPECT_EQ(salestest::Goods(QStringLiteral("301")).text(QStringLiteral("kcl")), QStringLiteral("5"));

  ASSERT_EQ(recorder->endedJobs(), 1);
  const QStringList p = printedTexts();
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("离店时间:")), QStringLiteral("2024-05-06 12:05:10"));
  // The receipt prints these figures with a leading blank.
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("最新积分:")), QStringLiteral(" 90"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("余额:")), QStringLiteral(" 80"));

  // The clock list is empty again and the settlement closed.
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(plat::Find<frm_jsjs>(), nullptr);
  EXPECT_NE(plat::Find<frm_jsxf>(), nullptr);
}

}  // namespace
