// Issuing a member card through the card issue window: the level's defaults,
// the amount boxes, commissions, covers, rights, the save with its refusals,
// the referrer and the receipt, and a level whose read fails.
#include <QFile>
#include <QTest>
#include <deque>
#include <functional>

#include "frame/db/database.h"
#include "frame/rights.h"
#include "members/frm_tjhy.h"
#include "members/member_records.h"
#include "platform/values.h"
#include "platform/printer.h"
#include "receipts/layout/printing.h"
#include "../receipts/receipt_support.h"
#include "db_snapshot.h"
#include "members_fixture.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

const QString kNoLevel = QStringLiteral("会员级别不能为空");
const QString kBad = QStringLiteral("输入不合法");
const QString kAdded = QStringLiteral("添加成功");
const QString kLevelRead = QStringLiteral("from tblev where jnmc");

// 金卡: recharge 100, bonus 8 or 5 % of the recharge, discount 90, card
// price 20, commission 10 % of card price and recharge, valid 30 days.
LevelRecord GoldLevel() {
  LevelRecord l = TestLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  l.zsfs = QStringLiteral("按比例");
  l.czje = 100;
  l.zsje = 8;
  l.zsbl = 5;
  l.zhekou = 90;
  l.gkje = 20;
  l.sktc = 10;
  l.yxts = 30;
  l.czcs = 3;
  l.zscs = 2;
  return l;
}

void PutMember(const QString& kh, double jf) {
  DbConnection().execute(QStringLiteral("insert into tbhuiyuan (xm, kh, hyjb, jf) values ('老会员', ?, '金卡', ?)"),
                         {kh, jf});
}

// The card-issue receipt's switch, the print mode and the copies.
void SetPrinting(const QVariant& on, const QString& mode, const QVariant& copies) {
  receipt_test::SetPrinting(mode, "tjhydy", on, "tjhydysl", copies);
}

class CardIssueTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutLevel(GoldLevel());
    PutStaff(QStringLiteral("01"), QStringLiteral("王五"));
    PutStaff(QStringLiteral("02"), QStringLiteral("赵六"));
    frm_tjhy::SetIssueReceiptPrinter([this] { printed.push_back(plat::Find<frm_tjhy>() ? Snapshot() : QString()); });
  }
  void TearDown() override {
    frm_tjhy::SetIssueReceiptPrinter(nullptr);
    ProgramTest::TearDown();
  }

  // Signs in (with the rights given) and opens the window.
  frm_tjhy* OpenIssue(const QVariant& rights = QVariant()) {
    AddOperator(QStringLiteral("张三"), QString(), rights);
    EXPECT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    return w;
  }

  // The saved card as the open window shows it while a receipt prints.
  static QString Snapshot() {
    auto* w = plat::Find<frm_tjhy>();
    return QStringList{w->Tex_kh->Text(), w->Tex_xm->Text(), w->Comb_hyjb->Text(), w->Tex_cz->Text(),
                       w->Tex_jl->Text(), w->Tex_jf->Text()}
        .join(QLatin1Char('|'));
  }

  // 金卡 picked with the sellers 王五 and 赵六, card 8008 for A, 购卡 0 and
  // 充值 9999999999999.996 typed, 3 typed over 奖励, a commission entered
  // over 王五's by `enterCommission`, and 保存 pressed: what it said.
  QStringList SaveWithARechargeTooLarge(frm_tjhy* w, const std::function<void(plat::TextBox*)>& enterCommission) {
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    PickEntry(w->Comb_jbry, QStringLiteral("王五"));
    PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
    Type(w->Tex_xm, QStringLiteral("A"));
    Type(w->Tex_kh, QStringLiteral("8008"));
    Type(w->Tex_gk, QStringLiteral("0"));
    Type(w->Tex_cz, QStringLiteral("9999999999999.996"));
    TypeOver(w->Tex_jl, QStringLiteral("3"));
    enterCommission(w->Tex_tc1);
    return Save(w);
  }

  // 保存 pressed: what it said.
  QStringList Save(frm_tjhy* w) {
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    return boxTexts();
  }

  // A card `kh` for 王 saved with the figures the window shows: what 保存
  // said.
  QStringList SaveCardFor王(frm_tjhy* w, const QString& kh) {
    Enter(w->Tex_xm, QStringLiteral("王"));
    Type(w->Tex_kh, kh);
    return Save(w);
  }

  std::vector<QString> printed;
};

