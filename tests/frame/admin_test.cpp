// Main window: menus and their rights, the shortcut panel, the exit with its
// backup, the data backup windows.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "admin_support.h"
#include "frame/backup.h"
#include "frame/db/database.h"
#include "frame/frm_bfljsz.h"
#include "frame/frm_dht.h"
#include "frame/frm_main.h"
#include "frame/frm_sjbf.h"
#include "frame/gbk.h"
#include "frame/ini.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "testenv.h"

using namespace testenv;
using namespace admintest;

namespace {
// The refusal text that every guarded command and shortcut button shows. The tests check it
// together with the exclamation icon and the 提示 title.
const QString kNoRight = QStringLiteral("您无此权限");

// Windows of later parts that the tests open; stand-ins when not built yet.
void StandIns() {
  for (const char* w : {"frm_qiantai", "frm_kuaixiao", "frm_qfbjmxcx", "frm_zkfpje", "frm_yhcx", "frm_hyzl",
                        "frm_jsbzsz", "frm_ktxf", "frm_szph"})
    StandIn(QString::fromLatin1(w));
}

// Rows of tbopera in a database file opened on its own.
int OperatorsIn(const QString& file) {
  sqlite3* h = nullptr;
  // n stays -1 when the file cannot be opened, the table is missing or no row comes back. A test
  // expecting a count then fails instead of matching zero.
  int n = -1;
  // The file is opened read-only through a handle of its own, so the count reflects what is on
  // disk in that file and not the program's live connection.
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "select count(*) from tbopera", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    // Finalize and close run on every path. sqlite3_finalize takes a null statement harmlessly,
    // and a failed open may still leave a handle that needs closing.
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return n;
}

void WritePz(const QString& key, const QString& value) {
  // An ASSERT inside a void helper only returns from the helper, so the calling test carries on
  // after a failed write to pz.ini.
  ASSERT_TRUE(ini::Write(ProgramPath(QStringLiteral("pz.ini")), QStringLiteral("配置信息"), key, value));
}
}  // namespace

class MainWindowTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StandIns();
  }
  // Enabled state of every item, by name.
  static std::map<QString, bool> States(frm_main* m) {
    // States are keyed by item name. Looking one up with at() throws on an unknown name instead of
    // quietly reading false.
    std::map<QString, bool> s;
    for (const auto& it : MainMenuItems()) s[QString::fromLatin1(it.item)] = m->Item(QString::fromLatin1(it.item))->isEnabled();
    return s;
  }
};

TEST_F(MainWindowTest, MenuBarCaptionsAndItemsInOrder) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  QStringList bar;
  // These are the captions of the top-level menus, in the order the menu bar holds them.
  for (QAction* a : m->menuBar->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"日常业务", "会员管理", "库存管理", "员工管理", "统计分析", "基础资料", "系统维护",
                              "短信群发"}));
  QStringList stats;
  for (QAction* a : m->tjfx->actions()) stats << a->text();
  // The statistics menu has 15 entries, and its last two keep P ahead of O rather than in letter
  // order.
  EXPECT_EQ(stats.size(), 15);
  EXPECT_EQ(stats.at(13), QStringLiteral("P.会员到期提醒"));  // P before O
  EXPECT_EQ(stats.at(14), QStringLiteral("O.生日提醒"));
  // The popup menu is never on the bar.
  EXPECT_FALSE(bar.contains(QStringLiteral("弹出菜单")));
  // The popup menu holds exactly one action: the delete-member item, reachable under the object
  // name sc.
  ASSERT_EQ(m->memu->actions().size(), 1);
  EXPECT_EQ(m->sc->text(), QStringLiteral("删除此会员"));
  EXPECT_EQ(m->sc->objectName(), QStringLiteral("sc"));
  EXPECT_EQ(m->Lab_czy->Caption(), QStringLiteral("张三"));
  EXPECT_EQ(OpenInside(QStringLiteral("frm_dht")), 1);  // the shortcut panel opens with the main window
}

