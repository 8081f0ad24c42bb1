/*
 * Builds the 补卡 window and drives one card replacement. Enter in the card box moves focus to the
 * password box. Enter there looks the card up through card_, which fills name, level, balance and
 * the hidden uses box. Any edit of either box forgets that lookup. 补卡 checks the boxes, rounds the
 * fee, and passes the looked-up card with a CardReplacement to ReplaceCard. It maps each refusal
 * to its own warning and closes the window only on success.
 */
#include "accounts/frm_bk.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/card_moves.h"
#include "frame/form_support.h"
#include "frame/money_box.h"
#include "frame/rights.h"
#include "members/member_identity.h"
#include "platform/values.h"
#include "platform/ui.h"

frm_bk::frm_bk() : plat::Form(QStringLiteral("frm_bk")) {
  using plat::make;
  setCaption(QStringLiteral("补卡"));
  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_mm = make<plat::Label>(this, "Lab_mm", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Lab_ye = make<plat::Label>(this, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Lab_sycs = make<plat::Label>(this, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Lab_xkh = make<plat::Label>(this, "Lab_xkh", QStringLiteral("新卡号"));
  Tex_xkh = make<plat::TextBox>(this, "Tex_xkh");
  Lab_rq = make<plat::Label>(this, "Lab_rq", QStringLiteral("日期"));
  Tex_rq = make<plat::TextBox>(this, "Tex_rq");
  Tex_rq->setMinimumWidth(160);  // "2026-12-12 10:00:00" in full
  Lab_bkf = make<plat::Label>(this, "Lab_bkf", QStringLiteral("补卡费"));
  Tex_bkf = make<plat::TextBox>(this, "Tex_bkf");
  Shape1 = make<QFrame>(this, "Shape1");
  Opt_xj = make<plat::OptionButton>(Shape1, "Opt_xj", QStringLiteral("现金"));
  Opt_yhk = make<plat::OptionButton>(Shape1, "Opt_yhk", QStringLiteral("银行卡"));
  Com_bk = make<plat::CommandButton>(this, "Com_bk", QStringLiteral("补卡"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  Tex_mm->setPasswordChar(true);
  // These boxes are for display only: the lookup fills them, and the operator cannot type there.
  for (plat::TextBox* b : {Tex_xm, Tex_hyjb, Tex_ye, Tex_sycs, Tex_rq}) b->setEnabled(false);
  Lab_sycs->setHidden(true);
  Tex_sycs->setHidden(true);
  Shape1->setFrameShape(QFrame::Box);
  // Each pair names the member column that fills the box; sycs fills a box that is never shown.
  card_ = std::make_unique<LookedUpMember>(std::initializer_list<std::pair<plat::TextBox*, QString>>{
      {Tex_xm, "xm"}, {Tex_hyjb, "hyjb"}, {Tex_ye, "ye"}, {Tex_sycs, "sycs"}});

  auto* pay = new QHBoxLayout(Shape1);
  pay->addWidget(Opt_xj);
  pay->addWidget(Opt_yhk);
  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 0, 1, Lab_mm, Tex_mm);
  AddLabelled(g, 1, 0, Lab_xm, Tex_xm);
  AddLabelled(g, 1, 1, Lab_hyjb, Tex_hyjb);
  AddLabelled(g, 2, 0, Lab_ye, Tex_ye);
  AddLabelled(g, 2, 1, Lab_sycs, Tex_sycs);
  AddLabelled(g, 3, 0, Lab_xkh, Tex_xkh);
  AddLabelled(g, 3, 1, Lab_rq, Tex_rq);
  AddLabelled(g, 4, 0, Lab_bkf, Tex_bkf);
  g->addWidget(Shape1, 4, 2, 1, 2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_bk, Com_qx}));

  // Marks the fee box as a number box, named by the caption 补卡费.
  Tex_bkf->setNumberBox(Lab_bkf->Caption());
  connect(Tex_kh, &plat::TextBox::Change, this, &frm_bk::Tex_kh_Change);
  connect(Tex_mm, &plat::TextBox::Change, this, &frm_bk::Tex_mm_Change);
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_bk::Tex_kh_KeyPress);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &frm_bk::Tex_mm_KeyPress);
  connect(Com_bk, &plat::CommandButton::Click, this, &frm_bk::Com_bk_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_bk::Com_qx_Click);
}

