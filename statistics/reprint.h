#pragma once
// The bill handed to the bill lines window frm_dyxfxm: set by the double
// click of the member bill list and of the walk-in list just before they show
// that window, read by its load. Nothing clears them.
#include <QString>

// The bill number (the text of the list's column 1).
extern QString ReprintBillNo;
// The card number of a member bill; the empty text marks a walk-in bill.
extern QString ReprintCardNo;
