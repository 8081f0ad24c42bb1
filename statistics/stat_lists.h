#pragma once
// What the two bill lists share: the right of their void buttons and the
// end of their voids.
#include <QString>
#include <functional>

namespace plat {
class Grid;
}  // namespace plat

namespace stats {

// Catalogue position of "作废业务", which enables the void buttons.
constexpr int kVoidRight = 2;

// The end of a bill list's void, once the operator confirmed: `voidBill`
// posts the void of the bill numbered in column 1 of `row`; the row leaves
// the list when the posting ran to its end (also when the bill was no longer
// stored), and stays when it failed, the failure shown in an exclamation box.
void VoidListedBill(plat::Grid* grid, int row, const std::function<bool(const QString&)>& voidBill);

}  // namespace stats
