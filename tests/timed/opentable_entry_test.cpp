// The plate item entry and the change of plate through the open-table
// window: lines added, edited and saved at close (保存修改 saves nothing), the amount by the rounding
// mode, the repairs of bad cells (a discount above 100 among them), the goods look-up, a failed save; the bill
// moved to another plate, its refusals and a failed move.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "members/discount.h"
#include "opentable_fixture.h"
#include "timed/frm_hp.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_kssy.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_qtxxts1.h"

using namespace testenv;
using namespace opentabletest;

namespace {

class OpenTableEntryTest : public OpenTableTest {
protected:
  static QStringList Line(const plat::Grid* g, int row) {
    QStringList out;
    for (int c = frm_kssy::ColCode; c < frm_kssy::EntryCols; ++c) out << g->TextMatrix(row, c);
    return out;
  }
  // Opens the item entry for the typed plate number and runs `work` in it.
  void Enter(frm_ktxf* k, const QString& typed, std::function<void(frm_kssy*)> work) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_kssy"), [work](plat::Form* f) { work(static_cast<frm_kssy*>(f)); }});
    k->Text1->setText(typed);
    Click(k->Com_kskt);
    Pump();
  }
  // Adds the goods of the goods list's row as a line.
  static void Add(frm_kssy* e, int goodsRow) { e->VSFlexGrid1->DoubleClickCell(goodsRow, 2); }
  // B1's one line kept as `saved` (dj, sl, zk, je), and 开台结算 charging
  // and booking its amount.
  void ExpectKeptAndCharged(frm_ktxf* k, const QStringList& saved) {
    const db::Rows lines = conn().query(QStringLiteral("select * from tbxmqd"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Texts(lines[0], {"dj", "sl", "zk", "je"}), saved);
    QString charged;
    Settle(k, QStringLiteral("B1"), [&](frm_ktjs* js) {
      charged = js->Tex_xfze->Text();
      Click(js->Command1);
    });
    EXPECT_EQ(charged, saved[3]);
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf"}), QStringList{saved[3]});
  }
};

const QStringList kLineCols{"ph", "spbm", "spmc", "dj", "sl", "zk", "je", "zhiding", "zengsong", "fwy", "bz"};

TEST_F(OpenTableEntryTest, QuickOpeningAddsLinesAndTheCloseSavesThem) {
  frm_ktxf* k = OpenHub();
  QStringList shown;
  Enter(k, QStringLiteral(" B1 "), [&](frm_kssy* e) {
    shown << e->Text2->Text() << QString::number(e->VSFlexGrid1->Rows() - 1);
    Add(e, 1);
    Add(e, 3);
    plat::Grid* g = e->VSFlexGrid2;
    shown += Line(g, 1);
    EXPECT_TRUE(g->ChooseFromList(1, frm_kssy::ColWaiter, QStringLiteral("服务员甲")));
    EXPECT_TRUE(g->EditCell(1, frm_kssy::ColRemark, QStringLiteral("少冰")));
    EXPECT_TRUE(g->ToggleCheck(1, frm_kssy::ColDesignated));
    EXPECT_TRUE(g->EditCell(1, frm_kssy::ColQty, QStringLiteral("2")));
    Click(e->Command2);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(shown, (QStringList{"B1", "3", "101", "啤酒", "12.5", "1", "100", "12.5", "", "", "", "", ""}));
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmqd order by id"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Texts(lines[0], kLineCols),
            (QStringList{"B1", "101", "啤酒", "12.5", "2", "100", "25", "1", "0", "服务员甲", "少冰"}));
  EXPECT_EQ(Texts(lines[1], kLineCols), (QStringList{"B1", "103", "茶水", "10", "1", "100", "10", "0", "0", "", ""}));
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("正用"));
  EXPECT_EQ(k->VSFlexGrid1->TextMatrix(RowOf(k->VSFlexGrid1, QStringLiteral("B1")), 3), QStringLiteral("正用"));
  EXPECT_EQ(k->Text1->Text(), QString());
  EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);

