// The goods item a clock is sold as: 开始计时 refuses while the timing
// standard names none or a text no goods bears, and a clock a file already
// holds without one, or with one no goods bears, settles with the goods the
// standard names by the time it is settled.
#include "frame/frm_main.h"
#include "goods/frm_spsz.h"
#include "timed/frm_jsbzsz.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QString kNoItem = QStringLiteral("计时项目未设置,请在计时标准设置中选择计时消费对应项目");
QString NotGoods(const QString& item) {
  return QStringLiteral("计时项目（%1）不是商品名称,请在计时标准设置中选择计时消费对应项目").arg(item);
}

class ClockItemTest : public TimedTest {
protected:
  // 计时标准设置 saved with the item typed into 计时消费对应项目 (emptied
  // first), or, with `pick`, the item chosen from its list.
  void SaveStandardItem(const QString& typed, bool pick = false) {
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_jsbzsz")));
    auto* w = plat::Find<frm_jsbzsz>();
    ASSERT_NE(w, nullptr);
    Type(w->Combo1, QString());
    if (pick)
      w->Combo1->Pick(w->Combo1->findText(typed));
    else if (!typed.isEmpty())
      TypeKeys(w->Combo1, typed);
    script.boxes.clear();
    Click(w->Com_bc);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
    EXPECT_EQ(conn().queryOne(QStringLiteral("select dyxm from tbjsbz")).text(QStringLiteral("dyxm")), typed);
  }
  // The goods deleted through 商品设置's 删除 (both questions answered yes).
  void DeleteGoods(const QString& name) {
    auto* list = static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz")));
    ASSERT_NE(list, nullptr);
    plat::Grid* g = list->VSFlexGrid1;
    int row = -1;
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, frm_spsz::ColName) == name) row = r;
    ASSERT_GT(row, 0);
    g->ClickCell(row, frm_spsz::ColName);
    script.boxes.clear();
    Click(list->Com_scsp);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("为保持数据统一,请谨慎删除"), QStringLiteral("确认删除吗?")}));
    EXPECT_EQ(Count(QStringLiteral("tbspmc where spmc = '%1'").arg(name)), 0);
    list->Unload();
  }
  // A second timed goods beside 包厢计时.
  static void PutPool() {
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "302"}, {"spmc", QStringLiteral("台球")}, {"splb", QStringLiteral("娱乐")}});
  }
};

// 开始计时 refuses while the standard names no item, and, naming it, while
// its item is a text no goods bears (typed by hand, with a blank more than
// the goods' name, or the goods it named deleted since), which the standard
// saves as typed. No clock is written and 卡号 keeps what was typed; once
// the standard names a goods the same start runs the clock with it.
TEST_F(ClockItemTest, StartIsRefusedWhileTheStandardsItemIsNoGoodsName) {
  PutPool();
  struct Case {
    const char* what;
    std::function<void()> standard;
    QString message;
  };
  const Case cases[] = {
      {"saved with 计时消费对应项目 empty", [&] { SaveStandardItem(QString()); }, kNoItem},
      {"saved with blanks typed into it", [&] { SaveStandardItem(QStringLiteral("  ")); }, kNoItem},
      {"an item an older program left Null", [&] { conn().execute(QStringLiteral("update tbjsbz set dyxm = null")); },
       kNoItem},
      {"typed by hand", [&] { SaveStandardItem(QStringLiteral("包厢")); }, NotGoods(QStringLiteral("包厢"))},
      {"a blank after the goods' name", [&] { SaveStandardItem(QStringLiteral("包厢计时 ")); },
       NotGoods(QStringLiteral("包厢计时 "))},
      {"the goods it named deleted since",
       [&] {
         SaveStandardItem(QStringLiteral("台球"), true);
         DeleteGoods(QStringLiteral("台球"));
       },
       NotGoods(QStringLiteral("台球"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.standard();
    frm_jsxf* w = ReopenClocks();
    script.boxes.clear();
    Start(w, QStringLiteral("张先生"));
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
    EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w->Tex_kh->Text(), QStringLiteral("张先生"));  // kept for the start once the item is set
  }

  // A goods chosen and saved: the same start runs the clock with it.
  SaveStandardItem(QStringLiteral("包厢计时"), true);
  frm_jsxf* w = plat::Find<frm_jsxf>();
  script.boxes.clear();
  Click(w->Command1);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, frm_jsxf::ColItem), QStringLiteral("包厢计时"));
  EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = '张先生' and xfxm = '包厢计时'")), 1);
}

