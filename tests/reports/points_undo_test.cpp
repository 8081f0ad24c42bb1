// The undo of a points deduction from the points details list.
#include "goods/journal_list.h"
#include "reports/frm_jfmx.h"
#include "reports/points_undo.h"
#include "reports_fixture.h"

using namespace testenv;
using namespace reportstest;

namespace {

// Fixture shared by every test: member 001 starts with 20 points and a balance of 10, and the
// points details journal holds two deductions and one sale's points, in that insertion order.
class PointsUndoTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Put("tbhuiyuan", {{"kh", "001"}, {"xm", "张三"}, {"jf", 20}, {"ye", 10}});
    // Two deductions of one card in the same second, then a sale's points.
    deduction(100);
    // Both deductions put 5 back on the card, and they share a timestamp, so the undo has to pick
    // the chosen row rather than the first row with that time.
    deduction(30);
    Put("tbjfmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", "2026-12-12 10:30:00"}, {"bcjf", 8},
                   {"bz", "消费积分"}, {"xfh", "7"}, {"czy", "op1"}});
  }
  static void deduction(double points) {
    Put("tbjfmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", "2026-12-12 10:00:00"}, {"bcjf", points},
                   {"bz", "积分扣减"}, {"fxje", 5}, {"fxfs", "返会员卡"}, {"czy", "op1"}});
  }
  // The generic form returned by Open is cast to the points list, so its grid and buttons can be
  // reached.
  frm_jfmx* openList() { return static_cast<frm_jfmx*>(Open(QStringLiteral("frm_jfmx"))); }
  static db::Row member() {
    return DbConnection().queryOne(QStringLiteral("select jf, ye from tbhuiyuan where kh = '001'"));
  }
  // Deductions come back in rowid order, which is insertion order, so a test sees exactly which of
  // 100 and 30 is left.
  static QStringList deductions() {
    QStringList l;
    for (const db::Row& r : DbConnection().query(
             QStringLiteral("select bcjf from tbjfmx where bz = '积分扣减' order by rowid")))
      l << r.text(QStringLiteral("bcjf"));
    return l;
  }
};

TEST_F(PointsUndoTest, UndoesOnlyTheChosenDeductionAndTakesItsCashBackOffTheCard) {
  frm_jfmx* w = openList();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(Column(g, 4), (QStringList{"100", "30", "8"}));
  // Row 2 holds the 30 deduction, and the next click asks for a Yes/No confirmation first.
  g->ClickCell(2, 1);
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(lastBox().buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(deductions(), QStringList{"100"});
  // 20 points plus the 30 given back makes 50.
  EXPECT_EQ(member().num(QStringLiteral("jf")), 50);
  EXPECT_EQ(member().num(QStringLiteral("ye")), 5);  // the 5 it put on the card come back
  EXPECT_EQ(Column(g, 4), (QStringList{"100", "8"}));

  g->ClickCell(1, 1);
  Click(w->Command1);
  EXPECT_EQ(deductions(), QStringList());
  // Undoing the 100 deduction next brings the points to 50 + 100 = 150, and only the sale's row
  // stays in the journal.
  EXPECT_EQ(member().num(QStringLiteral("jf")), 150);
  EXPECT_EQ(Column(g, 4), QStringList{"8"});
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 1);
}

