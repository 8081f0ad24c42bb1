#pragma once
// "添加会员": issues a new member card. Opened modally by the two tills
// through their "添加会员" buttons; a level brings its defaults, the amount
// boxes keep the bonus, the sellers' commissions and the total current, and
// 保存 writes the member, its issue record and its points row, credits the
// referrer and prints the card-issue receipt as the parameters say.
#include <QDate>
#include <functional>
#include <optional>

#include "frame/db/database.h"
#include "members/commission.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_tjhy : public plat::Form {
  Q_OBJECT
public:
  frm_tjhy();

  plat::Frame* Frame1;  // 顾客信息
  plat::Frame* Frame2;  // 会员卡信息
  plat::Frame* Frame3;  // 付款信息

  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;
  plat::Label* Lab_cph;
  plat::TextBox* Tex_cph;
  plat::Label* Lab_csrq;
  plat::DTPicker* DTPicker1;
  plat::TextBox* Text1;  // cover over DTPicker1: shown = no birth date
  plat::Label* Label3;

  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;
  plat::Label* Lab_qrmm;
  plat::TextBox* Tex_qrmm;
  plat::Label* Lab_blrq;
  plat::DTPicker* DTPicker2;
  plat::Label* Lab_jzrq;
  plat::DTPicker* DTPicker3;
  plat::TextBox* Text2;  // cover over DTPicker3: shown = no expiry date
  plat::Label* Lab_hyjb;
  plat::ComboBox* Comb_hyjb;
  plat::Label* Lab_cs;   // not shown
  plat::TextBox* Tex_cs;  // not shown
  plat::CheckBox* Check1;  // not shown
  plat::Label* Lab_zk;
  plat::TextBox* Tex_zk;
  plat::Label* Lab_jbry;
  plat::ComboBox* Comb_jbry;
  plat::Label* Lab_tc1;
  plat::TextBox* Tex_tc1;
  plat::Label* Lab_jbre;
  plat::ComboBox* Comb_jbre;
  plat::Label* Lab_tc2;
  plat::TextBox* Tex_tc2;
  plat::Label* Lab_jsrkh;
  plat::TextBox* Tex_jsrkh;
  plat::Label* Lab_jljf;
  plat::TextBox* Tex_jljf;
  plat::Label* Lab_zkkh;
  plat::TextBox* Tex_zkkh;

  QWidget* Picture1;  // holds the payment options
  plat::OptionButton* Opt_xj;
  plat::OptionButton* Opt_yhk;
  plat::Label* Lab_cz;
  plat::TextBox* Tex_cz;
  plat::Label* Lab_jl;
  plat::TextBox* Tex_jl;
  plat::Label* Lab_jf;
  plat::TextBox* Tex_jf;
  plat::Label* Lab_qk;
  plat::TextBox* Tex_qk;
  plat::Label* Lab_yj;
  plat::TextBox* Tex_yj;
  plat::Label* Lab_gk;
  plat::TextBox* Tex_gk;
  plat::Label* Lab_hjje;
  plat::TextBox* Tex_hjje;

  plat::CommandButton* Com_bc;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Form_Activate() override;
  void Comb_hyjb_Click();
  void Comb_jbry_Click();
  void Comb_jbre_Click();
  void Tex_cz_Change();
  void Tex_gk_Change();
  void Tex_yj_Change();
  void Tex_jl_Change();
  void Tex_tc1_Change();
  void Tex_tc2_Change();
  void Text1_DblClick();
  void DTPicker1_DblClick();
  void Com_bc_Click();
  void Com_qx_Click();

  // Whether a birth date / an expiry date is given (its cover is hidden).
  bool HasBirthDate() const { return Text1->isHidden(); }
  bool HasExpiryDate() const { return Text2->isHidden(); }

  // The commission boxes take 4 characters (members/commission.h).
  static constexpr int kCommissionWidth = ::kCommissionWidth;
  // A computed commission as the box holds it: ::CommissionText.
  static QString CommissionText(const QString& number);

  // Prints one card-issue receipt from this window's controls. Tests put a
  // recorder in its place; nullptr restores the receipt printer.
  static void SetIssueReceiptPrinter(std::function<void()> print);

protected:

private:
  // Steps 1 and 2 of the recharge and card-price change handling: before a
  // level is chosen a typed text is refused with "会员级别不能为空" and the
  // box emptied (that emptying, guarded by `refusing`, goes no further).
  // True when the change goes no further.
  bool refusedWithoutLevel(plat::TextBox* box, bool& refusing);
  // Steps 3 and 4 of the recharge and card-price change handling, for a
  // change of `box`: Tex_cz (the recharge) or Tex_gk (the card price).
  void amountsChanged(plat::TextBox* box);
  // Whether `b` (the bonus or a commission) follows a change of the
  // recharge (`recharge`) or of the card price under the level chosen.
  bool followsAmounts(const plat::TextBox* b, bool recharge) const;
  // `b` as the recharge and the card price shown work it out, as a change
  // of the recharge (`recharge`) or of the card price does, in the text
  // the box holds (a commission cut as CommissionText cuts it).
  QString amountsFigure(const plat::TextBox* b, bool recharge) const;
  // Puts a figure worked out into `b`: the bonus as it is, a commission
  // whole (widening its box for a whole part of 5 digits or more).
  void writeWorkedOut(plat::TextBox* b, const QString& figure);
  // A change of the bonus or a commission: one typed over that the rounding
  // of an amount left standing, taken back by the operator to the figure of
  // the amount before, is worked out again from the amounts shown now.
  void workedOutChanged(plat::TextBox* b);
  void updateTotal();
  void sellerChosen(plat::TextBox* box);
  // A seller's commission by ratio: the level's rate of the recharge and
  // the card price as their boxes show them (an empty box counts as 0), as
  // plain number text.
  QString commissionByRatio() const;
  // A level choice whose read failed: no level is chosen and the boxes the
  // choice fills hold no earlier level's figure (a commission only where a
  // seller is chosen); the save then refuses with "会员级别不能为空" until a
  // level choice reads its row.
  void levelUnread();

  // The level row read by the last level choice (none when it found none)
  // and the values kept from the last choice that found its row (forgotten
  // when a choice's read fails). The bonus rate is none when the level's
  // is no figure a posting could have stored: no bonus is worked out.
  std::optional<db::Row> level_;
  double keptSktc_ = 0;
  std::optional<double> keptZsbl_;
  QString keptTcfs_;
  bool refusingRecharge_ = false;
  bool refusingCardPrice_ = false;
};
