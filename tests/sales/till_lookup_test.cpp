// The till's member lookup by card and mobile number: refusals, the
// warnings in their order, expiry, the daily visit limit, what the customer
// boxes take, the photo, and the rights and windows behind its buttons.
#include <QDir>
#include <QImage>

#include "frame/frm_main.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "read_faults.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_xzsp.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

const QString kNoMember = QStringLiteral("无此会员,请核实");

void PutMember(const QString& kh, const QVariantMap& extra = {}) {
  QVariantMap m{{"kh", kh},   {"xm", QStringLiteral("会员") + kh}, {"hyjb", QStringLiteral("金卡")}, {"zk", 90},
                {"ye", 100},  {"jf", 0},   {"sycs", 0}};
  for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
  PutRow(QStringLiteral("tbhuiyuan"), m);
}

void PutBill(const QString& kh, const QString& blrq) {
  PutRow(QStringLiteral("tbhyxf"), {{"kh", kh}, {"blrq", blrq}, {"czy", "x"}});
}

class TillLookupTest : public TillTest {};

TEST_F(TillLookupTest, WarningsComeInOrderThenTheExpiryQuestion) {
  PutMember(QStringLiteral("B001"), {{"ye", 49.5}, {"qk", 5}, {"xfqk", 3.5}, {"jzrq", "2026-12-11"}, {"bz", "老客户"}});
  frm_qiantai* t = OpenTill();

  script.boxAnswers = {plat::MsgResult::Ok, plat::MsgResult::Ok, plat::MsgResult::Ok, plat::MsgResult::No};
  CardEnter(t, QStringLiteral("B001"));
  EXPECT_EQ(boxTexts(), (QStringList{"此会员余额不足50元", "此会员办卡时有欠费5元", "此会员消费时有欠费3.5元",
                                     "此卡已经到期，是否继续消费"}));
  EXPECT_EQ(script.boxes[0].title, QStringLiteral("余额"));
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(script.boxes[1].title, QStringLiteral("提示"));
  EXPECT_EQ(script.boxes[3].buttons, plat::MsgButtons::YesNo);
  // No: nothing filled, the typed number stays.
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
  EXPECT_EQ(t->Tex_kh->Text(), QStringLiteral("B001"));

  script.clear();
  CardEnter(t, QStringLiteral("B001"));  // Yes this time
  EXPECT_EQ(script.boxes.size(), 4u);
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("B001"));
  EXPECT_EQ(t->Tex_kh->Text(), QString());
  EXPECT_EQ(t->Tex_bz->Text(), QStringLiteral("老客户"));
  EXPECT_EQ(t->Tex_ye->Text(), QStringLiteral("49.5"));
}

TEST_F(TillLookupTest, BalanceAtTheThresholdAndCardsExpiringTodayPassQuietly) {
  PutMember(QStringLiteral("B002"), {{"ye", 50}, {"jzrq", "2026-12-12"}, {"qk", 0}});
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("B002"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("B002"));
}

TEST_F(TillLookupTest, RefusalsLeaveTheMemberOnTheTill) {
  PutMember(QStringLiteral("L001"), {{"biaozhi", "1"}, {"ye", 1}});
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("A001"));
  ASSERT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));

  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"A001 ", "无此会员,请核实"},  // typed with a trailing blank
      {"X999", "无此会员,请核实"},
      {"L001", "此卡已经挂失"},      // lost, and its low balance is not mentioned
      {"a001", "无此会员,请核实"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script.clear();
    CardEnter(t, QString::fromUtf8(c.typed));
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
    EXPECT_EQ(t->Tex_kh->Text(), QString::fromUtf8(c.typed));
  }
}

