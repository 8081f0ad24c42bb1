// Checkout, settlement and the after-sale box through the windows: the
// totals and points handed over, the settlement's refusals in their order,
// walk-in sales, unlimited uses (by the card's stored flag), a failure
// part-way, figures rounded past what a box holds, the print decision and
// the box that ends only through 确定.
#include <algorithm>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "db_snapshot.h"
#include "members/discount.h"
#include "platform/values.h"

#include "cash_handed_over_cases.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

class TillSettlementTest : public TillTest {
protected:
  void SetUp() override {
    TillTest::SetUp();
    t = OpenTill();
    g = t->VSFlexGrid1;
  }

  // A cart line set straight into the grid.
  void PutLine(const QString& code, const QString& name, double qty, double amount, bool count = false,
               bool gift = false) {
    g->AddItem(QString());
    const int r = g->Rows() - 1;
    g->setTextMatrix(r, C::ColCode, code);
    g->setTextMatrix(r, C::ColName, name);
    g->setTextMatrix(r, C::ColQty, NumText(qty));
    g->setTextMatrix(r, C::ColPrice, NumText(amount));
    g->setTextMatrix(r, C::ColDiscount, QStringLiteral("100"));
    g->setTextMatrix(r, C::ColAmount, NumText(amount));
    g->setCellChecked(r, C::ColCount, count ? plat::Grid::Checked : plat::Grid::Unchecked);
    g->setCellChecked(r, C::ColGift, gift ? plat::Grid::Checked : plat::Grid::Unchecked);
  }

  // Presses 结算 and runs `inSettlement` in the settlement window; the box,
  // when it comes, is confirmed and its figures kept.
  void Checkout(const std::function<void(frm_js*)>& inSettlement) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_js"), [inSettlement](plat::Form* f) { inSettlement(static_cast<frm_js*>(f)); }});
    script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [this](plat::Form* f) {
                                      auto* b = static_cast<frm_qtxxts*>(f);
                                      box = {b->Tex_xm->Text(),   b->Tex_kh->Text(),   b->Tex_xfje->Text(),
                                             b->Tex_zxye->Text(), b->Tex_sycs->Text(), b->Tex_zxjf->Text()};
                                      boxUnlimited = b->Check1->Value() == 1;
                                      Click(b->Com_qd);
                                    }});
    Click(t->Com_js);
    Pump();
  }

  // One figure typed over one box of the settlement at a time (the member's
  // password typed): 确定 names it with `message`, the window stays open,
  // nothing is written, and the box is left holding `left` when given; the
  // box then gets back what it held. Last, every figure whole again, 确定
  // books the sale.
  struct FigureCase {
    plat::TextBox* frm_js::*box;
    const char* typed;
    QString message;
    std::optional<QString> left = std::nullopt;
  };
  void ExpectEachFigureNamed(const std::vector<FigureCase>& cases) {
    const QString before = DatabaseSnapshot();
    Checkout([&](frm_js* js) {
      Type(js->Tex_mm, QStringLiteral("123"));
      for (const FigureCase& c : cases) {
        plat::TextBox* box = js->*c.box;
        SCOPED_TRACE(box->objectName().toStdString());
        const QString held = box->Text();
        TypeOver(box, QString::fromUtf8(c.typed));
        ASSERT_EQ(box->Text(), QString::fromUtf8(c.typed));
        script.clear();
        Click(js->Com_qd);
        EXPECT_EQ(boxTexts(), QStringList{c.message});
        ASSERT_TRUE(plat::Find<frm_js>() == js && js->isVisible());
        if (c.left) EXPECT_EQ(box->Text(), *c.left);
        EXPECT_EQ(DatabaseSnapshot(), before);
        Type(box, held);
      }
      script.clear();
      Click(js->Com_qd);
    });
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  }

  // The card looked up and a goods code entered as the operator types them.
  void TypeCard(const QString& kh) {
    Activate(t->Tex_kh);
    Type(t->Tex_kh, kh);
    PressEnter(t->Tex_kh);
  }
  void TypeGoods(const QString& code) {
    Type(t->Tex_kstj, code);
    PressEnter(t->Tex_kstj);
  }

  static QStringList Boxes(frm_js* js) {
    return {js->Tex_zhze->Text(), js->Tex_czk->Text(), js->Tex_xj->Text(), js->Tex_xfcs->Text(),
            js->Tex_zsjf->Text(), js->Tex_qf->Text()};
  }

  frm_qiantai* t = nullptr;
  plat::Grid* g = nullptr;
  QStringList box;
  bool boxUnlimited = false;
};

