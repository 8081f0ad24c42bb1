// The open-table settlement when a read fails or a stored figure is no
// sound number: a member lookup whose read fails leaves nothing priced for
// the member shown before; points or a re-pricing whose read fails hold no
// earlier figure, and 确定 reads them again or refuses; a member's discount
// or a level's points rate stored as no figure a posting could have stored
// is named as it is read and 确定 refuses naming it until a discount, or
// the points, are typed.
#include <functional>

#include "opentable_fixture.h"
#include "platform/values.h"
#include "read_faults.h"

using namespace testenv;
using namespace opentabletest;

namespace {

const QString kSettleFailed = QStringLiteral("结算失败：") + kDiskError;

// The reads that fail, by a fragment of their statement.
const QString kCardRead = QStringLiteral("from tbhuiyuan where kh");
const QString kMobileRead = QStringLiteral("from tbhuiyuan where sj");
const QString kLevelRead = QStringLiteral("from tblev");
const QString kPricingRead = QStringLiteral("select yxdz from tbspmc");

class OpenTableReadsTest : public OpenTableTest {
protected:
  void SetUp() override {
    OpenTableTest::SetUp();
    // M400: 金卡 at a discount of 50.
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M400"}, {"xm", QStringLiteral("会员己")},
                                         {"hyjb", QStringLiteral("金卡")}, {"zk", 50}, {"ye", 100}, {"jf", 0}});
  }
  // Plate A1: two beers entered at `beerDiscount` (amount at 四舍五入) and a
  // fruit plate of 20, which takes no discount.
  static void PutBill(double beerDiscount) {
    DbConnection().execute(QStringLiteral("delete from tbxmqd"));
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, RoundHalfEven(25 * beerDiscount / 100), false,
            false, QString(), beerDiscount);
    PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
  }
  // What the settlement booked: the member bill's card, amount paid from it
  // and points, or the walk-in bill's cash, then each line as
  // "discount/amount"; empty when nothing was booked.
  static QStringList Booked() {
    const db::Rows lines = DbConnection().query(QStringLiteral("select zk, je from tbxmxsmx order by rowid"));
    if (lines.empty()) return {};
    const db::Row member = DbConnection().queryOne(QStringLiteral("select kh, hkje, jf from tbhyxf"));
    QStringList out = member.size() > 0
                          ? Texts(member, {"kh", "hkje", "jf"})
                          : Texts(DbConnection().queryOne(QStringLiteral("select xjsf from tbskxf")), {"xjsf"});
    for (const db::Row& l : lines) out << l.text(QStringLiteral("zk")) + QLatin1Char('/') + l.text(QStringLiteral("je"));
    return out;
  }
  static void ForgetSales() {
    for (const char* table : {"tbhyxf", "tbskxf", "tbxmxsmx", "tbjfmx"})
      DbConnection().execute(QStringLiteral("delete from ") + QLatin1String(table));
    DbConnection().execute(QStringLiteral("update tbph set zhuangtai = '正用' where ph = 'A1'"));
  }
  static void LookUp(plat::TextBox* box, const QString& key) {
    Type(box, key);
    PressEnter(box);
  }
  // The boxes a lookup or a pricing fills: 输入折扣, the lines, 消费总额,
  // 储值卡, 现金, 赠送积分.
  static QStringList Priced(frm_ktjs* js) {
    return QStringList{js->Tex_srzk->Text()} + Amounts(js->VSFlexGrid1) +
           Boxes({js->Tex_xfze, js->Tex_czk, js->Tex_xj, js->Tex_zsjf});
  }
};

