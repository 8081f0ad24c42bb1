// Sub-cards through their windows: the sub-card list with its range, exact
// filters, reset and openers; the allocation with and without expiry and
// its refusals against the stored balances; the allocation records and the
// undo of one record; both following the member rows, not the card numbers,
// when a number passes to another card, also for the records of an older
// program.
#include <QFile>

#include "accounts/frm_fpje.h"
#include "accounts/frm_fpjl.h"
#include "accounts/card_moves.h"
#include "accounts/frm_zkfpje.h"
#include "accounts/subcards.h"
#include "members/member_records.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "db_snapshot.h"
#include "card_windows.h"
#include "members/card_ties.h"
#include "members/members_fixture.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

const QString kToday = QStringLiteral("2026-12-12 09:00:00");
// What the windows say of a sub-card and of a record an older program left
// that no opening could tie.
const QString kUntiedSubCardText = QStringLiteral("该子卡是旧版程序留下的,无法确定其主卡,不能分配");
const QString kUntiedRecordText = QStringLiteral("该记录是旧版程序留下的,无法确定所属会员卡,不能撤销");

class SubCardsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
    PutMemberRow({{"kh", "M1"}, {"xm", "主卡人"}, {"hyjb", "金卡"}, {"ye", 300.0}, {"blrq", kToday}, {"zk", 100.0}});
    PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "金卡"}, {"ye", 20.0}, {"blrq", kToday}, {"zk", 95.0},
                  {"zkkh", "M1"}, {"jzrq", "2027-06-30"}, {"zkhyid", MainCardRow()}});
  }
  // The member row holding M1: the main card a sub-card issued now is tied to.
  static QVariant MainCardRow() { return Member(QStringLiteral("M1")).value(QStringLiteral("hyid")); }

  frm_zkfpje* OpenList() {
    auto* w = static_cast<frm_zkfpje*>(Open(QStringLiteral("frm_zkfpje")));
    EXPECT_NE(w, nullptr);
    return w;
  }

  // The sub-card numbers listed, in grid order.
  static QStringList Listed(const plat::Grid* g) {
    QStringList l;
    for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, 1);
    return l;
  }

  // Chooses the list row of sub-card `kh` and opens the allocation window
  // on it; `drive` runs while the window is shown.
  void Allocate(frm_zkfpje* list, const QString& kh, std::function<void(frm_fpje*)> drive) {
    const int row = Listed(list->VSFlexGrid1).indexOf(kh) + 1;
    ASSERT_GT(row, 0) << kh.toStdString();
    list->VSFlexGrid1->ClickCell(row, 1);
    script.modalHandlers.push_back({QStringLiteral("frm_fpje"), [drive](plat::Form* f) { drive(static_cast<frm_fpje*>(f)); }});
    Click(list->Com_fpje);
    Pump();
  }
  // Lists again, chooses `kh` and undoes the first record of its record
  // window; a refused undo leaves the record listed, a done one removes it.
  void UndoFirstRecord(frm_zkfpje* list, const QString& kh, bool refused) {
    Click(list->Com_tj);
    script.boxes.clear();
    list->VSFlexGrid1->ClickCell(Listed(list->VSFlexGrid1).indexOf(kh) + 1, 1);
    script.modalHandlers.push_back({QStringLiteral("frm_fpjl"), [refused](plat::Form* form) {
      auto* f = static_cast<frm_fpjl*>(form);
      ASSERT_EQ(f->VSFlexGrid1->Rows(), 2);
      f->VSFlexGrid1->ClickCell(1, 1);
      Click(f->Command1);
      EXPECT_EQ(f->VSFlexGrid1->Rows(), refused ? 2 : 1);
    }});
    Click(list->Com_xfjl);
    Pump();
  }
  void RefusedUndoOfFirstRecord(frm_zkfpje* list, const QString& kh) { UndoFirstRecord(list, kh, true); }
  // Lists again, chooses `kh` and undoes the record of `amount` among the
  // records of its main card; a refused undo leaves it listed, a done one
  // removes it.
  void UndoRecordOf(frm_zkfpje* list, const QString& kh, const QString& amount, bool refused) {
    Click(list->Com_tj);
    script.boxes.clear();
    list->VSFlexGrid1->ClickCell(Listed(list->VSFlexGrid1).indexOf(kh) + 1, 1);
    script.modalHandlers.push_back({QStringLiteral("frm_fpjl"), [amount, refused](plat::Form* form) {
      auto* f = static_cast<frm_fpjl*>(form);
      const int rows = f->VSFlexGrid1->Rows();
      int row = 1;
      while (row < rows && f->VSFlexGrid1->TextMatrix(row, 6) != amount) ++row;
      ASSERT_LT(row, rows) << amount.toStdString();
      f->VSFlexGrid1->ClickCell(row, 1);
      Click(f->Command1);
      EXPECT_EQ(f->VSFlexGrid1->Rows(), refused ? rows : rows - 1);
    }});
    Click(list->Com_xfjl);
    Pump();
  }
  // Allocates `amount` to sub-card `kh` through the allocation window.
  void AllocateAmount(frm_zkfpje* list, const QString& kh, const QString& amount) {
    script.boxes.clear();
    Allocate(list, kh, [amount](frm_fpje* f) {
      Type(f->Text3, amount);
      Click(f->Command1);
      EXPECT_EQ(plat::Find<frm_fpje>(), nullptr);  // closes, allocated or refused
    });
  }
  // 分配金额 of `amount` to sub-card `kh`, which the list refuses before the
  // allocation window opens: the boxes shown.
  QStringList RefusedAtTheList(frm_zkfpje* list, const QString& kh, const QString& amount) {
    script.modalsShown.clear();
    AllocateAmount(list, kh, amount);
    script.modalHandlers.clear();  // the allocation window's, never run
    EXPECT_TRUE(script.modalsShown.empty());
    return boxTexts();
  }
  // The sub-card list over a range that also holds tomorrow's cards.
  frm_zkfpje* OpenWideList() {
    frm_zkfpje* w = OpenList();
    w->DTPicker2->setValue(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    Click(w->Com_tj);
    return w;
  }


  static QString Balance(const QString& kh) { return Member(kh).text(QStringLiteral("ye")); }
  // The allocation posting itself, without its window, at the clock's time.
  // Both cards are looked up as they are now.
  static AllocationResult PostAllocation(const QString& zkkh, const QString& zkh, double amount) {
    Allocation a;
    a.amount = amount;
    a.at = Now();
    return AllocateToSubCard(LookedUp(zkkh), LookedUp(zkh), a);
  }
  // 分配金额 of 100 from main card `zkkh` to sub-card `kh`: refused at the
  // list, before the allocation window opens, saying `said`, and by the
  // posting with `result`, writing nothing either way.
  void ExpectAllocationRefused(frm_zkfpje* list, const QString& zkkh, const QString& kh, const QString& said,
                               AllocationResult result) {
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(RefusedAtTheList(list, kh, QStringLiteral("100")), QStringList{said});
    EXPECT_EQ(PostAllocation(zkkh, kh, 100), result);
    EXPECT_EQ(DatabaseSnapshot(), before);
  }
  void ExpectM1AllocationRefused(frm_zkfpje* list, const QString& kh, const QString& said, AllocationResult result) {
    ExpectAllocationRefused(list, QStringLiteral("M1"), kh, said, result);
  }
  // 撤销 of the one record listed for sub-card `kh`'s main card, a record
  // tied to no card: refused, saying so, writing nothing.
  void ExpectUntiedRecordUndoRefused(frm_zkfpje* list, const QString& kh) {
    const QString before = DatabaseSnapshot();
    RefusedUndoOfFirstRecord(list, kh);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), kUntiedRecordText}));
    EXPECT_EQ(DatabaseSnapshot(), before);
  }
  // The one allocation record on file is tied to no card, and its 撤销 from
  // the sub-card list (the records of sub-card `kh`'s main card) is
  // refused, writing nothing.
  void ExpectTheRecordNobodys(const QString& kh) {
    const db::Row rec = DbConnection().queryOne(QStringLiteral("select zkhyid, hyid from tbfpjl"));
    EXPECT_TRUE(rec.isNull(QStringLiteral("zkhyid")));
    EXPECT_TRUE(rec.isNull(QStringLiteral("hyid")));
    frm_zkfpje* list = OpenList();
    ExpectUntiedRecordUndoRefused(list, kh);
    list->Unload();
    Pump();
  }
};

TEST_F(SubCardsTest, ListCoversTheRangeWithExactFiltersAndClearKeepsTheRows) {
  PutMemberRow({{"kh", "S2"}, {"xm", "昨日子卡"}, {"hyjb", "金卡"}, {"blrq", "2026-12-11 23:59:59"}, {"zkkh", "M1"}});
  PutMemberRow({{"kh", "S3"}, {"xm", "子卡人"}, {"hyjb", "银卡"}, {"blrq", "2026-12-13 00:00:00"}, {"zkkh", "M2"}});
  PutMemberRow({{"kh", "N1"}, {"xm", "普通"}, {"hyjb", "金卡"}, {"blrq", kToday}, {"zkkh", ""}});
  PutMemberRow({{"kh", "N2"}, {"xm", "普通"}, {"hyjb", "金卡"}, {"blrq", kToday}});

  frm_zkfpje* w = OpenList();
  EXPECT_EQ(w->DTPicker1->ValueText(), QStringLiteral("2026-12-12 00:00:00"));
  EXPECT_EQ(w->DTPicker2->ValueText(), QStringLiteral("2026-12-13 00:00:00"));
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(0));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(0, 15), QStringLiteral("主卡卡号"));
  // Both ends of the range count; ordinary cards never show.
  EXPECT_EQ(Listed(w->VSFlexGrid1), (QStringList{"S1", "S3"}));
  const plat::Grid* g = w->VSFlexGrid1;
  const QStringList row1{"S1", "子卡人", "金卡", kToday, "", "", "", "2027-06-30", "95", "20", "", "", "", "", "M1"};
  for (int c = 1; c <= 15; ++c) EXPECT_EQ(g->TextMatrix(1, c), row1[c - 1]) << c;

  struct Case {
    const char* kh;
    const char* xm;
    const char* zkkh;
    QStringList expected;
  };
  const Case cases[] = {
      {"S1", "", "", {"S1"}},        {" S1", "", "", {}},       {"S", "", "", {}},
      {"", "子卡人", "", {"S1", "S3"}}, {"", "子卡", "", {}},      {"", "", "M2", {"S3"}},
      {"", "", "S1", {}},            {"", "子卡人", "M1", {"S1"}}, {"S3", "子卡人", "M1", {}},
  };
  for (const Case& c : cases) {
    w->Tex_zkkh->setText(QString::fromUtf8(c.kh));
    w->Tex_xm->setText(QString::fromUtf8(c.xm));
    w->Text1->setText(QString::fromUtf8(c.zkkh));
    Click(w->Com_tj);
    EXPECT_EQ(Listed(g), c.expected) << c.kh << "|" << c.xm << "|" << c.zkkh;
  }

  // A wider range finds yesterday's sub-card; "清除条件" resets without a query.
  Click(w->Com_qctj);
  EXPECT_EQ(w->Tex_zkkh->Text(), QString());
  EXPECT_EQ(w->Text1->Text(), QString());
  w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
  Click(w->Com_tj);
  EXPECT_EQ(Listed(g), (QStringList{"S1", "S2", "S3"}));
  Click(w->Com_qctj);
  EXPECT_EQ(w->DTPicker1->ValueText(), QStringLiteral("2026-12-12 00:00:00"));
  EXPECT_EQ(Listed(g), (QStringList{"S1", "S2", "S3"}));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
}

