#pragma once
// "提示消费信息": the box that ends a quick fuel sale. It shows the sale from
// the quick till's boxes, the rebate the posting credited and the member's
// totals as stored; "确定" prints the quick-sale receipt as the print rule
// says (the count-card switch and copies), closes the box and empties the
// quick till. It ends only through "确定". The receipt reads its value
// labels.
#include "sales/result_box.h"

class frm_xsxfxx : public ResultBox {
  Q_OBJECT
public:
  frm_xsxfxx();

  // Captions (Label1..Label9) and value labels, top to bottom.
  plat::Label* Label1;  // 姓名
  plat::Label* Lab_xm;
  plat::Label* Label2;  // 卡号
  plat::Label* Lab_kh;
  plat::Label* Label3;  // 会员级别
  plat::Label* Lab_hyjb;
  plat::Label* Label4;  // 本次消费
  plat::Label* Lab_bcxf;
  plat::Label* Label5;  // 本次积分
  plat::Label* Lab_bcjf;
  plat::Label* Label6;  // 累计消费
  plat::Label* Lab_ljxf;
  plat::Label* Label7;  // 累计积分
  plat::Label* Lab_ljjf;
  plat::Label* Label8;  // 优惠转存
  plat::Label* Lab_yhzc;
  plat::Label* Label9;  // 最新余额
  plat::Label* Lab_zxye;
  plat::CommandButton* Com_qd;

  void Form_Load() override;
  void Com_qd_Click();
};
