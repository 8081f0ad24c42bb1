#pragma once
// The member windows opened as the operator opens them, for tests that work
// them while they are shown: 编辑会员信息 by a double click in 会员资料,
// 添加会员级别 and 修改会员级别 by 添加 and 修改 of 会员卡设置, and the
// entries 添加会员 and 添加会员级别 need before their number boxes count.
#include <QPointer>

#include "absurd_input.h"
#include "members/frm_hyksz.h"
#include "members/frm_hyzl.h"
#include "members_fixture.h"
#include "testenv.h"

namespace memberstest {

// The level 01 金卡 (full price), the member 6001 甲 of that level with a
// discount of 95, and 张三 signed in with every right.
class MemberWindowsTest : public testenv::ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
    PutMemberRow({{"kh", "6001"}, {"xm", "甲"}, {"hyjb", "金卡"}, {"zk", 95.0}, {"ye", 30.0}, {"jf", 7.0}});
    testenv::AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(testenv::SignIn(QStringLiteral("张三"), QString()), nullptr);
  }
};

// What a click on a window's button showed, and whether the window stayed.
struct Posted {
  QStringList shown;
  bool stayed = false;
};

// Clicks button `post` of window `w` with the script's boxes cleared first.
inline Posted Post(plat::Form* w, const QString& post) {
  plat::TestScript& script = *plat::CurrentTestScript();
  script.clear();
  QPointer<plat::Form> form = w;
  testenv::Click(testenv::Ctl<QWidget>(w, post));
  testenv::Pump();
  Posted p;
  for (const plat::ShownBox& b : script.boxes) p.shown << b.text;
  p.stayed = form && form->IsLoaded();
  return p;
}

// Unloads the open window of type W, so that the next opening loads anew.
template <class W>
void CloseOpen() {
  if (auto* old = plat::Find<W>()) {
    old->Unload();
    testenv::Pump();
  }
}

// 编辑会员信息, opened modal by a double click on the first row of a fresh
// 会员资料.
inline void OpenMemberEdit(const testenv::WindowWork& work) {
  const int row = 1;
  CloseOpen<frm_hyzl>();
  auto* list = static_cast<frm_hyzl*>(testenv::Open(QStringLiteral("frm_hyzl")));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->VSFlexGrid1->Rows(), row);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_bjhy"), work});
  list->VSFlexGrid1->DoubleClickCell(row, 1);
  testenv::Pump();
}

// A fresh 会员卡设置 whose `button` opens `form` modal, `work` done on it
// while it is shown; `row` (when not 0) is chosen first.
inline void OpenFromLevelList(const char* button, const QString& form, const testenv::WindowWork& work, int row) {
  CloseOpen<frm_hyksz>();
  auto* list = static_cast<frm_hyksz*>(testenv::Open(QStringLiteral("frm_hyksz")));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->VSFlexGrid1->Rows(), row);
  if (row > 0) list->VSFlexGrid1->ClickCell(row, 1);
  plat::CurrentTestScript()->modalHandlers.push_back({form, work});
  testenv::Click(testenv::Ctl<QWidget>(list, QLatin1String(button)));
  testenv::Pump();
}

// 添加会员级别, opened modal by 添加.
inline void OpenNewLevel(const testenv::WindowWork& work) {
  OpenFromLevelList("Com_tianjia", QStringLiteral("frm_tjhyk"), work, 0);
}

// 修改会员级别 of the level on the first row, opened modal by 修改.
inline void OpenLevelChange(const testenv::WindowWork& work) {
  OpenFromLevelList("Com_xiugai", QStringLiteral("frm_xghyjb"), work, 1);
}

// 添加会员 ready to save card `card` of level 金卡 for 李四.
inline testenv::WindowWork IssueReadyAs(const QString& card) {
  return [card](plat::Form* w) {
    PickEntry(testenv::Ctl<plat::ComboBox>(w, QStringLiteral("Comb_hyjb")), QStringLiteral("金卡"));
    Enter(testenv::Ctl<plat::TextBox>(w, QStringLiteral("Tex_xm")), QStringLiteral("李四"));
    testenv::Type(testenv::Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")), card);
  };
}

// 添加会员级别 ready to save the level of code `code` and name `name`.
inline testenv::WindowWork LevelReadyAs(const QString& code, const QString& name) {
  return [code, name](plat::Form* w) {
    testenv::Type(testenv::Ctl<plat::TextBox>(w, QStringLiteral("Tex_jbbm")), code);
    Enter(testenv::Ctl<plat::TextBox>(w, QStringLiteral("Tex_jbmc")), name);
  };
}

}  // namespace memberstest
