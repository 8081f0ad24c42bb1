#pragma once
// The count-card receipt. PrintCountCardReceipt prints one copy of the
// receipt of the count-card use that the count-card window has just stored,
// from the labels of its result box frm_xxts (read by name while the box is
// open), the operator label of frm_main and report/dwxx.ini (custom lines
// 次卡1..3), in the layout of report/ckzy.ini; the time is the clock's at
// printing, in the general date form. The box runs it once per copy through
// the print rule:
//
//   RunPrintRule(ReceiptKind::CountCard, [] { PrintCountCardReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef CountCardReceiptDef();

void PrintCountCardReceipt();
