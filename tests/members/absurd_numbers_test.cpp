// Absurd numbers pasted, or typed key by key, into the member windows: the
// card issue, the member edit and the card levels refuse them with
// "输入不合法" and write nothing.
#include "absurd_input.h"
#include "frame/frm_main.h"
#include "members/frm_hyksz.h"
#include "members/frm_hyzl.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

class AbsurdNumbersTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
    PutMemberRow({{"kh", "6001"}, {"xm", "甲"}, {"hyjb", "金卡"}, {"zk", 95.0}, {"ye", 30.0}, {"jf", 7.0}});
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }
};

void IssueReady(plat::Form* w) {
  PickEntry(Ctl<plat::ComboBox>(w, QStringLiteral("Comb_hyjb")), QStringLiteral("金卡"));
  Enter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_xm")), QStringLiteral("李四"));
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")), QStringLiteral("8001"));
}

// The member edit, opened modal by a double click on the member's row.
void OpenMemberEdit(const WindowWork& work) {
  if (auto* old = plat::Find<frm_hyzl>()) {
    old->Unload();
    Pump();
  }
  auto* list = static_cast<frm_hyzl*>(Open(QStringLiteral("frm_hyzl")));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->VSFlexGrid1->Rows(), 1);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_bjhy"), work});
  list->VSFlexGrid1->DoubleClickCell(1, 1);
  Pump();
}

// A new level, opened modal by 添加 of the level list.
void OpenNewLevel(const WindowWork& work) {
  if (auto* old = plat::Find<frm_hyksz>()) {
    old->Unload();
    Pump();
  }
  auto* list = static_cast<frm_hyksz*>(Open(QStringLiteral("frm_hyksz")));
  ASSERT_NE(list, nullptr);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_tjhyk"), work});
  Click(list->Com_tianjia);
  Pump();
}

void LevelReady(plat::Form* w) {
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_jbbm")), QStringLiteral("02"));
  Enter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_jbmc")), QStringLiteral("银卡"));
}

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

}  // namespace
