// The card issue window when the read of a chosen level fails: the boxes the
// level fills keep no earlier level's figure, no rule of an earlier level
// works out a commission, and 保存 refuses until a level choice reads its row.
#include "frame/db/database.h"
#include "members/frm_tjhy.h"
#include "members_fixture.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

const QString kNoLevel = QStringLiteral("会员级别不能为空");
const QString kLevelRead = QStringLiteral("from tblev where jnmc");

class CardIssueReadsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // 金卡: discount 90, recharge 100 and bonus 8 (balance 108), 3 + 2 uses,
    // card price 20, unlimited uses, valid 30 days, commission 10 % of
    // recharge and card price.
    LevelRecord gold = TestLevel(QStringLiteral("01"), QStringLiteral("金卡"));
    gold.zhekou = 90;
    gold.czje = 100;
    gold.zsje = 8;
    gold.zsfs = QStringLiteral("按比例");
    gold.zsbl = 5;
    gold.czcs = 3;
    gold.zscs = 2;
    gold.gkje = 20;
    gold.yxts = 30;
    gold.bxcs = true;
    gold.sktc = 10;
    PutLevel(gold);
    // 银卡: discount 95, recharge 200 and bonus 20 (balance 220), no uses,
    // card price 30, no expiry, a fixed commission of 7.
    LevelRecord silver = TestLevel(QStringLiteral("02"), QStringLiteral("银卡"));
    silver.zhekou = 95;
    silver.czje = 200;
    silver.zsje = 20;
    silver.gkje = 30;
    silver.sktc = 7;
    silver.tcfs1 = QStringLiteral("固定金额");
    PutLevel(silver);
    PutStaff(QStringLiteral("01"), QStringLiteral("王五"));
    PutStaff(QStringLiteral("02"), QStringLiteral("赵六"));
    frm_tjhy::SetIssueReceiptPrinter([] {});
  }
  void TearDown() override {
    frm_tjhy::SetIssueReceiptPrinter(nullptr);
    ProgramTest::TearDown();
  }

  frm_tjhy* OpenIssue() {
    AddOperator(QStringLiteral("张三"), QString());
    EXPECT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    return w;
  }

  // The boxes a level choice fills, the level, the total, the expiry and
  // unlimited uses: 会员级别|折扣|充值|奖励|购卡|次数|提成1|合计|expiry|不限.
  static QString Filled(frm_tjhy* w) {
    return QStringList{w->Comb_hyjb->Text(), w->Tex_zk->Text(),  w->Tex_cz->Text(),
                       w->Tex_jl->Text(),    w->Tex_gk->Text(),  w->Tex_cs->Text(),
                       w->Tex_tc1->Text(),   w->Tex_hjje->Text(), w->HasExpiryDate() ? "expires" : "",
                       QString::number(w->Check1->Value())}
        .join(QLatin1Char('|'));
  }
};

TEST_F(CardIssueReadsTest, AFailedLevelReadLeavesNoEarlierLevelsFiguresAndTheSaveRefusesUntilALevelIsRead) {
  ReadFaults disk;
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  Type(w->Tex_yj, QStringLiteral("50"));
  Enter(w->Tex_xm, QStringLiteral("Li"));
  Type(w->Tex_kh, QStringLiteral("8001"));
  EXPECT_EQ(Filled(w), QStringLiteral("金卡|90|100|8|20|5|12|170|expires|1"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

  // 银卡 picked while its read fails: no level is chosen, and nothing of 金卡
  // stays in the boxes it filled (the deposit, typed, stays in the total).
  disk.failingWhile(kLevelRead, [&] { PickEntry(w->Comb_hyjb, QStringLiteral("银卡")); });
  EXPECT_EQ(boxTexts(), QStringList{kDiskError});
  EXPECT_EQ(Filled(w), QStringLiteral("|||||||50||0"));

  // No rule of 金卡 works out a commission, and no recharge is taken.
  script.boxes.clear();
  PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
  EXPECT_EQ(w->Tex_tc2->Text(), QString());
  TypeKeys(w->Tex_cz, QStringLiteral("3"));
  EXPECT_EQ(w->Tex_cz->Text(), QString());
  EXPECT_EQ(boxTexts(), (QStringList{kNoLevel, kNoLevel}));

  // 保存 refuses, writing nothing.
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kNoLevel});
  ASSERT_EQ(plat::Find<frm_tjhy>(), w);
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")) + Count(QStringLiteral("tbbkjl")) + Count(QStringLiteral("tbjfmx")), 0);

  // 银卡 picked again and read: the card is issued with 银卡's figures.
  script.boxes.clear();
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  EXPECT_EQ(Filled(w), QStringLiteral("银卡|95|200|20|30|0|7|280||0"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("7"));
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  const db::Row m = Member(QStringLiteral("8001"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"hyjb", "银卡"}, {"zk", "95"}, {"ye", "220"}, {"sycs", "0"}, {"bxcs", "0"}, {"jzrq", ""}, {"yj", "50"}})
    EXPECT_EQ(m.text(col), value) << col;
  const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"hyjb", "银卡"}, {"czje", "200"}, {"jlje", "20"}, {"gkje", "30"}, {"tc1", "7"}, {"tc2", "7"}})
    EXPECT_EQ(issue.text(col), value) << col;
}

}  // namespace
