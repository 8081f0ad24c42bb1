#pragma once
// "提示": the result box of a count-card swipe. It shows the member the
// swipe charged (the card number handed over by frm_ckzy) with the totals as
// stored after the use; "确定" prints the count-card receipt as the print
// rule says, closes the box and readies frm_ckzy for the next swipe. It ends
// only through "确定". The receipt reads its value labels.
#include "sales/result_box.h"

class frm_xxts : public ResultBox {
  Q_OBJECT
public:
  frm_xxts();

  // Captions (Label1..Label10) and value labels, top to bottom.
  plat::Label* Label1;  // 卡号
  plat::Label* Lab_kh;
  plat::Label* Label2;  // 姓名
  plat::Label* Lab_xm;
  plat::Label* Label3;  // 会员级别
  plat::Label* Lab_hyjb;
  plat::Label* Label4;  // 消费次数
  plat::Label* Lab_xfcs;
  plat::Label* Label5;  // 累计消费
  plat::Label* Lab_ljxf;
  plat::Label* Label6;  // 剩余次数
  plat::Label* Lab_sycs;
  plat::Label* Label7;  // 本次积分
  plat::Label* Lab_bcjf;
  plat::Label* Label8;  // 累计积分
  plat::Label* Lab_ljjf;
  plat::Label* Label9;  // 余额
  plat::Label* Lab_ye;
  plat::Label* Label10;  // 有效期至
  plat::Label* Lab_yxqz;
  plat::CommandButton* Com_qd;

  void Form_Load() override;
  void Com_qd_Click();

private:
  bool passwordMode_ = false;  // tbcssz.yzmm at load
};
