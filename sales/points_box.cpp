/*
 * Works out a sale's points and puts them in a settlement's points box, reporting through
 * PointsShown what the box now holds. SalePointsText does the read and the error handling and
 * returns the text. PutSalePoints writes that text and marks the box loaded. ShowSalePoints chains
 * the two.
 */
#include "sales/points_box.h"

#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/values.h"

std::optional<QString> SalePointsText(plat::TextBox* box, const std::function<till::SalePoints()>& read,
                                      const QString& failure, const QString& outcome, PointsShown& shown) {
  till::SalePoints p;
  const auto run = [&] { p = read(); };
  // An empty failure message runs the read plainly; otherwise a failed read is warned with that
  // message.
  if (!(failure.isEmpty() ? RunDb(run) : RunDbOrWarn(failure, run))) {
    // No earlier figure stands for points that could not be worked out.
    box->setText(QString());
    shown = PointsShown::Unread;
    return std::nullopt;
  }
  if (p.rate.unsound) {
    TellNotLoaded(box, p.rate.name, *p.rate.unsound, outcome);
    shown = PointsShown::Unsound;
    return std::nullopt;
  }
  shown = PointsShown::Shown;
  // The points as the sale books them, to the hundredth.
  if (p.points) return NumText(Hundredths(*p.points));
  // When the rule gives no points, the box keeps its text and is only marked loaded.
  MarkLoaded(box);
  return std::nullopt;
}

void PutSalePoints(plat::TextBox* box, const QString& text) {
  box->setText(text);
  MarkLoaded(box);
}

PointsShown ShowSalePoints(plat::TextBox* box, const std::function<till::SalePoints()>& read, const QString& failure,
                           const QString& outcome) {
  PointsShown shown = PointsShown::Shown;
  if (const std::optional<QString> text = SalePointsText(box, read, failure, outcome, shown)) PutSalePoints(box, *text);
  return shown;
}
