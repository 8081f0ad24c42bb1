// The goods list, the add and modify windows, stock entry and the goods
// delete, driven through the windows.
#include <optional>

#include "db_snapshot.h"
#include "goods/frm_jhcx.h"
#include "goods/frm_kcgl.h"
#include "goods/frm_spsz.h"
#include "goods/frm_tjsp.h"
#include "goods/frm_xgsp.h"
#include "goods_fixture.h"
#include "read_faults.h"
#include "sales/salerecord.h"

using namespace testenv;
using namespace goodstest;

namespace {
const QString kAdded = QStringLiteral("添加成功");

frm_spsz* OpenList() { return static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz"))); }

// Runs `fill` inside the add window opened from the list's "添加".
void AddThrough(frm_spsz* list, plat::TestScript& script, std::function<void(frm_tjsp*)> fill) {
  script.modalHandlers.push_back(
      {QStringLiteral("frm_tjsp"), [fill](plat::Form* f) { fill(static_cast<frm_tjsp*>(f)); }});
  Click(list->Com_tjsp);
  Pump();
}

int RowOf(const frm_spsz* list, const QString& code) {
  for (int r = 1; r < list->VSFlexGrid1->Rows(); ++r)
    if (list->VSFlexGrid1->TextMatrix(r, frm_spsz::ColCode) == code) return r;
  return -1;
}
}  // namespace

class GoodsAddTest : public ProgramTest {};

TEST_F(GoodsAddTest, DefaultsAreStoredAndTheListGetsTheRowAsTyped) {
  InsertGoods({QStringLiteral("B01"), QStringLiteral("机油"), QStringLiteral("百货")});
  auto* list = OpenList();
  list->Combo1->setText(QStringLiteral("百货"));
  Click(list->Com_cx);  // the list is filtered to another category
  AddThrough(list, script, [](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral(" 0#柴油 "));
    Type(w->Tex_spmc, QStringLiteral("  0号柴油"));
    Type(w->Combo1, QStringLiteral(" 油品 "));
    Type(w->Tex_cksj, QStringLiteral("6.5"));
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_tjsp>(), nullptr);

  const db::Row r = GoodsRow(QStringLiteral("0#柴油"));
  ASSERT_GT(r.size(), 0);
  EXPECT_EQ(r.text(QStringLiteral("spmc")), QStringLiteral("0号柴油"));
  EXPECT_EQ(r.text(QStringLiteral("splb")), QStringLiteral("油品"));
  EXPECT_DOUBLE_EQ(r.num(QStringLiteral("cksj")), 6.5);
  for (const char* zero : {"cbj", "kcl", "jfl", "zcl", "ticheng", "hyj", "zticheng"}) {
    EXPECT_FALSE(r.isNull(QString::fromLatin1(zero))) << zero;
    EXPECT_EQ(r.num(QString::fromLatin1(zero)), 0) << zero;
  }
  EXPECT_EQ(r.text(QStringLiteral("tcms")), QStringLiteral("按比例"));
  EXPECT_FALSE(r.flag(QStringLiteral("kcb")));
  EXPECT_FALSE(r.flag(QStringLiteral("yxdz")));
  EXPECT_FALSE(r.flag(QStringLiteral("cykcsl")));
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按金额"));

  plat::Grid* g = list->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);  // the filtered row and the new one at the bottom
  const int last = 2;
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColCode), QStringLiteral("0#柴油"));
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColName), QStringLiteral("0号柴油"));
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColCategory), QStringLiteral("油品"));
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColPrice), QStringLiteral("6.5"));
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColStock), QString());  // empty box, stored 0
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColCommissionMode), QStringLiteral("按比例"));
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColDesignated), QString());
  EXPECT_EQ(g->TextMatrix(last, frm_spsz::ColPointsBasis), QStringLiteral("按金额"));
  EXPECT_NE(g->CellChecked(last, frm_spsz::ColInStock), plat::Grid::Checked);
}

TEST_F(GoodsAddTest, FlagsAndPointsBasisFollowTheControls) {
  auto* list = OpenList();
  AddThrough(list, script, [](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral("92"));
    Type(w->Tex_spmc, QStringLiteral("92号汽油"));
    Type(w->Tex_kcl, QStringLiteral("100"));
    Click(w->Check_kc);
    Click(w->Check_byxdz);
    Click(w->Option1);
    Click(w->Com_baocun);
  });
  const db::Row r = GoodsRow(QStringLiteral("92"));
  EXPECT_TRUE(r.flag(QStringLiteral("cykcsl")));
  EXPECT_TRUE(r.flag(QStringLiteral("yxdz")));
  EXPECT_EQ(r.num(QStringLiteral("kcl")), 100);
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按升数"));
  plat::Grid* g = list->VSFlexGrid1;
  EXPECT_EQ(g->CellChecked(1, frm_spsz::ColInStock), plat::Grid::Checked);
  EXPECT_EQ(g->CellChecked(1, frm_spsz::ColNoDiscount), plat::Grid::Checked);
  EXPECT_EQ(g->TextMatrix(1, frm_spsz::ColPointsBasis), QStringLiteral("按升数"));
}

TEST_F(GoodsAddTest, RefusalsKeepTheWindowOpenAndWriteNothing) {
  InsertGoods({QStringLiteral("A01"), QStringLiteral("汽油")});
  auto* w = plat::Get<frm_tjsp>();
  w->Show();
  struct Case {
    QString code, name, message;
  };
  const Case cases[] = {
      {QString(), QString(), QStringLiteral("商品编码不能为空")},
      {QStringLiteral("X"), QString(), QStringLiteral("商品名称不能为空")},
      // Blanks only (a full-width one too) are trimmed away: no code, no name.
      {QStringLiteral(" "), QStringLiteral("X"), QStringLiteral("商品编码不能为空")},
      {QStringLiteral("  "), QStringLiteral("X"), QStringLiteral("商品编码不能为空")},
      {QStringLiteral("\u3000"), QStringLiteral("X"), QStringLiteral("商品编码不能为空")},
      {QStringLiteral("X"), QStringLiteral(" "), QStringLiteral("商品名称不能为空")},
      {QStringLiteral("X"), QStringLiteral(" \u3000 "), QStringLiteral("商品名称不能为空")},
      {QStringLiteral("A01 "), QStringLiteral("新名"), QStringLiteral("商品已经存在")},
      {QStringLiteral("新码"), QStringLiteral(" 汽油"), QStringLiteral("商品已经存在")},
      {QStringLiteral("it's"), QStringLiteral("汽油"), QStringLiteral("商品已经存在")},
  };
  for (const Case& c : cases) {
    script.boxes.clear();
    Type(w->Tex_spbm, c.code);
    Type(w->Tex_spmc, c.name);
    Click(w->Com_baocun);
    EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.code.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  }
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbspmc")), 1);
  EXPECT_EQ(plat::Find<frm_tjsp>(), w);
  EXPECT_EQ(w->Tex_spmc->Text(), QStringLiteral("汽油"));  // kept for a correction

  // A quote is only a character of the code.
  script.boxes.clear();
  Type(w->Tex_spmc, QStringLiteral("O'Brien"));
  Click(w->Com_baocun);
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(GoodsRow(QStringLiteral("it's")).text(QStringLiteral("spmc")), QStringLiteral("O'Brien"));
}

