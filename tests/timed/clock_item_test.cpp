// The goods item a clock is sold as: 开始计时 refuses while the timing
// standard names none, and a clock a file already holds without one settles
// with the item the standard names by the time it is settled.
#include "frame/frm_main.h"
#include "timed/frm_jsbzsz.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QString kNoItem = QStringLiteral("计时项目未设置,请在计时标准设置中选择计时消费对应项目");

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
};

TEST_F(ClockItemTest, StartIsRefusedWhileTheStandardNamesNoItem) {
  struct Case {
    const char* what;
    std::function<void()> standard;
  };
  const Case cases[] = {
      {"saved with 计时消费对应项目 empty", [&] { SaveStandardItem(QString()); }},
      {"saved with blanks typed into it", [&] { SaveStandardItem(QStringLiteral("  ")); }},
      {"an item an older program left Null", [&] { conn().execute(QStringLiteral("update tbjsbz set dyxm = null")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.standard();
    frm_jsxf* w = ReopenClocks();
    script.boxes.clear();
    Start(w, QStringLiteral("张先生"));
    EXPECT_EQ(boxTexts(), QStringList{kNoItem});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 0);
    EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
    EXPECT_EQ(w->Tex_kh->Text(), QStringLiteral("张先生"));  // kept for the start once the item is set
  }

  // The item chosen and saved: the same start runs the clock with it.
  SaveStandardItem(QStringLiteral("包厢计时"), true);
  frm_jsxf* w = plat::Find<frm_jsxf>();
  script.boxes.clear();
  Click(w->Command1);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, frm_jsxf::ColItem), QStringLiteral("包厢计时"));
  EXPECT_EQ(Count(QStringLiteral("tbjsxf where gkxx = '张先生' and xfxm = '包厢计时'")), 1);
}

// A clock an earlier program started while the standard named no item: 结算
// says why while the standard still names none and keeps the clock; once the
// item is chosen and saved, the clock settles as that item, for a walk-in
// customer and for a member alike.
TEST_F(ClockItemTest, AClockStartedWithoutAnItemSettlesWithTheItemTheStandardNamesByThen) {
  struct Case {
    const char* what;
    QString customer;
    QVariant copied;  // the clock's own xfxm
    bool member;
    QStringList bill;  // the bill's payment columns and the line
  };
  const Case cases[] = {
      {"walk-in, item Null", QStringLiteral("张先生"), QVariant(), false, {"tbskxf", "10", "包厢计时", "娱乐", "10"}},
      {"walk-in, item empty", QStringLiteral("李先生"), QString(), false, {"tbskxf", "10", "包厢计时", "娱乐", "10"}},
      {"member by card, item blanks", QStringLiteral("M100"), QStringLiteral("  "), true,
       {"tbhyxf", "10", "包厢计时", "娱乐", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"tbjsxf", "tbskxf", "tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    conn().execute(QStringLiteral("update tbjsbz set dyxm = null"));
    ClockRow clock{c.customer, 30};
    clock.xfxm = c.copied;
    PutClock(clock);
    frm_jsxf* w = ReopenClocks();
    ASSERT_EQ(w->VSFlexGrid1->Rows(), 2);

    // The standard still names none: the clock stays, nothing is written.
    script.boxes.clear();
    SettleRow(w, 1, [&](frm_jsjs* js) {
      EXPECT_EQ(js->Tex_xfxm->Text(), QString());
      if (c.member) Click(js->Check1);
      Click(js->Com_qd);
      EXPECT_NE(plat::Find<frm_jsjs>(), nullptr);
      Click(js->Com_qx);
    });
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("计时项目未设置,请核实")});
    EXPECT_EQ(Count(QStringLiteral("tbjsxf")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 0);

    // The item chosen and saved: the clock settles as that item.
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
    const db::Row bill = conn().queryOne(QStringLiteral("select * from %1").arg(c.bill[0]));
    EXPECT_EQ(bill.text(c.member ? QStringLiteral("hkje") : QStringLiteral("xjsf")), c.bill[1]);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"xfh", "xfxm", "xmlb", "je"}),
              (QStringList{bill.text(QStringLiteral("xfh")), c.bill[2], c.bill[3], c.bill[4]}));
    EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  }
}

}  // namespace
