// The open-table settlement through the real windows: a walk-in settlement
// with re-pricing, commission and stock; a member settlement with count
// uses, points and password; unlimited uses; the commit's refusals in their
// order; the combined checkout; the confirmation and the receipt's
// positions.
#include "frame/ini.h"
#include "opentable_fixture.h"
#include "read_faults.h"
#include "receipts/layout/printing.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_kssy.h"
#include "timed/frm_lhjs.h"
#include "timed/frm_qtxxts1.h"

using namespace testenv;
using namespace opentabletest;

namespace {

// Every bill, line and points row these tests book is expected to carry this time in blrq, so the
// fixture's clock has to read it.
const QString kNow = QStringLiteral("2026-12-12 10:00:00");
// Columns of tbxmxsmx compared line by line; each expected list below gives its values in exactly
// this order, so adding or moving a column here means editing every such list.
const QStringList kLineCols{"xfh", "kh", "xm", "blrq", "xfxm", "xmlb", "sl", "yj", "zk", "je",
                            "hc",  "zp", "jbr1", "tc1", "jbr2", "tc2", "czy"};

// Adds one shared member settlement to the fixture, used where a test only needs a sale booked to
// M200.
class OpenTableSettleTest : public OpenTableTest {
protected:
  // 会员, M200 looked up by card, its password, 确定.
  static void SettleForMember200(frm_ktjs* js) {
    // 会员 is chosen before the card is typed, because on a walk-in window both lookup boxes start
    // disabled; Enter runs the lookup, and the password is typed only after it, so the lookup
    // cannot clear it.
    Click(js->Option2);
    Type(js->Tex_kh, QStringLiteral("M200"));
    PressEnter(js->Tex_kh);
    Type(js->Tex_mm, QStringLiteral("abc"));
    Click(js->Command1);
  }
};

// Beer 3 × 12.5 = 37.5 on a designated line, fruit plate 20 on a plain one, tea as a gift at 0:
// the bill opens at 57.5 and 90 % re-prices only the beer.
TEST_F(OpenTableSettleTest, WalkInSettlementRePricesAndBooksCommissionAndStock) {
  // The two flags after the amount are the designated and the gift marks, as the checks on rows 1
  // and 3 below show.
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 3, 37.5, true, false, QStringLiteral("服务员甲"));
  PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20, false, false, QStringLiteral("服务员乙"));
  PutLine(QStringLiteral("A1"), QStringLiteral("茶水"), 10, 1, 0, false, true);
  frm_ktxf* k = OpenHub();

  QStringList opened, repriced, confirmed;
  // Starts true so the check that the lookups are disabled fails if the handler never runs.
  bool lookupsEnabled = true;
  Settle(
      k, QStringLiteral("A1"),
      [&](frm_ktjs* js) {
        // 57.5 = 37.5 + 20 + 0, and a walk-in window puts the whole of it in 现金 and 现金实付.
        opened = Boxes({js->Tex_ph, js->Tex_xfze, js->Tex_xj, js->Tex_xjsf, js->Tex_czk, js->Tex_zl, js->Tex_xm});
        lookupsEnabled = js->Tex_kh->isEnabled() || js->Tex_sjh->isEnabled();
        EXPECT_TRUE(js->Option1->Value());
        EXPECT_EQ(js->VSFlexGrid1->CellChecked(1, frm_ktxf::ColDesignated), plat::Grid::Checked);
        EXPECT_EQ(js->VSFlexGrid1->CellChecked(3, frm_ktxf::ColGift), plat::Grid::Checked);
        // 90 %: the beer is re-priced (33.75 to 34), the fruit plate allows
        // no discount and the tea is a gift.
        Type(js->Tex_srzk, QStringLiteral("90"));
        // 37.5 at 90 % is 33.75, held as 34; the total becomes 34 + 20 + 0 = 54, and cash and cash
        // handed over follow it.
        repriced = Amounts(js->VSFlexGrid1) + Boxes({js->Tex_xfze, js->Tex_xj, js->Tex_xjsf, js->Tex_zl});
        // Cash 50 plus bank card 4 covers the 54; 60 handed over against the cash part of 50 gives
        // change 10, not 60 − 54.
        Type(js->Tex_xj, QStringLiteral("50"));
        Type(js->Tex_yhk, QStringLiteral("4"));
        Type(js->Tex_xjsf, QStringLiteral("60"));
        EXPECT_EQ(js->Tex_zl->Text(), QStringLiteral("10"));
        Click(js->Command1);
      },
      [&](frm_qtxxts1* box) {
        // A walk-in confirmation shows no card and no points, and 0 for the balance and points
        // after the sale.
        confirmed = Boxes({box->Tex_xm, box->Tex_kh, box->Tex_xfje, box->Tex_bcjf, box->Tex_zxye, box->Tex_zxjf});
      });

  // Any message box shown during the settlement fails the test, with its text in the failure
  // output.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(opened, (QStringList{"A1", "57.5", "57.5", "57.5", "0", "0", "散客"}));
  EXPECT_FALSE(lookupsEnabled);
  EXPECT_EQ(repriced, (QStringList{"90/34", "100/20", "100/0", "54", "54", "54", "0"}));
  EXPECT_EQ(confirmed, (QStringList{"散客", "", "54", "", "0", "0"}));

  // The walk-in bill books the cash part (50) and the bank card part (4) separately, never the
  // cash handed over.
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")),
                  {"xfh", "xm", "blrq", "xjsf", "yhksf", "xfq", "yhje", "czy"}),
            (QStringList{"1", "散客", kNow, "50", "4", "0", "0", "管理员"}));
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx order by rowid"));
  ASSERT_EQ(lines.size(), 3u);
  // A walk-in line leaves hc empty, where a member's line books 0. The designated lines here earn
  // twice the rate of a plain one: 3.4 on 34 and 2 on 20, against 1.1 on 22 and 1 on 20 in the
  // member test.
  EXPECT_EQ(Texts(lines[0], kLineCols), (QStringList{"1", "", "散客", kNow, "啤酒", "酒水", "3", "12.5", "90", "34", "",
                                                     "0", "服务员甲", "3.4", "", "0", "管理员"}));
  EXPECT_EQ(Texts(lines[1], kLineCols), (QStringList{"1", "", "散客", kNow, "果盘", "小吃", "1", "20", "100", "20", "",
                                                     "0", "服务员乙", "1", "", "0", "管理员"}));
  // The gift line keeps its price of 10 but books discount 100, amount 0 and zp 1.
  EXPECT_EQ(Texts(lines[2], kLineCols),
            (QStringList{"1", "", "散客", kNow, "茶水", "", "1", "10", "100", "0", "", "1", "", "0", "", "0", "管理员"}));
  // Tea has no category, yet this walk-in line stores it as empty text; the member test below
  // expects null for the same goods.
  EXPECT_FALSE(lines[2].isNull(QStringLiteral("xmlb")));
  // Beer (101) holds 10 before the sale and drops by the 3 sold; the fruit plate (102) has no
  // stock figure; tea (103) holds 5 and drops by 1.
  EXPECT_EQ(Stock(QStringLiteral("101")), QStringLiteral("7"));
  EXPECT_EQ(Stock(QStringLiteral("102")), QString());
  EXPECT_EQ(Stock(QStringLiteral("103")), QStringLiteral("4"));
  // A walk-in sale books no points and no member bill.
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);

  // The bill is closed: lines gone, plate free, hub refreshed, both windows
  // closed, one receipt.
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("空闲"));
  EXPECT_EQ(k->VSFlexGrid1->TextMatrix(RowOf(k->VSFlexGrid1, QStringLiteral("A1")), 3), QStringLiteral("空闲"));
  // The hub's second grid is left with only its header row.
  EXPECT_EQ(k->VSFlexGrid2->Rows(), 1);
  EXPECT_EQ(plat::Find<frm_ktjs>(), nullptr);
  EXPECT_EQ(plat::Find<frm_qtxxts1>(), nullptr);
  // One print job ended means one receipt printed.
  EXPECT_EQ(recorder->endedJobs(), 1);
}

