#pragma once
// Pieces the card account windows share: the amount boxes that take no
// negative number, and the staff names of the seller and staff lists.
#include <QStringList>

namespace plat {
class TextBox;
}

// The numeric-box rule of CheckNumericBox, which also refuses a negative
// number ("输入不合法", the box emptied). False when the text was refused.
bool CheckNonNegativeBox(plat::TextBox* box);

// The trimmed staff names (tbyuangong.ygxm) in the order the table returns
// them. Throws db::DbError when they cannot be read.
QStringList StaffNames();