  // Opened again by a double-click: the saved lines with their numbers; a
  // change is saved in place, a removed line stays, the state is left alone.
  conn().execute(QStringLiteral("update tbph set zhuangtai = '预定' where ph = 'B1'"));
  const QString beer = lines[0].text(QStringLiteral("id"));
  const QString tea = lines[1].text(QStringLiteral("id"));
  QStringList listed;
  script.modalHandlers.push_back({QStringLiteral("frm_kssy"), [&](plat::Form* f) {
                                    auto* e = static_cast<frm_kssy*>(f);
                                    plat::Grid* g = e->VSFlexGrid2;
                                    listed = Line(g, 1) + Line(g, 2);
                                    EXPECT_EQ(g->CellChecked(1, frm_kssy::ColDesignated), plat::Grid::Checked);
                                    EXPECT_TRUE(g->EditCell(1, frm_kssy::ColPrice, QStringLiteral("15")));
                                    g->ClickCell(2, 2);
                                    Click(e->Com_scsp);
                                    Click(e->Command2);
                                  }});
  k->VSFlexGrid1->DoubleClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("B1")), 1);
  EXPECT_EQ(listed, (QStringList{"101", "啤酒", "12.5", "2", "100", "25", "", "", "服务员甲", "少冰", beer,
                                 "103", "茶水", "10", "1", "100", "10", "", "", "", "", tea}));
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmqd where id = ?"), {beer}), kLineCols),
            (QStringList{"B1", "101", "啤酒", "15", "2", "100", "30", "1", "0", "服务员甲", "少冰"}));
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 2);
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("预定"));
}

// 保存修改 and 预打印 do nothing: the lines stay in the window alone, new or
// changed, until it closes, and the close keeps them, by 关闭 or by the
// window's close box alike.
TEST_F(OpenTableEntryTest, SaveChangesDoesNothingAndTheCloseKeepsTheLines) {
  frm_ktxf* k = OpenHub();
  struct Case {
    const char* name;
    bool byCloseBox;
  };
  for (const Case& c : {Case{"关闭", false}, Case{"the close box", true}}) {
    SCOPED_TRACE(c.name);
    conn().execute(QStringLiteral("delete from tbxmqd"));
    conn().execute(QStringLiteral("update tbph set zhuangtai = '空闲' where ph = 'B1'"));
    script.boxes.clear();
    const auto close = [&](frm_kssy* e) {
      if (c.byCloseBox)
        e->close();
      else
        Click(e->Command2);
    };
    // A new line, its quantity changed.
    QStringList meanwhile;
    Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
      Add(e, 1);
      EXPECT_TRUE(e->VSFlexGrid2->EditCell(1, frm_kssy::ColQty, QStringLiteral("2")));
      for (plat::CommandButton* b : {e->Command5, e->Command1}) {
        Click(b);
        meanwhile << QString::number(Count(QStringLiteral("tbxmqd"))) << PlateState(QStringLiteral("B1"))
                  << QString::number(e->IsLoaded());
      }
      close(e);
    });
    EXPECT_EQ(meanwhile, (QStringList{"0", "空闲", "1", "0", "空闲", "1"}));
    const db::Rows saved = conn().query(QStringLiteral("select * from tbxmqd"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Texts(saved[0], {"ph", "spmc", "dj", "sl", "je"}), (QStringList{"B1", "啤酒", "12.5", "2", "25"}));
    EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("正用"));

    // The saved line, its price changed, opened again by a double-click.
    meanwhile.clear();
    script.modalHandlers.push_back({QStringLiteral("frm_kssy"), [&](plat::Form* f) {
                                      auto* e = static_cast<frm_kssy*>(f);
                                      EXPECT_TRUE(e->VSFlexGrid2->EditCell(1, frm_kssy::ColPrice, QStringLiteral("15")));
                                      Click(e->Command5);
                                      meanwhile << Texts(conn().queryOne(QStringLiteral("select * from tbxmqd")),
                                                         {"dj", "je"});
                                      close(e);
                                    }});
    k->VSFlexGrid1->DoubleClickCell(RowOf(k->VSFlexGrid1, QStringLiteral("B1")), 1);
    Pump();
    EXPECT_EQ(meanwhile, (QStringList{"12.5", "25"}));
    EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmqd")), {"dj", "sl", "je"}),
              (QStringList{"15", "2", "30"}));
    EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 1);
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(recorder->endedJobs(), 0);  // 预打印 prints nothing
    EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
  }
}

