// The member bill, walk-in bill and goods sales lists: titles, filters as
// typed, both range ends, empty cells for Null, export and clear; the goods
// consumption ranking over the goods sales window.
#include <QFileInfo>

#include "statistics/frm_hyxfmx.h"
#include "statistics/frm_skxfmx.h"
#include "statistics/frm_xfph.h"
#include "statistics/frm_xmxsmx.h"
#include "statistics_fixture.h"

using namespace testenv;
using namespace statstest;

namespace {

class ListsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The first operator is stored with blanks on both sides; the operator combo is expected to
    // list it trimmed as 张三.
    DbConnection().execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (' 张三 ', '', ''), ('李四', '', '')"));
    // 小王 is stored with a trailing blank: the sellers combo shows it trimmed, yet the seller
    // filter only matches the text with the blank.
    DbConnection().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm) values ('1', '小王 '), ('2', '小李')"));
  }
};

TEST_F(ListsTest, MemberBillsFiltersRangeEndsAndEmptyCells) {
  InsertMemberBill({.xfh = 1, .kh = "A001", .blrq = "2026-12-12 00:00:00", .hkje = 12.5, .xfcs = "浙A123"});
  InsertMemberBill({.xfh = 2, .kh = "A001", .blrq = "2026-12-13 00:00:00", .jf = 3.0, .czy = "李四"});
  InsertMemberBill({.xfh = 3, .kh = "B'2", .blrq = "2026-12-12 18:00:00", .xm = "赵六"});
  // Bills 4 and 5 fall one second outside the default range of 2026-12-12 00:00:00 to 2026-12-13
  // 00:00:00, while bills 1 and 2 sit exactly on its ends, so the listing shows both ends are
  // inclusive.
  InsertMemberBill({.xfh = 4, .kh = "A001", .blrq = "2026-12-11 23:59:59"});
  InsertMemberBill({.xfh = 5, .kh = "A001", .blrq = "2026-12-13 00:00:01"});
  auto* w = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("会员消费明细"));
  // Column 0 is hidden, so TitleRow and RowTexts read from column 1 on.
  EXPECT_EQ(g->Cols(), 17);
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(TitleRow(g, 14), (QStringList{"消费号", "卡号", "姓名", "消费时间", "会员级别", "划卡金额", "车牌号", "现金",
                                          "银行卡", "消费券", "优惠金额", "欠款", "积分", "操作员"}));
  EXPECT_EQ(g->ColWidth(4), 3000);
  EXPECT_EQ(g->CellAlignment(0, 7), Qt::AlignCenter);
  EXPECT_EQ(Column(g, 1), (QStringList{"1", "2", "3"}));  // both ends of today's range
  // Fields the bill leaves Null show as empty cells, not as 0.
  EXPECT_EQ(RowTexts(g, 1, 1, 14), (QStringList{"1", "A001", "王五", "2026-12-12 00:00:00", "金卡", "12.5", "浙A123", "",
                                                "", "", "", "", "", "张三"}));
  // Row 2, column 13 is 积分: jf 3.0 shows as 3.
  EXPECT_EQ(g->TextMatrix(2, 13), QStringLiteral("3"));
  // Operator names trimmed, in table order.
  ASSERT_EQ(w->Combo1->ListCount(), 2);
  EXPECT_EQ(w->Combo1->List(0), QStringLiteral("张三"));
  EXPECT_EQ(w->Combo1->Text(), QString());

  struct Case {
    QString kh, xm, czy;
    QStringList bills;
  };
  // Filters match whole texts: the prefix A00 and a trailing blank find nothing, the quote in B'2
  // matches as written, and all boxes empty lists every bill in range.
  const Case cases[] = {
      {"A001", "", "", {"1", "2"}},   {"A00", "", "", {}},          {"A001 ", "", "", {}},
      {"", "赵六", "", {"3"}},        {"", "", "李四", {"2"}},       {"A001", "王五", "李四", {"2"}},
      {"B'2", "", "", {"3"}},         {"", "赵六 ", "", {}},         {"", "", "", {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    // Every box is typed on each pass, so one case's filter never carries into the next.
    Type(w->Tex_kh, c.kh);
    Type(w->Tex_xm, c.xm);
    Type(w->Combo1, c.czy);
    Click(w->Com_tj);
    EXPECT_EQ(Column(g, 1), c.bills) << c.kh.toStdString() << "|" << c.xm.toStdString() << "|" << c.czy.toStdString();
  }
  EXPECT_TRUE(script.boxes.empty());

  // 清除 resets without listing.
  Type(w->Tex_kh, QStringLiteral("B'2"));
  Click(w->Com_tj);
  // The start date is moved off its default, and 清除 is expected to put both pickers back to the
  // default range.
  w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  Click(w->Com_qc);
  EXPECT_EQ(w->Tex_kh->Text(), QString());
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  // The grid still holds the B'2 result, so 清除 does not list again.
  EXPECT_EQ(Column(g, 1), QStringList{"3"});
}

TEST_F(ListsTest, MemberBillsExportWritesTheExportTitlesAndMovesTheFirstBill) {
  InsertMemberBill({.xfh = 1, .kh = "A001", .blrq = "2026-12-12 09:00:00"});
  InsertMemberBill({.xfh = 2, .kh = "A002", .blrq = "2026-12-12 09:30:00"});
  // The export runs with all rights granted.
  GrantAllRights();
  auto* w = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
  plat::Grid* g = w->VSFlexGrid1;
  const QString path = folder() + QStringLiteral("/bills.xls");
  // The queued answer is the path the save dialog returns.
  script.dialogAnswers.push_back(path);
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(script.dialogs.at(0).proposed, QStringLiteral("book1"));
  // After export, row 1 holds the export titles, which differ from the grid's own titles in column
  // 7 (消费次数 against 车牌号), and the first bill, A001, has moved to the last row.
  ASSERT_EQ(g->Rows() - 1, 3);
  EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("消费次数"));
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("消费号"));
  EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("A001"));
  // Column 2 is left as text after the export.
  EXPECT_EQ(g->ColDataType(2), plat::Grid::ColumnType::Text);
  EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("车牌号"));

  // A second, cancelled export copies the titles row to the end, silently.
  script.boxes.clear();
  // No dialog answer is queued, so this export is cancelled; it still appends the titles row as
  // row 4.
  Click(w->Com_dc);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("消费号"));
  // 统计 restores the plain list; an empty list refuses the export.
  Click(w->Com_tj);
  EXPECT_EQ(Column(g, 1), (QStringList{"1", "2"}));
  // No card is named 无, so the list is empty and the export is refused with a message.
  Type(w->Tex_kh, QStringLiteral("无"));
  Click(w->Com_tj);
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("没有可导出的信息"));
}

