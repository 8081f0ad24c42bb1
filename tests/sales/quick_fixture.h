#pragma once
// The quick fuel till's and the count-card window's station: level 油卡 with
// its rebate, member B002, fuel 0092 with its level price, the count-card
// print switch on, and the quick-sale and count-card receipt layouts.
#include <QTest>

#include "sales/frm_kuaixiao.h"
#include "sales_fixture.h"

namespace salestest {

// Member B002 of the worked sale.
inline void PutB002() {
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "B002"},
                                       {"xm", QStringLiteral("会员丁")},
                                       {"hyjb", QStringLiteral("油卡")},
                                       {"sj", "13900000002"},
                                       {"cph", QStringLiteral("浙A88888")},
                                       {"zk", 95},
                                       {"ye", 300},
                                       {"jf", 40},
                                       {"xfze", 500},
                                       {"xfcs", 120},
                                       {"xfqk", 0},
                                       {"qk", 0},
                                       {"mm", "66"}});
}

inline void PutQuickStation() {
  DbConnection().execute(QStringLiteral(
      "update tbcssz set jffs = '按会员级别', dyfs = '直接打印', ckskdy = 1, ckskdysl = 1, ckskjf = 2, yzmm = 0"));
  PutRow(QStringLiteral("tblev"), {{"jbbm", "02"},
                                   {"jnmc", QStringLiteral("油卡")},
                                   {"qiyong", 1},
                                   {"zcl", 1.5},
                                   {"ahyj", 0},
                                   {"jljf", 2}});
  PutB002();
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "0092"},
                                    {"spmc", QStringLiteral("92#汽油")},
                                    {"cksj", 7.2},
                                    {"hyj", 6.9},
                                    {"splb", QStringLiteral("油品")},
                                    {"cykcsl", 1},
                                    {"kcl", 5000},
                                    {"zcl", 1}});
  PutRow(QStringLiteral("tbyhcx"),
         {{"ypbm", "0092"}, {"ypmc", QStringLiteral("92#汽油")}, {"jbmc", QStringLiteral("油卡")}, {"hyj", 6.8}});
}

// The quick sale booked: the line's goods, unit price, litres and amount,
// and the bill's points; empty when nothing was written.
inline QStringList QuickBooked() {
  const db::Row line = DbConnection().queryOne(QStringLiteral("select * from tbxmxsmx"));
  const db::Row bill = DbConnection().queryOne(QStringLiteral("select * from tbhyxf"));
  if (line.size() == 0) return {};
  return Texts(line, {"xfxm", "yj", "sl", "je"}) + Texts(bill, {"jf"});
}

// The till station, the quick station and the two receipt layouts.
class QuickTest : public TillTest {
protected:
  void SetUp() override {
    TillTest::SetUp();
    PutQuickStation();
    CopyDefaultLayout(QStringLiteral("kssy.ini"));
    CopyDefaultLayout(QStringLiteral("ckzy.ini"));
  }

  // Signs in (every right unless given) and opens the quick till.
  frm_kuaixiao* OpenQuick(const QVariant& rights = QVariant()) {
    testenv::AddOperator(QStringLiteral("张三"), QString(), rights);
    EXPECT_NE(testenv::SignIn(QStringLiteral("张三"), QString()), nullptr);
    auto* q = plat::Get<frm_kuaixiao>();
    q->Show();
    return q;
  }

  // The member looked up by the option given, the password, the goods code.
  static void FindMember(frm_kuaixiao* q, plat::OptionButton* option, const QString& key) {
    testenv::Click(option);
    testenv::Type(q->Tex_kh, key);
    testenv::PressEnter(q->Tex_kh);
  }
  static void Password(frm_kuaixiao* q, const QString& mm) {
    testenv::Type(q->Tex_mm, mm);
    testenv::PressEnter(q->Tex_mm);
  }
  static void Fuel(frm_kuaixiao* q, const QString& code) {
    testenv::Type(q->Tex_spbm, code);
    testenv::PressEnter(q->Tex_spbm);
  }
  // B002 by card with its password and fuel 0092.
  static void ReadyB002(frm_kuaixiao* q) {
    FindMember(q, q->Opt_kh, QStringLiteral("B002"));
    Password(q, QStringLiteral("66"));
    Fuel(q, QStringLiteral("0092"));
  }

  // F5 released in a box of the till.
  static void F5(QWidget* in) { QTest::keyClick(in, Qt::Key_F5); }

  // The value printed right after a caption.
  QString printedAfter(const QString& caption) const {
    const QStringList texts = printedTexts();
    const int i = int(texts.indexOf(caption));
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<not printed>");
  }
};

}  // namespace salestest
