// Absurd numbers pasted, or typed key by key, into the goods windows: the
// goods' prices, stock and rates and the fuel member prices are refused
// with "输入不合法" and nothing is written.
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

void GoodsReady(plat::Form* w) {
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_spbm")), QStringLiteral("B01"));
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_spmc")), QStringLiteral("机油"));
}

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

}  // namespace