// A lookup whose read fails (a disk error) leaves no member on the till: the
// member shown before, A001 with a 机油 in the cart, is forgotten, and 结算
// (A001's password typed) charges no card but books the cart as a walk-in
// sale. By card or mobile number, the member's read or a read after it.
TEST_F(TillLookupTest, ALookupWhoseReadFailsLeavesNoMemberToCharge) {
  PutMember(QStringLiteral("A002"), {{"sj", "13900000002"}});
  ReadFaults disk;
  frm_qiantai* t = OpenTill();
  const struct {
    const char* name;
    bool byMobile;
    const char* failing;  // a fragment of the statement whose read fails
  } cases[] = {
      {"the member by card", false, "from tbhuiyuan where kh"},
      {"the member by mobile number", true, "from tbhuiyuan where sj"},
      {"the balance threshold after the member", false, "select yetx from tbcssz"},
      {"the level after the member, by mobile number", true, "from tblev"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activate(t);
    t->ClearTill();
    Type(t->Tex_kh, QStringLiteral("A001"));
    PressEnter(t->Tex_kh);
    ASSERT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
    GoodsEnter(t, QStringLiteral("101"));
    script.boxes.clear();
    plat::TextBox* key = c.byMobile ? t->Tex_sj : t->Tex_kh;
    Type(key, c.byMobile ? QStringLiteral("13900000002") : QStringLiteral("A002"));
    disk.failStatementsWith(QString::fromLatin1(c.failing));
    PressEnter(key);
    disk.failStatementsWith(QString());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("磁盘读写错误（disk I/O error）")});
    EXPECT_EQ((QStringList{t->Tex_xkh->Text(), t->Tex_xm->Text(), t->Tex_hyjb->Text(), t->Tex_ye->Text()}),
              QStringList(4, QString()));
    EXPECT_FALSE(t->MemberCard().has_value());

    script.boxes.clear();
    Checkout(t, [](frm_js* js) {
      Type(js->Tex_mm, QStringLiteral("123"));
      Click(js->Com_qd);
    });
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(Count(QStringLiteral("tbhyxf")), 0);
    EXPECT_EQ(Texts(Member(QStringLiteral("A001")), {"ye", "jf"}), (QStringList{"200", "10"}));
  }
  EXPECT_EQ(Count(QStringLiteral("tbskxf")), 4);
}

