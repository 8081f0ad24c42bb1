// The member list: its load, the query over the nine conditions with sums
// and count, the clearing of conditions, both exports, the rights of its
// buttons, the double click into the edit window and the member deletion
// through the main window's popup menu, which touches only what belongs to
// the deleted member row, also in a file an older program left.
#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <functional>
#include <tuple>

#include "frame/db/database.h"
#include "frame/frm_main.h"
#include "frame/rights.h"
#include "members/frm_bjhy.h"
#include "members/frm_hyzl.h"
#include "members/frm_tjhy.h"
#include "card_windows.h"
#include "db_snapshot.h"
#include "members_fixture.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

const QString kDelete = QStringLiteral("删除此会员");

// An issued member with the usual columns.
void PutIssued(const QString& kh, const QString& xm, double ye, const QVariantMap& more = {}) {
  QVariantMap m{{"kh", kh},     {"xm", xm},   {"blrq", QStringLiteral("2026-12-01 09:00:00")},
                {"hyjb", QStringLiteral("金卡")}, {"zk", 100.0}, {"ye", ye},
                {"fkfs", QStringLiteral("现金")}, {"czy", QStringLiteral("张三")}};
  for (auto it = more.begin(); it != more.end(); ++it) m[it.key()] = it.value();
  PutMemberRow(m);
}

QString GridRow(plat::Grid* g, int row) {
  QStringList l;
  for (int c = 1; c <= 24; ++c) l << g->TextMatrix(row, c);
  return l.join(QLatin1Char('|'));
}

// Card numbers of the listed rows, in grid order.
QStringList Cards(plat::Grid* g) {
  QStringList l;
  for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, 2);
  return l;
}

class MemberListTest : public ProgramTest {
protected:
  frm_main* SignInWith(const QVariant& rights = QVariant()) {
    AddOperator(QStringLiteral("张三"), QString(), rights);
    return static_cast<frm_main*>(SignIn(QStringLiteral("张三"), QString()));
  }
  frm_hyzl* OpenList() { return static_cast<frm_hyzl*>(Open(QStringLiteral("frm_hyzl"))); }
  QString Sums(frm_hyzl* w) const {
    return QStringList{w->Tex_syzcs->Text(), w->Tex_syze->Text(), w->Tex_bkqkze->Text(), w->Tex_xfqkze->Text(),
                       w->Tex_yjze->Text(), w->Tex_jls->Text()}
        .join(QLatin1Char('|'));
  }
  static QString RightsWithout(std::initializer_list<int> positions) {
    QStringList r = AllRightsList().split(QLatin1Char(','));
    for (int p : positions) r[p] = QString();
    return r.join(QLatin1Char(','));
  }
};

TEST_F(MemberListTest, EmptyListAndTheMenuItemsOfTheMemberWindows) {
  frm_main* m = SignInWith();
  ASSERT_NE(m, nullptr);
  for (const char* item : {"hyzl", "mmgg", "ckmm"}) EXPECT_TRUE(m->Item(QLatin1String(item))->isEnabled()) << item;
  frm_hyzl* w = OpenList();
  EXPECT_EQ(w->Caption(), QStringLiteral("会员资料"));
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Tex_jls->Text(), QStringLiteral("0"));
  EXPECT_EQ(Sums(w), QStringLiteral("|||||0"));  // the sums start empty
  Click(w->Com_cx);
  EXPECT_EQ(Sums(w), QStringLiteral("0|0|0|0|0|0"));
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2015, 6, 11), QTime(0, 0)));
  for (int c = 1; c <= 24; ++c) EXPECT_EQ(w->VSFlexGrid1->TextMatrix(0, c), frm_hyzl::Titles()[c - 1]);
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(0));
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(10));
  EXPECT_TRUE(w->VSFlexGrid1->ColHidden(12));
  EXPECT_EQ(w->VSFlexGrid1->ColDataType(12), plat::Grid::ColumnType::Boolean);
  EXPECT_TRUE(w->Tex_syzcs->isHidden());
}

TEST_F(MemberListTest, LoadListsEveryMemberWithItsCellsAndSums) {
  PutIssued(QStringLiteral("A1"), QStringLiteral("甲"), 10,
            {{"csrq", QStringLiteral("1980-02-03")}, {"cph", QStringLiteral("浙A1")}, {"sj", QStringLiteral("139")},
             {"jzrq", QStringLiteral("2027-01-01")}, {"sycs", 3.0}, {"bxcs", 1}, {"xfcs", 12.5}, {"xfze", 300.0},
             {"qk", 20.0}, {"xfqk", 5.0}, {"yj", 50.0}, {"jf", 7.0}, {"bz", QStringLiteral(" 备 ")},
             {"jsrkh", QStringLiteral("R")}, {"jljf", 2.0}, {"zkkh", QStringLiteral("M")}});
  PutIssued(QStringLiteral("A2"), QStringLiteral("乙"), 2.5, {{"yj", 1500.0}});
  PutMemberRow({{"kh", QStringLiteral("A3")}, {"xm", QStringLiteral("丙")}, {"ye", QStringLiteral("abc")}});
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 4);
  EXPECT_EQ(GridRow(w->VSFlexGrid1, 1),
            QStringLiteral("甲|A1|1980-02-03|浙A1|139|2026-12-01 09:00:00|2027-01-01|金卡|100|3|10||12.5|300|20|5|"
                           "50|7|现金|张三| 备 |R|2|M"));
  EXPECT_EQ(GridRow(w->VSFlexGrid1, 3), QStringLiteral("丙|A3|||||||||abc|||||||||||||"));
  EXPECT_EQ(w->VSFlexGrid1->CellChecked(1, 12), plat::Grid::Checked);
  EXPECT_NE(w->VSFlexGrid1->CellChecked(2, 12), plat::Grid::Checked);
  EXPECT_EQ(Sums(w), QStringLiteral("3|12.5|20|5|1550|3"));
  EXPECT_EQ(w->Comb_hyjb->Text(), QString());
  EXPECT_TRUE(w->Com_dcexcel->isEnabled());
  EXPECT_TRUE(w->Com_dcsjh->isEnabled());
}