TEST_F(MainWindowTest, EmptyRightsListGreysEveryGovernedItem) {
  // These are four ways of granting nothing: fifty commas, the list a new operator gets, an empty
  // text and a database Null. Each must grey the same items.
  for (const QVariant& rights : {QVariant(QString(50, QLatin1Char(','))), QVariant(NewOperatorRightsList()),
                                 QVariant(QString()), QVariant()}) {
    // The trace shows only the text length, which is 0 for both the empty text and the Null.
    SCOPED_TRACE(rights.toString().size());
    plat::forms::unloadAll();  // a previous round's main window (its exit answered Yes)
    // The database is reopened every round because the previous round's exit closed it.
    OpenDatabase();
    // The table is emptied first, so sign-in finds exactly one 张三 carrying this round's rights.
    conn().execute(QStringLiteral("delete from tbopera"));
    AddOperator(QStringLiteral("张三"), QStringLiteral("pw"), QString());
    conn().execute(QStringLiteral("update tbopera set qx = ?"), {rights});  // an invalid QVariant is Null
    auto* m = static_cast<frm_main*>(SignIn(QStringLiteral("张三"), QStringLiteral("pw")));
    ASSERT_NE(m, nullptr);
    for (const auto& it : MainMenuItems()) {
      const QString item = QString::fromLatin1(it.item);
      // An item with an empty window name counts as existing. An item tied to a window needs a
      // registered factory before any right can enable it.
      const bool exists = !*it.window || plat::forms::hasFactory(QString::fromLatin1(it.window));
      // An item is expected enabled only when no right governs it (right below zero) and its
      // window exists.
      EXPECT_EQ(m->Item(item)->isEnabled(), exists && it.right < 0) << item.toStdString();
    }
    // These items stay usable with no rights at all, while every item in the next list stays
    // greyed.
    for (const char* open : {"qtsy", "kssy", "zkfp", "kjfs", "dxqf"})
      EXPECT_TRUE(m->Item(QString::fromLatin1(open))->isEnabled()) << open;
    for (const char* grey :
         {"hyzl", "qfbjmx", "ygzl", "bdwxx", "xtcssz", "czywh", "qxsz", "bfsz", "sjbf", "yhcx", "jsbz"})
      EXPECT_FALSE(m->Item(QString::fromLatin1(grey))->isEnabled()) << grey;
  }
}

TEST_F(MainWindowTest, WithholdingPositionOneGreysOnlyTheArrearsDetails) {
  auto* m = SignInWith(AllRightsBut({1}));
  ASSERT_NE(m, nullptr);
  const auto s = States(m);
  for (const auto& it : MainMenuItems()) {
    const QString item = QString::fromLatin1(it.item);
    const bool exists = !*it.window || plat::forms::hasFactory(QString::fromLatin1(it.window));
    // Every existing item stays enabled except qfbjmx, which shows that position 1 governs that
    // item alone.
    EXPECT_EQ(s.at(item), exists && item != QStringLiteral("qfbjmx")) << item.toStdString();
  }
  EXPECT_FALSE(s.at(QStringLiteral("qfbjmx")));
  EXPECT_TRUE(s.at(QStringLiteral("kssy")));
}

TEST_F(MainWindowTest, AnItemOfAWindowNotBuiltStaysGreyWithEveryRight) {
  // A name no build registers: the item is kept but cannot be chosen.
  ASSERT_FALSE(plat::forms::hasFactory(QStringLiteral("frm_nosuchwindow")));
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  for (const auto& it : MainMenuItems()) {
    if (!*it.window) continue;
    // With every right granted, an item is enabled exactly when its window has a factory. An item
    // for a window missing from the build therefore stays grey.
    EXPECT_EQ(m->Item(QString::fromLatin1(it.item))->isEnabled(),
              plat::forms::hasFactory(QString::fromLatin1(it.window)))
        << it.item;
  }
}

TEST_F(MainWindowTest, AWindowOpenedTwiceExistsOnceAndThePanelComesBack) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  // Opening ygzl, then bdwxx, then ygzl again must bring the first window forward rather than
  // create a second one.
  m->Item(QStringLiteral("ygzl"))->trigger();
  m->Item(QStringLiteral("bdwxx"))->trigger();
  m->Item(QStringLiteral("ygzl"))->trigger();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_ygzl")), 1);
  EXPECT_EQ(plat::forms::mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frm_ygzl"));

  // Once the shortcut panel is closed, choosing any menu item brings it back. Calling
  // ShowShortcutPanel afterwards must not add a second panel.
  plat::Find<frm_dht>()->Unload();
  // Queued events run before the count, so the closed panel is no longer counted as open.
  Pump();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_dht")), 0);
  m->Item(QStringLiteral("kjfs"))->trigger();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_dht")), 1);
  m->ShowShortcutPanel();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_dht")), 1);
}

