#include "accounts/frm_jfkj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/account_forms.h"
#include "accounts/points.h"
#include "frame/form_support.h"
#include "frame/printrule.h"
#include "frame/rights.h"
#include "frame/money_box.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "receipts/account/points_receipt.h"

frm_jfkj::frm_jfkj() : plat::Form(QStringLiteral("frm_jfkj")) {
  using plat::make;
  setCaption(QStringLiteral("积分扣减"));

  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Tex_kh->setMinimumWidth(150);  // a 13-digit card number in its larger font
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Lab_jf = make<plat::Label>(this, "Lab_jf", QStringLiteral("积分"));
  Tex_jf = make<plat::TextBox>(this, "Tex_jf");
  Lab_rq = make<plat::Label>(this, "Lab_rq", QStringLiteral("日期"));
  Tex_rq = make<plat::TextBox>(this, "Tex_rq");
  Tex_rq->setMinimumWidth(190);  // "2026-12-12 10:00:00" in its larger font
  Lab_ye = make<plat::Label>(this, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Lab_kjjf = make<plat::Label>(this, "Lab_kjjf", QStringLiteral("输入要扣减的积分"));
  Tex_kjjf = make<plat::TextBox>(this, "Tex_kjjf");
  Lab_fxbl = make<plat::Label>(this, "Lab_fxbl", QStringLiteral("返现比例"));
  Tex_fxbl = make<plat::TextBox>(this, "Tex_fxbl");
  Lab_fxje = make<plat::Label>(this, "Lab_fxje", QStringLiteral("返现金额"));
  Tex_fxje = make<plat::TextBox>(this, "Tex_fxje");
  Opt_fxj = make<plat::OptionButton>(this, "Opt_fxj", kCashBackCash);
  Opt_fhyk = make<plat::OptionButton>(this, "Opt_fhyk", kCashBackToCard);
  Lab_bz = make<plat::Label>(this, "Lab_bz", QStringLiteral("兑换商品备注"));
  Tex_bz = make<plat::TextBox>(this, "Tex_bz");
  Com_kj = make<plat::CommandButton>(this, "Com_kj", QStringLiteral("扣减"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  for (plat::TextBox* b : {Tex_xm, Tex_hyjb, Tex_jf, Tex_rq, Tex_ye}) b->setEnabled(false);
  // The points, the ratio and the cash back are numbers of 0 or more.
  Tex_kjjf->setNumberBox(QStringLiteral("扣减积分"));
  Tex_fxbl->setNumberBox(Lab_fxbl->Caption());
  Tex_fxje->setNumberBox(Lab_fxje->Caption());
  // A missing name, level, points or balance shows empty.
  member_ = std::make_unique<LookedUpMember>(std::initializer_list<std::pair<plat::TextBox*, QString>>{
      {Tex_xm, "xm"}, {Tex_hyjb, "hyjb"}, {Tex_jf, "jf"}, {Tex_ye, "ye"}});
  // Labels lie transparent on the warm window; boxes and labels in 宋体 12 pt.
  PaintBackground({this, Opt_fxj, Opt_fhyk}, kWarmBackColour);
  UseSongFont({Lab_kh, Tex_kh, Lab_xm, Tex_xm, Lab_hyjb, Tex_hyjb, Lab_jf, Tex_jf, Lab_rq, Tex_rq, Lab_ye, Tex_ye,
               Lab_kjjf, Tex_kjjf, Lab_fxbl, Tex_fxbl, Lab_fxje, Tex_fxje, Lab_bz, Tex_bz},
              12);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 0, 1, Lab_xm, Tex_xm);
  AddLabelled(g, 1, 0, Lab_hyjb, Tex_hyjb);
  AddLabelled(g, 1, 1, Lab_jf, Tex_jf);
  AddLabelled(g, 2, 0, Lab_rq, Tex_rq);
  AddLabelled(g, 2, 1, Lab_ye, Tex_ye);
  AddLabelled(g, 3, 0, Lab_kjjf, Tex_kjjf);
  AddLabelled(g, 4, 0, Lab_fxbl, Tex_fxbl);
  AddLabelled(g, 4, 1, Lab_fxje, Tex_fxje);
  auto* modes = new QHBoxLayout;
  modes->addWidget(Opt_fxj);
  modes->addWidget(Opt_fhyk);
  modes->addStretch();
  g->addLayout(modes, 5, 1, 1, 3);
  g->addWidget(Lab_bz, 6, 0, Qt::AlignRight);
  g->addWidget(Tex_bz, 6, 1, 1, 3);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_kj, Com_qx}));
  setTabOrder(Tex_kh, Tex_kjjf);
  setTabOrder(Tex_kjjf, Tex_fxbl);
  setTabOrder(Tex_fxbl, Tex_fxje);
  setTabOrder(Tex_fxje, Opt_fxj);
  setTabOrder(Opt_fxj, Opt_fhyk);
  setTabOrder(Opt_fhyk, Tex_bz);
  setTabOrder(Tex_bz, Com_kj);
  setTabOrder(Com_kj, Com_qx);

  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_jfkj::Tex_kh_KeyPress);
  connect(Tex_kh, &plat::TextBox::Change, this, &frm_jfkj::Tex_kh_Change);
  connect(Tex_kjjf, &plat::TextBox::Change, this, &frm_jfkj::Tex_kjjf_Change);
  connect(Tex_fxbl, &plat::TextBox::Change, this, &frm_jfkj::Tex_fxbl_Change);
  connect(Tex_fxje, &plat::TextBox::Change, this, &frm_jfkj::Tex_fxje_Change);
  connect(Com_kj, &plat::CommandButton::Click, this, &frm_jfkj::Com_kj_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_jfkj::Com_qx_Click);
}

