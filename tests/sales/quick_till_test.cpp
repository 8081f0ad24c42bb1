// The quick fuel till: the three member lookups, the fuel price, litres and
// points by each rule, the refusals of the amount boxes and of 结账, the
// bank-card variant, the rebate rates, the stock, a failed posting, the
// quick-sale box's print decision, F5 and the buttons' rights.
#include <QApplication>
#include <QKeyEvent>

#include "frame/rights.h"
#include "platform/values.h"
#include "quick_fixture.h"
#include "sales/frm_xsxfxx.h"

using namespace testenv;
using namespace salestest;

namespace {

void PutMember(const QString& kh, const QVariantMap& extra = {}) {
  QVariantMap m{{"kh", kh}, {"xm", QStringLiteral("会员") + kh}, {"hyjb", QStringLiteral("油卡")}, {"zk", 100},
                {"ye", 100}, {"jf", 0},   {"xfze", 0},  {"xfcs", 0},   {"xfqk", 0}, {"qk", 0}};
  for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
  PutRow(QStringLiteral("tbhuiyuan"), m);
}

class QuickTillTest : public QuickTest {
protected:
  // Answers the quick-sale box with 确定.
  void ConfirmBox() {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xsxfxx"), [](plat::Form* f) { Click(static_cast<frm_xsxfxx*>(f)->Com_qd); }});
  }
  int bills() { return Count(QStringLiteral("tbhyxf")); }
};

TEST_F(QuickTillTest, LookupByCardMobileAndPlate) {
  PutMember(QStringLiteral("C1"), {{"sj", "138"}, {"cph", QStringLiteral("沪B1")}});
  PutMember(QStringLiteral("C2"), {{"sj", "139"}, {"cph", QStringLiteral("沪B2")}});
  PutMember(QStringLiteral("C3"), {{"sj", "139"}, {"cph", ""}});  // shares C2's mobile
  PutMember(QStringLiteral("138"));                                // a card number equal to C1's mobile
  frm_kuaixiao* q = OpenQuick();

  struct Case {
    plat::OptionButton* option;
    QString key;
    QString found;  // "" = 此会员不存在
  };
  const Case cases[] = {
      {q->Opt_kh, "C1", "C1"},        {q->Opt_kh, "c1", ""},          {q->Opt_kh, "138", "138"},
      {q->Opt_sj, "138", "C1"},       {q->Opt_sj, "139", ""},         {q->Opt_cph, QStringLiteral("沪B2"), "C2"},
      {q->Opt_cph, "", ""},           {q->Opt_kh, "C1' or '1'='1", ""}};
  for (const Case& c : cases) {
    script.clear();
    q->ClearSale();
    FindMember(q, c.option, c.key);
    EXPECT_EQ(q->Tex_xkh->Text(), c.found) << c.key.toStdString();
    EXPECT_EQ(boxTexts(), c.found.isEmpty() ? QStringList{"此会员不存在"} : QStringList{}) << c.key.toStdString();
  }

  // A refused lookup leaves the member shown and the focus in the password box.
  FindMember(q, q->Opt_kh, QStringLiteral("C2"));
  script.clear();
  FindMember(q, q->Opt_kh, QStringLiteral("nobody"));
  EXPECT_EQ(boxTexts(), QStringList{"此会员不存在"});
  EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("C2"));
  EXPECT_TRUE(q->Tex_mm->hasFocus());
}

TEST_F(QuickTillTest, LostCardAndCreditWarnings) {
  PutMember(QStringLiteral("L1"), {{"biaozhi", "1"}, {"qk", 5}});
  PutMember(QStringLiteral("Q1"), {{"qk", 5}, {"xfqk", 2}});
  frm_kuaixiao* q = OpenQuick();

  FindMember(q, q->Opt_kh, QStringLiteral("L1"));
  EXPECT_EQ(boxTexts(), QStringList{"此会员已经挂失"});
  EXPECT_EQ(q->Tex_kh->Text(), QString());
  EXPECT_EQ(q->Tex_xkh->Text(), QString());

  script.clear();
  FindMember(q, q->Opt_kh, QStringLiteral("Q1"));
  EXPECT_EQ(boxTexts(), (QStringList{"此会员办卡时有欠费", "此会员消费时有欠费"}));
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(script.boxes[0].title, QStringLiteral("提示"));
  EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("Q1"));
}