TEST_F(GoodsAddTest, NumericBoxesRefuseTextAndKeepWhatTheyHeld) {
  auto* w = plat::Get<frm_tjsp>();
  w->Show();
  // The commission boxes are never shown (nor typed into).
  for (plat::TextBox* box : {w->Tex_cksj, w->Tex_cbj, w->Tex_kcl, w->Tex_jfl, w->Tex_zcl, w->Tex_hyj}) {
    script.boxes.clear();
    Type(box, QStringLiteral("1a"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")}) << box->objectName().toStdString();
    EXPECT_EQ(box->Text(), QStringLiteral("1"));
    script.boxes.clear();
    box->setText(QStringLiteral("-12.5"));
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(box->Text(), QStringLiteral("-12.5"));
  }
  EXPECT_FALSE(w->Tex_ticheng->isVisibleTo(w));
  EXPECT_FALSE(w->Opt_abl->isVisibleTo(w));
  EXPECT_FALSE(w->Check_kcb->isVisibleTo(w));
}

// An opening stock typed just below 1e13 that its rounding to the hundredth
// takes to 1e13 is named at 保存 and nothing is added (it used to be added
// with a stock of 0), and so is a price that would be stored as 1e13 beside
// a stock of a thousandth; the window stays open with the stock as typed
// (it was emptied, or rounded, before the refusal), and the next figures
// are added.
TEST_F(GoodsAddTest, AFigureNamedForItsSizeLeavesTheOpeningStockAsTypedAndNothingIsAdded) {
  struct Case {
    const char* what;
    QString stock, price, refusal;
  };
  const Case cases[] = {
      {"the stock rounding to 1e13", "9999999999999.996", "6.5", "库存量超出范围"},
      {"the price stored as 1e13, the stock of a thousandth", "5.005", "9999999999999.996", "参考售价超出范围"},
  };
  auto* list = OpenList();
  AddThrough(list, script, [&](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral("A"));
    Type(w->Tex_spmc, QStringLiteral("甲"));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Type(w->Tex_kcl, c.stock);
      Type(w->Tex_cksj, c.price);
      ASSERT_EQ(w->Tex_kcl->Text(), c.stock);
      script.boxes.clear();
      Click(w->Com_baocun);
      EXPECT_EQ(boxTexts(), QStringList{c.refusal});
      EXPECT_EQ(w->Tex_kcl->Text(), c.stock);
      EXPECT_EQ(w->Tex_cksj->Text(), c.price);
      EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbspmc")), 0);
      EXPECT_EQ(plat::Find<frm_tjsp>(), w);
    }
    script.boxes.clear();
    Type(w->Tex_kcl, QStringLiteral("9999999999999.99"));
    Type(w->Tex_cksj, QStringLiteral("6.5"));
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QStringLiteral("9999999999999.99"));
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(RowOf(list, QStringLiteral("A")), frm_spsz::ColStock),
            QStringLiteral("9999999999999.99"));
}

TEST_F(GoodsAddTest, CategoriesOfTheCategoryTableAreOffered) {
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品'), ('百货')"));
  auto* w = plat::Get<frm_tjsp>();
  ASSERT_EQ(w->Combo1->ListCount(), 2);
  EXPECT_EQ(w->Combo1->List(0), QStringLiteral("油品"));
  EXPECT_EQ(w->Combo1->List(1), QStringLiteral("百货"));
  EXPECT_EQ(w->Combo1->Text(), QString());
}

// A category typed key by key through an input method is stored as typed,
// not as a longer category of the list that starts with it.
TEST_F(GoodsAddTest, ATypedCategoryIsStoredAsTyped) {
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品'), ('百货')"));
  auto* list = OpenList();
  AddThrough(list, script, [](frm_tjsp* w) {
    TypeKeys(w->Tex_spbm, QStringLiteral("Y01"));
    TypeKeys(w->Tex_spmc, QStringLiteral("散装油"));
    TypeKeys(w->Combo1, QStringLiteral("油"));
    FocusOn(w->Tex_cksj);
    TypeHere(QStringLiteral("6.5"));
    EXPECT_EQ(w->Combo1->Text(), QStringLiteral("油"));
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(GoodsRow(QStringLiteral("Y01")).text(QStringLiteral("splb")), QStringLiteral("油"));
}

class GoodsListTest : public ProgramTest {};

TEST_F(GoodsListTest, QueryCombinesItsConditions) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品"), true});
  InsertGoods({QStringLiteral("B"), QStringLiteral("乙"), QStringLiteral("油品"), true});
  InsertGoods({QStringLiteral("C"), QStringLiteral("丙"), QStringLiteral("百货"), false});
  InsertGoods({QStringLiteral("D"), QStringLiteral("丁"), QStringLiteral("百货"), true});
  auto* list = OpenList();
  EXPECT_EQ(Column(list->VSFlexGrid1, 1), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(list->Combo1->ListCount(), 2);
  EXPECT_EQ(list->Combo1->Text(), QString());
  Click(list->Com_cx);  // nothing chosen: no condition
  EXPECT_EQ(Column(list->VSFlexGrid1, 1).size(), 4);

  struct Case {
    QString code, name, category;
    bool stock;
    QStringList expected;
  };
  const Case cases[] = {
      {"", "", "", false, {"A", "B", "C", "D"}},
      {"", "", "", true, {"A", "B", "D"}},
      {"", "", "油品", false, {"A", "B"}},
      {"", "", "百货", true, {"D"}},
      {"A", "", "", false, {"A"}},
      {"A", "", "油品", true, {"A"}},
      {"A", "", "百货", false, {}},
      {"A", "乙", "", false, {}},
      {"", "乙", "", true, {"B"}},
      {"", "丙", "", true, {}},
      {"", "丙", "百货", false, {"C"}},
      {"A", "甲", "油品", true, {"A"}},
      {"A ", "", "", false, {}},  // typed text, not trimmed
      {"", "", "百", false, {}},   // whole values only
  };
  for (const Case& c : cases) {
    Type(list->Tex_spbm, c.code);
    Type(list->Tex_spmc, c.name);
    Type(list->Combo1, c.category);
    list->Check1->setValue(c.stock ? 1 : 0);
    Click(list->Com_cx);
    EXPECT_EQ(Column(list->VSFlexGrid1, 1), c.expected)
        << c.code.toStdString() << "|" << c.name.toStdString() << "|" << c.category.toStdString()
        << "|" << c.stock;
  }
  Click(list->Com_qctj);
  EXPECT_EQ(list->Tex_spbm->Text(), QString());
  EXPECT_EQ(list->Combo1->Text(), QString());
  EXPECT_EQ(list->Check1->Value(), 0);
  EXPECT_EQ(Column(list->VSFlexGrid1, 1), QStringList{});  // no query ran
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(GoodsListTest, ModifyAndDeleteWantASelectedRow) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲")});
  auto* list = OpenList();
  Click(list->Com_xgsp);
  Click(list->Com_scsp);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要修改的商品"), QStringLiteral("请选中要删除的商品")}));
  EXPECT_TRUE(script.modalsShown.empty());
}

// 商品类别 is as wide each time the list opens, whatever categories it
// offers, and wide enough for a name of four Chinese characters: it took
// the width of its longest entry, about 70 pixels with none and about 30
// once a goods of category 油 was added, and 参与库存, 查询 and 清除条件
// moved left with it.
TEST_F(GoodsListTest, TheCategoryBoxIsAsWideEveryTimeTheListOpens) {
  struct Seen {
    int box, stock, query, clear;
    bool operator==(const Seen&) const = default;
  };
  const auto look = [](frm_spsz* list) {
    return Seen{list->Combo1->width(), list->Check1->x(), list->Com_cx->x(), list->Com_qctj->x()};
  };
  auto* list = OpenList();
  ASSERT_EQ(list->Combo1->ListCount(), 0);
  const Seen first = look(list);
  EXPECT_GE(first.box, list->Combo1->fontMetrics().horizontalAdvance(QStringLiteral("润滑油类")) + 20);
  AddThrough(list, script, [](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral("Y01"));
    Type(w->Tex_spmc, QStringLiteral("柴油"));
    Type(w->Combo1, QStringLiteral("油"));
    Click(w->Com_baocun);
  });
  ASSERT_EQ(boxTexts(), QStringList{kAdded});
  Click(list->Com_gb);
  Pump();
  for (const char* category : {"油", "润滑油及其他养护用品"}) {
    SCOPED_TRACE(category);
    if (QString::fromUtf8(category) != QStringLiteral("油"))
      InsertGoods({QStringLiteral("B01"), QStringLiteral("机油"), QString::fromUtf8(category)});
    list = OpenList();
    EXPECT_EQ(list->Combo1->ListCount(), QString::fromUtf8(category) == QStringLiteral("油") ? 1 : 2);
    EXPECT_TRUE(look(list) == first) << look(list).box << " wide, 参与库存 at " << look(list).stock << "; first "
                                     << first.box << " wide, 参与库存 at " << first.stock;
    Click(list->Com_gb);
    Pump();
  }
}

class GoodsModifyTest : public ProgramTest {
protected:
  // Opens the modify window for `code` from the goods list and runs `work`
  // in it.
  frm_spsz* Modify(const QString& code, std::function<void(frm_xgsp*)> work) {
    auto* list = OpenList();
    const int row = RowOf(list, code);
    EXPECT_GT(row, 0);
    list->VSFlexGrid1->ClickCell(row, 1);
    script.modalHandlers.push_back(
        {QStringLiteral("frm_xgsp"), [work](plat::Form* f) { work(static_cast<frm_xgsp*>(f)); }});
    Click(list->Com_xgsp);
    Pump();
    return list;
  }
  // Queues one stock entry: kind 进货 (Command1) or 盘点 (Command2), the
  // cells to type, then the save button.
  void QueueEntry(bool purchase, std::vector<std::pair<int, QString>> cells) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_kcgl"), [purchase, cells](plat::Form* f) {
           auto* k = static_cast<frm_kcgl*>(f);
           Click(purchase ? k->Command1 : k->Command2);
           for (const auto& [col, text] : cells) EXPECT_TRUE(k->VSFlexGrid1->EditCell(1, col, text));
           Click(purchase ? k->Command5 : k->Command6);
         }});
  }
};

