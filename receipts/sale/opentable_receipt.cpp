#include "receipts/sale/opentable_receipt.h"

#include "receipts/layout/sources.h"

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
      Item(QStringLiteral("卡消费"), QStringLiteral("卡消费："), from(ktjs, "Tex_czk")),
      Item(QStringLiteral("现金消费"), QStringLiteral("现金消费："), from(ktjs, "Tex_xj")),
      Item(QStringLiteral("银行卡"), QStringLiteral("银行卡："), from(ktjs, "Tex_yhk")),
      Item(QStringLiteral("划次数"), QStringLiteral("划次数："), from(ktjs, "Tex_xfcs")),
      Item(QStringLiteral("消费券"), QStringLiteral("消费券："), from(ktjs, "Tex_xfq")),
      Item(QStringLiteral("欠费"), QStringLiteral("欠费："), from(ktjs, "Tex_qf")),
      Item(QStringLiteral("地址"), QStringLiteral("地址："), CompanyAddress()),
      Item(QStringLiteral("电话"), QStringLiteral("电话："), CompanyPhone()),
      CustomLine(QStringLiteral("前台1")),
      CustomLine(QStringLiteral("前台2")),
      CustomLine(QStringLiteral("前台3")),
  };
  return def;
}

void PrintOpenTableReceipt() { PrintReceipt(OpenTableReceiptDef()); }