TEST_F(CardIssueTest, GoldLevelFillsTheBoxesAndTheAmountsKeepBonusCommissionAndTotalCurrent) {
  frm_tjhy* w = OpenIssue();
  EXPECT_EQ(w->Comb_hyjb->Text(), QString());
  EXPECT_EQ(w->Comb_jbry->Text(), QString());
  EXPECT_TRUE(w->Opt_xj->Value());
  EXPECT_EQ(w->DTPicker2->ValueText(), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_EQ(w->Tex_tc1->maxLength(), 4);
  EXPECT_FALSE(w->HasBirthDate());
  EXPECT_FALSE(w->HasExpiryDate());

  // A seller chosen before the level only warns.
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  EXPECT_EQ(lastBox().text, kNoLevel);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(w->Tex_tc1->Text(), QString());

  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("100"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("8"));  // the level's bonus, not 5 % of 100
  EXPECT_EQ(w->Tex_zk->Text(), QStringLiteral("90"));
  EXPECT_EQ(w->Tex_gk->Text(), QStringLiteral("20"));
  EXPECT_EQ(w->Tex_cs->Text(), QStringLiteral("5"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("12"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("120"));
  EXPECT_TRUE(w->HasExpiryDate());
  EXPECT_EQ(w->DTPicker3->Date(), QDate(2027, 1, 11));

  // A seller chosen after the level gets the same commission.
  PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("12"));

  Type(w->Tex_cz, QStringLiteral("200"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("10"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("22"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("22"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("220"));
  Type(w->Tex_yj, QStringLiteral("50"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("270"));
  Type(w->Tex_gk, QStringLiteral("30"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("23"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("280"));
  Type(w->Tex_gk, QStringLiteral("20"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("270"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("10"));  // the card price leaves the bonus alone
  // A pasted exponent or negative is no commission: refused whole, though
  // it fits the four characters, and the worked-out commission stays.
  for (plat::TextBox* box : {w->Tex_tc1, w->Tex_tc2}) {
    for (const QString& pasted : {QStringLiteral("9e12"), QStringLiteral("1e5"), QStringLiteral("-5")}) {
      script.boxes.clear();
      Paste(box, pasted);
      EXPECT_EQ(boxTexts(), QStringList{kBad}) << box->objectName().toStdString() << " " << pasted.toStdString();
      EXPECT_EQ(box->Text(), QStringLiteral("22")) << box->objectName().toStdString() << " " << pasted.toStdString();
    }
  }

  Type(w->Tex_xm, QStringLiteral("  Li Si "));
  Type(w->Tex_kh, QStringLiteral(" 8001 "));
  Type(w->Tex_sj, QStringLiteral("13900000000"));
  Type(w->Tex_cph, QStringLiteral("ZA12345"));
  Type(w->Tex_mm, QStringLiteral("pw1"));
  Type(w->Tex_qrmm, QStringLiteral("pw1"));
  Type(w->Tex_qk, QStringLiteral("30"));
  Type(w->Tex_jf, QStringLiteral("15"));
  Type(w->Tex_zkkh, QStringLiteral(" 7 "));
  Click(w->Opt_yhk);
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_tjhy>(), nullptr);

  const db::Row m = Member(QStringLiteral("8001"));
  ASSERT_GT(m.size(), 0);
  const std::vector<std::pair<const char*, QString>> expected = {
      {"xm", "Li Si"},        {"kh", "8001"},      {"csrq", ""},        {"cph", "ZA12345"},
      {"sj", "13900000000"},  {"mm", "pw1"},       {"blrq", "2026-12-12 10:00:00"},
      {"jzrq", "2027-01-11"}, {"hyjb", "金卡"},    {"zk", "90"},        {"sycs", "5"},
      {"bxcs", "0"},          {"ye", "210"},       {"qk", "30"},        {"yj", "50"},
      {"jf", "15"},           {"fkfs", "银行卡"},  {"czy", "张三"},     {"xfcs", "0"},
      {"xfze", "0"},          {"photo", "0"},      {"jsrkh", ""},       {"jljf", "0"},
      {"xfqk", "0"},          {"zkkh", " 7 "},     {"bz", ""},          {"biaozhi", ""}};
  for (const auto& [col, value] : expected) EXPECT_EQ(m.text(col), value) << col;
  EXPECT_TRUE(m.isNull(QStringLiteral("csrq")));
  EXPECT_TRUE(m.isNull(QStringLiteral("bz")));

  const db::Rows issue = DbConnection().query(QStringLiteral("select * from tbbkjl"));
  ASSERT_EQ(issue.size(), 1u);
  const std::vector<std::pair<const char*, QString>> record = {
      {"kh", "8001"},  {"xm", "Li Si"}, {"blrq", "2026-12-12 10:00:00"}, {"hyjb", "金卡"},
      {"czje", "200"}, {"jlje", "10"},  {"gkje", "20"},   {"qfje", "30"},  {"jbr1", "王五"},
      {"tc1", "22"},   {"jbr2", "赵六"}, {"tc2", "22"},   {"fkfs", "银行卡"}, {"czy", "张三"},
      {"jsrkh", ""},   {"jljf", "0"}};
  for (const auto& [col, value] : record) EXPECT_EQ(issue[0].text(col), value) << col;

  const db::Rows points = DbConnection().query(QStringLiteral("select * from tbjfmx"));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].text(QStringLiteral("kh")), QStringLiteral("8001"));
  EXPECT_EQ(points[0].text(QStringLiteral("xm")), QStringLiteral("Li Si"));
  EXPECT_EQ(points[0].text(QStringLiteral("blrq")), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_EQ(points[0].text(QStringLiteral("bcjf")), QStringLiteral("15"));
  EXPECT_EQ(points[0].text(QStringLiteral("bz")), QStringLiteral("办卡积分"));
  EXPECT_EQ(points[0].text(QStringLiteral("czy")), QStringLiteral("张三"));
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);  // the issue's recharge is no recharge row
}

TEST_F(CardIssueTest, FixedCommissionStaysWhateverTheAmounts) {
  LevelRecord silver = TestLevel(QStringLiteral("02"), QStringLiteral("银卡"));
  silver.czje = 50;
  silver.gkje = 10;
  silver.sktc = 8;
  silver.tcfs1 = QStringLiteral("固定金额");
  PutLevel(silver);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("8"));
  Type(w->Tex_cz, QStringLiteral("500"));
  Type(w->Tex_gk, QStringLiteral("40"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("8"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("0"));  // manual bonus: the level's 0 stays
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("540"));
  Enter(w->Tex_xm, QStringLiteral("王"));
  Type(w->Tex_kh, QStringLiteral("9001"));
  Click(w->Com_bc);
  const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tbbkjl where kh = '9001'"));
  EXPECT_EQ(r.text(QStringLiteral("tc1")), QStringLiteral("8"));
  EXPECT_EQ(r.text(QStringLiteral("jbr2")), QString());
  EXPECT_EQ(r.text(QStringLiteral("tc2")), QStringLiteral("0"));
  EXPECT_EQ(Member(QStringLiteral("9001")).text(QStringLiteral("jzrq")), QString());  // yxts 0: no expiry
}

TEST_F(CardIssueTest, CommissionBoxesKeepFourCharactersButNeverCutTheWholePart) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"22", "22"},         {"12.345", "12.3"},   {"0.125", "0.12"}, {"4.995", "4.99"},
      {"1234.5", "1234"},   {"100.5", "100"},     {"12345.67", "12345"}, {"20000", "20000"},
      {"-1.25", "-1.25"}, {"-12.345", "-12.3"}};  // the sign takes none of the four
  for (const auto& [in, out] : cases) EXPECT_EQ(frm_tjhy::CommissionText(in), out) << in.toStdString();

  LevelRecord big = TestLevel(QStringLiteral("03"), QStringLiteral("钻石卡"));
  big.czje = 200000;
  big.sktc = 10;
  PutLevel(big);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  PickEntry(w->Comb_hyjb, QStringLiteral("钻石卡"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("20000"));
  // The operator shortens the wide commission: the box is back to 4 characters.
  QTest::keyClick(w->Tex_tc1, Qt::Key_End);
  QTest::keyClick(w->Tex_tc1, Qt::Key_Backspace);
  QTest::keyClicks(w->Tex_tc1, QStringLiteral("12"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("2000"));
  PickEntry(w->Comb_hyjb, QStringLiteral("钻石卡"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("20000"));
  Type(w->Tex_cz, QStringLiteral("123.45"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("12.3"));
  EXPECT_EQ(w->Tex_tc1->maxLength(), 4);
  Type(w->Tex_tc1, QStringLiteral("98765"));  // the operator cannot type a fifth character
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("9876"));
}

TEST_F(CardIssueTest, BoxesBeforeALevelAndNumericChecks) {
  frm_tjhy* w = OpenIssue();
  Type(w->Tex_cz, QStringLiteral("5"));
  EXPECT_EQ(boxTexts(), QStringList{kNoLevel});
  EXPECT_EQ(w->Tex_cz->Text(), QString());
  EXPECT_EQ(w->Tex_hjje->Text(), QString());
  Type(w->Tex_gk, QStringLiteral("7"));
  EXPECT_EQ(boxTexts(), (QStringList{kNoLevel, kNoLevel}));
  EXPECT_EQ(w->Tex_gk->Text(), QString());
  Type(w->Tex_yj, QStringLiteral("30"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("30"));
  EXPECT_EQ(script.boxes.size(), 2u);

  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("150"));
  // A letter is refused and dropped: the box keeps what it held, the
  // discount too (no longer reset to 100).
  // (The uses box 次数 is never shown: no number box, nobody types there.)
  for (plat::TextBox* box : {w->Tex_jf, w->Tex_jl, w->Tex_jljf, w->Tex_qk, w->Tex_tc1, w->Tex_tc2,
                             w->Tex_zk, w->Tex_cz, w->Tex_gk, w->Tex_yj}) {
    script.boxes.clear();
    Type(box, QStringLiteral("x"));
    EXPECT_EQ(boxTexts(), QStringList{kBad}) << box->objectName().toStdString();
    EXPECT_EQ(box->Text(), QString()) << box->objectName().toStdString();
    script.boxes.clear();
    Type(box, QStringLiteral("2.5"));
    QTest::keyClicks(box, QStringLiteral("x"));  // after the figure
    EXPECT_EQ(boxTexts(), QStringList{kBad}) << box->objectName().toStdString();
    EXPECT_EQ(box->Text(), QStringLiteral("2.5")) << box->objectName().toStdString();
    script.boxes.clear();
    box->setText(QString());  // emptying a box raises nothing
    EXPECT_TRUE(script.boxes.empty()) << box->objectName().toStdString();
  }
  // After the refused recharge the total counts it as 0.
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("0"));
}

TEST_F(CardIssueTest, LevelChangesCoverTheExpiryAgainAndAVanishedLevelFillsNothing) {
  LevelRecord plain = TestLevel(QStringLiteral("04"), QStringLiteral("普通卡"));
  plain.czje = 10;
  plain.sktc = 50;
  plain.tcfs1 = QStringLiteral("固定金额");
  PutLevel(plain);
  LevelRecord gone = TestLevel(QStringLiteral("05"), QStringLiteral("旧卡"));
  PutLevel(gone);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_TRUE(w->HasExpiryDate());
  PickEntry(w->Comb_hyjb, QStringLiteral("普通卡"));
  EXPECT_FALSE(w->HasExpiryDate());
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("10"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("0"));

  DbConnection().execute(QStringLiteral("delete from tblev where jnmc = '旧卡'"));
  PickEntry(w->Comb_hyjb, QStringLiteral("旧卡"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("10"));  // nothing filled
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("50"));  // the kept values of 普通卡
  Type(w->Tex_cz, QStringLiteral("40"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("50"));  // amounts only recompute the total
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("40"));
}

TEST_F(CardIssueTest, BirthDateIsSavedOnlyWhileUncovered) {
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  w->DTPicker1->setValue(QDate(1990, 5, 6));
  DoubleClick(w->Text1);
  EXPECT_TRUE(w->HasBirthDate());
  w->DTPicker1->DoubleClick();
  EXPECT_FALSE(w->HasBirthDate());
  DoubleClick(w->Text1);
  Type(w->Tex_xm, QStringLiteral("A"));
  Type(w->Tex_kh, QStringLiteral("1"));
  Click(w->Com_bc);
  EXPECT_EQ(Member(QStringLiteral("1")).text(QStringLiteral("csrq")), QStringLiteral("1990-05-06"));
}

TEST_F(CardIssueTest, RightsLockDatesAmountsAndCountsButTheLevelStillFills) {
  QStringList rights = AllRightsList().split(QLatin1Char(','));
  for (int p : {4, 17, 18}) rights[p] = QString();
  frm_tjhy* w = OpenIssue(rights.join(QLatin1Char(',')));
  EXPECT_FALSE(w->DTPicker2->isEnabled());
  EXPECT_FALSE(w->DTPicker3->isEnabled());
  EXPECT_TRUE(w->Tex_cs->Locked());
  for (plat::TextBox* b : {w->Tex_tc1, w->Tex_tc2, w->Tex_cz, w->Tex_qk, w->Tex_jl, w->Tex_gk, w->Tex_yj})
    EXPECT_TRUE(b->Locked()) << b->objectName().toStdString();
  for (plat::TextBox* b : {w->Tex_jf, w->Tex_zk, w->Tex_jljf}) EXPECT_FALSE(b->Locked());
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("100"));
  EXPECT_EQ(w->Tex_hjje->Text(), QStringLiteral("120"));
  QTest::keyClicks(w->Tex_cz, QStringLiteral("9"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("100"));
}

TEST_F(CardIssueTest, SaveRefusalsComeInTheirOrderAndWriteNothing) {
  PutMember(QStringLiteral("001"), 0);
  frm_tjhy* w = OpenIssue();
  Type(w->Tex_xm, QStringLiteral("   "));
  Type(w->Tex_kh, QStringLiteral("  "));
  Type(w->Tex_mm, QStringLiteral("a"));
  Type(w->Tex_qrmm, QStringLiteral("b"));
  const std::vector<std::pair<QString, std::function<void()>>> steps = {
      {QStringLiteral("姓名不能为空"), [&] { Enter(w->Tex_xm, QStringLiteral("张")); }},
      {QStringLiteral("卡号不能为空"), [&] { Type(w->Tex_kh, QStringLiteral(" 001 ")); }},
      {kNoLevel,
       [&] {
         PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
         Type(w->Tex_zk, QString());
         Type(w->Tex_yj, QStringLiteral("."));
       }},
      {QStringLiteral("两次输入密码不一致"), [&] { Type(w->Tex_qrmm, QStringLiteral("a")); }},
      // A discount left empty would price every goods at 0; a half-typed
      // figure is no figure.
      {QStringLiteral("折扣不能为空"), [&] { Type(w->Tex_zk, QStringLiteral("90")); }},
      {QStringLiteral("押金输入不完整"), [&] { Type(w->Tex_yj, QStringLiteral(".5")); }},
      {QStringLiteral("此会员已经存在"), [&] { Type(w->Tex_kh, QStringLiteral("002")); }},
  };
  for (const auto& [message, fix] : steps) {
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    ASSERT_EQ(plat::Find<frm_tjhy>(), w);
    EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbbkjl")) + Count(QStringLiteral("tbjfmx")), 0);
    fix();
  }
  script.boxes.clear();
  Click(w->Com_bc);
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(Member(QStringLiteral("002")).text(QStringLiteral("mm")), QStringLiteral("a"));
  EXPECT_EQ(Member(QStringLiteral("002")).text(QStringLiteral("zk")), QStringLiteral("90"));
  EXPECT_EQ(Member(QStringLiteral("002")).text(QStringLiteral("yj")), QStringLiteral("0.5"));
}

// A commission worked out to 12000 widens its box to show it whole. A key
// the box refuses, typed over the selected figure or at its end, or a paste
// it refuses, leaves the whole figure in the box, and 保存 books it (the box
// was cut back to four characters and 1200 was booked).
TEST_F(CardIssueTest, AWidenedCommissionStaysWholeThroughARefusedKeyOrPaste) {
  LevelRecord big = TestLevel(QStringLiteral("03"), QStringLiteral("钻石卡"));
  big.czje = 100000;
  big.gkje = 20000;
  big.sktc = 10;  // by ratio: (100000 + 20000) x 10 %
  PutLevel(big);
  enum class How { Over, AtEnd, Paste };
  const struct {
    const char* what;
    How how;
    const char* text;
    bool refused;  // "输入不合法"; a key at the end of the full box is not taken at all
  } entries[] = {
      {"x over it", How::Over, "x", true},       {"- over it", How::Over, "-", true},
      {"x at its end", How::AtEnd, "x", false},  {"5 at its end", How::AtEnd, "5", false},
      {"1e5 pasted", How::Paste, "1e5", true},   {"-5 pasted", How::Paste, "-5", true},
  };
  OpenIssue();
  int n = 0;
  for (const auto& e : entries) {
    SCOPED_TRACE(e.what);
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("钻石卡"));
    PickEntry(w->Comb_jbry, QStringLiteral("王五"));
    ASSERT_EQ(w->Tex_tc1->Text(), QStringLiteral("12000"));
    Enter(w->Tex_xm, QStringLiteral("王"));
    const QString kh = QStringLiteral("W%1").arg(++n);
    Type(w->Tex_kh, kh);
    script.boxes.clear();
    const QString text = QLatin1String(e.text);
    switch (e.how) {
      case How::Over: TypeOver(w->Tex_tc1, text); break;
      case How::AtEnd:
        FocusOn(w->Tex_tc1);
        w->Tex_tc1->end(false);
        TypeHere(text);
        break;
      case How::Paste: Paste(w->Tex_tc1, text); break;
    }
    EXPECT_EQ(boxTexts(), e.refused ? QStringList{kBad} : QStringList());
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("12000"));
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{kAdded});
    EXPECT_EQ(DbConnection()
                  .queryOne(QStringLiteral("select tc1 from tbbkjl where kh = ?"), {kh})
                  .text(QStringLiteral("tc1")),
              QStringLiteral("12000"));
  }
}

// A bonus by ratio too large to hold, worked out as the recharge is typed
// key by key, empties the bonus box, never keeping the bonus of the keys
// before, and 保存 says why, writing nothing (a card was issued with the
// bonus of "20": a balance of 2,000,000,000,200). A bonus typed over the
// empty box is booked.
TEST_F(CardIssueTest, ABonusTooLargeToHoldIsNeverTheBonusOfTheKeysBefore) {
  LevelRecord odd = TestLevel(QStringLiteral("06"), QStringLiteral("怪卡"));
  odd.zsfs = QStringLiteral("按比例");
  odd.zsbl = 5e12;  // a rate a posting can store: 200 x 5e12 % = 1e13
  PutLevel(odd);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("怪卡"));
  Enter(w->Tex_xm, QStringLiteral("王"));
  Type(w->Tex_kh, QStringLiteral("B1"));
  script.boxes.clear();
  TypeOver(w->Tex_cz, QStringLiteral("20"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("1000000000000"));
  TypeHere(QStringLiteral("0"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("200"));
  EXPECT_EQ(w->Tex_jl->Text(), QString());
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(QLatin1Char(' ')).toStdString();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("奖励超出范围")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  ASSERT_EQ(plat::Find<frm_tjhy>(), w);
  for (const char* table : {"tbhuiyuan", "tbbkjl", "tbjfmx"}) EXPECT_EQ(Count(QLatin1String(table)), 0) << table;

  TypeKeys(w->Tex_jl, QStringLiteral("10"));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(Member(QStringLiteral("B1")).text(QStringLiteral("ye")), QStringLiteral("210"));
}

// A bonus rate no posting could have stored (1e13 or more, an infinity),
// of a level whose bonus is by ratio, is named as the level is chosen and
// not used: the bonus box is left empty, a recharge typed works out no
// bonus from it, and the card is issued with the bonus the operator enters
// there (none: 0). A rate the level's bonus mode does not use is not named.
TEST_F(CardIssueTest, ABonusRateNoPostingCouldHaveStoredIsNamedAndNotUsed) {
  const struct {
    const char* rate;
    const char* mode;
    const char* named;  // nullptr: none
  } cases[] = {
      {"1e13", "按比例", "存储的赠送比例（10000000000000）超出范围，未载入"},
      {"9e999", "按比例", "存储的赠送比例（inf）不是有效数字，未载入"},
      {"1e13", "固定赠送", nullptr},
  };
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " " + c.mode);
    DbConnection().execute(QStringLiteral("delete from tblev where jbbm = '06'"));
    LevelRecord odd = TestLevel(QStringLiteral("06"), QStringLiteral("怪卡"));
    odd.zsfs = QString::fromUtf8(c.mode);
    odd.zsje = 8;
    PutLevel(odd);
    DbConnection().execute(QStringLiteral("update tblev set zsbl = %1 where jbbm = '06'").arg(QLatin1String(c.rate)));
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    script.boxes.clear();
    PickEntry(w->Comb_hyjb, QStringLiteral("怪卡"));
    EXPECT_EQ(boxTexts(), c.named ? QStringList{QString::fromUtf8(c.named)} : QStringList());
    EXPECT_EQ(w->Tex_jl->Text(), c.named ? QString() : QStringLiteral("8"));
    TypeOver(w->Tex_cz, QStringLiteral("200"));
    EXPECT_EQ(w->Tex_jl->Text(), c.named ? QString() : QStringLiteral("8"));
    const QString kh = QStringLiteral("R%1").arg(++n);
    EXPECT_EQ(SaveCardFor王(w, kh), QStringList{kAdded});
    EXPECT_EQ(Member(kh).text(QStringLiteral("ye")), c.named ? QStringLiteral("200") : QStringLiteral("208"));
  }
}

// A level's 充值 or 购卡 no posting could have stored is named and not
// loaded (its box left empty), and the sellers' commission by ratio is
// worked out from the boxes as loaded, the seller chosen before the level
// as the one chosen after: 10 % of 100 and an empty card price, or of 20
// and an empty recharge. 保存 books those. Before, the commission of a
// seller chosen first was worked out from the figure not loaded, and
// booked: 1000000000010, or 0 of an infinity.
TEST_F(CardIssueTest, ACommissionByRatioLeavesOutAnAmountNotLoaded) {
  const struct {
    const char* column;
    const char* figure;
    const char* named;
    const char* commission;
    const char* czje;
    const char* gkje;
  } cases[] = {
      {"gkje", "1e13", "存储的购卡（10000000000000）超出范围，未载入", "10", "100", "0"},
      {"gkje", "9e999", "存储的购卡（inf）不是有效数字，未载入", "10", "100", "0"},
      {"czje", "1e13", "存储的充值（10000000000000）超出范围，未载入", "2", "0", "20"},
  };
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.figure);
    DbConnection().execute(QStringLiteral("delete from tblev"));
    PutLevel(GoldLevel());
    DbConnection().execute(
        QStringLiteral("update tblev set %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.figure)));
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));  // a level, for the seller's pick
    PickEntry(w->Comb_jbry, QStringLiteral("王五"));
    Type(w->Tex_tc1, QStringLiteral("3"));
    script.boxes.clear();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.named)});
    PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
    EXPECT_EQ((QStringList{w->Tex_tc1->Text(), w->Tex_tc2->Text()}),
              (QStringList{QString::fromUtf8(c.commission), QString::fromUtf8(c.commission)}));
    const QString kh = QStringLiteral("U%1").arg(++n);
    EXPECT_EQ(SaveCardFor王(w, kh), QStringList{kAdded});
    const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl where kh = ?"), {kh});
    EXPECT_EQ(Texts(issue, {"czje", "gkje", "tc1", "tc2"}),
              (QStringList{c.czje, c.gkje, c.commission, c.commission}));
  }
}