TEST_F(MemberListTest, QueryCombinesTheFilledConditionsWithSumsAndCount) {
  DbConnection().execute(QStringLiteral("insert into tblev (jbbm, jnmc) values ('1', '金卡'), ('2', '银卡')"));
  PutIssued(QStringLiteral("12"), QStringLiteral("张"), 10, {{"sj", QStringLiteral("1391")}, {"qk", 5.0}});
  PutIssued(QStringLiteral("123"), QStringLiteral("张"), 2.5,
            {{"sj", QStringLiteral("1392")}, {"qk", 1.0}, {"xfqk", 3.0}, {"hyjb", QStringLiteral("银卡")}});
  PutIssued(QStringLiteral("TC7"), QStringLiteral("李"), 0,
            {{"biaozhi", QStringLiteral("1")}, {"blrq", QStringLiteral("2026-12-12 00:00:00")}, {"yj", 8.0}});
  PutIssued(QStringLiteral("8"), QStringLiteral("O'Brien"), 4,
            {{"biaozhi", QStringLiteral("0")}, {"blrq", QStringLiteral("2026-12-13 00:00:00")}, {"xfqk", 2.0}});
  PutIssued(QStringLiteral("9"), QStringLiteral(" "), 1, {{"blrq", QStringLiteral("2026-12-13 00:00:01")}});
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  ASSERT_EQ(w->Comb_hyjb->count(), 2);

  struct Case {
    const char* name;
    std::function<void()> set;
    QStringList cards;
    QString sums;  // 剩余总次数|剩余总额|办卡欠款|消费欠款|押金|记录数
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, {"12", "123", "TC7", "8", "9"}, "0|17.5|6|5|8|5"},
      {"exact card", [&] { Type(w->Tex_kh, QStringLiteral("12")); }, {"12"}, "0|10|5|0|0|1"},
      {"name and mobile", [&] { w->Tex_xm->setText(QStringLiteral("张")); Type(w->Tex_sj, QStringLiteral("1392")); },
       {"123"}, "0|2.5|1|3|0|1"},
      {"level", [&] { w->Comb_hyjb->setText(QStringLiteral("银卡")); }, {"123"}, "0|2.5|1|3|0|1"},
      {"typed level", [&] { w->Comb_hyjb->setEditText(QStringLiteral("金卡")); }, {"12", "TC7", "8", "9"},
       "0|15|5|2|8|4"},
      {"both credits", [&] { w->Check_bkqf->setValue(1); w->Check_xfqf->setValue(1); }, {"123"}, "0|2.5|1|3|0|1"},
      {"issue credit", [&] { w->Check_bkqf->setValue(1); }, {"12", "123"}, "0|12.5|6|3|0|2"},
      {"lost", [&] { w->Check_gshy->setValue(1); }, {"TC7"}, "0|0|0|0|8|1"},
      {"returned", [&] { w->Check_tkhy->setValue(1); }, {"TC7"}, "0|0|0|0|8|1"},
      {"returned and lost name", [&] { w->Check_tkhy->setValue(1); w->Tex_xm->setText(QStringLiteral("张")); }, {},
       "0|0|0|0|0|0"},
      {"quote in a name", [&] { Type(w->Tex_xm, QStringLiteral("O'Brien")); }, {"8"}, "0|4|0|2|0|1"},
      {"one blank is a name", [&] { Type(w->Tex_xm, QStringLiteral(" ")); }, {"9"}, "0|1|0|0|0|1"},
      {"issue date, both ends", [&] {
         w->Check_blrq->setValue(1);
         w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
         w->DTPicker2->setValue(QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
       }, {"TC7", "8"}, "0|4|0|2|8|2"},
      {"issue date reversed", [&] {
         w->Check_blrq->setValue(1);
         w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
         w->DTPicker2->setValue(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
       }, {}, "0|0|0|0|0|0"},
  };
  for (const Case& c : cases) {
    Click(w->Com_qc);
    c.set();
    for (int run = 0; run < 2; ++run) {  // nothing accumulates between runs
      Click(w->Com_cx);
      EXPECT_EQ(Cards(w->VSFlexGrid1), c.cards) << c.name;
      EXPECT_EQ(Sums(w), c.sums) << c.name;
    }
  }
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(MemberListTest, ClearConditionsResetsThemAndLeavesTheList) {
  PutIssued(QStringLiteral("1"), QStringLiteral("甲"), 3);
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  Type(w->Tex_kh, QStringLiteral("x"));
  Type(w->Tex_xm, QStringLiteral("y"));
  Type(w->Tex_sj, QStringLiteral("z"));
  w->Comb_hyjb->setEditText(QStringLiteral("金卡"));
  for (plat::CheckBox* b : {w->Check_bkqf, w->Check_xfqf, w->Check_gshy, w->Check_tkhy, w->Check_blrq}) b->setValue(1);
  Click(w->Com_qc);
  for (plat::TextBox* b : {w->Tex_kh, w->Tex_xm, w->Tex_sj}) EXPECT_EQ(b->Text(), QString());
  EXPECT_EQ(w->Comb_hyjb->Text(), QString());
  for (plat::CheckBox* b : {w->Check_bkqf, w->Check_xfqf, w->Check_gshy, w->Check_tkhy, w->Check_blrq})
    EXPECT_EQ(b->Value(), 0);
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  EXPECT_EQ(Cards(w->VSFlexGrid1), QStringList{"1"});
  EXPECT_EQ(Sums(w), QStringLiteral("|3||||1"));
}

TEST_F(MemberListTest, ExcelExportAndMobileNumbers) {
  PutIssued(QStringLiteral("1"), QStringLiteral("甲"), 3, {{"sj", QStringLiteral("13900000001")}});
  PutIssued(QStringLiteral("2"), QStringLiteral("乙"), 4);
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  const QString xls = folder() + QStringLiteral("/members.xls");
  const QString txt = folder() + QStringLiteral("/phones");

  // Cancelled: no file, no message, but the grid already has its export layout.
  Click(w->Com_dcexcel);
  EXPECT_TRUE(script.boxes.empty());
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].proposed, QStringLiteral("book1"));
  EXPECT_EQ(Cards(w->VSFlexGrid1), (QStringList{"卡号", "2", "1"}));

  Click(w->Com_qc);
  Click(w->Com_cx);
  script.dialogAnswers.push_back(xls);
  Click(w->Com_dcexcel);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("导出成功")});
  EXPECT_TRUE(QFile::exists(xls));
  EXPECT_EQ(GridRow(w->VSFlexGrid1, 1), frm_hyzl::Titles().join(QLatin1Char('|')));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(3, 2), QStringLiteral("1"));
  for (int c : {2, 3, 6, 7}) EXPECT_EQ(w->VSFlexGrid1->ColDataType(c), plat::Grid::ColumnType::Text) << c;

  // The mobile numbers in grid order: the title left by the export first.
  script.dialogAnswers.push_back(txt);
  script.boxes.clear();
  Click(w->Com_dcsjh);
  EXPECT_TRUE(script.boxes.empty());
  QFile f(txt + QStringLiteral(".txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\xCA\xD6\xBB\xFA\r\n\r\n13900000001\r\n"));  // "手机" in GBK

  // Cancelled: nothing written.
  const int dialogs = int(script.dialogs.size());
  Click(w->Com_dcsjh);
  EXPECT_EQ(int(script.dialogs.size()), dialogs + 1);
  EXPECT_TRUE(script.boxes.empty());

  // An empty list has nothing to export to Excel; the numbers file is empty.
  Type(w->Tex_kh, QStringLiteral("none"));
  Click(w->Com_cx);
  Click(w->Com_dcexcel);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("没有可导出的信息")});
  script.dialogAnswers.push_back(txt + QStringLiteral(".txt"));
  Click(w->Com_dcsjh);
  QFile empty(txt + QStringLiteral(".txt"));
  ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
  EXPECT_EQ(empty.size(), 0);
}

