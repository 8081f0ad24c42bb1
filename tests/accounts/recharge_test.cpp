// Recharging a card through the recharge window: the lookup and its
// refusals, level changes and expiry, the sellers' commissions, rights, the
// posting with its refusals and its re-read of the member, a failure midway,
// the recharge receipt through the print rule, refused keys and pastes in
// the number boxes and the one box that takes a sign, and level reads that
// fail.
#include <QTest>
#include <functional>

#include "accounts/frm_chongzhi.h"
#include "accounts/recharge.h"
#include "accounts_fixture.h"
#include "../members/member_windows.h"
#include "recharge_fixture.h"
#include "db_snapshot.h"
#include "read_faults.h"
#include "reports/business_report.h"
#include "platform/values.h"

using namespace accountstest;

namespace {

TEST_F(RechargeTest, WorkedExampleRechargesPrintsAndCloses) {
  SetPrinting(QStringLiteral("直接打印"), "czdy", 1, "czdysl", 1.0);
  LayoutEveryItem(kRechargeFile, kRechargeReceiptKeys);
  frm_chongzhi* w = OpenRecharge();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DTPicker1->ValueText(), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_TRUE(w->Opt_xj->Value());
  EXPECT_FALSE(w->SetsExpiry());

  LookUp(w, QStringLiteral("6001"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
  EXPECT_EQ(w->Comb_hyjb->Text(), QStringLiteral("银卡"));
  EXPECT_EQ(w->Tex_zk->Text(), QStringLiteral("90"));
  EXPECT_EQ(w->Tex_bz->Text(), QStringLiteral("老客户"));
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("500"));
  EXPECT_EQ(w->Tex_jlje->Text(), QStringLiteral("50"));
  EXPECT_EQ(w->Tex_gkje->Text(), QStringLiteral("20"));
  EXPECT_EQ(w->Tex_gkcs->Text(), QStringLiteral("5"));
  EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("80"));
  EXPECT_FALSE(w->SetsExpiry());
  EXPECT_TRUE(w->Tex_jfje->hasFocus());

  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("10.4"));
  Type(w->Tex_jfje, QStringLiteral("300"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("6"));
  EXPECT_EQ(w->Tex_jlje->Text(), QStringLiteral("50"));  // the bonus stays the level's
  // A pasted exponent or negative is no commission: refused whole, though
  // it fits the four characters, and the worked-out 6 is booked.
  for (const QString& pasted : {QStringLiteral("9e12"), QStringLiteral("1e5"), QStringLiteral("-5")}) {
    script.boxes.clear();
    Paste(w->Tex_tc1, pasted);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")}) << pasted.toStdString();
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("6")) << pasted.toStdString();
  }
  script.boxes.clear();
  Type(w->Tex_zsjf, QStringLiteral("30"));
  Click(w->Opt_yhk);
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_chongzhi>(), nullptr);

  const db::Row m = Member(QStringLiteral("6001"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"ye", "430"}, {"sycs", "6"}, {"jf", "70"}, {"qk", "0"}, {"bxcs", "0"}, {"hyjb", "银卡"}})
    EXPECT_EQ(m.text(col), value) << col;
  EXPECT_TRUE(m.isNull(QStringLiteral("jzrq")));

  const db::Rows j = Journal();
  ASSERT_EQ(j.size(), 1u);
  const std::vector<std::pair<const char*, QString>> row = {
      {"kh", "6001"},  {"xm", "会员乙"}, {"hyjb", "银卡"}, {"blrq", "2026-12-12 10:00:00"},
      {"jfje", "300"}, {"zsje", "50"},   {"gkje", "20"},   {"gkcs", "5"},
      {"qfje", "0"},   {"fkfs", "银行卡"}, {"jbr1", "员工甲"}, {"tc1", "6"},
      {"jbr2", ""},    {"tc2", "0"},     {"czy", kOperator}};
  for (const auto& [col, value] : row) EXPECT_EQ(j[0].text(col), value) << col;

  const db::Rows p = DbConnection().query(QStringLiteral("select * from tbjfmx"));
  ASSERT_EQ(p.size(), 1u);
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"kh", "6001"}, {"xm", "会员乙"}, {"blrq", "2026-12-12 10:00:00"}, {"bcjf", "30"},
           {"czy", kOperator}, {"bz", "充值积分"}})
    EXPECT_EQ(p[0].text(col), value) << col;

  ASSERT_EQ(recorder->endedJobs(), 1);
  const QMap<QString, QString> f = printedFields();
  const std::vector<std::pair<const char*, QString>> printed = {
      {"时间:", "2026-12-12 10:00:00"}, {"卡号:", "6001"},   {"姓名:", "会员乙"}, {"积分:", "30"},
      {"会员级别:", "银卡"},            {"购卡金额:", "20"}, {"购卡次数:", "5"},  {"充值金额:", "300"},
      {"奖励金额:", "50"},              {"余额:", " 430"},   {"剩余次数:", " 6"}, {"充值欠费:", "0"},
      {"备注:", "老客户"},              {"有效期至:", ""},   {"操作员:", kOperator},
      {"经办人1", "员工甲"},            {"经办人2", ""}};
  for (const auto& [caption, value] : printed)
    EXPECT_EQ(f.value(QString::fromUtf8(caption)), value) << caption;
}