// 次数 is a box 添加会员 never shows, so no message names it. A level
// whose 充值次数 and 赠送次数 each fit but add up past what can be held is
// named as it is chosen, and the card is issued with no uses from it (保存
// refused it as "次数超出范围").
TEST_F(CardIssueTest, ALevelWhoseUsesAddUpPastWhatCanBeHeldIsNamedAndIssuesNone) {
  DbConnection().execute(QStringLiteral("update tblev set czcs = 6e12, zscs = 5e12 where jnmc = '金卡'"));
  frm_tjhy* w = OpenIssue();
  script.boxes.clear();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  EXPECT_EQ(boxTexts(),
            QStringList{QStringLiteral("存储的充值次数与赠送次数之和（11000000000000）超出范围，未载入")});
  EXPECT_EQ(w->Tex_cs->Text(), QString());
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("100"));
  Type(w->Tex_xm, QStringLiteral("次卡会员"));
  Type(w->Tex_kh, QStringLiteral("K9"));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  const db::Row m = Member(QStringLiteral("K9"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("0"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("108"));
}

TEST_F(CardIssueTest, EmptyPasswordsAndNoPointsStillWriteTheIssuePointsRow) {
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Type(w->Tex_xm, QStringLiteral("O'Neil"));
  Type(w->Tex_kh, QStringLiteral("K'1"));
  Click(w->Com_bc);
  const db::Row m = Member(QStringLiteral("K'1"));
  EXPECT_EQ(m.text(QStringLiteral("xm")), QStringLiteral("O'Neil"));
  EXPECT_EQ(m.text(QStringLiteral("mm")), QString());
  EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("0"));
  const db::Row p = DbConnection().queryOne(QStringLiteral("select * from tbjfmx where kh = ?"), {QStringLiteral("K'1")});
  EXPECT_EQ(p.text(QStringLiteral("bcjf")), QStringLiteral("0"));
  EXPECT_EQ(p.text(QStringLiteral("bz")), QStringLiteral("办卡积分"));
}

