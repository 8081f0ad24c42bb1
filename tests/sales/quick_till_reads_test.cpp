// The quick fuel till when a read fails: the box the read would have filled
// holds no earlier figure (points, goods, price, litres, member), and 结账
// books what was typed, worked out again, or refuses, saying why; points
// typed over points owed and taken back by Ctrl+Z are read again. Also the
// points worked out from the amounts follow the goods and the price.
#include <functional>

#include "quick_fixture.h"
#include "read_faults.h"
#include "sales/frm_xsxfxx.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kCheckoutFailed = QStringLiteral("结算失败：") + kDiskError;

// The reads that fail, by a fragment of their statement.
const QString kLevelRead = QStringLiteral("from tblev");               // points by level, the member-price flag
const QString kGoodsRead = QStringLiteral("from tbspmc where spbm");  // the goods lookup
const QString kLevelPriceRead = QStringLiteral("from tbyhcx");        // the level's fuel price
const QString kPasswordRead = QStringLiteral("select mm from tbhuiyuan");
const QString kMemberRead = QStringLiteral("from tbhuiyuan where kh");

class QuickTillReadsTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    // 积分卡: 1 point a yuan, no rebate. 会员价卡: the goods' member price.
    PutRow(QStringLiteral("tblev"), {{"jbbm", "11"}, {"jnmc", QStringLiteral("积分卡")}, {"qiyong", 0}, {"jljf", 1}});
    PutRow(QStringLiteral("tblev"), {{"jbbm", "12"}, {"jnmc", QStringLiteral("会员价卡")}, {"qiyong", 0}, {"ahyj", 1}});
    for (const auto& [kh, level] : {std::pair{"M1", "积分卡"}, std::pair{"M2", "积分卡"}, std::pair{"H1", "会员价卡"}})
      PutRow(QStringLiteral("tbhuiyuan"), {{"kh", kh}, {"xm", QStringLiteral("会员") + QLatin1String(kh)},
                                           {"hyjb", QString::fromUtf8(level)}, {"zk", 100}, {"ye", 100},
                                           {"jf", 0}, {"xfze", 0}, {"xfcs", 0}, {"xfqk", 0}, {"qk", 0}});
    // G1 at 5 a litre, 1 point a yuan; G2 at 8, 2 points a litre.
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "G1"}, {"spmc", QStringLiteral("G1油")}, {"cksj", 5}, {"hyj", 4},
                                      {"jfl", 1}, {"jffs", QStringLiteral("按金额")}});
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "G2"}, {"spmc", QStringLiteral("G2油")}, {"cksj", 8}, {"hyj", 7},
                                      {"jfl", 2}, {"jffs", QStringLiteral("按升数")}});
  }
};

