// What the quick fuel till books against what it showed: the litres follow
// the amounts to empty (an amount emptied, or emptied by a wrong password),
// and 结账 and the posting book no sale that no amount pays for; the litres
// follow the price as well (none of a price emptied, 0 or half-typed), and
// 结账 names such a price; a member discount outside 0 to 100 is refused by
// 结账 and by the posting; 结账 rounds its figures before it checks them,
// booking the litres and points as shown and the points the operator typed
// over as typed, also when a figure rounds past what can be held.
#include <functional>

#include "db_snapshot.h"
#include "members/discount.h"
#include "quick_fixture.h"
#include "sales/frm_xsxfxx.h"
#include "sales/salerecord.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kNothingSold = QStringLiteral("没有消费商品,不能结算");

class QuickTillBookingTest : public QuickTest {
protected:
  // Answers the quick-sale box with 确定, keeping the points it showed.
  void ConfirmBox() {
    script.modalHandlers.push_back({QStringLiteral("frm_xsxfxx"), [this](plat::Form* f) {
                                      auto* b = static_cast<frm_xsxfxx*>(f);
                                      boxPoints = b->Lab_bcjf->Caption();
                                      Click(b->Com_qd);
                                    }});
  }
  QString boxPoints;

  // 结账 refused with `refusal` alone: nothing written, no quick-sale box.
  void ExpectCheckoutRefused(frm_kuaixiao* q, const QString& refusal) {
    script.clear();
    const QString before = DatabaseSnapshot();
    ConfirmBox();
    Click(q->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{refusal});
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_TRUE(script.modalsShown.empty());
    script.modalHandlers.clear();
  }

  // The next case on the same till: the quick-sale box of the case before
  // gone, the till active and emptied, B002 with its password and the fuel.
  void NextSale(frm_kuaixiao* q) {
    Pump();
    Activate(q);
    q->ClearSale();
    ReadyB002(q);
  }
};

// B002 at 6.8 a litre: 136 typed as the card part is 20 litres. Whatever
// empties the amounts empties the litres, and 结账 then books nothing.
TEST_F(QuickTillBookingTest, TheLitresFollowTheAmountsToEmptyAndNoSaleIsBookedWithoutAnAmount) {
  frm_kuaixiao* q = OpenQuick();
  struct Case {
    const char* what;
    std::function<void()> steps;  // after B002, its password and the fuel
    QStringList shown;            // boxes shown by the steps
    QString litres;               // Tex_ss after them
  };
  // The card part 136: 20 litres.
  const auto card136 = [&] {
    Type(q->Tex_hk, QStringLiteral("136"));
    ASSERT_EQ(q->Tex_ss->Text(), QStringLiteral("20"));
  };
  const Case cases[] = {
      {"the card part emptied",
       [&] {
         card136();
         Type(q->Tex_hk, QString());
       },
       {},
       ""},
      {"cash and card, emptied one after the other",
       [&] {
         Type(q->Tex_xj, QStringLiteral("68"));
         Type(q->Tex_hk, QStringLiteral("68"));
         ASSERT_EQ(q->Tex_ss->Text(), QStringLiteral("20"));
         Type(q->Tex_hk, QString());
         EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("10"));  // the cash left
         Type(q->Tex_xj, QString());
       },
       {},
       ""},
      {"a wrong password empties the card part; the password mended",
       [&] {
         card136();
         Type(q->Tex_mm, QStringLiteral("6"));
         TypeKeys(q->Tex_hk, QStringLiteral("0"));
         EXPECT_EQ(q->Tex_hk->Text(), QString());
         Type(q->Tex_mm, QStringLiteral("66"));
       },
       {"密码不正确"},
       ""},
      {"cash 0 typed", [&] { Type(q->Tex_xj, QStringLiteral("0")); }, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSale(q);
    script.clear();
    c.steps();
    EXPECT_EQ(boxTexts(), c.shown);
    EXPECT_EQ(q->Tex_ss->Text(), c.litres);
    EXPECT_EQ(q->Tex_xhk->Text(), QString());
    EXPECT_EQ(q->Tex_xxj->Text(), c.litres == QStringLiteral("0") ? QStringLiteral("0") : QString());

    const QString before = DatabaseSnapshot();
    script.clear();
    ConfirmBox();
    Click(q->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{kNothingSold});
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(plat::Find<frm_xsxfxx>(), nullptr);
    EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("B002"));  // the till keeps the sale
    script.modalHandlers.clear();
  }
}