TEST_F(RechargeTest, LookupRefusalsLeaveTheBoxesEmpty) {
  QVariantMap lost = Member6001();
  lost["kh"] = "L1";
  lost["biaozhi"] = "1";
  PutMemberRow(lost);
  QVariantMap dated = Member6001();
  dated["kh"] = "D1";
  dated["jzrq"] = QDate(2027, 3, 1);
  PutMemberRow(dated);

  frm_chongzhi* w = OpenRecharge();
  const std::vector<std::pair<QString, QString>> cases = {
      {"NOBODY", "无此卡号"},
      {" 6001", "无此卡号"},
      {"L1", "此卡号已经挂失"},
  };
  for (const auto& [kh, message] : cases) {
    LookUp(w, QStringLiteral("D1"));  // a member with an expiry is shown first
    ASSERT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    ASSERT_TRUE(w->SetsExpiry());
    script.boxes.clear();
    LookUp(w, kh);
    EXPECT_EQ(boxTexts(), QStringList{message}) << kh.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    for (plat::TextBox* b : {w->Tex_xm, w->Tex_ye, w->Tex_bz, w->Tex_jfje, w->Tex_jlje, w->Tex_gkcs})
      EXPECT_EQ(b->Text(), QString()) << kh.toStdString() << " " << b->objectName().toStdString();
    EXPECT_EQ(w->Comb_hyjb->Text(), QString());
    EXPECT_FALSE(w->SetsExpiry()) << kh.toStdString();
    // The refused card cannot be recharged under the earlier member's name.
    script.boxes.clear();
    Click(w->Com_cz);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("会员姓名不能为空")});
  }
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);

  // A member whose flag and credits are all missing is accepted.
  PutMemberRow({{"kh", "N1"}, {"xm", "空值"}, {"hyjb", "银卡"}, {"zk", 100.0}});
  script.boxes.clear();
  LookUp(w, QStringLiteral("N1"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("空值"));
  EXPECT_EQ(w->Tex_ye->Text(), QString());
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("500"));

  // Editing the card box after a lookup empties the member too.
  Type(w->Tex_kh, QStringLiteral("6002"));
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  EXPECT_EQ(w->Tex_jfje->Text(), QString());
}

TEST_F(RechargeTest, LevelChangeProposesItsAmountsAndValidity) {
  LevelRecord gold = TestLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  gold.czje = 1000;
  gold.zsje = 100;
  gold.gkje = 0;
  gold.zscs = 1;
  gold.czcs = 1;
  gold.yxts = 365;
  gold.cztc = 5;
  gold.tcfs2 = QStringLiteral("固定金额");
  PutLevel(gold);
  frm_chongzhi* w = OpenRecharge();

  // Without a card or a member the level is refused and emptied.
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("卡号不能为空")});
  EXPECT_EQ(w->Comb_hyjb->Text(), QString());
  Type(w->Tex_kh, QStringLiteral("6001"));
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(lastBox().text, QStringLiteral("姓名不能为空"));
  EXPECT_EQ(w->Comb_hyjb->Text(), QString());
  EXPECT_EQ(w->Tex_jfje->Text(), QString());

  PressEnter(w->Tex_kh);
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("10.4"));
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("1000"));
  EXPECT_EQ(w->Tex_jlje->Text(), QStringLiteral("100"));
  EXPECT_EQ(w->Tex_gkje->Text(), QStringLiteral("0"));
  EXPECT_EQ(w->Tex_gkcs->Text(), QStringLiteral("2"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("5"));  // the new level's fixed commission
  EXPECT_TRUE(w->SetsExpiry());
  EXPECT_EQ(w->DTPicker2->Date(), QDate(2027, 12, 12));
  // A second seller still follows the level of the lookup.
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("10.4"));
  Type(w->Tex_jfje, QStringLiteral("800"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("5"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("5"));
  // A level without validity days leaves the expiry shown.
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  EXPECT_TRUE(w->SetsExpiry());

  Click(w->Com_cz);
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("jzrq")), QStringLiteral("2027-12-12"));
  EXPECT_EQ(m.text(QStringLiteral("hyjb")), QStringLiteral("银卡"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("630"));
}

TEST_F(RechargeTest, CommissionsByRatioAndFixedAmountAreCutToTheBox) {
  struct Case {
    const char* mode;
    double cztc;
    double czje;
    const char* paid;
    const char* onPick;  // commission when the seller is picked
    const char* onPaid;  // after the paid amount is typed
    const char* onSlip;  // after "12a" is typed: the "a" is dropped
  };
  const std::vector<Case> cases = {
      {"按比例", 1.5, 500, "333", "7.8", "4.99", "0.18"},
      {"固定金额", 5, 500, "999", "5", "5", "5"},
      {"按比例", 2, 1000000, "12345.6", "20000", "246", "0.24"},
      {"按比例", 10, 100, "123456", "12", "12345", "1.2"},  // a whole part is never cut
  };
  SignInAs();
  for (const Case& c : cases) {
    DbConnection().execute(QStringLiteral("update tblev set tcfs2 = ?, cztc = ?, czje = ?"),
                           {QString::fromUtf8(c.mode), c.cztc, c.czje});
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    auto* w = plat::Find<frm_chongzhi>();
    LookUp(w, QStringLiteral("6001"));
    PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
    EXPECT_EQ(w->Tex_tc1->Text(), QString::fromUtf8(c.onPick)) << c.paid;
    Type(w->Tex_jfje, QString::fromUtf8(c.paid));
    EXPECT_EQ(w->Tex_tc1->Text(), QString::fromUtf8(c.onPaid)) << c.paid;
    Type(w->Tex_jfje, QStringLiteral("12a"));
    EXPECT_EQ(lastBox().text, QStringLiteral("输入不合法"));
    EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("12"));
    EXPECT_EQ(w->Tex_tc1->Text(), QString::fromUtf8(c.onSlip));
    w->Unload();
  }
}

