#pragma once
// Money boxes, and the boxes of points, quantities and count uses. An
// amount typed or worked out is rounded to the cent once (Money), a points
// figure or a quantity to the hundredth once (Hundredths), a count of uses
// to the tenth once (Tenths); the posting moves the stored figure and writes
// the journal by that value, and the box is made to show it, so that the
// receipt, which reads the boxes, prints what was posted.
#include <QString>

namespace plat {
class Grid;
class TextBox;
}

// The amount of a money box: Money of the number its text begins with.
double MoneyInBox(const plat::TextBox* box);

// Makes the box show `amount` when its text reads as another number (a
// typed "12.345" becomes "12.35"); a text that already reads as the amount
// ("12.50") is left as typed, but a "-0" is made to show 0. The box's
// Change fires as for any new text. Serves points, quantities and count
// uses as well.
void ShowMoney(plat::TextBox* box, double amount);

// Rounds the figure a box holds at a save, as the figure that was entered
// there rather than a new one: `round` is Money, Hundredths or Tenths, and a
// text that already reads as the rounded figure, an empty box or a text that
// is not a number as a whole is left as it is. The box keeps whether its text is the
// operator's (plat::TextBox::EditedByOperator). While the rounded text goes
// in, RoundingHeldFigure(box) is true: the save books what the window showed
// as it was pressed, so a Change handler of the box checks nothing again,
// and what it works out from the figure (a commission or bonus by ratio,
// litres, points, a cash back) stays as shown (KeepsWorkedOutFigures); only
// a copy of the figure, or a sum or difference it is part of, follows it. A
// figure that rounds past what a box can hold goes in as any text set by
// code does: a number box whose shown texts are checked is emptied for the
// save's check to name it (FiguresReady).
void RoundHeldFigure(plat::TextBox* box, double (*round)(double));

// Whether `box` is taking its own figure rounded by RoundHeldFigure now.
bool RoundingHeldFigure(const plat::TextBox* box);

// Whether what is worked out from `box`'s figure stays as shown as its
// Change is raised: RoundHeldFigure is putting the rounded figure in. Not
// when the rounding emptied the box (past what it can hold): the save
// refuses it, and what follows the figure follows it to empty, so that no
// figure of the refused one stands for the next press.
bool KeepsWorkedOutFigures(const plat::TextBox* box);

// A quantity cell of a cart: its number rounded to the hundredth, which the
// cell then shows (a cell that already reads as that number is left as
// typed). Returns the rounded quantity. For a cell already checked to hold a
// number.
double RoundCellToHundredth(plat::Grid* grid, int row, int col);

// The same for a cart line whose quantity is count uses: to the tenth.
double RoundCellToTenth(plat::Grid* grid, int row, int col);

// Inside a cart's AfterEdit, where the cell `failing` of the line holds a
// figure that is refused: refuses the edit (plat::Grid::RefuseEdit: the
// edited cell takes back what it held, and the act that ended the edit
// stops), then shows the failing cell as a figure again: a quantity as it
// was when that is a number, else 1; a price or discount as the plain
// number it reads as.
void RefuseLineEdit(plat::Grid* grid, int row, int failing, bool quantity);
