// Absurd numbers pasted, or typed key by key, at the tills: points, amounts,
// the price and litres at the quick till and the points at the settlement
// are refused with "输入不合法" and nothing is written; so are letters in
// every number box of the quick till, as they are entered.
#include "absurd_input.h"
#include "quick_fixture.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"

using namespace testenv;
using namespace salestest;

namespace {

class AbsurdAmountsTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }
};

void QuickReady(plat::Form* w) {
  auto* q = static_cast<frm_kuaixiao*>(w);
  Click(q->Opt_kh);
  Type(q->Tex_kh, QStringLiteral("B002"));
  PressEnter(q->Tex_kh);
  Type(q->Tex_mm, QStringLiteral("66"));
  PressEnter(q->Tex_mm);
  Type(q->Tex_spbm, QStringLiteral("0092"));
  PressEnter(q->Tex_spbm);
  Type(q->Tex_xj, QStringLiteral("68"));
}

// The settlement of member A001's cart of one 101, opened modal by 结算.
void OpenSettlement(const WindowWork& work) {
  auto* t = plat::Get<frm_qiantai>();
  t->Show();
  t->Tex_kh->setText(QStringLiteral("A001"));
  PressEnter(t->Tex_kh);
  t->Tex_kstj->setText(QStringLiteral("101"));
  PressEnter(t->Tex_kstj);
  plat::TestScript* script = plat::CurrentTestScript();
  script->modalHandlers.push_back({QStringLiteral("frm_js"), work});
  script->modalHandlers.push_back(
      {QStringLiteral("frm_qtxxts"), [](plat::Form* f) { Click(static_cast<frm_qtxxts*>(f)->Com_qd); }});
  Click(t->Com_js);
  Pump();
  t->Unload();
  Pump();
}

void SettlementReady(plat::Form* w) { Type(static_cast<frm_js*>(w)->Tex_mm, QStringLiteral("123")); }

// The number boxes of the quick till.
const AbsurdInputCase kQuickTillBoxes[] = {
    {"quick till price", "frm_kuaixiao", QuickReady, "Tex_dj", "Com_qd"},
    {"quick till points", "frm_kuaixiao", QuickReady, "Tex_bcjf", "Com_qd"},
    {"quick till owing", "frm_kuaixiao", QuickReady, "Tex_qfje", "Com_qd"},
    {"quick till cash", "frm_kuaixiao", QuickReady, "Tex_xj", "Com_qd"},
    {"quick till card", "frm_kuaixiao", QuickReady, "Tex_hk", "Com_qd"},
};

TEST_F(AbsurdAmountsTest, EveryTillBoxRefusesAbsurdNumbersAndWritesNothing) {
  for (const AbsurdInputCase& c : kQuickTillBoxes) ExpectAbsurdInputRefused(c, script);
  ExpectAbsurdInputRefused({"settlement points", "frm_js", SettlementReady, "Tex_zsjf", "Com_qd", OpenSettlement},
                           script);
}

// A letter in the quick till's price was read as 0 (the litres kept their
// earlier figure and the sale was booked), and one in the points or the
// part left owing was refused only by 结账.
TEST_F(AbsurdAmountsTest, EveryQuickTillBoxRefusesLettersAsTheyAreEntered) {
  for (const AbsurdInputCase& c : kQuickTillBoxes) ExpectLettersRefusedAsEntered(c, script);
}

}  // namespace