TEST_F(CardIssueTest, ReferrerGetsTheReferralPointsUnlessUnknownOrTheNewCardItself) {
  PutMember(QStringLiteral("R1"), 100);
  struct Case {
    QString kh;
    QString referrer;
    double referrerPointsAfter;  // of R1
    double ownPointsAfter;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("N1"), QStringLiteral(" R1 "), 120, 5},
      {QStringLiteral("N2"), QStringLiteral("NOBODY"), 120, 5},
      {QStringLiteral("N3"), QStringLiteral("N3"), 120, 5},
      {QStringLiteral("N4"), QString(), 120, 5},
  };
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  for (const Case& c : cases) {
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    Enter(w->Tex_xm, QStringLiteral("新"));
    Type(w->Tex_kh, c.kh);
    Type(w->Tex_jf, QStringLiteral("5"));
    Type(w->Tex_jsrkh, c.referrer);
    Type(w->Tex_jljf, QStringLiteral("20"));
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{kAdded}) << c.kh.toStdString();
    EXPECT_EQ(Member(QStringLiteral("R1")).num(QStringLiteral("jf")), c.referrerPointsAfter) << c.kh.toStdString();
    const db::Row m = Member(c.kh);
    EXPECT_EQ(m.num(QStringLiteral("jf")), c.ownPointsAfter) << c.kh.toStdString();
    EXPECT_EQ(m.text(QStringLiteral("jsrkh")), c.referrer.trimmed());
    const db::Row r = DbConnection().queryOne(QStringLiteral("select jsrkh, jljf from tbbkjl where kh = ?"), {c.kh});
    EXPECT_EQ(r.text(QStringLiteral("jsrkh")), c.referrer.trimmed());
    EXPECT_EQ(r.text(QStringLiteral("jljf")), QStringLiteral("20"));
    // The member row keeps what its issue credited the referrer.
    EXPECT_EQ(m.text(QStringLiteral("jljf")), c.kh == QStringLiteral("N1") ? QStringLiteral("20") : QStringLiteral("0"))
        << c.kh.toStdString();
  }
  // Referral points get no ledger row.
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select count(*) as n from tbjfmx where kh = 'R1'")).num(QStringLiteral("n")), 0);
}

