/*
 * Main frame window: a menu bar built from the MainMenus and MainMenuItems tables, an MDI area for
 * the other windows, and a strip naming the signed-in operator. Menu items and shortcut buttons
 * reach their windows through OpenWindowByName, which tests the guarding right before showing.
 * Form_Load greys items whose window is absent or whose right the operator lacks. Other code can
 * attach handlers to named commands through a shared registry. Form_Unload runs the exit sequence:
 * finish cell edits, close windows, ask, close the database, take the backup.
 */
#include "frame/frm_main.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "frame/backup.h"
#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/frm_denglu.h"
#include "frame/ini.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "platform/ui.h"

const std::vector<MainMenu>& MainMenus() {
  // The menus appear on the bar in this order; each name is the key that MainMenuItems entries use
  // in their first field.
  static const std::vector<MainMenu> m = {
      {"rcyw", "日常业务"}, {"hygl", "会员管理"}, {"kcgl", "库存管理"}, {"yggl", "员工管理"},
      {"tjfx", "统计分析"}, {"jczl", "基础资料"}, {"xtwh", "系统维护"},
  };
  return m;
}

const std::vector<MainMenuItem>& MainMenuItems() {
  // Fields are menu name, item name, caption, window, right (-1: always allowed) and whether the
  // window opens modal. An empty menu puts the item straight on the menu bar, and an empty window
  // leaves it to its own handler, as for dxqf.
  static const std::vector<MainMenuItem> t = {
      {"rcyw", "qtsy", "Q:前台收银", "frm_qiantai", -1, false},
      {"rcyw", "kssy", "A.快速收银", "frm_kuaixiao", -1, false},
      {"rcyw", "ktxf", "B.开台消费", "frm_ktxf", -1, false},
      {"hygl", "hyzl", "A.会员资料", "frm_hyzl", 5, false},
      {"hygl", "cz", "B.充值", "frm_chongzhi", 6, false},
      {"hygl", "qfbj", "C.办卡充值欠费补交", "frm_bkqfbj", 19, false},
      {"hygl", "gs", "D.挂失", "frm_guashi", 7, false},
      {"hygl", "jg", "E.解挂", "frm_jiegua", 8, false},
      {"hygl", "bk", "F.补卡", "frm_bk", 12, false},
      {"hygl", "tk", "G.退卡", "frm_tk", 13, false},
      {"hygl", "jfdh", "H.积分兑换返现", "frm_jfkj", 11, false},
      {"hygl", "mmgg", "J.会员密码更改", "frm_mmgg", 9, false},
      {"hygl", "ckmm", "K.会员密码查看", "frm_ckmm", 10, false},
      {"hygl", "xfqfbj", "L.消费欠费补交", "frm_xfqfbj", 20, false},
      {"hygl", "zkfp", "M.子卡查询/分配金额", "frm_zkfpje", -1, false},
      {"kcgl", "jhcx", "A.进货查询", "frm_jhcx", 48, false},
      {"kcgl", "pdcx", "B.盘点查询", "frm_pdcx", 49, false},
      {"yggl", "ygzl", "A.员工资料", "frm_ygzl", 21, false},
      {"yggl", "tctj", "B.员工提成统计", "frm_tctj", 22, false},
      {"tjfx", "yybb", "A.营业报表", "frm_yebb", 23, false},
      {"tjfx", "lrtj", "B.利润统计", "frm_lrtj", 24, false},
      {"tjfx", "hyxfmx", "C.会员消费明细统计", "frm_hyxfmx", 28, false},
      {"tjfx", "skxfmx", "D.散客消费明细统计", "frm_skxfmx", 27, false},
      {"tjfx", "spxsmx", "E.商品销售明细统计", "frm_xmxsmx", 29, false},
      {"tjfx", "hybkmx", "F.会员办卡明细统计", "frm_bkjl", 25, false},
      {"tjfx", "hyczmx", "G.会员充值明细统计", "frm_czmx", 26, false},
      {"tjfx", "hyjfmx", "H.会员积分明细统计", "frm_jfmx", 30, false},
      {"tjfx", "hytkmx", "J.会员退卡明细统计", "frm_tkmx", 31, false},
      {"tjfx", "hybkmx1", "K.会员补卡明细统计", "frm_bkmx", 32, false},
      {"tjfx", "qfbjmx", "L.欠费补交明细统计", "frm_qfbjmxcx", 1, false},
      {"tjfx", "hygsmx", "M.挂失/解失明细统计", "frm_gsmxcx", 33, false},
      {"tjfx", "hyxfphb", "N.会员消费排行榜", "frm_hyxfphb", 34, false},
      {"tjfx", "dqtx", "P.会员到期提醒", "frm_hydqtx", 36, false},
      {"tjfx", "srtx", "O.生日提醒", "frm_srtx", 35, false},
      {"jczl", "bdwxx", "A.本单位信息", "frm_dwxx", 37, false},
      {"jczl", "xtcssz", "B.系统参数设置", "frm_xtcssz", 38, false},
      {"jczl", "splbsz", "C.商品类别设置", "frm_xmlbsz", 40, false},
      {"jczl", "spsz", "D.商品设置", "frm_spsz", 39, false},
      {"jczl", "hyksz", "E.会员卡设置", "frm_hyksz", 41, false},
      {"jczl", "yhcx", "F.油价优惠促销设置", "frm_yhcx", rights::FuelPromotion, false},
      {"jczl", "jsbz", "G.计时标准设置", "frm_jsbzsz", rights::TimingStandard, false},
      {"jczl", "dysz", "H.打印设置", "frm_dysz", 3, false},
      {"jczl", "szph", "J.设置牌号", "frm_szph", -1, false},
      {"xtwh", "czywh", "A.操作员维护", "frm_czywh", 44, false},
      {"xtwh", "qxsz", "B.权限设置", "frm_qxsz", 45, false},
      {"xtwh", "bfsz", "C.备份路径设置", "frm_bfljsz", 46, false},
      {"xtwh", "sjbf", "D.数据备份", "frm_sjbf", 47, true},
      {"xtwh", "kjfs", "E.快捷方式", "frm_dht", -1, false},
      {"", "dxqf", "短信群发", "", -1, false},
  };
  return t;
}