TEST_F(ListsTest, WalkInBillsFiltersTitlesAndExport) {
  // yhksf Null shows an empty 银行卡 cell, and xfq 5.5 shows as 5.5.
  InsertWalkInBill({.xfh = 1, .blrq = "2026-12-12 08:00:00", .xjsf = 100.0, .yhksf = Null, .xfq = 5.5});
  InsertWalkInBill({.xfh = 2, .blrq = "2026-12-13 00:00:00", .xm = "刘一", .czy = "李四"});
  // Bill 3 is dated two days before the default range and never appears.
  InsertWalkInBill({.xfh = 3, .blrq = "2026-12-10 08:00:00"});
  GrantAllRights();
  auto* w = static_cast<frm_skxfmx*>(Open(QStringLiteral("frm_skxfmx")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("散客消费明细"));
  EXPECT_EQ(g->Cols(), 14);
  EXPECT_EQ(TitleRow(g, 8), (QStringList{"消费号", "姓名", "消费时间", "现金", "银行卡", "消费券", "优惠金额", "操作员"}));
  // Column 9 has no title.
  EXPECT_EQ(TitleRow(g, 9).last(), QString());
  EXPECT_EQ(w->Com_qc->Caption(), QStringLiteral("清除"));
  EXPECT_EQ(RowTexts(g, 1, 1, 8), (QStringList{"1", "散客", "2026-12-12 08:00:00", "100", "", "5.5", "", "张三"}));
  EXPECT_EQ(Column(g, 1), (QStringList{"1", "2"}));

  struct Case {
    QString xm, czy;
    QStringList bills;
  };
  // Name and operator must both match and are compared whole: 散客 with 李四 finds nothing, since bill
  // 2 is 刘一's, and 散客 with a trailing blank finds nothing either.
  const Case cases[] = {{"刘一", "", {"2"}}, {"", "李四", {"2"}}, {"散客", "李四", {}}, {"散客 ", "", {}}, {"", "", {"1", "2"}}};
  for (const Case& c : cases) {
    Type(w->Tex_xm, c.xm);
    Type(w->Combo1, c.czy);
    Click(w->Com_tj);
    EXPECT_EQ(Column(g, 1), c.bills) << c.xm.toStdString() << "|" << c.czy.toStdString();
  }
  // The path has no extension; the export writes it with .xls added.
  script.dialogAnswers.push_back(folder() + QStringLiteral("/walkin"));
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/walkin.xls")));
  EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("消费时间"));
  // As with member bills, row 1 becomes the export titles and the first bill moves to the end.
  EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("1"));
  EXPECT_EQ(g->ColDataType(3), plat::Grid::ColumnType::Text);
}

