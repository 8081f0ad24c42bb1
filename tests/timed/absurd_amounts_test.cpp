// Absurd numbers in the timed and open-table windows: pasted or typed into
// the timing standard, or computed from an older file's figures (a timed
// bill and an open-table walk-in bill of 1e13 or more), they are refused
// and nothing is written; so are letters typed or pasted into their number
// boxes, and a sign typed over a figure that takes none. A figure still
// being typed (".", "+"), or one the standard would store past what can be
// held, is named by every save, which writes nothing.
#include "absurd_input.h"
#include "opentable_fixture.h"
#include "sales/frm_qiantai.h"
#include "timed/frm_jsjs.h"
#include "timed/frm_jsxf.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_qtxxts1.h"
#include "timed_fixture.h"

using namespace testenv;

namespace {

class AbsurdTimedTest : public timedtest::TimedTest {};

// Every number box of the timing standard.
const AbsurdInputCase kStandardBoxes[] = {
    {"standard remind minutes", "frm_jsbzsz", {}, "Tex_tx", "Com_bc"},
    {"standard start price", "frm_jsbzsz", {}, "Tex_qbj", "Com_bc"},
    {"standard start time", "frm_jsbzsz", {}, "Tex_qbsj", "Com_bc"},
    {"standard extra time", "frm_jsbzsz", {}, "Tex_cs", "Com_bc"},
    {"standard extra fee", "frm_jsbzsz", {}, "Tex_cssf", "Com_bc"},
    {"standard cap", "frm_jsbzsz", {}, "Tex_fdje", "Com_bc"},
    {"standard deposit", "frm_jsbzsz", {}, "Tex_yj", "Com_bc"},
};

// The timing standard stores its figures as typed. A figure just below 1e13
// that would be stored as 10000000000000 (and then refused by every clock
// started on the standard) is named by 保存, whether its readers book it to
// the cent (the prices, the cap, the deposit) or use it as stored (the
// minutes), and nothing is written.
TEST_F(AbsurdTimedTest, TheTimingStandardNamesAFigureStoredPastWhatCanBeHeld) {
  const char* const refusals[] = {"提醒时间超出范围", "起步价超出范围", "起步时间超出范围", "超时计费时长超出范围",
                                  "超时收费超出范围", "封顶金额超出范围", "默认押金超出范围"};
  for (size_t i = 0; i < std::size(kStandardBoxes); ++i)
    ExpectNamedAtThePost(kStandardBoxes[i], script, kStoredPastTheLimit, QString::fromUtf8(refusals[i]));
}

// Typed over the figure 保存 named, a figure that can be held is stored as
// typed by the timing standard: one just below 1e13, and one of more
// decimals than the cent it is booked to.
TEST_F(AbsurdTimedTest, TheTimingStandardStoresTheFigureTypedOverOneNamedAsTyped) {
  const StoredAsTypedCase cases[] = {
      {kStandardBoxes[1], "起步价超出范围", "9999999999999.99", "保存成功", "select qbj from tbjsbz"},
      {kStandardBoxes[0], "提醒时间超出范围", "9999999999999.99", "保存成功", "select tx from tbjsbz"},
      {kStandardBoxes[6], "默认押金超出范围", "12.345", "保存成功", "select yj from tbjsbz"},
  };
  for (const StoredAsTypedCase& c : cases) ExpectStoredAsTyped(c, script);
}

const AbsurdInputCase kPlateSeats{
    "plate seats", "frm_szph",
    [](plat::Form* w) { Type(Ctl<plat::TextBox>(w, QStringLiteral("Text1")), QStringLiteral("B9")); }, "Text2",
    "Command1"};

TEST_F(AbsurdTimedTest, TheTimingStandardRefusesAbsurdNumbersAndWritesNothing) {
  for (const AbsurdInputCase& c : kStandardBoxes) ExpectAbsurdInputRefused(c, script);
}

TEST_F(AbsurdTimedTest, ThePlatesRefuseAbsurdSeatCountsAndWriteNothing) {
  ExpectAbsurdInputRefused(kPlateSeats, script);
}

// A letter in a number box of the timing standard was saved as 0 (a start
// price of 0, 15 for "15分钟"), and a plate's 限制人数 "x" was stored as 0:
// such a text is refused as it is entered, as every number box refuses it.
TEST_F(AbsurdTimedTest, TheStandardAndThePlatesRefuseLettersAndWriteNothing) {
  for (const AbsurdInputCase& c : kStandardBoxes) ExpectLettersRefused(c, script);
  ExpectLettersRefused(kPlateSeats, script);
}

// The settlement of the clock of `who` (started through the clock window
// unless it runs), opened by a double click on its row; `work` runs while it
// is shown.
void OpenClockSettlement(const QString& who, const WindowWork& work) {
  auto* till = plat::Get<frm_qiantai>();
  till->Show();
  Click(till->Command1);
  auto* clocks = plat::Find<frm_jsxf>();
  ASSERT_NE(clocks, nullptr);
  const auto rowOf = [clocks, &who] {
    for (int r = 1; r < clocks->VSFlexGrid1->Rows(); ++r)
      if (clocks->VSFlexGrid1->TextMatrix(r, frm_jsxf::ColCustomer) == who) return r;
    return -1;
  };
  if (rowOf() < 0) {
    Type(clocks->Tex_kh, who);
    Click(clocks->Command1);
  }
  ASSERT_GT(rowOf(), 0);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_jsjs"), work});
  clocks->VSFlexGrid1->DoubleClickCell(rowOf(), frm_jsxf::ColCustomer);
  Pump();
}

// A walk-in's clock, 张先生.
void OpenTimedSettlement(const WindowWork& work) { OpenClockSettlement(QStringLiteral("张先生"), work); }
// The clock of the member M100, whose sale 是否为会员消费 ticks: 本次积分
// takes typing on a member sale only.
void OpenMemberTimedSettlement(const WindowWork& work) { OpenClockSettlement(QStringLiteral("M100"), work); }
void TickMember(plat::Form* w) { Click(Ctl<plat::CheckBox>(w, QStringLiteral("Check1"))); }

// The figures the operator types over in the timed settlement.
const AbsurdInputCase kTimedSettlementBoxes[] = {
    {"timed charge", "frm_jsjs", {}, "Tex_xfze", "Com_qd", OpenTimedSettlement},
    {"timed points", "frm_jsjs", TickMember, "Tex_bcjf", "Com_qd", OpenMemberTimedSettlement},
    {"timed deposit", "frm_jsjs", {}, "Tex_yj", "Com_qd", OpenTimedSettlement},
    {"timed refund", "frm_jsjs", {}, "Tex_thje", "Com_qd", OpenTimedSettlement},
    {"timed extra payment", "frm_jsjs", {}, "Tex_bjje", "Com_qd", OpenTimedSettlement},
};

// A letter in 消费总额 settled the clock for nothing.
TEST_F(AbsurdTimedTest, TheTimedSettlementRefusesLettersAndWritesNothing) {
  for (const AbsurdInputCase& c : kTimedSettlementBoxes) ExpectLettersRefused(c, script);
}

// A figure still being typed where the save reads a number: a point or a
// plus alone, or both, typed or pasted. The save names the box (`name`) and
// writes nothing, and the window stays open; it was read as 0 (a cap or a
// plate's seats of 0, a clock settled for nothing).
void ExpectHalfTypedNamed(const AbsurdInputCase& c, const QString& name, plat::TestScript& script) {
  for (const QString& text : {QStringLiteral("."), QStringLiteral("+"), QStringLiteral("+.")})
    ExpectNamedAtThePost(c, script, text, name + QStringLiteral("输入不完整"));
}

// A sign typed over a figure that takes none is refused as it is typed: the
// figure stands selected as it was, and the next key replaces it. (A typed
// "-5" in a payment, uses or points box stood until 确定.)
void ExpectSignRefusedAsTyped(const AbsurdInputCase& c, plat::TestScript& script) {
  SCOPED_TRACE(c.what);
  WorkOnBox(c, [&](plat::Form*, plat::TextBox* box) {
    Type(box, QStringLiteral("3"));
    script.boxes.clear();
    TypeOver(box, QStringLiteral("-"));
    QStringList shown;
    for (const plat::ShownBox& b : script.boxes) shown << b.text;
    EXPECT_EQ(shown, QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(box->Text(), QStringLiteral("3"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("3"));
    TypeHere(QStringLiteral("5"));
    EXPECT_EQ(box->Text(), QStringLiteral("5"));
  });
}

TEST_F(AbsurdTimedTest, AHalfTypedFigureIsNamedByEverySaveAndNothingIsWritten) {
  const char* const standardNames[] = {"提醒时间", "起步价", "起步时间", "超时计费时长", "超时收费", "封顶金额", "默认押金"};
  for (size_t i = 0; i < std::size(kStandardBoxes); ++i)
    ExpectHalfTypedNamed(kStandardBoxes[i], QString::fromUtf8(standardNames[i]), script);
  ExpectHalfTypedNamed(kPlateSeats, QStringLiteral("限制人数"), script);
  const char* const settlementNames[] = {"消费总额", "本次积分", "已收押金", "退还金额", "补交金额"};
  for (size_t i = 0; i < std::size(kTimedSettlementBoxes); ++i)
    ExpectHalfTypedNamed(kTimedSettlementBoxes[i], QString::fromUtf8(settlementNames[i]), script);
}

TEST_F(AbsurdTimedTest, TheTimedSettlementRefusesASignAsItIsTyped) {
  for (const AbsurdInputCase& c : kTimedSettlementBoxes) ExpectSignRefusedAsTyped(c, script);
}

TEST_F(AbsurdTimedTest, ATimedBillOfTheLimitOrMoreIsRefusedAndNothingIsWritten) {
  // An older file's clock whose price per hour makes a bill of about 1.9e13.
  timedtest::PutClock({QStringLiteral("张先生"), 125});
  DbConnection().execute(QStringLiteral("update tbjsxf set sfbz = 9e12, cssf = 9e12, fdje = 9e12 where gkxx = '张先生'"));
  frm_jsxf* w = ReopenClocks();
  int row = -1;
  for (int r = 1; r < w->VSFlexGrid1->Rows(); ++r)
    if (w->VSFlexGrid1->TextMatrix(r, frm_jsxf::ColCustomer) == QStringLiteral("张先生")) row = r;
  ASSERT_GT(row, 0);
  const QString before = DatabaseSnapshot();
  QString bill;
  SettleRow(w, row, [&](frm_jsjs* js) {
    bill = js->Tex_xfze->Text();
    Click(js->Com_qd);
  });
  Pump();
  // The charge worked out too large to hold empties its box, and 确定 names
  // it (the box showed it and the posting refused it as "输入不合法").
  EXPECT_EQ(bill, QString());
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("消费总额超出范围")});
  EXPECT_EQ(DatabaseSnapshot(), before);
}

// A figure typed just below the limit that rounds to it (9999999999999.996,
// to the cent as a charge, to the hundredth as points) passed the check of
// 确定, which rounded it only afterwards. 确定 rounds first and then names
// the box: nothing is written and the window stays open.
TEST_F(AbsurdTimedTest, AFigureThatRoundsToTheLimitIsNamedAndNothingIsWritten) {
  struct Case {
    const char* what;
    QString who;
    plat::TextBox* frm_jsjs::*box;
    QString message;
  };
  const Case cases[] = {
      {"charge, walk-in", QStringLiteral("张先生"), &frm_jsjs::Tex_xfze, QStringLiteral("消费总额超出范围")},
      {"points, member", QStringLiteral("M100"), &frm_jsjs::Tex_bcjf, QStringLiteral("本次积分超出范围")},
  };
  const QString typed = QStringLiteral("9999999999999.996");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbConnection().execute(QStringLiteral("delete from tbjsxf"));
    timedtest::PutClock({c.who, 125});
    frm_jsxf* w = ReopenClocks();
    const QString before = DatabaseSnapshot();
    QString held;
    QStringList shown;
    bool stillOpen = false;
    SettleRow(w, 1, [&](frm_jsjs* js) {
      if (c.who == QStringLiteral("M100")) Click(js->Check1);
      Type(js->*c.box, typed);
      held = (js->*c.box)->Text();
      script.boxes.clear();
      Click(js->Com_qd);
      for (const plat::ShownBox& b : script.boxes) shown << b.text;
      stillOpen = plat::Find<frm_jsjs>() != nullptr;
      if (stillOpen) Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(held, typed);
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(DatabaseSnapshot(), before);
  }
}

class AbsurdOpenTableTest : public opentabletest::OpenTableTest {};

// The settlement of plate A1 opened from the hub; the confirmation, should
// it come, is confirmed.
void OpenSettlement(const WindowWork& work) {
  auto* k = static_cast<frm_ktxf*>(Open(QStringLiteral("frm_ktxf")));
  ASSERT_NE(k, nullptr);
  plat::TestScript* script = plat::CurrentTestScript();
  script->modalHandlers.push_back({QStringLiteral("frm_ktjs"), work});
  script->modalHandlers.push_back(
      {QStringLiteral("frm_qtxxts1"), [](plat::Form* f) { Click(static_cast<frm_qtxxts1*>(f)->Com_qd); }});
  int row = -1;
  for (int r = 1; r < k->VSFlexGrid1->Rows(); ++r)
    if (k->VSFlexGrid1->TextMatrix(r, 1) == QStringLiteral("A1")) row = r;
  ASSERT_GT(row, 0);
  k->VSFlexGrid1->ClickCell(row, 1);
  Click(k->Command2);
  Pump();
  k->Unload();
  Pump();
}

TEST_F(AbsurdOpenTableTest, AWalkInBillOfTheLimitOrMoreIsRefusedAndNothingIsWritten) {
  // An older file's lines: 12.5 x 3e18 and two lines that only add up to the
  // limit. The cash part, worked out as the whole bill, is too large to hold:
  // the box is emptied and 确定 names it.
  for (const char* lines : {"(12.5, 3e18, 3.75e19)", "(6e12, 1, 6e12), (5e12, 1, 5e12)"}) {
    SCOPED_TRACE(lines);
    DbConnection().execute(QStringLiteral("delete from tbxmqd"));
    DbConnection().execute(
        QStringLiteral("insert into tbxmqd (ph, spbm, spmc, dj, sl, je, zk, zhiding, zengsong, fwy, bz) "
                       "select 'A1', '', '啤酒', column1, column2, column3, 100, 0, 0, '', '' from (values %1)")
            .arg(QLatin1String(lines)));
    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    QString bill;
    OpenSettlement([&](plat::Form* f) {
      auto* js = static_cast<frm_ktjs*>(f);
      bill = js->Tex_xfze->Text();
      Type(js->Tex_xjsf, js->Tex_xj->Text());
      Click(js->Command1);
    });
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("现金超出范围")});
    EXPECT_EQ(DatabaseSnapshot(), before);
  }
}


