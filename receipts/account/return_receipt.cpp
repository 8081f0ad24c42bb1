/*
 * Builds the card-return receipt from the controls of frm_tk and prints one copy. Each line is a
 * box read by name, with no sums or conditions. It has no operator line, and its time comes from
 * the window's Tex_rq box rather than the clock.
 */
#include "receipts/account/return_receipt.h"

#include "receipts/account/account_receipt.h"
#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef CardReturnReceiptDef() {
  // The window every box of this receipt is read from.
  const QString w = QStringLiteral("frm_tk");
  auto box = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def = AccountReceipt(QStringLiteral("tkdy.ini"));
  def.entries = {
      Heading(),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号:"), box("Tex_kh")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别:"), box("Tex_hyjb")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名:"), box("Tex_xm")),
      Item(QStringLiteral("余额"), QStringLiteral("余额:"), box("Tex_ye")),
      Item(QStringLiteral("折扣"), QStringLiteral("折扣:"), box("Tex_zk")),
      Item(QStringLiteral("押金"), QStringLiteral("押金:"), box("Tex_yj")),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数:"), box("Tex_sycs")),
      Item(QStringLiteral("时间"), QStringLiteral("时间:"), box("Tex_rq")),
      Item(QStringLiteral("退还金额"), QStringLiteral("退还金额:"), box("Tex_thje")),
  };
  def.entries += CompanyFooter(QStringLiteral("退卡"), QStringLiteral(":"));
  return def;
}

void PrintCardReturnReceipt() { PrintReceipt(CardReturnReceiptDef()); }