// Bill 1 has two lines and bill 5 is dated before the default range, so five lines from bills 1,
// 7, 8 and 9 are listed.
class GoodsLinesTest : public ListsTest {
protected:
  void SetUp() override {
    ListsTest::SetUp();
    InsertLine({.xfh = "1", .kh = "A001", .xfxm = "机油", .yj = 40.0, .sl = 3.0, .zk = 90.0, .je = 108.0,
                .blrq = "2026-12-12 00:00:00", .xmlb = "油品", .jbr1 = "小王 ", .tc1 = 2.5});
    InsertLine({.xfh = "1", .kh = "A001", .xfxm = "洗车卡", .je = 0.0, .hc = 1, .blrq = "2026-12-12 09:00:00",
                .jbr2 = "小李", .tc2 = 1.0});
    InsertLine({.xfh = "7", .kh = "", .xfxm = "机油", .sl = 2.0, .je = 80.0, .zp = 1, .blrq = "2026-12-13 00:00:00",
                .xm = "散客", .xmlb = "油品", .jbr1 = "小李", .czy = "李四"});
    // 赠品 and 划次数 are stored here as the texts True and False or as 1 and 0; the grid's check boxes
    // read both forms.
    InsertLine({.xfh = "8", .kh = "", .xfxm = "机油", .hc = 1, .zp = "True", .blrq = "2026-12-12 11:00:00",
                .xm = "散客"});
    InsertLine({.xfh = "9", .kh = "", .xfxm = "机油", .hc = 0, .zp = "False", .blrq = "2026-12-12 12:00:00",
                .xm = "散客"});
    InsertLine({.xfh = "5", .kh = "B7", .xfxm = "机油", .je = 30.0, .blrq = "2026-12-11 10:00:00", .xm = "赵六"});
  }
  frm_xmxsmx* OpenDetails() { return static_cast<frm_xmxsmx*>(Open(QStringLiteral("frm_xmxsmx"))); }
};

TEST_F(GoodsLinesTest, TitlesCellsAndFilters) {
  auto* w = OpenDetails();
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->Caption(), QStringLiteral("项目销售明细统计"));
  EXPECT_EQ(TitleRow(g, 17), (QStringList{"消费号", "卡号", "姓名", "消费时间", "消费商品", "商品类别", "原价", "数量",
                                          "折扣", "金额", "赠品", "划次数", "销售人1", "提成", "销售人2", "提成",
                                          "操作员"}));
  // Columns 11 and 12 are 赠品 and 划次数, hidden and kept as check boxes.
  EXPECT_TRUE(g->ColHidden(11));
  EXPECT_TRUE(g->ColHidden(12));
  EXPECT_EQ(Column(g, 1), (QStringList{"1", "1", "7", "8", "9"}));
  EXPECT_EQ(RowTexts(g, 1, 1, 17), (QStringList{"1", "A001", "王五", "2026-12-12 00:00:00", "机油", "油品", "40", "3",
                                                "90", "108", "", "", "小王 ", "2.5", "", "", "张三"}));
  // The 洗车卡 line has no category, so 商品类别 is empty.
  EXPECT_EQ(g->TextMatrix(2, 6), QString());  // Null category
  EXPECT_EQ(g->CellChecked(2, 12), plat::Grid::Checked);
  EXPECT_NE(g->CellChecked(2, 11), plat::Grid::Checked);
  EXPECT_EQ(g->CellChecked(4, 11), plat::Grid::Checked);  // "True"
  EXPECT_NE(g->CellChecked(5, 11), plat::Grid::Checked);  // "False"
  // The category combo gets no entries, the seller combo lists names trimmed, and export stays
  // disabled without the right.
  EXPECT_EQ(w->Comb_splb->ListCount(), 0);
  EXPECT_EQ(w->Comb_xsr->List(0), QStringLiteral("小王"));
  EXPECT_EQ(w->Comb_czy->ListCount(), 2);
  EXPECT_FALSE(w->Com_dc->isEnabled());

  struct Case {
    QString goods, category, seller, czy;
    bool gift, countUse;
    QStringList bills;
  };
  // The seller filter matches either seller column: 小李 finds bill 1 by jbr2 and bill 7 by jbr1.
  // The gift filter finds zp 1 and True; the count filter finds hc 1 on bills 1 and 8.
  const Case cases[] = {
      {"机油", "", "", "", false, false, {"1", "7", "8", "9"}},
      {"机", "", "", "", false, false, {}},
      {"", "油品", "", "", false, false, {"1", "7"}},
      {"", "油品 ", "", "", false, false, {}},
      {"", "", "小李", "", false, false, {"1", "7"}},
      {"", "", "小王", "", false, false, {}},
      {"", "", "小王 ", "", false, false, {"1"}},
      {"", "", "", "李四", false, false, {"7"}},
      {"", "", "", "", true, false, {"7", "8"}},
      {"", "", "", "", false, true, {"1", "8"}},
      {"", "", "", "", true, true, {"8"}},
      {"机油", "油品", "小李", "李四", true, false, {"7"}},
  };
  for (const Case& c : cases) {
    Type(w->Tex_spmc, c.goods);
    Type(w->Comb_splb, c.category);
    Type(w->Comb_xsr, c.seller);
    Type(w->Comb_czy, c.czy);
    // The check boxes are set directly, so no click handler runs before 统计.
    w->Check_zp->setValue(c.gift);
    w->Check_hcs->setValue(c.countUse);
    Click(w->Com_tj);
    EXPECT_EQ(Column(g, 1), c.bills) << c.goods.toStdString() << "|" << c.category.toStdString() << "|"
                                     << c.seller.toStdString() << "|" << c.gift << c.countUse;
  }
  Click(w->Com_qc);
  EXPECT_EQ(w->Check_zp->Value(), 0);
  EXPECT_EQ(w->Tex_spmc->Text(), QString());
  // 清除 resets the boxes and check boxes, but the grid keeps the last case's result.
  EXPECT_EQ(Column(g, 1), QStringList{"7"});  // not run again
}

