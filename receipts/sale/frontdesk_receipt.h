#pragma once
// The front-desk sale receipt. PrintFrontDeskReceipt prints one copy of the
// receipt of the sale that the settlement frm_js has just stored, while the
// after-sale box frm_qtxxts is open over it and the till frm_qiantai still
// holds the member and the cart: every value is read from those windows'
// controls by name, the operator from frm_main.Lab_czy, the company data and
// the custom lines 前台1..3 from report/dwxx.ini, in the layout of
// report/SoftwareSet.ini. The box runs it once per copy through the print
// rule:
//
//   RunPrintRule(ReceiptKind::FrontDeskSale, [] { PrintFrontDeskReceipt(); });
//
// A failure is reported in a box and the call returns normally.
#include "receipts/layout/printing.h"

// The receipt's entries over the printing engine. The entry 消费号 prints the
// bill number kept in the box's hidden Tex_xfh at its value position.
receipts::ReceiptDef FrontDeskReceiptDef();

void PrintFrontDeskReceipt();

// The payment part that ends the front-desk and open-table receipts: 卡消费,
// 现金消费, 银行卡, 划次数, 消费券, 欠费 from the boxes Tex_czk, Tex_xj, Tex_yhk,
// Tex_xfcs, Tex_xfq, Tex_qf of the settlement window `form`, then 地址, 电话
// and the custom lines 前台1..3.
QVector<receipts::Entry> SalePaymentEntries(const QString& form);

// The goods part of the front-desk layout and its reprints: the column
// titles 名称, 数量, 金额 and one row per row of `goods`, gridColumns giving
// the grid column of each.
QVector<receipts::Entry> SaleGoodsEntries(receipts::GoodsSource goods, QVector<int> gridColumns);
