// Fuel member prices: the window, its right, and the lookup the quick till
// uses.
#include "db_snapshot.h"
#include "frame/frm_main.h"
#include "goods/frm_yhcx.h"
#include "goods/fuelprice.h"
#include "goods_fixture.h"

using namespace testenv;
using namespace goodstest;

class FuelPriceTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InsertGoods({QStringLiteral("92"), QStringLiteral("92号汽油")});
    InsertGoods({QStringLiteral("0#"), QStringLiteral("0号柴油")});
    DbConnection().execute(QStringLiteral("insert into tblev (jbbm, jnmc) values ('01', '金卡'), ('02', '银卡')"));
  }
  frm_yhcx* OpenPrices() { return static_cast<frm_yhcx*>(Open(QStringLiteral("frm_yhcx"))); }
  void Pick(frm_yhcx* w, int goodsRow, int levelRow) {
    w->VSFlexGrid1->DoubleClickCell(goodsRow, 1);
    w->VSFlexGrid2->DoubleClickCell(levelRow, 1);
  }
  db::Rows Stored() {
    return DbConnection().query(QStringLiteral("select * from tbyhcx order by rowid"));
  }
};

TEST_F(FuelPriceTest, SaveForTwoLevelsThenRefuseTheSameAgain) {
  auto* w = OpenPrices();
  EXPECT_EQ(Column(w->VSFlexGrid1, 1), (QStringList{"92", "0#"}));
  EXPECT_EQ(Column(w->VSFlexGrid2, 2), (QStringList{"金卡", "银卡"}));
  EXPECT_EQ(w->VSFlexGrid3->Rows(), 1);
  EXPECT_FALSE(w->Tex_ypbm->isEnabled());

  w->VSFlexGrid1->DoubleClickCell(0, 1);
  w->VSFlexGrid2->DoubleClickCell(0, 1);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("没有选中油品信息"), QStringLiteral("没有选中级别信息")}));
  script.boxes.clear();
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("信息不完整")});

  Pick(w, 1, 1);
  EXPECT_EQ(w->Tex_ypbm->Text(), QStringLiteral("92"));
  EXPECT_EQ(w->Tex_jbmc->Text(), QStringLiteral("金卡"));
  script.boxes.clear();
  Click(w->Command1);  // no price yet
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("信息不完整")});
  // A letter is refused as it is typed, and dropped; a blank price is
  // refused at 保存.
  script.boxes.clear();
  Type(w->Text1, QStringLiteral("abc"));
  EXPECT_EQ(boxTexts(), QStringList(3, QStringLiteral("输入不合法")));
  EXPECT_EQ(w->Text1->Text(), QString());
  script.boxes.clear();
  Type(w->Text1, QStringLiteral(" "));
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_TRUE(Stored().empty());

  script.boxes.clear();
  Type(w->Text1, QStringLiteral("6.50"));
  Click(w->Command1);
  w->VSFlexGrid2->DoubleClickCell(2, 1);  // the goods and the price stay
  Click(w->Command1);
  EXPECT_TRUE(script.boxes.empty());
  const db::Rows rows = Stored();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text(QStringLiteral("ypmc")), QStringLiteral("92号汽油"));
  EXPECT_EQ(rows[0].text(QStringLiteral("jbbm")), QStringLiteral("01"));
  EXPECT_DOUBLE_EQ(rows[0].num(QStringLiteral("hyj")), 6.5);
  EXPECT_EQ(rows[1].text(QStringLiteral("jbmc")), QStringLiteral("银卡"));
  EXPECT_EQ(Column(w->VSFlexGrid3, 5), (QStringList{"6.50", "6.50"}));

  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此项优惠信息已经存在,请重新添加")});
  EXPECT_EQ(Stored().size(), 2u);
  // The stored combination is named first, whatever the price says.
  script.boxes.clear();
  Type(w->Text1, QStringLiteral(" "));
  Click(w->Command1);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此项优惠信息已经存在,请重新添加")});
  EXPECT_EQ(Stored().size(), 2u);

  Click(w->Command2);
  for (auto* box : {w->Tex_ypbm, w->Tex_ypmc, w->Tex_jbbm, w->Tex_jbmc, w->Text1})
    EXPECT_EQ(box->Text(), QString());

  // Reopened, the grid shows the stored numbers.
  w->Unload();
  Pump();
  w = OpenPrices();
  EXPECT_EQ(Column(w->VSFlexGrid3, 5), (QStringList{"6.5", "6.5"}));
}

