// The sale record postings without their windows: the rows of a member and a
// walk-in sale, the two bill counters, the refusals against the stored member
// row and of a line's discount outside 0 to 100, stock keeping, and a
// failure part-way leaving nothing; the row writers' optional columns and
// member totals.
#include <QTest>

#include "sales/salerecord.h"
#include "looked_up.h"
#include "sales_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace salestest;
using namespace salerecord;

namespace {

const QString kTime = QStringLiteral("2026-12-12 10:00:00");

const QStringList kLineCols{"xfh", "kh", "xm", "blrq", "xfxm", "xmlb", "sl", "yj", "zk",
                            "je",  "hc", "zp", "jbr1", "tc1",  "jbr2", "tc2", "czy"};

SaleLine Line(const QString& name, double sl, double yj, double zk, double je, bool hc = false, bool zp = false,
              const QString& jbr1 = QString(), double tc1 = 0) {
  SaleLine l;
  l.xfxm = name;
  l.sl = sl;
  l.yj = yj;
  l.zk = zk;
  l.je = je;
  l.hc = hc;
  l.zp = zp;
  l.jbr1 = jbr1;
  l.tc1 = tc1;
  return l;
}

// The worked example's sale: 机油 2 at 9.9/88 = 17 (seller 员工乙, 0.5) and
// a count line 洗车; 10 from the card, 7 in cash, 22 points.
MemberSale ExampleSale() {
  MemberSale s;
  s.xm = QStringLiteral("会员甲");
  s.hyjb = QStringLiteral("金卡");
  s.blrq = kTime;
  s.zhze = 17;
  s.czk = 10;
  s.xfcs = 1;
  s.xj = 7;
  s.zsjf = 22;
  s.czy = QStringLiteral("张三");
  s.lines = {Line(QStringLiteral("机油"), 2, 9.9, 88, 17, false, false, QStringLiteral("员工乙"), 0.5),
             Line(QStringLiteral("洗车"), 1, 30, 88, 0, true)};
  return s;
}

class SaleRecordTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutExampleStation();
  }
  // The example's card A001, looked up as the till looks it up.
  static LookedUpCard A001() { return LookedUp(QStringLiteral("A001")); }
};

TEST_F(SaleRecordTest, MemberSaleWritesBillMemberLinesStockAndPoints) {
  const SaleResult r = PostMemberSale(A001(), ExampleSale());
  ASSERT_EQ(r.outcome, SaleOutcome::Posted);
  EXPECT_EQ(r.xfh, 1);

  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
  EXPECT_EQ(Texts(bill, {"xfh", "kh", "xm", "blrq", "hyjb", "hkje", "xfcs", "xjsf", "yhksf", "xfq", "yhje", "xfqk",
                         "jf", "zcje", "czy"}),
            (QStringList{"1", "A001", "会员甲", kTime, "金卡", "10", "1", "7", "0", "0", "0", "0", "22", "", "张三"}));

  const db::Row m = Member(QStringLiteral("A001"));
  EXPECT_EQ(Texts(m, {"ye", "sycs", "xfze", "xfcs", "jf", "xfqk", "bz"}),
            (QStringList{"190", "4", "17", "1", "32", "0", ""}));
  EXPECT_EQ(r.member.text(QStringLiteral("ye")), QStringLiteral("190"));
  EXPECT_EQ(r.member.text(QStringLiteral("jf")), QStringLiteral("32"));

  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx order by rowid"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Texts(lines[0], kLineCols),
            (QStringList{"1", "A001", "会员甲", kTime, "机油", "润滑油", "2", "9.9", "88", "17", "0", "0", "员工乙",
                         "0.5", "", "0", "张三"}));
  EXPECT_EQ(Texts(lines[1], kLineCols),
            (QStringList{"1", "A001", "会员甲", kTime, "洗车", "服务", "1", "30", "88", "0", "1", "0", "", "0", "",
                         "0", "张三"}));
  // The line's bill number is text, found as the readers find it.
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx where xfh = '1' and kh = 'A001'")), 2);

  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("18"));
  EXPECT_TRUE(Goods(QStringLiteral("201")).isNull(QStringLiteral("kcl")));

  const db::Row p = conn().queryOne(QStringLiteral("select * from tbjfmx"));
  EXPECT_EQ(Texts(p, {"kh", "xm", "blrq", "bcjf", "bz", "xfh", "czy", "dhsp"}),
            (QStringList{"A001", "会员甲", kTime, "22", "消费积分", "1", "张三", ""}));
  EXPECT_TRUE(p.isNull(QStringLiteral("dhsp")));
}

