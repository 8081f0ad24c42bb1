// The purchase and stocktaking query windows.
#include <QFileInfo>

#include "goods/frm_jhcx.h"
#include "goods/frm_pdcx.h"
#include "goods_fixture.h"

using namespace testenv;
using namespace goodstest;

namespace {
// Adds one row to the tbjhd journal with jj fixed at 5, which is why the first listed row shows 5
// in both column 5 and column 6.
void Purchase(const QString& code, const QString& name, const QString& category, const QString& supplier,
              double qty, const QString& remark, const QString& when) {
  DbConnection().execute(
      QStringLiteral("insert into tbjhd (spbm, spmc, splb, ghs, jj, sl, bz, sj) values (?, ?, ?, ?, 5, ?, ?, ?)"),
      {code, name, category, supplier, qty, remark, when});
}
// Adds one row to the tbpdd journal. The values bind in that table's column order, so the time
// comes before the remark and the quantity comes last.
void Count_(const QString& code, const QString& name, const QString& category, double qty,
            const QString& remark, const QString& when) {
  DbConnection().execute(
      QStringLiteral("insert into tbpdd (spbm, spmc, splb, sj, bz, sl) values (?, ?, ?, ?, ?, ?)"),
      {code, name, category, when, remark, qty});
}
}  // namespace

class PurchaseQueryTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Goods A starts with 12 in stock. The five purchases are set around the default range: the
    // two at 10:00 share a second, the 00:00 rows of the 12th and the 13th sit on its two edges,
    // and the row at 23:59:59 on the 11th falls just outside it.
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品"), false, 12});
    Purchase("A", "甲", "油品", "中石化", 5, "首批", "2026-12-12 10:00:00");
    Purchase("A", "甲", "油品", "中石油", 3, "", "2026-12-12 10:00:00");  // the same second
    Purchase("B", "乙", "", "中石化", 1, "补货", "2026-12-12 00:00:00");
    Purchase("B", "乙", "", "中石化", 1, "", "2026-12-13 00:00:00");
    Purchase("B", "乙", "", "中石化", 1, "", "2026-12-11 23:59:59");
  }
  frm_jhcx* OpenQuery() { return static_cast<frm_jhcx*>(Open(QStringLiteral("frm_jhcx"))); }
};

TEST_F(PurchaseQueryTest, LoadListsTodayBothEndsIncluded) {
  auto* w = OpenQuery();
  // The range starts at midnight on the 12th and ends at midnight on the 13th. Both ends count, so
  // four purchases are listed and the one from the 11th is dropped.
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker1->CustomFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  plat::Grid* g = w->VSFlexGrid1;
  // Rows come in insertion order, not time order: the 00:00 row of the 12th is listed after the
  // two 10:00 rows.
  EXPECT_EQ(Column(g, 8), (QStringList{"2026-12-12 10:00:00", "2026-12-12 10:00:00",
                                       "2026-12-12 00:00:00", "2026-12-13 00:00:00"}));
  EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("进货时间"));
  EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("中石化"));
  EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("5"));
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("5"));
  EXPECT_TRUE(g->ColHidden(0));
  // Filter lists from the whole journal; the empty category and remark too.
  EXPECT_EQ(w->Comb_splb->ListCount(), 2);
  EXPECT_EQ(w->Comb_ghs->ListCount(), 2);
  // Categories are 油品 and empty, suppliers are the two companies, and remarks are 首批, 补货 and
  // empty.
  EXPECT_EQ(w->Comb_jhbz->ListCount(), 3);
  EXPECT_EQ(w->Comb_ghs->Text(), QString());
  EXPECT_FALSE(w->Com_dc->isEnabled());  // no export right
}

