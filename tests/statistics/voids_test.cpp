// The member and walk-in bill lists' voids and the bill lines window with
// the restore of a line's quantity, driven through the real windows.
#include "statistics/frm_dyxfxm.h"
#include "statistics/frm_hyxfmx.h"
#include "statistics/frm_skxfmx.h"
#include "statistics/reprint.h"
#include "statistics_fixture.h"

using namespace testenv;
using namespace statstest;

namespace {

class VoidTest : public ProgramTest {
protected:
  // Member A001 with bill 12 of today, its two lines and its points row, a
  // walk-in line under the same number, and the goods the lines name.
  void SetUp() override {
    ProgramTest::SetUp();
    InsertMember({.kh = "A001", .xm = "王五", .ye = 50.0, .jf = 100.0, .xfqk = 20.0, .xfze = 300.0, .xfcs = 25.5});
    InsertMemberBill({.xfh = 12, .kh = "A001", .blrq = "2026-12-12 10:00:00", .hkje = 30.0, .xjsf = 10.0,
                      .yhksf = 5.0, .yhje = 2.0, .xfqk = 8.0, .jf = 40.0});
    InsertLine({.xfh = "12", .kh = "A001", .xfxm = "机油", .yj = 40.0, .sl = 3.0, .zk = 90.0, .je = 108.0});
    InsertLine({.xfh = "12", .kh = "A001", .xfxm = "洗车卡", .yj = 20.0, .sl = 1.0, .zk = 100.0, .je = 0.0,
                .hc = 1});
    InsertLine({.xfh = "12", .kh = "", .xfxm = "机油", .sl = 5.0});
    InsertPoints("12", "A001", "消费积分", 40);
    InsertGoods("机油", 10, true);
    InsertGoods("洗车卡", 0, false);
    GrantAllRights();
  }

  frm_hyxfmx* OpenMemberBills() { return static_cast<frm_hyxfmx*>(Open(QStringLiteral("frm_hyxfmx"))); }
  frm_skxfmx* OpenWalkInBills() { return static_cast<frm_skxfmx*>(Open(QStringLiteral("frm_skxfmx"))); }

  // Double-clicks a list row; `whileOpen` runs while the bill lines window
  // is shown modal over the list.
  void OpenLines(plat::Grid* list, int row, std::function<void(frm_dyxfxm*)> whileOpen) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_dyxfxm"), [whileOpen](plat::Form* f) { whileOpen(static_cast<frm_dyxfxm*>(f)); }});
    list->DoubleClickCell(row, 1);
    Pump();
  }

  int Lines(const QString& kh) {
    return Count(QStringLiteral("select count(*) as n from tbxmxsmx where xfh = '12' and kh = ?"), {kh});
  }
};

