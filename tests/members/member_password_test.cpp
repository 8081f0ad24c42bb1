// The member password change and the password view.
#include "card_passes_on.h"
#include "db_snapshot.h"
#include "frame/db/database.h"
#include "members/frm_ckmm.h"
#include "members/frm_mmgg.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "testenv.h"

using namespace testenv;

namespace {

// Writes one member row straight into tbhuiyuan with the level fixed. mm is a QVariant, so a test
// can store an empty password or one holding a single quote.
void PutMember(const QString& kh, const QString& xm, const QString& sj, const QVariant& mm) {
  DbConnection().execute(QStringLiteral("insert into tbhuiyuan (kh, xm, sj, mm, hyjb) values (?, ?, ?, ?, '金卡')"),
                         {kh, xm, sj, mm});
}

// Reads back the stored mm of card kh, so a test checks what reached the table rather than what a
// window shows.
QString Password(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select mm from tbhuiyuan where kh = ?"), {kh}).text(QStringLiteral("mm"));
}

class MemberPasswordTest : public ProgramTest {
protected:
  // The three members cover the password cases: A1 has a mixed-case password, B2 has an empty one,
  // and TC9 has no phone and a password with a quote that the view must show unchanged.
  void SetUp() override {
    ProgramTest::SetUp();
    PutMember(QStringLiteral("A1"), QStringLiteral("Ann"), QStringLiteral("139"), QStringLiteral("Pw"));
    PutMember(QStringLiteral("B2"), QStringLiteral("Bob"), QStringLiteral("138"), QStringLiteral(""));
    PutMember(QStringLiteral("TC9"), QStringLiteral("Old"), QString(), QStringLiteral("o'k"));
  }
  // Open finds the window by its form name. The cast relies on that name loading frm_mmgg, and the
  // next line relies on the same for frm_ckmm.
  frm_mmgg* OpenChange() { return static_cast<frm_mmgg*>(Open(QStringLiteral("frm_mmgg"))); }
  frm_ckmm* OpenView() { return static_cast<frm_ckmm*>(Open(QStringLiteral("frm_ckmm"))); }
  // Types the card and the current password and presses Enter in both.
  void Check(frm_mmgg* w, const QString& kh, const QString& mm) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
    Type(w->Tex_mm, mm);
    PressEnter(w->Tex_mm);
  }
};

