// A bill taken back as the station does it, through the real windows: the
// sale made by its own till (前台收银, 快速收银, 次卡专用, 计时结算, 开台结算),
// every line restored in 此单消费项目, then 作废此业务 in the bill list. The
// card's balance, points, sales credit, total spent and remaining uses and
// the goods' stock end as they were before the sale.
#include <functional>

#include "accounts/frm_bkqfbj.h"
#include "accounts/frm_chongzhi.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_xsxfxx.h"
#include "sales/frm_xxts.h"
#include "sales/quick_fixture.h"
#include "statistics/frm_dyxfxm.h"
#include "statistics/frm_hyxfmx.h"
#include "statistics/frm_skxfmx.h"
#include "timed/opentable_fixture.h"
#include "timed/timed_fixture.h"

using namespace testenv;

namespace {

// The figures a sale moves on card `kh` and the stock of the goods named,
// each as the number stored (Null read as 0).
QStringList Figures(const QString& kh, const QStringList& goods) {
  const db::Row m =
      DbConnection().queryOne(QStringLiteral("select ye, jf, xfqk, xfze, sycs from tbhuiyuan where kh = ?"), {kh});
  QStringList out;
  for (const char* c : {"ye", "jf", "xfqk", "xfze", "sycs"})
    out << QStringLiteral("%1 %2").arg(QLatin1String(c)).arg(m.num(QLatin1String(c)));
  for (const QString& g : goods)
    out << QStringLiteral("%1 %2").arg(g).arg(
               DbConnection().queryOne(QStringLiteral("select kcl from tbspmc where spmc = ?"), {g}).num(
                   QStringLiteral("kcl")));
  return out;
}

// Takes back the last bill of card `kh` (the last walk-in bill when `kh`
// is empty) as the README tells: in the bill list (会员消费明细, or
// 散客消费明细 for a walk-in bill) a double click opens 此单消费项目, where
// one line is chosen and 还原数量/库存 answered 是 (the window closes; the
// next line takes another double click); then the bill's row is chosen and
// 作废此业务 answered 是.
template <class Station>
class TakenBack : public Station {
protected:
  void TakeBack(const QString& kh) {
    const bool walkIn = kh.isEmpty();
    const QString xfh =
        walkIn ? DbConnection().queryOne(QStringLiteral("select max(xfh) as n from tbskxf")).text(QStringLiteral("n"))
               : DbConnection()
                     .queryOne(QStringLiteral("select max(xfh) as n from tbhyxf where kh = ?"), {kh})
                     .text(QStringLiteral("n"));
    ASSERT_FALSE(xfh.isEmpty());
    const QString listName = walkIn ? QStringLiteral("frm_skxfmx") : QStringLiteral("frm_hyxfmx");
    if (plat::Form* open = plat::forms::find(listName)) open->Unload();
    Pump();
    plat::Form* list = Open(listName);
    auto* grid = list->findChild<plat::Grid*>(QStringLiteral("VSFlexGrid1"));
    int row = -1;
    for (int r = 1; r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, 1) == xfh) row = r;
    ASSERT_GT(row, 0) << "bill " << xfh.toStdString() << " not listed";

