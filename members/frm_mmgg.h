#pragma once
// "密码更改": gives a member card a new password once the card's current
// password has been typed correctly.
#include <optional>

#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_mmgg : public plat::Form {
  Q_OBJECT
public:
  frm_mmgg();

  plat::Label* Label1;
  plat::TextBox* Tex_kh;
  plat::Label* Label2;
  plat::TextBox* Tex_mm;
  plat::Label* Label3;
  plat::TextBox* Tex_xm;
  plat::Label* Label4;
  plat::TextBox* Tex_sj;
  plat::Label* Label5;
  plat::TextBox* Tex_xmm;
  plat::Label* Label6;
  plat::TextBox* Tex_mmqr;
  plat::CommandButton* Com_gg;
  plat::CommandButton* Com_qx;

  void Form_Activate() override;
  void Tex_kh_Change();
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_mm_KeyPress(int& keyAscii);
  void Com_gg_Click();
  void Com_qx_Click();

private:
  // The card whose password was confirmed, which 更改 changes; a change of
  // the card number withdraws the confirmation.
  std::optional<LookedUpCard> verified_;
};
