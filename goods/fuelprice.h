#pragma once
#include <QString>
#include <optional>

// The member unit price of a fuel (or other goods) for a card level, as the
// fuel member prices window stores it: the price of the first stored row
// (in the order the rows were added) whose goods code and level name equal
// the given ones; nullopt when none does. Throws db::DbError.
std::optional<double> FuelMemberPrice(const QString& goodsCode, const QString& levelName);