TEST_F(GoodsModifyTest, RoundTripKeepsTheHiddenCommissionValues) {
  Goods g{QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品"), true, 5};
  g.tcms = QStringLiteral("固定金额");
  g.ticheng = 3;
  g.kcb = true;
  g.zticheng = 7;
  g.jffs = QStringLiteral("按升数");
  g.yxdz = true;
  g.cksj = 6;
  InsertGoods(g);
  InsertGoods({QStringLiteral("B"), QStringLiteral("乙"), QStringLiteral("百货")});
  auto* listBefore = OpenList();
  listBefore->Check1->setValue(1);
  Click(listBefore->Com_cx);  // filtered to stock goods
  ASSERT_EQ(listBefore->VSFlexGrid1->Rows(), 2);

  auto* list = Modify(QStringLiteral("A"), [](frm_xgsp* w) {
    EXPECT_FALSE(w->Tex_spbm->isEnabled());
    EXPECT_FALSE(w->Tex_kcl->isEnabled());
    EXPECT_TRUE(w->Opt_gdje->Value());
    EXPECT_EQ(w->Tex_ticheng->Text(), QStringLiteral("3"));
    EXPECT_EQ(w->Tex_zticheng->Text(), QStringLiteral("7"));
    EXPECT_EQ(w->Check_kcb->Value(), 1);
    EXPECT_EQ(w->Check_byxdz->Value(), 1);
    EXPECT_TRUE(w->Option1->Value());
    EXPECT_TRUE(w->Command1->isEnabled());
    Type(w->Tex_cksj, QStringLiteral("6.8"));
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(plat::Find<frm_xgsp>(), nullptr);
  const db::Row r = GoodsRow(QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(r.num(QStringLiteral("cksj")), 6.8);
  EXPECT_EQ(r.text(QStringLiteral("tcms")), QStringLiteral("固定金额"));
  EXPECT_EQ(r.num(QStringLiteral("ticheng")), 3);
  EXPECT_TRUE(r.flag(QStringLiteral("kcb")));
  EXPECT_EQ(r.num(QStringLiteral("zticheng")), 7);
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按升数"));
  EXPECT_TRUE(r.flag(QStringLiteral("yxdz")));
  EXPECT_TRUE(r.flag(QStringLiteral("cykcsl")));
  EXPECT_EQ(r.num(QStringLiteral("kcl")), 5);
  EXPECT_EQ(r.text(QStringLiteral("splb")), QStringLiteral("油品"));
  // The list shows every goods item again, whatever its filter.
  EXPECT_EQ(Column(list->VSFlexGrid1, 1), (QStringList{"A", "B"}));
  EXPECT_EQ(list->Check1->Value(), 1);
}

// The list shows a just-added row with its texts as typed; the modify
// window shows the row as stored.
TEST_F(GoodsModifyTest, AJustAddedRowOpensWithItsStoredValuesAndSavesThem) {
  auto* list = OpenList();
  AddThrough(list, script, [](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral("92"));
    Type(w->Tex_spmc, QStringLiteral("92号汽油"));
    Type(w->Tex_cksj, QStringLiteral("6.50"));
    Type(w->Tex_kcl, QStringLiteral("8"));
    Click(w->Check_kc);
    Click(w->Com_baocun);
  });
  ASSERT_EQ(list->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, frm_spsz::ColPrice), QStringLiteral("6.50"));
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, frm_spsz::ColMemberPrice), QString());
  list->VSFlexGrid1->ClickCell(1, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_xgsp"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_xgsp*>(f);
                                    EXPECT_EQ(w->Tex_cksj->Text(), QStringLiteral("6.5"));
                                    EXPECT_EQ(w->Tex_hyj->Text(), QStringLiteral("0"));
                                    EXPECT_EQ(w->Tex_zticheng->Text(), QStringLiteral("0"));
                                    EXPECT_TRUE(w->Opt_abl->Value());
                                    EXPECT_TRUE(w->Option2->Value());
                                    EXPECT_TRUE(w->Command1->isEnabled());
                                    Click(w->Com_baocun);
                                  }});
  Click(list->Com_xgsp);
  Pump();
  const db::Row r = GoodsRow(QStringLiteral("92"));
  EXPECT_DOUBLE_EQ(r.num(QStringLiteral("cksj")), 6.5);
  EXPECT_EQ(r.num(QStringLiteral("kcl")), 8);
  for (const char* zero : {"hyj", "zticheng", "ticheng", "cbj"}) {
    EXPECT_FALSE(r.isNull(QString::fromLatin1(zero))) << zero;
    EXPECT_EQ(r.num(QString::fromLatin1(zero)), 0) << zero;
  }
  EXPECT_TRUE(r.flag(QStringLiteral("cykcsl")));
  EXPECT_EQ(r.text(QStringLiteral("tcms")), QStringLiteral("按比例"));
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按金额"));
}

// A goods an older file stored with an empty code or name, or one of blanks
// only, has none, as the add window refuses it: 库存管理 asks for one and
// opens no stock window.
TEST_F(GoodsModifyTest, AGoodsStoredWithABlankCodeOrNameTakesNoStockEntry) {
  const struct {
    QString code, name, message;
  } cases[] = {
      {QString(""), QStringLiteral("甲"), QStringLiteral("请先输入商品编码")},
      {QStringLiteral("A"), QString(""), QStringLiteral("请先输入商品名称")},
      {QStringLiteral(" "), QStringLiteral("甲"), QStringLiteral("请先输入商品编码")},
      {QStringLiteral("\u3000"), QStringLiteral("甲"), QStringLiteral("请先输入商品编码")},
      {QStringLiteral("A"), QStringLiteral("  "), QStringLiteral("请先输入商品名称")},
      {QStringLiteral("A"), QStringLiteral("\u3000"), QStringLiteral("请先输入商品名称")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " [" + c.code.toStdString() + "|" + c.name.toStdString() + "]");
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    InsertGoods({c.code, c.name, QString(), true, 5});
    script.clear();
    Modify(c.code, [](frm_xgsp* w) {
      ASSERT_TRUE(w->Command1->isEnabled());
      Click(w->Command1);
      EXPECT_EQ(plat::Find<frm_kcgl>(), nullptr);
      Click(w->Com_quxiao);
    });
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    EXPECT_EQ(GoodsRow(c.code).num(QStringLiteral("kcl")), 5);
    plat::forms::unloadAll();
    Pump();
  }
}