TEST_F(TillSettlementTest, EmptyCartOpensNothing) {
  Click(t->Com_js);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有输入商品信息")});
  EXPECT_TRUE(script.modalsShown.empty());
}

TEST_F(TillSettlementTest, CheckoutHandsOverTotalsCountUsesAndPoints) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "601"}, {"spmc", QStringLiteral("蜡")}, {"jfl", 2}});
  struct Case {
    const char* jffs;
    const char* spjffs;
    const char* zsjf;
  };
  // Lines: 601 amount 30; 101 amount 20.5; count line qty 2; count gift
  // qty 1; 601 gift qty 3 (amount 0).
  const Case cases[] = {
      {"按会员级别", "", "60.5"},             // 50.5 x 1 + 2 x 5
      {"按商品积分率", "按数量积分", "18"},  // (1 + 3) x 2 + 10
      {"按商品积分率", "按金额积分", "70"},  // 30 x 2 + 10; 101 has no rate
      {"手工输入", "", "10"},
  };
  CardEnter(t, QStringLiteral("A001"));
  PutLine(QStringLiteral("601"), QStringLiteral("蜡"), 1, 30);
  PutLine(QStringLiteral("101"), QStringLiteral("机油"), 1, 20.5);
  PutLine(QStringLiteral("201"), QStringLiteral("洗车"), 2, 60, true);
  PutLine(QStringLiteral("201"), QStringLiteral("洗车"), 1, 0, true, true);
  PutLine(QStringLiteral("601"), QStringLiteral("蜡"), 3, 0, false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jffs);
    conn().execute(QStringLiteral("update tbcssz set jffs = ?, spjffs = ?"),
                   {QString::fromUtf8(c.jffs), QString::fromUtf8(c.spjffs)});
    QStringList seen;
    bool cardEnabled = false;
    Checkout([&](frm_js* js) {
      // Tab walks the payment boxes row by row.
      QStringList tabs;
      for (QWidget* w = js->Tex_czk; w && w != js->Com_qd; w = w->nextInFocusChain())
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) tabs << w->objectName();
      EXPECT_EQ(tabs, (QStringList{"Tex_czk", "Tex_xj", "Tex_yhk", "Tex_xfq", "Tex_yhje", "Tex_qf", "Tex_zsjf",
                                   "Tex_mm", "Tex_bz", "Tex_xjsf", "Tex_zl"}));
      seen = Boxes(js);
      seen << js->Tex_kh->Text() << js->Tex_ye->Text() << js->Tex_xfsj->Text();
      cardEnabled = js->Tex_czk->isEnabled();
      Click(js->Com_qx);
    });
    EXPECT_EQ(seen, (QStringList{"50.5", "50.5", "0", "2", QString::fromUtf8(c.zsjf), "0", "A001", "200",
                                 "2026-12-12 10:00:00"}));
    EXPECT_TRUE(cardEnabled);
  }
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);  // cancelled each time
}

