/*
 * Builds the two past-bill reprints over the printing engine. Each def function binds its header
 * and payment entries to columns of the current row of one list window's grid, and uses blank
 * entries for the captions that kind of bill does not record. Both groups go to FrontDeskLayout,
 * which puts the goods rows of frm_dyxfxm between them and the company footer after. The Reprint
 * functions build a def and print it through PrintReceipt.
 */
#include "receipts/sale/reprint_receipts.h"

#include "receipts/layout/sources.h"
#include "receipts/sale/frontdesk_receipt.h"

using namespace receipts;

namespace {

// The entries come in the order header, goods rows, payment, company footer. The goods rows take
// columns 1, 3 and 5 of each line of the bill lines grid.
ReceiptDef FrontDeskLayout(const QVector<Entry>& header, const QVector<Entry>& payment) {
  ReceiptDef def;
  // This is the same layout file the front-desk sale receipt uses, so the keys below must match
  // its entries (FrontDeskFields).
  def.layoutFile = QStringLiteral("SoftwareSet.ini");
  def.order = SetupOrder::PrinterFirst;
  // Between the header and the payment: the goods rows of the bill lines
  // window.
  def.entries = header +
                SaleGoodsEntries(GridGoods(QStringLiteral("frm_dyxfxm"), QStringLiteral("VSFlexGrid1")), {1, 3, 5}) +
                payment + CompanyFooter(QStringLiteral("前台"), QStringLiteral("："));
  return def;
}

// A caption whose value a past bill of this kind does not have: the value
// position is read and left empty.
Entry Blank(const QString& key, const QString& caption) { return CaptionOnly(key, caption, true); }

}  // namespace

ReceiptDef ReprintMemberReceiptDef() {
  // Reads column `col` of the current row of the member bill list. For example, bill(4) gives 时间.
  auto bill = [](int col) {
    return GridCell(QStringLiteral("frm_hyxfmx"), QStringLiteral("VSFlexGrid1"), col);
  };
  // The entries follow FrontDeskFields' print order with 消费号 left out. 余额, 剩余次数 and 有效期 are blanks
  // because the member bill row supplies none.
  return FrontDeskLayout(
      {Heading(), Item(QStringLiteral("时间"), QStringLiteral("时间："), bill(4)),
       Item(QStringLiteral("卡号"), QStringLiteral("卡号："), bill(2)),
       Item(QStringLiteral("姓名"), QStringLiteral("姓名："), bill(3)),
       Item(QStringLiteral("积分"), QStringLiteral("积分："), bill(13)),
       Item(QStringLiteral("会员级别"), QStringLiteral("会员级别："), bill(5)),
       Blank(QStringLiteral("余额"), QStringLiteral("余额：")),
       Blank(QStringLiteral("剩余次数"), QStringLiteral("剩余次数：")),
       Blank(QStringLiteral("有效期"), QStringLiteral("有效期至：")),
       Item(QStringLiteral("操作员"), QStringLiteral("操作员："), bill(14))},
      {Item(QStringLiteral("卡消费"), QStringLiteral("卡消费："), bill(6)),
       Item(QStringLiteral("现金消费"), QStringLiteral("现金消费："), bill(8)),
       Item(QStringLiteral("银行卡"), QStringLiteral("银行卡："), bill(9)),
       Item(QStringLiteral("划次数"), QStringLiteral("划次数："), bill(7)),
       Item(QStringLiteral("消费券"), QStringLiteral("消费券："), bill(10)),
       Item(QStringLiteral("欠费"), QStringLiteral("欠费："), bill(12))});
}

ReceiptDef ReprintWalkInReceiptDef() {
  // The walk-in bill list has its own column numbers. For example, 时间 is column 3 here but column
  // 4 in the member list.
  auto bill = [](int col) {
    return GridCell(QStringLiteral("frm_skxfmx"), QStringLiteral("VSFlexGrid1"), col);
  };
  // A walk-in bill has no card, so 卡号, 积分, 会员级别, 余额, 剩余次数, 有效期, 卡消费, 划次数 and 欠费 print as blanks.
  return FrontDeskLayout(
      {Heading(), Item(QStringLiteral("时间"), QStringLiteral("时间："), bill(3)),
       Blank(QStringLiteral("卡号"), QStringLiteral("卡号：")),
       Item(QStringLiteral("姓名"), QStringLiteral("姓名："), bill(2)),
       Blank(QStringLiteral("积分"), QStringLiteral("积分：")),
       Blank(QStringLiteral("会员级别"), QStringLiteral("会员级别：")),
       Blank(QStringLiteral("余额"), QStringLiteral("余额：")),
       Blank(QStringLiteral("剩余次数"), QStringLiteral("剩余次数：")),
       Blank(QStringLiteral("有效期"), QStringLiteral("有效期至：")),
       Item(QStringLiteral("操作员"), QStringLiteral("操作员："), bill(8))},
      {Blank(QStringLiteral("卡消费"), QStringLiteral("卡消费：")),
       Item(QStringLiteral("现金消费"), QStringLiteral("现金消费："), bill(4)),
       Item(QStringLiteral("银行卡"), QStringLiteral("银行卡："), bill(5)),
       Blank(QStringLiteral("划次数"), QStringLiteral("划次数：")),
       Item(QStringLiteral("消费券"), QStringLiteral("消费券："), bill(6)),
       Blank(QStringLiteral("欠费"), QStringLiteral("欠费："))});
}

// Each call builds a fresh def and prints one copy.
void ReprintMemberReceipt() { PrintReceipt(ReprintMemberReceiptDef()); }
void ReprintWalkInReceipt() { PrintReceipt(ReprintWalkInReceiptDef()); }