TEST_F(MainWindowTest, DataBackupOpensModal) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  bool wasModal = false;
  // This handler runs while frm_sjbf is shown. It records both the program's modal flag and Qt's,
  // then clicks Command1 with the path box still empty, so the backup is refused.
  script.modalHandlers.push_back({QStringLiteral("frm_sjbf"), [&](plat::Form* f) {
                                    wasModal = f->IsModal() && f->isModal();  // application modal
                                    Click(static_cast<frm_sjbf*>(f)->Command1);  // empty path: refused
                                  }});
  m->Item(QStringLiteral("sjbf"))->trigger();
  EXPECT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_sjbf")});
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(OpenInside(QStringLiteral("frm_sjbf")), 0);  // a separate window
  // The refusal box starts with 数据备份失败！ followed by two spaces, and the reason comes after.
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("数据备份失败！  ")));
  Pump();
  EXPECT_EQ(plat::Find<frm_sjbf>(), nullptr);  // closed whatever the outcome
}

TEST_F(MainWindowTest, RightsGuardTheTillTimingStandardAndFuelPrices) {
  // RightGuardingWindow maps a window to the position of its right: 0 for the till, 42 and 43 for
  // the two guarded settings windows. The quick till gets -1, meaning no guard.
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_qiantai")), 0);
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_jsbzsz")), 42);
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_yhcx")), 43);
  EXPECT_EQ(RightGuardingWindow(QStringLiteral("frm_kuaixiao")), -1);

  // Only those three positions are withheld; every other right is granted.
  auto* m = SignInWith(AllRightsBut({0, 42, 43}));
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->Item(QStringLiteral("qtsy"))->isEnabled());  // the till refuses when opened
  // Without their rights the timing standard and fuel promotion items are
  // greyed, and their windows are refused however they are opened.
  EXPECT_FALSE(m->Item(QStringLiteral("yhcx"))->isEnabled());
  EXPECT_FALSE(m->Item(QStringLiteral("jsbz"))->isEnabled());
  // There are four ways in. Each must show exactly one refusal box and leave no window loaded, and
  // the timing standard is tried both by name and through its own command.
  const std::vector<std::pair<std::function<void()>, QString>> opens = {
      {[m] { m->Item(QStringLiteral("qtsy"))->trigger(); }, QStringLiteral("frm_qiantai")},
      {[] { OpenWindowByName(QStringLiteral("frm_yhcx")); }, QStringLiteral("frm_yhcx")},
      {[] { OpenWindowByName(QStringLiteral("frm_jsbzsz")); }, QStringLiteral("frm_jsbzsz")},
      {[m] { m->ShowTimingStandard(); }, QStringLiteral("frm_jsbzsz")},
  };
  for (const auto& [open, window] : opens) {
    // The boxes are cleared each round, so the size check counts only the boxes from this attempt.
    script.boxes.clear();
    open();
    ASSERT_EQ(script.boxes.size(), 1u) << window.toStdString();
    EXPECT_EQ(lastBox().text, kNoRight);
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    EXPECT_EQ(plat::forms::find(window), nullptr);
  }
  // The commands without a guard open their windows.
  m->ShowOpenTableConsumption();
  m->ShowPlateNumbers();
  m->Item(QStringLiteral("kssy"))->trigger();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_ktxf")), 1);
  EXPECT_EQ(OpenInside(QStringLiteral("frm_szph")), 1);
  EXPECT_EQ(OpenInside(QStringLiteral("frm_kuaixiao")), 1);
  // CheckRightOrRefuse reads the signed-in operator's list: position 0 was withheld and position 1
  // granted.
  EXPECT_FALSE(CheckRightOrRefuse(0));
  EXPECT_TRUE(CheckRightOrRefuse(1));
}

