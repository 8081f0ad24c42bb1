/*
 * Runs both the loss-report and the loss-cancel windows from one class, where the LossChange
 * passed in sets the caption, the action button's name and how focus and connection are handled. A
 * LookedUpMember fills the name, phone, balance and remaining-count boxes. Enter in the card box
 * moves to the password box, and Enter there looks the card up through LossCardRefusal. Any edit
 * to the number or the password forgets the card, so the action needs a fresh lookup. The action
 * builds a LossEntry and posts it with PostLossChange. A returned refusal text is shown as a
 * warning, while an empty one means success and closes the window.
 */
#include "accounts/frm_guashi.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "accounts/account_forms.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "platform/ui.h"

LossWindow::LossWindow(const QString& name, LossChange change) : plat::Form(name), change_(change) {
  using plat::make;
  // One text serves as both the window caption and the action button's caption.
  const QString kind = LossChangeKind(change);
  setCaption(kind);

  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_mm = make<plat::Label>(this, "Lab_mm", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Lab_ts = make<plat::Label>(this, "Lab_ts", QStringLiteral("Enter键验证密码"));
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_sj = make<plat::Label>(this, "Lab_sj", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Lab_ye = make<plat::Label>(this, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Lab_sycs = make<plat::Label>(this, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Lab_jbr = make<plat::Label>(this, "Lab_jbr", QStringLiteral("经办人"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Lab_rq = make<plat::Label>(this, "Lab_rq", QStringLiteral("日期"));
  Tex_rq = make<plat::TextBox>(this, "Tex_rq");
  Tex_rq->setMinimumWidth(160);  // "2026-12-12 10:00:00" in full
  // The object name follows the change, and each subclass exposes this same button under that
  // name.
  actionButton = make<plat::CommandButton>(
      this, change == LossChange::ReportLoss ? "Com_gs" : "Com_jg", kind);
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  // Both windows mask the password.
  Tex_mm->setPasswordChar(true);
  Lab_ts->setStyleSheet(QStringLiteral("color: red"));
  for (plat::TextBox* b : {Tex_xm, Tex_sj, Tex_ye, Tex_sycs, Tex_rq}) b->setEnabled(false);
  Lab_sycs->setHidden(true);
  Tex_sycs->setHidden(true);
  // Each box is paired with the column it shows; Tex_sycs is filled even though it is hidden.
  card_ = std::make_unique<LookedUpMember>(std::initializer_list<std::pair<plat::TextBox*, QString>>{
      {Tex_xm, "xm"}, {Tex_sj, "sj"}, {Tex_ye, "ye"}, {Tex_sycs, "sycs"}});

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 1, 0, Lab_mm, Tex_mm);
  g->addWidget(Lab_ts, 1, 2, 1, 2);
  AddLabelled(g, 2, 0, Lab_xm, Tex_xm);
  AddLabelled(g, 2, 1, Lab_sj, Tex_sj);
  AddLabelled(g, 3, 0, Lab_ye, Tex_ye);
  AddLabelled(g, 3, 1, Lab_sycs, Tex_sycs);
  AddLabelled(g, 4, 0, Lab_jbr, Combo1);
  AddLabelled(g, 4, 1, Lab_rq, Tex_rq);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({actionButton, Com_qx}));

  connect(Tex_kh, &plat::TextBox::KeyPress, this, &LossWindow::Tex_kh_KeyPress);
  connect(Tex_kh, &plat::TextBox::Change, this, &LossWindow::Tex_kh_Change);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &LossWindow::Tex_mm_KeyPress);
  connect(Tex_mm, &plat::TextBox::Change, this, &LossWindow::Tex_mm_Change);
  connect(actionButton, &plat::CommandButton::Click, this, &LossWindow::Action_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &LossWindow::Com_qx_Click);
}

void LossWindow::Form_Load() {
  // The date is set once when the window opens, and Action_Click parses this text back into blrq.
  Tex_rq->setText(DateTimeText(Now()));
  // The cancel window makes sure of the connection as it opens.
  if (change_ == LossChange::CancelLoss) RunDb([] { OpenDatabase(); });
  RunDb([this] {
    for (const QString& name : StaffNames()) Combo1->AddItem(name);
  });
  // Cleared after filling, so no staff member is preselected.
  Combo1->setText(QString());
  Tex_kh->setFocus();
}

// The cancel window puts the focus in the card box whenever it becomes
// active; the loss window only when it opens.
void LossWindow::Form_Activate() {
  if (change_ == LossChange::CancelLoss) Tex_kh->setFocus();
}

void LossWindow::Tex_kh_KeyPress(int& keyAscii) {
  // 13 is the Enter key; setting keyAscii to 0 swallows it once it is handled.
  if (keyAscii != 13) return;
  keyAscii = 0;
  Tex_mm->setFocus();
}

// The holder shown belongs to the card and password of the lookup only.
void LossWindow::Tex_kh_Change() { card_->Forget(); }
void LossWindow::Tex_mm_Change() { card_->Forget(); }

void LossWindow::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // The focus stays in the password box.
  const QString kh = Tex_kh->Text();
  const QString typed = Tex_mm->Text();
  // kh and typed are captured by reference and stay alive until LookUp returns; this window's
  // change goes along with them to LossCardRefusal.
  card_->LookUp(kh, [&](db::Row* member) { return LossCardRefusal(change_, kh, typed, member); });
}

void LossWindow::Action_Click() {
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  // A name still showing is not enough, since any edit forgets the card; a card must still be held
  // from the last lookup.
  if (Tex_xm->Text().isEmpty() || !card_->Card()) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    return;
  }
  LossEntry e;
  e.change = change_;
  e.mm = Tex_mm->Text();
  e.blrq = ParseDateTime(Tex_rq->Text());
  e.jbr = Combo1->Text();
  e.czy = CurrentOperator();
  QString refusal;
  // A failed save has already warned; a non-empty string is a refusal, and an empty one means the
  // change was posted.
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { refusal = PostLossChange(*card_->Card(), e); })) return;
  if (!refusal.isEmpty()) {
    plat::Warn(refusal);
    return;
  }
  // For example, "挂失成功" in the report window.
  plat::Inform(LossChangeKind(change_) + QStringLiteral("成功"));
  Unload();
}

// Cancel closes the window without posting.
void LossWindow::Com_qx_Click() { Unload(); }

frm_guashi::frm_guashi()
    : LossWindow(QStringLiteral("frm_guashi"), LossChange::ReportLoss), Com_gs(actionButton) {}

frm_jiegua::frm_jiegua()
    : LossWindow(QStringLiteral("frm_jiegua"), LossChange::CancelLoss), Com_jg(actionButton) {}

STATIONPOS_FORM(frm_guashi)
STATIONPOS_FORM(frm_jiegua)