TEST_F(MemberListTest, RightsOfExportEditAndDelete) {
  PutIssued(QStringLiteral("1"), QStringLiteral("甲"), 3);
  ASSERT_NE(SignInWith(RightsWithout({14, 15, 16})), nullptr);
  frm_hyzl* w = OpenList();
  EXPECT_FALSE(w->Com_dcexcel->isEnabled());
  EXPECT_FALSE(w->Com_dcsjh->isEnabled());

  // The selection is tested before the right.
  w->VSFlexGrid1->setRow(0);
  emit w->VSFlexGrid1->DblClick();
  EXPECT_EQ(lastBox().text, QStringLiteral("请先选中要编辑会员的信息"));
  w->VSFlexGrid1->DoubleClickCell(1, 1);
  EXPECT_EQ(lastBox().text, QStringLiteral("您无修改会员权限"));
  EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);

  script.boxes.clear();
  w->VSFlexGrid1->setRow(0);
  emit w->VSFlexGrid1->MouseDown(2, 0, 1, 1);  // refused even with no row chosen
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("您无删除会员权限")});
  EXPECT_TRUE(script.popupsShown.empty());
  emit w->VSFlexGrid1->MouseDown(1, 0, 1, 1);  // the left button does nothing
  EXPECT_EQ(script.boxes.size(), 1u);
}

TEST_F(MemberListTest, DoubleClickOpensTheMemberAsStoredNow) {
  PutIssued(QStringLiteral("1"), QStringLiteral("甲"), 30,
            {{"bxcs", 1}, {"fkfs", QStringLiteral("银行卡")}, {"jf", 9.0}, {"csrq", QStringLiteral("1980-02-03")}});
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  // A sale after the list was filled.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 12.5, jf = 19, sycs = 4 where kh = '1'"));
  frm_bjhy* seen = nullptr;
  QString ye, jf, sycs;
  script.modalHandlers.push_back({QStringLiteral("frm_bjhy"), [&](plat::Form* f) {
                                    seen = static_cast<frm_bjhy*>(f);
                                    ye = seen->Tex_ye->Text();
                                    jf = seen->Tex_jf->Text();
                                    sycs = seen->Tex_sycs->Text();
                                    EXPECT_TRUE(seen->Opt_yhk->Value());
                                    EXPECT_EQ(seen->Check1->Value(), 1);
                                    EXPECT_TRUE(seen->HasBirthDate());
                                    EXPECT_FALSE(seen->HasExpiryDate());
                                    EXPECT_EQ(seen->DTPicker1->Date(), QDate(1980, 2, 3));
                                    Click(seen->Com_qd);
                                  }});
  w->VSFlexGrid1->DoubleClickCell(1, 1);
  Pump();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(ye, QStringLiteral("12.5"));
  EXPECT_EQ(jf, QStringLiteral("19"));
  EXPECT_EQ(sycs, QStringLiteral("4"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  const db::Row m = DbConnection().queryOne(QStringLiteral("select ye, jf, sycs from tbhuiyuan where kh = '1'"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("12.5"));  // the sale is not undone
  EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("19"));
  EXPECT_EQ(w->VSFlexGrid1->TextMatrix(1, 11), QStringLiteral("30"));  // the list is not refreshed
}

// A read of the member that fails as the operator double-clicks its row (a
// disk error) is shown, and no edit opens from the list's texts, which may
// be older than the member row; the delete menu on the row shows the
// failure too and deletes nothing.
TEST_F(MemberListTest, AFailedReadOfTheRowOpensNoEditAndDeletesNothing) {
  ReadFaults disk;
  PutIssued(QStringLiteral("M1"), QStringLiteral("张三"), 30);
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  const QString before = DatabaseSnapshot();
  const struct {
    const char* what;
    std::function<void()> act;
  } entries[] = {
      {"double click", [&] { w->VSFlexGrid1->DoubleClickCell(1, 1); }},
      {"删除此会员",
       [&] {
         script.popupAnswers.push_back(kDelete);
         w->VSFlexGrid1->RightPressCell(1, 1);
       }},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.what);
    script.clear();
    disk.fail(true);
    e.act();
    Pump();
    disk.fail(false);
    EXPECT_TRUE(script.modalsShown.empty());
    EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("磁盘读写错误"))) << lastBox().text.toStdString();
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(Cards(w->VSFlexGrid1), QStringList{QStringLiteral("M1")});
  }
}

class MemberDeleteTest : public MemberListTest {
protected:
  void SetUp() override {
    MemberListTest::SetUp();
    // R holds 15 of its own and the 20 that D's issue credited it.
    PutIssued(QStringLiteral("R"), QStringLiteral("介绍人"), 0, {{"jf", 35.0}});
    PutIssued(QStringLiteral("D"), QStringLiteral("被删"), 5, {{"jsrkh", QStringLiteral("R")}, {"jljf", 20.0}});
    PutIssued(QStringLiteral("B"), QStringLiteral("有单"), 5, {{"jsrkh", QStringLiteral("R")}, {"jljf", 20.0}});
    auto& c = DbConnection();
    for (const char* t : {"tbbkjl", "tbczmx", "tbjfmx", "tbtkmx", "tbbjmx", "tbgjmx"})
      for (const char* kh : {"D", "R"})
        c.execute(QStringLiteral("insert into %1 (kh, xm) values (?, 'x')").arg(QLatin1String(t)), {QString(kh)});
    // The replacement that gave D's row its number, and one an older
    // program recorded where the number D went to another card.
    c.execute(QStringLiteral("insert into tbbkmx (xkh, kh, hyid) values ('D', 'OLD', ?), ('NEW', 'D', null)"),
              {Member(QStringLiteral("D")).value(QStringLiteral("hyid"))});
    c.execute(QStringLiteral("insert into tbhyxf (kh, xm) values ('B', '有单')"));
    c.execute(QStringLiteral("insert into tbxmxsmx (kh, xm) values ('D', 'x')"));
  }
  // Right-clicks the row of card kh and answers the popup.
  void RightClickCard(frm_hyzl* w, const QString& kh, const QString& answer) {
    const int row = int(Cards(w->VSFlexGrid1).indexOf(kh)) + 1;
    ASSERT_GT(row, 0);
    script.popupAnswers.push_back(answer);
    w->VSFlexGrid1->RightPressCell(row, 1);
    Pump();
  }
  int Rows(const char* table, const char* kh) {
    return Count(QLatin1String(table) + QStringLiteral(" where kh = ?"), {QString::fromLatin1(kh)});
  }
  double Points(const QString& kh) {
    return DbConnection().queryOne(QStringLiteral("select jf from tbhuiyuan where kh = ?"), {kh}).num(QStringLiteral("jf"));
  }
};