TEST_F(MainWindowTest, GrantedGuardsOpenTheirWindows) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  m->Item(QStringLiteral("qtsy"))->trigger();
  EXPECT_TRUE(m->Item(QStringLiteral("yhcx"))->isEnabled());
  EXPECT_TRUE(m->Item(QStringLiteral("jsbz"))->isEnabled());
  m->Item(QStringLiteral("yhcx"))->trigger();
  m->Item(QStringLiteral("jsbz"))->trigger();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_qiantai")), 1);
  EXPECT_EQ(OpenInside(QStringLiteral("frm_yhcx")), 1);
  EXPECT_EQ(OpenInside(QStringLiteral("frm_jsbzsz")), 1);
  // With every right granted, none of the guards shows a box.
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(MainWindowTest, SmsOpensTheConfiguredAddressOnly) {
  // The SMS item needs no right, so even the new-operator list reaches it.
  auto* m = SignInWith(NewOperatorRightsList());
  ASSERT_NE(m, nullptr);
  m->dxqf->trigger();  // no pz.ini
  // An empty address and, next, a value that is not a web address both open nothing, just like the
  // missing file before them.
  WritePz(QStringLiteral("短信网址"), QString());
  m->dxqf->trigger();
  WritePz(QStringLiteral("短信网址"), QStringLiteral("calc.exe & del *"));
  m->dxqf->trigger();  // not a web address: nothing runs
  EXPECT_TRUE(script.urlsOpened.empty());
  // Spaces around the value are trimmed, and the query part is passed on whole.
  WritePz(QStringLiteral("短信网址"), QStringLiteral("  https://sms.example.com/send?a=1&b=2  "));
  m->dxqf->trigger();
  EXPECT_EQ(script.urlsOpened, std::vector<QString>{QStringLiteral("https://sms.example.com/send?a=1&b=2")});
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(MainWindowTest, PopupItemRunsTheRegisteredCommand) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  int runs = 0;
  // The handler already registered for sc is saved here and restored at the end, so later tests
  // still find the member list's command in builds that have it.
  const auto installed = MainCommandHandler(QStringLiteral("sc"));  // the member list's, when built
  RegisterMainCommand(QStringLiteral("sc"), [&runs] { ++runs; });
  script.popupAnswers.push_back(QStringLiteral("删除此会员"));
  // The scripted popup answer picks the item by its caption, which runs the command registered
  // under the item's name.
  plat::PopupMenu(m->memu);
  EXPECT_EQ(runs, 1);
  // Registering an empty function removes the handler, so triggering sc afterwards must do
  // nothing.
  RegisterMainCommand(QStringLiteral("sc"), {});
  m->sc->trigger();  // no handler: nothing happens
  EXPECT_EQ(runs, 1);
  RegisterMainCommand(QStringLiteral("sc"), installed);
}

// ------------------------------------------------------------------------ exit

TEST_F(MainWindowTest, ExitNoKeepsRunningYesWritesABackupThatOpens) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  // A folder text with a trailing backslash naming a folder not made yet,
  // relative to the program folder.
  const QString bak = QDir(folder()).filePath(QStringLiteral("bak"));
  // The path has spaces around it and a trailing backslash, and is relative to the program folder.
  // The exit must trim it, create the folder and copy the database into it.
  WritePz(QStringLiteral("备份路径"), QStringLiteral("  bak\\  "));
  m->Item(QStringLiteral("ygzl"))->trigger();
  // With 张三 already present, the copy must hold two operators. That shows a row committed just
  // before the exit reaches it.
  AddOperator(QStringLiteral("李四"), QStringLiteral("x"));  // committed just before the exit

  script.boxAnswers.push_back(plat::MsgResult::No);
  // Answering No makes Unload return false. The program stays loaded with its database open, but
  // the windows inside the frame are already closed.
  EXPECT_FALSE(m->Unload());
  Pump();
  EXPECT_EQ(lastBox().text, QStringLiteral("是否退出系统"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Question);
  EXPECT_TRUE(m->IsLoaded());
  EXPECT_TRUE(DbIsOpen());
  EXPECT_EQ(OpenInside(QStringLiteral("frm_ygzl")), 0);  // children closed, and stay closed
  EXPECT_EQ(OpenInside(QStringLiteral("frm_dht")), 0);
  EXPECT_FALSE(QFileInfo::exists(bak));
  m->Item(QStringLiteral("ygzl"))->trigger();  // the program works on
  EXPECT_EQ(OpenInside(QStringLiteral("frm_ygzl")), 1);

  script.boxAnswers.push_back(plat::MsgResult::Yes);
  EXPECT_TRUE(m->Unload());
  Pump();
  EXPECT_FALSE(DbIsOpen());
  EXPECT_EQ(lastBox().text, QStringLiteral("备份数据成功!"));
  const QString copy = QDir(bak).filePath(QStringLiteral("Mubase.mdb"));
  // Both operators are in the copy, no -wal file sits beside it, and it is the only file in the
  // folder.
  EXPECT_EQ(OperatorsIn(copy), 2);
  EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
  EXPECT_EQ(QDir(bak).entryList(QDir::Files), QStringList{QStringLiteral("Mubase.mdb")});
  // The exit left the database closed, so it is reopened before the test ends.
  OpenDatabase();
}