// Beer 25 on a plain line, fruit plate 20 on a designated one, settled for M200 on plate A2, which
// is typed into the hub rather than picked.
TEST_F(OpenTableSettleTest, MemberSettlementWithUsesPointsAndPassword) {
  PutLine(QStringLiteral("A2"), QStringLiteral("啤酒"), 12.5, 2, 25, false, false, QStringLiteral("服务员甲"));
  PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 20, true, false, QStringLiteral("服务员乙"));
  frm_ktxf* k = OpenHub();

  QStringList asMember, found, box;
  // Starts at -1 so the count check fails if the confirmation handler never runs.
  int billsSeenTwice = -1;
  bool boxStayed = false;
  // Handlers are matched to the modal window by class name and run when that window is shown.
  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
    auto* js = static_cast<frm_ktjs*>(f);
    Click(js->Option2);
    // Choosing 会员 moves the whole 45 to the card part and leaves cash, cash handed over and change
    // at 0.
    asMember = Boxes({js->Tex_czk, js->Tex_xj, js->Tex_xjsf, js->Tex_zl});
    EXPECT_TRUE(js->Tex_kh->isEnabled());
    Type(js->Tex_kh, QStringLiteral("M200"));
    PressEnter(js->Tex_kh);
    // The member's discount re-prices the beer (22.5 to 22); points by level.
    found = Boxes({js->Tex_xkh, js->Tex_xm, js->Tex_hyjb, js->Tex_sj, js->Tex_zk, js->Tex_srzk, js->Tex_jf, js->Tex_ye,
                   js->Tex_sycs, js->Tex_xmm, js->Tex_xfze, js->Tex_czk, js->Tex_zsjf}) +
            Amounts(js->VSFlexGrid1);
    // The card's stored password is never shown, and the typed one is masked.
    EXPECT_TRUE(js->Tex_xmm->isHidden());
    EXPECT_EQ(js->Tex_mm->echoMode(), QLineEdit::Password);
    // One use is typed; the password in the wrong case is refused, with nothing booked, before the
    // right one is typed.
    Type(js->Tex_xfcs, QStringLiteral("1"));
    Type(js->Tex_mm, QStringLiteral("ABC"));
    Click(js->Command1);
    EXPECT_EQ(SaleRows(), 0);
    Type(js->Tex_mm, QStringLiteral("abc"));
    Click(js->Command1);
  }});
  // The confirmation works out balance 100 − 42 = 58, uses 2 − 1 = 1 and points 50 + 84 = 134; 84
  // is the discounted total of 42 at two points a yuan.
  script.modalHandlers.push_back({QStringLiteral("frm_qtxxts1"), [&](plat::Form* f) {
    auto* b = static_cast<frm_qtxxts1*>(f);
    box = Boxes({b->Tex_xm, b->Tex_kh, b->Tex_hyjb, b->Tex_xfje, b->Tex_xfcs, b->Tex_bcjf, b->Tex_zxye, b->Tex_sycs,
                 b->Tex_zxjf});
    // The unlimited-uses mark stays off for this sale.
    EXPECT_EQ(b->Check1->Value(), 0);
    // The settlement books once, and the box ends only through 确定.
    Click(plat::Find<frm_ktjs>()->Command1);
    billsSeenTwice = Count(QStringLiteral("tbhyxf"));
    // Closing the box directly leaves it loaded; only its 确定 (Com_qd) ends it.
    b->close();
    boxStayed = b->IsLoaded();
    Click(b->Com_qd);
  }});
  // Settled by the typed number.
  k->Text2_GotFocus();
  // The surrounding spaces are dropped, so the hub settles A2; afterwards it empties the box.
  k->Text2->setText(QStringLiteral(" A2 "));
  Click(k->Command2);
  Pump();

  // The only message shown is the one refusing the wrong-case password.
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("密码不正确")});
  EXPECT_EQ(asMember, (QStringList{"45", "0", "0", "0"}));
  EXPECT_EQ(found, (QStringList{"M200", "会员丙", "金卡", "13900000001", "90", "90", "50", "100", "2", "", "42", "42",
                                "84", "90/22", "100/20"}));
  EXPECT_EQ(box, (QStringList{"会员丙", "M200", "金卡", "42", "1", "84", "58", "1", "134"}));
  EXPECT_EQ(billsSeenTwice, 1);
  EXPECT_TRUE(boxStayed);

  // The member bill books the card part as hkje and the one use as xfcs; cash, bank card, voucher,
  // discount and credit stay 0.
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbhyxf")),
                  {"xfh", "kh", "xm", "blrq", "hyjb", "hkje", "xfcs", "xjsf", "yhksf", "xfq", "yhje", "xfqk", "jf",
                   "czy"}),
            (QStringList{"1", "M200", "会员丙", kNow, "金卡", "42", "1", "0", "0", "0", "0", "0", "84", "管理员"}));
  // xfze 200 + 42 = 242 and xfcs 3 + 1 = 4 alongside the balance, remaining uses and points of the
  // confirmation.
  EXPECT_EQ(Texts(Member(QStringLiteral("M200")), {"ye", "sycs", "xfze", "xfcs", "jf", "xfqk", "bz"}),
            (QStringList{"58", "1", "242", "4", "134", "0", "老顾客"}));
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx order by rowid"));
  ASSERT_EQ(lines.size(), 2u);
  // The member's 90 takes the beer from 25 to 22.5, held as 22; the fruit plate allows no discount
  // and stays at 100/20.
  EXPECT_EQ(Texts(lines[0], kLineCols), (QStringList{"1", "M200", "会员丙", kNow, "啤酒", "酒水", "2", "12.5", "90",
                                                     "22", "0", "0", "服务员甲", "1.1", "", "0", "管理员"}));
  EXPECT_EQ(Texts(lines[1], kLineCols), (QStringList{"1", "M200", "会员丙", kNow, "果盘", "小吃", "1", "20", "100",
                                                     "20", "0", "0", "服务员乙", "2", "", "0", "管理员"}));
  // The points earned are booked as one row of 84, marked 消费积分 and tied to bill 1.
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "xm", "blrq", "bcjf", "bz", "xfh", "czy"}),
            (QStringList{"M200", "会员丙", kNow, "84", "消费积分", "1", "管理员"}));
  // Two beers taken from a stock of 10.
  EXPECT_EQ(Stock(QStringLiteral("101")), QStringLiteral("8"));
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(PlateState(QStringLiteral("A2")), QStringLiteral("空闲"));
  EXPECT_EQ(k->Text2->Text(), QString());
}