TEST_F(MemberDeleteTest, RefusalsChangeNothing) {
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();

  // No row chosen.
  w->VSFlexGrid1->setRow(0);
  script.popupAnswers.push_back(kDelete);
  emit w->VSFlexGrid1->MouseDown(2, 0, 1, 1);
  EXPECT_EQ(script.popupsShown, std::vector<QString>{QStringLiteral("memu")});
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的会员")});

  // A card with a bill.
  script.boxes.clear();
  RightClickCard(w, QStringLiteral("B"), kDelete);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此会员已经有消费，不能删除")});

  // Answered No.
  script.boxes.clear();
  script.boxAnswers.push_back(plat::MsgResult::No);
  RightClickCard(w, QStringLiteral("D"), kDelete);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});

  // The popup dismissed.
  RightClickCard(w, QStringLiteral("D"), QString());

  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 3);
  EXPECT_EQ(Rows("tbbkjl", "D"), 1);
  EXPECT_EQ(Points(QStringLiteral("R")), 35);
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 4);
}

TEST_F(MemberDeleteTest, DeletesTheCardsRowsAndTakesTheReferralPointsBack) {
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  RightClickCard(w, QStringLiteral("D"), kDelete);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(lastBox().buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(Rows("tbhuiyuan", "D"), 0);
  for (const char* t : {"tbbkjl", "tbczmx", "tbjfmx", "tbtkmx", "tbbjmx", "tbgjmx"}) {
    EXPECT_EQ(Rows(t, "D"), 0) << t;
    EXPECT_EQ(Rows(t, "R"), 1) << t;
  }
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh = 'D'")), 0);
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where kh = 'D'")), 1);  // where it is the old card it stays
  EXPECT_EQ(Rows("tbxmxsmx", "D"), 1);
  EXPECT_EQ(Points(QStringLiteral("R")), 15);  // the 20 its issue credited go back
  EXPECT_EQ(Cards(w->VSFlexGrid1), (QStringList{"R", "B"}));
  EXPECT_EQ(w->Tex_jls->Text(), QStringLiteral("3"));  // count and sums stay
}

TEST_F(MemberDeleteTest, AStaleRowDeletesNothingAndTakesNoPoints) {
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  // Returned elsewhere after the list was filled.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'TCD' where kh = 'D'"));
  RightClickCard(w, QStringLiteral("D"), kDelete);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此卡号已不是查询到的会员,请重新查询")});
  EXPECT_EQ(Points(QStringLiteral("R")), 35);
  EXPECT_EQ(Rows("tbbkjl", "D"), 1);
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 3);
}

TEST_F(MemberDeleteTest, AFailedStatementLeavesEverything) {
  ASSERT_NE(SignInWith(), nullptr);
  frm_hyzl* w = OpenList();
  DbConnection().execute(QStringLiteral(
      "create trigger keep_losses before delete on tbgjmx begin select raise(abort, 'locked'); end"));
  RightClickCard(w, QStringLiteral("D"), kDelete);
  ASSERT_EQ(script.boxes.size(), 2u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("locked")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(Rows("tbhuiyuan", "D"), 1);
  EXPECT_EQ(Rows("tbbkjl", "D"), 1);
  EXPECT_EQ(Points(QStringLiteral("R")), 35);
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 4);
}

// D2 was issued naming referrer R2 with 20 referral points while no card R2
// existed, so nothing was credited; R2 was issued afterwards with 15 points.
// Deleting D2 takes back only what its issue credited: nothing.
TEST_F(MemberDeleteTest, OnlyThePointsTheIssueCreditedGoBack) {
  ASSERT_NE(SignInWith(), nullptr);
  PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
  auto issue = [this](const QString& kh, const QString& jf, const QString& referrer, const QString& points) {
    auto* t = plat::Get<frm_tjhy>();
    t->Show();
    PickEntry(t->Comb_hyjb, QStringLiteral("金卡"));
    Type(t->Tex_xm, kh);
    Type(t->Tex_kh, kh);
    Type(t->Tex_jf, jf);
    Type(t->Tex_jsrkh, referrer);
    Type(t->Tex_jljf, points);
    script.boxes.clear();
    Click(t->Com_bc);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")}) << kh.toStdString();
  };
  issue(QStringLiteral("D2"), QString(), QStringLiteral("R2"), QStringLiteral("20"));
  issue(QStringLiteral("R2"), QStringLiteral("15"), QString(), QString());
  ASSERT_EQ(Points(QStringLiteral("R2")), 15);
  // D3 names R2, which now exists: its 20 are credited and go back with it.
  issue(QStringLiteral("D3"), QString(), QStringLiteral("R2"), QStringLiteral("20"));
  ASSERT_EQ(Points(QStringLiteral("R2")), 35);

  frm_hyzl* w = OpenList();
  script.boxes.clear();
  RightClickCard(w, QStringLiteral("D2"), kDelete);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(Rows("tbhuiyuan", "D2"), 0);
  EXPECT_EQ(Points(QStringLiteral("R2")), 35);
  RightClickCard(w, QStringLiteral("D3"), kDelete);
  EXPECT_EQ(Rows("tbhuiyuan", "D3"), 0);
  EXPECT_EQ(Points(QStringLiteral("R2")), 15);
}

}  // namespace