// M200 (discount 90) looked up, then a lookup whose read fails: the lines
// go back to the bill as opened (the beer entered at 80), and the walk-in
// customer the window then holds pays that bill; a discount the operator
// typed over the member's stands, but not once Ctrl+Z has taken it back to
// the member's (the member's 90 stood as if typed, and the walk-in paid 42),
// nor one typed before the lookup put the member's same figure there.
TEST_F(OpenTableReadsTest, AFailedLookupLeavesNothingPricedForTheMemberShownBefore) {
  ReadFaults disk;
  frm_ktxf* k = OpenHub();
  struct Case {
    const char* name;
    const char* typed;  // 输入折扣 typed after M200's lookup; none when empty
    bool byCard;
    QStringList before;  // Priced() before the failing lookup
    QStringList after;   // and after it
    QStringList booked;  // as a walk-in, after 散客 is chosen
    enum { Typed, TypedAndUndone, TypedBeforeTheLookup } how = Typed;  // how `typed` is entered
  };
  const Case cases[] = {
      {"by card", "", true, {"90", "90/22", "100/20", "42", "42", "0", "84"},
       {"", "80/20", "100/20", "40", "40", "0", ""}, {"40", "80/20", "100/20"}},
      {"by mobile number, a discount typed over the member's", "70", false,
       {"70", "70/18", "100/20", "38", "38", "0", "84"}, {"70", "70/18", "100/20", "38", "38", "0", ""},
       {"38", "70/18", "100/20"}},
      {"by card, a discount typed over the member's and undone", "70", true,
       {"90", "90/22", "100/20", "42", "42", "0", "84"}, {"", "80/20", "100/20", "40", "40", "0", ""},
       {"40", "80/20", "100/20"}, Case::TypedAndUndone},
      {"by mobile number, the member's discount as typed before the lookup", "90", false,
       {"90", "90/22", "100/20", "42", "42", "0", "84"}, {"", "80/20", "100/20", "40", "40", "0", ""},
       {"40", "80/20", "100/20"}, Case::TypedBeforeTheLookup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSales();
    PutBill(80);
    k->ListPlates();
    QStringList before, after, failure;
    Settle(k, QStringLiteral("A1"), [&](frm_ktjs* js) {
      Click(js->Option2);
      if (c.how == Case::TypedBeforeTheLookup) Type(js->Tex_srzk, QString::fromLatin1(c.typed));
      LookUp(js->Tex_kh, QStringLiteral("M200"));
      if (*c.typed && c.how != Case::TypedBeforeTheLookup) Type(js->Tex_srzk, QString::fromLatin1(c.typed));
      if (c.how == Case::TypedAndUndone) {
        UndoIn(js->Tex_srzk);
        ASSERT_EQ(js->Tex_srzk->Text(), QStringLiteral("90"));
      }
      before = Priced(js);
      script.boxes.clear();
      disk.failingWhile(c.byCard ? kCardRead : kMobileRead, [&] {
        if (c.byCard)
          LookUp(js->Tex_kh, QStringLiteral("M300"));
        else
          LookUp(js->Tex_sjh, QStringLiteral("13900000009"));
      });
      failure = boxTexts();
      after = Priced(js);
      Click(js->Option1);
      script.boxes.clear();
      Click(js->Command1);
    });
    EXPECT_EQ(failure, QStringList{kDiskError});
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(Booked(), c.booked);
  }
}

// M200's points (84) shown, then M300 (discount 100, total 45) looked up
// while the points' read fails: no earlier points stand; 确定 reads them
// again, or refuses, or books the points the operator typed (not once
// Ctrl+Z has taken them back: it reads them again).
TEST_F(OpenTableReadsTest, AFailedReadOfThePointsLeavesNoEarlierFigureToBook) {
  ReadFaults disk;
  frm_ktxf* k = OpenHub();
  struct Case {
    const char* name;
    QString typed;  // 赠送积分 typed after the failure
    QString failingAtCommit;
    QStringList atCommit;
    QStringList booked;
    bool undone = false;  // Ctrl+Z in 赠送积分 after typing
  };
  const Case cases[] = {
      {"read again at 确定", QString(), QString(), {}, {"M300", "45", "90", "100/25", "100/20"}},
      {"failing again at 确定", QString(), kLevelRead, {kSettleFailed}, {}},
      {"typed by the operator", QStringLiteral("3"), QString(), {}, {"M300", "45", "3", "100/25", "100/20"}},
      {"typed and undone", QStringLiteral("3"), QString(), {}, {"M300", "45", "90", "100/25", "100/20"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSales();
    PutBill(100);
    k->ListPlates();
    QString points;
    QStringList failure, atCommit;
    Settle(k, QStringLiteral("A1"), [&](frm_ktjs* js) {
      Click(js->Option2);
      LookUp(js->Tex_kh, QStringLiteral("M200"));
      ASSERT_EQ(js->Tex_zsjf->Text(), QStringLiteral("84"));
      script.boxes.clear();
      disk.failingWhile(kLevelRead, [&] { LookUp(js->Tex_kh, QStringLiteral("M300")); });
      failure = boxTexts();
      points = js->Tex_zsjf->Text();
      if (!c.typed.isEmpty()) Type(js->Tex_zsjf, c.typed);
      if (c.undone) UndoIn(js->Tex_zsjf);
      script.boxes.clear();
      disk.failingWhile(c.failingAtCommit, [&] { Click(js->Command1); });
      atCommit = boxTexts();
      if (plat::Find<frm_ktjs>()) Click(js->Command2);
    });
    EXPECT_EQ(failure, QStringList{kDiskError});
    EXPECT_EQ(points, QString());
    EXPECT_EQ(atCommit, c.atCommit);
    EXPECT_EQ(Booked(), c.booked);
  }
}

// A member's discount or the level's points rate no posting could have
// stored is named at the lookup and never priced or rewarded by (nor the
// discount of M400, looked up before): 确定 refuses naming it until the
// operator types a discount, or the points. Ctrl+Z taking the typed figure
// back shows what the lookup left (a discount's lines as the bill was
// opened: they stayed at the discount undone) and 确定 names the figure
// again; Ctrl+Y brings the typed figure back, and 确定 books it.
TEST_F(OpenTableReadsTest, AStoredFigureItPricesOrRewardsByIsNamedAndRefusedUntilTyped) {
  frm_ktxf* k = OpenHub();
  struct Case {
    const char* name;
    const char* stored;  // the statement that leaves the figure
    bool m400First;
    QString figure;        // "存储的…（…）…" up to the comma
    QStringList shown;     // Priced() after M200's lookup
    const char* box;       // the box then typed into
    QString text;          // what is typed there
    QStringList booked;
  };
  const Case cases[] = {
      {"the member's discount", "update tbhuiyuan set zk = 9e999 where kh = 'M200'", false,
       QStringLiteral("存储的折扣（inf）不是有效数字，"), {"", "100/25", "100/20", "45", "45", "0", "90"}, "Tex_srzk",
       QStringLiteral("90"), {"M200", "42", "90", "90/22", "100/20"}},
      {"the member's discount, after M400's", "update tbhuiyuan set zk = 1e13 where kh = 'M200'", true,
       QStringLiteral("存储的折扣（10000000000000）超出范围，"), {"", "100/25", "100/20", "45", "45", "0", "90"},
       "Tex_srzk", QStringLiteral("90"), {"M200", "42", "90", "90/22", "100/20"}},
      {"the level's points rate", "update tblev set jljf = 9e999 where jnmc = '金卡'", false,
       QStringLiteral("存储的每元消费奖励积分（inf）不是有效数字，"), {"90", "90/22", "100/20", "42", "42", "0", ""},
       "Tex_zsjf", QStringLiteral("7"), {"M200", "42", "7", "90/22", "100/20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSales();
    PutBill(100);
    conn().execute(QStringLiteral("update tbhuiyuan set zk = 90, ye = 100, jf = 50 where kh = 'M200'"));
    conn().execute(QStringLiteral("update tblev set jljf = 2 where jnmc = '金卡'"));
    conn().execute(QString::fromUtf8(c.stored));
    k->ListPlates();
    QStringList atLookup, shown, refused, undone, refusedAgain;
    Settle(k, QStringLiteral("A1"), [&](frm_ktjs* js) {
      Click(js->Option2);
      if (c.m400First) LookUp(js->Tex_kh, QStringLiteral("M400"));
      script.boxes.clear();
      LookUp(js->Tex_kh, QStringLiteral("M200"));
      atLookup = boxTexts();
      shown = Priced(js);
      Type(js->Tex_mm, QStringLiteral("abc"));
      script.boxes.clear();
      Click(js->Command1);
      refused = boxTexts();
      EXPECT_TRUE(Booked().isEmpty());
      auto* box = Ctl<plat::TextBox>(js, QString::fromLatin1(c.box));
      Type(box, c.text);
      UndoIn(box);
      undone = Priced(js);
      script.boxes.clear();
      Click(js->Command1);
      refusedAgain = boxTexts();
      EXPECT_TRUE(Booked().isEmpty());
      RedoIn(box);
      script.boxes.clear();
      Click(js->Command1);
    });
    EXPECT_EQ(atLookup, QStringList{c.figure + QStringLiteral("未载入")});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(refused, QStringList{c.figure + QStringLiteral("不能结算")});
    EXPECT_EQ(undone, c.shown);
    EXPECT_EQ(refusedAgain, refused);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(Booked(), c.booked);
  }
}

// A discount pasted while the re-pricing's read fails leaves the lines as
// they were, but not to be booked at the discount shown: 确定 prices them
// again and shows them, booking nothing (or fails again, saying so); the
// next 确定 books what is shown.
TEST_F(OpenTableReadsTest, ARePricingWhoseReadFailsIsDoneAgainBeforeAnythingIsBooked) {
  ReadFaults disk;
  PutBill(100);
  frm_ktxf* k = OpenHub();
  QStringList seen;
  Settle(k, QStringLiteral("A1"), [&](frm_ktjs* js) {
    disk.failingWhile(kPricingRead, [&] { Paste(js->Tex_srzk, QStringLiteral("80")); });
    seen << boxTexts() << Priced(js);
    for (const QString& failing : {kPricingRead, QString()}) {
      script.boxes.clear();
      disk.failingWhile(failing, [&] { Click(js->Command1); });
      seen << boxTexts() << QString::number(SaleRows()) << Priced(js);
    }
    script.boxes.clear();
    Click(js->Command1);
  });
  EXPECT_EQ(seen, (QStringList{kDiskError, "80", "100/25", "100/20", "45", "0", "45", "",  // the paste
                               kSettleFailed, "0", "80", "100/25", "100/20", "45", "0", "45", "",  // 确定, failing
                               "0", "80", "80/20", "100/20", "40", "0", "40", ""}));  // 确定, priced again
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(Booked(), (QStringList{"40", "80/20", "100/20"}));
}

}  // namespace
