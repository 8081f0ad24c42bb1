// The deposit and the charge at the timed settlement: 确定 refuses an
// emptied 消费总额 (a typed 0 settles); 退还金额 and 补交金额 are the pair the
// charge, the deposit and the tick make, worked out again by each change of
// them, a figure typed into one after it standing and emptying the other; a
// member sale pays the charge from the card and hands the whole deposit
// back, in the window, on the receipt and in the day's report; unticking
// 是否为会员消费 gives the walk-in figures back and the receipt of a walk-in
// bill prints no points.
#include "reports/business_report.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QString kSettled = QStringLiteral("结算成功");

// The operator typing `text` into a box of the settlement window.
Steps TypeInto(plat::TextBox* frm_jsjs::*box, const char* text) {
  return [box, text](frm_jsjs* js) { Type(js->*box, QString::fromUtf8(text)); };
}
// The operator clicking 是否为会员消费.
void Tick(frm_jsjs* js) { Click(js->Check1); }

class SettlementDepositTest : public TimedTest {
protected:
  // The day's business report, caption by caption.
  QMap<QString, QString> Report() {
    QMap<QString, QString> out;
    for (const ReportLine& l : BusinessReportLines(Now().addDays(-1), Now().addDays(1), QString()))
      out.insert(l.caption, l.amount);
    return out;
  }
};