    this->script.boxes.clear();
    int lines = 0;
    for (int line = 1;; ++line) {
      bool restored = false;
      this->script.modalHandlers.push_back({QStringLiteral("frm_dyxfxm"), [&](plat::Form* f) {
                                              auto* d = static_cast<frm_dyxfxm*>(f);
                                              lines = d->VSFlexGrid1->Rows() - 1;
                                              if (line <= lines) {
                                                d->VSFlexGrid1->ClickCell(line, 1);
                                                Click(d->Command2);
                                                restored = !d->IsLoaded();
                                              }
                                              if (d->IsLoaded()) d->Unload();
                                            }});
      grid->DoubleClickCell(row, 1);
      Pump();
      this->script.modalHandlers.clear();
      if (line > lines) break;
      ASSERT_TRUE(restored) << "line " << line;
    }
    EXPECT_GT(lines, 0);
    grid->ClickCell(row, 1);
    Click(list->findChild<plat::CommandButton*>(QStringLiteral("Com_zfcyw")));
    Pump();
    // Only the questions: no refusal, no failure.
    QStringList asked(lines, QStringLiteral("确认还原数量吗?"));
    asked << (walkIn ? QStringLiteral("确认删除吗,是否已经还原了数量") : QStringLiteral("确认删除吗,是否已经还原了数量?"));
    EXPECT_EQ(this->boxTexts(), asked);
    EXPECT_EQ(DbConnection()
                  .queryOne(walkIn ? QStringLiteral("select count(*) as n from tbskxf where xfh = ?")
                                   : QStringLiteral("select count(*) as n from tbhyxf where xfh = ?"),
                            {xfh.toLongLong()})
                  .num(QStringLiteral("n")),
              0);
  }
};

// ------------------------------------------------------------------ the tills

// The till station with the quick till's (salestest::QuickTest), two count
// card levels and their members, a front-desk card of unlimited uses, and
// the operator 张三 signed in with every right.
class TillBillTakenBack : public TakenBack<salestest::QuickTest> {
protected:
  void SetUp() override {
    TakenBack<salestest::QuickTest>::SetUp();
    PutRow(QStringLiteral("tblev"), {{"jbbm", "10"}, {"jnmc", QStringLiteral("洗车卡")}, {"dyxm", QStringLiteral("洗车")}});
    PutRow(QStringLiteral("tblev"), {{"jbbm", "11"},
                                     {"jnmc", QStringLiteral("不限卡")},
                                     {"dyxm", QStringLiteral("洗车")},
                                     {"bxcs", 1}});
    for (const auto& [kh, level] : {std::pair{"K1", "洗车卡"}, std::pair{"K2", "不限卡"}})
      PutRow(QStringLiteral("tbhuiyuan"), {{"kh", kh},
                                           {"xm", QStringLiteral("次卡") + QLatin1String(kh)},
                                           {"hyjb", QString::fromUtf8(level)},
                                           {"ye", 50},
                                           {"jf", 10},
                                           {"sycs", 5},
                                           {"xfze", 80},
                                           {"xfcs", 12},
                                           {"xfqk", 0}});
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "A002"},
                                         {"xm", QStringLiteral("会员乙")},
                                         {"hyjb", QStringLiteral("金卡")},
                                         {"zk", 100},
                                         {"ye", 100},
                                         {"jf", 0},
                                         {"sycs", 2},
                                         {"bxcs", 1},
                                         {"xfze", 300},
                                         {"xfcs", 0},
                                         {"xfqk", 0},
                                         {"qk", 0},
                                         {"mm", "9"}});
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }

  // 前台收银: the card looked up, the goods entered (a code, or a code and
  // its quantity), 结算 with the payment typed and the password; the box
  // after the sale is confirmed.
  void FrontDesk(const QString& kh, const QList<std::pair<QString, QString>>& goods,
                 const QList<std::pair<const char*, QString>>& payment, const QString& mm) {
    auto* t = plat::Get<frm_qiantai>();
    t->Show();
    CardEnter(t, kh);
    for (const auto& [code, qty] : goods) {
      GoodsEnter(t, code);
      if (!qty.isEmpty()) ASSERT_TRUE(t->VSFlexGrid1->EditCell(t->VSFlexGrid1->Rows() - 1, frm_qiantai::ColQty, qty));
    }
    Checkout(t, [&](frm_js* js) {
      for (const auto& [box, text] : payment) Type(js->findChild<plat::TextBox*>(QLatin1String(box)), text);
      Type(js->Tex_mm, mm);
      Click(js->Com_qd);
    });
  }

  // 快速收银: B002 with its password and fuel 0092, the amounts typed, F5;
  // the quick-sale box is confirmed.
  void Quick(const QString& cash, const QString& card, const QString& owed) {
    auto* q = plat::Get<frm_kuaixiao>();
    q->Show();
    ReadyB002(q);
    Type(q->Tex_xj, cash);
    Type(q->Tex_hk, card);
    Type(q->Tex_qfje, owed);
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
    F5(q->Tex_hk);
    Pump();
  }

  // 次卡专用: one swipe of the card; the result box is confirmed.
  void Swipe(const QString& kh) {
    auto* w = plat::Get<frm_ckzy>();
    w->Show();
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xxts"), [](plat::Form* f) { Click(static_cast<frm_xxts*>(f)->Com_qd); }});
    Type(w->Tex_ckzy, kh);
    PressEnter(w->Tex_ckzy);
    Pump();
  }

  // 消费欠费补交: the card's whole sales credit paid in cash.
  void PayOffSalesCredit(const QString& kh, const QString& amount) {
    auto* w = static_cast<PayoffWindow*>(Open(QStringLiteral("frm_xfqfbj")));
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
    Type(w->Tex_bjje, amount);
    Click(w->Com_qrbj);
    Pump();
  }
};

