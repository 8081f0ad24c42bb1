// Staff commission, profit, the member consumption ranking and the birthday
// and expiry reminders.
#include <QFileInfo>

#include "statistics/frm_hydqtx.h"
#include "statistics/frm_hyxfphb.h"
#include "statistics/frm_lrtj.h"
#include "statistics/frm_srtx.h"
#include "statistics/frm_tctj.h"
#include "statistics_fixture.h"

using namespace testenv;
using namespace statstest;

namespace {

// Adds one staff row by code and name; the fixture below repeats the name A and stores C with a
// trailing space, and the commission list and name filter are checked against both.
void Staff(const QString& code, const QString& name) {
  DbConnection().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm) values (?, ?)"), {code, name});
}

// A card issue or recharge with its two sellers.
void Journal(const QString& table, const QString& blrq, const QVariant& jbr1, const QVariant& tc1,
             const QVariant& jbr2 = Null, const QVariant& tc2 = Null) {
  // The table name goes in through arg because only values can be bound; the card is always A001,
  // and a journal with one seller leaves the second seller and commission Null.
  DbConnection().execute(
      QStringLiteral("insert into %1 (kh, blrq, jbr1, tc1, jbr2, tc2) values ('A001', ?, ?, ?, ?, ?)").arg(table),
      {blrq, jbr1, tc1, jbr2, tc2});
}

// Starts at row 1 to skip the title row and joins columns 1 to cols with '|', so each data row
// compares as one string such as "A|8.00|1.00|0.00|9.00".
QStringList Rows(const plat::Grid* g, int cols) {
  QStringList l;
  for (int r = 1; r < g->Rows(); ++r) l << RowTexts(g, r, 1, cols).join(QLatin1Char('|'));
  return l;
}

// One card issue, two sale lines and three recharges spread over five staff rows, where the two A
// rows share a name but not a code.
class CommissionTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Staff("1", "A");
    Staff("2", "B");
    Staff("3", "C ");
    Staff("4", "A");
    Staff("5", "D");
    // A is both sellers of the card issue, so A's card commission is 5 + 3 = 8.00 on every A row.
    Journal("tbbkjl", "2026-12-12 09:00:00", "A", 5.0, "A", 3.0);
    // B takes 2.50 and A takes 1.00 of goods commission; the second line has no sellers and adds
    // nothing to anyone.
    InsertLine({.xfh = "1", .kh = "A001", .xfxm = "机油", .jbr1 = "B", .tc1 = 2.5, .jbr2 = "A", .tc2 = 1.0});
    InsertLine({.xfh = "2", .kh = "A001", .xfxm = "机油"});  // no sellers
    Journal("tbczmx", "2026-12-13 00:00:00", "B", 10.0, "C ", 4.0);
    // One second later than the recharge above: B's 10 and C's 4 fall inside the default range,
    // while A's 100 only appears once the end date moves to 12-14.
    Journal("tbczmx", "2026-12-13 00:00:01", "A", 100.0);
    // A negative recharge still shows in the full list as D's -1.00 total.
    Journal("tbczmx", "2026-12-12 00:00:00", "D", -1.0);
  }
  frm_tctj* OpenCommission() { return static_cast<frm_tctj*>(Open(QStringLiteral("frm_tctj"))); }
};

