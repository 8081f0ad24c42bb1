#pragma once
// The reprints of a past bill, in the front-desk receipt's layout
// (report/SoftwareSet.ini) without its bill number entry. The header comes
// from the current row of the list that chose the bill (frm_hyxfmx for a
// member bill, frm_skxfmx for a walk-in bill), the goods rows (name,
// quantity, amount) from every line of the bill lines window frm_dyxfxm. One
// copy per call, printed at once; a failure is reported in a box.
#include "receipts/layout/printing.h"

receipts::ReceiptDef ReprintMemberReceiptDef();
receipts::ReceiptDef ReprintWalkInReceiptDef();

void ReprintMemberReceipt();
void ReprintWalkInReceipt();
