#pragma once
#include <QString>
#include <optional>

#include "frame/db/database.h"

// The fuel member price row of a fuel (or other goods) for a card level, as
// the fuel member prices window stores it: the first stored row (in the
// order the rows were added) whose goods code and level name equal the
// given ones, with its price `hyj`; an empty Row when none does. Throws
// db::DbError.
db::Row FuelMemberPriceRow(const QString& goodsCode, const QString& levelName);

// The price of that row read as a number; nullopt when there is none.
// Throws db::DbError.
std::optional<double> FuelMemberPrice(const QString& goodsCode, const QString& levelName);
