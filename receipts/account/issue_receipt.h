#pragma once
// The card-issue receipt. PrintIssueReceipt prints one copy of the receipt of
// the card issue that frm_tjhy has just stored, from that window's controls
// (read by name while the window is still open), the operator label of
// frm_main and report/dwxx.ini, in the layout of report/tjhy.ini. The caller
// runs it once per copy through the print rule:
//
//   RunPrintRule(ReceiptKind::CardIssue, [] { PrintIssueReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef IssueReceiptDef();

void PrintIssueReceipt();
