// 开台结算's 输入折扣 is a percentage from 0 to 100: a figure above it,
// typed key by key or loaded from a member's stored discount, is refused at
// 确定 with the message of the level and member windows and books nothing; a
// negative one is refused by the box as it is entered; the posting refuses
// both, and a line's own discount outside it, without a window too. A
// discount typed over it (0 and 100 included) settles.
#include "db_snapshot.h"
#include "members/discount.h"
#include "opentable_fixture.h"
#include "timed/frm_lhjs.h"
#include "timed/opentable_records.h"

using namespace testenv;
using namespace opentabletest;

namespace {

class OpenTableDiscountTest : public OpenTableTest {
protected:
  // Prices the lines at 90: M200's discount, looked up by `card` (with the
  // password), or, without a card, 90 typed into 输入折扣.
  static void PriceAt90(frm_ktjs* js, const char* card) {
    if (*card != '\0') {
      Click(js->Option2);
      Type(js->Tex_kh, QString::fromLatin1(card));
      PressEnter(js->Tex_kh);
      Type(js->Tex_mm, QStringLiteral("abc"));
    } else {
      Type(js->Tex_srzk, QStringLiteral("90"));
    }
  }
};

TEST_F(OpenTableDiscountTest, ADiscountOutsideZeroToHundredIsRefusedAndBooksNothing) {
  struct Case {
    const char* what;
    const char* card;     // looked up by card number; empty: a walk-in customer
    QVariant storedZk;    // the member's stored discount
    const char* entered;  // into 输入折扣 (pasted when it begins with "-"); empty: the member's loaded
    QString refusal;      // shown as it is entered, else by 确定
    bool asEntered;       // refused as entered: the box keeps its figure and 确定 is not pressed
    const char* mended;   // typed over it afterwards
    QStringList booked;   // the line's zk and je, the bill's amount, the member's ye after
    double lineZk = 100;  // the open line's own discount
    double lineJe = 12;   // and its amount
  };
  const Case cases[] = {
      {"959 typed, a member paying by card", "M300", 100, "959", kDiscountOutOfRange, false, "95",
       {"95", "11", "11", "489"}},
      {"100.5 typed, a walk-in customer", "", QVariant(), "100.5", kDiscountOutOfRange, false, "100",
       {"100", "12", "12", ""}},
      {"-5 pasted, a member", "M300", 100, "-5", QStringLiteral("输入不合法"), true, "0", {"0", "0", "0", "500"}},
      {"959 an older program stored as the member's discount", "M300", 959, "", kDiscountOutOfRange, false, "90",
       {"90", "11", "11", "489"}},
      // The line's own discount: the settlement posting refuses it.
      {"959 an older program stored on the line, the box left empty", "", QVariant(), "", kDiscountOutOfRange, false,
       "100", {"100", "12", "12", ""}, 959, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 500, jf = 0, xfze = 0, zk = ? where kh = 'M300'"),
                   {c.storedZk});
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 1, c.lineJe, false, false, QString(), c.lineZk);
    const bool member = *c.card != '\0';

    QStringList refused;
    QString shownTotal;
    QString heldDiscount;
    bool stayedOpen = false;
    int rowsAfterRefusal = -1;
    script.boxes.clear();
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      if (member) {
        Click(js->Option2);
        Type(js->Tex_kh, QString::fromLatin1(c.card));
        PressEnter(js->Tex_kh);
      }
      const QString entered = QString::fromLatin1(c.entered);
      if (entered.startsWith(QLatin1Char('-')))
        Paste(js->Tex_srzk, entered);
      else if (!entered.isEmpty())
        Type(js->Tex_srzk, entered);
      shownTotal = js->Tex_xfze->Text();
      heldDiscount = js->Tex_srzk->Text();
      if (!c.asEntered) Click(js->Command1);
      refused = boxTexts();
      stayedOpen = plat::Find<frm_ktjs>() == js;
      rowsAfterRefusal = SaleRows();
      script.boxes.clear();
      Type(js->Tex_srzk, QString::fromLatin1(c.mended));
      Click(js->Command1);
    });
    EXPECT_EQ(refused, QStringList{c.refusal});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rowsAfterRefusal, 0);
    if (QString::fromLatin1(c.entered) == QStringLiteral("959") || c.storedZk == 959 || c.lineZk == 959)
      EXPECT_EQ(shownTotal, QStringLiteral("115"));  // what the operator saw: 12 at 959 %
    if (c.asEntered) {
      // The member's discount stands, and the bill stays priced at it.
      EXPECT_EQ(heldDiscount, QStringLiteral("100"));
      EXPECT_EQ(shownTotal, QStringLiteral("12"));
    }

    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    const db::Row bill =
        conn().queryOne(member ? QStringLiteral("select * from tbhyxf") : QStringLiteral("select * from tbskxf"));
    EXPECT_EQ((QStringList{line.text(QStringLiteral("zk")), line.text(QStringLiteral("je")),
                           bill.text(member ? QStringLiteral("hkje") : QStringLiteral("xjsf")),
                           member ? Member(QStringLiteral("M300")).text(QStringLiteral("ye")) : QString()}),
              c.booked);
  }
}