TEST_F(QuickTillReadsTest, AFailedReadLeavesNoEarlierFigureToBook) {
  ReadFaults disk;
  frm_kuaixiao* q = OpenQuick();
  using Steps = std::function<void()>;
  struct Case {
    const char* name;
    const char* rule;        // jffs
    Steps steps;             // from an empty till
    QStringList shown;       // boxes shown during the steps
    QStringList after;       // Tex_spmc, Tex_dj, Tex_ss, Tex_bcjf, Tex_xkh after them
    QString failingAtCheckout;
    QStringList atCheckout;  // boxes shown by 结账 (the quick-sale box answered)
    QStringList booked;      // QuickBooked(); empty: nothing written
  };
  // M1 on the till with G1, and the card part typed (none when empty).
  const auto m1OnG1 = [&](const char* card) {
    FindMember(q, q->Opt_kh, QStringLiteral("M1"));
    Fuel(q, QStringLiteral("G1"));
    if (*card) Type(q->Tex_hk, QString::fromLatin1(card));
  };
  // The card part typed 1, then 10 while the points' read fails.
  const Steps oneThenTen = [&] {
    m1OnG1("1");
    disk.failingWhile(kLevelRead, [&] { TypeKeys(q->Tex_hk, QStringLiteral("0")); });
  };
  const Case cases[] = {
      {"the points of the card part 10 fail, read again at 结账", "按会员级别", oneThenTen,
       {kDiskError}, {"G1油", "5", "2", "", "M1"},
       QString(), {}, {"G1油", "5", "2", "10", "10"}},
      {"the points of the card part 10 fail, and fail again at 结账", "按会员级别", oneThenTen,
       {kDiskError}, {"G1油", "5", "2", "", "M1"},
       kLevelRead, {kCheckoutFailed}, {}},
      {"the points fail, then the operator types them: they stand", "按会员级别",
       [&] {
         m1OnG1("");
         disk.failingWhile(kLevelRead, [&] { Type(q->Tex_hk, QStringLiteral("10")); });
         Type(q->Tex_bcjf, QStringLiteral("3"));
       },
       {kDiskError, kDiskError},  // at "1" and at "10"
       {"G1油", "5", "2", "3", "M1"},
       QString(), {}, {"G1油", "5", "2", "10", "3"}},
      {"the points fail, the operator types them and takes them back: read again at the undo", "按会员级别",
       [&] {
         m1OnG1("");
         disk.failingWhile(kLevelRead, [&] { Type(q->Tex_hk, QStringLiteral("10")); });
         Type(q->Tex_bcjf, QStringLiteral("3"));
         UndoIn(q->Tex_bcjf);
       },
       {kDiskError, kDiskError},
       {"G1油", "5", "2", "10", "M1"},
       QString(), {}, {"G1油", "5", "2", "10", "10"}},
      {"the same, the read failing again at the undo: read again at 结账", "按会员级别",
       [&] {
         m1OnG1("");
         disk.failingWhile(kLevelRead, [&] {
           Type(q->Tex_hk, QStringLiteral("10"));
           Type(q->Tex_bcjf, QStringLiteral("3"));
           UndoIn(q->Tex_bcjf);
         });
       },
       {kDiskError, kDiskError, kDiskError},
       {"G1油", "5", "2", "", "M1"},
       QString(), {}, {"G1油", "5", "2", "10", "10"}},
      {"G2's read fails after G1: no goods, price or litres", "按会员级别",
       [&] {
         m1OnG1("10");
         disk.failingWhile(kGoodsRead, [&] { Fuel(q, QStringLiteral("G2")); });
       },
       {kDiskError}, {"", "", "", "10", "M1"},
       QString(), {QStringLiteral("商品名称不能为空")}, {}},
      {"G2's level price fails after G1: no goods, price or litres", "按会员级别",
       [&] {
         m1OnG1("10");
         disk.failingWhile(kLevelPriceRead, [&] { Fuel(q, QStringLiteral("G2")); });
       },
       {kDiskError}, {"", "", "", "10", "M1"},
       QString(), {QStringLiteral("商品名称不能为空")}, {}},
      {"G2 read again after its failure: booked as G2 at G2's price, points by G2's rate", "按商品积分率",
       [&] {
         m1OnG1("10");
         disk.failingWhile(kGoodsRead, [&] { Fuel(q, QStringLiteral("G2")); });
         PressEnter(q->Tex_spbm);
       },
       {kDiskError}, {"G2油", "8", "1.25", "2.5", "M1"},
       QString(), {}, {"G2油", "8", "1.25", "10", "2.5"}},
      {"the level's member-price flag fails at the lookup: read again by the goods lookup", "按会员级别",
       [&] {
         disk.failingWhile(kLevelRead, [&] { FindMember(q, q->Opt_kh, QStringLiteral("H1")); });
         Fuel(q, QStringLiteral("G1"));
         Type(q->Tex_hk, QStringLiteral("8"));
       },
       {kDiskError}, {"G1油", "4", "2", "", "H1"},  // no points rate for 会员价卡
       QString(), {}, {"G1油", "5", "2", "8", "0"}},
      {"the password fails to read: the amount is refused for that reason only", "按会员级别",
       [&] {
         m1OnG1("");
         disk.failingWhile(kPasswordRead, [&] { Type(q->Tex_hk, QStringLiteral("10")); });
       },
       {kDiskError, kDiskError},  // at "1" and at "0": no "密码不正确"
       {"G1油", "5", "", "", "M1"},  // no amount, no litres
       QString(), {QStringLiteral("没有消费商品,不能结算")}, {}},
      {"another member's read fails: no member shown, none charged", "按会员级别",
       [&] {
         m1OnG1("10");
         disk.failingWhile(kMemberRead, [&] { FindMember(q, q->Opt_kh, QStringLiteral("M2")); });
       },
       {kDiskError}, {"G1油", "5", "2", "10", ""},
       QString(), {QStringLiteral("请先输入会员信息")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();  // the quick-sale box of the case before is gone
    Activate(q);
    q->ClearSale();
    conn().execute(QStringLiteral("delete from tbhyxf"));
    conn().execute(QStringLiteral("delete from tbxmxsmx"));
    conn().execute(QStringLiteral("delete from tbjfmx"));
    conn().execute(QStringLiteral("update tbcssz set jffs = ?"), {QString::fromUtf8(c.rule)});
    script.clear();
    c.steps();
    EXPECT_EQ(boxTexts(), c.shown);
    EXPECT_EQ((QStringList{q->Tex_spmc->Text(), q->Tex_dj->Text(), q->Tex_ss->Text(), q->Tex_bcjf->Text(),
                           q->Tex_xkh->Text()}),
              c.after);

    script.clear();
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
    if (c.failingAtCheckout.isEmpty())
      Click(q->Com_qd);
    else
      disk.failingWhile(c.failingAtCheckout, [&] { Click(q->Com_qd); });
    EXPECT_EQ(boxTexts(), c.atCheckout);
    EXPECT_EQ(QuickBooked(), c.booked);
    if (c.booked.isEmpty()) EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);
    script.modalHandlers.clear();
  }
}

// Points worked out from the amounts follow the price and the goods: by the
// litres an overtyped price gives, by another goods' own rate; points the
// operator typed stand, and points emptied with an amount box stay empty.
TEST_F(QuickTillReadsTest, WorkedOutPointsFollowThePriceAndTheGoods) {
  conn().execute(QStringLiteral("update tbcssz set jffs = '按商品积分率'"));
  frm_kuaixiao* q = OpenQuick();
  FindMember(q, q->Opt_kh, QStringLiteral("M1"));
  Fuel(q, QStringLiteral("G2"));
  Type(q->Tex_xj, QStringLiteral("10"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("1.25"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("2.5"));
  Type(q->Tex_dj, QStringLiteral("5"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("2"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("4"));
  Fuel(q, QStringLiteral("G1"));  // the same price, 1 point a yuan
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("5"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("10"));
  Paste(q->Tex_bcjf, QStringLiteral("7"));
  Fuel(q, QStringLiteral("G2"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("1.25"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("7"));
  Type(q->Tex_xj, QStringLiteral("16"));  // an amount works them out again
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("4"));
  Type(q->Tex_hk, QStringLiteral("1"));
  Type(q->Tex_hk, QString());
  EXPECT_EQ(q->Tex_bcjf->Text(), QString());
  Type(q->Tex_dj, QStringLiteral("4"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("4"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QString());
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
}

}  // namespace
