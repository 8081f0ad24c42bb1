#include "statistics/stat_lists.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace stats {

void FillNameList(plat::ComboBox* box, const QString& sql) {
  for (const db::Row& r : DbConnection().query(sql)) {
    const QString name = r.value(0).toString().trimmed();
    if (!name.isEmpty()) box->AddItem(name);
  }
  box->setCurrentIndex(-1);
  box->setText(QString());
}

void FillOperatorList(plat::ComboBox* box) {
  FillNameList(box, QStringLiteral("select caozuoyuan from tbopera order by rowid"));
}

void FillStaffList(plat::ComboBox* box) {
  FillNameList(box, QStringLiteral("select ygxm from tbyuangong order by rowid"));
}

void VoidListedBill(plat::Grid* grid, int row, const std::function<bool(const QString&)>& voidBill) {
  const QString billNo = grid->TextMatrix(row, 1);
  if (RunDbOrWarn(QStringLiteral("作废失败："), [&] { voidBill(billNo); })) grid->RemoveItem(row);
}

}  // namespace stats
