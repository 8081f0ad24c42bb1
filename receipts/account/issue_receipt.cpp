/*
 * Builds the card-issue receipt from the controls of frm_tjhy, read by name over the shared
 * account set-up, and prints one copy. The first text of each Item is the caption IssueFields
 * lists for that field.
 */
#include "receipts/account/issue_receipt.h"

#include "receipts/account/account_receipt.h"
#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef IssueReceiptDef() {
  const QString w = QStringLiteral("frm_tjhy");
  auto box = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def = AccountReceipt(QStringLiteral("tjhy.ini"));
  // Clears printQuality, so this receipt sets no print quality of its own.
  def.printQuality.reset();
  // The balance is recharge plus bonus, so Tex_cz 100 and Tex_jl 20 print 120, without the card
  // price. The remaining uses repeat Tex_cs, the same box as 购卡次数. The time prints in the stored
  // date-time form, and the two sales lines have no colon.
  def.entries = {
      Heading(),
      Item(QStringLiteral("时间"), QStringLiteral("时间:"), NowAs(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号:"), box("Tex_kh")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名:"), box("Tex_xm")),
      Item(QStringLiteral("积分"), QStringLiteral("积分:"), box("Tex_jf")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别:"), box("Comb_hyjb")),
      Item(QStringLiteral("购卡金额"), QStringLiteral("购卡金额:"), box("Tex_gk")),
      Item(QStringLiteral("购卡次数"), QStringLiteral("购卡次数:"), box("Tex_cs")),
      Item(QStringLiteral("充值金额"), QStringLiteral("充值金额:"), box("Tex_cz")),
      Item(QStringLiteral("奖励金额"), QStringLiteral("奖励金额:"), box("Tex_jl")),
      Item(QStringLiteral("余额"), QStringLiteral("余额:"),
           NumberSum({{w, QStringLiteral("Tex_cz")}, {w, QStringLiteral("Tex_jl")}})),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数:"), box("Tex_cs")),
      Item(QStringLiteral("办卡欠费"), QStringLiteral("办卡欠费:"), box("Tex_qk")),
      Item(QStringLiteral("备注"), QStringLiteral("备注:"), NoValue()),
      // The picker holds the expiry while the box covering it is hidden; a
      // level without validity days shows the box and prints no date.
      Item(QStringLiteral("有效期至"), QStringLiteral("有效期至:"),
           IfVisible(w, QStringLiteral("Text2"), NoValue(), box("DTPicker3"))),
      Item(QStringLiteral("押金"), QStringLiteral("押金:"), box("Tex_yj")),
      Item(QStringLiteral("操作员"), QStringLiteral("操作员:"), OperatorName()),
      Item(QStringLiteral("销售人1"), QStringLiteral("销售人1"), box("Comb_jbry")),
      Item(QStringLiteral("销售人2"), QStringLiteral("销售人2"), box("Comb_jbre")),
  };
  // This footer's separator is the full-width colon, where the other account receipts pass ':'.
  def.entries += CompanyFooter(QStringLiteral("添加"), QStringLiteral("："));
  return def;
}

void PrintIssueReceipt() { PrintReceipt(IssueReceiptDef()); }