// M300's unlimited mark lets 5 uses pass with no uses left; the box shows the remaining uses
// empty, they stay 0 on the card, and the uses still add to xfcs.
TEST_F(OpenTableSettleTest, UnlimitedUsesCountOnlyForACardThatHasThem) {
  PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
  frm_ktxf* k = OpenHub();
  QStringList box;
  Settle(
      k, QStringLiteral("A1"),
      [&](frm_ktjs* js) {
        Click(js->Option2);
        Type(js->Tex_kh, QStringLiteral("M300"));
        PressEnter(js->Tex_kh);
        Click(js->Check1);
        Type(js->Tex_xfcs, QStringLiteral("5"));
        Click(js->Command1);
      },
      [&](frm_qtxxts1* b) {
        box = Boxes({b->Tex_xfcs, b->Tex_sycs, b->Tex_zxye, b->Tex_zxjf});
        EXPECT_EQ(b->Check1->Value(), 1);
      });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(box, (QStringList{"5", "", "480", "40"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("M300")), {"ye", "sycs", "xfcs", "jf", "xfze"}),
            (QStringList{"480", "0", "5", "40", "20"}));
}

// M400 is put after M200 with the same mobile number; the lookup by number is expected to land on
// M200.
TEST_F(OpenTableSettleTest, MobileLookupTakesTheFirstMemberAndAFailedLookupKeepsTheFoundOne) {
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M400"}, {"xm", QStringLiteral("会员己")}, {"sj", "13900000001"},
                                       {"hyjb", QStringLiteral("金卡")}, {"zk", 50}});
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  frm_ktxf* k = OpenHub();
  QStringList seen;
  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
    auto* js = static_cast<frm_ktjs*>(f);
    Click(js->Option2);
    Type(js->Tex_sjh, QStringLiteral("13900000001"));
    PressEnter(js->Tex_sjh);
    // 25 at 90 % is 22.5, held as 22, and earns 44 points at two a yuan.
    seen << js->Tex_xkh->Text() << js->Tex_czk->Text() << js->Tex_zsjf->Text();
    // A lookup that finds nobody keeps the member and works the points out
    // again from the level shown and the total as it stands.
    Type(js->Tex_srzk, QStringLiteral("100"));
    Type(js->Tex_kh, QStringLiteral("nobody"));
    PressEnter(js->Tex_kh);
    // After a typed 100 %, a failed lookup names 无此会员 and keeps M200; the points become 50 from
    // the total of 25.
    seen << boxTexts() << js->Tex_xkh->Text() << js->Tex_zsjf->Text();
    // Back to walk-in: the amount moves to cash, the member stays.
    Click(js->Option1);
    // Back on walk-in, the 25 moves to cash, the card part goes to 0, M200 stays shown and the
    // card box is disabled.
    seen << js->Tex_xj->Text() << js->Tex_czk->Text() << js->Tex_xkh->Text() << QString::number(js->Tex_kh->isEnabled());
    // A member without a discount pays full price.
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M500"}, {"xm", QStringLiteral("会员庚")}});
    Click(js->Option2);
    Type(js->Tex_srzk, QStringLiteral("50"));
    Type(js->Tex_kh, QStringLiteral("M500"));
    PressEnter(js->Tex_kh);
    // M500 has no discount and no level, so the typed 50 gives way to 100, the total stays 25 and
    // the level shows empty.
    seen << js->Tex_srzk->Text() << js->Tex_zk->Text() << js->Tex_xfze->Text() << js->Tex_hyjb->Text();
    // 取消 (Command2) closes the window without booking anything.
    Click(js->Command2);
  }});
  k->VSFlexGrid1->ClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("A1")), 1);
  Click(k->Command2);
  EXPECT_EQ(seen, (QStringList{"M200", "22", "44", "无此会员", "M200", "50", "25", "0", "M200", "0", "100", "", "25", ""}));

  // 确定 without lines (no opener sends such a settlement) books nothing.
  script.boxes.clear();
  // On the window fetched outside any settlement, 确定 refuses with the no-goods message and books
  // nothing.
  auto* js = plat::Get<frm_ktjs>();
  Click(js->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有消费商品,不能结算")});
  EXPECT_EQ(SaleRows(), 0);
}