TEST_F(MainWindowTest, ExitOntoAReadOnlyEarlierCopyReportsItAndKeepsTheCopy) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  const QString bak = QDir(folder()).filePath(QStringLiteral("bak"));
  ASSERT_TRUE(QDir().mkpath(bak));
  const QString copy = QDir(bak).filePath(QStringLiteral("Mubase.mdb"));
  // An earlier copy is made by BackupDatabase and then set read-only for everyone. Its bytes are
  // kept to prove the exit leaves it untouched.
  ASSERT_TRUE(BackupDatabase(BackupSourcePath(), copy));
  ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  QFile f(copy);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  WritePz(QStringLiteral("备份路径"), bak);
  // This operator is added after the earlier copy was taken. A replaced copy would therefore count
  // two operators instead of the one expected.
  AddOperator(QStringLiteral("李四"), QStringLiteral("x"));

  script.boxes.clear();
  script.boxAnswers.push_back(plat::MsgResult::Yes);
  EXPECT_TRUE(m->Unload());
  Pump();
  EXPECT_FALSE(DbIsOpen());
  // Two boxes appear in order: the exit question, then the refusal naming the copy with native
  // separators. The exit still proceeds and closes the database.
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("是否退出系统"),
                                     QStringLiteral("数据备份失败！  8备份文件 %1 是只读的，不能覆盖")
                                         .arg(QDir::toNativeSeparators(copy))}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(OperatorsIn(copy), 1);
  EXPECT_EQ(QDir(bak).entryList(QDir::Files), QStringList{QStringLiteral("Mubase.mdb")});
  OpenDatabase();
}

// Loaded windows of the program shown on their own (outside the frame).
QStringList OpenTopLevelWindows() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<plat::Form*>(w); f && f->IsLoaded() && f->isVisible()) names << f->Name();
  // The names are sorted so the comparison does not depend on the order in which Qt lists
  // top-level widgets.
  names.sort();
  return names;
}

TEST_F(MainWindowTest, ExitClosesTheWindowsOutsideTheFrameToo) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  const QString bak = QDir(folder()).filePath(QStringLiteral("bak"));
  WritePz(QStringLiteral("备份路径"), bak);
  // The sales-credit payoff (a window of its own) and the data backup
  // (modal, left open) stand beside the main window.
  m->Item(QStringLiteral("xfqfbj"))->trigger();
  m->Item(QStringLiteral("sjbf"))->trigger();
  Pump();
  // Exactly these three windows are shown on their own before the exit.
  ASSERT_EQ(OpenTopLevelWindows(),
            (QStringList{QStringLiteral("frm_main"), QStringLiteral("frm_sjbf"), QStringLiteral("frm_xfqfbj")}));

  // No: they are closed with the windows inside the frame, and stay closed.
  script.boxAnswers.push_back(plat::MsgResult::No);
  EXPECT_FALSE(m->Unload());
  Pump();
  EXPECT_EQ(lastBox().text, QStringLiteral("是否退出系统"));
  // After No, only the main window remains, and the sales-credit window is unloaded rather than
  // merely hidden.
  EXPECT_EQ(OpenTopLevelWindows(), QStringList{QStringLiteral("frm_main")});
  EXPECT_EQ(plat::forms::find(QStringLiteral("frm_xfqfbj")), nullptr);
  EXPECT_TRUE(DbIsOpen());

  // Yes: nothing of the program is left working on a closed database.
  m->Item(QStringLiteral("xfqfbj"))->trigger();
  m->Item(QStringLiteral("sjbf"))->trigger();
  (void)plat::Get<frm_bfljsz>();  // loaded, never shown
  Pump();
  script.boxes.clear();
  script.boxAnswers.push_back(plat::MsgResult::Yes);
  EXPECT_TRUE(m->Unload());
  Pump();
  EXPECT_FALSE(DbIsOpen());
  // Only the question and the success box appear, so the windows closed on Yes raise no boxes of
  // their own.
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("是否退出系统"), QStringLiteral("备份数据成功!")}));
  EXPECT_EQ(OpenTopLevelWindows(), QStringList());
  // Every program window is unloaded, including frm_bfljsz, which was loaded but never shown.
  for (const char* name : {"frm_main", "frm_xfqfbj", "frm_sjbf", "frm_bfljsz"})
    EXPECT_EQ(plat::forms::find(QString::fromLatin1(name)), nullptr) << name;
  OpenDatabase();
}

TEST_F(MainWindowTest, ExitWithoutABackupFolderCopiesNothing) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  // A folder setting of spaces only counts as no folder: the exit asks its question and copies
  // nothing.
  WritePz(QStringLiteral("备份路径"), QStringLiteral("   "));
  // No answer is queued, yet Unload returns true, so the script's default answer lets the exit
  // through and no second box follows.
  EXPECT_TRUE(m->Unload());
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("是否退出系统")});
  OpenDatabase();
}

