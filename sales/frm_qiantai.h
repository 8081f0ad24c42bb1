#pragma once
// "前台收银": the front-desk till. The operator finds the member by card or
// mobile number (the card is checked for loss, low balance, the daily visit
// limit, credit and expiry), fills the cart by goods code or through the
// goods picker, priced for the member's level with count lines, gifts,
// sellers and their commission, and "结算" hands the totals and the points
// to the settlement window frm_js. With no member on the till the sale is a
// walk-in sale, and a member lookup whose read fails leaves none. A price,
// discount or points rate stored as no figure a posting could have stored,
// and a member's discount stored as none (Null, empty), is named: the goods
// it would price is not added, and points worked out by it are left for the
// operator to type in the settlement.
//
// Other windows read its controls: the settlement and the receipt the cart
// and the customer boxes, the picker the level and discount. The daily
// visit limit counts the card's bills of the day of the lookup by the clock,
// not of the hidden day range DTPicker1/DTPicker2, which keeps the day the
// till was opened.
#include <QString>

#include "frame/db/database.h"
#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_qiantai : public plat::Form {
  Q_OBJECT
public:
  frm_qiantai();

  // Cart columns.
  enum CartCol {
    ColCode = 1,
    ColName = 2,
    ColQty = 3,
    ColPrice = 4,
    ColDiscount = 5,
    ColAmount = 6,
    ColCount = 7,  // 划次
    ColGift = 8,   // 赠品
    ColSeller1 = 9,
    ColCommission1 = 10,
    ColSeller2 = 11,
    ColCommission2 = 12,
  };

  plat::Frame* Frame1;  // 顾客刷卡
  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;
  plat::Label* Label3;
  plat::Label* Lab_sj;
  plat::TextBox* Tex_sj;
  plat::Label* Label4;

  plat::Frame* Frame2;  // 顾客资料: display only
  plat::Label* Lab_xkh;
  plat::TextBox* Tex_xkh;  // card number of the member on the till; empty = walk-in
  plat::Label* Lab_xxm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;
  plat::Label* Lab_zk;
  plat::TextBox* Tex_zk;
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;
  plat::Label* Lab_jf;
  plat::TextBox* Tex_jf;
  plat::Label* Lab_xfze;
  plat::TextBox* Tex_xfze;
  plat::Label* Lab_cph;
  plat::TextBox* Tex_cph;
  plat::Label* Lab_bz;
  plat::TextBox* Tex_bz;
  plat::Label* Lab_sycs;
  plat::TextBox* Tex_sycs;
  plat::Label* Label1;
  plat::TextBox* Tex_xfcs;
  plat::Label* Label2;
  plat::TextBox* Tex_yxqz;
  plat::CheckBox* Check1;  // 不限: unlimited count uses
  plat::PictureBox* Image1;

  plat::Grid* VSFlexGrid1;  // the cart
  plat::Label* Lab_kstjsp;
  plat::TextBox* Tex_kstj;
  plat::Label* Label5;

  plat::CommandButton* Com_js;
  plat::CommandButton* Com_scsp;
  plat::CommandButton* Com_shcd;
  plat::CommandButton* Com_tjsp;
  plat::CommandButton* Com_tjhy;
  plat::CommandButton* Com_cz;
  plat::CommandButton* Com_hyxfjl;
  plat::CommandButton* Com_skxf;
  plat::CommandButton* Com_ckzy;
  plat::CommandButton* Command1;
  plat::CommandButton* Command2;

  // The day range, hidden: the day the till was loaded, 00:00:00, and the
  // next day. Nothing counts bills by it: a till left open past midnight
  // would keep the day before.
  plat::DTPicker* DTPicker1;
  plat::DTPicker* DTPicker2;

  void Form_Load() override;
  void Form_Activate() override;
  void Tex_kh_KeyPress(int& keyAscii);
  void Tex_sj_KeyPress(int& keyAscii);
  void Tex_kstj_KeyPress(int& keyAscii);
  void VSFlexGrid1_BeforeEdit(int row, int col, bool& cancel);
  void VSFlexGrid1_AfterEdit(int row, int col);
  void Com_js_Click();
  void Com_scsp_Click();
  void Com_shcd_Click();
  void Com_tjsp_Click();
  void Com_tjhy_Click();
  void Com_cz_Click();
  void Com_hyxfjl_Click();
  void Com_skxf_Click();
  void Com_ckzy_Click();
  void Command1_Click();
  void Command2_Click();

  // A goods item to add to the cart: its code and name, its reference and
  // member price texts and whether it may not be discounted, and its goods
  // row as read when it was chosen (empty when it is gone).
  struct CartGoods {
    QString spbm;
    QString spmc;
    QString cksj;
    QString hyj;
    bool yxdz = false;
    db::Row stored;
  };
  // Appends a cart line priced for the member on the till: walk-in at the
  // reference price; a level buying at member prices at hyj with discount
  // 100; otherwise at cksj with `memberDiscount` (100 for goods that may not
  // be discounted); the level's count item ticked 划次 with amount 0. A
  // level without its row prices like a level without member prices. The
  // seller lists are rebuilt from the staff. A line the stored row would
  // price by a figure no posting could have stored is not added:
  // "存储的参考售价（inf）不是有效数字，不能销售"; nor one priced by the
  // member's discount when it was not loaded (no such figure, or none:
  // "存储的折扣（空）不是有效数字，不能销售").
  void AppendCartLine(const CartGoods& g, const QString& memberDiscount);

  // Empties the customer boxes, the photo and the cart (after a sale, and
  // by "删除此单").
  void ClearTill();

  // Whether a card number may name a photo file: a plain file name.
  static bool IsPlainFileName(const QString& kh);

  // The card of the member on the till; none for a walk-in sale. The
  // settlement posts onto it or refuses.
  const std::optional<LookedUpCard>& MemberCard() const { return lookedUp_; }

private:
  void lookup(const db::Rows& found, bool byMobile);
  void fillCustomer(const db::Row& m, bool byMobile);
  // Empties the customer boxes and the photo and forgets the card looked
  // up: the till shows no member and charges none.
  void forgetCustomer();
  // forgetCustomer, and the card and mobile boxes emptied.
  void clearCustomer();
  void prepareCartEditing();
  void rebuildSellerLists();
  void updateOpenButtons();

  std::optional<LookedUpCard> lookedUp_;  // MemberCard
};