TEST_F(VoidTest, RestoreThenVoidOfAMemberBill) {
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->Rows() - 1, 1);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("12"));
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("30"));
  EXPECT_EQ(g->TextMatrix(1, 10), QString());
  EXPECT_EQ(g->TextMatrix(1, 13), QStringLiteral("40"));

  bool shown = false;
  OpenLines(g, 1, [&](frm_dyxfxm* d) {
    shown = true;
    plat::Grid* lines = d->VSFlexGrid1;
    EXPECT_EQ(d->Caption(), QStringLiteral("此单消费项目"));
    EXPECT_EQ(TitleRow(lines, 12), (QStringList{"商品名称", "单价", "数量", "折扣", "金额", "划次数", "赠品", "销售人1",
                                                "提成", "销售人2", "提成", "消费号"}));
    for (int c : {0, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(lines->ColHidden(c)) << c;
    EXPECT_FALSE(lines->ColHidden(12));
    ASSERT_EQ(lines->Rows() - 1, 2);
    EXPECT_EQ(RowTexts(lines, 1, 1, 5), (QStringList{"机油", "40", "3", "90", "108"}));
    EXPECT_EQ(RowTexts(lines, 2, 1, 5), (QStringList{"洗车卡", "20", "1", "100", "0"}));
    EXPECT_EQ(lines->CellChecked(2, 6), plat::Grid::Checked);
    EXPECT_EQ(lines->TextMatrix(1, 12), QStringLiteral("12"));
    EXPECT_FALSE(d->Command1->isEnabled());
    EXPECT_TRUE(d->Com_dy->isEnabled());
    lines->ClickCell(1, 1);
    Click(d->Command2);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(ReprintBillNo, QStringLiteral("12"));
  EXPECT_EQ(ReprintCardNo, QStringLiteral("A001"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认还原数量吗?")});
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 22.5);
  EXPECT_EQ(plat::Find<frm_dyxfxm>(), nullptr);  // closed
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where xfxm = '机油' and sl = 3")), 1);

  script.boxes.clear();
  g->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗,是否已经还原了数量?")});
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 0);
  const db::Row m = MemberRow(QStringLiteral("A001"));
  EXPECT_EQ(m.num(QStringLiteral("ye")), 80);
  EXPECT_EQ(m.num(QStringLiteral("jf")), 60);
  EXPECT_EQ(m.num(QStringLiteral("xfqk")), 12);
  // The sale added its whole 55 to the total spent, the 8 owing with it.
  EXPECT_EQ(m.num(QStringLiteral("xfze")), 245);
  EXPECT_EQ(m.num(QStringLiteral("xfcs")), 22.5);
  EXPECT_EQ(Lines(QStringLiteral("A001")), 0);
  EXPECT_EQ(Lines(QString()), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjfmx")), 0);
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  EXPECT_EQ(g->Rows() - 1, 0);
}

// A quick fuel bill paid 50 from the card and put a rebate of 3 on it (100
// became 53): its void leaves the card as it was before the sale.
TEST_F(VoidTest, AQuickSaleVoidTakesBackItsRebate) {
  InsertMember({.kh = "Q001", .xm = "赵六", .ye = 53.0, .jf = 0.0, .xfqk = 0.0, .xfze = 150.0, .xfcs = 0.0});
  InsertMemberBill({.xfh = 13, .kh = "Q001", .blrq = "2026-12-12 10:00:00", .hkje = 50.0, .xfcs = "京A12345",
                    .xjsf = 100.0, .jf = 0.0, .zcje = 3.0});
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  int row = 0;
  for (int r = 1; r < g->Rows(); ++r)
    if (g->TextMatrix(r, 1) == QStringLiteral("13")) row = r;
  ASSERT_GT(row, 0);
  g->ClickCell(row, 1);
  Click(w->Com_zfcyw);
  const db::Row m = MemberRow(QStringLiteral("Q001"));
  EXPECT_EQ(m.num(QStringLiteral("ye")), 100);
  EXPECT_EQ(m.num(QStringLiteral("xfze")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf where xfh = 13")), 0);
}

TEST_F(VoidTest, RestoreOfGoodsOutsideStockAndRefusalsKeepTheWindowOpen) {
  auto* w = OpenMemberBills();
  OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
    Click(d->Command2);  // no line chosen
    EXPECT_EQ(lastBox().text, QStringLiteral("请选中要还原的商品信息"));
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    d->VSFlexGrid1->ClickCell(2, 1);
    script.boxAnswers.push_back(plat::MsgResult::No);
    Click(d->Command2);
    EXPECT_TRUE(d->IsLoaded());
    EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 25.5);
    // Goods renamed since the sale: nothing happens, the window stays.
    DbConnection().execute(QStringLiteral("update tbspmc set spmc = '精洗卡' where spmc = '洗车卡'"));
    Click(d->Command2);
    EXPECT_TRUE(d->IsLoaded());
    EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 25.5);
    DbConnection().execute(QStringLiteral("update tbspmc set spmc = '洗车卡' where spmc = '精洗卡'"));
    Click(d->Command2);
  });
  EXPECT_EQ(plat::Find<frm_dyxfxm>(), nullptr);
  EXPECT_EQ(Stock(QStringLiteral("洗车卡")), 0);  // not stock-tracked
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 24.5);
}

TEST_F(VoidTest, ACardNoLongerStoredStillGetsItsStockBack) {
  auto* w = OpenMemberBills();
  DbConnection().execute(QStringLiteral("delete from tbhuiyuan"));
  OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command2);
  });
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  EXPECT_EQ(plat::Find<frm_dyxfxm>(), nullptr);
  // The void without a member still removes the bill with its lines and points.
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 0);
  EXPECT_EQ(Lines(QStringLiteral("A001")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjfmx")), 0);
}

TEST_F(VoidTest, WalkInVoidAndRestoreChangeNoMember) {
  InsertWalkInBill({.xfh = 12, .blrq = "2026-12-12 11:00:00", .xjsf = 50.0});
  auto* members = OpenMemberBills();
  members->VSFlexGrid1->ClickCell(1, 1);  // the member list stands on member bill 12
  auto* w = OpenWalkInBills();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->Rows() - 1, 1);
  EXPECT_EQ(RowTexts(g, 1, 1, 8), (QStringList{"12", "散客", "2026-12-12 11:00:00", "50", "", "", "", "张三"}));

  OpenLines(g, 1, [&](frm_dyxfxm* d) {
    ASSERT_EQ(d->VSFlexGrid1->Rows() - 1, 1);  // only the walk-in line of number 12
    EXPECT_EQ(d->VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("5"));
    EXPECT_FALSE(d->Com_dy->isEnabled());
    EXPECT_TRUE(d->Command1->isEnabled());
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command2);
  });
  EXPECT_EQ(ReprintCardNo, QString());
  EXPECT_EQ(Stock(QStringLiteral("机油")), 15);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 25.5);

  script.boxes.clear();
  g->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗,是否已经还原了数量"));
  EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbskxf")), 0);
  EXPECT_EQ(Lines(QString()), 0);
  EXPECT_EQ(Lines(QStringLiteral("A001")), 2);  // the member bill's lines stay
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 1);
  const db::Row m = MemberRow(QStringLiteral("A001"));
  EXPECT_EQ(m.num(QStringLiteral("ye")), 50);
  EXPECT_EQ(m.num(QStringLiteral("xfcs")), 25.5);
  EXPECT_EQ(Stock(QStringLiteral("机油")), 15);
  EXPECT_EQ(g->Rows() - 1, 0);
}

