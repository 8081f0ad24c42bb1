#pragma once
// Money boxes. An amount typed or worked out is rounded to the cent once
// (Money); the posting moves the balance and writes the journal by that
// amount, and the box is made to show it, so that the receipt, which reads
// the boxes, prints what was posted.
#include <QString>

namespace plat {
class TextBox;
}

// The amount of a money box: Money of the number its text begins with.
double MoneyInBox(const plat::TextBox* box);

// Makes the box show `amount` when its text reads as another number (a
// typed "12.345" becomes "12.35"); a text that already reads as the amount
// ("12.50") is left as typed. The box's Change fires as for any new text.
void ShowMoney(plat::TextBox* box, double amount);

// Makes a box show its own amount rounded to the cent (ShowMoney of
// MoneyInBox). An empty box, or a text that is not a number as a whole, is
// left for the box's own check.
void RoundBoxToCent(plat::TextBox* box);
