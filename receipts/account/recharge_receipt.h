#pragma once
// The recharge receipt. PrintRechargeReceipt prints one copy of the receipt
// of the recharge that frm_chongzhi has just stored, from that window's
// controls (read by name while the window is still open), the operator label
// of frm_main and report/dwxx.ini, in the layout of report/czdy.ini. The
// window's balance and uses boxes hold the values stored before the
// recharge; the receipt adds the recharge to them. The caller runs it once
// per copy through the print rule:
//
//   RunPrintRule(ReceiptKind::Recharge, [] { PrintRechargeReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef RechargeReceiptDef();

void PrintRechargeReceipt();