TEST_F(VoidTest, RefusalsNoAndABillAlreadyGone) {
  InsertMemberBill({.xfh = 13, .kh = "A001", .blrq = "2026-12-12 12:00:00", .hkje = 5.0});
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  g->DoubleClickCell(0, 1);  // the title row hands nothing over
  EXPECT_TRUE(script.modalsShown.empty());
  Click(w->Com_zfcyw);
  EXPECT_EQ(lastBox().text, QStringLiteral("请选中要作废的记录"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);

  g->ClickCell(1, 1);
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(w->Com_zfcyw);
  EXPECT_EQ(g->Rows() - 1, 2);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 2);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 50);

  // Voided elsewhere meanwhile: the row leaves, nothing is written, no message.
  DbConnection().execute(QStringLiteral("delete from tbhyxf where xfh = 12"));
  script.boxes.clear();
  g->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  EXPECT_EQ(script.boxes.size(), 1u);  // the question only
  EXPECT_EQ(g->Rows() - 1, 1);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("13"));
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 50);
  EXPECT_EQ(Lines(QStringLiteral("A001")), 2);

  // Walk-in list: no row chosen is a plain box with the program's title.
  auto* walkIn = OpenWalkInBills();
  Click(walkIn->Com_zfcyw);
  EXPECT_EQ(lastBox().text, QStringLiteral("请选中要作废的记录"));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_EQ(lastBox().buttons, plat::MsgButtons::Ok);
}

TEST_F(VoidTest, AFailingStatementWritesNothingAndKeepsTheRow) {
  DbConnection().execute(QStringLiteral(
      "create trigger frozen before delete on tbjfmx begin select raise(abort, 'frozen'); end"));
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  g->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("frozen")));
  EXPECT_EQ(g->Rows() - 1, 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 1);
  EXPECT_EQ(Lines(QStringLiteral("A001")), 2);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 50);

  // A failing member update leaves the stock as it was.
  DbConnection().execute(QStringLiteral(
      "create trigger frozen2 before update on tbhuiyuan begin select raise(abort, 'frozen2'); end"));
  OpenLines(g, 1, [&](frm_dyxfxm* d) {
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command2);
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("frozen2")));
    EXPECT_TRUE(d->IsLoaded());
    d->Unload();
  });
  EXPECT_EQ(Stock(QStringLiteral("机油")), 10);
}

TEST_F(VoidTest, ACountCardBillTakesBackThePointsOfItsPointsRows) {
  InsertMember({.kh = "C9", .xm = "赵六", .ye = 10.0, .jf = 50.0, .xfqk = 0.0, .xfze = 100.0});
  InsertMemberBill({.xfh = 14, .kh = "C9", .blrq = "2026-12-12 13:00:00", .xfcs = 1.0});
  InsertLine({.xfh = "14", .kh = "C9", .xfxm = "洗车卡", .hc = 1});
  InsertPoints("14", "C9", "划次积分", 3);
  InsertPoints("14", "C9", "划次积分", 2.5);
  InsertPoints("14", "A001", "消费积分", 9);  // another card's row under the number
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->TextMatrix(2, 1), QStringLiteral("14"));
  EXPECT_EQ(g->TextMatrix(2, 13), QString());
  g->ClickCell(2, 1);
  Click(w->Com_zfcyw);
  const db::Row m = MemberRow(QStringLiteral("C9"));
  EXPECT_EQ(m.num(QStringLiteral("jf")), 44.5);
  EXPECT_EQ(m.num(QStringLiteral("ye")), 10);
  EXPECT_EQ(m.num(QStringLiteral("xfze")), 100);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbjfmx where xfh = '14'")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where xfh = '14'")), 0);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("jf")), 100);
}