// The settlement of one beer on plate A1, the bill put back first should a
// box have let a settlement through.
void OpenBeerSettlement(const WindowWork& work) {
  DbConnection().execute(QStringLiteral("delete from tbxmqd"));
  DbConnection().execute(
      QStringLiteral("insert into tbxmqd (ph, spbm, spmc, dj, sl, je, zk, zhiding, zengsong, fwy, bz) "
                     "values ('A1', '101', '啤酒', 12.5, 1, 12.5, 100, 0, 0, '', '')"));
  DbConnection().execute(QStringLiteral("update tbph set zhuangtai = '正用' where ph = 'A1'"));
  OpenSettlement(work);
}

// Every number box of the open-table settlement.
const AbsurdInputCase kSettlementBoxes[] = {
    {"discount", "frm_ktjs", {}, "Tex_srzk", "Command1", OpenBeerSettlement},
    {"cash", "frm_ktjs", {}, "Tex_xj", "Command1", OpenBeerSettlement},
    {"cash handed over", "frm_ktjs", {}, "Tex_xjsf", "Command1", OpenBeerSettlement},
    {"bank card", "frm_ktjs", {}, "Tex_yhk", "Command1", OpenBeerSettlement},
    {"voucher", "frm_ktjs", {}, "Tex_xfq", "Command1", OpenBeerSettlement},
    {"discount amount", "frm_ktjs", {}, "Tex_yhje", "Command1", OpenBeerSettlement},
    {"owing", "frm_ktjs", {}, "Tex_qf", "Command1", OpenBeerSettlement},
    {"card part", "frm_ktjs", {}, "Tex_czk", "Command1", OpenBeerSettlement},
    {"uses", "frm_ktjs", {}, "Tex_xfcs", "Command1", OpenBeerSettlement},
    {"points", "frm_ktjs", {}, "Tex_zsjf", "Command1", OpenBeerSettlement},
};