// A line whose own discount an older program stored outside 0 to 100 (a
// fruit plate, which no discount re-prices, at 959) is one 确定 sees only as
// the sale is booked: the booking refuses it, the walk-in posting for a
// walk-in customer, and the settlement is refused with it. Nothing is
// written: no bill, no bill line, no stock, no member figure; the plates
// keep their lines and stay in use, also those of a combined checkout whose
// other plate is sound, and nothing is printed.
TEST_F(OpenTableDiscountTest, ALineTheBookingRefusesLeavesThePlatesAndTheirLines) {
  struct Case {
    const char* what;
    bool member;    // M200 looked up, paying by card, else a walk-in customer
    bool combined;  // A1 (sound) and A2 together, else A2 alone
  };
  const Case cases[] = {{"a walk-in customer", false, false},
                        {"a walk-in customer, a combined checkout", false, true},
                        {"a member", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute(QStringLiteral("delete from tbxmqd"));
    conn().execute(QStringLiteral("update tbph set zhuangtai = '正用' where ph in ('A1', 'A2')"));
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 1000 where kh = 'M200'"));
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 1, 12);
    PutLine(QStringLiteral("A2"), QStringLiteral("啤酒"), 12, 2, 24);
    PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 191.8, false, false, QString(), 959);
    const QString stored = DatabaseSnapshot();
    QStringList refused;
    bool stayedOpen = false;
    const auto settle = [&](frm_ktjs* js) {
      if (c.member) {
        Click(js->Option2);
        Type(js->Tex_kh, QStringLiteral("M200"));
        PressEnter(js->Tex_kh);
        Type(js->Tex_mm, QStringLiteral("abc"));
      }
      script.boxes.clear();
      Click(js->Command1);
      refused = boxTexts();
      stayedOpen = plat::Find<frm_ktjs>() == js;
      Click(js->Command2);
    };
    frm_ktxf* k = OpenHub();
    script.boxes.clear();
    if (c.combined) {
      script.modalHandlers.push_back({QStringLiteral("frm_lhjs"), [](plat::Form* f) {
                                        auto* w = static_cast<frm_lhjs*>(f);
                                        for (int row : {1, 2}) w->VSFlexGrid1->DoubleClickCell(row, 1);
                                        Click(w->Command1);
                                      }});
      script.modalHandlers.push_back(
          {QStringLiteral("frm_ktjs"), [&](plat::Form* f) { settle(static_cast<frm_ktjs*>(f)); }});
      Click(k->Com_lhjz);
      Pump();
    } else {
      Settle(k, QStringLiteral("A2"), settle);
    }
    script.modalHandlers.clear();
    EXPECT_EQ(refused, QStringList{kDiscountOutOfRange});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(SaleRows(), 0);
    EXPECT_EQ(DatabaseSnapshot(), stored);
    EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));
    EXPECT_EQ(PlateState(QStringLiteral("A2")), QStringLiteral("正用"));
    EXPECT_EQ(recorder->endedJobs(), 0);
    k->Unload();
    Pump();
  }
}

