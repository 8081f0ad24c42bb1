// Figures an older program or a foreign tool left as no sound number (an
// infinity, a NaN kept as text, 1e13 or more) at the tills: the price,
// reference price, discount or points rate a sale would go by is named as
// it is read and never booked as the 0 it reads as. 快速收银 leaves the box
// empty and 结账 refuses naming it until the operator types a price or the
// points; 前台收银 adds no goods priced by it (nor by a member's discount
// stored as none at all), and its settlement refuses points worked out by
// it until the operator types them.
#include <functional>

#include "quick_fixture.h"
#include "sales/frm_xsxfxx.h"
#include "sales/frm_xzsp.h"

using namespace testenv;
using namespace salestest;

namespace {

class UnsoundFiguresTest : public QuickTest {
protected:
  // The station written by `put` again, no sale booked, then `stored` run
  // (statements separated by ";").
  static void Restore(const char* stored, void (*put)()) {
    for (const char* table : {"tbyhcx", "tblev", "tbhuiyuan", "tbspmc", "tbyuangong", "tbhyxf", "tbxmxsmx", "tbjfmx"})
      DbConnection().execute(QStringLiteral("delete from ") + QLatin1String(table));
    put();
    for (const QString& statement : QString::fromUtf8(stored).split(QLatin1Char(';')))
      DbConnection().execute(statement.trimmed());
  }
};

// 快速收银: B002 (油卡, discount 95, 2 points a yuan) by card with its
// password, fuel 0092 (7.2, the level's fuel price 6.8), 68 from the card.
TEST_F(UnsoundFiguresTest, TheQuickTillNamesAFigureItCannotBookAndRefusesUntilOneIsTyped) {
  struct Case {
    const char* name;
    const char* stored;      // the statement that leaves the figure
    QStringList shown;       // messages up to the amount typed
    QString price;           // Tex_dj, then
    QString points;          // Tex_bcjf, then
    QString refusal;         // 结账's message
    plat::TextBox* frm_kuaixiao::* typed;  // the box the operator then types into
    QString text;            // what is typed there
    QStringList booked;      // QuickBooked() after 结账 again; empty: refused again
  };
  const Case cases[] = {
      {"the level's fuel price", "update tbyhcx set hyj = 9e999",
       {QStringLiteral("存储的会员价（inf）不是有效数字，未载入")}, "", "136",
       QStringLiteral("存储的会员价（inf）不是有效数字，不能结账"), &frm_kuaixiao::Tex_dj, "6.8",
       {"92#汽油", "7.2", "10", "68", "136"}},
      {"the goods' uniform member price", "update tblev set ahyj = 1; update tbspmc set hyj = 1e13",
       {QStringLiteral("存储的统一会员价（10000000000000）超出范围，未载入")}, "", "136",
       QStringLiteral("存储的统一会员价（10000000000000）超出范围，不能结账"), &frm_kuaixiao::Tex_dj, "6.8",
       {"92#汽油", "7.2", "10", "68", "136"}},
      {"the reference price the price is worked out from",
       "delete from tbyhcx; update tbspmc set cksj = 'NaN'",
       {QStringLiteral("存储的参考售价（NaN）不是有效数字，未载入")}, "", "136",
       QStringLiteral("存储的参考售价（NaN）不是有效数字，不能结账"), &frm_kuaixiao::Tex_dj, "6.8",
       {}},  // the line books the reference price too
      {"the member's discount the price is worked out from",
       "delete from tbyhcx; update tbhuiyuan set zk = -9e999",
       {QStringLiteral("存储的折扣（-inf）不是有效数字，未载入")}, "", "136",
       QStringLiteral("存储的折扣（-inf）不是有效数字，不能结账"), &frm_kuaixiao::Tex_dj, "6.8",
       {}},  // the line books the discount too
      {"the level's points rate", "update tblev set jljf = 9e999",
       {QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，未载入"),
        QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，未载入")},  // at "6" and at "68"
       "6.8", "", QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，不能结账"), &frm_kuaixiao::Tex_bcjf,
       "5", {"92#汽油", "7.2", "10", "68", "5"}},
      {"the goods' points rate",
       "update tbcssz set jffs = '按商品积分率'; update tbspmc set jfl = 'inf', jffs = '按金额'",
       {QStringLiteral("存储的积分率（inf）不是有效数字，未载入"), QStringLiteral("存储的积分率（inf）不是有效数字，未载入")},
       "6.8", "", QStringLiteral("存储的积分率（inf）不是有效数字，不能结账"), &frm_kuaixiao::Tex_bcjf, "5",
       {"92#汽油", "7.2", "10", "68", "5"}},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(c.stored, PutQuickStation);
    Activate(q);
    q->ClearSale();
    script.clear();
    ReadyB002(q);
    Type(q->Tex_hk, QStringLiteral("68"));
    EXPECT_EQ(boxTexts(), c.shown);
    EXPECT_EQ((QStringList{q->Tex_dj->Text(), q->Tex_ss->Text(), q->Tex_bcjf->Text()}),
              (QStringList{c.price, c.price.isEmpty() ? QString() : QStringLiteral("10"), c.points}));

    script.clear();
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
    Click(q->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{c.refusal});
    EXPECT_EQ(QuickBooked(), QStringList());

    // A figure the operator types stands.
    script.clear();
    Type(q->*c.typed, c.text);
    Click(q->Com_qd);
    Pump();
    EXPECT_EQ(QuickBooked(), c.booked);
    if (c.booked.isEmpty()) EXPECT_EQ(boxTexts(), QStringList{c.refusal});
    script.modalHandlers.clear();
  }
}

// 前台收银: the cart takes no goods priced by a figure that cannot be
// booked, typed by code or chosen in the goods picker; the walk-in pays
// 参考售价, member A001 (金卡, discount 88) 统一会员价 when the level buys at
// member prices, else 参考售价 at the discount.
TEST_F(UnsoundFiguresTest, TheFrontDeskTillAddsNoGoodsPricedByAFigureItCannotBook) {
  struct Case {
    const char* name;
    const char* stored;
    const char* member;  // looked up first; empty: a walk-in
    bool picked;         // chosen in the goods picker, else typed by code
    QStringList shown;
  };
  const Case cases[] = {
      {"a walk-in at the reference price", "update tbspmc set cksj = 9e999 where spbm = '101'", "", false,
       {QStringLiteral("存储的参考售价（inf）不是有效数字，不能销售")}},
      {"a walk-in at the reference price, picked", "update tbspmc set cksj = 9e999 where spbm = '101'", "", true,
       {QStringLiteral("存储的参考售价（inf）不是有效数字，不能销售")}},
      {"a member at the uniform member price",
       "update tblev set ahyj = 1 where jnmc = '金卡'; update tbspmc set hyj = 'NaN' where spbm = '101'", "A001",
       false, {QStringLiteral("存储的统一会员价（NaN）不是有效数字，不能销售")}},
      {"a member at the uniform member price, picked",
       "update tblev set ahyj = 1 where jnmc = '金卡'; update tbspmc set hyj = 'NaN' where spbm = '101'", "A001",
       true, {QStringLiteral("存储的统一会员价（NaN）不是有效数字，不能销售")}},
      {"a member at a discount", "update tbhuiyuan set zk = 1e13 where kh = 'A001'", "A001", false,
       {QStringLiteral("存储的折扣（10000000000000）超出范围，未载入"),
        QStringLiteral("存储的折扣（10000000000000）超出范围，不能销售")}},
      {"a member at a discount, picked", "update tbhuiyuan set zk = 1e13 where kh = 'A001'", "A001", true,
       {QStringLiteral("存储的折扣（10000000000000）超出范围，未载入"),
        QStringLiteral("存储的折扣（10000000000000）超出范围，不能销售")}},
  };
  frm_qiantai* t = OpenTill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(c.stored, PutExampleStation);
    Activate(t);
    t->ClearTill();
    script.clear();
    if (*c.member) CardEnter(t, QString::fromLatin1(c.member));
    if (c.picked) {
      auto* p = plat::Get<frm_xzsp>();
      p->Show();
      p->VSFlexGrid1->ClickCell(1, 2);  // 101 机油
      Click(p->Com_jxtj);
      p->Unload();
      Pump();
    } else {
      GoodsEnter(t, QStringLiteral("101"));
    }
    EXPECT_EQ(boxTexts(), c.shown);
    EXPECT_EQ(t->VSFlexGrid1->Rows(), 1);
  }
}

// 前台收银: a member whose stored 折扣 is none at all (Null, an empty text,
// blanks, a text that is no number: each read as 0) is named as the till
// reads the card, and no goods is sold at it, typed by code or picked: it
// sold 机油 at discount 0 for 0. Goods that are never discounted, and every
// goods at a level that buys at member prices, do not go by it: they are
// added and booked as ever.
TEST_F(UnsoundFiguresTest, TheFrontDeskTillSellsNothingAtAMemberDiscountStoredAsNone) {
  struct Case {
    const char* stored;  // A001's zk
    const char* named;   // as the refusal names it
  };
  const Case cases[] = {{"null", "空"}, {"''", "空"}, {"'  '", "空"}, {"'abc'", "abc"}};
  frm_qiantai* t = OpenTill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Restore("update tbspmc set hyj = 8.8 where spbm = '101'", PutExampleStation);
    PutRow(QStringLiteral("tbspmc"),
           {{"spbm", "301"}, {"spmc", QStringLiteral("玻璃水")}, {"cksj", 20}, {"yxdz", 1}, {"cykcsl", 0}});
    conn().execute(QStringLiteral("update tbhuiyuan set zk = %1 where kh = 'A001'").arg(QLatin1String(c.stored)));
    const QString figure = QStringLiteral("存储的折扣（%1）不是有效数字，").arg(QString::fromUtf8(c.named));
    Activate(t);
    t->ClearTill();
    script.clear();
    CardEnter(t, QStringLiteral("A001"));
    EXPECT_EQ(boxTexts(), QStringList{figure + QStringLiteral("未载入")});
    EXPECT_EQ(t->Tex_zk->Text(), QString());

    // 机油 (row 1 of the picker) goes by the discount; 玻璃水 (row 3) does not.
    auto pick = [](int row) {
      auto* p = plat::Get<frm_xzsp>();
      p->Show();
      p->VSFlexGrid1->ClickCell(row, 2);
      Click(p->Com_jxtj);
      p->Unload();
      Pump();
    };
    script.clear();
    GoodsEnter(t, QStringLiteral("101"));
    pick(1);
    EXPECT_EQ(boxTexts(), (QStringList{figure + QStringLiteral("不能销售"), figure + QStringLiteral("不能销售")}));
    EXPECT_EQ(t->VSFlexGrid1->Rows(), 1);
    GoodsEnter(t, QStringLiteral("301"));
    pick(3);
    conn().execute(QStringLiteral("update tblev set ahyj = 1 where jnmc = '金卡'"));
    GoodsEnter(t, QStringLiteral("101"));
    EXPECT_EQ(boxTexts(), (QStringList{figure + QStringLiteral("不能销售"), figure + QStringLiteral("不能销售")}));
    ASSERT_EQ(t->VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(Line(t, 1), (QStringList{"301", "玻璃水", "1", "20", "100", "20"}));
    EXPECT_EQ(Line(t, 2), Line(t, 1));
    EXPECT_EQ(Line(t, 3), (QStringList{"101", "机油", "1", "8.8", "100", "8.8"}));

    script.clear();
    Checkout(t, [](frm_js* js) {
      Type(js->Tex_mm, QStringLiteral("123"));
      Click(js->Com_qd);
    });
    QStringList booked;
    for (const db::Row& r : DbConnection().query(QStringLiteral("select * from tbxmxsmx order by rowid")))
      booked << Texts(r, {"xfxm", "sl", "yj", "zk", "je"}).join(QLatin1Char('|'));
    EXPECT_EQ(booked, (QStringList{"玻璃水|1|20|100|20", "玻璃水|1|20|100|20", "机油|1|8.8|100|8.8"}));
    EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("151.2"));
  }
}

// 前台收银: A001 with a 机油 (8.71 at the discount), the level's points rate
// stored as inf: 结算 names it and opens the settlement without points,
// which refuses until the operator types them.
TEST_F(UnsoundFiguresTest, TheSettlementRefusesPointsWorkedOutByAFigureItCannotBook) {
  conn().execute(QStringLiteral("update tblev set jljf = 9e999 where jnmc = '金卡'"));
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  script.clear();
  QString points;
  QStringList atFirst;
  Checkout(t, [&](frm_js* js) {
    points = js->Tex_zsjf->Text();
    atFirst = boxTexts();
    script.boxes.clear();
    Type(js->Tex_mm, QStringLiteral("123"));
    Click(js->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，不能结算")});
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
    Type(js->Tex_zsjf, QStringLiteral("3"));
    Click(js->Com_qd);
  });
  EXPECT_EQ(atFirst, QStringList{QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，未载入")});
  EXPECT_EQ(points, QString());
  EXPECT_EQ(Texts(DbConnection().queryOne(QStringLiteral("select * from tbhyxf")), {"kh", "jf"}),
            (QStringList{"A001", "3"}));
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("jf")), QStringLiteral("13"));
}

}  // namespace
