// Plates and the open-table window: adding and deleting plates, the plate
// and line lists, 预定, 撤销 and 删除商品 with their refusals, and the menu
// items that open the two windows.
#include "frame/frm_main.h"
#include "opentable_fixture.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_szph.h"

using namespace testenv;
using namespace opentabletest;

namespace {

class OpenTablePlatesTest : public OpenTableTest {
protected:
  // Columns 1 to `cols` of every data row of a grid.
  static QList<QStringList> GridRows(const plat::Grid* g, int cols) {
    QList<QStringList> rows;
    // Row 0 is the header and column 0 is skipped, so a grid holding only its header gives an
    // empty list, and row i of the result is grid row i+1.
    for (int r = 1; r < g->Rows(); ++r) {
      QStringList row;
      for (int c = 1; c <= cols; ++c) row << g->TextMatrix(r, c);
      rows << row;
    }
    return rows;
  }
};

TEST_F(OpenTablePlatesTest, PlateWindowAddsTrimmedNumbersAndRefusesBlanksAndDuplicates) {
  auto* w = static_cast<frm_szph*>(Open(QStringLiteral("frm_szph")));
  // These are the four station plates in table order, with seats and state as PutStation wrote
  // them; B1 alone has 6 seats.
  EXPECT_EQ(GridRows(w->VSFlexGrid1, 3),
            (QList<QStringList>{{"A1", "4", "正用"}, {"A2", "4", "正用"}, {"A3", "4", "预定"}, {"B1", "6", "空闲"}}));

  struct Case {
    QString ph, xzrs, message;
  };
  // Empty and all-space numbers get the same message, and " A1 " is refused as a duplicate, so the
  // number is trimmed before the existence check.
  for (const Case& c : {Case{"", "4", "请输入牌号"}, Case{"   ", "4", "请输入牌号"}, Case{" A1 ", "4", "此牌号已经存在"}}) {
    // Clearing before each case leaves only that case's message in boxTexts.
    script.boxes.clear();
    w->Text1->setText(c.ph);
    w->Text2->setText(c.xzrs);
    Click(w->Command1);
    EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.ph.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  }
  // No refused case wrote a row, so the count is still the four station plates.
  EXPECT_EQ(Count(QStringLiteral("tbph")), 4);

  // " C1 " with " 8 " is stored as C1 with 8 seats. C2 with a blank seat count is accepted and
  // shows 0 seats.
  script.boxes.clear();
  w->Text1->setText(QStringLiteral(" C1 "));
  w->Text2->setText(QStringLiteral(" 8 "));
  Click(w->Command1);
  w->Text1->setText(QStringLiteral("C2"));
  w->Text2->setText(QString());
  Click(w->Command1);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  // mid(4) skips the four station plates, since new plates are appended after them and start as
  // 空闲.
  EXPECT_EQ(GridRows(w->VSFlexGrid1, 3).mid(4), (QList<QStringList>{{"C1", "8", "空闲"}, {"C2", "0", "空闲"}}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbph where ph = 'C1'")), {"ph", "xzrs", "zhuangtai"}),
            (QStringList{"C1", "8", "空闲"}));
  // After a successful add, both boxes are emptied for the next plate.
  EXPECT_EQ(w->Text1->Text(), QString());
  EXPECT_EQ(w->Text2->Text(), QString());
}

TEST_F(OpenTablePlatesTest, PlateWindowDeletesTheChosenPlateAndLeavesItsLines) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 1, 12.5);
  auto* w = static_cast<frm_szph*>(Open(QStringLiteral("frm_szph")));
  plat::Grid* g = w->VSFlexGrid1;

  // With no row chosen, 删除 only asks for a choice and touches nothing.
  Click(w->Command2);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的牌号")});