// A figure typed into a cell and left there with the editor open is what
// the close saves and 开台结算 charges, however the window closes: by its
// close box (Alt+F4 sends the same), or by 关闭 pressed without taking the
// keyboard from the cell (a key, the program). A beer at 12.5, 四舍五入.
TEST_F(OpenTableEntryTest, AFigureLeftInAnOpenCellIsSavedAndChargedHoweverTheWindowCloses) {
  frm_ktxf* k = OpenHub();
  struct Case {
    const char* name;
    int col;
    QString typed;
    CellOpenedBy how;
    QStringList saved;  // dj, sl, zk, je
  };
  const Case cases[] = {
      {"数量 3", frm_kssy::ColQty, "3", CellOpenedBy::F2, {"12.5", "3", "100", "38"}},
      {"单价 20", frm_kssy::ColPrice, "20", CellOpenedBy::Typing, {"20", "1", "100", "20"}},
      {"折扣 50", frm_kssy::ColDiscount, "50", CellOpenedBy::F2, {"12.5", "1", "50", "6"}},
  };
  struct Close {
    const char* name;
    std::function<void(frm_kssy*)> close;
  };
  const Close closes[] = {{"the close box", [](frm_kssy* e) { CloseBox(e); }},
                          {"关闭 without the keyboard", [](frm_kssy* e) { e->Command2->Press(); }}};
  for (const Close& how : closes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(how.name) + " / " + c.name);
      EmptyPlateA1();
      conn().execute(QStringLiteral("update tbph set zhuangtai = '空闲' where ph = 'B1'"));
      script.boxes.clear();
      QStringList before;
      Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
        plat::Grid* g = e->VSFlexGrid2;
        Add(e, 1);
        TypeIntoCell(g, 1, c.col, c.typed, c.how);
        // The cell shows the figure typed; the grid holds the old one yet.
        QLineEdit* editor = CellEditor(g);
        before << (editor ? editor->text() : QStringLiteral("no editor")) << g->TextMatrix(1, c.col);
        how.close(e);
      });
      EXPECT_EQ(before, (QStringList{c.typed, c.col == frm_kssy::ColQty        ? QStringLiteral("1")
                                              : c.col == frm_kssy::ColPrice    ? QStringLiteral("12.5")
                                                                               : QStringLiteral("100")}));
      EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
      EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
      ExpectKeptAndCharged(k, c.saved);
    }
  }
}

// A figure the cell refuses, left in the open editor, goes back as at Enter
// however the window is closed, and the close goes no further: the window
// stays open and nothing is saved. Corrected, the close saves it.
TEST_F(OpenTableEntryTest, AFigureRefusedInAnOpenCellKeepsTheWindowOpenHoweverItCloses) {
  frm_ktxf* k = OpenHub();
  struct Case {
    int col;
    QString typed, message;
  };
  const Case cases[] = {{frm_kssy::ColQty, "3x", "输入不合法"},
                        {frm_kssy::ColPrice, "-4", "输入不合法"},
                        {frm_kssy::ColDiscount, "150", kDiscountOutOfRange}};
  struct Close {
    const char* name;
    std::function<void(frm_kssy*)> close;
  };
  const Close closes[] = {
      {"the close box (Alt+F4)", [](frm_kssy* e) { CloseBox(e); }},
      {"关闭 clicked", [](frm_kssy* e) { QTest::mouseClick(e->Command2, Qt::LeftButton); }},
      {"关闭 pressed with Space", [](frm_kssy* e) { QTest::keyClick(e->Command2, Qt::Key_Space); }},
      {"关闭 pressed by the program", [](frm_kssy* e) { e->Command2->Press(); }},
  };
  for (const Close& how : closes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(how.name) + " / " + c.typed.toStdString());
      conn().execute(QStringLiteral("delete from tbxmqd"));
      script.boxes.clear();
      QStringList after;  // the window and the line after the refused close
      Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
        QPointer<frm_kssy> window(e);
        Add(e, 1);
        TypeIntoCell(e->VSFlexGrid2, 1, c.col, c.typed);
        how.close(e);
        Pump();
        ASSERT_NE(window, nullptr);
        after << QString::number(e->IsLoaded()) << QString::number(Count(QStringLiteral("tbxmqd")))
              << Line(e->VSFlexGrid2, 1).mid(2, 4);
        // Corrected, the same close saves.
        TypeIntoCell(e->VSFlexGrid2, 1, frm_kssy::ColQty, "2");
        how.close(e);
      });
      EXPECT_EQ(boxTexts(), QStringList{c.message});
      EXPECT_EQ(after, (QStringList{"1", "0", "12.5", "1", "100", "12.5"}));
      EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
      const db::Rows lines = conn().query(QStringLiteral("select * from tbxmqd"));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(Texts(lines[0], {"dj", "sl", "zk", "je"}), (QStringList{"12.5", "2", "100", "25"}));
    }
  }
}