// A commission typed over stands until 缴费金额 changes: each change of the
// amount works every seller's commission out again, a typed one too, and
// 充值 books what shows then (银卡 at 2 %: 3 typed for 50 became 2 at 100).
TEST_F(RechargeTest, AChangeOfThePaidAmountWorksATypedCommissionOutAgain) {
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  Type(w->Tex_jfje, QStringLiteral("50"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("1"));
  TypeOver(w->Tex_tc1, QStringLiteral("3"));
  TypeOver(w->Tex_tc2, QStringLiteral("4"));
  Type(w->Tex_jlje, QStringLiteral("0"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("3"));  // typed over, it stands
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("4"));
  Type(w->Tex_jfje, QStringLiteral("100"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("2"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("2"));
  const db::Row r = BookRecharge(w);
  EXPECT_EQ(r.text(QStringLiteral("jfje")), QStringLiteral("100"));
  EXPECT_EQ(r.text(QStringLiteral("tc1")), QStringLiteral("2"));
  EXPECT_EQ(r.text(QStringLiteral("tc2")), QStringLiteral("2"));
}

TEST_F(RechargeTest, SellersWithoutALevelOrALookupGetNoCommission) {
  frm_chongzhi* w = OpenRecharge();
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("会员级别不能为空")});
  EXPECT_EQ(w->Comb_jbr1->Text(), QString());
  // A level typed before any lookup: no level row, no commission.
  Type(w->Comb_hyjb, QStringLiteral("银卡"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(w->Tex_tc1->Text(), QString());
  EXPECT_EQ(script.boxes.size(), 1u);
  // A member whose level has gone: filled, nothing proposed, no commission.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set hyjb = '旧卡' where kh = '6001'"));
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
  EXPECT_EQ(w->Tex_jfje->Text(), QString());
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_tc2->Text(), QString());
}

// The level change runs only when a level is chosen from the list: a level
// typed key by key that matches an entry does not run it when the box loses
// the keyboard or takes Enter.
TEST_F(RechargeTest, ATypedLevelRunsNoLevelChangeUntilChosenFromTheList) {
  DbConnection().execute(QStringLiteral("insert into tblev (jbbm, jnmc) values ('09', '锦卡')"));
  frm_chongzhi* w = OpenRecharge();
  ASSERT_EQ(w->Comb_hyjb->List(w->Comb_hyjb->ListIndex()), QStringLiteral("银卡"));
  TypeKeys(w->Tex_kh, QStringLiteral("6001"));
  TypeKeys(w->Comb_hyjb, QStringLiteral("锦卡"));
  PressKeyHere(Qt::Key_Return);
  FocusOn(w->Tex_kh);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(w->Comb_hyjb->Text(), QStringLiteral("锦卡"));
  // Chosen from the list, it runs (here refused: no member looked up yet).
  FocusOn(w->Comb_hyjb);
  w->Comb_hyjb->showPopup();
  PressKeyHere(Qt::Key_Return);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("姓名不能为空")});
}

TEST_F(RechargeTest, RightsLockAmountsCountsAndDatesButTheLookupStillFills) {
  frm_chongzhi* w = OpenRecharge(admintest::AllRightsBut({4, 17, 18}));
  for (plat::TextBox* b : {w->Tex_jfje, w->Tex_jlje, w->Tex_gkje, w->Tex_qfje, w->Tex_tc1, w->Tex_tc2, w->Tex_gkcs})
    EXPECT_TRUE(b->Locked()) << b->objectName().toStdString();
  EXPECT_FALSE(w->Tex_zsjf->Locked());
  EXPECT_FALSE(w->DTPicker1->isEnabled());
  EXPECT_FALSE(w->DTPicker2->isEnabled());
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("500"));
  QTest::keyClicks(w->Tex_jfje, QStringLiteral("9"));
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("500"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("10.4"));

  // With the rights the boxes and pickers are open.
  w->Unload();
  Pump();
  OperatorRights = AllRightsList().split(QLatin1Char(','));
  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
  w = plat::Find<frm_chongzhi>();
  EXPECT_FALSE(w->Tex_jfje->Locked());
  EXPECT_FALSE(w->Tex_gkcs->Locked());
  EXPECT_TRUE(w->DTPicker1->isEnabled());
}

TEST_F(RechargeTest, PostingReadsTheStoredMemberAndRepeatsTheLookupsRefusals) {
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_jfje, QStringLiteral("100"));
  Type(w->Tex_jlje, QStringLiteral("0"));
  Type(w->Tex_gkcs, QStringLiteral("0"));

  const std::vector<std::tuple<QString, QString, QString>> refusals = {
      {"update tbhuiyuan set biaozhi = '1' where kh = '6001'", "此卡号已经挂失",
       "update tbhuiyuan set biaozhi = '0' where kh = '6001'"},
      {"update tbhuiyuan set qk = 10 where kh = '6001'", "此卡办卡时有欠费,请先补交",
       "update tbhuiyuan set qk = 0 where kh = '6001'"},
      {"update tbhuiyuan set xfqk = 10 where kh = '6001'", "此卡消费时有欠费,请先补交",
       "update tbhuiyuan set xfqk = null where kh = '6001'"},
      {"update tbhuiyuan set kh = '6001x' where kh = '6001'", "此卡号已不是查询到的会员,请重新查询",
       "update tbhuiyuan set kh = '6001' where kh = '6001x'"},
  };
  for (const auto& [change, message, undo] : refusals) {
    DbConnection().execute(change);
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
    DbConnection().execute(undo);
  }
  // The level box: emptied, or a level that no table holds.
  for (const auto& [level, message] : std::vector<std::pair<QString, QString>>{
           {"  ", "会员级别不能为空"}, {"铜卡", "无此会员级别"}}) {
    Type(w->Comb_hyjb, level);
    script.boxes.clear();
    Click(w->Com_cz);
    EXPECT_EQ(boxTexts(), QStringList{message});
  }
  EXPECT_EQ(Count(QStringLiteral("tbczmx")) + Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("80"));

  // Another window recharged the card meanwhile: the posting adds to it.
  Type(w->Comb_hyjb, QStringLiteral("银卡"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 200.5, sycs = null, jf = 7 where kh = '6001'"));
  Paste(w->Tex_zsjf, QStringLiteral("-5"));
  EXPECT_EQ(lastBox().text, QStringLiteral("输入不合法"));
  EXPECT_EQ(w->Tex_zsjf->Text(), QString());
  Type(w->Tex_qfje, QStringLiteral("0.004"));  // less than a cent
  script.boxes.clear();
  Click(w->Com_cz);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("300.5"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("0"));
  EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("7"));
  EXPECT_EQ(m.text(QStringLiteral("qk")), QStringLiteral("0"));  // rounded to the cent
}