namespace {

// The referral points of a member row an older program left (no referrer
// row recorded) go back only from a referrer entered before it whose number
// never left a card: any other holder of the number may never have been
// given them, and nothing is taken.
TEST_F(MemberDeleteTest, NoPointsAreTakenFromALaterHolderOfTheReferrersNumber) {
  ASSERT_NE(SignInWith(), nullptr);
  struct Story {
    const char* story;
    std::function<void()> run;
  };
  const std::vector<Story> stories = {
      // As an older file holds it: D recorded 20 referral points, but R was
      // entered only after D, so nothing was credited then.
      {"R entered after D",
       [] {
         DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh = 'R'"));
         PutIssued(QStringLiteral("R"), QStringLiteral("介绍人"), 0, {{"jf", 15.0}});
       }},
      {"R returned after D's issue and its number issued to another",
       [] {
         DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'TCR' where kh = 'R'"));
         DbConnection().execute(QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCR', '介绍人', '2026-12-02 10:00:00')"));
         PutIssued(QStringLiteral("R"), QStringLiteral("新人"), 0, {{"jf", 15.0}});
       }},
      {"R replaced after D's issue and its number given to an older card by a replacement",
       [] {
         DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'RN' where kh = 'R'"));
         DbConnection().execute(QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('RN', 'R', '2026-12-02 10:00:00')"));
         PutIssued(QStringLiteral("W"), QStringLiteral("旧卡"), 0, {{"jf", 15.0}, {"blrq", QStringLiteral("2026-01-01 09:00:00")}});
         DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'R' where kh = 'W'"));
         DbConnection().execute(QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('R', 'W', '2026-12-03 10:00:00')"));
       }},
  };
  for (const Story& s : stories) {
    SCOPED_TRACE(s.story);
    DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh <> 'B'"));
    DbConnection().execute(QStringLiteral("delete from tbtkmx where blrq is not null"));
    DbConnection().execute(QStringLiteral("delete from tbbkmx where blrq is not null"));
    PutIssued(QStringLiteral("R"), QStringLiteral("介绍人"), 0, {{"jf", 35.0}});
    PutIssued(QStringLiteral("D"), QStringLiteral("被删"), 5, {{"jsrkh", QStringLiteral("R")}, {"jljf", 20.0}});
    s.run();
    frm_hyzl* w = OpenList();
    script.boxes.clear();
    script.boxAnswers = {plat::MsgResult::Yes};
    RightClickCard(w, QStringLiteral("D"), kDelete);
    EXPECT_EQ(Rows("tbhuiyuan", "D"), 0);
    EXPECT_EQ(Points(QStringLiteral("R")), 15);
    w->Unload();
    Pump();
  }
}

}  // namespace

namespace {

// Cards issued, replaced and returned through their windows, then deleted
// from the member list: the delete touches only what belongs to the
// deleted member row.
class CardDeleteTest : public MemberDeleteTest {
protected:
  void SetUp() override {
    MemberDeleteTest::SetUp();
    ASSERT_NE(SignInWith(), nullptr);
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
  }
  void DeleteCard(const QString& kh) {
    frm_hyzl* w = OpenList();
    script.boxes.clear();
    RightClickCard(w, kh, kDelete);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
    EXPECT_EQ(Rows("tbhuiyuan", kh.toLatin1().constData()), 0);
    w->Unload();
    Pump();
  }
  // The replacement rows of the given new numbers as "xkh|kh|bkf", in entry order.
  static QStringList Replacements() {
    QStringList l;
    for (const db::Row& r : DbConnection().query(
             QStringLiteral("select xkh, kh, bkf from tbbkmx where blrq is not null order by rowid")))
      l << QStringList{r.text(QStringLiteral("xkh")), r.text(QStringLiteral("kh")), r.text(QStringLiteral("bkf"))}.join('|');
    return l;
  }
};

// A1 was replaced by N1 (fee 5), then N1 by N2 (fee 7); a new card issued as
// N1 is deleted. Both replacements belong to the card now N2: they stay,
// and the day's replacement fees still add up to 12.
TEST_F(CardDeleteTest, ADeleteKeepsTheReplacementsOfAnotherCard) {
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("甲"), .kh = QStringLiteral("A1")});
  ClockAt(10, 10);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("A1"), QStringLiteral("N1"), QStringLiteral("5")));
  ClockAt(10, 20);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("7")));
  ClockAt(10, 30);
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("乙"), .kh = QStringLiteral("N1")});

  DeleteCard(QStringLiteral("N1"));
  EXPECT_EQ(Replacements(), (QStringList{"N1|A1|5", "N2|N1|7"}));
  EXPECT_EQ(DbConnection()
                .queryOne(QStringLiteral("select sum(bkf) as s from tbbkmx where blrq between ? and ?"),
                          {QStringLiteral("2026-12-12 00:00:00"), QStringLiteral("2026-12-12 23:59:59")})
                .text(QStringLiteral("s")),
            QStringLiteral("12"));

  // The card that was moved takes the replacement that gave it its number.
  DeleteCard(QStringLiteral("N2"));
  EXPECT_EQ(Replacements(), QStringList{"N1|A1|5"});
}

// A1 was replaced by N1, then N1 by A2; B1 was then replaced by N1 and N1
// returned. The return retires only B's replacement onto N1: A's stays under
// N1, and deleting the returned card takes only its own.
TEST_F(CardDeleteTest, AReturnRetiresOnlyItsOwnReplacementsOntoTheNumber) {
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("甲"), .kh = QStringLiteral("A1")});
  ClockAt(10, 10);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("A1"), QStringLiteral("N1"), QStringLiteral("5")));
  ClockAt(10, 20);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("N1"), QStringLiteral("A2"), QStringLiteral("7")));
  ClockAt(10, 30);
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("乙"), .kh = QStringLiteral("B1")});
  ClockAt(10, 40);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("B1"), QStringLiteral("N1"), QStringLiteral("3")));
  ClockAt(10, 50);
  FinishReturn(OpenReturnWindow(QStringLiteral("N1")));
  EXPECT_EQ(Replacements(), (QStringList{"N1|A1|5", "A2|N1|7", "TCN1|B1|3"}));

  DeleteCard(QStringLiteral("TCN1"));
  EXPECT_EQ(Replacements(), (QStringList{"N1|A1|5", "A2|N1|7"}));
}

// R1 referred C1 with 6 points; R1 was then replaced by R2, or returned.
// Deleting C1 takes the 6 back from the card that got them, under whatever
// number it has now.
TEST_F(CardDeleteTest, ReferralPointsComeBackFromTheCardThatGotThemWhereverItIs) {
  struct Move {
    const char* how;
    const char* referrer;
    const char* card;
    std::function<void()> run;
    const char* heldAs;
  };
  const Move moves[] = {
      {"replaced", "R1", "C1",
       [] { FinishReplacement(OpenReplacementWindow(QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("0"))); },
       "R2"},
      {"returned", "R3", "C3", [] { FinishReturn(OpenReturnWindow(QStringLiteral("R3"))); }, "TCR3"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.how);
    const QString referrer = QString::fromLatin1(m.referrer);
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("介绍人"), .kh = referrer, .jf = QStringLiteral("10")});
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("新会员"),
                                  .kh = QString::fromLatin1(m.card),
                                  .jsrkh = referrer,
                                  .jljf = QStringLiteral("6")});
    ASSERT_EQ(Points(referrer), 16);
    m.run();
    ASSERT_EQ(Points(QString::fromLatin1(m.heldAs)), 16);
    DeleteCard(QString::fromLatin1(m.card));
    EXPECT_EQ(Points(QString::fromLatin1(m.heldAs)), 10);
  }
}

// Referral points typed with a thousandth are rounded once: the referrer
// gets 1.01, the issue record and the member row say 1.01, and the delete
// takes that same 1.01 back.
TEST_F(CardDeleteTest, ReferralPointsOfAThousandthMoveByOneFigure) {
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("介绍人"), .kh = QStringLiteral("R5"), .jf = QStringLiteral("10")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("新会员"),
                                .kh = QStringLiteral("C5"),
                                .jsrkh = QStringLiteral("R5"),
                                .jljf = QStringLiteral("1.005")});
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select jf from tbhuiyuan where kh = 'R5'")).text("jf"),
            QStringLiteral("11.01"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select jljf from tbhuiyuan where kh = 'C5'")).text("jljf"),
            QStringLiteral("1.01"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select jljf from tbbkjl where kh = 'C5'")).text("jljf"),
            QStringLiteral("1.01"));
  DeleteCard(QStringLiteral("C5"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select jf from tbhuiyuan where kh = 'R5'")).text("jf"),
            QStringLiteral("10"));
}

// C4 was issued with 办理日期 picked a day before its referrer R4's issue;
// the 6 points its issue credited R4 go back all the same.
TEST_F(CardDeleteTest, ACardDatedBeforeItsReferrerGivesItsPointsBack) {
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("介绍人"), .kh = QStringLiteral("R4")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("新会员"),
                                .kh = QStringLiteral("C4"),
                                .jsrkh = QStringLiteral("R4"),
                                .jljf = QStringLiteral("6"),
                                .blrq = QDateTime(QDate(2026, 12, 11), QTime(9, 0))});
  ASSERT_EQ(Points(QStringLiteral("R4")), 6);
  DeleteCard(QStringLiteral("C4"));
  EXPECT_EQ(Points(QStringLiteral("R4")), 0);
}

