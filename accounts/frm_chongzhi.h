#pragma once
// "充值": recharges a member card. Enter in the card box looks the member
// up (a lost card is refused) and proposes the amounts of the member's
// level; a card owing credit is named and shown without amounts, for a
// correction only. The level, the amounts, the payment mode, bonus points,
// credit and two sellers with their commissions may be changed; 充值 posts
// the recharge (or the correction, amounts below 0), prints the recharge
// receipt as the parameters say and closes the window. Figures that take
// the card's last recharge back whole show that recharge's sellers with
// minus their commissions, which the correction books (neither takes input
// meanwhile). 充值 books what the window shows as it is pressed: it rounds
// the figures to the cent, and works nothing shown out again from them
// (sellers, commissions, the take-back); when the card's journal or credit
// makes the take-back shown another by then, it books nothing. A press
// refused, by the posting or by the window's check of the figures, shows
// the card as it is now: its balance, uses and issue credit, and what the
// figures take back.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "accounts/recharge.h"
#include "frame/db/database.h"
#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_chongzhi : public plat::Form {
  Q_OBJECT
public:
  frm_chongzhi();

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;  // disabled
  plat::Label* Lab_hyjb;
  plat::ComboBox* Comb_hyjb;
  plat::Label* Lab_zk;
  plat::TextBox* Tex_zk;
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;  // disabled
  plat::Label* Lab_sycs;    // not shown
  plat::TextBox* Tex_sycs;  // not shown, disabled
  plat::CheckBox* Check1;   // not shown
  plat::Label* Lab_czrq;
  plat::DTPicker* DTPicker1;
  plat::Label* Lab_yxqz;
  plat::DTPicker* DTPicker2;
  plat::TextBox* Tex_yxqz;  // cover over DTPicker2: shown = no new expiry
  plat::Label* Lab_bkqf;
  plat::TextBox* Tex_bkqf;  // disabled
  plat::Label* Lab_bz;
  plat::TextBox* Tex_bz;
  plat::Label* Lab_jfje;
  plat::TextBox* Tex_jfje;
  plat::Label* Lab_jlje;
  plat::TextBox* Tex_jlje;
  plat::Label* Lab_gkje;    // not shown
  plat::TextBox* Tex_gkje;  // not shown
  plat::Label* Lab_gkcs;    // not shown
  plat::TextBox* Tex_gkcs;  // not shown
  plat::Label* Lab_fkfs;
  plat::Frame* Frame1;  // holds the payment options
  plat::OptionButton* Opt_xj;
  plat::OptionButton* Opt_yhk;
  plat::Label* Lab_zsjf;
  plat::TextBox* Tex_zsjf;
  plat::Label* Lab_qfje;
  plat::TextBox* Tex_qfje;
  plat::Label* Lab_jbr1;
  plat::ComboBox* Comb_jbr1;
  plat::Label* Lab_tc1;
  plat::TextBox* Tex_tc1;
  plat::Label* Lab_jbr2;
  plat::ComboBox* Comb_jbr2;
  plat::Label* Lab_tc2;
  plat::TextBox* Tex_tc2;
  plat::CommandButton* Com_cz;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_kh_Change();
  void Comb_hyjb_Click();
  void Comb_jbr1_Click();
  void Comb_jbr2_Click();
  void Tex_jfje_Change();
  void Tex_jlje_Change();
  void Tex_qfje_Change();
  void Tex_tc1_Change();
  void Tex_tc2_Change();
  void Com_cz_Click();
  void Com_qx_Click();

  // Whether this recharge sets a new expiry (the cover box is hidden).
  bool SetsExpiry() const { return Tex_yxqz->isHidden(); }

