#pragma once
// "补卡": moves a member to a new card number. The old card is identified by
// its number and the member's password; 补卡 renames the card in the member
// row and its journals and records the replacement with its fee (recorded,
// not charged). Any change of the card or password box after a lookup
// withdraws it, so the replacement always acts on the card just verified.
#include <QDateTime>
#include <memory>

#include "accounts/looked_up_member.h"

#include "platform/controls.h"
#include "platform/form.h"

class QFrame;

class frm_bk : public plat::Form {
  Q_OBJECT
public:
  frm_bk();

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;
  plat::Label* Lab_sycs;   // not shown
  plat::TextBox* Tex_sycs;  // not shown
  plat::Label* Lab_xkh;
  plat::TextBox* Tex_xkh;
  plat::Label* Lab_rq;
  plat::TextBox* Tex_rq;
  plat::Label* Lab_bkf;
  plat::TextBox* Tex_bkf;
  QFrame* Shape1;  // the rectangle around the payment options
  plat::OptionButton* Opt_xj;
  plat::OptionButton* Opt_yhk;
  plat::CommandButton* Com_bk;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Form_Activate() override;
  void Tex_kh_Change();
  void Tex_mm_Change();
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_mm_KeyPress(int& keyAscii);
  void Com_bk_Click();
  void Com_qx_Click();

private:
  QDateTime opened_;
  std::unique_ptr<LookedUpMember> card_;
};