// 退卡 on R1 was opened at 9:30 and 补卡 of W1 to the number R1 at 9:31; C1
// was issued at 10:00 naming R1 with 20 points; the return and the
// replacement were finished at 10:05 and 10:06. Deleting C1 takes the 20
// from the card they went to, now TCR1, and nothing from W1, now R1.
TEST_F(CardDeleteTest, ALaterHolderOfTheReferrersNumberLosesNoPoints) {
  ClockAt(9, 0);
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("介绍人"), .kh = QStringLiteral("R1")});
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("王五"), .kh = QStringLiteral("W1"), .jf = QStringLiteral("5")});
  ClockAt(9, 30);
  frm_tk* tk = OpenReturnWindow(QStringLiteral("R1"));
  ClockAt(9, 31);
  frm_bk* bk = OpenReplacementWindow(QStringLiteral("W1"), QStringLiteral("R1"), QStringLiteral("0"));
  ClockAt(10, 0);
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("新会员"),
                                .kh = QStringLiteral("C1"),
                                .jsrkh = QStringLiteral("R1"),
                                .jljf = QStringLiteral("20")});
  ASSERT_EQ(Points(QStringLiteral("R1")), 20);
  ClockAt(10, 5);
  FinishReturn(tk);
  ClockAt(10, 6);
  FinishReplacement(bk);
  ASSERT_EQ(Member(QStringLiteral("R1")).text(QStringLiteral("xm")), QStringLiteral("王五"));

  ClockAt(10, 10);
  DeleteCard(QStringLiteral("C1"));
  EXPECT_EQ(Points(QStringLiteral("TCR1")), 0);
  EXPECT_EQ(Points(QStringLiteral("R1")), 5);
}

// A member deleted from a file an older program left: the opening tied its
// referrer row and the replacement that gave it its number, and the delete
// follows those ties only. The referrer is the row holding the referrer's
// number when it was entered before the member and no replacement moved a
// card onto that number; the replacement is the last onto the number, when
// no later one moved a card off it. A number that left an earlier card
// does not stop the tie, and no date orders anything; what stays untied
// stays as it is.
TEST_F(CardDeleteTest, AnOlderProgramsMemberTakesBackWhatTheOpeningTiedToIt) {
  const QString referrer =
      QStringLiteral("insert into tbhuiyuan (kh, xm, jf, blrq) values ('R', '介绍人', 35, '2026-12-01 09:00:00')");
  const QString deleted = QStringLiteral(
      "insert into tbhuiyuan (kh, xm, jsrkh, jljf, blrq) values ('D', '被删', 'R', 20, '2026-11-01 09:00:00')");
  const QString gaveD = QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('D', 'OLD', '2026-11-15 09:00:00')");
  struct Case {
    const char* story;
    QStringList older;  // rows in entry order
    double points;      // R's after the delete
    int keptReplacements;  // of tbbkmx rows with xkh D
  };
  const Case cases[] = {
      {"R entered before D, neither number left a card", {referrer, deleted, gaveD}, 15, 0},
      {"R entered after D", {deleted, referrer, gaveD}, 35, 0},
      {"R's number returned by an earlier holder",
       {QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCR', '旧', '2026-01-01 09:00:00')"), referrer, deleted},
       15, 0},
      {"R's number replaced by an earlier holder",
       {QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('X', 'R', '2026-01-01 09:00:00')"), referrer, deleted},
       15, 0},
      {"a card moved onto R after D's issue",
       {referrer, deleted, QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('R', 'Y', '2026-11-20 09:00:00')")},
       35, 0},
      {"D's number replaced by an earlier holder",
       {referrer, deleted, QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('X', 'D', '2026-01-01 09:00:00')"), gaveD},
       15, 0},
      {"D's number returned by an earlier holder",
       {referrer, deleted, gaveD, QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCD', '旧', '2026-01-01 09:00:00')")},
       15, 0},
      // A date proves no order: the card moved onto D is D's.
      {"the replacement onto D dated before D's issue",
       {referrer, deleted, QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('D', 'OLD', '2026-10-01 09:00:00')")},
       15, 0},
      {"a later replacement onto D",
       {referrer, deleted, gaveD, QStringLiteral("insert into tbbkmx (xkh, kh, blrq) values ('D', 'Z', '2026-11-20 09:00:00')")},
       15, 1},
  };
  QStringList empty;
  for (const char* t : {"tbhuiyuan", "tbbkmx", "tbtkmx", "tbhyxf"})
    empty << QStringLiteral("delete from %1").arg(QLatin1String(t));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.story);
    ReopenAsOlderFile(empty + k.older);
    DeleteCard(QStringLiteral("D"));
    EXPECT_EQ(Points(QStringLiteral("R")), k.points);
    EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh = 'D'")), k.keptReplacements);
  }

  // R and D got the identities 1 and 2 in entry order when the file was
  // opened; with D deleted, a card issued now gets 3.
  ReopenAsOlderFile(empty + QStringList{referrer, deleted});
  EXPECT_EQ(Member(QStringLiteral("R")).text(QStringLiteral("hyid")), QStringLiteral("1"));
  EXPECT_EQ(Member(QStringLiteral("D")).text(QStringLiteral("hyid")), QStringLiteral("2"));
  DeleteCard(QStringLiteral("D"));
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("新会员"), .kh = QStringLiteral("N9")});
  EXPECT_EQ(Member(QStringLiteral("N9")).text(QStringLiteral("hyid")), QStringLiteral("3"));
}

// The rows an older program left, tied when the file was opened, stay
// with their cards whatever cards take their numbers since.
class OlderFileDeleteTest : public CardDeleteTest {
protected:
  void SetUp() override {
    CardDeleteTest::SetUp();
    for (const char* t : {"tbhuiyuan", "tbbkmx", "tbtkmx", "tbhyxf", "tbbkjl", "tbjfmx"})
      older << QStringLiteral("delete from %1").arg(QLatin1String(t));
  }
  QStringList older;
};

// The older C1 was referred by R1 (6 points); R1 is deleted and the older
// card D1 (5 points) replaced onto R1; C1 is deleted: D1 keeps its 5.
TEST_F(OlderFileDeleteTest, AReferralTakesNothingFromACardMovedOntoTheReferrersNumberSince) {
  ReopenAsOlderFile(older + QStringList{QStringLiteral(
      "insert into tbhuiyuan (kh, xm, hyjb, jf, jsrkh, jljf, blrq, mm) values "
      "('R1', '介绍人', '金卡', 6, '', 0, '2026-11-01 09:00:00', ''), "
      "('D1', '王五', '金卡', 5, '', 0, '2026-11-02 09:00:00', ''), "
      "('C1', '新会员', '金卡', 0, 'R1', 6, '2026-11-03 09:00:00', '')")});
  ClockAt(9, 0);
  DeleteCard(QStringLiteral("R1"));
  FinishReplacement(OpenReplacementWindow(QStringLiteral("D1"), QStringLiteral("R1"), QStringLiteral("0")));
  ASSERT_EQ(Member(QStringLiteral("R1")).text(QStringLiteral("xm")), QStringLiteral("王五"));
  DeleteCard(QStringLiteral("C1"));
  EXPECT_EQ(Points(QStringLiteral("R1")), 5);
  EXPECT_EQ(Count(QStringLiteral("tbhuiyuan")), 1);
}

// An older program's file: C1 was issued at 09:10 referred by R1 (6
// points); R1 then left its number (deleted, returned, replaced to R9) and
// D1 (5 points), entered before C1, was replaced onto R1 by a 补卡 window
// opened at 09:05. Nothing in the file tells that D1 held R1 when C1 was
// issued: C1's referral stays untied, and deleting C1 takes nothing from D1,
// also when the program of commit 08c403c opened the file first and tied
// the referral to D1 by the dates.
TEST_F(OlderFileDeleteTest, AReferralTiesToNoCardReplacedOntoTheReferrersNumber) {
  const QDateTime day(QDate(2026, 12, 12), QTime(9, 0));
  for (const OlderFileOpening& opening : OlderFileOpenings())
    for (const CardLeaves how : {CardLeaves::Delete, CardLeaves::Return, CardLeaves::Replace}) {
      SCOPED_TRACE(std::string(opening.how) + " " + std::to_string(int(how)));
      for (const char* t : {"tbhuiyuan", "tbbkmx", "tbtkmx", "tbbkjl", "tbjfmx"})
        DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
      Issue({.xm = QStringLiteral("介绍人"), .kh = QStringLiteral("R1"), .blrq = day});
      Issue({.xm = QStringLiteral("王五"), .kh = QStringLiteral("D1"), .blrq = day.addSecs(60), .jf = 5});
      Issue({.xm = QStringLiteral("新会员"), .kh = QStringLiteral("C1"), .blrq = day.addSecs(600),
             .jsrkh = QStringLiteral("R1"), .jljf = 6});
      LeaveNumber(how, QStringLiteral("R1"), QStringLiteral("R9"), day.addSecs(700), QStringLiteral("张三"));
      ASSERT_EQ(ReplaceCard(LookedUp(QStringLiteral("D1")), {.xkh = QStringLiteral("R1"), .blrq = day.addSecs(300),
                             .fkfs = QStringLiteral("现金"), .czy = QStringLiteral("张三")}),
                ReplaceResult::Replaced);
      opening.reopen({});
      EXPECT_TRUE(Member(QStringLiteral("C1")).isNull(QStringLiteral("jsrhyid")));
      DeleteCard(QStringLiteral("C1"));
      EXPECT_EQ(Points(QStringLiteral("R1")), 5);
    }
}

// An older program's file: 赵六 was issued A2 (10 points); 王五 was issued
// W5 naming TCA2, a number nobody held, as its referrer with 6 points; then
// A2 was returned, so 赵六's card came onto TCA2 after W5's issue, as the
// return record shows. W5's referral stays untied and deleting W5 takes
// nothing from 赵六, also where an earlier rule tied it to 赵六's card: the
// dates, or a proof that took no return as a card coming onto its number.
TEST_F(OlderFileDeleteTest, AReferralTiesToNoCardReturnedOntoTheReferrersNumberSince) {
  const QStringList rows = older + QStringList{
      QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, jf, jsrkh, jljf, blrq, mm) values "
                     "('TCA2', '赵六', '金卡', 10, '', 0, '2026-12-12 09:00:00', ''), "
                     "('W5', '王五', '金卡', 0, 'TCA2', 6, '2026-12-12 09:10:00', '')"),
      QStringLiteral("insert into tbtkmx (kh, xm, blrq) values ('TCA2', '赵六', '2026-12-12 09:20:00')")};
  std::vector<OlderFileOpening> openings = OlderFileOpenings();
  openings.push_back(TiedFirstByAnEarlierProof(
      "tied first taking no return as a move",
      {QStringLiteral("update tbhuiyuan set jsrhyid = (select hyid from tbhuiyuan where kh = 'TCA2') where kh = 'W5'")}));
  for (const OlderFileOpening& opening : openings) {
    SCOPED_TRACE(opening.how);
    opening.reopen(rows);
    EXPECT_TRUE(Member(QStringLiteral("W5")).isNull(QStringLiteral("jsrhyid")));
    DeleteCard(QStringLiteral("W5"));
    EXPECT_EQ(Points(QStringLiteral("TCA2")), 10);
  }
}

