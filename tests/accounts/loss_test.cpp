// Reporting a card lost and cancelling the loss: the card-and-password
// lookup with its refusals, the change with the card tested again at the
// button, and the journal row and flag it writes.
#include "accounts/frm_guashi.h"
#include "accounts_fixture.h"

using namespace accountstest;

namespace {

class LossTest : public AccountsTest {
protected:
  // Signs in before each opening, so every loop pass can reopen a window that an earlier success
  // closed. It returns whatever window is found under that name, which is nullptr if nothing
  // opened.
  LossWindow* OpenLoss(const QString& name) {
    SignInAs();
    EXPECT_TRUE(OpenWindowByName(name));
    return static_cast<LossWindow*>(plat::forms::find(name));
  }
  // Drives the two-step lookup. Enter in the card box must move the focus to the password box, and
  // Enter there looks the card up with that password, then either fills the holder boxes or shows
  // one refusal.
  static void LookUp(LossWindow* w, const QString& kh, const QString& mm) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
    EXPECT_TRUE(w->Tex_mm->hasFocus());
    Type(w->Tex_mm, mm);
    PressEnter(w->Tex_mm);
  }
  // Every row of tbgjmx, the journal both windows append to. Tests take back() as the newest row
  // and size() as the count of changes written.
  static db::Rows Journal() { return DbConnection().query(QStringLiteral("select * from tbgjmx")); }
  // The loss flag of card 6001 as text. It is empty until a change is written, which later tests
  // rely on when they expect QString() after a refusal or failure.
  QString Flag() const { return Member(QStringLiteral("6001")).text(QStringLiteral("biaozhi")); }
};

TEST_F(LossTest, ALossThenItsCancelMoveTheFlagAndWriteTheJournal) {
  struct Step {
    const char* window;
    const char* button;
    const char* kind;
    const char* flag;
  };
  // Loss first, then cancel, on the same card, so the second step moves the flag from 1 back to 0
  // and appends a second journal row.
  for (const Step& s : {Step{"frm_guashi", "Com_gs", "挂失", "1"}, Step{"frm_jiegua", "Com_jg", "解挂", "0"}}) {
    LossWindow* w = OpenLoss(QString::fromLatin1(s.window));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QString::fromUtf8(s.kind));
    EXPECT_EQ(w->actionButton->objectName(), QString::fromLatin1(s.button));
    EXPECT_EQ(w->Tex_mm->echoMode(), QLineEdit::Password);  // both windows mask it
    // The date box shows the fixture's current time, and the same text is expected in the
    // journal's blrq column.
    EXPECT_EQ(w->Tex_rq->Text(), QStringLiteral("2026-12-12 10:00:00"));
    EXPECT_FALSE(w->Tex_xm->isEnabled());
    LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    EXPECT_EQ(w->Tex_sj->Text(), QStringLiteral("13800000001"));
    EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("80"));
    // The staff member picked here is the one stored in jbr.
    PickEntry(w->Combo1, QStringLiteral("员工甲"));
    Click(w->actionButton);
    Pump();
    // The success message is the window's own action name followed by the same suffix, so each
    // window reports what it did.
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(s.kind) + QStringLiteral("成功")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
    // A successful change closes the window; the next pass opens a fresh one.
    EXPECT_EQ(plat::forms::find(QString::fromLatin1(s.window)), nullptr);
    EXPECT_EQ(Flag(), QString::fromLatin1(s.flag));
    const db::Row j = Journal().back();
    const std::vector<std::pair<const char*, QString>> row = {
        {"kh", "6001"}, {"xm", "会员乙"}, {"blrq", "2026-12-12 10:00:00"},
        {"jbr", "员工甲"}, {"lb", QString::fromUtf8(s.kind)}, {"czy", kOperator}};
    for (const auto& [col, value] : row) EXPECT_EQ(j.text(col), value) << col;
    // Cleared so the next pass's boxTexts() holds only that pass's messages.
    script.boxes.clear();
  }
  EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(LossTest, LookupRefusals) {
  // NP is stored with no password and EP with an empty one. The cases below show that a missing
  // password refuses even an empty typed one, while an empty stored password accepts it.
  PutMemberRow({{"kh", "NP"}, {"xm", "无密码"}, {"hyjb", "银卡"}, {"zk", 100.0}});
  PutMemberRow({{"kh", "EP"}, {"xm", "空密码"}, {"hyjb", "银卡"}, {"zk", 100.0}, {"mm", ""}});
  PutMemberRow({{"kh", "LOST"}, {"xm", "已挂失"}, {"hyjb", "银卡"}, {"zk", 100.0}, {"mm", "1"}, {"biaozhi", "1"}});
  PutMemberRow({{"kh", "FOUND"}, {"xm", "已解挂"}, {"hyjb", "银卡"}, {"zk", 100.0}, {"mm", "1"}, {"biaozhi", "0"}});
  struct Case {
    const char* window;
    const char* kh;
    const char* mm;
    const char* message;  // "" = accepted
  };
  // The leading space in " 6001" is not trimmed, and "ABC" fails against "abc". The loss window
  // refuses a flag of 1, and the cancel window refuses a stored 0 but accepts 6001, whose flag is
  // still empty.
  const std::vector<Case> cases = {
      {"frm_guashi", "NOBODY", "abc", "无此卡号"},     {"frm_guashi", " 6001", "abc", "无此卡号"},
      {"frm_guashi", "6001", "ABC", "密码不正确"},     {"frm_guashi", "NP", "", "密码不正确"},
      {"frm_guashi", "EP", "", ""},                    {"frm_guashi", "LOST", "1", "此卡已经挂失"},
      {"frm_guashi", "FOUND", "1", ""},                {"frm_jiegua", "FOUND", "1", "此卡已经解挂"},
      {"frm_jiegua", "LOST", "1", ""},                 {"frm_jiegua", "6001", "abc", ""},
  };
  for (const Case& c : cases) {
    LossWindow* w = OpenLoss(QString::fromLatin1(c.window));
    // A good lookup comes first, so a refusal has to visibly clear the holder shown before.
    LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
    ASSERT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    script.boxes.clear();
    LookUp(w, QString::fromUtf8(c.kh), QString::fromUtf8(c.mm));
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(boxTexts(), message.isEmpty() ? QStringList() : QStringList{message}) << c.window << " " << c.kh;
    // A refusal shows nothing of the card looked up before.
    if (!message.isEmpty()) {
      EXPECT_EQ(w->Tex_xm->Text(), QString()) << c.kh;
      EXPECT_EQ(w->Tex_ye->Text(), QString()) << c.kh;
      script.boxes.clear();
      Click(w->actionButton);
      // After a refusal the button stops at the empty name, so no change can be made on the card
      // looked up earlier.
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("姓名不能为空")}) << c.kh;
    } else {
      EXPECT_NE(w->Tex_xm->Text(), QString()) << c.kh;
    }
    // Unloaded so that the next case opens a fresh window with no earlier lookup.
    w->Unload();
    Pump();
  }
  EXPECT_TRUE(Journal().empty());
}