TEST_F(QuickTillTest, NullMemberColumnsEmptyTheirBoxes) {
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "N1"}, {"xm", QStringLiteral("无车")}, {"hyjb", QStringLiteral("油卡")}});
  frm_kuaixiao* q = OpenQuick();
  FindMember(q, q->Opt_kh, QStringLiteral("B002"));
  EXPECT_EQ(q->Tex_cph->Text(), QStringLiteral("浙A88888"));
  FindMember(q, q->Opt_kh, QStringLiteral("N1"));
  for (plat::TextBox* b : {q->Tex_cph, q->Tex_sj, q->Tex_ye, q->Tex_jf, q->Text1, q->Tex_zk, q->Tex_zkkh})
    EXPECT_EQ(b->Text(), QString()) << b->objectName().toStdString();
  EXPECT_EQ(q->Tex_xxm->Text(), QStringLiteral("无车"));
}

TEST_F(QuickTillTest, FuelPriceByLevelPriceDiscountOrMemberPrice) {
  PutRow(QStringLiteral("tblev"), {{"jbbm", "03"}, {"jnmc", QStringLiteral("会员价卡")}, {"ahyj", 1}});
  PutMember(QStringLiteral("D1"), {{"zk", 95}, {"hyjb", QStringLiteral("普通")}});  // no level row, no tbyhcx row
  PutMember(QStringLiteral("H1"), {{"hyjb", QStringLiteral("会员价卡")}});
  PutRow(QStringLiteral("tbspmc"),
         {{"spbm", "0095"}, {"spmc", QStringLiteral("95#汽油")}, {"cksj", 7.35}, {"hyj", 7}, {"splb", ""}});
  frm_kuaixiao* q = OpenQuick();

  // The level price is found by the code as typed, the goods by the trimmed code.
  FindMember(q, q->Opt_kh, QStringLiteral("B002"));
  Password(q, QStringLiteral("66"));
  Fuel(q, QStringLiteral(" 0092"));
  EXPECT_EQ(q->Tex_spmc->Text(), QStringLiteral("92#汽油"));
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("6.84"));  // 7.2 × 95 / 100: no level price for " 0092"
  Fuel(q, QStringLiteral("0092"));
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("6.8"));
  EXPECT_EQ(q->Tex_splb->Text(), QStringLiteral("油品"));

  FindMember(q, q->Opt_kh, QStringLiteral("D1"));
  EXPECT_FALSE(q->UseMemberPrice());
  Fuel(q, QStringLiteral("0095"));
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("6.9825"));  // unrounded

  FindMember(q, q->Opt_kh, QStringLiteral("H1"));
  EXPECT_TRUE(q->UseMemberPrice());
  Fuel(q, QStringLiteral("0095"));
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("7"));
  // A level without its row buys at the level price again, not the member price.
  FindMember(q, q->Opt_kh, QStringLiteral("D1"));
  EXPECT_FALSE(q->UseMemberPrice());

  script.clear();
  Fuel(q, QStringLiteral("0099"));
  EXPECT_EQ(boxTexts(), QStringList{"编码不能为空或商品不存在"});
  EXPECT_EQ(q->Tex_spmc->Text(), QStringLiteral("95#汽油"));
  EXPECT_TRUE(q->Tex_xj->hasFocus());

  // Without a member the goods lookup is refused.
  q->ClearSale();
  script.clear();
  Fuel(q, QStringLiteral("0092"));
  EXPECT_EQ(boxTexts(), QStringList{"请先输入会员信息"});
  EXPECT_EQ(q->Tex_spbm->Text(), QString());
}

