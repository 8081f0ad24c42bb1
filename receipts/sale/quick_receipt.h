#pragma once
// The quick fuel sale receipt. PrintQuickSaleReceipt prints one copy of the
// receipt of the sale that the quick fuel till frm_kuaixiao has just stored,
// while its quick-sale box frm_xsxfxx is open: the member's figures from the
// box's labels, the fuel, prices, litres, payment and plate from the till's
// boxes, the operator from frm_main.Lab_czy, the company data and the custom
// lines 快速1..3 from report/dwxx.ini, in the layout of report/kssy.ini. The
// heading and the items print when their flag begins with a non-zero number
// (a missing flag skips them); the custom lines' flags must convert. The box
// runs it once per copy through the print rule:
//
//   RunPrintRule(ReceiptKind::QuickSale, [] { PrintQuickSaleReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef QuickSaleReceiptDef();

void PrintQuickSaleReceipt();
