// The timed settlement: the member lookup of 是否为会员消费, the points it
// works out, and 确定 for walk-in, card and cash sales, its refusals (each
// writing nothing and keeping the window open) and the print decision.
#include "../receipts/receipt_support.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

class SettlementTest : public TimedTest {
protected:
  // A clock of `who` running 125 minutes (charge 20, extra payment 0) and the
  // clock window listing it; `inside` runs in the settlement window.
  void Settle(const QString& who, std::function<void(frm_jsjs*)> inside, int minutes = 125) {
    conn().execute(QStringLiteral("delete from tbjsxf where gkxx = ?"), {who});
    PutClock({who, minutes});
    frm_jsxf* w = ReopenClocks();
    int row = -1;
    for (int r = 1; r < w->VSFlexGrid1->Rows(); ++r)
      if (w->VSFlexGrid1->TextMatrix(r, frm_jsxf::ColCustomer) == who) row = r;
    ASSERT_GT(row, 0);
    SettleRow(w, row, std::move(inside));
    Pump();
  }
  int Sales() {
    return Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbskxf")) + Count(QStringLiteral("tbxmxsmx")) +
           Count(QStringLiteral("tbjfmx"));
  }
  QStringList MemberM100() { return Texts(Member(QStringLiteral("M100")), {"ye", "jf", "xfze"}); }
};