  // No keeps the plate; Yes deletes the plate in use, its line stays.
  script.boxes.clear();
  g->ClickCell(1, 1);
  // The queued No answers the first confirmation. The second 删除 has no queued answer, and the
  // plate is then deleted.
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Command2);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_TRUE(PlateState(QStringLiteral("A1")) == QStringLiteral("正用"));
  g->ClickCell(1, 1);
  Click(w->Command2);
  EXPECT_EQ(Count(QStringLiteral("tbph where ph = 'A1'")), 0);
  // Deleting a plate leaves its open lines in tbxmqd.
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where ph = 'A1'")), 1);
  EXPECT_EQ(RowOf(g, QStringLiteral("A1")), -1);

  // A plate removed elsewhere meanwhile: asked first, then nothing happens
  // and its row stays.
  conn().execute(QStringLiteral("delete from tbph where ph = 'B1'"));
  script.boxes.clear();
  g->ClickCell(RowOf(g, QStringLiteral("B1")), 1);
  Click(w->Command2);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_NE(RowOf(g, QStringLiteral("B1")), -1);
  // Only A2 and A3 remain, after A1 and B1 were removed.
  EXPECT_EQ(Count(QStringLiteral("tbph")), 2);
}

TEST_F(OpenTablePlatesTest, HubListsPlatesAndTheClickedPlatesLines) {
  // The beer line is designated and served by 服务员甲. The tea line is a gift with amount 0.
  const qint64 beer = PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 2, 25, true, false,
                              QStringLiteral("服务员甲"));
  const qint64 tea = PutLine(QStringLiteral("A1"), QStringLiteral("茶水"), 10, 1, 0, false, true);
  PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 20);
  frm_ktxf* k = OpenHub();
  EXPECT_EQ(GridRows(k->VSFlexGrid1, 3),
            (QList<QStringList>{{"A1", "4", "正用"}, {"A2", "4", "正用"}, {"A3", "4", "预定"}, {"B1", "6", "空闲"}}));
  // Before any plate is clicked, the line grid has only its header row.
  EXPECT_EQ(k->VSFlexGrid2->Rows(), 1);

  k->VSFlexGrid1->ClickCell(1, 1);
  plat::Grid* l = k->VSFlexGrid2;
  // PutLine's default discount shows as 100, and the last column holds the line's tbxmqd id.
  EXPECT_EQ(GridRows(l, 10),
            (QList<QStringList>{{"啤酒", "12.5", "2", "100", "25", "", "", "服务员甲", "", QString::number(beer)},
                                {"茶水", "10", "1", "100", "0", "", "", "", "", QString::number(tea)}}));
  // The designated and gift flags show as cell check states, not as text.
  EXPECT_EQ(l->CellChecked(1, frm_ktxf::ColDesignated), plat::Grid::Checked);
  EXPECT_NE(l->CellChecked(1, frm_ktxf::ColGift), plat::Grid::Checked);
  EXPECT_EQ(l->CellChecked(2, frm_ktxf::ColGift), plat::Grid::Checked);

  // Going to the settle box clears the lines and the choice of plate.
  k->Text2_GotFocus();
  EXPECT_EQ(l->Rows(), 1);
  // Row 0 is the header, so no plate is chosen.
  EXPECT_EQ(k->VSFlexGrid1->Row(), 0);
}

