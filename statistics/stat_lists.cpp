/*
 * Drops a bill's row from its list once the void posting, run under RunDbOrWarn, succeeds.
 */
#include "statistics/stat_lists.h"

#include "frame/form_support.h"
#include "platform/grid.h"

namespace stats {

void VoidListedBill(plat::Grid* grid, int row, const std::function<bool(const QString&)>& voidBill) {
  const QString billNo = grid->TextMatrix(row, 1);
  if (RunDbOrWarn(QStringLiteral("作废失败："), [&] { voidBill(billNo); })) grid->RemoveItem(row);
}

}  // namespace stats
