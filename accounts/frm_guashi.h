#pragma once
// "挂失" and "解挂": report a card lost and cancel the loss. The twins share
// one window class: Enter in the card box moves to the password box, Enter
// there looks the card up by number and password and shows the holder; the
// action button records the change with the staff member who handled it and
// closes the window.
#include <memory>

#include "accounts/looked_up_member.h"
#include "accounts/loss.h"
#include "platform/controls.h"
#include "platform/form.h"

class LossWindow : public plat::Form {
  Q_OBJECT
public:
  LossWindow(const QString& name, LossChange change);

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;  // shows "*" for each character
  plat::Label* Lab_ts;    // "Enter键验证密码"
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;  // disabled
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;  // disabled
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;  // disabled
  plat::Label* Lab_sycs;    // not shown
  plat::TextBox* Tex_sycs;  // not shown
  plat::Label* Lab_jbr;
  plat::ComboBox* Combo1;
  plat::Label* Lab_rq;
  plat::TextBox* Tex_rq;  // disabled
  plat::CommandButton* actionButton;  // Com_gs or Com_jg
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Form_Activate() override;
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_kh_Change();
  void Tex_mm_KeyPress(int& keyAscii);
  void Tex_mm_Change();
  // Com_gs_Click / Com_jg_Click.
  void Action_Click();
  void Com_qx_Click();

private:
  LossChange change_;
  std::unique_ptr<LookedUpMember> card_;
};

// "挂失": reports a card lost.
class frm_guashi : public LossWindow {
  Q_OBJECT
public:
  frm_guashi();
  plat::CommandButton* const Com_gs;  // 挂失
  void Com_gs_Click() { Action_Click(); }
};

// "解挂": cancels the loss of a card.
class frm_jiegua : public LossWindow {
  Q_OBJECT
public:
  frm_jiegua();
  plat::CommandButton* const Com_jg;  // 解挂
  void Com_jg_Click() { Action_Click(); }
};
