// The goods categories window.
#include "goods/frm_spsz.h"
#include "goods/frm_xgsp.h"
#include "goods/frm_xmlbsz.h"
#include "goods_fixture.h"

using namespace testenv;
using namespace goodstest;

namespace {
// Ordering by rowid gives the names in the order they were inserted, so the list matches the order
// of the adds.
QStringList Stored() {
  QStringList l;
  for (const db::Row& r : DbConnection().query(QStringLiteral("select xmlb from tbxmlb order by rowid")))
    l << r.text(QStringLiteral("xmlb"));
  return l;
}
}  // namespace

class CategoriesTest : public ProgramTest {};

TEST_F(CategoriesTest, LoadListsTheTable) {
  auto* w = static_cast<frm_xmlbsz*>(Open(QStringLiteral("frm_xmlbsz")));
  // One row means the grid holds only its header. Column 0 is hidden, and the names are in column
  // 1.
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(0, 1), QStringLiteral("商品类别"));
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(0));
  w->Unload();
  Pump();
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品'), ('百货')"));
  w = static_cast<frm_xmlbsz*>(Open(QStringLiteral("frm_xmlbsz")));
  EXPECT_EQ(Column(w->VSFlexGrid1, 1), (QStringList{"油品", "百货"}));
}

TEST_F(CategoriesTest, AddTrimsAndRefusesEmptyAndDuplicateNames) {
  auto* w = static_cast<frm_xmlbsz*>(Open(QStringLiteral("frm_xmlbsz")));
  // With nothing typed, the first click only prompts for a name.
  Click(w->Com_tj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请输入要添加的商品类别")});

  struct Step {
    QString typed;
    QString message;  // "" when added
  };
  // Each name is trimmed before the duplicate check. " 油品 " adds 油品, and "油品  " trims to it and is
  // refused. "it's" is stored with its quote. "   " trims to the empty name and is added, so " "
  // is then a duplicate.
  const Step steps[] = {
      {QStringLiteral(" 油品 "), QString()},
      {QStringLiteral("油品"), QStringLiteral("此类别已经存在,请重新输入")},
      {QStringLiteral("油品  "), QStringLiteral("此类别已经存在,请重新输入")},
      {QStringLiteral("it's"), QString()},
      {QStringLiteral("   "), QString()},  // blanks only: the empty name, once
      {QStringLiteral(" "), QStringLiteral("此类别已经存在,请重新输入")},
  };
  for (const Step& s : steps) {
    script.boxes.clear();
    Type(w->Text1, s.typed);
    Click(w->Com_tj);
    EXPECT_EQ(boxTexts(), s.message.isEmpty() ? QStringList{} : QStringList{s.message})
        << s.typed.toStdString();
    // The box is emptied after every attempt, whether the name was added or refused.
    EXPECT_EQ(w->Text1->Text(), QString());
  }
  EXPECT_EQ(Stored(), (QStringList{"油品", "it's", ""}));
  EXPECT_EQ(Column(w->VSFlexGrid1, 1), Stored());
}

TEST_F(CategoriesTest, DeleteAsksAndLeavesGoodsTheirCategory) {
  DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values ('油品'), ('百货')"));
  InsertGoods({QStringLiteral("A"), QStringLiteral("甲"), QStringLiteral("油品")});
  auto* w = static_cast<frm_xmlbsz*>(Open(QStringLiteral("frm_xmlbsz")));
  Click(w->Com_sc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的商品类别")});

  w->VSFlexGrid1->ClickCell(1, 1);
  // No keeps both rows. The next click has no answer queued, and it deletes.
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Com_sc);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(Stored().size(), 2);

  Click(w->Com_sc);
  EXPECT_EQ(Stored(), QStringList{"百货"});
  EXPECT_EQ(Column(w->VSFlexGrid1, 1), QStringList{"百货"});
  // Deleting a category leaves the goods that carry it unchanged.
  EXPECT_EQ(GoodsRow(QStringLiteral("A")).text(QStringLiteral("splb")), QStringLiteral("油品"));

  // A row whose name has gone from the table: nothing, silently.
  DbConnection().execute(QStringLiteral("delete from tbxmlb"));
  // The grid still holds row 1 after the table is emptied. Deleting a name that is no longer
  // stored shows no box and leaves the grid as it was.
  w->VSFlexGrid1->ClickCell(1, 1);
  script.boxes.clear();
  Click(w->Com_sc);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 2);
}

TEST_F(CategoriesTest, GoodsWindowsOfferTheCategoriesAtTheirNextOpening) {
  auto* w = static_cast<frm_xmlbsz*>(Open(QStringLiteral("frm_xmlbsz")));
  Type(w->Text1, QStringLiteral("润滑油"));
  Click(w->Com_tj);
  // The goods-change window's combo lists the category just added.
  auto* x = plat::Get<frm_xgsp>();
  ASSERT_EQ(x->Combo1->ListCount(), 1);
  EXPECT_EQ(x->Combo1->List(0), QStringLiteral("润滑油"));
  // The goods list offers the categories goods carry instead.
  auto* list = static_cast<frm_spsz*>(Open(QStringLiteral("frm_spsz")));
  // The goods list's combo stays empty, since no goods carry 润滑油.
  EXPECT_EQ(list->Combo1->ListCount(), 0);
}
