#pragma once
// "结算": the settlement of one front-desk sale. The till's checkout fills
// the customer, the total, the count uses and the points and shows it modal;
// the operator splits the payment over card, cash, bank card, voucher,
// write-off and credit, the cash handed over follows the cash part until
// the operator types over it what the customer hands over, which then
// stands whatever the split becomes (the change shows what goes back), and
// the member types the card password. "确定(F5)" checks
// the card against the stored member row, the payment and the password,
// posts the sale in one transaction and shows the after-sale box frm_qtxxts
// with the member's stored figures; that box closes this window.
#include <optional>

#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_js : public plat::Form {
  Q_OBJECT
public:
  frm_js();

  plat::Frame* Frame1;  // 顾客信息
  plat::Label* Lab_xm;
  plat::TextBox* Tex_xm;
  plat::Label* Lab_kh;
  plat::TextBox* Tex_kh;  // empty marks a walk-in sale
  plat::Label* Lab_ye;
  plat::TextBox* Tex_ye;
  plat::Label* Lab_sycs;
  plat::TextBox* Tex_sycs;
  plat::CheckBox* Check1;  // 不限
  plat::Label* Lab_xfsj;
  plat::TextBox* Tex_xfsj;  // sale time, set at load
  plat::Label* Lab_hyjb;
  plat::TextBox* Tex_hyjb;
  plat::Label* Lab_jf;
  plat::TextBox* Tex_jf;

  plat::Frame* Frame2;  // 消费信息
  plat::Label* Lab_zhze;
  plat::TextBox* Tex_zhze;
  plat::Label* Lab_xfcs;
  plat::TextBox* Tex_xfcs;

  plat::Frame* Frame3;  // 付款信息
  plat::Label* Lab_czk;
  plat::TextBox* Tex_czk;
  plat::Label* Lab_xj;
  plat::TextBox* Tex_xj;
  plat::Label* Lab_yhk;
  plat::TextBox* Tex_yhk;
  plat::Label* Lab_xfq;
  plat::TextBox* Tex_xfq;
  plat::Label* Lab_yhje;
  plat::TextBox* Tex_yhje;
  plat::Label* Lab_qf;
  plat::TextBox* Tex_qf;
  plat::Label* Lab_zsjf;
  plat::TextBox* Tex_zsjf;
  plat::Label* Lab_bz;
  plat::TextBox* Tex_bz;
  plat::Label* Lab_mm;
  plat::TextBox* Tex_mm;

  plat::Frame* Frame4;  // 找零计算
  plat::Label* Lab_xjsf;
  plat::TextBox* Tex_xjsf;  // follows Tex_xj until typed over
  plat::Label* Lab_zl;
  plat::TextBox* Tex_zl;

  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Form_Activate() override;
  void Tex_xj_Change();
  void Tex_xjsf_Change();
  void Com_qd_Click();
  void Com_qx_Click();

  // The card the till looked up for this sale (none for a walk-in sale):
  // the check and the posting refuse it once its row no longer holds it.
  void SetLookedUpCard(const std::optional<LookedUpCard>& card) { lookedUp_ = card; }

private:
  bool posted_ = false;  // the sale is written; a second 确定 writes nothing
  std::optional<LookedUpCard> lookedUp_;
};
