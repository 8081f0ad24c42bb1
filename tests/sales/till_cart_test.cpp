// The till's cart: pricing of a line entered by code (and an Enter with no
// code, which adds nothing), the recomputation after an edit with the
// rounding modes and commissions, the refused cell texts and discounts above
// 100, the count and gift ticks, an edit whose reading fails, and the two
// delete buttons.
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "members/discount.h"
#include "platform/values.h"
#include "read_faults.h"
#include "sales/frm_qiantai.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

// 301 may not be discounted and pays a fixed 5 per seller; 401 has no
// price; 501 pays 10 % of its amount.
void PutCartStation() {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "301"}, {"spmc", QStringLiteral("玻璃水")}, {"cksj", 20}, {"hyj", 15},
                                    {"yxdz", 1}, {"tcms", QStringLiteral("固定金额")}, {"ticheng", 5}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "401"}, {"spmc", QStringLiteral("赠品袋")}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "501"}, {"spmc", QStringLiteral("滤芯")}, {"cksj", 10}, {"cbj", 6},
                                    {"tcms", QStringLiteral("按比例")}, {"ticheng", 10}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "02"}, {"jnmc", QStringLiteral("银卡")}, {"ahyj", 1}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "S001"}, {"xm", QStringLiteral("会员乙")}, {"hyjb", QStringLiteral("银卡")},
                                       {"zk", 80}, {"ye", 100}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "N001"}, {"xm", QStringLiteral("会员丙")},
                                       {"hyjb", QStringLiteral("无此级别")}, {"zk", 70}, {"ye", 100}});
}

class TillCartTest : public TillTest {
protected:
  void SetUp() override {
    TillTest::SetUp();
    PutCartStation();
    t = OpenTill();
    g = t->VSFlexGrid1;
  }
  void SetRounding(const QString& mode) {
    conn().execute(QStringLiteral("update tbcssz set ysfs = ?"), {mode});
  }
  frm_qiantai* t = nullptr;
  plat::Grid* g = nullptr;
};

TEST_F(TillCartTest, NewLinesArePricedForTheCustomerOnTheTill) {
  struct Case {
    const char* card;  // "" walk-in
    const char* code;
    QStringList line;
    int count;
  };
  const Case cases[] = {
      {"", "101", {"101", "机油", "1", "9.9", "100", "9.9"}, plat::Grid::Unchecked},
      {"", "201", {"201", "洗车", "1", "30", "100", "30"}, plat::Grid::Unchecked},  // no count line for walk-ins
      {"", "401", {"401", "赠品袋", "1", "0", "100", "0"}, plat::Grid::Unchecked},  // no price: 0
      {"A001", "101", {"101", "机油", "1", "9.9", "88", "8.71"}, plat::Grid::Unchecked},
      {"A001", "301", {"301", "玻璃水", "1", "20", "100", "20"}, plat::Grid::Unchecked},  // not discounted
      {"A001", "201", {"201", "洗车", "1", "30", "88", "0"}, plat::Grid::Checked},        // the level's count item
      {"S001", "301", {"301", "玻璃水", "1", "15", "100", "15"}, plat::Grid::Unchecked},  // member price
      {"S001", "101", {"101", "机油", "1", "0", "100", "0"}, plat::Grid::Unchecked},      // member price missing
      {"N001", "101", {"101", "机油", "1", "9.9", "70", "6.93"}, plat::Grid::Unchecked},  // level without its row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + "/" + c.code);
    t->ClearTill();
    if (*c.card) CardEnter(t, QString::fromLatin1(c.card));
    GoodsEnter(t, QString::fromLatin1(c.code));
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(Line(t, 1), c.line);
    EXPECT_EQ(g->CellChecked(1, C::ColCount), c.count);
    EXPECT_EQ(g->CellChecked(1, C::ColGift), plat::Grid::Unchecked);
    EXPECT_EQ(g->ColComboList(C::ColSeller1), QStringLiteral("员工乙"));
    EXPECT_EQ(t->Tex_kstj->Text(), QString());
  }
}

