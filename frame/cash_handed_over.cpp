#include "frame/cash_handed_over.h"

#include "frame/form_support.h"
#include "frame/money_box.h"
#include "platform/controls.h"
#include "platform/values.h"

namespace {

// What the customer put on the counter, as the operator typed it: a text of
// the operator's that is not blank. Emptied, the box follows the cash part
// again.
bool HoldsTypedFigure(const plat::TextBox* handedOver) {
  return handedOver->EditedByOperator() && !handedOver->Text().trimmed().isEmpty();
}

QString CashPartText(const plat::TextBox* cash) { return NumText(Val(cash->Text())); }

}  // namespace

void FollowCashPart(const plat::TextBox* cash, plat::TextBox* handedOver) {
  if (HoldsTypedFigure(handedOver))
    handedOver->RaiseChange();
  else
    WriteAndRunChange(handedOver, CashPartText(cash));
}

void ShowChangeToGiveBack(const plat::TextBox* cash, plat::TextBox* handedOver, plat::TextBox* change) {
  // A typed figure taken back follows the cash part again: the one shown now.
  ShowWorkedOutIfTakenBack(handedOver, [cash] { return CashPartText(cash); });
  if (handedOver->Text().trimmed().isEmpty())
    change->setText(QString());
  else
    change->setText(NumText(Money(MoneyInBox(handedOver) - MoneyInBox(cash))));
}