TEST_F(CommissionTest, EveryStaffMemberThenOneName) {
  auto* w = OpenCommission();
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("员工提成统计"));
  EXPECT_EQ(TitleRow(g, 5), (QStringList{"员工姓名", "办卡提成", "商品提成", "充值提成", "提成合计"}));
  EXPECT_EQ(g->ColWidth(3), 2000);
  // One row per staff row in insert order; both A rows show the same totals, 8 + 1 + 0 = 9.00.
  EXPECT_EQ(Rows(g, 5), (QStringList{"A|8.00|1.00|0.00|9.00", "B|0.00|2.50|10.00|12.50", "C |0.00|0.00|4.00|4.00",
                                     "A|8.00|1.00|0.00|9.00", "D|0.00|0.00|-1.00|-1.00"}));
  ASSERT_EQ(w->Combo1->ListCount(), 5);
  // The name list holds the names trimmed, so the stored "C " appears as "C".
  EXPECT_EQ(w->Combo1->List(2), QStringLiteral("C"));
  EXPECT_EQ(w->Combo1->Text(), QString());
  // Export stays disabled because this test grants no rights.
  EXPECT_FALSE(w->Com_dc->isEnabled());

  Type(w->Combo1, QStringLiteral("B"));
  Click(w->Com_tj);
  EXPECT_EQ(Rows(g, 5), QStringList{"B|0.00|2.50|10.00|12.50"});
  // Nothing earned (or only a negative amount): the list stays as it was.
  for (const char* name : {"D", "X", "C", "B "}) {
    Type(w->Combo1, QString::fromUtf8(name));
    Click(w->Com_tj);
    EXPECT_EQ(Rows(g, 5), QStringList{"B|0.00|2.50|10.00|12.50"}) << name;
  }
  Type(w->Combo1, QStringLiteral("C "));
  Click(w->Com_tj);
  EXPECT_EQ(Rows(g, 5), QStringList{"C |0.00|0.00|4.00|4.00"});
  // Moving the end date to 12-14 brings in A's 100 recharge: 8 + 1 + 100 = 109.00.
  w->DTPicker2->setValue(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
  Type(w->Combo1, QStringLiteral("A"));
  Click(w->Com_tj);
  EXPECT_EQ(Rows(g, 5), QStringList{"A|8.00|1.00|100.00|109.00"});
  // An empty name lists every staff row again.
  Type(w->Combo1, QString());
  Click(w->Com_tj);
  EXPECT_EQ(g->Rows() - 1, 5);
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(CommissionTest, ExportThroughTheListFrame) {
  GrantAllRights();
  auto* w = OpenCommission();
  // The queued answer is the file path the save dialog returns.
  script.dialogAnswers.push_back(folder() + QStringLiteral("/tc.xls"));
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/tc.xls")));
  // After the export, row 1 of the grid holds the title texts.
  EXPECT_EQ(RowTexts(w->VSFlexGrid1, 1, 1, 5), (QStringList{"员工姓名", "办卡提成", "商品提成", "充值提成", "提成合计"}));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(6, 1), QStringLiteral("A"));
}

// Three stored goods whose current prices are 3, 0 and -2; the costs are figured from these
// prices, not from the sale.
class ProfitTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InsertGoods("甲", 0, true, 3.0);
    InsertGoods("乙", 0, true, 0.0);
    InsertGoods("丙", 0, true, -2.0);
  }
  // Every sale is a walk-in line of bill 1, dated 2026-12-12 10:00 unless told otherwise.
  void Sold(const QString& goods, const QVariant& category, double sl, double je,
            const QString& when = QStringLiteral("2026-12-12 10:00:00")) {
    InsertLine({.xfh = "1", .kh = "", .xfxm = goods, .sl = sl, .je = je, .blrq = when, .xmlb = category});
  }
  frm_lrtj* OpenProfit() { return static_cast<frm_lrtj*>(Open(QStringLiteral("frm_lrtj"))); }
};

TEST_F(ProfitTest, CostsAtTheCurrentPriceAndRunningTotals) {
  // With the next line, 甲 in 油品 sums to 2.50 units and 20.00, costs 2.5 × 3 = 7.50 and leaves
  // 12.50.
  Sold("甲", "油品", 1, 8);
  Sold("甲", "油品", 1.5, 12);
  Sold("乙", "食品", 1, 5);
  Sold("丙", "食品", 1, 4);
  // Goods no longer stored show an empty category and cost, and the whole 6.00 counts as profit.
  Sold("丁", Null, 2, 6);  // goods no longer stored
  // A sale at midnight on 12-13 is still counted, while the 12-11 sale below falls before the
  // range and is dropped.
  Sold("甲", "X", 1, 1, "2026-12-13 00:00:00");
  Sold("甲", "油品", 9, 9, "2026-12-11 10:00:00");
  auto* w = OpenProfit();
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("利润统计"));
  EXPECT_EQ(TitleRow(g, 6), (QStringList{"商品名称", "商品类别", "数量", "总额", "成本", "利润"}));
  EXPECT_EQ(w->Label4->Caption(), QStringLiteral("利润统计只限于商品没有优惠,计算才为准确"));
  QStringList rows = Rows(g, 6);
  // Sorted because only the set of rows is checked, not their order.
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"丁||2.00|6.00||6.00", "丙|食品|1.00|4.00|0|4.00", "乙|食品|1.00|5.00|0|5.00",
                               "甲|X|1.00|1.00|3.00|-2.00", "甲|油品|2.50|20.00|7.50|12.50"}));
  // Totals: 20 + 1 + 5 + 4 + 6 = 36.00 sold; 7.50 + 3.00 - 2 = 8.50 cost; 12.50 - 2 + 5 + 4 + 6 =
  // 25.50 profit.
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("36.00"));
  EXPECT_EQ(w->Text2->Text(), QStringLiteral("8.50"));  // the negative price lowers the cost
  EXPECT_EQ(w->Text3->Text(), QStringLiteral("25.50"));
  // The categories of the first listing, one entry per row, duplicates kept.
  EXPECT_EQ(w->Combo1->ListCount(), 4);
  EXPECT_EQ(w->Combo1->findText(QStringLiteral("食品")) >= 0, true);
  EXPECT_EQ(w->Combo1->Text(), QString());
  EXPECT_TRUE(w->Com_dc->isEnabled());  // no right needed

  // Only the two 食品 rows remain: 5 + 4 = 9.00 sold, cost -2.00 from 丙, profit 9.00.
  Type(w->Combo1, QStringLiteral("食品"));
  Click(w->Com_tj);
  EXPECT_EQ(g->Rows() - 1, 2);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("9.00"));
  EXPECT_EQ(w->Text2->Text(), QStringLiteral("-2.00"));
  EXPECT_EQ(w->Text3->Text(), QStringLiteral("9.00"));
  Click(w->Com_tj);  // the same again
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("9.00"));
  // A trailing space matches no category: no rows, totals "0", and the category list keeps its 4
  // entries.
  Type(w->Combo1, QStringLiteral("食品 "));
  Click(w->Com_tj);
  EXPECT_EQ(g->Rows() - 1, 0);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("0"));
  EXPECT_EQ(w->Text3->Text(), QStringLiteral("0"));
  EXPECT_EQ(w->Combo1->ListCount(), 4);
}

