#pragma once
// "开台结算": the settlement of the open bills of one plate, or of several
// plates together. SettlePlates reads the plates' lines, fills the window
// (plate box, lines, total, all of it as cash from a walk-in customer) and
// shows it modal. The operator may choose 会员 and look a member up by card
// or mobile number (the member's discount re-prices the discountable lines),
// type a discount, split the payment and type the member's password; 确定
// books the sale once (timed/opentable_records.h PostSettlement: the checks
// against the stored rows, the sale record, the settled lines deleted and
// the plates freed) and shows the confirmation frm_qtxxts1, which prints the
// receipt and closes this window.
//
// A member lookup whose read fails leaves no member and nothing priced for
// the member shown before (the lines go back to the bill as opened); a
// re-pricing or points whose read fails is read again by 确定. A member's
// discount or a level's points rate stored as no figure a posting could
// have stored is named and left out, and 确定 refuses until a discount, or
// the points, are typed.
//
// 输入折扣 starts empty: the lines keep their own discounts. A discount in it
// (typed, or the member's) prices the discountable lines; emptied after
// that, it prices nothing and 确定 refuses it ("输入折扣不能为空"). A figure
// still being typed in it (".", "+") prices nothing either: the lines and
// the total stay as they were, and 确定 names it as not fully typed.
//
// Writing the discount box, the cash box or the tendered cash box always
// runs its change handling, also when the text stays the same; a discount or
// cash part the window works out is the program's then, and an undo in its
// box goes back no further. The tendered cash follows the cash part until
// the operator types what the customer handed over, which stands
// (frame/cash_handed_over.h); the change follows both.
#include <optional>
#include <utility>
#include <vector>

#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "timed/opentable_records.h"

class frm_ktjs : public plat::Form {
  Q_OBJECT
public:
  frm_ktjs();

  plat::Label* Label1;
  plat::TextBox* Tex_ph;  // the plate, or the plates each followed by ","
  plat::Label* Label2;
  plat::TextBox* Tex_xfze;  // the bill total
  plat::Label* Label4;
  plat::TextBox* Tex_sjh;  // mobile number lookup
  plat::Label* Label3;
  plat::TextBox* Tex_kh;  // card number lookup

  plat::Frame* Frame1;  // 会员信息
  plat::Label* Label5;
  plat::TextBox* Tex_xkh;  // the member's card; empty for a walk-in customer
  plat::Label* Label7;
  plat::TextBox* Tex_ye;
  plat::Label* Label9;
  plat::TextBox* Tex_jf;
  plat::Label* Label11;
  plat::TextBox* Tex_hyjb;
  plat::Label* Label8;
  plat::TextBox* Tex_sycs;
  plat::Label* Label10;
  plat::TextBox* Tex_zk;
  plat::Label* Label12;
  plat::TextBox* Tex_sj;
  plat::Label* Label6;
  plat::TextBox* Tex_xm;
  plat::CheckBox* Check1;  // 不限次数
  plat::TextBox* Tex_xmm;  // hidden and empty: the password is checked against the stored one

  plat::OptionButton* Option1;  // 散客
  plat::OptionButton* Option2;  // 会员

  plat::Label* Label13;
  plat::TextBox* Tex_srzk;
  plat::Label* Label15;
  plat::TextBox* Tex_xj;
  plat::Label* Label14;
  plat::TextBox* Tex_czk;
  plat::Label* Label18;
  plat::TextBox* Tex_yhk;
  plat::Label* Label16;
  plat::TextBox* Tex_xfq;
  plat::Label* Label17;
  plat::TextBox* Tex_yhje;
  plat::Label* Label19;
  plat::TextBox* Tex_qf;
  plat::Label* Label20;
  plat::TextBox* Tex_xfcs;
  plat::Label* Label21;
  plat::TextBox* Tex_zsjf;
  plat::Label* Label22;
  plat::TextBox* Tex_mm;
  plat::Label* Label23;
  plat::TextBox* Tex_xjsf;
  plat::Label* Label24;
  plat::TextBox* Tex_zl;