TEST_F(TillSettlementTest, WalkInCheckoutIsACashSale) {
  PutLine(QStringLiteral("101"), QStringLiteral("机油"), 1, 8.712);
  PutLine(QStringLiteral("301"), QStringLiteral("别的"), 1, 10);
  QStringList seen;
  std::vector<bool> enabled;
  bool focusOnConfirm = false;
  bool passwordMasked = false;
  Checkout([&](frm_js* js) {
    focusOnConfirm = js->focusWidget() == js->Com_qd;
    passwordMasked = js->Tex_mm->echoMode() == QLineEdit::Password;
    seen = Boxes(js);
    seen << js->Tex_xjsf->Text() << js->Tex_kh->Text() << js->Tex_xm->Text() << js->Tex_zl->Text();
    enabled = {js->Tex_czk->isEnabled(), js->Tex_xfcs->isEnabled(), js->Tex_qf->isEnabled(),
               js->Tex_zsjf->isEnabled(), js->Tex_xj->isEnabled()};
    Click(js->Com_qx);
  });
  EXPECT_EQ(seen, (QStringList{"18.712", "0", "18.712", "0", "", "0", "18.712", "", "散客", "0"}));
  EXPECT_TRUE(focusOnConfirm);
  EXPECT_TRUE(passwordMasked);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true}));
}

// The captions' (F5) and (ESC) name no keys: pressed in a box or on 确定 they
// book nothing and close nothing; Space presses the button in focus. A
// button's own shortcut clicks it a moment after the key (about 100 ms), so
// the window is judged only after a few hundred ms of its events.
TEST_F(TillSettlementTest, F5AndEscAreNoKeysAtTheSettlementSpacePressesTheFocusedButton) {
  PutLine(QStringLiteral("101"), QStringLiteral("机油"), 1, 10);
  bool openAfterKeys = false;
  Checkout([&](frm_js* js) {
    EXPECT_EQ(js->Com_qd->text(), QStringLiteral("确定(F5)"));
    EXPECT_EQ(js->Com_qx->text(), QStringLiteral("取消(ESC)"));
    // A key that closed the window ends the keys (the test fails below).
    const QPointer<frm_js> settlement(js);
    for (QWidget* at : std::initializer_list<QWidget*>{js->Tex_xj, js->Com_qd})
      for (int key : {Qt::Key_F5, Qt::Key_Escape}) {
        if (!settlement) break;
        FocusOn(at);
        PressKeyHere(key);
      }
    // Boxes and modal windows are answered by the script, so no event waits
    // on the operator meanwhile.
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < 400) QTest::qWait(20);
    openAfterKeys = settlement && js->IsLoaded() && js->isVisible();
    EXPECT_EQ(Count(QStringLiteral("tbskxf")), 0);
    if (!openAfterKeys) return;
    FocusOn(js->Com_qd);
    PressKeyHere(Qt::Key_Space);
  });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(Count(QStringLiteral("tbskxf")), 1);
  EXPECT_EQ(plat::Find<frm_js>(), nullptr);  // the box's 确定 closed it
}

