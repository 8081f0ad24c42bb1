// 开台结算's 确定 takes its boxes to the figures the sale books (amounts to
// the cent, points to the hundredth, uses to the tenth) before it checks
// them: a figure typed that rounds past what can be held (1e13) is named
// "<caption>超出范围" and nothing is booked. The rounding re-works nothing
// the operator typed: the cash handed over stays as typed (half-typed, it is
// named as such) while one that follows the cash part follows the rounded
// part; points typed where none could be worked out stay the operator's.
#include <functional>

#include "db_snapshot.h"
#include "opentable_fixture.h"
#include "read_faults.h"

using namespace testenv;
using namespace opentabletest;

namespace {

class OpenTableRoundingTest : public OpenTableTest {
protected:
  // Plate A1 with one fruit plate of 20 (no discount re-prices it), in use.
  void PutFruitBill() {
    EmptyPlateA1();
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 100, jf = 50, sycs = 2 where kh = 'M200'"));
    PutLine(QStringLiteral("A1"), QStringLiteral("果盘"), 20, 1, 20);
  }
  static void LookUpM200(frm_ktjs* js) {
    Click(js->Option2);
    Type(js->Tex_kh, QStringLiteral("M200"));
    PressEnter(js->Tex_kh);
    Type(js->Tex_mm, QStringLiteral("abc"));
  }
};

// M200 settles the fruit plate (20) by card; one box takes a figure just
// below 1e13 that its rounding takes to 1e13: 确定 names the box and writes
// nothing, the window staying open with the plate's lines in use.
TEST_F(OpenTableRoundingTest, AFigureThatRoundsPastWhatCanBeHeldIsNamedAndNothingIsBooked) {
  const struct {
    const char* box;
    const char* typed;
    QString refusal;
  } cases[] = {
      {"Tex_zsjf", "9999999999999.996", QStringLiteral("赠送积分超出范围")},
      {"Tex_xfcs", "9999999999999.96", QStringLiteral("划次数超出范围")},
      {"Tex_yhk", "9999999999999.996", QStringLiteral("银行卡超出范围")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    PutFruitBill();
    const QString before = DatabaseSnapshot();
    QStringList refused;
    QString held;
    bool stayedOpen = false;
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      LookUpM200(js);
      auto* box = Ctl<plat::TextBox>(js, QString::fromLatin1(c.box));
      Type(box, QString::fromLatin1(c.typed));
      ASSERT_EQ(box->Text(), QString::fromLatin1(c.typed));
      script.boxes.clear();
      Click(js->Command1);
      refused = boxTexts();
      held = box->Text();
      stayedOpen = plat::Find<frm_ktjs>() == js;
      Click(js->Command2);
    });
    EXPECT_EQ(refused, QStringList{c.refusal});
    EXPECT_EQ(held, QString());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(recorder->endedJobs(), 0);
  }
}

// M200's points could not be read at the lookup, and 确定 works them out
// again: at 1e12 points a yuan, the fruit plate's 20 earn more than can be
// held. The box is emptied and named, and nothing is booked.
TEST_F(OpenTableRoundingTest, PointsWorkedOutAtTheSaveTooLargeToHoldAreNamed) {
  ReadFaults disk;
  PutFruitBill();
  conn().execute(QStringLiteral("update tblev set jljf = 1e12 where jnmc = '金卡'"));
  const QString before = DatabaseSnapshot();
  QStringList refused;
  Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
    Click(js->Option2);
    Type(js->Tex_kh, QStringLiteral("M200"));
    disk.failingWhile(QStringLiteral("from tblev"), [&] { PressEnter(js->Tex_kh); });
    Type(js->Tex_mm, QStringLiteral("abc"));
    script.boxes.clear();
    Click(js->Command1);
    refused = boxTexts() << js->Tex_zsjf->Text();
    Click(js->Command2);
  });
  EXPECT_EQ(refused, (QStringList{QStringLiteral("赠送积分超出范围"), QString()}));
  EXPECT_EQ(DatabaseSnapshot(), before);
}

// What the rounding leaves as the operator typed it, settling the fruit plate
// (20): the bill as booked, or the refusal, and the boxes 现金, 现金实付 and
// 找零 as 确定 left them.
TEST_F(OpenTableRoundingTest, RoundingReworksNothingTheOperatorTyped) {
  ReadFaults disk;
  struct Case {
    const char* what;
    std::function<void(frm_ktjs*)> type;
    QStringList refused;
    QStringList boxes;   // 现金, 现金实付, 找零 after 确定
    QStringList booked;  // the walk-in bill's xjsf, or the member bill's hkje and jf
  };
  const Case cases[] = {
      {"cash handed over typed: it stays, the change follows the cash part",
       [](frm_ktjs* js) {
         Type(js->Tex_xj, QStringLiteral("19.996"));
         Type(js->Tex_xjsf, QStringLiteral("50"));
       },
       {}, {"20", "50", "30"}, {"20"}},
      {"cash handed over following the cash part follows it rounded",
       [](frm_ktjs* js) { Type(js->Tex_xj, QStringLiteral("19.996")); }, {}, {"20", "20", "0"}, {"20"}},
      {"cash handed over half-typed is named as half-typed",
       [](frm_ktjs* js) {
         Type(js->Tex_xj, QStringLiteral("19.996"));
         Type(js->Tex_xjsf, QStringLiteral("."));
       },
       {QStringLiteral("现金实付输入不完整")}, {"20", ".", "-20"}, {}},
      {"points typed where the level's rate could not be loaded",
       [](frm_ktjs* js) {
         DbConnection().execute(QStringLiteral("update tblev set jljf = 9e999 where jnmc = '金卡'"));
         LookUpM200(js);
         DbConnection().execute(QStringLiteral("update tblev set jljf = 2 where jnmc = '金卡'"));
         Type(js->Tex_zsjf, QStringLiteral("7.005"));
       },
       {}, {"0", "0", "0"}, {"20", "7.01"}},
      {"points typed after their read failed",
       [&disk](frm_ktjs* js) {
         Click(js->Option2);
         Type(js->Tex_kh, QStringLiteral("M200"));
         disk.failingWhile(QStringLiteral("from tblev"), [&] { PressEnter(js->Tex_kh); });
         Type(js->Tex_mm, QStringLiteral("abc"));
         Type(js->Tex_zsjf, QStringLiteral("3.005"));
       },
       {}, {"0", "0", "0"}, {"20", "3.01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFruitBill();
    QStringList refused, boxes;
    Settle(
        OpenHub(), QStringLiteral("A1"),
        [&](frm_ktjs* js) {
          c.type(js);
          script.boxes.clear();
          Click(js->Command1);
          if (plat::Find<frm_ktjs>() != js) return;  // settled and closed
          refused = boxTexts();
          boxes = Boxes({js->Tex_xj, js->Tex_xjsf, js->Tex_zl});
          Click(js->Command2);
        },
        [&](frm_qtxxts1*) {
          refused = boxTexts();
          auto* js = plat::Find<frm_ktjs>();
          boxes = Boxes({js->Tex_xj, js->Tex_xjsf, js->Tex_zl});
        });
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(boxes, c.boxes);
    const db::Row member = conn().queryOne(QStringLiteral("select hkje, jf from tbhyxf"));
    const db::Row walkIn = conn().queryOne(QStringLiteral("select xjsf from tbskxf"));
    EXPECT_EQ(member.size() > 0 ? Texts(member, {"hkje", "jf"}) : walkIn.size() > 0 ? Texts(walkIn, {"xjsf"}) : QStringList(),
              c.booked);
  }
}

}  // namespace