TEST_F(TillCartTest, UnknownCodeAddsNothingAndTheSameCodeTwiceAddsTwoLines) {
  GoodsEnter(t, QStringLiteral("999"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无此商品")});
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(t->Tex_kstj->Text(), QString());
  GoodsEnter(t, QStringLiteral("101"));
  GoodsEnter(t, QStringLiteral("101"));
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(Line(t, 2), Line(t, 1));
}

// Enter in 快速添加商品 holding nothing, or blanks only (as the goods windows
// trim them, a full-width one too), asks for no goods: nothing is looked up
// or said, also where an older file stored goods under exactly that code,
// and the box is left empty for the next code.
TEST_F(TillCartTest, EnterWithNoCodeAddsNothingAndSaysNothing) {
  const char* const typed[] = {"", " ", "  ", "\u3000"};
  for (const char* code : typed)
    PutRow(QStringLiteral("tbspmc"), {{"spbm", QString::fromUtf8(code)},
                                      {"spmc", QStringLiteral("无码商品[%1]").arg(QString::fromUtf8(code))},
                                      {"cksj", 5}});
  for (const char* card : {"", "A001"}) {
    t->ClearTill();
    if (*card) CardEnter(t, QString::fromLatin1(card));
    script.clear();
    Activate(t);
    for (const char* code : typed) {
      SCOPED_TRACE(std::string(card) + "/[" + code + "]");
      TypeKeys(t->Tex_kstj, QString::fromUtf8(code));
      PressEnter(t->Tex_kstj);
      EXPECT_EQ(boxTexts(), QStringList());
      EXPECT_EQ(g->Rows(), 1);
      EXPECT_EQ(t->Tex_kstj->Text(), QString());
    }
    // The next code typed is added.
    TypeKeys(t->Tex_kstj, QStringLiteral("101"));
    PressEnter(t->Tex_kstj);
    EXPECT_EQ(g->Rows(), 2);
  }
}

TEST_F(TillCartTest, AnEditRoundsTheAmountByTheMode) {
  struct Case {
    const char* mode;
    const char* amount;
  };
  const Case cases[] = {{"四舍五入", "9"}, {"取整", "8"}, {"", "8"}, {"不抹零", "8.71"}};
  CardEnter(t, QStringLiteral("A001"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetRounding(QString::fromUtf8(c.mode));
    g->setRows(1);
    GoodsEnter(t, QStringLiteral("101"));
    EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("8.71"));  // to the cent, not by the mode, at entry
    // Choosing only a seller recomputes the line.
    ASSERT_TRUE(g->ChooseFromList(1, C::ColSeller2, QStringLiteral("员工乙")));
    EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QString::fromUtf8(c.amount));
  }
  // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
  SetRounding(QStringLiteral("四舍五入"));
  ASSERT_TRUE(g->EditCell(1, C::ColPrice, QStringLiteral("2.5")));
  ASSERT_TRUE(g->EditCell(1, C::ColDiscount, QStringLiteral("100")));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("2"));
  ASSERT_TRUE(g->EditCell(1, C::ColPrice, QStringLiteral("3.5")));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("4"));
}