TEST_F(PurchaseQueryTest, FiltersCombineAndClearingResets) {
  auto* w = OpenQuery();
  struct Case {
    QString name, category, supplier, remark;
    int rows;
  };
  // Each case types into all four filters, so a field left empty clears the value from the
  // previous case. 中石化 alone gives 3 because its fourth purchase lies on the 11th. "甲 " with a
  // trailing space finds nothing, so the name is matched as typed. 乙 with 油品 finds nothing because
  // B's category is empty.
  const Case cases[] = {
      {"甲", "", "", "", 2},     {"甲", "", "中石化", "", 1}, {"", "", "中石化", "", 3},
      {"", "油品", "", "首批", 1}, {"甲 ", "", "", "", 0},     {"", "", "", "补货", 1},
      {"乙", "油品", "", "", 0},
  };
  for (const Case& c : cases) {
    Type(w->Text1, c.name);
    Type(w->Comb_splb, c.category);
    Type(w->Comb_ghs, c.supplier);
    Type(w->Comb_jhbz, c.remark);
    Click(w->Command2);
    EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, c.rows) << c.name.toStdString() << "|" << c.supplier.toStdString();
  }
  // Command3 empties the fields, puts the start date back to its default and empties the grid
  // without running a query. Command2 then lists the default four rows again.
  w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  Click(w->Command3);
  EXPECT_EQ(w->Text1->Text(), QString());
  EXPECT_EQ(w->Comb_ghs->Text(), QString());
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, 0);  // no query ran
  Click(w->Command2);
  EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, 4);
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(PurchaseQueryTest, DeleteTakesTheChosenRowOnlyAndLowersTheStock) {
  auto* w = OpenQuery();
  plat::Grid* g = w->VSFlexGrid1;
  Click(w->Command4);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的单据")});

  g->ClickCell(1, 1);
  // The first box answer is No, so the confirmation leaves all five journal rows in place.
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Command4);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 5);

  // No answer is queued this time and the row is deleted, so with nothing queued the confirmation
  // goes through.
  Click(w->Command4);  // the purchase of 5, saved in the same second as one of 3
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 7);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 4);
  // Stock falls by exactly the deleted quantity, 12 − 5 = 7. The row of 3 for the same goods in
  // the same second survives, so code and time alone do not decide which row is deleted.
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd where spbm = 'A' and sl = 3")), 1);
  // The grid is reloaded after the delete, which leaves the purchase of 3 on top.
  EXPECT_EQ(g->Rows() - 1, 3);
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("3"));

  // A purchase of goods that no longer exist goes without touching stock.
  g->ClickCell(2, 1);
  // Row 2 now holds B's 00:00 purchase, and B was never added as goods.
  Click(w->Command4);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 3);
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 7);

  // A listed row whose journal row went meanwhile: nothing at all.
  DbConnection().execute(QStringLiteral("delete from tbjhd where sl = 3"));
  g->ClickCell(1, 1);
  script.boxes.clear();
  Click(w->Command4);
  // No confirmation box appears, yet the grid still reloads to the two remaining rows and the
  // stock stays at 7.
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(g->Rows() - 1, 2);
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 7);
}

TEST_F(PurchaseQueryTest, AFailedStockUpdateKeepsThePurchase) {
  // The trigger aborts any update of tbspmc, so the stock change for deleting A's purchase fails
  // with the text 'frozen'.
  DbConnection().execute(QStringLiteral(
      "create trigger frozen before update on tbspmc begin select raise(abort, 'frozen'); end"));
  auto* w = OpenQuery();
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Command4);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("frozen")));
  // The error text reaches the box, and both the journal and the grid keep all their rows, so no
  // part of the deletion remains.
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 5);
  EXPECT_EQ(w->VSFlexGrid1->Rows() - 1, 4);
}