TEST_F(FuelPriceTest, EditConfirmAndDelete) {
  DbConnection().execute(QStringLiteral(
      "insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values ('92', '92号汽油', '01', '金卡', 6.5), "
      "('0#', '0号柴油', '01', '金卡', 5.9)"));
  auto* w = OpenPrices();
  plat::Grid* g = w->VSFlexGrid3;
  Click(w->Command3);
  Click(w->Command4);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要修改的信息"), QStringLiteral("请选中要删除的信息")}));
  for (int col = 1; col <= 4; ++col) EXPECT_FALSE(g->EditCell(1, col, QStringLiteral("x"))) << col;
  EXPECT_FALSE(w->VSFlexGrid1->EditCell(1, 1, QStringLiteral("x")));

  ASSERT_TRUE(g->EditCell(1, 5, QStringLiteral("6.2")));
  script.boxes.clear();
  Click(w->Command3);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功！")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_DOUBLE_EQ(Stored()[0].num(QStringLiteral("hyj")), 6.2);
  EXPECT_DOUBLE_EQ(Stored()[1].num(QStringLiteral("hyj")), 5.9);

  ASSERT_TRUE(g->EditCell(1, 5, QStringLiteral("便宜")));
  script.boxes.clear();
  Click(w->Command3);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_DOUBLE_EQ(Stored()[0].num(QStringLiteral("hyj")), 6.2);

  // A row that has gone from the table: silence, whatever its price cell says.
  g->ClickCell(2, 1);
  DbConnection().execute(QStringLiteral("delete from tbyhcx where ypbm = '0#'"));
  script.boxes.clear();
  Click(w->Command3);
  ASSERT_TRUE(g->EditCell(2, 5, QStringLiteral("便宜")));
  Click(w->Command3);
  Click(w->Command4);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(g->Rows(), 3);

  g->ClickCell(1, 1);
  Click(w->Command4);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Column(g, 1), QStringList{"0#"});
}

// A price typed into the price grid and left with the editor open is what
// 确认修改 stores when it is pressed without taking the keyboard from the
// cell (a key, the program), and one it refuses is refused: never the
// stored price kept under "修改成功！".
TEST_F(FuelPriceTest, APriceLeftInAnOpenCellIsWhat确认修改Stores) {
  struct Case {
    QString typed, message;
    double stored;
  };
  const Case cases[] = {{"6.2", QStringLiteral("修改成功！"), 6.2}, {"6x", QStringLiteral("输入不合法"), 6.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    DbConnection().execute(QStringLiteral("delete from tbyhcx"));
    DbConnection().execute(QStringLiteral(
        "insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values ('92', '92号汽油', '01', '金卡', 6.5)"));
    auto* w = OpenPrices();
    plat::Grid* g = w->VSFlexGrid3;
    TypeIntoCell(g, 1, 5, c.typed);
    script.boxes.clear();
    w->Command3->Press();
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    EXPECT_EQ(g->TextMatrix(1, 5), c.typed);
    EXPECT_DOUBLE_EQ(Stored()[0].num(QStringLiteral("hyj")), c.stored);
    w->Unload();
  }
}

// A member price pasted with an exponent or a sign is refused as every
// number box refuses it, in the price box as it is pasted (the box keeps
// the price it held) and in the price grid at 确认修改: it is never stored,
// where "9e12" became the fuel's member price and "-5" priced the quick
// till's litres below zero.
TEST_F(FuelPriceTest, APastedExponentOrNegativePriceIsRefused) {
  DbConnection().execute(QStringLiteral(
      "insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values ('92', '92号汽油', '01', '金卡', 6.5)"));
  auto* w = OpenPrices();
  Pick(w, 2, 1);
  Type(w->Text1, QStringLiteral("5.9"));
  for (const QString& pasted : {QStringLiteral("9e12"), QStringLiteral("1e5"), QStringLiteral("-5")}) {
    SCOPED_TRACE(pasted.toStdString());
    script.boxes.clear();
    Paste(w->Text1, pasted);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("5.9"));

    ASSERT_TRUE(w->VSFlexGrid3->EditCell(1, 5, pasted));
    script.boxes.clear();
    Click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(Stored()[0].text(QStringLiteral("hyj")), QStringLiteral("6.5"));
  }
  script.boxes.clear();
  Click(w->Command1);
  EXPECT_TRUE(script.boxes.empty());
  ASSERT_EQ(Stored().size(), 2u);
  EXPECT_EQ(Stored()[1].text(QStringLiteral("hyj")), QStringLiteral("5.9"));
}

