// Stock figures computed by the stock windows are stored as the decimal the
// operator sees; a purchase that would make the stock infinite is refused.
#include "goods/frm_jhcx.h"
#include "goods/frm_kcgl.h"
#include "goods/frm_xgsp.h"
#include "goods_fixture.h"

using namespace testenv;
using namespace goodstest;

class StockNumberTest : public ProgramTest {};

TEST_F(StockNumberTest, DeletingAPurchaseLeavesTheDecimalDifference) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 0.3});
  InsertGoods({QStringLiteral("B"), QStringLiteral("乙")});
  DbConnection().execute(QStringLiteral("update tbspmc set kcl = null where spbm = 'B'"));
  for (const char* code : {"A", "B"})
    DbConnection().execute(
        QStringLiteral("insert into tbjhd (spbm, spmc, sl, sj) values (?, '', 0.1, '2026-12-12 09:00:00')"),
        {QString::fromLatin1(code)});
  auto* w = static_cast<frm_jhcx*>(Open(QStringLiteral("frm_jhcx")));
  script.boxAnswers = {plat::MsgResult::Yes, plat::MsgResult::Yes};
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Command4);
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Command4);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbspmc where spbm = 'A' and kcl = 0.2")), 1);
  // An empty stock stays empty, as before.
  EXPECT_TRUE(GoodsRow(QStringLiteral("B")).isNull(QStringLiteral("kcl")));
}

TEST_F(StockNumberTest, APurchaseThatMakesTheStockInfiniteIsRefused) {
  auto* x = plat::Get<frm_xgsp>();
  x->Tex_spbm->setText(QStringLiteral("A"));
  x->Tex_spmc->setText(QStringLiteral("甲"));
  // A purchase of 1e308, and one that takes the stock to 1e13 or more (a
  // stored number keeps its cents only below that), are refused alike.
  for (const char* quantity : {"1e308", "1000000000001"}) {
    SCOPED_TRACE(quantity);
    script.clear();
    x->Tex_kcl->setText(QStringLiteral("9000000000000"));
    auto* k = plat::Get<frm_kcgl>();
    k->Show();
    Click(k->Command1);
    k->VSFlexGrid1->EditCell(1, 7, QString::fromLatin1(quantity));
    Click(k->Command5);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(x->Tex_kcl->Text(), QStringLiteral("9000000000000"));  // not "0", not emptied
    EXPECT_TRUE(x->PendingEntries.empty());
    EXPECT_NE(plat::Find<frm_kcgl>(), nullptr);
    k->Unload();
    Pump();
  }
}
