#include "frame/cash_handed_over.h"

#include "frame/form_support.h"
#include "frame/money_box.h"
#include "platform/controls.h"
#include "platform/values.h"

void FollowCashPart(const plat::TextBox* cash, plat::TextBox* handedOver) {
  const QString text = RoundingHeldFigure(cash) && handedOver->EditedByOperator() ? handedOver->Text()
                                                                                 : NumText(Val(cash->Text()));
  WriteAndRunChange(handedOver, text);
}