// Tab and Shift+Tab move between 单价, 数量 and 折扣 of a line: each cell's
// figure is taken as the keyboard leaves it, so the amount, what the close
// saves and what 开台结算 charges are what the cells show. A figure refused
// on the way goes back to what its cell held, named once, and the keyboard
// stays on it. 茶水 at 10, 四舍五入.
TEST_F(OpenTableEntryTest, TabAndShiftTabTakeEachCellsFigureAsTheKeyboardMovesOn) {
  frm_ktxf* k = OpenHub();
  using E = frm_kssy;
  struct Case {
    int col;            // the cell the first step is typed into
    QStringList steps;  // then Tab, Shift+Tab, Enter or typing; the last cell may be left open
    QStringList messages;
    int keyboardOn;     // the current column once the steps are done
    QStringList saved;  // dj, sl, zk, je
  };
  const Case cases[] = {
      {E::ColPrice, {"20", "Tab", "3", "Enter"}, {}, E::ColQty, {"20", "3", "100", "60"}},
      {E::ColQty, {"3", "Shift+Tab", "20"}, {}, E::ColPrice, {"20", "3", "100", "60"}},
      {E::ColPrice, {"20", "Tab", "3", "Tab", "50", "Tab"}, {}, E::ColAmount, {"20", "3", "50", "30"}},
      {E::ColQty, {"3", "Shift+Tab", "-4", "Tab"}, {"输入不合法"}, E::ColPrice, {"10", "3", "100", "30"}},
      {E::ColQty, {"3", "Tab", "150", "Tab"}, {kDiscountOutOfRange}, E::ColDiscount, {"10", "3", "100", "30"}},
      {E::ColQty, {"3", "Tab", "abc", "Enter"}, {"输入不合法"}, E::ColDiscount, {"10", "3", "100", "30"}},
      {E::ColDiscount, {"1e13", "Tab"}, {"输入不合法"}, E::ColDiscount, {"10", "1", "100", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.join(", ").toStdString());
    EmptyPlateA1();
    conn().execute(QStringLiteral("delete from tbxmqd where ph = 'B1'"));
    conn().execute(QStringLiteral("update tbph set zhuangtai = '空闲' where ph = 'B1'"));
    script.boxes.clear();
    QStringList shown;
    int keyboardOn = -1;
    Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
      Add(e, 3);
      StepsInCells(e->VSFlexGrid2, 1, c.col, c.steps);
      shown = boxTexts();
      keyboardOn = e->VSFlexGrid2->Col();
      CloseBox(e);
    });
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(boxTexts(), c.messages);  // the close names nothing again
    EXPECT_EQ(keyboardOn, c.keyboardOn);
    EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
    ExpectKeptAndCharged(k, c.saved);
  }
}

