/*
 * Keeps money, quantity and count boxes and cart cells showing their rounded figure, rewriting a
 * text only when its number differs, and marks the box RoundHeldFigure is filling through a
 * file-wide pointer that RoundingHeldFigure and KeepsWorkedOutFigures read while the box's Change
 * runs.
 */
#include "frame/money_box.h"

#include <utility>

#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/values.h"

double MoneyInBox(const plat::TextBox* box) { return Money(Val(box->Text())); }

void ShowMoney(plat::TextBox* box, double amount) {
  // "-0" reads as 0 but is shown and printed as 0.
  const bool minusZero = amount == 0 && box->Text().trimmed().startsWith(QLatin1Char('-'));
  // Numbers are compared, not texts, so for 12.5 a typed "12.50" stays while "12.345" becomes the
  // text of 12.35.
  if (Val(box->Text()) != amount || minusZero) box->setText(NumText(amount));
}

namespace {
double RoundCell(plat::Grid* grid, int row, int col, double (*round)(double)) {
  const double typed = Val(grid->TextMatrix(row, col));
  const double q = round(typed);
  if (typed != q) grid->setTextMatrix(row, col, NumText(q));
  return q;
}

// The box RoundHeldFigure is putting its rounded figure into (the program
// runs on one thread).
const plat::TextBox* roundingBox = nullptr;
}  // namespace

void RoundHeldFigure(plat::TextBox* box, double (*round)(double)) {
  const QString held = box->Text();
  if (held.trimmed().isEmpty() || !IsNumericInput(held)) return;
  const double rounded = round(Val(held));
  if (Val(held) == rounded) return;
  // Read before the new text goes in, so the operator's claim on the text can be given back
  // afterwards.
  const bool operators = box->EditedByOperator();
  // The outer box is kept and restored afterwards, so a rounding started from inside a Change
  // handler leaves the outer box marked again.
  const plat::TextBox* outer = std::exchange(roundingBox, box);
  box->setText(NumText(rounded));
  roundingBox = outer;
  // A key the box refuses next puts the rounded figure back as the
  // operator's.
  if (operators && !box->Text().isEmpty()) box->setEditedByOperator(true);
}

bool RoundingHeldFigure(const plat::TextBox* box) { return box && box == roundingBox; }

bool KeepsWorkedOutFigures(const plat::TextBox* box) { return RoundingHeldFigure(box) && !box->Text().isEmpty(); }

double RoundCellToHundredth(plat::Grid* grid, int row, int col) { return RoundCell(grid, row, col, Hundredths); }

double RoundCellToTenth(plat::Grid* grid, int row, int col) { return RoundCell(grid, row, col, Tenths); }

void RefuseLineEdit(plat::Grid* grid, int row, int failing, bool quantity) {
  grid->RefuseEdit();
  const QString text = grid->TextMatrix(row, failing);
  // A price or discount is redrawn as the plain number it reads as; a quantity stays when it is an
  // amount, else it becomes 1.
  if (!quantity)
    grid->setTextMatrix(row, failing, NumText(Val(text)));
  else if (!IsAmountText(text))
    grid->setTextMatrix(row, failing, QStringLiteral("1"));
}