TEST_F(TillCartTest, RefusedCellTextsArePutBack) {
  SetRounding(QStringLiteral("不抹零"));
  GoodsEnter(t, QStringLiteral("101"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("3")));
  ASSERT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("29.7"));
  struct Case {
    int col;
    const char* typed;
    const char* back;
  };
  // The quantity goes back to the 3 it was, as the amount stays that of 3.
  const Case cases[] = {
      {C::ColQty, "", "3"},      {C::ColQty, "-2", "3"},        {C::ColQty, "2x", "3"},
      {C::ColPrice, "abc", "9.9"}, {C::ColPrice, "-9.9", "9.9"}, {C::ColDiscount, "-5", "100"},
      {C::ColDiscount, " ", "100"}, {C::ColQty, "1e1", "3"},
      // Numbers no stored figure can hold, typed or worked out (9.9 x 2e12).
      {C::ColQty, "3e18", "3"}, {C::ColPrice, "10000000000000", "9.9"}, {C::ColDiscount, "1e300", "100"},
      {C::ColQty, "2000000000000", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script.clear();
    ASSERT_TRUE(g->EditCell(1, c.col, QString::fromUtf8(c.typed)));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(g->TextMatrix(1, c.col), QString::fromUtf8(c.back));
    EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("29.7"));
    ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("3")));
  }
  // The amount is left as it was by a refusal.
  script.clear();
  ASSERT_TRUE(g->EditCell(1, C::ColPrice, QStringLiteral("x")));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("29.7"));
  // Code, name and amount cannot be edited.
  EXPECT_FALSE(g->EditCell(1, C::ColCode, QStringLiteral("9")));
  EXPECT_FALSE(g->EditCell(1, C::ColName, QStringLiteral("9")));
  EXPECT_FALSE(g->EditCell(1, C::ColAmount, QStringLiteral("9")));
}

// A discount typed into a line is a percentage from 0 to 100: one above it
// (950 charged 矿泉水 3 x 1.80 as 51.30) is refused, the cell goes back to
// what it was and the line keeps its amount; a negative one stays "输入不合法".
// The sale books the line as it stands.
TEST_F(TillCartTest, ADiscountAboveHundredIsRefusedAndTheLineKeepsItsAmount) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "701"}, {"spmc", QStringLiteral("矿泉水")}, {"cksj", 1.8}});
  SetRounding(QStringLiteral("不抹零"));
  GoodsEnter(t, QStringLiteral("701"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("3")));
  ASSERT_TRUE(g->EditCell(1, C::ColDiscount, QStringLiteral("50")));
  ASSERT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("2.7"));
  const struct {
    const char* typed;
    QString message;
  } cases[] = {{"950", kDiscountOutOfRange}, {"100.01", kDiscountOutOfRange}, {"-5", QStringLiteral("输入不合法")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    script.clear();
    ASSERT_TRUE(g->EditCell(1, C::ColDiscount, QString::fromUtf8(c.typed)));
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    EXPECT_EQ(Line(t, 1), (QStringList{"701", "矿泉水", "3", "1.8", "50", "2.7"}));
  }
  script.clear();
  Checkout(t, [](frm_js* js) { Click(js->Com_qd); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"xfxm", "sl", "yj", "zk", "je"}),
            (QStringList{"矿泉水", "3", "1.8", "50", "2.7"}));
  EXPECT_EQ(conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")),
            QStringLiteral("2.7"));
}