TEST_F(MainWindowTest, ExitFolderThatCannotBeMadeIsReportedAndTheExitGoesOn) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  // The folder's parents do not exist. The failure box follows the question, starts with the
  // expected code and has no icon, and the exit still closes the database.
  WritePz(QStringLiteral("备份路径"), QDir(folder()).filePath(QStringLiteral("no/such/parent")));
  EXPECT_TRUE(m->Unload());
  ASSERT_EQ(script.boxes.size(), 2u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("76")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_FALSE(DbIsOpen());
  OpenDatabase();
}

// ------------------------------------------------------------- shortcut panel

TEST_F(MainWindowTest, ShortcutPanelRefusesWithoutTheRightAndKeepsItsSize) {
  auto* m = SignInWith(AllRightsBut({5}));
  ASSERT_NE(m, nullptr);
  auto* p = plat::Find<frm_dht>();
  ASSERT_NE(p, nullptr);
  // The expected button size, in the units size() reports, is the panel's button constants divided
  // by 15.
  const QSize size(frm_dht::kButtonWidth / 15, frm_dht::kButtonHeight / 15);
  // Three presses give three refusals. None of them opens the member list or changes the button's
  // size.
  for (int i = 0; i < 3; ++i) p->Image1->Press();
  EXPECT_EQ(boxTexts(), QStringList(3, kNoRight));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  EXPECT_EQ(plat::forms::find(QStringLiteral("frm_hyzl")), nullptr);
  EXPECT_EQ(p->Image1->size(), size);

  // The quick till needs no right; a second click brings it forward.
  p->Image2->Press();
  p->Image2->Press();
  // Two presses still leave a single quick till, and afterwards every button keeps the same size.
  EXPECT_EQ(OpenInside(QStringLiteral("frm_kuaixiao")), 1);
  for (auto* b : {p->Image1, p->Image2, p->Image3, p->Image4, p->Image5, p->Image6, p->Image7, p->Image8, p->Image9})
    EXPECT_EQ(b->size(), size) << b->objectName().toStdString();
}

TEST_F(MainWindowTest, ShortcutPanelWithNoRightStillOpensTheQuickTillOnly) {
  auto* m = SignInWith(NewOperatorRightsList());
  ASSERT_NE(m, nullptr);
  auto* p = plat::Find<frm_dht>();
  ASSERT_NE(p, nullptr);
  int refusals = 0;
  for (auto* b : {p->Image1, p->Image3, p->Image4, p->Image5, p->Image6, p->Image7, p->Image8, p->Image9}) {
    if (!b->isEnabled()) continue;  // the window is not in this build
    b->Press();
    // Only pressed buttons are counted, so the expected number of refusal boxes follows what this
    // build contains.
    ++refusals;
  }
  EXPECT_EQ(boxTexts(), QStringList(refusals, kNoRight));
  EXPECT_GE(refusals, 1);  // at least the member list (a stand-in here)
  // 营业报表 is built: its button refuses and opens nothing.
  EXPECT_TRUE(p->Image7->isEnabled());
  // The window is built and its button enabled, yet without the right nothing is loaded.
  EXPECT_EQ(plat::forms::find(QStringLiteral("frm_yebb")), nullptr);
  p->Image2->Press();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_kuaixiao")), 1);
}

TEST_F(MainWindowTest, ShortcutPanelOpensAGrantedWindowOnce) {
  auto* m = SignInWith(AllRightsList());
  ASSERT_NE(m, nullptr);
  auto* p = plat::Find<frm_dht>();
  p->Image1->Press();
  // The second press finds the window already open, so there is still one instance and no box.
  p->Image1->Press();
  EXPECT_EQ(OpenInside(QStringLiteral("frm_hyzl")), 1);
  EXPECT_TRUE(script.boxes.empty());
}

// --------------------------------------------------------------------- backups

class BackupTest : public ProgramTest {};

TEST_F(BackupTest, ProposedNameHasNoLeadingZeros) {
  // Month and day are written without zero padding, so two different days can produce the same
  // name, as the next check shows.
  EXPECT_EQ(frm_sjbf::ProposedName(QDate(2026, 3, 12)), QStringLiteral("2026312.mdb"));
  EXPECT_EQ(frm_sjbf::ProposedName(QDate(2026, 1, 12)), frm_sjbf::ProposedName(QDate(2026, 11, 2)));
  EXPECT_EQ(frm_sjbf::ProposedName(QDate(2026, 12, 12)), QStringLiteral("20261212.mdb"));
}

