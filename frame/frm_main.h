#pragma once
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

// One item of the main window's menus, as data. An item opens the window
// named `window` (modeless, or modal when `modal`); it is enabled at load
// when that window exists in this build (a factory is registered for it)
// and the operator holds `right` (-1: no right governs the item).
struct MainMenuItem {
  const char* menu;     // top-level menu control; "" for a top-level command
  const char* item;     // the item's control name
  const char* caption;
  const char* window;   // "" for a command that opens no window
  int right;
  bool modal;
};

// The menu bar, top-level menus in order, then every item in menu order.
struct MainMenu {
  const char* name;
  const char* caption;
};
const std::vector<MainMenu>& MainMenus();
const std::vector<MainMenuItem>& MainMenuItems();

// The main window: an MDI frame with the menus, the shortcut panel, the
// status strip and the signed-in operator in Lab_czy.
class frm_main : public plat::Form {
  Q_OBJECT
public:
  frm_main();
  QMenuBar* menuBar;
  QMdiArea* mdiArea;
  QFrame* Picture1;
  plat::Label* Label1;
  plat::Label* Lab_czy;

  // Top-level menus (QMenu object names are the control names).
  QMenu* rcyw;
  QMenu* hygl;
  QMenu* kcgl;
  QMenu* yggl;
  QMenu* tjfx;
  QMenu* jczl;
  QMenu* xtwh;
  QAction* dxqf = nullptr;  // "短信群发": a command of its own on the menu bar
  // The popup menu the member list shows over its grid; never on the bar.
  QMenu* memu = nullptr;
  QAction* sc = nullptr;

  // A menu item by its control name (nullptr when unknown).
  QAction* Item(const QString& name) const;

  void Form_Load() override;
  void Form_Unload(bool& cancel) override;

  // Click of a menu item of the table.
  void Menu_Click(const MainMenuItem& item);
  // Click of dxqf: opens the SMS page configured in pz.ini.
  void dxqf_Click();
  // Click of the popup item sc: runs the handler registered for "sc".
  void sc_Click();

  // The four commands without a menu item.
  void ShowTimingStandard();
  void ShowOpenTableConsumption();
  void ShowPlateNumbers();
  void ShowShortcutPanel();

private:
  QList<QAction*> items_;
};

// Opens a window by its object name: modeless (brought to the front when
// already open) or modal. A window that a right guards when it opens (see
// RightGuardingWindow) is refused with "您无此权限" without the right.
// False when refused or when this build has no such window.
bool OpenWindowByName(const QString& name, bool modal = false);

// Installs the handler of a main-window command that another part of the
// program implements (the popup item "sc" deletes the member chosen in the
// member list). Call it from a static initializer or before the click.
void RegisterMainCommand(const QString& item, std::function<void()> handler);
// The handler installed for a command (empty when none).
std::function<void()> MainCommandHandler(const QString& item);

// pz.ini: the web address that "短信群发" opens ("配置信息" / "短信网址").
QString SmsAddressSetting();
