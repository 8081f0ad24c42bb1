// The goods picker: its list and filters, the refusals of its add buttons,
// and the cart lines it appends, priced for the member on the till.
#include "sales/frm_qiantai.h"
#include "sales/frm_xzsp.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

using C = frm_qiantai;

// Fixture that adds goods 301 (a member price of 15, a category and a stock setting), goods 401 (a
// one-space name and a category holding a quote), a 银卡 level and its member S001, then keeps the
// open till in t so each test can read the cart it fills.
class GoodsPickerTest : public TillTest {
protected:
  void SetUp() override {
    TillTest::SetUp();
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "301"}, {"spmc", QStringLiteral("玻璃水")}, {"cksj", 20}, {"hyj", 15},
                                      {"yxdz", 1}, {"splb", QStringLiteral("润滑油")}, {"kcl", 0}, {"cykcsl", 1}});
    // The blank name and the apostrophe let the filter cases show that a single space still counts
    // as a filter and that a quote reaches the search as plain text.
    PutRow(QStringLiteral("tbspmc"), {{"spbm", "401"}, {"spmc", " "}, {"splb", "it's"}});
    PutRow(QStringLiteral("tblev"), {{"jbbm", "02"}, {"jnmc", QStringLiteral("银卡")}, {"ahyj", 1}});
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "S001"}, {"xm", QStringLiteral("会员乙")}, {"hyjb", QStringLiteral("银卡")},
                                         {"zk", 80}, {"ye", 100}});
    t = OpenTill();
  }

  // Shows the picker directly rather than through the till's button, so no modal handler is needed
  // and the test can drive it step by step.
  frm_xzsp* OpenPicker() {
    auto* p = plat::Get<frm_xzsp>();
    p->Show();
    return p;
  }

  // Row 0 is the header, so a search that matches nothing yields an empty list.
  static QStringList Codes(frm_xzsp* p) {
    QStringList out;
    for (int r = 1; r < p->VSFlexGrid1->Rows(); ++r) out << p->VSFlexGrid1->TextMatrix(r, 1);
    return out;
  }

  frm_qiantai* t = nullptr;
};