// The save goes onto the goods the window shows, by its code as stored: an
// older file's code with blanks about it, or of blanks only, is not taken
// for the goods whose code is it trimmed (which the save used to change,
// name and all). A count goes with the stock of the goods shown.
TEST_F(GoodsModifyTest, TheSaveChangesTheGoodsShownWhateverBlanksItsCodeHas) {
  const struct {
    QString shown, other;
    bool counted;  // a count of 7 entered too (a blank code takes none)
  } cases[] = {
      {QStringLiteral("  "), QString(), false},
      {QStringLiteral(" 101"), QStringLiteral("101"), true},
      {QStringLiteral("101 "), QStringLiteral("101"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.shown.toStdString() + "]");
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    DbConnection().execute(QStringLiteral("delete from tbpdd"));
    InsertGoods({.code = c.other, .name = QStringLiteral("乙"), .inStock = true, .kcl = 50, .cksj = 1});
    InsertGoods({.code = c.shown, .name = QStringLiteral("甲"), .inStock = true, .kcl = 10, .cksj = 2});
    script.clear();
    if (c.counted) QueueEntry(false, {{7, QStringLiteral("7")}});
    Modify(c.shown, [&](frm_xgsp* w) {
      Type(w->Tex_cksj, QStringLiteral("5"));
      if (c.counted) Click(w->Command1);
      Click(w->Com_baocun);
    });
    auto stored = [](const QString& code) {
      const db::Row r = GoodsRow(code);
      return QStringList{r.text(QStringLiteral("spmc")), r.text(QStringLiteral("cksj")), r.text(QStringLiteral("kcl"))};
    };
    EXPECT_EQ(lastBox().text, QStringLiteral("修改成功"));
    EXPECT_EQ(stored(c.shown), (QStringList{"甲", "5", c.counted ? "7" : "10"}));
    EXPECT_EQ(stored(c.other), (QStringList{"乙", "1", "50"}));
    plat::forms::unloadAll();
    Pump();
  }
}

TEST_F(GoodsModifyTest, UnknownModesAreSavedAsTheDefaults) {
  Goods g{QStringLiteral("A"), QStringLiteral("甲")};
  g.tcms = QString();
  g.jffs = QString();
  InsertGoods(g);
  Modify(QStringLiteral("A"), [](frm_xgsp* w) {
    EXPECT_FALSE(w->Opt_gdje->Value() || w->Opt_abl->Value() || w->Opt_sgsr->Value());
    EXPECT_TRUE(w->Option2->Value());
    EXPECT_FALSE(w->Command1->isEnabled());
    Click(w->Check_kc);
    EXPECT_TRUE(w->Command1->isEnabled());
    Click(w->Check_kc);
    EXPECT_FALSE(w->Command1->isEnabled());
    Click(w->Com_baocun);
  });
  const db::Row r = GoodsRow(QStringLiteral("A"));
  EXPECT_EQ(r.text(QStringLiteral("tcms")), QStringLiteral("按比例"));
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按金额"));
}

TEST_F(GoodsModifyTest, TwoPurchasesShowInTheBoxAndLandOnlyWithSave) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品"), true, 5});
  QueueEntry(true, {{7, QStringLiteral("10")}, {5, QStringLiteral(" 供货商甲 ")}, {8, QStringLiteral("首批")}});
  QueueEntry(true, {{7, QStringLiteral("10")}, {6, QStringLiteral("5.5")}});
  QStringList seen;
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    Click(w->Command1);
    seen << w->Tex_kcl->Text();
    Click(w->Command1);
    seen << w->Tex_kcl->Text();
    // Nothing is stored before the save.
    EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 0);
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 5);
    Click(w->Com_baocun);
  });
  EXPECT_EQ(seen, (QStringList{"15", "25"}));
  EXPECT_EQ(boxTexts(), (QStringList{"进货成功", "点保存才可以正确进货入库", "进货成功",
                                     "点保存才可以正确进货入库", "修改成功"}));
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 25);
  const db::Rows j = DbConnection().query(QStringLiteral("select * from tbjhd order by rowid"));
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0].text(QStringLiteral("spbm")), QStringLiteral("A"));
  EXPECT_EQ(j[0].text(QStringLiteral("spmc")), QStringLiteral("甲"));
  EXPECT_EQ(j[0].text(QStringLiteral("splb")), QStringLiteral("油品"));
  EXPECT_EQ(j[0].text(QStringLiteral("ghs")), QStringLiteral(" 供货商甲 "));  // as typed
  EXPECT_EQ(j[0].num(QStringLiteral("jj")), 0);
  EXPECT_EQ(j[0].num(QStringLiteral("sl")), 10);
  EXPECT_EQ(j[0].text(QStringLiteral("bz")), QStringLiteral("首批"));
  EXPECT_EQ(j[0].text(QStringLiteral("sj")), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_DOUBLE_EQ(j[1].num(QStringLiteral("jj")), 5.5);
}

TEST_F(GoodsModifyTest, CancelStoresNeitherStockNorJournal) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  QueueEntry(true, {{7, QStringLiteral("10")}});
  QueueEntry(false, {{7, QStringLiteral("3")}});
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    Click(w->Command1);
    Click(w->Command1);
    EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("3"));
    Click(w->Com_quxiao);
  });
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 5);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd")), 0);
}

TEST_F(GoodsModifyTest, StocktakingSetsTheCountedQuantity) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  QueueEntry(true, {{7, QStringLiteral("10")}});
  QueueEntry(false, {{7, QStringLiteral("12.50")}, {8, QStringLiteral("月底")}});
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    Click(w->Command1);
    EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("15"));
    Click(w->Command1);
    EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("12.50"));
    Click(w->Com_baocun);
  });
  EXPECT_TRUE(boxTexts().contains(QStringLiteral("盘点成功")));
  EXPECT_TRUE(boxTexts().contains(QStringLiteral("点保存才可以正确盘点")));
  EXPECT_DOUBLE_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 12.5);
  const db::Row p = DbConnection().queryOne(QStringLiteral("select * from tbpdd"));
  EXPECT_DOUBLE_EQ(p.num(QStringLiteral("sl")), 12.5);
  EXPECT_EQ(p.text(QStringLiteral("sl")), QStringLiteral("12.5"));
  EXPECT_EQ(p.text(QStringLiteral("bz")), QStringLiteral("月底"));
  EXPECT_EQ(p.text(QStringLiteral("sj")), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 1);
}