// 输入折扣 opens empty, and the lines keep their own discounts. Once a
// discount in it (typed, or the member's) has priced the lines, a sign typed
// over it is refused as typed (it priced the bill at 0), and the box emptied
// prices nothing: the lines keep the amounts it priced, and 确定 names the
// box and books nothing until a discount is typed.
TEST_F(OpenTableDiscountTest, TheTypedDiscountTakesNoSignAndIsNotLeftEmptyOnceItPricedTheLines) {
  struct Case {
    const char* what;
    const char* card;      // looked up by card number, its discount pricing the lines; empty: 90 typed
    QStringList settled;   // the line's zk and je and the bill's amount, as booked
  };
  const Case cases[] = {
      {"a typed discount, a walk-in customer", "", {"95", "11", "11"}},
      {"the member's discount", "M200", {"95", "11", "11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 1, 12);
    const bool member = *c.card != '\0';

    QString opened;
    QStringList priced, afterSign, afterEmptied, refused;
    bool stayedOpen = false;
    int rowsAfterRefusal = -1;
    script.boxes.clear();
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      opened = js->Tex_srzk->Text();
      PriceAt90(js, c.card);
      priced = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      script.boxes.clear();
      TypeOver(js->Tex_srzk, QStringLiteral("-"));
      afterSign = boxTexts() << js->Tex_srzk->Text() << js->Tex_srzk->selectedText();
      afterSign += Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      script.boxes.clear();
      Type(js->Tex_srzk, QString());
      afterEmptied = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      Click(js->Command1);
      refused = boxTexts();
      stayedOpen = plat::Find<frm_ktjs>() == js;
      rowsAfterRefusal = SaleRows();
      script.boxes.clear();
      Type(js->Tex_srzk, QStringLiteral("95"));
      Click(js->Command1);
    });
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(priced, (QStringList{"90/11", "11"}));  // 10.8 to 11
    EXPECT_EQ(afterSign, (QStringList{"输入不合法", "90", "90", "90/11", "11"}));
    EXPECT_EQ(afterEmptied, (QStringList{"90/11", "11"}));
    EXPECT_EQ(refused, QStringList{QStringLiteral("输入折扣不能为空")});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rowsAfterRefusal, 0);

    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    const db::Row bill =
        conn().queryOne(member ? QStringLiteral("select * from tbhyxf") : QStringLiteral("select * from tbskxf"));
    EXPECT_EQ((QStringList{line.text(QStringLiteral("zk")), line.text(QStringLiteral("je")),
                           bill.text(member ? QStringLiteral("hkje") : QStringLiteral("xjsf"))}),
              c.settled);
  }

  // Left empty, the box priced nothing: the line settles at its own discount.
  EmptyPlateA1();
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 1, 12, false, false, QString(), 80);
  script.boxes.clear();
  Settle(OpenHub(), QStringLiteral("A1"), [](frm_ktjs* js) { Click(js->Command1); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx order by rowid desc")), {"zk", "je"}),
            (QStringList{"80", "12"}));
}