TEST_F(CardIssueTest, AFailedStatementRollsTheWholeIssueBack) {
  PutMember(QStringLiteral("R1"), 100);
  DbConnection().execute(
      QStringLiteral("create trigger no_points before insert on tbjfmx begin select raise(abort, 'disk full'); end"));
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Type(w->Tex_xm, QStringLiteral("A"));
  Type(w->Tex_kh, QStringLiteral("5"));
  Type(w->Tex_jsrkh, QStringLiteral("R1"));
  Type(w->Tex_jljf, QStringLiteral("20"));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("disk full"))) << lastBox().text.toStdString();
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_tjhy>(), w);
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 1);
  EXPECT_EQ(Count(QStringLiteral("tbbkjl")), 0);
  EXPECT_EQ(Member(QStringLiteral("R1")).num(QStringLiteral("jf")), 100);
  EXPECT_TRUE(printed.empty());
}

TEST_F(CardIssueTest, ReceiptFollowsThePrintRuleWhileTheWindowHoldsTheCard) {
  struct Case {
    QVariant on;
    QString mode;
    QVariant copies;
    std::deque<plat::MsgResult> answers;
    QStringList boxes;
    size_t prints;
  };
  const QString ask = QStringLiteral("是否打印消费单?");
  const std::vector<Case> cases = {
      {1, QStringLiteral("直接打印"), 2.0, {}, {kAdded}, 2},
      {0, QStringLiteral("直接打印"), 2.0, {}, {kAdded}, 0},
      {1, QStringLiteral("打印前询问"), 1.0, {plat::MsgResult::Ok, plat::MsgResult::No}, {kAdded, ask}, 0},
      {1, QStringLiteral("打印前询问"), 3.0, {plat::MsgResult::Ok, plat::MsgResult::Yes}, {kAdded, ask}, 3},
      {1, QStringLiteral("直接打印"), 0.0, {}, {kAdded}, 0},
      {1, QStringLiteral("直接打印"), QVariant(), {}, {kAdded}, 0},
  };
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  int n = 0;
  for (const Case& c : cases) {
    SetPrinting(c.on, c.mode, c.copies);
    const QString kh = QStringLiteral("P%1").arg(++n);
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    Enter(w->Tex_xm, QStringLiteral("印"));
    Type(w->Tex_kh, kh);
    printed.clear();
    script.boxes.clear();
    script.boxAnswers = c.answers;
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), c.boxes) << n;
    ASSERT_EQ(printed.size(), c.prints) << n;
    for (const QString& p : printed) EXPECT_EQ(p, kh + QStringLiteral("|印|金卡|100|8|"));
    EXPECT_EQ(plat::Find<frm_tjhy>(), nullptr) << n;  // closes in every case
  }
}

