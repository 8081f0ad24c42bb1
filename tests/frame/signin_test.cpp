// Start-up, first-run administrator, sign-in and the rights test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "frame/db/database.h"
#include "frame/frmFlesh.h"
#include "frame/frm_denglu.h"
#include "frame/frm_main.h"
#include "frame/frm_szgly.h"
#include "frame/passwords.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "frame/startup.h"
#include "testenv.h"

using namespace testenv;

namespace {
const QString kWrong = QStringLiteral("密码不正确，请重新输入");
}

// Shares the ProgramTest fixture with StartUpTest; the tests reach the database through conn() and
// read the recorded message boxes through script and lastBox().
class SignInTest : public ProgramTest {};

// With no operator rows the combo lists nothing, and the enter button must show an exclamation
// prompt and never create the main window.
TEST_F(SignInTest, EmptyOperatorTableListsNobodyAndRefuses) {
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  EXPECT_EQ(w->Comb_czy->ListCount(), 0);
  Click(w->Com_jrxt);
  EXPECT_EQ(lastBox().text, QStringLiteral("操作员不能为空"));
  EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_main>(), nullptr);
}

// Signing in after typing only the first operator's password proves the preselected entry is the
// one actually used, not just the one displayed.
TEST_F(SignInTest, OperatorsListedInTheOrderAddedFirstOneChosen) {
  // 张三 sorts before 系统管理员 by name; the list keeps the order added.
  AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
  AddOperator(QStringLiteral("张三"), QStringLiteral("b"));
  AddOperator(QStringLiteral("李四"), QStringLiteral("c"));
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  QStringList listed;
  // Reads the entries back by index up to ListCount, so the comparison sees exactly what the list
  // holds and in which order.
  for (int i = 0; i < w->Comb_czy->ListCount(); ++i) listed << w->Comb_czy->List(i);
  EXPECT_EQ(listed, QStringList({QStringLiteral("系统管理员"), QStringLiteral("张三"), QStringLiteral("李四")}));
  EXPECT_EQ(w->Comb_czy->Text(), QStringLiteral("系统管理员"));
  Type(w->Tex_mima, QStringLiteral("a"));
  Click(w->Com_jrxt);
  Pump();
  ASSERT_NE(plat::Find<frm_main>(), nullptr);
  EXPECT_EQ(CurrentOperator(), QStringLiteral("系统管理员"));
}

TEST_F(SignInTest, WrongPasswordsRefusedThenCorrectOneSignsIn) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("Secret"));
  // The second operator is there only to make the list hold two entries, so picking by name is a
  // real choice.
  AddOperator(QStringLiteral("李四"), QStringLiteral(""));
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  ASSERT_EQ(w->Comb_czy->ListCount(), 2);
  EXPECT_EQ(w->Comb_czy->ListIndex(), 0);
  // Picks through findText rather than a fixed index, so the test does not depend on where that
  // name sits in the list.
  w->Comb_czy->Pick(w->Comb_czy->findText(QStringLiteral("张三")));
  // Ten tries alternate the all-lowercase and all-uppercase forms. Case variants of the stored
  // password are refused every time, and repeated refusals do not block the correct password
  // afterwards. The last try is i = 9, which is odd, so it typed the lowercase form that the box
  // is expected to keep.
  for (int i = 0; i < 10; ++i) {
    Type(w->Tex_mima, i % 2 ? QStringLiteral("secret") : QStringLiteral("SECRET"));
    Click(w->Com_jrxt);
    ASSERT_EQ(lastBox().text, kWrong);
  }
  EXPECT_EQ(w->Tex_mima->Text(), QStringLiteral("secret"));  // kept after a refusal
  EXPECT_EQ(plat::Find<frm_main>(), nullptr);
  Type(w->Tex_mima, QStringLiteral("Secret"));
  Click(w->Com_jrxt);
  Pump();
  auto* m = plat::Find<frm_main>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Lab_czy->Caption(), QStringLiteral("张三"));
  EXPECT_EQ(CurrentOperator(), QStringLiteral("张三"));
  EXPECT_EQ(plat::Find<frm_denglu>(), nullptr);  // the sign-in window is gone
  // The row written by AddOperator grants both ends of the 50-position rights list, positions 0
  // and 49.
  EXPECT_TRUE(HasRight(0));
  EXPECT_TRUE(HasRight(49));
}