TEST_F(GoodsLinesTest, ExportWithTheRight) {
  GrantAllRights();
  auto* w = OpenDetails();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_TRUE(w->Com_dc->isEnabled());
  script.dialogAnswers.push_back(folder() + QStringLiteral("/lines.xls"));
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  // Row 1 holds the export titles; row 6 holds the first line, 108, moved to the end.
  EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("消费商品"));
  EXPECT_EQ(g->TextMatrix(6, 10), QStringLiteral("108"));
  EXPECT_EQ(g->ColDataType(4), plat::Grid::ColumnType::Text);
}

TEST_F(GoodsLinesTest, RankingReadsTheGoodsNameAtEachPress) {
  // This line is dated outside the details window's range, yet the ranking counts it: 王五's A001
  // oil totals 108 + 12 = 120.
  InsertLine({.xfh = "3", .kh = "A001", .xfxm = "机油", .je = 12.0, .blrq = "2025-01-01 10:00:00"});
  // A different name on the same card makes a separate ranking row.
  InsertLine({.xfh = "4", .kh = "A001", .xfxm = "机油", .je = 1.0, .xm = "王五五"});
  auto* w = OpenDetails();
  Click(w->Command1);
  auto* r = plat::Find<frm_xfph>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Caption(), QStringLiteral("消费排行榜"));
  plat::Grid* g = r->VSFlexGrid1;
  // The ranking opens with no rows until its button is pressed.
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Cols(), 10);
  EXPECT_FALSE(g->ColHidden(0));
  EXPECT_EQ(r->Command1->Caption(), QStringLiteral("Command1"));

  // The goods name is read from the details window on each press of the ranking button.
  Type(w->Tex_spmc, QStringLiteral("机油"));
  Click(r->Command1);
  QStringList rows;
  for (int i = 1; i < g->Rows(); ++i) rows << RowTexts(g, i, 1, 4).join(QLatin1Char('|'));
  rows.sort();
  // The ranking ignores the details window's date range: 赵六's Dec 11 line counts, and the 散客 rows
  // sum to 80.
  EXPECT_EQ(rows, (QStringList{"散客||机油|80", "王五|A001|机油|120", "王五五|A001|机油|1", "赵六|B7|机油|30"}));
  EXPECT_EQ(g->TextMatrix(0, 1), QString());  // no titles

  // A trailing blank matches no goods, leaving only the title row.
  Type(w->Tex_spmc, QStringLiteral("机油 "));
  Click(r->Command1);
  EXPECT_EQ(g->Rows(), 1);
  Type(w->Tex_spmc, QStringLiteral("洗车卡"));
  Click(r->Command1);
  ASSERT_EQ(g->Rows(), 2);
  // 洗车卡's single line, booked at 0, shows a total of 0.
  EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("0"));

  // The goods sales details closed: the list is cleared and nothing loaded.
  Click(w->Com_gb);
  Pump();
  Click(r->Command1);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(plat::Find<frm_xmxsmx>(), nullptr);
}

}  // namespace