// A clock whose own item is no goods name: one an earlier program started
// while the standard named no item (Null, empty, blanks), one started before
// its goods was deleted, one an older program started with an item typed by
// hand. 结算 shows the item the standard names; while that is no goods name
// either, 确定 says "计时项目未设置,请核实" and the clock stays, nothing
// written; once the standard names a goods again, the clock settles as that
// goods, for a walk-in customer and for a member alike.
TEST_F(ClockItemTest, AClockWhoseItemIsNoGoodsNameSettlesAsTheGoodsTheStandardNamesByThen) {
  // A clock an older program left with item `copied` while the standard
  // named `standard`.
  const auto olderClock = [&](const QString& customer, const QVariant& copied, const QVariant& standard) {
    return [=, this] {
      conn().execute(QStringLiteral("update tbjsbz set dyxm = ?"), {standard});
      ClockRow clock{customer, 30};
      clock.xfxm = copied;
      PutClock(clock);
    };
  };
  struct Case {
    const char* what;
    QString customer;
    std::function<void()> history;  // leaves the clock running
    QString shown;                  // the item 结算 shows before the standard is mended
    bool member;
  };
  const Case cases[] = {
      {"walk-in, item Null", QStringLiteral("张先生"), olderClock(QStringLiteral("张先生"), QVariant(), QVariant()),
       QString(), false},
      {"walk-in, item empty", QStringLiteral("李先生"), olderClock(QStringLiteral("李先生"), QString(), QVariant()),
       QString(), false},
      {"member by card, item blanks", QStringLiteral("M100"),
       olderClock(QStringLiteral("M100"), QStringLiteral("  "), QVariant()), QString(), true},
      {"walk-in, started with 台球, 台球 deleted since", QStringLiteral("张先生"),
       [&] {
         PutPool();
         SaveStandardItem(QStringLiteral("台球"), true);
         script.boxes.clear();
         Start(ReopenClocks(), QStringLiteral("张先生"));
         EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
         EXPECT_EQ(Count(QStringLiteral("tbjsxf where xfxm = '台球'")), 1);
         DeleteGoods(QStringLiteral("台球"));
       },
       QStringLiteral("台球"), false},
      {"walk-in, a typed item the standard still names", QStringLiteral("李先生"),
       olderClock(QStringLiteral("李先生"), QStringLiteral("包厢"), QStringLiteral("包厢")), QStringLiteral("包厢"),
       false},
      {"member by card, a typed item, the standard naming none", QStringLiteral("M100"),
       olderClock(QStringLiteral("M100"), QStringLiteral("包厢"), QString()), QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"tbjsxf", "tbskxf", "tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    c.history();
    frm_jsxf* w = ReopenClocks();
    ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);

    script.boxes.clear();
    SettleRow(w, 1, [&](frm_jsjs* js) {
      EXPECT_EQ(js->Tex_xfxm->Text(), c.shown);
      if (c.member) Click(js->Check1);
      Click(js->Com_qd);
      EXPECT_NE(plat::Find<frm_jsjs>(), nullptr);
      Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("计时项目未设置,请核实")});
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 0);

    SaveStandardItem(QStringLiteral("包厢计时"), true);
    script.boxes.clear();
    SettleRow(w, 1, [&](frm_jsjs* js) {
      EXPECT_EQ(js->Tex_xfxm->Text(), QStringLiteral("包厢计时"));
      if (c.member) Click(js->Check1);
      Click(js->Com_qd);
    });
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("结算成功")});
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
    const db::Row bill = conn().queryOne(c.member ? QStringLiteral("select * from tbhyxf")
                                                  : QStringLiteral("select * from tbskxf"));
    EXPECT_EQ(bill.text(c.member ? QStringLiteral("hkje") : QStringLiteral("xjsf")), QStringLiteral("10"));
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"xfh", "xm", "xfxm", "xmlb", "je"}),
              (QStringList{bill.text(QStringLiteral("xfh")), c.member ? QStringLiteral("会员乙") : c.customer,
                           QStringLiteral("包厢计时"), QStringLiteral("娱乐"), QStringLiteral("10")}));
    EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  }
}

}  // namespace
