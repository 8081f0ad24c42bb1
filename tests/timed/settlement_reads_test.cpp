// The timed settlement when a read fails or a stored figure is no sound
// number: 本次积分 holds no earlier figure after a failed read, and 确定
// works the points out again or refuses; a points rate, or a figure of the
// clock, stored as no figure a posting could have stored (an infinity, a
// NaN kept as text, 1e13 or more) is named as it is read, its box left
// empty, and 确定 refuses naming it until the points or the charge are
// typed. Points worked out follow a charge the operator types.
#include <functional>

#include "read_faults.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QString kSettleFailed = QStringLiteral("结算失败：") + kDiskError;
const QString kSettled = QStringLiteral("结算成功");

// The reads that fail, by a fragment of their statement.
const QString kLevelRead = QStringLiteral("from tblev");                 // points by level
const QString kGoodsRateRead = QStringLiteral("select jfl from tbspmc");  // points by the goods' rate

class SettlementReadsTest : public TimedTest {
protected:
  // What the settlement booked: a member bill's card amount and points, or
  // a walk-in bill's cash, then the line's unit price and amount; empty
  // when nothing was booked.
  QStringList Booked() { return BookedColumns({"hkje", "jf"}, {"yj", "je"}); }
};

// M100's clock of 125 minutes: a charge of 20, 40 points at 2 a yuan.
TEST_F(SettlementReadsTest, AFailedReadOfThePointsLeavesNoEarlierFigureToBook) {
  ReadFaults disk;
  struct Case {
    const char* name;
    const char* rule;  // jffs
    Steps steps;
    QStringList shown;   // messages during the steps
    QString points;      // 本次积分 after them
    QString failingAtCommit;
    QStringList atCommit;
    QStringList booked;  // Booked(); empty: nothing written
  };
  const Steps tickFailing = [&](frm_jsjs* js) { disk.failingWhile(kLevelRead, [&] { Click(js->Check1); }); };
  const Case cases[] = {
      {"the points fail at the tick, read again at 确定", "按会员级别", tickFailing, {kDiskError}, "", QString(),
       {kSettled}, {"20", "40", "10", "20"}},
      {"the points fail at the tick and again at 确定", "按会员级别", tickFailing, {kDiskError}, "", kLevelRead,
       {kSettleFailed}, {}},
      {"the points of 40 shown, the charge pasted as 30 while they fail", "按会员级别",
       [&](frm_jsjs* js) {
         Click(js->Check1);
         disk.failingWhile(kLevelRead, [&] { Paste(js->Tex_xfze, QStringLiteral("30")); });
       },
       {kDiskError}, "", QString(), {kSettled}, {"30", "60", "10", "30"}},
      {"the points fail, then the operator types them: they stand", "按会员级别",
       [&](frm_jsjs* js) {
         tickFailing(js);
         Type(js->Tex_bcjf, QStringLiteral("3"));
       },
       {kDiskError}, "3", kLevelRead, {kSettled}, {"20", "3", "10", "20"}},
      {"the goods' rate fails at the tick, read again at 确定", "按商品积分率",
       [&](frm_jsjs* js) { disk.failingWhile(kGoodsRateRead, [&] { Click(js->Check1); }); }, {kDiskError}, "", QString(),
       {kSettled}, {"20", "60", "10", "20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSales();
    conn().execute(QStringLiteral("update tbcssz set jffs = ?, spjffs = '按金额积分'"), {QString::fromUtf8(c.rule)});
    QStringList shown, atCommit;
    QString points;
    SettleOnly({QStringLiteral("M100"), 125}, [&](frm_jsjs* js) {
      script.boxes.clear();
      c.steps(js);
      shown = boxTexts();
      points = js->Tex_bcjf->Text();
      script.boxes.clear();
      disk.failingWhile(c.failingAtCommit, [&] { Click(js->Com_qd); });
      atCommit = boxTexts();
      if (plat::Find<frm_jsjs>()) Click(js->Com_qx);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(atCommit, c.atCommit);
    EXPECT_EQ(Booked(), c.booked);
  }
}

// A points rate no posting could have stored gives no points: named at the
// tick, refused at 确定 until the operator types the points, which 确定
// books to the hundredth as typed (rounding them leaves them typed).
TEST_F(SettlementReadsTest, APointsRateStoredAsNoSoundNumberIsNamedAndRefusedUntilThePointsAreTyped) {
  struct Case {
    const char* rule;     // jffs, spjffs
    const char* spjffs;
    const char* stored;   // the statement that leaves the rate
    QString figure;       // "存储的…（…）…" up to the comma
    const char* typed;    // the points the operator then types
    const char* booked;   // the points booked
  };
  const Case cases[] = {
      {"按会员级别", "", "update tblev set jljf = 9e999 where jnmc = '金卡'",
       QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，"), "5", "5"},
      {"按商品积分率", "按金额积分", "update tbspmc set jfl = 'inf' where spbm = '301'",
       QStringLiteral("存储的积分率（inf）不是有效数字，"), "5.005", "5.01"},
      {"按商品积分率", "按数量积分", "update tbspmc set jfl = 1e13 where spbm = '301'",
       QStringLiteral("存储的积分率（10000000000000）超出范围，"), "5", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ForgetSales();
    conn().execute(QStringLiteral("update tblev set jljf = 2 where jnmc = '金卡'"));
    conn().execute(QStringLiteral("update tbspmc set jfl = 3 where spbm = '301'"));
    conn().execute(QStringLiteral("update tbcssz set jffs = ?, spjffs = ?"),
                   {QString::fromUtf8(c.rule), QString::fromUtf8(c.spjffs)});
    conn().execute(QString::fromUtf8(c.stored));
    QStringList atTick, refused, atLast;
    QString points;
    SettleOnly({QStringLiteral("M100"), 125}, [&](frm_jsjs* js) {
      script.boxes.clear();
      Click(js->Check1);
      atTick = boxTexts();
      points = js->Tex_bcjf->Text();
      script.boxes.clear();
      Click(js->Com_qd);
      refused = boxTexts();
      EXPECT_TRUE(Booked().isEmpty());
      Type(js->Tex_bcjf, QString::fromUtf8(c.typed));
      script.boxes.clear();
      Click(js->Com_qd);
      atLast = boxTexts();
    });
    EXPECT_EQ(atTick, QStringList{c.figure + QStringLiteral("未载入")});
    EXPECT_EQ(points, QString());
    EXPECT_EQ(refused, QStringList{c.figure + QStringLiteral("不能结算")});
    EXPECT_EQ(atLast, QStringList{kSettled});
    EXPECT_EQ(Booked(), (QStringList{"20", QString::fromUtf8(c.booked), "10", "20"}));
  }
}

// A figure of the clock no posting could have stored (the list shows it as
// 0) is named as the settlement opens: a figure of the charge leaves the
// charge empty, refused by 确定 until the operator types one; the deposit
// leaves its refund or extra payment empty and the charge stands. Clocks
// of 125 minutes: 10 for 60, 5 a 30 minutes over, capped at 50, deposit 20.
TEST_F(SettlementReadsTest, AFigureOfTheClockStoredAsNoSoundNumberIsNamedAndNeverPricedBy) {
  struct Case {
    const char* name;
    const char* stored;  // the statement that leaves the figure
    bool member;         // M100, ticked; else a walk-in
    QString figure;      // "存储的…（…）…" up to the comma
    QStringList opened;  // 收费标准, 限制时间, 已收押金, 消费总额, 退还金额, 补交金额
    QString typed;       // the charge then pasted, after 确定 refused; none: 确定 books at once
    QStringList booked;
  };
  const Case cases[] = {
      {"the start price", "update tbjsxf set sfbz = 9e999", false,
       QStringLiteral("存储的收费标准（inf）不是有效数字，"), {"", "60", "20", "", "", ""}, "25",
       {"25", "25", "25"}},  // the line books one unit at the charge
      {"the start price, a member", "update tbjsxf set sfbz = 9e999", true,
       QStringLiteral("存储的收费标准（inf）不是有效数字，"), {"", "60", "20", "", "", ""}, "30",
       {"30", "60", "30", "30"}},  // the points follow the charge typed
      {"the included minutes", "update tbjsxf set xzsj = 'NaN'", false,
       QStringLiteral("存储的限制时间（NaN）不是有效数字，"), {"10", "", "20", "", "", ""}, "20", {"20", "10", "20"}},
      {"the overtime unit", "update tbjsxf set cssj = -9e999", false,
       QStringLiteral("存储的超时计费时长（-inf）不是有效数字，"), {"10", "60", "20", "", "", ""}, "20",
       {"20", "10", "20"}},
      {"the overtime fee", "update tbjsxf set cssf = 1e13", false,
       QStringLiteral("存储的超时收费（10000000000000）超出范围，"), {"10", "60", "20", "", "", ""}, "20",
       {"20", "10", "20"}},
      {"the cap", "update tbjsxf set fdje = 9e999", false, QStringLiteral("存储的封顶金额（inf）不是有效数字，"),
       {"10", "60", "20", "", "", ""}, "20", {"20", "10", "20"}},
      {"the deposit", "update tbjsxf set yj = 9e999", false, QStringLiteral("存储的已收押金（inf）不是有效数字，"),
       {"10", "60", "", "20", "", ""}, QString(), {"20", "10", "20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSales();
    conn().execute(QStringLiteral("delete from tbjsxf"));
    const QString who = c.member ? QStringLiteral("M100") : QStringLiteral("张先生");
    PutClock({who, 125});
    conn().execute(QString::fromUtf8(c.stored));
    frm_jsxf* w = ReopenClocks();
    script.boxes.clear();
    QStringList opened, atOpening, refused, atLast;
    SettleRow(w, 1, [&](frm_jsjs* js) {
      atOpening = boxTexts();
      opened = SettlementBoxes(js, {"Tex_sfbz", "Tex_xzsj", "Tex_yj", "Tex_xfze", "Tex_thje", "Tex_bjje"});
      if (c.member) Click(js->Check1);
      if (!c.typed.isEmpty()) {
        script.boxes.clear();
        Click(js->Com_qd);
        refused = boxTexts();
        EXPECT_TRUE(Booked().isEmpty());
        Paste(js->Tex_xfze, c.typed);
      }
      script.boxes.clear();
      Click(js->Com_qd);
      atLast = boxTexts();
    });
    Pump();
    EXPECT_EQ(atOpening, QStringList{c.figure + QStringLiteral("未载入")});
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(refused, c.typed.isEmpty() ? QStringList() : QStringList{c.figure + QStringLiteral("不能结算")});
    EXPECT_EQ(atLast, QStringList{kSettled});
    EXPECT_EQ(Booked(), c.booked);
  }
}

// Points worked out from the charge follow a charge the operator types, key
// by key; points the operator typed stand.
TEST_F(SettlementReadsTest, WorkedOutPointsFollowATypedCharge) {
  QStringList points;
  SettleOnly({QStringLiteral("M100"), 125}, [&](frm_jsjs* js) {
    Click(js->Check1);
    points << js->Tex_bcjf->Text();
    Type(js->Tex_xfze, QStringLiteral("30"));
    points << js->Tex_bcjf->Text();
    Type(js->Tex_bcjf, QStringLiteral("5"));
    Type(js->Tex_xfze, QStringLiteral("35"));
    points << js->Tex_bcjf->Text();
    Click(js->Com_qd);
  });
  EXPECT_EQ(points, (QStringList{"40", "60", "5"}));
  EXPECT_EQ(boxTexts(), QStringList{kSettled});
  EXPECT_EQ(Booked(), (QStringList{"35", "5", "10", "35"}));
}

// A charge typed where the clock's start price could not be loaded, then
// undone, left the refund or extra payment and the points of the charge
// undone beside the empty charge. The undo is the operator's change: the
// charge is the one not loaded again, the pair and the points follow it to
// empty (a member's whole deposit still handed back), and 确定 names the
// start price again.
TEST_F(SettlementReadsTest, AChargeTypedOverOneNotLoadedAndUndoneIsNotLoadedAgain) {
  struct Case {
    const char* what;
    QString who;
    QStringList typed;   // 消费总额, 退还金额, 补交金额, 本次积分 with 30 typed
    QStringList undone;  // the same after Ctrl+Z in 消费总额
  };
  const Case cases[] = {
      {"walk-in", QStringLiteral("张先生"), {"30", "", "10", ""}, {"", "", "", ""}},
      {"member", QStringLiteral("M100"), {"30", "20", "0", "60"}, {"", "20", "0", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    conn().execute(QStringLiteral("delete from tbjsxf"));
    PutClock({c.who, 125});
    conn().execute(QStringLiteral("update tbjsxf set sfbz = 9e999"));
    frm_jsxf* w = ReopenClocks();
    QStringList typed, undone, refused;
    SettleRow(w, 1, [&](frm_jsjs* js) {
      if (c.who == QStringLiteral("M100")) Click(js->Check1);
      TypeOver(js->Tex_xfze, QStringLiteral("30"));
      typed = SettlementBoxes(js, {"Tex_xfze", "Tex_thje", "Tex_bjje", "Tex_bcjf"});
      UndoIn(js->Tex_xfze);
      undone = SettlementBoxes(js, {"Tex_xfze", "Tex_thje", "Tex_bjje", "Tex_bcjf"});
      script.boxes.clear();
      Click(js->Com_qd);
      refused = boxTexts();
      Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(undone, c.undone);
    EXPECT_EQ(refused, QStringList{QStringLiteral("存储的收费标准（inf）不是有效数字，不能结算")});
    EXPECT_TRUE(Booked().isEmpty());
  }
}

}  // namespace
