/*
 * Builds the allocation window, which has one frame for the main card and one for the sub-card.
 * Writing the main card's number looks that card up, fills in its name and balance, and keeps the
 * card in mainCard_. Text4 covers the date picker, and double-clicking toggles whether the
 * allocation writes an expiry. Command1 builds an Allocation from the amount, the optional expiry
 * and the current time. It posts that allocation only when both a main card and a listed sub-card
 * are held, then reports the result and closes or stays open depending on it.
 */
#include "accounts/frm_fpje.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "accounts/subcards.h"
#include "frame/form_support.h"
#include "platform/values.h"
#include "platform/ui.h"

frm_fpje::frm_fpje() : plat::Form(QStringLiteral("frm_fpje"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("分配金额"));
  setTopDivisor(3);
  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("主卡信息"));
  Label1 = make<plat::Label>(Frame1, "Label1", QStringLiteral("主卡卡号"));
  Tex_zkkh = make<plat::TextBox>(Frame1, "Tex_zkkh");
  Label2 = make<plat::Label>(Frame1, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(Frame1, "Tex_xm");
  Label3 = make<plat::Label>(Frame1, "Label3", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(Frame1, "Tex_ye");
  Frame2 = make<plat::Frame>(this, "Frame2", QStringLiteral("子卡信息"));
  Label4 = make<plat::Label>(Frame2, "Label4", QStringLiteral("子卡卡号"));
  Text1 = make<plat::TextBox>(Frame2, "Text1");
  Label5 = make<plat::Label>(Frame2, "Label5", QStringLiteral("姓名"));
  Text2 = make<plat::TextBox>(Frame2, "Text2");
  Label6 = make<plat::Label>(Frame2, "Label6", QStringLiteral("分配金额"));
  Text3 = make<plat::TextBox>(Frame2, "Text3");
  Label7 = make<plat::Label>(Frame2, "Label7", QStringLiteral("有效期至"));
  DTPicker1 = make<plat::DTPicker>(Frame2, "DTPicker1");
  Text4 = make<plat::TextBox>(Frame2, "Text4");
  Label8 = make<plat::Label>(Frame2, "Label8", QStringLiteral("双击更改有效期"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("确定分配"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("取消"));

  // These boxes only show looked-up values, so the operator can enter nothing but the amount and
  // the date.
  for (plat::TextBox* b : {Tex_zkkh, Tex_xm, Tex_ye, Text1, Text2}) b->setEnabled(false);
  Text4->setReadOnly(true);

  auto* g1 = new QGridLayout(Frame1);
  AddLabelled(g1, 0, 0, Label1, Tex_zkkh);
  AddLabelled(g1, 1, 0, Label2, Tex_xm);
  AddLabelled(g1, 2, 0, Label3, Tex_ye);
  auto* g2 = new QGridLayout(Frame2);
  AddLabelled(g2, 0, 0, Label4, Text1);
  AddLabelled(g2, 1, 0, Label5, Text2);
  AddLabelled(g2, 2, 0, Label6, Text3);
  AddLabelled(g2, 3, 0, Label7, DTPicker1);
  // The cover shares the picker's cell and lies over it.
  g2->addWidget(Text4, 3, 1);
  // Raising keeps the cover above the picker in the shared cell, so a double-click reaches Text4
  // while it is shown.
  Text4->raise();
  g2->addWidget(Label8, 3, 2);  // beside the picker
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(ButtonRow({Command1, Command2}));

  // The amount box takes Label6's caption, so the box and its label share one name.
  Text3->setNumberBox(Label6->Caption());
  connect(Text4, &plat::TextBox::DblClick, this, &frm_fpje::Text4_DblClick);
  // A change to the main card's number is the only path that loads mainCard_.
  connect(Tex_zkkh, &plat::TextBox::Change, this, &frm_fpje::Tex_zkkh_Change);
  connect(DTPicker1, &plat::DTPicker::DblClick, this, &frm_fpje::DTPicker1_DblClick);
  connect(Command1, &plat::CommandButton::Click, this, &frm_fpje::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_fpje::Command2_Click);
}

void frm_fpje::Form_Load() {
  // The window opens with the cover shown and the picker on today, so no expiry is written until
  // the operator double-clicks the cover.
  DTPicker1->setValue(Today());
  Text4->setHidden(false);
  Text3->setFocus();
}

void frm_fpje::Tex_zkkh_Change() {
  db::Row main;
  // Cleared first, so a failed or empty lookup leaves no card from an earlier number, and Command1
  // then refuses with NoMainCard.
  mainCard_.reset();
  if (!RunDb([&] { mainCard_ = LookUpMemberCard(DbConnection(), Tex_zkkh->Text(), &main); })) return;
  if (!mainCard_) return;
  Tex_xm->setText(main.text(QStringLiteral("xm")));
  Tex_ye->setText(main.text(QStringLiteral("ye")));
}

// Hiding the cover shows the picker and makes SetsExpiry true; a double-click on the picker covers
// it again.
void frm_fpje::Text4_DblClick() { Text4->setHidden(true); }
void frm_fpje::DTPicker1_DblClick() { Text4->setHidden(false); }

void frm_fpje::Command1_Click() {
  // The amount box must hold a ready figure before it is read.
  if (!FiguresReady(this)) return;
  Allocation a;
  a.amount = Val(Text3->Text());
  // jzrq stays unset while the cover is shown.
  if (SetsExpiry()) a.jzrq = DTPicker1->Date();
  a.at = Now();
  AllocationResult result = AllocationResult::Allocated;
  // No main card shown (nobody held its number, or its read failed), or no
  // sub-card listed: no card to take the amount from or give it to.
  if (!mainCard_)
    result = AllocationResult::NoMainCard;
  else if (!subCard_)
    result = AllocationResult::NoSubCard;
  else if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { result = AllocateToSubCard(*mainCard_, *subCard_, a); }))
    return;
  if (result != AllocationResult::Allocated) {
    // AllocationRefusal turns each refusal result into its warning text.
    plat::Warn(AllocationRefusal(result));
    // The amount may be mended; a refusal of either card closes the window,
    // since a card that is gone or is another member's now cannot take part
    // in any allocation from here.
    if (result != AllocationResult::NoBalance && result != AllocationResult::MoreThanBalance) Unload();
    return;
  }
  plat::Inform(QStringLiteral("分配成功"));
  // A successful allocation closes the window.
  Unload();
}

void frm_fpje::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_fpje)