// A figure typed into a cart cell and left with the editor open is what 结算
// hands over and the sale books, when 结算 is pressed without taking the
// keyboard from the cell (a key, the program): the edit ends as Enter ends
// it.
TEST_F(TillCartTest, AFigureLeftInAnOpenCellIsWhat结算Books) {
  SetRounding(QStringLiteral("不抹零"));
  struct Case {
    const char* name;
    int col;
    QString typed;
    CellOpenedBy how;
    QStringList line;  // columns 1 to 6 as 结算 found them
    QStringList booked;  // sl, yj, zk, je
    QString message;
  };
  const Case cases[] = {
      {"数量 3", C::ColQty, "3", CellOpenedBy::F2, {"101", "机油", "3", "9.9", "100", "29.7"}, {"3", "9.9", "100", "29.7"}},
      {"单价 20", C::ColPrice, "20", CellOpenedBy::Typing, {"101", "机油", "1", "20", "100", "20"}, {"1", "20", "100", "20"}},
      {"折扣 50", C::ColDiscount, "50", CellOpenedBy::F2, {"101", "机油", "1", "9.9", "50", "4.95"}, {"1", "9.9", "50", "4.95"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"tbskxf", "tbxmxsmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    script.clear();
    GoodsEnter(t, QStringLiteral("101"));
    TypeIntoCell(g, 1, c.col, c.typed, c.how);
    QStringList line;
    QString total;
    Checkout(t, [&](frm_js* js) {
      line = Line(t, 1);
      total = js->Tex_zhze->Text();
      Click(js->Com_qd);
    });
    EXPECT_EQ(boxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(total, c.line[5]);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"sl", "yj", "zk", "je"}), c.booked);
    EXPECT_EQ(conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")), c.booked[3]);
  }
}

// Tab and Shift+Tab move from cell to cell of a line as the operator goes
// from 数量 to 单价: each cell's figure is taken as the keyboard leaves it, so
// the line's amount, what 结算 hands over and what the sale books are what
// the cells show. A figure refused on the way goes back to what its cell
// held, and the keyboard stays on it. 机油 at 9.9, 不抹零.
TEST_F(TillCartTest, TabAndShiftTabTakeEachCellsFigureAsTheKeyboardMovesOn) {
  SetRounding(QStringLiteral("不抹零"));
  struct Case {
    int col;            // the cell the first step is typed into
    QStringList steps;  // then Tab, Shift+Tab, Enter or typing; the last cell may be left open
    QStringList messages;
    QString keyboardOn;  // the current cell once the steps are done
    QStringList line;    // columns 1 to 6 as 结算 finds them, and as booked
  };
  const Case cases[] = {
      {C::ColQty, {"4", "Tab", "20"}, {}, "1,4", {"101", "机油", "4", "20", "100", "80"}},
      {C::ColQty, {"3", "Tab", "20", "Enter"}, {}, "1,4", {"101", "机油", "3", "20", "100", "60"}},
      {C::ColPrice, {"20", "Shift+Tab", "3", "Tab", "Tab", "50", "Enter"}, {}, "1,5",
       {"101", "机油", "3", "20", "50", "30"}},
      {C::ColQty, {"3", "Tab", "-4", "Tab"}, {"输入不合法"}, "1,4", {"101", "机油", "3", "9.9", "100", "29.7"}},
      {C::ColPrice, {"20", "Shift+Tab", "abc", "Enter"}, {"输入不合法"}, "1,3", {"101", "机油", "1", "20", "100", "20"}},
      {C::ColPrice, {"20", "Tab", "150", "Tab"}, {kDiscountOutOfRange}, "1,5", {"101", "机油", "1", "20", "100", "20"}},
      {C::ColPrice, {"20", "Tab", "-5", "Shift+Tab"}, {"输入不合法"}, "1,5", {"101", "机油", "1", "20", "100", "20"}},
      {C::ColDiscount, {"1e13", "Tab"}, {"输入不合法"}, "1,5", {"101", "机油", "1", "9.9", "100", "9.9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.join(", ").toStdString());
    for (const char* table : {"tbskxf", "tbxmxsmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    script.clear();
    GoodsEnter(t, QStringLiteral("101"));
    StepsInCells(g, 1, c.col, c.steps);
    EXPECT_EQ(boxTexts(), c.messages);
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g->Row()).arg(g->Col()), c.keyboardOn);
    QStringList line;
    AnswerSettlement([&](frm_js* js) {
      line = Line(t, 1);
      Click(js->Com_qd);
    });
    // 结算 clicked with the mouse: the click takes the keyboard from a cell
    // left open.
    QTest::mouseClick(t->Com_js, Qt::LeftButton);
    Pump();
    EXPECT_EQ(boxTexts(), c.messages);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"sl", "yj", "zk", "je"}),
              c.line.mid(2));
    EXPECT_EQ(conn().queryOne(QStringLiteral("select xjsf from tbskxf")).text(QStringLiteral("xjsf")), c.line[5]);
  }
}