// The main window's exit closes 快速收银 with the rest: a figure left in an
// open cell is saved as shown.
TEST_F(OpenTableEntryTest, TheMainWindowsExitSavesAFigureLeftInAnOpenCell) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    Add(e, 1);
    TypeIntoCell(e->VSFlexGrid2, 1, frm_kssy::ColQty, QStringLiteral("3"));
  });
  auto* e = plat::Find<frm_kssy>();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(CellEditor(e->VSFlexGrid2), nullptr);
  auto* main = plat::forms::find(QStringLiteral("frm_main"));
  ASSERT_NE(main, nullptr);
  CloseBox(main);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("是否退出系统")});
  EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
  OpenDatabase();  // the exit closed it
  const db::Rows lines = conn().query(QStringLiteral("select * from tbxmqd"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Texts(lines[0], {"ph", "dj", "sl", "zk", "je"}), (QStringList{"B1", "12.5", "3", "100", "38"}));
}

// A figure refused in 快速收银's open cell stops the main window's exit:
// nothing closes, no question is asked, nothing is saved.
TEST_F(OpenTableEntryTest, ARefusedFigureInAnOpenCellStopsTheMainWindowsExit) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    Add(e, 1);
    TypeIntoCell(e->VSFlexGrid2, 1, frm_kssy::ColQty, QStringLiteral("-3"));
  });
  auto* main = plat::forms::find(QStringLiteral("frm_main"));
  ASSERT_NE(main, nullptr);
  CloseBox(main);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_NE(plat::Find<frm_kssy>(), nullptr);
  EXPECT_EQ(plat::Find<frm_ktxf>(), k);
  EXPECT_TRUE(main->IsLoaded());
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(plat::Find<frm_kssy>()->VSFlexGrid2->TextMatrix(1, frm_kssy::ColQty), QStringLiteral("1"));
  plat::Find<frm_kssy>()->Unload();
}

TEST_F(OpenTableEntryTest, ANumberThatIsNoPlateKeepsItsLinesAndIsSettledByTypingIt) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("Z9"), [](frm_kssy* e) {
    Add(e, 2);
    Click(e->Command2);
  });
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where ph = 'Z9'")), 1);
  EXPECT_EQ(Count(QStringLiteral("tbph")), 4);
  EXPECT_EQ(RowOf(k->VSFlexGrid1, QStringLiteral("Z9")), -1);

  script.modalHandlers.push_back({QStringLiteral("frm_ktjs"), [](plat::Form* f) {
                                    auto* js = static_cast<frm_ktjs*>(f);
                                    EXPECT_EQ(js->Tex_ph->Text(), QStringLiteral("Z9"));
                                    Click(js->Command1);
                                  }});
  script.modalHandlers.push_back(
      {QStringLiteral("frm_qtxxts1"), [](plat::Form* f) { Click(static_cast<frm_qtxxts1*>(f)->Com_qd); }});
  k->Text2_GotFocus();
  k->Text2->setText(QStringLiteral("Z9"));
  Click(k->Command2);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbskxf")), {"xjsf"}), QStringList{"20"});
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbph")), 4);
}

TEST_F(OpenTableEntryTest, AmountFollowsTheRoundingModeAndTheGiftTick) {
  frm_ktxf* k = OpenHub();
  struct Case {
    QString mode, price, qty, discount, amount;
  };
  const std::vector<Case> cases = {
      {"四舍五入", "12.5", "3", "90", "34"}, {"取整", "12.5", "3", "90", "33"},
      {"不抹零", "12.5", "3", "90", "33.75"}, {"", "12.5", "3", "90", "33.75"},
      {"四舍五入", "10", "1", "85", "8"},     {"四舍五入", "3.5", "1", "100", "4"},
  };
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    plat::Grid* g = e->VSFlexGrid2;
    Add(e, 1);
    for (const Case& c : cases) {
      conn().execute(QStringLiteral("update tbcssz set ysfs = ?"), {c.mode});
      g->EditCell(1, frm_kssy::ColPrice, c.price);
      g->EditCell(1, frm_kssy::ColQty, c.qty);
      g->EditCell(1, frm_kssy::ColDiscount, c.discount);
      EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColAmount), c.amount) << c.mode.toStdString() << " " << c.price.toStdString();
    }
    // A gift costs nothing; untied it is worked out again.
    g->ToggleCheck(1, frm_kssy::ColGift);
    EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColAmount), QStringLiteral("0"));
    g->ToggleCheck(1, frm_kssy::ColGift);
    EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColAmount), QStringLiteral("4"));
    // Code, name, amount and line number are not edited.
    for (int col : {frm_kssy::ColCode, frm_kssy::ColName, frm_kssy::ColAmount, frm_kssy::ColId})
      EXPECT_FALSE(g->EditCell(1, col, QStringLiteral("9"))) << col;
    Click(e->Command2);
  });
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select * from tbxmqd")), {"dj", "sl", "zk", "je", "zengsong"}),
            (QStringList{"3.5", "1", "100", "4", "0"}));
}