TEST_F(QuickTillTest, PasswordEnter) {
  PutMember(QStringLiteral("P0"), {{"mm", QVariant()}});
  frm_kuaixiao* q = OpenQuick();
  Password(q, QStringLiteral("66"));
  EXPECT_EQ(boxTexts(), QStringList{"请先输入会员信息"});
  EXPECT_EQ(q->Tex_mm->Text(), QString());

  script.clear();
  FindMember(q, q->Opt_kh, QStringLiteral("B002"));
  Password(q, QStringLiteral("6 6"));
  EXPECT_EQ(boxTexts(), QStringList{"密码不正确"});
  EXPECT_EQ(q->Tex_mm->Text(), QStringLiteral("6 6"));
  script.clear();
  Password(q, QStringLiteral("66"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_TRUE(q->Tex_spbm->hasFocus());

  // A member without a password passes with an empty box, right after B002.
  FindMember(q, q->Opt_kh, QStringLiteral("P0"));
  Password(q, QString());
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
}

TEST_F(QuickTillTest, LitresAndPointsByEachRule) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "L"},
                                    {"spmc", QStringLiteral("升数油")},
                                    {"cksj", 6.5},
                                    {"jfl", 2},
                                    {"jffs", QStringLiteral("按升数")}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "A"},
                                    {"spmc", QStringLiteral("金额油")},
                                    {"cksj", 6.5},
                                    {"jfl", 0.5},
                                    {"jffs", QStringLiteral("按金额")}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "N"}, {"spmc", QStringLiteral("无率油")}, {"cksj", 6.5}});
  PutMember(QStringLiteral("M1"));  // 油卡, discount 100, no password
  frm_kuaixiao* q = OpenQuick();
  FindMember(q, q->Opt_kh, QStringLiteral("M1"));

  struct Case {
    const char* rule;
    const char* code;
    const char* cash;
    const char* card;
    const char* litres;
    const char* points;
  };
  const Case cases[] = {
      {"按会员级别", "L", "100", "", "15.38", "200"},
      {"按会员级别", "L", "50", "30.5", "12.38", "161"},
      {"按商品积分率", "L", "100", "", "15.38", "30.76"},  // from the litres as held
      {"按商品积分率", "A", "100", "", "15.38", "50"},
      {"按商品积分率", "N", "100", "", "15.38", "keep"},  // no rate: unchanged
      {"手工输入", "L", "100", "", "15.38", "0"},
      {"按会员级别", "L", "0", "", "0", "0"},
      {"按会员级别", "L", "1000", "", "153.8", "2000"},
  };
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("update tbcssz set jffs = ?"), {QString::fromUtf8(c.rule)});
    Fuel(q, QString::fromLatin1(c.code));
    Type(q->Tex_hk, QString());
    Type(q->Tex_xj, QString());
    q->Tex_bcjf->setText(QStringLiteral("keep"));
    Type(q->Tex_xj, QString::fromLatin1(c.cash));
    if (*c.card) Type(q->Tex_hk, QString::fromLatin1(c.card));
    const std::string label = std::string(c.rule) + " " + c.code + " " + c.cash;
    EXPECT_EQ(q->Tex_ss->Text(), QString::fromLatin1(c.litres)) << label;
    EXPECT_EQ(q->Tex_bcjf->Text(), QString::fromLatin1(c.points)) << label;
    EXPECT_TRUE(script.boxes.empty()) << label << boxTexts().join(" ").toStdString();
  }

  // A Null level rate leaves the points as they stand.
  conn().execute(QStringLiteral("update tbcssz set jffs = '按会员级别'"));
  conn().execute(QStringLiteral("update tblev set jljf = null"));
  q->Tex_bcjf->setText(QStringLiteral("9"));
  q->Tex_xj->setText(QStringLiteral("20"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("9"));

  // The price overtyped: the litres follow, the points stay.
  Type(q->Tex_dj, QStringLiteral("4"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("5"));
  EXPECT_EQ(q->Tex_bcjf->Text(), QStringLiteral("9"));
  // Emptying an amount box empties its copy and the points; the litres
  // follow the amounts left, to empty with the last of them.
  Type(q->Tex_xj, QString());
  EXPECT_EQ(q->Tex_xxj->Text(), QString());
  EXPECT_EQ(q->Tex_bcjf->Text(), QString());
  EXPECT_EQ(q->Tex_ss->Text(), QString());
}

TEST_F(QuickTillTest, AmountBoxRefusals) {
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("68"));
  ASSERT_EQ(q->Tex_ss->Text(), QStringLiteral("10"));

  struct Case {
    plat::TextBox* box;
    plat::TextBox* copy;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {q->Tex_hk, q->Tex_xhk, QStringLiteral("12a"), QStringLiteral("输入不合法")},
      {q->Tex_hk, q->Tex_xhk, QStringLiteral("-5"), QStringLiteral("输入不合法")},
      {q->Tex_hk, q->Tex_xhk, QStringLiteral("680000"), QStringLiteral("输入不合法")},  // 100010 litres
  };
  // A refused amount pasted is dropped: the box, its copy, the litres and
  // the points stay as they were.
  const QString points = q->Tex_bcjf->Text();
  ASSERT_FALSE(points.isEmpty());
  for (const Case& c : cases) {
    script.clear();
    Paste(c.box, c.typed);
    EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.typed.toStdString();
    EXPECT_EQ(c.box->Text(), QString());
    EXPECT_EQ(c.copy->Text(), QString());
    EXPECT_EQ(q->Tex_bcjf->Text(), points);
    EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("10")) << c.typed.toStdString();
  }
  // So is a slip typed into an amount: the amount before it stands.
  script.clear();
  TypeKeys(q->Tex_xj, QStringLiteral("a"));
  EXPECT_EQ(boxTexts(), QStringList{"输入不合法"});
  EXPECT_EQ(q->Tex_xj->Text(), QStringLiteral("68"));
  EXPECT_EQ(q->Tex_xxj->Text(), QStringLiteral("68"));
  EXPECT_EQ(q->Tex_bcjf->Text(), points);
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("10"));
  // 99999 litres still fit the box, cut to five characters.
  script.clear();
  Type(q->Tex_xj, QStringLiteral("679993.2"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("99999"));
  EXPECT_TRUE(script.boxes.empty());

  // A price giving too many litres is refused; the price stays.
  script.clear();
  q->Tex_dj->setText(QStringLiteral("0.01"));
  EXPECT_EQ(boxTexts(), QStringList{"输入不合法"});
  EXPECT_EQ(q->Tex_dj->Text(), QStringLiteral("6.8"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("99999"));

  // A key typed over a selected amount that gives too many litres is
  // refused as if never typed: the amount stands selected, and the next key
  // replaces it.
  Type(q->Tex_hk, QStringLiteral("5"));  // 99999.73 litres
  script.clear();
  TypeOver(q->Tex_hk, QStringLiteral("93"));  // 9: 100000.3 litres
  EXPECT_EQ(boxTexts(), QStringList{"输入不合法"});
  EXPECT_EQ(q->Tex_hk->Text(), QStringLiteral("3"));
  EXPECT_EQ(q->Tex_xhk->Text(), QStringLiteral("3"));
  EXPECT_EQ(q->Tex_ss->Text(), QStringLiteral("99999"));  // 99999.44, cut to five characters

  // A wrong password refuses every amount.
  script.clear();
  Type(q->Tex_mm, QStringLiteral("6"));
  q->Tex_hk->setText(QStringLiteral("5"));
  EXPECT_EQ(boxTexts(), QStringList{"密码不正确"});
  EXPECT_EQ(q->Tex_hk->Text(), QString());

  // A member shown without goods: the amount is refused.
  FindMember(q, q->Opt_kh, QStringLiteral("B002"));
  Password(q, QStringLiteral("66"));
  q->Tex_spmc->setText(QString());
  script.clear();
  q->Tex_hk->setText(QStringLiteral("5"));
  EXPECT_EQ(boxTexts(), QStringList{"商品信息不能为空"});
  EXPECT_EQ(q->Tex_hk->Text(), QString());
  EXPECT_EQ(q->Tex_xhk->Text(), QString());
}

TEST_F(QuickTillTest, ConfirmationRefusals) {
  PutMember(QStringLiteral("L9"), {{"biaozhi", "1"}});
  frm_kuaixiao* q = OpenQuick();
  auto ready = [&] {
    q->ClearSale();
    ReadyB002(q);
    Type(q->Tex_xj, QStringLiteral("10"));
    Type(q->Tex_hk, QStringLiteral("20"));
    script.clear();
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    QString message;
  };
  const Case cases[] = {
      {"no key", [&] { q->Tex_kh->setText(QString()); }, QStringLiteral("卡号不能为空")},
      {"no code", [&] { q->Tex_spbm->setText(QString()); }, QStringLiteral("商品编码不能为空")},
      {"no goods", [&] { q->Tex_spmc->setText(QString()); }, QStringLiteral("商品名称不能为空")},
      {"key retyped", [&] { q->Tex_kh->setText(QStringLiteral("B003")); }, QStringLiteral("请先输入会员信息")},
      {"refused lookup",
       [&] {
         FindMember(q, q->Opt_kh, QStringLiteral("nobody"));
         script.clear();
       },
       QStringLiteral("请先输入会员信息")},
      {"same key refused by another option",
       [&] {
         FindMember(q, q->Opt_sj, QStringLiteral("B002"));
         script.clear();
       },
       QStringLiteral("请先输入会员信息")},
      {"lost card, then the old key retyped",
       [&] {
         FindMember(q, q->Opt_kh, QStringLiteral("L9"));
         q->Tex_kh->setText(QStringLiteral("B002"));
         script.clear();
       },
       QStringLiteral("请先输入会员信息")},
      {"password retyped", [&] { q->Tex_mm->setText(QStringLiteral("67")); }, QStringLiteral("密码不正确")},
      {"owed not a number", [&] { q->Tex_qfje->setText(QStringLiteral("5abc")); }, QStringLiteral("输入不合法")},
      {"owed negative", [&] { q->Tex_qfje->setText(QStringLiteral("-1")); }, QStringLiteral("输入不合法")},
      {"points not a number", [&] { q->Tex_bcjf->setText(QStringLiteral("x")); }, QStringLiteral("输入不合法")},
      {"points negative", [&] { q->Tex_bcjf->setText(QStringLiteral("-3")); }, QStringLiteral("输入不合法")},
      // A figure still being typed is named: it was read as 0.
      {"cash half-typed", [&] { TypeOver(q->Tex_xj, QStringLiteral(".")); }, QStringLiteral("现金输入不完整")},
      {"card half-typed", [&] { TypeOver(q->Tex_hk, QStringLiteral("+")); }, QStringLiteral("划卡输入不完整")},
      {"price half-typed", [&] { TypeOver(q->Tex_dj, QStringLiteral("+.")); }, QStringLiteral("折后价输入不完整")},
      {"points half-typed", [&] { TypeOver(q->Tex_bcjf, QStringLiteral(".")); }, QStringLiteral("本次积分输入不完整")},
      {"owed half-typed", [&] { TypeOver(q->Tex_qfje, QStringLiteral("+")); }, QStringLiteral("欠费金额输入不完整")},
      {"balance spent since the lookup",
       [&] { conn().execute(QStringLiteral("update tbhuiyuan set ye = 19.99 where kh = 'B002'")); },
       QStringLiteral("余额不足,请先充值或补交现金")},
      // The card looked up is no longer on its number.
      {"member gone", [&] { conn().execute(QStringLiteral("delete from tbhuiyuan where kh = 'B002'")); },
       QStringLiteral("此卡号已不是查询到的会员,请重新查询")},
  };
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("delete from tbhuiyuan where kh = 'B002'"));
    PutB002();
    ready();
    c.change();
    Click(q->Com_qd);
    EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.name;
    EXPECT_EQ(bills(), 0) << c.name;
    EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0) << c.name;
  }
  EXPECT_EQ(Member(QStringLiteral("B002")).size(), 0);
}

