// Absurd numbers pasted, or typed key by key, into the member windows: the
// card issue, the member edit and the card levels refuse them with
// "输入不合法" and write nothing; the level windows name a figure they
// would store past what can be held.
#include "absurd_input.h"
#include "member_windows.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

class AbsurdNumbersTest : public MemberWindowsTest {};

const WindowWork IssueReady = IssueReadyAs(QStringLiteral("8001"));
const WindowWork LevelReady = LevelReadyAs(QStringLiteral("02"), QStringLiteral("银卡"));

// The number boxes of the card issue, the member edit and the new level.
const AbsurdInputCase kNumberBoxes[] = {
    {"issue recharge", "frm_tjhy", IssueReady, "Tex_cz", "Com_bc"},
    {"issue card price", "frm_tjhy", IssueReady, "Tex_gk", "Com_bc"},
    {"issue deposit", "frm_tjhy", IssueReady, "Tex_yj", "Com_bc"},
    {"issue points", "frm_tjhy", IssueReady, "Tex_jf", "Com_bc"},
    {"issue bonus", "frm_tjhy", IssueReady, "Tex_jl", "Com_bc"},
    {"issue credit", "frm_tjhy", IssueReady, "Tex_qk", "Com_bc"},
    {"issue discount", "frm_tjhy", IssueReady, "Tex_zk", "Com_bc"},
    {"edit discount", "frm_bjhy", {}, "Tex_zk", "Com_qd", OpenMemberEdit},
    {"edit credit", "frm_bjhy", {}, "Tex_qk", "Com_qd", OpenMemberEdit},
    {"edit deposit", "frm_bjhy", {}, "Tex_yj", "Com_qd", OpenMemberEdit},
    {"edit points", "frm_bjhy", {}, "Tex_jf", "Com_qd", OpenMemberEdit},
    {"level recharge", "frm_tjhyk", LevelReady, "Tex_czje", "Com_queding", OpenNewLevel},
    {"level discount", "frm_tjhyk", LevelReady, "Tex_zhekou", "Com_queding", OpenNewLevel},
    {"level points", "frm_tjhyk", LevelReady, "Tex_jifen", "Com_queding", OpenNewLevel},
    {"level days", "frm_tjhyk", LevelReady, "Tex_yxts", "Com_queding", OpenNewLevel},
};

TEST_F(AbsurdNumbersTest, EveryNumberBoxRefusesAbsurdNumbersAndWritesNothing) {
  for (const AbsurdInputCase& c : kNumberBoxes) ExpectAbsurdInputRefused(c, script);
}

// A letter typed into the member edit's 积分, 欠款, 押金 or 折扣 was saved as
// 0 with "修改成功" (a discount of 0: every goods for nothing). Every number
// box refuses such a text as it is entered.
TEST_F(AbsurdNumbersTest, EveryNumberBoxRefusesLettersAndWritesNothing) {
  for (const AbsurdInputCase& c : kNumberBoxes) ExpectLettersRefused(c, script);
}

// The level windows store their figures as typed. A figure just below 1e13
// that would be stored as 10000000000000 (and then shown by no window: 充值
// proposed no recharge and booked 0 paid with the level's bonus) is named
// by 确定, whether its readers book it to the cent (the recharge, the bonus)
// or use it as stored (a rate, points per yuan, days, a commission), and
// nothing is written.
TEST_F(AbsurdNumbersTest, BothLevelWindowsNameAFigureStoredPastWhatCanBeHeld) {
  const struct {
    AbsurdInputCase box;
    const char* refusal;
  } cases[] = {
      {{"new level recharge", "frm_tjhyk", LevelReady, "Tex_czje", "Com_queding", OpenNewLevel}, "充值金额超出范围"},
      {{"new level bonus rate", "frm_tjhyk", LevelReady, "Tex_zsbl", "Com_queding", OpenNewLevel}, "赠送比例超出范围"},
      {{"new level card commission", "frm_tjhyk", LevelReady, "Tex_tc1", "Com_queding", OpenNewLevel},
       "办卡提成超出范围"},
      {{"level change recharge", "frm_xghyjb", {}, "Tex_czje", "Com_bc", OpenLevelChange}, "充值金额超出范围"},
      {{"level change bonus", "frm_xghyjb", {}, "Tex_zsje", "Com_bc", OpenLevelChange}, "赠送金额超出范围"},
      {{"level change points", "frm_xghyjb", {}, "Tex_jifen", "Com_bc", OpenLevelChange},
       "每元消费奖励积分超出范围"},
      {{"level change days", "frm_xghyjb", {}, "Tex_yxts", "Com_bc", OpenLevelChange}, "有效天数超出范围"},
      {{"level change recharge commission", "frm_xghyjb", {}, "Tex_tc2", "Com_bc", OpenLevelChange},
       "充值提成超出范围"},
      // The discount's own limit names it first, as any discount above 100.
      {{"level change discount", "frm_xghyjb", {}, "Tex_zhekou", "Com_bc", OpenLevelChange},
       "折扣必须在0到100之间"},
  };
  for (const auto& c : cases) ExpectNamedAtThePost(c.box, script, kStoredPastTheLimit, QString::fromUtf8(c.refusal));
}

// Typed over the figure 确定 named, a figure that can be held is stored as
// typed by either level window: one just below 1e13, and one of more
// decimals than the cent it is booked to.
TEST_F(AbsurdNumbersTest, BothLevelWindowsStoreTheFigureTypedOverOneNamedAsTyped) {
  const StoredAsTypedCase cases[] = {
      {{"new level recharge", "frm_tjhyk", LevelReadyAs(QStringLiteral("03"), QStringLiteral("铜卡")), "Tex_czje",
        "Com_queding", OpenNewLevel},
       "充值金额超出范围", "9999999999999.99", "添加成功", "select czje from tblev where jbbm = '03'"},
      {{"new level bonus", "frm_tjhyk", LevelReadyAs(QStringLiteral("04"), QStringLiteral("铁卡")), "Tex_zsje",
        "Com_queding", OpenNewLevel},
       "赠送金额超出范围", "12.345", "添加成功", "select zsje from tblev where jbbm = '04'"},
      {{"level change bonus rate", "frm_xghyjb", {}, "Tex_zsbl", "Com_bc", OpenLevelChange}, "赠送比例超出范围",
       "9999999999999.99", "修改成功", "select zsbl from tblev where jbbm = '01'"},
      {{"level change recharge", "frm_xghyjb", {}, "Tex_czje", "Com_bc", OpenLevelChange}, "充值金额超出范围",
       "0.125", "修改成功", "select czje from tblev where jbbm = '01'"},
  };
  for (const StoredAsTypedCase& c : cases) ExpectStoredAsTyped(c, script);
}

}  // namespace
