// The timed charge: the price and the deposit split that 结算 and the double
// click put into the settlement window, and how a clock is found.
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

class ChargeTest : public TimedTest {
protected:
  // The charge, refund and extra payment shown for a clock.
  QStringList Priced(const ClockRow& clock) {
    QStringList shown;
    SettleOnly(clock, [&](frm_jsjs* js) {
      shown = SettlementBoxes(js, {"Tex_xfze", "Tex_thje", "Tex_bjje"});
      Click(js->Com_qx);
    });
    return shown;
  }
};

TEST_F(ChargeTest, PriceAndDepositSplitByTheClocksStandard) {
  struct Case {
    int minutes;
    QVariant yj;  // a Null deposit lists as an empty cell
    double fdje, cssj;
    QStringList shown;  // 消费总额, 退还金额, 补交金额
  };
  // Start price 10 for 60 minutes, 5 per 30 minutes over.
  const Case cases[] = {
      {60, 20, 50, 30, {"10", "10", ""}},     // within the included minutes
      {89, 20, 50, 30, {"10", "10", ""}},     // less than one whole unit over
      {60, 0, 50, 30, {"10", "0", ""}},       // no deposit
      {60, 5, 50, 30, {"10", "-5", ""}},      // deposit short of the start price
      {60, 10, 50, 30, {"10", "0", ""}},      // deposit equal to the start price
      {90, 0, 50, 30, {"15", "", "15"}},      // one whole unit
      {119, 0, 50, 30, {"15", "", "15"}},
      {120, 0, 50, 30, {"20", "", "20"}},
      {660, 0, 50, 30, {"60", "", "60"}},     // V = 100 reaches the cap 50
      {125, 0, 10.5, 30, {"20.5", "", "20.5"}},  // V = 10.83 reaches 10.5
      {90, 0, 0, 30, {"10", "", "10"}},       // a cap of 0
      {180, 20, 50, 30, {"30", "", "10"}},    // extra payment
      {180, 30, 50, 30, {"30", "", "0"}},     // deposit equal to the charge
      {180, 40, 50, 30, {"30", "10", ""}},    // refund
      {200, 20, 50, 0, {"10", "10", ""}},     // no overtime unit: the start price
      {60, QVariant(), 50, 30, {"10", "0", ""}},  // no deposit taken: an empty cell is 0
      {90, QVariant(), 50, 30, {"15", "", "15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "E=" << c.minutes << " D=" << c.yj.toString().toStdString()
                                    << " C=" << c.fdje << " U=" << c.cssj);
    ClockRow clock{QStringLiteral("顾客"), c.minutes};
    clock.yj = c.yj;
    clock.fdje = c.fdje;
    clock.cssj = c.cssj;
    EXPECT_EQ(Priced(clock), c.shown);
  }
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  // Cancelling wrote nothing and the clock runs on.
  EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 1);
  EXPECT_EQ(Count(QStringLiteral("tbskxf")) + Count(QStringLiteral("tbhyxf")), 0);
}

// The minutes charged are the minutes the clock window shows: at a listing
// the minute boundaries passed since the start (both times cut to the whole
// minute), then one more at each tick of the window's one-minute timer,
// whatever the clock's own start second. So a stay a little past the
// included minutes can be charged a whole overtime unit: with a start price
// of 10 for 1 minute and 3 a minute after, 1 minute 45 seconds shows 2
// minutes and is charged 13.
TEST_F(ChargeTest, TheChargeFollowsTheMinutesTheClockWindowShows) {
  struct Case {
    const char* what;
    QTime start, listed;  // on 2026-12-12
    int ticks;            // of the clock window's timer after the listing
    QStringList shown;    // 消费时长, 消费总额, 退还金额, 补交金额
  };
  const Case cases[] = {
      {"1 min 45 s: two boundaries", QTime(10, 0, 30), QTime(10, 2, 15), 0, {"2", "13", "", "13"}},
      {"1 min 29 s: one boundary", QTime(10, 0, 30), QTime(10, 1, 59), 0, {"1", "10", "0", ""}},
      {"1 min 59 s from a whole minute: one boundary", QTime(10, 0, 0), QTime(10, 1, 59), 0, {"1", "10", "0", ""}},
      {"1 min 1 s across two boundaries", QTime(10, 0, 59), QTime(10, 2, 0), 0, {"2", "13", "", "13"}},
      {"listed at 40 s, then one tick", QTime(10, 0, 30), QTime(10, 1, 10), 1, {"2", "13", "", "13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbjsxf"));
    SetNow(QDateTime(QDate(2026, 12, 12), c.start));
    ClockRow clock{QStringLiteral("顾客"), 0};
    clock.xzsj = 1;
    clock.cssj = 1;
    clock.cssf = 3;
    clock.fdje = 100;
    clock.yj = 0;
    PutClock(clock);
    SetNow(QDateTime(QDate(2026, 12, 12), c.listed));
    frm_jsxf* w = ReopenClocks();
    for (int i = 0; i < c.ticks; ++i) ASSERT_TRUE(w->Timer1->Fire());
    QStringList shown;
    SettleRow(w, 1, [&](frm_jsjs* js) {
      shown = SettlementBoxes(js, {"Tex_xfsc", "Tex_xfze", "Tex_thje", "Tex_bjje"});
      Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(shown, c.shown);
  }
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
}

TEST_F(ChargeTest, SettleButtonFindsTheTrimmedTextExactly) {
  PutClock({QStringLiteral("Lee"), 30});
  frm_jsxf* w = OpenClocks();
  QStringList opened;
  script.modalHandlers.push_back({QStringLiteral("frm_jsjs"), [&](plat::Form* f) {
                                    auto* js = static_cast<frm_jsjs*>(f);
                                    opened = SettlementBoxes(js, {"Tex_kh", "Tex_ldsj", "Tex_dqsj", "Tex_sfbz",
                                                                  "Tex_xzsj", "Tex_xfsc", "Tex_xfxm", "Tex_yj"});
                                    Click(js->Com_qx);
                                  }});
  SetNow(At(2026, 12, 12, 10, 0, 42));
  Type(w->Tex_jsxx, QStringLiteral("  Lee "));
  Click(w->Command2);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(opened, (QStringList{"Lee", "2026-12-12 09:30:00", "2026-12-12 10:00:42", "10", "60", "30", "包厢计时",
                                 "20"}));
  EXPECT_EQ(plat::Find<frm_jsjs>(), nullptr);

  struct Refusal {
    QString typed;
    QString message;
  };
  for (const Refusal& r : {Refusal{QString(), QStringLiteral("请输入顾客信息再结算")},
                           Refusal{QStringLiteral("  "), QStringLiteral("无此顾客信息")},
                           Refusal{QStringLiteral("lee"), QStringLiteral("无此顾客信息")},
                           Refusal{QStringLiteral("Le"), QStringLiteral("无此顾客信息")}}) {
    script.boxes.clear();
    script.modalsShown.clear();
    Type(w->Tex_jsxx, r.typed);
    Click(w->Command2);
    EXPECT_EQ(boxTexts(), QStringList{r.message}) << r.typed.toStdString();
    EXPECT_TRUE(script.modalsShown.empty());
  }
}

TEST_F(ChargeTest, DoubleClickOnNoDataRowDoesNothing) {
  frm_jsxf* w = OpenClocks();
  w->VSFlexGrid1->DoubleClickCell(0, frm_jsxf::ColCustomer);
  EXPECT_TRUE(script.modalsShown.empty());
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(plat::Find<frm_jsjs>(), nullptr);
}

}  // namespace
