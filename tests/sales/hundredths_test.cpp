// Points and quantities with more decimals than hundredths, through the real
// windows: the front-desk sale, the quick fuel sale and the count card book
// each rounded to the hundredth once, and the member's points, the stock,
// the points rows, the bill lines, the receipt and a later restore of the
// line all move by that one figure. Count uses likewise to the tenth: the
// count line, the bill, the remaining uses, the receipt and the restore.
#include "quick_fixture.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_js.h"
#include "sales/frm_qtxxts.h"
#include "sales/frm_xsxfxx.h"
#include "sales/frm_xxts.h"
#include "statistics/frm_dyxfxm.h"
#include "statistics/frm_hyxfmx.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

class HundredthsTest : public QuickTest {
protected:
  // 结算 on the till, `inSettlement` in the settlement window; the box after
  // the sale is confirmed (the receipt prints then).
  void Checkout(frm_qiantai* t, const std::function<void(frm_js*)>& inSettlement) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_js"), [inSettlement](plat::Form* f) { inSettlement(static_cast<frm_js*>(f)); }});
    script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [this](plat::Form* f) {
                                      shownPoints = static_cast<frm_qtxxts*>(f)->Tex_bcjf->Text();
                                      Click(static_cast<frm_qtxxts*>(f)->Com_qd);
                                    }});
    Click(t->Com_js);
    Pump();
  }

  // The member's bill in the member bill list, its lines window, the first
  // line restored (还原, confirmed).
  void RestoreFirstLine() {
    auto* list = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
    ASSERT_EQ(list->VSFlexGrid1->Rows(), 2);
    bool restored = false;
    script.modalHandlers.push_back({QStringLiteral("frm_dyxfxm"), [&restored](plat::Form* f) {
                                      auto* d = static_cast<frm_dyxfxm*>(f);
                                      d->VSFlexGrid1->ClickCell(1, 1);
                                      Click(d->Command2);
                                      restored = true;
                                    }});
    list->VSFlexGrid1->DoubleClickCell(1, 1);
    Pump();
    EXPECT_TRUE(restored);
    list->Unload();
  }

  QStringList PointsRows(const QString& kh) {
    QStringList out;
    for (const db::Row& r :
         conn().query(QStringLiteral("select bcjf from tbjfmx where kh = ? order by rowid"), {kh}))
      out << r.text(QStringLiteral("bcjf"));
    return out;
  }

  QString shownPoints;
};

// Two sales of 1.005 points each: the member's points and the points rows
// add up alike (10 + 1.01 + 1.01), where rounding only the stored sum gave
// 12.02 against rows of 2.01.
TEST_F(HundredthsTest, TwoSalesOfAThousandthOfPointsAddUpToTheirPointsRows) {
  frm_qiantai* t = OpenTill();
  for (int sale = 1; sale <= 2; ++sale) {
    SCOPED_TRACE(sale);
    CardEnter(t, QStringLiteral("A001"));
    GoodsEnter(t, QStringLiteral("201"));
    QString typed;
    Checkout(t, [&](frm_js* js) {
      Type(js->Tex_zsjf, QStringLiteral("1.005"));
      Type(js->Tex_mm, QStringLiteral("123"));
      Click(js->Com_qd);
      typed = js->Tex_zsjf->Text();
    });
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
    EXPECT_EQ(typed, QStringLiteral("1.01"));
    EXPECT_EQ(shownPoints, QStringLiteral("1.01"));
  }
  EXPECT_EQ(PointsRows(QStringLiteral("A001")), (QStringList{"1.01", "1.01"}));
  EXPECT_EQ(Count(QStringLiteral("tbhyxf where jf = 1.01")), 2);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("jf")), QStringLiteral("12.02"));
  // The points printed are the member's, as stored.
  const QStringList p = printedTexts();
  EXPECT_EQ(p[int(p.lastIndexOf(QStringLiteral("积分："))) + 1], QStringLiteral("12.02"));
}

