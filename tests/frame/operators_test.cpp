// Operators: the list with add, delete and password change; the rights
// window with its tree.
#include "admin_support.h"
#include "frame/db/database.h"
#include "frame/frm_czywh.h"
#include "frame/frm_qxsz.h"
#include "frame/passwords.h"
#include "frame/rights.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace admintest;

namespace {
// Returns the tbopera row for a name; a row of size 0 means no operator of that name was found.
db::Row OperatorRow(const QString& name) {
  return DbConnection().queryOne(QStringLiteral("select * from tbopera where caozuoyuan = ?"), {name});
}
// Counts the tbopera rows through the alias n and returns the count as an int.
int Operators() {
  return static_cast<int>(DbConnection().queryOne(QStringLiteral("select count(*) as n from tbopera")).num(QStringLiteral("n")));
}
// Collects one column from the first row below the fixed rows down to the last row, so title rows
// are never included.
QStringList GridColumn(plat::Grid* g, int col) {
  QStringList l;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) l << g->TextMatrix(r, col);
  return l;
}
}  // namespace

// Each test starts with two operators, the administrator and a second one whose password is "old",
// and with the operator list window open.
class OperatorsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("系统管理员"), QStringLiteral("admin"));
    AddOperator(QStringLiteral("张三"), QStringLiteral("old"));
    list = static_cast<frm_czywh*>(Open(QStringLiteral("frm_czywh")));
  }
  // Runs the add window with the three boxes and 确认.
  void AddThrough(const QString& name, const QString& pw, const QString& confirm, bool stillOpen = false) {
    // The handler runs when the add window opens modally. It fills the three boxes, presses
    // confirm and checks whether the window closed. A refused add keeps the window open with the
    // name still typed in, and cancel then closes it so the modal call can return.
    script.modalHandlers.push_back({QStringLiteral("frm_tjczy"), [=](plat::Form* f) {
                                      auto* w = static_cast<frm_tjczy*>(f);
                                      TypeText(w->Text1, name);
                                      Type(w->Text2, pw);
                                      Type(w->Text3, confirm);
                                      Click(w->Com_queren);
                                      EXPECT_EQ(w->IsLoaded(), stillOpen);
                                      if (stillOpen) {
                                        EXPECT_EQ(w->Text1->Text(), name);  // input kept
                                        Click(w->Com_quxiao);
                                      }
                                    }});
    Click(list->Com_tjczy);
    Pump();
  }
  frm_czywh* list = nullptr;
};

TEST_F(OperatorsTest, ListShowsNamesOnly) {
  auto* g = list->VSFlexGrid1;
  EXPECT_EQ(g->Cols(), 2);
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("操作员列表"));
  EXPECT_EQ(g->ColWidth(1), 3500);
  EXPECT_EQ(GridColumn(g, 1), (QStringList{QStringLiteral("系统管理员"), QStringLiteral("张三")}));
  EXPECT_EQ(GridColumn(g, 0), (QStringList{QString(), QString()}));
}

// Each refusal shows exactly one exclamation box and adds nothing. The cases are an empty or blank
// name, passwords that differ in case or by a trailing blank, and a name that matches an existing
// operator after trimming.
TEST_F(OperatorsTest, AddRefusals) {
  struct Case {
    QString name, pw, confirm, message;
  };
  const std::vector<Case> cases = {
      {QString(), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("操作员不能为空")},
      {QStringLiteral("   "), QString(), QString(), QStringLiteral("操作员不能为空")},
      {QStringLiteral("李四"), QStringLiteral("abc"), QStringLiteral("abC"), QStringLiteral("密码输入不一致")},
      {QStringLiteral("李四"), QStringLiteral("abc "), QStringLiteral("abc"), QStringLiteral("密码输入不一致")},
      {QStringLiteral(" 张三 "), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("操作员已经存在")},
  };
  for (const Case& c : cases) {
    script.boxes.clear();
    AddThrough(c.name, c.pw, c.confirm, true);
    ASSERT_EQ(script.boxes.size(), 1u) << c.message.toStdString();
    EXPECT_EQ(lastBox().text, c.message);
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  }
  EXPECT_EQ(Operators(), 2);
  // Three rows: one title row plus the two operators from SetUp.
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);
}