TEST_F(BackupTest, ChoosingAPathOrCancellingFillsTheBox) {
  auto* w = plat::Get<frm_sjbf>();
  w->Show();
  Click(w->Command2);  // cancelled: the proposed name stays
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("20261212.mdb"));
  // The cancelled click still showed exactly one save dialog, and it was offered the proposed
  // name.
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].kind, QStringLiteral("save"));
  EXPECT_TRUE(script.dialogs[0].proposed.endsWith(QStringLiteral("20261212.mdb")));
  // The queued answer becomes the next dialog's result and goes into the box exactly as given.
  script.dialogAnswers.push_back(QStringLiteral("/tmp/x/chosen.mdb"));
  Click(w->Command2);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("/tmp/x/chosen.mdb"));
}

TEST_F(BackupTest, BareNameLandsInTheProgramFolderWithEverythingCommitted) {
  // An operator with an apostrophe in the name is added just before the copy and must reach the
  // copied file.
  AddOperator(QStringLiteral("O'Brien"), QStringLiteral("x"));  // committed just before the copy
  auto* w = plat::Get<frm_sjbf>();
  w->Show();
  // The dialog is cancelled, so the box keeps the bare proposed name, and Command1 writes that
  // file into the program folder.
  Click(w->Command2);
  Click(w->Command1);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("备份数据成功!")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_sjbf>(), nullptr);
  EXPECT_EQ(OperatorsIn(QDir(folder()).filePath(QStringLiteral("20261212.mdb"))), 1);
  // The live database works on.
  AddOperator(QStringLiteral("李四"), QStringLiteral("y"));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from tbopera")).num(QStringLiteral("n")), 2);
}

TEST_F(BackupTest, ACopyReplacesAnEarlierOneAndAFailureLeavesItWhole) {
  const QString target = QDir(folder()).filePath(QStringLiteral("copy.mdb"));
  // The first copy is made before any operator exists, so it counts 0. The second, made after one
  // is added, replaces it without a prompt.
  ASSERT_TRUE(BackupDatabase(BackupSourcePath(), target));
  EXPECT_EQ(OperatorsIn(target), 0);
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  ASSERT_TRUE(BackupDatabase(BackupSourcePath(), target));  // replaced without asking
  EXPECT_EQ(OperatorsIn(target), 1);

  script.boxes.clear();
  // The bytes are captured before the failing call, to show that a failed backup leaves the
  // earlier copy unchanged byte for byte.
  const QByteArray before = [&] {
    QFile f(target);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // A source that does not exist makes the backup fail. The wait cursor is restored, one box
  // without an icon is shown, and no side files named after copy.mdb remain.
  EXPECT_FALSE(BackupDatabase(QDir(folder()).filePath(QStringLiteral("missing.mdb")), target));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the normal pointer again
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("数据备份失败！  ")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("copy.mdb*")}, QDir::Files), QStringList{QStringLiteral("copy.mdb")});
}

// A file's bytes, or a marker when it cannot be read.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  // An unreadable file yields the marker instead of empty bytes, so it cannot pass for an empty
  // file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST_F(BackupTest, AReadOnlyEarlierCopyIsRefusedAndKeptAsItIs) {
  const QString target = QDir(folder()).filePath(QStringLiteral("20261212.mdb"));
  ASSERT_TRUE(BackupDatabase(BackupSourcePath(), target));
  const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(target, readOnly));
  const QByteArray before = Bytes(target);
  // This operator is added after the earlier copy, so a replaced copy would count one operator.
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));

  script.boxes.clear();
  auto* w = plat::Get<frm_sjbf>();
  w->Show();
  // The full target path is typed in place of the proposed name.
  TypeText(w->Text1, target);
  Click(w->Command1);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u) << boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lastBox().text, QStringLiteral("数据备份失败！  8备份文件 %1 是只读的，不能覆盖")
                                .arg(QDir::toNativeSeparators(target)));
  EXPECT_EQ(Bytes(target), before);
  EXPECT_EQ(QFileInfo(target).permissions() & 0x7077, readOnly);  // owner, group, others
  // The count is still zero, so the read-only copy was neither replaced nor written to.
  EXPECT_EQ(OperatorsIn(target), 0);
  EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("20261212.mdb*")}, QDir::Files),
            QStringList{QStringLiteral("20261212.mdb")});

  // Made writable again, the copy is replaced.
  ASSERT_TRUE(QFile::setPermissions(target, readOnly | QFileDevice::WriteOwner));
  script.boxes.clear();
  ASSERT_TRUE(BackupDatabase(BackupSourcePath(), target));
  EXPECT_EQ(OperatorsIn(target), 1);
}