TEST_F(SubCardsTest, OpenersNeedARowAndAnExistingMainCard) {
  PutMemberRow({{"kh", "S9"}, {"xm", "孤儿"}, {"hyjb", "金卡"}, {"blrq", kToday}, {"zkkh", "M9"}});
  frm_zkfpje* w = OpenList();
  Click(w->Com_fpje);
  Click(w->Com_xfjl);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要分配的卡号"), QStringLiteral("请选中要查询的主卡号")}));

  script.boxes.clear();
  w->VSFlexGrid1->ClickCell(2, 1);  // S9, whose main card is gone
  Click(w->Com_fpje);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("主卡号不存在")});
  EXPECT_TRUE(script.modalsShown.empty());
  // The records still open for that number.
  Click(w->Com_xfjl);
  ASSERT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_fpjl")});
  EXPECT_EQ(plat::Find<frm_fpjl>()->Text1->Text(), QStringLiteral("M9"));

  // The allocation window gets the main card, which fills its name and balance.
  w->VSFlexGrid1->ClickCell(1, 1);
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) {
    EXPECT_EQ(f->Tex_zkkh->Text(), QStringLiteral("M1"));
    EXPECT_EQ(f->Tex_xm->Text(), QStringLiteral("主卡人"));
    EXPECT_EQ(f->Tex_ye->Text(), QStringLiteral("300"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("S1"));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("子卡人"));
    EXPECT_FALSE(f->SetsExpiry());
    EXPECT_EQ(f->DTPicker1->Date(), QDate(2026, 12, 12));
    EXPECT_FALSE(f->Tex_ye->isEnabled());
  });
  EXPECT_EQ(script.modalsShown, (std::vector<QString>{QStringLiteral("frm_fpjl"), QStringLiteral("frm_fpje")}));
}

// The allocation window fills its main card as the list hands it the number;
// when that read fails (a disk error), it shows no main card, and 确定分配
// takes nothing from the card holding M1, as the window looked up none.
TEST_F(SubCardsTest, AnAllocationWindowThatCouldNotReadItsMainCardTakesFromNone) {
  ReadFaults disk;
  const QString before = DatabaseSnapshot();
  // As 分配金额 on S1's row fills it.
  auto* f = plat::Get<frm_fpje>();
  f->SetListedSubCard(LookedUp(QStringLiteral("S1")));
  disk.fail(true);
  f->Tex_zkkh->setText(QStringLiteral("M1"));
  disk.fail(false);
  f->Text1->setText(QStringLiteral("S1"));
  f->Text2->setText(QStringLiteral("子卡人"));
  f->Show();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("磁盘读写错误"))) << lastBox().text.toStdString();
  EXPECT_EQ(f->Tex_xm->Text(), QString());
  EXPECT_EQ(f->Tex_ye->Text(), QString());

  script.clear();
  Type(f->Text3, QStringLiteral("100"));
  Click(f->Command1);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("主卡号不存在")});
  EXPECT_EQ(plat::Find<frm_fpje>(), nullptr);
  EXPECT_EQ(DatabaseSnapshot(), before);
}

TEST_F(SubCardsTest, AllocationMovesTheAmountWithOrWithoutExpiry) {
  frm_zkfpje* w = OpenList();
  SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 15)); });
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) { Type(f->Text3, QStringLiteral("100")); Click(f->Command1); });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_fpje>(), nullptr);
  EXPECT_EQ(Balance("M1"), QStringLiteral("200"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("120"));
  EXPECT_EQ(Member("S1").text(QStringLiteral("jzrq")), QStringLiteral("2027-06-30"));
  const db::Rows rec = DbConnection().query(QStringLiteral("select * from tbfpjl"));
  ASSERT_EQ(rec.size(), 1u);
  QStringList got;
  for (const char* col : {"zkkh", "zkxm", "zkh", "xm", "blrq", "fpje"}) got << rec[0].text(col);
  EXPECT_EQ(got, (QStringList{"M1", "主卡人", "S1", "子卡人", "2026-12-12 10:30:15", "100"}));

  // With the cover taken away the picker's date becomes the expiry; taking
  // it away and putting it back writes none.
  script.boxes.clear();
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) {
    DoubleClick(f->Text4);
    EXPECT_TRUE(f->SetsExpiry());
    f->DTPicker1->setValue(QDate(2027, 12, 31));
    Type(f->Text3, QStringLiteral("0.335"));
    Click(f->Command1);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  EXPECT_EQ(Member("S1").text(QStringLiteral("jzrq")), QStringLiteral("2027-12-31"));
  // 0.335 is rounded once: 0.34 leaves the main card and reaches the sub-card.
  EXPECT_EQ(Balance("M1"), QStringLiteral("199.66"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("120.34"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl where fpje = 0.34")), 1);
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) {
    DoubleClick(f->Text4);
    f->DTPicker1->DoubleClick();
    EXPECT_FALSE(f->SetsExpiry());
    f->DTPicker1->setValue(QDate(2028, 1, 1));
    Click(f->Command1);  // an empty amount moves nothing, and is recorded
  });
  EXPECT_EQ(Member("S1").text(QStringLiteral("jzrq")), QStringLiteral("2027-12-31"));
  EXPECT_EQ(Balance("M1"), QStringLiteral("199.66"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl where fpje = 0")), 1);

  // The whole balance may go.
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) { Type(f->Text3, QStringLiteral("199.66")); Click(f->Command1); });
  EXPECT_EQ(Balance("M1"), QStringLiteral("0"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("320"));
}

TEST_F(SubCardsTest, AllocationRefusesAgainstTheStoredBalancesAndMissingCards) {
  frm_zkfpje* w = OpenList();
  const QVariant listedS1 = Member(QStringLiteral("S1")).value(QStringLiteral("hyid"));
  const auto refused = [&](const std::function<void()>& change, const QString& amount, const QString& message,
                           bool stays) {
    script.boxes.clear();
    Allocate(w, QStringLiteral("S1"), [&](frm_fpje* f) {
      Type(f->Text3, amount);
      change();  // after the window showed the balance
      Click(f->Command1);
      EXPECT_EQ(plat::Find<frm_fpje>() != nullptr, stays) << message.toStdString();
    });
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 0);
  };
  auto setMain = [](const QVariant& ye) {
    return [ye] { DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = 'M1'"), {ye}); };
  };
  refused(setMain(50.0), QStringLiteral("100"), QStringLiteral("分配金额不能大于主卡余额"), true);
  EXPECT_EQ(Balance("S1"), QStringLiteral("20"));
  refused(setMain(300.0), QStringLiteral("300.01"), QStringLiteral("分配金额不能大于主卡余额"), true);
  refused(setMain(0.0), QStringLiteral("1"), QStringLiteral("余额不足,不能分配,请先充值"), true);
  refused(setMain(QVariant()), QStringLiteral("0"), QStringLiteral("余额不足,不能分配,请先充值"), true);
  refused(setMain(-5.0), QStringLiteral("0"), QStringLiteral("余额不足,不能分配,请先充值"), true);
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 300 where kh = 'M1'"));
  // The sub-card the window showed is gone: whatever the amount, the window
  // says so and closes.
  for (const char* amount : {"300.5", "10"}) {
    refused([] { DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh = 'S1'")); },
            QString::fromLatin1(amount), QStringLiteral("此卡号已不是查询到的会员,请重新查询"), false);
    // The listed member row is put back between the refusals.
    PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "金卡"}, {"ye", 20.0}, {"blrq", kToday}, {"zkkh", "M1"},
                  {"zkhyid", MainCardRow()}, {"hyid", listedS1}});
  }
  DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh = 'S1'"));
  EXPECT_EQ(Balance("M1"), QStringLiteral("300"));

  // Text and negative amounts are refused as they are entered; the box keeps
  // the amount it held.
  script.boxes.clear();
  PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "金卡"}, {"blrq", kToday}, {"zkkh", "M1"}, {"zkhyid", MainCardRow()},
                {"hyid", listedS1}});
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) {
    Type(f->Text3, QStringLiteral("12a"));
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("12"));
    Paste(f->Text3, QStringLiteral("-1"));
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("12"));
  });
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("输入不合法")}));
}

TEST_F(SubCardsTest, UndoGivesOneRecordBackAndKeepsTheExpiry) {
  PutMemberRow({{"kh", "S2"}, {"xm", "二号"}, {"hyjb", "金卡"}, {"ye", 5.0}, {"blrq", kToday}, {"zkkh", "M1"}});
  auto put = [](const char* zkh, double amount) {
    DbConnection().execute(QStringLiteral("insert into tbfpjl (zkkh, zkxm, zkh, xm, blrq, fpje, zkhyid, hyid) values "
                                          "('M1', '主卡人', ?, '子', '2026-12-12 09:30:00', ?, ?, ?)"),
                           {QString::fromUtf8(zkh), amount, Member(QStringLiteral("M1")).value(QStringLiteral("hyid")),
                            Member(QString::fromUtf8(zkh)).value(QStringLiteral("hyid"))});
  };
  put("S1", 100);  // two records of one sub-card in the same second
  put("S1", 30);
  put("S2", 7);
  DbConnection().execute(QStringLiteral("insert into tbfpjl (zkkh, zkh, fpje) values ('M2', 'S1', 1)"));

  frm_zkfpje* w = OpenList();
  w->VSFlexGrid1->ClickCell(1, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_fpjl"), [this](plat::Form* form) {
    auto* f = static_cast<frm_fpjl*>(form);
    plat::Grid* g = f->VSFlexGrid1;
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("M1"));
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_TRUE(g->ColHidden(0));
    QStringList row1;
    for (int c = 1; c <= 7; ++c) row1 << g->TextMatrix(1, c);
    EXPECT_EQ(row1, (QStringList{"M1", "主卡人", "S1", "子", "2026-12-12 09:30:00", "100", "2027-06-30"}));
    EXPECT_EQ(g->TextMatrix(3, 7), QString());  // S2 never expires

    Click(f->Command1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要撤销的记录")});
    g->ClickCell(2, 1);
    script.boxAnswers = {plat::MsgResult::No};
    Click(f->Command1);
    EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 4);

    // The 30 record goes; the 100 record of the same second stays.
    script.boxes.clear();
    g->ClickCell(2, 1);
    Click(f->Command1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("100"));
    EXPECT_EQ(Count(QStringLiteral("tbfpjl where zkh = 'S1'")), 2);
    EXPECT_EQ(Count(QStringLiteral("tbfpjl where fpje = 30")), 0);
    EXPECT_EQ(Balance("M1"), QStringLiteral("330"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("-10"));  // the undo may leave it negative
    EXPECT_EQ(Member("S1").text(QStringLiteral("jzrq")), QStringLiteral("2027-06-30"));

    // A record undone elsewhere stays listed.
    DbConnection().execute(QStringLiteral("delete from tbfpjl where zkh = 'S2'"));
    script.boxes.clear();
    g->ClickCell(2, 1);
    Click(f->Command1);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("此记录已经撤销")}));
    EXPECT_EQ(g->Rows(), 3);

    // A sub-card that is gone keeps its record.
    DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'TCS1' where kh = 'S1'"));
    script.boxes.clear();
    g->ClickCell(1, 1);
    Click(f->Command1);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("子卡号不存在")}));
    EXPECT_EQ(Count(QStringLiteral("tbfpjl where fpje = 100")), 1);
    EXPECT_EQ(Balance("M1"), QStringLiteral("330"));
  }});
  Click(w->Com_xfjl);
  Pump();
  EXPECT_EQ(script.modalsShown, std::vector<QString>{QStringLiteral("frm_fpjl")});
}