TEST_F(SettlementTest, WalkInSaleIsBookedUnderTheCustomerText) {
  PutClock({QStringLiteral("别的顾客"), 3});
  SetNow(At(2026, 12, 12, 10, 0, 0));
  Settle(QStringLiteral("张先生"), [](frm_jsjs* js) { Click(js->Com_qd); }, 60);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});

  ASSERT_EQ(Count(QStringLiteral("tbskxf")), 1);
  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbskxf"));
  EXPECT_EQ(Texts(bill, {"xm", "blrq", "xjsf", "yhksf", "czy"}),
            (QStringList{"张先生", "2026-12-12 10:00:00", "10", "", "管理员"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")),
                  {"xfh", "kh", "xm", "xfxm", "xmlb", "yj", "sl", "zk", "je", "hc", "czy"}),
            (QStringList{bill.text(QStringLiteral("xfh")), "", "张先生", "包厢计时", "娱乐", "10", "1", "100", "10", "",
                         "管理员"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx where kh = ''")), 1);  // an empty card number, not Null
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")) + Count(QStringLiteral("tbhyxf")), 0);
  EXPECT_EQ(MemberM100(), (QStringList{"100", "50", "200"}));

  // Only the settled clock is gone; the list shows the other one.
  EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = ?"), {QStringLiteral("张先生")}), 0);
  frm_jsxf* w = plat::Find<frm_jsxf>();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, frm_jsxf::ColCustomer), QStringLiteral("别的顾客"));

  // The receipt: no balance and no points for a walk-in sale.
  ASSERT_EQ(recorder->endedJobs(), 1);
  const QStringList p = printedTexts();
  const int balance = int(p.indexOf(QStringLiteral("余额:")));
  ASSERT_GE(balance, 0);
  EXPECT_EQ(p.at(balance + 1), QString());
  EXPECT_EQ(p.at(p.indexOf(QStringLiteral("最新积分:")) + 1), QString());
}

TEST_F(SettlementTest, LookupRefusesNamesEmptyBalancesAndLostCards) {
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M0"}, {"xm", QStringLiteral("零余额")}, {"ye", 0}, {"biaozhi", 0}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "LOST"}, {"xm", QStringLiteral("挂失者")}, {"ye", 50}, {"biaozhi", 1}});
  struct Case {
    QString who;
    QString message;
    QStringList memberBoxes;  // 姓名, 余额 after the refusal
  };
  const Case cases[] = {
      {QStringLiteral("张先生"), QStringLiteral("此会员不存在,请核实"), {"", ""}},
      {QStringLiteral("m100"), QStringLiteral("此会员不存在,请核实"), {"", ""}},  // exact card numbers
      {QStringLiteral("M0"), QStringLiteral("此会员不存在,请核实"), {"零余额", "0"}},
      {QStringLiteral("LOST"), QStringLiteral("此卡已经挂失"), {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who.toStdString());
    script.boxes.clear();
    QStringList after;
    int ticked = -1;
    Settle(c.who, [&](frm_jsjs* js) {
      Click(js->Check1);
      ticked = js->Check1->Value();
      after = SettlementBoxes(js, {"Tex_xm", "Tex_ye", "Tex_xfze", "Tex_yj", "Tex_bjje", "Tex_thje", "Tex_bcjf"});
      Click(js->Com_qx);
    });
    EXPECT_EQ(boxTexts(), QStringList{c.message});  // one lookup only
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(ticked, 0);
    EXPECT_EQ(after, c.memberBoxes + QStringList({"20", "20", "0", "", ""}));
  }
  EXPECT_EQ(Sales(), 0);
}

// Unticking after an accepted member kept the member's figures: 已收押金,
// 退还金额 and 补交金额 stayed 0 and the points stayed, printed as 本次积分 and
// 最新积分 on a walk-in bill that booked none. Unticking gives the walk-in
// figures back: no member, no points, the deposit and its split as before
// the tick (or as the charge typed meanwhile gives it).
TEST_F(SettlementTest, UntickingAfterAnAcceptedMemberBooksAWalkInSale) {
  struct Case {
    const char* what;
    QString typed;      // charge typed while ticked; none: as priced
    QStringList after;  // the boxes after unticking
    QString booked;     // the walk-in bill's cash
  };
  // 180 minutes: a charge of 30 against the deposit of 20, 10 to collect.
  const Case cases[] = {
      {"as priced", QString(), {"", "", "", "", "", "30", "20", "", "10"}, "30"},
      {"charge typed while ticked", QStringLiteral("15"), {"", "", "", "", "", "15", "20", "5", ""}, "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbskxf"));
    recorder->clear();
    script.boxes.clear();
    QStringList ticked, after;
    Settle(
        QStringLiteral("M100"),
        [&](frm_jsjs* js) {
          Click(js->Check1);
          if (!c.typed.isEmpty()) Type(js->Tex_xfze, c.typed);
          ticked = SettlementBoxes(js, {"Tex_xm", "Tex_bcjf", "Tex_thje", "Tex_bjje"});
          Click(js->Check1);
          EXPECT_EQ(js->Check1->Value(), 0);
          after = SettlementBoxes(js, {"Tex_xm", "Tex_hyjb", "Tex_ye", "Tex_jf", "Tex_bcjf", "Tex_xfze", "Tex_yj",
                                       "Tex_thje", "Tex_bjje"});
          Click(js->Com_qd);
        },
        180);
    EXPECT_EQ(ticked.mid(0, 1), QStringList{"会员乙"});
    EXPECT_EQ(ticked.mid(2), (QStringList{"20", "0"}));
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});  // one lookup only
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xm", "xjsf"}),
              (QStringList{"M100", c.booked}));
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbjfmx")), 0);
    EXPECT_EQ(MemberM100(), (QStringList{"100", "50", "200"}));
    // The receipt prints what was booked: no member, no points, no balance.
    const QStringList p = printedTexts();
    for (const char* caption : {"姓名:", "本次积分:", "最新积分:", "余额:"}) {
      const int i = int(p.indexOf(QString::fromUtf8(caption)));
      ASSERT_GE(i, 0) << caption;
      EXPECT_EQ(p.at(i + 1), QString()) << caption;
    }
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("补交金额:")) + 1), c.after[8]);
  }
}

TEST_F(SettlementTest, PointsFollowThePointsRule) {
  struct Case {
    const char* jffs;
    const char* spjffs;
    QString points;
  };
  const Case cases[] = {
      {"按会员级别", "", "40"},                  // charge 20 x level rate 2
      {"按商品积分率", "按金额积分", "60"},      // charge 20 x goods rate 3
      {"按商品积分率", "按数量积分", "3"},       // one unit x goods rate 3
      {"手工输入", "", ""},                      // typed by the operator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jffs);
    conn().execute(QStringLiteral("update tbcssz set jffs = ?, spjffs = ?"),
                   {QString::fromUtf8(c.jffs), QString::fromUtf8(c.spjffs)});
    QString shown;
    Settle(QStringLiteral("M100"), [&](frm_jsjs* js) {
      Click(js->Check1);
      shown = js->Tex_bcjf->Text();
      Click(js->Com_qx);
    });
    EXPECT_EQ(shown, c.points);
  }
  // Nothing typed under 手工输入: the sale earns 0 points, still with its row.
  script.boxes.clear();
  Settle(QStringLiteral("M100"), [](frm_jsjs* js) {
    Click(js->Check1);
    Click(js->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "bcjf", "bz"}),
            (QStringList{"M100", "0", "消费积分"}));
  EXPECT_EQ(MemberM100(), (QStringList{"80", "50", "220"}));
}

