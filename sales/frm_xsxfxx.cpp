/*
 * Shows the outcome of a quick fuel sale and finishes it on 确定. Form_Load takes the sale's figures
 * from the open quick till's boxes. It takes the member's totals from a read of tbhuiyuan by the
 * till's card number. Com_qd_Click prints the receipt, unloads the box and then empties the till.
 * Both handlers look the till up by type and skip the till steps when none is open.
 */
#include "sales/frm_xsxfxx.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/printrule.h"
#include "platform/values.h"
#include "receipts/sale/quick_receipt.h"
#include "sales/frm_kuaixiao.h"

frm_xsxfxx::frm_xsxfxx() : ResultBox(QStringLiteral("frm_xsxfxx"), QStringLiteral("提示消费信息")) {
  using plat::make;

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("姓名"));
  Lab_xm = make<plat::Label>(this, "Lab_xm");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("卡号"));
  Lab_kh = make<plat::Label>(this, "Lab_kh");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员级别"));
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("本次消费"));
  Lab_bcxf = make<plat::Label>(this, "Lab_bcxf");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("本次积分"));
  Lab_bcjf = make<plat::Label>(this, "Lab_bcjf");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("累计消费"));
  Lab_ljxf = make<plat::Label>(this, "Lab_ljxf");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("累计积分"));
  Lab_ljjf = make<plat::Label>(this, "Lab_ljjf");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("优惠转存"));
  Lab_yhzc = make<plat::Label>(this, "Lab_yhzc");
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("最新余额"));
  Lab_zxye = make<plat::Label>(this, "Lab_zxye");
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));

  layOut({{Label1, Lab_xm},   {Label2, Lab_kh},   {Label3, Lab_hyjb},
          {Label4, Lab_bcxf}, {Label5, Lab_bcjf}, {Label6, Lab_ljxf},
          {Label7, Lab_ljjf}, {Label8, Lab_yhzc}, {Label9, Lab_zxye}},
         Com_qd);
  resize(280, 400);

  connect(Com_qd, &plat::CommandButton::Click, this, &frm_xsxfxx::Com_qd_Click);
}

void frm_xsxfxx::Form_Load() {
  auto* till = plat::Find<frm_kuaixiao>();
  // Without a quick till every value label stays blank.
  if (!till) return;
  db::Row m;
  RunDb([&] {
    OpenDatabase();
    // Read at load, so the totals are those stored when the box opens.
    m = DbConnection().queryOne(QStringLiteral("select xfze, ye, jf from tbhuiyuan where kh = ?"),
                                {till->Tex_xkh->Text()});
  });
  Lab_xm->setCaption(till->Tex_xxm->Text());
  Lab_kh->setCaption(till->Tex_xkh->Text());
  Lab_hyjb->setCaption(till->Tex_hyjb->Text());
  // This sale's amount is the card part plus the cash part, summed as numbers: 80 on the card and
  // 20 in cash show the number 100.
  Lab_bcxf->setCaption(NumText(Val(till->Tex_hk->Text()) + Val(till->Tex_xj->Text())));
  Lab_bcjf->setCaption(till->Tex_bcjf->Text());
  Lab_ljxf->setCaption(m.text(QStringLiteral("xfze")));
  Lab_ljjf->setCaption(m.text(QStringLiteral("jf")));
  // The rebate comes from the till's last posting, not from the database.
  Lab_yhzc->setCaption(NumText(till->LastRebate()));
  Lab_zxye->setCaption(m.text(QStringLiteral("ye")));
}

void frm_xsxfxx::Com_qd_Click() {
  // The receipt reads this box and the till before the till is emptied.
  RunDb([] { RunPrintRule(ReceiptKind::QuickSale, [] { PrintQuickSaleReceipt(); }); });
  Unload();
  // The till is cleared only after the receipt has printed and the box has unloaded.
  if (auto* till = plat::Find<frm_kuaixiao>()) till->ClearSale();
}

STATIONPOS_FORM(frm_xsxfxx)