TEST_F(SubCardsTest, ExportWritesTheListAndNeedsTheExportRight) {
  frm_zkfpje* w = OpenList();
  EXPECT_TRUE(w->Com_dc->isEnabled());
  const QString path = folder() + QStringLiteral("/subcards.xls");
  script.dialogAnswers = {path};
  Click(w->Com_dc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("导出成功")});
  EXPECT_TRUE(QFile::exists(path));
  for (int c : {1, 4, 5, 7, 8, 15}) EXPECT_EQ(w->VSFlexGrid1->ColDataType(c), plat::Grid::ColumnType::Text) << c;
  EXPECT_EQ(w->VSFlexGrid1->ColDataType(10), plat::Grid::ColumnType::General);
  w->Unload();
  Pump();
  std::vector<bool> granted(50, true);
  granted[rights::ExportExcel] = false;
  OperatorRights = ComposeRightsList(granted).split(QLatin1Char(','));
  w = OpenList();
  EXPECT_FALSE(w->Com_dc->isEnabled());
}

// One amount, rounded to the cent once, leaves the main card, reaches the
// sub-card, is recorded and comes back at the undo: the sum never changes.
TEST_F(SubCardsTest, OneRoundedAmountMovesAndComesBack) {
  frm_zkfpje* w = OpenList();
  Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) { Type(f->Text3, QStringLiteral("10.125")); Click(f->Command1); });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  EXPECT_EQ(Balance("M1"), QStringLiteral("289.87"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("30.13"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select fpje from tbfpjl")).text(QStringLiteral("fpje")),
            QStringLiteral("10.13"));

  w->VSFlexGrid1->ClickCell(1, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_fpjl"), [](plat::Form* form) {
    auto* f = static_cast<frm_fpjl*>(form);
    f->VSFlexGrid1->ClickCell(1, 1);
    Click(f->Command1);
  }});
  Click(w->Com_xfjl);
  Pump();
  EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("20"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 0);
}

// A card whose main card is itself (as an older file may hold) is refused
// by the allocation and by the undo, and nothing changes.
TEST_F(SubCardsTest, ACardThatIsItsOwnMainCardIsRefused) {
  PutMemberRow({{"kh", "S0"}, {"xm", "自己"}, {"hyjb", "金卡"}, {"ye", 550.0}, {"blrq", kToday}, {"zkkh", "S0"}});
  frm_zkfpje* w = OpenList();
  Allocate(w, QStringLiteral("S0"), [](frm_fpje* f) { Type(f->Text3, QStringLiteral("100")); Click(f->Command1); });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("子卡的主卡卡号是其本身,不能分配")});
  EXPECT_EQ(Balance("S0"), QStringLiteral("550"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 0);

  // The posting itself refuses it too.
  EXPECT_EQ(PostAllocation(QStringLiteral("S0"), QStringLiteral("S0"), 100), AllocationResult::OwnMainCard);
  EXPECT_EQ(Balance("S0"), QStringLiteral("550"));

  // A record of such an allocation is not undone either.
  DbConnection().execute(QStringLiteral("insert into tbfpjl (zkkh, zkxm, zkh, xm, blrq, fpje) values "
                                        "('S0', '自己', 'S0', '自己', '2026-12-12 09:30:00', 100)"));
  script.boxes.clear();
  const int row = Listed(w->VSFlexGrid1).indexOf(QStringLiteral("S0")) + 1;
  w->VSFlexGrid1->ClickCell(row, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_fpjl"), [](plat::Form* form) {
    auto* f = static_cast<frm_fpjl*>(form);
    f->VSFlexGrid1->ClickCell(1, 1);
    Click(f->Command1);
    EXPECT_EQ(f->VSFlexGrid1->Rows(), 2);
  }});
  Click(w->Com_xfjl);
  Pump();
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("子卡的主卡卡号是其本身,不能撤销")}));
  EXPECT_EQ(Balance("S0"), QStringLiteral("550"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 1);
}

// 张三's M1 gave 100 to S1. 添加会员 was opened at 10:00 and 退卡 (or 补卡) on
// M1 at 10:01; the allocation was made at 10:02, the return (or the
// replacement) finished at 10:03 and 添加会员 saved as 李四 with card M1 at
// 10:04. Every stamp is earlier than the record, yet the M1 of 10:05 is
// 李四's: the undo is refused and changes nothing.
TEST_F(SubCardsTest, AnUndoPaysNoCardIssuedTheNumberFromAWindowOpenedBeforeTheRecord) {
  struct Departure {
    const char* how;
    std::function<plat::Form*()> open;
    std::function<void(plat::Form*)> finish;
    const char* nowHeldAs;  // 张三's card after it
  };
  const Departure departures[] = {
      {"退卡", [] { return OpenReturnWindow(QStringLiteral("M1")); },
       [](plat::Form* f) { FinishReturn(static_cast<frm_tk*>(f)); }, "TCM1"},
      {"补卡", [] { return OpenReplacementWindow(QStringLiteral("M1"), QStringLiteral("M7"), QStringLiteral("5")); },
       [](plat::Form* f) { FinishReplacement(static_cast<frm_bk*>(f)); }, "M7"},
  };
  for (const Departure& d : departures) {
    SCOPED_TRACE(d.how);
    auto& c = DbConnection();
    for (const char* t : {"tbhuiyuan", "tbfpjl", "tbtkmx", "tbbkmx", "tbbkjl", "tbjfmx"})
      c.execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    PutMemberRow({{"kh", "M1"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"ye", 300.0}, {"blrq", kToday}, {"mm", ""}});
    PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "金卡"}, {"ye", 20.0}, {"blrq", kToday}, {"zkkh", "M1"},
                  {"zkhyid", MainCardRow()}});

    ClockAt(10, 0);
    frm_tjhy* issue = OpenIssueWindow();
    ClockAt(10, 1);
    plat::Form* departure = d.open();
    ClockAt(10, 2);
    frm_zkfpje* list = OpenList();
    AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("100"));
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
    ClockAt(10, 3);
    d.finish(departure);
    ClockAt(10, 4);
    SaveIssue(issue, {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("10")});
    ASSERT_EQ(Member(QStringLiteral("M1")).text(QStringLiteral("xm")), QStringLiteral("李四"));

    ClockAt(10, 5);
    const QString before = DatabaseSnapshot();
    RefusedUndoOfFirstRecord(list, QStringLiteral("S1"));
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("主卡已不是分配时的卡,不能撤销")}));
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(Balance("M1"), QStringLiteral("10"));
    EXPECT_EQ(Balance(QString::fromLatin1(d.nowHeldAs)), QStringLiteral("200"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("120"));
    list->Unload();
    Pump();
  }
}

// A card issued with 办理日期 set to a later day (picked, or the clock of the
// PC ahead) gave or took an allocation after its issue all the same: the
// undo gives the amount back.
TEST_F(SubCardsTest, AnUndoGoesThroughForACardIssuedWithALaterDate) {
  struct Case {
    const char* story;
    std::optional<QDateTime> mainDate, subDate;  // 办理日期 picked
    int mainClockDay;                             // the PC's date when 添加会员 opened for the main card
  };
  const QDateTime tomorrow(QDate(2026, 12, 13), QTime(9, 0));
  const Case cases[] = {
      {"main card dated a day later", tomorrow, std::nullopt, 12},
      {"sub-card dated a day later", std::nullopt, tomorrow, 12},
      {"main card issued on a PC whose clock was a day ahead", std::nullopt, std::nullopt, 13},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.story);
    auto& c = DbConnection();
    for (const char* t : {"tbhuiyuan", "tbfpjl", "tbbkjl", "tbjfmx"})
      c.execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    ClockAt(9, 0, k.mainClockDay);
    SaveIssue(OpenIssueWindow(),
              {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M5"), .cz = QStringLiteral("300"), .blrq = k.mainDate});
    ClockAt(9, 10);
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S5"), .cz = QStringLiteral("20"),
                                  .zkkh = QStringLiteral("M5"), .blrq = k.subDate});
    ClockAt(10, 30);
    frm_zkfpje* list = OpenWideList();
    AllocateAmount(list, QStringLiteral("S5"), QStringLiteral("100"));
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
    ASSERT_EQ(Balance("M5"), QStringLiteral("200"));

    ClockAt(10, 40);
    UndoFirstRecord(list, QStringLiteral("S5"), false);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
    EXPECT_EQ(Balance("M5"), QStringLiteral("300"));
    EXPECT_EQ(Balance("S5"), QStringLiteral("20"));
    EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 0);
    list->Unload();
    Pump();
  }
}

// 张三's M2 has the sub-card S3. M2 was returned (or replaced, or deleted)
// and the number issued to 李四 with 300; S3 still names "M2" as its main
// card. An allocation to S3 would take 李四's money: it is refused, writing
// nothing.
TEST_F(SubCardsTest, AnAllocationTakesNothingFromALaterHolderOfTheMainNumber) {
  for (const Departure& d : DeparturesFrom(QStringLiteral("M2"), QStringLiteral("M8"), QStringLiteral("5"))) {
    SCOPED_TRACE(d.how);
    auto& c = DbConnection();
    for (const char* t : {"tbhuiyuan", "tbfpjl", "tbtkmx", "tbbkmx", "tbbkjl", "tbjfmx"})
      c.execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("50")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S3"), .cz = QStringLiteral("20"),
                                  .zkkh = QStringLiteral("M2")});
    // While 张三 holds M2 the allocation goes through.
    frm_zkfpje* list = OpenList();
    AllocateAmount(list, QStringLiteral("S3"), QStringLiteral("10"));
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});

    d.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("300")});
    Click(list->Com_tj);
    const QString before = DatabaseSnapshot();
    // 分配金额 refuses before the allocation window shows 李四's card as
    // S3's main card.
    script.boxes.clear();
    script.modalsShown.clear();
    list->VSFlexGrid1->ClickCell(Listed(list->VSFlexGrid1).indexOf(QStringLiteral("S3")) + 1, 1);
    Click(list->Com_fpje);
    Pump();
    EXPECT_TRUE(script.modalsShown.empty());
    EXPECT_EQ(plat::Find<frm_fpje>(), nullptr);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("主卡已不是该子卡的主卡,不能分配")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    // The posting itself refuses it too.
    EXPECT_EQ(PostAllocation(QStringLiteral("M2"), QStringLiteral("S3"), 100), AllocationResult::NotItsMainCard);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(Balance("M2"), QStringLiteral("300"));
    EXPECT_EQ(Balance("S3"), QStringLiteral("30"));
    list->Unload();
    Pump();
  }
}