TEST_F(QuickTillTest, BankCardVariantOwedAndARechargeSinceTheLookup) {
  conn().execute(QStringLiteral("update tbhuiyuan set zkkh = 'B000' where kh = 'B002'"));
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  EXPECT_EQ(q->Tex_zkkh->Text(), QStringLiteral("B000"));
  Type(q->Tex_xj, QStringLiteral("50"));
  Type(q->Tex_hk, QStringLiteral("300"));
  Click(q->Check1);
  Type(q->Tex_qfje, QStringLiteral("10"));
  // Recharged since the lookup: the stored balance decides, not the 300 shown.
  conn().execute(QStringLiteral("update tbhuiyuan set ye = 400 where kh = 'B002'"));
  ConfirmBox();
  Click(q->Com_qd);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();

  const db::Row bill = conn().queryOne(QStringLiteral("select * from tbhyxf"));
  EXPECT_EQ(Texts(bill, {"hkje", "yhksf", "zcje", "xfqk", "jf"}), (QStringList{"300", "50", "5.25", "10", "700"}));
  EXPECT_TRUE(bill.isNull(QStringLiteral("xjsf")));
  // 400 − 300 + 350 × 1.5 %; the owed part adds to the credit only.
  EXPECT_EQ(Texts(Member(QStringLiteral("B002")), {"ye", "xfze", "xfqk", "jf"}),
            (QStringList{"105.25", "850", "10", "740"}));
  // The emptied till unticks 银行卡 and keeps the main card number.
  EXPECT_EQ(q->Check1->Value(), 0);
  EXPECT_EQ(q->Tex_xkh->Text(), QString());
  EXPECT_EQ(q->Tex_zkkh->Text(), QStringLiteral("B000"));
}