namespace {
QHash<QString, std::function<void()>>& commands() {
  // One table is shared by the whole program and built on first use.
  static QHash<QString, std::function<void()>> c;
  return c;
}
}  // namespace

void RegisterMainCommand(const QString& item, std::function<void()> handler) {
  // A second registration under the same name replaces the first.
  commands().insert(item, std::move(handler));
}

// An unregistered name gives an empty function, which callers must test before calling.
std::function<void()> MainCommandHandler(const QString& item) { return commands().value(item); }

bool OpenWindowByName(const QString& name, bool modal) {
  // A window with a guarding right is refused before it is even looked up; a negative value means
  // no guard.
  const int guard = RightGuardingWindow(name);
  if (guard >= 0 && !CheckRightOrRefuse(guard)) return false;
  plat::Form* f = plat::forms::getByName(name);
  // For a name with no window, nothing opens and false is returned.
  if (!f) return false;
  if (modal)
    f->ShowModal();
  else
    f->Show();
  return true;
}

QString SmsAddressSetting() {
  // This leaves pz.ini as the selected ini file, so readers of other files select theirs again; at
  // most 1024 characters are read.
  SelectIniFile(ProgramPath(QStringLiteral("pz.ini")));
  return ReadIni(QStringLiteral("配置信息"), QStringLiteral("短信网址"), 1024).trimmed();
}

