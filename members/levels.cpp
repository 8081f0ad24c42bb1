/*
 * Stores card levels in tblev. AddLevel and UpdateLevel each check the discount range and do their
 * work in one transaction. Both build their columns through columnsAfterCode, so the two write the
 * same 21 columns after the code in the same order. ReadLevel returns a row by code for a window
 * to fill. DeleteLevel removes a level by name once no member holds that name.
 */
#include "members/levels.h"

#include <QVariantList>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/discount.h"

namespace {

// The columns after the code with their values.
std::vector<ColumnValue> columnsAfterCode(const LevelRecord& l) {
  auto column = [](const char* name, const QVariant& value) { return ColumnValue{QString::fromLatin1(name), value}; };
  return {column("jnmc", l.jnmc), column("zsfs", l.zsfs),   column("czje", l.czje),
          column("zsje", l.zsje), column("zsbl", l.zsbl),   column("zhekou", l.zhekou),
          column("czcs", l.czcs), column("zscs", l.zscs),   column("yxts", l.yxts),
          column("dyxm", l.dyxm), column("jljf", l.jljf),   column("qiyong", int(l.qiyong ? 1 : 0)),
          column("zcl", l.zcl),   column("gkje", l.gkje),   column("sktc", l.sktc),
          column("tcfs1", l.tcfs1), column("cztc", l.cztc), column("tcfs2", l.tcfs2),
          column("bxcs", l.bxcs), column("ahyj", l.ahyj),   column("mrxc", l.mrxc)};
}

}  // namespace

LevelAddResult AddLevel(const LevelRecord& level) {
  // The range check runs before the transaction opens, so an out-of-range discount touches
  // nothing.
  if (OutOfDiscountRange(level.zhekou)) return LevelAddResult::DiscountOutOfRange;
  auto& c = DbConnection();
  db::Transaction t(c);
  // A match on either column refuses the add: a fresh code with an existing name still returns
  // Exists.
  const db::Row found = c.queryOne(QStringLiteral("select jbbm from tblev where jbbm = ? or jnmc = ?"),
                                   {level.jbbm, level.jnmc});
  if (found.size() > 0) return LevelAddResult::Exists;
  std::vector<ColumnValue> values{{QStringLiteral("jbbm"), level.jbbm}};
  for (const ColumnValue& v : columnsAfterCode(level)) values.push_back(v);
  try {
    InsertColumns(c, QStringLiteral("tblev"), values);
  } catch (const db::DbError& e) {
    // A unique-index refusal at insert, from a duplicate the select did not see, becomes Exists
    // and returns before the commit. Any other database error propagates.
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
  // Read inside the transaction, so the kept figures and the stored discount are judged as they
  // stand now.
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
  // The discount is judged on the stored value when the operator left it as loaded, and on the
  // typed one otherwise. For example, a kept stored 120 refuses the save even though the operator
  // typed nothing.
  if (kept.contains(discount) ? StoredDiscountOutOfRange(stored, discount) : OutOfDiscountRange(level.zhekou)) {
    r.outcome = LevelUpdateOutcome::DiscountOutOfRange;
    return r;
  }
  // A hidden figure, and one left as loaded, keeps its stored value.
  UpdateKeepingLoaded(c, QStringLiteral("tblev"), columnsAfterCode(level), kept + HiddenLevelFigures(),
                      QStringLiteral("jbbm = ?"), {code});
  t.commit();
  return r;
}

LevelDeleteResult DeleteLevel(const QString& name) {
  auto& c = DbConnection();
  db::Transaction t(c);
  // Members hold the level by name, so the name is what is searched; limit 1 is enough to show the
  // level is in use.
  const db::Row member =
      c.queryOne(QStringLiteral("select hyjb from tbhuiyuan where hyjb = ? limit 1"), {name});
  if (member.size() > 0) return LevelDeleteResult::InUse;
  c.execute(QStringLiteral("delete from tblev where jnmc = ?"), {name});
  t.commit();
  return LevelDeleteResult::Deleted;
}