TEST_F(QuickTillTest, RebateRateOfTheLevelOrTheGoods) {
  PutRow(QStringLiteral("tblev"), {{"jbbm", "04"}, {"jnmc", QStringLiteral("无优惠")}, {"qiyong", 0}, {"zcl", 3}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "05"}, {"jnmc", QStringLiteral("无率卡")}, {"qiyong", 1}});
  PutMember(QStringLiteral("R1"), {{"hyjb", QStringLiteral("无优惠")}});
  PutMember(QStringLiteral("R2"), {{"hyjb", QStringLiteral("无率卡")}});
  PutMember(QStringLiteral("R3"), {{"hyjb", QStringLiteral("无此级别")}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "0098"}, {"spmc", QStringLiteral("98#汽油")}, {"cksj", 8}});
  frm_kuaixiao* q = OpenQuick();

  struct Case {
    const char* kh;
    const char* code;
    const char* rebate;
  };
  const Case cases[] = {
      {"R1", "0092", "0.5"},  // level without qiyong: the goods' 1 %
      {"R2", "0092", "0.5"},  // qiyong without a rate: the goods' 1 %
      {"R1", "0098", "0"},    // goods without a rate
      {"R3", "0092", "0"},    // no level row
  };
  for (const Case& c : cases) {
    script.clear();
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 100"));
    FindMember(q, q->Opt_kh, QString::fromLatin1(c.kh));
    Fuel(q, QString::fromLatin1(c.code));
    Type(q->Tex_xj, QStringLiteral("50"));
    QString shown;
    script.modalHandlers.push_back({QStringLiteral("frm_xsxfxx"), [&](plat::Form* f) {
                                      auto* b = static_cast<frm_xsxfxx*>(f);
                                      shown = b->Lab_yhzc->Caption();
                                      Click(b->Com_qd);
                                    }});
    F5(q->Tex_xj);
    EXPECT_EQ(shown, QString::fromLatin1(c.rebate)) << c.kh << c.code;
    EXPECT_EQ(conn().queryOne(QStringLiteral("select zcje from tbhyxf order by xfh desc")).text(QStringLiteral("zcje")),
              QString::fromLatin1(c.rebate));
    EXPECT_EQ(Member(QString::fromLatin1(c.kh)).num(QStringLiteral("ye")), 100 + Val(QString::fromLatin1(c.rebate)));
  }
}