TEST_F(RechargeTest, AFailureMidwayLeavesTheMemberAndTheWindow) {
  DbConnection().execute(
      QStringLiteral("create trigger no_points before insert on tbjfmx begin select raise(abort, 'disk full'); end"));
  SetPrinting(QStringLiteral("直接打印"), "czdy", 1, "czdysl", 1.0);
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  Click(w->Com_cz);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("保存失败：")));
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("disk full")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_chongzhi>(), w);
  EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("80"));
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("80"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("1"));
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(RechargeTest, ReceiptFollowsThePrintRuleAndPrintsTheStoredBalanceAndExpiry) {
  struct Case {
    QVariant on;
    QString mode;
    double copies;
    std::deque<plat::MsgResult> answers;
    QStringList boxes;
    int jobs;
  };
  const QString ok = QStringLiteral("充值成功");
  const QString ask = QStringLiteral("是否打印?");
  const std::vector<Case> cases = {
      {0, QStringLiteral("直接打印"), 2, {}, {ok}, 0},
      {1, QStringLiteral("提示打印"), 2, {plat::MsgResult::Ok, plat::MsgResult::Yes}, {ok, ask}, 2},
      {1, QStringLiteral("提示打印"), 2, {plat::MsgResult::Ok, plat::MsgResult::No}, {ok, ask}, 0},
  };
  LayoutEveryItem(kRechargeFile, kRechargeReceiptKeys);
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jzrq = '2027-05-06', bxcs = 1 where kh = '6001'"));
  SignInAs();
  for (const Case& c : cases) {
    SetPrinting(c.mode, "czdy", c.on, "czdysl", c.copies);
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    auto* w = plat::Find<frm_chongzhi>();
    LookUp(w, QStringLiteral("6001"));
    EXPECT_TRUE(w->Check1->Value());
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = ye + 1 where kh = '6001'"));
    const double before = Member(QStringLiteral("6001")).num(QStringLiteral("ye"));
    const int jobsBefore = recorder->endedJobs();
    script.boxes.clear();
    script.boxAnswers = c.answers;
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), c.boxes);
    EXPECT_EQ(recorder->endedJobs() - jobsBefore, c.jobs);
    EXPECT_EQ(plat::Find<frm_chongzhi>(), nullptr);  // closes in every case
    EXPECT_EQ(Member(QStringLiteral("6001")).num(QStringLiteral("ye")), before + 550);
    if (c.jobs > 0) {
      const QMap<QString, QString> f = printedFields();
      EXPECT_EQ(f.value(QStringLiteral("余额:")), QStringLiteral(" ") + NumText(before + 550));
      EXPECT_EQ(f.value(QStringLiteral("有效期至:")), QStringLiteral("2027-05-06"));
    }
  }
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("bxcs")), QStringLiteral("1"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jzrq")), QStringLiteral("2027-05-06"));
}

// The postings refuse a sum beyond the range of a number, writing nothing.
TEST_F(RechargeTest, SumsBeyondTheRangeOfANumberAreRefused) {
  RechargeEntry r;
  r.hyjb = QStringLiteral("银卡");
  r.blrq = Now();
  r.jfje = 1e308;
  r.zsje = 1e308;
  EXPECT_EQ(PostRecharge(memberstest::LookedUp(QStringLiteral("6001")), r).refusal, QStringLiteral("输入不合法"));
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("80"));
}

// Each amount is rounded to the cent once where it is typed; that one amount
// moves the balance and the credit, enters the journal and prints.
// Amounts are rounded to the cent once, the bonus points to the hundredth
// once and the count uses to the tenth once; the member, the journals and
// the receipt carry those figures.
TEST_F(RechargeTest, AmountsAndPointsAreRoundedOnceForBalanceJournalAndReceipt) {
  SetPrinting(QStringLiteral("直接打印"), "czdy", 1, "czdysl", 1.0);
  LayoutEveryItem(kRechargeFile, kRechargeReceiptKeys);
  frm_chongzhi* w = OpenRecharge();
  ASSERT_NE(w, nullptr);
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_jfje, QStringLiteral("100.005"));
  Type(w->Tex_jlje, QStringLiteral("0.004"));
  Type(w->Tex_gkje, QStringLiteral("20.005"));
  Type(w->Tex_qfje, QStringLiteral("3.335"));
  Type(w->Tex_zsjf, QStringLiteral("1.005"));
  Type(w->Tex_gkcs, QStringLiteral("2.675"));
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("180.01"));
  EXPECT_EQ(m.text(QStringLiteral("qk")), QStringLiteral("3.34"));
  EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("41.01"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("3.7"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select bcjf from tbjfmx")).text(QStringLiteral("bcjf")),
            QStringLiteral("1.01"));
  const db::Rows j = Journal();
  ASSERT_EQ(j.size(), 1u);
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"jfje", "100.01"}, {"zsje", "0"}, {"gkje", "20.01"}, {"qfje", "3.34"}, {"gkcs", "2.7"}})
    EXPECT_EQ(j[0].text(col), value) << col;
  const QMap<QString, QString> f = printedFields();
  for (const auto& [caption, value] : std::vector<std::pair<const char*, QString>>{
           {"余额:", " 180.01"}, {"充值金额:", "100.01"}, {"奖励金额:", "0"}, {"购卡金额:", "20.01"}, {"积分:", "1.01"},
           {"购卡次数:", "2.7"}, {"剩余次数:", " 3.7"}})
    EXPECT_EQ(f.value(QString::fromUtf8(caption)), value) << caption;
}

}  // namespace

namespace {

// A level amount an older file or a foreign tool left that no posting could
// have stored is not proposed: the window names the stored figure by its
// box, where the box's own check said "输入不合法" (1e13) or showed 0 (an
// infinity). The uses proposed (充值次数 + 赠送次数) likewise name the
// stored figure, where they silently proposed 0 uses.
TEST_F(RechargeTest, ALevelAmountThatIsNoSoundNumberIsNamedAndNotProposed) {
  DbConnection().execute(
      QStringLiteral("update tblev set czje = 9e999, zsje = 1e13, zscs = 'NaN' where jnmc = '银卡'"));
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("存储的缴费金额（inf）不是有效数字，未载入"),
                                     QStringLiteral("存储的奖励金额（10000000000000）超出范围，未载入"),
                                     QStringLiteral("存储的赠送次数（NaN）不是有效数字，未载入")}));
  EXPECT_EQ(w->Tex_jfje->Text(), QString());
  EXPECT_EQ(w->Tex_jlje->Text(), QString());
  EXPECT_EQ(w->Tex_gkje->Text(), QStringLiteral("20"));
  EXPECT_EQ(w->Tex_gkcs->Text(), QString());
}

