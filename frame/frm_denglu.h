/*
 * Declares the sign-in window with its operator box, password box, buttons, labels and the load
 * and click handlers.
 */
#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// Sign-in window.
class frm_denglu : public plat::Form {
  Q_OBJECT
public:
  frm_denglu();
  plat::ComboBox* Comb_czy;
  plat::TextBox* Tex_mima;
  plat::CommandButton* Com_jrxt;
  plat::CommandButton* Com_quxiao;
  plat::Label* Lab_czy;
  plat::Label* Lab_mima;
  plat::Label* Label1;
  plat::Label* Label2;
  plat::Label* Image1;

  void Form_Load() override;
  void Comb_czy_Click();
  void Com_jrxt_Click();
  void Com_quxiao_Click();
};