TEST_F(QuickTillTest, StockIsLoweredFromTheStoredStockOnlyForTrackedGoods) {
  PutRow(QStringLiteral("tbspmc"),
         {{"spbm", "0098"}, {"spmc", QStringLiteral("98#汽油")}, {"cksj", 10}, {"cykcsl", 0}, {"kcl", 70}});
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("68"));
  // A purchase since the goods lookup stays counted.
  conn().execute(QStringLiteral("update tbspmc set kcl = 6000 where spbm = '0092'"));
  ConfirmBox();
  F5(q->Tex_xj);
  EXPECT_EQ(Goods(QStringLiteral("0092")).text(QStringLiteral("kcl")), QStringLiteral("5990"));

  FindMember(q, q->Opt_kh, QStringLiteral("B002"));
  Password(q, QStringLiteral("66"));
  Fuel(q, QStringLiteral("0098"));
  Type(q->Tex_xj, QStringLiteral("95"));
  ConfirmBox();
  F5(q->Tex_xj);
  EXPECT_EQ(bills(), 2);
  EXPECT_EQ(Goods(QStringLiteral("0098")).text(QStringLiteral("kcl")), QStringLiteral("70"));
  // The plate goes into the bill, the litres (10 at 9.5) into the member's total.
  EXPECT_EQ(Member(QStringLiteral("B002")).text(QStringLiteral("xfcs")), QStringLiteral("140"));
}

