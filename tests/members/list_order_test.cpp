// Lists filled from a table come out in entry order, whatever index the
// database could read them by: the level lists and a few other lists.
#include "platform/controls.h"
#include "platform/grid.h"
#include "members/member_records.h"
#include "members_fixture.h"

using namespace testenv;

namespace {

// Fixture that puts rows into the level, category, goods and staff tables in an order that differs
// from their name and code order, so a list read in either of those orders would fail the
// comparisons below.
class ListOrderTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Entered in an order that is neither the order of the names nor that
    // of the codes.
    for (const auto& [code, name] : {std::pair{"02", "银卡"}, {"03", "年卡"}, {"01", "金卡"}})
      PutRow(QStringLiteral("tblev"), {{"jbbm", code}, {"jnmc", QString::fromUtf8(name)}});
    for (const char* s : {"油品", "百货", "服务"}) PutRow(QStringLiteral("tbxmlb"), {{"xmlb", QString::fromUtf8(s)}});
    // Goods codes go 3, 1, 2, 4, so code order would list the second, third, first and fourth
    // entries instead of kGoods.
    for (const auto& [code, name, category] : {std::tuple{"3", "汽油", "油品"}, {"1", "毛巾", "百货"},
                                               {"2", "洗车", "服务"}, {"4", "机油", "油品"}})
      PutRow(QStringLiteral("tbspmc"), {{"spbm", code}, {"spmc", QString::fromUtf8(name)},
                                        {"splb", QString::fromUtf8(category)}});
    // Staff codes go 9 then 1, so code order would reverse kStaff.
    for (const auto& [code, name] : {std::pair{"9", "小王"}, {"1", "阿李"}})
      PutRow(QStringLiteral("tbyuangong"), {{"ygbm", code}, {"ygxm", QString::fromUtf8(name)}});
  }
  // Reads items 0 to ListCount()-1 in the order the box shows them; an empty box gives an empty
  // list, which fails against any expected list here.
  static QStringList Entries(const plat::ComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->ListCount(); ++i) l << box->List(i);
    return l;
  }
  // Starts at row 1, so row 0 is never compared; a grid with one row or fewer gives an empty list.
  static QStringList GridColumn(const plat::Grid* g, int col) {
    QStringList l;
    for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, col);
    return l;
  }
};

// These lists repeat the entry order used in SetUp, so any change there must be matched here.
const QStringList kLevels = {"银卡", "年卡", "金卡"};
const QStringList kGoods = {"汽油", "毛巾", "洗车", "机油"};
const QStringList kCategories = {"油品", "百货", "服务"};
const QStringList kStaff = {"小王", "阿李"};

TEST_F(ListOrderTest, DropDownListsKeepEntryOrder) {
  struct Case {
    const char* window;
    const char* control;
    QStringList entries;
  } const cases[] = {
      {"frm_chongzhi", "Comb_hyjb", kLevels},  {"frm_hyzl", "Comb_hyjb", kLevels},
      {"frm_tjhy", "Comb_hyjb", kLevels},      {"frm_tjhy", "Comb_jbry", kStaff},
      {"frm_chongzhi", "Comb_jbr1", kStaff},   {"frm_tjsp", "Combo1", kCategories},
      {"frm_xgsp", "Combo1", kCategories},     {"frm_spsz", "Combo1", kCategories},
      {"frm_jsbzsz", "Combo1", kGoods},        {"frm_tjhyk", "Combo1", kGoods},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + "." + c.control);
    plat::Form* w = Open(QString::fromLatin1(c.window));
    // ASSERT stops the whole test, so a missing window hides every later case.
    ASSERT_NE(w, nullptr);
    auto* box = Ctl<plat::ComboBox>(w, QString::fromLatin1(c.control));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Entries(box), c.entries);
    // frm_tjhy, frm_chongzhi and frm_spsz are opened by more than one case, so each window is
    // unloaded and events are pumped before the next one opens.
    w->Unload();
    Pump();
  }
}

// The compared column differs by grid: column 1 for frm_xmlbsz, column 2 for the others.
TEST_F(ListOrderTest, GridsKeepEntryOrder) {
  struct Case {
    const char* window;
    const char* grid;
    int column;
    QStringList rows;
  } const cases[] = {
      {"frm_hyksz", "VSFlexGrid1", 2, kLevels},    {"frm_spsz", "VSFlexGrid1", 2, kGoods},
      {"frm_xmlbsz", "VSFlexGrid1", 1, kCategories}, {"frm_yhcx", "VSFlexGrid1", 2, kGoods},
      {"frm_yhcx", "VSFlexGrid2", 2, kLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + "." + c.grid);
    plat::Form* w = Open(QString::fromLatin1(c.window));
    ASSERT_NE(w, nullptr);
    auto* grid = Ctl<plat::Grid>(w, QString::fromLatin1(c.grid));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(GridColumn(grid, c.column), c.rows);
    w->Unload();
    Pump();
  }
}

// The member list over a range of issue dates, which an index on the date
// could serve in date order, lists the members in entry order.
TEST_F(ListOrderTest, MembersOverADateRangeKeepEntryOrder) {
  // Days 10, 12, 11 for codes 003, 001, 002: date order gives 003, 002, 001 and code order gives
  // 001, 002, 003, so only entry order matches.
  for (const auto& [kh, day] : {std::pair{"003", "2026-12-10"}, {"001", "2026-12-12"}, {"002", "2026-12-11"}})
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", kh}, {"blrq", QString::fromLatin1(day) + " 09:00:00"}});
  MemberQuery q;
  q.byDate = true;
  q.from = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
  // The range spans all of December, so all three members fall inside it.
  q.to = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
  QStringList listed;
  for (const db::Row& r : QueryMembers(q)) listed << r.text(QStringLiteral("kh"));
  EXPECT_EQ(listed, (QStringList{"003", "001", "002"}));
}

}  // namespace
