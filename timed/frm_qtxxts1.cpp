/*
 * Shows the result of an open-table settlement, filled by the settlement window, and on 确定 prints
 * the receipt, refreshes the open-table hub and closes both itself and the settlement window.
 * Closing is blocked by closeEvent until confirmed_ is set, and Com_qd_Click sets it just before
 * it unloads.
 */
#include "timed/frm_qtxxts1.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "frame/printrule.h"
#include "receipts/sale/opentable_receipt.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_ktxf.h"

frm_qtxxts1::frm_qtxxts1() : plat::Form(QStringLiteral("frm_qtxxts1"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("消费信息"));
  // No close command: the box ends through 确定 only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("消费金额"));
  Tex_xfje = make<plat::TextBox>(this, "Tex_xfje");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("消费次数"));
  Tex_xfcs = make<plat::TextBox>(this, "Tex_xfcs");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("本次积分"));
  Tex_bcjf = make<plat::TextBox>(this, "Tex_bcjf");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("最新余额"));
  Tex_zxye = make<plat::TextBox>(this, "Tex_zxye");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("不限"));
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("最新积分"));
  Tex_zxjf = make<plat::TextBox>(this, "Tex_zxjf");
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  // The 不限 tick only displays the settlement's state; it cannot be changed here.
  Check1->setEnabled(false);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Label1, Tex_xm);
  AddLabelled(g, 0, 1, Label2, Tex_kh);
  AddLabelled(g, 1, 0, Label3, Tex_hyjb);
  AddLabelled(g, 2, 0, Label4, Tex_xfje);
  AddLabelled(g, 2, 1, Label5, Tex_xfcs);
  AddLabelled(g, 3, 0, Label6, Tex_bcjf);
  AddLabelled(g, 4, 0, Label7, Tex_zxye);
  AddLabelled(g, 4, 1, Label8, Tex_sycs);
  AddLabelled(g, 5, 0, Label9, Tex_zxjf);
  g->addWidget(Check1, 5, 3);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  auto* button = new QHBoxLayout;
  button->addStretch(1);
  button->addWidget(Com_qd);
  button->addStretch(1);
  v->addLayout(button);

  connect(Com_qd, &plat::CommandButton::Click, this, &frm_qtxxts1::Com_qd_Click);
}

void frm_qtxxts1::closeEvent(QCloseEvent* e) {
  // Any close request before 确定, such as Alt+F4 or an Unload from elsewhere, is ignored.
  if (!confirmed_) {
    e->ignore();
    return;
  }
  plat::Form::closeEvent(e);
}

void frm_qtxxts1::Com_qd_Click() {
  // The receipt reads this box and the settlement window, so it prints
  // before either closes. The sale, its lines and the plates are booked
  // already.
  RunDb([] { RunPrintRule(ReceiptKind::OpenTable, [] { PrintOpenTableReceipt(); }); });
  // The hub is refreshed only if it is still loaded; the settled plates are now free, and the old
  // lines and typed number are cleared.
  if (auto* ktxf = plat::Find<frm_ktxf>()) {
    ktxf->ListPlates();
    ktxf->ClearLines();
    ktxf->Text2->setText(QString());
  }
  // Must be set before Unload, or closeEvent would refuse this close too.
  confirmed_ = true;
  Unload();
  // The settlement window closes last, after the receipt has read it.
  if (auto* js = plat::Find<frm_ktjs>()) js->Unload();
}

STATIONPOS_FORM(frm_qtxxts1)