TEST_F(VoidTest, AVoidAfterAnExportActsOnTheStoredBillOfTheRow) {
  auto* w = OpenMemberBills();
  plat::Grid* g = w->VSFlexGrid1;
  script.dialogAnswers.push_back(QString());  // cancelled: the grid keeps the titles row
  Click(w->Com_dc);
  ASSERT_EQ(g->Rows() - 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("消费号"));
  g->ClickCell(1, 1);  // the titles row: no bill, it only leaves the list
  Click(w->Com_zfcyw);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 1);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 50);
  ASSERT_EQ(g->Rows() - 1, 1);
  g->ClickCell(1, 1);  // the first bill, moved to the end
  Click(w->Com_zfcyw);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 0);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 80);
}

TEST_F(VoidTest, WithoutRightTwoTheVoidButtonsAreDisabled) {
  GrantAllBut(2);
  auto* w = OpenMemberBills();
  EXPECT_FALSE(w->Com_zfcyw->isEnabled());
  EXPECT_TRUE(w->Com_dc->isEnabled());
  auto* walkIn = OpenWalkInBills();
  EXPECT_FALSE(walkIn->Com_zfcyw->isEnabled());
  GrantAllBut(16);
  w->Unload();
  walkIn->Unload();
  Pump();
  w = OpenMemberBills();
  EXPECT_TRUE(w->Com_zfcyw->isEnabled());
  EXPECT_FALSE(w->Com_dc->isEnabled());
  walkIn = OpenWalkInBills();
  EXPECT_FALSE(walkIn->Com_dc->isEnabled());
}

}  // namespace

// A line's quantity goes back to stock once: a second restore of the same
// line, on this opening or a later one, is refused and changes nothing.
TEST_F(VoidTest, ALineIsRestoredOnlyOnce) {
  auto* w = OpenMemberBills();
  auto restoreFirstLine = [&] {
    OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
      d->VSFlexGrid1->ClickCell(1, 1);
      Click(d->Command2);
      if (d->IsLoaded()) {  // refused: the window stays; a second try there too
        Click(d->Command2);
        EXPECT_TRUE(d->IsLoaded());
        d->Unload();
      }
    });
  };
  restoreFirstLine();
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 22.5);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where hybj = 1")), 1);

  for (int opening = 0; opening < 2; ++opening) {
    script.boxes.clear();
    restoreFirstLine();
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认还原数量吗?"), QStringLiteral("该项目已还原过"),
                                       QStringLiteral("确认还原数量吗?"), QStringLiteral("该项目已还原过")}));
    EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
    EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 22.5);
  }

  // The other line of the bill is still restored once.
  OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
    d->VSFlexGrid1->ClickCell(2, 1);
    Click(d->Command2);
  });
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 21.5);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where hybj = 1")), 2);
}

// A file written before lines carried the restore mark gets the column when
// opened; its lines count as not restored, and each is restored once.
TEST_F(VoidTest, AnOlderFileGetsTheRestoreMarkWhenOpened) {
  DbConnection().execute(QStringLiteral("alter table tbxmxsmx drop column hybj"));
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from pragma_table_info('tbxmxsmx') where name = 'hybj'")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where hybj is null")), 3);

  auto* w = OpenMemberBills();
  for (int opening = 0; opening < 2; ++opening)
    OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
      d->VSFlexGrid1->ClickCell(1, 1);
      Click(d->Command2);
      if (d->IsLoaded()) d->Unload();
    });
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("xfcs")), 22.5);
  EXPECT_EQ(lastBox().text, QStringLiteral("该项目已还原过"));
}

// A file written before bills recorded the uses they took and lines whether
// they took their quantity from stock gets both columns, Null, when opened:
// its lines give their quantity back to stock as before, and its bills give
// no uses back (nothing tells whether the card was unlimited at the sale).
TEST_F(VoidTest, AnOlderFilesBillsAndLinesGiveBackWhatTheyGaveBackBefore) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set sycs = 3 where kh = 'A001'"));
  DbConnection().execute(QStringLiteral("update tbhyxf set xfcs = 1 where xfh = 12"));
  DbConnection().execute(QStringLiteral("alter table tbhyxf drop column kccs"));
  DbConnection().execute(QStringLiteral("alter table tbxmxsmx drop column kckc"));
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf where kccs is null")), 1);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbxmxsmx where kckc is null")), 3);

  auto* w = OpenMemberBills();
  OpenLines(w->VSFlexGrid1, 1, [&](frm_dyxfxm* d) {
    d->VSFlexGrid1->ClickCell(1, 1);
    Click(d->Command2);
  });
  EXPECT_EQ(Stock(QStringLiteral("机油")), 13);
  w->VSFlexGrid1->ClickCell(1, 1);
  Click(w->Com_zfcyw);
  EXPECT_EQ(Count(QStringLiteral("select count(*) as n from tbhyxf")), 0);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("sycs")), 3);
  EXPECT_EQ(MemberRow(QStringLiteral("A001")).num(QStringLiteral("ye")), 80);
}