// 张三's M1 gave 100 to S1; S1 was returned and a new S1 issued. The undo
// takes nothing from the new S1 and changes nothing.
TEST_F(SubCardsTest, AnUndoTakesNothingFromALaterHolderOfTheSubCardNumber) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set mm = '' where kh = 'S1'"));
  frm_zkfpje* w = OpenList();
  ClockAt(10, 30);
  AllocateAmount(w, QStringLiteral("S1"), QStringLiteral("100"));
  ASSERT_EQ(Balance("S1"), QStringLiteral("120"));
  FinishReturn(OpenReturnWindow(QStringLiteral("S1")));
  SaveIssue(OpenIssueWindow(),
            {.xm = QStringLiteral("王五"), .kh = QStringLiteral("S1"), .cz = QStringLiteral("5"), .zkkh = QStringLiteral("M1")});

  const QString before = DatabaseSnapshot();
  RefusedUndoOfFirstRecord(w, QStringLiteral("S1"));
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("子卡已不是分配时的卡,不能撤销")}));
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(Balance("M1"), QStringLiteral("200"));
  EXPECT_EQ(Balance("TCS1"), QStringLiteral("120"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("5"));
}

// The allocation records and sub-cards an older program left carry no
// member rows. The opening that first gives member rows identities ties
// them, once, where the file proves it: a sub-card to the card holding its
// main number when that card was entered before it (row order) and no
// replacement moved a card onto that number; a record to its sub-card when
// that card was issued on its number and no replacement or return shows
// another card there, and to the main card that ties to the sub-card so.
// A number that left an earlier card before its holder was entered does
// not stop a sub-card's tie; an issue date (办理日期) proves nothing, as
// the operator may pick it. What stays untied moves no money, and the
// windows say why.

// An older program's file holding only `rows` among its cards and their
// allocations, returns and replacements.
QStringList OlderCards(const QStringList& rows) {
  return QStringList{QStringLiteral("delete from tbhuiyuan"), QStringLiteral("delete from tbfpjl"),
                     QStringLiteral("delete from tbtkmx"), QStringLiteral("delete from tbbkmx")} +
         rows;
}

QStringList OlderStation() {
  return OlderCards({QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, ye, blrq, zkkh, mm) values "
                                    "('M1', '主卡人', '金卡', 200, '2026-12-12 09:00:00', '', ''), "
                                    "('S1', '子卡人', '金卡', 120, '2026-12-12 09:00:00', 'M1', '')"),
                     QStringLiteral("insert into tbfpjl (zkkh, zkxm, zkh, xm, blrq, fpje) values "
                                    "('M1', '主卡人', 'S1', '子卡人', '2026-12-12 09:30:00', 100)")});
}

TEST_F(SubCardsTest, RowsOfAnOlderProgramAreTiedToTheCardsEnteredBeforeThem) {
  const QString returnedM1 = QStringLiteral(
      "insert into tbtkmx (kh, xm, blrq) values ('TCM1', '旧主', '2026-01-01 09:00:00')");
  const QString replacedM1 = QStringLiteral(
      "insert into tbbkmx (xkh, kh, blrq) values ('M9', 'M1', '2026-01-01 09:00:00')");
  const QString returnedS1 = QStringLiteral(
      "insert into tbtkmx (kh, xm, blrq) values ('TCS1', '旧子', '2026-01-01 09:00:00')");
  // A card moved onto M1 at 10:00, after S1's issue and the record.
  const QString ontoM1Later = QStringLiteral(
      "insert into tbbkmx (xkh, kh, blrq) values ('M1', 'X1', '2026-12-12 10:00:00')");
  const QString undone = QStringLiteral("确认删除吗?");
  struct Case {
    const char* story;
    QStringList olderRows;  // beside the station's
    bool undo;              // else an allocation of 100
    QStringList boxes;
    const char* m1;  // balances after
    const char* s1;
  };
  const Case cases[] = {
      {"allocation, M1 never left a card", {}, false, {QStringLiteral("分配成功")}, "100", "220"},
      {"allocation, M1 returned by an earlier holder", {returnedM1}, false, {QStringLiteral("分配成功")}, "100", "220"},
      {"allocation, M1 replaced by an earlier holder", {replacedM1}, false, {QStringLiteral("分配成功")}, "100", "220"},
      {"allocation, S1 entered before M1",
       {QStringLiteral("update tbhuiyuan set rowid = 10 where kh = 'M1'")}, false, {kUntiedSubCardText}, "200", "120"},
      {"allocation, a card moved onto M1 after S1's issue", {ontoM1Later}, false, {kUntiedSubCardText}, "200", "120"},
      {"undo, neither number left a card", {}, true, {undone}, "300", "20"},
      {"undo, M1 replaced by an earlier holder", {replacedM1}, true, {undone}, "300", "20"},
      {"undo, M1 returned by an earlier holder", {returnedM1}, true, {undone}, "300", "20"},
      // The record may have been the earlier holder's.
      {"undo, S1 returned by an earlier holder", {returnedS1}, true, {undone, kUntiedRecordText}, "200", "120"},
      {"undo, M1's issue date after the record's time",
       {QStringLiteral("update tbhuiyuan set blrq = '2026-12-12 09:30:01' where kh = 'M1'")}, true, {undone}, "300",
       "20"},
      {"undo, S1's issue date after the record's time",
       {QStringLiteral("update tbhuiyuan set blrq = '2026-12-12 09:45:00' where kh = 'S1'")}, true, {undone}, "300",
       "20"},
      {"undo, S1 entered before M1",
       {QStringLiteral("update tbhuiyuan set rowid = 10 where kh = 'M1'")}, true, {undone, kUntiedRecordText}, "200",
       "120"},
      {"undo, a card moved onto M1 after the record", {ontoM1Later}, true, {undone, kUntiedRecordText}, "200", "120"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.story);
    script.modalHandlers.clear();
    ReopenAsOlderFile(OlderStation() + k.olderRows);
    // Every member got an identity when the file was opened.
    EXPECT_EQ(Count(QStringLiteral("tbhuiyuan where hyid is null")), 0);
    const bool refused = k.boxes.back() != undone && k.boxes.back() != QStringLiteral("分配成功");
    frm_zkfpje* list = OpenList();
    const QString before = DatabaseSnapshot();
    if (k.undo)
      UndoFirstRecord(list, QStringLiteral("S1"), refused);
    else
      AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("100"));
    EXPECT_EQ(boxTexts(), k.boxes);
    EXPECT_EQ(Balance("M1"), QString::fromLatin1(k.m1));
    EXPECT_EQ(Balance("S1"), QString::fromLatin1(k.s1));
    if (refused) EXPECT_EQ(DatabaseSnapshot(), before);
    list->Unload();
    Pump();
  }
}

// 甲 returned M1 long ago, M1 went to 李四 and S1 was issued afterwards as
// 李四's sub-card, all by an older program: S1 is 李四's, and takes what
// 李四 gives it.
TEST_F(SubCardsTest, AnOlderSubCardOfANumberThatLeftAnEarlierCardTakesItsAllocation) {
  ReopenAsOlderFile(
      {QStringLiteral("delete from tbhuiyuan"), QStringLiteral("delete from tbtkmx"),
       QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, ye, blrq, zkkh) values "
                      "('TCM1', '甲', '金卡', 0, '2025-01-01 09:00:00', ''), "
                      "('M1', '李四', '金卡', 300, '2026-06-01 09:00:00', ''), "
                      "('S1', '子卡人', '金卡', 0, '2026-12-12 09:00:00', 'M1')"),
       QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCM1', '甲', '2026-01-01 09:00:00')")});
  frm_zkfpje* list = OpenList();
  for (const char* amount : {"100", "50"}) AllocateAmount(list, QStringLiteral("S1"), QString::fromLatin1(amount));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  EXPECT_EQ(Balance("M1"), QStringLiteral("150"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("150"));
  EXPECT_EQ(Balance("TCM1"), QStringLiteral("0"));
  EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 2);
}

}  // namespace

namespace {

// How the number M1 came to another card after 张三's M1 gave 100 to S1 at
// 10:30:00. The times the postings carry are those the windows stamp: a
// card issue carries the time its window was opened (or a date typed with
// the right to), a return or replacement the time its window was opened.
struct NumberChange {
  const char* story;
  std::function<void()> run;
};

QDateTime At(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 12), QTime(h, m, s)); }

void IssueTo(const char* xm, const char* kh, const QDateTime& blrq) {
  Issue({.xm = QString::fromUtf8(xm), .kh = QString::fromUtf8(kh), .blrq = blrq, .cz = 10});
}

void ReturnAt(const char* kh, const QDateTime& blrq) {
  CardReturn r;
  r.blrq = blrq;
  ASSERT_EQ(ReturnCard(LookedUp(QString::fromUtf8(kh)), r), ReturnResult::Returned);
}

void ReplaceAt(const char* kh, const char* xkh, const QDateTime& blrq) {
  CardReplacement r;
  r.xkh = QString::fromUtf8(xkh);
  r.blrq = blrq;
  ASSERT_EQ(ReplaceCard(LookedUp(QString::fromUtf8(kh)), r), ReplaceResult::Replaced);
}

}  // namespace

