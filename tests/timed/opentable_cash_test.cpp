// 开台结算's cash tendered and change, through the real window: the cases of
// cash_handed_over_cases.h, each a walk-in settlement of one fruit plate
// (no discount re-prices it) on plate A1.
#include "opentable_fixture.h"
#include "sales/cash_handed_over_cases.h"

using namespace testenv;
using namespace opentabletest;

namespace {

class OpenTableCashTest : public OpenTableTest {};

// A typed 现金实付 was overwritten by every later 现金 (a 10 note for 3.50
// showed 找零 0 once 1 went on the bank card); emptied, 找零 showed minus
// the cash part and 确定 refused "折后金额与支付金额不符"; taken back by
// Ctrl+Z it kept a cash part of before; 找零 showed 0.00399999999999778; and
// 确定 took 现金 to the cent but not 现金实付 (12.345 for 12.35 refused).
TEST_F(OpenTableCashTest, ATypedCashTenderedStandsAndTheChangeFollowsItToTheCent) {
  for (const cashcases::Case& c : cashcases::Cases()) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), c.bill, 1, c.bill);
    std::vector<QStringList> seen;
    script.clear();
    Settle(
        OpenHub(), QStringLiteral("A1"),
        [&](frm_ktjs* js) {
          cashcases::RunSteps({js->Tex_xj, js->Tex_yhk, js->Tex_xjsf, js->Tex_zl}, c, seen);
          Click(js->Command1);
          if (plat::Find<frm_ktjs>() == js) Click(js->Command2);
        },
        [&](frm_qtxxts1*) {
          auto* js = plat::Find<frm_ktjs>();
          seen.push_back(cashcases::Shown({js->Tex_xj, js->Tex_yhk, js->Tex_xjsf, js->Tex_zl}));
        });
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf", "yhksf"}), c.booked);
  }
}

// 现金, for a walk-in customer, and 储值卡, for a member, are worked out
// from the bill (they take the whole total). 42 typed there, then 90 pasted
// into 输入折扣 making the bill 42 (the beer 22.5 to 22, the fruit plate
// 20): the window's 42 is its own, and Ctrl+Z in the box brings back no
// figure of the bill before (现金 showed the 45 of the bill before the
// discount, and 确定 refused "折后金额与支付金额不符").
TEST_F(OpenTableCashTest, AnUndoInAPartWorkedOutFromTheBillBringsBackNoFigureOfABillBefore) {
  struct Case {
    const char* what;
    bool member;  // M300 (discount 100, no password) looked up
    plat::TextBox* frm_ktjs::*box;
    QStringList shown;  // 消费总额, the box, 现金实付 and 找零 after Ctrl+Z
    QString booked;     // the walk-in bill's xjsf, or the member bill's hkje
  };
  const Case cases[] = {
      {"现金, a walk-in customer", false, &frm_ktjs::Tex_xj, {"42", "42", "42", "0"}, QStringLiteral("42")},
      {"储值卡, a member", true, &frm_ktjs::Tex_czk, {"42", "42", "0", "0"}, QStringLiteral("42")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
    PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
    QStringList shown;
    script.clear();
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      if (c.member) {
        Click(js->Option2);
        Type(js->Tex_kh, QStringLiteral("M300"));
        PressEnter(js->Tex_kh);
      }
      Type(js->*c.box, QStringLiteral("42"));
      Paste(js->Tex_srzk, QStringLiteral("90"));
      UndoIn(js->*c.box);
      shown = Boxes({js->Tex_xfze, js->*c.box, js->Tex_xjsf, js->Tex_zl});
      Click(js->Command1);
      if (plat::Find<frm_ktjs>() == js) Click(js->Command2);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(c.member ? conn().queryOne(QStringLiteral("select hkje from tbhyxf")).text(QStringLiteral("hkje"))
                       : conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")),
              c.booked);
  }
}

}  // namespace
