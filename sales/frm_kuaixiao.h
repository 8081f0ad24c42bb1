#pragma once
// "快速收银": the quick fuel till. One fuel goods to one member card per
// sale: the member is found by card number, mobile number or car plate
// (Enter in Tex_kh), types the card password (Enter in Tex_mm), the fuel is
// found by code (Enter in Tex_spbm) and priced at the level's member price;
// the cash (or bank-card) and card parts give the litres and the points on
// every change, and the points follow a new price or goods; the litres
// follow the price too, to empty with a price emptied, 0 or half-typed,
// and 结账 refuses an amount at no price above 0, naming 折后价, after it
// has named a member's discount outside 0 to 100 (one below 0 makes a
// price below 0: "折扣必须在0到100之间"); a read that fails leaves no
// earlier figure in the boxes it would have filled, and a
// price, reference price, discount or points rate stored as no figure a
// posting could have stored is named and left out, 结账 refusing to book
// by it (a price or points the operator types stand);
// 结账(F5), or F5 released anywhere in the window, posts the sale with the
// rebate credited to the card and shows the quick-sale box frm_xsxfxx,
// which prints the receipt and empties the till.
//
// The quick-sale box and the receipt read its boxes by name; the box empties
// them through ClearSale.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "frame/db/database.h"
#include "frame/stored_figures.h"
#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace plat {
class KeyUpWatcher;
}
namespace till {
struct SalePoints;
}

class frm_kuaixiao : public plat::Form {
  Q_OBJECT
public:
  frm_kuaixiao();

  plat::Frame* Frame3;  // 管理: holds both areas
  plat::Frame* Frame2;  // 消费区: input
  plat::Label* Lab_kh;  // caption set by the option buttons
  plat::TextBox* Tex_kh;
  plat::PictureBox* Picture1;  // holds the three option buttons
  plat::OptionButton* Opt_kh;
  plat::OptionButton* Opt_sj;
  plat::OptionButton* Opt_cph;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;
  plat::Label* Lab_spbm;
  plat::TextBox* Tex_spbm;
  plat::Label* Lab_spmc;
  plat::TextBox* Tex_spmc;  // disabled
  plat::Label* Lab_xj;
  plat::TextBox* Tex_xj;
  plat::CheckBox* Check1;  // 银行卡: Tex_xj is a bank-card payment
  plat::Label* Lab_hk;
  plat::TextBox* Tex_hk;
  plat::Label* Label2;
  plat::TextBox* Tex_bcjf;

  plat::Frame* Frame1;  // 显示区: display
  plat::Label* Lab_xxm;
  plat::TextBox* Tex_xxm;
  plat::Label* Label6;
  plat::TextBox* Tex_qfje;  // typed: the part left owing
  plat::Label* Label1;
  plat::TextBox* Tex_hyjb;  // disabled
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;  // disabled
  plat::Label* Label7;
  plat::TextBox* Text1;  // disabled: litres bought so far
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;  // disabled
  plat::Label* Lab_jf;
  plat::TextBox* Tex_jf;  // disabled
  plat::Label* Lab_zk;
  plat::TextBox* Tex_zk;  // disabled
  plat::Label* Lab_xcph;
  plat::TextBox* Tex_cph;
  plat::Label* Lab_xspmc;
  plat::TextBox* Tex_xspmc;  // disabled
  plat::Label* Label3;
  plat::TextBox* Tex_splb;  // disabled
  plat::Label* Label4;
  plat::TextBox* Tex_yj;  // disabled
  plat::Label* Lab_dj;
  plat::TextBox* Tex_dj;
  plat::Label* Lab_ss;
  plat::TextBox* Tex_ss;  // disabled, at most 5 characters
  plat::Label* Lab_xxj;
  plat::TextBox* Tex_xxj;  // disabled: copy of Tex_xj
  plat::Label* Lab_xhk;
  plat::TextBox* Tex_xhk;  // disabled: copy of Tex_hk
  plat::Label* Label8;
  plat::TextBox* Tex_xkh;  // disabled: card number of the member found
  plat::Label* Label5;
  plat::TextBox* Tex_zkkh;  // disabled: main card of a sub-card

  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;
  plat::CommandButton* Com_tjhy;
  plat::CommandButton* Com_cz;
  plat::CommandButton* Com_jfkj;
  plat::CommandButton* Command1;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyUp(int keyCode);
  void Opt_kh_Click();
  void Opt_sj_Click();
  void Opt_cph_Click();
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_mm_KeyPress(int& keyAscii);
  void Tex_spbm_KeyPress(int& keyAscii);
  void Tex_xj_KeyPress(int& keyAscii);
  void Tex_hk_KeyPress(int& keyAscii);
  void Tex_xj_Change();
  void Tex_hk_Change();
  void Tex_dj_Change();
  void Tex_bcjf_Change();
  void Tex_hyjb_Change();
  void Com_qd_Click();
  void Com_qx_Click();
  void Com_tjhy_Click();
  void Com_cz_Click();
  void Com_jfkj_Click();
  void Command1_Click();

