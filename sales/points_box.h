#pragma once
// The points box of a settlement: the points of a sale as the points rule
// gives them, put into the box the sale books. A read that fails, or a rate
// stored as no figure a posting could have stored, leaves the box holding
// no earlier figure.
#include <QString>
#include <functional>
#include <optional>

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

// Runs `read` and gives the text of its points for `box`, to the hundredth,
// for PutSalePoints to put there. Nothing where there is nothing to put:
// the rule gives none (the box stays as it is, as the points shown), or the
// read failed or the rate is unsound, the box having been emptied and the
// operator told as `shown` says.
std::optional<QString> SalePointsText(plat::TextBox* box, const std::function<till::SalePoints()>& read,
                                      const QString& failure, const QString& outcome, PointsShown& shown);

// Puts the points of a sale into the box, as the points shown (no stored
// rate is named for them any more).
void PutSalePoints(plat::TextBox* box, const QString& text);

// Runs `read` and shows its points in `box`: SalePointsText, put there.
PointsShown ShowSalePoints(plat::TextBox* box, const std::function<till::SalePoints()>& read, const QString& failure,
                           const QString& outcome);