TEST_F(SaleRecordTest, WalkInSaleHasItsOwnCounterAndNoPointsOrMember) {
  PostMemberSale(A001(), ExampleSale());
  WalkInSale w;
  w.xm = QStringLiteral("散客");
  w.blrq = kTime;
  w.xj = 39.9;
  w.czy = QStringLiteral("张三");
  w.lines = {Line(QStringLiteral("机油"), 1, 9.9, 100, 9.9), Line(QStringLiteral("洗车"), 1, 30, 100, 30)};
  const SaleResult walkIn = PostWalkInSale(w);
  EXPECT_EQ(walkIn.outcome, SaleOutcome::Posted);
  EXPECT_EQ(walkIn.xfh, 1);  // the walk-in counter starts apart from the member one

  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbskxf"));
  EXPECT_EQ(Texts(bill, {"xfh", "xm", "blrq", "xjsf", "yhksf", "xfq", "yhje", "czy"}),
            (QStringList{"1", "散客", kTime, "39.9", "0", "0", "0", "张三"}));
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmxsmx where xfh = '1' and kh = ''"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].isNull(QStringLiteral("hc")));
  EXPECT_EQ(lines[0].text(QStringLiteral("xmlb")), QStringLiteral("润滑油"));
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 1);  // the member sale's only
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("17"));
  // The member bill's lines are still told apart by the card number.
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx where xfh = '1' and kh = 'A001'")), 2);
}

TEST_F(SaleRecordTest, RefusalsAgainstTheStoredMemberWriteNothing) {
  struct Case {
    const char* what;
    QString kh;
    double czk;
    double xfcs;
    bool unlimited;  // the tick of the lookup
    int bxcs;        // the card's stored flag
    SaleOutcome expected;
  };
  const Case cases[] = {
      {"card part above balance", "A001", 200.01, 0, false, 0, SaleOutcome::ShortOfFunds},
      {"card part equal to balance", "A001", 200, 0, false, 0, SaleOutcome::Posted},
      {"uses above remaining", "A001", 0, 6, false, 0, SaleOutcome::ShortOfFunds},
      {"unlimited uses", "A001", 0, 6, true, 1, SaleOutcome::Posted},
      {"unlimited uses taken off since the lookup", "A001", 0, 6, true, 0, SaleOutcome::ShortOfFunds},
      {"unlimited uses given since the lookup", "A001", 0, 6, false, 1, SaleOutcome::ShortOfFunds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("update tbhuiyuan set bxcs = ? where kh = ?"), {c.bxcs, c.kh});
    EXPECT_EQ(CheckMemberFunds(conn(), LookedUp(c.kh), c.czk, c.xfcs, c.unlimited), c.expected);
  }
  conn().execute(QStringLiteral("update tbhuiyuan set bxcs = 0 where kh = 'A001'"));

  MemberSale s = ExampleSale();
  s.czk = 250;
  EXPECT_EQ(PostMemberSale(A001(), s).outcome, SaleOutcome::ShortOfFunds);
  // A card gone since its lookup is no longer the member looked up.
  const LookedUpCard gone = A001();
  conn().execute(QStringLiteral("update tbhuiyuan set kh = 'A002' where kh = 'A001'"));
  EXPECT_EQ(CheckMemberFunds(conn(), gone, 0, 0, false), SaleOutcome::CardChanged);
  EXPECT_EQ(PostMemberSale(gone, ExampleSale()).outcome, SaleOutcome::CardChanged);
  conn().execute(QStringLiteral("update tbhuiyuan set kh = 'A001' where kh = 'A002'"));
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbxmxsmx")) + Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
}

