#include "frame/money_box.h"

#include "platform/controls.h"
#include "platform/values.h"

double MoneyInBox(const plat::TextBox* box) { return Money(Val(box->Text())); }

void ShowMoney(plat::TextBox* box, double amount) {
  if (Val(box->Text()) != amount) box->setText(NumText(amount));
}

void RoundBoxToCent(plat::TextBox* box) {
  if (box->Text().trimmed().isEmpty() || !IsNumericInput(box->Text())) return;
  ShowMoney(box, MoneyInBox(box));
}
