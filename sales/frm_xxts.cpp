/*
 * Shows the result of one count-card swipe and hands control back to the swipe window. Form_Load
 * reads the charged card's member row and the tbcssz values ckskjf and yzmm in one database run.
 * Com_qd_Click prints, unloads the box and then resets frm_ckzy's input boxes. passwordMode_
 * carries yzmm from load to the click, so the password box is cleared only when yzmm was set at
 * load.
 */
#include "sales/frm_xxts.h"

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/printrule.h"
#include "platform/values.h"
#include "receipts/account/countcard_receipt.h"
#include "sales/frm_ckzy.h"
#include "sales/quick_data.h"

frm_xxts::frm_xxts() : ResultBox(QStringLiteral("frm_xxts"), QStringLiteral("提示")) {
  using plat::make;

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Lab_kh = make<plat::Label>(this, "Lab_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Lab_xm = make<plat::Label>(this, "Lab_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员级别"));
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("消费次数"));
  Lab_xfcs = make<plat::Label>(this, "Lab_xfcs");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("累计消费"));
  Lab_ljxf = make<plat::Label>(this, "Lab_ljxf");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("剩余次数"));
  Lab_sycs = make<plat::Label>(this, "Lab_sycs");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("本次积分"));
  Lab_bcjf = make<plat::Label>(this, "Lab_bcjf");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("累计积分"));
  Lab_ljjf = make<plat::Label>(this, "Lab_ljjf");
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("余额"));
  Lab_ye = make<plat::Label>(this, "Lab_ye");
  Label10 = make<plat::Label>(this, "Label10", QStringLiteral("有效期至"));
  Lab_yxqz = make<plat::Label>(this, "Lab_yxqz");
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));

  layOut({{Label1, Lab_kh},   {Label2, Lab_xm},   {Label3, Lab_hyjb}, {Label4, Lab_xfcs},
          {Label5, Lab_ljxf}, {Label6, Lab_sycs}, {Label7, Lab_bcjf}, {Label8, Lab_ljjf},
          {Label9, Lab_ye},   {Label10, Lab_yxqz}},
         Com_qd);
  resize(276, 464);  // 4140 x 6960 twips

  connect(Com_qd, &plat::CommandButton::Click, this, &frm_xxts::Com_qd_Click);
}

void frm_xxts::Form_Load() {
  auto* window = plat::Find<frm_ckzy>();
  // Without a swipe window the card number used for the read is empty.
  const QString kh = window ? window->ChargedCard() : QString();
  db::Row m;
  QString points;
  RunDb([&] {
    OpenDatabase();
    m = DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
    points = quick::ParameterText("ckskjf");
    passwordMode_ = quick::ParameterFlag("yzmm");
  });
  // "As a number": the leading number in plain form; a Null column shows
  // nothing where the box says so.
  auto number = [&m](const char* col) {
    return m.isNull(QLatin1String(col)) ? QString() : NumText(m.num(QLatin1String(col)));
  };
  Lab_kh->setCaption(m.text(QStringLiteral("kh")));
  Lab_xm->setCaption(m.text(QStringLiteral("xm")));
  Lab_hyjb->setCaption(m.text(QStringLiteral("hyjb")));
  // A swipe books exactly one use, so the count shown is fixed.
  Lab_xfcs->setCaption(QStringLiteral("1"));
  // Taken from the stored xfcs column and always shown as a number, unlike the two rows below,
  // which may show nothing.
  Lab_ljxf->setCaption(NumText(m.num(QStringLiteral("xfcs"))));
  Lab_sycs->setCaption(number("sycs"));
  Lab_ljjf->setCaption(number("jf"));
  // The points as the swipe booked them; an empty parameter shows nothing.
  Lab_bcjf->setCaption(points.isEmpty() || !window ? points : NumText(window->ChargedPoints()));
  Lab_ye->setCaption(m.text(QStringLiteral("ye")));
  Lab_yxqz->setCaption(m.text(QStringLiteral("jzrq")));
}

void frm_xxts::Com_qd_Click() {
  // The receipt reads the labels before the box closes.
  RunDb([] { RunPrintRule(ReceiptKind::CountCard, [] { PrintCountCardReceipt(); }); });
  // Copied before Unload so nothing of this box is read once it has unloaded.
  const bool passwordMode = passwordMode_;
  Unload();
  if (auto* window = plat::Find<frm_ckzy>()) {
    window->Tex_ckzy->setText(QString());
    if (passwordMode) window->Tex_mm->setText(QString());
    // Focus goes back to the card box, ready for the next swipe.
    window->Tex_ckzy->setFocus();
  }
}

STATIONPOS_FORM(frm_xxts)