// The refusals come in the order the change button tests them. An empty card is refused first,
// then an empty name. The name box is filled only by a passed check, so a card on its own still
// stops at the name before any password is compared.
TEST_F(MemberPasswordTest, ChangeRefusalsInTheirOrder) {
  frm_mmgg* w = OpenChange();
  EXPECT_EQ(w->Caption(), QStringLiteral("密码更改"));
  EXPECT_FALSE(w->Tex_xm->isEnabled());
  Type(w->Tex_xmm, QStringLiteral("n"));
  Type(w->Tex_mmqr, QStringLiteral("n"));
  Click(w->Com_gg);
  EXPECT_EQ(lastBox().text, QStringLiteral("卡号不能为空"));
  Type(w->Tex_kh, QStringLiteral("A1"));
  Click(w->Com_gg);  // before the password check
  EXPECT_EQ(lastBox().text, QStringLiteral("姓名不能为空"));

  struct Case {
    QString kh;
    QString mm;
    QString message;  // "" = confirmed
  };
  // Matching is exact. Lowercase "pw" and "Pw " with a trailing space fail the password, and "A1 "
  // is no member at all. An empty password confirms B2. The last case confirms A1, so the name and
  // phone checked afterwards are A1's.
  const std::vector<Case> cases = {
      {"ZZ", "Pw", "此会员不存在"}, {"A1", "pw", "密码不正确"}, {"A1", "Pw ", "密码不正确"},
      {"A1 ", "Pw", "此会员不存在"}, {"B2", "", ""},          {"A1", "Pw", ""}};
  for (const Case& c : cases) {
    // The boxes are cleared for each case, so boxTexts holds only what this check showed. An empty
    // expected message means the check showed no box.
    script.boxes.clear();
    Check(w, c.kh, c.mm);
    EXPECT_EQ(boxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.kh.toStdString();
    EXPECT_EQ(lastBox().icon, c.message.isEmpty() ? plat::MsgIcon::None : plat::MsgIcon::Exclamation);
  }
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Ann"));
  EXPECT_EQ(w->Tex_sj->Text(), QStringLiteral("139"));
  // A failed check leaves the boxes as they are.
  Type(w->Tex_mm, QStringLiteral("bad"));
  PressEnter(w->Tex_mm);
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Ann"));

  // Only the confirmation is changed so that it differs from the new password "n". This reaches
  // the mismatch refusal, and the stored password and the open window both stay.
  Type(w->Tex_mmqr, QStringLiteral("m"));
  Click(w->Com_gg);
  EXPECT_EQ(lastBox().text, QStringLiteral("密码不一致,请重新输入"));
  EXPECT_EQ(Password(QStringLiteral("A1")), QStringLiteral("Pw"));
  EXPECT_EQ(plat::Find<frm_mmgg>(), w);
}

// A confirmed change writes only that card's row, shows an information box and closes the window.
// Pump lets the unload finish before Find is checked.
TEST_F(MemberPasswordTest, ChangeStoresTheNewPasswordOfTheConfirmedCard) {
  frm_mmgg* w = OpenChange();
  Check(w, QStringLiteral("A1"), QStringLiteral("Pw"));
  Type(w->Tex_xmm, QStringLiteral("new'1"));
  Type(w->Tex_mmqr, QStringLiteral("new'1"));
  Click(w->Com_gg);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("密码修改成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(Password(QStringLiteral("A1")), QStringLiteral("new'1"));
  // B2's empty mm compares equal to QString(), which shows the change touched A1 alone.
  EXPECT_EQ(Password(QStringLiteral("B2")), QString());
  EXPECT_EQ(plat::Find<frm_mmgg>(), nullptr);

  // An empty new password is stored too.
  w = OpenChange();
  // The first window has closed, so a new one is opened. Both new-password boxes are left empty
  // here, and the change still goes through.
  Check(w, QStringLiteral("B2"), QString());
  Click(w->Com_gg);
  Pump();
  EXPECT_EQ(lastBox().text, QStringLiteral("密码修改成功"));
  EXPECT_EQ(Password(QStringLiteral("B2")), QString());
}

// Typing another card after a check clears the name and phone. The change needs a name, so a new
// password cannot land on A1, whose own password was never entered.
TEST_F(MemberPasswordTest, ChangingTheCardAfterTheCheckWithdrawsIt) {
  frm_mmgg* w = OpenChange();
  Check(w, QStringLiteral("B2"), QString());
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Bob"));
  Type(w->Tex_kh, QStringLiteral("A1"));  // another card, its password never typed
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  EXPECT_EQ(w->Tex_sj->Text(), QString());
  Type(w->Tex_xmm, QStringLiteral("hijack"));
  Type(w->Tex_mmqr, QStringLiteral("hijack"));
  Click(w->Com_gg);
  EXPECT_EQ(lastBox().text, QStringLiteral("姓名不能为空"));
  EXPECT_EQ(Password(QStringLiteral("A1")), QStringLiteral("Pw"));
  EXPECT_EQ(plat::Find<frm_mmgg>(), w);
}

// The view looks up only on its button. It matches the card exactly and by case, and on a miss it
// keeps the earlier member in its boxes.
TEST_F(MemberPasswordTest, ViewShowsNameAndPasswordOfTheExactCard) {
  frm_ckmm* w = OpenView();
  EXPECT_EQ(w->Caption(), QStringLiteral("查看密码"));
  Click(w->Com_ck);
  EXPECT_EQ(lastBox().text, QStringLiteral("请输入会员卡号"));

  Type(w->Tex_kh, QStringLiteral("A1"));
  PressEnter(w->Tex_kh);  // Enter looks nothing up
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  Click(w->Com_ck);
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Ann"));
  EXPECT_EQ(w->Tex_mm->Text(), QStringLiteral("Pw"));

  // "A" is a prefix of A1, "9" a suffix of TC9, "a1" differs only in case, and "A1 " has a
  // trailing space. Each one must miss.
  for (const char* kh : {"A", "9", "a1", "A1 "}) {
    script.boxes.clear();
    Type(w->Tex_kh, QLatin1String(kh));
    Click(w->Com_ck);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无此会员")}) << kh;
    EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Ann")) << kh;  // the previous member stays
  }
  Type(w->Tex_kh, QStringLiteral("TC9"));
  Click(w->Com_ck);
  EXPECT_EQ(w->Tex_mm->Text(), QStringLiteral("o'k"));
  Type(w->Tex_kh, QStringLiteral("B2"));
  Click(w->Com_ck);
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("Bob"));
  EXPECT_EQ(w->Tex_mm->Text(), QString());
  // Pump lets the unload started by the close button run before Find is checked.
  Click(w->Com_gb);
  Pump();
  EXPECT_EQ(plat::Find<frm_ckmm>(), nullptr);
}

}  // namespace