TEST_F(CardIssueTest, TheRealReceiptPrintsTheSavedCard) {
  frm_tjhy::SetIssueReceiptPrinter(nullptr);
  auto recorder = std::make_shared<plat::RecordingPrinterBackend>();
  plat::ScopedPrinterBackend scope(recorder);
  const QString dist = receipt_test::DistReportFolder() + QStringLiteral("/tjhy.ini");
  ASSERT_TRUE(QFile::copy(dist, receipts::LayoutPath(QStringLiteral("tjhy.ini"))));
  SetPrinting(1, QStringLiteral("直接打印"), 1.0);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Type(w->Tex_xm, QStringLiteral("Receipt"));
  Type(w->Tex_kh, QStringLiteral("RC-77"));
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(recorder->endedJobs(), 1);
  bool found = false;
  for (const auto& t : recorder->printed()) found = found || t.text.contains(QStringLiteral("RC-77"));
  EXPECT_TRUE(found);
}

// A card is never its own main card: the save refuses it and writes nothing.
TEST_F(CardIssueTest, ACardIsNeverItsOwnMainCard) {
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Type(w->Tex_xm, QStringLiteral("A"));
  Type(w->Tex_kh, QStringLiteral(" 8002 "));
  for (const char* own : {"8002", " 8002 "}) {
    Type(w->Tex_zkkh, QString::fromLatin1(own));
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("主卡卡号不能是本卡卡号")}) << own;
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    ASSERT_EQ(plat::Find<frm_tjhy>(), w);
    EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")) + Count(QStringLiteral("tbbkjl")) + Count(QStringLiteral("tbjfmx")), 0);
  }
  MemberIssue m;
  m.xm = QStringLiteral("B");
  m.kh = QStringLiteral("8003");
  m.hyjb = QStringLiteral("金卡");
  m.blrq = Now();
  m.zkkh = QStringLiteral("8003");
  EXPECT_EQ(IssueMemberCard(m), IssueResult::OwnMainCard);
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 0);

  Type(w->Tex_zkkh, QStringLiteral("8001"));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(Member(QStringLiteral("8002")).text(QStringLiteral("zkkh")), QStringLiteral("8001"));
}

// Each amount of the issue is rounded to the cent once: that amount makes the
// balance, credit and deposit, enters the issue record and shows in the
// window the receipt reads.
TEST_F(CardIssueTest, AmountsAreRoundedOnceForMemberRecordAndReceipt) {
  SetPrinting(1, QStringLiteral("直接打印"), 1.0);
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Type(w->Tex_xm, QStringLiteral("A"));
  Type(w->Tex_kh, QStringLiteral("8004"));
  Type(w->Tex_cz, QStringLiteral("100.005"));
  EXPECT_EQ(w->Tex_jl->Text(), QStringLiteral("5.00025"));  // 5 % of the recharge, as computed
  Type(w->Tex_gk, QStringLiteral("20.005"));
  Type(w->Tex_qk, QStringLiteral("3.335"));
  Type(w->Tex_yj, QStringLiteral("0.125"));
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  const db::Row m = Member(QStringLiteral("8004"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"ye", "105.01"}, {"qk", "3.34"}, {"yj", "0.13"}})
    EXPECT_EQ(m.text(col), value) << col;
  const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"czje", "100.01"}, {"jlje", "5"}, {"gkje", "20.01"}, {"qfje", "3.34"}})
    EXPECT_EQ(issue.text(col), value) << col;
  // The receipt reads the window's boxes (its 余额 is 充值金额 + 奖励金额).
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], QStringLiteral("8004|A|金卡|100.01|5|"));
}

// A figure that rounds past what can be held (9999999999999.996 to the cent
// or to the hundredth is 10000000000000) empties its box as 保存 rounds it,
// and 保存 names the box and writes nothing (the posting rounded it after
// the check, and the save said "输入不合法", naming no box).
TEST_F(CardIssueTest, AFigureRoundingPastWhatCanBeHeldIsNamedAndNothingIsWritten) {
  const QString tooLarge = QStringLiteral("9999999999999.996");
  const struct {
    plat::TextBox* frm_tjhy::* box;
    QString refusal;
  } cases[] = {
      {&frm_tjhy::Tex_cz, QStringLiteral("充值超出范围")},   {&frm_tjhy::Tex_jl, QStringLiteral("奖励超出范围")},
      {&frm_tjhy::Tex_jf, QStringLiteral("积分超出范围")},   {&frm_tjhy::Tex_qk, QStringLiteral("欠款超出范围")},
      {&frm_tjhy::Tex_yj, QStringLiteral("押金超出范围")},   {&frm_tjhy::Tex_gk, QStringLiteral("购卡超出范围")},
      {&frm_tjhy::Tex_jljf, QStringLiteral("奖励积分超出范围")},
  };
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal.toStdString());
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    Enter(w->Tex_xm, QStringLiteral("王"));
    Type(w->Tex_kh, QStringLiteral("8006"));
    plat::TextBox* box = w->*c.box;
    TypeOver(box, tooLarge);
    ASSERT_EQ(box->Text(), tooLarge);
    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{c.refusal});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(plat::Find<frm_tjhy>(), w);
    EXPECT_EQ(box->Text(), QString());
    w->Unload();
    Pump();
  }
}

// A recharge rounding past what can be held empties its box as 保存 rounds
// it, and 保存 names it; the bonus and the commission typed over stand, and
// the commission worked out follows the emptied box.
TEST_F(CardIssueTest, ARechargeRoundingPastWhatCanBeHeldLeavesWhatWasTypedOver) {
  frm_tjhy* w = OpenIssue();
  EXPECT_EQ(SaveWithARechargeTooLarge(w, [](plat::TextBox* tc1) { TypeOver(tc1, QStringLiteral("7")); }),
            QStringList{QStringLiteral("充值超出范围")});
  ASSERT_EQ(plat::Find<frm_tjhy>(), w);
  EXPECT_EQ((QStringList{w->Tex_cz->Text(), w->Tex_jl->Text(), w->Tex_tc1->Text(), w->Tex_tc2->Text()}),
            (QStringList{QString(), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("0")}));
  w->Unload();
}

// Ctrl+Z in the bonus and a commission typed over, which the recharge
// emptied as 保存 rounded it left standing: the figures of the emptied
// recharge (0), not those of the recharge before (the bonus and commission
// of 9999999999999.996 came back). Typing the recharge again works both out.
TEST_F(CardIssueTest, ABonusOrCommissionTakenBackIsWorkedOutFromTheRechargeShownNow) {
  frm_tjhy* w = OpenIssue();
  // Pasted whole: a key typed over the widened commission narrows the box
  // to four characters again, which leaves nothing to undo.
  ASSERT_EQ(SaveWithARechargeTooLarge(w, [](plat::TextBox* tc1) { Paste(tc1, QStringLiteral("12345")); }),
            QStringList{QStringLiteral("充值超出范围")});
  ASSERT_EQ((QStringList{w->Tex_jl->Text(), w->Tex_tc1->Text()}),
            (QStringList{QStringLiteral("3"), QStringLiteral("12345")}));
  UndoIn(w->Tex_jl);
  UndoIn(w->Tex_tc1);
  EXPECT_EQ((QStringList{w->Tex_cz->Text(), w->Tex_jl->Text(), w->Tex_tc1->Text(), w->Tex_tc2->Text()}),
            (QStringList{QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
  TypeOver(w->Tex_cz, QStringLiteral("100"));
  EXPECT_EQ((QStringList{w->Tex_jl->Text(), w->Tex_tc1->Text(), w->Tex_tc2->Text()}),
            (QStringList{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("10")}));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"czje", "100"}, {"jlje", "5"}, {"tc1", "10"}, {"tc2", "10"}})
    EXPECT_EQ(issue.text(col), value) << col;
  EXPECT_EQ(Member(QStringLiteral("8008")).text(QStringLiteral("ye")), QStringLiteral("105"));
}