// A line's discount is a percentage from 0 to 100, as a member's or a
// level's: a sale with a line outside it, member or walk-in, is refused and
// writes nothing (950 booked 9.5 times the price); 0 and 100 pass.
TEST_F(SaleRecordTest, ALineDiscountOutsideZeroToHundredIsRefusedAndWritesNothing) {
  const struct {
    double zk;
    bool posted;
  } cases[] = {{950, false}, {100.01, false}, {-0.01, false}, {100, true}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zk);
    for (const char* table : {"tbhyxf", "tbskxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    MemberSale m = ExampleSale();
    m.lines[0].zk = c.zk;
    EXPECT_EQ(PostMemberSale(A001(), m).outcome, c.posted ? SaleOutcome::Posted : SaleOutcome::DiscountOutOfRange);
    WalkInSale w;
    w.xm = QStringLiteral("散客");
    w.blrq = kTime;
    w.xj = 5.4;
    w.lines = {Line(QStringLiteral("机油"), 1, 9.9, 100, 9.9), Line(QStringLiteral("矿泉水"), 3, 1.8, c.zk, 5.4)};
    const SaleResult walkIn = PostWalkInSale(w);
    EXPECT_EQ(walkIn.outcome, c.posted ? SaleOutcome::Posted : SaleOutcome::DiscountOutOfRange);
    EXPECT_EQ(walkIn.xfh > 0, c.posted);
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbskxf")), c.posted ? 2 : 0);
    EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")) + Count(QStringLiteral("tbjfmx")), c.posted ? 5 : 0);
    if (c.posted) continue;
    EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
    EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("20"));
  }
}

TEST_F(SaleRecordTest, UnlimitedUsesLeaveRemainingUsesAlone) {
  conn().execute(QStringLiteral("update tbhuiyuan set bxcs = 1 where kh = 'A001'"));
  MemberSale s = ExampleSale();
  s.xfcs = 9;
  s.unlimited = true;
  ASSERT_EQ(PostMemberSale(A001(), s).outcome, SaleOutcome::Posted);
  const db::Row m = Member(QStringLiteral("A001"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("5"));
  EXPECT_EQ(m.text(QStringLiteral("xfcs")), QStringLiteral("9"));
}

// The 不限 tick a sale carries is the lookup's; the posting re-reads the
// card's flag in its transaction and counts the uses as unlimited only while
// both hold, as the open-table settlement does. A card whose unlimited uses
// were taken off after its lookup had 9 uses booked and kept its 5.
TEST_F(SaleRecordTest, TheUsesGoByTheFlagTheCardHoldsAsTheSalePosts) {
  const struct {
    const char* what;
    bool ticked;
    int bxcs;
    double xfcs;
    SaleOutcome outcome;
    const char* sycs;  // afterwards
    bool unlimited;
  } cases[] = {
      {"ticked, held", true, 1, 9, SaleOutcome::Posted, "5", true},
      {"ticked, taken off, uses short", true, 0, 9, SaleOutcome::ShortOfFunds, "5", false},
      {"ticked, taken off, uses enough", true, 0, 2, SaleOutcome::Posted, "3", false},
      {"not ticked, given since", false, 1, 2, SaleOutcome::Posted, "3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"tbhyxf", "tbxmxsmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    conn().execute(QStringLiteral("update tbhuiyuan set sycs = 5, xfcs = 0, bxcs = ? where kh = 'A001'"), {c.bxcs});
    MemberSale s = ExampleSale();
    s.xfcs = c.xfcs;
    s.unlimited = c.ticked;
    const SaleResult r = PostMemberSale(A001(), s);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.unlimited, c.unlimited);
    EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("sycs")), QString::fromLatin1(c.sycs));
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")), c.outcome == SaleOutcome::Posted ? 1 : 0);
  }
}

TEST_F(SaleRecordTest, FailurePartWayLeavesNothing) {
  conn().execute(QStringLiteral(
      "create trigger fail_points before insert on tbjfmx begin select raise(abort, 'disk full'); end"));
  try {
    PostMemberSale(A001(), ExampleSale());
    FAIL() << "no failure";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("disk full")));
  }
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbxmxsmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("20"));
  // The counter goes on as if nothing had happened.
  conn().execute(QStringLiteral("drop trigger fail_points"));
  EXPECT_EQ(PostMemberSale(A001(), ExampleSale()).xfh, 1);
}