TEST_F(OpenTableEntryTest, BadCellsAreRepairedAndTheAmountKept) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    plat::Grid* g = e->VSFlexGrid2;
    Add(e, 1);
    g->EditCell(1, frm_kssy::ColPrice, QStringLiteral("12.50"));
    g->EditCell(1, frm_kssy::ColDiscount, QStringLiteral("80"));
    g->EditCell(1, frm_kssy::ColQty, QStringLiteral("2"));
    ASSERT_EQ(g->TextMatrix(1, frm_kssy::ColAmount), QStringLiteral("20"));
    struct Case {
      int col;
      QString typed, repaired;
      QString message = QStringLiteral("输入不合法");
    };
    // The refused cell goes back to what it was: the line keeps the figures
    // of its amount.
    for (const Case& c : {Case{frm_kssy::ColPrice, "abc", "12.5"}, Case{frm_kssy::ColPrice, "-3", "12.5"},
                          Case{frm_kssy::ColQty, "", "2"}, Case{frm_kssy::ColQty, "-2", "2"},
                          Case{frm_kssy::ColQty, "1e1", "2"},
                          Case{frm_kssy::ColDiscount, "", "80"}, Case{frm_kssy::ColDiscount, "x9", "80"},
                          Case{frm_kssy::ColDiscount, "-5", "80"},
                          // A discount is a percentage from 0 to 100: 950 charged 9.5 times the price.
                          Case{frm_kssy::ColDiscount, "950", "80", kDiscountOutOfRange},
                          Case{frm_kssy::ColDiscount, "100.01", "80", kDiscountOutOfRange},
                          // Numbers no stored figure can hold, typed or worked out (12.5 x 2e12 x 80 %).
                          Case{frm_kssy::ColQty, "3e18", "2"}, Case{frm_kssy::ColPrice, "10000000000000", "12.5"},
                          Case{frm_kssy::ColDiscount, "1e300", "80"}, Case{frm_kssy::ColQty, "2000000000000", "2"}}) {
      script.boxes.clear();
      g->EditCell(1, c.col, c.typed);
      EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.typed.toStdString();
      EXPECT_EQ(g->TextMatrix(1, c.col), c.repaired) << c.typed.toStdString();
      EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColQty), QStringLiteral("2")) << c.typed.toStdString();
      EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColAmount), QStringLiteral("20"));
    }
    // Only the first bad cell is reported.
    script.boxes.clear();
    g->setTextMatrix(1, frm_kssy::ColQty, QStringLiteral("q"));
    g->EditCell(1, frm_kssy::ColPrice, QStringLiteral("p"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(g->TextMatrix(1, frm_kssy::ColQty), QStringLiteral("q"));
    g->EditCell(1, frm_kssy::ColQty, QStringLiteral("1"));
    Click(e->Command2);
  });
}

