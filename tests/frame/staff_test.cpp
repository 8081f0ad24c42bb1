// Staff records: the list with add, modify and delete.
#include "admin_support.h"
#include "frame/db/database.h"
#include "frame/frm_ygzl.h"
#include "testenv.h"

using namespace testenv;
using namespace admintest;

namespace {
// One row of the grid or table, compared field by field so that whole lists can be checked with
// EXPECT_EQ.
struct Staff {
  QString code, name, phone;
  bool operator==(const Staff& o) const { return code == o.code && name == o.name && phone == o.phone; }
};
// Lets gtest print a Staff when an equality check fails.
std::ostream& operator<<(std::ostream& os, const Staff& s) {
  return os << s.code.toStdString() << "/" << s.name.toStdString() << "/" << s.phone.toStdString();
}
// Skips the fixed header rows and reads columns 1 to 3. Column 0 is the hidden one.
std::vector<Staff> Grid(frm_ygzl* w) {
  std::vector<Staff> v;
  auto* g = w->VSFlexGrid1;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) v.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3)});
  return v;
}
// Reads in rowid order, which is insertion order, so it lines up with the order the grid is
// expected to show.
std::vector<Staff> Table() {
  std::vector<Staff> v;
  for (const auto& r : DbConnection().query(QStringLiteral("select * from tbyuangong order by rowid")))
    v.push_back({r.text(QStringLiteral("ygbm")), r.text(QStringLiteral("ygxm")), r.text(QStringLiteral("lxdh"))});
  return v;
}
}  // namespace

class StaffTest : public ProgramTest {
protected:
  frm_ygzl* OpenList() { return static_cast<frm_ygzl*>(Open(QStringLiteral("frm_ygzl"))); }
  // Runs the add or modify window with the given boxes (nullopt: untouched).
  void Edit(frm_ygzl* list, bool add, const QString& code, const QString& name, const QString& phone,
            bool stillOpen) {
    // Queues a handler for the modal add or modify window, then clicks the matching list button.
    // The code box is typed only when adding and must be disabled when modifying. stillOpen states
    // whether saving leaves the window loaded after a refusal. In that case the handler cancels
    // it, so the next Edit starts clean.
    script.modalHandlers.push_back({add ? QStringLiteral("frm_tjyg") : QStringLiteral("frm_xgyg"), [=](plat::Form* f) {
                                      auto* w = static_cast<StaffEditForm*>(f);
                                      if (add) TypeText(w->Tex_ygbm, code);
                                      EXPECT_EQ(w->Tex_ygbm->isEnabled(), add);
                                      TypeText(w->Tex_ygxm, name);
                                      TypeText(w->Tex_lxdh, phone);
                                      Click(w->Com_bc);
                                      EXPECT_EQ(w->IsLoaded(), stillOpen);
                                      if (stillOpen) Click(w->Com_qx);
                                    }});
    Click(add ? list->Com_tj : list->Com_xg);
    Pump();
  }
};

// Only the header row exists, so delete and modify each warn and open no window.
TEST_F(StaffTest, EmptyListRefusesDeleteAndModify) {
  auto* w = OpenList();
  auto* g = w->VSFlexGrid1;
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("员工编码"));
  EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("员工姓名"));
  EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("联系电话"));
  EXPECT_EQ(g->ColWidth(3), 2500);
  Click(w->Com_sc);
  Click(w->Com_xg);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要删除的员工"), QStringLiteral("请选中要修改的员工")}));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_TRUE(script.modalsShown.empty());
}