// A password typed for one operator is emptied when another is chosen. An operator whose stored
// password is empty then signs in with the empty box.
TEST_F(SignInTest, EmptyStoredPasswordAndChoosingAnotherOperatorClearsTheBox) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  AddOperator(QStringLiteral("李四"), QStringLiteral(""));
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  Type(w->Tex_mima, QStringLiteral("abc"));
  w->Comb_czy->Pick(w->Comb_czy->findText(QStringLiteral("李四")));
  EXPECT_EQ(w->Tex_mima->Text(), QString());
  Click(w->Com_jrxt);
  Pump();
  ASSERT_NE(plat::Find<frm_main>(), nullptr);
  EXPECT_EQ(plat::Find<frm_main>()->Lab_czy->Caption(), QStringLiteral("李四"));
}

// The apostrophe in the password also checks text that a quoted SQL literal would have to escape.
TEST_F(SignInTest, PasswordsAreStoredHashedAndNullMatchesNothing) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("it's"));
  const db::Row r = conn().queryOne(QStringLiteral("select mima from tbopera where caozuoyuan = ?"),
                                    {QStringLiteral("张三")});
  EXPECT_FALSE(r.text(QStringLiteral("mima")).contains(QStringLiteral("it's")));
  // The stored value verifies against the typed password. The middle argument is true only for the
  // null stored value. A stored text equal to the typed password is refused, so a row holding a
  // plain password cannot be signed into.
  EXPECT_TRUE(VerifyPassword(r.text(QStringLiteral("mima")), false, QStringLiteral("it's")));
  EXPECT_FALSE(VerifyPassword(QString(), true, QString()));
  EXPECT_FALSE(VerifyPassword(QStringLiteral("plain"), false, QStringLiteral("plain")));

  // Written by hand with a NULL mima. Unlike the empty stored password above, NULL must refuse
  // even an empty password, with the normal refusal text.
  conn().execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (?, NULL, '')"),
                 {QStringLiteral("王五")});
  EXPECT_EQ(SignIn(QStringLiteral("王五"), QString()), nullptr);
  EXPECT_EQ(lastBox().text, kWrong);
}

TEST_F(SignInTest, CancelUnloadsTheWindowAndEndsTheProgram) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  // Run the program's event loop; the click ends it, or the guard does.
  QTimer::singleShot(0, w, [w] { Click(w->Com_quxiao); });
  // The guard exits the loop with 99 after five seconds. A cancel that fails to end the program
  // then shows as a wrong exit code instead of a hang.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { qApp->exit(99); });
  guard.start(5000);
  EXPECT_EQ(qApp->exec(), 0);  // the program's last window closed: it ended
  Pump();
  EXPECT_EQ(plat::Find<frm_denglu>(), nullptr);
  // Cancelling ends quietly: not one message box was recorded.
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(SignInTest, RightsListsFromTheTable) {
  // Each case stores qx as given: text, a null QString or an SQL NULL QVariant. It also lists the
  // positions that must be granted and the ones that must be refused.
  struct Case {
    QVariant qx;
    std::vector<int> granted;
    std::vector<int> refused;
  };
  // Only fields 0 and 1 carry keys, so position 2 and every later one is refused.
  const QString two = QStringLiteral("qtsy,kssy,");
  // Fifty commas split into 51 empty fields. Inserting at index 5 places 'z' after the fifth
  // comma, which is field 5 once split. Position 5 is expected granted, so any non-empty field
  // grants its position, even one that matches no key.
  QString fifth = QString(50, QLatin1Char(','));
  fifth.insert(5, QLatin1Char('z'));  // field 5 holds a letter that is no key
  // NewOperatorRightsList grants nothing. AllRightsList grants 0 to 49 but not 50, which lies past
  // the 50 positions. An empty string and SQL NULL both grant nothing.
  const std::vector<Case> cases = {
      {NewOperatorRightsList(), {}, {0, 1, 5, 49, 52}},
      {AllRightsList(), {0, 1, 16, 42, 43, 49}, {50}},
      {QString(), {}, {0, 49}},
      {QVariant(), {}, {0, 49}},
      {two, {0, 1}, {2, 49}},
      {fifth, {5}, {0, 4, 6, 49}},
  };
  // The counter gives each case its own operator name, op0 to op5, so no insert collides with an
  // earlier row.
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QStringLiteral("op%1").arg(n++);
    // Inserted directly, with a hashed empty password, so qx can be a NULL or any raw text.
    conn().execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (?, ?, ?)"),
                   {name, HashPassword(QString()), c.qx});
    // Rights are reloaded for each new row before checking, so every case is judged on its own qx
    // alone.
    LoadOperatorRightsFor(name);
    for (int p : c.granted) EXPECT_TRUE(HasRight(p)) << name.toStdString() << " position " << p;
    for (int p : c.refused) EXPECT_FALSE(HasRight(p)) << name.toStdString() << " position " << p;
  }
  // 235 characters with 50 commas leaves 185 characters of key text across positions 0 to 49.
  EXPECT_EQ(AllRightsList().size(), 235);
  EXPECT_EQ(AllRightsList().count(QLatin1Char(',')), 50);
  // A name with no row leaves the loaded rights empty instead of keeping the previous case's list.
  LoadOperatorRightsFor(QStringLiteral("nobody"));
  EXPECT_TRUE(OperatorRights.isEmpty());
}