TEST_F(SaleRecordTest, ATotalBeyondTheNumbersWritesNothing) {
  conn().execute(QStringLiteral("update tbhuiyuan set xfze = 1.7e308 where kh = 'A001'"));
  MemberSale s = ExampleSale();
  s.zhze = 1e308;
  EXPECT_THROW(PostMemberSale(A001(), s), NotFiniteError);
  EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
  EXPECT_EQ(Member(QStringLiteral("A001")).text(QStringLiteral("ye")), QStringLiteral("200"));
}

TEST_F(SaleRecordTest, StockIsLoweredPerLineAndOnlyForTrackedGoodsFound) {
  WalkInSale w;
  w.xm = QStringLiteral("散客");
  w.blrq = kTime;
  w.lines = {Line(QStringLiteral("机油"), 2.5, 9.9, 100, 24.75), Line(QStringLiteral("机油"), 0.333, 9.9, 100, 3.3),
             Line(QStringLiteral("洗车"), 1, 30, 100, 30), Line(QStringLiteral("已删商品"), 1, 5, 100, 5)};
  ASSERT_EQ(PostWalkInSale(w).outcome, SaleOutcome::Posted);
  EXPECT_EQ(Goods(QStringLiteral("101")).text(QStringLiteral("kcl")), QStringLiteral("17.17"));  // 20 - 2.5 - 0.333
  const db::Row gone = conn().queryOne(QStringLiteral("select * from tbxmxsmx where xfxm = '已删商品'"));
  EXPECT_TRUE(gone.isNull(QStringLiteral("xmlb")));
  EXPECT_EQ(gone.text(QStringLiteral("je")), QStringLiteral("5"));
}

TEST_F(SaleRecordTest, RowWritersLeaveUnsetColumnsEmpty) {
  db::Transaction t(conn());
  // A count-card bill: count 1 and no payment columns, no points.
  MemberBill b;
  b.kh = QStringLiteral("A001");
  b.xm = QStringLiteral("会员甲");
  b.blrq = kTime;
  b.hyjb = QStringLiteral("金卡");
  b.xfcs = 1;
  b.czy = QStringLiteral("张三");
  const qint64 first = InsertMemberBill(conn(), b);
  b.xfcs = QStringLiteral("粤A12345");  // the quick fuel till keeps the plate here
  b.zcje = 1.5;
  EXPECT_EQ(InsertMemberBill(conn(), b), first + 1);
  const db::Rows bills = conn().query(QStringLiteral("select * from tbhyxf order by xfh"));
  EXPECT_TRUE(bills[0].isNull(QStringLiteral("hkje")));
  EXPECT_TRUE(bills[0].isNull(QStringLiteral("jf")));
  EXPECT_EQ(bills[1].text(QStringLiteral("xfcs")), QStringLiteral("粤A12345"));
  EXPECT_EQ(bills[1].text(QStringLiteral("zcje")), QStringLiteral("1.5"));

  // Member totals from stored values, Null read as 0; litres kept to 0.01.
  conn().execute(QStringLiteral("update tbhuiyuan set xfcs = null, jf = 10.005 where kh = 'A001'"));
  MemberChange m;
  m.kh = QStringLiteral("A001");
  m.xfcs = 12.345;
  m.jf = 0.001;
  const db::Row after = UpdateMemberTotals(conn(), m);
  EXPECT_EQ(Texts(after, {"xfcs", "jf", "ye", "sycs", "bz"}), (QStringList{"12.35", "10.01", "200", "5", ""}));
  m.kh = QStringLiteral("A002");
  EXPECT_EQ(UpdateMemberTotals(conn(), m).size(), 0);

  PointsRow p;
  p.kh = QStringLiteral("A001");
  p.bz = kCountPoints;
  p.xfh = 12;
  p.dhsp = QStringLiteral("92号汽油");
  InsertPointsRow(conn(), p);
  EXPECT_EQ(conn().queryOne(QStringLiteral("select xfh, dhsp, typeof(xfh) as t from tbjfmx")).text(QStringLiteral("t")),
            QStringLiteral("text"));
  t.commit();
}

}  // namespace
