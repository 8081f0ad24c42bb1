#pragma once
// "办卡欠费补交" and "消费欠费补交": pay a member's credit off in full. The
// twins share one window class: Enter in the card box shows the member and
// the credit owed; 确认补交 takes an amount equal to the credit, records the
// payoff and closes the window. The issue credit may also be paid onto the
// card ("补交到会员卡") or only settled ("补交到现金").
#include <memory>

#include "accounts/looked_up_member.h"
#include "accounts/payoff.h"
#include "platform/controls.h"
#include "platform/form.h"

class PayoffWindow : public plat::Form {
  Q_OBJECT
public:
  PayoffWindow(const QString& name, CreditKind kind, Placement placement);

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;  // disabled
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;  // disabled
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;  // disabled: the time the window opened
  plat::Label* Lab_qfhj;
  plat::TextBox* Tex_qfhj;  // disabled
  plat::Label* Lab_fkfs;
  plat::Frame* Frame1;  // payment options
  plat::OptionButton* Opt_xj;
  plat::OptionButton* Opt_yhk;
  plat::Label* Lab_bjje;
  plat::TextBox* Tex_bjje;
  plat::Label* Lab_bjfs = nullptr;  // issue credit only
  plat::Frame* Frame2 = nullptr;    // issue credit only: payoff target options
  plat::OptionButton* Opt_hyk = nullptr;
  plat::OptionButton* Opt_bjxj = nullptr;
  plat::Label* Lab_bz;
  plat::TextBox* Tex_bz;
  plat::CommandButton* Com_qrbj;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_kh_Change();
  void Com_qrbj_Click();
  void Com_qx_Click();

private:
  CreditKind kind_;
  std::unique_ptr<LookedUpMember> member_;
};

// "办卡欠费补交": the issue and recharge credit (qk).
class frm_bkqfbj : public PayoffWindow {
  Q_OBJECT
public:
  frm_bkqfbj();
};

// "消费欠费补交": the sales credit (xfqk); a window of its own.
class frm_xfqfbj : public PayoffWindow {
  Q_OBJECT
public:
  frm_xfqfbj();
};
