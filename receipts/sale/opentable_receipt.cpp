/*
 * Defines the open-table receipt: header items mostly from frm_ktjs, the balance and remaining
 * uses from the confirmation box, and a four-column bill from frm_ktjs's grid between two
 * separators. The payment part and footer come from SalePaymentEntries over frm_ktjs. The time is
 * taken from the clock when printing, not from a window.
 */
#include "receipts/sale/opentable_receipt.h"

#include "receipts/layout/sources.h"
#include "receipts/sale/frontdesk_receipt.h"

using namespace receipts;

receipts::ReceiptDef OpenTableReceiptDef() {
  const QString ktjs = QStringLiteral("frm_ktjs");
  const QString box = QStringLiteral("frm_qtxxts1");
  auto from = [](const QString& w, const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def;
  def.layoutFile = QStringLiteral("ktdy.ini");
  def.entries = {
      Heading(),
      Item(QStringLiteral("牌号"), QStringLiteral("牌号："), from(ktjs, "Tex_ph")),
      Item(QStringLiteral("时间"), QStringLiteral("时间："), NowAs(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号："), from(ktjs, "Tex_xkh")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名："), from(ktjs, "Tex_xm")),
      Item(QStringLiteral("积分"), QStringLiteral("积分："), from(ktjs, "Tex_zsjf")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别："), from(ktjs, "Tex_hyjb")),
      Item(QStringLiteral("余额"), QStringLiteral("余额："), from(box, "Tex_zxye")),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数："), from(box, "Tex_sycs")),
      Item(QStringLiteral("操作员"), QStringLiteral("操作员："), OperatorName()),
      Separator(),
      ColumnHeader(QStringLiteral("名称"), QStringLiteral("名称"), 0),
      ColumnHeader(QStringLiteral("数量"), QStringLiteral("数量"), 1),
      ColumnHeader(QStringLiteral("折扣"), QStringLiteral("折扣"), 2),
      ColumnHeader(QStringLiteral("金额"), QStringLiteral("金额"), 3),
      GoodsRows(GridGoods(ktjs, QStringLiteral("VSFlexGrid1")), {1, 3, 4, 5}, 0),
      Separator(0),
  };
  def.entries += SalePaymentEntries(ktjs);
  return def;
}

void PrintOpenTableReceipt() { PrintReceipt(OpenTableReceiptDef()); }