// Whichever way and however soon the number M1 went to another card, the
// undo gives nothing to that card and changes nothing.
TEST_F(SubCardsTest, AnUndoPaysNoLaterHolderOfTheNumber) {
  const std::vector<NumberChange> changes = {
      {"returned and issued to 李四 within the same second",
       [] {
         ReturnAt("M1", At(10, 30));
         IssueTo("李四", "M1", At(10, 30));
       }},
      {"returned, then issued to 李四 from a window opened before the allocation",
       [] {
         ReturnAt("M1", At(10, 40));
         IssueTo("李四", "M1", At(10, 20));
       }},
      {"returned, then given to 王五's older card by a replacement",
       [] {
         ReturnAt("M1", At(10, 40));
         ReplaceAt("W1", "M1", At(10, 50));
       }},
      {"replaced by M9, then given to 王五's older card by a replacement",
       [] {
         ReplaceAt("M1", "M9", At(10, 40));
         ReplaceAt("W1", "M1", At(10, 50));
       }},
      {"deleted, then given to 王五's older card by a replacement",
       [] {
         ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M1"))), DeleteResult::Deleted);
         ReplaceAt("W1", "M1", At(10, 50));
       }},
  };
  for (const NumberChange& change : changes) {
    SCOPED_TRACE(change.story);
    DbConnection().execute(QStringLiteral("delete from tbhuiyuan"));
    for (const char* t : {"tbfpjl", "tbtkmx", "tbbkmx", "tbbkjl", "tbjfmx"})
      DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    PutMemberRow({{"kh", "M1"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"ye", 300.0}, {"blrq", kToday}});
    PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "金卡"}, {"ye", 20.0}, {"blrq", kToday}, {"zkkh", "M1"},
                  {"zkhyid", MainCardRow()}});
    PutMemberRow({{"kh", "W1"}, {"xm", "王五"}, {"hyjb", "金卡"}, {"ye", 5.0}, {"blrq", "2026-01-05 09:00:00"}});
    SetClock([] { return At(10, 30); });
    frm_zkfpje* w = OpenList();
    Allocate(w, QStringLiteral("S1"), [](frm_fpje* f) { Type(f->Text3, QStringLiteral("100")); Click(f->Command1); });
    ASSERT_EQ(Balance("S1"), QStringLiteral("120"));
    change.run();
    const QString holder = Balance("M1");

    RefusedUndoOfFirstRecord(w, QStringLiteral("S1"));
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("主卡已不是分配时的卡,不能撤销")}));
    EXPECT_EQ(Balance("M1"), holder);
    EXPECT_EQ(Balance("S1"), QStringLiteral("120"));
    EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 1);
    w->Unload();
    Pump();
  }
}

// The numbers M1 and S1 left other cards before; S1 was tied to the card
// holding M1 when it was issued. The allocation and its undo follow those
// two rows: the undo goes ahead.
TEST_F(SubCardsTest, AnEarlierChangeOfTheNumberDoesNotStopTheUndo) {
  DbConnection().execute(
      QStringLiteral("update tbhuiyuan set zkhyid = (select hyid from tbhuiyuan where kh = 'M1') where kh = 'S1'"));
  DbConnection().execute(QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCM1', '旧', '2026-01-01 09:00:00')"));
  DbConnection().execute(QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('M1', 'X1', '2026-02-01 09:00:00'), "
                                        "('Y1', 'S1', '2026-03-01 09:00:00')"));
  SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)); });
  Allocation a;
  a.amount = 100;
  a.at = Now();
  ASSERT_EQ(AllocateToSubCard(LookedUp(QStringLiteral("M1")), LookedUp(QStringLiteral("S1")), a),
            AllocationResult::Allocated);
  const db::Row rec = AllocationRecords(QStringLiteral("M1")).back();
  AllocationUndo u;
  u.id = qint64(rec.num(QStringLiteral("jrowid")));
  u.zkh = QStringLiteral("S1");
  u.blrq = rec.text(QStringLiteral("blrq"));
  u.fpje = rec.text(QStringLiteral("fpje"));
  EXPECT_EQ(UndoAllocation(u), UndoResult::Undone);
  EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("20"));
}

// An older program's M1 gave 100 to its sub-card S1; the file was opened
// (and the rows tied), then a number passed on to a card issued since. The
// older record and sub-card stay with the cards they were tied to: the new
// card neither gives nor takes their amounts, and nothing changes.
TEST_F(SubCardsTest, ACardIssuedSinceNeverTakesTheOlderRowsCard) {
  const auto issue = [](const char* xm, const char* kh, double cz, const char* zkkh) {
    Issue({.xm = QString::fromUtf8(xm), .kh = QString::fromUtf8(kh), .blrq = At(11, 0), .cz = cz,
           .zkkh = QString::fromUtf8(zkkh)});
  };
  const auto deleted = [](const char* kh) {
    ASSERT_EQ(DeleteMemberCard(LookedUp(QString::fromLatin1(kh))), DeleteResult::Deleted);
  };
  const NumberChange m1ToLisi[] = {
      {"M1 deleted", [&] { deleted("M1"); }},
      {"M1 returned and TCM1 deleted", [&] {
         ReturnAt("M1", At(10, 40));
         deleted("TCM1");
       }},
      {"M1 replaced to M9 and M9 deleted", [&] {
         ReplaceAt("M1", "M9", At(10, 40));
         deleted("M9");
       }},
  };
  const QString undone = QStringLiteral("确认删除吗?");
  struct Case {
    std::string story;
    std::function<void()> change;
    bool undo;  // else an allocation of 100
    QStringList boxes;
    const char* m1;  // balances after
    const char* s1;
  };
  std::vector<Case> cases;
  for (const NumberChange& c : m1ToLisi) {
    const auto change = [&c, &issue] {
      c.run();
      issue("李四", "M1", 300, "");
    };
    cases.push_back({std::string(c.story) + ", M1 issued to 李四, undo", change, true,
                     {undone, QStringLiteral("主卡已不是分配时的卡,不能撤销")}, "300", "120"});
    cases.push_back({std::string(c.story) + ", M1 issued to 李四, allocation", change, false,
                     {QStringLiteral("主卡已不是该子卡的主卡,不能分配")}, "300", "120"});
  }
  cases.push_back({"S1 deleted and issued to 王五 as M1's sub-card, undo",
                   [&] {
                     deleted("S1");
                     issue("王五", "S1", 0, "M1");
                   },
                   true, {undone, QStringLiteral("子卡已不是分配时的卡,不能撤销")}, "200", "0"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.story);
    script.modalHandlers.clear();
    ReopenAsOlderFile(OlderStation());
    k.change();
    frm_zkfpje* list = OpenList();
    const QString before = DatabaseSnapshot();
    if (k.undo)
      RefusedUndoOfFirstRecord(list, QStringLiteral("S1"));
    else
      AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("100"));
    EXPECT_EQ(boxTexts(), k.boxes);
    EXPECT_EQ(Balance("M1"), QString::fromLatin1(k.m1));
    EXPECT_EQ(Balance("S1"), QString::fromLatin1(k.s1));
    EXPECT_EQ(DatabaseSnapshot(), before);
    list->Unload();
    Pump();
  }
}

// The opening ties an older file's rows once: a later opening ties no row
// left untied, whatever the numbers hold by then, and keeps the highest
// older identity; a card issued since is no older program's row.
TEST_F(SubCardsTest, TheOlderRowsAreTiedByTheFirstOpeningOnly) {
  // S1 entered before M1: it stays untied, and so does the record (M1's
  // holder may have come to the number after the record).
  ReopenAsOlderFile(OlderStation() + QStringList{QStringLiteral("update tbhuiyuan set rowid = 10 where kh = 'M1'")});
  const auto ties = [] {
    const db::Row r = DbConnection().queryOne(QStringLiteral("select zkhyid, hyid from tbfpjl"));
    return QStringList{Member(QStringLiteral("S1")).text(QStringLiteral("zkhyid")), r.text(QStringLiteral("zkhyid")),
                       r.text(QStringLiteral("hyid"))};
  };
  EXPECT_EQ(Member(QStringLiteral("S1")).text(QStringLiteral("hyid")), QStringLiteral("1"));
  EXPECT_EQ(Member(QStringLiteral("M1")).text(QStringLiteral("hyid")), QStringLiteral("2"));
  EXPECT_EQ(ties(), (QStringList{"", "", ""}));
  ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M1"))), DeleteResult::Deleted);
  MemberIssue m;
  m.xm = QStringLiteral("李四");
  m.kh = QStringLiteral("M0");
  m.blrq = At(11, 0);
  m.hyjb = QStringLiteral("金卡");
  ASSERT_EQ(IssueMemberCard(m), IssueResult::Issued);

  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(ties(), (QStringList{"", "", ""}));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select hyid from tbjbhy")).text(QStringLiteral("hyid")),
            QStringLiteral("2"));
  const QVariant lisi = Member(QStringLiteral("M0")).value(QStringLiteral("hyid"));
  EXPECT_EQ(lisi.toString(), QStringLiteral("3"));
  EXPECT_FALSE(cardties::IsOlderProgramRow(DbConnection(), lisi));
  EXPECT_TRUE(cardties::IsOlderProgramRow(DbConnection(), Member(QStringLiteral("S1")).value(QStringLiteral("hyid"))));
  EXPECT_FALSE(cardties::IsOlderProgramRow(DbConnection(), QVariant()));
}

namespace {

// A sub-card as this program issues it: tied to the member row holding its
// main card's number (zkhyid), unless the values say otherwise.
void PutSubCard(const QVariantMap& values) {
  QVariantMap row = values;
  if (!row.contains(QStringLiteral("zkhyid")))
    row[QStringLiteral("zkhyid")] = Member(row.value(QStringLiteral("zkkh")).toString()).value(QStringLiteral("hyid"));
  PutMemberRow(row);
}

QVariant IdentityOfCard(const QString& kh) { return Member(kh).value(QStringLiteral("hyid")); }

void ClearCards() {
  for (const char* t : {"tbhuiyuan", "tbfpjl", "tbtkmx", "tbbkmx", "tbbkjl", "tbjfmx", "tbczmx"})
    DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
}

}  // namespace

// 子卡查询 is filled while S3 is 张三's M2's sub-card; S3 then leaves that
// card (returned, replaced, deleted) and 王五 is issued a new S3 that names
// no main card. 分配金额 on the row still listed refuses before the
// allocation window opens, and the posting refuses too: nothing changes.
TEST_F(SubCardsTest, AListedSubCardWhoseNumberPassedOnTakesNothing) {
  for (const Departure& d : DeparturesFrom(QStringLiteral("S3"), QStringLiteral("S9"), QStringLiteral("0"))) {
    SCOPED_TRACE(d.how);
    ClearCards();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("50")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S3"), .zkkh = QStringLiteral("M2")});
    const LookedUpCard listedS3 = LookedUp(QStringLiteral("S3"));
    frm_zkfpje* list = OpenList();
    ASSERT_EQ(Listed(list->VSFlexGrid1), QStringList{QStringLiteral("S3")});

    d.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("王五"), .kh = QStringLiteral("S3")});
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(RefusedAtTheList(list, QStringLiteral("S3"), QStringLiteral("30")), QStringList{kLookedUpCardChanged});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(Balance("M2"), QStringLiteral("50"));
    EXPECT_EQ(Balance("S3"), QStringLiteral("0"));

    // The posting itself: the listed row is not S3's holder, and 王五's S3
    // is no sub-card of M2's.
    Allocation a;
    a.amount = 30;
    a.at = Now();
    EXPECT_EQ(AllocateToSubCard(LookedUp(QStringLiteral("M2")), listedS3, a), AllocationResult::CardChanged);
    EXPECT_EQ(AllocateToSubCard(LookedUp(QStringLiteral("M2")), LookedUp(QStringLiteral("S3")), a),
              AllocationResult::NotItsMainCard);
    EXPECT_EQ(DatabaseSnapshot(), before);
    list->Unload();
    Pump();
  }
}

