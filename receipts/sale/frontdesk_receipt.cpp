/*
 * Defines the front-desk sale receipt over the printing engine, reading the after-sale box, the
 * settlement window and the till. The definition is a header block of items, then the goods part
 * built by SaleGoodsEntries, then the payment part and company footer from SalePaymentEntries.
 * Both helpers are shared with other receipts. PrintFrontDeskReceipt builds a fresh definition for
 * every copy, so the values come from the windows as they are at that moment.
 */
#include "receipts/sale/frontdesk_receipt.h"

#include "receipts/layout/sources.h"

using namespace receipts;

receipts::ReceiptDef FrontDeskReceiptDef() {
  const QString box = QStringLiteral("frm_qtxxts");
  const QString js = QStringLiteral("frm_js");
  const QString till = QStringLiteral("frm_qiantai");
  auto from = [](const QString& w, const char* control) { return FromControl(w, QString::fromLatin1(control)); };

  ReceiptDef def;
  // order, printQuality and textEnd keep their defaults: printer set-up first, high quality, and
  // lines not ended.
  def.layoutFile = QStringLiteral("SoftwareSet.ini");
  // Each key must match a [chose] key and section in SoftwareSet.ini. The time comes from frm_js
  // and the validity date from the till, not from the box.
  def.entries = {
      Heading(),
      Item(QStringLiteral("消费号"), QStringLiteral("消费号："), from(box, "Tex_xfh")),
      Item(QStringLiteral("时间"), QStringLiteral("时间："), from(js, "Tex_xfsj")),
      Item(QStringLiteral("卡号"), QStringLiteral("卡号："), from(box, "Tex_kh")),
      Item(QStringLiteral("姓名"), QStringLiteral("姓名："), from(box, "Tex_xm")),
      Item(QStringLiteral("积分"), QStringLiteral("积分："), from(box, "Tex_zxjf")),
      Item(QStringLiteral("会员级别"), QStringLiteral("会员级别："), from(box, "Tex_hyjb")),
      Item(QStringLiteral("余额"), QStringLiteral("余额："), from(box, "Tex_zxye")),
      Item(QStringLiteral("剩余次数"), QStringLiteral("剩余次数："), from(box, "Tex_sycs")),
      Item(QStringLiteral("有效期"), QStringLiteral("有效期至："), from(till, "Tex_yxqz")),
      Item(QStringLiteral("操作员"), QStringLiteral("操作员："), OperatorName()),
  };
  // Goods columns 0, 1 and 2 (名称, 数量, 金额) print grid columns 2, 3 and 6, each at the x its column
  // header set.
  def.entries += SaleGoodsEntries(GridGoods(till, QStringLiteral("VSFlexGrid1")), {2, 3, 6});
  def.entries += SalePaymentEntries(js);
  return def;
}

QVector<Entry> SaleGoodsEntries(GoodsSource goods, QVector<int> gridColumns) {
  // The headers come before GoodsRows so that all three column xs are set when the rows print. The
  // rows use the default font size 9.
  return {ColumnHeader(QStringLiteral("名称"), QStringLiteral("名称"), 0),
          ColumnHeader(QStringLiteral("数量"), QStringLiteral("数量"), 1),
          ColumnHeader(QStringLiteral("金额"), QStringLiteral("金额"), 2),
          GoodsRows(std::move(goods), std::move(gridColumns))};
}

QVector<Entry> SalePaymentEntries(const QString& form) {
  // form is captured by reference, which holds because `from` is only called before this function
  // returns. FromControl copies the name into its source.
  auto from = [&form](const char* control) { return FromControl(form, QString::fromLatin1(control)); };
  QVector<Entry> entries = {
      Item(QStringLiteral("卡消费"), QStringLiteral("卡消费："), from("Tex_czk")),
      Item(QStringLiteral("现金消费"), QStringLiteral("现金消费："), from("Tex_xj")),
      Item(QStringLiteral("银行卡"), QStringLiteral("银行卡："), from("Tex_yhk")),
      Item(QStringLiteral("划次数"), QStringLiteral("划次数："), from("Tex_xfcs")),
      Item(QStringLiteral("消费券"), QStringLiteral("消费券："), from("Tex_xfq")),
      Item(QStringLiteral("欠费"), QStringLiteral("欠费："), from("Tex_qf")),
  };
  // Uses the full-width colon and strict flag tests, with the custom lines 前台1 to 前台3.
  return entries + CompanyFooter(QStringLiteral("前台"), QStringLiteral("："));
}

void PrintFrontDeskReceipt() { PrintReceipt(FrontDeskReceiptDef()); }