TEST_F(ProfitTest, NothingSoldLeavesTheTotalsEmptyAtLoad) {
  auto* w = OpenProfit();
  EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, 0);
  // With nothing sold, the totals stay empty at load and become "0" only after a search.
  EXPECT_EQ(w->Text1->Text(), QString());
  EXPECT_EQ(w->Combo1->ListCount(), 0);
  Click(w->Com_tj);
  EXPECT_EQ(w->Text2->Text(), QStringLiteral("0"));
  script.boxes.clear();
  Click(w->Com_dc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有可导出的信息")});
}

class MembersTest : public ProgramTest {};

TEST_F(MembersTest, RankingByCountAndByAmount) {
  InsertMember({.kh = "M1", .xm = "一", .xfze = 100.0, .xfcs = 12.0, .csrq = "1990-01-01", .sj = "138", .cph = "浙A1"});
  InsertMember({.kh = "M2", .xm = "二", .xfze = 50.0, .xfcs = 30.0});
  InsertMember({.kh = "M3", .xm = "三", .xfze = 300.0, .xfcs = 7.0});
  InsertMember({.kh = "M4", .xm = "四", .xfze = Null, .xfcs = 10.0});
  InsertMember({.kh = "M5", .xm = "五", .xfze = 0.0, .xfcs = Null});
  auto* w = static_cast<frm_hyxfphb*>(Open(QStringLiteral("frm_hyxfphb")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("会员消费排行榜"));
  // At opening the grid holds only the title row; a ranking needs one of the two buttons.
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_FALSE(g->ColHidden(0));
  EXPECT_EQ(g->TextMatrix(0, 1), QString());
  EXPECT_FALSE(w->Com_dc->isEnabled());

  struct Case {
    bool byAmount;
    QString bound;
    QStringList values;
  };
  // A count ranking keeps members at or above the bound, and an empty bound lists everyone with
  // the Null count last; "12次" acts as 12, and text with no number drops only the Null member; the
  // digits of " 1 1 " past the space still count, so 10 drops out and 12 stays; an amount bound of
  // 2.50 drops 0 and Null.
  const Case cases[] = {
      {false, "", {"30", "12", "10", "7", ""}}, {false, "10", {"30", "12", "10"}},
      {false, "12次", {"30", "12"}},            {false, "abc", {"30", "12", "10", "7"}},
      {false, " ", {"30", "12", "10", "7"}},    {false, "31", {}},
      {false, " 1 1 ", {"30", "12"}},
      {true, "", {"300", "100", "50", "0", ""}}, {true, "2.50", {"300", "100", "50"}},
  };
  for (const Case& c : cases) {
    if (c.byAmount) {
      Type(w->Tex_xfze, c.bound);
      Click(w->Com_jetj);
    } else {
      Type(w->Tex_xfcs, c.bound);
      Click(w->Com_cstj);
    }
    EXPECT_EQ(Column(g, 1), c.values) << c.byAmount << " " << c.bound.toStdString();
    // The first column's title follows the last ranking run.
    EXPECT_EQ(g->TextMatrix(0, 1), c.byAmount ? QStringLiteral("消费总额") : QStringLiteral("消费次数"));
  }
  // The leading column is hidden once a ranking has run.
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(TitleRow(g, 8), (QStringList{"消费总额", "卡号", "姓名", "车牌号", "出生日期", "办卡日期", "手机", "会员级别"}));
  EXPECT_EQ(RowTexts(g, 2, 1, 8), (QStringList{"100", "M1", "一", "浙A1", "1990-01-01", "2026-01-05 09:00:00", "138", "金卡"}));
  // M3 was stored without plate, birth date or phone, so those cells are empty.
  EXPECT_EQ(RowTexts(g, 1, 4, 7), (QStringList{"", "", "2026-01-05 09:00:00", ""}));
}

TEST_F(MembersTest, RankingExportNamesItsFirstColumnByTheRanking) {
  InsertMember({.kh = "M1", .xm = "一", .xfze = 100.0, .xfcs = 12.0});
  GrantAllRights();
  auto* w = static_cast<frm_hyxfphb*>(Open(QStringLiteral("frm_hyxfphb")));
  // Before any ranking there is nothing to export.
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("没有可导出的信息"));
  Click(w->Com_cstj);
  // An empty answer cancels the save dialog, yet row 1 still holds the title, named by the count
  // ranking.
  script.dialogAnswers.push_back(QString());
  Click(w->Com_dc);
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("消费次数"));
  Click(w->Com_jetj);
  script.dialogAnswers.push_back(folder() + QStringLiteral("/rank.xls"));
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  EXPECT_EQ(RowTexts(w->VSFlexGrid1, 1, 1, 2), (QStringList{"消费总额", "卡号"}));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(2, 1), QStringLiteral("100"));
}