// The allocation window shows 子卡人's S3; before 确定分配 S3 is returned
// and 王五 is issued S3 as M2's sub-card. The amount reaches no card the
// window did not show: refused, the window closes, nothing changes.
TEST_F(SubCardsTest, AnAllocationReachesOnlyTheSubCardTheWindowShowed) {
  ClearCards();
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("50")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S3"), .zkkh = QStringLiteral("M2")});
  frm_zkfpje* list = OpenList();
  QString before;
  Allocate(list, QStringLiteral("S3"), [&](frm_fpje* f) {
    ReturnAt("S3", At(10, 0));
    MemberIssue m;
    m.xm = QStringLiteral("王五");
    m.kh = QStringLiteral("S3");
    m.hyjb = QStringLiteral("金卡");
    m.zkkh = QStringLiteral("M2");
    m.blrq = At(10, 1);
    ASSERT_EQ(IssueMemberCard(m), IssueResult::Issued);
    before = DatabaseSnapshot();
    script.boxes.clear();
    Type(f->Text3, QStringLiteral("30"));
    Click(f->Command1);
    EXPECT_EQ(plat::Find<frm_fpje>(), nullptr);
  });
  EXPECT_EQ(boxTexts(), QStringList{kLookedUpCardChanged});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(Balance("M2"), QStringLiteral("50"));
  EXPECT_EQ(Balance("S3"), QStringLiteral("0"));
}

// The posting moves money from card A only to a card whose recorded main
// card is A's member row; any other card is refused, writing nothing.
TEST_F(SubCardsTest, AnAllocationGoesOnlyToACardTiedToTheGivingRow) {
  PutMemberRow({{"kh", "M5"}, {"xm", "别的主卡"}, {"hyjb", "金卡"}, {"ye", 80.0}, {"blrq", kToday}});
  PutMemberRow({{"kh", "B1"}, {"xm", "无主卡"}, {"hyjb", "金卡"}, {"ye", 3.0}, {"blrq", kToday}});
  PutMemberRow({{"kh", "B2"}, {"xm", "无主卡"}, {"hyjb", "金卡"}, {"ye", 3.0}, {"blrq", kToday}, {"zkkh", ""}});
  PutSubCard({{"kh", "B3"}, {"xm", "别人的子卡"}, {"hyjb", "金卡"}, {"ye", 3.0}, {"blrq", kToday}, {"zkkh", "M5"}});
  // Named M1 while the row tied to was another card (deleted since).
  PutSubCard({{"kh", "B4"}, {"xm", "旧主的子卡"}, {"hyjb", "金卡"}, {"ye", 3.0}, {"blrq", kToday}, {"zkkh", "M1"},
              {"zkhyid", 999999}});
  // Tied to M1's row but naming another number.
  PutSubCard({{"kh", "B5"}, {"xm", "子卡"}, {"hyjb", "金卡"}, {"ye", 3.0}, {"blrq", kToday}, {"zkkh", "M5"},
              {"zkhyid", IdentityOfCard(QStringLiteral("M1"))}});
  struct Case {
    const char* zkh;
    AllocationResult expected;
  };
  const Case cases[] = {
      {"B1", AllocationResult::NotItsMainCard},  // names no main card (Null)
      {"B2", AllocationResult::NotItsMainCard},  // names no main card ("")
      {"B3", AllocationResult::NotItsMainCard},  // another card's sub-card
      {"B4", AllocationResult::NotItsMainCard},  // the sub-card of an earlier M1
      {"S1", AllocationResult::Allocated},       // M1's own
      {"B5", AllocationResult::Allocated},       // M1's row is its recorded main card
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zkh);
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(PostAllocation(QStringLiteral("M1"), QString::fromLatin1(k.zkh), 10), k.expected);
    if (k.expected != AllocationResult::Allocated) EXPECT_EQ(DatabaseSnapshot(), before);
  }
  EXPECT_EQ(Balance("M1"), QStringLiteral("280"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("30"));
  EXPECT_EQ(Balance("B5"), QStringLiteral("13"));
  for (const char* kh : {"B1", "B2", "B3", "B4"}) EXPECT_EQ(Balance(QString::fromLatin1(kh)), QStringLiteral("3")) << kh;
  EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 2);
}

// 添加会员 S1 naming main card M1 while no card holds M1; M1 issued to 张三,
// who gives S1 50; 张三's M1 deleted and M1 issued to 李四 with 300. S1 is
// 张三's card's sub-card, never 李四's: 分配金额 100 is refused.
TEST_F(SubCardsTest, ASubCardIssuedBeforeItsMainCardDrawsOnNoLaterHolder) {
  ClearCards();
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S1"), .zkkh = QStringLiteral("M1")});
  EXPECT_TRUE(Member(QStringLiteral("S1")).isNull(QStringLiteral("zkhyid")));
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("100")});
  // The first card issued on M1 is S1's main card.
  EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), IdentityOfCard(QStringLiteral("M1")));
  frm_zkfpje* list = OpenList();
  AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("50"));
  ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  const QVariant first = IdentityOfCard(QStringLiteral("M1"));

  ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M1"))), DeleteResult::Deleted);
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("300")});
  // A later card on the number never takes it over.
  EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), first);

  Click(list->Com_tj);
  ExpectM1AllocationRefused(list, QStringLiteral("S1"), QStringLiteral("主卡已不是该子卡的主卡,不能分配"),
                            AllocationResult::NotItsMainCard);
  EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("50"));
}

// Two sub-cards wait for M6: both are tied to the first card issued on it;
// a sub-card that names a number held by a card already is tied at its
// issue, and one that names another number stays waiting.
TEST_F(SubCardsTest, TheFirstCardIssuedOnANumberTiesEverySubCardWaitingForIt) {
  ClearCards();
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子一"), .kh = QStringLiteral("S6"), .zkkh = QStringLiteral("M6")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子二"), .kh = QStringLiteral("S7"), .zkkh = QStringLiteral("M6")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子三"), .kh = QStringLiteral("S8"), .zkkh = QStringLiteral("M8")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M6"), .cz = QStringLiteral("10")});
  const QVariant m6 = IdentityOfCard(QStringLiteral("M6"));
  EXPECT_EQ(Member(QStringLiteral("S6")).value(QStringLiteral("zkhyid")), m6);
  EXPECT_EQ(Member(QStringLiteral("S7")).value(QStringLiteral("zkhyid")), m6);
  EXPECT_TRUE(Member(QStringLiteral("S8")).isNull(QStringLiteral("zkhyid")));
  EXPECT_TRUE(Member(QStringLiteral("M6")).isNull(QStringLiteral("zkhyid")));
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan where zkhyid is not null")), 2);
}

// S1 names M1 while nobody holds M1; 张三's card comes onto M1 by 补卡: it
// is S1's main card, and gives it 50. 张三's card leaves M1 (returned,
// replaced to M8, deleted) and 李四 is issued M1 with 300: S1 is still
// 张三's card's, so 李四's 分配金额 to S1 is refused.
TEST_F(SubCardsTest, ASubCardWaitingForItsMainNumberGoesToTheFirstCardOnItByReplacementToo) {
  for (const Departure& leaves : DeparturesFrom(QStringLiteral("M1"), QStringLiteral("M8"), QStringLiteral("0"))) {
    SCOPED_TRACE(leaves.how);
    ClearCards();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S1"), .zkkh = QStringLiteral("M1")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("Z1"), .cz = QStringLiteral("100")});
    FinishReplacement(OpenReplacementWindow(QStringLiteral("Z1"), QStringLiteral("M1"), QStringLiteral("0")));
    const QVariant zhang = IdentityOfCard(QStringLiteral("M1"));
    EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), zhang);
    frm_zkfpje* list = OpenList();
    AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("50"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});

    leaves.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("300")});
    EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), zhang);
    Click(list->Com_tj);
    ExpectM1AllocationRefused(list, QStringLiteral("S1"), QStringLiteral("主卡已不是该子卡的主卡,不能分配"),
                              AllocationResult::NotItsMainCard);
    EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("50"));
    list->Unload();
    Pump();
  }
}

namespace {

// A card issued as 添加会员 issues it, with 办理日期 `blrq`.
void IssueCard(const char* xm, const char* kh, double cz, const QDateTime& blrq, const char* zkkh = "") {
  Issue({.xm = QString::fromUtf8(xm), .kh = QString::fromUtf8(kh), .blrq = blrq, .cz = cz, .zkkh = QString::fromUtf8(zkkh)});
}

}  // namespace

// An older program's file: 主卡人's M1 gave 100 to its sub-card S1 at
// 09:30; then one of the two numbers left its card (deleted, or returned)
// and was issued to another member from a 添加会员 opened at 09:20, or with
// 办理日期 set back to the 1st. This program opens the file: the record is
// nobody's, and its 撤销 (from the records of M1, listed by M1's other
// sub-card S2) moves nothing; also when the program of commit 08c403c
// opened the file first and tied the record to the new card by its date.
TEST_F(SubCardsTest, AnOlderRecordTiesToNoCardIssuedOnItsNumberWhateverItsIssueDate) {
  const QDateTime opened = At(9, 20), setBack = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
  struct Case {
    std::string story;
    const char* leaves;  // the number that passes on
    bool returned;       // else deleted
    QDateTime blrq;      // the new card's 办理日期
    const char* zkkh;    // the new card's main card
    OlderFileOpening opening;
  };
  std::vector<Case> cases;
  for (const OlderFileOpening& opening : OlderFileOpenings())
    for (const bool returned : {false, true})
      for (const auto& [when, blrq] : {std::pair{"opened at 09:20", opened}, std::pair{"dated the 1st", setBack}}) {
        const std::string how = std::string(returned ? "returned" : "deleted") + ", the new card's 添加会员 " + when +
                                ", " + opening.how;
        cases.push_back({"M1 " + how, "M1", returned, blrq, "", opening});
        cases.push_back({"S1 " + how, "S1", returned, blrq, "", opening});
        cases.push_back({"S1 " + how + ", naming M1", "S1", returned, blrq, "M1", opening});
      }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.story);
    ClearCards();
    IssueCard("主卡人", "M1", 200, At(9, 0));
    IssueCard("子卡人", "S1", 20, At(9, 1), "M1");
    IssueCard("子卡二", "S2", 0, At(9, 2), "M1");
    SetClock([] { return At(9, 30); });
    ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("S1"), 100), AllocationResult::Allocated);
    const QString kh = QString::fromLatin1(k.leaves);
    if (k.returned)
      ReturnAt(k.leaves, At(9, 40));
    else
      ASSERT_EQ(DeleteMemberCard(LookedUp(kh)), DeleteResult::Deleted);
    IssueCard(kh == "M1" ? "李四" : "王五", k.leaves, kh == "M1" ? 300 : 0, k.blrq, k.zkkh);
    k.opening.reopen({});

    const QString m1 = Balance("M1"), s1 = Balance("S1");
    ExpectTheRecordNobodys(QStringLiteral("S2"));
    EXPECT_EQ(Balance("M1"), m1);
    EXPECT_EQ(Balance("S1"), s1);
  }
}