// B002 at 6.8 a litre with 136 on the card: 20 litres. A price emptied, 0
// or still being typed works out no litres, neither then nor when the card
// part is changed to 68; 结账 names the price and books nothing. With
// nothing paid there is nothing to sell, whatever the price. The price
// typed back works the litres out again, and the sale is booked by them.
TEST_F(QuickTillBookingTest, ThePriceEmptiedOrZeroLeavesNoLitresAndCheckoutNamesIt) {
  frm_kuaixiao* q = OpenQuick();
  struct Case {
    const char* what;
    std::function<void()> price;  // what becomes of 折后价
    const char* card;             // the card part typed after it
    QString refusal;
  };
  const Case cases[] = {
      {"emptied", [&] { Type(q->Tex_dj, QString()); }, "68", QStringLiteral("折后价不能为空")},
      {"emptied key by key",
       [&] {
         FocusOn(q->Tex_dj);
         PressKeyHere(Qt::Key_End);
         for (int i = 0; i < 3; ++i) PressKeyHere(Qt::Key_Backspace);
         ASSERT_EQ(q->Tex_dj->Text(), QString());
       },
       "68", QStringLiteral("折后价不能为空")},
      {"typed over with 0", [&] { TypeOver(q->Tex_dj, QStringLiteral("0")); }, "68",
       QStringLiteral("折后价必须大于0")},
      {"typed over with 0.00", [&] { TypeOver(q->Tex_dj, QStringLiteral("0.00")); }, "68",
       QStringLiteral("折后价必须大于0")},
      {"typed over with a point", [&] { TypeOver(q->Tex_dj, QStringLiteral(".")); }, "68",
       QStringLiteral("折后价输入不完整")},
      {"emptied, and the card part too", [&] { Type(q->Tex_dj, QString()); }, "", kNothingSold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbhuiyuan where kh = 'B002'"));
    PutB002();
    NextSale(q);
    Type(q->Tex_hk, QStringLiteral("136"));
    ASSERT_EQ(q->Tex_ss->Text(), QStringLiteral("20"));
    script.clear();
    c.price();
    EXPECT_EQ(q->Tex_ss->Text(), QString());
    Type(q->Tex_hk, QString::fromLatin1(c.card));
    EXPECT_EQ(q->Tex_ss->Text(), QString());
    EXPECT_EQ(q->Tex_xhk->Text(), QString::fromLatin1(c.card));
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    ExpectCheckoutRefused(q, c.refusal);
    EXPECT_EQ(q->Tex_ss->Text(), QString());

    // The price typed back: the litres of the card part at it.
    TypeOver(q->Tex_dj, QStringLiteral("6.8"));
    Type(q->Tex_hk, QStringLiteral("68"));
    EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("10"));
    script.clear();
    ConfirmBox();
    Click(q->Com_qd);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(QuickBooked(), (QStringList{QStringLiteral("92#汽油"), "7.2", "10", "68", "136"}));
    script.modalHandlers.clear();
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
  }
}

