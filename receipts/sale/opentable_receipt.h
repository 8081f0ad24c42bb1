#pragma once
// The open-table receipt. PrintOpenTableReceipt prints one copy of the
// receipt of the open-table settlement that frm_ktjs has just booked, while
// the confirmation frm_qtxxts1 is open over it: the header values and the
// payment parts from frm_ktjs, the bill lines from its grid VSFlexGrid1
// (name, quantity, discount, amount), the balance and remaining uses after
// the sale from frm_qtxxts1, the operator from frm_main.Lab_czy, the company
// data and the custom lines 前台1..3 from report/dwxx.ini, in the layout of
// report/ktdy.ini. A separator line stands above the column headers and
// another below the last bill line; the bill lines print at the size of the
// last header. The confirmation runs it once per copy through the print
// rule:
//
//   RunPrintRule(ReceiptKind::OpenTable, [] { PrintOpenTableReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef OpenTableReceiptDef();

void PrintOpenTableReceipt();
