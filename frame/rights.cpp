/*
 * Holds the fixed rights catalogue and its groups, loads the signed-in operator's comma-separated
 * rights list from tbopera.qx into OperatorRights, and tests positions against it. Every stored
 * list built here lines up entry for entry with the catalogue order, so a list's entry i is the
 * grant of catalogue position i.
 */
#include "frame/rights.h"

#include "frame/db/database.h"
#include "platform/ui.h"

QStringList OperatorRights;

const std::vector<RightGroup>& RightGroups() {
  // Each group spans positions first to last inclusive; the seven spans run from 0 to 49 with no
  // gap or overlap, so they must move with any change to the rows below.
  static const std::vector<RightGroup> g = {
      {QStringLiteral("rcyw"), QStringLiteral("日常业务"), 0, 4},
      {QStringLiteral("hygl"), QStringLiteral("会员管理"), 5, 20},
      {QStringLiteral("yggl"), QStringLiteral("员工管理"), 21, 22},
      {QStringLiteral("tjfx"), QStringLiteral("统计分析"), 23, 36},
      {QStringLiteral("jczlsz"), QStringLiteral("基础资料设置"), 37, 43},
      {QStringLiteral("xtwh"), QStringLiteral("系统维护"), 44, 47},
      {QStringLiteral("qtqx"), QStringLiteral("其他权限"), 48, 49},
  };
  return g;
}

const std::vector<RightEntry>& RightsCatalogue() {
  // Built once, on first use; each row's position is its index, so the order of these rows is the
  // order of entries in every stored rights list.
  static const std::vector<RightEntry> c = [] {
    const char* rows[][2] = {
        {"qtsy", "前台收银"}, {"kssy", "补交明细"}, {"zfyw", "作废业务"},
        {"dysz", "打印设置"}, {"xgrq", "修改日期"}, {"hyzl", "会员资料"},
        {"cz", "充值"}, {"gs", "挂失"}, {"jg", "解挂"},
        {"mmgg", "密码更改"}, {"mmck", "密码查看"}, {"jfdh", "积分兑换"},
        {"bk", "补卡"}, {"tk", "退卡"}, {"xghy", "修改会员"},
        {"schy", "删除会员"}, {"dc", "导出excel"}, {"xgje", "修改金额"},
        {"xgcs", "修改次数"}, {"bkqf", "办卡欠费补交"}, {"xfqf", "消费欠费补交"},
        {"ygzl", "员工资料"}, {"tctj", "提成统计"}, {"yybb", "营业报表"},
        {"lrtj", "利润统计"}, {"bkjl", "办卡记录"}, {"czjl", "充值记录"},
        {"skxf", "散客消费记录"}, {"hyxf", "会员消费记录"}, {"mxtj", "项目销售明细统计"},
        {"jfmx", "积分明细"}, {"tkmx", "退卡明细"}, {"bkmx", "补卡明细"},
        {"gscx", "挂失查询"}, {"phb", "会员消费排行榜"}, {"srtx", "生日提醒"},
        {"dqtx", "会员到期提醒"}, {"dwxx", "本单位信息"}, {"cssz", "系统参数设置"},
        {"spsz", "商品设置"}, {"lbsz", "项目类别设置"}, {"hyk", "会员卡设置"},
        {"jsbz", "计时标准设置"}, {"cxyh", "促销优惠设置"}, {"czy", "操作员维护"},
        {"qxsz", "权限设置"}, {"bfsz", "自动备份设置"}, {"sjbf", "数据备份"},
        {"jhcx", "进货查询"}, {"pdcx", "盘点查询"},
    };
    std::vector<RightEntry> v;
    int i = 0;
    for (auto& r : rows) v.push_back({i++, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString()});
    // These index by the rights constants, which must equal the row of the matching key (42 is
    // jsbz, 43 is cxyh).
    v[rights::FrontDeskTill].guardsWindow = QStringLiteral("frm_qiantai");
    v[rights::TimingStandard].guardsWindow = QStringLiteral("frm_jsbzsz");
    v[rights::FuelPromotion].guardsWindow = QStringLiteral("frm_yhcx");
    v[rights::Recharge].guardsWindow = QStringLiteral("frm_chongzhi");
    v[rights::PointsRedemption].guardsWindow = QStringLiteral("frm_jfkj");
    return v;
  }();
  return c;
}

void LoadOperatorRightsFor(const QString& operatorName) {
  // Cleared first, so a missing row or a Null or empty qx leaves no rights rather than the
  // previous operator's.
  OperatorRights.clear();
  const db::Row row =
      DbConnection().queryOne(QStringLiteral("select qx from tbopera where caozuoyuan = ?"), {operatorName});
  if (row.size() == 0 || row.isNull(QStringLiteral("qx"))) return;
  const QString qx = row.text(QStringLiteral("qx"));
  if (qx.isEmpty()) return;
  OperatorRights = qx.split(QLatin1Char(','));
}

void LoadOperatorRights() { LoadOperatorRightsFor(CurrentOperator()); }

bool HasRightIn(const QStringList& rights, int position) {
  // Any non-empty text grants, whatever it says: for "qtsy,,zfyw" positions 0 and 2 pass, while 1
  // and 3 fail.
  return position >= 0 && position < rights.size() && !rights.at(position).isEmpty();
}

bool HasRight(int position) { return HasRightIn(OperatorRights, position); }

QString AllRightsList() {
  QString s;
  for (const auto& r : RightsCatalogue()) s += r.key + QLatin1Char(',');
  return s;
}

// 53 commas split into 54 empty entries, so every position is refused.
QString NewOperatorRightsList() { return QString(53, QLatin1Char(',')); }

QString ComposeRightsList(const std::vector<bool>& granted) {
  QString s;
  const auto& cat = RightsCatalogue();
  for (size_t i = 0; i < cat.size(); ++i) {
    // Flags missing at the end count as refused, yet every position still gets its comma: {true}
    // gives "qtsy" followed by 50 commas.
    if (i < granted.size() && granted[i]) s += cat[i].key;
    s += QLatin1Char(',');
  }
  return s;
}

bool CheckRightOrRefuse(int position) {
  if (HasRight(position)) return true;
  plat::Warn(QStringLiteral("您无此权限"));
  return false;
}

int RightGuardingWindow(const QString& window) {
  // Entries that guard no window hold an empty name, so without this test an empty window would
  // match position 1.
  if (window.isEmpty()) return -1;
  for (const auto& r : RightsCatalogue())
    if (r.guardsWindow == window) return r.position;
  return -1;
}
