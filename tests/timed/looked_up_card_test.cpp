// The timed and open-table settlements post onto the member row they looked
// up, or refuse: 计时结算 ticks 是否为会员消费 on 张三's clock M1, 开台结算
// looks 张三's M1 up; meanwhile M1 leaves 张三's card (returned, replaced to
// M7, or deleted) and 李四 is issued M1 with 300, or nobody holds M1; 确定
// then refuses with "此卡号已不是查询到的会员,请重新查询" and writes nothing.
#include "opentable_fixture.h"
#include "card_passes_on.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_ktxf.h"
#include "timed/opentable_records.h"
#include "timed/timed_records.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

class LookedUpTimedTest : public timedtest::TimedTest, public ::testing::WithParamInterface<PassOnCase> {};

// 张三's clock M1, running 90 minutes; 是否为会员消费 looks M1 up.
TEST_P(LookedUpTimedTest, SettlesOntoTheMemberLookedUpOrRefuses) {
  IssueZhang();
  timedtest::PutClock({QStringLiteral("M1"), 90});
  frm_jsxf* w = OpenClocks();
  QString before;
  bool stillOpen = false;
  const PassOnCase c = GetParam();
  SettleRow(w, 1, [&](frm_jsjs* js) {
    Click(js->Check1);
    ASSERT_EQ(js->Tex_xm->Text(), kZhang);
    PassOn(c);
    before = DatabaseSnapshot();
    Click(js->Com_qd);
    stillOpen = plat::Find<frm_jsjs>() != nullptr;
  });
  Pump();

  ASSERT_FALSE(before.isEmpty());
  ExpectCardChangedRefused(lastBox(), before, c.after);
  EXPECT_TRUE(stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpTimedTest, ::testing::ValuesIn(kMoveCases), MoveAfterwardsName);

class LookedUpTimedPostingTest : public timedtest::TimedTest, public ::testing::WithParamInterface<CardLeaves> {};

// The posting without its window (ExpectPostsOnlyOntoTheRowHoldingM1).
TEST_P(LookedUpTimedPostingTest, ThePostingRefusesTheRowLookedUpBeforeTheCardPassedOn) {
  IssueZhang();
  timedtest::PutClock({QStringLiteral("M1"), 90});
  const LookedUpCard zhang = LookedUp(QStringLiteral("M1"));
  PassOn(GetParam());
  timed::TimedSale s;
  s.kh = QStringLiteral("M1");
  s.xm = kZhang;
  s.hyjb = QStringLiteral("金卡");
  s.blrq = QStringLiteral("2026-12-12 10:00:00");
  s.xfxm = QStringLiteral("包厢计时");
  s.sfbz = 10;
  s.xfze = 15;
  s.czy = QStringLiteral("管理员");
  ExpectPostsOnlyOntoTheRowHoldingM1(zhang, [&s](const LookedUpCard& looked) {
    return SaidOf(timed::PostTimedSale(looked, s).outcome);
  });
  EXPECT_EQ(Texts(Member(QStringLiteral("M1")), {"xm", "ye"}), (QStringList{kLi, "285"}));
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpTimedPostingTest,
                         ::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete), MoveCaseName);

// 张三's clock M1 is ticked as a member sale (张三 shown); M1 leaves 张三's
// card; the box is unticked (the walk-in sale again, no lookup) and ticked
// again: the lookup finds no card, so the member boxes empty and the tick
// is refused with the lookup's own message; 李四 is then issued M1 with 300
// and 确定 books a walk-in sale under the customer text, leaving 李四's card
// as issued.
class RetickedTimedTest : public timedtest::TimedTest, public ::testing::WithParamInterface<CardLeaves> {};

