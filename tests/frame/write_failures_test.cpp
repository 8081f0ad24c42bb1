// A statement the database refuses (here a trigger that aborts every write
// to a table, or a table that cannot be read) is shown as its error and
// never ends the program: the window keeps its input, reports no success
// and the list shows what the table holds.
#include "admin_support.h"
#include "frame/db/database.h"
#include "frame/frm_czywh.h"
#include "frame/frm_qxsz.h"
#include "frame/frm_xtcssz.h"
#include "frame/frm_ygzl.h"
#include "frame/printrule.h"
#include "testenv.h"

using namespace testenv;
using namespace admintest;

namespace {
// Every insert, update and delete on the table fails with "refused".
void RefuseWrites(const QString& table) {
  // One trigger is created per operation. SQLite's raise(abort, 'refused') fails the statement
  // with the text "refused", which ExpectOneFailureBox then looks for in the box.
  for (const char* op : {"insert", "update", "delete"})
    DbConnection().execute(QStringLiteral("create trigger refuse_%1_%2 before %2 on %1 begin "
                                          "select raise(abort, 'refused'); end")
                               .arg(table, QString::fromLatin1(op)));
}

// The count is read through queryOne under the alias n and cast to int, so tests can compare it
// with plain integer literals.
int Count(const QString& table) {
  return static_cast<int>(
      DbConnection().queryOne(QStringLiteral("select count(*) as n from %1").arg(table)).num(QStringLiteral("n")));
}
}  // namespace

// Every test here installs the refusing triggers after its window is open. Only writes are
// refused, so the window's reads of the table still succeed.
class WriteFailureTest : public ProgramTest {
protected:
  // The one box a refused statement shows: no icon, its text naming the error.
  void ExpectOneFailureBox() {
    // The size is asserted, not expected, so lastBox() below is never read on an empty list. On
    // failure the message joins every box text with '|'.
    ASSERT_EQ(script.boxes.size(), 1u) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("refused"))) << lastBox().text.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
    // Clearing the boxes lets a later step in the same test call this again and see only its own
    // failure box.
    script.boxes.clear();
  }
};

TEST_F(WriteFailureTest, ParametersSaveKeepsTheWindowOpen) {
  auto* w = static_cast<frm_xtcssz*>(Open(QStringLiteral("frm_xtcssz")));
  RefuseWrites(QStringLiteral("tbcssz"));
  Click(w->Opt_hyjb);
  Click(w->Com_qd);
  Pump();
  ExpectOneFailureBox();
  // The failed save leaves the window loaded, and the option clicked before 确定 keeps its value.
  EXPECT_TRUE(w->IsLoaded());
  EXPECT_TRUE(w->Opt_hyjb->Value());
}

TEST_F(WriteFailureTest, OperatorAddDeletePasswordAndRightsReportTheFailure) {
  AddOperator(QStringLiteral("张三"), QStringLiteral("old"));
  auto* list = static_cast<frm_czywh*>(Open(QStringLiteral("frm_czywh")));
  RefuseWrites(QStringLiteral("tbopera"));

  // The handler runs when frm_tjczy opens modal. It checks the failure while the window is still
  // up, then 取消 closes it so the Click on the list returns.
  script.modalHandlers.push_back({QStringLiteral("frm_tjczy"), [this](plat::Form* f) {
                                    auto* w = static_cast<frm_tjczy*>(f);
                                    TypeText(w->Text1, QStringLiteral("李四"));
                                    Click(w->Com_queren);
                                    ExpectOneFailureBox();
                                    EXPECT_TRUE(w->IsLoaded());
                                    Click(w->Com_quxiao);
                                  }});
  Click(list->Com_tjczy);
  Pump();
  // Two rows are the header and the one operator added before. The refused 李四 never appears in the
  // list.
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 2);

  list->VSFlexGrid1->ClickCell(1, 1);
  // Yes answers the delete question. That question is the first box, so it is erased before the
  // failure box is checked.
  script.boxAnswers = {plat::MsgResult::Yes};
  Click(list->Com_scczy);
  ASSERT_GE(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes.front().text, QStringLiteral("确认删除吗?"));
  script.boxes.erase(script.boxes.begin());
  ExpectOneFailureBox();
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 2);  // the operator is still in the table
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("张三"));

  list->VSFlexGrid1->ClickCell(1, 1);
  // The old password "old" matches the one given to AddOperator, so the window gets as far as
  // writing before the refusal.
  script.modalHandlers.push_back({QStringLiteral("frm_xgczy"), [this](plat::Form* f) {
                                    auto* w = static_cast<frm_xgczy*>(f);
                                    Type(w->Tex_mm, QStringLiteral("new"));
                                    Type(w->Tex_qrmm, QStringLiteral("new"));
                                    Type(w->Tex_ymm, QStringLiteral("old"));
                                    Click(w->Com_baocun);
                                    ExpectOneFailureBox();
                                    EXPECT_TRUE(w->IsLoaded());
                                    Click(w->Com_quxiao);
                                  }});
  Click(list->Com_xgczy);
  Pump();

  auto* rights = static_cast<frm_qxsz*>(Open(QStringLiteral("frm_qxsz")));
  rights->VSFlexGrid1->ClickCell(1, 1);
  // Selecting all rights and then saving must leave the stored list as AddOperator wrote it.
  Click(rights->Com_qbxz);
  Click(rights->Com_bcqx);
  ExpectOneFailureBox();  // and no "保存成功"
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select qx from tbopera")).text(QStringLiteral("qx")),
            AllRightsList());  // AddOperator's list, untouched
}

