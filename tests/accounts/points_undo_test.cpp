// Ctrl+Z and Ctrl+Y in the points-deduction window are the operator's
// changes, as keys are: the cash back follows an undo or redo of the points
// and the ratio, and an undo that takes a typed-over cash back back to the
// one worked out gives the cash back the points and the ratio make now,
// which 扣减 books and prints.
#include "accounts/frm_jfkj.h"
#include "accounts_fixture.h"
#include "operator_steps.h"
#include "db_snapshot.h"
#include "platform/values.h"

using namespace accountstest;

namespace {

class PointsUndoTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    SetPrinting(QStringLiteral("直接打印"), "ckskdy", 1, "ckskdysl", 1.0);
    LayoutEveryItem(QStringLiteral("jfkj.ini"),
                    {"标题", "卡号", "会员级别", "姓名", "余额", "时间", "原有积分", "扣减积分", "剩余积分", "返现比例",
                     "返现金额", "兑换商品", "地址", "电话", "积分1", "积分2", "积分3"});
  }
};

// 6001 holds 5000 points and 20 on the card; each case looks it up, types
// 1000 points at a ratio of 0.1 (a cash back of 100) unless it says
// otherwise, takes its steps and deducts with the cash back to the card.
TEST_F(PointsUndoTest, AnUndoOrRedoIsTheOperatorsChangeAndTheCashBackIsWhatTheFiguresMakeNow) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* shown;  // 返现金额 as 扣减 is pressed
    QStringList said;   // what 扣减 says
    const char* fxje;   // booked and printed; nothing booked when empty
    const char* ye;     // the card's balance after
  };
  const Step points{Act::Type, "Tex_kjjf", "1000"};
  const Step ratio{Act::Type, "Tex_fxbl", "0.1"};
  const QStringList done{QStringLiteral("扣减成功")};
  const Case cases[] = {
      {"a typed amount undone after the points changed is the amount of the points now",
       {points, ratio, {Act::TypeOver, "Tex_fxje", "80"}, {Act::TypeOver, "Tex_kjjf", "100"}, {Act::Undo, "Tex_fxje"}},
       "10", done, "10", "30"},
      {"and follows the points again after it",
       {points, ratio, {Act::TypeOver, "Tex_fxje", "80"}, {Act::TypeOver, "Tex_kjjf", "100"}, {Act::Undo, "Tex_fxje"},
        {Act::TypeOver, "Tex_kjjf", "300"}},
       "30", done, "30", "50"},
      {"a typed amount undone with nothing changed, then redone, stands as typed",
       {points, ratio, {Act::TypeOver, "Tex_fxje", "80"}, {Act::Undo, "Tex_fxje"}, {Act::Redo, "Tex_fxje"},
        {Act::TypeOver, "Tex_kjjf", "100"}},
       "80", done, "80", "100"},
      {"a typed amount undone with nothing changed is the amount worked out",
       {points, ratio, {Act::TypeOver, "Tex_fxje", "80"}, {Act::Undo, "Tex_fxje"}},
       "100", done, "100", "120"},
      {"the points undone: the cash back follows",
       {points, ratio, {Act::TypeOver, "Tex_kjjf", "100"}, {Act::Undo, "Tex_kjjf"}},
       "100", done, "100", "120"},
      {"the points redone: the cash back follows",
       {points, ratio, {Act::TypeOver, "Tex_kjjf", "100"}, {Act::Undo, "Tex_kjjf"}, {Act::Redo, "Tex_kjjf"}},
       "10", done, "10", "30"},
      {"the ratio undone works the cash back out over a typed one",
       {points, ratio, {Act::TypeOver, "Tex_fxbl", "0.2"}, {Act::TypeOver, "Tex_fxje", "80"}, {Act::Undo, "Tex_fxbl"}},
       "100", done, "100", "120"},
      {"a typed amount undone with no ratio stays as the program left it",
       {points, {Act::TypeOver, "Tex_fxje", "80"}, {Act::Undo, "Tex_fxje"}},
       "", done, "0", "20"},
      {"a cash back too large to hold, typed over and undone, is named again",
       {{Act::Type, "Tex_fxbl", "9999999990"}, {Act::Type, "Tex_kjjf", "5000"}, {Act::Type, "Tex_fxje", "5"},
        {Act::Undo, "Tex_fxje"}},
       "", {QStringLiteral("返现金额超出范围")}, "", "20"},
      {"the card number edited and undone: no member until Enter",
       {points, ratio, {Act::Keys, "Tex_kh", "9"}, {Act::Undo, "Tex_kh"}},
       "100", {QStringLiteral("可用积分为0,不能扣减")}, "", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 5000, ye = 20 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    recorder->clear();
    SignInAs();
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_jfkj")));
    auto* w = plat::Find<frm_jfkj>();
    ASSERT_NE(w, nullptr);
    Type(w->Tex_kh, QStringLiteral("6001"));
    PressEnter(w->Tex_kh);
    Click(w->Opt_fhyk);
    for (const Step& s : c.steps) Take(w, s);
    EXPECT_EQ(w->Tex_fxje->Text(), QString::fromLatin1(c.shown));
    const QString points = w->Tex_kjjf->Text();
    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    Click(w->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), c.said);
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QString::fromLatin1(c.ye));
    if (!*c.fxje) {
      EXPECT_EQ(DatabaseSnapshot(), before);
      EXPECT_EQ(recorder->endedJobs(), 0);
      ASSERT_EQ(plat::Find<frm_jfkj>(), w);
      w->Unload();
      Pump();
      continue;
    }
    const db::Rows p = DbConnection().query(QStringLiteral("select bcjf, fxje, fxfs from tbjfmx"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ((QStringList{p[0].text(QStringLiteral("bcjf")), p[0].text(QStringLiteral("fxje")),
                           p[0].text(QStringLiteral("fxfs"))}),
              (QStringList{points, QString::fromLatin1(c.fxje), QStringLiteral("返会员卡")}));
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jf")), NumText(5000 - Val(points)));
    const QMap<QString, QString> f = printedFields();
    EXPECT_EQ(f.value(QStringLiteral("返现金额:")), QString::fromLatin1(c.shown));
    EXPECT_EQ(f.value(QStringLiteral("扣减积分:")), points);
    EXPECT_EQ(f.value(QStringLiteral("余额:")), QStringLiteral(" ") + QString::fromLatin1(c.ye));
  }
}

}  // namespace