// A figure refused as an open cell's edit ends stops 结算 however it is
// pressed: the message, the cell back to what it held, no settlement and
// nothing booked; the till stays open, also when it or the program is
// closed so. Corrected, the same press sells, the same close closes.
TEST_F(TillCartTest, ARefusedFigureLeftInAnOpenCellStopsTheTillHoweverItActs) {
  SetRounding(QStringLiteral("不抹零"));
  enum class Then { Sells, Closes, Exits };
  struct Case {
    const char* name;
    std::function<void(frm_qiantai*)> act;
    Then then;
  };
  const Case cases[] = {
      {"结算 clicked", [](frm_qiantai* t) { QTest::mouseClick(t->Com_js, Qt::LeftButton); }, Then::Sells},
      {"结算 pressed with Space", [](frm_qiantai* t) { QTest::keyClick(t->Com_js, Qt::Key_Space); }, Then::Sells},
      {"结算 pressed by the program", [](frm_qiantai* t) { t->Com_js->Press(); }, Then::Sells},
      {"the close box", [](frm_qiantai* t) { CloseBox(t); }, Then::Closes},
      {"the main window's exit", [](frm_qiantai*) { CloseBox(plat::forms::find(QStringLiteral("frm_main"))); },
       Then::Exits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    frm_qiantai* till = plat::Get<frm_qiantai>();  // opened again after the close
    till->Show();
    plat::Grid* cart = till->VSFlexGrid1;
    cart->setRows(1);
    GoodsEnter(till, QStringLiteral("101"));
    TypeIntoCell(cart, 1, C::ColQty, "-1");
    c.act(till);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_TRUE(script.modalsShown.empty());
    EXPECT_EQ(plat::Find<frm_qiantai>(), till);
    EXPECT_NE(plat::forms::find(QStringLiteral("frm_main")), nullptr);
    EXPECT_EQ(cart->TextMatrix(1, C::ColQty), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("tbskxf")), 0);
    if (c.then == Then::Exits) continue;  // the program goes on; the next case needs it

    // Corrected and pressed again.
    script.clear();
    TypeIntoCell(cart, 1, C::ColQty, "3");
    if (c.then == Then::Closes) {
      c.act(till);
      Pump();
      EXPECT_EQ(plat::Find<frm_qiantai>(), nullptr);
      EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
      continue;
    }
    QStringList line;
    AnswerSettlement([&](frm_js* js) {
      line = Line(till, 1);
      Click(js->Com_qd);
    });
    c.act(till);
    Pump();
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(line, (QStringList{"101", "机油", "3", "9.9", "100", "29.7"}));
    EXPECT_EQ(Count(QStringLiteral("tbskxf")), 1);
    conn().execute(QStringLiteral("delete from tbskxf"));
  }
}

TEST_F(TillCartTest, CommissionsByTheGoodsMode) {
  SetRounding(QStringLiteral("不抹零"));
  // Fixed amount per seller; clearing the seller leaves it; a typed one is
  // replaced at the end of the same edit.
  GoodsEnter(t, QStringLiteral("301"));
  ASSERT_TRUE(g->ChooseFromList(1, C::ColSeller1, QStringLiteral("员工乙")));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("5"));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission2), QString());
  ASSERT_TRUE(g->EditCell(1, C::ColCommission1, QStringLiteral("7")));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("5"));
  ASSERT_TRUE(g->ClearCell(1, C::ColSeller1));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("5"));

  // A share of the amount, recomputed as the line changes.
  GoodsEnter(t, QStringLiteral("501"));
  ASSERT_TRUE(g->ChooseFromList(2, C::ColSeller2, QStringLiteral("员工乙")));
  EXPECT_EQ(g->TextMatrix(2, C::ColCommission2), QStringLiteral("1"));
  ASSERT_TRUE(g->EditCell(2, C::ColQty, QStringLiteral("3")));
  EXPECT_EQ(g->TextMatrix(2, C::ColCommission2), QStringLiteral("3"));
  // Of the margin: quantity 3 at 10 with cost 6 gives (30 - 18) x 10 %.
  conn().execute(QStringLiteral("update tbspmc set kcb = 1 where spbm = '501'"));
  ASSERT_TRUE(g->EditCell(2, C::ColDiscount, QStringLiteral("100")));
  EXPECT_EQ(g->TextMatrix(2, C::ColCommission2), QStringLiteral("1.2"));

  // Typed by hand for other modes; not a number or negative is refused and
  // the cell keeps the commission it held.
  conn().execute(QStringLiteral("update tbspmc set tcms = '手工输入' where spbm = '501'"));
  ASSERT_TRUE(g->EditCell(2, C::ColCommission2, QStringLiteral("2.5")));
  EXPECT_EQ(g->TextMatrix(2, C::ColCommission2), QStringLiteral("2.5"));
  for (const char* bad : {"abc", "-1"}) {
    script.clear();
    ASSERT_TRUE(g->EditCell(2, C::ColCommission2, QString::fromUtf8(bad)));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(g->TextMatrix(2, C::ColCommission2), QStringLiteral("2.5"));  // as it was
  }
}