// The same with 王五's commission by the level's fixed 5: the figures make
// the 5 that Ctrl+Z takes the typed 7 back to, so the box keeps its undo
// history and Ctrl+Y brings the 7 back, as often as the operator goes back
// and forth (the 5 was written again, which left nothing to redo).
TEST_F(CardIssueTest, AFixedCommissionTakenBackComesBackWithCtrlYAsTyped) {
  DbConnection().execute(QStringLiteral("update tblev set tcfs1 = '固定金额', sktc = 5"));
  frm_tjhy* w = OpenIssue();
  ASSERT_EQ(SaveWithARechargeTooLarge(w, [](plat::TextBox* tc1) { TypeOver(tc1, QStringLiteral("7")); }),
            QStringList{QStringLiteral("充值超出范围")});
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    UndoIn(w->Tex_tc1);
    EXPECT_EQ((QStringList{w->Tex_cz->Text(), w->Tex_tc1->Text(), w->Tex_tc2->Text()}),
              (QStringList{QString(), QStringLiteral("5"), QStringLiteral("5")}));
    EXPECT_FALSE(w->Tex_tc1->EditedByOperator());
    RedoIn(w->Tex_tc1);
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("7"));
    EXPECT_TRUE(w->Tex_tc1->EditedByOperator());
  }
}

// 金卡 proposes the bonus it stores, 8, not the 5 its ratio makes of the
// recharge, 100; its commission by ratio is 10 % of card price and recharge,
// 12 (12.8 on the stored bonus, 12.5 on the ratio's: the bonus is no part of
// it). A bonus or commission typed over stands until an amount it follows
// changes (the bonus the recharge alone); Ctrl+Z takes it back to the figure
// the window put there, worked out again from the amounts shown only where
// 保存 emptied an amount it follows while it stood (the box noted stale),
// and Ctrl+Y brings the typed figure back where Ctrl+Z showed the figure put
// there. A rounding 保存 keeps notes nothing stale: the commission put there
// is the one worked out from the recharge as typed, as the other seller's
// box still shows. 保存 books the commissions shown, and the receipt prints
// the recharge and the bonus booked.
TEST_F(CardIssueTest, ATypedBonusOrCommissionOfARatioLevelIsWorkedOutAgainOnlyWhereNotedStale) {
  SetPrinting(1, QStringLiteral("直接打印"), 1.0);
  PutMember(QStringLiteral("8010"), 0);
  const QString tooLarge = QStringLiteral("9999999999999.996");
  enum class Act { TypeOver, Paste, Undo, Redo, Save };
  const struct Step {
    const char* what;
    Act act;
    plat::TextBox* frm_tjhy::* box;
    QString text;   // typed over or pasted
    QString boxes;  // after it: 充值|奖励|购卡|王五's 提成|赵六's 提成
    QStringList said = {};
  } steps[] = {
      {"the level's commission typed over", Act::TypeOver, &frm_tjhy::Tex_tc1, "7", "100|8|20|7|12"},
      {"taken back: nothing it follows has changed", Act::Undo, &frm_tjhy::Tex_tc1, {}, "100|8|20|12|12"},
      {"brought back", Act::Redo, &frm_tjhy::Tex_tc1, {}, "100|8|20|7|12"},
      {"the stored bonus typed over", Act::TypeOver, &frm_tjhy::Tex_jl, "3", "100|3|20|7|12"},
      {"taken back to the stored 8, not the ratio's 5", Act::Undo, &frm_tjhy::Tex_jl, {}, "100|8|20|7|12"},
      {"the bonus brought back", Act::Redo, &frm_tjhy::Tex_jl, {}, "100|3|20|7|12"},
      {"a card price too large: the commissions follow it, the bonus does not", Act::TypeOver,
       &frm_tjhy::Tex_gk, tooLarge, "100|3|" + tooLarge + "|1000000000010|1000000000010"},
      // Pasted whole: a key typed over the widened commission narrows the
      // box to four characters again, which leaves nothing to undo.
      {"the widened commission pasted over", Act::Paste, &frm_tjhy::Tex_tc1, "12345",
       "100|3|" + tooLarge + "|12345|1000000000010"},
      {"保存 empties the card price: 赵六's follows it, the typed figures stand", Act::Save, nullptr, {},
       "100|3||12345|10", {"购卡超出范围"}},
      {"the bonus taken back: the recharge it follows is as it was", Act::Undo, &frm_tjhy::Tex_jl, {}, "100|8||12345|10"},
      {"the bonus brought back again", Act::Redo, &frm_tjhy::Tex_jl, {}, "100|3||12345|10"},
      {"the stale commission taken back: what the amounts shown make", Act::Undo, &frm_tjhy::Tex_tc1, {},
       "100|3||10|10"},
      {"nothing to bring back", Act::Redo, &frm_tjhy::Tex_tc1, {}, "100|3||10|10"},
      {"typed over again", Act::TypeOver, &frm_tjhy::Tex_tc1, "6", "100|3||6|10"},
      {"taken back to the figure written, no longer stale", Act::Undo, &frm_tjhy::Tex_tc1, {}, "100|3||10|10"},
      {"brought back once more", Act::Redo, &frm_tjhy::Tex_tc1, {}, "100|3||6|10"},
      {"the card price typed: both commissions follow", Act::TypeOver, &frm_tjhy::Tex_gk, "30", "100|3|30|13|13"},
      {"the recharge typed: the bonus by the ratio too", Act::TypeOver, &frm_tjhy::Tex_cz, "199.995",
       "199.995|9.99975|30|22.9|22.9"},
      {"the commission typed over once more", Act::TypeOver, &frm_tjhy::Tex_tc1, "7",
       "199.995|9.99975|30|7|22.9"},
      {"保存 rounds the recharge and the bonus, then finds the card in use", Act::Save, nullptr, {},
       "200|10|30|7|22.9", {"此会员已经存在"}},
      {"taken back to the figure put there, as 赵六's shows", Act::Undo, &frm_tjhy::Tex_tc1, {},
       "200|10|30|22.9|22.9"},
      {"and brought back", Act::Redo, &frm_tjhy::Tex_tc1, {}, "200|10|30|7|22.9"},
  };
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
  Type(w->Tex_xm, QStringLiteral("A"));
  Type(w->Tex_kh, QStringLiteral("8010"));
  const auto boxes = [w] {
    return QStringList{w->Tex_cz->Text(), w->Tex_jl->Text(), w->Tex_gk->Text(), w->Tex_tc1->Text(),
                       w->Tex_tc2->Text()}
        .join(QLatin1Char('|'));
  };
  ASSERT_EQ(boxes(), QStringLiteral("100|8|20|12|12"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    script.boxes.clear();
    switch (step.act) {
      case Act::TypeOver: TypeOver(w->*step.box, step.text); break;
      case Act::Paste: Paste(w->*step.box, step.text); break;
      case Act::Undo: UndoIn(w->*step.box); break;
      case Act::Redo: RedoIn(w->*step.box); break;
      case Act::Save: Save(w); break;
    }
    EXPECT_EQ(boxTexts(), step.said);
    ASSERT_EQ(plat::Find<frm_tjhy>(), w);
    EXPECT_EQ(boxes(), step.boxes);
  }
  EXPECT_EQ(Count(QStringLiteral("tbbkjl")), 0);
  EXPECT_TRUE(printed.empty());

  // Another card number: 保存 books what the window shows.
  TypeOver(w->Tex_kh, QStringLiteral("8011"));
  EXPECT_EQ(Save(w), QStringList{kAdded});
  const db::Rows issue = DbConnection().query(QStringLiteral("select * from tbbkjl"));
  ASSERT_EQ(issue.size(), 1u);
  EXPECT_EQ(Texts(issue[0], {"kh", "czje", "jlje", "gkje", "jbr1", "tc1", "jbr2", "tc2"}),
            (QStringList{"8011", "200", "10", "30", "王五", "7", "赵六", "22.9"}));
  EXPECT_EQ(Member(QStringLiteral("8011")).text(QStringLiteral("ye")), QStringLiteral("210"));
  EXPECT_EQ(printed, std::vector<QString>{QStringLiteral("8011|A|金卡|200|10|")});
}

// 保存 rounds the recharge to the cent before it books it, and books what
// the window worked out from the recharge as shown (a seller's commission
// by ratio, 10 % of card price and recharge): it worked it out again from
// the rounded recharge (99.995 with 购卡 20 showed 11.9 and booked 12). A
// bonus or commission the operator typed over stands.
TEST_F(CardIssueTest, RoundingTheRechargeBooksWhatWasWorkedOutFromItAsShown) {
  SetPrinting(1, QStringLiteral("直接打印"), 1.0);
  const struct {
    QString gk, cz;
    QString shown;        // 提成 of 赵六, worked out
    QString czje, total;  // booked: the recharge; 合计金额 as the receipt prints
    QString ye, receipt;
  } cases[] = {
      {QStringLiteral("0"), QStringLiteral("9.995"), QStringLiteral("0.99"), QStringLiteral("10"),
       QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("8007|A|金卡|10|3|")},
      {QStringLiteral("20"), QStringLiteral("99.995"), QStringLiteral("11.9"), QStringLiteral("100"),
       QStringLiteral("120"), QStringLiteral("103"), QStringLiteral("8007|A|金卡|100|3|")},
  };
  // The receipt as printed, with 合计金额 as the window shows it then.
  frm_tjhy::SetIssueReceiptPrinter([this] {
    printed.push_back(Snapshot() + QLatin1Char('|') + plat::Find<frm_tjhy>()->Tex_hjje->Text());
  });
  AddOperator(QStringLiteral("张三"), QString());
  ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cz.toStdString());
    DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh = '8007'"));
    DbConnection().execute(QStringLiteral("delete from tbbkjl"));
    printed.clear();
    auto* w = plat::Get<frm_tjhy>();
    w->Show();
    PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    PickEntry(w->Comb_jbry, QStringLiteral("王五"));
    PickEntry(w->Comb_jbre, QStringLiteral("赵六"));
    Type(w->Tex_xm, QStringLiteral("A"));
    Type(w->Tex_kh, QStringLiteral("8007"));
    Type(w->Tex_gk, c.gk);
    Type(w->Tex_cz, c.cz);
    EXPECT_EQ(w->Tex_tc2->Text(), c.shown);  // cut to four characters
    TypeOver(w->Tex_jl, QStringLiteral("3"));
    TypeOver(w->Tex_tc1, QStringLiteral("7"));
    script.boxes.clear();
    Click(w->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{kAdded});
    const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl"));
    for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
             {"czje", c.czje}, {"jlje", "3"}, {"tc1", "7"}, {"tc2", c.shown}})
      EXPECT_EQ(issue.text(col), value) << col;
    EXPECT_EQ(Member(QStringLiteral("8007")).text(QStringLiteral("ye")), c.ye);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], c.receipt + QLatin1Char('|') + c.total);
    Pump();
  }
}