TEST_F(TillSettlementTest, RefusalsComeInOrderAndUseTheStoredMember) {
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("30")));  // 261
  // The balance shown was 200; it is 100 now.
  conn().execute(QStringLiteral("update tbhuiyuan set ye = 100 where kh = 'A001'"));
  QStringList messages;
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("wrong"));
    Type(js->Tex_czk, QStringLiteral("150"));
    Click(js->Com_qd);  // card part above the stored balance
    Type(js->Tex_czk, QStringLiteral("100"));
    Click(js->Com_qd);  // parts do not add up
    Type(js->Tex_xj, QStringLiteral("161"));
    Type(js->Tex_xjsf, QStringLiteral("160"));
    Click(js->Com_qd);  // change below 0
    Type(js->Tex_xjsf, QStringLiteral("200"));
    EXPECT_EQ(js->Tex_zl->Text(), QStringLiteral("39"));
    Click(js->Com_qd);  // password
    messages = QStringList(boxTexts());
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(messages, (QStringList{"余额不足,请先充值或用现金消费", "折后金额与支付金额不符", "折后金额与支付金额不符",
                                   "密码不正确"}));
  EXPECT_EQ(box, (QStringList{"会员甲", "A001", "261", "0", "5", "271"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf", "jf"}),
            (QStringList{"100", "161", "261"}));
}

TEST_F(TillSettlementTest, CountUsesBeyondTheRemainingOnesNeedUnlimitedUses) {
  conn().execute(QStringLiteral("update tbhuiyuan set sycs = 1 where kh = 'A001'"));
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("201"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("2")));
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
    Click(js->Com_qx);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("余额不足,请先充值或用现金消费")});

  script.clear();
  conn().execute(QStringLiteral("update tbhuiyuan set bxcs = 1 where kh = 'A001'"));
  CardEnter(t, QStringLiteral("A001"));
  Checkout([&](frm_js* js) {
    EXPECT_EQ(js->Check1->Value(), 1);
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_TRUE(boxUnlimited);
  EXPECT_EQ(box[4], QString());  // no remaining uses shown
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs", "jf"}), (QStringList{"1", "2", "20"}));
}

TEST_F(TillSettlementTest, WalkInAfterAMemberSaleNeedsNoPassword) {
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  ASSERT_EQ(Count(QStringLiteral("tbhyxf")), 1);

  GoodsEnter(t, QStringLiteral("101"));
  Checkout([&](frm_js* js) {
    Type(js->Tex_xj, QStringLiteral("4.9"));
    Type(js->Tex_yhk, QStringLiteral("5"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(box, (QStringList{"散客", "", "9.9", "0", "0", "0"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xfh", "xm", "xjsf", "yhksf"}),
            (QStringList{"1", "散客", "4.9", "5"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx where kh = '' and xfh = '1'")), 1);
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 1);
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("18"));
}

TEST_F(TillSettlementTest, PaymentIsComparedToAMillionthAndBoxesTakeNumbersNotBelowZero) {
  PutLine(QStringLiteral("101"), QStringLiteral("机油"), 1, 30.3);
  QStringList refused;
  Checkout([&](frm_js* js) {
    // Refused and dropped: each box keeps what the settlement put there.
    const QString cash = js->Tex_xj->Text();
    const QString bank = js->Tex_yhk->Text();
    Paste(js->Tex_xj, QStringLiteral("-5"));
    EXPECT_EQ(js->Tex_xj->Text(), cash);
    Paste(js->Tex_yhk, QStringLiteral("12abc"));
    EXPECT_EQ(js->Tex_yhk->Text(), bank);
    refused = boxTexts();
    Type(js->Tex_xj, QStringLiteral("10.1"));
    Type(js->Tex_yhk, QStringLiteral("20.2"));
    EXPECT_EQ(js->Tex_xjsf->Text(), QStringLiteral("10.1"));  // follows the cash part
    EXPECT_EQ(js->Tex_zl->Text(), QStringLiteral("0"));
    Type(js->Tex_xjsf, QStringLiteral("30.3"));
    EXPECT_EQ(js->Tex_zl->Text(), QStringLiteral("20.2"));  // 30.3 handed over less 10.1 in cash
    Click(js->Com_qd);
  });
  EXPECT_EQ(refused, (QStringList{"输入不合法", "输入不合法"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf", "yhksf"}),
            (QStringList{"10.1", "20.2"}));
}

// 现金实付 follows 现金 on every change of it until the operator types what
// the customer handed over, which stands when 现金 changes after; 找零 is
// 现金实付 less 现金. A bill split over cash and bank card kept the whole
// total as the cash handed over, so 找零 showed the bank-card part as change
// to hand back; a member sale showed no cash handed over whatever cash was
// typed; a typed cash handed over was overwritten by the next 现金, so 找零
// showed 0 where the customer was owed change. What is booked is 现金 as
// before.
TEST_F(TillSettlementTest, TheCashHandedOverFollowsTheCashPartUntilTypedAndTheChangeIsWhatGoesBack) {
  // Walk-in: 60, paid 40 in cash and 20 by bank card.
  PutLine(QStringLiteral("301"), QStringLiteral("别的"), 1, 60);
  auto cashBoxes = [](frm_js* js) {
    return QStringList{js->Tex_xj->Text(), js->Tex_xjsf->Text(), js->Tex_zl->Text()};
  };
  std::vector<QStringList> seen;
  Checkout([&](frm_js* js) {
    seen.push_back(cashBoxes(js));
    Type(js->Tex_xj, QStringLiteral("40"));
    Type(js->Tex_yhk, QStringLiteral("20"));
    seen.push_back(cashBoxes(js));  // the customer hands over the cash part
    Type(js->Tex_xjsf, QStringLiteral("50"));
    seen.push_back(cashBoxes(js));  // 50 handed over: 10 goes back
    Type(js->Tex_xj, QStringLiteral("30"));
    seen.push_back(cashBoxes(js));  // the 50 handed over stands: 20 goes back
    Type(js->Tex_yhk, QStringLiteral("30"));
    Type(js->Tex_xjsf, QStringLiteral("50"));
    seen.push_back(cashBoxes(js));
    Click(js->Com_qd);
  });
  EXPECT_EQ(seen, (std::vector<QStringList>{{"60", "60", "0"},
                                            {"40", "40", "0"},
                                            {"40", "50", "10"},
                                            {"30", "50", "20"},
                                            {"30", "50", "20"}}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf", "yhksf"}),
            (QStringList{"30", "30"}));

  // Member: 60, paid 20 from the card and 40 in cash. A third decimal typed
  // in 现金 is taken to the cent by 确定, and 现金实付, not typed, follows it.
  seen.clear();
  script.clear();
  TypeCard(QStringLiteral("A001"));
  PutLine(QStringLiteral("301"), QStringLiteral("别的"), 1, 60);
  QStringList refusals;
  Checkout([&](frm_js* js) {
    seen.push_back(cashBoxes(js));
    Type(js->Tex_czk, QStringLiteral("20"));
    Type(js->Tex_xj, QStringLiteral("40.004"));
    seen.push_back(cashBoxes(js));
    Type(js->Tex_mm, QStringLiteral("12"));
    Click(js->Com_qd);
    refusals = boxTexts();
    seen.push_back(cashBoxes(js));
    Type(js->Tex_xjsf, QStringLiteral("100"));
    seen.push_back(cashBoxes(js));
    script.clear();
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(refusals, QStringList{QStringLiteral("密码不正确")});
  EXPECT_EQ(seen, (std::vector<QStringList>{{"0", "0", "0"},
                                            {"40.004", "40.004", "0"},
                                            {"40", "40", "0"},
                                            {"40", "100", "60"}}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf"}),
            (QStringList{"20", "40"}));
}

// The cases of cash_handed_over_cases.h at 结算, a walk-in sale of one line:
// a typed 现金实付 was overwritten by every later 现金 (a 10 note for 3.50
// showed 找零 0 once 1 went on the bank card), and stood only while 现金
// happened to take its figure (pasted, not typed key by key); taken back by
// Ctrl+Z it kept a cash part of before; 找零 showed 0.00399999999999778; and
// 确定 took 现金 to the cent but not 现金实付 (12.345 for 12.35 refused,
// "折后金额与支付金额不符").
TEST_F(TillSettlementTest, ATypedCashHandedOverStandsAndTheChangeFollowsItToTheCent) {
  for (const cashcases::Case& c : cashcases::Cases()) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbskxf"));
    PutLine(QStringLiteral("301"), QStringLiteral("别的"), 1, c.bill);
    std::vector<QStringList> seen;
    script.clear();
    const auto boxes = [](frm_js* js) {
      return cashcases::CashBoxes{js->Tex_xj, js->Tex_yhk, js->Tex_xjsf, js->Tex_zl};
    };
    script.modalHandlers.push_back({QStringLiteral("frm_js"), [&](plat::Form* f) {
                                      auto* js = static_cast<frm_js*>(f);
                                      cashcases::RunSteps(boxes(js), c, seen);
                                      Click(js->Com_qd);
                                      if (plat::Find<frm_js>() == js) Click(js->Com_qx);
                                    }});
    script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [&](plat::Form* f) {
                                      seen.push_back(cashcases::Shown(boxes(plat::Find<frm_js>())));
                                      Click(static_cast<frm_qtxxts*>(f)->Com_qd);
                                    }});
    Click(t->Com_js);
    Pump();
    while (g->Rows() > 1) g->RemoveItem(g->Rows() - 1);  // the cart of a sale refused
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf", "yhksf"}), c.booked);
  }
}

TEST_F(TillSettlementTest, AFailurePartWayWritesNothingAndKeepsTheSettlementOpen) {
  conn().execute(QStringLiteral(
      "create trigger fail_lines before insert on tbxmxsmx begin select raise(abort, 'disk full'); end"));
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  bool openAfter = false;
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
    openAfter = plat::Find<frm_js>() == js && js->isVisible();
  });
  EXPECT_TRUE(openAfter);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(script.boxes[0].text.startsWith(QStringLiteral("结算失败：")));
  EXPECT_TRUE(script.boxes[0].text.contains(QStringLiteral("disk full")));
  EXPECT_EQ(std::count(script.modalsShown.begin(), script.modalsShown.end(), QStringLiteral("frm_qtxxts")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
  EXPECT_EQ(g->Rows(), 2);  // the till keeps the sale

  // Pressed again once the fault is gone, it writes the sale once.
  conn().execute(QStringLiteral("drop trigger fail_lines"));
  script.modalHandlers.clear();
  auto* js = plat::Find<frm_js>();
  ASSERT_NE(js, nullptr);
  Click(js->Com_qd);  // no box handler: the box stays open over the settlement
  Click(js->Com_qd);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 1);
  auto* b = plat::Find<frm_qtxxts>();
  ASSERT_NE(b, nullptr);
  b->close();  // the box has no other way out than 确定
  Pump();
  EXPECT_EQ(plat::Find<frm_qtxxts>(), b);
  Click(b->Com_qd);
  Pump();
  EXPECT_EQ(plat::Find<frm_qtxxts>(), nullptr);
  EXPECT_EQ(plat::Find<frm_js>(), nullptr);
}

TEST_F(TillSettlementTest, ATotalBeyondTheRangeOfANumberIsRefusedAsInput) {
  conn().execute(QStringLiteral("update tbhuiyuan set jf = 1.7e308 where kh = 'A001'"));
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  bool openAfter = false;
  Checkout([&](frm_js* js) {
    Paste(js->Tex_zsjf, QStringLiteral("1e308"));  // refused by the box itself
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);  // the stored 1.7e308 points are refused by the posting
    openAfter = plat::Find<frm_js>() == js;
    Click(js->Com_qx);
  });
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("输入不合法")}));
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbxmxsmx")) + Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
}

// A figure still being typed (a point or a plus alone, or both) in a box
// of the settlement is named by 确定, which writes nothing, the window
// staying open: it was read as 0 (points of 0, a bank-card part of 0 …).
TEST_F(TillSettlementTest, AHalfTypedFigureIsNamedAndNothingIsWritten) {
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  ExpectEachFigureNamed({
      {&frm_js::Tex_czk, "+", QStringLiteral("储值卡输入不完整")},
      {&frm_js::Tex_xj, ".", QStringLiteral("现金输入不完整")},
      {&frm_js::Tex_yhk, "+.", QStringLiteral("银行卡输入不完整")},
      {&frm_js::Tex_xfq, ".", QStringLiteral("消费券输入不完整")},
      {&frm_js::Tex_yhje, "+", QStringLiteral("优惠输入不完整")},
      {&frm_js::Tex_qf, ".", QStringLiteral("欠费输入不完整")},
      {&frm_js::Tex_zsjf, ".", QStringLiteral("赠送积分输入不完整")},
      {&frm_js::Tex_xjsf, "+", QStringLiteral("现金实付输入不完整")},
  });
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 1);
}

// A line priced above 100 % by a member discount an older program stored
// (959) is refused by the sale, which writes nothing; the settlement stays
// open.
TEST_F(TillSettlementTest, ALineDiscountAboveHundredIsRefusedByTheSaleAndNothingIsWritten) {
  conn().execute(QStringLiteral("update tbhuiyuan set zk = 959 where kh = 'A001'"));
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  ASSERT_EQ(g->TextMatrix(1, C::ColDiscount), QStringLiteral("959"));
  const QString before = DatabaseSnapshot();
  bool openAfter = false;
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
    openAfter = plat::Find<frm_js>() == js && js->isVisible();
    Click(js->Com_qx);
  });
  EXPECT_EQ(boxTexts(), QStringList{kDiscountOutOfRange});
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(DatabaseSnapshot(), before);
}

// A figure that rounds past what its box can hold (9999999999999.996 is
// 10000000000000 to the cent and to the hundredth) emptied the box after the
// check: the points were booked as 0 without a word, a part of the payment
// was refused as a split that did not add up. 确定 rounds the boxes first and
// then checks them: the box is named "<caption>超出范围", nothing is booked
// and the settlement stays open.
TEST_F(TillSettlementTest, AFigureThatRoundsPastWhatABoxCanHoldIsNamedAndNothingIsBooked) {
  TypeCard(QStringLiteral("A001"));
  TypeGoods(QStringLiteral("101"));
  const char* const tooLarge = "9999999999999.996";
  ExpectEachFigureNamed({
      {&frm_js::Tex_czk, tooLarge, QStringLiteral("储值卡超出范围"), QString()},
      {&frm_js::Tex_xj, tooLarge, QStringLiteral("现金超出范围"), QString()},
      {&frm_js::Tex_yhk, tooLarge, QStringLiteral("银行卡超出范围"), QString()},
      {&frm_js::Tex_xfq, tooLarge, QStringLiteral("消费券超出范围"), QString()},
      {&frm_js::Tex_yhje, tooLarge, QStringLiteral("优惠超出范围"), QString()},
      {&frm_js::Tex_qf, tooLarge, QStringLiteral("欠费超出范围"), QString()},
      {&frm_js::Tex_zsjf, tooLarge, QStringLiteral("赠送积分超出范围"), QString()},
  });
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "jf"}),
            (QStringList{"8.71", "8.71"}));
}