// An older program's file: S1 was issued at 09:10 as 主卡人's M1's
// sub-card; 主卡人's card was deleted and 王五's card W1, entered before
// S1, was replaced onto M1 by a 补卡 window opened at 09:05. Nothing in the
// file tells whether 王五 held M1 when S1 was issued: S1 stays untied and
// 分配金额 takes nothing from 王五; also when the program of commit 08c403c
// opened the file first and tied S1 to 王五's card by the dates.
TEST_F(SubCardsTest, AnOlderSubCardTiesToNoCardReplacedOntoItsMainNumber) {
  for (const OlderFileOpening& opening : OlderFileOpenings()) {
    SCOPED_TRACE(opening.how);
    script.modalHandlers.clear();
    ClearCards();
    IssueCard("主卡人", "M1", 200, At(9, 0));
    IssueCard("王五", "W1", 300, At(9, 1));
    IssueCard("子卡人", "S1", 0, At(9, 10), "M1");
    ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M1"))), DeleteResult::Deleted);
    ReplaceAt("W1", "M1", At(9, 5));
    opening.reopen({});
    EXPECT_TRUE(Member(QStringLiteral("S1")).isNull(QStringLiteral("zkhyid")));
    // The replacement record is 王五's card's: it moved it and none moved since.
    EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select hyid from tbbkmx")).value(QStringLiteral("hyid")),
              IdentityOfCard(QStringLiteral("M1")));

    frm_zkfpje* list = OpenList();
    ExpectM1AllocationRefused(list, QStringLiteral("S1"), kUntiedSubCardText, AllocationResult::UntiedSubCard);
    EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
    list->Unload();
    Pump();
  }
}

// A file the earlier build left (identities, no record of the rows it
// carried): 张三's M1 and S1, an older sub-card that build left untied. M1
// leaves 张三's card (returned, replaced to M8, deleted) and 李四 is issued
// M1 with 300: S1 is not waiting for M1, so 李四 takes nothing.
TEST_F(SubCardsTest, AnEarlierBuildsUntiedSubCardGoesToNoCardIssuedSince) {
  for (const Departure& leaves : DeparturesFrom(QStringLiteral("M1"), QStringLiteral("M8"), QStringLiteral("0"))) {
    SCOPED_TRACE(leaves.how);
    ClearCards();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("100")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S1"), .zkkh = QStringLiteral("M1")});
    ReopenAsEarlierBuildFile({QStringLiteral("update tbhuiyuan set zkhyid = null where kh = 'S1'")});
    // Every row the file carried is an older one.
    EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select hyid from tbjbhy")).text(QStringLiteral("hyid")),
              IdentityOfCard(QStringLiteral("S1")).toString());
    EXPECT_TRUE(cardties::IsOlderProgramRow(DbConnection(), IdentityOfCard(QStringLiteral("M1"))));

    leaves.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("300")});
    // The opening tied S1 to 张三's card: no card issued since is its main
    // card.
    frm_zkfpje* list = OpenList();
    ExpectM1AllocationRefused(list, QStringLiteral("S1"), QStringLiteral("主卡已不是该子卡的主卡,不能分配"),
                              AllocationResult::NotItsMainCard);
    EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("0"));
    list->Unload();
    Pump();
  }
}

// The same file: the opening ties what the file proves, as for an older
// program's file. S1 (entered after M1, no card moved onto M1) is 张三's
// card's sub-card; S2, which waited for M2 while nobody held it, stays
// untied, as does the waiting sub-card of a number no card ever held.
TEST_F(SubCardsTest, AnEarlierBuildsFileIsTiedWhereItProvesIt) {
  ClearCards();
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("100")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子一"), .kh = QStringLiteral("S1"), .zkkh = QStringLiteral("M1")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子二"), .kh = QStringLiteral("S2"), .zkkh = QStringLiteral("M2")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("300")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子三"), .kh = QStringLiteral("S3"), .zkkh = QStringLiteral("M3")});
  ReopenAsEarlierBuildFile({QStringLiteral("update tbhuiyuan set zkhyid = null")});
  EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), IdentityOfCard(QStringLiteral("M1")));
  EXPECT_TRUE(Member(QStringLiteral("S2")).isNull(QStringLiteral("zkhyid")));
  EXPECT_TRUE(Member(QStringLiteral("S3")).isNull(QStringLiteral("zkhyid")));
  // A card issued on M3 now does not take the older S3.
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("王五"), .kh = QStringLiteral("M3"), .cz = QStringLiteral("50")});
  EXPECT_TRUE(Member(QStringLiteral("S3")).isNull(QStringLiteral("zkhyid")));
  frm_zkfpje* list = OpenList();
  AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("40"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});
  EXPECT_EQ(RefusedAtTheList(list, QStringLiteral("S2"), QStringLiteral("40")), QStringList{kUntiedSubCardText});
  EXPECT_EQ(RefusedAtTheList(list, QStringLiteral("S3"), QStringLiteral("40")), QStringList{kUntiedSubCardText});
  EXPECT_EQ(Balance("M1"), QStringLiteral("60"));
  EXPECT_EQ(Balance("M2"), QStringLiteral("300"));
  EXPECT_EQ(Balance("M3"), QStringLiteral("50"));
}

// S1 names TCM1 while nobody holds it; 张三's M1 is returned, so his card is
// the first on TCM1 and S1's main card, as a card issued or replaced onto
// the number would be: his 分配金额 50 to S1 goes through. His card leaves
// TCM1 (returned again, replaced to M8, deleted) and 李四 is issued TCM1
// with 300: 分配金额 100 to S1 is refused and 李四 stays at 300.
TEST_F(SubCardsTest, ASubCardWaitingForItsMainNumberGoesToACardReturnedOntoIt) {
  for (const Departure& leaves : DeparturesFrom(QStringLiteral("TCM1"), QStringLiteral("M8"), QStringLiteral("0"))) {
    SCOPED_TRACE(leaves.how);
    ClearCards();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("子卡人"), .kh = QStringLiteral("S1"), .zkkh = QStringLiteral("TCM1")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M1"), .cz = QStringLiteral("100")});
    FinishReturn(OpenReturnWindow(QStringLiteral("M1")));
    const QVariant zhang = IdentityOfCard(QStringLiteral("TCM1"));
    EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), zhang);
    frm_zkfpje* list = OpenList();
    AllocateAmount(list, QStringLiteral("S1"), QStringLiteral("50"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("分配成功")});

    leaves.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("TCM1"), .cz = QStringLiteral("300")});
    EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), zhang);
    Click(list->Com_tj);
    ExpectAllocationRefused(list, QStringLiteral("TCM1"), QStringLiteral("S1"),
                            QStringLiteral("主卡已不是该子卡的主卡,不能分配"), AllocationResult::NotItsMainCard);
    EXPECT_EQ(Balance("TCM1"), QStringLiteral("300"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("50"));
    list->Unload();
    Pump();
  }
}

// An older program's file: 赵六 was issued A2 with 300; 王五 was issued W5
// naming TCA2, a number nobody held, as its main card; then A2 was returned,
// so 赵六's card came onto TCA2 after W5's issue, as the return record
// shows. W5 stays untied and 分配金额 100 to it takes nothing from 赵六, also
// where an earlier rule tied W5 to 赵六's card: the dates, or a proof that
// took no return as a card coming onto its number.
TEST_F(SubCardsTest, AnOlderSubCardTiesToNoCardReturnedOntoItsMainNumberSince) {
  const QStringList older = OlderCards({
      QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, ye, blrq, zkkh, mm) values "
                     "('TCA2', '赵六', '金卡', 300, '2026-12-12 09:00:00', '', ''), "
                     "('W5', '王五', '金卡', 0, '2026-12-12 09:10:00', 'TCA2', '')"),
      QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCA2', '赵六', '2026-12-12 09:20:00')")});
  std::vector<OlderFileOpening> openings = OlderFileOpenings();
  openings.push_back(TiedFirstByAnEarlierProof(
      "tied first taking no return as a move",
      {QStringLiteral("update tbhuiyuan set zkhyid = (select hyid from tbhuiyuan where kh = 'TCA2') where kh = 'W5'")}));
  for (const OlderFileOpening& opening : openings) {
    SCOPED_TRACE(opening.how);
    script.modalHandlers.clear();
    opening.reopen(older);
    EXPECT_TRUE(Member(QStringLiteral("W5")).isNull(QStringLiteral("zkhyid")));
    frm_zkfpje* list = OpenList();
    ExpectAllocationRefused(list, QStringLiteral("TCA2"), QStringLiteral("W5"), kUntiedSubCardText,
                            AllocationResult::UntiedSubCard);
    EXPECT_EQ(Balance("TCA2"), QStringLiteral("300"));
    EXPECT_EQ(Balance("W5"), QStringLiteral("0"));
    list->Unload();
    Pump();
  }
}

// An older program's file: 主卡人's M1 gave 100 to 子卡人's S1 at 09:30; S1
// was replaced to S9 and on to S8; a card issued on S9 was deleted, and
// the older program's delete took every replacement onto S9, the record of
// S1 leaving with them. Another 子卡人 was then issued S1 as M1's sub-card,
// from a 添加会员 opened at 09:20. Nothing shows a card left S1, but two
// rows of M1 carry the record's sub-card name, S8 by the replacement that
// moved it onto S8 also where a member edit renamed it since: the record
// is nobody's and its 撤销 moves nothing.
TEST_F(SubCardsTest, AnOlderRecordTiesToNoCardWhereTwoSubCardsCarryItsName) {
  for (const OlderFileOpening& opening : OlderFileOpenings())
    for (const bool renamed : {false, true}) {
      SCOPED_TRACE(std::string(opening.how) + (renamed ? ", S8 renamed" : ""));
      script.modalHandlers.clear();
      ClearCards();
      IssueCard("主卡人", "M1", 200, At(9, 0));
      IssueCard("子卡人", "S1", 20, At(9, 1), "M1");
      SetClock([] { return At(9, 30); });
      ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("S1"), 100), AllocationResult::Allocated);
      ReplaceAt("S1", "S9", At(9, 40));
      ReplaceAt("S9", "S8", At(9, 41));
      IssueCard("别人", "S9", 0, At(9, 42));
      OlderProgramDelete(QStringLiteral("S9"));
      if (renamed)
        ASSERT_EQ(UpdateMember(LookedUp(QStringLiteral("S8")), {.xm = QStringLiteral("改名"), .fkfs = QStringLiteral("现金")})
                      .outcome,
                  MemberEditOutcome::Saved);
      IssueCard("子卡人", "S1", 5, At(9, 20), "M1");
      opening.reopen({});

      ExpectTheRecordNobodys(QStringLiteral("S1"));
      EXPECT_EQ(Balance("M1"), QStringLiteral("100"));
      EXPECT_EQ(Balance("S1"), QStringLiteral("5"));
      EXPECT_EQ(Balance("S8"), QStringLiteral("120"));
    }
}