TEST_F(BackupTest, RefusedTargetsLeaveTheDatabaseWhole) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"));
  const QStringList bad = {
      QString(),                                                  // nothing chosen
      DatabasePath(),                                             // the live file itself
      QStringLiteral("data/Mubase.mdb"),                          // the same, relative
      QStringLiteral("data"),                                     // a folder
      QDir(folder()).filePath(QStringLiteral("nofolder/x.mdb")),  // a missing folder
  };
  // Every refused target must return false and show exactly one failure box.
  for (const QString& t : bad) {
    script.boxes.clear();
    EXPECT_FALSE(BackupDatabase(BackupSourcePath(), t)) << t.toStdString();
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("数据备份失败！  "))) << t.toStdString();
  }
  // The live table still holds its one operator, so none of the refused targets touched the
  // database.
  EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from tbopera")).num(QStringLiteral("n")), 1);
  // This confirms the relative entries resolve against the program folder, whose data folder holds
  // the live file.
  EXPECT_EQ(QDir(folder()).filePath(QStringLiteral("data")), QFileInfo(DatabasePath()).absolutePath());
  // No files named Mubase.mdb with a dotted suffix are left beside the live database.
  EXPECT_EQ(QDir(QFileInfo(DatabasePath()).absolutePath()).entryList({QStringLiteral("Mubase.mdb.*")}, QDir::Files),
            QStringList());
}

TEST_F(BackupTest, BackupFolderWindowStoresTrimmedAndReloadsOnActivation) {
  auto* w = plat::Get<frm_bfljsz>();
  w->Show();
  EXPECT_EQ(w->Text1->Text(), QString());
  // The text is typed with spaces around it. Saving stores the trimmed text and unloads the
  // window.
  TypeText(w->Text1, QStringLiteral("  /mnt/备份/  "));
  Click(w->Command1);
  Pump();
  EXPECT_EQ(plat::Find<frm_bfljsz>(), nullptr);
  EXPECT_EQ(BackupFolderSetting(), QStringLiteral("/mnt/备份/"));

  w = plat::Get<frm_bfljsz>();
  w->Show();
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("/mnt/备份/"));
  // Type changes the box without saving it. Reactivating the window reloads the stored folder and
  // drops the unsaved text.
  Type(w->Text1, QStringLiteral("unsaved"));
  plat::Get<frm_sjbf>()->Show();  // another window becomes active
  w->Show();
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("/mnt/备份/"));

  // A path longer than 49 bytes comes back whole.
  const QString deep = QStringLiteral("/srv/station/backups/每天的数据库备份/第一号加油站");
  // The path is checked to be well past 49 bytes in UTF-8, so that coming back whole shows nothing
  // was cut.
  ASSERT_GT(deep.toUtf8().size(), 60);
  TypeText(w->Text1, deep);
  Click(w->Command1);
  EXPECT_EQ(BackupFolderSetting(), deep);

  // And one longer than the 1023 bytes it was read back with: the window
  // showed it cut, the copy at exit went to the folder cut short, and a save
  // of the window as it showed it stored the cut folder.
  QString deeper = QStringLiteral("/srv");
  while (ToGbk(deeper).size() <= 1100) deeper += QStringLiteral("/每天的数据库备份");
  // This path is grown past 1100 bytes in GBK. It must be saved, shown again in full, and then
  // saved again without being shortened.
  w = plat::Get<frm_bfljsz>();
  w->Show();
  TypeText(w->Text1, deeper);
  Click(w->Command1);
  Pump();
  EXPECT_EQ(BackupFolderSetting(), deeper);
  w = plat::Get<frm_bfljsz>();
  w->Show();
  EXPECT_EQ(w->Text1->Text(), deeper);
  Click(w->Command1);
  EXPECT_EQ(BackupFolderSetting(), deeper);
}

TEST_F(BackupTest, BackupFolderWindowReportsAFailedWrite) {
  // A folder named pz.ini stands where the settings file should be, so writing the setting fails.
  QDir(folder()).mkpath(QStringLiteral("pz.ini"));  // a folder where the file should be
  auto* w = plat::Get<frm_bfljsz>();
  w->Show();
  Type(w->Text1, QStringLiteral("/mnt/x"));
  Click(w->Command1);
  Pump();
  // The failure shows one 保存失败 box without an icon and leaves the window loaded with the typed
  // text in place.
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存失败")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  ASSERT_NE(plat::Find<frm_bfljsz>(), nullptr);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("/mnt/x"));
}
