#pragma once
// The recharge tests open 充值 on the card account station of
// accounts_fixture.h: look a card up, book a recharge and read the
// recharge journal; the recharge receipt's file and keys.
#include "accounts/frm_chongzhi.h"
#include "accounts_fixture.h"

namespace accountstest {

inline const QString kRechargeFile = QStringLiteral("czdy.ini");
inline const QStringList kRechargeReceiptKeys = {
    "标题",     "时间",     "卡号",     "姓名",     "积分",     "会员级别", "购卡金额", "购卡次数",
    "充值金额", "奖励金额", "余额",     "剩余次数", "充值欠费", "备注",     "有效期至", "操作员",
    "销售人1",  "销售人2",  "地址",     "电话",     "充值1",    "充值2",    "充值3"};

class RechargeTest : public AccountsTest {
protected:
  frm_chongzhi* OpenRecharge(const QVariant& rights = QVariant()) {
    SignInAs(rights);
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    return plat::Find<frm_chongzhi>();
  }
  static void LookUp(frm_chongzhi* w, const QString& kh) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
  }
  static db::Rows Journal() { return DbConnection().query(QStringLiteral("select * from tbczmx")); }
  // Presses 充值, which must say "充值成功" and leave one recharge on file:
  // that row (an empty one, the test failing, otherwise).
  db::Row BookRecharge(frm_chongzhi* w) {
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
    const db::Rows j = Journal();
    EXPECT_EQ(j.size(), 1u);
    return j.size() == 1 ? j[0] : db::Row();
  }
};

}  // namespace accountstest
