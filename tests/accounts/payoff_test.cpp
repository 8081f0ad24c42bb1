// Paying credit off through the two payoff windows: both targets of the
// issue credit, the sales credit, the refusals in their order, the stored
// credit tested again at confirmation, and a failure midway.
#include "accounts/frm_bkqfbj.h"
#include "accounts_fixture.h"

using namespace accountstest;

namespace {

// The refusal shown when the amount, once rounded, differs from the credit stored for the member.
const QString kMismatch = QStringLiteral("补交金额与欠费金额不符");

class PayoffTest : public AccountsTest {
protected:
  // Card 6001 starts each test with issue credit qk 200, sales credit xfqk 80 and balance ye 50.
  // Every expected number below follows from these.
  void SetUp() override {
    AccountsTest::SetUp();
    DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 200, xfqk = 80, ye = 50 where kh = '6001'"));
  }
  PayoffWindow* OpenPayoff(const QString& name) {
    SignInAs();
    EXPECT_TRUE(OpenWindowByName(name));
    return static_cast<PayoffWindow*>(plat::forms::find(name));
  }
  // Card box plus Enter only; unlike the loss windows, the payoff windows ask for no password.
  static void LookUp(PayoffWindow* w, const QString& kh) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
  }
  static db::Rows Journal() { return DbConnection().query(QStringLiteral("select * from tbbjmx")); }
};

TEST_F(PayoffTest, IssueCreditPaidOntoTheCardOrOnlySettled) {
  for (const bool toCard : {true, false}) {
    // Reset on each pass, because the first pass leaves qk at 0, ye at 250 and a journal row.
    DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 200, ye = 50 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbbjmx"));
    PayoffWindow* w = OpenPayoff(QStringLiteral("frm_bkqfbj"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("办卡欠费补交"));
    // Cash is the default payment method, and neither payoff target is chosen, so a target must be
    // clicked before confirming.
    EXPECT_TRUE(w->Opt_xj->Value());
    EXPECT_FALSE(w->Opt_hyk->Value() || w->Opt_bjxj->Value());
    EXPECT_EQ(w->Tex_sj->Text(), QStringLiteral("2026-12-12 10:00:00"));
    LookUp(w, QStringLiteral("6001"));
    EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    EXPECT_EQ(w->Tex_hyjb->Text(), QStringLiteral("银卡"));
    EXPECT_EQ(w->Tex_qfhj->Text(), QStringLiteral("200"));
    // "200.00" is compared as a number, so it matches qk 200 and is stored as "200".
    Type(w->Tex_bjje, QStringLiteral("200.00"));
    // The payment method (bank card, stored in fkfs) sits in a different option group from the
    // target clicked next.
    Click(w->Opt_yhk);
    // Opt_hyk also puts the amount onto the card (50 + 200 = 250), while Opt_bjxj only settles the
    // credit (ye stays 50). qk drops to 0 either way.
    Click(toCard ? w->Opt_hyk : w->Opt_bjxj);
    Enter(w->Tex_bz, QStringLiteral("补清"));
    script.boxes.clear();
    Click(w->Com_qrbj);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
    EXPECT_EQ(plat::forms::find(QStringLiteral("frm_bkqfbj")), nullptr);
    const db::Row m = Member(QStringLiteral("6001"));
    EXPECT_EQ(m.text(QStringLiteral("qk")), QStringLiteral("0"));
    EXPECT_EQ(m.text(QStringLiteral("ye")), toCard ? QStringLiteral("250") : QStringLiteral("50"));
    EXPECT_EQ(m.text(QStringLiteral("xfqk")), QStringLiteral("80"));
    const db::Rows j = Journal();
    ASSERT_EQ(j.size(), 1u);
    // bjbz carries the issue-credit label whichever target was chosen.
    const std::vector<std::pair<const char*, QString>> row = {
        {"kh", "6001"},    {"xm", "会员乙"},        {"hyjb", "银卡"}, {"blrq", "2026-12-12 10:00:00"},
        {"bjje", "200"},   {"fkfs", "银行卡"},      {"bjbz", "办卡充值欠费补交"},
        {"czy", kOperator}, {"bz", "补清"}};
    for (const auto& [col, value] : row) EXPECT_EQ(j[0].text(col), value) << col;
  }
}

TEST_F(PayoffTest, SalesCreditLeavesTheBalance) {
  PayoffWindow* w = OpenPayoff(QStringLiteral("frm_xfqfbj"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->placement(), plat::Form::Placement::TopLevel);
  // The sales credit window has no paid-onto-card option, so its payoff never changes ye.
  EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("Opt_hyk")), nullptr);
  Click(w->Com_qrbj);
  EXPECT_EQ(lastBox().text, QStringLiteral("卡号不能为空"));
  Type(w->Tex_kh, QStringLiteral("6001"));
  // A card typed but not yet looked up leaves the level box empty, and that check comes next.
  Click(w->Com_qrbj);
  EXPECT_EQ(lastBox().text, QStringLiteral("会员级别不能为空"));
  PressEnter(w->Tex_kh);
  // This window shows xfqk, 80, rather than qk.
  EXPECT_EQ(w->Tex_qfhj->Text(), QStringLiteral("80"));
  Type(w->Tex_bjje, QStringLiteral("80"));
  script.boxes.clear();
  Click(w->Com_qrbj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("xfqk")), QStringLiteral("0"));
  EXPECT_EQ(m.text(QStringLiteral("qk")), QStringLiteral("200"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("50"));
  const db::Row j = Journal().at(0);
  EXPECT_EQ(j.text(QStringLiteral("bjbz")), QStringLiteral("消费欠费补交"));
  EXPECT_EQ(j.text(QStringLiteral("fkfs")), QStringLiteral("现金"));
  EXPECT_EQ(j.text(QStringLiteral("bjje")), QStringLiteral("80"));
}

