// The card account windows and the member edit act on the member row they
// looked up, never on whoever holds its number when the button is pressed:
// a window filled on 张三's card M1; elsewhere M1 is returned, replaced or
// deleted and issued to 李四 with a password of his own and 300, or left
// with nobody holding it; the button refuses with kLookedUpCardChanged (the
// operator just saw the card, so not "no such card") and writes nothing. The postings refuse
// alike when called with the identity looked up.
#include <functional>

#include "card_windows.h"
#include "accounts/card_moves.h"
#include "accounts/loss.h"
#include "accounts/payoff.h"
#include "accounts/points.h"
#include "accounts/recharge.h"
#include "accounts_fixture.h"
#include "db_snapshot.h"
#include "members/frm_bjhy.h"
#include "members/frm_hyzl.h"
#include "members/member_identity.h"
#include "members/member_records.h"

using namespace accountstest;

namespace {

const QString kCard = QStringLiteral("M1");
const QString kZhangPassword = QStringLiteral("1111");
const QDateTime kWhen(QDate(2026, 12, 12), QTime(10, 0));

// How 张三's card leaves M1 elsewhere, and whether 李四 is issued M1 then.
using memberstest::Afterwards;
using memberstest::CardLeaves;

void PassOnCard(CardLeaves how) { memberstest::LeaveNumber(how, kCard, QStringLiteral("M8"), kWhen, kOperator); }

// 李四 is issued M1 with 300, 60 points and the credit and password given.
void IssueToLi(const QString& password, double credit) {
  MemberIssue m;
  m.xm = QStringLiteral("李四");
  m.kh = kCard;
  m.mm = password;
  m.blrq = kWhen;
  m.hyjb = QStringLiteral("银卡");
  m.zk = 100;
  m.cz = 300;
  m.jf = 60;
  m.qk = credit;
  m.fkfs = QStringLiteral("现金");
  m.czy = kOperator;
  ASSERT_EQ(IssueMemberCard(m), IssueResult::Issued);
}

struct WindowCase {
  const char* name;
  const char* form;     // the window opened
  const char* button;   // the button pressed
  const char* journal;  // the table whose row names the member
  bool byPassword;      // looked up by card and password, else by card alone
  std::vector<std::pair<const char*, const char*>> typed;  // box, text after the lookup
  const char* option = nullptr;  // an option clicked after typing
  QVariantMap zhang;   // 张三's columns beyond his card, name, password, level and 50
  double liCredit = 0;
  // 李四's password; the loss windows check the typed one again, so there
  // 李四 chose 张三's: only the identity tells the two cards apart.
  QString liPassword = QStringLiteral("2222");
};

const std::vector<WindowCase>& WindowCases() {
  // The recharge takes the level's proposed 500 and 50.
  static const std::vector<WindowCase> cases = {
      {"ReturnWindow", "frm_tk", "Com_tk", "tbtkmx", true, {{"Tex_thje", "0"}}},
      {"ReplacementWindow", "frm_bk", "Com_bk", "tbbkmx", true, {{"Tex_xkh", "M7"}, {"Tex_bkf", "5"}}},
      {"RechargeWindow", "frm_chongzhi", "Com_cz", "tbczmx", false, {}},
      {"PointsWindow", "frm_jfkj", "Com_kj", "tbjfmx", false, {{"Tex_kjjf", "10"}}},
      {"LossWindow", "frm_guashi", "Com_gs", "tbgjmx", true, {}, nullptr, {}, 0, kZhangPassword},
      {"CancelLossWindow", "frm_jiegua", "Com_jg", "tbgjmx", true, {}, nullptr, {{"biaozhi", "1"}}, 0, kZhangPassword},
      {"IssueCreditWindow", "frm_bkqfbj", "Com_qrbj", "tbbjmx", false, {{"Tex_bjje", "20"}}, "Opt_hyk", {{"qk", 20.0}},
       20},
      {"SalesCreditWindow", "frm_xfqfbj", "Com_qrbj", "tbbjmx", false, {{"Tex_bjje", "20"}}, nullptr, {{"xfqk", 20.0}}},
  };
  return cases;
}

// Opens the case's window and fills it on 张三's card.
plat::Form* OpenOnZhang(const WindowCase& c) {
  plat::Form* w = Open(QString::fromLatin1(c.form));
  if (!w) return nullptr;
  auto* kh = Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh"));
  if (c.byPassword) {
    LookUpCard(kh, Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")), kCard, kZhangPassword);
  } else {
    Type(kh, kCard);
    PressEnter(kh);
  }
  for (const auto& [box, text] : c.typed)
    Type(Ctl<plat::TextBox>(w, QString::fromLatin1(box)), QString::fromLatin1(text));
  if (c.option) Click(Ctl<plat::OptionButton>(w, QString::fromLatin1(c.option)));
  return w;
}

class LookedUpCardTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    SignInAs();
  }