// 输入折扣 opens empty and the lines keep their own discounts. A discount
// typed there prices them; Ctrl+Z taking it back leaves the box empty as the
// window opened it, and the lines go back to the bill as opened, as the
// empty box shows them (they stayed at the discount undone, and 确定 asked
// for a discount, "输入折扣不能为空"); Ctrl+Y prices them at it again.
TEST_F(OpenTableDiscountTest, ADiscountTypedIntoTheEmptyBoxAndTakenBackLeavesTheBillAsOpened) {
  struct Case {
    const char* what;
    bool redone;
    QStringList shown;   // 输入折扣, the line's discount/amount, 消费总额 and 现金 after Ctrl+Z (and Ctrl+Y)
    QStringList booked;  // the line's discount/amount and the bill's cash
  };
  // 12 × 10 beers entered at 80: 96; 108 at 90.
  const Case cases[] = {
      {"undone", false, {"", "80/96", "96", "96"}, {"80/96", "96"}},
      {"undone and redone", true, {"90", "90/108", "108", "108"}, {"90/108", "108"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 10, 96, false, false, QString(), 80);
    QStringList priced, shown;
    script.boxes.clear();
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      Type(js->Tex_srzk, QStringLiteral("90"));
      priced = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      UndoIn(js->Tex_srzk);
      if (c.redone) RedoIn(js->Tex_srzk);
      shown = QStringList{js->Tex_srzk->Text()} + Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text()
                                                                              << js->Tex_xj->Text();
      Click(js->Command1);
      if (plat::Find<frm_ktjs>() == js) Click(js->Command2);
    });
    EXPECT_EQ(priced, (QStringList{"90/108", "108"}));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(boxTexts(), QStringList());
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    EXPECT_EQ((QStringList{line.text(QStringLiteral("zk")) + QLatin1Char('/') + line.text(QStringLiteral("je")),
                           conn().queryOne(QStringLiteral("select * from tbskxf")).text(QStringLiteral("xjsf"))}),
              c.booked);
  }
}