// A new operator's name and password are both trimmed. The rights field is 53 commas, and the
// stored password does not contain the plain text; VerifyPassword accepts only the trimmed form.
TEST_F(OperatorsTest, AddWritesFiftyThreeCommasAndAHash) {
  AddThrough(QStringLiteral("  O'Brien  "), QStringLiteral(" p'w "), QStringLiteral(" p'w "));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  const db::Row r = OperatorRow(QStringLiteral("O'Brien"));
  ASSERT_GT(r.size(), 0);
  EXPECT_EQ(r.text(QStringLiteral("qx")), QString(53, QLatin1Char(',')));
  const QString stored = r.text(QStringLiteral("mima"));
  EXPECT_FALSE(stored.contains(QStringLiteral("p'w")));
  EXPECT_TRUE(VerifyPassword(stored, false, QStringLiteral("p'w")));  // trimmed
  EXPECT_FALSE(VerifyPassword(stored, false, QStringLiteral(" p'w ")));
  // The new name is appended at the end of the list without reloading it.
  EXPECT_EQ(GridColumn(list->VSFlexGrid1, 1).last(), QStringLiteral("O'Brien"));

  // Both boxes empty: an empty password; the new operator holds no right.
  AddThrough(QStringLiteral("王五"), QString(), QString());
  EXPECT_TRUE(VerifyPassword(OperatorRow(QStringLiteral("王五")).text(QStringLiteral("mima")), false, QString()));
  LoadOperatorRightsFor(QStringLiteral("王五"));
  // Positions 0 to 49 are checked, matching the 50 rights in the catalogue that the rights window
  // shows.
  for (int p = 0; p < 50; ++p) EXPECT_FALSE(HasRight(p)) << p;
}

// Delete with no row selected asks for a selection. With the administrator selected, it refuses
// with a single exclamation box and asks no question, so no queued answer is used up.
TEST_F(OperatorsTest, DeleteRefusesWithoutSelectionAndTheAdministrator) {
  Click(list->Com_scczy);
  EXPECT_EQ(lastBox().text, QStringLiteral("请选中要删除的操作员"));
  list->VSFlexGrid1->ClickCell(1, 1);  // 系统管理员
  script.boxes.clear();
  Click(list->Com_scczy);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("系统管理员不能删除")});  // refused before any question
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(Operators(), 2);
}

// The queued No makes the first delete keep both operators. With no answer queued, the second
// delete goes ahead and removes the row from both the table and the grid.
TEST_F(OperatorsTest, DeleteAsksAndRemovesTheRow) {
  list->VSFlexGrid1->ClickCell(2, 1);
  script.boxAnswers.push_back(plat::MsgResult::No);
  Click(list->Com_scczy);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(Operators(), 2);
  list->VSFlexGrid1->ClickCell(2, 1);
  Click(list->Com_scczy);
  EXPECT_EQ(Operators(), 1);
  EXPECT_EQ(GridColumn(list->VSFlexGrid1, 1), QStringList{QStringLiteral("系统管理员")});

  // A row whose operator vanished meanwhile: nothing asked, nothing changed.
  list->AppendOperator(QStringLiteral("幽灵"));
  list->VSFlexGrid1->ClickCell(2, 1);
  script.boxes.clear();
  Click(list->Com_scczy);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);
}

