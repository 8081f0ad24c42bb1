#pragma once
// "计时结算": the settlement of one running clock. frm_jsxf fills it with
// the clock's figures and its price (消费总额, and 退还金额 or 补交金额 against
// the deposit) and shows it modal. 退还金额 and 补交金额 are the pair that
// the charge, the deposit and the tick make: a change the operator makes
// to the charge or the deposit (a key, a paste, an undo or redo of one),
// and a tick or an untick that stands, works both out again over whatever
// was typed in them before: on a member sale the whole deposit handed back
// (退还金额 the deposit, 补交金额 "0"); on a walk-in's the deposit less the
// charge refunded when it is more, else the rest to collect (both empty
// while the charge is, or while the deposit is still being typed). A
// figure the operator types into one of them after that stands, and the
// other is emptied: a deposit is handed back or topped up, never both; the
// typed figure taken back by an undo gives the pair the figures shown make
// again. While the deposit is a stored figure not loaded they stay as they
// are (empty again when an undo takes the deposit back to it).
// Ticking 是否为会员消费 looks the customer text up as a card number: each
// lookup first empties the member boxes; an accepted member (not lost,
// balance above 0) fills them, keeps the charge, which the card pays whole,
// shows the member's pair and works out the points, which follow every
// change of the charge the operator makes until points are typed over them
// (typed points taken back by an undo are the points of the charge shown
// then); a refusal (no such card included) unticks the box and leaves the
// money boxes as they were. Unticking gives the walk-in sale back: no
// member, no points, and the walk-in pair of the charge and the deposit
// shown.
// 本次积分 takes typing only while the boxes show a member sale: unticked it
// is locked and empty, so no points typed for a walk-in sale stand to be
// booked onto a member ticked later.
// Points whose read fails leave 本次积分 empty, and 确定 works them out
// again or refuses; a points rate or a figure of the clock stored as no
// figure a posting could have stored is named and 确定 refuses until the
// points, or the charge, are typed. 确定 refuses an empty charge
// ("消费总额不能为空"), books the sale (timed::PostTimedSale), prints the
// timed receipt as the parameters say (the boxes as they show at the press,
// the charge and the points rounded as booked, the deposit and its refund
// or extra payment to the cent), lists the clocks again and closes; 取消
// closes without writing. The receipt reads the boxes by name.
#include <QString>
#include <optional>

#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "sales/points_box.h"

class frm_jsjs : public plat::Form {
  Q_OBJECT
public:
  frm_jsjs();

  plat::CheckBox* Check1;  // 是否为会员消费
  plat::Label* Label1;
  plat::TextBox* Tex_kh;  // display
  plat::Label* Label16;
  plat::TextBox* Tex_xm;  // display
  plat::Label* Label13;
  plat::TextBox* Tex_hyjb;  // display
  plat::Label* Label2;
  plat::TextBox* Tex_ye;  // display
  plat::Label* Label3;
  plat::TextBox* Tex_ldsj;  // display
  plat::Label* Label14;
  plat::TextBox* Tex_jf;  // display
  plat::Label* Label4;
  plat::TextBox* Tex_dqsj;  // display
  plat::Label* Label10;
  plat::TextBox* Tex_sfbz;  // display
  plat::Label* Label5;
  plat::TextBox* Tex_xzsj;  // display
  plat::Label* Label6;
  plat::TextBox* Tex_xfsc;  // display
  plat::Label* Label9;
  plat::TextBox* Tex_xfxm;  // display
  plat::Label* Label7;
  plat::TextBox* Tex_xfze;
  plat::Label* Label15;
  plat::TextBox* Tex_bcjf;
  plat::Label* Label8;
  plat::TextBox* Tex_yj;
  plat::Label* Label11;
  plat::TextBox* Tex_thje;
  plat::Label* Label12;
  plat::TextBox* Tex_bjje;
  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;

  void Check1_Click();
  void Tex_xfze_Change();
  void Tex_yj_Change();
  void Tex_thje_Change();
  void Tex_bjje_Change();
  void Tex_bcjf_Change();
  void Com_qd_Click();
  void Com_qx_Click();

private:
  // Set while a refused lookup unticks the box, whose Click then does not
  // look up again.
  bool unticking_ = false;
  void untick();
  // The tick's lookup of the customer text as a card number: fills the
  // member boxes, the deposit's split and the points, or refuses and
  // unticks.
  void lookUpMember();
  // 本次积分 takes the points of the charge by the points rule (left as it
  // is where the rule gives none; none while the charge is a stored figure
  // not loaded). When the reading fails, the failure is
  // shown (as `failure` followed by its reason, or plain when `failure` is
  // empty), the box is emptied and the points are owed until worked out;
  // when the rate is a stored figure no posting could have stored, it is
  // named (StoredFigureRefusal with `outcome`) and the box emptied until
  // the operator types the points. False then.
  bool workOutPoints(const QString& failure, const QString& outcome);
  // The points workOutPoints puts in 本次积分, as SalePointsText gives them
  // ("" while the charge is a stored figure not loaded); a read that fails
  // leaves the points owed.
  std::optional<QString> pointsOfCharge(const QString& failure, const QString& outcome, PointsShown& shown);
  // The points of the charge shown could not be read: 确定 works them out
  // again.
  bool pointsUnread_ = false;
  // The card the tick looked up (none: none): the member sale posts onto it
  // or refuses.
  std::optional<LookedUpCard> lookedUp_;
  // Whether the boxes show a member sale: ticked on a card its lookup
  // accepted.
  bool memberSale() const { return Check1->Value() == 1 && lookedUp_.has_value(); }
  // 退还金额 and 补交金额 as the sale shown makes them: a member's whole
  // deposit handed back, or a walk-in's deposit split against the charge;
  // none while the deposit is still being typed. Nothing while the deposit
  // is a stored figure not loaded (the pair is left as it is).
  struct DepositPair {
    QString refund;
    QString extra;
  };
  std::optional<DepositPair> depositSplit() const;
  // Works the pair out again for the sale shown, over what was typed in
  // them (depositSplit).
  void showDepositSplit();
  // A change of 退还金额 or 补交金额 (`box`; `other` the other of the two):
  // one the operator typed stands and empties the other, one taken back
  // by an undo works the pair out again.
  void pairFigureChanged(plat::TextBox* box, plat::TextBox* other);
  // Shows the refund and the extra payment worked out.
  void showPair(const DepositPair& pair);
  // 本次积分 takes the points of the charge shown (none while the charge is
  // a stored figure not loaded).
  void showPoints();
  // The walk-in sale again, as the box is unticked.
  void showWalkIn();
};
