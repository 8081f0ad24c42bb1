/*
 * Defines the quick fuel-sale receipt, reading mostly labels of the box frm_xsxfxx and text boxes
 * of the till frm_kuaixiao. Every entry, including the heading and footer, uses the Numeric flag
 * test, so a missing or malformed flag skips the entry instead of failing. Captions end in an
 * ASCII colon. The key 积分 prints under the caption 累计积分.
 */
#include "receipts/sale/quick_receipt.h"

#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef QuickSaleReceiptDef() {
  const QString box = QStringLiteral("frm_xsxfxx");
  const QString till = QStringLiteral("frm_kuaixiao");
  auto from = [](const QString& w, const char* control) { return FromControl(w, QString::fromLatin1(control)); };
  // The key and caption literals are decoded as UTF-8. The wrapper attaches the Numeric test to
  // every item.
  auto item = [](const char* key, const char* caption, ValueSource value) {
    return Item(QString::fromUtf8(key), QString::fromUtf8(caption), std::move(value), FlagTest::Numeric);
  };

  ReceiptDef def;
  def.layoutFile = QStringLiteral("kssy.ini");
  def.entries = {
      Heading(FlagTest::Numeric),
      item("时间", "时间:", NowAs(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      item("卡号", "卡号:", from(box, "Lab_kh")),
      item("姓名", "姓名:", from(box, "Lab_xm")),
      item("会员级别", "会员级别:", from(box, "Lab_hyjb")),
      item("本次积分", "本次积分:", from(box, "Lab_bcjf")),
      item("积分", "累计积分:", from(box, "Lab_ljjf")),
      item("余额", "余额:", from(box, "Lab_zxye")),
      item("油品", "油品:", from(till, "Tex_spmc")),
      item("单价", "单价:", from(till, "Tex_yj")),
      item("折后价", "折后价:", from(till, "Tex_dj")),
      item("升数", "升数:", from(till, "Tex_ss")),
      item("金额", "金额:", from(box, "Lab_bcxf")),
      item("现金", "现金:", from(till, "Tex_xj")),
      item("划卡", "划卡:", from(till, "Tex_hk")),
      item("车牌号", "车牌号:", from(till, "Tex_cph")),
      item("优惠转存", "优惠转存:", from(box, "Lab_yhzc")),
      item("操作员", "操作员:", OperatorName()),
  };
  // Adds the address, the phone and the custom lines 快速1 to 快速3, all with the same Numeric test as
  // the items above.
  def.entries += CompanyFooter(QStringLiteral("快速"), QStringLiteral(":"), FlagTest::Numeric);
  return def;
}

void PrintQuickSaleReceipt() { PrintReceipt(QuickSaleReceiptDef()); }
