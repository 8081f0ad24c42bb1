// A whole member sale through the real windows: lookup, cart, checkout,
// settlement, after-sale box and receipt, with the rows it leaves.
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

// Empty subclass so these tests run on the shared till fixture and show under their own suite
// name.
class TillExampleTest : public TillTest {};

// The value printed right after a caption.
QString PrintedAfter(const QStringList& texts, const QString& caption) {
  const int i = int(texts.indexOf(caption));
  // A missing caption, or one printed last, yields a marker that matches no expected value, so the
  // failure message shows the caption was absent rather than indexing past the list.
  return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<not printed>");
}

TEST_F(TillExampleTest, MemberSaleFromLookupToReceipt) {
  frm_qiantai* t = OpenTill();
  plat::Grid* g = t->VSFlexGrid1;

  // A valid, unexpired card raises no box and fills the member boxes, including the expiry date.
  CardEnter(t, QStringLiteral("A001"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
  EXPECT_EQ(t->Tex_yxqz->Text(), QStringLiteral("2027-06-30"));

  GoodsEnter(t, QStringLiteral("101"));
  // The cells are code, name, quantity, price, discount and amount; 9.9 at 88 gives 8.712, shown
  // as 8.71.
  EXPECT_EQ(Line(t, 1), (QStringList{"101", "机油", "1", "9.9", "88", "8.71"}));
  // Editing the quantity recalculates the amount: 2 × 9.9 at 88 is 17.424, shown as 17.
  ASSERT_TRUE(g->EditCell(1, frm_qiantai::ColQty, QStringLiteral("2")));
  EXPECT_EQ(g->TextMatrix(1, frm_qiantai::ColAmount), QStringLiteral("17"));
  ASSERT_TRUE(g->ChooseFromList(1, frm_qiantai::ColSeller1, QStringLiteral("员工乙")));
  // Choosing a seller fills that seller's commission for the line.
  EXPECT_EQ(g->TextMatrix(1, frm_qiantai::ColCommission1), QStringLiteral("0.5"));

  GoodsEnter(t, QStringLiteral("201"));
  EXPECT_EQ(Line(t, 2), (QStringList{"201", "洗车", "1", "30", "88", "0"}));
  // The service line has its count box checked and amount 0, so it uses up a visit rather than
  // money.
  EXPECT_EQ(g->CellChecked(2, frm_qiantai::ColCount), plat::Grid::Checked);

  QStringList settlement, box;
  script.modalHandlers.push_back({QStringLiteral("frm_js"), [&](plat::Form* f) {
                                    auto* js = static_cast<frm_js*>(f);
                                    // Captured before any typing, so it holds what the window
                                    // computed: total 17, all on the card, 1 visit, 22 points.
                                    settlement = {js->Tex_zhze->Text(), js->Tex_czk->Text(), js->Tex_xfcs->Text(),
                                                  js->Tex_zsjf->Text()};
                                    Type(js->Tex_czk, QStringLiteral("10"));
                                    Type(js->Tex_xj, QStringLiteral("7"));
                                    // Cash due is 7 and 10 is handed over, so the change box must
                                    // show 3.
                                    Type(js->Tex_xjsf, QStringLiteral("10"));
                                    EXPECT_EQ(js->Tex_zl->Text(), QStringLiteral("3"));
                                    Type(js->Tex_mm, QStringLiteral("123"));
                                    Click(js->Com_qd);
                                  }});
  script.modalHandlers.push_back({QStringLiteral("frm_qtxxts"), [&](plat::Form* f) {
                                    auto* b = static_cast<frm_qtxxts*>(f);
                                    // Read before confirming, so the box shows the after-sale
                                    // balance, visits and points.
                                    box = {b->Tex_xfje->Text(), b->Tex_xfcs->Text(), b->Tex_bcjf->Text(),
                                           b->Tex_zxye->Text(), b->Tex_sycs->Text(), b->Tex_zxjf->Text()};
                                    Click(b->Com_qd);
                                  }});
  Click(t->Com_js);
  // Lets the work queued by checkout finish before anything is checked.
  Pump();

  EXPECT_EQ(settlement, (QStringList{"17", "17", "1", "22"}));
  // Balance 190 is 200 less the 10 charged to the card, and points 32 are the earlier 10 plus the
  // 22 earned.
  EXPECT_EQ(box, (QStringList{"17", "1", "22", "190", "4", "32"}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();

  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
  EXPECT_EQ(Texts(bill, {"kh", "xm", "blrq", "hyjb", "hkje", "xfcs", "xjsf", "yhksf", "xfq", "yhje", "xfqk", "jf",
                         "czy"}),
            (QStringList{"A001", "会员甲", "2026-12-12 10:00:00", "金卡", "10", "1", "7", "0", "0", "0", "0", "22",
                         "张三"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"ye", "sycs", "xfze", "xfcs", "jf", "xfqk", "bz"}),
            (QStringList{"190", "4", "17", "1", "32", "0", ""}));
  const QStringList lineCols{"xfxm", "xmlb", "sl", "yj", "zk", "je", "hc", "zp", "jbr1", "tc1", "jbr2", "tc2"};
  // Bill number 1 is the first bill, and rowid order keeps the cart's line order.
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx where xfh = '1' order by rowid"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Texts(lines[0], lineCols),
            (QStringList{"机油", "润滑油", "2", "9.9", "88", "17", "0", "0", "员工乙", "0.5", "", "0"}));
  // The service line is stored with its count flag set and no seller.
  EXPECT_EQ(Texts(lines[1], lineCols), (QStringList{"洗车", "服务", "1", "30", "88", "0", "1", "0", "", "0", "", "0"}));
  // Stock left after the two sold.
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("18"));
  // The points ledger records the 22 earned against bill 1.
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "bcjf", "bz", "xfh"}),
            (QStringList{"A001", "22", "消费积分", "1"}));

  // One receipt with the settled values.
  ASSERT_EQ(recorder->endedJobs(), 1);
  const QStringList p = printedTexts();
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("时间：")), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("积分：")), QStringLiteral("32"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("余额：")), QStringLiteral("190"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("剩余次数：")), QStringLiteral("4"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("有效期至：")), QStringLiteral("2027-06-30"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("卡消费：")), QStringLiteral("10"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("现金消费：")), QStringLiteral("7"));
  EXPECT_EQ(PrintedAfter(p, QStringLiteral("划次数：")), QStringLiteral("1"));
  // The entries after the 金额 caption are name, quantity and amount for each cart line in turn.
  const int rows = int(p.indexOf(QStringLiteral("金额")));
  ASSERT_GE(rows, 0);
  EXPECT_EQ(p.mid(rows + 1, 6), (QStringList{"机油", "2", "17", "洗车", "1", "0"}));
  EXPECT_FALSE(p.contains(QStringLiteral("消费号：")));  // off in the default layout

  // The till is empty and both windows are closed.
  EXPECT_EQ(g->Rows(), 1);
  // After checkout the member boxes are cleared for the next customer.
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
  EXPECT_EQ(t->Tex_yxqz->Text(), QString());
  // Both modal windows must be fully closed, not just hidden.
  EXPECT_EQ(plat::Find<frm_js>(), nullptr);
  EXPECT_EQ(plat::Find<frm_qtxxts>(), nullptr);
}

}  // namespace