// The posting itself books no litres without an amount paying for them,
// and no line at a discount outside 0 to 100, whoever calls it: it writes
// nothing then. A sale paid and priced within them is booked.
TEST_F(QuickTillBookingTest, ThePostingRefusesASaleNothingPaysForOrADiscountOutsideZeroToHundred) {
  using salerecord::QuickOutcome;
  struct Case {
    const char* what;
    double litres, cash, card, zk;
    QuickOutcome outcome;
  };
  const Case cases[] = {
      {"20 litres, nothing paid", 20, 0, 0, 95, QuickOutcome::NothingPaid},
      {"20 litres, amounts rounding to no cent", 20, 0.004, 0.001, 95, QuickOutcome::NothingPaid},
      {"no litres, nothing paid", 0, 0, 0, 95, QuickOutcome::NothingPaid},
      {"discount 959, an older program's", 20, 0, 136, 959, QuickOutcome::DiscountOutOfRange},
      {"discount 100.01", 20, 0, 136, 100.01, QuickOutcome::DiscountOutOfRange},
      {"discount -0.01", 20, 0, 136, -0.01, QuickOutcome::DiscountOutOfRange},
      {"discount 0, paid in cash", 20, 136, 0, 0, QuickOutcome::Posted},
      {"discount 100, paid from the card", 20, 0, 136, 100, QuickOutcome::Posted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<LookedUpCard> b002 = LookedUpCard::Of(Member(QStringLiteral("B002")));
    ASSERT_TRUE(b002);
    salerecord::QuickSale s;
    s.xm = QStringLiteral("会员丁");
    s.hyjb = QStringLiteral("油卡");
    s.spmc = QStringLiteral("92#汽油");
    s.splb = QStringLiteral("油品");
    s.yj = 7.2;
    s.zk = c.zk;
    s.litres = c.litres;
    s.cash = c.cash;
    s.card = c.card;
    s.points = 272;
    s.czy = QStringLiteral("张三");
    const QString before = DatabaseSnapshot();
    const salerecord::QuickSaleResult r = salerecord::PostQuickSale(*b002, s);
    EXPECT_EQ(r.outcome, c.outcome);
    if (c.outcome != QuickOutcome::Posted) {
      EXPECT_EQ(DatabaseSnapshot(), before);
      continue;
    }
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx where xfh = ?"), {QString::number(r.xfh)});
    EXPECT_EQ(Texts(line, {"sl", "zk", "je"}), (QStringList{"20", QString::number(c.zk), "136"}));
  }
}

// A member whose stored discount lies outside 0 to 100 (959 or -5, left by
// an older program) is shown as the front-desk till shows one, priced at it
// where no level price stands, and 结账 refuses the sale as the front-desk
// sale does, naming the discount, not the price it made (one below 0 priced
// the fuel below 0): nothing is written and the till keeps the sale, the
// cash typed or pasted. With the discount mended and the member looked up
// again, the sale is booked.
TEST_F(QuickTillBookingTest, AMemberDiscountOutsideZeroToHundredIsRefusedAtCheckoutAsAtTheFrontDesk) {
  struct Case {
    const char* what;
    double zk;        // the member's stored discount
    bool levelPrice;  // the level's fuel price of 0092 stands
    QString price;    // Tex_dj as the goods lookup shows it
    bool paste;       // the cash pasted rather than typed
  };
  // The cases priced at the level's fuel price come first: the others take
  // it away.
  const Case cases[] = {
      {"959, priced at the level's fuel price", 959, true, "6.8", false},
      {"-5, priced at the level's fuel price", -5, true, "6.8", true},
      {"959, priced at the discount", 959, false, "69.048", false},  // 7.2 × 959 / 100
      {"-5, priced at the discount", -5, false, "-0.36", false},     // 7.2 × -5 / 100
      {"-0.01, priced at the discount", -0.01, false, "-0.00072", true},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.levelPrice) conn().execute(QStringLiteral("delete from tbyhcx"));
    conn().execute(QStringLiteral("update tbhuiyuan set zk = ? where kh = 'B002'"), {c.zk});
    NextSale(q);
    EXPECT_EQ(q->Tex_zk->Text(), NumText(c.zk));
    EXPECT_EQ(q->Tex_dj->Text(), c.price);
    if (c.paste)
      Paste(q->Tex_xj, QStringLiteral("100"));
    else
      TypeKeys(q->Tex_xj, QStringLiteral("100"));
    ASSERT_EQ(q->Tex_xj->Text(), QStringLiteral("100"));
    script.clear();
    const QString before = DatabaseSnapshot();
    ConfirmBox();
    Click(q->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{kDiscountOutOfRange});
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(plat::Find<frm_xsxfxx>(), nullptr);
    EXPECT_EQ(q->Tex_xj->Text(), QStringLiteral("100"));

    // Mended in the member window, and looked up again.
    conn().execute(QStringLiteral("update tbhuiyuan set zk = 95 where kh = 'B002'"));
    script.clear();
    ReadyB002(q);
    Type(q->Tex_xj, QStringLiteral("100"));
    ConfirmBox();
    Click(q->Com_qd);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(conn().queryOne(QStringLiteral("select zk from tbxmxsmx")).text(QStringLiteral("zk")),
              QStringLiteral("95"));
    EXPECT_EQ(q->Tex_xkh->Text(), QString());  // the box emptied the till
    conn().execute(QStringLiteral("delete from tbhuiyuan where kh = 'B002'"));
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    PutB002();
  }
}

