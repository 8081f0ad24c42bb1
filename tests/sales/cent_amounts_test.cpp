// Amounts with more decimals than cents, through the real windows: the
// front-desk sale, the walk-in sale and the quick fuel sale book each amount
// rounded to the cent once, and the balance, the bill, its line, the
// receipt and a later void all use that one amount.
#include "platform/values.h"
#include "quick_fixture.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"
#include "sales/frm_xsxfxx.h"
#include "statistics/frm_hyxfmx.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

class CentAmountsTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    conn().execute(QStringLiteral("update tbcssz set ysfs = '不抹零'"));
  }

  // A cart line of goods 101 (stock 20) at the typed price, discount 100.
  void LineAt(frm_qiantai* t, const QString& price) {
    GoodsEnter(t, QStringLiteral("101"));
    const int r = t->VSFlexGrid1->Rows() - 1;
    ASSERT_TRUE(t->VSFlexGrid1->EditCell(r, C::ColPrice, price));
    ASSERT_TRUE(t->VSFlexGrid1->EditCell(r, C::ColDiscount, QStringLiteral("100")));
  }
};

TEST_F(CentAmountsTest, AMemberSaleBooksTheCentAmountAndItsVoidGivesItBack) {
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("A001"));
  LineAt(t, QStringLiteral("10.005"));
  EXPECT_EQ(t->VSFlexGrid1->TextMatrix(1, C::ColAmount), QStringLiteral("10.01"));
  QStringList shown;
  Checkout(t, [&](frm_js* js) {
    shown = {js->Tex_zhze->Text(), js->Tex_czk->Text()};
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(shown, (QStringList{"10.01", "10.01"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"ye", "xfze"}), (QStringList{"189.99", "10.01"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf", "xfqk"}),
            (QStringList{"10.01", "0", "0"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select je from tbxmxsmx")).text(QStringLiteral("je")),
            QStringLiteral("10.01"));
  const QStringList p = printedTexts();
  const int card = int(p.indexOf(QStringLiteral("卡消费：")));
  ASSERT_GE(card, 0);
  EXPECT_EQ(p[card + 1], QStringLiteral("10.01"));
  EXPECT_EQ(p[int(p.indexOf(QStringLiteral("余额："))) + 1], QStringLiteral("189.99"));
  const int rows = int(p.indexOf(QStringLiteral("金额")));
  ASSERT_GE(rows, 0);
  EXPECT_EQ(p.mid(rows + 1, 3), (QStringList{"机油", "1", "10.01"}));

  // The void through the member bill list gives back exactly what the sale took.
  auto* list = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
  ASSERT_EQ(list->VSFlexGrid1->Rows(), 2);
  list->VSFlexGrid1->ClickCell(1, 1);
  Click(list->Com_zfcyw);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"ye", "xfze"}), (QStringList{"200", "0"}));
}

// The parts are booked to the cent, so they must add up to the total to the
// cent: two halves of a cent each round up and no longer match.
TEST_F(CentAmountsTest, TheSplitAddsUpToTheTotalInCents) {
  struct Case {
    const char* what;
    const char* card;
    const char* cash;
    bool posted;
    QStringList boxes;  // 储值卡, 现金 after 确定
    const char* ye;
  };
  const Case cases[] = {
      {"halves of a cent", "5.005", "5.005", false, {"5.01", "5.01"}, "200"},
      {"one part rounded down", "5.004", "5.006", true, {"5", "5.01"}, "195"},
  };
  frm_qiantai* t = OpenTill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    t->ClearTill();
    CardEnter(t, QStringLiteral("A001"));
    LineAt(t, QStringLiteral("10.005"));
    QStringList boxes;
    Checkout(t, [&](frm_js* js) {
      Type(js->Tex_czk, QString::fromUtf8(c.card));
      Type(js->Tex_xj, QString::fromUtf8(c.cash));
      Type(js->Tex_mm, QStringLiteral("123"));
      Click(js->Com_qd);
      boxes = {js->Tex_czk->Text(), js->Tex_xj->Text()};
      if (js->IsLoaded() && !c.posted) Click(js->Com_qx);
    });
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(boxTexts().contains(QStringLiteral("折后金额与支付金额不符")), !c.posted);
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")), c.posted ? 1 : 0);
    EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QString::fromUtf8(c.ye));
    if (c.posted)
      EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf"}),
                (QStringList{"5", "5.01"}));
  }
}

TEST_F(CentAmountsTest, AWalkInSaleBooksTheCentAmount) {
  frm_qiantai* t = OpenTill();
  LineAt(t, QStringLiteral("10.005"));
  Checkout(t, [&](frm_js* js) { Click(js->Com_qd); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")),
            QStringLiteral("10.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select je from tbxmxsmx")).text(QStringLiteral("je")),
            QStringLiteral("10.01"));
  const QStringList p = printedTexts();
  EXPECT_EQ(p[int(p.indexOf(QStringLiteral("现金消费："))) + 1], QStringLiteral("10.01"));
}

// Cash 100.005 and card 33.335 at the level's 1.5 % rebate: 100.01 and
// 33.34 are booked, the rebate of 133.35 is 2.00, the balance goes from 300
// to 300 − 33.34 + 2 = 268.66, and the bill, the line, the box and the
// receipt carry the same amounts.
TEST_F(CentAmountsTest, AQuickFuelSaleBooksTheCentAmounts) {
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("100.005"));
  Type(q->Tex_hk, QStringLiteral("33.335"));
  QStringList box;
  script.modalHandlers.push_back({QStringLiteral("frm_xsxfxx"), [&](plat::Form* f) {
                                    auto* b = static_cast<frm_xsxfxx*>(f);
                                    box = {b->Lab_bcxf->Caption(), b->Lab_yhzc->Caption(), b->Lab_zxye->Caption()};
                                    Click(b->Com_qd);
                                  }});
  F5(q->Tex_hk);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(box, (QStringList{"133.35", "2", "268.66"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("B002")), {"ye", "xfze"}), (QStringList{"268.66", "633.35"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")), {"hkje", "xjsf", "zcje"}),
            (QStringList{"33.34", "100.01", "2"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"je", "sl"}),
            (QStringList{"133.35", "19.61"}));
  for (const auto& [caption, value] : QList<std::pair<QString, QString>>{
           {"现金:", "100.01"}, {"划卡:", "33.34"}, {"金额:", "133.35"}, {"余额:", "268.66"}})
    EXPECT_EQ(printedAfter(caption), value) << caption.toStdString();
}

}  // namespace