// A refused key or paste over the selected paid amount is as if it was
// never typed: the next key replaces the selection, and 充值 books what the
// operator meant (the box showed 1500 and booked it). The seller's
// commission follows that amount.
TEST_F(RechargeTest, ARefusedKeyOrPasteOverTheSelectedAmountLeavesItSelected) {
  struct Case {
    const char* what;
    std::function<void(plat::TextBox*)> slip;  // over the selected 100, then "5"
  };
  const Case cases[] = {
      {"x5 typed", [](plat::TextBox* box) { TypeOver(box, QStringLiteral("x5")); }},
      {"x pasted, 5 typed",
       [](plat::TextBox* box) {
         Paste(box, QStringLiteral("x"));
         TypeHere(QStringLiteral("5"));
       }},
  };
  SignInAs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 80 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbczmx"));
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    auto* w = plat::Find<frm_chongzhi>();
    LookUp(w, QStringLiteral("6001"));
    PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
    Type(w->Tex_jlje, QStringLiteral("0"));
    Type(w->Tex_jfje, QStringLiteral("100"));
    script.boxes.clear();
    c.slip(w->Tex_jfje);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("5"));
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("0.1"));
    const db::Row booked = BookRecharge(w);
    EXPECT_EQ(booked.text(QStringLiteral("jfje")), QStringLiteral("5"));
    EXPECT_EQ(booked.text(QStringLiteral("tc1")), QStringLiteral("0.1"));
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("85"));
  }
}

// A commission the window widened its 4-character box for keeps every digit
// through any refused key or paste, over its selection or at its end, and
// 充值 books it whole (a refused key cut it to 1200, and 1200 was booked).
TEST_F(RechargeTest, AWidenedCommissionStaysWholeThroughRefusedKeysAndPastes) {
  // By ratio: (580 + 20) × 2000 % = 12000.
  DbConnection().execute(QStringLiteral("update tblev set czje = 580, cztc = 2000 where jnmc = '银卡'"));
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  ASSERT_EQ(w->Tex_tc1->Text(), QStringLiteral("12000"));
  // Over a selection the box refuses the text; at its end the key or paste
  // finds the widened box full and is not taken.
  struct Slip {
    const char* what;
    std::function<void()> enter;
    bool refused;
  };
  plat::TextBox* box = w->Tex_tc1;
  const auto atEnd = [box] {
    FocusOn(box);
    PressKeyHere(Qt::Key_End);
  };
  const Slip slips[] = {
      {"x over the selection", [box] { TypeOver(box, QStringLiteral("x")); }, true},
      {"- over the selection", [box] { TypeOver(box, QStringLiteral("-")); }, true},
      {"1e5 pasted over it", [box] { Paste(box, QStringLiteral("1e5")); }, true},
      {"x over its last digit",
       [&] {
         atEnd();
         QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
         TypeHere(QStringLiteral("x"));
       },
       true},
      {"x at the end",
       [&] {
         atEnd();
         TypeHere(QStringLiteral("x"));
       },
       false},
      {"1e5 pasted at the end",
       [&] {
         atEnd();
         Paste(box, QStringLiteral("1e5"), false);
       },
       false},
  };
  for (const Slip& s : slips) {
    SCOPED_TRACE(s.what);
    script.boxes.clear();
    s.enter();
    EXPECT_EQ(box->Text(), QStringLiteral("12000"));
    EXPECT_EQ(boxTexts(), s.refused ? QStringList{QStringLiteral("输入不合法")} : QStringList{});
  }
  EXPECT_EQ(BookRecharge(w).text(QStringLiteral("tc1")), QStringLiteral("12000"));
}

// 缴费金额, 奖励金额 and 欠费金额 take a sign, for a correction of a
// recharge (奖励金额 and 欠费金额 refused it, so a correction could not
// take the bonus back); 赠送积分 and the commissions refuse a "-" as it is
// typed and keep what they held.
TEST_F(RechargeTest, PaidBonusAndCreditTakeASignPointsAndCommissionsDoNot) {
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  for (plat::TextBox* b : {w->Tex_jfje, w->Tex_jlje, w->Tex_qfje}) {
    SCOPED_TRACE(b->objectName().toStdString());
    script.boxes.clear();
    TypeOver(b, QStringLiteral("-7"));
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(b->Text(), QStringLiteral("-7"));
  }
  Type(w->Tex_qfje, QStringLiteral("0"));
  Type(w->Tex_zsjf, QStringLiteral("3"));
  Type(w->Tex_tc1, QStringLiteral("6"));
  Type(w->Tex_tc2, QStringLiteral("6"));
  for (plat::TextBox* b : {w->Tex_zsjf, w->Tex_tc1, w->Tex_tc2}) {
    SCOPED_TRACE(b->objectName().toStdString());
    const QString before = b->Text();
    ASSERT_FALSE(before.isEmpty());
    for (const bool over : {true, false}) {
      script.boxes.clear();
      if (over) {
        TypeOver(b, QStringLiteral("-"));
      } else {
        FocusOn(b);
        PressKeyHere(Qt::Key_Home);
        TypeHere(QStringLiteral("-"));
      }
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
      EXPECT_EQ(b->Text(), before);
    }
  }
  Type(w->Tex_jlje, QStringLiteral("0"));
  script.boxes.clear();
  TypeOver(w->Tex_jfje, QStringLiteral("-50"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("-50"));
  // The 3 bonus points earn nothing beside a correction: refused.
  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("冲减充值时各项金额不能大于0")});
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);
  TypeOver(w->Tex_zsjf, QStringLiteral("0"));
  EXPECT_EQ(BookRecharge(w).text(QStringLiteral("jfje")), QStringLiteral("-50"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("30"));
}