// ComposeRightsList turns 50 flags into a comma-terminated list, and HasRightIn reads it back
// position by position.
TEST_F(SignInTest, ComposedListRoundTrips) {
  std::vector<bool> g(50, false);
  // The first, a middle and the last position are set, so both ends and an interior field are
  // checked.
  g[0] = g[16] = g[49] = true;
  const QString s = ComposeRightsList(g);
  EXPECT_EQ(s.count(QLatin1Char(',')), 50);
  EXPECT_TRUE(s.startsWith(QStringLiteral("qtsy,")));
  EXPECT_TRUE(s.endsWith(QStringLiteral("pdcx,")));
  // A list ending in a comma splits into 51 fields, the last one empty. Only indices 0 to 49 are
  // compared.
  const QStringList l = s.split(QLatin1Char(','));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(HasRightIn(l, i), g[i]) << i;
}

// Drives Main(). Main returns an empty optional when start-up leaves the program running, and an
// exit code when start-up ends it.
class StartUpTest : public ProgramTest {};

TEST_F(StartUpTest, FirstStartCreatesTheAdministratorThenShowsSignIn) {
  // The handler runs when frm_szgly is shown modally. A mismatched confirmation must be refused
  // with one message before the matching pair is accepted.
  script.modalHandlers.push_back({QStringLiteral("frm_szgly"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_szgly*>(f);
                                    Type(w->Tex_mima1, QStringLiteral("abc"));
                                    Type(w->Tex_mima2, QStringLiteral("abd"));
                                    Click(w->Com_qd);  // refused: the two differ
                                    Type(w->Tex_mima2, QStringLiteral("abc"));
                                    Click(w->Com_qd);
                                  }});
  const auto rc = Main();
  Pump();
  EXPECT_FALSE(rc.has_value());
  ASSERT_EQ(script.modalsShown.size(), 1u);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("两次输入的密码不一致，请重新输入")});
  auto* w = plat::Find<frm_denglu>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Comb_czy->Text(), QStringLiteral("系统管理员"));
  // The single operator row created on first start carries the full rights list.
  const db::Row r = conn().queryOne(QStringLiteral("select qx from tbopera"));
  EXPECT_EQ(r.text(QStringLiteral("qx")), AllRightsList());
  EXPECT_EQ(plat::Find<frmFlesh>(), nullptr);

  // The administrator signs in with the password just set in the first-run window.
  Type(w->Tex_mima, QStringLiteral("abc"));
  Click(w->Com_jrxt);
  Pump();
  ASSERT_NE(plat::Find<frm_main>(), nullptr);
  EXPECT_EQ(plat::Find<frm_main>()->Lab_czy->Caption(), QStringLiteral("系统管理员"));
}

