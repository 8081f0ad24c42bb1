#pragma once
// Rows the report tests start from, written straight into the journals, and
// the readers the report tests share.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "frame/db/database.h"
#include "platform/grid.h"
#include "goods/goods_fixture.h"
#include "members/members_fixture.h"
#include "testenv.h"

namespace reportstest {

// A row of the columns given; the others stay Null.
inline void Put(const QString& table, const QVariantMap& values) { testenv::PutRow(table, values); }

using goodstest::Column;
using goodstest::GrantAllRights;
using memberstest::Count;

// The texts of one grid row, columns 1 to n.
inline QStringList RowTexts(const plat::Grid* grid, int row, int n) {
  QStringList l;
  for (int c = 1; c <= n; ++c) l << grid->TextMatrix(row, c);
  return l;
}

}  // namespace reportstest