  // The rebate the last posted sale credited to the card (the quick-sale box
  // shows it).
  double LastRebate() const { return lastRebate_; }
  // Whether the goods lookup prices at the goods' own member price (the
  // level's ahyj).
  bool UseMemberPrice() const { return useMemberPrice_.value_or(false); }

  // Empties the member, goods and payment boxes and unticks 银行卡 after a
  // sale; the main card number box keeps its text.
  void ClearSale();

private:
  void amountChanged(plat::TextBox* box, plat::TextBox* copy);
  void recalcPoints(plat::TextBox* box);
  // Tex_bcjf takes the points of the amounts by the points rule (left as it
  // is for a Null rate). When the reading fails, the failure is shown (as
  // `failure` followed by its reason, or plain when `failure` is empty);
  // when the rate is a stored figure no posting could have stored, it is
  // named ("存储的积分率（inf）不是有效数字，" followed by `outcome`). Either
  // way Tex_bcjf is emptied and the points are owed until worked out; false
  // then.
  bool workOutPoints(const QString& failure, const QString& outcome = kNotLoadedOutcome);
  // The points workOutPoints puts in Tex_bcjf, as SalePointsText gives
  // them; a read that fails, or a rate no posting could have stored, leaves
  // them owed.
  std::optional<QString> pointsText(const QString& failure, const QString& outcome = kNotLoadedOutcome);
  // The points of the amounts, the goods and the price shown, by the points
  // rule; throws db::DbError.
  till::SalePoints readPoints() const;
  // Whether Tex_bcjf follows the figures it is worked out from: a member
  // and goods shown, the points not typed over, and not emptied with an
  // amount box (unless they are owed).
  bool pointsFollow() const;
  // Tex_dj takes the price of the goods row for the member shown: the goods'
  // member price, the level's fuel price `levelPrice` (a row of tbyhcx, or
  // empty) or the reference price at the member's discount, each through
  // the stored-figure path: a figure no posting could have stored leaves it
  // empty, named, until the operator types a price.
  void showPrice(const db::Row& goods, const db::Row& levelPrice);
  void followPoints();
  bool showLitres();
  // Whether Tex_mm is the password of the member shown; empty when it could
  // not be read (the failure was shown).
  std::optional<bool> passwordMatches() const;
  bool requireMember(plat::TextBox* box, plat::TextBox* copy);
  // The boxes the member lookup fills, each with its member column, in the
  // order it fills them.
  std::vector<std::pair<plat::TextBox*, const char*>> memberBoxes() const;

  plat::KeyUpWatcher* keys_ = nullptr;
  // The level's ahyj; empty while its reading failed.
  std::optional<bool> useMemberPrice_ = false;
  // The points of the amounts shown could not be read, or go by a rate no
  // posting could have stored: 结账 works them out again.
  bool pointsUnread_ = false;
  // Tex_kh of the last successful lookup; a refused lookup forgets it.
  std::optional<QString> lookedUpKey_;
  // The card of that lookup: the sale posts onto it or refuses.
  std::optional<LookedUpCard> lookedUpCard_;
  double lastRebate_ = 0;
};