// Cancelling the first-run window ends with exit code 0, writes no operator row and never opens
// sign-in.
TEST_F(StartUpTest, CancelledFirstRunEndsWithoutSignIn) {
  script.modalHandlers.push_back({QStringLiteral("frm_szgly"), [](plat::Form* f) {
                                    Click(static_cast<frm_szgly*>(f)->Com_qx);
                                  }});
  const auto rc = Main();
  Pump();
  ASSERT_TRUE(rc.has_value());
  EXPECT_EQ(*rc, 0);
  EXPECT_EQ(plat::Find<frm_denglu>(), nullptr);
  EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from tbopera")).num(QStringLiteral("n")), 0);
}

// With an operator present, the first-run window is skipped and not one modal is shown.
TEST_F(StartUpTest, WithOperatorsGoesStraightToSignIn) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  EXPECT_FALSE(Main().has_value());
  EXPECT_TRUE(script.modalsShown.empty());
  EXPECT_NE(plat::Find<frm_denglu>(), nullptr);
}

// The database is closed and the program folder moved to an empty temporary folder, so Main looks
// for data/Mubase.mdb there.
TEST_F(StartUpTest, DatabaseThatCannotBeOpenedEndsWithAReason) {
  CloseDatabase();
  QTemporaryDir other;
  SetProgramFolder(other.path());
  // data/Mubase.mdb is a folder: nothing can open it as a database.
  QDir(other.path()).mkpath(QStringLiteral("data/Mubase.mdb"));
  const auto rc = Main();
  Pump();
  ASSERT_TRUE(rc.has_value());
  EXPECT_NE(*rc, 0);
  // A failed open ends with a nonzero code and a critical box naming the file, and neither
  // frmFlesh nor sign-in is left open.
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Critical);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("Mubase.mdb")));
  EXPECT_EQ(plat::Find<frmFlesh>(), nullptr);
  EXPECT_EQ(plat::Find<frm_denglu>(), nullptr);
}

TEST_F(StartUpTest, ClosingTheMainWindowAsksFirst) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  auto* m = SignIn(QStringLiteral("张三"), QStringLiteral("x"));
  ASSERT_NE(m, nullptr);
  // Answers are queued before the call that shows the box. No keeps the window and the database
  // open, and Yes closes both.
  script.boxAnswers.push_back(plat::MsgResult::No);
  EXPECT_FALSE(m->Unload());
  EXPECT_EQ(lastBox().text, QStringLiteral("是否退出系统"));
  EXPECT_TRUE(DbIsOpen());
  script.boxAnswers.push_back(plat::MsgResult::Yes);
  EXPECT_TRUE(m->Unload());
  EXPECT_FALSE(DbIsOpen());
  OpenDatabase();  // so TearDown finds a connection to close
}

// The mixed Chinese and ASCII password must reach the box intact, or SignIn would return null.
TEST_F(SignInTest, TypingChineseReachesTheBox) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("密码a1"));
  auto* m = SignIn(QStringLiteral("张三"), QStringLiteral("密码a1"));
  ASSERT_NE(m, nullptr);
}

// Windows that count how often Form_Activate ran.
class ProbeA : public plat::Form {
public:
  // Each probe owns a line edit, so focus can be moved between real widgets inside different
  // forms.
  ProbeA() : plat::Form(QStringLiteral("ProbeA")) { box = new QLineEdit(this); }
  void Form_Activate() override { ++activations; }
  QLineEdit* box;
  int activations = 0;
};
// A second form type is needed because Get hands back the one open instance of a type.
class ProbeB : public plat::Form {
public:
  ProbeB() : plat::Form(QStringLiteral("ProbeB")) { box = new QLineEdit(this); }
  void Form_Activate() override { ++activations; }
  QLineEdit* box;
  int activations = 0;
};

