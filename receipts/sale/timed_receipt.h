#pragma once
// The timed consumption receipt. PrintTimedReceipt prints one copy of the
// receipt of the clock that the timed settlement frm_jsjs has just booked,
// from that window's boxes (read by name while it is still open), the
// company data and the custom lines 计时1..3 of report/dwxx.ini, in the
// layout of report/jsdy.ini. No goods rows, no operator. Two values are
// worked out: 最新积分 = 本次积分 + 积分, and 余额 = 余额 − 消费总额. These and
// 本次积分 print only while 是否为会员消费 is ticked (else empty): a walk-in
// bill books no points. The settlement runs it once per copy through the
// print rule:
//
//   RunPrintRule(ReceiptKind::Timed, [] { PrintTimedReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine.
receipts::ReceiptDef TimedReceiptDef();

void PrintTimedReceipt();