// 确定 rounds the boxes it books and changes no other box than 找零, which
// follows 现金; a figure the operator typed stays the operator's. Points
// typed where the till could not work them out (the level's rate stored as
// inf) were, once rounded, taken for points never typed: the 确定 after a
// refusal refused them as not loaded.
TEST_F(TillSettlementTest, RoundingLeavesWhatTheOperatorTypedTyped) {
  conn().execute(QStringLiteral("update tblev set jljf = 9e999 where jnmc = '金卡'"));
  TypeCard(QStringLiteral("A001"));
  TypeGoods(QStringLiteral("101"));
  QStringList afterRefusal;
  QStringList refusals;
  Checkout([&](frm_js* js) {
    Type(js->Tex_zsjf, QStringLiteral("3.456"));
    Type(js->Tex_czk, QStringLiteral("0"));
    Type(js->Tex_xj, QStringLiteral("8.714"));
    Type(js->Tex_xjsf, QStringLiteral("20"));
    Type(js->Tex_mm, QStringLiteral("12"));
    script.clear();
    Click(js->Com_qd);
    refusals = boxTexts();
    afterRefusal = {js->Tex_zsjf->Text(), js->Tex_czk->Text(), js->Tex_xj->Text(), js->Tex_xjsf->Text(),
                    js->Tex_zl->Text()};
    script.clear();
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(refusals, QStringList{QStringLiteral("密码不正确")});
  EXPECT_EQ(afterRefusal, (QStringList{"3.46", "0", "8.71", "20", "11.29"}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf", "jf"}),
            (QStringList{"0", "8.71", "3.46"}));
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("jf")), QStringLiteral("13.46"));
}

// Points the checkout could not work out (the level's rate stored as inf)
// are owed until the operator types them: Ctrl+Z taking the typed points
// back leaves them owed again, and 确定 names the rate; Ctrl+Y brings the
// typed points back, and they are booked.
TEST_F(TillSettlementTest, PointsTypedWhereNoneCouldBeWorkedOutAndTakenBackAreOwedAgain) {
  conn().execute(QStringLiteral("update tblev set jljf = 9e999 where jnmc = '金卡'"));
  TypeCard(QStringLiteral("A001"));
  TypeGoods(QStringLiteral("101"));
  QStringList seen;
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Type(js->Tex_zsjf, QStringLiteral("3"));
    UndoIn(js->Tex_zsjf);
    seen << js->Tex_zsjf->Text();
    script.clear();
    Click(js->Com_qd);
    seen << boxTexts() << QString::number(Count(QStringLiteral("tbhyxf")));
    RedoIn(js->Tex_zsjf);
    seen << js->Tex_zsjf->Text();
    script.clear();
    Click(js->Com_qd);
  });
  EXPECT_EQ(seen, (QStringList{"", QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，不能结算"), "0", "3"}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"kh", "jf"}), (QStringList{"A001", "3"}));
}

// The 不限 tick is the lookup's. A card whose unlimited uses were taken off
// after its lookup, with 1 use left, had a sale of 2 uses booked and kept
// its 1. The sale goes by the flag the card holds as it is checked and
// posted: refused as the open-table settlement refuses it, and, with uses
// enough, booked taking them off, the box showing the uses left.
TEST_F(TillSettlementTest, UnlimitedUsesTakenOffAfterTheLookupAreTakenFromTheCard) {
  conn().execute(QStringLiteral("update tbhuiyuan set bxcs = 1, sycs = 1 where kh = 'A001'"));
  TypeCard(QStringLiteral("A001"));
  ASSERT_EQ(t->Check1->Value(), 1);
  TypeGoods(QStringLiteral("201"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("2")));
  conn().execute(QStringLiteral("update tbhuiyuan set bxcs = 0 where kh = 'A001'"));
  const QString before = DatabaseSnapshot();
  bool ticked = false;
  Checkout([&](frm_js* js) {
    ticked = js->Check1->Value() == 1;
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
    Click(js->Com_qx);
  });
  EXPECT_TRUE(ticked);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("余额不足,请先充值或用现金消费")});
  EXPECT_EQ(DatabaseSnapshot(), before);

  // The member still on the till, ticked; the card holds 5 uses now.
  script.clear();
  conn().execute(QStringLiteral("update tbhuiyuan set sycs = 5 where kh = 'A001'"));
  Checkout([&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_FALSE(boxUnlimited);
  EXPECT_EQ(box[4], QStringLiteral("3"));
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs"}), (QStringList{"3", "2"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select xfcs from tbhyxf")).text(QStringLiteral("xfcs")),
            QStringLiteral("2"));
}