// A lookup whose read fails (a disk error) leaves no member: M200, shown
// before and whose password is typed, is forgotten, and 确定 charges no
// card: the card part is refused as for a walk-in customer and nothing is
// written. By card and by mobile number.
TEST_F(OpenTableSettleTest, ALookupWhoseReadFailsLeavesNoMemberToCharge) {
  // While a fragment is set, ReadFaults makes each statement containing it fail with a disk error;
  // an empty fragment stops the failures.
  ReadFaults disk;
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  frm_ktxf* k = OpenHub();
  // Each pass registers its own handlers, capturing its own `seen`, and clears them after use.
  for (const bool byCard : {true, false}) {
    SCOPED_TRACE(byCard ? "by card" : "by mobile number");
    QStringList seen;
    script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
      auto* js = static_cast<frm_ktjs*>(f);
      Click(js->Option2);
      Type(js->Tex_kh, QStringLiteral("M200"));
      PressEnter(js->Tex_kh);
      ASSERT_EQ(js->Tex_xkh->Text(), QStringLiteral("M200"));
      script.boxes.clear();
      plat::TextBox* key = byCard ? js->Tex_kh : js->Tex_sjh;
      Type(key, byCard ? QStringLiteral("M300") : QStringLiteral("13900000009"));
      // Only the lookup triggered by Enter fails; the fault is lifted right after, so 确定's own
      // reads succeed.
      disk.failStatementsWith(byCard ? QStringLiteral("from tbhuiyuan where kh")
                                     : QStringLiteral("from tbhuiyuan where sj"));
      PressEnter(key);
      disk.failStatementsWith(QString());
      // The failure is reported once, and M200's card, name and balance are all emptied rather
      // than kept.
      seen << boxTexts() << js->Tex_xkh->Text() << js->Tex_xm->Text() << js->Tex_ye->Text();
      script.boxes.clear();
      Type(js->Tex_mm, QStringLiteral("abc"));
      // The 25 still in the card part is refused as it would be for a walk-in customer, so the
      // correct password cannot charge M200's card.
      Click(js->Command1);
      seen << boxTexts();
      if (plat::Find<frm_ktjs>()) Click(js->Command2);
    }});
    // Confirms the sale if one is ever offered, so a booking would show up in the checks below
    // rather than leave a window hanging.
    script.modalHandlers.push_back(
        {QStringLiteral("frm_qtxxts1"), [](plat::Form* f) { Click(static_cast<frm_qtxxts1*>(f)->Com_qd); }});
    k->VSFlexGrid1->ClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("A1")), 1);
    Click(k->Command2);
    Pump();
    script.modalHandlers.clear();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("磁盘读写错误（disk I/O error）"), "", "", "",
                                 QStringLiteral("余额不足,请先充值或用现金消费")}));
    EXPECT_EQ(SaleRows(), 0);
    // M200's balance and points are untouched.
    EXPECT_EQ(Texts(Member(QStringLiteral("M200")), {"ye", "jf"}), (QStringList{"100", "50"}));
  }
}

