#include "frame/money_box.h"

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/values.h"

double MoneyInBox(const plat::TextBox* box) { return Money(Val(box->Text())); }

void ShowMoney(plat::TextBox* box, double amount) {
  if (Val(box->Text()) != amount) box->setText(NumText(amount));
}

namespace {
void RoundBox(plat::TextBox* box, double (*round)(double)) {
  if (box->Text().trimmed().isEmpty() || !IsNumericInput(box->Text())) return;
  ShowMoney(box, round(Val(box->Text())));
}

double RoundCell(plat::Grid* grid, int row, int col, double (*round)(double)) {
  const double typed = Val(grid->TextMatrix(row, col));
  const double q = round(typed);
  if (typed != q) grid->setTextMatrix(row, col, NumText(q));
  return q;
}
}  // namespace

void RoundBoxToCent(plat::TextBox* box) { RoundBox(box, Money); }

void RoundBoxToHundredth(plat::TextBox* box) { RoundBox(box, Hundredths); }

void RoundBoxToTenth(plat::TextBox* box) { RoundBox(box, Tenths); }

double RoundCellToHundredth(plat::Grid* grid, int row, int col) { return RoundCell(grid, row, col, Hundredths); }

double RoundCellToTenth(plat::Grid* grid, int row, int col) { return RoundCell(grid, row, col, Tenths); }