void frm_jfkj::Form_Load() {
  Tex_rq->setText(DateTimeText(Now()));
  Opt_fxj->setValue(true);
  Tex_kh->setFocus();
}

void frm_jfkj::Tex_kh_Change() { member_->Forget(); }

void frm_jfkj::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // Each lookup makes sure of the connection first.
  if (RunDb([] { OpenDatabase(); })) member_->LookUp(Tex_kh->Text());
  Tex_kjjf->setFocus();
}

QString frm_jfkj::cashBackText() const {
  // Rounded to the cent as it is computed.
  return NumText(Money(Val(Tex_kjjf->Text()) * Val(Tex_fxbl->Text())));
}

void frm_jfkj::workOutCashBack() { Tex_fxje->setText(cashBackText()); }

// The cash-back amount is worked out from the points and the ratio. Of the
// ratio and the amount, the one typed last decides: typing the ratio works
// the amount out again, and a worked-out amount follows every change of the
// points, while an amount the operator typed (or pasted) over it stands
// until the ratio is typed again. An undo or redo in any of the three boxes
// is the operator's change, as a key is. An amount too large to hold leaves
// the box empty, never the amount of the points before, and 扣减 names it.
// The receipt prints the amount as posted.
void frm_jfkj::Tex_kjjf_Change() {
  // 扣减 rounding the points books the cash back as it was shown.
  if (KeepsWorkedOutFigures(Tex_kjjf)) return;
  if (!Tex_fxbl->Text().isEmpty() && !Tex_fxje->EditedByOperator()) workOutCashBack();
}

void frm_jfkj::Tex_fxbl_Change() { workOutCashBack(); }

// Ctrl+Z taking a typed amount back to the one worked out gives the amount
// the points and the ratio shown make now (the points may have changed since
// it was worked out), as the points would work it out; with no ratio, the
// amount as it was taken back.
void frm_jfkj::Tex_fxje_Change() {
  ShowWorkedOutIfTakenBack(Tex_fxje, [this]() -> std::optional<QString> {
    if (Tex_fxbl->Text().isEmpty()) return std::nullopt;
    return cashBackText();
  });
}

void frm_jfkj::Com_kj_Click() {
  // The points are deducted to the hundredth: the checks below, the posting
  // and the receipt, which prints this box, see that one figure. Rounded
  // first, so that the figures are checked as they are booked; the cash
  // back worked out from the points is booked as shown.
  RoundHeldFigure(Tex_kjjf, Hundredths);
  if (!FiguresReady(this)) return;
  // No card looked up shows no points.
  if (!member_->Card() || Val(Tex_jf->Text()) == 0) {
    plat::Warn(QStringLiteral("可用积分为0,不能扣减"));
    return;
  }
  if (Val(Tex_kjjf->Text()) > Val(Tex_jf->Text())) {
    plat::Warn(QStringLiteral("积分不足"));
    return;
  }
  if (Tex_kjjf->Text().isEmpty()) {
    plat::Warn(QStringLiteral("请输入要扣减的积分"));
    return;
  }
  PointsDeductionEntry d;
  d.blrq = ParseDateTime(Tex_rq->Text());
  d.points = Val(Tex_kjjf->Text());
  d.cashBack = Val(Tex_fxje->Text());
  d.mode = Opt_fhyk->Value() ? Opt_fhyk->Caption() : Opt_fxj->Caption();
  d.dhsp = Tex_bz->Text();
  d.czy = CurrentOperator();

  PointsDeductionOutcome out;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { out = PostPointsDeduction(*member_->Card(), d); })) return;
  if (!out.refusal.isEmpty()) {
    plat::Warn(out.refusal);
    return;
  }
  // The receipt works the new values out from those stored before and the
  // cash back as posted.
  ShowMoney(Tex_fxje, out.cashBack);
  Tex_jf->setText(NumText(out.jf));
  Tex_ye->setText(NumText(out.ye));
  plat::Inform(QStringLiteral("扣减成功"));
  RunPrintRule(ReceiptKind::PointsDeduction, [] { PrintPointsDeductionReceipt(); });
  Unload();
}

void frm_jfkj::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_jfkj)
