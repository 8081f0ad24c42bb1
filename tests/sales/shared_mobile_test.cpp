// A mobile number that two members share, at each till through its window:
// 前台收银 and 快速收银 refuse it with their own no-such-member message and
// charge neither card, while either card number serves; a card returned (its
// number now "TC" followed by the number) keeps its mobile number, so a
// member who took a new card with it shares it with the returned card and
// 次卡专用 asks for the card number.
#include "card_windows.h"
#include "quick_fixture.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_js.h"
#include "sales/frm_kuaixiao.h"
#include "sales/frm_xxts.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kShared = QStringLiteral("13800000008");
const QString kFrontDeskNoMember = QStringLiteral("无此会员,请核实");
const QString kQuickNoMember = QStringLiteral("此会员不存在");
const QString kQuickNoMemberShown = QStringLiteral("请先输入会员信息");
const QString kCountCardShared = QStringLiteral("多位会员使用此手机号，请输入卡号");

class SharedMobileTest : public QuickTest {
protected:
  // S1 and S2, both on mobile number kShared, 100 on each card.
  void PutSharingMembers(const QString& hyjb) {
    for (const char* kh : {"S1", "S2"})
      PutRow(QStringLiteral("tbhuiyuan"), {{"kh", kh}, {"xm", QStringLiteral("共用") + kh}, {"hyjb", hyjb},
                                           {"sj", kShared}, {"zk", 100}, {"ye", 100}, {"jf", 0}, {"sycs", 5},
                                           {"xfze", 0}, {"xfcs", 0}, {"xfqk", 0}, {"qk", 0}, {"mm", "1"}});
  }

  QStringList balances() {
    return {Member(QStringLiteral("S1")).text(QStringLiteral("ye")), Member(QStringLiteral("S2")).text(QStringLiteral("ye"))};
  }

  // The one box shown since the script was cleared: text, title and whether
  // it is an exclamation box.
  void ExpectOneWarning(const QString& text) {
    ASSERT_EQ(script.boxes.size(), 1u) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(script.boxes[0].text, text);
    EXPECT_EQ(script.boxes[0].title, QStringLiteral("提示"));
    EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  }

  // 手机进入 at 前台收银, typed and Enter.
  static void MobileEnter(frm_qiantai* t, const QString& sj) {
    Activate(t->Tex_sj);
    Type(t->Tex_sj, sj);
    PressEnter(t->Tex_sj);
  }
};

// 前台收银: the shared number puts no member on the till, so 结算 is a walk-in
// sale; a member the till held before stays on it (the refused lookup fills
// nothing).
TEST_F(SharedMobileTest, TheFrontDeskRefusesItAndPutsNoMemberOnTheTill) {
  PutSharingMembers(QStringLiteral("金卡"));
  frm_qiantai* t = OpenTill();

  MobileEnter(t, kShared);
  ExpectOneWarning(kFrontDeskNoMember);
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
  EXPECT_EQ(t->Tex_sj->Text(), kShared);
  GoodsEnter(t, QStringLiteral("101"));
  QStringList settlement;
  script.modalHandlers.push_back({QStringLiteral("frm_js"), [&](plat::Form* f) {
                                    auto* js = static_cast<frm_js*>(f);
                                    settlement = {js->Tex_kh->Text(), js->Tex_xm->Text()};
                                    Click(js->Com_qx);
                                  }});
  Click(t->Com_js);
  Pump();
  EXPECT_EQ(settlement, (QStringList{"", "散客"}));

  // Held before, A001 stays on the till.
  script.clear();
  CardEnter(t, QStringLiteral("A001"));
  ASSERT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
  MobileEnter(t, kShared);
  ExpectOneWarning(kFrontDeskNoMember);
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));

  // Each card by its number.
  script.clear();
  CardEnter(t, QStringLiteral("S2"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("S2"));
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbskxf")), 0);
  EXPECT_EQ(balances(), (QStringList{"100", "100"}));
}

