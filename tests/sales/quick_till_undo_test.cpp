// Ctrl+Z and Ctrl+Y at the quick fuel till are the operator's changes, as
// keys are: the litres and the points follow an undo or redo of the
// amounts and the price, and an undo that takes points typed over back to
// the figure worked out gives the points the figures shown make now, which
// 结账 books and the receipt prints.
#include "operator_steps.h"
#include "quick_fixture.h"
#include "sales/frm_xsxfxx.h"

using namespace testenv;
using namespace salestest;

namespace {

class QuickTillUndoTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    // Points by the goods' own rate: 升数油 2 a litre, 金额油 0.5 a yuan,
    // both at 6.5 for a member of 油卡 at full price (no level price).
    conn().execute(QStringLiteral("update tbcssz set jffs = '按商品积分率'"));
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "L"}, {"spmc", QStringLiteral("升数油")}, {"cksj", 6.5}, {"jfl", 2},
                                      {"jffs", QStringLiteral("按升数")}});
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "A"}, {"spmc", QStringLiteral("金额油")}, {"cksj", 6.5}, {"jfl", 0.5},
                                      {"jffs", QStringLiteral("按金额")}});
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M1"}, {"xm", QStringLiteral("会员M1")}, {"hyjb", QStringLiteral("油卡")},
                                         {"zk", 100}, {"ye", 100}, {"jf", 0}, {"xfze", 0}, {"xfcs", 0}, {"xfqk", 0},
                                         {"qk", 0}});
  }
};

// M1 with 升数油, 100 in cash at 6.5: 15.38 litres, 30.76 points; each case
// takes its steps from there and checks out.
TEST_F(QuickTillUndoTest, AnUndoOrRedoIsTheOperatorsChangeAndThePointsAreWhatTheFiguresMakeNow) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    QStringList shown;   // 升数 and 本次积分 as 结账 is pressed
    QStringList booked;  // QuickBooked(): goods, unit price, litres, amount, points
  };
  const Step typed7{Act::TypeOver, "Tex_bcjf", "7"};
  const Case cases[] = {
      {"points typed over, undone after the price changed, are the points of the price now",
       {typed7, {Act::TypeOver, "Tex_dj", "5"}, {Act::Undo, "Tex_bcjf"}},
       {"20", "40"}, {"升数油", "6.5", "20", "100", "40"}},
      {"and follow the price again after it",
       {typed7, {Act::TypeOver, "Tex_dj", "5"}, {Act::Undo, "Tex_bcjf"}, {Act::TypeOver, "Tex_dj", "4"}},
       {"25", "50"}, {"升数油", "6.5", "25", "100", "50"}},
      {"points typed over, undone after another goods at the same price, are that goods' points",
       {typed7, {Act::TypeAndEnter, "Tex_spbm", "A"}, {Act::Undo, "Tex_bcjf"}},
       {"15.38", "50"}, {"金额油", "6.5", "15.38", "100", "50"}},
      {"points typed over, undone with nothing changed, are the points worked out",
       {typed7, {Act::Undo, "Tex_bcjf"}},
       {"15.38", "30.76"}, {"升数油", "6.5", "15.38", "100", "30.76"}},
      {"points typed over, undone with nothing changed and redone, stand as typed",
       {typed7, {Act::Undo, "Tex_bcjf"}, {Act::Redo, "Tex_bcjf"}, {Act::TypeOver, "Tex_dj", "5"}},
       {"20", "7"}, {"升数油", "6.5", "20", "100", "7"}},
      {"the price undone: the litres and the points follow",
       {{Act::TypeOver, "Tex_dj", "5"}, {Act::Undo, "Tex_dj"}},
       {"15.38", "30.76"}, {"升数油", "6.5", "15.38", "100", "30.76"}},
      {"the price redone: the litres and the points follow",
       {{Act::TypeOver, "Tex_dj", "5"}, {Act::Undo, "Tex_dj"}, {Act::Redo, "Tex_dj"}},
       {"20", "40"}, {"升数油", "6.5", "20", "100", "40"}},
      {"the cash undone works the points out over typed ones",
       {typed7, {Act::TypeOver, "Tex_xj", "200"}, {Act::Undo, "Tex_xj"}},
       {"15.38", "30.76"}, {"升数油", "6.5", "15.38", "100", "30.76"}},
      {"the cash redone",
       {typed7, {Act::TypeOver, "Tex_xj", "200"}, {Act::Undo, "Tex_xj"}, {Act::Redo, "Tex_xj"}},
       {"30.77", "61.54"}, {"升数油", "6.5", "30.77", "200", "61.54"}},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();
    Activate(q);
    q->ClearSale();
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    recorder->clear();
    script.clear();
    FindMember(q, q->Opt_kh, QStringLiteral("M1"));
    Fuel(q, QStringLiteral("L"));
    Type(q->Tex_xj, QStringLiteral("100"));
    ASSERT_EQ((QStringList{q->Tex_ss->Text(), q->Tex_bcjf->Text()}), (QStringList{"15.38", "30.76"}));
    for (const Step& s : c.steps) Take(q, s);
    EXPECT_EQ((QStringList{q->Tex_ss->Text(), q->Tex_bcjf->Text()}), c.shown);
    EXPECT_EQ(q->Tex_xxj->Text(), q->Tex_xj->Text());
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
    Click(q->Com_qd);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(QuickBooked(), c.booked);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"bcjf"}), QStringList{c.booked[4]});
    EXPECT_EQ(printedAfter(QStringLiteral("本次积分:")), c.booked[4]);
    EXPECT_EQ(printedAfter(QStringLiteral("升数:")), c.booked[2]);
  }
}

}  // namespace
