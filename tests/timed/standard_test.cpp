// The timing standard window: load, save (insert once, then update), the
// lenient reading of its boxes, refusals, the right that guards it and its
// menu item, and what a change means for running clocks.
#include "db_snapshot.h"
#include "frame/frm_main.h"
#include "read_faults.h"
#include "tests/frame/admin_support.h"
#include "timed/frm_jsbzsz.h"
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

class StandardTest : public TimedTest {
protected:
  frm_jsbzsz* OpenStandard() {
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_jsbzsz")));
    return plat::Find<frm_jsbzsz>();
  }
  static QStringList Boxes(frm_jsbzsz* w) {
    return {w->Tex_tx->Text(),   w->Tex_qbj->Text(),  w->Tex_qbsj->Text(), w->Tex_cs->Text(),
            w->Tex_cssf->Text(), w->Tex_fdje->Text(), w->Combo1->Text(),   w->Tex_yj->Text()};
  }
  static void Fill(frm_jsbzsz* w, const QStringList& texts) {
    plat::TextBox* boxes[] = {w->Tex_tx, w->Tex_qbj, w->Tex_qbsj, w->Tex_cs, w->Tex_cssf, w->Tex_fdje};
    for (int i = 0; i < 6; ++i) admintest::TypeText(boxes[i], texts[i]);
    w->Combo1->setText(texts[6]);
    admintest::TypeText(w->Tex_yj, texts[7]);
  }
  QStringList Stored() {
    return Texts(conn().queryOne(QStringLiteral("select * from tbjsbz")),
                 {"tx", "qbj", "qbsj", "cssj", "cssf", "fdje", "dyxm", "yj"});
  }
};

TEST_F(StandardTest, LoadShowsTheRowAndTheGoodsNames) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "302"}, {"spmc", QStringLiteral(" 台球 ")}});
  frm_jsbzsz* w = OpenStandard();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Caption(), QStringLiteral("计时标准设置"));
  EXPECT_EQ(Boxes(w), (QStringList{"10", "10", "60", "30", "5", "50", "包厢计时", "20"}));
  QStringList names;
  for (int i = 0; i < w->Combo1->ListCount(); ++i) names << w->Combo1->List(i);
  EXPECT_TRUE(names.contains(QStringLiteral("包厢计时")));
  EXPECT_TRUE(names.contains(QStringLiteral("台球")));  // trimmed
  EXPECT_EQ(names.size(), Count(QStringLiteral("tbspmc")));
}

TEST_F(StandardTest, EmptyTableInsertsOnceThenUpdatesTheRow) {
  conn().execute(QStringLiteral("delete from tbjsbz"));
  conn().execute(QStringLiteral("delete from tbspmc"));  // no goods: an empty list
  frm_jsbzsz* w = OpenStandard();
  EXPECT_EQ(Boxes(w), QStringList(8, QString()));
  EXPECT_EQ(w->Combo1->ListCount(), 0);

  // Numbers are stored in their plain form, an empty box as 0; a typed
  // item that is no goods name is kept as typed.
  Fill(w, {"15", "2.50", "", "", " 5", "50", " 自定义 ", "10.0"});
  Click(w->Com_bc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_jsbzsz>(), nullptr);
  EXPECT_EQ(Stored(), (QStringList{"15", "2.5", "0", "0", "5", "50", " 自定义 ", "10"}));

  w = OpenStandard();
  EXPECT_EQ(Boxes(w), (QStringList{"15", "2.5", "0", "0", "5", "50", " 自定义 ", "10"}));
  admintest::TypeText(w->Tex_qbj, QStringLiteral("12"));
  Click(w->Com_bc);
  EXPECT_EQ(Count(QStringLiteral("tbjsbz")), 1);
  EXPECT_EQ(Stored().at(1), QStringLiteral("12"));
}

// Blanks typed around a number are skipped; a text that is not a number as a
// whole (letters, a number followed by a unit, blanks inside the number) is
// refused as it is typed, "输入不合法", and the key dropped, as every number
// box refuses it: the box keeps what it held, and the save writes that, never
// the number the text begins with, nor 0.
TEST_F(StandardTest, ABoxTakesANumberAndRefusesAnyOtherText) {
  frm_jsbzsz* w = OpenStandard();
  const struct {
    plat::TextBox* box;
    const char* typed;
    const char* held;  // what the box holds after the keys
    int refusals;
  } typed[] = {{w->Tex_tx, " 15 ", " 15 ", 0},  {w->Tex_qbj, "12.5", "12.5", 0}, {w->Tex_fdje, "1 0", "1 ", 1},
               {w->Tex_cs, "30分钟", "30", 2},  {w->Tex_cssf, "a", "5", 1},     {w->Tex_yj, "x", "20", 1}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.typed);
    script.boxes.clear();
    FocusOn(t.box);
    t.box->selectAll();
    TypeHere(QString::fromUtf8(t.typed));
    EXPECT_EQ(t.box->Text(), QString::fromUtf8(t.held));
    EXPECT_EQ(boxTexts(), QStringList(t.refusals, QStringLiteral("输入不合法")));
  }
  script.boxes.clear();
  Click(w->Com_bc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(Stored(), (QStringList{"15", "12.5", "60", "30", "5", "1", "包厢计时", "20"}));
}