// Stock moves to the hundredth, rounded once: an opening stock of 5.005 is
// stored as 5.01, a purchase of 1.005 adds 1.01 to the stock and its journal
// row alike (and its delete takes 1.01 off again), a count of 2.675 is
// stored as 2.68 in the stock and the stocktaking row.
TEST_F(GoodsModifyTest, StockFiguresOfAThousandthAreBookedToTheHundredth) {
  auto* list = OpenList();
  AddThrough(list, script, [](frm_tjsp* w) {
    Type(w->Tex_spbm, QStringLiteral("A"));
    Type(w->Tex_spmc, QStringLiteral("甲"));
    Type(w->Tex_kcl, QStringLiteral("5.005"));
    Click(w->Check_kc);
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{kAdded});
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QStringLiteral("5.01"));

  // One entry of the stock window, saved with the modify window: the stock
  // box after the entry, the stock and the entry's journal row.
  auto entered = [&](bool purchase, const QString& quantity) {
    QueueEntry(purchase, {{7, quantity}});
    QString box;
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      Click(w->Command1);
      box = w->Tex_kcl->Text();
      Click(w->Com_baocun);
    });
    const QString journal = purchase ? QStringLiteral("tbjhd") : QStringLiteral("tbpdd");
    return QStringList{box, GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")),
                       DbConnection().queryOne(QStringLiteral("select sl from ") + journal).text(QStringLiteral("sl"))};
  };
  EXPECT_EQ(entered(true, QStringLiteral("1.005")), (QStringList{"6.02", "6.02", "1.01"}));

  auto* purchases = static_cast<frm_jhcx*>(Open(QStringLiteral("frm_jhcx")));
  script.boxAnswers = {plat::MsgResult::Yes};
  purchases->VSFlexGrid1->ClickCell(1, 1);
  Click(purchases->Command4);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 0);
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QStringLiteral("5.01"));

  EXPECT_EQ(entered(false, QStringLiteral("2.675")), (QStringList{"2.68", "2.68", "2.68"}));
}

// A figure an older file holds that no posting could have stored (1e13 or
// more) is not put in its box: the window names the stored figure, where
// the box's own check said "输入不合法" as if the operator had typed it.
TEST_F(GoodsModifyTest, AStoredFigureBeyondTheLimitIsNamedWhenTheWindowLoads) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  DbConnection().execute(QStringLiteral("update tbspmc set cksj = 1e13, kcl = -1e20, jfl = 2 where spbm = 'A'"));
  QStringList boxes;
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    boxes = {w->Tex_cksj->Text(), w->Tex_kcl->Text(), w->Tex_jfl->Text()};
    Click(w->Com_quxiao);
  });
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("存储的参考售价（10000000000000）超出范围，未载入"),
                                     QStringLiteral("存储的库存量（-1e+20）超出范围，未载入")}));
  EXPECT_EQ(script.boxes.front().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(boxes, (QStringList{"", "", "2"}));
}

// A figure the window could not load is named as the window opens (filled
// from the stored row, not from the list, which shows an infinity as 0 and
// a NaN as a text the box refuses) and never saved as 0: 保存 after a
// change to another box, or after a blank typed into its own, names the
// stored figure and writes nothing; typed anew (the stock counted in the
// stock window), the figure is saved.
TEST_F(GoodsModifyTest, AStoredFigureNotLoadedIsNamedAndNotSavedUntilTyped) {
  const struct {
    const char* set;  // the stored figure
    const char* box;
    const char* refusal;
  } cases[] = {
      {"cksj = 9e999", "Tex_cksj", "存储的参考售价（inf）不是有效数字，不能保存"},
      {"hyj = 1e13", "Tex_hyj", "存储的会员价（10000000000000）超出范围，不能保存"},
      {"jfl = 'NaN'", "Tex_jfl", "存储的积分率（NaN）不是有效数字，不能保存"},
      {"cbj = -1e13", "Tex_cbj", "存储的成本价（-10000000000000）超出范围，不能保存"},
      {"kcl = -9e999", "Tex_kcl", "存储的库存量（-inf）不是有效数字，不能保存"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    DbConnection().execute(QStringLiteral("delete from tbpdd"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
    DbConnection().execute(QStringLiteral("update tbspmc set zcl = 1, ") + QLatin1String(c.set));
    const QString before = DatabaseSnapshot();
    const bool stock = QLatin1String(c.box) == QLatin1String("Tex_kcl");
    const QString refusal = QString::fromUtf8(c.refusal);
    QStringList loaded, refused;
    script.boxes.clear();
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      loaded = boxTexts();
      Type(w->Tex_zcl, QStringLiteral("3"));
      script.boxes.clear();
      Click(w->Com_baocun);
      refused = boxTexts();
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(plat::Find<frm_xgsp>(), w);
      EXPECT_EQ(DatabaseSnapshot(), before);
      if (!stock) {
        Type(Ctl<plat::TextBox>(w, QLatin1String(c.box)), QStringLiteral(" "));
        script.boxes.clear();
        Click(w->Com_baocun);
        EXPECT_EQ(boxTexts(), QStringList{refusal}) << "a blank typed";
        EXPECT_EQ(DatabaseSnapshot(), before);
      }
      if (stock) {
        QueueEntry(false, {{7, QStringLiteral("7")}});
        Click(w->Command1);
      } else {
        Type(Ctl<plat::TextBox>(w, QLatin1String(c.box)), QStringLiteral("7"));
      }
      script.boxes.clear();
      Click(w->Com_baocun);
    });
    EXPECT_EQ(loaded, QStringList{QString(refusal).replace(QStringLiteral("不能保存"), QStringLiteral("未载入"))});
    EXPECT_EQ(refused, QStringList{refusal});
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    const db::Row r = GoodsRow(QStringLiteral("A"));
    EXPECT_EQ(r.text(QString::fromLatin1(c.set).section(QLatin1Char(' '), 0, 0)), QStringLiteral("7"));
    EXPECT_EQ(r.text(QStringLiteral("zcl")), QStringLiteral("3"));
  }
}

// The stock box holds no stored stock while the stored one could not be
// loaded: a purchase there, which would add to an empty box, is refused
// naming the stored stock, and so is 保存; once a stocktaking has counted
// the stock, a purchase adds to the count and both are saved.
TEST_F(GoodsModifyTest, APurchaseOntoAStockNotLoadedIsRefusedUntilTheStockIsCounted) {
  const struct {
    const char* stored;
    const char* named;
  } cases[] = {
      {"'NaN'", "存储的库存量（NaN）不是有效数字，"},
      {"9e999", "存储的库存量（inf）不是有效数字，"},
      {"-9e999", "存储的库存量（-inf）不是有效数字，"},
      {"1e13", "存储的库存量（10000000000000）超出范围，"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString named = QString::fromUtf8(c.named);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    DbConnection().execute(QStringLiteral("delete from tbjhd"));
    DbConnection().execute(QStringLiteral("delete from tbpdd"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
    DbConnection().execute(QStringLiteral("update tbspmc set kcl = ") + QLatin1String(c.stored));
    const QString before = DatabaseSnapshot();
    // A purchase of 5, its window closed after the refusal.
    script.modalHandlers.push_back({QStringLiteral("frm_kcgl"), [](plat::Form* f) {
                                      auto* k = static_cast<frm_kcgl*>(f);
                                      Click(k->Command1);
                                      EXPECT_TRUE(k->VSFlexGrid1->EditCell(1, 7, QStringLiteral("5")));
                                      Click(k->Command5);
                                      if (plat::Find<frm_kcgl>()) Click(k->Command4);
                                    }});
    QStringList loaded, purchase, save;
    script.boxes.clear();
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      loaded = boxTexts();
      script.boxes.clear();
      Click(w->Command1);
      Pump();
      purchase = boxTexts();
      EXPECT_TRUE(w->PendingEntries.empty());
      EXPECT_EQ(w->Tex_kcl->Text(), QString());
      script.boxes.clear();
      Click(w->Com_baocun);
      save = boxTexts();
      EXPECT_EQ(plat::Find<frm_xgsp>(), w);
      EXPECT_EQ(DatabaseSnapshot(), before);

      QueueEntry(false, {{7, QStringLiteral("7")}});
      Click(w->Command1);
      QueueEntry(true, {{7, QStringLiteral("5")}});
      Click(w->Command1);
      EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("12"));
      script.boxes.clear();
      Click(w->Com_baocun);
    });
    EXPECT_EQ(loaded, QStringList{named + QStringLiteral("未载入")});
    EXPECT_EQ(purchase, QStringList{named + QStringLiteral("不能进货，请先盘点")});
    EXPECT_EQ(save, QStringList{named + QStringLiteral("不能保存")});
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QStringLiteral("12"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 1);
  }
}

// The commission figures live in boxes the window never shows: whatever is
// stored there (an older program's 1e13, a NaN, a text that is no number)
// loads without a word, never blocks a save and stays as stored; a Null one
// is saved as 0.
TEST_F(GoodsModifyTest, StoredCommissionsTheWindowDoesNotShowStayAsStored) {
  const char* const stored[] = {"ticheng = 1e13, zticheng = 'NaN'", "ticheng = -9e999, zticheng = null",
                                "ticheng = 'x', zticheng = '1,000'"};
  for (const char* set : stored) {
    SCOPED_TRACE(set);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲")});
    DbConnection().execute(QStringLiteral("update tbspmc set ") + QLatin1String(set));
    const QString sql = QStringLiteral("select quote(ticheng) as t, quote(zticheng) as z from tbspmc");
    const db::Row before = DbConnection().queryOne(sql);
    QStringList loaded;
    script.boxes.clear();
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      loaded = boxTexts();
      Type(w->Tex_cksj, QStringLiteral("8"));
      Click(w->Com_baocun);
    });
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    const db::Row after = DbConnection().queryOne(sql);
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("cksj")), QStringLiteral("8"));
    for (const char* column : {"t", "z"}) {
      const QString was = before.text(QLatin1String(column));
      EXPECT_EQ(after.text(QLatin1String(column)), was == QLatin1String("NULL") ? QStringLiteral("0.0") : was) << column;
    }
  }
}