// Cash 100.005 with 本次积分 typed over with 5: 结账 books the cash rounded
// to 100.01 and the 5 typed, which the box and the receipt show too (it
// booked 200.02 points, worked out again from the rounded cash).
TEST_F(QuickTillBookingTest, CheckoutRoundsTheCashWithoutReworkingThePointsTypedOver) {
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("100.005"));
  ASSERT_EQ(q->Tex_bcjf->Text(), QStringLiteral("200.01"));
  TypeOver(q->Tex_bcjf, QStringLiteral("5"));
  ConfirmBox();
  F5(q->Tex_bcjf);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"xjsf", "jf"}),
            (QStringList{"100.01", "5"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"bcjf"}), QStringList{"5"});
  EXPECT_EQ(Member(QStringLiteral("B002")).text(QStringLiteral("jf")), QStringLiteral("45"));
  EXPECT_EQ(boxPoints, QStringLiteral("5"));
  EXPECT_EQ(printedAfter(QStringLiteral("本次积分:")), QStringLiteral("5"));
  EXPECT_EQ(printedAfter(QStringLiteral("现金:")), QStringLiteral("100.01"));
}

// 结账 books the cash to the cent, and the litres and points worked out
// from it as they were shown (it worked them out again from the rounded
// cash: 100.005 showed 200.01 points and booked 200.02; 20.005 at 2 showed
// 10 litres and booked 10.01); points typed with more decimals are booked
// rounded and still stand as typed.
TEST_F(QuickTillBookingTest, CheckoutRoundsEveryFigureAsItWillBookIt) {
  struct Case {
    const char* what;
    const char* price;   // typed over 折后价; empty: the member's 6.8
    const char* cash;
    const char* points;  // typed over 本次积分; empty: worked out
    QStringList shown;   // 本次积分 and 升数 as 结账 is pressed
    QStringList booked;  // the bill's xjsf and jf, the line's sl
  };
  const Case cases[] = {
      {"points worked out are booked as shown", "", "100.005", "", {"200.01", "14.71"}, {"100.01", "200.01", "14.71"}},
      {"litres worked out are booked as shown", "2", "20.005", "", {"40.01", "10"}, {"20.01", "40.01", "10"}},
      {"points typed with three decimals", "", "100.005", "7.125", {"7.125", "14.71"}, {"100.01", "7.13", "14.71"}},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSale(q);
    if (*c.price) TypeOver(q->Tex_dj, QString::fromLatin1(c.price));
    Type(q->Tex_xj, QString::fromLatin1(c.cash));
    if (*c.points) TypeOver(q->Tex_bcjf, QString::fromLatin1(c.points));
    EXPECT_EQ((QStringList{q->Tex_bcjf->Text(), q->Tex_ss->Text()}), c.shown);
    script.clear();
    ConfirmBox();
    Click(q->Com_qd);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    EXPECT_EQ(Texts(bill, {"xjsf", "jf"}) + Texts(line, {"sl"}), c.booked);
    EXPECT_EQ(boxPoints, c.booked[1]);
    script.modalHandlers.clear();
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
  }
}

// A figure that rounds past what can be held (9999999999999.996 to
// 10000000000000) is named "<caption>超出范围" by 结账, which books nothing.
TEST_F(QuickTillBookingTest, AFigureRoundingPastWhatCanBeHeldIsNamedAndNothingIsBooked) {
  struct Case {
    const char* what;
    plat::TextBox* frm_kuaixiao::* box;
    QString refusal;
  };
  const Case cases[] = {
      {"cash, the price typed over with 0", &frm_kuaixiao::Tex_xj, QStringLiteral("现金超出范围")},
      {"card part, the price typed over with 0", &frm_kuaixiao::Tex_hk, QStringLiteral("划卡超出范围")},
      {"part left owing", &frm_kuaixiao::Tex_qfje, QStringLiteral("欠费金额超出范围")},
      {"points typed", &frm_kuaixiao::Tex_bcjf, QStringLiteral("本次积分超出范围")},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSale(q);
    plat::TextBox* box = q->*c.box;
    if (box == q->Tex_xj || box == q->Tex_hk)
      TypeOver(q->Tex_dj, QStringLiteral("0"));  // no litres worked out to refuse the amount
    else
      Type(q->Tex_xj, QStringLiteral("68"));
    Type(box, QStringLiteral("9999999999999.996"));
    ASSERT_EQ(box->Text(), QStringLiteral("9999999999999.996"));
    ExpectCheckoutRefused(q, c.refusal);
  }
}

