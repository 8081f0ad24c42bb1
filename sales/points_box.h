#pragma once
// The points box of a settlement: the points of a sale as the points rule
// gives them, put into the box the sale books. A read that fails, or a rate
// stored as no figure a posting could have stored, leaves the box holding
// no earlier figure.
#include <QString>
#include <functional>

#include "sales/till_data.h"

namespace plat {
class TextBox;
}

enum class PointsShown {
  Shown,    // the points are in the box, to the hundredth (left as it was
            // where the rule gives none)
  Unread,   // the read failed: shown (as `failure` followed by its reason,
            // or plain when `failure` is empty), the box emptied
  Unsound,  // the rate is named (StoredFigureRefusal with `outcome`) and the
            // box emptied for it (MarkNotLoaded) until points are typed
};

// Runs `read` and shows its points in `box`.
PointsShown ShowSalePoints(plat::TextBox* box, const std::function<till::SalePoints()>& read, const QString& failure,
                           const QString& outcome);