TEST_F(MembersTest, BirthdaysByMonthAndDay) {
  InsertMember({.kh = "B1", .xm = "一", .csrq = "1990-03-11", .sj = "139"});
  InsertMember({.kh = "B2", .xm = "二", .csrq = "1985-03-29"});
  InsertMember({.kh = "B3", .xm = "三", .csrq = "2000-04-01"});
  InsertMember({.kh = "B4", .xm = "四", .csrq = "1992-12-31"});
  InsertMember({.kh = "B5", .xm = "五", .csrq = "1999-01-02"});
  InsertMember({.kh = "B6", .xm = "六", .csrq = "1996-02-29"});
  InsertMember({.kh = "B7", .xm = "七"});
  InsertMember({.kh = "B8", .xm = "八", .csrq = "1980-03-10"});
  InsertMember({.kh = "B9", .xm = "九", .csrq = "2001-12-14"});
  auto* w = static_cast<frm_srtx*>(Open(QStringLiteral("frm_srtx")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("生日提醒"));
  EXPECT_EQ(w->DTPicker1->CustomFormat(), QStringLiteral("yyyy-MM-dd"));
  // The end date opens on 2026-12-15, so the first list holds only B9, born on 12-14.
  EXPECT_EQ(w->DTPicker2->Date(), QDate(2026, 12, 15));
  EXPECT_EQ(TitleRow(g, 5), (QStringList{"姓名", "卡号", "出生日期", "手机", "会员级别"}));
  EXPECT_EQ(Column(g, 2), QStringList{"B9"});
  EXPECT_FALSE(w->Com_dc->isEnabled());

  struct Case {
    QDate d1, d2;
    QStringList cards;
  };
  // Month and day are matched with the year ignored: both ends count, a range may run over the new
  // year, a 2-29 birthday shows for 2-28 to 3-1 even in 2027, a reversed range shows nobody, and
  // B7 with no birth date never shows.
  const Case cases[] = {
      {{2026, 3, 10}, {2026, 3, 13}, {"B1", "B8"}},
      {{2026, 3, 29}, {2026, 4, 1}, {"B2", "B3"}},
      {{2026, 12, 30}, {2027, 1, 2}, {"B4", "B5"}},
      {{2026, 11, 15}, {2027, 1, 5}, {"B4", "B5", "B9"}},
      {{2026, 2, 28}, {2026, 3, 1}, {"B6"}},
      {{2027, 2, 28}, {2027, 3, 1}, {"B6"}},
      {{2026, 3, 13}, {2026, 3, 10}, {}},
      {{2026, 1, 1}, {2027, 1, 1}, {"B1", "B2", "B3", "B4", "B5", "B6", "B8", "B9"}},
      {{2026, 1, 30}, {2026, 2, 2}, {}},
  };
  for (const Case& c : cases) {
    w->DTPicker1->setValue(c.d1);
    w->DTPicker2->setValue(c.d2);
    Click(w->Com_tj);
    EXPECT_EQ(Column(g, 2), c.cards) << c.d1.toString().toStdString() << " " << c.d2.toString().toStdString();
  }
  w->DTPicker1->setValue(QDate(2026, 3, 10));
  w->DTPicker2->setValue(QDate(2026, 3, 11));
  Click(w->Com_tj);
  EXPECT_EQ(RowTexts(g, 1, 1, 5), (QStringList{"一", "B1", "1990-03-11", "139", "金卡"}));
  // B8 lists second even though its birthday, 3-10, comes before B1's; it has no phone, so the
  // cell is empty.
  EXPECT_EQ(g->TextMatrix(2, 4), QString());
}

TEST_F(MembersTest, ExpiryRangeAndExpiredCards) {
  InsertMember({.kh = "E1", .xm = "一", .jzrq = "2026-12-12"});
  InsertMember({.kh = "E2", .xm = "二", .jzrq = "2026-12-19"});
  InsertMember({.kh = "E3", .xm = "三", .jzrq = "2026-12-20"});
  InsertMember({.kh = "E4", .xm = "四", .jzrq = "2026-12-11"});
  InsertMember({.kh = "E5", .xm = "五"});
  InsertMember({.kh = "E6", .xm = "六", .csrq = "1990-05-05", .jzrq = "2020-01-01"});
  auto* w = static_cast<frm_hydqtx*>(Open(QStringLiteral("frm_hydqtx")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("会员到期提醒"));
  // The end date opens on 2026-12-19, so E1 and E2 list while E3 on 12-20, E4 on 12-11 and E5 with
  // no date do not.
  EXPECT_EQ(w->DTPicker2->Date(), QDate(2026, 12, 19));
  EXPECT_EQ(TitleRow(g, 7), (QStringList{"姓名", "卡号", "出生日期", "手机", "办卡日期", "到期日期", "会员级别"}));
  EXPECT_EQ(Column(g, 2), (QStringList{"E1", "E2"}));
  EXPECT_FALSE(w->Com_dc->isEnabled());
  EXPECT_FALSE(w->Com_dcsjh->isEnabled());

  // Clicking the box lists the cards already expired in place of the date range.
  Click(w->Check1);
  EXPECT_EQ(w->Check1->Value(), 1);
  EXPECT_EQ(Column(g, 2), (QStringList{"E4", "E6"}));
  EXPECT_EQ(RowTexts(g, 2, 1, 7), (QStringList{"六", "E6", "1990-05-05", "", "2026-01-05 09:00:00", "2020-01-01", "金卡"}));
  // A search goes back to the date range whatever the box holds.
  Click(w->Com_tj);
  EXPECT_EQ(Column(g, 2), (QStringList{"E1", "E2"}));
  // The click that unticks the box still lists the expired cards.
  Click(w->Check1);
  EXPECT_EQ(w->Check1->Value(), 0);
  EXPECT_EQ(Column(g, 2), (QStringList{"E4", "E6"}));

  // A range of a single day includes cards expiring on that day.
  w->DTPicker1->setValue(QDate(2026, 12, 20));
  w->DTPicker2->setValue(QDate(2026, 12, 20));
  Click(w->Com_tj);
  EXPECT_EQ(Column(g, 2), QStringList{"E3"});
}

TEST_F(MembersTest, ExpiryExportWritesItsOwnTitles) {
  InsertMember({.kh = "E1", .xm = "一", .jzrq = "2026-12-12"});
  GrantAllRights();
  auto* w = static_cast<frm_hydqtx*>(Open(QStringLiteral("frm_hydqtx")));
  EXPECT_TRUE(w->Com_dcsjh->isEnabled());
  // The button is enabled with all rights but shows no message.
  Click(w->Com_dcsjh);  // no action
  EXPECT_TRUE(script.boxes.empty());
  script.dialogAnswers.push_back(folder() + QStringLiteral("/dq.xls"));
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  // The export writes 办理日期 as the fifth title, where the screen shows 办卡日期.
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, 5), QStringLiteral("办理日期"));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(2, 2), QStringLiteral("E1"));

  // Opened after rights were granted, the birthday window enables its export.
  auto* s = static_cast<frm_srtx*>(Open(QStringLiteral("frm_srtx")));
  EXPECT_TRUE(s->Com_dc->isEnabled());
}

}  // namespace
