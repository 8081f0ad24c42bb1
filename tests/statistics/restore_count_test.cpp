// What restoring a bill line (还原数量/库存 in 此单消费项目) does to the card's
// 消费次数 / 加油总升数, for sales made by their own tills through the real
// windows: the line's quantity comes off it, a shop goods' of 前台收银 too,
// which the sale never added.
#include "sales/frm_xsxfxx.h"
#include "sales/quick_fixture.h"
#include "statistics/frm_dyxfxm.h"
#include "statistics/frm_hyxfmx.h"

using namespace testenv;
using namespace salestest;

namespace {

class RestoreCountTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }

  // 统计分析 → C.会员消费明细统计: the card's last bill double-clicked, its
  // only line chosen in 此单消费项目 and 还原数量/库存 answered 是.
  void RestoreTheLine(const QString& kh) {
    const QString xfh = conn()
                            .queryOne(QStringLiteral("select max(xfh) as n from tbhyxf where kh = ?"), {kh})
                            .text(QStringLiteral("n"));
    if (plat::Form* open = plat::Find<frm_hyxfmx>()) open->Unload();
    Pump();
    auto* list = static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx")));
    plat::Grid* g = list->VSFlexGrid1;
    int row = -1;
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 1) == xfh) row = r;
    ASSERT_GT(row, 0) << "bill " << xfh.toStdString() << " not listed";
    int lines = 0;
    script.modalHandlers.push_back({QStringLiteral("frm_dyxfxm"), [&](plat::Form* f) {
                                      auto* d = static_cast<frm_dyxfxm*>(f);
                                      lines = d->VSFlexGrid1->Rows() - 1;
                                      d->VSFlexGrid1->ClickCell(1, 1);
                                      Click(d->Command2);
                                    }});
    g->DoubleClickCell(row, 1);
    Pump();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(plat::Find<frm_dyxfxm>(), nullptr);  // closed by the restore
  }

  // 前台收银's 消费次数 as the card is looked up.
  QString TillCount(const QString& kh) {
    auto* t = plat::Get<frm_qiantai>();
    t->Show();
    CardEnter(t, kh);
    return t->Tex_xfcs->Text();
  }
};

TEST_F(RestoreCountTest, ARestoredLineComesOffTheCardsCount) {
  struct Case {
    const char* name;
    QString kh;
    std::function<void()> sell;
    QString before, sold, restored;  // 消费次数 before the sale, after it, after the restore
  };
  const Case cases[] = {
      // 2 机油 (a shop goods) by the card: the count stays, the restore takes 2 off.
      {"前台收银, a shop goods", QStringLiteral("A001"),
       [&] {
         auto* t = plat::Get<frm_qiantai>();
         t->Show();
         CardEnter(t, QStringLiteral("A001"));
         GoodsEnter(t, QStringLiteral("101"));
         ASSERT_TRUE(t->VSFlexGrid1->EditCell(1, frm_qiantai::ColQty, QStringLiteral("2")));
         Checkout(t, [](frm_js* js) {
           Type(js->Tex_mm, QStringLiteral("123"));
           Click(js->Com_qd);
         });
       },
       "0", "0", "-2"},
      // 68 cash at 6.8: 10 litres added, and taken off again.
      {"快速收银, fuel", QStringLiteral("B002"),
       [&] {
         auto* q = plat::Get<frm_kuaixiao>();
         q->Show();
         ReadyB002(q);
         Type(q->Tex_xj, QStringLiteral("68"));
         script.modalHandlers.push_back(
             {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
         F5(q->Tex_xj);
         Pump();
       },
       "120", "130", "120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TillCount(c.kh), c.before);
    const int bills = Count(QStringLiteral("tbhyxf"));
    script.boxes.clear();
    c.sell();
    ASSERT_EQ(Count(QStringLiteral("tbhyxf")), bills + 1) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(TillCount(c.kh), c.sold);
    script.boxes.clear();
    RestoreTheLine(c.kh);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认还原数量吗?")});
    EXPECT_EQ(Member(c.kh).text(QStringLiteral("xfcs")), c.restored);
    EXPECT_EQ(TillCount(c.kh), c.restored);
  }
}

}  // namespace