// 旧菜 is not in tbspmc, which still holds its 3 goods afterwards; a walk-in and a member line of it
// are booked anyway.
TEST_F(OpenTableSettleTest, GoodsGoneFromTheListAreBookedWithoutCategoryCommissionOrStock) {
  PutLine(QStringLiteral("A1"), QStringLiteral("旧菜"), 8, 2, 16, true, false, QStringLiteral("服务员甲"));
  PutLine(QStringLiteral("A2"), QStringLiteral("旧菜"), 8, 1, 8, false, false, QStringLiteral("服务员乙"));
  frm_ktxf* k = OpenHub();
  Settle(k, QStringLiteral("A1"), [](frm_ktjs* js) { Click(js->Command1); });
  Settle(k, QStringLiteral("A2"), [](frm_ktjs* js) { SettleForMember200(js); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx order by rowid"));
  ASSERT_EQ(lines.size(), 2u);
  const QStringList cols{"kh", "xfxm", "xmlb", "sl", "je", "jbr1", "tc1"};
  // Neither line gets a category or commission, even the designated one, and the member line
  // carries the card.
  EXPECT_EQ(Texts(lines[0], cols), (QStringList{"", "旧菜", "", "2", "16", "服务员甲", "0"}));
  EXPECT_EQ(Texts(lines[1], cols), (QStringList{"M200", "旧菜", "", "1", "8", "服务员乙", "0"}));
  EXPECT_TRUE(lines[0].isNull(QStringLiteral("xmlb")));
  EXPECT_TRUE(lines[1].isNull(QStringLiteral("xmlb")));
  EXPECT_EQ(Count(QStringLiteral("tbspmc")), 3);
}

// Tea has no category; two at 10 on a designated line, settled for M200 at 90 %, book 18.
TEST_F(OpenTableSettleTest, AMemberLineOfGoodsWithoutCategoryLeavesItNull) {
  PutLine(QStringLiteral("A1"), QStringLiteral("茶水"), 10, 2, 20, true, false, QStringLiteral("服务员甲"));
  frm_ktxf* k = OpenHub();
  Settle(k, QStringLiteral("A1"), [](frm_ktjs* js) { SettleForMember200(js); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
  EXPECT_EQ(Texts(line, {"kh", "xfxm", "sl", "zk", "je", "hc", "jbr1", "tc1"}),
            (QStringList{"M200", "茶水", "2", "90", "18", "0", "服务员甲", "0"}));
  EXPECT_TRUE(line.isNull(QStringLiteral("xmlb")));
  // Tea's stock of 5 drops by the 2 sold.
  EXPECT_EQ(Stock(QStringLiteral("103")), QStringLiteral("3"));
}

// The bill is 25 + 20 = 45; the fruit plate's id is kept so the line can be deleted while the
// window is open.
TEST_F(OpenTableSettleTest, CommitRefusalsComeInTheirOrderAndWriteNothing) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  const qint64 fruit = PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
  frm_ktxf* k = OpenHub();

  // The hub refuses a settlement without a plate or without lines.
  Click(k->Command2);
  k->Text2->setText(QStringLiteral("B1"));
  Click(k->Command2);
  k->VSFlexGrid1->ClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("A3")), 1);
  Click(k->Command2);
  EXPECT_EQ(boxTexts(), (QStringList{"请选中或输入要结算的牌号", "没有消费商品,不能结算", "没有消费商品,不能结算"}));
  EXPECT_TRUE(script.modalsShown.empty());

  struct Case {
    const char* what;
    std::vector<std::pair<const char*, QString>> typed;  // box, text
    QString message;
    // Set for a pasted negative figure: the box refuses it on entry, so 确定 is never pressed.
    bool asEntered = false;  // refused as it is entered: 确定 is not pressed
  };
  // Walk-in first (no member found yet), then member M200 (ye 100, sycs 2,
  // password "abc") at a total of 45.
  const std::vector<Case> walkIn = {
      {"card part", {{"Tex_czk", "5"}, {"Tex_xj", "40"}}, "余额不足,请先充值或用现金消费"},
      {"count uses", {{"Tex_czk", "0"}, {"Tex_xj", "45"}, {"Tex_xfcs", "1"}}, "余额不足,请先充值或用现金消费"},
      {"credit", {{"Tex_xfcs", ""}, {"Tex_xj", "40"}, {"Tex_qf", "5"}}, "折后金额与支付金额不符"},
      {"password", {{"Tex_qf", ""}, {"Tex_xj", "45"}, {"Tex_mm", "x"}}, "密码不正确"},
      {"negative points", {{"Tex_mm", ""}, {"Tex_zsjf", "-1"}}, "输入不合法", true},
  };
  // With M200 found, a case that breaks several rules shows the refusal that comes first: balance
  // or uses, then the split, then the password.
  const std::vector<Case> member = {
      {"all three wrong", {{"Tex_czk", "150"}, {"Tex_mm", "x"}}, "余额不足,请先充值或用现金消费"},
      {"uses", {{"Tex_czk", "45"}, {"Tex_xfcs", "3"}}, "余额不足,请先充值或用现金消费"},
      {"split and password", {{"Tex_xfcs", "2"}, {"Tex_czk", "40"}}, "折后金额与支付金额不符"},
      {"negative change", {{"Tex_xj", "5"}, {"Tex_xjsf", "0"}}, "折后金额与支付金额不符"},
      {"password case", {{"Tex_xjsf", "5"}, {"Tex_mm", "ABC"}}, "密码不正确"},
      {"password blank", {{"Tex_mm", "abc "}}, "密码不正确"},
      {"negative bank card", {{"Tex_mm", "abc"}, {"Tex_yhk", "-5"}, {"Tex_xj", "10"}}, "输入不合法", true},
  };
  QStringList seen;
  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
    auto* js = static_cast<frm_ktjs*>(f);
    // A negative figure is pasted whole (typed key by key, its sign alone
    // is refused): the box refuses it as it is entered and keeps what it
    // held, and 确定 is not pressed.
    auto run = [&](const Case& c) {
      // Only the message of this case is checked, so earlier ones are cleared.
      script.boxes.clear();
      for (const auto& [name, text] : c.typed) {
        auto* box = Ctl<plat::TextBox>(js, QString::fromLatin1(name));
        if (text.startsWith(QLatin1Char('-'))) {
          Paste(box, text);
          EXPECT_NE(box->Text(), text) << c.what;
        } else {
          Type(box, text);
        }
      }
      if (!c.asEntered) Click(js->Command1);
      EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.what;
      EXPECT_EQ(SaleRows(), 0) << c.what;
    };
    for (const Case& c : walkIn) run(c);
    // Empties the points box left from the negative-points case.
    Type(js->Tex_zsjf, QString());

    // Lookups that find no member change nothing.
    Click(js->Option2);
    // X9 is not found and L100 is reported lost; neither fills a member, and the name stays 散客.
    for (const char* kh : {"X9", "L100"}) {
      script.boxes.clear();
      Type(js->Tex_kh, QString::fromLatin1(kh));
      PressEnter(js->Tex_kh);
      seen << boxTexts() << js->Tex_xkh->Text() << js->Tex_xm->Text();
    }
    Type(js->Tex_kh, QStringLiteral("M200"));
    PressEnter(js->Tex_kh);
    Type(js->Tex_srzk, QStringLiteral("100"));
    // At 100 % the total is 45, all in the card part.
    seen << js->Tex_xfze->Text() << js->Tex_czk->Text();
    for (const Case& c : member) run(c);

    // 不限次数 does not count for a card without unlimited uses.
    Click(js->Check1);
    run({"unlimited not allowed", {{"Tex_yhk", ""}, {"Tex_xj", "5"}, {"Tex_xfcs", "3"}}, "余额不足,请先充值或用现金消费"});
    // A line settled meanwhile, a member gone meanwhile: the card looked up
    // is no longer on its number.
    conn().execute(QStringLiteral("update tbhuiyuan set kh = 'M201' where kh = 'M200'"));
    run({"member gone", {{"Tex_xfcs", "1"}}, "此卡号已不是查询到的会员,请重新查询"});
    conn().execute(QStringLiteral("update tbhuiyuan set kh = 'M200' where kh = 'M201'"));
    // With the fruit plate's line gone, 确定 finds no goods to settle.
    conn().execute(QStringLiteral("delete from tbxmqd where id = ?"), {fruit});
    run({"line gone", {}, "没有消费商品,不能结算"});
    Click(js->Command2);
  }});
  script.boxes.clear();
  k->Text2_GotFocus();
  k->Text2->setText(QStringLiteral("A1"));
  Click(k->Command2);

  // The two lookups that found no member, then the total and card part after M200's lookup at 100
  // %.
  EXPECT_EQ(seen, (QStringList{"无此会员", "", "散客", "此卡已经挂失", "", "散客", "45", "45"}));
  // None of the refusals changed M200's balance, uses, points or totals.
  EXPECT_EQ(Texts(Member(QStringLiteral("M200")), {"ye", "sycs", "jf", "xfze", "xfcs"}),
            (QStringList{"100", "2", "50", "200", "3"}));
  // Only the deleted fruit line is gone from the open lines, the plate stays in use and no receipt
  // was printed.
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 1);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));
  EXPECT_EQ(plat::Find<frm_ktjs>(), nullptr);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(OpenTableSettleTest, AFailedBookingWritesNothingAndCanBeRepeated) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  frm_ktxf* k = OpenHub();
  // Writes to tbxmqd are refused, so the booking fails at the step that clears the plate's lines.
  RefuseWrites(QStringLiteral("tbxmqd"));
  QStringList afterFailure;
  Settle(k, QStringLiteral("A1"), [&](frm_ktjs* js) {
    Click(js->Command1);
    // After the failure no sale row stands and beer stock is still 10, so the lines and stock
    // written before that step were not kept.
    afterFailure << boxTexts() << QString::number(SaleRows()) << Stock(QStringLiteral("101"));
    // The failure is shown with an exclamation icon, and the settlement window stays open for
    // another try.
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_TRUE(js->IsLoaded());
    EXPECT_TRUE(script.modalsShown.back() == QStringLiteral("frm_ktjs"));
    AllowWrites(QStringLiteral("tbxmqd"));
    Click(js->Command1);
  });
  // Once writes are allowed again, a second 确定 books one bill and takes the 2 beers from stock.
  EXPECT_EQ(afterFailure, (QStringList{"结算失败：refused", "0", "10"}));
  EXPECT_EQ(Count(QStringLiteral("tbskxf")), 1);
  EXPECT_EQ(Stock(QStringLiteral("101")), QStringLiteral("8"));
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("空闲"));
}