// 银卡's recharge (500 paid, 50 bonus, the card price 20 and 5 uses the
// window holds hidden) took 6001 from 80 to 630 and from 1 use to 6. A
// recharge of -500 paid and -50 bonus takes it back whole: the card is at 80
// and 1 use again, the journal holds the correction with every figure below
// 0 (the hidden card price and uses taken back with it), the receipt prints
// them, and the day's recharge takings net to nothing. 奖励金额 refused the
// "-": the card ended at 180 and the takings at 40.
TEST_F(RechargeTest, ARechargeIsTakenBackWholeByOneBelowZero) {
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  Type(w->Tex_zsjf, QStringLiteral("30"));
  BookRecharge(w);
  ASSERT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("630"));

  SetPrinting(QStringLiteral("直接打印"), "czdy", 1, "czdysl", 1.0);
  LayoutEveryItem(kRechargeFile, kRechargeReceiptKeys);
  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
  w = plat::Find<frm_chongzhi>();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  TypeOver(w->Tex_jfje, QStringLiteral("-500"));
  TypeOver(w->Tex_jlje, QStringLiteral("-50"));
  // Minus what the recharge booked: 2 % of 银卡's 500 and card price 20.
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("-10.4"));
  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});

  const db::Row m = Member(QStringLiteral("6001"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"ye", "80"}, {"sycs", "1"}, {"qk", "0"}, {"jf", "70"}, {"hyjb", "银卡"}})
    EXPECT_EQ(m.text(col), value) << col;
  const db::Rows j = Journal();
  ASSERT_EQ(j.size(), 2u);
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"jfje", "-500"}, {"zsje", "-50"}, {"gkje", "-20"}, {"gkcs", "-5"}, {"qfje", "0"},
           {"fkfs", "现金"}, {"jbr1", "员工甲"}, {"tc1", "-10.4"}})
    EXPECT_EQ(j[1].text(col), value) << col;
  // The correction's points row carries no points: 赠送积分 takes no sign.
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select bcjf from tbjfmx order by rowid desc")).text(
                QStringLiteral("bcjf")),
            QStringLiteral("0"));

  ASSERT_EQ(recorder->endedJobs(), 1);
  const QMap<QString, QString> f = printedFields();
  for (const auto& [caption, value] : std::vector<std::pair<const char*, QString>>{
           {"充值金额:", "-500"}, {"奖励金额:", "-50"}, {"购卡金额:", "-20"}, {"购卡次数:", "-5"},
           {"余额:", " 80"}, {"剩余次数:", " 1"}, {"积分:", ""}})
    EXPECT_EQ(f.value(QString::fromUtf8(caption)), value) << caption;

  QStringList report;
  for (const ReportLine& l : BusinessReportLines(QDateTime(QDate(2026, 12, 12), QTime(0, 0)),
                                                 QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QString()))
    report << l.caption + QLatin1Char('|') + l.amount;
  EXPECT_FALSE(report.join(QLatin1Char(' ')).contains(QStringLiteral("充值总和"))) << report.join(' ').toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("现金总收入|0.00"))) << report.join(' ').toStdString();
}

// A negative 欠费金额 takes back credit the card owes; a card owing none
// (and 充值 looks up no other) would be left owing below 0: refused, nothing
// written, the window open for the operator to mend it.
TEST_F(RechargeTest, ACreditTakenBackBeyondWhatTheCardOwesIsRefused) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 630 where kh = '6001'"));
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  TypeOver(w->Tex_jfje, QStringLiteral("-500"));
  TypeOver(w->Tex_jlje, QStringLiteral("-50"));
  TypeOver(w->Tex_qfje, QStringLiteral("-100"));
  const QString before = DatabaseSnapshot();
  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("冲减的欠费金额超过此卡办卡欠费")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(DatabaseSnapshot(), before);
  ASSERT_EQ(plat::Find<frm_chongzhi>(), w);

  // Emptied, the rest is taken back.
  TypeOver(w->Tex_qfje, QStringLiteral("0"));
  EXPECT_EQ(BookRecharge(w).text(QStringLiteral("qfje")), QStringLiteral("0"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("80"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("qk")), QStringLiteral("0"));
}

// 修改会员级别 stored a recharge of 9999999999999.996 as 10000000000000,
// which 充值 then named as not loaded, proposing no paid amount and booking
// 0 paid with the level's bonus. 确定 now names the recharge and writes
// nothing, and 充值 proposes and books the level's recharge.
TEST_F(RechargeTest, ALevelRechargeThatWouldBeStoredPastWhatCanBeHeldIsRefusedByTheLevelWindow) {
  SignInAs();
  Posted posted;
  OpenLevelChange([&](plat::Form* f) {
    ReplaceText(Ctl<plat::TextBox>(f, QStringLiteral("Tex_czje")), kStoredPastTheLimit, false);
    posted = Post(f, QStringLiteral("Com_bc"));
    f->Unload();
  });
  CloseOpen<frm_hyksz>();
  EXPECT_EQ(posted.shown, QStringList{QStringLiteral("充值金额超出范围")});
  EXPECT_TRUE(posted.stayed);
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select czje from tblev where jnmc = '银卡'")).text(QStringLiteral("czje")),
            QStringLiteral("500"));

  frm_chongzhi* w = OpenRecharge();
  script.boxes.clear();
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(boxTexts(), QStringList());
  EXPECT_EQ(w->Tex_jfje->Text(), QStringLiteral("500"));
  EXPECT_EQ(w->Tex_jlje->Text(), QStringLiteral("50"));
  const db::Row booked = BookRecharge(w);
  EXPECT_EQ(booked.text(QStringLiteral("jfje")), QStringLiteral("500"));
  EXPECT_EQ(booked.text(QStringLiteral("zsje")), QStringLiteral("50"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("630"));
}

