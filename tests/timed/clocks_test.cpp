// The clock window: starting clocks and their refusals, the listing of every
// running clock, the minute tick with its red mark, and the void.
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QColor kRed(230, 0, 0);

class ClocksTest : public TimedTest {
protected:
  static QStringList Row(frm_jsxf* w, int row) {
    QStringList out;
    for (int c = frm_jsxf::ColCustomer; c <= frm_jsxf::ColRemind; ++c) out << w->VSFlexGrid1->TextMatrix(row, c);
    return out;
  }
};

TEST_F(ClocksTest, StartStoresTheTrimmedTextAndAddsItsRowAtTheBottom) {
  PutClock({QStringLiteral("张先生"), 30});
  frm_jsxf* w = OpenClocks();
  EXPECT_EQ(w->Caption(), QStringLiteral("计时消费"));
  EXPECT_TRUE(w->Timer1->Running());
  EXPECT_EQ(w->Timer1->Interval(), 60000);
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(0));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(0, frm_jsxf::ColElapsed), QStringLiteral("消费时间"));

  Start(w, QStringLiteral("  M100 "));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(w->Tex_kh->Text(), QString());
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 3);
  EXPECT_EQ(Row(w, 2), (QStringList{"M100", "2026-12-12 10:00:00", "10", "60", "0", "包厢计时", "20", "30", "5", "50",
                                    "10"}));
  EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = 'M100' and blrq = '2026-12-12 10:00:00'")), 1);

  // The same text again, of any day, is refused and the box emptied.
  Start(w, QStringLiteral("M100"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此顾客已经在计时,不能重复消费")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(w->Tex_kh->Text(), QString());
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 2);
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 3);
}

TEST_F(ClocksTest, StartRefusesBlanksAndDoesNothingWithoutAStandard) {
  frm_jsxf* w = OpenClocks();
  for (const QString typed : {QString(), QStringLiteral("   ")}) {
    script.boxes.clear();
    Start(w, typed);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请输入顾客信息")});
  }
  conn().execute(QStringLiteral("delete from tbjsbz"));
  script.boxes.clear();
  Start(w, QStringLiteral("M100"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Tex_kh->Text(), QStringLiteral("M100"));
}

TEST_F(ClocksTest, ListingShowsEveryRunningClockInStartOrderWithItsMinutes) {
  SetNow(At(2026, 12, 12, 10, 1, 0));
  PutRow(QStringLiteral("tbjsxf"), {{"gkxx", QStringLiteral("今天")}, {"blrq", "2026-12-12 10:00:59"}, {"sfbz", 10}});
  PutRow(QStringLiteral("tbjsxf"), {{"gkxx", QStringLiteral("昨天")}, {"blrq", "2026-12-11 22:00:00"}, {"sfbz", 8}});
  frm_jsxf* w = OpenClocks();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 3);
  // A clock of an earlier day is listed too, before today's.
  EXPECT_EQ(Row(w, 1), (QStringList{"昨天", "2026-12-11 22:00:00", "8", "", "721", "", "", "", "", "", ""}));
  // Minute boundaries passed: 10:00:59 to 10:01:00 is one.
  EXPECT_EQ(Row(w, 2).mid(0, 5), (QStringList{"今天", "2026-12-12 10:00:59", "10", "", "1"}));
}

TEST_F(ClocksTest, TickAdvancesTheMinutesAndMarksClocksNearTheirLimit) {
  PutClock({QStringLiteral("提醒10"), 48});                        // included 60, remind 10
  ClockRow zero{QStringLiteral("提醒0"), 58};
  zero.txsj = 0;
  PutClock(zero);
  ClockRow none{QStringLiteral("不含"), 0};
  none.xzsj = 0;
  PutClock(none);
  ClockRow empty{QStringLiteral("空"), 5};
  empty.xzsj = QVariant();
  empty.txsj = QVariant();
  PutClock(empty);
  frm_jsxf* w = OpenClocks();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 5);
  auto rowOf = [g](const QString& who) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, frm_jsxf::ColCustomer) == who) return r;
    return -1;
  };
  auto red = [&](const QString& who) { return g->CellForeColor(rowOf(who), frm_jsxf::ColCustomer) == kRed; };
  for (int r = 1; r < g->Rows(); ++r) EXPECT_FALSE(g->CellForeColor(r, frm_jsxf::ColCustomer).isValid());

  ASSERT_TRUE(w->Timer1->Fire());
  EXPECT_EQ(g->TextMatrix(rowOf(QStringLiteral("提醒10")), frm_jsxf::ColElapsed), QStringLiteral("49"));
  EXPECT_FALSE(red(QStringLiteral("提醒10")));
  EXPECT_FALSE(red(QStringLiteral("提醒0")));  // 59 of 60
  EXPECT_TRUE(red(QStringLiteral("不含")));
  EXPECT_TRUE(red(QStringLiteral("空")));  // empty cells count as 0

  ASSERT_TRUE(w->Timer1->Fire());
  EXPECT_TRUE(red(QStringLiteral("提醒10")));  // 10 left at 50
  EXPECT_TRUE(red(QStringLiteral("提醒0")));   // 0 left at 60
  // Only the customer cell is marked.
  EXPECT_FALSE(g->CellForeColor(rowOf(QStringLiteral("提醒10")), frm_jsxf::ColStart).isValid());
  EXPECT_EQ(g->TextMatrix(rowOf(QStringLiteral("空")), frm_jsxf::ColElapsed), QStringLiteral("7"));

  // The tick writes nothing, and the mark stays.
  ASSERT_TRUE(w->Timer1->Fire());
  EXPECT_TRUE(red(QStringLiteral("提醒10")));
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 4);
  EXPECT_TRUE(script.boxes.empty());

  w->Unload();
  EXPECT_EQ(plat::Find<frm_jsxf>(), nullptr);
}

TEST_F(ClocksTest, VoidDeletesTheChosenClockAfterTheQuestion) {
  PutClock({QStringLiteral("甲"), 10});
  PutClock({QStringLiteral("乙"), 5});
  frm_jsxf* w = OpenClocks();
  plat::Grid* g = w->VSFlexGrid1;

  Click(w->Command3);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要作废的单据")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);

  g->ClickCell(2, 1);
  script.boxes.clear();
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Command3);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 2);
  EXPECT_EQ(g->Rows(), 3);

  g->ClickCell(2, 1);
  Click(w->Command3);
  EXPECT_EQ(w->ChosenRow(), 2);
  EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = ?"), {QStringLiteral("乙")}), 0);
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 1);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, frm_jsxf::ColCustomer), QStringLiteral("甲"));
  // No sale is written.
  EXPECT_EQ(Count(QStringLiteral("tbskxf")) + Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbxmxsmx")), 0);

  // A clock gone from the table leaves its row in place, silently.
  conn().execute(QStringLiteral("delete from tbjsxf"));
  g->ClickCell(1, 1);
  script.boxes.clear();
  Click(w->Command3);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(g->Rows(), 2);
}

}  // namespace