// A1 holds 12.5 + 3 and A2 holds 20; the combined checkout settles both as one bill of 35.5.
TEST_F(OpenTableSettleTest, CombinedCheckoutSettlesEachPickedPlateOnce) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 1, 12.5);
  PutLine(QStringLiteral("A1"), QStringLiteral("茶水"), 3, 1, 3);
  PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 20);
  frm_ktxf* k = OpenHub();

  QStringList listed, opened, names;
  script.modalHandlers.push_back({QStringLiteral("frm_lhjs"), [&](plat::Form* f) {
    auto* w = static_cast<frm_lhjs*>(f);
    for (int r = 1; r < w->VSFlexGrid1->Rows(); ++r) listed << w->VSFlexGrid1->TextMatrix(r, 1);
    // 确定 with nothing picked, and a double-click outside any row, each give a message.
    Click(w->Command1);
    w->VSFlexGrid1_DblClick();
    // Of these three double-clicks, each plate ends up listed once among the picked.
    for (int row : {1, 1, 2}) w->VSFlexGrid1->DoubleClickCell(row, 1);
    for (int r = 1; r < w->VSFlexGrid2->Rows(); ++r) listed << w->VSFlexGrid2->TextMatrix(r, 1);
    Click(w->Command1);
  }});
  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [&](plat::Form* f) {
    auto* js = static_cast<frm_ktjs*>(f);
    // The plate box lists the picked plates each followed by a comma.
    opened = Boxes({js->Tex_ph, js->Tex_xfze, js->Tex_xj}) + js->SettledPlates();
    for (int r = 1; r < js->VSFlexGrid1->Rows(); ++r) names << js->VSFlexGrid1->TextMatrix(r, frm_ktxf::ColName);
    Click(js->Command1);
  }});
  script.modalHandlers.push_back(
      {QStringLiteral("frm_qtxxts1"), [](plat::Form* f) { Click(static_cast<frm_qtxxts1*>(f)->Com_qd); }});
  Click(k->Com_lhjz);
  Pump();

  EXPECT_EQ(boxTexts(), (QStringList{"请选择要结算的牌号", "请选中牌号"}));
  EXPECT_EQ(listed, (QStringList{"A1", "A2", "A1", "A2"}));
  EXPECT_EQ(opened, (QStringList{"A1,A2,", "35.5", "35.5", "A1", "A2"}));
  EXPECT_EQ(names, (QStringList{"啤酒", "茶水", "果盘"}));
  // One walk-in bill takes the 35.5 in cash, with the three lines under it.
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf"}), QStringList{"35.5"});
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 3);
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("空闲"));
  EXPECT_EQ(PlateState(QStringLiteral("A2")), QStringLiteral("空闲"));
  EXPECT_EQ(plat::Find<frm_lhjs>(), nullptr);
}