namespace {

using salestest::CardLeaves;

// 张三's M1 (password 111) is confirmed in 密码更改 and 3333 typed twice as
// the new password; elsewhere M1 leaves 张三's card (returned, replaced to
// M7, deleted), and then either nobody holds M1 or 李四 is issued M1 with
// 2222. 更改 refuses as the other windows do, writing nothing, and the
// window stays for the card to be looked up again.
struct MovedCardCase {
  // How M1 leaves its first holder: returned, replaced onto M7, or deleted.
  CardLeaves move;
  bool reissued;  // 李四 is issued M1 afterwards
};

class PasswordOfAMovedCardTest : public ProgramTest, public ::testing::WithParamInterface<MovedCardCase> {};

TEST_P(PasswordOfAMovedCardTest, ChangesNoPasswordAndStaysForANewLookup) {
  salestest::IssueZhang();
  // An ASSERT inside a helper only returns from that helper, so this stops the test when the issue
  // failed.
  ASSERT_FALSE(HasFatalFailure());
  // Keeps the row as looked up before the move, so the posting can be called directly with that
  // stale lookup further down.
  const LookedUpCard zhang = memberstest::LookedUp(QStringLiteral("M1"));
  auto* w = static_cast<frm_mmgg*>(Open(QStringLiteral("frm_mmgg")));
  Type(w->Tex_kh, QStringLiteral("M1"));
  PressEnter(w->Tex_kh);
  Type(w->Tex_mm, salestest::kZhangPassword);
  PressEnter(w->Tex_mm);
  ASSERT_EQ(w->Tex_xm->Text(), salestest::kZhang);
  Type(w->Tex_xmm, QStringLiteral("3333"));
  Type(w->Tex_mmqr, QStringLiteral("3333"));

  const CardLeaves move = GetParam().move;
  // When the card is reissued, PassOn moves it and issues M1 with 2222. Otherwise LeaveNumber only
  // moves it, with M7 as the replacement number.
  if (GetParam().reissued)
    salestest::PassOn(move, QStringLiteral("2222"));
  else
    memberstest::LeaveNumber(move, QStringLiteral("M1"), QStringLiteral("M7"), Now(), QStringLiteral("管理员"));
  ASSERT_FALSE(HasFatalFailure());

  // Taken after the move and before the click, so the test can show that neither the button nor
  // the direct posting wrote anything.
  const QString before = DatabaseSnapshot();
  script.boxes.clear();
  Click(w->Com_gg);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kLookedUpCardChanged});
  EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(plat::Find<frm_mmgg>(), w);
  // The posting itself refuses the row confirmed before M1 passed on.
  EXPECT_EQ(ChangeMemberPassword(zhang, QStringLiteral("3333")),
            PasswordChangeResult::CardChanged);
  EXPECT_EQ(DatabaseSnapshot(), before);
  // Without a reissue nobody holds M1, so there is nothing to look up again.
  if (!GetParam().reissued) return;

  // Looked up again with 李四's own password, 更改 changes his.
  Type(w->Tex_kh, QStringLiteral("M1"));
  PressEnter(w->Tex_kh);
  Type(w->Tex_mm, QStringLiteral("2222"));
  PressEnter(w->Tex_mm);
  EXPECT_EQ(w->Tex_xm->Text(), salestest::kLi);
  Click(w->Com_gg);
  Pump();
  EXPECT_EQ(lastBox().text, QStringLiteral("密码修改成功"));
  // The new-password boxes filled before the move are never retyped. The refusal left them in
  // place, so their 3333 is what the new holder gets.
  EXPECT_EQ(salestest::Member(QStringLiteral("M1")).text(QStringLiteral("mm")), QStringLiteral("3333"));
  EXPECT_EQ(plat::Find<frm_mmgg>(), nullptr);
}

// Each way of leaving is paired once with a reissue and once without, giving six cases.
const MovedCardCase kMovedCardCases[] = {{CardLeaves::Return, true},  {CardLeaves::Replace, true},
                                         {CardLeaves::Delete, true},  {CardLeaves::Return, false},
                                         {CardLeaves::Replace, false}, {CardLeaves::Delete, false}};

INSTANTIATE_TEST_SUITE_P(M1LeavesZhang, PasswordOfAMovedCardTest, ::testing::ValuesIn(kMovedCardCases),
                         [](const ::testing::TestParamInfo<MovedCardCase>& i) {
                           // Each move and reissue pair appears only once, so the joined names
                           // stay distinct across the six cases.
                           return salestest::MoveName(i.param.move) + (i.param.reissued ? "_IssuedToLi" : "_NobodyHoldsIt");
                         });

}  // namespace
