/*
 * Runs the 密码更改 window. Enter in the card box moves to the password box; Enter there looks the
 * member up, checks the typed password against mm, fills in name and mobile and keeps the card in
 * verified_. 更改 needs that confirmation for the same card number and two equal new passwords
 * before ChangeMemberPassword stores the new one. Any edit of the card number clears the
 * confirmation along with the shown name and mobile.
 */
#include "members/frm_mmgg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"

frm_mmgg::frm_mmgg() : plat::Form(QStringLiteral("frm_mmgg")) {
  using plat::make;
  setCaption(QStringLiteral("密码更改"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("新密码"));
  Tex_xmm = make<plat::TextBox>(this, "Tex_xmm");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("密码确认"));
  Tex_mmqr = make<plat::TextBox>(this, "Tex_mmqr");
  Com_gg = make<plat::CommandButton>(this, "Com_gg", QStringLiteral("更改"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  // The three password boxes hide their text; name and mobile are for display only.
  for (plat::TextBox* b : {Tex_mm, Tex_xmm, Tex_mmqr}) b->setPasswordChar(true);
  Tex_xm->setEnabled(false);
  Tex_sj->setEnabled(false);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Label1, Tex_kh);
  AddLabelled(g, 0, 1, Label2, Tex_mm);
  AddLabelled(g, 1, 0, Label3, Tex_xm);
  AddLabelled(g, 1, 1, Label4, Tex_sj);
  AddLabelled(g, 2, 0, Label5, Tex_xmm);
  AddLabelled(g, 2, 1, Label6, Tex_mmqr);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_gg, Com_qx}));

  connect(Tex_kh, &plat::TextBox::Change, this, &frm_mmgg::Tex_kh_Change);
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_mmgg::Tex_kh_KeyPress);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &frm_mmgg::Tex_mm_KeyPress);
  connect(Com_gg, &plat::CommandButton::Click, this, &frm_mmgg::Com_gg_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_mmgg::Com_qx_Click);
}

void frm_mmgg::Form_Activate() { Tex_kh->setFocus(); }

void frm_mmgg::Tex_kh_Change() {
  // A confirmation holds for the card it was made for only.
  verified_.reset();
  Tex_xm->setText(QString());
  Tex_sj->setText(QString());
}

void frm_mmgg::Tex_kh_KeyPress(int& keyAscii) {
  // 13 is the Enter key; setting keyAscii to 0 swallows it.
  if (keyAscii != 13) return;
  keyAscii = 0;
  Tex_mm->setFocus();
}

void frm_mmgg::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  const QString kh = Tex_kh->Text();
  db::Row member;
  if (!RunDb([&] {
        OpenDatabase();
        member = FindMember(kh);
      }))
    return;
  if (member.size() == 0) {
    plat::Warn(QStringLiteral("此会员不存在"));
    return;
  }
  // The comparison is exact, with no trimming, so trailing spaces count.
  if (member.text(QStringLiteral("mm")) != Tex_mm->Text()) {
    plat::Warn(QStringLiteral("密码不正确"));
    return;
  }
  Tex_xm->setText(member.text(QStringLiteral("xm")));
  Tex_sj->setText(member.text(QStringLiteral("sj")));
  // Only a full match records the card. A wrong password leaves an earlier confirmation for the
  // same, unedited number in place.
  verified_ = LookedUpCard::Of(member);
}

void frm_mmgg::Com_gg_Click() {
  const QString kh = Tex_kh->Text();
  if (kh.isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  // Checks verified_ against the number typed now, not only whether a name is shown; every failure
  // here gets the same message.
  if (Tex_xm->Text().isEmpty() || !verified_ || verified_->Number() != kh) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    return;
  }
  // Two empty new-password boxes are equal and pass this check.
  if (Tex_xmm->Text() != Tex_mmqr->Text()) {
    plat::Warn(QStringLiteral("密码不一致,请重新输入"));
    return;
  }
  // This value is read only after the database call succeeded, and ChangeMemberPassword assigns
  // it.
  PasswordChangeResult r = PasswordChangeResult::CardChanged;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] {
        OpenDatabase();
        r = ChangeMemberPassword(*verified_, Tex_xmm->Text());
      }))
    return;
  // The window stays for the card to be looked up again.
  if (r == PasswordChangeResult::CardChanged) {
    plat::Warn(kLookedUpCardChanged);
    return;
  }
  // The window closes only after the new password has been stored.
  plat::Inform(QStringLiteral("密码修改成功"));
  Unload();
}

void frm_mmgg::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_mmgg)