TEST_F(PurchaseQueryTest, ExportMovesTheFirstRecordAndKeepsRowsApart) {
  GrantAllRights();
  auto* w = OpenQuery();
  ASSERT_TRUE(w->Com_dc->isEnabled());
  plat::Grid* g = w->VSFlexGrid1;
  // The answer has no extension; the check below expects ".xls" to be added to it.
  const QString path = folder() + QStringLiteral("/jh");
  script.dialogAnswers.push_back(path);
  Click(w->Com_dc);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].proposed, QStringLiteral("book1"));
  EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".xls")));
  // After export, row 1 holds the column titles and the first record has moved to row 5, after the
  // other three, while column 1 is typed as text.
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("商品编码"));
  EXPECT_EQ(g->TextMatrix(5, 8), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_EQ(g->ColDataType(1), plat::Grid::ColumnType::Text);

  // The row that now shows the titles deletes nothing.
  g->ClickCell(1, 1);
  script.boxes.clear();
  Click(w->Command4);
  EXPECT_TRUE(script.boxes.empty());
  // The moved first record is still the purchase of 5.
  g->ClickCell(5, 1);
  // Deleting row 5 still removes the purchase of 5 and takes the stock from 12 to 7, so the moved
  // row still maps to its record.
  Click(w->Command4);
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 7);

  // Cancelled dialog: silent. Empty list: refused.
  script.boxes.clear();
  // No dialog answer is queued, and the window treats this as a cancel.
  Click(w->Com_dc);
  EXPECT_TRUE(script.boxes.empty());
  Type(w->Text1, QStringLiteral("无"));
  Click(w->Command2);
  // Filtering on 无 leaves the grid empty, and export is then refused.
  Click(w->Com_dc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有可导出的信息")});
}

class StocktakingQueryTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Goods A again has 12 in stock. The two counts of A share a second, and B's count on the 11th
    // lies outside the default range.
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品"), true, 12});
    Count_("A", "甲", "油品", 7, "月底", "2026-12-12 10:00:00");
    Count_("A", "甲", "油品", 8, "", "2026-12-12 10:00:00");
    Count_("B", "乙", "", 1, "抽查", "2026-12-11 10:00:00");
  }
  frm_pdcx* OpenQuery() { return static_cast<frm_pdcx*>(Open(QStringLiteral("frm_pdcx"))); }
};

TEST_F(StocktakingQueryTest, ListsFiltersAndDeletesOneRowWithoutTouchingStock) {
  auto* w = OpenQuery();
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(Column(g, 4), (QStringList{"7", "8"}));
  EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("盘点数量"));
  EXPECT_EQ(w->Command4->Caption(), QStringLiteral("清除"));
  EXPECT_EQ(w->Comb_splb->ListCount(), 2);  // the empty category included
  // The purchase window lists the empty remark, but this one holds only 月底 and 抽查.
  EXPECT_EQ(w->Comb_pdbz->ListCount(), 2);  // empty remarks left out
  EXPECT_FALSE(w->Command1->isEnabled());

  // In this window Command3 runs the query and Command4 clears the filters; in the purchase window
  // Command2 and Command3 do these jobs.
  Type(w->Comb_pdbz, QStringLiteral("月底"));
  Click(w->Command3);
  EXPECT_EQ(Column(g, 4), QStringList{"7"});
  Click(w->Command4);
  Click(w->Command3);
  EXPECT_EQ(g->Rows() - 1, 2);

  Click(w->Command5);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的单据")});
  // Row 2 is the count of 8. Only that count is deleted, although it shares code and second with
  // the count of 7, and deleting a count leaves the stock at 12.
  g->ClickCell(2, 1);
  Click(w->Command5);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd where spbm = 'A'")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd where sl = 7")), 1);
  EXPECT_EQ(Column(g, 4), QStringList{"7"});
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 12);
}

TEST_F(StocktakingQueryTest, ExportWithTheRight) {
  GrantAllRights();
  auto* w = OpenQuery();
  ASSERT_TRUE(w->Command1->isEnabled());
  // This answer already ends in .xls, and the file is found under exactly that name.
  script.dialogAnswers.push_back(folder() + QStringLiteral("/pd.xls"));
  Click(w->Command1);
  EXPECT_EQ(lastBox().text, QStringLiteral("导出成功"));
  EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/pd.xls")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("时间"));
  // As with purchases, row 1 holds the titles and the first record, the count of 7, moves below
  // the count of 8 into row 3. Choosing row 3 then deletes the count of 7 and keeps the 8.
  EXPECT_EQ(g->TextMatrix(3, 4), QStringLiteral("7"));
  g->ClickCell(3, 1);
  Click(w->Command5);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd where sl = 7")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd where sl = 8")), 1);
}