TEST_F(TillSettlementTest, PrintDecisionOfTheBox) {
  struct Case {
    const char* what;
    int jsdy;
    const char* dyfs;
    QVariant copies;
    plat::MsgResult answer;
    int asked;
    int jobs;
  };
  const Case cases[] = {
      {"switch off", 0, "直接打印", 1, plat::MsgResult::Yes, 0, 0},
      {"direct, two copies", 1, "直接打印", 2, plat::MsgResult::Yes, 0, 2},
      {"asked, No", 1, "询问", 1, plat::MsgResult::No, 1, 0},
      {"asked, Yes", 1, "询问", 1, plat::MsgResult::Yes, 1, 1},
      {"no copies", 1, "询问", 0, plat::MsgResult::Yes, 1, 0},
      {"copies empty", 1, "直接打印", QVariant(), plat::MsgResult::Yes, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("update tbcssz set jsdy = ?, dyfs = ?, jsdysl = ?"),
                   {c.jsdy, QString::fromUtf8(c.dyfs), c.copies});
    script.clear();
    recorder->clear();
    GoodsEnter(t, QStringLiteral("201"));
    script.boxAnswers = {c.answer};
    Checkout([](frm_js* js) { Click(js->Com_qd); });
    EXPECT_EQ(int(script.boxes.size()), c.asked);
    if (c.asked) EXPECT_EQ(script.boxes[0].text, QStringLiteral("是否打印?"));
    EXPECT_EQ(recorder->endedJobs(), c.jobs);
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(plat::Find<frm_js>(), nullptr);
  }
}

}  // namespace
