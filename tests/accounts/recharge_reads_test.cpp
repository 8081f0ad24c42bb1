// The recharge window when a read of a level fails: the boxes the read would
// have filled keep no earlier figure (the level's proposals, the sellers'
// commissions), and 充值 books what is worked out for what is shown or
// refuses, saying why. Also a level picked whose amount is missing or no
// sound number leaves no earlier level's amount.
#include <QTest>
#include <functional>

#include "accounts/frm_chongzhi.h"
#include "accounts_fixture.h"
#include "read_faults.h"

using namespace accountstest;

namespace {

const QString kLevelRead = QStringLiteral("from tblev where jnmc");
const QString kSaveFailed = QStringLiteral("保存失败：") + kDiskError;

class RechargeReadsTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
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

  frm_chongzhi* OpenRecharge() {
    SignInAs();
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    return plat::Find<frm_chongzhi>();
  }
  static void LookUp(frm_chongzhi* w, const QString& kh) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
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

// 银卡 at 2 % of the paid amount: 300 gives 6, 500 gives 10. 500 typed while
// the level's read fails leaves no commission of 300 to book.
TEST_F(RechargeReadsTest, ACommissionWhoseReadFailsIsWorkedOutAgainAtTheRechargeOrRefused) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set hyjb = '银卡' where kh = '6001'"));
  ReadFaults disk;
  struct Case {
    const char* name;
    std::function<void(frm_chongzhi*)> after;  // after 500 was typed
    QString failingAtRecharge;
    QStringList atRecharge;  // boxes 充值 shows
    QStringList booked;      // Booked()
  };
  const QString posted = QStringLiteral("充值成功");
  const Case cases[] = {
      {"worked out again at 充值", [](frm_chongzhi*) {}, QString(), {posted},
       {"银卡|630|6", "银卡|500|50|20|5|10|0"}},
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
    disk.failingWhile(kLevelRead, [&] { RetypePaid(w, QStringLiteral("500")); });
    EXPECT_EQ(boxTexts(), (QStringList{kDiskError, kDiskError, kDiskError}));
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

}  // namespace