private:
  // Empties what a lookup fills, shows the cover again and forgets the
  // level row of the lookup.
  void clearMember();
  // A level change whose read failed (the failure was shown): no level is
  // shown, and the amounts the change proposes and the commissions of the
  // chosen sellers are emptied, so that 充值 refuses with "会员级别不能为空"
  // until a level is read.
  void levelUnread();
  void sellerChosen(plat::ComboBox* seller, plat::TextBox* box);
  void proposeLevelAmounts(const db::Row& level);
  // The commission of a seller by the fixed-amount rule of `level` (`rule`,
  // its stored figure) as `box` holds it (CommissionText) for the recharge
  // or correction the boxes hold, the rule remembered for the save.
  QString fixedCommissionText(const plat::TextBox* box, const QString& rule);
  // What a change of 缴费金额 (`paid`), 奖励金额 or 欠费金额 works out: the
  // sellers of the recharge the figures take back whole, or the
  // commissions of the chosen sellers.
  void amountChanged(bool paid);
  // The recharge (its journal row) that the figures in the boxes take back
  // whole on the card shown; none otherwise.
  std::optional<db::Row> wholeTakeBack() const;
  // Shows the sellers of the recharge the figures take back whole, with
  // minus the commissions it booked, or (figures that no longer do) the
  // sellers shown before. True while the figures take one back whole.
  bool followTakeBack();
  void showTakeBack(const db::Row& recharge);
  void leaveTakeBack();
  // The member row of the card shown, read again by its identity: none when
  // no card is shown or its row no longer holds its number.
  std::optional<db::Row> cardNow() const;
  // Shows the card's balance, uses and issue credit as member row `m`
  // stores them (a Null empties its box).
  void showCardFigures(const db::Row& m);
  // After a press that booked nothing: the card as it is now (figures,
  // whether it owes, and what the figures typed take back), where its row
  // still holds it. False when the read failed (the failure has been shown)
  // and nothing was shown again.
  bool showCardNow();
  // The commission of each chosen seller by the paid amount's rule of
  // `level`; with `owedOnly`, only where a commission is owed
  // (owedCommissionLeft); with `keepTyped`, not where the operator typed
  // one. Nothing while a whole take-back is shown.
  void paidAmountCommissions(const db::Row& level, bool owedOnly, bool keepTyped = false);
  // The commission of the seller of `box` by the paid amount's rule of
  // `level`, as the box holds it (CommissionText), the rule remembered.
  QString paidAmountCommissionText(const db::Row& level, const plat::TextBox* box);
  // Notes a seller's commission whose level could not be read as owed: 充值
  // works it out again (owedCommissionLeft). The box's text then: empty.
  QString oweCommission(const plat::TextBox* box);
  // A change of a commission box: a commission typed over that a change of
  // the figures left standing, taken back by the operator to the commission
  // of the figures before, is worked out again from the figures shown now.
  void commissionChanged(const plat::ComboBox* seller, plat::TextBox* box);
  // The rule's figure of the fixed commission in `box` for the save: none
  // when the box holds a commission by ratio or the operator's own.
  std::optional<double> fixedCommission(const plat::TextBox* box) const;
  // Whether the commission in `box` is owed: emptied because its reading
  // failed, with nothing entered there since.
  bool owedCommissionLeft(const plat::TextBox* box) const;
  // Each seller box with its commission box.
  std::vector<std::pair<plat::ComboBox*, plat::TextBox*>> sellers() const;

  // The level row read by the last successful lookup (none before one, or
  // when tblev lacked the member's level).
  std::optional<db::Row> lookupLevel_;
  // The card of the member shown (none when none is), which the recharge
  // posts onto: a change of the card box empties the member.
  std::optional<LookedUpCard> lookedUp_;
  // The commission boxes emptied because the paid amount's change could not
  // read its level: 充值 works them out again.
  std::set<const plat::TextBox*> owedCommissions_;
  // The commission boxes holding a seller's commission by a level's
  // fixed-amount rule, with the rule's figure as the box shows it for a
  // recharge; the operator's own figure in a box drops it.
  std::map<const plat::TextBox*, QString> fixedCommissions_;
  // The recharge the figures take back whole, whose sellers and minus its
  // commissions the seller boxes show (the seller lists take no choice
  // meanwhile); none while they take none back whole.
  std::optional<db::Row> takeBack_;
  // The sellers and commissions shown before a whole take-back, shown again
  // when the figures no longer make one: a commission the operator typed
  // comes back as typed (a change of the bonus or credit keeps it), one
  // worked out is worked out again.
  struct SellerShown {
    QString seller;
    QString commission;
    bool typed = false;
  };
  std::vector<SellerShown> sellersBefore_;
  // What the paid, bonus and credit boxes make: a change of it re-works the
  // commissions of the chosen sellers.
  RechargeKind kind_ = RechargeKind::Recharge;
  // Whether the operator lacks the right to change amounts: the amount and
  // commission boxes take no typing.
  bool amountsLocked_ = false;
  // Whether the card shown owes credit: it takes a correction only, and no
  // amounts are proposed for it.
  bool owes_ = false;
  // While the window empties its amount boxes itself, the paid amount's
  // change works out no commission.
  bool emptying_ = false;
  // Whether the last read of what the figures take back failed (the window
  // showed the failure and no take-back).
  bool takeBackUnread_ = false;
};
