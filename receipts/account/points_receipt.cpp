/*
 * Builds the points-deduction receipt from the controls of frm_jfkj, read by name, and prints one
 * copy. Points and balance after the deduction are summed from the boxes holding the stored
 * values.
 */
#include "receipts/account/points_receipt.h"

#include "receipts/account/account_receipt.h"
#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef PointsDeductionReceiptDef() {
  const QString w = QStringLiteral("frm_jfkj");
  auto box = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };
  // One term shared by both branches of the balance line.
  const Term balance{w, QStringLiteral("Tex_ye")};

  ReceiptDef def = AccountReceipt(QStringLiteral("jfkj.ini"));
  // With Opt_fhyk checked, a balance of 50 and a cash back of 6 print 56; otherwise 50 prints.
  // Remaining points take Tex_kjjf with factor -1, so 500 and 120 print 380. This receipt has no
  // operator line.
  def.entries = {
      Heading(),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号:"), box("Tex_kh")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别:"), box("Tex_hyjb")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名:"), box("Tex_xm")),
      // The cash back counts only when it went onto the card.
      Item(QStringLiteral("余额"), QStringLiteral("余额:"),
           IfChecked(w, QStringLiteral("Opt_fhyk"), NumberSum({balance, {w, QStringLiteral("Tex_fxje")}}),
                     NumberSum({balance}))),
      Item(QStringLiteral("时间"), QStringLiteral("时间:"), box("Tex_rq")),
      Item(QStringLiteral("原有积分"), QStringLiteral("原有积分:"), box("Tex_jf")),
      Item(QStringLiteral("扣减积分"), QStringLiteral("扣减积分:"), box("Tex_kjjf")),
      Item(QStringLiteral("剩余积分"), QStringLiteral("剩余积分:"),
           NumberSum({{w, QStringLiteral("Tex_jf")}, {w, QStringLiteral("Tex_kjjf"), -1}})),
      Item(QStringLiteral("返现比例"), QStringLiteral("返现比例:"), box("Tex_fxbl")),
      Item(QStringLiteral("返现金额"), QStringLiteral("返现金额:"), box("Tex_fxje")),
      Item(QStringLiteral("兑换商品"), QStringLiteral("兑换商品:"), box("Tex_bz")),
  };
  def.entries += CompanyFooter(QStringLiteral("积分"), QStringLiteral(":"));
  return def;
}

void PrintPointsDeductionReceipt() { PrintReceipt(PointsDeductionReceiptDef()); }
