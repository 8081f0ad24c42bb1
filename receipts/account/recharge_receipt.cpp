/*
 * Builds the recharge receipt from the controls of frm_chongzhi, read by name over the shared
 * account set-up, and prints one copy. The balance and uses lines add this recharge to the values
 * the window looked up.
 */
#include "receipts/account/recharge_receipt.h"

#include "receipts/account/account_receipt.h"
#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef RechargeReceiptDef() {
  const QString w = QStringLiteral("frm_chongzhi");
  auto box = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def = AccountReceipt(QStringLiteral("czdy.ini"));
  // No print quality, as on the issue receipt.
  def.printQuality.reset();
  // Balance sums recharge, old balance and bonus, so Tex_jfje 100, Tex_ye 50 and Tex_jlje 10 print
  // 160. Remaining uses add the uses bought to those left, so 3 and 10 print 13. The time comes
  // from DTPicker1, not the clock. The two sales lines keep the RechargeFields keys 销售人1/2 but
  // print 经办人1/2.
  def.entries = {
      Heading(),
      Item(QStringLiteral("时间"), QStringLiteral("时间:"), box("DTPicker1")),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号:"), box("Tex_kh")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名:"), box("Tex_xm")),
      // The bonus points of this recharge, not the card's total.
      Item(QStringLiteral("积分"), QStringLiteral("积分:"), box("Tex_zsjf")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别:"), box("Comb_hyjb")),
      Item(QStringLiteral("购卡金额"), QStringLiteral("购卡金额:"), box("Tex_gkje")),
      Item(QStringLiteral("购卡次数"), QStringLiteral("购卡次数:"), box("Tex_gkcs")),
      Item(QStringLiteral("充值金额"), QStringLiteral("充值金额:"), box("Tex_jfje")),
      Item(QStringLiteral("奖励金额"), QStringLiteral("奖励金额:"), box("Tex_jlje")),
      Item(QStringLiteral("余额"), QStringLiteral("余额:"),
           NumberSum({{w, QStringLiteral("Tex_jfje")}, {w, QStringLiteral("Tex_ye")}, {w, QStringLiteral("Tex_jlje")}})),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数:"),
           NumberSum({{w, QStringLiteral("Tex_sycs")}, {w, QStringLiteral("Tex_gkcs")}})),
      // The card's issue credit as the lookup showed it.
      Item(QStringLiteral("充值欠费"), QStringLiteral("充值欠费:"), box("Tex_bkqf")),
      Item(QStringLiteral("备注"), QStringLiteral("备注:"), box("Tex_bz")),
      // The new expiry while the box covering its picker is hidden; a card
      // without expiry prints no date.
      Item(QStringLiteral("有效期至"), QStringLiteral("有效期至:"),
           IfVisible(w, QStringLiteral("Tex_yxqz"), NoValue(), box("DTPicker2"))),
      Item(QStringLiteral("操作员"), QStringLiteral("操作员:"), OperatorName()),
      Item(QStringLiteral("销售人1"), QStringLiteral("经办人1"), box("Comb_jbr1")),
      Item(QStringLiteral("销售人2"), QStringLiteral("经办人2"), box("Comb_jbr2")),
  };
  def.entries += CompanyFooter(QStringLiteral("充值"), QStringLiteral(":"));
  return def;
}

void PrintRechargeReceipt() { PrintReceipt(RechargeReceiptDef()); }
