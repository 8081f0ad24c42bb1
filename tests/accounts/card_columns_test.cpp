// The card-number columns that a replacement or return renames, and the
// sub-card lists: each statement reads through an index, also in a file
// written before those indexes existed.
#include "accounts/card_moves.h"
#include "testenv.h"

using namespace testenv;

namespace {

class CardColumnsTest : public ProgramTest {
protected:
  QString Plan(const QString& sql, int params) {
    QVariantList values;
    for (int i = 0; i < params; ++i) values << QStringLiteral("x");
    QString plan;
    for (const db::Row& r : DbConnection().query(QStringLiteral("explain query plan ") + sql, values))
      plan += r.text(QStringLiteral("detail")) + QStringLiteral("; ");
    return plan;
  }
  void ExpectIndexed(const QString& sql, int params) {
    const QString plan = Plan(sql, params);
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX")))
        << sql.toStdString() << ": " << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << sql.toStdString() << ": " << plan.toStdString();
  }
};

TEST_F(CardColumnsTest, EveryRenameAndListReadsThroughAnIndexAfterAnUpgrade) {
  // A file from before the indexes: they come back when it is opened.
  for (const char* ix : {"ix_tbxmxsmx_kh", "ix_tbgjmx_kh", "ix_tbbjmx_kh", "ix_tbbkmx_xkh", "ix_tbhuiyuan_blrq",
                         "ix_tbbkmx_kh", "ix_tbtkmx_kh", "ux_tbhuiyuan_hyid", "ix_tbhuiyuan_zkkh"})
    DbConnection().execute(QStringLiteral("drop index %1").arg(QLatin1String(ix)));
  CloseDatabase();
  OpenDatabase();

  const std::vector<RenamedColumn> cols = RenamedCardColumns(true);
  ASSERT_EQ(cols.size(), 9u);
  for (const RenamedColumn& rc : cols)
    ExpectIndexed(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QLatin1String(rc.table), QLatin1String(rc.column)),
                  2);
  ExpectIndexed(QStringLiteral("select rowid as jrowid, * from tbhuiyuan where blrq between ? and ? and zkkh <> '' "
                               "order by rowid"),
                2);
  // A card issue finds the sub-cards waiting for the first card on its number.
  ExpectIndexed(QStringLiteral("select hyid from tbhuiyuan where zkkh = ? and zkhyid is null and hyid is not null "
                               "and hyid <> ?"),
                2);
  ExpectIndexed(QStringLiteral("select f.rowid as jrowid, f.*, coalesce(h.jzrq, '') as yxq from tbfpjl f "
                               "left join tbhuiyuan h on h.kh = f.zkh where f.zkkh = ? order by f.rowid"),
                1);
  // The allocation, its undo and the member delete find a member row by its
  // identity, and whether a number ever left a card.
  for (const char* sql : {"select * from tbhuiyuan where hyid = ?", "select 1 as n from tbbkmx where kh = ? limit 1",
                          "select 1 as n from tbtkmx where kh = ? limit 1"})
    ExpectIndexed(QString::fromLatin1(sql), 1);
  ExpectIndexed(QStringLiteral("delete from tbbkmx where xkh = ? and hyid = ?"), 2);
}

}  // namespace
