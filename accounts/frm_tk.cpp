#include "accounts/frm_tk.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "accounts/card_moves.h"
#include "frame/form_support.h"
#include "frame/printrule.h"
#include "frame/rights.h"
#include "frame/stored_figures.h"
#include "members/member_identity.h"
#include "frame/money_box.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "receipts/account/return_receipt.h"

frm_tk::frm_tk() : plat::Form(QStringLiteral("frm_tk")) {
  using plat::make;
  setCaption(QStringLiteral("退卡"));
  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_mm = make<plat::Label>(this, "Lab_mm", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_sj = make<plat::Label>(this, "Lab_sj", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Lab_zk = make<plat::Label>(this, "Lab_zk", QStringLiteral("折扣"));
  Tex_zk = make<plat::TextBox>(this, "Tex_zk");
  Lab_ye = make<plat::Label>(this, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Lab_thje = make<plat::Label>(this, "Lab_thje", QStringLiteral("退还金额"));
  Tex_thje = make<plat::TextBox>(this, "Tex_thje");
  Lab_yj = make<plat::Label>(this, "Lab_yj", QStringLiteral("押金"));
  Tex_yj = make<plat::TextBox>(this, "Tex_yj");
  Lab_sycs = make<plat::Label>(this, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Lab_rq = make<plat::Label>(this, "Lab_rq", QStringLiteral("日期"));
  Tex_rq = make<plat::TextBox>(this, "Tex_rq");
  Tex_rq->setMinimumWidth(160);  // "2026-12-12 10:00:00" in full
  Com_tk = make<plat::CommandButton>(this, "Com_tk", QStringLiteral("退卡"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  Tex_mm->setPasswordChar(true);
  for (plat::TextBox* b : {Tex_hyjb, Tex_xm, Tex_sj, Tex_zk, Tex_ye, Tex_yj, Tex_sycs, Tex_rq}) b->setEnabled(false);
  Lab_sycs->setHidden(true);
  Tex_sycs->setHidden(true);
  card_ = std::make_unique<LookedUpMember>(std::initializer_list<std::pair<plat::TextBox*, QString>>{
      {Tex_xm, "xm"}, {Tex_hyjb, "hyjb"}, {Tex_ye, "ye"}, {Tex_sycs, "sycs"}, {Tex_zk, "zk"}, {Tex_yj, "yj"},
      {Tex_sj, "sj"}});

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 0, 1, Lab_mm, Tex_mm);
  AddLabelled(g, 1, 0, Lab_hyjb, Tex_hyjb);
  AddLabelled(g, 1, 1, Lab_xm, Tex_xm);
  AddLabelled(g, 2, 0, Lab_sj, Tex_sj);
  AddLabelled(g, 2, 1, Lab_zk, Tex_zk);
  AddLabelled(g, 3, 0, Lab_ye, Tex_ye);
  AddLabelled(g, 3, 1, Lab_thje, Tex_thje);
  AddLabelled(g, 4, 0, Lab_yj, Tex_yj);
  AddLabelled(g, 4, 1, Lab_sycs, Tex_sycs);
  AddLabelled(g, 5, 0, Lab_rq, Tex_rq);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_tk, Com_qx}));

  // The refund must be given: a box left empty, or holding blanks only, is
  // refused as "退还金额不能为空" rather than returning the card for 0.
  Tex_thje->setNumberBox(Lab_thje->Caption(), plat::TextBox::Sign::NotNegative, plat::TextBox::Shown::Checked, true);
  connect(Tex_kh, &plat::TextBox::Change, this, &frm_tk::Tex_kh_Change);
  connect(Tex_mm, &plat::TextBox::Change, this, &frm_tk::Tex_mm_Change);
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_tk::Tex_kh_KeyPress);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &frm_tk::Tex_mm_KeyPress);
  connect(Com_tk, &plat::CommandButton::Click, this, &frm_tk::Com_tk_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_tk::Com_qx_Click);
}

void frm_tk::Form_Load() {
  RunDb([] { OpenDatabase(); });
  opened_ = Now();
  Tex_rq->setText(DateTimeText(opened_));
}

// The window starts with the focus in the card box.
void frm_tk::Form_Activate() {
  if (startFocused_) return;
  startFocused_ = true;
  Tex_kh->setFocus();
}

void frm_tk::Tex_kh_Change() { card_->Forget(); }
void frm_tk::Tex_mm_Change() { card_->Forget(); }

void frm_tk::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  Tex_mm->setFocus();
}

void frm_tk::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // The focus stays in the password box.
  card_->LookUp(Tex_kh->Text(), Tex_mm->Text(), QStringLiteral("密码错误"));
}

void frm_tk::Com_tk_Click() {
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  if (Tex_hyjb->Text().isEmpty() || !card_->Holds(Tex_kh->Text())) {
    plat::Warn(QStringLiteral("会员级别不能为空"));
    Tex_mm->setFocus();
    return;
  }
  // The refund is recorded to the cent: the box takes it so rounded first,
  // as the figure entered there, so that the check, the limit of what the
  // card holds, the journal and the receipt, which prints this box, see that
  // one figure. An empty refund ("退还金额不能为空"), a half-typed one or
  // one that rounds past what can be held is named here.
  RoundHeldFigure(Tex_thje, Money);
  if (!FiguresReady(this)) return;

  const LookedUpCard card = *card_->Card();
  CardReturn r;
  r.blrq = opened_;
  r.thje = MoneyInBox(Tex_thje);
  r.czy = CurrentOperator();
  ReturnResult result = ReturnResult::Returned;
  ReturnRefusal refusal;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { result = ReturnCard(card, r, &refusal); })) return;
  switch (result) {
    case ReturnResult::Returned: break;
    case ReturnResult::NoMember: plat::Warn(QStringLiteral("无此会员")); return;
    case ReturnResult::CardChanged: plat::Warn(kLookedUpCardChanged); return;
    case ReturnResult::RetiredNumberInUse:
      plat::Warn(QStringLiteral("卡号") + RetiredCardNumber(card.Number()) + QStringLiteral("已经被使用,不能退卡"));
      return;
    case ReturnResult::UnsoundHolding: {
      // Named by the caption of the box that shows it.
      const plat::Label* shown = refusal.figure.column == QLatin1String("yj") ? Lab_yj : Lab_ye;
      plat::Warn(StoredFigureRefusal(shown->Caption(), refusal.figure, QStringLiteral("不能退卡")));
      return;
    }
    case ReturnResult::RefundAboveHolding:
      plat::Warn(QStringLiteral("退还金额不能大于余额加押金,最多可退") + Fmt2(refusal.most) + QStringLiteral("元"));
      Tex_thje->setFocus();
      return;
  }
  plat::Inform(QStringLiteral("退卡成功"));
  // The receipt reads this window's boxes, which still show the card.
  RunDb([] { RunPrintRule(ReceiptKind::CardReturn, [] { PrintCardReturnReceipt(); }); });
  Unload();
}

void frm_tk::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_tk)