// The member price 6.5 selected and a new one typed over it key by key: a
// first key the box refuses (a minus, a letter, a full-width digit, a unit)
// is as if never typed, "输入不合法" shown once, and the next key replaces
// the selection, so 保存 stores 5 (it stored 65.5: the key after the slip
// landed inside the old price). A lone point or plus is a price still
// being typed, which 保存 names, storing nothing.
TEST_F(FuelPriceTest, AKeyRefusedOverTheSelectedPriceLeavesTheSelectionForTheNextKey) {
  const struct {
    const char* typed;
    const char* shown;     // the box at the end
    const char* refusal;   // at 保存; nullptr: stored as shown
  } cases[] = {
      {"-5", "5", nullptr},          {"x5", "5", nullptr},          {"５5", "5", nullptr},  // a full-width ５
      {"元5", "5", nullptr},         {".", ".", "会员价输入不完整"}, {"+", "+", "会员价输入不完整"},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    SCOPED_TRACE(typed.toStdString());
    DbConnection().execute(QStringLiteral("delete from tbyhcx"));
    auto* w = OpenPrices();
    Pick(w, 1, 1);
    TypeKeys(w->Text1, QStringLiteral("6.5"));
    script.boxes.clear();
    TypeOver(w->Text1, typed);
    EXPECT_EQ(w->Text1->Text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(boxTexts(), c.refusal ? QStringList() : QStringList{QStringLiteral("输入不合法")});
    script.boxes.clear();
    Click(w->Command1);
    if (c.refusal) {
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_TRUE(Stored().empty());
    } else {
      EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(QLatin1Char(' ')).toStdString();
      ASSERT_EQ(Stored().size(), 1u);
      EXPECT_EQ(Stored()[0].text(QStringLiteral("hyj")), QStringLiteral("5"));
    }
    w->Unload();
    Pump();
  }
}

// A stored price no posting could have stored (an older program's, a
// foreign tool's) is named as the window loads and its cell is left empty,
// where it showed an infinity as 0; 确认修改 without a price typed names it
// and writes nothing, where it stored that 0 and the quick till then sold
// every litre of the level for nothing. A price typed over it is stored; a
// sound price left as loaded is kept as stored.
TEST_F(FuelPriceTest, AStoredPriceThatIsNoSoundNumberIsNamedAndNeverSavedOver) {
  const struct {
    const char* stored;
    const char* named;
  } cases[] = {
      {"9e999", "存储的会员价（inf）不是有效数字，"},
      {"-9e999", "存储的会员价（-inf）不是有效数字，"},
      {"'NaN'", "存储的会员价（NaN）不是有效数字，"},
      {"1e13", "存储的会员价（10000000000000）超出范围，"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString named = QString::fromUtf8(c.named);
    DbConnection().execute(QStringLiteral("delete from tbyhcx"));
    DbConnection().execute(QStringLiteral(
        "insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values ('92', '92号汽油', '01', '金卡', 6.123456789), "
        "('0#', '0号柴油', '01', '金卡', 0)"));
    DbConnection().execute(QStringLiteral("update tbyhcx set hyj = %1 where ypbm = '0#'").arg(QLatin1String(c.stored)));
    script.boxes.clear();
    auto* w = OpenPrices();
    plat::Grid* g = w->VSFlexGrid3;
    EXPECT_EQ(boxTexts(), QStringList{named + QStringLiteral("未载入")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(Column(g, 5), (QStringList{"6.123456789", ""}));

    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    g->ClickCell(2, 1);
    Click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{named + QStringLiteral("不能保存")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(DatabaseSnapshot(), before);

    // The sound price of the other row, left as loaded, stays as stored.
    script.boxes.clear();
    g->ClickCell(1, 1);
    Click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功！")});
    EXPECT_EQ(DatabaseSnapshot(), before);

    ASSERT_TRUE(g->EditCell(2, 5, QStringLiteral("5.8")));
    script.boxes.clear();
    Click(w->Command3);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功！")});
    EXPECT_EQ(Stored()[1].text(QStringLiteral("hyj")), QStringLiteral("5.8"));
    EXPECT_EQ(FuelMemberPrice(QStringLiteral("0#"), QStringLiteral("金卡")), 5.8);
    w->Unload();
    Pump();
  }
}

TEST_F(FuelPriceTest, LookupTakesTheFirstRowOfTheCodeAndLevelName) {
  DbConnection().execute(QStringLiteral(
      "insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values "
      "('92', '92号汽油', '01', '金卡', 6.5), ('92', '92号汽油', '02', '银卡', 6.8), "
      "('92', '92号汽油(旧)', '01', '金卡', 7.1)"));
  struct Case {
    QString code, level;
    std::optional<double> price;
  };
  const Case cases[] = {
      {"92", "金卡", 6.5}, {"92", "银卡", 6.8}, {"92", "普通卡", std::nullopt},
      {"0#", "金卡", std::nullopt}, {"92 ", "金卡", std::nullopt}, {"92", "01", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FuelMemberPrice(c.code, c.level), c.price) << c.code.toStdString() << "/" << c.level.toStdString();
}

TEST_F(FuelPriceTest, MainMenuOpensItOnlyWithRight43) {
  std::vector<bool> granted(50, true);
  granted[rights::FuelPromotion] = false;
  AddOperator(QStringLiteral("张三"), QStringLiteral("x"), ComposeRightsList(granted));
  AddOperator(QStringLiteral("李四"), QStringLiteral("x"));
  auto* m = static_cast<frm_main*>(SignIn(QStringLiteral("张三"), QStringLiteral("x")));
  ASSERT_NE(m, nullptr);
  QAction* item = m->Item(QStringLiteral("yhcx"));
  EXPECT_FALSE(item->isEnabled());  // greyed without the right
  script.boxes.clear();
  OpenWindowByName(QStringLiteral("frm_yhcx"));  // and refused when opened by name
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您无此权限")});
  EXPECT_EQ(plat::Find<frm_yhcx>(), nullptr);

  LoadOperatorRightsFor(QStringLiteral("李四"));
  script.boxes.clear();
  OpenWindowByName(QStringLiteral("frm_yhcx"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_NE(plat::Find<frm_yhcx>(), nullptr);
  // The other goods windows are on the menus too.
  for (const char* name : {"spsz", "splbsz", "jhcx", "pdcx"})
    EXPECT_TRUE(m->Item(QString::fromLatin1(name))->isEnabled()) << name;
}