TEST_F(GoodsModifyTest, TheStockShownIsTheStoredOne) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  auto* list = OpenList();
  // A till sells 2 after the list was filled.
  DbConnection().execute(QStringLiteral("update tbspmc set kcl = 3 where spbm = 'A'"));
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, frm_spsz::ColStock), QStringLiteral("5"));
  QueueEntry(true, {{7, QStringLiteral("10")}});
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("3"));
    Click(w->Command1);
    Click(w->Com_baocun);
  });
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 13);
}

// A till sells 2 of the 5 while 修改商品 is open: the save moves the stock
// as stored then by what the stock window entered, and writes no stock
// when nothing was entered; a stocktaking sets it.
TEST_F(GoodsModifyTest, ASaleWhileTheWindowIsOpenStaysCounted) {
  const struct {
    const char* story;
    std::vector<std::pair<bool, const char*>> entries;  // purchase (else count), quantity
    double stock;                                      // stored after the save
  } cases[] = {
      {"nothing entered", {}, 3},
      {"a purchase of 10", {{true, "10"}}, 13},
      {"two purchases", {{true, "10"}, {true, "1.5"}}, 14.5},
      {"a count of 4, then a purchase of 10", {{false, "4"}, {true, "10"}}, 14},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.story);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
    for (const auto& [purchase, quantity] : k.entries) QueueEntry(purchase, {{7, QString::fromLatin1(quantity)}});
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("5"));
      DbConnection().execute(QStringLiteral("update tbspmc set kcl = 3 where spbm = 'A'"));
      for (size_t i = 0; i < k.entries.size(); ++i) Click(w->Command1);
      Click(w->Com_baocun);
    });
    EXPECT_EQ(lastBox().text, QStringLiteral("修改成功"));
    EXPECT_DOUBLE_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), k.stock);
    plat::forms::unloadAll();
    Pump();
  }
}

// A stock no entry of the stock window moved is kept exactly as stored, to
// the thousandth an older program left: saving a new price does not round
// it, and a purchase moves it by exactly the quantity bought.
TEST_F(GoodsModifyTest, AStockNoEntryMovedIsKeptExactlyAsStored) {
  const struct {
    const char* story;
    const char* purchase;  // nullptr: nothing entered
    const char* stock;     // stored after the save
  } cases[] = {
      {"only the price changed", nullptr, "1234.567"},
      {"a purchase of 1", "1", "1235.567"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.story);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
    DbConnection().execute(QStringLiteral("update tbspmc set kcl = 1234.567 where spbm = 'A'"));
    if (k.purchase) QueueEntry(true, {{7, QString::fromLatin1(k.purchase)}});
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("1234.567"));
      Type(w->Tex_cksj, QStringLiteral("7.2"));
      if (k.purchase) Click(w->Command1);
      Click(w->Com_baocun);
    });
    EXPECT_EQ(lastBox().text, QStringLiteral("修改成功"));
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("cksj")), QStringLiteral("7.2"));
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QString::fromLatin1(k.stock));
    plat::forms::unloadAll();
    Pump();
  }
}

// A count is the stock at the moment it was entered: a till's sale made
// after it, while 修改商品 waits for 保存, stays counted, as one made before
// it is in the count already. Stock 5; each story runs the stock window's
// entries and a walk-in sale of 2 at a till (the sale record's posting) in
// its order.
TEST_F(GoodsModifyTest, ACountIsTheStockWhenItWasEntered) {
  const struct {
    const char* story;
    std::vector<const char*> steps;  // "sale", "count N" or "purchase N"
    const char* stock;               // stored after the save
  } cases[] = {
      {"a count of 4, then the sale", {"count 4", "sale"}, "2"},
      {"the sale, then a count of 4", {"sale", "count 4"}, "4"},
      {"a count of 4, the sale, a purchase of 10", {"count 4", "sale", "purchase 10"}, "12"},
      {"a purchase of 10, a count of 4, the sale", {"purchase 10", "count 4", "sale"}, "2"},
      {"a count of 4, the sale, a count of 7", {"count 4", "sale", "count 7"}, "7"},
      {"the sale, then a purchase of 10", {"sale", "purchase 10"}, "13"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.story);
    DbConnection().execute(QStringLiteral("delete from tbspmc"));
    InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
    Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
      for (const char* step : k.steps) {
        const QString s = QString::fromUtf8(step);
        if (s == QLatin1String("sale")) {
          salerecord::WalkInSale sale;
          sale.xm = QStringLiteral("散客");
          sale.blrq = QStringLiteral("2026-12-12 10:00:00");
          sale.xj = 20;
          sale.czy = QStringLiteral("张三");
          salerecord::SaleLine line;
          line.xfxm = QStringLiteral("甲");
          line.sl = 2;
          line.yj = 10;
          line.je = 20;
          sale.lines = {line};
          ASSERT_EQ(salerecord::PostWalkInSale(sale).outcome, salerecord::SaleOutcome::Posted);
          continue;
        }
        QueueEntry(s.startsWith(QLatin1String("purchase")), {{7, s.section(QLatin1Char(' '), 1)}});
        Click(w->Command1);
      }
      Click(w->Com_baocun);
    });
    EXPECT_EQ(lastBox().text, QStringLiteral("修改成功"));
    EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("kcl")), QString::fromLatin1(k.stock));
    plat::forms::unloadAll();
    Pump();
  }
}

