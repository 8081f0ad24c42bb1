/*
 * Builds the read-only box that ends a front-desk sale and finishes the sale when 确定 is pressed.
 * Other code fills the locked boxes and the hidden bill number; the constructor only makes the
 * controls and lays them out. closeEvent refuses a close until Com_qd_Click has set confirmed_.
 * Outside a program-wide unload, the printing, the clearing of the till and the closing of frm_js
 * therefore run together through that one handler.
 */
#include "sales/frm_qtxxts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "frame/printrule.h"
#include "receipts/sale/frontdesk_receipt.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"

frm_qtxxts::frm_qtxxts() : plat::Form(QStringLiteral("frm_qtxxts"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("消费信息提示"));
  // No close command: the box ends through 确定 only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Lab_xfje = make<plat::Label>(this, "Lab_xfje", QStringLiteral("消费金额"));
  Tex_xfje = make<plat::TextBox>(this, "Tex_xfje");
  Lab_xfcs = make<plat::Label>(this, "Lab_xfcs", QStringLiteral("消费次数"));
  Tex_xfcs = make<plat::TextBox>(this, "Tex_xfcs");
  Lab_bcjf = make<plat::Label>(this, "Lab_bcjf", QStringLiteral("本次积分"));
  Tex_bcjf = make<plat::TextBox>(this, "Tex_bcjf");
  Lab_zxye = make<plat::Label>(this, "Lab_zxye", QStringLiteral("最新余额"));
  Tex_zxye = make<plat::TextBox>(this, "Tex_zxye");
  Lab_sycs = make<plat::Label>(this, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("不限"));
  Lab_zxjf = make<plat::Label>(this, "Lab_zxjf", QStringLiteral("最新积分"));
  Tex_zxjf = make<plat::TextBox>(this, "Tex_zxjf");
  Tex_xfh = make<plat::TextBox>(this, "Tex_xfh");
  // Not placed in the layout: it only carries the bill number for the receipt.
  Tex_xfh->setHidden(true);
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));

  // Every shown figure is locked, so the box only displays what the settlement put there.
  for (plat::TextBox* b : {Tex_xm, Tex_kh, Tex_hyjb, Tex_xfje, Tex_xfcs, Tex_bcjf, Tex_zxye, Tex_sycs, Tex_zxjf})
    b->setLocked(true);
  // The 不限 tick is for display only.
  Check1->setEnabled(false);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_xm, Tex_xm);
  AddLabelled(g, 0, 1, Lab_kh, Tex_kh);
  AddLabelled(g, 1, 0, Lab_hyjb, Tex_hyjb);
  AddLabelled(g, 1, 1, Lab_xfje, Tex_xfje);
  AddLabelled(g, 2, 0, Lab_xfcs, Tex_xfcs);
  AddLabelled(g, 2, 1, Lab_bcjf, Tex_bcjf);
  AddLabelled(g, 3, 0, Lab_zxye, Tex_zxye);
  AddLabelled(g, 3, 1, Lab_sycs, Tex_sycs);
  g->addWidget(Check1, 3, 4);
  AddLabelled(g, 4, 0, Lab_zxjf, Tex_zxjf);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_qd}));

  connect(Com_qd, &plat::CommandButton::Click, this, &frm_qtxxts::Com_qd_Click);
}

void frm_qtxxts::closeEvent(QCloseEvent* e) {
  // Closing while the program unloads every window is let through.
  if (!confirmed_ && IsLoaded()) {
    e->ignore();
    return;
  }
  plat::Form::closeEvent(e);
}

void frm_qtxxts::Com_qd_Click() {
  // The receipt reads this box, the settlement and the till before the till
  // is cleared.
  RunDb([] { RunPrintRule(ReceiptKind::FrontDeskSale, [] { PrintFrontDeskReceipt(); }); });
  // Skipped when no front-desk till is open; the box still closes.
  if (auto* till = plat::Find<frm_qiantai>()) till->ClearTill();
  // Marks the sale as confirmed. Apart from a program-wide unload, this is the one state in which
  // closeEvent accepts a close.
  confirmed_ = true;
  Unload();
  // The settlement window goes after this box, once the receipt has printed and the till has been
  // cleared.
  if (auto* js = plat::Find<frm_js>()) js->Unload();
}

STATIONPOS_FORM(frm_qtxxts)
