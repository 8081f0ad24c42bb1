// The quick fuel till's worked sale through the real windows: lookup by
// mobile number, password, fuel at the level price, cash and card, F5, the
// rows written, the quick-sale box, the receipt and the emptied till.
#include "quick_fixture.h"
#include "sales/frm_xsxfxx.h"

using namespace testenv;
using namespace salestest;

namespace {

class QuickTillExampleTest : public QuickTest {};

// Drives one fuel sale for member B002 from lookup to receipt, then checks the rows, the stock,
// the printout and that the till is emptied.
TEST_F(QuickTillExampleTest, FuelSaleFromLookupToReceipt) {
  frm_kuaixiao* q = OpenQuick();

  // Lookup by mobile number fills the card number, balance, plate and Text1 of member B002, and
  // relabels Lab_kh for that lookup mode.
  FindMember(q, q->Opt_sj, QStringLiteral("13900000002"));
  EXPECT_EQ(q->Lab_kh->Caption(), QStringLiteral("手机号:"));
  EXPECT_EQ((QStringList{q->Tex_xkh->Text(), q->Tex_ye->Text(), q->Tex_cph->Text(), q->Text1->Text()}),
            (QStringList{"B002", "300", "浙A88888", "120"}));
  Password(q, QStringLiteral("66"));
  Fuel(q, QStringLiteral("0092"));
  // Tex_yj holds the list price 7.2 and Tex_dj the 6.8 actually charged, which every litre figure
  // below is divided by.
  EXPECT_EQ(q->Tex_yj->Text(), QStringLiteral("7.2"));
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("6.8"));

  Type(q->Tex_xj, QStringLiteral("100"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("14.71"));  // 14.70588... to the hundredth
  // Points come out at twice the amount in these figures: 100 yuan cash gives 200.
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("200"));
  EXPECT_EQ(q->Tex_xxj->Text(), QStringLiteral("100"));
  // The card part 36 brings the total to 136, so litres become 136 / 6.8 = 20 and points 136 × 2 =
  // 272.
  Type(q->Tex_hk, QStringLiteral("36"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("20"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("272"));
  EXPECT_EQ(q->Tex_xhk->Text(), QStringLiteral("36"));
  // No message box may have opened so far; on failure the texts of any that did are printed.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();

  QStringList box;
  // The quick-sale box is modal, so its handler must read the nine captions while it is open and
  // press its OK button, or F5 would not return.
  script.modalHandlers.push_back({QStringLiteral("frm_xsxfxx"), [&](plat::Form* f) {
                                    auto* b = static_cast<frm_xsxfxx*>(f);
                                    box = {b->Lab_xm->Caption(),   b->Lab_kh->Caption(),   b->Lab_hyjb->Caption(),
                                           b->Lab_bcxf->Caption(), b->Lab_bcjf->Caption(), b->Lab_ljxf->Caption(),
                                           b->Lab_ljjf->Caption(), b->Lab_yhzc->Caption(), b->Lab_zxye->Caption()};
                                    Click(b->Com_qd);
                                  }});
  F5(q->Tex_hk);
  // Lets the closed box and the work queued after checkout run before anything is checked.
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  // The balance after the sale, 266.04, is the 300 shown before, minus the 36 on the card, plus
  // the 2.04 shown as 优惠转存.
  EXPECT_EQ(box, (QStringList{"会员丁", "B002", "油卡", "136", "272", "636", "312", "2.04", "266.04"}));

  EXPECT_EQ(Texts(Member(QStringLiteral("B002")), {"ye", "jf", "xfze", "xfqk", "xfcs"}),
            (QStringList{"266.04", "312", "636", "0", "140"}));
  // The sale writes exactly one bill, one sale line and one points row, all under sale number 1.
  const db::Rows bills = conn().query(QStringLiteral("select * from tbhyxf"));
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(Texts(bills[0], {"xfh", "kh", "xm", "blrq", "hyjb", "hkje", "xjsf", "zcje", "xfcs", "jf", "xfqk", "czy"}),
            (QStringList{"1", "B002", "会员丁", "2026-12-12 10:00:00", "油卡", "36", "100", "2.04", "浙A88888", "272",
                         "0", "张三"}));
  // The bill leaves yhksf null.
  EXPECT_TRUE(bills[0].isNull(QStringLiteral("yhksf")));
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Texts(lines[0], {"xfh", "kh", "xm", "blrq", "xfxm", "xmlb", "yj", "sl", "zk", "je", "czy"}),
            (QStringList{"1", "B002", "会员丁", "2026-12-12 10:00:00", "92#汽油", "油品", "7.2", "20", "95", "136",
                         "张三"}));
  EXPECT_TRUE(lines[0].isNull(QStringLiteral("hc")));
  const db::Rows points = conn().query(QStringLiteral("select * from tbjfmx"));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(Texts(points[0], {"kh", "xm", "blrq", "bcjf", "bz", "xfh", "czy", "dhsp"}),
            (QStringList{"B002", "会员丁", "2026-12-12 10:00:00", "272", "消费积分", "1", "张三", "92#汽油"}));
  // The stock of goods 0092 is read after the 20 litres of this sale.
  EXPECT_EQ(Goods(QStringLiteral("0092")).text(QStringLiteral("kcl")), QStringLiteral("4980"));

  // One receipt, printed while the box and the till still held the sale.
  ASSERT_EQ(recorder->endedJobs(), 1);
  const QList<std::pair<QString, QString>> expected = {
      {"本次积分:", "272"}, {"累计积分:", "312"}, {"余额:", "266.04"}, {"油品:", "92#汽油"},
      {"单价:", "7.2"},     {"折后价:", "6.8"},   {"升数:", "20"},     {"金额:", "136"},
      {"现金:", "100"},     {"划卡:", "36"},      {"车牌号:", "浙A88888"}, {"卡号:", "B002"},
      {"时间:", "2026-12-12 10:00:00"}, {"操作员:", "张三"}};
  // Each caption on the receipt must be followed by this sale's value; a mismatch names the
  // caption.
  for (const auto& [caption, value] : expected) EXPECT_EQ(printedAfter(caption), value) << caption.toStdString();
  EXPECT_FALSE(printedTexts().contains(QStringLiteral("优惠转存:")));  // off in the default layout

  // The box is gone and the till is empty for the next sale.
  EXPECT_EQ(plat::Find<frm_xsxfxx>(), nullptr);
  // Every entry box of the till must be empty afterwards, and each failure names the box that kept
  // text.
  for (plat::TextBox* b : {q->Tex_xkh, q->Tex_cph, q->Tex_dj, q->Tex_hk, q->Tex_jf, q->Tex_kh, q->Tex_mm, q->Tex_sj,
                           q->Tex_spbm, q->Tex_spmc, q->Tex_ss, q->Tex_xhk, q->Tex_xj, q->Tex_xspmc, q->Tex_xxj,
                           q->Tex_xxm, q->Tex_ye, q->Tex_zk, q->Tex_hyjb, q->Tex_bcjf, q->Tex_splb, q->Tex_yj, q->Text1,
                           q->Tex_qfje})
    EXPECT_EQ(b->Text(), QString()) << b->objectName().toStdString();
  // The till's check box is also reset, to 0.
  EXPECT_EQ(q->Check1->Value(), 0);
}

}  // namespace
