/*
 * Builds the timed receipt def. Each item reads a named box of frm_jsjs, captioned by its key plus
 * an ASCII colon. The three member-only values pass through IfChecked on Check1, which gives
 * NoValue when it is unticked. The company footer goes after the entries.
 */
#include "receipts/sale/timed_receipt.h"

#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef TimedReceiptDef() {
  const QString w = QStringLiteral("frm_jsjs");
  auto box = [&w](const char* control) { return FromControl(w, QString::fromLatin1(control)); };
  auto item = [&box](const char* key, const char* control) {
    const QString k = QString::fromUtf8(key);
    // The separator is ':' rather than the front desk's '：'.
    return Item(k, k + QLatin1Char(':'), box(control));
  };
  // The points and the balance after the sale are printed for a member sale
  // only: a walk-in bill books neither.
  auto memberOnly = [&w](ValueSource source) {
    // The source is evaluated only through IfChecked, so an unticked box prints nothing.
    return IfChecked(w, QStringLiteral("Check1"), std::move(source), NoValue());
  };

  ReceiptDef def;
  def.layoutFile = QStringLiteral("jsdy.ini");
  // NumberSum adds its terms, and a -1 factor subtracts. With Tex_bcjf 5 and Tex_jf 120, 最新积分 is
  // 125. With Tex_ye 300 and Tex_xfze 45, 余额 is 255.
  def.entries = {
      Heading(),
      item("顾客信息", "Tex_kh"),
      item("来店时间", "Tex_ldsj"),
      item("离店时间", "Tex_dqsj"),
      item("收费标准", "Tex_sfbz"),
      item("限制时间", "Tex_xzsj"),
      item("消费时长", "Tex_xfsc"),
      item("消费项目", "Tex_xfxm"),
      item("消费总额", "Tex_xfze"),
      item("已收押金", "Tex_yj"),
      item("退还金额", "Tex_thje"),
      item("补交金额", "Tex_bjje"),
      item("姓名", "Tex_xm"),
      Item(QStringLiteral("本次积分"), QStringLiteral("本次积分:"), memberOnly(box("Tex_bcjf"))),
      Item(QStringLiteral("最新积分"), QStringLiteral("最新积分:"),
           memberOnly(NumberSum({{w, QStringLiteral("Tex_bcjf")}, {w, QStringLiteral("Tex_jf")}}))),
      Item(QStringLiteral("余额"), QStringLiteral("余额:"),
           memberOnly(NumberSum({{w, QStringLiteral("Tex_ye")}, {w, QStringLiteral("Tex_xfze"), -1}}))),
  };
  // The footer's custom-line keys take the prefix 计时.
  def.entries += CompanyFooter(QStringLiteral("计时"), QStringLiteral(":"));
  return def;
}

void PrintTimedReceipt() { PrintReceipt(TimedReceiptDef()); }