// A refused change keeps the window open and the old password valid. The confirm box must match
// exactly, the old password is compared with case but after trimming, and the new password is
// stored trimmed.
TEST_F(OperatorsTest, PasswordChange) {
  Click(list->Com_xgczy);
  EXPECT_EQ(lastBox().text, QStringLiteral("请选中要修改的操作员"));
  struct Case {
    QString pw, confirm, old, message;
    bool stays;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("new"), QStringLiteral("new "), QStringLiteral("old"), QStringLiteral("密码不一致"), true},
      {QStringLiteral("new"), QStringLiteral("new"), QStringLiteral("Old"), QStringLiteral("原密码输入错误，请重新输入"), true},
      {QStringLiteral(" n'ew "), QStringLiteral(" n'ew "), QStringLiteral("  old "), QStringLiteral("修改成功！"), false},
  };
  for (const Case& c : cases) {
    script.boxes.clear();
    list->VSFlexGrid1->ClickCell(2, 1);
    // The handler also checks that the operator box shows the selected name and cannot be edited;
    // a refused case presses cancel so the modal call returns.
    script.modalHandlers.push_back({QStringLiteral("frm_xgczy"), [&](plat::Form* f) {
                                      auto* w = static_cast<frm_xgczy*>(f);
                                      EXPECT_EQ(w->Tex_czy->Text(), QStringLiteral("张三"));
                                      EXPECT_FALSE(w->Tex_czy->isEnabled());
                                      Type(w->Tex_mm, c.pw);
                                      Type(w->Tex_qrmm, c.confirm);
                                      Type(w->Tex_ymm, c.old);
                                      Click(w->Com_baocun);
                                      EXPECT_EQ(w->IsLoaded(), c.stays);
                                      if (c.stays) Click(w->Com_quxiao);
                                    }});
    Click(list->Com_xgczy);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{c.message});
    const QString stored = OperatorRow(QStringLiteral("张三")).text(QStringLiteral("mima"));
    // The old password still verifies exactly in the cases where the change was refused.
    EXPECT_EQ(VerifyPassword(stored, false, QStringLiteral("old")), c.stays);
  }
  EXPECT_TRUE(VerifyPassword(OperatorRow(QStringLiteral("张三")).text(QStringLiteral("mima")), false,
                             QStringLiteral("n'ew")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 3);  // the list is not touched
}

// ---------------------------------------------------------------- rights window

class RightsWindowTest : public ProgramTest {
protected:
  // There are two operators, the administrator and a new one whose stored rights are
  // NewOperatorRightsList, and the rights window is open.
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
    AddOperator(QStringLiteral("新人"), QStringLiteral("b"), NewOperatorRightsList());
    w = static_cast<frm_qxsz*>(Open(QStringLiteral("frm_qxsz")));
  }
  QString Stored(const QString& name) { return OperatorRow(name).text(QStringLiteral("qx")); }
  // Numbers only the child nodes, in tree order, skipping the group nodes, and returns the
  // positions of the ticked ones. These positions equal catalogue indexes because the children
  // follow the seven groups in catalogue order, as the opening test checks.
  std::vector<int> TickedRights() {
    std::vector<int> t;
    int k = 0;
    for (auto* n : w->TreeView1->Nodes())
      if (n->Parent()) {
        if (n->Checked()) t.push_back(k);
        ++k;
      }
    return t;
  }
  frm_qxsz* w = nullptr;
};

// The tree holds the 7 group nodes first, each expanded and keyed as in RightGroups, then the 50
// rights in catalogue order, 57 nodes in all.
TEST_F(RightsWindowTest, OpensWithOperatorsAndTheWholeCatalogueUnticked) {
  auto* g = w->VSFlexGrid1;
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("操作员"));
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(GridColumn(g, 1), (QStringList{QStringLiteral("系统管理员"), QStringLiteral("新人")}));
  EXPECT_TRUE(w->Text1->Text().isEmpty());
  EXPECT_TRUE(w->Text1->Locked());
  // The window keeps its design size, converted at 15 twips per pixel.
  EXPECT_EQ(w->size(), QSize(frm_qxsz::kWidthTwips / 15, frm_qxsz::kHeightTwips / 15));  // kept when placed
  const auto& nodes = w->TreeView1->Nodes();
  ASSERT_EQ(nodes.size(), 57u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(nodes[i]->Parent(), nullptr);
    EXPECT_TRUE(nodes[i]->Expanded());
    EXPECT_EQ(nodes[i]->Key(), RightGroups()[i].key);
  }
  for (int p = 0; p < 50; ++p) {
    const auto* n = nodes[7 + p];
    EXPECT_EQ(n->Key(), RightsCatalogue()[p].key);
    EXPECT_EQ(n->Text(), RightsCatalogue()[p].text);
    ASSERT_NE(n->Parent(), nullptr);
    EXPECT_GE(p, RightGroups()[0].first);
  }
  EXPECT_EQ(nodes[7 + 23]->Parent()->Text(), QStringLiteral("统计分析"));
  EXPECT_TRUE(TickedRights().empty());

  // Saving before any operator is chosen does nothing.
  Click(w->Com_bcqx);
  EXPECT_TRUE(script.boxes.empty());
  // The new operator's stored list is unchanged, and no box was shown.
  EXPECT_EQ(Stored(QStringLiteral("新人")), NewOperatorRightsList());
}