TEST_F(OpenTableEntryTest, GoodsLookUpAndItsRefusals) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    plat::Grid* goods = e->VSFlexGrid1;
    auto names = [goods] {
      QStringList n;
      for (int r = 1; r < goods->Rows(); ++r) n << goods->TextMatrix(r, 2);
      return n;
    };
    Click(e->Command3);
    EXPECT_EQ(names().size(), 3);
    e->Text1->setText(QStringLiteral("果盘"));
    Click(e->Command3);
    EXPECT_EQ(names(), QStringList{QStringLiteral("果盘")});
    e->Text1->setText(QStringLiteral("101"));
    Click(e->Command3);
    EXPECT_EQ(names(), QStringList{QStringLiteral("啤酒")});
    e->Text1->setText(QStringLiteral("啤"));
    Click(e->Command3);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(e->Text1->Text(), QStringLiteral("啤"));
    Click(e->VSFlexGrid1);
    e->VSFlexGrid1_DblClick();
    Click(e->Com_scsp);
    Click(e->Command4);
    EXPECT_EQ(names(), (QStringList{"啤酒", "果盘", "茶水"}));
    EXPECT_EQ(e->Text1->Text(), QString());
    EXPECT_EQ(boxTexts(), (QStringList{"请先输入商品再查询", "无此商品", "请选中商品", "请选中要删除的商品"}));
    Click(e->Command2);
  });
  // Nothing ordered: nothing saved, the plate stays free.
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("空闲"));
}

// Goods go on the plate by a double-click on a row of the goods list; a
// code or name typed into 快速添加项目 is looked up by 单个查询, and Enter
// there adds nothing and looks nothing up.
TEST_F(OpenTableEntryTest, EnterInTheLookUpBoxAddsNothing) {
  frm_ktxf* k = OpenHub();
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    FocusOn(e->Text1);
    TypeKeys(e->Text1, QStringLiteral("101"));
    PressEnter(e->Text1);
    EXPECT_EQ(e->VSFlexGrid2->Rows(), 1);
    EXPECT_EQ(e->VSFlexGrid1->Rows(), 4);
    Click(e->Command3);
    ASSERT_EQ(e->VSFlexGrid1->Rows(), 2);
    EXPECT_EQ(e->VSFlexGrid2->Rows(), 1);
    Add(e, 1);
    ASSERT_EQ(e->VSFlexGrid2->Rows(), 2);
    EXPECT_EQ(e->VSFlexGrid2->TextMatrix(1, frm_kssy::ColName), QStringLiteral("啤酒"));
    EXPECT_EQ(boxTexts(), QStringList());
    Click(e->Command2);
  });
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 1);
}

TEST_F(OpenTableEntryTest, AFailedSaveKeepsTheWindowOpenUntilItsLinesAreRemoved) {
  frm_ktxf* k = OpenHub();
  RefuseWrites(QStringLiteral("tbxmqd"));
  bool stayed = false;
  Enter(k, QStringLiteral("B1"), [&](frm_kssy* e) {
    Add(e, 1);
    Add(e, 2);
    Click(e->Command2);
    stayed = e->IsLoaded();
    e->VSFlexGrid2->ClickCell(1, 2);
    Click(e->Com_scsp);
    e->VSFlexGrid2->ClickCell(1, 2);
    Click(e->Com_scsp);
    Click(e->Command2);
  });
  EXPECT_TRUE(stayed);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().text, QStringLiteral("保存失败：refused"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_kssy>(), nullptr);
  EXPECT_EQ(Count(QStringLiteral("tbxmqd")), 0);
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("空闲"));
}

TEST_F(OpenTableEntryTest, ChangeOfPlateMovesTheWholeBill) {
  QVariantList ids;
  for (const char* name : {"啤酒", "果盘", "茶水"})
    ids << PutLine(QStringLiteral("A1"), QString::fromUtf8(name), 10, 1, 10);
  PutLine(QStringLiteral("A2"), QStringLiteral("果盘"), 20, 1, 20);
  frm_ktxf* k = OpenHub();
  plat::Grid* p = k->VSFlexGrid1;
  p->ClickCell(RowOf(p, QStringLiteral("A1")), 1);
  ASSERT_EQ(k->VSFlexGrid2->Rows(), 4);

  QStringList offered;
  script.modalHandlers.push_back({QStringLiteral("frm_hp"), [&](plat::Form* f) {
                                    auto* hp = static_cast<frm_hp*>(f);
                                    offered << hp->Combo1->Text();
                                    for (int i = 0; i < hp->Combo2->ListCount(); ++i) offered << hp->Combo2->List(i);
                                    offered << hp->Combo2->Text();
                                    EXPECT_FALSE(hp->Combo1->isEnabled());
                                    hp->Combo2->setText(QStringLiteral(" B1 "));
                                    Click(hp->Command1);
                                  }});
  Click(k->Com_hp);
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(offered, (QStringList{"A1", "B1", ""}));
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where ph = 'B1' and id in (?, ?, ?)"), ids), 3);
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where ph = 'A2'")), 1);
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("空闲"));
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("正用"));
  EXPECT_EQ(p->TextMatrix(RowOf(p, QStringLiteral("A1")), 3), QStringLiteral("空闲"));
  EXPECT_EQ(p->TextMatrix(RowOf(p, QStringLiteral("B1")), 3), QStringLiteral("正用"));
  EXPECT_EQ(k->VSFlexGrid2->Rows(), 1);
  EXPECT_EQ(plat::Find<frm_hp>(), nullptr);
}