TEST_F(PointsUndoTest, RefusalsAndNoWriteNothing) {
  frm_jfmx* w = openList();
  plat::Grid* g = w->VSFlexGrid1;
  // Three refusals follow: nothing is chosen, the sale's points row is chosen, and a deduction is
  // chosen but the answer is No.
  Click(w->Command1);
  g->ClickCell(3, 1);
  Click(w->Command1);
  g->ClickCell(1, 1);
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要撤销的记录"), QStringLiteral("请选中要撤销的积分扣减的记录"),
                                     QStringLiteral("确认删除吗?")}));
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(script.boxes[1].title, QStringLiteral("提示"));
  EXPECT_EQ(deductions(), (QStringList{"100", "30"}));
  EXPECT_EQ(member().num(QStringLiteral("jf")), 20);
  EXPECT_EQ(g->Rows() - 1, 3);

  // An empty list has no row to undo.
  w->DTPicker1->setValue(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  w->DTPicker2->setValue(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
  Click(w->Com_tj);
  script.boxes.clear();
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要撤销的记录")});
}

TEST_F(PointsUndoTest, ARowGoneOrMovedOrAMissingMemberChangesNothing) {
  frm_jfmx* w = openList();
  plat::Grid* g = w->VSFlexGrid1;
  // The card was replaced since the list was filled: row and member renamed.
  DbConnection().execute(QStringLiteral("update tbjfmx set kh = '009' where kh = '001'"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = '009' where kh = '001'"));
  g->ClickCell(1, 1);
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(deductions(), (QStringList{"100", "30"}));
  EXPECT_EQ(g->Rows() - 1, 3);

  // The row is back under its card, but the member has gone.
  DbConnection().execute(QStringLiteral("update tbjfmx set kh = '001'"));
  DbConnection().execute(QStringLiteral("delete from tbhuiyuan"));
  Click(w->Command1);
  EXPECT_EQ(deductions(), (QStringList{"100", "30"}));
  EXPECT_EQ(g->Rows() - 1, 3);
  // Two boxes means one confirmation per click and no further message when the member is missing.
  EXPECT_EQ(script.boxes.size(), 2u);

  // The listed deduction was undone elsewhere meanwhile.
  Put("tbhuiyuan", {{"kh", "001"}, {"xm", "张三"}, {"jf", 20}});
  DbConnection().execute(QStringLiteral("delete from tbjfmx where bcjf = 100"));
  // When the journal row has already gone, the undo reports false and leaves the member's points
  // alone.
  EXPECT_FALSE(UndoPointsDeduction(journal::RowId(g, 1), QStringLiteral("001")));
  EXPECT_EQ(member().num(QStringLiteral("jf")), 20);
}

TEST_F(PointsUndoTest, AFailedUpdateKeepsTheDeductionAndSaysWhy) {
  // The trigger makes any update of the member fail, so the undo has to keep the deduction and
  // show the database's message.
  DbConnection().execute(QStringLiteral(
      "create trigger frozen before update on tbhuiyuan begin select raise(abort, 'frozen'); end"));
  frm_jfmx* w = openList();
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Command1);
  // The two boxes are the confirmation and then the failure message.
  ASSERT_EQ(script.boxes.size(), 2u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("frozen")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(deductions(), (QStringList{"100", "30"}));
  EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, 3);
}

TEST_F(PointsUndoTest, PointsAreRoundedToTwoDecimals) {
  // 0.125 + 0.5 = 0.625, which is stored to two decimals as 0.63.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 0.125"));
  DbConnection().execute(QStringLiteral("update tbjfmx set bcjf = 0.5 where bcjf = 30"));
  frm_jfmx* w = openList();
  w->VSFlexGrid1->ClickCell(2, 1);
  Click(w->Command1);
  EXPECT_EQ(member().text(QStringLiteral("jf")), QStringLiteral("0.63"));
}

TEST_F(PointsUndoTest, AfterAnExportTheTitleRowIsRefusedAndTheMovedRecordUndone) {
  GrantAllRights();
  frm_jfmx* w = openList();
  plat::Grid* g = w->VSFlexGrid1;
  // The export adds a title row at the top, so the grid goes from 3 rows to 4 and the records move
  // down by one.
  Click(w->Com_dcexcel);  // cancelled: the grid is changed all the same
  EXPECT_TRUE(script.boxes.empty());
  ASSERT_EQ(g->Rows() - 1, 4);
  g->ClickCell(1, 1);
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要撤销的积分扣减的记录")});
  // Row 4 now holds the 100 deduction, giving 20 + 100 = 120 points.
  g->ClickCell(4, 1);
  Click(w->Command1);
  EXPECT_EQ(deductions(), QStringList{"30"});
  EXPECT_EQ(member().num(QStringLiteral("jf")), 120);
  EXPECT_EQ(g->Rows() - 1, 3);
}

// The cash back comes back by the amount recorded, rounded to the cent, and
// only when it went onto the card.
TEST_F(PointsUndoTest, TheCashBackComesOffTheCardByTheAmountRecorded) {
  struct Case {
    const char* fxfs;
    double fxje;
    const char* ye;
  };
  // With a balance of 10: 4.995 rounds to 5, so 10 − 5 = 5; a cash back of 0 leaves 10; cash back
  // paid in cash ("返现金") leaves 10.
  const Case cases[] = {{"返会员卡", 4.995, "5"}, {"返会员卡", 0, "10"}, {"返现金", 5, "10"}};
  for (const Case& c : cases) {
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 10"));
    DbConnection().execute(QStringLiteral("update tbjfmx set fxje = ?, fxfs = ? where bcjf = 30"),
                           {c.fxje, QString::fromUtf8(c.fxfs)});
    // Only one row has 30 points at this moment, because each case undoes the previous one and
    // adds a fresh row.
    const qint64 id = DbConnection()
                          .queryOne(QStringLiteral("select rowid as id from tbjfmx where bcjf = 30"))
                          .value(QStringLiteral("id"))
                          .toLongLong();
    ASSERT_TRUE(UndoPointsDeduction(id, QStringLiteral("001")));
    EXPECT_EQ(member().text(QStringLiteral("ye")), QString::fromLatin1(c.ye)) << c.fxfs << c.fxje;
    // A new 30 deduction is added for the next case; the update at the top of the loop then
    // overwrites its cash back amount and method.
    deduction(30);
  }
}

}  // namespace