TEST_P(RetickedTimedTest, ALookupThatFindsNoCardShowsAndAcceptsNoMember) {
  IssueZhang();
  timedtest::PutClock({QStringLiteral("M1"), 90});
  frm_jsxf* w = OpenClocks();
  QStringList shown;
  int ticked = -1;
  SettleRow(w, 1, [&](frm_jsjs* js) {
    Click(js->Check1);
    ASSERT_EQ(js->Tex_xm->Text(), kZhang);
    LeaveM1(GetParam());
    script.boxes.clear();
    Click(js->Check1);
    Click(js->Check1);
    ticked = js->Check1->Value();
    shown = timedtest::SettlementBoxes(js, {"Tex_xm", "Tex_hyjb", "Tex_ye", "Tex_jf"});
    IssueCard(kLi, QStringLiteral("M1"), QStringLiteral("222"), 300, 3, QDate(2027, 6, 30));
    Click(js->Com_qd);
  });
  Pump();

  EXPECT_EQ(ticked, 0);
  EXPECT_EQ(shown, (QStringList{"", "", "", ""}));
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("此会员不存在,请核实"), QStringLiteral("结算成功")}));
  EXPECT_EQ(LiFigures(), kLiIssued);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
  EXPECT_EQ(Texts(DbConnection().queryOne(QStringLiteral("select * from tbskxf")), {"xm", "xjsf"}),
            (QStringList{"M1", "15"}));
}

INSTANTIATE_TEST_SUITE_P(Cards, RetickedTimedTest,
                         ::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete), MoveCaseName);

class LookedUpOpenTableTest : public opentabletest::OpenTableTest,
                              public ::testing::WithParamInterface<PassOnCase> {};

// Plate A1 with two beers (25); 会员, M1 looked up by card; 确定 with 张三's
// password.
TEST_P(LookedUpOpenTableTest, SettlesOntoTheMemberLookedUpOrRefuses) {
  IssueZhang();
  opentabletest::PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  frm_ktxf* k = OpenHub();
  QString before;
  bool stillOpen = false;
  const PassOnCase c = GetParam();
  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
                                    auto* js = static_cast<frm_ktjs*>(f);
                                    Click(js->Option2);
                                    Type(js->Tex_kh, QStringLiteral("M1"));
                                    PressEnter(js->Tex_kh);
                                    ASSERT_EQ(js->Tex_xm->Text(), kZhang);
                                    PassOn(c);
                                    before = DatabaseSnapshot();
                                    Type(js->Tex_mm, kZhangPassword);
                                    Click(js->Command1);
                                    stillOpen = plat::Find<frm_ktjs>() != nullptr;
                                  }});
  k->VSFlexGrid1->ClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("A1")), 1);
  Click(k->Command2);
  Pump();

  ASSERT_FALSE(before.isEmpty());
  ExpectCardChangedRefused(lastBox(), before, c.after);
  EXPECT_TRUE(stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpOpenTableTest, ::testing::ValuesIn(kPassOnCases), PassOnCaseName);
INSTANTIATE_TEST_SUITE_P(NobodyHoldsM1, LookedUpOpenTableTest, ::testing::ValuesIn(kNobodyHoldsM1Cases), PassOnCaseName);

class LookedUpSettlementTest : public opentabletest::OpenTableTest, public ::testing::WithParamInterface<CardLeaves> {};

// The posting without its window (ExpectPostsOnlyOntoTheRowHoldingM1).
TEST_P(LookedUpSettlementTest, ThePostingRefusesTheRowLookedUpBeforeTheCardPassedOn) {
  IssueZhang();
  const qint64 id = opentabletest::PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  const LookedUpCard zhang = LookedUp(QStringLiteral("M1"));
  PassOn(GetParam());
  opentable::Settlement s;
  s.xm = kZhang;
  s.hyjb = QStringLiteral("金卡");
  s.blrq = QStringLiteral("2026-12-12 10:00:00");
  s.xfze = s.czk = 25;
  s.password = QStringLiteral("222");
  s.czy = QStringLiteral("管理员");
  s.plates = {QStringLiteral("A1")};
  s.lines = {{id, QStringLiteral("啤酒"), 12.5, 2, 100, 25}};
  ExpectPostsOnlyOntoTheRowHoldingM1(zhang, [&s](const LookedUpCard& looked) {
    return SaidOf(opentable::PostSettlement(looked, s).outcome);
  });
  EXPECT_EQ(Texts(Member(QStringLiteral("M1")), {"xm", "ye"}), (QStringList{kLi, "275"}));
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpSettlementTest, ::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete),
                         MoveCaseName);

}  // namespace