// 取消 on the settlement opened from the combined checkout closes both windows and books nothing.
TEST_F(OpenTableSettleTest, ClosingTheSettlementLeavesTheBillsAndClosesTheCombinedCheckout) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 1, 12.5);
  frm_ktxf* k = OpenHub();
  script.modalHandlers.push_back({QStringLiteral("frm_lhjs"), [](plat::Form* f) {
    auto* w = static_cast<frm_lhjs*>(f);
    w->VSFlexGrid1->DoubleClickCell(1, 1);
    Click(w->Command1);
  }});
  script.modalHandlers.push_back(
      {QStringLiteral("frm_ktjs"), [](plat::Form* f) { Click(static_cast<frm_ktjs*>(f)->Command2); }});
  Click(k->Com_lhjz);
  Pump();
  EXPECT_EQ(plat::Find<frm_lhjs>(), nullptr);
  EXPECT_EQ(plat::Find<frm_ktjs>(), nullptr);
  EXPECT_EQ(SaleRows(), 0);
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 1);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));
}

TEST_F(OpenTableSettleTest, ReceiptPositionsFollowTheLastHeaderAndTheBillRows) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25);
  PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
  PutLine(QStringLiteral("A1"), QStringLiteral("茶水"), 10, 1, 0, false, true);
  // 金额 higher up and larger; 折扣 not printed; two copies.
  const QString layout = receipts::LayoutPath(QStringLiteral("ktdy.ini"));
  ASSERT_TRUE(ini::Write(layout, QStringLiteral("金额"), QStringLiteral("bt_y"), QStringLiteral("40")));
  ASSERT_TRUE(ini::Write(layout, QStringLiteral("金额"), QStringLiteral("fontsize"), QStringLiteral("11")));
  ASSERT_TRUE(ini::Write(layout, QStringLiteral("chose"), QStringLiteral("折扣"), QStringLiteral("0")));
  conn().execute(QStringLiteral("update tbcssz set jsdysl = 2"));
  frm_ktxf* k = OpenHub();
  Settle(
      k, QStringLiteral("A1"), [](frm_ktjs* js) { Click(js->Command1); },
      [](frm_qtxxts1* box) { box->Tex_zxye->setText(QStringLiteral("99")); });
  ASSERT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

  // jsdysl = 2 gives two print jobs, each checked in full.
  ASSERT_EQ(recorder->endedJobs(), 2);
  const auto& jobs = recorder->jobs();
  for (const auto& job : jobs) {
    // Returns x, y and size of the nth printed piece with this text, or a marker naming the text
    // when it is missing.
    auto at = [&job](const QString& text, int nth = 0) {
      for (const plat::PrintedText& t : job.texts)
        if (t.text == text && nth-- == 0) return QStringList{QString::number(t.x), QString::number(t.y), QString::number(t.size)};
      return QStringList{QStringLiteral("not printed: ") + text};
    };
    const QString dashes(30, QLatin1Char('-'));
    // Header labels print at size 9; values sit at x 22 beside them.
    EXPECT_EQ(at(QStringLiteral("牌号：")), (QStringList{"2", "12", "9"}));
    EXPECT_EQ(at(QStringLiteral("A1")), (QStringList{"22", "12", "9"}));
    EXPECT_EQ(at(QStringLiteral("管理员")), (QStringList{"22", "52", "9"}));
    EXPECT_EQ(at(QStringLiteral("99")), (QStringList{"22", "42", "9"}));
    // The first separator under the operator, the headers, three rows 5 mm
    // apart below 金额 at its size, the discount at x 0, the second
    // separator and the payment items counted from the last row.
    EXPECT_EQ(at(dashes), (QStringList{"2", "54", "9"}));
    EXPECT_EQ(at(QStringLiteral("金额")), (QStringList{"60", "40", "11"}));
    EXPECT_EQ(at(QStringLiteral("折扣")).first(), QStringLiteral("not printed: 折扣"));
    // Rows start 5 below 金额's y of 40 and are 5 apart (45, 50, 55) at its size of 11.
    EXPECT_EQ(at(QStringLiteral("啤酒")), (QStringList{"2", "45", "11"}));
    EXPECT_EQ(at(QStringLiteral("2")), (QStringList{"36", "45", "11"}));
    // The discount value still prints, at x 0, although its header is switched off.
    EXPECT_EQ(at(QStringLiteral("100")), (QStringList{"0", "45", "11"}));
    EXPECT_EQ(at(QStringLiteral("25")), (QStringList{"60", "45", "11"}));
    EXPECT_EQ(at(QStringLiteral("果盘")), (QStringList{"2", "50", "11"}));
    EXPECT_EQ(at(QStringLiteral("茶水")), (QStringList{"2", "55", "11"}));
    // The second separator is 2 below the last row (55 → 57); the payment items follow at 62 and
    // 67.
    EXPECT_EQ(at(dashes, 1), (QStringList{"2", "57", "11"}));
    EXPECT_EQ(at(QStringLiteral("卡消费：")), (QStringList{"2", "62", "9"}));
    EXPECT_EQ(at(QStringLiteral("现金消费：")), (QStringList{"2", "67", "9"}));
    // The walk-in pays the 45 in cash; it prints beside 现金消费.
    EXPECT_EQ(at(QStringLiteral("45")), (QStringList{"22", "67", "9"}));
  }
}

}  // namespace