// A count goes with the stock stored when it is entered: when that cannot be
// read (a disk error), the error is shown and the count is not taken; the
// stock window keeps its row for another try.
TEST_F(GoodsModifyTest, ACountWhoseStoredStockCannotBeReadIsNotTaken) {
  ReadFaults disk;
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  QStringList shown;
  bool stillOpen = false;
  script.modalHandlers.push_back({QStringLiteral("frm_kcgl"), [&](plat::Form* f) {
                                    auto* k = static_cast<frm_kcgl*>(f);
                                    Click(k->Command2);
                                    EXPECT_TRUE(k->VSFlexGrid1->EditCell(1, 7, QStringLiteral("4")));
                                    script.boxes.clear();
                                    disk.fail(true);
                                    Click(k->Command6);
                                    disk.fail(false);
                                    shown = boxTexts();
                                    stillOpen = plat::Find<frm_kcgl>() == k;
                                    EXPECT_EQ(k->VSFlexGrid1->TextMatrix(1, 7), QStringLiteral("4"));
                                    Click(k->Command4);
                                  }});
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    Click(w->Command1);
    Pump();
    EXPECT_TRUE(w->PendingEntries.empty());
    EXPECT_EQ(w->Tex_kcl->Text(), QStringLiteral("5"));
    Click(w->Com_quxiao);
  });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.front().startsWith(QStringLiteral("磁盘读写错误"))) << shown.front().toStdString();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd")), 0);
}

// A stored cost price below 0 (a supplier's credit) is shown by the window
// and stays editable in place: the operator's edit keeps its sign, and a
// pasted signed price is taken as a number too.
// A negative price an older program stored is shown as stored. The boxes
// take no figure below 0: a key that would keep it negative, or a negative
// paste, is refused and the box keeps what it showed; the operator mends
// the price by typing a figure of 0 or more over it.
TEST_F(GoodsModifyTest, ANegativeStoredPriceIsShownAndMendedByTypingOverIt) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲")});
  DbConnection().execute(QStringLiteral("update tbspmc set cbj = -2.5, cksj = 3 where spbm = 'A'"));
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    EXPECT_EQ(w->Tex_cbj->Text(), QStringLiteral("-2.5"));
    script.boxes.clear();
    Activate(w->Tex_cbj);
    FocusOn(w->Tex_cbj);
    w->Tex_cbj->end(false);
    TypeHere(QStringLiteral("5"));  // -2.55
    EXPECT_EQ(w->Tex_cbj->Text(), QStringLiteral("-2.5"));
    Paste(w->Tex_cksj, QStringLiteral("-1"));
    EXPECT_EQ(w->Tex_cksj->Text(), QStringLiteral("3"));
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("输入不合法")}));
    TypeOver(w->Tex_cbj, QStringLiteral("2.55"));
    EXPECT_EQ(w->Tex_cbj->Text(), QStringLiteral("2.55"));
    script.boxes.clear();
    Click(w->Com_baocun);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("cbj")), 2.55);
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("cksj")), 3);
}

// A price or rate typed over its figure as a lone point or plus is a
// figure still being typed: 保存 of 添加商品 and of 修改商品 names the box,
// writes nothing and leaves the window open (it was saved as 0: goods sold
// for nothing).
TEST_F(GoodsModifyTest, AHalfTypedPriceOrRateIsNamedAtTheSaveOfBothWindows) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲")});
  DbConnection().execute(QStringLiteral("update tbspmc set cksj = 6, cbj = 4, jfl = 1, zcl = 2, hyj = 5"));
  const struct {
    const char* box;
    const char* typed;
    const char* inAdd;     // the box's name in 添加商品
    const char* inModify;  // and in 修改商品
  } cases[] = {
      {"Tex_cksj", ".", "参考售价", "参考售价"}, {"Tex_cbj", "+", "成本价", "成本价"},
      {"Tex_jfl", ".", "积分率", "积分率"},       {"Tex_zcl", "+", "转存率", "转存率"},
      {"Tex_hyj", ".", "统一会员价", "会员价"},
  };
  for (const auto& c : cases) {
    for (const bool add : {true, false}) {
      SCOPED_TRACE(std::string(add ? "添加 " : "修改 ") + c.box + " " + c.typed);
      const QString before = DatabaseSnapshot();
      QStringList shown;
      bool stayed = false;
      const auto save = [&](GoodsEditForm* w) {
        auto* box = Ctl<plat::TextBox>(w, QLatin1String(c.box));
        TypeOver(box, QLatin1String(c.typed));
        EXPECT_EQ(box->Text(), QLatin1String(c.typed));
        script.boxes.clear();
        Click(w->Com_baocun);
        shown = boxTexts();
        stayed = w->IsLoaded();
        w->Unload();
      };
      if (add) {
        AddThrough(OpenList(), script, [&](frm_tjsp* w) {
          Type(w->Tex_spbm, QStringLiteral("B"));
          Type(w->Tex_spmc, QStringLiteral("乙"));
          save(w);
        });
      } else {
        Modify(QStringLiteral("A"), [&](frm_xgsp* w) { save(w); });
      }
      Pump();
      EXPECT_EQ(shown, QStringList{QString::fromUtf8(add ? c.inAdd : c.inModify) + QStringLiteral("输入不完整")});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_TRUE(stayed);
      EXPECT_EQ(DatabaseSnapshot(), before);
    }
  }
}

TEST_F(GoodsModifyTest, AFailedSaveWritesNothingAndKeepsTheEntries) {
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QString(), true, 5});
  DbConnection().execute(QStringLiteral(
      "create trigger no_purchase before insert on tbjhd begin select raise(abort, 'disk full'); end"));
  QueueEntry(true, {{7, QStringLiteral("10")}});
  Modify(QStringLiteral("A"), [&](frm_xgsp* w) {
    Click(w->Command1);
    script.boxes.clear();
    Click(w->Com_baocun);
    EXPECT_EQ(script.boxes.size(), 1u);
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(w->PendingEntries.size(), 1u);
    EXPECT_EQ(plat::Find<frm_xgsp>(), w);
  });
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).num(QStringLiteral("kcl")), 5);
}

class StockEntryTest : public ProgramTest {
protected:
  frm_kcgl* OpenStockWindow() {
    auto* x = plat::Get<frm_xgsp>();
    x->Tex_spbm->setText(QStringLiteral("A"));
    x->Tex_spmc->setText(QStringLiteral("甲"));
    x->Combo1->setText(QStringLiteral("油品"));
    x->Tex_kcl->setText(QStringLiteral("10"));
    auto* k = plat::Get<frm_kcgl>();
    k->Show();
    return k;
  }
};

TEST_F(StockEntryTest, RefusalsLeaveTheRowForCorrection) {
  auto* k = OpenStockWindow();
  plat::Grid* g = k->VSFlexGrid1;
  struct Step {
    plat::CommandButton* button;
    QString message;
  };
  const Step empty[] = {{k->Command5, QStringLiteral("请先点击进货,才能点进货入库")},
                        {k->Command6, QStringLiteral("请先点击盘点,才能点盘点入库")},
                        {k->Command3, QStringLiteral("请选中要作废的进货单")}};
  for (const Step& s : empty) {
    script.boxes.clear();
    Click(s.button);
    EXPECT_EQ(boxTexts(), QStringList{s.message});
  }

  Click(k->Command1);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("进货数量"));
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("进货"));
  EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("油品"));
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("0"));
  for (int col = 1; col <= 4; ++col) EXPECT_FALSE(g->EditCell(1, col, QStringLiteral("x"))) << col;
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("A"));

  const Step refused[] = {{k->Command1, QStringLiteral("请等待当前操作完成")},
                          {k->Command2, QStringLiteral("请等待当前操作完成")},
                          {k->Command6, QStringLiteral("当前在进行进货,不能入库,请点击进货入库")},
                          {k->Command5, QStringLiteral("输入不合法")}};  // no quantity
  for (const Step& s : refused) {
    script.boxes.clear();
    Click(s.button);
    EXPECT_EQ(boxTexts(), QStringList{s.message});
  }
  EXPECT_EQ(g->Rows(), 2);
  for (const QString& bad : {QString(), QStringLiteral("2x"), QStringLiteral("1.2.3")}) {
    g->EditCell(1, 7, QStringLiteral("4"));
    g->EditCell(1, 6, bad);
    script.boxes.clear();
    Click(k->Command5);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")}) << bad.toStdString();
  }
  EXPECT_EQ(plat::Get<frm_xgsp>()->Tex_kcl->Text(), QStringLiteral("10"));
  EXPECT_TRUE(plat::Get<frm_xgsp>()->PendingEntries.empty());

  // 作废 asks, then the window is empty again and a stocktaking may start.
  g->ClickCell(1, 5);
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(k->Command3);
  EXPECT_EQ(g->Rows(), 2);
  Click(k->Command3);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(g->Rows(), 1);
  Click(k->Command2);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("盘点"));
  EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("修改数量"));
  script.boxes.clear();
  Click(k->Command5);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("当前在进行盘点,不能入库,请点击盘点入库")});
  script.boxes.clear();
  Click(k->Command6);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
}