TEST_F(AbsurdOpenTableTest, TheSettlementBoxesRefuseAbsurdNumbersAndWriteNothing) {
  for (const AbsurdInputCase& c : kSettlementBoxes) ExpectAbsurdInputRefused(c, script);
}

// A letter in 输入折扣 priced the bill at a discount of 0 and settled it for
// nothing; in a payment box it was read as 0. Every box refuses it as it is
// entered (the discount box then reads 100).
TEST_F(AbsurdOpenTableTest, TheSettlementBoxesRefuseLettersAndWriteNothing) {
  for (const AbsurdInputCase& c : kSettlementBoxes) ExpectLettersRefused(c, script);
}

TEST_F(AbsurdOpenTableTest, AHalfTypedFigureIsNamedByTheSettlementAndNothingIsWritten) {
  const char* const names[] = {"输入折扣", "现金", "现金实付", "银行卡", "消费券",
                               "优惠金额", "欠费", "储值卡", "划次数", "赠送积分"};
  for (size_t i = 0; i < std::size(kSettlementBoxes); ++i)
    ExpectHalfTypedNamed(kSettlementBoxes[i], QString::fromUtf8(names[i]), script);
}

// Every number box of the settlement, the discount, payment, uses and
// points among them.
TEST_F(AbsurdOpenTableTest, TheSettlementBoxesRefuseASignAsItIsTyped) {
  for (const AbsurdInputCase& c : kSettlementBoxes) ExpectSignRefusedAsTyped(c, script);
}

}  // namespace