TEST_F(OpenTablePlatesTest, ReserveCancelAndLineDeleteWithTheirRefusals) {
  const qint64 id = PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 12.5, 1, 12.5);
  frm_ktxf* k = OpenHub();
  plat::Grid* p = k->VSFlexGrid1;
  const int a1 = RowOf(p, QStringLiteral("A1"));
  const int b1 = RowOf(p, QStringLiteral("B1"));

  struct Case {
    int row;
    plat::CommandButton* button;
    QString message;
  };
  // Row 0 stands for no plate chosen. A1 is in use, so it can be neither reserved nor cancelled.
  for (const Case& c : {Case{0, k->Command3, "请选中要预定的牌号"}, Case{a1, k->Command3, "此牌号正在使用"},
                        Case{0, k->Com_cx, "请选中要撤销的牌号"}, Case{a1, k->Com_cx, "此房间正在使用"},
                        Case{0, k->Command1, "请选中要删除的商品"}}) {
    script.boxes.clear();
    p->setRow(c.row);
    // Emptying the line grid leaves 删除商品 no line to act on.
    k->VSFlexGrid2->setRows(1);
    Click(c.button);
    EXPECT_EQ(boxTexts(), QStringList{c.message});
  }
  // None of the refusals changed A1.
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));

  // 预定 a free plate, and again without a message.
  script.boxes.clear();
  // Pressing 预定 on B1 a second time, when it is already reserved, also shows no box.
  for (int i = 0; i < 2; ++i) {
    p->ClickCell(b1, 1);
    Click(k->Command3);
  }
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("预定"));
  EXPECT_EQ(p->TextMatrix(b1, 3), QStringLiteral("预定"));

  // 删除商品 asks first; the plate stays in use without lines until 撤销.
  p->ClickCell(a1, 1);
  k->VSFlexGrid2->ClickCell(1, 1);
  // No keeps the line. The next click, with no queued answer, deletes it.
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(k->Command1);
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 1);
  k->VSFlexGrid2->ClickCell(1, 1);
  Click(k->Command1);
  // Both confirmations are recorded, since the box list was last cleared before the reservations,
  // which raised none.
  EXPECT_EQ(boxTexts(), (QStringList{"确认删除吗?", "确认删除吗?"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where id = ?"), {id}), 0);
  EXPECT_EQ(k->VSFlexGrid2->Rows(), 1);
  // Deleting the plate's last line leaves it in use.
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));
  p->ClickCell(a1, 1);
  Click(k->Com_cx);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("空闲"));
  EXPECT_EQ(p->TextMatrix(a1, 3), QStringLiteral("空闲"));
  // 撤销 frees a reserved plate too.
  p->ClickCell(RowOf(p, QStringLiteral("A3")), 1);
  Click(k->Com_cx);
  EXPECT_EQ(PlateState(QStringLiteral("A3")), QStringLiteral("空闲"));
  // The only boxes are the two 删除商品 confirmations; both 撤销 presses raised none.
  EXPECT_EQ(boxTexts().size(), 2);
}

TEST_F(OpenTablePlatesTest, MenuItemsOpenTheOpenTableAndPlateWindowsWithoutARight) {
  auto* m = plat::Find<frm_main>();
  ASSERT_NE(m, nullptr);
  struct Case {
    const char* item;
    const char* menu;
    QString caption;
    QString window;
  };
  // Each case gives the action name, its menu, its caption and the form it must open.
  for (const Case& c : {Case{"ktxf", "rcyw", "B.开台消费", "frm_ktxf"}, Case{"szph", "jczl", "J.设置牌号", "frm_szph"}}) {
    QAction* a = m->Item(QString::fromLatin1(c.item));
    ASSERT_NE(a, nullptr) << c.item;
    EXPECT_EQ(a->text(), c.caption);
    EXPECT_TRUE(a->isEnabled());
    bool inMenu = false;
    // The table entry for the item must sit in the named menu and need no right, marked by -1.
    for (const MainMenuItem& it : MainMenuItems())
      if (QString::fromLatin1(it.item) == QLatin1String(c.item)) {
        inMenu = QString::fromLatin1(it.menu) == QLatin1String(c.menu);
        EXPECT_EQ(it.right, -1);
      }
    EXPECT_TRUE(inMenu) << c.item;
    // Triggering the action must leave the named form visible.
    a->trigger();
    plat::Form* f = plat::forms::find(c.window);
    ASSERT_NE(f, nullptr) << c.item;
    EXPECT_TRUE(f->isVisible());
  }
  // The commands of the main window open the same windows.
  plat::forms::find(QStringLiteral("frm_ktxf"))->Unload();
  // The open-table window was unloaded first, so finding it again shows that this command opened
  // it.
  m->ShowOpenTableConsumption();
  EXPECT_NE(plat::forms::find(QStringLiteral("frm_ktxf")), nullptr);
}

}  // namespace