TEST_F(StockEntryTest, PurchaseQuantitiesAddToTheBox) {
  struct Case {
    QString box, quantity, expected;
  };
  const Case cases[] = {{"10", "2.5", "12.5"}, {"", "4", "4"}, {"10", "-3", "7"}, {"0.1", "0.2", "0.3"}};
  for (const Case& c : cases) {
    auto* k = OpenStockWindow();
    auto* x = plat::Get<frm_xgsp>();
    x->Tex_kcl->setText(c.box);
    Click(k->Command1);
    k->VSFlexGrid1->EditCell(1, 7, c.quantity);
    Click(k->Command5);
    Pump();
    EXPECT_EQ(x->Tex_kcl->Text(), c.expected) << c.box.toStdString() << "+" << c.quantity.toStdString();
    EXPECT_EQ(plat::Find<frm_kcgl>(), nullptr);
    ASSERT_FALSE(x->PendingEntries.empty());
    EXPECT_DOUBLE_EQ(x->PendingEntries.back().sl, c.quantity.toDouble());
  }
}

// A figure typed into the entry row and left with the editor open is what
// 进货入库 or 盘点入库 takes when pressed without taking the keyboard from the
// cell (a key, the program), and one that is no number is refused there.
TEST_F(StockEntryTest, AFigureLeftInAnOpenCellIsWhatTheEntryTakes) {
  const QStringList purchased{QStringLiteral("进货成功"), QStringLiteral("点保存才可以正确进货入库")};
  const QStringList counted{QStringLiteral("盘点成功"), QStringLiteral("点保存才可以正确盘点")};
  struct Case {
    const char* name;
    bool purchase;
    std::vector<std::pair<int, QString>> typed;  // ended edits
    int openCol;
    QString openText;
    QStringList messages;
    QString stock;
    std::optional<std::pair<double, double>> entry;  // sl, jj
  };
  const Case cases[] = {
      {"进货数量 4", true, {}, 7, "4", purchased, "14", std::pair{4.0, 0.0}},
      {"进价 2.5", true, {{7, "4"}}, 6, "2.5", purchased, "14", std::pair{4.0, 2.5}},
      {"修改数量 8", false, {}, 7, "8", counted, "8", std::pair{8.0, 0.0}},
      {"进价 2x", true, {{7, "4"}}, 6, "2x", {QStringLiteral("输入不合法")}, "10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.boxes.clear();
    auto* k = OpenStockWindow();
    auto* x = plat::Get<frm_xgsp>();
    x->PendingEntries.clear();
    plat::Grid* g = k->VSFlexGrid1;
    Click(c.purchase ? k->Command1 : k->Command2);
    for (const auto& [col, text] : c.typed) ASSERT_TRUE(g->EditCell(1, col, text));
    TypeIntoCell(g, 1, c.openCol, c.openText, CellOpenedBy::Typing);
    (c.purchase ? k->Command5 : k->Command6)->Press();
    Pump();
    EXPECT_EQ(boxTexts(), c.messages);
    EXPECT_EQ(x->Tex_kcl->Text(), c.stock);
    if (!c.entry) {
      EXPECT_EQ(plat::Find<frm_kcgl>(), k);
      EXPECT_EQ(g->TextMatrix(1, c.openCol), c.openText);
      EXPECT_TRUE(x->PendingEntries.empty());
      k->Unload();
      continue;
    }
    EXPECT_EQ(plat::Find<frm_kcgl>(), nullptr);
    ASSERT_EQ(x->PendingEntries.size(), 1u);
    EXPECT_DOUBLE_EQ(x->PendingEntries.back().sl, c.entry->first);
    EXPECT_DOUBLE_EQ(x->PendingEntries.back().jj, c.entry->second);
  }
}

class GoodsDeleteTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InsertGoods({QStringLiteral("G1"), QStringLiteral("柴油")});
    InsertGoods({QStringLiteral("G2"), QStringLiteral("汽油")});
    db::Connection& c = DbConnection();
    c.execute(QStringLiteral("insert into tblev (jbbm, jnmc, dyxm) values ('01', '金卡', '柴油'), "
                             "('02', '银卡', '柴油'), ('03', '普通卡', '汽油')"));
    for (const char* code : {"G1", "G2", "G1"}) {
      c.execute(QStringLiteral("insert into tbjhd (spbm, sl, sj) values (?, 1, '2026-12-12 09:00:00')"),
                {QString::fromLatin1(code)});
      c.execute(QStringLiteral("insert into tbpdd (spbm, sl, sj) values (?, 1, '2026-12-12 09:00:00')"),
                {QString::fromLatin1(code)});
    }
    c.execute(QStringLiteral("insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values "
                             "('G1', '柴油', '01', '金卡', 6)"));
  }
};

TEST_F(GoodsDeleteTest, DeleteCascadesInOneGo) {
  auto* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  Click(list->Com_scsp);
  ASSERT_EQ(script.boxes.size(), 2u);
  EXPECT_EQ(script.boxes[0].text, QStringLiteral("为保持数据统一,请谨慎删除"));
  EXPECT_EQ(script.boxes[0].icon, plat::MsgIcon::None);
  EXPECT_EQ(script.boxes[0].title, plat::AppTitle());
  EXPECT_EQ(script.boxes[1].text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(script.boxes[1].buttons, plat::MsgButtons::YesNo);

  EXPECT_EQ(GoodsRow(QStringLiteral("G1")).size(), 0);
  const db::Rows levels = DbConnection().query(QStringLiteral("select dyxm from tblev order by jbbm"));
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].text(QStringLiteral("dyxm")), QString());
  EXPECT_EQ(levels[1].text(QStringLiteral("dyxm")), QString());
  EXPECT_EQ(levels[2].text(QStringLiteral("dyxm")), QStringLiteral("汽油"));
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd where spbm = 'G1'")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd where spbm = 'G1'")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbpdd")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbyhcx")), 1);  // prices stay
  EXPECT_EQ(Column(list->VSFlexGrid1, 1), QStringList{"G2"});
}

TEST_F(GoodsDeleteTest, NoOrAVanishedRowChangesNothing) {
  auto* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  script.boxAnswers = {plat::MsgResult::Ok, plat::MsgResult::No};
  Click(list->Com_scsp);
  EXPECT_GT(GoodsRow(QStringLiteral("G1")).size(), 0);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);

  DbConnection().execute(QStringLiteral("delete from tbspmc where spbm = 'G1'"));
  script.boxes.clear();
  Click(list->Com_scsp);
  EXPECT_EQ(script.boxes.size(), 2u);  // caution and question, then silence
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd where spbm = 'G1'")), 2);
}

TEST_F(GoodsDeleteTest, AFailureUndoesTheWholeDelete) {
  DbConnection().execute(QStringLiteral(
      "create trigger keep_counts before delete on tbpdd begin select raise(abort, 'locked'); end"));
  auto* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  Click(list->Com_scsp);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("locked")));
  EXPECT_GT(GoodsRow(QStringLiteral("G1")).size(), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjhd where spbm = 'G1'")), 2);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tblev where dyxm = '柴油'")), 2);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);
}
