// Absurd numbers pasted, or typed key by key, into the member windows: the
// card issue, the member edit and the card levels refuse them with
// "输入不合法" and write nothing.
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

TEST_F(AbsurdNumbersTest, EveryNumberBoxRefusesAbsurdNumbersAndWritesNothing) {
  const AbsurdInputCase cases[] = {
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
  for (const AbsurdInputCase& c : cases) ExpectAbsurdInputRefused(c, script);
}

}  // namespace