TEST_F(TillLookupTest, DailyLimitCountsTheDaysBillsOfTheCard) {
  frm_qiantai* t = OpenTill();  // 金卡 allows 2 bills a day
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-11 23:59:59"));
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-12 08:00:00"));
  PutBill(QStringLiteral("A002"), QStringLiteral("2026-12-12 08:00:00"));
  CardEnter(t, QStringLiteral("A001"));
  EXPECT_TRUE(script.boxes.empty());

  t->ClearTill();
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-12 09:00:00"));
  CardEnter(t, QStringLiteral("A001"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此会员今日限制消费2次")});
  EXPECT_EQ(t->Tex_xkh->Text(), QString());

  // Above the limit stays refused.
  script.clear();
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-12 09:30:00"));
  CardEnter(t, QStringLiteral("A001"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此会员今日限制消费2次")});

  // The day is the lookup's by the clock, not the day the till was opened:
  // past midnight the till still open counts the new day's bills (one
  // stamped at midnight among them), and the day before's no longer refuse.
  script.clear();
  SetClock([] { return QDateTime(QDate(2026, 12, 13), QTime(0, 30)); });
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-13 00:00:00"));
  Activate(t->Tex_kh);
  Type(t->Tex_kh, QStringLiteral("A001"));
  PressEnter(t->Tex_kh);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
  t->ClearTill();
  PutBill(QStringLiteral("A001"), QStringLiteral("2026-12-13 00:10:00"));
  Type(t->Tex_kh, QStringLiteral("A001"));
  PressEnter(t->Tex_kh);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此会员今日限制消费2次")});
  EXPECT_EQ(t->Tex_xkh->Text(), QString());

  // A level without its row sets no limit.
  script.clear();
  conn().execute(QStringLiteral("update tbhuiyuan set hyjb = '旧级别' where kh = 'A001'"));
  CardEnter(t, QStringLiteral("A001"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(t->Tex_hyjb->Text(), QStringLiteral("旧级别"));
}

TEST_F(TillLookupTest, MobileLookup) {
  PutMember(QStringLiteral("M001"), {{"sj", "13900000001"}});
  PutMember(QStringLiteral("M002"), {{"sj", "13900000002"}});
  PutMember(QStringLiteral("M003"), {{"sj", "13900000002"}});
  frm_qiantai* t = OpenTill();

  testenv::PressEnter(t->Tex_sj);
  EXPECT_EQ(boxTexts(), QStringList{kNoMember});

  script.clear();
  t->Tex_sj->setText(QStringLiteral("13900000002"));  // shared by two cards
  PressEnter(t->Tex_sj);
  EXPECT_EQ(boxTexts(), QStringList{kNoMember});
  EXPECT_EQ(t->Tex_sj->Text(), QStringLiteral("13900000002"));

  script.clear();
  t->Tex_kh->setText(QStringLiteral("typed"));
  t->Tex_sj->setText(QStringLiteral("13900000001"));
  PressEnter(t->Tex_sj);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("M001"));
  EXPECT_EQ(t->Tex_sj->Text(), QString());
  EXPECT_EQ(t->Tex_kh->Text(), QString());
}

TEST_F(TillLookupTest, EveryCustomerBoxTakesTheNewMembersValue) {
  PutMember(QStringLiteral("C001"), {{"bz", "有备注"}, {"cph", "粤A1"}, {"bxcs", 1}, {"xfze", 12}});
  PutMember(QStringLiteral("C002"), {{"cph", ""}});  // bz, xfze, jzrq Null
  frm_qiantai* t = OpenTill();
  CardEnter(t, QStringLiteral("A001"));
  CardEnter(t, QStringLiteral("C001"));
  EXPECT_EQ(t->Check1->Value(), 1);
  EXPECT_EQ(t->Tex_cph->Text(), QStringLiteral("粤A1"));
  CardEnter(t, QStringLiteral("C002"));
  EXPECT_EQ(t->Check1->Value(), 0);
  EXPECT_EQ(t->Tex_bz->Text(), QString());
  EXPECT_EQ(t->Tex_cph->Text(), QString());
  EXPECT_EQ(t->Tex_xfze->Text(), QString());
  EXPECT_EQ(t->Tex_yxqz->Text(), QString());  // A001's expiry is gone
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(TillLookupTest, PhotoOnlyFromAPlainFileName) {
  QDir(folder()).mkpath(QStringLiteral("photo"));
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(ProgramPath(QStringLiteral("photo/P001.BMP")), "BMP"));
  PutMember(QStringLiteral("P001"), {{"photo", 1}});
  PutMember(QStringLiteral("P002"), {{"photo", 1}, {"bz", "无照片"}});
  PutMember(QStringLiteral("../P001"), {{"photo", 1}});
  frm_qiantai* t = OpenTill();

  CardEnter(t, QStringLiteral("P001"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_TRUE(t->Image1->HasPicture());

  CardEnter(t, QStringLiteral("P002"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("未找到会员照片")});
  EXPECT_EQ(t->Tex_bz->Text(), QStringLiteral("无照片"));
  EXPECT_TRUE(t->Image1->HasPicture());  // the earlier photo stays

  script.clear();
  CardEnter(t, QStringLiteral("../P001"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("未找到会员照片")});

  CardEnter(t, QStringLiteral("A001"));  // no photo flag
  EXPECT_FALSE(t->Image1->HasPicture());

  for (const char* name : {"A/1", "A\\1", "..", "C:x"}) EXPECT_FALSE(frm_qiantai::IsPlainFileName(QString::fromUtf8(name)));
  EXPECT_TRUE(frm_qiantai::IsPlainFileName(QStringLiteral("TC0001")));
}

// A stand-in for a window of another part of the program.
class OtherWindow : public plat::Form {
public:
  explicit OtherWindow(const QString& name) : plat::Form(name) {}
};

void ProvideWindow(const QString& name) {
  if (plat::forms::hasFactory(name)) return;
  plat::forms::registerFactory(name, [name] {
    auto* f = new OtherWindow(name);
    plat::forms::registerInstance(QStringLiteral("stand-in:") + name, f);
    f->Load();
    return static_cast<plat::Form*>(f);
  });
}

TEST_F(TillLookupTest, ButtonsFollowRightsAndTheWindowsOfThisBuild) {
  for (const char* w : {"frm_chongzhi", "frm_hyxfmx", "frm_skxfmx"}) ProvideWindow(QString::fromLatin1(w));
  std::vector<bool> granted(50, true);
  granted[6] = false;
  frm_qiantai* t = OpenTill(ComposeRightsList(granted));
  EXPECT_FALSE(t->Com_cz->isEnabled());
  EXPECT_TRUE(t->Com_hyxfjl->isEnabled());
  EXPECT_TRUE(t->Com_skxf->isEnabled());
  Click(t->Com_hyxfjl);
  EXPECT_NE(plat::forms::find(QStringLiteral("frm_hyxfmx")), nullptr);
  t->Unload();
  Pump();

  granted[6] = true;
  granted[27] = false;
  granted[28] = false;
  conn().execute(QStringLiteral("update tbopera set qx = ?"), {ComposeRightsList(granted)});
  LoadOperatorRights();
  t = plat::Get<frm_qiantai>();
  EXPECT_TRUE(t->Com_cz->isEnabled());
  EXPECT_FALSE(t->Com_hyxfjl->isEnabled());
  EXPECT_FALSE(t->Com_skxf->isEnabled());
  // The count-card and timed windows open only once this build has them.
  EXPECT_EQ(t->Com_ckzy->isEnabled(), plat::forms::hasFactory(QStringLiteral("frm_ckzy")));
  EXPECT_EQ(t->Command1->isEnabled(), plat::forms::hasFactory(QStringLiteral("frm_jsxf")));
  EXPECT_TRUE(t->Com_ckzy->isVisibleTo(t));
  EXPECT_TRUE(t->Command1->isVisibleTo(t));
}

TEST_F(TillLookupTest, FocusEndsInTheGoodsBoxAndComesBackToTheCardBox) {
  frm_qiantai* t = OpenTill();
  EXPECT_TRUE(t->Tex_kh->hasFocus());

  // Every Enter in the card box ends in the goods box: refused, found, and
  // an expired card answered No.
  conn().execute(QStringLiteral("update tbhuiyuan set jzrq = '2026-12-01' where kh = 'A001'"));
  struct Case {
    const char* typed;
    plat::MsgResult answer;
  };
  for (const Case& c : {Case{"X999", plat::MsgResult::Ok}, Case{"A001", plat::MsgResult::No},
                        Case{"A001", plat::MsgResult::Yes}}) {
    SCOPED_TRACE(c.typed);
    script.clear();
    script.boxAnswers = {c.answer};
    t->Tex_kh->setFocus();
    CardEnter(t, QString::fromLatin1(c.typed));
    EXPECT_EQ(script.boxes.size(), 1u);
    EXPECT_TRUE(t->Tex_kstj->hasFocus());
  }
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));

  // An empty mobile box is refused and the focus stays.
  script.clear();
  t->Tex_sj->setFocus();
  PressEnter(t->Tex_sj);
  EXPECT_EQ(boxTexts(), QStringList{kNoMember});
  EXPECT_TRUE(t->Tex_sj->hasFocus());

  // Tab from the goods box runs along its row, then the buttons below.
  QStringList tabs;
  for (QWidget* w = t->Tex_kstj->nextInFocusChain(); w && w != t->Command2; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabs << w->objectName();
  EXPECT_EQ(tabs, (QStringList{"Com_tjsp", "Com_scsp", "Com_shcd", "Com_js", "Com_tjhy", "Com_cz", "Com_hyxfjl",
                               "Com_skxf", "Com_ckzy", "Command1"}));

  // Back from another window, the till puts the focus in the card box.
  Click(t->Com_tjsp);
  ASSERT_NE(plat::Find<frm_xzsp>(), nullptr);
  Click(plat::Find<frm_xzsp>()->Command1);
  Pump();
  t->Show();
  EXPECT_EQ(t->focusWidget(), t->Tex_kh);
}

TEST_F(TillLookupTest, AddMemberOpensCardIssueModal) {
  frm_qiantai* t = OpenTill();
  script.modalHandlers.push_back({QStringLiteral("frm_tjhy"), [](plat::Form* f) { f->Unload(); }});
  Click(t->Com_tjhy);
  EXPECT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_tjhy")});
}

TEST_F(TillLookupTest, TheTillNeedsRightZero) {
  std::vector<bool> granted(50, true);
  granted[0] = false;
  AddOperator(QStringLiteral("李四"), QString(), ComposeRightsList(granted));
  ASSERT_NE(SignIn(QStringLiteral("李四"), QString()), nullptr);
  EXPECT_FALSE(OpenWindowByName(QStringLiteral("frm_qiantai")));
  EXPECT_EQ(lastBox().text, QStringLiteral("您无此权限"));
  EXPECT_EQ(plat::Find<frm_qiantai>(), nullptr);
}

TEST_F(TillLookupTest, DayRangeIsTheDayTheTillWasOpened) {
  frm_qiantai* t = OpenTill();
  EXPECT_EQ(t->DTPicker1->ValueText(), QStringLiteral("2026-12-12 00:00:00"));
  EXPECT_EQ(t->DTPicker2->ValueText(), QStringLiteral("2026-12-13 00:00:00"));
  EXPECT_FALSE(t->DTPicker1->isVisibleTo(t));
}

}  // namespace