frm_main::frm_main() : plat::Form(QStringLiteral("frm_main"), Placement::TopLevel) {
  setCaption(QStringLiteral("加油站会员管理系统"));
  setCenterOnLoad(false);
  setStartMaximized(true);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  Label1 = plat::make<plat::Label>(Picture1, "Label1", QStringLiteral("当前操作员:"));
  Lab_czy = plat::make<plat::Label>(Picture1, "Lab_czy");
  auto* strip = new QHBoxLayout(Picture1);
  strip->setContentsMargins(6, 2, 6, 2);
  strip->addWidget(Label1);
  strip->addWidget(Lab_czy);
  strip->addStretch(1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->setMenuBar(menuBar);
  l->addWidget(mdiArea, 1);
  l->addWidget(Picture1);
  resize(1024, 700);
  // Registers the area so that windows opened by name show inside the frame.
  plat::forms::setMdiArea(mdiArea);

  QHash<QString, QMenu*> menus;
  for (const MainMenu& m : MainMenus()) {
    QMenu* menu = menuBar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    // Menus are found again by object name, both for the member pointers below and for placing
    // items.
    menus.insert(menu->objectName(), menu);
  }
  rcyw = menus.value(QStringLiteral("rcyw"));
  hygl = menus.value(QStringLiteral("hygl"));
  kcgl = menus.value(QStringLiteral("kcgl"));
  yggl = menus.value(QStringLiteral("yggl"));
  tjfx = menus.value(QStringLiteral("tjfx"));
  jczl = menus.value(QStringLiteral("jczl"));
  xtwh = menus.value(QStringLiteral("xtwh"));
  dxqf = nullptr;
  for (const MainMenuItem& it : MainMenuItems()) {
    const QString caption = QString::fromUtf8(it.caption);
    QAction* a = nullptr;
    if (*it.menu)
      a = menus.value(QString::fromLatin1(it.menu))->addAction(caption);
    else
      a = menuBar->addAction(caption);
    a->setObjectName(QString::fromLatin1(it.item));
    // items_ keeps every action in table order for Item lookups.
    items_.push_back(a);
    if (*it.window) {
      // The entry lives in a static table for the whole run, so the lambda can hold its address.
      const MainMenuItem* item = &it;
      connect(a, &QAction::triggered, this, [this, item] { Menu_Click(*item); });
    }
  }
  dxqf = Item(QStringLiteral("dxqf"));
  // dxqf has no window, so it gets no Menu_Click connection above and is wired here.
  connect(dxqf, &QAction::triggered, this, &frm_main::dxqf_Click);

  memu = new QMenu(QStringLiteral("弹出菜单"), this);
  memu->setObjectName(QStringLiteral("memu"));
  sc = memu->addAction(QStringLiteral("删除此会员"));
  sc->setObjectName(QStringLiteral("sc"));
  connect(sc, &QAction::triggered, this, &frm_main::sc_Click);
}

QAction* frm_main::Item(const QString& name) const {
  for (QAction* a : items_)
    if (a->objectName() == name) return a;
  if (sc && name == sc->objectName()) return sc;
  return nullptr;
}

void frm_main::Form_Load() {
  ShowShortcutPanel();
  // The operator's name comes from the sign-in window, which is why that window unloads only after
  // this one is shown; if it is not found, the strip stays as it was.
  if (auto* signin = plat::Find<frm_denglu>()) Lab_czy->setCaption(signin->Comb_czy->Text());
  // Rights that cannot be read are refused: every governed item greys.
  if (!RunDb([] { LoadOperatorRights(); })) OperatorRights.clear();
  for (const MainMenuItem& it : MainMenuItems()) {
    if (!*it.window) continue;
    const bool exists = plat::forms::hasFactory(QString::fromLatin1(it.window));
    // An item is enabled only when its window exists in this build and its right, if any, is held;
    // for example, frm_hyzl needs right 5. Items with no window, such as dxqf, are left as they
    // are.
    const bool allowed = it.right < 0 || HasRight(it.right);
    if (QAction* a = Item(QString::fromLatin1(it.item))) a->setEnabled(exists && allowed);
  }
}

void frm_main::Menu_Click(const MainMenuItem& item) {
  // Of the table's items, only sjbf opens modal.
  OpenWindowByName(QString::fromLatin1(item.window), item.modal);
}

void frm_main::dxqf_Click() {
  const QString url = SmsAddressSetting();
  // With no address set, nothing happens.
  if (url.isEmpty()) return;
  plat::OpenUrl(url);  // the browser, never a shell command
}

void frm_main::sc_Click() {
  auto it = commands().find(QStringLiteral("sc"));
  // Nothing happens when no handler was registered for sc.
  if (it != commands().end() && it.value()) it.value()();
}

void frm_main::ShowTimingStandard() { OpenWindowByName(QStringLiteral("frm_jsbzsz")); }
void frm_main::ShowOpenTableConsumption() { OpenWindowByName(QStringLiteral("frm_ktxf")); }
void frm_main::ShowPlateNumbers() { OpenWindowByName(QStringLiteral("frm_szph")); }
void frm_main::ShowShortcutPanel() { OpenWindowByName(QStringLiteral("frm_dht")); }

namespace {
// The program's other loaded windows: those inside the frame and those of
// their own (modeless or modal), shown or only loaded; modal ones first, so
// a modal window closes before the window that opened it.
QList<QPointer<plat::Form>> OtherWindows(const frm_main* self, bool shownOnly) {
  QList<QPointer<plat::Form>> modal, others;
  const auto add = [&](plat::Form* f) {
    // Skips empty pointers, this window and windows not loaded, and skips hidden ones when
    // shownOnly is set.
    if (!f || f == self || !f->IsLoaded() || (shownOnly && !f->isVisible())) return;
    (f->IsModal() ? modal : others) << QPointer<plat::Form>(f);
  };
  for (plat::Form* f : plat::forms::loaded()) add(f);
  return modal + others;
}

// Unloads the windows; false when one of them refuses to close.
bool UnloadAll(const QList<QPointer<plat::Form>>& windows) {
  // QPointer turns a window deleted by an earlier unload into null, so it is skipped rather than
  // used. The first refusal stops the loop, and windows closed before it stay closed.
  for (const QPointer<plat::Form>& f : windows)
    if (f && f->IsLoaded() && !f->Unload()) return false;
  return true;
}
}  // namespace

void frm_main::Form_Unload(bool& cancel) {
  // A figure left in an open cell of any window, inside the frame or on its
  // own, is taken before anything closes; one refused keeps every window
  // open and the program running.
  bool stood = true;
  for (const QPointer<plat::Form>& f : OtherWindows(this, false))
    if (f && !f->EndCellEdits()) stood = false;
  if (!stood) {
    cancel = true;
    return;
  }
  // Every window shown, inside the frame or on its own, closes before the
  // question and stays closed; one that refuses to close (its data could
  // not be saved) keeps the program running.
  if (!UnloadAll(OtherWindows(this, true))) {
    cancel = true;
    return;
  }
  if (!plat::Ask(QStringLiteral("是否退出系统"))) {
    cancel = true;
    return;
  }
  // Nothing of the program may work on after the database is closed, nor
  // miss the copy: windows only loaded go too.
  if (!UnloadAll(OtherWindows(this, false))) {
    cancel = true;
    return;
  }
  const QString folder = BackupFolderSetting();
  CloseDatabase();
  // The copy is taken from the closed file, so it holds every change.
  ExitBackup(folder);
  // The frame's area is unregistered as the frame goes.
  plat::forms::setMdiArea(nullptr);
}

QString CurrentOperator() {
  // Reads the strip's label, or gives an empty name when no main window is found.
  if (auto* m = plat::Find<frm_main>()) return m->Lab_czy->Caption();
  return QString();
}

STATIONPOS_FORM(frm_main)