// Unticked, 本次积分 takes no typing: a walk-in sale books no points, and
// "5" typed there was taken, "结算成功" shown and the points booked nowhere.
// Neither a key nor a paste changes the box, before any tick, after an
// untick (points typed while ticked are gone) or after a refused lookup;
// the walk-in sale then books no member bill, no points row and no member
// figure, and the receipt prints no points.
TEST_F(SettlementTest, UntickedThePointsBoxTakesNoTypingAndTheWalkInBooksNone) {
  using Steps = std::function<void(frm_jsjs*)>;
  struct Case {
    const char* what;
    QString who;     // the clock's customer text
    Steps before;    // before the typing
  };
  const Case cases[] = {
      {"never ticked", QStringLiteral("M100"), [](frm_jsjs*) {}},
      {"ticked, points typed, unticked", QStringLiteral("M100"),
       [](frm_jsjs* js) {
         Click(js->Check1);
         TypeOver(js->Tex_bcjf, QStringLiteral("7"));
         Click(js->Check1);
       }},
      {"a lookup refused", QStringLiteral("张先生"), [](frm_jsjs* js) { Click(js->Check1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    QStringList typed, shownWhileTyping;
    Settle(c.who, [&](frm_jsjs* js) {
      c.before(js);
      EXPECT_EQ(js->Check1->Value(), 0);
      script.boxes.clear();
      typed << js->Tex_bcjf->Text();
      TypeKeys(js->Tex_bcjf, QStringLiteral("5"));
      typed << js->Tex_bcjf->Text();
      Paste(js->Tex_bcjf, QStringLiteral("6"));
      typed << js->Tex_bcjf->Text();
      shownWhileTyping = boxTexts();
      Click(js->Com_qd);
    });
    EXPECT_EQ(typed, (QStringList{"", "", ""}));
    EXPECT_EQ(shownWhileTyping, QStringList());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xm", "xjsf"}),
              (QStringList{c.who, "20"}));
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbjfmx")), 0);
    EXPECT_EQ(MemberM100(), (QStringList{"100", "50", "200"}));
    const QStringList p = printedTexts();
    const int points = int(p.indexOf(QStringLiteral("本次积分:")));
    ASSERT_GE(points, 0);
    EXPECT_EQ(p.at(points + 1), QString());
  }
}

// Ticked on an accepted member, 本次积分 takes typing again and shows the
// member's points by the points rule, none under a rule that gives none:
// nothing typed while unticked, nor on an earlier tick, is there to be
// booked onto the member unseen. What the operator types then is booked.
TEST_F(SettlementTest, TickedAgainThePointsBoxShowsOnlyTheMembersPointsAndTakesTyping) {
  struct Case {
    const char* jffs;
    bool tickedBefore;  // ticked, "7" typed, unticked before the typing
    QString shown;      // 本次积分 after the tick
  };
  const Case cases[] = {
      {"按会员级别", false, "40"},
      {"手工输入", false, ""},
      {"手工输入", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.jffs << (c.tickedBefore ? ", ticked before" : ""));
    ForgetSales();
    conn().execute(QStringLiteral("update tbcssz set jffs = ?"), {QString::fromUtf8(c.jffs)});
    QStringList shown;
    Settle(QStringLiteral("M100"), [&](frm_jsjs* js) {
      if (c.tickedBefore) {
        Click(js->Check1);
        TypeOver(js->Tex_bcjf, QStringLiteral("7"));
        Click(js->Check1);
      }
      TypeKeys(js->Tex_bcjf, QStringLiteral("5"));
      Click(js->Check1);
      shown << js->Tex_bcjf->Text();
      TypeOver(js->Tex_bcjf, QStringLiteral("8"));
      shown << js->Tex_bcjf->Text();
      script.boxes.clear();
      Click(js->Com_qd);
    });
    EXPECT_EQ(shown, (QStringList{c.shown, "8"}));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "bcjf", "bz"}),
              (QStringList{"M100", "8", "消费积分"}));
    EXPECT_EQ(conn().queryOne(QStringLiteral("select jf from tbhyxf")).text(QStringLiteral("jf")), QStringLiteral("8"));
    EXPECT_EQ(MemberM100(), (QStringList{"80", "58", "220"}));
  }
}