TEST_F(PayoffTest, RefusalsComeInTheirOrder) {
  PayoffWindow* w = OpenPayoff(QStringLiteral("frm_bkqfbj"));
  Type(w->Tex_bjje, QStringLiteral("150"));
  // Each click must give exactly this refusal; the paired step then removes only that cause, so
  // the next click reaches the next check and the last one succeeds.
  const std::vector<std::pair<QString, std::function<void()>>> steps = {
      {"卡号不能为空", [&] { Type(w->Tex_kh, QStringLiteral("6001")); }},
      {"姓名不能为空",
       [&] {
         // qk is 0 at the lookup, so the name is filled but the next click finds nothing owed.
         DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 0 where kh = '6001'"));
         PressEnter(w->Tex_kh);
       }},
      {"此会员不需要补交",
       [&] {
         // Restored to 200 and looked up again, so the credit box shows 200 and the typed 150
         // becomes the mismatch.
         DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 200 where kh = '6001'"));
         PressEnter(w->Tex_kh);
       }},
      {kMismatch, [&] { Type(w->Tex_bjje, QStringLiteral("200")); }},
      {"请选择补交方式", [&] { Click(w->Opt_bjxj); }},
  };
  for (const auto& [message, fix] : steps) {
    script.boxes.clear();
    Click(w->Com_qrbj);
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    ASSERT_EQ(plat::forms::find(QStringLiteral("frm_bkqfbj")), w);
    fix();
  }
  EXPECT_TRUE(Journal().empty());
  script.boxes.clear();
  Click(w->Com_qrbj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
}

TEST_F(PayoffTest, TheStoredCreditDecidesAtConfirmation) {
  PayoffWindow* w = OpenPayoff(QStringLiteral("frm_bkqfbj"));
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_bjje, QStringLiteral("200"));
  Click(w->Opt_hyk);
  // Part of the credit was paid elsewhere: the stored credit is shown.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 120.5 where kh = '6001'"));
  script.boxes.clear();
  Click(w->Com_qrbj);
  EXPECT_EQ(boxTexts(), QStringList{kMismatch});
  // The refusal refreshes the credit box from the stored 120.5.
  EXPECT_EQ(w->Tex_qfhj->Text(), QStringLiteral("120.5"));
  for (const auto& [change, message] : std::vector<std::pair<QString, QString>>{
           {"update tbhuiyuan set qk = null where kh = '6001'", "此会员不需要补交"},
           {"update tbhuiyuan set qk = -3 where kh = '6001'", "此会员不需要补交"},
           {"update tbhuiyuan set kh = 'x' where kh = '6001'", "此卡号已不是查询到的会员,请重新查询"}}) {
    DbConnection().execute(change);
    // The shown credit is retyped each time, so a mismatch cannot be the cause: a Null or negative
    // qk needs no payoff, and a moved card number is named as changed.
    Type(w->Tex_bjje, w->Tex_qfhj->Text());
    script.boxes.clear();
    Click(w->Com_qrbj);
    EXPECT_EQ(boxTexts(), QStringList{message});
  }
  EXPECT_TRUE(Journal().empty());

  // A Null or negative credit found at the lookup needs no payoff either,
  // and an edited card box empties the member shown.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = '6001', qk = null where kh = 'x'"));
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(w->Tex_qfhj->Text(), QString());
  Click(w->Com_qrbj);
  EXPECT_EQ(lastBox().text, QStringLiteral("此会员不需要补交"));
  // Editing the card box empties the member shown, just as it does in the loss windows.
  Type(w->Tex_kh, QStringLiteral("60011"));
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  LookUp(w, QStringLiteral("NOBODY"));
  EXPECT_EQ(lastBox().text, QStringLiteral("无此会员"));
}