// 购卡金额 and 购卡次数 are boxes 充值 never shows, so no message names
// them. A level whose 充值次数 and 赠送次数 each fit but add up past what
// can be held is named as the card is looked up or the level picked, and the
// recharge books no uses from it (充值 refused it as "购卡次数超出范围").
TEST_F(RechargeTest, ALevelWhoseUsesAddUpPastWhatCanBeHeldIsNamedAndBooksNone) {
  LevelRecord big = SilverLevel();
  big.jbbm = QStringLiteral("09");
  big.jnmc = QStringLiteral("大卡");
  big.czcs = 6e12;
  big.zscs = 5e12;
  PutLevel(big);
  const QString named = QStringLiteral("存储的充值次数与赠送次数之和（11000000000000）超出范围，未载入");
  for (const bool picked : {false, true}) {
    SCOPED_TRACE(picked ? "level picked" : "card looked up");
    DbConnection().execute(QStringLiteral("delete from tbczmx"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set hyjb = ?, ye = 80, sycs = 1 where kh = '6001'"),
                           {picked ? QStringLiteral("银卡") : QStringLiteral("大卡")});
    frm_chongzhi* w = OpenRecharge();
    script.boxes.clear();
    LookUp(w, QStringLiteral("6001"));
    if (picked) {
      EXPECT_EQ(w->Tex_gkcs->Text(), QStringLiteral("5"));
      PickEntry(w->Comb_hyjb, QStringLiteral("大卡"));
    }
    EXPECT_EQ(boxTexts(), QStringList{named});
    EXPECT_EQ(w->Tex_gkcs->Text(), QString());
    const db::Row booked = BookRecharge(w);
    EXPECT_EQ(booked.text(QStringLiteral("gkcs")), QStringLiteral("0"));
    EXPECT_EQ(booked.text(QStringLiteral("gkje")), QStringLiteral("20"));
    const db::Row m = Member(QStringLiteral("6001"));
    EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("630"));
    EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("1"));
    EXPECT_EQ(m.text(QStringLiteral("hyjb")), QStringLiteral("大卡"));
  }
}

// A read of a level that fails: the boxes the read would have filled keep no
// earlier figure (the level's proposals, the sellers' commissions), and 充值
// books what is worked out for what is shown or refuses, saying why.
const QString kLevelRead = QStringLiteral("from tblev where jnmc");
const QString kSaveFailed = QStringLiteral("保存失败：") + kDiskError;

class RechargeReadsTest : public RechargeTest {
protected:
  void SetUp() override {
    RechargeTest::SetUp();
    // 金卡: recharge 100, bonus 8, card price 20, 1 use, a fixed commission
    // of 3, valid 365 days. 6001 holds a 金卡 card.
    LevelRecord gold = TestLevel(QStringLiteral("01"), QStringLiteral("金卡"));
    gold.czje = 100;
    gold.zsje = 8;
    gold.gkje = 20;
    gold.czcs = 1;
    gold.yxts = 365;
    gold.cztc = 3;
    gold.tcfs2 = QStringLiteral("固定金额");
    PutLevel(gold);
    DbConnection().execute(QStringLiteral("update tbhuiyuan set hyjb = '金卡' where kh = '6001'"));
  }

  // Replaces the paid amount key by key, as the operator does.
  static void RetypePaid(frm_chongzhi* w, const QString& amount) {
    FocusOn(w->Tex_jfje);
    QTest::keyClick(w->Tex_jfje, Qt::Key_A, Qt::ControlModifier);
    TypeHere(amount);
  }
  // 会员级别|缴费金额|奖励金额|购卡金额|购卡次数|提成1|提成2
  static QString Shown(frm_chongzhi* w) {
    return QStringList{w->Comb_hyjb->Text(), w->Tex_jfje->Text(), w->Tex_jlje->Text(), w->Tex_gkje->Text(),
                       w->Tex_gkcs->Text(),  w->Tex_tc1->Text(),  w->Tex_tc2->Text()}
        .join(QLatin1Char('|'));
  }
  // 6001's level, balance and uses, and its recharge rows as
  // hyjb|jfje|zsje|gkje|gkcs|tc1|tc2.
  static QStringList Booked() {
    const db::Row m = Member(QStringLiteral("6001"));
    QStringList l{m.text(QStringLiteral("hyjb")) + QLatin1Char('|') + m.text(QStringLiteral("ye")) +
                  QLatin1Char('|') + m.text(QStringLiteral("sycs"))};
    for (const db::Row& r : DbConnection().query(QStringLiteral("select * from tbczmx order by rowid"))) {
      QStringList f;
      for (const char* c : {"hyjb", "jfje", "zsje", "gkje", "gkcs", "tc1", "tc2"}) f << r.text(QLatin1String(c));
      l << f.join(QLatin1Char('|'));
    }
    return l;
  }
};

// The card moves to 银卡 only with 银卡's proposals.
TEST_F(RechargeReadsTest, ALevelPickedWhileItsReadFailsLeavesNoLevelAndNoEarlierProposals) {
  ReadFaults disk;
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(Shown(w), QStringLiteral("金卡|100|8|20|1|3|"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

  disk.failingWhile(kLevelRead, [&] { PickEntry(w->Comb_hyjb, QStringLiteral("银卡")); });
  EXPECT_EQ(boxTexts(), QStringList{kDiskError});
  EXPECT_EQ(Shown(w), QStringLiteral("||||||"));

  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("会员级别不能为空")});
  ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
  EXPECT_EQ(Booked(), QStringList{QStringLiteral("金卡|80|1")});

  // Picked again and read: 银卡's proposals and commission rule.
  script.boxes.clear();
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  EXPECT_EQ(Shown(w), QStringLiteral("银卡|500|50|20|5|10|"));
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  EXPECT_EQ(Booked(), (QStringList{QStringLiteral("银卡|630|6"), QStringLiteral("银卡|500|50|20|5|10|0")}));
}

