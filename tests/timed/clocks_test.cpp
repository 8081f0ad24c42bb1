// The clock window: starting clocks and their refusals, the listing of every
// running clock, the minute tick with its red mark, the void, and the two
// ways a clock is settled (its customer text and 结算, or a double click).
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

// 计时结算 opens from the lower box (the customer text as typed, blanks
// around it left out, and 结算) or from a double click on the clock's row.
// Either way it opens unticked, as a walk-in bill: no member shown, 退还金额
// the deposit less the charge. A member's clock ticks 是否为会员消费 before
// 确定 to book on the card; left unticked it is booked as a walk-in bill
// under the card number and the card is not touched.
TEST_F(ClocksTest, AClockIsSettledByItsTextOrADoubleClickAndOpensAsAWalkInBill) {
  PutClock({QStringLiteral("M100"), 60});  // charge 10 (the start price), deposit 20
  PutClock({QStringLiteral("张先生"), 60});
  frm_jsxf* w = OpenClocks();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);

  // The lower box: empty, then a text no clock has.
  Click(w->Command2);
  Type(w->Tex_jsxx, QStringLiteral("李四"));
  Click(w->Command2);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请输入顾客信息再结算"), QStringLiteral("无此顾客信息")}));
  EXPECT_TRUE(script.modalsShown.empty());

  const auto opened = [](frm_jsjs* js) {
    return QStringList{QString::number(js->Check1->Value())} +
           SettlementBoxes(js, {"Tex_kh", "Tex_xm", "Tex_ye", "Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
  };
  struct Case {
    const char* name;
    QString customer;
    bool byDoubleClick;
    bool tick;
    QStringList opened;   // 是否为会员消费, 卡号, 姓名, 余额, 消费总额, 已收押金, 退还金额, 补交金额
    QStringList ticked;   // the same after the tick
    const char* bill;     // the table the bill is booked in
    QStringList card;     // M100's 余额, 积分 and 消费总额 after 确定 (100, 50 and 200 before)
  };
  const Case cases[] = {
      {"the card number typed, 结算, ticked", QStringLiteral(" M100 "), false, true,
       {"0", "M100", "", "", "10", "20", "10", ""},
       {"1", "M100", "会员乙", "100", "10", "20", "20", "0"}, "tbhyxf", {"90", "70", "210"}},
      {"a walk-in, double click", QStringLiteral("张先生"), true, false,
       {"0", "张先生", "", "", "10", "20", "10", ""}, {}, "tbskxf", {"90", "70", "210"}},
      {"a member's clock left unticked, double click", QStringLiteral("M100"), true, false,
       {"0", "M100", "", "", "10", "20", "10", ""}, {}, "tbskxf", {"90", "70", "210"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Count(QStringLiteral("tbjsxf where gkxx = ?"), {c.customer.trimmed()}) == 0) {
      PutClock({c.customer.trimmed(), 60});
      w = ReopenClocks();
      g = w->VSFlexGrid1;
    }
    const int hy = Count(QStringLiteral("tbhyxf")), sk = Count(QStringLiteral("tbskxf"));
    script.boxes.clear();
    QStringList atOpening, afterTick;
    script.modalHandlers.push_back({QStringLiteral("frm_jsjs"), [&](plat::Form* f) {
                                      auto* js = static_cast<frm_jsjs*>(f);
                                      atOpening = opened(js);
                                      if (c.tick) {
                                        Click(js->Check1);
                                        afterTick = opened(js);
                                      }
                                      Click(js->Com_qd);
                                    }});
    if (c.byDoubleClick) {
      int row = -1;
      for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, frm_jsxf::ColCustomer) == c.customer) row = r;
      ASSERT_GT(row, 0);
      g->DoubleClickCell(row, frm_jsxf::ColCustomer);
    } else {
      Type(w->Tex_jsxx, c.customer);
      Click(w->Command2);
    }
    Pump();
    EXPECT_EQ(atOpening, c.opened);
    EXPECT_EQ(afterTick, c.ticked);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
    const bool member = QLatin1String(c.bill) == QLatin1String("tbhyxf");
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")), hy + (member ? 1 : 0));
    EXPECT_EQ(Count(QStringLiteral("tbskxf")), sk + (member ? 0 : 1));
    const QString last = QStringLiteral("select * from %1 order by xfh desc limit 1").arg(QLatin1String(c.bill));
    EXPECT_EQ(Texts(conn().queryOne(last), {"xm"}),
              QStringList{member ? QStringLiteral("会员乙") : c.customer.trimmed()});
    EXPECT_EQ(Texts(Member(QStringLiteral("M100")), {"ye", "jf", "xfze"}), c.card);
    EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = ?"), {c.customer.trimmed()}), 0);  // settled
  }
}

}  // namespace
