#pragma once
// The card-return receipt. PrintCardReturnReceipt prints one copy of the
// receipt of the card return that frm_tk has just stored, from that window's
// boxes (read by name while the window is still open; the card number as
// typed, without "TC") and report/dwxx.ini, in the layout of report/tkdy.ini.
// It names no operator. The caller runs it once per copy through the print
// rule:
//
//   RunPrintRule(ReceiptKind::CardReturn, [] { PrintCardReturnReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef CardReturnReceiptDef();

void PrintCardReturnReceipt();
