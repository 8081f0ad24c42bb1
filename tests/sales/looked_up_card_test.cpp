// The tills post onto the member row they looked up, or refuse: 张三's card
// M1 is looked up in 前台收银, 快速收银 or 次卡专用; meanwhile M1 leaves 张三's
// card (returned, replaced to M7, or deleted) and 李四 is issued M1 with a
// balance of 300 and a password of his own (or, where the till asks for one
// at settlement, the same password as 张三's), or nobody holds M1; the
// settlement then refuses with "此卡号已不是查询到的会员,请重新查询" and writes
// nothing.
#include "card_passes_on.h"
#include "quick_fixture.h"
#include "sales/salerecord.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_js.h"
#include "sales/frm_kuaixiao.h"
#include "sales/frm_xxts.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kExpired = QStringLiteral("此卡已经到期，是否继续消费");

class LookedUpCardTest : public QuickTest, public ::testing::WithParamInterface<PassOnCase> {
protected:
  QString liPassword() const { return LiPassword(GetParam()); }
};

using LookedUpFrontDeskTest = LookedUpCardTest;
using LookedUpQuickTillTest = LookedUpCardTest;

// 前台收银: 张三 looked up, 机油 in the cart; the card passes on; 结算 with
// 张三's password. The settlement stays open and the cart keeps its line.
TEST_P(LookedUpFrontDeskTest, SettlesOntoTheMemberLookedUpOrRefuses) {
  frm_qiantai* t = OpenTill();
  IssueZhang();
  CardEnter(t, QStringLiteral("M1"));
  ASSERT_EQ(t->Tex_xm->Text(), kZhang);
  GoodsEnter(t, QStringLiteral("101"));
  ASSERT_EQ(t->VSFlexGrid1->Rows(), 2);
  PassOn(GetParam());
  const QString before = DatabaseSnapshot();

  script.modalHandlers.push_back({QStringLiteral("frm_js"), [](plat::Form* f) {
                                    auto* js = static_cast<frm_js*>(f);
                                    Type(js->Tex_mm, kZhangPassword);
                                    Click(js->Com_qd);
                                  }});
  Click(t->Com_js);
  Pump();

  ExpectCardChangedRefused(lastBox(), before, GetParam().after);
  EXPECT_NE(plat::Find<frm_js>(), nullptr);
  EXPECT_EQ(t->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(Line(t, 1), (QStringList{"101", QStringLiteral("机油"), "1", "9.9", "90", "8.91"}));
  if (GetParam().after == Afterwards::NobodyHoldsIt) return;

  // Looked up again, the card settles onto 李四 with his password.
  Click(plat::Find<frm_js>()->Com_qx);
  CardEnter(t, QStringLiteral("M1"));
  ASSERT_EQ(t->Tex_xm->Text(), kLi);
  script.modalHandlers.push_back({QStringLiteral("frm_js"), [this](plat::Form* f) {
                                    auto* js = static_cast<frm_js*>(f);
                                    Type(js->Tex_mm, liPassword());
                                    Click(js->Com_qd);
                                  }});
  Click(t->Com_js);
  Pump();
  EXPECT_EQ(LiFigures(), (QStringList{kLi, "291.09", "8.91", "3", "8.91", "0", "0"}));
}

// 快速收银: 张三 looked up by card with his password, 92#汽油, 50 from the
// card; the card passes on; 结账.
TEST_P(LookedUpQuickTillTest, SettlesOntoTheMemberLookedUpOrRefuses) {
  frm_kuaixiao* q = OpenQuick();
  IssueZhang();
  FindMember(q, q->Opt_kh, QStringLiteral("M1"));
  ASSERT_EQ(q->Tex_xxm->Text(), kZhang);
  Password(q, kZhangPassword);
  Fuel(q, QStringLiteral("0092"));
  Type(q->Tex_hk, QStringLiteral("50"));
  ASSERT_EQ(q->Tex_xhk->Text(), QStringLiteral("50"));
  PassOn(GetParam());
  const QString before = DatabaseSnapshot();

  Click(q->Com_qd);
  Pump();

  ExpectCardChangedRefused(lastBox(), before, GetParam().after);
  EXPECT_EQ(q->Tex_xxm->Text(), kZhang);  // the sale stays for a new lookup
  EXPECT_EQ(q->Tex_hk->Text(), QStringLiteral("50"));
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpFrontDeskTest, ::testing::ValuesIn(kPassOnCases), PassOnCaseName);
INSTANTIATE_TEST_SUITE_P(Cards, LookedUpQuickTillTest, ::testing::ValuesIn(kPassOnCases), PassOnCaseName);
INSTANTIATE_TEST_SUITE_P(NobodyHoldsM1, LookedUpFrontDeskTest, ::testing::ValuesIn(kNobodyHoldsM1Cases), PassOnCaseName);
INSTANTIATE_TEST_SUITE_P(NobodyHoldsM1, LookedUpQuickTillTest, ::testing::ValuesIn(kNobodyHoldsM1Cases), PassOnCaseName);

// 次卡专用 looks the card up and takes the use in one swipe; the card passes
// on while the operator answers whether an expired card may still be used.
class LookedUpCountCardTest : public QuickTest, public ::testing::WithParamInterface<PassOnCase> {};

TEST_P(LookedUpCountCardTest, TakesTheUseOfTheMemberLookedUpOrRefuses) {
  AddOperator(kZhang, QString());
  ASSERT_NE(SignIn(kZhang, QString()), nullptr);
  IssueZhang(QDate(2026, 12, 1));
  auto* w = plat::Get<frm_ckzy>();
  w->Show();
  QString before;
  const PassOnCase c = GetParam();
  script.onBox = [&before, c](const plat::ShownBox& b) {
    if (b.text != kExpired) return;
    PassOn(c);
    before = DatabaseSnapshot();
  };
  Type(w->Tex_ckzy, QStringLiteral("M1"));
  PressEnter(w->Tex_ckzy);
  Pump();
  script.onBox = nullptr;

  ASSERT_FALSE(before.isEmpty());
  EXPECT_EQ(boxTexts(), (QStringList{kExpired, kLookedUpCardChanged}));
  EXPECT_EQ(plat::Find<frm_xxts>(), nullptr);
  ExpectCardChangedRefused(lastBox(), before, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpCountCardTest, ::testing::ValuesIn(kMoveCases), MoveAfterwardsName);

// The postings themselves, called without their windows
// (ExpectPostsOnlyOntoTheRowHoldingM1).
class LookedUpPostingTest : public QuickTest, public ::testing::WithParamInterface<CardLeaves> {};

TEST_P(LookedUpPostingTest, RefuseTheRowLookedUpBeforeTheCardPassedOn) {
  using namespace salerecord;
  IssueZhang();
  const LookedUpCard zhang = LookedUp(QStringLiteral("M1"));
  PassOn(GetParam());

  const std::pair<const char*, std::function<Said(const LookedUpCard&)>> postings[] = {
      {"CheckMemberFunds",
       [](const LookedUpCard& looked) {
         return SaidOf(CheckMemberFunds(DbConnection(), looked, 10, 1, false));
       }},
      {"PostMemberSale",
       [](const LookedUpCard& looked) {
         MemberSale s;
         s.xm = kZhang;
         s.hyjb = QStringLiteral("金卡");
         s.blrq = QStringLiteral("2026-12-12 10:00:00");
         s.zhze = s.czk = 9.9;
         s.czy = QStringLiteral("张三");
         s.lines = {{QStringLiteral("机油"), 1, 9.9, 100, 9.9}};
         return SaidOf(PostMemberSale(looked, s).outcome);
       }},
      {"PostQuickSale",
       [](const LookedUpCard& looked) {
         QuickSale s;
         s.hyjb = QStringLiteral("金卡");
         s.spmc = QStringLiteral("92#汽油");
         s.litres = 5;
         s.card = 36;
         return SaidOf(PostQuickSale(looked, s).outcome);
       }},
      {"PostCountCardUse",
       [](const LookedUpCard& looked) {
         return SaidOf(PostCountCardUse(looked, QStringLiteral("张三")).outcome);
       }},
  };
  for (const auto& [name, post] : postings) {
    SCOPED_TRACE(name);
    ExpectPostsOnlyOntoTheRowHoldingM1(zhang, post);
  }
  // 9.9 and 36 from the card, 0.36 (the fuel's 1 %) back onto it; 1 use.
  EXPECT_EQ(Texts(Member(QStringLiteral("M1")), {"xm", "ye", "sycs"}), (QStringList{kLi, "254.46", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Cards, LookedUpPostingTest, ::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete),
                         MoveCaseName);

}  // namespace
