// What the seller of a goods earns at 前台收银, from the goods as the goods
// windows keep it, through the real windows: a goods added in 添加商品
// carries no commission; a goods stored with a commission (by an older
// program) keeps it through 修改商品, and its seller earns it in the cart
// line's 提成, in the line the sale books and in 员工提成统计's 商品提成.
#include <iterator>

#include "goods/frm_spsz.h"
#include "goods/frm_tjsp.h"
#include "goods/frm_xgsp.h"
#include "platform/values.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

class GoodsCommissionTest : public TillTest {
protected:
  frm_spsz* GoodsList() {
    if (auto* list = plat::Find<frm_spsz>()) return list;
    return static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz")));
  }
  // 基础资料 → D.商品设置, 添加: code, name and 参考售价 typed, 保存.
  void AddGoods(const QString& code, const QString& name, const QString& price) {
    script.modalHandlers.push_back({QStringLiteral("frm_tjsp"), [=](plat::Form* f) {
                                      auto* w = static_cast<frm_tjsp*>(f);
                                      Type(w->Tex_spbm, code);
                                      Type(w->Tex_spmc, name);
                                      Type(w->Tex_cksj, price);
                                      Click(w->Com_baocun);
                                    }});
    Click(GoodsList()->Com_tjsp);
    Pump();
  }
  // The goods picked in 商品设置, 修改: 参考售价 typed over, 保存.
  void ChangePrice(const QString& code, const QString& price) {
    frm_spsz* list = GoodsList();
    plat::Grid* g = list->VSFlexGrid1;
    int row = -1;
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, frm_spsz::ColCode) == code) row = r;
    ASSERT_GT(row, 0) << code.toStdString();
    g->ClickCell(row, 1);
    script.modalHandlers.push_back({QStringLiteral("frm_xgsp"), [=](plat::Form* f) {
                                      auto* w = static_cast<frm_xgsp*>(f);
                                      Type(w->Tex_cksj, price);
                                      Click(w->Com_baocun);
                                    }});
    Click(list->Com_xgsp);
    Pump();
  }
};

// Each goods sold once to a walk-in, its line's 销售人1 a seller of its own,
// and "8" typed into the line's 提成 after the seller is chosen.
TEST_F(GoodsCommissionTest, TheSellerEarnsTheCommissionTheGoodsKeeps) {
  struct Case {
    const char* seller;
    const char* code;
    const char* name;
    QVariantMap stored;    // the commission columns an older program stored; none: added in 添加商品
    const char* tcms;      // the commission mode stored after 修改商品 (or 添加商品)
    const char* chosen;    // 提成 as the seller is chosen
    const char* typed;     // 提成 after "8" is typed into it
  };
  const Case cases[] = {
      // 参考售价 50 (40 before 修改商品, which changes nothing else).
      {"员工丙", "701", "玻璃水", {{"tcms", QStringLiteral("固定金额")}, {"ticheng", 5}}, "固定金额", "5", "5"},
      {"员工丁", "702", "雨刷", {{"tcms", QStringLiteral("按比例")}, {"ticheng", 10}}, "按比例", "5", "5"},
      // 提成扣成本: 10 % of 50 less the cost 30.
      {"员工戊", "703", "滤芯", {{"tcms", QStringLiteral("按比例")}, {"ticheng", 10}, {"kcb", 1}, {"cbj", 30}},
       "按比例", "2", "2"},
      {"员工己", "704", "车蜡", {{"tcms", QStringLiteral("手工输入")}, {"ticheng", 0}}, "手工输入", "", "8"},
      // No mode of the three: 修改商品 saves it 按比例, with its 提成.
      {"员工庚", "705", "香片", {{"tcms", QString()}, {"ticheng", 10}}, "按比例", "5", "5"},
      {"员工辛", "706", "车衣", {}, "按比例", "0", "0"},
  };
  int ygbm = 10;
  for (const Case& c : cases)
    PutRow(QStringLiteral("tbyuangong"), {{"ygbm", QString::number(ygbm++)}, {"ygxm", QString::fromUtf8(c.seller)}});
  for (const Case& c : cases) {
    if (c.stored.isEmpty()) continue;
    QVariantMap row = c.stored;
    row.insert(QStringLiteral("spbm"), c.code);
    row.insert(QStringLiteral("spmc"), QString::fromUtf8(c.name));
    row.insert(QStringLiteral("cksj"), 40);
    PutRow(QStringLiteral("tbspmc"), row);
  }
  frm_qiantai* t = OpenTill();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.stored.isEmpty())
      AddGoods(QString::fromLatin1(c.code), QString::fromUtf8(c.name), QStringLiteral("50"));
    else
      ChangePrice(QString::fromLatin1(c.code), QStringLiteral("50"));
    const db::Row g = Goods(QString::fromLatin1(c.code));
    EXPECT_EQ(g.num(QStringLiteral("cksj")), 50);
    EXPECT_EQ(g.text(QStringLiteral("tcms")), QString::fromUtf8(c.tcms));
    const QVariant stored = c.stored.value(QStringLiteral("ticheng"), 0);
    EXPECT_EQ(g.num(QStringLiteral("ticheng")), stored.toDouble());
    EXPECT_EQ(g.flag(QStringLiteral("kcb")), c.stored.value(QStringLiteral("kcb"), 0).toBool());
  }
  EXPECT_EQ(boxTexts(), (QStringList(5, QStringLiteral("修改成功")) << QStringLiteral("添加成功")));

  script.boxes.clear();
  t->Show();
  plat::Grid* cart = t->VSFlexGrid1;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    GoodsEnter(t, QString::fromLatin1(c.code));
    ASSERT_EQ(cart->Rows(), ++row + 1);
    EXPECT_EQ(cart->TextMatrix(row, C::ColAmount), QStringLiteral("50"));
    ASSERT_TRUE(cart->ChooseFromList(row, C::ColSeller1, QString::fromUtf8(c.seller)));
    EXPECT_EQ(cart->TextMatrix(row, C::ColCommission1), QString::fromUtf8(c.chosen));
    ASSERT_TRUE(cart->EditCell(row, C::ColCommission1, QStringLiteral("8")));
    EXPECT_EQ(cart->TextMatrix(row, C::ColCommission1), QString::fromUtf8(c.typed));
  }
  Checkout(t, [](frm_js* js) { Click(js->Com_qd); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx order by rowid"));
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(Texts(lines[i], {"xfxm", "je", "jbr1", "tc1"}),
              (QStringList{QString::fromUtf8(cases[i].name), "50", QString::fromUtf8(cases[i].seller),
                           QString::fromUtf8(cases[i].typed)}));

  // 员工管理 → B.员工提成统计: 办卡提成, 商品提成, 充值提成, 提成合计 of each seller.
  plat::Form* stats = Open(QStringLiteral("frm_tctj"));
  auto* list = Ctl<plat::Grid>(stats, QStringLiteral("VSFlexGrid1"));
  ASSERT_NE(list, nullptr);
  for (const Case& c : cases) {
    QStringList shown;
    for (int r = 1; r < list->Rows(); ++r)
      if (list->TextMatrix(r, 1) == QString::fromUtf8(c.seller))
        shown << QStringList{list->TextMatrix(r, 2), list->TextMatrix(r, 3), list->TextMatrix(r, 4),
                             list->TextMatrix(r, 5)}.join('|');
    const QString earned = Fmt2(Val(QString::fromUtf8(c.typed)));
    EXPECT_EQ(shown, QStringList{QStringLiteral("0.00|%1|0.00|%1").arg(earned)}) << c.seller;
  }
}

}  // namespace