  plat::CommandButton* Command1;  // 确定
  plat::CommandButton* Command2;  // 取消
  plat::Grid* VSFlexGrid1;  // the bill lines, columns as frm_ktxf::LineCol

  // Reads the open bills of the plates (each plate once), refuses with
  // "没有消费商品,不能结算" when none has lines, else fills a fresh window
  // and shows it modal. `combined` writes each plate followed by ",".
  // Returns whether the window was shown.
  static bool SettlePlates(const QStringList& plates, bool combined);
  // The plates being settled, each once.
  const QStringList& SettledPlates() const { return plates_; }

  void Form_Load() override;
  void Option1_Click();
  void Option2_Click();
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_sjh_KeyPress(int& keyAscii);
  void Tex_srzk_Change();
  void Tex_xj_Change();
  void Tex_xjsf_Change();
  void Command1_Click();
  void Command2_Click();

private:
  void fill(const std::vector<opentable::PlateBill>& bills, bool combined);
  void lookUpMember(bool byCard);
  // Tex_zsjf takes the points of the total by the points rule (left as it
  // is where the rule gives none). When the reading fails, the failure is
  // shown (as `failure` followed by its reason, or plain when `failure` is
  // empty), the box is emptied and the points are owed until worked out;
  // when the level's rate is a stored figure no posting could have stored,
  // it is named (StoredFigureRefusal with `outcome`) and the box emptied
  // until the operator types the points. False then.
  bool workOutPoints(const QString& failure, const QString& outcome);
  // Prices the discountable lines at the discount in Tex_srzk and shows the
  // total. When a reading fails, the failure is shown (as workOutPoints
  // shows it), no line changes and the lines are owed a pricing; false
  // then.
  bool rePrice(const QString& failure);
  // The total of the lines into Tex_xfze, and whole into the cash or the
  // card part as the customer kind says.
  void showTotal();
  // The lines as the bill was opened (their own discount and amount) and
  // 输入折扣 empty, as a walk-in customer gets them, or, given the member's
  // discount that could not be loaded, 输入折扣 emptied for it (确定 names
  // it until a discount is typed).
  void showBillAsOpened(const std::optional<StoredFigure>& discountNotLoaded = std::nullopt);
  // The lines as the bill was opened, whatever 输入折扣 holds, and their
  // total shown.
  void showLinesAsOpened();
  void showConfirmation(const opentable::SettleResult& r);
  // Every amount is booked to the cent, the points to the hundredth and the
  // count uses to the tenth: the boxes, which the checks and the receipt
  // read, show those figures, the cash tendered to the cent as well. A
  // figure the operator typed stays the operator's: the change follows it.
  void roundFigures();
  QStringList plates_;
  bool posted_ = false;  // the sale is booked; a second 确定 books nothing
  // The discount and amount texts of each line as the bill was opened.
  std::vector<std::pair<QString, QString>> entered_;
  // The lines are priced at the discount a member lookup put in Tex_srzk:
  // the box holds the lookup's text, not one the operator typed over it (an
  // undo back to the lookup's text makes the lines the member's again).
  bool memberPriced() const { return memberDiscountPut_ && !Tex_srzk->EditedByOperator(); }
  // The text the program last put in Tex_srzk is a member's discount.
  bool memberDiscountPut_ = false;
  // The lines have been priced at 输入折扣 (typed or the member's) since
  // they were last shown as the bill was opened: emptied now, the box is
  // refused by 确定.
  bool discountPriced_ = false;
  // Set while Tex_srzk is written without pricing the lines.
  bool settingDiscount_ = false;
  // A re-pricing or the points could not be read: 确定 reads them again.
  bool pricesUnread_ = false;
  bool pointsUnread_ = false;
  // The card of the member the boxes show (none for a walk-in customer):
  // the settlement posts onto it or refuses.
  std::optional<LookedUpCard> lookedUp_;
};
