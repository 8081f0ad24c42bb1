// How the account windows open: the main window's items and the shortcut
// panel's buttons by window and right, the rights that guard the recharge
// and the points deduction wherever they are opened by name, and where each
// window opens.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "accounts_fixture.h"
#include "frame/frm_dht.h"
#include "accounts/frm_guashi.h"
#include "frame/frm_main.h"

using namespace accountstest;

namespace {

struct Opener {
  const char* item;
  const char* window;
  int right;
};
const Opener kOpeners[] = {
    {"cz", "frm_chongzhi", 6}, {"qfbj", "frm_bkqfbj", 19}, {"gs", "frm_guashi", 7},
    {"jg", "frm_jiegua", 8},   {"jfdh", "frm_jfkj", 11},   {"xfqfbj", "frm_xfqfbj", 20},
};

class OpenersTest : public AccountsTest {};

TEST_F(OpenersTest, MenuItemsAndShortcutsFollowTheRights) {
  frm_main* m = admintest::SignInWith(admintest::AllRightsBut({}));
  ASSERT_NE(m, nullptr);
  for (const Opener& o : kOpeners) {
    EXPECT_TRUE(m->Item(QString::fromLatin1(o.item))->isEnabled()) << o.item;
    script.boxes.clear();
    m->Item(QString::fromLatin1(o.item))->trigger();
    plat::Form* w = plat::forms::find(QString::fromLatin1(o.window));
    ASSERT_NE(w, nullptr) << o.window;
    EXPECT_TRUE(script.boxes.empty()) << o.window;
    // Every window but the sales credit payoff is a child of the main window.
    const bool inside = w->subWindow() != nullptr;
    EXPECT_EQ(inside, std::string(o.window) != "frm_xfqfbj") << o.window;
    // Opened again it is the same window, in front.
    m->Item(QString::fromLatin1(o.item))->trigger();
    EXPECT_EQ(plat::forms::find(QString::fromLatin1(o.window)), w);
  }
  auto* panel = plat::Find<frm_dht>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Image3->isEnabled());
  EXPECT_TRUE(panel->Image5->isEnabled());
}

TEST_F(OpenersTest, WithoutTheRightTheItemGreysAndOpeningByNameIsRefused) {
  frm_main* m = admintest::SignInWith(admintest::AllRightsBut({6, 7, 8, 11, 19, 20}));
  ASSERT_NE(m, nullptr);
  for (const Opener& o : kOpeners) EXPECT_FALSE(m->Item(QString::fromLatin1(o.item))->isEnabled()) << o.item;

  auto* panel = plat::Find<frm_dht>();
  ASSERT_NE(panel, nullptr);
  const std::vector<std::pair<std::function<void()>, QString>> opens = {
      {[] { OpenWindowByName(QStringLiteral("frm_chongzhi")); }, QStringLiteral("frm_chongzhi")},
      {[] { OpenWindowByName(QStringLiteral("frm_jfkj")); }, QStringLiteral("frm_jfkj")},
      {[panel] { Click(panel->Image3); }, QStringLiteral("frm_chongzhi")},
      {[panel] { Click(panel->Image5); }, QStringLiteral("frm_jfkj")},
  };
  for (const auto& [open, window] : opens) {
    script.boxes.clear();
    open();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您无此权限")}) << window.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(plat::forms::find(window), nullptr) << window.toStdString();
  }
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_chongzhi")), 6);
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_jfkj")), 11);
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_guashi")), -1);
}

// Each window opens with the focus in its card box.
TEST_F(OpenersTest, EachWindowOpensWithTheFocusInTheCardBox) {
  frm_main* m = admintest::SignInWith(admintest::AllRightsBut({}));
  ASSERT_NE(m, nullptr);
  for (const char* window : {"frm_chongzhi", "frm_bkqfbj", "frm_guashi", "frm_jiegua", "frm_jfkj", "frm_bk", "frm_tk",
                             "frm_xfqfbj"}) {
    ASSERT_TRUE(OpenWindowByName(QString::fromLatin1(window))) << window;
    Pump();
    plat::Form* w = plat::forms::find(QString::fromLatin1(window));
    ASSERT_NE(w, nullptr) << window;
    auto* kh = w->findChild<plat::TextBox*>(QStringLiteral("Tex_kh"));
    ASSERT_NE(kh, nullptr) << window;
    EXPECT_TRUE(kh->hasFocus()) << window;
    w->Unload();
    Pump();
  }
}

// The cancel-loss window takes the focus back to its card box whenever it
// becomes active again; the loss window keeps the box the operator was in.
TEST_F(OpenersTest, OnlyTheCancelLossWindowRefocusesItsCardBoxOnActivation) {
  frm_main* m = admintest::SignInWith(admintest::AllRightsBut({}));
  ASSERT_NE(m, nullptr);
  auto open = [](const char* name) {
    EXPECT_TRUE(OpenWindowByName(QString::fromLatin1(name)));
    Pump();
    return static_cast<LossWindow*>(plat::forms::find(QString::fromLatin1(name)));
  };
  LossWindow* found = open("frm_jiegua");
  found->Tex_mm->setFocus();
  LossWindow* lost = open("frm_guashi");
  lost->Tex_mm->setFocus();
  open("frm_jiegua");
  EXPECT_TRUE(found->Tex_kh->hasFocus());
  open("frm_guashi");
  EXPECT_TRUE(lost->Tex_mm->hasFocus());
}

}  // namespace
