#pragma once
// Card levels (tblev): one row per level, found by its code jbbm or its
// name jnmc, both unique. Members hold the level's name in tbhuiyuan.hyjb.
#include <QString>
#include <QStringList>
#include <vector>

#include "frame/db/database.h"

#include "frame/stored_figures.h"

// The 22 columns of a level in the order the level windows write them.
struct LevelRecord {
  QString jbbm;  // code
  QString jnmc;  // name
  QString zsfs;  // bonus mode: "固定赠送", "按比例" or "手工输入"
  double czje = 0;
  double zsje = 0;
  double zsbl = 0;
  double zhekou = 0;
  double czcs = 0;
  double zscs = 0;
  double yxts = 0;
  QString dyxm;  // count-card goods item, "" for none
  double jljf = 0;
  bool qiyong = false;  // rebate enabled
  double zcl = 0;
  double gkje = 0;
  double sktc = 0;
  QString tcfs1;  // "按比例" or "固定金额"
  double cztc = 0;
  QString tcfs2;
  bool bxcs = false;
  bool ahyj = false;
  double mrxc = 0;
};

enum class LevelAddResult {
  Added,
  Exists,
  DiscountOutOfRange,  // zhekou lies outside 0 to 100 (members/discount.h): nothing written
};

// Adds the level unless its discount lies outside 0 to 100 or a level with
// its code or its name exists already (the test and the insert run in one
// transaction; the unique indexes on code and name refuse a duplicate that
// slips past the test). Throws db::DbError on any other failure.
LevelAddResult AddLevel(const LevelRecord& level);

// The level whose code is `code` (compared exactly), or an empty Row when
// none has it. Throws db::DbError.
db::Row ReadLevel(const QString& code);
// What a window says when the level it shows or saves has no row any more:
// "没有找到级别编码为“01”的会员级别，可能已被删除".
QString NoLevelMessage(const QString& code);

// The figures of a level that no level window shows (held in boxes never
// shown): 充值次数, 赠送次数, 购卡金额 and 每日限次. UpdateLevel never
// writes them back.
const QStringList& HiddenLevelFigures();

// A level's 充值次数 and 赠送次数 with the names a message gives them: the
// count of uses a card issue or a recharge proposes is their sum.
std::vector<StoredColumn> LevelUsesFigures();

enum class LevelUpdateOutcome {
  Updated,
  NoLevel,        // no level has the code: nothing changed
  ForeignFigure,  // a kept figure is stored as no sound number
  DiscountOutOfRange,  // the discount written, or kept as stored, lies outside 0 to 100
};

struct LevelUpdateResult {
  LevelUpdateOutcome outcome = LevelUpdateOutcome::Updated;
  StoredFigure figure;  // the refused figure (ForeignFigure)
};

// Rewrites every column but the code and the hidden figures
// (HiddenLevelFigures, which stay as stored, a Null one becoming 0) of the
// level whose code is `code` (compared exactly), in one transaction.
// `kept` lists the columns whose
// figure the operator left as loaded (KeptColumns): re-read in the
// transaction, one no posting could have stored (ForeignFigure) is refused,
// nothing written, rather than saved as the figure of an emptied box; a
// sound one keeps its stored value (the column is not written). The
// discount, as written or as kept, must lie from 0 to 100
// (DiscountOutOfRange, nothing written).
LevelUpdateResult UpdateLevel(const QString& code, const LevelRecord& level, const QStringList& kept = {});

enum class LevelDeleteResult { Deleted, InUse };

// Deletes the level named `name` unless a member holds that name.
LevelDeleteResult DeleteLevel(const QString& name);