TEST_F(LossTest, TheButtonTestsTheCardAgain) {
  LossWindow* w = OpenLoss(QStringLiteral("frm_guashi"));
  // With nothing typed, the empty-card check is the first refusal.
  Click(w->actionButton);
  EXPECT_EQ(lastBox().text, QStringLiteral("卡号不能为空"));
  // The holder shown goes with any change of the card or the password.
  LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
  Type(w->Tex_kh, QStringLiteral("6002"));
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
  Type(w->Tex_mm, QStringLiteral("abcd"));
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  script.boxes.clear();
  Click(w->actionButton);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("姓名不能为空")});

  // Changes made elsewhere between the lookup and the button.
  const std::vector<std::tuple<QString, QString, QString>> meanwhile = {
      {"update tbhuiyuan set biaozhi = '1' where kh = '6001'", "此卡已经挂失",
       "update tbhuiyuan set biaozhi = null where kh = '6001'"},
      {"update tbhuiyuan set mm = 'new' where kh = '6001'", "密码不正确",
       "update tbhuiyuan set mm = 'abc' where kh = '6001'"},
      {"update tbhuiyuan set kh = 'x' where kh = '6001'", "此卡号已不是查询到的会员,请重新查询",
       "update tbhuiyuan set kh = '6001' where kh = 'x'"},
  };
  // Each change is made after the lookup and before the click. The button reads the row again and
  // names the flag, the password or the moved card, leaves the window open, and the undo restores
  // 6001 for the next pass.
  for (const auto& [change, message, undo] : meanwhile) {
    LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
    ASSERT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    DbConnection().execute(change);
    script.boxes.clear();
    Click(w->actionButton);
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    ASSERT_EQ(plat::forms::find(QStringLiteral("frm_guashi")), w);
    DbConnection().execute(undo);
  }
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(Flag(), QString());

  // A staff name typed that the list lacks is stored as typed.
  LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
  // Text typed into the staff box rather than picked from its list.
  Type(w->Combo1, QStringLiteral("Temp Help"));
  Click(w->actionButton);
  // The first journal row, since every earlier click was refused.
  EXPECT_EQ(Journal().at(0).text(QStringLiteral("jbr")), QStringLiteral("Temp Help"));
  EXPECT_EQ(Flag(), QStringLiteral("1"));
}

TEST_F(LossTest, AFailureMidwayLeavesTheFlagAndTheWindow) {
  // The trigger makes any update of biaozhi fail.
  DbConnection().execute(QStringLiteral(
      "create trigger no_flag before update of biaozhi on tbhuiyuan begin select raise(abort, 'disk full'); end"));
  LossWindow* w = OpenLoss(QStringLiteral("frm_guashi"));
  LookUp(w, QStringLiteral("6001"), QStringLiteral("abc"));
  script.boxes.clear();
  Click(w->actionButton);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  // The save-failure prefix is followed by the database's error text.
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("保存失败：")));
  EXPECT_EQ(plat::forms::find(QStringLiteral("frm_guashi")), w);
  EXPECT_TRUE(Journal().empty());
  // The journal is empty even though only the flag update fails, so the journal row is either
  // undone with it or never written.
  EXPECT_EQ(Flag(), QString());
}

}  // namespace