// The goods windows store every goods 按比例 with 提成 0 (they show no
// commission box): a seller of such a goods earns nothing. A 提成 typed into
// the cell is worked out again as the edit ends, the sale books 0, and
// 员工提成统计 shows 商品提成 0.00.
TEST_F(TillCartTest, ASellerOfAGoodsOfTheGoodsWindowsEarnsNothing) {
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "601"}, {"spmc", QStringLiteral("雨刷")}, {"cksj", 40},
                                    {"tcms", QStringLiteral("按比例")}, {"ticheng", 0}});
  GoodsEnter(t, QStringLiteral("601"));
  ASSERT_TRUE(g->ChooseFromList(1, C::ColSeller1, QStringLiteral("员工乙")));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("0"));
  ASSERT_TRUE(g->EditCell(1, C::ColCommission1, QStringLiteral("8")));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("0"));
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("2")));
  EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QStringLiteral("0"));

  Checkout(t, [](frm_js* js) { Click(js->Com_qd); });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmxsmx")), {"xfxm", "je", "jbr1", "tc1"}),
            (QStringList{"雨刷", "80", "员工乙", "0"}));

  plat::Form* stats = plat::forms::getByName(QStringLiteral("frm_tctj"));
  ASSERT_NE(stats, nullptr);
  stats->Show();
  Pump();
  auto* list = stats->findChild<plat::Grid*>(QStringLiteral("VSFlexGrid1"));
  ASSERT_NE(list, nullptr);
  QStringList rows;
  for (int r = 1; r < list->Rows(); ++r)
    if (list->TextMatrix(r, 1) == QStringLiteral("员工乙"))
      rows << QStringList{list->TextMatrix(r, 2), list->TextMatrix(r, 3), list->TextMatrix(r, 4)}.join('|');
  EXPECT_EQ(rows, QStringList{"0.00|0.00|0.00"});
}

TEST_F(TillCartTest, CountAndGiftTicks) {
  SetRounding(QStringLiteral("不抹零"));
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("201"));
  ASSERT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("0"));
  ASSERT_TRUE(g->ToggleCheck(1, C::ColCount));  // unticked: priced again
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("26.4"));
  ASSERT_TRUE(g->ToggleCheck(1, C::ColGift));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("0"));
  ASSERT_TRUE(g->ToggleCheck(1, C::ColGift));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("26.4"));
  ASSERT_TRUE(g->ToggleCheck(1, C::ColCount));
  EXPECT_EQ(g->TextMatrix(1, C::ColAmount), QStringLiteral("0"));
}