TEST_F(OpenTableEntryTest, ChangeOfPlateRefusalsAndAFailedMove) {
  PutLine(QStringLiteral("A1"), QStringLiteral("啤酒"), 10, 1, 10);
  frm_ktxf* k = OpenHub();
  plat::Grid* p = k->VSFlexGrid1;

  Click(k->Com_hp);
  p->ClickCell(RowOf(p, QStringLiteral("B1")), 1);
  Click(k->Com_hp);
  EXPECT_EQ(boxTexts(), (QStringList{"请选中要转出的牌号", "此牌号空闲，不能转出"}));
  EXPECT_TRUE(script.modalsShown.empty());

  // In the window: no target closes it; a source gone meanwhile closes it
  // silently; a reserved source is moved.
  struct Case {
    QString plate, target, message;
    bool deleteSource;
  };
  for (const Case& c : {Case{"A1", "  ", "请选择要转入的牌号", false}, Case{"A2", "B1", "", true}}) {
    script.boxes.clear();
    script.modalHandlers.push_back({QStringLiteral("frm_hp"), [&](plat::Form* f) {
                                      auto* hp = static_cast<frm_hp*>(f);
                                      if (c.deleteSource) conn().execute(QStringLiteral("delete from tbph where ph = ?"), {c.plate});
                                      hp->Combo2->setText(c.target);
                                      Click(hp->Command1);
                                    }});
    p->ClickCell(RowOf(p, c.plate), 1);
    Click(k->Com_hp);
    EXPECT_EQ(boxTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(plat::Find<frm_hp>(), nullptr);
  }
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("空闲"));
  EXPECT_EQ(Count(QStringLiteral("tbxmqd where ph = 'A1'")), 1);

  // A failed move writes nothing and keeps the window open.
  RefuseWrites(QStringLiteral("tbxmqd"));
  script.boxes.clear();
  bool stayed = false;
  script.modalHandlers.push_back({QStringLiteral("frm_hp"), [&](plat::Form* f) {
                                    auto* hp = static_cast<frm_hp*>(f);
                                    hp->Combo2->setText(QStringLiteral("B1"));
                                    Click(hp->Command1);
                                    stayed = hp->IsLoaded();
                                    Click(hp->Command2);
                                  }});
  p->ClickCell(RowOf(p, QStringLiteral("A1")), 1);
  Click(k->Com_hp);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("换牌失败：refused")});
  EXPECT_EQ(PlateState(QStringLiteral("A1")), QStringLiteral("正用"));
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("空闲"));

  // A reserved plate may be moved out, also without lines.
  AllowWrites(QStringLiteral("tbxmqd"));
  script.modalHandlers.push_back({QStringLiteral("frm_hp"), [&](plat::Form* f) {
                                    auto* hp = static_cast<frm_hp*>(f);
                                    hp->Combo2->setText(QStringLiteral("B1"));
                                    Click(hp->Command1);
                                  }});
  p->ClickCell(RowOf(p, QStringLiteral("A3")), 1);
  Click(k->Com_hp);
  EXPECT_EQ(PlateState(QStringLiteral("A3")), QStringLiteral("空闲"));
  EXPECT_EQ(PlateState(QStringLiteral("B1")), QStringLiteral("正用"));
}

}  // namespace