// 快速收银 by 手机号: no member is shown, and 结账 (F5) charges nobody, not
// even the member an earlier lookup showed.
TEST_F(SharedMobileTest, TheQuickTillRefusesItAndChargesNobody) {
  PutSharingMembers(QStringLiteral("油卡"));
  frm_kuaixiao* q = OpenQuick();

  FindMember(q, q->Opt_sj, kShared);
  ExpectOneWarning(kQuickNoMember);
  EXPECT_EQ(q->Tex_xkh->Text(), QString());
  script.clear();
  Password(q, QStringLiteral("1"));
  ExpectOneWarning(kQuickNoMemberShown);

  // B002 looked up and fuel typed, then the shared number: B002 is still
  // shown, but 结账 asks for a member and books nothing.
  script.clear();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("100"));
  ASSERT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  FindMember(q, q->Opt_sj, kShared);
  ExpectOneWarning(kQuickNoMember);
  EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("B002"));
  script.clear();
  F5(q->Tex_xj);
  Pump();
  ExpectOneWarning(kQuickNoMemberShown);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
  EXPECT_EQ(Member(QStringLiteral("B002")).text(QStringLiteral("ye")), QStringLiteral("300"));

  // Each card by its number.
  script.clear();
  FindMember(q, q->Opt_kh, QStringLiteral("S1"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("S1"));
  EXPECT_EQ(balances(), (QStringList{"100", "100"}));
}

// K5 issued with a mobile number through 添加会员 and returned through 退卡;
// its member takes K6 with the same mobile number. The returned card TCK5
// keeps the number: 次卡专用 asks for the card number, the two other tills
// find no member by it, and K6 swipes by its card number.
TEST_F(SharedMobileTest, AReturnedCardKeepsItsMobileNumberSoTheNewCardSharesIt) {
  LevelRecord level = memberstest::TestLevel(QStringLiteral("10"), QStringLiteral("洗车卡"));
  level.dyxm = QStringLiteral("洗车");
  level.czcs = 5;
  memberstest::PutLevel(level);
  const QString sj = QStringLiteral("13500000005");
  frm_qiantai* t = OpenTill();
  for (const char* kh : {"K5", "K6"}) {
    frm_tjhy* w = memberstest::OpenIssueWindow();
    Type(w->Tex_sj, sj);
    memberstest::SaveIssue(w, {.xm = QStringLiteral("王五"), .kh = QString::fromLatin1(kh)}, level.jnmc);
    if (QString::fromLatin1(kh) == QStringLiteral("K5")) {
      memberstest::ClockAt(10, 10);
      memberstest::FinishReturn(memberstest::OpenReturnWindow(QStringLiteral("K5")));
      memberstest::ClockAt(10, 20);
    }
  }
  ASSERT_EQ(Count(QStringLiteral("tbhuiyuan where kh = 'K5'")), 0);
  EXPECT_EQ(Texts(Member(QStringLiteral("TCK5")), {"sj", "sycs"}), (QStringList{sj, "5"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("K6")), {"sj", "sycs"}), (QStringList{sj, "5"}));

  auto* w = plat::Get<frm_ckzy>();
  w->Show();
  script.clear();
  Type(w->Tex_ckzy, sj);
  PressEnter(w->Tex_ckzy);
  Pump();
  ExpectOneWarning(kCountCardShared);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);

  script.clear();
  MobileEnter(t, sj);
  ExpectOneWarning(kFrontDeskNoMember);
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
  t->Unload();
  Pump();
  auto* q = plat::Get<frm_kuaixiao>();
  q->Show();
  script.clear();
  FindMember(q, q->Opt_sj, sj);
  ExpectOneWarning(kQuickNoMember);

  script.clear();
  script.modalHandlers.push_back(
      {QStringLiteral("frm_xxts"), [](plat::Form* f) { Click(static_cast<frm_xxts*>(f)->Com_qd); }});
  Type(w->Tex_ckzy, QStringLiteral("K6"));
  PressEnter(w->Tex_ckzy);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Member(QStringLiteral("K6")).text(QStringLiteral("sycs")), QStringLiteral("4"));
  EXPECT_EQ(Member(QStringLiteral("TCK5")).text(QStringLiteral("sycs")), QStringLiteral("5"));
}

}  // namespace