namespace {

// An open line of 10.005 (果盘 takes no member discount) is booked as
// 10.01: the card pays 10.01, and the balance, the bill, the line and the
// box after the sale carry that one amount.
TEST_F(OpenTableSettleTest, AmountsAreBookedToTheCent) {
  conn().execute(QStringLiteral("update tbcssz set ysfs = '不抹零'"));
  // One fruit plate line of 10.005, which takes no member discount.
  PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 10.005, 1, 10.005);
  frm_ktxf* k = OpenHub();
  QStringList total, box;
  Settle(k, QStringLiteral("A2"),
         [&](frm_ktjs* js) {
           Click(js->Option2);
           Type(js->Tex_kh, QStringLiteral("M200"));
           PressEnter(js->Tex_kh);
           total = Boxes({js->Tex_xfze, js->Tex_czk});
           Type(js->Tex_mm, QStringLiteral("abc"));
           Click(js->Command1);
         },
         [&](frm_qtxxts1* b) { box = Boxes({b->Tex_xfje, b->Tex_zxye}); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(total, (QStringList{"10.01", "10.01"}));
  EXPECT_EQ(box, (QStringList{"10.01", "89.99"}));
  // Balance 100 − 10.01 = 89.99 and xfze 200 + 10.01 = 210.01, both from the one rounded amount.
  EXPECT_EQ(Texts(Member(QStringLiteral("M200")), {"ye", "xfze"}), (QStringList{"89.99", "210.01"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select hkje from tbhyxf")).text(QStringLiteral("hkje")),
            QStringLiteral("10.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select je from tbxmxsmx")).text(QStringLiteral("je")),
            QStringLiteral("10.01"));
}

}  // namespace

namespace {

// A quantity of 1.005 typed in the item entry is 1.01 in the cell, the
// plate's line, the bill line and the stock (10 -> 8.99).
TEST_F(OpenTableSettleTest, AQuantityOfAThousandthIsBookedToTheHundredth) {
  frm_ktxf* k = OpenHub();
  QString cell;
  script.modalHandlers.push_back({QStringLiteral("frm_kssy"), [&cell](plat::Form* f) {
                                    auto* e = static_cast<frm_kssy*>(f);
                                    // Double-clicking the goods list adds 啤酒 as row 1 of the
                                    // entered items.
                                    e->VSFlexGrid1->DoubleClickCell(1, 2);  // 啤酒
                                    EXPECT_TRUE(e->VSFlexGrid2->EditCell(1, frm_kssy::ColQty, QStringLiteral("1.005")));
                                    cell = e->VSFlexGrid2->TextMatrix(1, frm_kssy::ColQty);
                                    Click(e->Command2);
                                  }});
  k->Text1->setText(QStringLiteral("A1"));
  // Com_kskt opens the item entry for the plate typed in Text1.
  Click(k->Com_kskt);
  Pump();
  EXPECT_EQ(cell, QStringLiteral("1.01"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select sl from tbxmqd")).text(QStringLiteral("sl")), QStringLiteral("1.01"));
  Settle(k, QStringLiteral("A1"), [](frm_ktjs* js) { Click(js->Command1); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(conn().queryOne(QStringLiteral("select sl from tbxmxsmx")).text(QStringLiteral("sl")),
            QStringLiteral("1.01"));
  // Beer stock of 10 less 1.01 sold.
  EXPECT_EQ(Stock(QStringLiteral("101")), QStringLiteral("8.99"));
}

// The uses typed as 划次数 are rounded once to the tenth: the box, the
// check against the remaining uses (2.04 counts as 2, which M200's 2 uses
// cover), the bill, the member's remaining uses and consumption total, the
// confirmation and the receipt carry that one figure.
TEST_F(OpenTableSettleTest, CountUsesAreBookedToTheTenth) {
  const struct {
    const char* plate;
    const char* typed;
    const char* booked;
    const char* left;
    const char* total;
  } cases[] = {{"A1", "1.051", "1.1", "0.9", "4.1"}, {"A2", "2.04", "2", "0", "5"}};
  frm_ktxf* k = OpenHub();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // M200 is reset on each pass so both cases start from 2 uses, 3 used and a balance of 100.
    conn().execute(QStringLiteral("update tbhuiyuan set sycs = 2, xfcs = 3, ye = 100 where kh = 'M200'"));
    PutLine(QString::fromLatin1(c.plate), QStringLiteral("果盘"), 20, 1, 20);
    // Clearing the recorder and the script leaves only this case's printed texts and messages to
    // check.
    recorder->clear();
    script.clear();
    QString uses;
    QStringList box;
    Settle(
        k, QString::fromLatin1(c.plate),
        [&](frm_ktjs* js) {
          Click(js->Option2);
          Type(js->Tex_kh, QStringLiteral("M200"));
          PressEnter(js->Tex_kh);
          Type(js->Tex_xfcs, QString::fromLatin1(c.typed));
          Type(js->Tex_mm, QStringLiteral("abc"));
          Click(js->Command1);
          // Read after 确定: the box itself is left holding the rounded figure.
          uses = js->Tex_xfcs->Text();
        },
        [&](frm_qtxxts1* b) { box = Boxes({b->Tex_xfcs, b->Tex_sycs}); });
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(uses, QString::fromLatin1(c.booked));
    EXPECT_EQ(box, (QStringList{c.booked, c.left}));
    EXPECT_EQ(Texts(Member(QStringLiteral("M200")), {"sycs", "xfcs"}), (QStringList{c.left, c.total}));
    // The newest bill is the one this case booked.
    EXPECT_EQ(conn().queryOne(QStringLiteral("select xfcs from tbhyxf order by xfh desc")).text(QStringLiteral("xfcs")),
              QString::fromLatin1(c.booked));
    QStringList printed;
    for (const plat::PrintedText& t : recorder->printed()) printed << t.text;
    // Each printed label is followed by its value, so the text after 划次数 carries the booked uses.
    EXPECT_EQ(printed.value(int(printed.indexOf(QStringLiteral("划次数："))) + 1), QString::fromLatin1(c.booked));
    EXPECT_EQ(printed.value(int(printed.indexOf(QStringLiteral("剩余次数："))) + 1), QString::fromLatin1(c.left));
  }
}

}  // namespace