// The lookup reads the member's level too: when that read fails the lookup
// is undone, nothing proposed, and 充值 asks for a member.
TEST_F(RechargeReadsTest, ALookupWhoseLevelCannotBeReadShowsNoMember) {
  ReadFaults disk;
  frm_chongzhi* w = OpenRecharge();
  Type(w->Tex_kh, QStringLiteral("6001"));
  disk.failingWhile(kLevelRead, [&] { PressEnter(w->Tex_kh); });
  EXPECT_EQ(boxTexts(), QStringList{kDiskError});
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  EXPECT_EQ(Shown(w), QStringLiteral("||||||"));
  script.boxes.clear();
  Click(w->Com_cz);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("会员姓名不能为空")});
  EXPECT_EQ(Booked(), QStringList{QStringLiteral("金卡|80|1")});

  // Looked up again: the member with 金卡's proposals, and the sellers get
  // 金卡's commission.
  script.boxes.clear();
  PressEnter(w->Tex_kh);
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
  EXPECT_EQ(Shown(w), QStringLiteral("金卡|100|8|20|1||3"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
}

// 银卡 at 2 % of the paid amount: 300 gives 6, 500 gives 10. 500 typed (or
// pasted) while the level's read fails leaves no commission of 300 to book.
TEST_F(RechargeReadsTest, ACommissionWhoseReadFailsIsWorkedOutAgainAtTheRechargeOrRefused) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set hyjb = '银卡' where kh = '6001'"));
  ReadFaults disk;
  struct Case {
    const char* name;
    std::function<void(frm_chongzhi*)> after;  // after 500 was typed
    QString failingAtRecharge;
    QStringList atRecharge;  // boxes 充值 shows
    QStringList booked;      // Booked()
    bool pasted = false;     // 500 pasted over 300 rather than typed
  };
  const QString posted = QStringLiteral("充值成功");
  const Case cases[] = {
      {"worked out again at 充值", [](frm_chongzhi*) {}, QString(), {posted},
       {"银卡|630|6", "银卡|500|50|20|5|10|0"}},
      {"pasted, worked out again at 充值", [](frm_chongzhi*) {}, QString(), {posted},
       {"银卡|630|6", "银卡|500|50|20|5|10|0"}, true},
      {"failing again at 充值: refused, nothing written", [](frm_chongzhi*) {}, kLevelRead, {kSaveFailed},
       {"银卡|80|1"}},
      {"a commission the operator typed since stands", [](frm_chongzhi* w) { TypeKeys(w->Tex_tc1, "8"); },
       kLevelRead, {posted}, {"银卡|630|6", "银卡|500|50|20|5|8|0"}},
      {"blanks typed there leave it owed",
       [](frm_chongzhi* w) { TypeKeys(w->Tex_tc1, " "); }, QString(), {posted},
       {"银卡|630|6", "银卡|500|50|20|5|10|0"}},
      {"a seller picked since gets the rule of the lookup's level, the other is worked out again",
       [](frm_chongzhi* w) { PickEntry(w->Comb_jbr2, QStringLiteral("员工乙")); }, QString(), {posted},
       {"银卡|630|6", "银卡|500|50|20|5|10|10.4"}},
      {"the paid amount read since works it out", [](frm_chongzhi* w) { TypeKeys(w->Tex_jfje, "0"); },
       kLevelRead, {posted}, {"银卡|5130|6", "银卡|5000|50|20|5|100|0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbConnection().execute(QStringLiteral("delete from tbczmx"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    DbConnection().execute(
        QStringLiteral("update tbhuiyuan set hyjb = '银卡', ye = 80, sycs = 1 where kh = '6001'"));
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
    RetypePaid(w, QStringLiteral("300"));
    EXPECT_EQ(Shown(w), QStringLiteral("银卡|300|50|20|5|6|"));
    script.boxes.clear();
    disk.failingWhile(kLevelRead, [&] {
      if (c.pasted)
        Paste(w->Tex_jfje, QStringLiteral("500"));
      else
        RetypePaid(w, QStringLiteral("500"));
    });
    // A failure for every change of the paid amount.
    EXPECT_EQ(boxTexts(), QStringList(c.pasted ? 1 : 3, kDiskError));
    EXPECT_EQ(Shown(w), QStringLiteral("银卡|500|50|20|5||"));
    c.after(w);
    script.boxes.clear();
    disk.failingWhile(c.failingAtRecharge, [&] { Click(w->Com_cz); });
    Pump();
    EXPECT_EQ(boxTexts(), c.atRecharge);
    EXPECT_EQ(Booked(), c.booked);
    if (auto* open = plat::Find<frm_chongzhi>()) open->Unload();
    Pump();
  }
}

// A level picked whose amount is missing (Null) or no sound number proposes
// none for it: the box is emptied, never left with the earlier level's.
TEST_F(RechargeReadsTest, ALevelWithoutASoundAmountLeavesNoEarlierLevelsAmount) {
  DbConnection().execute(QStringLiteral("update tblev set czje = 9e999, zsje = null where jnmc = '银卡'"));
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(Shown(w), QStringLiteral("金卡|100|8|20|1||"));
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的缴费金额（inf）不是有效数字，未载入")});
  EXPECT_EQ(Shown(w), QStringLiteral("银卡|||20|5||"));
}

// A level picked whose recharge is the amount shown leaves it as it is, and
// the commissions still go by the new level's rule, not the earlier one's.
TEST_F(RechargeReadsTest, ALevelWithTheSameRechargeStillGivesItsOwnCommission) {
  LevelRecord bronze = TestLevel(QStringLiteral("03"), QStringLiteral("铜卡"));
  bronze.czje = 100;
  bronze.cztc = 5;
  PutLevel(bronze);
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
  EXPECT_EQ(Shown(w), QStringLiteral("金卡|100|8|20|1|3|"));
  PickEntry(w->Comb_hyjb, QStringLiteral("铜卡"));
  EXPECT_EQ(Shown(w), QStringLiteral("铜卡|100|0|0|0|5|"));
  Click(w->Com_cz);
  EXPECT_EQ(Booked(), (QStringList{QStringLiteral("铜卡|180|1"), QStringLiteral("铜卡|100|0|0|0|5|0")}));
}

}  // namespace
