#pragma once
// The points-deduction receipt. PrintPointsDeductionReceipt prints one copy
// of the receipt of the deduction that frm_jfkj has just stored, from that
// window's controls (read by name while the window is still open) and
// report/dwxx.ini, in the layout of report/jfkj.ini. The window's points and
// balance boxes hold the values stored before the deduction; the receipt
// works out the points and balance after it. The caller runs it once per
// copy through the print rule:
//
//   RunPrintRule(ReceiptKind::PointsDeduction, [] { PrintPointsDeductionReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef PointsDeductionReceiptDef();

void PrintPointsDeductionReceipt();