TEST_F(QuickTillTest, AFailedPostingLeavesNothingAndKeepsTheBoxes) {
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_hk, QStringLiteral("36"));
  conn().execute(QStringLiteral("drop table tbjfmx"));
  Click(q->Com_qd);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(script.boxes[0].text.startsWith(QStringLiteral("结算失败："))) << script.boxes[0].text.toStdString();
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(bills(), 0);
  EXPECT_EQ(Count(QStringLiteral("tbxmxsmx")), 0);
  EXPECT_EQ(Texts(Member(QStringLiteral("B002")), {"ye", "xfcs"}), (QStringList{"300", "120"}));
  EXPECT_EQ(Goods(QStringLiteral("0092")).text(QStringLiteral("kcl")), QStringLiteral("5000"));
  EXPECT_EQ(plat::Find<frm_xsxfxx>(), nullptr);
  EXPECT_EQ(q->Tex_hk->Text(), QStringLiteral("36"));
}

TEST_F(QuickTillTest, TheBoxPrintsAsTheCountCardSwitchSays) {
  struct Case {
    const char* settings;
    std::deque<plat::MsgResult> answers;
    int jobs;
    int boxes;
  };
  const Case cases[] = {
      {"ckskdy = 0, ckskdysl = 1, dyfs = '直接打印'", {}, 0, 0},
      {"ckskdy = 1, ckskdysl = 2, dyfs = '直接打印'", {}, 2, 0},
      {"ckskdy = 1, ckskdysl = 0, dyfs = '直接打印'", {}, 0, 0},
      {"ckskdy = 1, ckskdysl = null, dyfs = '直接打印'", {}, 0, 0},
      {"ckskdy = 1, ckskdysl = 1, dyfs = '提示打印'", {plat::MsgResult::No}, 0, 1},
      {"ckskdy = 1, ckskdysl = 1, dyfs = '提示打印'", {plat::MsgResult::Yes}, 1, 1},
  };
  frm_kuaixiao* q = OpenQuick();
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("update tbcssz set ") + QString::fromUtf8(c.settings));
    recorder->clear();
    ReadyB002(q);
    Type(q->Tex_xj, QStringLiteral("10"));
    script.clear();
    script.boxAnswers = c.answers;
    ConfirmBox();
    F5(q->Tex_xj);
    EXPECT_EQ(recorder->endedJobs(), c.jobs) << c.settings;
    EXPECT_EQ(int(script.boxes.size()), c.boxes) << c.settings;
    if (c.boxes) EXPECT_EQ(script.boxes[0].text, QStringLiteral("是否打印?"));
    EXPECT_EQ(q->Tex_xkh->Text(), QString()) << c.settings;
  }
}

