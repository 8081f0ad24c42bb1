#pragma once
// Small pieces the statistics windows share: the name lists of their filter
// boxes and the rights they test.
#include <QString>
#include <functional>

namespace plat {
class ComboBox;
class Grid;
}  // namespace plat

namespace stats {

// Catalogue position of "作废业务", which enables the void buttons.
constexpr int kVoidRight = 2;

// Adds the first field of every row of `sql` (a fixed statement), trimmed,
// to the box's list in the order returned; a value that is empty after
// trimming adds no entry. The box's text stays empty. Throws db::DbError.
void FillNameList(plat::ComboBox* box, const QString& sql);

// The operator names (tbopera.caozuoyuan) and the staff names
// (tbyuangong.ygxm) for a filter box.
void FillOperatorList(plat::ComboBox* box);
void FillStaffList(plat::ComboBox* box);

// The end of a bill list's void, once the operator confirmed: `voidBill`
// posts the void of the bill numbered in column 1 of `row`; the row leaves
// the list when the posting ran to its end (also when the bill was no longer
// stored), and stays when it failed, the failure shown in an exclamation box.
void VoidListedBill(plat::Grid* grid, int row, const std::function<bool(const QString&)>& voidBill);

}  // namespace stats
