#pragma once
// Operator rights: the fixed catalogue of 50 rights, the signed-in
// operator's rights list and the one test every window uses.
#include <QString>
#include <QStringList>
#include <vector>

struct RightGroup {
  QString key;
  QString text;
  int first;  // first catalogue position of the group
  int last;   // last catalogue position of the group
};

struct RightEntry {
  int position;
  QString key;
  QString text;
  // The window whose opening this right guards, when the right is tested as
  // the window opens rather than by a menu item ("" otherwise): position 0
  // the front-desk till frm_qiantai, 42 the timing standard frm_jsbzsz, 43
  // the fuel member prices frm_yhcx. The main window tests it before it
  // opens the window (its menu items stay enabled). Also 6 the recharge
  // frm_chongzhi and 11 the points deduction frm_jfkj, which the tills open
  // by name besides their menu items.
  QString guardsWindow;
};

// Catalogue positions tested by name elsewhere.
namespace rights {
constexpr int FrontDeskTill = 0;     // qtsy
constexpr int ArrearsDetails = 1;    // kssy: the arrears payoff details list
constexpr int MemberList = 5;        // hyzl
constexpr int ModifyMember = 14;     // xghy
constexpr int DeleteMember = 15;     // schy
constexpr int ExportExcel = 16;      // dc
constexpr int TimingStandard = 42;   // jsbz
constexpr int FuelPromotion = 43;    // cxyh
constexpr int Recharge = 6;          // cz
constexpr int PointsRedemption = 11; // jfdh
}  // namespace rights

const std::vector<RightGroup>& RightGroups();
const std::vector<RightEntry>& RightsCatalogue();  // 50 entries, position order

// The signed-in operator's rights list split at every comma.
extern QStringList OperatorRights;

// Fills OperatorRights from tbopera.qx of the operator named by the caption
// of frm_main.Lab_czy (or the name given).
void LoadOperatorRights();
void LoadOperatorRightsFor(const QString& operatorName);

// Position i is granted when OperatorRights has a non-empty entry at i.
bool HasRight(int position);
bool HasRightIn(const QStringList& rights, int position);

// The right test with the refusal of an event: when position is refused,
// shows "您无此权限" (exclamation, "提示") and returns false.
bool CheckRightOrRefuse(int position);
// The position that guards opening `window` (see RightEntry::guardsWindow),
// or -1 when none does.
int RightGuardingWindow(const QString& window);

// The stored list of an operator holding every right: the 50 keys, each
// followed by a comma.
QString AllRightsList();
// The stored list of a newly added operator: 53 commas, no right.
QString NewOperatorRightsList();
// Composes a stored list from 50 granted flags.
QString ComposeRightsList(const std::vector<bool>& granted);

// The current operator: the caption of frm_main.Lab_czy.
QString CurrentOperator();
