/*
 * Builds the count-card receipt over the shared account set-up and prints one copy of it. Each
 * line reads a label of frm_xxts by name, except the time, taken from the clock at printing, and
 * the operator; the company footer closes it.
 */
#include "receipts/account/countcard_receipt.h"

#include "receipts/account/account_receipt.h"
#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef CountCardReceiptDef() {
  const QString w = QStringLiteral("frm_xxts");
  // The lambda holds w by reference, which is valid because it is only called while this function
  // runs.
  auto label = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def = AccountReceipt(QStringLiteral("ckzy.ini"));
  def.entries = {
      Heading(),
      Item(QStringLiteral("时间"), QStringLiteral("时间:"), NowGeneral()),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号:"), label("Lab_kh")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名:"), label("Lab_xm")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别:"), label("Lab_hyjb")),
      Item(QStringLiteral("消费次数"), QStringLiteral("消费次数:"), label("Lab_xfcs")),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数:"), label("Lab_sycs")),
      Item(QStringLiteral("本次积分"), QStringLiteral("本次积分:"), label("Lab_bcjf")),
      Item(QStringLiteral("累计积分"), QStringLiteral("累计积分:"), label("Lab_ljjf")),
      Item(QStringLiteral("余额"), QStringLiteral("余额:"), label("Lab_ye")),
      Item(QStringLiteral("有效期至"), QStringLiteral("有效期至:"), label("Lab_yxqz")),
      Item(QStringLiteral("操作员"), QStringLiteral("操作员:"), OperatorName()),
  };
  def.entries += CompanyFooter(QStringLiteral("次卡"), QStringLiteral(":"));
  return def;
}

void PrintCountCardReceipt() { PrintReceipt(CountCardReceiptDef()); }