void frm_bk::Form_Load() {
  Opt_xj->setValue(true);
  // The replacement's blrq is this load time, shown in Tex_rq; a later click still records this
  // time, not the moment of the press.
  opened_ = Now();
  Tex_rq->setText(DateTimeText(opened_));
}

void frm_bk::Form_Activate() { Tex_kh->setFocus(); }

// Any edit withdraws the lookup, so Holds fails until Enter in the password box verifies the card
// again.
void frm_bk::Tex_kh_Change() { card_->Forget(); }
void frm_bk::Tex_mm_Change() { card_->Forget(); }

void frm_bk::Tex_kh_KeyPress(int& keyAscii) {
  // 13 is Enter; setting keyAscii to 0 swallows the key so the box does not take it.
  if (keyAscii != 13) return;
  keyAscii = 0;
  Tex_mm->setFocus();
}

void frm_bk::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // Only a successful lookup moves on to the new number box; a refusal leaves focus in the
  // password box.
  if (card_->LookUp(Tex_kh->Text(), Tex_mm->Text(), QStringLiteral("密码不正确"))) Tex_xkh->setFocus();
}

void frm_bk::Com_bk_Click() {
  // The payment method stored is the caption of the chosen option, 现金 or 银行卡.
  const QString fkfs = Opt_xj->Value() ? Opt_xj->Caption() : Opt_yhk->Caption();
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  // The shown name and Holds must both agree that the typed number is the card just verified; if
  // either fails, the warning is the empty-name one.
  if (Tex_xm->Text().isEmpty() || !card_->Holds(Tex_kh->Text())) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    return;
  }
  // The fee is recorded to the cent: the box takes it so rounded first, as
  // the figure entered there, and one that rounds past what can be held
  // empties the box, which the check names.
  RoundHeldFigure(Tex_bkf, Money);
  if (!FiguresReady(this)) return;
  // Checked here after trimming, and checked again by ReplaceCard, which trims the number it
  // stores.
  if (Tex_xkh->Text().trimmed().isEmpty()) {
    plat::Warn(QStringLiteral("新卡号不能为空"));
    return;
  }
  // The fee box holds a number or nothing (0).
  const double fee = Val(Tex_bkf->Text());
  // A negative fee is refused here with a warning; ReplaceCard would throw for it instead.
  if (fee < 0) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }

  CardReplacement r;
  r.xkh = Tex_xkh->Text();
  r.blrq = opened_;
  r.bkf = fee;
  r.fkfs = fkfs;
  r.czy = CurrentOperator();
  ReplaceResult result = ReplaceResult::Replaced;
  // A thrown db::DbError is shown after 保存失败： and the window stays open; otherwise the switch
  // below maps the result.
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { result = ReplaceCard(*card_->Card(), r); })) return;
  switch (result) {
    case ReplaceResult::Replaced: break;
    case ReplaceResult::NoMember: plat::Warn(QStringLiteral("无此会员")); return;
    case ReplaceResult::NewNumberInUse: plat::Warn(QStringLiteral("新卡号已经被使用")); return;
    case ReplaceResult::EmptyNewNumber: plat::Warn(QStringLiteral("新卡号不能为空")); return;
    // The member row changed after the lookup, so the operator must look the card up again.
    case ReplaceResult::CardChanged: plat::Warn(kLookedUpCardChanged); return;
  }
  plat::Inform(QStringLiteral("补卡成功"));
  // The window closes only after a replacement has been written.
  Unload();
}

void frm_bk::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_bk)