// An older program's file: C1 was issued at 09:10 naming R1, which no card
// held, as its referrer with 6 points; 王五's D1 (5 points), entered before
// C1, was replaced onto R1 by a 补卡 window opened at 09:05. The program of
// commit 08c403c opened the file, tied C1's referral to 王五's card by the
// dates, and then returned that card, which renamed the replacement onto R1
// to TCR1. This program's opening checks the tie again: the renamed
// replacement and the return show 王五's card came onto R1, so the referral
// is untied, and deleting C1 takes nothing from 王五.
TEST_F(OlderFileDeleteTest, AReferralTiesToNoCardReplacedOntoTheReferrersNumberAndReturnedSince) {
  ReopenAsDateRuleFile(
      older + QStringList{QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, jf, jsrkh, jljf, blrq, mm) values "
                                         "('R1', '王五', '金卡', 5, '', 0, '2026-12-12 09:00:00', ''), "
                                         "('C1', '新会员', '金卡', 0, 'R1', 6, '2026-12-12 09:10:00', '')"),
                          QStringLiteral("insert into tbbkmx (xkh, xm, hyjb, kh, blrq, bkf) values "
                                         "('R1', '王五', '金卡', 'D1', '2026-12-12 09:05:00', 0)")},
      [] {
        CardReturn r;
        r.blrq = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
        ASSERT_EQ(ReturnCard(LookedUp(QStringLiteral("R1")), r), ReturnResult::Returned);
      });
  ASSERT_EQ(Count(QStringLiteral("tbbkmx where xkh = 'TCR1'")), 1);
  EXPECT_TRUE(Member(QStringLiteral("C1")).isNull(QStringLiteral("jsrhyid")));
  DeleteCard(QStringLiteral("C1"));
  EXPECT_EQ(Points(QStringLiteral("TCR1")), 5);
}