// A figure still being typed in 输入折扣 (".", "+", "+.", key by key; the
// box takes no "-") prices nothing, as the box emptied prices nothing: the
// lines and the total keep what the discount before it priced (a "." priced
// them at 0 and showed a bill of 0, which stayed once the box was emptied).
// 确定 names the half-typed figure, then the emptied box, and books nothing;
// typed on to a figure, the box prices by it and the sale books it.
TEST_F(OpenTableDiscountTest, AFigureStillBeingTypedPricesNothing) {
  struct Case {
    const char* what;
    const char* card;        // looked up, its discount (90) pricing the lines; empty: 90 typed
    const char* begun;       // typed over the discount, key by key
    const char* typedOn;     // typed after it
    QStringList pricedOn;    // the line's discount/amount and the total then, and as booked
  };
  // 12 × 10 beers: 108 at 90, 114 at 95, 0.6 at 0.5 rounded to 1.
  const Case cases[] = {
      {"\".\" over a typed discount, a walk-in customer", "", ".", "5", {"0.5/1", "1"}},
      {"\"+\" over the member's discount", "M200", "+", "95", {"95/114", "114"}},
      {"\"+.\" over a typed discount, a walk-in customer", "", "+.", "5", {"0.5/1", "1"}},
  };
  const QStringList priced{"90/108", "108"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyPlateA1();
    conn().execute(QStringLiteral("update tbhuiyuan set ye = 1000 where kh = 'M200'"));
    PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 10, 120);
    const bool member = *c.card != '\0';

    QStringList before, begun, emptied, refused, typedOn;
    int rowsAfterRefusals = -1;
    script.boxes.clear();
    Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
      PriceAt90(js, c.card);
      before = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      TypeOver(js->Tex_srzk, QString::fromLatin1(c.begun));
      begun = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text() << js->Tex_srzk->Text();
      script.boxes.clear();
      Click(js->Command1);
      // Emptied key by key after it.
      FocusOn(js->Tex_srzk);
      js->Tex_srzk->end(false);
      for (int i = 0; i < int(qstrlen(c.begun)); ++i) PressKeyHere(Qt::Key_Backspace);
      emptied = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text() << js->Tex_srzk->Text();
      Click(js->Command1);
      refused = boxTexts();
      rowsAfterRefusals = SaleRows();
      script.boxes.clear();
      TypeKeys(js->Tex_srzk, QString::fromLatin1(c.begun));
      TypeHere(QString::fromLatin1(c.typedOn));
      typedOn = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
      Click(js->Command1);
    });
    EXPECT_EQ(before, priced);
    EXPECT_EQ(begun, priced + QStringList{QString::fromLatin1(c.begun)});
    EXPECT_EQ(emptied, priced + QStringList{QString()});
    EXPECT_EQ(refused, (QStringList{QStringLiteral("输入折扣输入不完整"), QStringLiteral("输入折扣不能为空")}));
    EXPECT_EQ(rowsAfterRefusals, 0);
    EXPECT_EQ(typedOn, c.pricedOn);

    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    const db::Row line = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    const db::Row bill =
        conn().queryOne(member ? QStringLiteral("select * from tbhyxf") : QStringLiteral("select * from tbskxf"));
    EXPECT_EQ((QStringList{line.text(QStringLiteral("zk")) + QLatin1Char('/') + line.text(QStringLiteral("je")),
                           bill.text(member ? QStringLiteral("hkje") : QStringLiteral("xjsf"))}),
              c.pricedOn);
  }

  // Typed into the box left empty, "." prices nothing either: emptied
  // again, the box has priced nothing and the line settles at its own
  // discount (the "." had priced the bill at 0, and 确定 then asked for a
  // discount).
  EmptyPlateA1();
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 10, 96, false, false, QString(), 80);
  QStringList begun;
  script.boxes.clear();
  Settle(OpenHub(), QStringLiteral("A1"), [&](frm_ktjs* js) {
    TypeKeys(js->Tex_srzk, QStringLiteral("."));
    begun = Amounts(js->VSFlexGrid1) << js->Tex_xfze->Text();
    PressKeyHere(Qt::Key_Backspace);
    Click(js->Command1);
  });
  EXPECT_EQ(begun, (QStringList{"80/96", "96"}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"zk", "je"}),
            (QStringList{"80", "96"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")), QStringLiteral("96"));
}

// Without a window: a settlement whose discount, or a line's own, lies
// outside 0 to 100 is refused and writes nothing (the typed one before
// anything is read, a line's own by the booking of the sale); 0, 100 and no
// discount at all (the box left empty) pass that check.
TEST_F(OpenTableDiscountTest, ThePostingRefusesADiscountOutsideZeroToHundred) {
  struct Case {
    std::optional<double> srzk;
    opentable::SettleOutcome outcome;
    double lineZk = 100;
  };
  const Case cases[] = {{959, opentable::SettleOutcome::DiscountOutOfRange},
                        {100.01, opentable::SettleOutcome::DiscountOutOfRange},
                        {-0.01, opentable::SettleOutcome::DiscountOutOfRange},
                        {std::nullopt, opentable::SettleOutcome::DiscountOutOfRange, 950},
                        {std::nullopt, opentable::SettleOutcome::DiscountOutOfRange, -5},
                        {100, opentable::SettleOutcome::DiscountOutOfRange, 100.01},
                        {0, opentable::SettleOutcome::Posted},
                        {100, opentable::SettleOutcome::Posted},
                        {std::nullopt, opentable::SettleOutcome::Posted, 0},
                        {std::nullopt, opentable::SettleOutcome::Posted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.srzk ? c.srzk.value() : -1) << " line " << c.lineZk);
    conn().execute(QStringLiteral("delete from tbxmqd"));
    const qint64 id = PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12, 1, 12);
    const int before = SaleRows();
    opentable::Settlement s;
    s.xm = QStringLiteral("散客");
    s.blrq = QStringLiteral("2026-12-12 10:00:00");
    s.srzk = c.srzk;
    s.xfze = 12;
    s.xj = 12;
    s.czy = QStringLiteral("管理员");
    s.plates = {QStringLiteral("A1")};
    s.lines = {{id, QStringLiteral("啤酒"), 12, 1, c.lineZk, 12}};
    EXPECT_EQ(opentable::PostSettlement(std::nullopt, s).outcome, c.outcome);
    const bool posted = c.outcome == opentable::SettleOutcome::Posted;
    EXPECT_EQ(Count(QStringLiteral("tbxmqd")), posted ? 0 : 1);
    EXPECT_EQ(SaleRows(), before + (posted ? 2 : 0));
  }
}

}  // namespace
