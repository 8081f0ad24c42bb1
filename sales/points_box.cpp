#include "sales/points_box.h"

#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/values.h"

PointsShown ShowSalePoints(plat::TextBox* box, const std::function<till::SalePoints()>& read, const QString& failure,
                           const QString& outcome) {
  till::SalePoints p;
  const auto run = [&] { p = read(); };
  if (!(failure.isEmpty() ? RunDb(run) : RunDbOrWarn(failure, run))) {
    // No earlier figure stands for points that could not be worked out.
    box->setText(QString());
    return PointsShown::Unread;
  }
  if (p.rate.unsound) {
    TellNotLoaded(box, p.rate.name, *p.rate.unsound, outcome);
    return PointsShown::Unsound;
  }
  // The points as the sale books them, to the hundredth.
  if (p.points) box->setText(NumText(Hundredths(*p.points)));
  MarkLoaded(box);
  return PointsShown::Shown;
}