TEST_F(StandardTest, NegativeNumberIsRefusedAndCancelWritesNothing) {
  frm_jsbzsz* w = OpenStandard();
  // Refused as it is pasted: the box keeps the cap it held.
  Paste(w->Tex_fdje, QStringLiteral("-50"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(w->Tex_fdje->Text(), QStringLiteral("50"));
  EXPECT_NE(plat::Find<frm_jsbzsz>(), nullptr);
  EXPECT_EQ(Stored().at(5), QStringLiteral("50"));

  admintest::TypeText(w->Tex_fdje, QStringLiteral("80"));
  Click(w->Com_qx);
  EXPECT_EQ(plat::Find<frm_jsbzsz>(), nullptr);
  EXPECT_EQ(Stored().at(5), QStringLiteral("50"));
}

TEST_F(StandardTest, NullItemLoadsAsAnEmptyText) {
  conn().execute(QStringLiteral("update tbjsbz set dyxm = null"));
  frm_jsbzsz* w = OpenStandard();
  EXPECT_EQ(Boxes(w), (QStringList{"10", "10", "60", "30", "5", "50", "", "20"}));
}

// A figure an older or foreign program left (no number, or one of 1e13 or
// more) is named when the window loads, not shown as 0 or refused as if the
// operator had typed it; the sound ones load as stored.
TEST_F(StandardTest, AStoredFigureThatIsNoSoundNumberIsNamedWhenTheWindowLoads) {
  conn().execute(QStringLiteral("update tbjsbz set qbj = 9e999, fdje = 1e13"));
  script.boxes.clear();
  frm_jsbzsz* w = OpenStandard();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("存储的起步价（inf）不是有效数字，未载入"),
                                     QStringLiteral("存储的封顶金额（10000000000000）超出范围，未载入")}));
  EXPECT_EQ(Boxes(w), (QStringList{"10", "", "60", "30", "5", "", "包厢计时", "20"}));
}

