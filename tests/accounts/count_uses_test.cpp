// A count card's uses through the windows that move them: the card issue,
// the recharge and the count-card swipe each round the uses once to the
// tenth, the member's remaining uses keep that figure, the records and the
// receipts carry it.
#include <QFile>

#include "accounts/frm_chongzhi.h"
#include "accounts_fixture.h"
#include "members/frm_tjhy.h"
#include "platform/values.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_xxts.h"

using namespace accountstest;

namespace {

class CountUsesTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // 次卡: 1.234 uses bought with the card, one use is a car wash.
    LevelRecord l = TestLevel(QStringLiteral("10"), QStringLiteral("次卡"));
    l.czcs = 1.234;
    l.dyxm = QStringLiteral("洗车");
    PutLevel(l);
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "201"}, {"spmc", QStringLiteral("洗车")}, {"cksj", 30}});
    DbConnection().execute(QStringLiteral("update tbcssz set dyfs = '直接打印', tjhydy = 1, tjhydysl = 1, czdy = 1, "
                                          "czdysl = 1, ckskdy = 1, ckskdysl = 1, ckskjf = 0, yzmm = 0"));
    // The receipts' layouts as a station gets them.
    for (const char* file : {"tjhy.ini", "czdy.ini", "ckzy.ini"}) {
      const QString to = receipts::LayoutPath(QLatin1String(file));
      QFile::remove(to);
      ASSERT_TRUE(QFile::copy(receipt_test::DistReportFolder() + QLatin1Char('/') + QLatin1String(file), to)) << file;
    }
    SignInAs();
  }

  // The uses bought or taken and the uses left as the receipt printed them
  // ("" for an item the layout leaves out), then a fresh recorder.
  QStringList takeReceipt(const char* usesCaption) {
    QStringList texts;
    for (const plat::PrintedText& t : recorder->printed()) texts << t.text;
    recorder->clear();
    auto after = [&texts](const QString& caption) {
      const int i = int(texts.indexOf(caption));
      return i >= 0 ? texts.value(i + 1) : QString();
    };
    return {after(QString::fromUtf8(usesCaption)), after(QStringLiteral("剩余次数:"))};
  }

  QString sycs() { return Member(QStringLiteral("K7")).text(QStringLiteral("sycs")); }
};

// The card is issued with the level's 1.234 uses, recharged with the
// level's 1.016 and swiped once: 1.2 + 1.0 = 2.2, then 1.2, where the issue kept 1.234, the
// recharge stored 2.25 and the swipe left 1.3. The issue, the recharge's
// record, the count bill and every receipt carry the same figures, which add
// up to the remaining uses.
TEST_F(CountUsesTest, IssueRechargeAndSwipeMoveTheUsesByTheFiguresTheyRecord) {
  auto* issue = plat::Get<frm_tjhy>();
  issue->Show();
  Enter(issue->Tex_xm, QStringLiteral("次卡会员"));
  Type(issue->Tex_kh, QStringLiteral("K7"));
  PickEntry(issue->Comb_hyjb, QStringLiteral("次卡"));
  EXPECT_EQ(issue->Tex_cs->Text(), QStringLiteral("1.234"));
  Click(issue->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(sycs(), QStringLiteral("1.2"));
  EXPECT_EQ(takeReceipt("购卡次数:"), (QStringList{"", "1.2"}));  // 购卡次数 is off in the issue layout

  // The level now sells 1.016 uses, which the recharge proposes (the box is
  // hidden from the operator).
  DbConnection().execute(QStringLiteral("update tblev set czcs = 1.016 where jnmc = '次卡'"));
  script.clear();
  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
  auto* recharge = plat::Find<frm_chongzhi>();
  Type(recharge->Tex_kh, QStringLiteral("K7"));
  PressEnter(recharge->Tex_kh);
  EXPECT_EQ(recharge->Tex_gkcs->Text(), QStringLiteral("1.016"));
  Click(recharge->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  EXPECT_EQ(sycs(), QStringLiteral("2.2"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select gkcs from tbczmx")).text(QStringLiteral("gkcs")),
            QStringLiteral("1"));
  EXPECT_EQ(takeReceipt("购卡次数:"), (QStringList{"1", " 2.2"}));

  script.clear();
  auto* swipe = plat::Get<frm_ckzy>();
  swipe->Show();
  QString shown;
  script.modalHandlers.push_back({QStringLiteral("frm_xxts"), [&shown](plat::Form* f) {
                                    auto* b = static_cast<frm_xxts*>(f);
                                    shown = b->Lab_sycs->Caption();
                                    Click(b->Com_qd);
                                  }});
  Type(swipe->Tex_ckzy, QStringLiteral("K7"));
  PressEnter(swipe->Tex_ckzy);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(shown, QStringLiteral("1.2"));
  EXPECT_EQ(sycs(), QStringLiteral("1.2"));
  EXPECT_EQ(takeReceipt("消费次数:"), (QStringList{"1", "1.2"}));

  // The issue's uses plus the recharges' less the bills' are the uses left.
  auto sum = [](const char* sql) { return DbConnection().queryOne(QLatin1String(sql)).num(QStringLiteral("n")); };
  const double recorded = 1.2 + sum("select sum(gkcs) as n from tbczmx where kh = 'K7'") -
                          sum("select sum(xfcs) as n from tbhyxf where kh = 'K7'");
  EXPECT_EQ(NumText(recorded), sycs());
}

}  // namespace