// A file the program of commit 08c403c opened and then posted on: 主卡人's
// older M1 and its older sub-card 子卡人's S1, which an older program's 补卡
// moved onto S1 (so no proof ties a record of S1's); 王五's older W1. That
// program gave S1 30 from M1 and replaced W1 to W2 and on to W3; it issued
// 新子卡 N1 as M1's sub-card and gave it 10, then gave S1 20; it issued
// 新会员 N3 and replaced it to N4, then replaced W3 to W4. This program's
// opening checks the older rows' ties again once, records the rule it
// checked them by, and keeps every tie those postings wrote from the first
// record of a card issued since on (a posting writes its record after every
// record on file): the 10 to N1 and the 20 to S1 are undone through
// 子卡查询, and a delete of W4 takes the replacement that gave it its
// number. The 30 to S1 and the replacements to W2 and W3 came before: the
// file cannot tell them from an older program's, and the proof gives them
// no card (S1 came onto its number by a replacement; 王五's card left W2 and
// W3), so they are nobody's and the 30's 撤销 moves nothing.
TEST_F(SubCardsTest, TheCheckOfAnEarlierRulesTiesKeepsWhatPostingsTiedSince) {
  const QStringList older = OlderCards({
      QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, ye, blrq, zkkh, mm) values "
                     "('M1', '主卡人', '金卡', 200, '2026-12-01 09:00:00', '', ''), "
                     "('S1', '子卡人', '金卡', 20, '2026-12-01 09:00:00', 'M1', ''), "
                     "('W1', '王五', '金卡', 0, '2026-12-01 09:00:00', '', '')"),
      QStringLiteral("insert into tbbkmx (xkh, xm, kh, blrq) values ('S1', '子卡人', 'S0', '2026-12-02 09:00:00')"),
      // A record whose main card number no card holds: nobody's.
      QStringLiteral("insert into tbfpjl (zkkh, zkxm, zkh, xm, blrq, fpje) values "
                     "('M0', '旧主', 'S1', '子卡人', '2026-12-01 10:00:00', 5)")});
  ReopenAsDateRuleFile(older, [] {
    SetClock([] { return At(10, 0); });
    ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("S1"), 30), AllocationResult::Allocated);
    ReplaceAt("W1", "W2", At(10, 1));
    ReplaceAt("W2", "W3", At(10, 2));
    IssueCard("新子卡", "N1", 0, At(10, 3), "M1");
    SetClock([] { return At(10, 4); });
    ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("N1"), 10), AllocationResult::Allocated);
    SetClock([] { return At(10, 5); });
    ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("S1"), 20), AllocationResult::Allocated);
    IssueCard("新会员", "N3", 0, At(10, 6));
    ReplaceAt("N3", "N4", At(10, 7));
    ReplaceAt("W3", "W4", At(10, 8));
  });
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select gzbb from tbjbhy")).value(QStringLiteral("gzbb")).toInt(),
            cardties::kOlderRowsRule);
  const QVariant m1 = IdentityOfCard(QStringLiteral("M1"));
  EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("zkhyid")), m1);
  EXPECT_EQ(Member(QStringLiteral("N1")).value(QStringLiteral("zkhyid")), m1);
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where hyid = ?"), {IdentityOfCard(QStringLiteral("W4"))}), 1);
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where hyid = ?"), {IdentityOfCard(QStringLiteral("N4"))}), 1);
  EXPECT_EQ(Count(QStringLiteral("tbfpjl where zkhyid is null and hyid is null")), 2);
  ASSERT_EQ(Balance("M1"), QStringLiteral("140"));

  frm_zkfpje* list = OpenList();
  list->DTPicker1->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  UndoRecordOf(list, QStringLiteral("N1"), QStringLiteral("10"), false);
  UndoRecordOf(list, QStringLiteral("S1"), QStringLiteral("20"), false);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  const QString before = DatabaseSnapshot();
  UndoRecordOf(list, QStringLiteral("S1"), QStringLiteral("30"), true);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), kUntiedRecordText}));
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(Balance("M1"), QStringLiteral("170"));
  EXPECT_EQ(Balance("S1"), QStringLiteral("50"));
  EXPECT_EQ(Balance("N1"), QStringLiteral("0"));
  ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("W4"))), DeleteResult::Deleted);
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh = 'W4'")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh in ('W2', 'W3')")), 2);
  list->Unload();
  Pump();

  // Checked once: a later opening leaves the ties as they are, even one no
  // proof gives.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jsrhyid = ? where kh = 'S1'"), {m1});
  CloseDatabase();
  OpenDatabase();
  EXPECT_EQ(Member(QStringLiteral("S1")).value(QStringLiteral("jsrhyid")), m1);
}

// An older program's file: 主卡人's M1 gave 100 at 09:10 to the 子卡人 then
// on S1, deleted since (an older program's delete leaves no trace of it);
// another 子卡人, M1's sub-card on S7 with 50, was moved onto S1 by a 补卡
// whose window opened at 09:05. Nothing in the file tells whose the record
// is: it is nobody's and its 撤销 moves nothing (M1 stays 200, S1 50),
// whether this program opens the file first or after the program of commit
// 08c403c tied the record to the card now on S1 by the dates, also where
// the check of rule version 4 kept that tie.
TEST_F(SubCardsTest, AnOlderRecordTiesToNoSubCardReplacedOntoItsNumber) {
  std::vector<OlderFileOpening> openings = OlderFileOpenings();
  openings.push_back({"the dates' tie kept by the check of version 4", [](const QStringList& older) {
                        ReopenAsOlderFile(older);
                        ReopenAsCheckedByRule(
                            4, {QStringLiteral("update tbfpjl set zkhyid = (select hyid from tbhuiyuan where kh = 'M1'), "
                                               "hyid = (select hyid from tbhuiyuan where kh = 'S1')")});
                      }});
  for (const OlderFileOpening& opening : openings) {
    SCOPED_TRACE(opening.how);
    script.modalHandlers.clear();
    ClearCards();
    IssueCard("主卡人", "M1", 300, At(9, 0));
    IssueCard("子卡人", "S1", 0, At(9, 1), "M1");
    IssueCard("子卡人", "S7", 50, At(9, 2), "M1");
    SetClock([] { return At(9, 10); });
    ASSERT_EQ(PostAllocation(QStringLiteral("M1"), QStringLiteral("S1"), 100), AllocationResult::Allocated);
    OlderProgramDelete(QStringLiteral("S1"));
    ReplaceAt("S7", "S1", At(9, 5));
    opening.reopen({});

    ExpectTheRecordNobodys(QStringLiteral("S1"));
    EXPECT_EQ(Balance("M1"), QStringLiteral("200"));
    EXPECT_EQ(Balance("S1"), QStringLiteral("50"));
  }
}

// An older program's file: 钱七's A5 (300) gave 100 at 09:30 to 钱七's
// sub-card N101; both cards were issued on their numbers before it and
// never moved, N101 with 办理日期 set to the next day. Then a card was
// issued to 王五 under the number TCN101. Opened here first, the record is
// tied to both cards; so it is where the program of commit 08c403c opened
// the file first (its dates tied the record to A5 only) and issued the
// TCN101 card: a card issued since on "TC" + the sub-card's number is no
// card returned from it. Its 撤销 gives A5 its 100 back.
TEST_F(SubCardsTest, AnOlderRecordStaysTiedBesideACardIssuedSinceOnTheRetiredSubCardNumber) {
  struct Way {
    const char* how;
    std::function<void(const std::function<void()>& since)> reopen;
  };
  const Way ways[] = {
      {"opened here first",
       [](const std::function<void()>& since) {
         ReopenAsOlderFile({});
         since();
       }},
      {"tied by dates first", [](const std::function<void()>& since) { ReopenAsDateRuleFile({}, since); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    script.modalHandlers.clear();
    ClearCards();
    IssueCard("钱七", "A5", 300, At(9, 0));
    IssueCard("钱七", "N101", 0, QDateTime(QDate(2026, 12, 13), QTime(9, 0)), "A5");
    SetClock([] { return At(9, 30); });
    ASSERT_EQ(PostAllocation(QStringLiteral("A5"), QStringLiteral("N101"), 100), AllocationResult::Allocated);
    way.reopen([] { IssueCard("王五", "TCN101", 0, At(10, 0)); });

    const db::Row rec = DbConnection().queryOne(QStringLiteral("select zkhyid, hyid from tbfpjl"));
    EXPECT_EQ(rec.value(QStringLiteral("zkhyid")), IdentityOfCard(QStringLiteral("A5")));
    EXPECT_EQ(rec.value(QStringLiteral("hyid")), IdentityOfCard(QStringLiteral("N101")));
    frm_zkfpje* list = OpenWideList();
    UndoFirstRecord(list, QStringLiteral("N101"), false);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
    EXPECT_EQ(Balance("A5"), QStringLiteral("300"));
    EXPECT_EQ(Balance("N101"), QStringLiteral("0"));
    EXPECT_EQ(Count(QStringLiteral("tbfpjl")), 0);
    list->Unload();
    Pump();
  }
}

// An older program's file the program of commit 08c403c opened: it tied
// 子卡人's S1 and 新会员's C1 (referred with 6 points) to 主卡人's M1, as the
// file proves; then it deleted M1 and issued M1 to 李四 with 300. This
// program's opening checks those ties again: M1's delete took the records
// of how its card came onto M1, so nothing proves them any more, and both
// are untied. 分配金额 100 to S1 says its main card cannot be told, and
// deleting C1 takes nothing from 李四.
TEST_F(SubCardsTest, TheCheckOfAnEarlierRulesTiesUntiesThoseToACardDeletedSince) {
  const QStringList older = OlderCards({QStringLiteral(
      "insert into tbhuiyuan (kh, xm, hyjb, ye, jf, blrq, zkkh, jsrkh, jljf, mm) values "
      "('M1', '主卡人', '金卡', 200, 6, '2026-12-12 08:00:00', '', '', 0, ''), "
      "('S1', '子卡人', '金卡', 20, 0, '2026-12-12 08:10:00', 'M1', '', 0, ''), "
      "('C1', '新会员', '金卡', 0, 0, '2026-12-12 08:20:00', '', 'M1', 6, '')")});
  ReopenAsDateRuleFile(older, [] {
    ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M1"))), DeleteResult::Deleted);
    IssueCard("李四", "M1", 300, At(10, 0));
  });
  EXPECT_TRUE(Member(QStringLiteral("S1")).isNull(QStringLiteral("zkhyid")));
  EXPECT_TRUE(Member(QStringLiteral("C1")).isNull(QStringLiteral("jsrhyid")));

  frm_zkfpje* list = OpenList();
  ExpectM1AllocationRefused(list, QStringLiteral("S1"), kUntiedSubCardText, AllocationResult::UntiedSubCard);
  EXPECT_EQ(Balance("M1"), QStringLiteral("300"));
  list->Unload();
  Pump();
  ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("C1"))), DeleteResult::Deleted);
  EXPECT_EQ(Member(QStringLiteral("M1")).text(QStringLiteral("jf")), QStringLiteral("0"));
}
