#pragma once
// Card levels (tblev): one row per level, found by its code jbbm or its
// name jnmc, both unique. Members hold the level's name in tbhuiyuan.hyjb.
#include <QString>
#include <QStringList>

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

enum class LevelAddResult { Added, Exists };

// Adds the level unless a level with its code or its name exists already
// (the test and the insert run in one transaction; the unique indexes on
// code and name refuse a duplicate that slips past the test). Throws
// db::DbError on any other failure.
LevelAddResult AddLevel(const LevelRecord& level);

enum class LevelUpdateOutcome {
  Updated,
  NoLevel,        // no level has the code: nothing changed
  ForeignFigure,  // a kept figure is stored as no sound number
};

struct LevelUpdateResult {
  LevelUpdateOutcome outcome = LevelUpdateOutcome::Updated;
  StoredFigure figure;  // the refused figure (ForeignFigure)
};

// Rewrites every column but the code of the level whose code is `code`
// (compared exactly), in one transaction. `kept` lists the columns whose
// figure the operator left as loaded (KeptColumns): re-read in the
// transaction, one no posting could have stored (ForeignFigure) is refused,
// nothing written, rather than saved as the figure of an emptied box.
LevelUpdateResult UpdateLevel(const QString& code, const LevelRecord& level, const QStringList& kept = {});

enum class LevelDeleteResult { Deleted, InUse };

// Deletes the level named `name` unless a member holds that name.
LevelDeleteResult DeleteLevel(const QString& name);