TEST_F(WriteFailureTest, StaffAddModifyAndDeleteReportTheFailure) {
  DbConnection().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm, lxdh) values ('001', '王五', '')"));
  auto* list = static_cast<frm_ygzl*>(Open(QStringLiteral("frm_ygzl")));
  RefuseWrites(QStringLiteral("tbyuangong"));
  // Both the add and the modify window are handled as StaffEditForm. The code is typed only where
  // its box is enabled, so one handler serves both.
  const auto runEdit = [&](const QString& window, plat::CommandButton* opener) {
    script.modalHandlers.push_back({window, [this](plat::Form* f) {
                                      auto* w = static_cast<StaffEditForm*>(f);
                                      if (w->Tex_ygbm->isEnabled()) TypeText(w->Tex_ygbm, QStringLiteral("002"));
                                      TypeText(w->Tex_ygxm, QStringLiteral("赵六"));
                                      Click(w->Com_bc);
                                      ExpectOneFailureBox();
                                      EXPECT_TRUE(w->IsLoaded());
                                      Click(w->Com_qx);
                                    }});
    Click(opener);
    Pump();
  };
  runEdit(QStringLiteral("frm_tjyg"), list->Com_tj);
  list->VSFlexGrid1->ClickCell(1, 1);
  runEdit(QStringLiteral("frm_xgyg"), list->Com_xg);

  list->VSFlexGrid1->ClickCell(1, 1);
  script.boxAnswers = {plat::MsgResult::Yes};
  Click(list->Com_sc);
  ASSERT_GE(script.boxes.size(), 1u);
  script.boxes.erase(script.boxes.begin());  // the question
  ExpectOneFailureBox();
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, 2), QStringLiteral("王五"));
  // The count checks the table itself, not only what the grid shows.
  EXPECT_EQ(Count(QStringLiteral("tbyuangong")), 1);
}

TEST_F(WriteFailureTest, APrintRuleThatCannotReadItsRowPrintsNothing) {
  DbConnection().execute(QStringLiteral("update tbcssz set czdy = 1, czdysl = 2, dyfs = '直接打印'"));
  // Renaming the table makes the print rule's read of its settings fail, which shows a single box
  // with no icon.
  DbConnection().execute(QStringLiteral("alter table tbcssz rename to tbcssz_away"));
  int printed = 0;
  // The callback counts print runs. None happen while the table cannot be read, and the return
  // value is 0.
  EXPECT_EQ(RunPrintRule(ReceiptKind::Recharge, [&] { ++printed; }), 0);
  EXPECT_EQ(printed, 0);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  DbConnection().execute(QStringLiteral("alter table tbcssz_away rename to tbcssz"));
  // With the table back, the rule prints czdysl = 2 copies, as set by the update above.
  EXPECT_EQ(RunPrintRule(ReceiptKind::Recharge, [&] { ++printed; }), 2);
}
