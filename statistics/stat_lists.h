#pragma once
// Small pieces the statistics windows share: the name lists of their filter
// boxes and the rights they test.
#include <QString>

namespace plat {
class ComboBox;
}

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

}  // namespace stats