// A figure the window could not load is never saved as 0: 保存 after a
// change to another box, or after a blank typed into its own, names the
// stored figure and writes nothing; typed anew, the figure is saved. A
// standard stored with 起步价 inf and 封顶金额 1e13 names the first, then,
// once that is typed, the second.
TEST_F(StandardTest, AStoredFigureNotLoadedIsNamedAndNotSavedUntilTyped) {
  const struct {
    const char* set;  // the stored figures
    std::vector<std::pair<const char*, const char*>> refused;  // box, refusal
  } cases[] = {
      {"qbj = 9e999, fdje = 1e13",
       {{"Tex_qbj", "存储的起步价（inf）不是有效数字，不能保存"},
        {"Tex_fdje", "存储的封顶金额（10000000000000）超出范围，不能保存"}}},
      {"qbsj = 'NaN'", {{"Tex_qbsj", "存储的起步时间（NaN）不是有效数字，不能保存"}}},
      {"cssj = -9e999", {{"Tex_cs", "存储的超时计费时长（-inf）不是有效数字，不能保存"}}},
      {"cssf = -1e13", {{"Tex_cssf", "存储的超时收费（-10000000000000）超出范围，不能保存"}}},
      {"yj = 1e20", {{"Tex_yj", "存储的默认押金（1e+20）超出范围，不能保存"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    conn().execute(QStringLiteral("update tbjsbz set tx = 10, qbj = 10, qbsj = 60, cssj = 30, cssf = 5, fdje = 50, "
                                  "yj = 20"));
    conn().execute(QStringLiteral("update tbjsbz set ") + QLatin1String(c.set));
    frm_jsbzsz* w = OpenStandard();
    ASSERT_NE(w, nullptr);
    Type(w->Tex_tx, QStringLiteral("15"));
    for (const auto& [box, refusal] : c.refused) {
      const QString before = DatabaseSnapshot();
      script.boxes.clear();
      Click(w->Com_bc);
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(plat::Find<frm_jsbzsz>(), w);
      EXPECT_EQ(DatabaseSnapshot(), before);
      // A blank typed there is no figure: the box is still left alone.
      Type(Ctl<plat::TextBox>(w, QLatin1String(box)), QStringLiteral(" "));
      script.boxes.clear();
      Click(w->Com_bc);
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(refusal)});
      EXPECT_EQ(DatabaseSnapshot(), before);
      Type(Ctl<plat::TextBox>(w, QLatin1String(box)), QStringLiteral("7"));
    }
    script.boxes.clear();
    Click(w->Com_bc);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
    const QStringList stored = Stored();
    EXPECT_EQ(stored.at(0), QStringLiteral("15"));
    for (const auto& [box, refusal] : c.refused) {
      const int at = QStringList{"Tex_tx", "Tex_qbj", "Tex_qbsj", "Tex_cs", "Tex_cssf", "Tex_fdje", "", "Tex_yj"}
                         .indexOf(QLatin1String(box));
      EXPECT_EQ(stored.at(at), QStringLiteral("7")) << box;
    }
  }
}

// 起步价 stored as inf is not loaded; another window mends it to 12 while
// this one stays open with the box untouched: 保存 keeps the 12, and a
// figure loaded and left alone keeps what is stored when saving (the 15
// written elsewhere), never the box's text.
TEST_F(StandardTest, AFigureLeftAloneKeepsWhatIsStoredWhenSaving) {
  conn().execute(QStringLiteral("update tbjsbz set qbj = 9e999"));
  frm_jsbzsz* w = OpenStandard();
  ASSERT_NE(w, nullptr);
  conn().execute(QStringLiteral("update tbjsbz set qbj = 12, fdje = 15"));
  Type(w->Tex_tx, QStringLiteral("11"));
  script.boxes.clear();
  Click(w->Com_bc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(Stored().mid(0, 6), (QStringList{"11", "12", "60", "30", "5", "15"}));
}

// A window that could not read the standard (a disk error as it loads)
// says so and stays open with empty boxes; a save then writes nothing over
// the standard it could not read, whatever is typed, and says why.
TEST_F(StandardTest, AWindowThatCouldNotReadTheStandardSavesNothingOverIt) {
  ReadFaults disk;
  disk.fail(true);
  script.boxes.clear();
  frm_jsbzsz* w = OpenStandard();
  disk.fail(false);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("磁盘读写错误"))) << lastBox().text.toStdString();
  EXPECT_EQ(Boxes(w), QStringList(8, QString()));
  const QString before = DatabaseSnapshot();
  Type(w->Tex_qbj, QStringLiteral("12"));
  script.boxes.clear();
  Click(w->Com_bc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的计时标准未能载入，不能保存，请关闭窗口后重新打开")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_jsbzsz>(), w);
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(Stored(), (QStringList{"10", "10", "60", "30", "5", "50", "包厢计时", "20"}));
}

TEST_F(StandardTest, RunningClocksKeepTheStandardTheyStartedWith) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "302"}, {"spmc", QStringLiteral("台球")}});
  frm_jsxf* clocks = OpenClocks();
  Start(clocks, QStringLiteral("老顾客"));
  frm_jsbzsz* w = OpenStandard();
  Fill(w, {"5", "15", "90", "20", "8", "40", "台球", "30"});
  Click(w->Com_bc);
  Start(clocks, QStringLiteral("新顾客"));

  const QStringList cols{"sfbz", "xzsj", "xfxm", "yj", "cssj", "cssf", "fdje", "txsj"};
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjsxf where gkxx = ?"), {QStringLiteral("老顾客")}),
                  cols),
            (QStringList{"10", "60", "包厢计时", "20", "30", "5", "50", "10"}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjsxf where gkxx = ?"), {QStringLiteral("新顾客")}),
                  cols),
            (QStringList{"15", "90", "台球", "30", "20", "8", "40", "5"}));
  EXPECT_EQ(clocks->VSFlexGrid1->TextMatrix(1, frm_jsxf::ColPrice), QStringLiteral("10"));
  EXPECT_EQ(clocks->VSFlexGrid1->TextMatrix(2, frm_jsxf::ColPrice), QStringLiteral("15"));
}

TEST_F(StandardTest, RightFortyTwoGreysTheMenuItemAndGuardsTheWindow) {
  plat::forms::unloadAll();
  OpenDatabase();
  auto* m = admintest::SignInWith(admintest::AllRightsBut({42}), QStringLiteral("李四"));
  ASSERT_NE(m, nullptr);
  QAction* item = m->Item(QStringLiteral("jsbz"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("G.计时标准设置"));
  EXPECT_FALSE(item->isEnabled());  // greyed without the right
  // It stands in 基础资料 between F and H.
  QStringList basics;
  for (QAction* a : m->jczl->actions()) basics << a->text();
  const int at = int(basics.indexOf(QStringLiteral("G.计时标准设置")));
  ASSERT_GT(at, 0);
  EXPECT_EQ(basics.at(at - 1), QStringLiteral("F.油价优惠促销设置"));

  script.boxes.clear();
  EXPECT_FALSE(OpenWindowByName(QStringLiteral("frm_jsbzsz")));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您无此权限")});
  EXPECT_EQ(plat::Find<frm_jsbzsz>(), nullptr);

  plat::forms::unloadAll();
  OpenDatabase();
  m = admintest::SignInWith(AllRightsList(), QStringLiteral("王五"));
  ASSERT_NE(m, nullptr);
  script.boxes.clear();
  m->Item(QStringLiteral("jsbz"))->trigger();
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(admintest::OpenInside(QStringLiteral("frm_jsbzsz")), 1);
}

}  // namespace
