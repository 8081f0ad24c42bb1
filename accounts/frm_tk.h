#pragma once
// "退卡": retires a returned member card. The card is identified by its
// number and the member's password; 退卡 puts "TC" in front of the number in
// the member row and its journals, records the refund (recorded, not
// charged; no more than the card's balance and deposit) and prints the
// card-return receipt from this window's boxes as the parameters say. Any change of the card or password box after a lookup
// withdraws it, so the return always acts on the card just verified.
#include <QDateTime>
#include <memory>

#include "accounts/looked_up_member.h"

#include "platform/controls.h"
#include "platform/form.h"

class frm_tk : public plat::Form {
  Q_OBJECT
public:
  frm_tk();

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;
  plat::Label* Lab_zk;
  plat::TextBox* Tex_zk;
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;
  plat::Label* Lab_thje;
  plat::TextBox* Tex_thje;
  plat::Label* Lab_yj;
  plat::TextBox* Tex_yj;
  plat::Label* Lab_sycs;   // not shown
  plat::TextBox* Tex_sycs;  // not shown
  plat::Label* Lab_rq;
  plat::TextBox* Tex_rq;
  plat::CommandButton* Com_tk;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Form_Activate() override;
  void Tex_kh_Change();
  void Tex_mm_Change();
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_mm_KeyPress(int& keyAscii);
  void Com_tk_Click();
  void Com_qx_Click();

private:
  QDateTime opened_;
  std::unique_ptr<LookedUpMember> card_;
  bool startFocused_ = false;
};