// Choosing the second operator fills the name box. Select-all ticks all 50 rights but no group
// node, and saving writes AllRightsList, which is 235 characters long.
TEST_F(RightsWindowTest, SelectAllAndSaveStoresTheFullList) {
  w->VSFlexGrid1->ClickCell(2, 1);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("新人"));
  EXPECT_TRUE(TickedRights().empty());
  Click(w->Com_qbxz);
  EXPECT_EQ(TickedRights().size(), 50u);
  EXPECT_FALSE(w->TreeView1->Node(QStringLiteral("hygl"))->Checked());  // groups keep their ticks
  Click(w->Com_bcqx);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(Stored(QStringLiteral("新人")), AllRightsList());
  EXPECT_EQ(Stored(QStringLiteral("新人")).size(), 235);
}

// Ticking a group ticks exactly its own rights, here positions 23 to 36. Ticking one right alone
// leaves its group unticked. Clearing the group clears only its own rights, so the saved list has
// 50 commas with hyzl in the sixth field.
TEST_F(RightsWindowTest, GroupTickSpreadsToItsRightsOnly) {
  w->VSFlexGrid1->ClickCell(2, 1);
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("tjfx")));
  std::vector<int> stats;
  for (int p = 23; p <= 36; ++p) stats.push_back(p);
  EXPECT_EQ(TickedRights(), stats);
  // A right alone leaves its group unticked.
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("hyzl")));
  EXPECT_FALSE(w->TreeView1->Node(QStringLiteral("hygl"))->Checked());
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("tjfx")));  // clearing the group
  EXPECT_EQ(TickedRights(), std::vector<int>{5});
  Click(w->Com_bcqx);
  const QString list = Stored(QStringLiteral("新人"));
  EXPECT_EQ(list.count(QLatin1Char(',')), 50);
  EXPECT_EQ(list, QStringLiteral(",,,,,hyzl") + QString(45, QLatin1Char(',')));
  // The group tick stays while another operator's rights are shown.
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("qtqx")));
  // Moving to the administrator keeps the group tick as it was, and shows all 50 rights ticked.
  w->VSFlexGrid1->ClickCell(1, 1);
  EXPECT_TRUE(w->TreeView1->Node(QStringLiteral("qtqx"))->Checked());
  EXPECT_EQ(TickedRights().size(), 50u);  // the administrator holds every right
}

