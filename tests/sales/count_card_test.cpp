// The count-card window and its result box through the real windows: the
// worked swipe with its rows, box and receipt, password mode, the swipe's
// member match, every refusal, unlimited levels, expiry and a failed posting.
#include "platform/values.h"
#include "quick_fixture.h"
#include "sales/frm_ckzy.h"
#include "sales/frm_xxts.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kNoMember = QStringLiteral("此会员不存在，请先添加会员");

void PutCountMember(const QString& kh, const QVariantMap& extra = {}) {
  QVariantMap m{{"kh", kh},    {"xm", QStringLiteral("次卡") + kh}, {"hyjb", QStringLiteral("洗车卡")},
                {"xfcs", 12},  {"jf", 10},  {"sycs", 5},  {"ye", 50}, {"mm", "88"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
  PutRow(QStringLiteral("tbhuiyuan"), m);
}

class CountCardTest : public QuickTest {
protected:
  void SetUp() override {
    QuickTest::SetUp();
    PutRow(QStringLiteral("tblev"), {{"jbbm", "10"}, {"jnmc", QStringLiteral("洗车卡")}, {"dyxm", QStringLiteral("洗车")}});
    PutRow(QStringLiteral("tblev"), {{"jbbm", "11"},
                                     {"jnmc", QStringLiteral("不限卡")},
                                     {"dyxm", QStringLiteral("洗车")},
                                     {"bxcs", 1}});
    PutCountMember(QStringLiteral("K1"), {{"sj", "13700000001"}, {"jzrq", "2027-01-31"}});
  }

  frm_ckzy* OpenCountCard() {
    AddOperator(QStringLiteral("张三"), QString());
    EXPECT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    auto* w = plat::Get<frm_ckzy>();
    w->Show();
    return w;
  }

  // Swipes (and types the password in password mode); the result box, when
  // shown, is read and confirmed.
  QStringList swipe(frm_ckzy* w, const QString& text, const QString& password = QString()) {
    QStringList box;
    script.modalHandlers.push_back({QStringLiteral("frm_xxts"), [&box](plat::Form* f) {
                                      auto* b = static_cast<frm_xxts*>(f);
                                      box = {b->Lab_kh->Caption(),   b->Lab_xm->Caption(),   b->Lab_hyjb->Caption(),
                                             b->Lab_xfcs->Caption(), b->Lab_ljxf->Caption(), b->Lab_sycs->Caption(),
                                             b->Lab_bcjf->Caption(), b->Lab_ljjf->Caption(), b->Lab_ye->Caption(),
                                             b->Lab_yxqz->Caption()};
                                      Click(b->Com_qd);
                                    }});
    Type(w->Tex_ckzy, text);
    PressEnter(w->Tex_ckzy);
    if (w->PasswordMode()) {
      Type(w->Tex_mm, password);
      PressEnter(w->Tex_mm);
    }
    if (box.isEmpty()) script.modalHandlers.clear();
    Pump();
    return box;
  }

  int bills() { return Count(QStringLiteral("tbhyxf")); }
};

TEST_F(CountCardTest, OneSwipeFromTheTillToTheReceipt) {
  frm_qiantai* t = OpenTill();
  Click(t->Com_ckzy);  // modal: no handler, so it stays open for the test
  auto* w = plat::Find<frm_ckzy>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->IsModal());
  EXPECT_FALSE(w->Tex_mm->isVisibleTo(w));

  const QStringList box = swipe(w, QStringLiteral("K1"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(box, (QStringList{"K1", "次卡K1", "洗车卡", "1", "13", "4", "2", "12", "50", "2027-01-31"}));

  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
  EXPECT_EQ(Texts(bill, {"xfh", "kh", "xm", "blrq", "hyjb", "xfcs", "czy"}),
            (QStringList{"1", "K1", "次卡K1", "2026-12-12 10:00:00", "洗车卡", "1", "张三"}));
  for (const char* col : {"hkje", "xjsf", "yhksf", "xfq", "yhje", "xfqk", "jf", "zcje"})
    EXPECT_TRUE(bill.isNull(QString::fromLatin1(col))) << col;
  const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
  EXPECT_EQ(Texts(line, {"xfh", "kh", "xm", "blrq", "xfxm", "xmlb", "yj", "sl", "zk", "je", "hc", "czy"}),
            (QStringList{"1", "K1", "次卡K1", "2026-12-12 10:00:00", "洗车", "服务", "30", "1", "100", "0", "1",
                         "张三"}));
  EXPECT_TRUE(line.isNull(QStringLiteral("zp")));
  EXPECT_TRUE(line.isNull(QStringLiteral("jbr1")));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbjfmx")), {"kh", "bcjf", "bz", "xfh", "czy"}),
            (QStringList{"K1", "2", "划次积分", "1", "张三"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("K1")), {"xfcs", "jf", "sycs", "ye"}), (QStringList{"13", "12", "4", "50"}));
  EXPECT_EQ(Goods(QStringLiteral("201")).text(QStringLiteral("kcl")), QString());  // no stock change

  // One receipt of the box's values; the time in the general date form.
  ASSERT_EQ(recorder->endedJobs(), 1);
  const QList<std::pair<QString, QString>> expected = {
      {"卡号:", "K1"},     {"姓名:", "次卡K1"},     {"会员级别:", "洗车卡"}, {"消费次数:", "1"},
      {"剩余次数:", "4"},  {"本次积分:", "2"},      {"累计积分:", "12"},     {"余额:", "50"},
      {"有效期至:", "2027-01-31"}, {"操作员:", "张三"}, {"时间:", "2026-12-12 10:00:00"}};
  for (const auto& [caption, value] : expected) EXPECT_EQ(printedAfter(caption), value) << caption.toStdString();

  // Ready for the next swipe.
  EXPECT_EQ(plat::Find<frm_xxts>(), nullptr);
  EXPECT_EQ(w->Tex_ckzy->Text(), QString());
  EXPECT_EQ(w->focusWidget(), w->Tex_ckzy);
}

TEST_F(CountCardTest, PasswordMode) {
  conn().execute(QStringLiteral("update tbcssz set yzmm = 1"));
  PutCountMember(QStringLiteral("K0"), {{"mm", QVariant()}});
  frm_ckzy* w = OpenCountCard();
  ASSERT_TRUE(w->PasswordMode());
  EXPECT_TRUE(w->Lab_mm->isVisibleTo(w));
  EXPECT_TRUE(w->Tex_mm->isVisibleTo(w));
  EXPECT_EQ(w->Tex_mm->echoMode(), QLineEdit::Password);

  // Enter in the swipe box only moves on to the password.
  Type(w->Tex_ckzy, QStringLiteral("K1"));
  PressEnter(w->Tex_ckzy);
  EXPECT_EQ(w->focusWidget(), w->Tex_mm);
  EXPECT_EQ(bills(), 0);

  EXPECT_TRUE(swipe(w, QStringLiteral("K1"), QStringLiteral("8")).isEmpty());
  EXPECT_EQ(boxTexts(), QStringList{"密码不正确"});
  EXPECT_EQ(w->Tex_mm->Text(), QStringLiteral("8"));
  EXPECT_EQ(bills(), 0);

  // An unknown card is refused before any password test.
  script.clear();
  EXPECT_TRUE(swipe(w, QStringLiteral("X9"), QStringLiteral("88")).isEmpty());
  EXPECT_EQ(boxTexts(), QStringList{kNoMember});

  script.clear();
  EXPECT_FALSE(swipe(w, QStringLiteral("13700000001"), QStringLiteral("88")).isEmpty());
  EXPECT_EQ(w->Tex_ckzy->Text(), QString());
  EXPECT_EQ(w->Tex_mm->Text(), QString());
  // A member without a password passes with an empty box.
  EXPECT_FALSE(swipe(w, QStringLiteral("K0"), QString()).isEmpty());
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(bills(), 2);
}

TEST_F(CountCardTest, TheSwipeMatchesACardFirstThenOneMobileNumber) {
  PutCountMember(QStringLiteral("13700000002"));                   // a card number ...
  PutCountMember(QStringLiteral("K2"), {{"sj", "13700000002"}});   // ... that is K2's mobile
  PutCountMember(QStringLiteral("K3"), {{"sj", "13600000000"}});
  PutCountMember(QStringLiteral("K4"), {{"sj", "13600000000"}});   // shares K3's mobile
  PutCountMember(QStringLiteral("13600000000"));                   // a card number that is both's mobile
  frm_ckzy* w = OpenCountCard();

  EXPECT_EQ(swipe(w, QStringLiteral("13700000001")).value(0), QStringLiteral("K1"));  // shown by card number
  EXPECT_EQ(swipe(w, QStringLiteral("13700000002")).value(0), QStringLiteral("13700000002"));
  EXPECT_EQ(Member(QStringLiteral("K2")).text(QStringLiteral("sycs")), QStringLiteral("5"));
  // The card wins over a mobile number several members share: it is not
  // asked for.
  EXPECT_EQ(swipe(w, QStringLiteral("13600000000")).mid(0, 6),
            (QStringList{"13600000000", "次卡13600000000", "洗车卡", "1", "13", "4"}));
  EXPECT_EQ(Member(QStringLiteral("K3")).text(QStringLiteral("sycs")), QStringLiteral("5"));
  EXPECT_EQ(Member(QStringLiteral("K4")).text(QStringLiteral("sycs")), QStringLiteral("5"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  for (const QString& s : {QString(), QStringLiteral("k1"), QStringLiteral("K1' or '1'='1")}) {
    script.clear();
    EXPECT_TRUE(swipe(w, s).isEmpty()) << s.toStdString();
    EXPECT_EQ(boxTexts(), QStringList{kNoMember}) << s.toStdString();
  }
  EXPECT_EQ(bills(), 3);
}

// A mobile number two members share was refused as no member at all, which
// sent the operator to add a member who exists. It names the shared number,
// takes no use of either card, and each card number still swipes.
TEST_F(CountCardTest, AMobileNumberOfSeveralMembersAsksForTheCardNumber) {
  PutCountMember(QStringLiteral("K3"), {{"sj", "13600000000"}});
  PutCountMember(QStringLiteral("K4"), {{"sj", "13600000000"}, {"sycs", 3}});
  frm_ckzy* w = OpenCountCard();

  EXPECT_TRUE(swipe(w, QStringLiteral("13600000000")).isEmpty());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("多位会员使用此手机号，请输入卡号"));
  EXPECT_EQ(script.boxes[0].title, QStringLiteral("提示"));
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(w->Tex_ckzy->Text(), QStringLiteral("13600000000"));
  EXPECT_EQ(bills(), 0);
  EXPECT_EQ(Texts(Member(QStringLiteral("K3")), {"sycs", "xfcs"}), (QStringList{"5", "12"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("K4")), {"sycs", "xfcs"}), (QStringList{"3", "12"}));

  // Each card by its number; K1 by its mobile number, which is its alone.
  script.clear();
  EXPECT_EQ(swipe(w, QStringLiteral("K3")).mid(0, 6), (QStringList{"K3", "次卡K3", "洗车卡", "1", "13", "4"}));
  EXPECT_EQ(swipe(w, QStringLiteral("K4")).mid(0, 6), (QStringList{"K4", "次卡K4", "洗车卡", "1", "13", "2"}));
  EXPECT_EQ(swipe(w, QStringLiteral("13700000001")).value(0), QStringLiteral("K1"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(Member(QStringLiteral("K3")), {"sycs", "xfcs"}), (QStringList{"4", "13"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("K4")), {"sycs", "xfcs"}), (QStringList{"2", "13"}));
  EXPECT_EQ(Member(QStringLiteral("K1")).text(QStringLiteral("sycs")), QStringLiteral("4"));
  EXPECT_EQ(bills(), 3);

  // A number of no member keeps its message.
  script.clear();
  EXPECT_TRUE(swipe(w, QStringLiteral("13600000009")).isEmpty());
  EXPECT_EQ(boxTexts(), QStringList{kNoMember});
}

TEST_F(CountCardTest, Refusals) {
  PutRow(QStringLiteral("tblev"), {{"jbbm", "12"}, {"jnmc", QStringLiteral("限次卡")}, {"dyxm", QStringLiteral("洗车")},
                                   {"mrxc", 2}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "13"}, {"jnmc", QStringLiteral("无项目卡")}, {"dyxm", ""}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "14"}, {"jnmc", QStringLiteral("无商品卡")}, {"dyxm", QStringLiteral("打蜡")}});
  PutCountMember(QStringLiteral("L1"), {{"biaozhi", "1"}});
  PutCountMember(QStringLiteral("D2"), {{"hyjb", QStringLiteral("限次卡")}});
  PutRow(QStringLiteral("tbhyxf"), {{"kh", "D2"}, {"blrq", "2026-12-12 08:00:00"}});
  PutRow(QStringLiteral("tbhyxf"), {{"kh", "D2"}, {"blrq", "2026-12-12 09:00:00"}});
  PutRow(QStringLiteral("tbhyxf"), {{"kh", "D2"}, {"blrq", "2026-12-11 09:00:00"}});
  PutCountMember(QStringLiteral("E1"), {{"jzrq", "2026-12-11"}});
  PutCountMember(QStringLiteral("I1"), {{"hyjb", QStringLiteral("无项目卡")}});
  PutCountMember(QStringLiteral("I2"), {{"hyjb", QStringLiteral("无商品卡")}});
  PutCountMember(QStringLiteral("I3"), {{"hyjb", QStringLiteral("无此级别")}});
  PutCountMember(QStringLiteral("Z1"), {{"sycs", 0}});
  PutCountMember(QStringLiteral("Z2"), {{"sycs", QVariant()}});
  frm_ckzy* w = OpenCountCard();
  const int before = bills();

  struct Case {
    const char* swipe;
    QStringList boxes;
  };
  const Case cases[] = {
      {"L1", {"此卡已经挂失"}},
      {"D2", {"此会员今日限制消费2次"}},
      {"E1", {"此卡已经到期，是否继续消费"}},  // answered No: nothing follows
      {"I1", {"此会员卡不包含划卡项目，请核实"}},
      {"I2", {"此会员卡不包含划卡项目，请核实"}},
      {"I3", {"此会员卡不包含划卡项目，请核实"}},
      {"Z1", {"剩余次数为0，请先充值"}},
      {"Z2", {"剩余次数为0，请先充值"}},
  };
  for (const Case& c : cases) {
    script.clear();
    script.boxAnswers = {plat::MsgResult::No};
    EXPECT_TRUE(swipe(w, QString::fromLatin1(c.swipe)).isEmpty()) << c.swipe;
    EXPECT_EQ(boxTexts(), c.boxes) << c.swipe;
    EXPECT_EQ(w->Tex_ckzy->Text(), QString::fromLatin1(c.swipe));
  }
  EXPECT_EQ(bills(), before);
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);

  // An expired card answered Yes is served.
  script.clear();
  EXPECT_EQ(swipe(w, QStringLiteral("E1")).value(0), QStringLiteral("E1"));
  EXPECT_EQ(boxTexts(), QStringList{"此卡已经到期，是否继续消费"});
}

// The day of the limit is the swipe's by the clock: the front-desk till,
// open since the day before, lent its day to the count, so a station open
// through the night refused a card for the uses of the day before.
TEST_F(CountCardTest, TheDailyLimitCountsTheBillsOfTheDayOfTheSwipeByCardNumber) {
  PutRow(QStringLiteral("tblev"), {{"jbbm", "12"}, {"jnmc", QStringLiteral("限次卡")}, {"dyxm", QStringLiteral("洗车")},
                                   {"mrxc", 2}});
  PutCountMember(QStringLiteral("D3"), {{"hyjb", QStringLiteral("限次卡")}, {"sj", "13500000003"}});
  PutRow(QStringLiteral("tbhyxf"), {{"kh", "D3"}, {"blrq", "2026-12-11 08:00:00"}});
  PutRow(QStringLiteral("tbhyxf"), {{"kh", "D3"}, {"blrq", "2026-12-11 21:00:00"}});
  OpenTill();  // opened on the 12th
  frm_ckzy* w = plat::Get<frm_ckzy>();
  w->Show();

  // The two bills of the 11th do not count on the 12th; two swipes reach
  // the limit.
  EXPECT_FALSE(swipe(w, QStringLiteral("13500000003")).isEmpty());
  EXPECT_FALSE(swipe(w, QStringLiteral("13500000003")).isEmpty());
  script.clear();
  EXPECT_TRUE(swipe(w, QStringLiteral("13500000003")).isEmpty());
  EXPECT_EQ(boxTexts(), QStringList{"此会员今日限制消费2次"});
  EXPECT_EQ(bills(), 4);

  // Past midnight, the till still open since the 12th: the 13th's swipe
  // counts the 13th.
  SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(0, 30)); });
  script.clear();
  EXPECT_FALSE(swipe(w, QStringLiteral("13500000003")).isEmpty());
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(bills(), 5);
}

