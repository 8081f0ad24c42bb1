#pragma once
// "计时标准设置": the timing standard that every clock started afterwards
// copies: start price with its included minutes, the overtime unit and its
// fee, the cap, the goods item the timed sale is booked under, the default
// deposit and the remind minutes. Opened modeless from the main window
// (guarded by the right 计时标准设置); 保存 writes the single tbjsbz row.
// Its number boxes refuse a text that is not a number as it is entered.
#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/form.h"

class frm_jsbzsz : public plat::Form {
  Q_OBJECT
public:
  frm_jsbzsz();

  plat::Label* Label1;  // 提前多少分钟提醒
  plat::TextBox* Tex_tx;
  plat::Label* Label2;  // 起步价
  plat::TextBox* Tex_qbj;
  plat::Label* Label3;  // 元,
  plat::Label* Label4;  // 包
  plat::TextBox* Tex_qbsj;
  plat::Label* Label5;  // 分钟
  plat::Label* Label6;  // 超过后,每
  plat::TextBox* Tex_cs;
  plat::Label* Label7;  // 分钟,
  plat::Label* Label8;  // 收费
  plat::TextBox* Tex_cssf;
  plat::Label* Label9;  // 元
  plat::Label* Label10;  // 封顶金额
  plat::TextBox* Tex_fdje;
  plat::Label* Label11;  // 元
  plat::Label* Label12;  // 计时消费对应项目
  plat::ComboBox* Combo1;  // goods names; free text accepted
  plat::Label* Label13;  // 默认押金
  plat::TextBox* Tex_yj;
  plat::CommandButton* Com_bc;
  plat::CommandButton* Com_qx;

  void Form_Load() override;
  void Com_bc_Click();
  void Com_qx_Click();

private:
  // The load's read of the standard: after a failure 保存 refuses.
  FiguresRead standardRead_{QStringLiteral("计时标准")};
};
