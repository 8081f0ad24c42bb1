/*
 * Declares the system parameters window, whose controls each stand for a column of the one tbcssz
 * row. Form_Load fills them from that row, and Com_qd_Click writes them back; both work from one
 * shared list of columns. parametersRead_ records the load's read, so a failed read blocks the
 * save.
 */
#pragma once

#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/form.h"

// System parameters: the single tbcssz row.
class frm_xtcssz : public plat::Form {
  Q_OBJECT
public:
  frm_xtcssz();
  plat::Frame* Frame1;  // 积分方式
  plat::OptionButton* Opt_hyjb;
  plat::OptionButton* Opt_spjfl;
  plat::OptionButton* Opt_sgsr;
  plat::Frame* Frame2;  // 按商品积分
  plat::OptionButton* Opt_asl;
  plat::OptionButton* Opt_aje;
  plat::Label* Label1;
  // Stored in ckskjf and read back to the hundredth.
  plat::TextBox* Tex_ckjfz;
  plat::Frame* Frame3;  // 打印方式
  plat::OptionButton* Opt_zjdy;
  plat::OptionButton* Opt_tsdy;
  // Each Check_*dy box pairs with the text box after it, whose copy count is capped at kMaxCopies.
  plat::CheckBox* Check_jsdy;
  plat::TextBox* Tex_js;
  plat::CheckBox* Check_tjdy;
  plat::TextBox* Tex_tj;
  plat::CheckBox* Check_czdy;
  plat::TextBox* Tex_cz;
  plat::CheckBox* Check_ckdy;
  plat::TextBox* Tex_cksk;
  plat::CheckBox* Check_tkdy;
  plat::TextBox* Tex_tk;
  plat::CheckBox* Check_jsxfdy;
  plat::TextBox* Tex_jsxf;
  plat::Frame* Frame4;  // 运算方式
  plat::OptionButton* Opt_sswr;
  plat::OptionButton* Opt_qz;
  plat::OptionButton* Opt_bml;
  plat::CheckBox* Check_srtx;
  plat::CheckBox* Check_hydqtx;
  plat::CheckBox* Check_yzmm;
  plat::CheckBox* Check_qykx;
  plat::Label* Label6;
  plat::TextBox* Tex_yetx;
  plat::Label* Label5;
  // Its text goes to kxdydk as typed.
  plat::ComboBox* Combo1;
  plat::CommandButton* Com_qd;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Com_qd_Click();
  void Com_qx_Click();

private:
  // The load's read of the parameters: after a failure 确定 refuses.
  FiguresRead parametersRead_{QStringLiteral("系统参数")};
};