TEST_F(CountCardTest, UnlimitedLevelsKeepTheirUsesAndOddValues) {
  PutCountMember(QStringLiteral("U1"), {{"hyjb", QStringLiteral("不限卡")}, {"sycs", 0}, {"jzrq", QVariant()}});
  PutCountMember(QStringLiteral("H1"), {{"sycs", 0.5}, {"jf", QVariant()}, {"xfcs", QVariant()}});
  conn().execute(QStringLiteral("update tbcssz set ckskjf = null"));
  conn().execute(QStringLiteral("update tbspmc set splb = null where spmc = '洗车'"));
  frm_ckzy* w = OpenCountCard();

  EXPECT_EQ(swipe(w, QStringLiteral("U1")), (QStringList{"U1", "次卡U1", "不限卡", "1", "13", "0", "", "10", "50", ""}));
  EXPECT_EQ(Texts(Member(QStringLiteral("U1")), {"sycs", "xfcs", "jf"}), (QStringList{"0", "13", "10"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select bcjf from tbjfmx")).text(QStringLiteral("bcjf")), QStringLiteral("0"));
  EXPECT_TRUE(conn().queryOne(QStringLiteral("select xmlb from tbxmxsmx")).isNull(QStringLiteral("xmlb")));

  // Uses above 0 but below 1 pass; Null points and count read as 0.
  EXPECT_EQ(swipe(w, QStringLiteral("H1")).mid(4, 4), (QStringList{"1", "-0.5", "", "0"}));
  EXPECT_EQ(Texts(Member(QStringLiteral("H1")), {"sycs", "xfcs", "jf"}), (QStringList{"-0.5", "1", "0"}));
}

TEST_F(CountCardTest, AFailedPostingLeavesNothing) {
  frm_ckzy* w = OpenCountCard();
  conn().execute(QStringLiteral("drop table tbjfmx"));
  EXPECT_TRUE(swipe(w, QStringLiteral("K1")).isEmpty());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(script.boxes[0].text.startsWith(QStringLiteral("划卡失败："))) << script.boxes[0].text.toStdString();
  EXPECT_EQ(bills(), 0);
  EXPECT_EQ(Texts(Member(QStringLiteral("K1")), {"xfcs", "jf", "sycs"}), (QStringList{"12", "10", "5"}));
  EXPECT_EQ(w->Tex_ckzy->Text(), QStringLiteral("K1"));
}

TEST_F(CountCardTest, TheBoxPrintsAsTheSwitchSaysAndEndsOnlyThroughOk) {
  conn().execute(QStringLiteral("update tbcssz set ckskdy = 0"));
  frm_ckzy* w = OpenCountCard();
  EXPECT_FALSE(swipe(w, QStringLiteral("K1")).isEmpty());
  EXPECT_EQ(recorder->endedJobs(), 0);
  EXPECT_TRUE(script.boxes.empty());

  conn().execute(QStringLiteral("update tbcssz set ckskdy = 1, ckskdysl = 2, dyfs = '提示打印'"));
  script.boxAnswers = {plat::MsgResult::Yes};
  EXPECT_FALSE(swipe(w, QStringLiteral("K1")).isEmpty());
  EXPECT_EQ(boxTexts(), QStringList{"是否打印?"});
  EXPECT_EQ(recorder->endedJobs(), 2);

  // Left open (no handler), the box refuses to close.
  Type(w->Tex_ckzy, QStringLiteral("K1"));
  PressEnter(w->Tex_ckzy);
  auto* box = plat::Find<frm_xxts>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->close());
  EXPECT_NE(plat::Find<frm_xxts>(), nullptr);
  // Enter on its 确定 ends it and readies the window.
  script.boxAnswers = {plat::MsgResult::No};
  PressEnter(box->Com_qd);
  Pump();
  EXPECT_EQ(plat::Find<frm_xxts>(), nullptr);
  EXPECT_EQ(w->Tex_ckzy->Text(), QString());
}

}  // namespace