// An older program's file: 李四's card was replaced N104 -> A6 at 09:10
// and A6 -> A4 at 09:20, then deleted on A4 (the older program's delete
// took the A6 -> A4 record with it); 会员9 was then issued A6 with 办理日期
// set back to 09:05. The program of commit 08c403c opened the file, tied
// 李四's N104 -> A6 record to 会员9's card by the dates and returned that
// card, which renamed the record to TCA6. This program's opening checks
// the tie again: the record names 李四, not 会员9, so it is nobody's, and
// deleting 会员9 through 会员资料 keeps 李四's 补卡 record.
TEST_F(OlderFileDeleteTest, ADeleteKeepsAnotherMembersReplacementRecordTheDatesTiedToTheCard) {
  const QDateTime day(QDate(2026, 12, 12), QTime(9, 0));
  for (const char* t : {"tbhuiyuan", "tbbkmx", "tbtkmx", "tbbkjl", "tbjfmx"})
    DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  Issue({.xm = QStringLiteral("李四"), .kh = QStringLiteral("N104"), .blrq = day});
  for (const auto& [from, to, minutes] : {std::tuple{"N104", "A6", 10}, std::tuple{"A6", "A4", 20}})
    ASSERT_EQ(ReplaceCard(LookedUp(QLatin1String(from)), {.xkh = QLatin1String(to), .blrq = day.addSecs(60 * minutes),
                                                          .fkfs = QStringLiteral("现金"), .czy = QStringLiteral("张三")}),
              ReplaceResult::Replaced);
  OlderProgramDelete(QStringLiteral("A4"));
  Issue({.xm = QStringLiteral("会员9"), .kh = QStringLiteral("A6"), .blrq = day.addSecs(300)});
  ReopenAsDateRuleFile({}, [&] {
    CardReturn r;
    r.blrq = day.addSecs(3600);
    ASSERT_EQ(ReturnCard(LookedUp(QStringLiteral("A6")), r), ReturnResult::Returned);
  });
  ASSERT_EQ(Replacements(), QStringList{"TCA6|N104|0"});
  EXPECT_TRUE(DbConnection().queryOne(QStringLiteral("select hyid from tbbkmx")).isNull(QStringLiteral("hyid")));
  DeleteCard(QStringLiteral("TCA6"));
  EXPECT_EQ(Replacements(), QStringList{"TCA6|N104|0"});
}

// An older program's file: 王五's card was replaced C06 -> C09 at 09:10. The
// program of commit 08c403c opened the file and tied that record to 王五's
// card by the dates; it then replaced the card back onto C06 and deleted
// it there, which took the C09 -> C06 record with it. This program's
// opening checks the tie again: no card holds C09 and nothing on file
// shows where the card that came onto it went, so the proof gives the
// record no card and it is untied, as a first opening of the file as that
// program left it leaves it.
TEST_F(OlderFileDeleteTest, TheCheckUntiesAReplacementRecordOfACardDeletedSince) {
  const QDateTime day(QDate(2026, 12, 12), QTime(9, 0));
  for (const char* t : {"tbhuiyuan", "tbbkmx", "tbtkmx", "tbbkjl", "tbjfmx"})
    DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  Issue({.xm = QStringLiteral("王五"), .kh = QStringLiteral("C06"), .blrq = day});
  ASSERT_EQ(ReplaceCard(LookedUp(QStringLiteral("C06")), {.xkh = QStringLiteral("C09"), .blrq = day.addSecs(600),
                                                         .fkfs = QStringLiteral("现金"), .czy = QStringLiteral("张三")}),
            ReplaceResult::Replaced);
  ReopenAsDateRuleFile({}, [&] {
    ASSERT_EQ(ReplaceCard(LookedUp(QStringLiteral("C09")), {.xkh = QStringLiteral("C06"), .blrq = day.addSecs(3600),
                                                           .fkfs = QStringLiteral("现金"), .czy = QStringLiteral("张三")}),
              ReplaceResult::Replaced);
    ASSERT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("C06"))), DeleteResult::Deleted);
  });
  ASSERT_EQ(Replacements(), QStringList{"C09|C06|0"});
  EXPECT_TRUE(DbConnection().queryOne(QStringLiteral("select hyid from tbbkmx")).isNull(QStringLiteral("hyid")));
}

// The older A1 was replaced by N1 (fee 5); N1 is replaced by N2 (fee 7) and
// N2 deleted, then a new N1 issued and deleted: A1's record stays.
TEST_F(OlderFileDeleteTest, AnOlderReplacementRecordStaysWithItsCard) {
  ReopenAsOlderFile(older + QStringList{
      QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb, blrq, mm) values ('N1', '甲', '金卡', '2026-11-01 09:00:00', '')"),
      QStringLiteral("insert into tbbkmx (xkh, xm, hyjb, kh, blrq, bkf) values "
                     "('N1', '甲', '金卡', 'A1', '2026-11-10 09:00:00', 5)")});
  ClockAt(9, 0);
  FinishReplacement(OpenReplacementWindow(QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("7")));
  ASSERT_EQ(Replacements(), (QStringList{"N1|A1|5", "N2|N1|7"}));
  DeleteCard(QStringLiteral("N2"));
  SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("乙"), .kh = QStringLiteral("N1")});
  DeleteCard(QStringLiteral("N1"));
  EXPECT_EQ(Replacements(), QStringList{"N1|A1|5"});
}

}  // namespace

// 会员资料 is filled while 张三 holds M2; 张三's card then leaves M2
// (returned, replaced to M8, deleted) and 李四 is issued M2 with 300. The
// row still listed as 张三's neither deletes nor opens 李四's card.
TEST_F(CardDeleteTest, AListedRowWhoseNumberPassedOnTouchesNoLaterHolder) {
  for (const Departure& d : DeparturesFrom(QStringLiteral("M2"), QStringLiteral("M8"), QStringLiteral("5"))) {
    SCOPED_TRACE(d.how);
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("张三"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("50")});
    const LookedUpCard listed = LookedUp(QStringLiteral("M2"));
    frm_hyzl* w = OpenList();
    d.run();
    SaveIssue(OpenIssueWindow(), {.xm = QStringLiteral("李四"), .kh = QStringLiteral("M2"), .cz = QStringLiteral("300")});

    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    RightClickCard(w, QStringLiteral("M2"), kDelete);
    EXPECT_EQ(boxTexts(), QStringList{kLookedUpCardChanged});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(Member(QStringLiteral("M2")).text(QStringLiteral("ye")), QStringLiteral("300"));
    EXPECT_EQ(Count(QStringLiteral("tbbkjl where kh = 'M2' and xm = '李四'")), 1);

    // Nor does the edit open on it.
    script.boxes.clear();
    script.modalsShown.clear();
    w->VSFlexGrid1->DoubleClickCell(int(Cards(w->VSFlexGrid1).indexOf(QStringLiteral("M2"))) + 1, 1);
    Pump();
    EXPECT_TRUE(script.modalsShown.empty());
    EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);
    EXPECT_EQ(boxTexts(), QStringList{kLookedUpCardChanged});

    // The posting itself refuses the listed row and deletes the holder's own.
    EXPECT_EQ(DeleteMemberCard(listed), DeleteResult::CardChanged);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(DeleteMemberCard(LookedUp(QStringLiteral("M2"))), DeleteResult::Deleted);
    w->Unload();
    Pump();
    for (const char* kh : {"TCM2", "M8"}) DbConnection().execute(QStringLiteral("delete from tbhuiyuan where kh = ?"), {QString::fromLatin1(kh)});
  }
}