TEST_F(TillBillTakenBack, EveryFigureEndsAsBeforeTheSale) {
  struct Case {
    const char* name;
    QString kh;
    QStringList goods;  // whose stock the sale may move
    std::function<void()> sell;
    std::function<void()> meanwhile;  // between the sale and its taking back
  };
  const std::vector<Case> cases = {
      // 17 = 10 from the card, 5 cash, 2 owing, and one use; the 2 paid off.
      {"前台收银, credit paid off since",
       QStringLiteral("A001"),
       {QStringLiteral("机油"), QStringLiteral("洗车")},
       [&] {
         FrontDesk(QStringLiteral("A001"), {{"101", "2"}, {"201", ""}},
                   {{"Tex_czk", "10"}, {"Tex_xj", "5"}, {"Tex_qf", "2"}}, QStringLiteral("123"));
       },
       [&] { PayOffSalesCredit(QStringLiteral("A001"), QStringLiteral("2")); }},
      {"前台收银, credit still owed",
       QStringLiteral("A001"),
       {QStringLiteral("机油")},
       [&] {
         FrontDesk(QStringLiteral("A001"), {{"101", "2"}}, {{"Tex_czk", "10"}, {"Tex_xj", "5"}, {"Tex_qf", "2"}},
                   QStringLiteral("123"));
       },
       {}},
      // A card of unlimited uses: the sale takes none, the void gives none.
      {"前台收银, unlimited uses",
       QStringLiteral("A002"),
       {QStringLiteral("机油")},
       [&] { FrontDesk(QStringLiteral("A002"), {{"101", ""}, {"201", ""}}, {}, QStringLiteral("9")); },
       {}},
      // 136 paid (100 cash, 36 card), 5 owing; a rebate of 2.04 on the card.
      {"快速收银, credit owed",
       QStringLiteral("B002"),
       {QStringLiteral("92#汽油")},
       [&] { Quick(QStringLiteral("100"), QStringLiteral("36"), QStringLiteral("5")); },
       {}},
      {"次卡专用", QStringLiteral("K1"), {QStringLiteral("洗车")}, [&] { Swipe(QStringLiteral("K1")); }, {}},
      {"次卡专用, unlimited level", QStringLiteral("K2"), {QStringLiteral("洗车")}, [&] { Swipe(QStringLiteral("K2")); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList before = Figures(c.kh, c.goods);
    const int bills = salestest::Count(QStringLiteral("tbhyxf"));
    script.boxes.clear();
    c.sell();
    ASSERT_EQ(salestest::Count(QStringLiteral("tbhyxf")), bills + 1) << boxTexts().join(' ').toStdString();
    ASSERT_NE(Figures(c.kh, c.goods), before);
    if (c.meanwhile) c.meanwhile();
    TakeBack(c.kh);
    EXPECT_EQ(Figures(c.kh, c.goods), before);
  }

  // The card owes nothing: 充值 takes it.
  auto* recharge = static_cast<frm_chongzhi*>(Open(QStringLiteral("frm_chongzhi")));
  script.boxes.clear();
  Type(recharge->Tex_kh, QStringLiteral("A001"));
  PressEnter(recharge->Tex_kh);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(recharge->Tex_xm->Text(), QStringLiteral("会员甲"));
}

// ------------------------------------------------------------------ 计时结算

class TimedBillTakenBack : public TakenBack<timedtest::TimedTest> {};

// A timed sale takes nothing from stock (包厢计时 is a stock-tracked goods
// here), so restoring its line gives nothing back to stock.
TEST_F(TimedBillTakenBack, EveryFigureEndsAsBeforeTheSale) {
  for (const bool member : {true, false}) {
    SCOPED_TRACE(member ? "member" : "walk-in");
    const QString customer = member ? QStringLiteral("M100") : QStringLiteral("散客甲");
    const QString kh = member ? customer : QString();
    const QStringList before = Figures(kh, {QStringLiteral("包厢计时")});
    SettleOnly({customer, 125}, [&](frm_jsjs* js) {
      if (member) Click(js->Check1);
      Click(js->Com_qd);
    });
    ASSERT_EQ(lastBox().text, QStringLiteral("结算成功"));
    if (member) ASSERT_NE(Figures(kh, {QStringLiteral("包厢计时")}), before);
    TakeBack(kh);
    EXPECT_EQ(Figures(kh, {QStringLiteral("包厢计时")}), before);
  }
}

// ------------------------------------------------------------------ 开台结算

class TableBillTakenBack : public TakenBack<opentabletest::OpenTableTest> {};

TEST_F(TableBillTakenBack, EveryFigureEndsAsBeforeTheSale) {
  struct Case {
    const char* name;
    QString kh;
    std::function<void(frm_ktjs*)> pay;
  };
  const std::vector<Case> cases = {
      // 42 = 37 from the card and 5 owing, with one of its two uses.
      {"card, credit and a use", QStringLiteral("M200"),
       [](frm_ktjs* js) {
         Type(js->Tex_xfcs, QStringLiteral("1"));
         Type(js->Tex_czk, QStringLiteral("37"));
         Type(js->Tex_qf, QStringLiteral("5"));
         Type(js->Tex_mm, QStringLiteral("abc"));
       }},
      // Unlimited uses ticked: the sale takes none, the void gives none.
      {"unlimited uses", QStringLiteral("M300"),
       [](frm_ktjs* js) {
         Click(js->Check1);
         Type(js->Tex_xfcs, QStringLiteral("5"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opentabletest::PutLine(QStringLiteral("A2"), QStringLiteral("啤酒"), 12.5, 2, 25);
    opentabletest::PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 20);
    DbConnection().execute(QStringLiteral("update tbph set zhuangtai = '正用' where ph = 'A2'"));
    const QStringList before = Figures(c.kh, {QStringLiteral("啤酒"), QStringLiteral("果盘")});
    if (plat::Form* open = plat::forms::find(QStringLiteral("frm_ktxf"))) open->Unload();
    script.boxes.clear();
    Settle(OpenHub(), QStringLiteral("A2"), [&](frm_ktjs* js) {
      Click(js->Option2);
      Type(js->Tex_kh, c.kh);
      PressEnter(js->Tex_kh);
      c.pay(js);
      Click(js->Command1);
    });
    ASSERT_EQ(opentabletest::Count(QStringLiteral("tbhyxf")), 1) << boxTexts().join(' ').toStdString();
    ASSERT_NE(Figures(c.kh, {QStringLiteral("啤酒"), QStringLiteral("果盘")}), before);
    TakeBack(c.kh);
    EXPECT_EQ(Figures(c.kh, {QStringLiteral("啤酒"), QStringLiteral("果盘")}), before);
  }
}

}  // namespace
