#pragma once
// "分配金额": moves balance from a main card to one of its sub-cards, and
// optionally sets the sub-card's expiry. Opened modally by frm_zkfpje, which
// writes the main card's number (its change looks the main card up, fills
// its name and balance and keeps its card), the sub-card's number, its
// holder's name and the sub-card it listed, looked up again
// (SetListedSubCard), first. The allocation posts onto those two cards or
// is refused.
#include <optional>

#include "members/looked_up_card.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_fpje : public plat::Form {
  Q_OBJECT
public:
  frm_fpje();

  plat::Frame* Frame1;  // 主卡信息
  plat::Label* Label1;
  plat::TextBox* Tex_zkkh;
  plat::Label* Label2;
  plat::TextBox* Tex_xm;
  plat::Label* Label3;
  plat::TextBox* Tex_ye;
  plat::Frame* Frame2;  // 子卡信息
  plat::Label* Label4;
  plat::TextBox* Text1;  // the sub-card's number
  plat::Label* Label5;
  plat::TextBox* Text2;  // the sub-card holder's name
  plat::Label* Label6;
  plat::TextBox* Text3;  // the amount
  plat::Label* Label7;
  plat::DTPicker* DTPicker1;
  plat::TextBox* Text4;  // cover over DTPicker1: shown = no expiry written
  plat::Label* Label8;
  plat::CommandButton* Command1;  // 确定分配
  plat::CommandButton* Command2;  // 取消

  void Form_Load() override;
  void Tex_zkkh_Change();
  void Text4_DblClick();
  void DTPicker1_DblClick();
  void Command1_Click();
  void Command2_Click();

  // Whether the allocation sets the sub-card's expiry (the cover is hidden).
  bool SetsExpiry() const { return Text4->isHidden(); }

  // The sub-card the list showed.
  void SetListedSubCard(const LookedUpCard& card) { subCard_ = card; }

private:
  std::optional<LookedUpCard> subCard_;
  std::optional<LookedUpCard> mainCard_;  // the card whose name and balance are shown
};