TEST_F(QuickTillTest, F5ReleasedAnywhereConfirmsOnceAndRepeatsAreIgnored) {
  frm_kuaixiao* q = OpenQuick();
  ReadyB002(q);
  Type(q->Tex_xj, QStringLiteral("10"));
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(q->Tex_mm, &repeat);
  EXPECT_EQ(bills(), 0);
  ConfirmBox();
  F5(q->Tex_cph);  // a box of the display area
  EXPECT_EQ(bills(), 1);
  // An empty till: the release reaches 结账, which refuses.
  F5(q->Tex_kh);
  EXPECT_EQ(boxTexts(), QStringList{"卡号不能为空"});
  EXPECT_EQ(bills(), 1);
}

TEST_F(QuickTillTest, EnterLeadsFromCashToCardToTheConfirmation) {
  frm_kuaixiao* q = OpenQuick();
  // Without a member Enter in an amount box sends the operator back.
  q->Tex_xj->setText(QStringLiteral("5"));
  PressEnter(q->Tex_xj);
  EXPECT_EQ(boxTexts(), QStringList{"请先输入会员信息"});
  EXPECT_EQ(q->Tex_xj->Text(), QString());
  EXPECT_EQ(q->Tex_xxj->Text(), QString());
  EXPECT_TRUE(q->Tex_kh->hasFocus());

  script.clear();
  ReadyB002(q);
  EXPECT_TRUE(q->Tex_xj->hasFocus());
  Type(q->Tex_xj, QStringLiteral("10"));
  PressEnter(q->Tex_xj);
  EXPECT_TRUE(q->Tex_hk->hasFocus());
  PressEnter(q->Tex_hk);
  EXPECT_TRUE(q->Com_qd->hasFocus());
  // A further Enter presses 结账; the box is left open and refuses to close.
  PressEnter(q->Com_qd);
  EXPECT_EQ(bills(), 1);
  auto* box = plat::Find<frm_xsxfxx>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsModal());
  EXPECT_FALSE(box->close());
  EXPECT_NE(plat::Find<frm_xsxfxx>(), nullptr);
  EXPECT_EQ(q->Tex_xkh->Text(), QStringLiteral("B002"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
  // Enter on its 确定 ends it and empties the till.
  PressEnter(box->Com_qd);
  Pump();
  EXPECT_EQ(plat::Find<frm_xsxfxx>(), nullptr);
  EXPECT_EQ(q->Tex_xkh->Text(), QString());
}

TEST_F(QuickTillTest, ButtonsFollowRightsAndTheWindowsOfThisBuild) {
  // Stand-ins for the windows of the other parts, where this build has none.
  for (const char* w : {"frm_chongzhi", "frm_jfkj", "frm_hyxfmx"}) {
    const QString name = QString::fromLatin1(w);
    if (plat::forms::hasFactory(name)) continue;
    plat::forms::registerFactory(name, [name] {
      auto* f = new plat::Form(name);
      plat::forms::registerInstance(QStringLiteral("stand-in:") + name, f);
      f->Load();
      return f;
    });
  }
  frm_kuaixiao* q = OpenQuick();
  for (plat::CommandButton* b : {q->Com_cz, q->Com_jfkj, q->Command1, q->Com_tjhy})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  Click(q->Com_jfkj);
  EXPECT_NE(plat::forms::find(QStringLiteral("frm_jfkj")), nullptr);
  Click(q->Com_tjhy);
  EXPECT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_tjhy")});
  q->Unload();
  Pump();

  // Without the rights 6, 11 and 28 the three stay disabled.
  std::vector<bool> granted(50, true);
  for (int position : {6, 11, 28}) granted[position] = false;
  conn().execute(QStringLiteral("update tbopera set qx = ?"), {ComposeRightsList(granted)});
  LoadOperatorRights();
  q = plat::Get<frm_kuaixiao>();
  EXPECT_FALSE(q->Com_cz->isEnabled());
  EXPECT_FALSE(q->Com_jfkj->isEnabled());
  EXPECT_FALSE(q->Command1->isEnabled());
  EXPECT_TRUE(q->Com_tjhy->isEnabled());
}

}  // namespace