TEST_F(PayoffTest, AnAmountWithTrailingZerosIsStoredShortAndAFailureLeavesAll) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 99.5 where kh = '6001'"));
  // The trigger fails the journal insert only when the remark is 'fail', so the same confirmation
  // succeeds once the remark is cleared.
  DbConnection().execute(QStringLiteral(
      "create trigger no_payoff before insert on tbbjmx when new.bz = 'fail' begin select raise(abort, 'disk full'); end"));
  PayoffWindow* w = OpenPayoff(QStringLiteral("frm_bkqfbj"));
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_bjje, QStringLiteral("99.50"));
  Click(w->Opt_hyk);
  Type(w->Tex_bz, QStringLiteral("fail"));
  script.boxes.clear();
  Click(w->Com_qrbj);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("保存失败：")));
  EXPECT_EQ(plat::forms::find(QStringLiteral("frm_bkqfbj")), w);
  // Neither the credit nor the balance keeps any part of the failed payoff.
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("qk")), QStringLiteral("99.5"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("50"));

  Type(w->Tex_bz, QString());
  script.boxes.clear();
  Click(w->Com_qrbj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
  // "99.50" is stored as 99.5 and added to the balance: 50 + 99.5 = 149.5.
  EXPECT_EQ(Journal().at(0).text(QStringLiteral("bjje")), QStringLiteral("99.5"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("149.5"));
}

// The amount typed is rounded to the cent once: that amount is compared with
// the credit, goes onto the card and into the journal.
TEST_F(PayoffTest, TheRoundedAmountIsComparedPaidAndRecorded) {
  struct Case {
    const char* window;
    const char* typed;
    bool toCard;
    const char* ye;
    const char* bjje;  // "" when refused
  };
  // 199.995 rounds to 200.00 and matches qk, so the balance becomes 250 or stays 50 depending on
  // the target. 199.994 rounds to 199.99, is refused, and ye stays 50. 79.995 rounds to 80 and
  // matches xfqk in the sales window.
  const Case cases[] = {
      {"frm_bkqfbj", "199.995", true, "250", "200"},
      {"frm_bkqfbj", "199.995", false, "50", "200"},
      {"frm_bkqfbj", "199.994", true, "50", ""},
      {"frm_xfqfbj", "79.995", false, "50", "80"},
  };
  for (const Case& c : cases) {
    DbConnection().execute(QStringLiteral("update tbhuiyuan set qk = 200, xfqk = 80, ye = 50 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbbjmx"));
    PayoffWindow* w = OpenPayoff(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    LookUp(w, QStringLiteral("6001"));
    Type(w->Tex_bjje, QString::fromLatin1(c.typed));
    // Only the issue credit window has the target options.
    if (QString::fromLatin1(c.window) == QStringLiteral("frm_bkqfbj")) Click(c.toCard ? w->Opt_hyk : w->Opt_bjxj);
    script.boxes.clear();
    Click(w->Com_qrbj);
    Pump();
    const bool paid = *c.bjje != 0;
    EXPECT_EQ(boxTexts(), QStringList{paid ? QStringLiteral("补交成功") : kMismatch}) << c.window << c.typed;
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QString::fromLatin1(c.ye)) << c.typed;
    const db::Rows j = Journal();
    ASSERT_EQ(j.size(), paid ? 1u : 0u) << c.window << c.typed;
    if (paid) EXPECT_EQ(j[0].text(QStringLiteral("bjje")), QString::fromLatin1(c.bjje)) << c.window << c.typed;
    // A refused window stays open, so it is unloaded here; a paid one has already closed.
    if (!paid) w->Unload();
    Pump();
  }
}

}  // namespace