// A stored field that is not a catalogue key still shows as a tick at its position, and saving
// writes that position's catalogue key instead. A short list or a Null field leaves the missing
// positions unticked.
TEST_F(RightsWindowTest, StoredFieldsShowAsTicksAndSaveAsKeys) {
  QString odd = QString(50, QLatin1Char(','));
  odd.insert(0, QStringLiteral("x"));  // position 0 holds a text that is no key
  DbConnection().execute(QStringLiteral("update tbopera set qx = ? where caozuoyuan = ?"), {odd, QStringLiteral("新人")});
  w->VSFlexGrid1->ClickCell(2, 1);
  EXPECT_EQ(TickedRights(), std::vector<int>{0});
  Click(w->Com_bcqx);
  EXPECT_EQ(Stored(QStringLiteral("新人")), QStringLiteral("qtsy") + QString(50, QLatin1Char(',')));

  // A short list or a Null one: missing fields are cleared.
  DbConnection().execute(QStringLiteral("update tbopera set qx = 'qtsy,kssy,' where caozuoyuan = ?"), {QStringLiteral("新人")});
  w->VSFlexGrid1->ClickCell(1, 1);  // another operator first: a row is read when it becomes current
  w->VSFlexGrid1->ClickCell(2, 1);
  EXPECT_EQ(TickedRights(), (std::vector<int>{0, 1}));
  DbConnection().execute(QStringLiteral("update tbopera set qx = NULL where caozuoyuan = ?"), {QStringLiteral("新人")});
  w->VSFlexGrid1->ClickCell(1, 1);
  w->VSFlexGrid1->ClickCell(2, 1);
  EXPECT_TRUE(TickedRights().empty());
}

// Signed in as the administrator, ticking and then clearing the group removes rights 44 to 47 from
// the stored list only. HasRight and the main window's menu item still follow the rights loaded at
// sign-in.
TEST_F(RightsWindowTest, SavingOwnRightsChangesNothingInTheRunningProgram) {
  auto* m = SignIn(QStringLiteral("系统管理员"), QStringLiteral("a"));
  ASSERT_NE(m, nullptr);
  w = plat::Find<frm_qxsz>();
  ASSERT_NE(w, nullptr);
  w->VSFlexGrid1->ClickCell(1, 1);
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("xtwh")));  // tick the group,
  ASSERT_TRUE(w->TreeView1->ClickCheckBox(QStringLiteral("xtwh")));  // then clear it: 44..47 go
  Click(w->Com_bcqx);
  EXPECT_EQ(Stored(QStringLiteral("系统管理员")).toStdString(), AllRightsBut({44, 45, 46, 47}).toStdString());
  EXPECT_TRUE(HasRight(45));
  EXPECT_TRUE(static_cast<frm_main*>(m)->Item(QStringLiteral("qxsz"))->isEnabled());
}

// If the selected operator's row is deleted behind the window, saving shows nothing and does not
// create the row again.
TEST_F(RightsWindowTest, AnOperatorDeletedMeanwhileIsNotSaved) {
  w->VSFlexGrid1->ClickCell(2, 1);
  DbConnection().execute(QStringLiteral("delete from tbopera where caozuoyuan = ?"), {QStringLiteral("新人")});
  Click(w->Com_qbxz);
  Click(w->Com_bcqx);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(Operators(), 1);
}

// Choosing an operator whose rights cannot be read (a disk error) shows the
// error and no operator; 保存权限 then says the rights could not be loaded
// and writes nothing, where it wrote nothing without a word; once the
// operator is chosen again and read, the ticks are saved.
TEST_F(RightsWindowTest, RightsThatCouldNotBeReadAreNotSavedOver) {
  // The fault is switched on only around the click that reads the second operator's rights, so
  // that read fails and every later read succeeds.
  ReadFaults disk;
  disk.fail(true);
  w->VSFlexGrid1->ClickCell(2, 1);
  disk.fail(false);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("磁盘读写错误"))) << lastBox().text.toStdString();
  EXPECT_TRUE(w->Text1->Text().isEmpty());
  Click(w->Com_qbxz);
  script.clear();
  Click(w->Com_bcqx);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的操作员权限未能载入，不能保存，请关闭窗口后重新打开")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(Stored(QStringLiteral("新人")), NewOperatorRightsList());

  // Choosing another operator and then the same one again re-reads the row, which now succeeds, so
  // the next save goes through.
  w->VSFlexGrid1->ClickCell(1, 1);
  w->VSFlexGrid1->ClickCell(2, 1);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("新人"));
  Click(w->Com_qbxz);
  script.clear();
  Click(w->Com_bcqx);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(Stored(QStringLiteral("新人")), AllRightsList());
}