TEST_F(TillCartTest, DeletingALineAndTheWholeSale) {
  Click(t->Com_scsp);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中删除商品")});
  GoodsEnter(t, QStringLiteral("101"));
  GoodsEnter(t, QStringLiteral("201"));
  g->ClickCell(1, C::ColName);
  script.clear();
  Click(t->Com_scsp);
  EXPECT_TRUE(script.boxes.empty());
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, C::ColCode), QStringLiteral("201"));

  // No member: the lines go without a question; then there is nothing left.
  Click(t->Com_shcd);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(g->Rows(), 1);
  Click(t->Com_shcd);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要作废的单据")});

  // A member with lines: asked first.
  script.clear();
  CardEnter(t, QStringLiteral("A001"));
  GoodsEnter(t, QStringLiteral("101"));
  script.boxAnswers = {plat::MsgResult::No};
  Click(t->Com_shcd);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(t->Tex_xkh->Text(), QStringLiteral("A001"));
  Click(t->Com_shcd);  // Yes
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
  EXPECT_EQ(t->Tex_zk->Text(), QString());

  // A member without lines: cleared at once.
  script.clear();
  CardEnter(t, QStringLiteral("A001"));
  Click(t->Com_shcd);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(t->Tex_xkh->Text(), QString());
}

// An edit whose reading (the rounding mode, the commission rule) fails is
// put back, cell and tick, with the failure shown: the line keeps the
// amount of what it shows, never an amount of the figures before the edit
// beside the figures after it.
class TillCartReadsTest : public TillCartTest {
protected:
  // The cart's station over a disk whose reads fail on demand.
  void SetUp() override {
    TillTest::SetUp();
    PutCartStation();
    disk = std::make_unique<testenv::ReadFaults>();
    t = OpenTill();
    g = t->VSFlexGrid1;
  }
  void TearDown() override {
    disk.reset();
    TillCartTest::TearDown();
  }
  std::unique_ptr<testenv::ReadFaults> disk;
};

TEST_F(TillCartReadsTest, AnEditThatCannotBeWorkedOutIsPutBack) {
  SetRounding(QStringLiteral("不抹零"));
  GoodsEnter(t, QStringLiteral("501"));
  const QStringList line = {"501", "滤芯", "1", "10", "100", "10"};
  ASSERT_EQ(Line(t, 1), line);
  struct Case {
    const char* name;
    std::function<bool()> edit;
  };
  const Case cases[] = {
      {"quantity", [&] { return g->EditCell(1, C::ColQty, QStringLiteral("10")); }},
      {"price", [&] { return g->EditCell(1, C::ColPrice, QStringLiteral("20")); }},
      {"discount", [&] { return g->EditCell(1, C::ColDiscount, QStringLiteral("50")); }},
      {"gift", [&] { return g->ToggleCheck(1, C::ColGift); }},
      {"count", [&] { return g->ToggleCheck(1, C::ColCount); }},
      {"seller", [&] { return g->ChooseFromList(1, C::ColSeller1, QStringLiteral("员工乙")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    disk->failStatementsWith(QStringLiteral("select ysfs from tbcssz"));
    c.edit();  // a tick put back reports nothing toggled
    disk->failStatementsWith(QString());
    // The edit reached the window, which could not read.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("磁盘读写错误（disk I/O error）")});
    EXPECT_EQ(Line(t, 1), line);
    EXPECT_EQ(g->CellChecked(1, C::ColGift), plat::Grid::Unchecked);
    EXPECT_EQ(g->CellChecked(1, C::ColCount), plat::Grid::Unchecked);
    EXPECT_EQ(g->TextMatrix(1, C::ColSeller1), QString());
    EXPECT_EQ(g->TextMatrix(1, C::ColCommission1), QString());
  }
  // Read again, the same edit is worked out.
  script.clear();
  ASSERT_TRUE(g->EditCell(1, C::ColQty, QStringLiteral("10")));
  EXPECT_EQ(Line(t, 1), (QStringList{"501", "滤芯", "10", "10", "100", "100"}));
  EXPECT_TRUE(script.boxes.empty());
}

}  // namespace