// The boxes a level choice fills, the level, the total, the expiry and
// unlimited uses: 会员级别|折扣|充值|奖励|购卡|次数|提成1|合计|expiry|不限.
QString IssueFilled(frm_tjhy* w) {
  return QStringList{w->Comb_hyjb->Text(), w->Tex_zk->Text(),   w->Tex_cz->Text(),
                     w->Tex_jl->Text(),    w->Tex_gk->Text(),   w->Tex_cs->Text(),
                     w->Tex_tc1->Text(),   w->Tex_hjje->Text(), w->HasExpiryDate() ? "expires" : "",
                     QString::number(w->Check1->Value())}
      .join(QLatin1Char('|'));
}

// The card issue window when the read of a chosen level fails: the boxes the
// level fills keep no earlier level's figure, no rule of an earlier level
// works out a commission, and 保存 refuses until a level choice reads its row.
TEST_F(CardIssueTest, AFailedLevelReadLeavesNoEarlierLevelsFiguresAndTheSaveRefusesUntilALevelIsRead) {
  // 金卡 with unlimited uses; 银卡: discount 95, recharge 200 and bonus 20
  // (balance 220), no uses, card price 30, no expiry, a fixed commission of 7.
  DbConnection().execute(QStringLiteral("update tblev set bxcs = 1 where jnmc = '金卡'"));
  LevelRecord silver = TestLevel(QStringLiteral("02"), QStringLiteral("银卡"));
  silver.zhekou = 95;
  silver.czje = 200;
  silver.zsje = 20;
  silver.gkje = 30;
  silver.sktc = 7;
  silver.tcfs1 = QStringLiteral("固定金额");
  PutLevel(silver);
  ReadFaults disk;
  frm_tjhy* w = OpenIssue();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  PickEntry(w->Comb_jbry, QStringLiteral("王五"));
  Type(w->Tex_yj, QStringLiteral("50"));
  Enter(w->Tex_xm, QStringLiteral("Li"));
  Type(w->Tex_kh, QStringLiteral("8001"));
  EXPECT_EQ(IssueFilled(w), QStringLiteral("金卡|90|100|8|20|5|12|170|expires|1"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

  // 银卡 picked while its read fails: no level is chosen, and nothing of 金卡
  // stays in the boxes it filled (the deposit, typed, stays in the total).
  disk.failingWhile(kLevelRead, [&] { PickEntry(w->Comb_hyjb, QStringLiteral("银卡")); });
  EXPECT_EQ(boxTexts(), QStringList{kDiskError});
  EXPECT_EQ(IssueFilled(w), QStringLiteral("|||||||50||0"));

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
  EXPECT_EQ(IssueFilled(w), QStringLiteral("银卡|95|200|20|30|0|7|280||0"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("7"));
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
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