// Form_Activate runs when a form first shows, when it is shown again, and when focus moves into it
// from another form of the program. It does not run when focus returns from a message box or from
// outside the program.
TEST_F(StartUpTest, WindowBaseOneInstanceMdiChildrenAndTheActivateRule) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  auto* m = static_cast<frm_main*>(SignIn(QStringLiteral("张三"), QStringLiteral("x")));
  ASSERT_NE(m, nullptr);
  const auto before = m->mdiArea->subWindowList().size();  // the shortcut panel
  auto* a = plat::Get<ProbeA>();
  a->Show();
  ASSERT_NE(a->subWindow(), nullptr);  // modeless: a child of the MDI area
  EXPECT_EQ(a->subWindow()->mdiArea(), m->mdiArea);
  EXPECT_EQ(a->activations, 1);
  auto* b = plat::Get<ProbeB>();
  b->Show();
  EXPECT_EQ(b->activations, 1);
  // The two probes add exactly two sub-windows to those present after sign-in.
  EXPECT_EQ(m->mdiArea->subWindowList().size(), before + 2);

  // Showing an open window again brings it forward: same instance, no
  // second sub-window.
  plat::Get<ProbeA>()->Show();
  EXPECT_EQ(plat::Get<ProbeA>(), a);
  EXPECT_EQ(m->mdiArea->subWindowList().size(), before + 2);
  EXPECT_EQ(a->activations, 2);

  // QApplication::focusChanged is emitted directly instead of moving real focus, so the test does
  // not depend on the window system granting focus.
  auto focusMoves = [](QWidget* from, QWidget* to) { emit qApp->focusChanged(from, to); };
  // A message box (a top-level window of its own, over the main window)
  // takes the focus and gives it back: nobody is activated.
  QMessageBox box(m);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  focusMoves(a->box, ok);
  focusMoves(ok, a->box);
  EXPECT_EQ(a->activations, 2);
  // After the box round trip the active form is still a.
  EXPECT_EQ(plat::forms::activeForm(), a);
  // The program loses the focus to another program and gets it back.
  focusMoves(a->box, nullptr);
  focusMoves(nullptr, a->box);
  EXPECT_EQ(a->activations, 2);
  // Another window of ours becomes active, then the first again.
  focusMoves(a->box, b->box);
  focusMoves(b->box, a->box);
  // Focus crossing between the two forms activates each of them once more.
  EXPECT_EQ(b->activations, 2);
  EXPECT_EQ(a->activations, 3);

  // Unload destroys: the next opening is a new, freshly loaded window.
  EXPECT_TRUE(a->Unload());
  Pump();
  EXPECT_EQ(plat::Find<ProbeA>(), nullptr);
  // Unload also removed a's sub-window, leaving only b's above the starting count.
  EXPECT_EQ(m->mdiArea->subWindowList().size(), before + 1);
  auto* again = plat::Get<ProbeA>();
  again->Show();
  // The fresh instance's counter starts at zero, so a single activation shows it is a new object.
  EXPECT_EQ(again->activations, 1);
}

// Renaming tbopera makes the sign-in read fail. One box naming the table is shown and the window
// stays. Once the table is renamed back, the same click signs in.
TEST_F(SignInTest, FailedReadIsShownAndTheWindowStaysOpen) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  auto* w = plat::Get<frm_denglu>();
  w->Show();
  conn().execute(QStringLiteral("alter table tbopera rename to tbopera_gone"));
  Type(w->Tex_mima, QStringLiteral("x"));
  Click(w->Com_jrxt);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("tbopera"))) << lastBox().text.toStdString();
  EXPECT_EQ(plat::Find<frm_denglu>(), w);
  EXPECT_EQ(plat::Find<frm_main>(), nullptr);
  conn().execute(QStringLiteral("alter table tbopera_gone rename to tbopera"));
  Click(w->Com_jrxt);
  Pump();
  EXPECT_NE(plat::Find<frm_main>(), nullptr);
}

// A failure escaping a Click handler is shown in one message box with no icon, and the database
// stays open afterwards.
TEST_F(SignInTest, AFailureEscapingAHandlerIsShownAndTheProgramGoesOn) {
  plat::CommandButton button;
  QObject::connect(&button, &plat::CommandButton::Click, [] {
    // Executing against a missing table makes the statement fail inside the handler.
    DbConnection().execute(QStringLiteral("insert into no_such_table values (1)"));
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("no_such_table"))) << lastBox().text.toStdString();
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_TRUE(DbIsOpen());
}