TEST_F(StaffTest, AddRefusalsAndSuccess) {
  // The NULL phone is written by hand to check how the list shows it.
  conn().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm, lxdh) values ('001', '王五', NULL)"));
  auto* w = OpenList();
  EXPECT_EQ(Grid(w), (std::vector<Staff>{{"001", "王五", ""}}));  // Null phone: empty cell
  // Blank code, blank name, and a code that matches an existing one only after its spaces are
  // trimmed.
  const std::vector<std::tuple<QString, QString, QString>> refused = {
      {QStringLiteral("  "), QStringLiteral("甲"), QStringLiteral("员工编码不能为空")},
      {QStringLiteral("002"), QStringLiteral("   "), QStringLiteral("员工姓名不能为空")},
      {QStringLiteral(" 001 "), QStringLiteral("乙"), QStringLiteral("此员工已经存在")},
  };
  for (const auto& [code, name, message] : refused) {
    // Clearing first leaves only this attempt's message in boxTexts.
    script.boxes.clear();
    Edit(w, true, code, name, QString(), true);
    EXPECT_EQ(boxTexts(), QStringList{message});
  }
  EXPECT_EQ(Table().size(), 1u);

  script.boxes.clear();
  // Surrounding spaces are trimmed before saving, and the apostrophe in the name is stored as
  // typed.
  Edit(w, true, QStringLiteral(" 002 "), QStringLiteral(" O'Neil "), QStringLiteral(" 138 "), false);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  Edit(w, true, QStringLiteral("003"), QStringLiteral("王五"), QString(), false);  // a shared name is fine
  const std::vector<Staff> expected = {{"001", "王五", ""}, {"002", "O'Neil", "138"}, {"003", "王五", ""}};
  EXPECT_EQ(Grid(w), expected);
  EXPECT_EQ(Table(), expected);
  // An empty phone saved through the window is stored as an empty string, not NULL, unlike the row
  // inserted by hand.
  EXPECT_FALSE(conn().queryOne(QStringLiteral("select lxdh from tbyuangong where ygbm = '003'")).isNull(QStringLiteral("lxdh")));
}

TEST_F(StaffTest, ModifyRefillsTheListAndDeleteAsks) {
  for (const char* c : {"001", "002", "003"})
    conn().execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm, lxdh) values (?, ?, '')"),
                   {QString::fromLatin1(c), QStringLiteral("员工") + QString::fromLatin1(c)});
  // A record naming staff 002, used to check that renaming does not rewrite it and deleting does
  // not remove it.
  conn().execute(QStringLiteral("insert into tbbkjl (kh, jbr1) values ('K1', '员工002')"));
  auto* w = OpenList();

  // Row 2 is staff 002, because row 0 is the header.
  w->VSFlexGrid1->ClickCell(2, 1);
  Edit(w, false, QString(), QStringLiteral("  "), QString(), true);
  EXPECT_EQ(lastBox().text, QStringLiteral("员工姓名不能为空"));
  w->VSFlexGrid1->ClickCell(2, 1);
  Edit(w, false, QString(), QStringLiteral(" 新名 "), QStringLiteral("139"), false);
  EXPECT_EQ(lastBox().text, QStringLiteral("修改成功"));
  const std::vector<Staff> renamed = {{"001", "员工001", ""}, {"002", "新名", "139"}, {"003", "员工003", ""}};
  EXPECT_EQ(Grid(w), renamed);
  EXPECT_EQ(Table(), renamed);
  // Rows written before keep the old name.
  EXPECT_EQ(conn().queryOne(QStringLiteral("select jbr1 from tbbkjl")).text(QStringLiteral("jbr1")), QStringLiteral("员工002"));

  w->VSFlexGrid1->ClickCell(2, 1);
  script.boxAnswers = {plat::MsgResult::No};
  Click(w->Com_sc);
  EXPECT_EQ(lastBox().text, QStringLiteral("确认删除吗?"));
  EXPECT_EQ(Table().size(), 3u);
  // Clicking another row and back reselects 002. With no answer left in the queue, this delete
  // goes through.
  w->VSFlexGrid1->ClickCell(1, 1);
  w->VSFlexGrid1->ClickCell(2, 1);
  Click(w->Com_sc);
  const std::vector<Staff> left = {{"001", "员工001", ""}, {"003", "员工003", ""}};
  EXPECT_EQ(Grid(w), left);
  EXPECT_EQ(Table(), left);
  EXPECT_EQ(conn().queryOne(QStringLiteral("select count(*) as n from tbbkjl")).num(QStringLiteral("n")), 1);

  // A row deleted elsewhere: neither delete nor modify changes anything.
  conn().execute(QStringLiteral("delete from tbyuangong where ygbm = '003'"));
  w->VSFlexGrid1->ClickCell(2, 1);
  script.boxes.clear();
  Click(w->Com_sc);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(w->VSFlexGrid1->Rows(), 3);
  Edit(w, false, QString(), QStringLiteral("某人"), QString(), true);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(Table().size(), 1u);
}
