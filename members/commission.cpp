#include "members/commission.h"

#include "platform/controls.h"

QString CommissionText(const QString& number) {
  // A commission below 0 (a recharge taken back) keeps as many figures as
  // one above: the sign takes none of the box's characters.
  if (number.startsWith(QLatin1Char('-'))) return QLatin1Char('-') + CommissionText(number.mid(1));
  if (number.size() <= kCommissionWidth) return number;
  const int point = number.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? number : number.left(point);
  if (whole.size() >= kCommissionWidth) return whole;
  QString cut = number.left(kCommissionWidth);
  if (cut.endsWith(QLatin1Char('.'))) cut.chop(1);
  return cut;
}

void LimitCommissionBox(plat::TextBox* box) {
  box->setMaxLength(kCommissionWidth);
  // The box's text, not the edit's: an edit the box refused has put back a
  // widened figure whole by now.
  QObject::connect(box, &QLineEdit::textEdited, box, [box] {
    if (box->text().size() <= kCommissionWidth) box->setMaxLength(kCommissionWidth);
  });
}

void WriteCommission(plat::TextBox* box, const QString& number) { WriteWholeCommission(box, CommissionText(number)); }

void WriteWholeCommission(plat::TextBox* box, const QString& number) {
  // The width limits typing; a wider figure is still shown whole.
  if (number.size() > kCommissionWidth) box->setMaxLength(number.size());
  box->setText(number);
  if (number.size() <= kCommissionWidth) box->setMaxLength(kCommissionWidth);
}