// 本次积分 typed over stands through 结账's rounding (above), but not through
// a change of 划卡 or 现金: each works the points out again from the amounts,
// and emptying one amount box empties them even while the other still buys
// litres, until the next change of an amount brings them back.
TEST_F(QuickTillBookingTest, PointsTypedOverAreWorkedOutAgainByEveryChangeOfAnAmount) {
  frm_kuaixiao* q = OpenQuick();
  NextSale(q);
  Type(q->Tex_hk, QStringLiteral("136"));
  const QString ofTheCard = q->Tex_bcjf->Text();
  TypeOver(q->Tex_bcjf, QStringLiteral("5"));
  Type(q->Tex_xj, QStringLiteral("68"));
  const QString ofBoth = q->Tex_bcjf->Text();
  EXPECT_EQ((QStringList{ofTheCard, ofBoth, q->Tex_ss->Text()}), (QStringList{"272", "408", "30"}));
  EXPECT_FALSE(q->Tex_bcjf->EditedByOperator());
  TypeOver(q->Tex_bcjf, QStringLiteral("5"));
  Type(q->Tex_xj, QString());
  EXPECT_EQ((QStringList{q->Tex_bcjf->Text(), q->Tex_ss->Text()}), (QStringList{"", "20"}));
  Type(q->Tex_hk, QStringLiteral("136"));
  EXPECT_EQ((QStringList{q->Tex_bcjf->Text(), q->Tex_ss->Text()}), (QStringList{"272", "20"}));
}

// An amount that rounds past what can be held at 结账 empties its box, and
// 结账 names it; the 本次积分 the operator typed over stand, and points
// worked out follow the amount left (68 on the other part: 136).
TEST_F(QuickTillBookingTest, AFigureRoundingPastWhatCanBeHeldKeepsThePointsTyped) {
  struct Case {
    const char* what;
    plat::TextBox* frm_kuaixiao::* box;
    plat::TextBox* frm_kuaixiao::* copy;
    plat::TextBox* frm_kuaixiao::* other;  // 68 typed there first
    const char* points;                    // typed over 本次积分; empty: worked out
    QString refusal;
  };
  const Case cases[] = {
      {"cash, points typed", &frm_kuaixiao::Tex_xj, &frm_kuaixiao::Tex_xxj, &frm_kuaixiao::Tex_hk, "5",
       QStringLiteral("现金超出范围")},
      {"card part, points typed", &frm_kuaixiao::Tex_hk, &frm_kuaixiao::Tex_xhk, &frm_kuaixiao::Tex_xj, "5",
       QStringLiteral("划卡超出范围")},
      {"cash, points worked out", &frm_kuaixiao::Tex_xj, &frm_kuaixiao::Tex_xxj, &frm_kuaixiao::Tex_hk, "",
       QStringLiteral("现金超出范围")},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextSale(q);
    // A price at which the amount gives litres the box holds.
    TypeOver(q->Tex_dj, QStringLiteral("1000000000"));
    Type(q->*c.other, QStringLiteral("68"));
    Type(q->*c.box, QStringLiteral("9999999999999.996"));
    ASSERT_EQ((q->*c.box)->Text(), QStringLiteral("9999999999999.996"));
    ASSERT_EQ(q->Tex_ss->Text(), QStringLiteral("10000"));
    if (*c.points) TypeOver(q->Tex_bcjf, QString::fromLatin1(c.points));
    ExpectCheckoutRefused(q, c.refusal);
    EXPECT_EQ((q->*c.box)->Text(), QString());
    EXPECT_EQ((q->*c.copy)->Text(), QString());
    EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("0"));  // 68 at 1000000000
    EXPECT_EQ(q->Tex_bcjf->Text(), *c.points ? QString::fromLatin1(c.points) : QStringLiteral("136"));
    EXPECT_EQ(q->Tex_bcjf->EditedByOperator(), *c.points != 0);
  }
}

}  // namespace