  // 张三's card M1 with 50 and 40 points.
  static void PutZhang(const QVariantMap& more = {}) {
    QVariantMap m{{"kh", kCard},        {"xm", QStringLiteral("张三")}, {"mm", kZhangPassword},
                  {"hyjb", "银卡"},      {"zk", 100.0},                  {"ye", 50.0},
                  {"jf", 40.0},         {"qk", 0.0},                    {"xfqk", 0.0},
                  {"fkfs", "现金"}};
    for (auto it = more.begin(); it != more.end(); ++it) m[it.key()] = it.value();
    PutMemberRow(m);
  }

  // 李四's card after the press: still as issued.
  static void ExpectLiUntouched() {
    const db::Row li = Member(kCard);
    EXPECT_EQ(li.text(QStringLiteral("xm")), QStringLiteral("李四"));
    EXPECT_EQ(li.num(QStringLiteral("ye")), 300);
    EXPECT_EQ(li.num(QStringLiteral("jf")), 60);
  }

  // 李四 is issued M1 (unless `reissue` is false: nobody holds M1), then
  // `button` is pressed: the window names the change and nothing is written.
  void PressRefused(plat::CommandButton* button, const QString& liPassword = QStringLiteral("2222"),
                    double liCredit = 0, bool reissue = true) {
    if (reissue) IssueToLi(liPassword, liCredit);
    ASSERT_FALSE(HasFatalFailure());
    const QString before = DatabaseSnapshot();
    Click(button);
    Pump();
    EXPECT_EQ(lastBox().text, kLookedUpCardChanged);
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    EXPECT_EQ(DatabaseSnapshot(), before);
    if (reissue) ExpectLiUntouched();
  }
};

const char* PassOnName(CardLeaves how) {
  switch (how) {
    case CardLeaves::Return: return "Returned";
    case CardLeaves::Replace: return "Replaced";
    case CardLeaves::Delete: return "Deleted";
  }
  return "";
}

std::string CaseName(CardLeaves how, Afterwards after) {
  return std::string(PassOnName(how)) + (after == Afterwards::NobodyHoldsIt ? "_NobodyHoldsIt" : "");
}

// Each window with each way the card passes on, and with nobody holding the
// number afterwards.
class WindowOnPassedCardTest : public LookedUpCardTest,
                               public ::testing::WithParamInterface<std::tuple<size_t, CardLeaves, Afterwards>> {};

TEST_P(WindowOnPassedCardTest, RefusesAndWritesNothing) {
  const WindowCase& c = WindowCases().at(std::get<0>(GetParam()));
  PutZhang(c.zhang);
  plat::Form* w = OpenOnZhang(c);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Ctl<plat::TextBox>(w, QStringLiteral("Tex_xm"))->Text(), QStringLiteral("张三"));

  PassOnCard(std::get<1>(GetParam()));
  PressRefused(Ctl<plat::CommandButton>(w, QString::fromLatin1(c.button)), c.liPassword, c.liCredit,
               std::get<2>(GetParam()) == Afterwards::IssuedToLi);
  EXPECT_NE(plat::forms::find(QString::fromLatin1(c.form)), nullptr) << "the window stays for a new lookup";
}

// The member renamed elsewhere after the lookup: the journal row names him
// as his row is stored when the button is pressed, not as the window shows.
class WindowOnRenamedMemberTest : public LookedUpCardTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(WindowOnRenamedMemberTest, JournalNamesTheMemberAsStored) {
  const WindowCase& c = WindowCases().at(GetParam());
  PutZhang(c.zhang);
  plat::Form* w = OpenOnZhang(c);
  ASSERT_NE(w, nullptr);
  DbConnection().execute(QStringLiteral("update tbhuiyuan set xm = '张三丰' where kh = ?"), {kCard});
  Click(Ctl<plat::CommandButton>(w, QString::fromLatin1(c.button)));
  Pump();

  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information) << lastBox().text.toStdString();
  const QString newest = QStringLiteral("select xm from %1 order by rowid desc limit 1");
  const db::Rows rows = DbConnection().query(newest.arg(QLatin1String(c.journal)));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text(QStringLiteral("xm")), QStringLiteral("张三丰"));
}

INSTANTIATE_TEST_SUITE_P(AccountWindows, WindowOnRenamedMemberTest, ::testing::Range(size_t(0), WindowCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(WindowCases().at(info.param).name);
                         });

INSTANTIATE_TEST_SUITE_P(AccountWindows, WindowOnPassedCardTest,
                         ::testing::Combine(::testing::Range(size_t(0), WindowCases().size()),
                                            ::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete),
                                            ::testing::Values(Afterwards::IssuedToLi, Afterwards::NobodyHoldsIt)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, CardLeaves, Afterwards>>& info) {
                           return std::string(WindowCases().at(std::get<0>(info.param)).name) +
                                  CaseName(std::get<1>(info.param), std::get<2>(info.param));
                         });