// A charge emptied in 消费总额 was booked as a bill of 0 and the clock
// deleted, the receipt still asking for the extra payment of the charge
// shown at the opening. 确定 names the empty box, books nothing and keeps
// the window open and the clock running; a 0 typed there settles.
TEST_F(SettlementDepositTest, AnEmptiedChargeIsRefusedAndATypedZeroSettles) {
  struct Case {
    const char* what;
    QString who;
    QString emptied;  // typed over the charge
    QStringList booked;
    bool tickAfter = false;  // ticked once the charge is emptied (else before)
  };
  const Case cases[] = {
      {"walk-in", QStringLiteral("张先生"), QString(), {"0", "0"}},
      {"walk-in, blanks typed", QStringLiteral("张先生"), QStringLiteral("  "), {"0", "0"}},
      {"member", QStringLiteral("M100"), QString(), {"0", "", "0"}},
      // The tick keeps an empty charge empty (it was put back as 0).
      {"member, ticked once emptied", QStringLiteral("M100"), QString(), {"0", "", "0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    QStringList refused, opened;
    bool stillOpen = false;
    int clocks = -1;
    // 180 minutes, no deposit: a charge of 30, all of it to collect.
    ClockRow clock{c.who, 180};
    clock.yj = 0;
    SettleOnly(clock, [&](frm_jsjs* js) {
      const bool member = c.who == QStringLiteral("M100");
      if (member && !c.tickAfter) Click(js->Check1);
      opened = SettlementBoxes(js, {"Tex_xfze"});
      Type(js->Tex_xfze, c.emptied);
      if (member && c.tickAfter) Click(js->Check1);
      EXPECT_EQ(js->Tex_xfze->Text(), c.emptied);
      script.boxes.clear();
      Click(js->Com_qd);
      refused = boxTexts();
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      stillOpen = plat::Find<frm_jsjs>() != nullptr;
      clocks = Count(QStringLiteral("tbjsxf"));
      EXPECT_TRUE(BookedCharge().isEmpty());
      EXPECT_EQ(recorder->endedJobs(), 0);
      Type(js->Tex_xfze, QStringLiteral("0"));
      script.boxes.clear();
      Click(js->Com_qd);
    });
    EXPECT_EQ(opened, QStringList{"30"});
    EXPECT_EQ(refused, QStringList{QStringLiteral("消费总额不能为空")});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(clocks, 1);
    // The typed 0 settles: the bill, the receipt and the clock.
    EXPECT_EQ(boxTexts(), QStringList{kSettled});
    EXPECT_EQ(BookedCharge(), c.booked);
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
    EXPECT_EQ(Printed(QStringLiteral("消费总额:")), QStringLiteral("0"));
  }
}

// 退还金额 and 补交金额 followed nothing the operator typed: a charge of 10
// against a deposit of 20 typed over with 30 showed and printed 退还金额 10,
// where 10 was to be collected. They now follow the charge and the deposit
// as typed, key by key: the deposit less the charge is refunded when it is
// more, else the rest is to be collected. An emptied charge leaves both
// empty; a charge typed after a figure typed into them works both out
// again; a deposit stored as no sound figure still shows neither.
TEST_F(SettlementDepositTest, RefundAndExtraPaymentFollowTheChargeAndTheDepositAsTyped) {
  struct Case {
    const char* what;
    QVariant yj;         // the clock's deposit; 60 minutes, a charge of 10
    QStringList opened;  // 退还金额, 补交金额 at the opening
    Steps steps;
    QStringList shown;   // 消费总额, 已收押金, 退还金额, 补交金额 after them
    const char* stored = nullptr;  // run on the clock before it is listed
  };
  const auto type = TypeInto;
  const Case cases[] = {
      {"charge raised over the deposit", 20, {"10", ""}, type(&frm_jsjs::Tex_xfze, "30"), {"30", "20", "", "10"}},
      {"charge lowered", 20, {"10", ""}, type(&frm_jsjs::Tex_xfze, "5.5"), {"5.5", "20", "14.5", ""}},
      {"charge equal to the deposit", 20, {"10", ""}, type(&frm_jsjs::Tex_xfze, "20"), {"20", "20", "", "0"}},
      {"charge emptied", 20, {"10", ""}, type(&frm_jsjs::Tex_xfze, ""), {"", "20", "", ""}},
      {"no deposit, charge typed", 0, {"0", ""}, type(&frm_jsjs::Tex_xfze, "12"), {"12", "0", "", "12"}},
      {"deposit typed", 20, {"10", ""}, type(&frm_jsjs::Tex_yj, "4"), {"10", "4", "", "6"}},
      {"deposit still being typed", 20, {"10", ""}, type(&frm_jsjs::Tex_yj, "."), {"10", ".", "", ""}},
      {"deposit typed after its point", 20, {"10", ""}, type(&frm_jsjs::Tex_yj, ".5"), {"10", ".5", "", "9.5"}},
      {"extra payment typed, then the charge", 20, {"10", ""},
       [](frm_jsjs* js) {
         Type(js->Tex_bjje, QStringLiteral("3"));
         Type(js->Tex_xfze, QStringLiteral("30"));
       },
       {"30", "20", "", "10"}},
      {"deposit stored as no sound figure", 20, {"", ""}, type(&frm_jsjs::Tex_xfze, "30"), {"30", "", "", ""},
       "update tbjsxf set yj = 9e999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    ClockRow clock{QStringLiteral("张先生"), 60};
    clock.yj = c.yj;
    conn().execute(QStringLiteral("delete from tbjsxf"));
    PutClock(clock);
    if (c.stored) conn().execute(QString::fromUtf8(c.stored));
    QStringList opened, shown;
    SettleRow(ReopenClocks(), 1, [&](frm_jsjs* js) {
      opened = SettlementBoxes(js, {"Tex_thje", "Tex_bjje"});
      c.steps(js);
      shown = SettlementBoxes(js, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
      Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(shown, c.shown);
  }

  // What the window shows, the receipt prints; the bill is the charge.
  script.boxes.clear();
  ForgetSales();
  SettleOnly({QStringLiteral("张先生"), 60}, [](frm_jsjs* js) {
    Type(js->Tex_xfze, QStringLiteral("30"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{kSettled});
  EXPECT_EQ(PrintedMoney(), (QStringList{"30", "20", "", "10"}));
  EXPECT_EQ(BookedCharge(), (QStringList{"30", "30"}));
}

// A member sale of a clock that took a deposit set 已收押金, 退还金额 and
// 补交金额 to 0: the card paid the charge and nothing said the deposit was
// owed back. The card pays the whole charge; 已收押金 and 退还金额 show and
// print the deposit, 补交金额 0, whatever charge is typed. The deposit handed
// back is no takings: the day's report shows the card's part alone.
TEST_F(SettlementDepositTest, AMemberSaleHandsTheWholeDepositBack) {
  struct Case {
    const char* what;
    int minutes;         // deposit 20
    QString typed;       // charge typed after the tick; none: as priced
    QStringList opened;  // 消费总额, 已收押金, 退还金额, 补交金额 before the tick
    QStringList ticked;  // the same after the tick (and the typing)
    QString balance;     // 余额 printed
  };
  const Case cases[] = {
      {"deposit short of the charge", 180, QString(), {"30", "20", "", "10"}, {"30", "20", "20", "0"}, " 70"},
      {"deposit above the charge", 60, QString(), {"10", "20", "10", ""}, {"10", "20", "20", "0"}, " 90"},
      {"charge typed after the tick", 60, QStringLiteral("25"), {"10", "20", "10", ""}, {"25", "20", "20", "0"},
       " 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    script.boxes.clear();
    QStringList opened, ticked;
    SettleOnly({QStringLiteral("M100"), c.minutes}, [&](frm_jsjs* js) {
      opened = SettlementBoxes(js, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
      Click(js->Check1);
      if (!c.typed.isEmpty()) Type(js->Tex_xfze, c.typed);
      ticked = SettlementBoxes(js, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
      Click(js->Com_qd);
    });
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(ticked, c.ticked);
    EXPECT_EQ(boxTexts(), QStringList{kSettled});
    const QString charge = c.ticked[0];
    EXPECT_EQ(BookedCharge(), (QStringList{charge, "", charge}));
    EXPECT_EQ(Texts(Member(QStringLiteral("M100")), {"ye"}), QStringList{NumText(100 - Val(charge))});
    EXPECT_EQ(PrintedMoney(), c.ticked);
    EXPECT_EQ(Printed(QStringLiteral("余额:")), c.balance);
    const QMap<QString, QString> report = Report();
    EXPECT_EQ(report.value(QStringLiteral("会员划卡总额")), Fmt2(Val(charge)));
    EXPECT_EQ(report.value(QStringLiteral("营业总收入")), QStringLiteral("0.00"));
    EXPECT_FALSE(report.contains(QStringLiteral("押金合计")));
  }
}

// Once the operator had typed into 退还金额 or 补交金额 neither followed
// anything again, and both could ask at once: 补交金额 typed 10 against a
// charge of 30, then the charge corrected to 15, still asked 10 where 5 went
// back; a member ticked after it paid the whole charge by card while the
// window and the receipt still asked 补交金额 10. They are the pair that
// 消费总额, 已收押金 and the tick make: a change of any of the three works
// both out again over what was typed (ticked, the whole deposit back and
// nothing to collect; unticked, the walk-in's split), and a figure typed
// into one of them after it stands and empties the other. A tick the lookup
// refuses changes nothing, nor does 确定 taking the charge to the cent. The
// receipt prints what the window shows at 确定; the bill is the charge.
TEST_F(SettlementDepositTest, ThePairFollowsTheLastChangeAndATypedFigureEmptiesTheOther) {
  const QString walkIn = QStringLiteral("张先生");
  const QString member = QStringLiteral("M100");  // balance 100
  struct Case {
    const char* what;
    QString who;
    int minutes;  // 60: a charge of 10; 180: a charge of 30
    std::vector<Steps> steps;
    QStringList shown;  // 消费总额, 已收押金, 退还金额, 补交金额 after the steps
    QString booked = QString();  // the charge booked and printed, when 确定 rounds the one shown
    QVariant yj = 20;            // the clock's deposit
  };
  const Case cases[] = {
      {"walk-in of 30: extra payment typed, then the charge lowered", walkIn, 180,
       {TypeInto(&frm_jsjs::Tex_bjje, "10"), TypeInto(&frm_jsjs::Tex_xfze, "15")}, {"15", "20", "5", ""}},
      {"walk-in of 10: refund typed, then the deposit lowered", walkIn, 60,
       {TypeInto(&frm_jsjs::Tex_thje, "10"), TypeInto(&frm_jsjs::Tex_yj, "4")}, {"10", "4", "", "6"}},
      {"member of 30: extra payment typed, then ticked", member, 180, {TypeInto(&frm_jsjs::Tex_bjje, "10"), Tick},
       {"30", "20", "20", "0"}},
      {"member: refund typed, then the charge", member, 60,
       {Tick, TypeInto(&frm_jsjs::Tex_thje, "7"), TypeInto(&frm_jsjs::Tex_xfze, "25")}, {"25", "20", "20", "0"}},
      {"extra payment typed over a refund", walkIn, 60, {TypeInto(&frm_jsjs::Tex_bjje, "3")}, {"10", "20", "", "3"}},
      {"refund typed over an extra payment", walkIn, 180, {TypeInto(&frm_jsjs::Tex_thje, "8")},
       {"30", "20", "8", ""}},
      {"member: extra payment typed after the tick", member, 60, {Tick, TypeInto(&frm_jsjs::Tex_bjje, "5")},
       {"10", "20", "", "5"}},
      {"refund typed after the charge, which 确定 rounds", walkIn, 60,
       {TypeInto(&frm_jsjs::Tex_xfze, "25.556"), TypeInto(&frm_jsjs::Tex_thje, "3")}, {"25.556", "20", "3", ""},
       "25.56"},
      {"extra payment typed, ticked, unticked", member, 60, {TypeInto(&frm_jsjs::Tex_bjje, "3"), Tick, Tick},
       {"10", "20", "10", ""}},
      {"no deposit: ticked and unticked", member, 60, {Tick, Tick}, {"10", "0", "", "10"}, QString(), 0},
      {"extra payment typed, the tick refused", walkIn, 60, {TypeInto(&frm_jsjs::Tex_bjje, "3"), Tick},
       {"10", "20", "", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    script.boxes.clear();
    ClockRow clock{c.who, c.minutes};
    clock.yj = c.yj;
    const Pressed p = PressAfter(clock, c.steps, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(boxTexts(), QStringList{kSettled});
    const QString charge = c.booked.isEmpty() ? c.shown[0] : c.booked;
    EXPECT_EQ(PrintedMoney(), (QStringList{charge} + c.shown.mid(1)));
    EXPECT_EQ(BookedCharge(), (p.ticked ? QStringList{charge, "", charge} : QStringList{charge, charge}));
    EXPECT_EQ(Texts(Member(member), {"ye"}),
              QStringList{p.ticked ? NumText(100 - Val(charge)) : QStringLiteral("100")});
  }
}

// A deposit typed with three decimals (20.005) was printed as typed beside
// the 退还金额 worked out from its cent (10.01). 确定 takes 已收押金 to the
// cent as it takes the charge, and 退还金额 and 补交金额 with it, and the
// receipt prints those; the rounding works nothing out again, so a refund
// or extra payment typed after the deposit prints as the window showed it
// at the press. The bill is the charge whatever the deposit.
TEST_F(SettlementDepositTest, TheDepositAndItsPairPrintToTheCentAsShownAtThePress) {
  struct Case {
    const char* what;
    QString who;
    std::vector<Steps> steps;  // on a clock of 60 minutes: a charge of 10, a deposit of 20
    QStringList shown;         // 消费总额, 已收押金, 退还金额, 补交金额 at 确定
    QStringList printed;       // the same on the receipt
  };
  const QString walkIn = QStringLiteral("张先生");
  const Case cases[] = {
      {"deposit typed 20.005", walkIn, {TypeInto(&frm_jsjs::Tex_yj, "20.005")}, {"10", "20.005", "10.01", ""},
       {"10", "20.01", "10.01", ""}},
      {"deposit typed 5.005", walkIn, {TypeInto(&frm_jsjs::Tex_yj, "5.005")}, {"10", "5.005", "", "4.99"},
       {"10", "5.01", "", "4.99"}},
      {"deposit 20.005, then the refund typed 3", walkIn,
       {TypeInto(&frm_jsjs::Tex_yj, "20.005"), TypeInto(&frm_jsjs::Tex_thje, "3")}, {"10", "20.005", "3", ""},
       {"10", "20.01", "3", ""}},
      {"deposit 20.005, then the extra payment typed 2", walkIn,
       {TypeInto(&frm_jsjs::Tex_yj, "20.005"), TypeInto(&frm_jsjs::Tex_bjje, "2")}, {"10", "20.005", "", "2"},
       {"10", "20.01", "", "2"}},
      {"deposit 20.005 and the charge 25.556", walkIn,
       {TypeInto(&frm_jsjs::Tex_yj, "20.005"), TypeInto(&frm_jsjs::Tex_xfze, "25.556")},
       {"25.556", "20.005", "", "5.55"}, {"25.56", "20.01", "", "5.55"}},
      {"refund typed 3.333", walkIn, {TypeInto(&frm_jsjs::Tex_thje, "3.333")}, {"10", "20", "3.333", ""},
       {"10", "20", "3.33", ""}},
      {"extra payment typed 2.345", walkIn, {TypeInto(&frm_jsjs::Tex_bjje, "2.345")}, {"10", "20", "", "2.345"},
       {"10", "20", "", "2.35"}},
      {"member: deposit typed 20.005", QStringLiteral("M100"), {Tick, TypeInto(&frm_jsjs::Tex_yj, "20.005")},
       {"10", "20.005", "20.01", "0"}, {"10", "20.01", "20.01", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    const Pressed p = PressAfter({c.who, 60}, c.steps, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje"});
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(boxTexts(), QStringList{kSettled});
    EXPECT_EQ(PrintedMoney(), c.printed);
    const QString charge = c.printed[0];
    EXPECT_EQ(BookedCharge(), (p.ticked ? QStringList{charge, "", charge} : QStringList{charge, charge}));
  }
}

}  // namespace
