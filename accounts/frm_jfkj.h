#pragma once
// "积分扣减": redeems a member's points. Enter in the card box looks the
// member up; the points to deduct, a cash-back ratio (which works out the
// cash-back amount from the points) or amount, the cash-back mode and a note of the goods
// given are entered; 扣减 deducts, prints the points-deduction receipt as
// the parameters say and closes the window.
#include <memory>

#include "accounts/looked_up_member.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_jfkj : public plat::Form {
  Q_OBJECT
public:
  frm_jfkj();

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;  // disabled
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;  // disabled
  plat::Label* Lab_jf;
  plat::TextBox* Tex_jf;  // disabled
  plat::Label* Lab_rq;
  plat::TextBox* Tex_rq;  // disabled
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;  // disabled
  plat::Label* Lab_kjjf;
  plat::TextBox* Tex_kjjf;
  plat::Label* Lab_fxbl;
  plat::TextBox* Tex_fxbl;
  plat::Label* Lab_fxje;
  plat::TextBox* Tex_fxje;
  plat::OptionButton* Opt_fxj;
  plat::OptionButton* Opt_fhyk;
  plat::Label* Lab_bz;
  plat::TextBox* Tex_bz;
  plat::CommandButton* Com_kj;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_kh_Change();
  void Tex_kjjf_Change();
  void Tex_fxbl_Change();
  void Tex_fxje_Change();
  void Com_kj_Click();
  void Com_qx_Click();

private:
  // The cash back the points and the ratio make, as the box shows it.
  QString cashBackText() const;
  void workOutCashBack();

  std::unique_ptr<LookedUpMember> member_;
};
