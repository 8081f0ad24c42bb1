#include "members/levels.h"

#include <QVariantList>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/discount.h"

namespace {

// The columns after the code, in the order of valuesAfterCode.
constexpr const char* kColumnsAfterCode =
    "jnmc,zsfs,czje,zsje,zsbl,zhekou,czcs,zscs,yxts,dyxm,jljf,qiyong,zcl,gkje,sktc,tcfs1,cztc,tcfs2,bxcs,ahyj,mrxc";

// The values after the code, in column order.
QVariantList valuesAfterCode(const LevelRecord& l) {
  return {l.jnmc, l.zsfs, l.czje,   l.zsje,  l.zsbl, l.zhekou, l.czcs,  l.zscs,
          l.yxts, l.dyxm, l.jljf,   int(l.qiyong ? 1 : 0),     l.zcl,   l.gkje,
          l.sktc, l.tcfs1, l.cztc,  l.tcfs2, l.bxcs, l.ahyj,   l.mrxc};
}

}  // namespace

LevelAddResult AddLevel(const LevelRecord& level) {
  if (OutOfDiscountRange(level.zhekou)) return LevelAddResult::DiscountOutOfRange;
  auto& c = DbConnection();
  db::Transaction t(c);
  const db::Row found = c.queryOne(QStringLiteral("select jbbm from tblev where jbbm = ? or jnmc = ?"),
                                   {level.jbbm, level.jnmc});
  if (found.size() > 0) return LevelAddResult::Exists;
  QVariantList values{level.jbbm};
  values += valuesAfterCode(level);
  try {
    c.execute(QStringLiteral("insert into tblev (jbbm,%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(QLatin1String(kColumnsAfterCode)),
              values);
  } catch (const db::DbError& e) {
    if (IsUniqueViolation(e)) return LevelAddResult::Exists;
    throw;
  }
  t.commit();
  return LevelAddResult::Added;
}

db::Row ReadLevel(const QString& code) {
  return DbConnection().queryOne(QStringLiteral("select * from tblev where jbbm = ?"), {code});
}

QString NoLevelMessage(const QString& code) {
  return QStringLiteral("没有找到级别编码为“%1”的会员级别，可能已被删除").arg(code);
}

const QStringList& HiddenLevelFigures() {
  static const QStringList columns{QStringLiteral("czcs"), QStringLiteral("zscs"), QStringLiteral("gkje"),
                                   QStringLiteral("mrxc")};
  return columns;
}

std::vector<StoredColumn> LevelUsesFigures() {
  return {{QStringLiteral("czcs"), QStringLiteral("充值次数")}, {QStringLiteral("zscs"), QStringLiteral("赠送次数")}};
}

LevelUpdateResult UpdateLevel(const QString& code, const LevelRecord& level, const QStringList& kept) {
  auto& c = DbConnection();
  db::Transaction t(c);
  LevelUpdateResult r;
  const db::Row stored = ReadLevel(code);
  if (stored.size() == 0) {
    r.outcome = LevelUpdateOutcome::NoLevel;
    return r;
  }
  if (const std::optional<StoredFigure> foreign = ForeignFigure(stored, kept)) {
    r.outcome = LevelUpdateOutcome::ForeignFigure;
    r.figure = *foreign;
    return r;
  }
  const QString discount = QStringLiteral("zhekou");
  if (kept.contains(discount) ? StoredDiscountOutOfRange(stored, discount) : OutOfDiscountRange(level.zhekou)) {
    r.outcome = LevelUpdateOutcome::DiscountOutOfRange;
    return r;
  }
  const QStringList columns = QString::fromLatin1(kColumnsAfterCode).split(QLatin1Char(','));
  const QVariantList values = valuesAfterCode(level);
  // A hidden figure, and one left as loaded, keeps its stored value.
  const QStringList keep = kept + HiddenLevelFigures();
  QStringList sets;
  QVariantList params;
  for (int i = 0; i < columns.size(); ++i) sets << FigureAssignment(columns[i], values[i], keep, params);
  params << code;
  c.execute(QStringLiteral("update tblev set %1 where jbbm = ?").arg(sets.join(QStringLiteral(", "))), params);
  t.commit();
  return r;
}

LevelDeleteResult DeleteLevel(const QString& name) {
  auto& c = DbConnection();
  db::Transaction t(c);
  const db::Row member =
      c.queryOne(QStringLiteral("select hyjb from tbhuiyuan where hyjb = ? limit 1"), {name});
  if (member.size() > 0) return LevelDeleteResult::InUse;
  c.execute(QStringLiteral("delete from tblev where jnmc = ?"), {name});
  t.commit();
  return LevelDeleteResult::Deleted;
}