TEST_F(SettlementTest, MemberWithoutBalanceAtTheCommitPaysInCash) {
  Settle(QStringLiteral("M100"), [&](frm_jsjs* js) {
    Click(js->Check1);
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 0 where kh = 'M100'"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"kh", "hkje", "xjsf", "jf"}),
            (QStringList{"M100", "", "20", "40"}));
  EXPECT_EQ(MemberM100(), (QStringList{"0", "90", "220"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx where kh = 'M100' and je = 20")), 1);
}

TEST_F(SettlementTest, RefusalsAtTheCommitWriteNothingAndKeepTheWindowOpen) {
  auto run = [](const char* sql) { return [sql](frm_jsjs*) { DbConnection().execute(QString::fromUtf8(sql)); }; };
  // A negative figure is pasted whole (typed key by key, its sign alone is
  // refused): the box refuses it as it is entered, keeping what it held, and
  // 确定 is not pressed.
  auto paste = [](plat::TextBox* frm_jsjs::*box, const char* text) {
    return [box, text](frm_jsjs* js) {
      const QString held = (js->*box)->Text();
      Paste(js->*box, QString::fromUtf8(text));
      EXPECT_EQ((js->*box)->Text(), held);
    };
  };
  struct Case {
    const char* what;
    bool member;                               // 是否为会员消费 ticked
    std::function<void(frm_jsjs*)> meanwhile;  // after the lookup, before 确定
    QString message;
    bool asEntered = false;                    // refused as it is entered: 确定 is not pressed
  };
  const Case cases[] = {
      {"goods item renamed", true, run("update tbspmc set spmc = '包厢' where spbm = '301'"),
       QStringLiteral("计时项目未设置,请核实")},
      {"goods item renamed, walk-in", false, run("update tbspmc set spmc = '包厢' where spbm = '301'"),
       QStringLiteral("计时项目未设置,请核实")},
      {"negative charge", true, paste(&frm_jsjs::Tex_xfze, "-5"), QStringLiteral("输入不合法"), true},
      {"negative charge, walk-in", false, paste(&frm_jsjs::Tex_xfze, "-0.5"), QStringLiteral("输入不合法"), true},
      {"negative points", true, paste(&frm_jsjs::Tex_bcjf, "-1"), QStringLiteral("输入不合法"), true},
      // The card looked up is no longer on its number.
      {"member deleted", true, run("delete from tbhuiyuan where kh = 'M100'"),
       QStringLiteral("此卡号已不是查询到的会员,请重新查询")},
      {"balance below the charge", true, run("update tbhuiyuan set ye = 19.99 where kh = 'M100'"),
       QStringLiteral("余额不足,请先充值或用现金消费")},
      {"clock voided meanwhile", true, run("delete from tbjsxf"), QStringLiteral("无此顾客信息")},
      {"clock voided meanwhile, walk-in", false, run("delete from tbjsxf"), QStringLiteral("无此顾客信息")},
      {"the points row fails", true,
       run("create trigger full_disk before insert on tbjfmx begin select raise(abort, '磁盘已满'); end"),
       QStringLiteral("结算失败：磁盘已满")},
      {"the line fails, walk-in", false,
       run("create trigger full_disk before insert on tbxmxsmx begin select raise(abort, '磁盘已满'); end"),
       QStringLiteral("结算失败：磁盘已满")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbjsxf"));
    conn().execute(QStringLiteral("drop trigger if exists full_disk"));
    conn().execute(QStringLiteral("update tbspmc set spmc = '包厢计时' where spbm = '301'"));
    conn().execute(QStringLiteral("delete from tbhuiyuan"));
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M100"},
                                         {"xm", QStringLiteral("会员乙")},
                                         {"hyjb", QStringLiteral("金卡")},
                                         {"ye", 100},
                                         {"jf", 50},
                                         {"xfze", 200}});
    bool stillOpen = false;
    Settle(c.member ? QStringLiteral("M100") : QStringLiteral("张先生"), [&](frm_jsjs* js) {
      if (c.member) Click(js->Check1);
      if (c.asEntered) script.boxes.clear();
      c.meanwhile(js);
      if (!c.asEntered) {
        script.boxes.clear();
        Click(js->Com_qd);
      }
      stillOpen = plat::Find<frm_jsjs>() != nullptr;
      if (stillOpen) Click(js->Com_qx);
    });
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Sales(), 0);
    EXPECT_EQ(recorder->endedJobs(), 0);
    const db::Row m = Member(QStringLiteral("M100"));
    if (m.size() > 0) EXPECT_EQ(Texts(m, {"jf", "xfze"}), (QStringList{"50", "200"}));
    // The clock runs on unless it was the one gone.
    if (!QString::fromUtf8(c.what).startsWith(QStringLiteral("clock voided")))
      EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 1);
  }
}

TEST_F(SettlementTest, PrintDecisionFollowsTheParameters) {
  struct Case {
    const char* dyfs;
    int jsxfdy;
    int copies;
    plat::MsgResult answer;
    int printed;
    bool asked;
  };
  const Case cases[] = {
      {"直接打印", 1, 2, plat::MsgResult::Yes, 2, false},
      {"提示打印", 1, 1, plat::MsgResult::No, 0, true},
      {"提示打印", 1, 1, plat::MsgResult::Yes, 1, true},
      {"直接打印", 0, 1, plat::MsgResult::Yes, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dyfs << " " << c.jsxfdy << " " << c.copies);
    receipt_test::SetPrinting(QString::fromUtf8(c.dyfs), "jsxfdy", c.jsxfdy, "jsxfdysl", c.copies);
    const int before = recorder->endedJobs();
    script.boxes.clear();
    script.boxAnswers = {plat::MsgResult::Ok, c.answer};
    Settle(QStringLiteral("王女士"), [](frm_jsjs* js) { Click(js->Com_qd); });
    EXPECT_EQ(recorder->endedJobs() - before, c.printed);
    EXPECT_EQ(boxTexts().contains(QStringLiteral("是否打印?")), c.asked);
    // Either way the clock is gone and the window closed.
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
    EXPECT_EQ(plat::Find<frm_jsjs>(), nullptr);
  }
}

}  // namespace