// The member edit, opened from the member list on 张三's row: its save
// refuses once M1 is someone else's, and the window closes (the list is
// where the member is looked up again).
class MemberEditOnPassedCardTest : public LookedUpCardTest,
                                   public ::testing::WithParamInterface<std::tuple<CardLeaves, Afterwards>> {};

// The member list filled with 张三's card.
frm_hyzl* ListWithZhang() {
  auto* list = static_cast<frm_hyzl*>(Open(QStringLiteral("frm_hyzl")));
  EXPECT_NE(list, nullptr);
  return list;
}

// Double-clicks 张三's row of the list: the edit stays loaded once shown
// (no modal handler).
void DoubleClickZhang(frm_hyzl* list) {
  int row = 0;
  for (int r = 1; r < list->VSFlexGrid1->Rows(); ++r)
    if (list->VSFlexGrid1->TextMatrix(r, 2) == kCard) row = r;
  EXPECT_GT(row, 0);
  list->VSFlexGrid1->DoubleClickCell(row, 1);
}

frm_bjhy* EditZhang(frm_hyzl* list) {
  DoubleClickZhang(list);
  Pump();
  auto* edit = plat::Find<frm_bjhy>();
  EXPECT_NE(edit, nullptr);
  if (edit) EXPECT_EQ(edit->Tex_xm->Text(), QStringLiteral("张三"));
  return edit;
}

TEST_P(MemberEditOnPassedCardTest, RefusesAndWritesNothing) {
  PutZhang();
  frm_bjhy* edit = EditZhang(ListWithZhang());
  ASSERT_NE(edit, nullptr);

  PassOnCard(std::get<0>(GetParam()));
  PressRefused(edit->Com_qd, QStringLiteral("2222"), 0, std::get<1>(GetParam()) == Afterwards::IssuedToLi);
  EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);
}

// A listed row whose card was already gone opens no edit: the double-click
// says the card is no longer the member listed, so no save can reach the
// card issued on the number afterwards.
TEST_F(LookedUpCardTest, MemberEditIsNotOpenedOnACardAlreadyGone) {
  PutZhang();
  frm_hyzl* list = ListWithZhang();
  ASSERT_NE(list, nullptr);
  PassOnCard(CardLeaves::Delete);
  script.boxes.clear();
  DoubleClickZhang(list);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kLookedUpCardChanged});
  EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);
}

// The postings themselves, called as the windows call them with 张三's
// identity once M1 is 李四's: each refuses first, writing nothing.
TEST_F(LookedUpCardTest, PostingsRefuseTheIdentityNoLongerHoldingTheCard) {
  PutZhang({{"qk", 20.0}});
  const LookedUpCard zhang = LookedUp(kCard);
  PassOnCard(CardLeaves::Replace);
  IssueToLi(kZhangPassword, 20);
  const struct {
    const char* name;
    std::function<QString()> post;  // the refusal text
  } postings[] = {
      {"ReturnCard",
       [&] {
         return ReturnCard(zhang, {.blrq = kWhen, .czy = kOperator}) == ReturnResult::CardChanged
                    ? kLookedUpCardChanged
                    : QString();
       }},
      {"ReplaceCard",
       [&] {
         return ReplaceCard(zhang, {.xkh = QStringLiteral("M7"), .blrq = kWhen, .czy = kOperator}) ==
                        ReplaceResult::CardChanged
                    ? kLookedUpCardChanged
                    : QString();
       }},
      {"PostRecharge",
       [&] {
         return PostRecharge(zhang, {.hyjb = QStringLiteral("银卡"), .blrq = kWhen, .jfje = 100}).refusal;
       }},
      {"PostPointsDeduction",
       [&] {
         return PostPointsDeduction(zhang, {.blrq = kWhen, .points = 10, .mode = kCashBackCash}).refusal;
       }},
      {"PostLossChange",
       [&] { return PostLossChange(zhang, {.mm = kZhangPassword, .blrq = kWhen}); }},
      {"PostPayoff",
       [&] { return PostPayoff(zhang, {.blrq = kWhen, .amount = 20, .toCard = true}).refusal; }},
      {"UpdateMember",
       [&] {
         return UpdateMember(zhang, {.xm = QStringLiteral("张三")}).outcome ==
                        MemberEditOutcome::CardChanged
                    ? kLookedUpCardChanged
                    : QString();
       }},
  };
  for (const auto& p : postings) {
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(p.post(), kLookedUpCardChanged) << p.name;
    EXPECT_EQ(DatabaseSnapshot(), before) << p.name;
  }
  ExpectLiUntouched();
}

INSTANTIATE_TEST_SUITE_P(MemberEdit, MemberEditOnPassedCardTest,
                         ::testing::Combine(::testing::Values(CardLeaves::Return, CardLeaves::Replace, CardLeaves::Delete),
                                            ::testing::Values(Afterwards::IssuedToLi, Afterwards::NobodyHoldsIt)),
                         [](const ::testing::TestParamInfo<std::tuple<CardLeaves, Afterwards>>& info) {
                           return CaseName(std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