TEST_F(GoodsPickerTest, ListsAllGoodsAndFiltersWithParameters) {
  frm_xzsp* p = OpenPicker();
  EXPECT_EQ(Codes(p), (QStringList{"101", "201", "301", "401"}));
  EXPECT_EQ(p->VSFlexGrid1->TextMatrix(1, 5), QStringLiteral("20"));   // 库存
  EXPECT_EQ(p->VSFlexGrid1->TextMatrix(2, 6), QString());              // no member price
  EXPECT_EQ(p->Combo1->ListCount(), 3);
  EXPECT_EQ(p->Combo1->List(0), QStringLiteral("润滑油"));

  struct Case {
    const char* code;
    const char* name;
    const char* category;
    bool stock;
    QStringList codes;
  };
  // Each case sets all four filters before 查询, so an empty field means that filter is cleared, not
  // left over from the case before.
  const Case cases[] = {
      {"", "", "", false, {"101", "201", "301", "401"}},
      {"", "", "", true, {"101", "301"}},
      {"", "", "润滑油", false, {"101", "301"}},
      {"301", "", "润滑油", true, {"301"}},
      {"", " ", "", false, {"401"}},  // a blank name is a given filter
      {"", "", "it's", false, {"401"}},
      {"", "机", "", false, {}},       // names compare whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "|" + c.name + "|" + c.category);
    p->Tex_spbm->setText(QString::fromUtf8(c.code));
    p->Tex_spmc->setText(QString::fromUtf8(c.name));
    p->Combo1->setText(QString::fromUtf8(c.category));
    p->Check1->setValue(c.stock ? 1 : 0);
    Click(p->Com_cc);
    EXPECT_EQ(Codes(p), c.codes);
    // After each search no row is current, which is why the add buttons refuse until a cell is
    // clicked.
    EXPECT_EQ(p->VSFlexGrid1->Row(), 0);
  }
  // 清除 empties the filters and leaves the list.
  Click(p->Com_qc);
  EXPECT_EQ(p->Tex_spmc->Text(), QString());
  EXPECT_EQ(p->Combo1->Text(), QString());
  EXPECT_EQ(p->Check1->Value(), 0);
  // Still empty because the last case's search matched nothing and 清除 does not search again.
  EXPECT_EQ(Codes(p), QStringList());
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(GoodsPickerTest, AddButtonsNeedAChosenRow) {
  frm_xzsp* p = OpenPicker();
  // Nothing is clicked yet, so the refusal names the missing choice and the picker stays open.
  Click(p->Com_jxtj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中商品信息")});
  EXPECT_NE(plat::Find<frm_xzsp>(), nullptr);

  script.clear();
  p->Tex_spbm->setText(QStringLiteral("none"));
  Click(p->Com_cc);
  // Once a search has emptied the list, the same button gives a different refusal.
  Click(p->Com_jxtj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无商品信息")});

  script.clear();
  Click(p->Com_xzfh);  // refused, and closes
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无商品信息")});
  Pump();
  EXPECT_EQ(plat::Find<frm_xzsp>(), nullptr);
  EXPECT_EQ(t->VSFlexGrid1->Rows(), 1);
}

TEST_F(GoodsPickerTest, AddedLinesArePricedForTheCustomer) {
  struct Case {
    const char* card;
    int listRow;
    QStringList line;
    int count;
  };
  // Worked number: A001's 88 discount on 9.9 gives 8.712, shown as 8.71; S001 is priced at 301's
  // member price of 15.
  const Case cases[] = {
      {"", 1, {"101", "机油", "1", "9.9", "100", "9.9"}, plat::Grid::Unchecked},
      {"A001", 1, {"101", "机油", "1", "9.9", "88", "8.71"}, plat::Grid::Unchecked},
      {"A001", 2, {"201", "洗车", "1", "30", "88", "0"}, plat::Grid::Checked},
      {"A001", 3, {"301", "玻璃水", "1", "20", "100", "20"}, plat::Grid::Unchecked},
      {"S001", 3, {"301", "玻璃水", "1", "15", "100", "15"}, plat::Grid::Unchecked},
      {"S001", 2, {"201", "洗车", "1", "0", "100", "0"}, plat::Grid::Unchecked},  // no member price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + "/" + std::to_string(c.listRow));
    // Clearing between cases empties the cart and drops any member, so every case starts from the
    // header row alone.
    t->ClearTill();
    if (*c.card) CardEnter(t, QString::fromLatin1(c.card));
    frm_xzsp* p = OpenPicker();
    p->VSFlexGrid1->ClickCell(c.listRow, 2);
    Click(p->Com_jxtj);
    // Two clicks give two identical lines rather than one line of quantity 2: the header plus two
    // rows makes 3.
    Click(p->Com_jxtj);  // the same goods again
    ASSERT_EQ(t->VSFlexGrid1->Rows(), 3);
    EXPECT_EQ(Line(t, 1), c.line);
    EXPECT_EQ(Line(t, 2), c.line);
    EXPECT_EQ(t->VSFlexGrid1->CellChecked(1, C::ColCount), c.count);
    EXPECT_EQ(t->VSFlexGrid1->CellChecked(1, C::ColGift), plat::Grid::Unchecked);
    EXPECT_EQ(t->VSFlexGrid1->ColComboList(C::ColSeller2), QStringLiteral("员工乙"));
    Click(p->Com_xzfh);  // adds once more and closes
    Pump();
    // The closing add makes a third line, so there are 4 rows counting the header.
    EXPECT_EQ(t->VSFlexGrid1->Rows(), 4);
    EXPECT_EQ(plat::Find<frm_xzsp>(), nullptr);
  }
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(" ").toStdString();
}

TEST_F(GoodsPickerTest, OpenedFromTheTillAsAModalWindow) {
  Click(t->Com_tjsp);
  // Opening through the till is recorded as exactly one modal window.
  EXPECT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_xzsp")});
  ASSERT_NE(plat::Find<frm_xzsp>(), nullptr);
  Click(plat::Find<frm_xzsp>()->Command1);
  Pump();
  EXPECT_EQ(plat::Find<frm_xzsp>(), nullptr);
}

}  // namespace