namespace {

// A start price of 10.005 is a charge of 10.01: the card pays 10.01, the
// bill, the line and the member's total carry 10.01 and the receipt prints
// it, with the balance it left. The points worked out from it at 0.1005 a
// yuan (1.006005) are 1.01 in the box, the bill, the points row, the
// member's points and on the receipt.
TEST_F(SettlementTest, TheChargeIsBookedToTheCentAndThePointsToTheHundredth) {
  conn().execute(QStringLiteral("update tblev set jljf = 0.1005 where jnmc = '金卡'"));
  ClockRow clock{QStringLiteral("M100"), 30};
  clock.sfbz = 10.005;
  PutClock(clock);
  frm_jsxf* w = ReopenClocks();
  QStringList shown;
  SettleRow(w, 1, [&](frm_jsjs* js) {
    Click(js->Check1);
    shown = {js->Tex_xfze->Text(), js->Tex_bcjf->Text()};
    Click(js->Com_qd);
  });
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
  EXPECT_EQ(shown, (QStringList{"10.01", "1.01"}));
  EXPECT_EQ(MemberM100()[1], QStringLiteral("51.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select jf from tbhyxf")).text(QStringLiteral("jf")), QStringLiteral("1.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select bcjf from tbjfmx")).text(QStringLiteral("bcjf")),
            QStringLiteral("1.01"));
  EXPECT_EQ(MemberM100()[0], QStringLiteral("89.99"));
  EXPECT_EQ(MemberM100()[2], QStringLiteral("210.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select hkje from tbhyxf")).text(QStringLiteral("hkje")),
            QStringLiteral("10.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select je from tbxmxsmx")).text(QStringLiteral("je")),
            QStringLiteral("10.01"));
  const QStringList p = printedTexts();
  EXPECT_EQ(p.at(p.indexOf(QStringLiteral("消费总额:")) + 1), QStringLiteral("10.01"));
  EXPECT_EQ(p.at(p.indexOf(QStringLiteral("余额:")) + 1), QStringLiteral(" 89.99"));
  EXPECT_EQ(p.at(p.indexOf(QStringLiteral("本次积分:")) + 1), QStringLiteral("1.01"));
}

}  // namespace
