// Numbers the card issue computes are stored as the decimal the operator
// sees, so SQL equality finds them; a sum beyond any number is refused.
#include "frame/db/database.h"
#include "members/frm_tjhy.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

class StoredNumberTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("普通卡")));
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    frm_tjhy::SetIssueReceiptPrinter([] {});
  }
  void TearDown() override {
    frm_tjhy::SetIssueReceiptPrinter(nullptr);
    ProgramTest::TearDown();
  }

  // Fills the card issue window and saves.
  void Issue(const QString& kh, const QString& recharge, const QString& bonus, const QString& referrer = QString(),
             const QString& referralPoints = QString(), const QString& points = QString()) {
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    const int level = w->Comb_hyjb->findText(QStringLiteral("普通卡"));
    ASSERT_GE(level, 0);
    w->Comb_hyjb->Pick(level);
    Enter(w->Tex_xm, QStringLiteral("会员"));
    Type(w->Tex_kh, kh);
    // Pasted whole: typed key by key, "1e" would be refused on the way.
    w->Tex_cz->setText(recharge);
    w->Tex_jl->setText(bonus);
    Type(w->Tex_jsrkh, referrer);
    Type(w->Tex_jljf, referralPoints);
    Type(w->Tex_jf, points);
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
  }
};

TEST_F(StoredNumberTest, BalanceIsTheDecimalSumAndSqlEqualityFindsIt) {
  struct Case {
    const char* recharge;
    const char* bonus;
    double balance;  // what `where ye = ?` must find
    const char* shown;
  };
  const Case cases[] = {
      {"10.7", "5.35", 16.05, "16.05"},
      {"0.1", "0.7", 0.8, "0.8"},
      {"1.1", "2.2", 3.3, "3.3"},
      {"0.1", "0.2", 0.3, "0.3"},
      {"100", "0", 100, "100"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString kh = QStringLiteral("K%1").arg(++n);
    SCOPED_TRACE(kh.toStdString());
    Issue(kh, QString::fromLatin1(c.recharge), QString::fromLatin1(c.bonus));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
    EXPECT_EQ(Count(QStringLiteral("tbhuiyuan where kh = ? and ye = ?"), {kh, c.balance}), 1);
    // The literal in the SQL text, as a report or another program writes it.
    EXPECT_EQ(Count(QStringLiteral("tbhuiyuan where kh = ? and ye = %1").arg(QLatin1String(c.shown)), {kh}), 1);
    EXPECT_EQ(Member(kh).text(QStringLiteral("ye")), QLatin1String(c.shown));
  }
}

TEST_F(StoredNumberTest, ReferralPointsAddUpAsDecimals) {
  PutMemberRow({{QStringLiteral("kh"), QStringLiteral("R1")}, {QStringLiteral("jf"), 0.1}});
  Issue(QStringLiteral("N1"), QStringLiteral("10"), QString(), QStringLiteral("R1"), QStringLiteral("0.2"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan where kh = 'R1' and jf = 0.3")), 1);
}

// Opening points of 1.005 are booked as 1.01, in the member row and in the
// card-issue points row alike.
TEST_F(StoredNumberTest, TheOpeningPointsAreBookedToTheHundredth) {
  Issue(QStringLiteral("K1"), QStringLiteral("10"), QString(), QString(), QString(), QStringLiteral("1.005"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(Member(QStringLiteral("K1")).text(QStringLiteral("jf")), QStringLiteral("1.01"));
  EXPECT_EQ(Count(QStringLiteral("tbjfmx where kh = 'K1' and bz = '办卡积分' and bcjf = 1.01")), 1);
}

// The receipt reads the window after the posting: it prints the points as
// booked, not as typed.
TEST_F(StoredNumberTest, TheReceiptPrintsTheOpeningPointsAsBooked) {
  DbConnection().execute(QStringLiteral("update tbcssz set tjhydy = 1, tjhydysl = 1, dyfs = '直接打印'"));
  QStringList printed;
  frm_tjhy::SetIssueReceiptPrinter([&printed] {
    auto* w = plat::Find<frm_tjhy>();
    printed << w->Tex_jf->Text() << w->Tex_jljf->Text();
  });
  Issue(QStringLiteral("K2"), QStringLiteral("10"), QString(), QString(), QStringLiteral("2.675"),
        QStringLiteral("1.005"));
  EXPECT_EQ(printed, (QStringList{QStringLiteral("1.01"), QStringLiteral("2.68")}));
  EXPECT_EQ(Member(QStringLiteral("K2")).text(QStringLiteral("jf")), QStringLiteral("1.01"));
}

TEST_F(StoredNumberTest, ASumBeyondAnyNumberIsRefusedAndNothingIsWritten) {
  // Each box holds a number a stored number keeps; their sum does not
  // (1e13 or more), nor does a sum beyond any number.
  for (const auto& [recharge, bonus] : std::vector<std::pair<const char*, const char*>>{
           {"6000000000000", "5000000000000"}, {"9999999999999", "1"}}) {
    SCOPED_TRACE(recharge);
    if (auto* open = plat::Find<frm_tjhy>()) open->Unload();
    Issue(QStringLiteral("BIG"), QString::fromLatin1(recharge), QString::fromLatin1(bonus));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_NE(plat::Find<frm_tjhy>(), nullptr);  // the window stays for correction
    for (const char* table : {"tbhuiyuan", "tbbkjl", "tbjfmx"})
      EXPECT_EQ(Count(QLatin1String(table)), 0) << table;
  }

  // A single huge amount the operator pastes is refused by its box, which
  // keeps what it held.
  auto* w = plat::Find<frm_tjhy>();
  ASSERT_NE(w, nullptr);
  script.boxes.clear();
  const QString held = w->Tex_cz->Text();
  Paste(w->Tex_cz, QStringLiteral("1e308"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_EQ(w->Tex_cz->Text(), held);
}

// A level figure that an older or foreign program left (no number, or one
// of 1e13 or more) is named when the level is picked, not proposed: the
// operator is told it is the stored figure, not that a typed one is wrong.
// The uses proposed (充值次数 + 赠送次数) too, where they were silently 0.
TEST_F(StoredNumberTest, ALevelFigureThatIsNoSoundNumberIsNamedWhenPicked) {
  DbConnection().execute(QStringLiteral("update tblev set czje = 9e999, zsje = 1e13, zhekou = -9e999, gkje = 20, "
                                        "czcs = 1e13, zscs = 2 where jnmc = '普通卡'"));
  auto* w = plat::Get<frm_tjhy>();
  w->Show();
  script.boxes.clear();
  w->Comb_hyjb->Pick(w->Comb_hyjb->findText(QStringLiteral("普通卡")));
  Pump();
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("存储的充值（inf）不是有效数字，未载入"),
                                     QStringLiteral("存储的奖励（10000000000000）超出范围，未载入"),
                                     QStringLiteral("存储的折扣（-inf）不是有效数字，未载入"),
                                     QStringLiteral("存储的充值次数（10000000000000）超出范围，未载入")}));
  EXPECT_EQ(w->Tex_cs->Text(), QString());
  EXPECT_EQ(w->Tex_cz->Text(), QString());
  EXPECT_EQ(w->Tex_jl->Text(), QString());
  EXPECT_EQ(w->Tex_zk->Text(), QStringLiteral("100"));
  EXPECT_EQ(w->Tex_gk->Text(), QStringLiteral("20"));
}

TEST_F(StoredNumberTest, TheDatabaseLayerRefusesANonFiniteNumberBeforeWriting) {
  auto& c = DbConnection();
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(c.execute(QStringLiteral("insert into tbhuiyuan (kh, ye) values ('X', ?)"), {bad}),
                 db::InvalidNumber);
  }
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 0);
  EXPECT_EQ(db::StoredNumber(10.7 + 5.35), 16.05);
  EXPECT_EQ(db::StoredNumber(1.0 / 3), 0.333333333333333);
}

}  // namespace
