#pragma once
// "次卡专用": the count-card window. A swipe (a card number or the mobile
// number of one member, typed or read by a card reader, then Enter; a mobile
// number several members share is refused, naming that) takes one use of the
// member's level count item: in password mode (tbcssz.yzmm at load) Enter
// first moves to the password box and the swipe runs on Enter there. The
// swipe is checked (member, password, loss, the day's visit limit, expiry,
// count item, uses left), posted in one transaction and shown in the result
// box frm_xxts, whose 确定 prints the receipt and readies this window.
// Opened modal by the front-desk till's "次卡专用".
#include <QString>

#include "platform/controls.h"
#include "platform/form.h"

class frm_ckzy : public plat::Form {
  Q_OBJECT
public:
  frm_ckzy();

  plat::TextBox* Tex_ckzy;  // the swipe, used exactly as typed
  plat::Label* Lab_mm;      // shown in password mode only
  plat::TextBox* Tex_mm;    // shown in password mode only

  void Form_Load() override;
  void Tex_ckzy_KeyPress(int& keyAscii);
  void Tex_mm_KeyPress(int& keyAscii);

  // Whether the window asks the member's password (tbcssz.yzmm at load).
  bool PasswordMode() const { return passwordMode_; }
  // The card number of the member the last posted swipe charged: the result
  // box shows that member.
  QString ChargedCard() const { return chargedCard_; }
  // The points that swipe booked (the parameter's rate to the hundredth).
  double ChargedPoints() const { return chargedPoints_; }

private:
  void swipe();

  bool passwordMode_ = false;
  QString chargedCard_;
  double chargedPoints_ = 0;
};
