// Absurd numbers pasted, or typed key by key, into the goods windows: the
// goods' prices, stock and rates and the fuel member prices are refused
// with "输入不合法" and nothing is written; a figure the goods windows would
// store past what can be held is named.
#include "absurd_input.h"
#include "goods/frm_spsz.h"
#include "goods/frm_yhcx.h"
#include "goods_fixture.h"

using namespace testenv;
using namespace goodstest;

namespace {

class AbsurdNumbersTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InsertGoods({QStringLiteral("92"), QStringLiteral("92号汽油")});
    DbConnection().execute(QStringLiteral("insert into tblev (jbbm, jnmc) values ('01', '金卡')"));
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }
};

// A new goods, opened modal by the list's 添加.
void OpenNewGoods(const WindowWork& work) {
  auto* list = static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz")));
  ASSERT_NE(list, nullptr);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_tjsp"), work});
  Click(list->Com_tjsp);
  Pump();
  list->Unload();
  Pump();
}

// 修改商品 of 92号汽油, opened modal by the list's 修改 on its row.
void OpenGoodsChange(const WindowWork& work) {
  auto* list = static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz")));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->VSFlexGrid1->Rows(), 1);
  list->VSFlexGrid1->ClickCell(1, 1);
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_xgsp"), work});
  Click(list->Com_xgsp);
  Pump();
  list->Unload();
  Pump();
}

// 添加商品 ready to add the goods of code `code` and name `name`.
WindowWork GoodsReadyAs(const QString& code, const QString& name) {
  return [code, name](plat::Form* w) {
    Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_spbm")), code);
    Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_spmc")), name);
  };
}

const WindowWork GoodsReady = GoodsReadyAs(QStringLiteral("B01"), QStringLiteral("机油"));

void PriceReady(plat::Form* f) {
  auto* w = static_cast<frm_yhcx*>(f);
  w->VSFlexGrid1->DoubleClickCell(1, 1);
  w->VSFlexGrid2->DoubleClickCell(1, 1);
}

TEST_F(AbsurdNumbersTest, EveryNumberBoxRefusesAbsurdNumbersAndWritesNothing) {
  const AbsurdInputCase cases[] = {
      {"goods price", "frm_tjsp", GoodsReady, "Tex_cksj", "Com_baocun", OpenNewGoods},
      {"goods cost", "frm_tjsp", GoodsReady, "Tex_cbj", "Com_baocun", OpenNewGoods},
      {"goods stock", "frm_tjsp", GoodsReady, "Tex_kcl", "Com_baocun", OpenNewGoods},
      {"goods member price", "frm_tjsp", GoodsReady, "Tex_hyj", "Com_baocun", OpenNewGoods},
      {"goods points rate", "frm_tjsp", GoodsReady, "Tex_jfl", "Com_baocun", OpenNewGoods},
      {"fuel member price", "frm_yhcx", PriceReady, "Text1", "Command1"},
  };
  for (const AbsurdInputCase& c : cases) ExpectAbsurdInputRefused(c, script);
}

// Both goods windows store their figures as typed (the opening stock
// rounded to the hundredth). A figure just below 1e13 that would be stored
// as 10000000000000 (and then refused by every window that shows or sells
// the goods) is named by 保存, whether its readers book it to the cent (the
// prices, the cost), to the hundredth (the stock) or use it as stored (the
// rates); it stays in its box as entered, and nothing is written.
TEST_F(AbsurdNumbersTest, BothGoodsWindowsNameAFigureStoredPastWhatCanBeHeld) {
  const struct {
    AbsurdInputCase box;
    const char* refusal;
  } cases[] = {
      {{"new goods price", "frm_tjsp", GoodsReady, "Tex_cksj", "Com_baocun", OpenNewGoods}, "参考售价超出范围"},
      {{"new goods member price", "frm_tjsp", GoodsReady, "Tex_hyj", "Com_baocun", OpenNewGoods},
       "统一会员价超出范围"},
      {{"new goods stock", "frm_tjsp", GoodsReady, "Tex_kcl", "Com_baocun", OpenNewGoods}, "库存量超出范围"},
      {{"new goods points rate", "frm_tjsp", GoodsReady, "Tex_jfl", "Com_baocun", OpenNewGoods}, "积分率超出范围"},
      {{"goods change cost", "frm_xgsp", {}, "Tex_cbj", "Com_baocun", OpenGoodsChange}, "成本价超出范围"},
      {{"goods change member price", "frm_xgsp", {}, "Tex_hyj", "Com_baocun", OpenGoodsChange}, "会员价超出范围"},
      {{"goods change rebate rate", "frm_xgsp", {}, "Tex_zcl", "Com_baocun", OpenGoodsChange}, "转存率超出范围"},
  };
  for (const auto& c : cases) ExpectNamedAtThePost(c.box, script, kStoredPastTheLimit, QString::fromUtf8(c.refusal));
}

// Typed over the figure 保存 named, a figure that can be held is stored as
// typed by either goods window: one just below 1e13, and one of more
// decimals than the cent it is booked to.
TEST_F(AbsurdNumbersTest, BothGoodsWindowsStoreTheFigureTypedOverOneNamedAsTyped) {
  const StoredAsTypedCase cases[] = {
      {{"new goods price", "frm_tjsp", GoodsReadyAs(QStringLiteral("B01"), QStringLiteral("机油")), "Tex_cksj",
        "Com_baocun", OpenNewGoods},
       "参考售价超出范围", "9999999999999.99", "添加成功", "select cksj from tbspmc where spbm = 'B01'"},
      {{"new goods points rate", "frm_tjsp", GoodsReadyAs(QStringLiteral("B02"), QStringLiteral("滤芯")), "Tex_jfl",
        "Com_baocun", OpenNewGoods},
       "积分率超出范围", "9999999999999.99", "添加成功", "select jfl from tbspmc where spbm = 'B02'"},
      {{"goods change member price", "frm_xgsp", {}, "Tex_hyj", "Com_baocun", OpenGoodsChange}, "会员价超出范围",
       "12.345", "修改成功", "select hyj from tbspmc where spbm = '92'"},
  };
  for (const StoredAsTypedCase& c : cases) ExpectStoredAsTyped(c, script);
}

}  // namespace
