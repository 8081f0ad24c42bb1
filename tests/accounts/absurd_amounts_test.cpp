// Absurd amounts and letters pasted, or typed key by key, into the card
// account windows: a recharge, a card return's refund, a cash back, a
// replacement's fee and a credit payoff are refused with "输入不合法" and
// nothing is written.
#include "absurd_input.h"
#include "accounts_fixture.h"

using namespace accountstest;

namespace {

class AbsurdAmountsTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500, qk = 200, xfqk = 80 where kh = '6001'"));
    SignInAs();
  }
};

void LookUp(plat::Form* w) {
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")), QStringLiteral("6001"));
  PressEnter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")));
}

void LookUpWithPassword(plat::Form* w) {
  LookUp(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")), QStringLiteral("abc"));
  PressEnter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")));
}

void PointsReady(plat::Form* w) {
  LookUp(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kjjf")), QStringLiteral("300"));
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_fxbl")), QStringLiteral("0.5"));
}

void ReplacementReady(plat::Form* w) {
  LookUpWithPassword(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_xkh")), QStringLiteral("6101"));
}

// The amount boxes of the card account windows.
const AbsurdInputCase kAmountBoxes[] = {
    {"recharge amount", "frm_chongzhi", LookUp, "Tex_jfje", "Com_cz"},
    {"recharge bonus", "frm_chongzhi", LookUp, "Tex_jlje", "Com_cz"},
    {"recharge credit", "frm_chongzhi", LookUp, "Tex_qfje", "Com_cz"},
    {"recharge points", "frm_chongzhi", LookUp, "Tex_zsjf", "Com_cz"},
    {"card return refund", "frm_tk", LookUpWithPassword, "Tex_thje", "Com_tk"},
    {"cash back points", "frm_jfkj", PointsReady, "Tex_kjjf", "Com_kj"},
    {"cash back ratio", "frm_jfkj", PointsReady, "Tex_fxbl", "Com_kj"},
    {"cash back amount", "frm_jfkj", PointsReady, "Tex_fxje", "Com_kj"},
    {"replacement fee", "frm_bk", ReplacementReady, "Tex_bkf", "Com_bk"},
    {"issue credit payoff", "frm_bkqfbj", LookUp, "Tex_bjje", "Com_qrbj"},
    {"sales credit payoff", "frm_xfqfbj", LookUp, "Tex_bjje", "Com_qrbj"},
};

TEST_F(AbsurdAmountsTest, EveryAmountBoxRefusesAbsurdNumbersAndWritesNothing) {
  for (const AbsurdInputCase& c : kAmountBoxes) ExpectAbsurdInputRefused(c, script);
}

// A letter in an amount box is no amount: 补卡's fee "a" was booked as a
// fee of 0 with "补卡成功"; 补交金额 "a" was refused only by 确认补交, as
// "补交金额与欠费金额不符". Each box refuses it as it is entered.
TEST_F(AbsurdAmountsTest, EveryAmountBoxRefusesLettersAndWritesNothing) {
  for (const AbsurdInputCase& c : kAmountBoxes) ExpectLettersRefusedAsEntered(c, script);
}

}  // namespace