// A quantity of 1.005 typed into the cart is sold as 1.01: the cell, the
// line, the receipt and the stock (20 -> 18.99) carry it, and the restore of
// the line puts the stock back at 20, not 20.01.
TEST_F(HundredthsTest, ATillSaleOfAThousandthAndItsRestoreLeaveTheStockAsItWas) {
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  ASSERT_TRUE(t->VSFlexGrid1->EditCell(1, C::ColQty, QStringLiteral("1.005")));
  EXPECT_EQ(t->VSFlexGrid1->TextMatrix(1, C::ColQty), QStringLiteral("1.01"));
  Checkout(t, [&](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(conn().queryOne(QStringLiteral("select sl from tbxmxsmx")).text(QStringLiteral("sl")),
            QStringLiteral("1.01"));
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("18.99"));
  const QStringList p = printedTexts();
  const int rows = int(p.indexOf(QStringLiteral("金额")));
  ASSERT_GE(rows, 0);
  EXPECT_EQ(p.mid(rows + 1, 2), (QStringList{"机油", "1.01"}));

  RestoreFirstLine();
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("20"));
}

// Cash 2.01 at a price of 2 is 1.005 litres, and at a points rate of 1 per
// litre 1.005 points: both are booked as 1.01. The stock (5000 -> 4998.99),
// the member's litres and points, the line, the points row, the box and the
// receipt carry them, and the restore of the line puts the stock and the
// member's litres back where they were.
TEST_F(HundredthsTest, AQuickFuelSaleOfAThousandthOfALitreAndItsRestore) {
  conn().execute(QStringLiteral("update tbyhcx set hyj = 2"));
  conn().execute(QStringLiteral("update tbcssz set jffs = '按商品积分率'"));
  conn().execute(QStringLiteral("update tbspmc set jfl = 1, jffs = '按升数' where spbm = '0092'"));
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("2.01"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("1.01"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("1.01"));
  QString boxPoints;
  script.modalHandlers.push_back({QStringLiteral("frm_xsxfxx"), [&](plat::Form* f) {
                                    auto* b = static_cast<frm_xsxfxx*>(f);
                                    boxPoints = b->Lab_bcjf->Caption();
                                    Click(b->Com_qd);
                                  }});
  F5(q->Tex_xj);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(boxPoints, QStringLiteral("1.01"));
  EXPECT_EQ(Goods(QStringLiteral("0092")).text(QStringLiteral("kcl")), QStringLiteral("4998.99"));
  EXPECT_EQ(Texts(Member(QStringLiteral("B002")), {"jf", "xfcs"}), (QStringList{"41.01", "121.01"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select sl from tbxmxsmx")).text(QStringLiteral("sl")),
            QStringLiteral("1.01"));
  EXPECT_EQ(PointsRows(QStringLiteral("B002")), QStringList{"1.01"});
  EXPECT_EQ(printedAfter(QStringLiteral("升数:")), QStringLiteral("1.01"));
  EXPECT_EQ(printedAfter(QStringLiteral("本次积分:")), QStringLiteral("1.01"));

  RestoreFirstLine();
  EXPECT_EQ(Goods(QStringLiteral("0092")).text(QStringLiteral("kcl")), QStringLiteral("5000"));
  EXPECT_EQ(Member(QStringLiteral("B002")).text(QStringLiteral("xfcs")), QStringLiteral("120"));
}

// A count-card swipe earns the parameter's points to the hundredth: 1.005
// is booked as 1.01 on the member, in the points row, in the box and on the
// receipt.
TEST_F(HundredthsTest, ACountCardSwipeBooksItsPointsToTheHundredth) {
  conn().execute(QStringLiteral("update tbcssz set ckskjf = 1.005"));
  PutRow(QStringLiteral("tblev"), {{"jbbm", "10"}, {"jnmc", QStringLiteral("洗车卡")}, {"dyxm", QStringLiteral("洗车")}});
  PutRow(QStringLiteral("tbhuiyuan"),
         {{"kh", "K1"}, {"xm", QStringLiteral("次卡")}, {"hyjb", QStringLiteral("洗车卡")}, {"jf", 10}, {"sycs", 5}});
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  auto* w = plat::Get<frm_ckzy>();
  w->Show();
  QString boxPoints;
  script.modalHandlers.push_back({QStringLiteral("frm_xxts"), [&](plat::Form* f) {
                                    auto* b = static_cast<frm_xxts*>(f);
                                    boxPoints = b->Lab_bcjf->Caption();
                                    Click(b->Com_qd);
                                  }});
  Type(w->Tex_ckzy, QStringLiteral("K1"));
  PressEnter(w->Tex_ckzy);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(boxPoints, QStringLiteral("1.01"));
  EXPECT_EQ(Member(QStringLiteral("K1")).text(QStringLiteral("jf")), QStringLiteral("11.01"));
  EXPECT_EQ(PointsRows(QStringLiteral("K1")), QStringList{"1.01"});
  EXPECT_EQ(printedAfter(QStringLiteral("本次积分:")), QStringLiteral("1.01"));
}

// A count line's quantity is the uses it takes, rounded once to the tenth
// where it is typed (1.051 -> 1.1, 1.045 -> 1, not 1.05 then 1.1): the
// cell, the settlement's 划次数, the bill, the line, the remaining uses, the
// consumption total and the receipt carry it, and the restore of the line
// takes that same figure off the consumption total and leaves the remaining
// uses as the sale left them.
TEST_F(HundredthsTest, ACountLineIsBookedInTenthsAndItsRestoreGivesBackWhatItTook) {
  const struct {
    const char* typed;
    const char* booked;
    const char* left;
  } cases[] = {{"1.051", "1.1", "3.9"}, {"1.045", "1", "4"}};
  frm_qiantai* t = OpenTill();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    conn().execute(QStringLiteral("update tbhuiyuan set sycs = 5, xfcs = 0 where kh = 'A001'"));
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    recorder->clear();
    script.clear();
    CardEnter(t, QStringLiteral("A001"));
    GoodsEnter(t, QStringLiteral("201"));  // 洗车, the level's count item
    ASSERT_EQ(t->VSFlexGrid1->CellChecked(1, C::ColCount), plat::Grid::Checked);
    ASSERT_TRUE(t->VSFlexGrid1->EditCell(1, C::ColQty, QString::fromLatin1(c.typed)));
    EXPECT_EQ(t->VSFlexGrid1->TextMatrix(1, C::ColQty), QString::fromLatin1(c.booked));
    QString uses, left;
    script.modalHandlers.push_back({QStringLiteral("frm_js"), [&](plat::Form* f) {
                                      auto* js = static_cast<frm_js*>(f);
                                      uses = js->Tex_xfcs->Text();
                                      Type(js->Tex_mm, QStringLiteral("123"));
                                      Click(js->Com_qd);
                                    }});
    script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [&](plat::Form* f) {
                                      left = static_cast<frm_qtxxts*>(f)->Tex_sycs->Text();
                                      Click(static_cast<frm_qtxxts*>(f)->Com_qd);
                                    }});
    Click(t->Com_js);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
    EXPECT_EQ(uses, QString::fromLatin1(c.booked));
    EXPECT_EQ(left, QString::fromLatin1(c.left));
    EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs"}), (QStringList{c.left, c.booked}));
    EXPECT_EQ(conn().queryOne(QStringLiteral("select xfcs from tbhyxf")).text(QStringLiteral("xfcs")),
              QString::fromLatin1(c.booked));
    EXPECT_EQ(conn().queryOne(QStringLiteral("select sl from tbxmxsmx")).text(QStringLiteral("sl")),
              QString::fromLatin1(c.booked));
    const QStringList p = printedTexts();
    const int rows = int(p.indexOf(QStringLiteral("金额")));
    ASSERT_GE(rows, 0);
    EXPECT_EQ(p.mid(rows + 1, 2), (QStringList{"洗车", c.booked}));
    EXPECT_EQ(p.value(int(p.indexOf(QStringLiteral("划次数："))) + 1), QString::fromLatin1(c.booked));
    EXPECT_EQ(p.value(int(p.indexOf(QStringLiteral("剩余次数："))) + 1), QString::fromLatin1(c.left));

    RestoreFirstLine();
    EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs"}), (QStringList{c.left, "0"}));
  }
}

// The consumption total holds litres to the hundredth beside the uses: a
// count-card use and a front-desk count line add their uses to 12.05 litres
// (13.05, then 14.05) instead of rounding the total to the tenth (13.1).
TEST_F(HundredthsTest, AUseKeepsTheLitresOfTheConsumptionTotal) {
  conn().execute(QStringLiteral("update tbhuiyuan set xfcs = 12.05 where kh = 'A001'"));
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  auto* w = plat::Get<frm_ckzy>();
  w->Show();
  script.modalHandlers.push_back(
      {QStringLiteral("frm_xxts"), [](plat::Form* f) { Click(static_cast<frm_xxts*>(f)->Com_qd); }});
  Type(w->Tex_ckzy, QStringLiteral("A001"));
  PressEnter(w->Tex_ckzy);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs"}), (QStringList{"4", "13.05"}));
  w->Unload();

  frm_qiantai* t = plat::Get<frm_qiantai>();
  t->Show();
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("201"));
  Checkout(t, [](frm_js* js) {
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"sycs", "xfcs"}), (QStringList{"3", "14.05"}));
}

}  // namespace
