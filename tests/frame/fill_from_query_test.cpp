// A list filled straight from its query: the same cells as from its rows,
// the titles kept, and a failing query leaves the list as it was.
#include <gtest/gtest.h>

#include "db_folder.h"
#include "frame/form_support.h"
#include "platform/grid.h"

namespace {

using FillFromQueryTest = DbFolderTest;

TEST_F(FillFromQueryTest, SameCellsAsFromRowsAndFailureKeepsTheList) {
  OpenDatabase();
  auto& c = DbConnection();
  c.execute("create table t (code text, price real, qty integer, flag, note text)");
  const QVariantList rows[] = {
      {QString("A1"), 10.7 + 5.35, 3, 1, QString("甲")},
      {QString("B2"), QVariant(), -1, QString("True"), QVariant()},
      {QString("C3"), 1.0 / 3, 0, 0, QString("")},
  };
  for (const QVariantList& r : rows) c.execute("insert into t values (?, ?, ?, ?, ?)", r);

  plat::Grid fromRows, fromQuery;
  for (plat::Grid* g : {&fromRows, &fromQuery}) {
    g->setCols(6);
    g->setRows(3);  // a title row and two old rows
    g->setTextMatrix(0, 1, "title");
    g->setTextMatrix(1, 1, "old");
  }
  const char* sql = "select * from t where qty <= ? order by code";
  fromRows.setRows(1);
  AppendRecordRows(&fromRows, c.query(sql, {5}), {{1, "code"}, {2, "price"}, {3, "QTY"}, {5, "note"}},
                   {{4, "flag"}});
  FillFromQuery(&fromQuery, 1, sql, {5}, {{1, "code"}, {2, "price"}, {3, "QTY"}, {5, "note"}},
                {{4, "flag"}});

  ASSERT_EQ(fromQuery.Rows(), 4);
  ASSERT_EQ(fromRows.Rows(), 4);
  EXPECT_EQ(fromQuery.TextMatrix(0, 1), "title");
  EXPECT_EQ(fromQuery.TextMatrix(1, 2), "16.05");
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 6; ++col) {
      SCOPED_TRACE(testing::Message() << r << "," << col);
      EXPECT_EQ(fromQuery.TextMatrix(r, col), fromRows.TextMatrix(r, col));
      EXPECT_EQ(fromQuery.CellChecked(r, col), fromRows.CellChecked(r, col));
    }

  // No rows: the list is cut back to its titles.
  FillFromQuery(&fromQuery, 1, sql, {-5}, {{1, "code"}});
  EXPECT_EQ(fromQuery.Rows(), 1);

  // A failing query (or a field the result lacks) leaves the list as it was.
  FillFromQuery(&fromQuery, 1, sql, {5}, {{1, "code"}});
  EXPECT_THROW(FillFromQuery(&fromQuery, 1, "select nothing from t", {}, {{1, "code"}}), db::DbError);
  EXPECT_THROW(FillFromQuery(&fromQuery, 1, sql, {5}, {{1, "nosuch"}}), db::DbError);
  EXPECT_EQ(fromQuery.Rows(), 4);
  EXPECT_EQ(fromQuery.TextMatrix(3, 1), "C3");
}

}  // namespace
