// Card levels: the level list, the add window and the modify window, driven
// through their controls.
#include <QVariantList>

#include "absurd_input.h"
#include "db_snapshot.h"
#include "frame/db/database.h"
#include "members/frm_hyksz.h"
#include "members/frm_tjhyk.h"
#include "members/frm_xghyjb.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

// Shown by 添加 when the trimmed code or the trimmed name matches a stored level. The cases below
// expect it for " A1 " and "  金卡" as well as for the exact texts.
const QString kExists = QStringLiteral("此会员级别已经存在,请重新输入");
// Shown once for each key or paste a number box refuses. The box then keeps the text it held
// before the refused input.
const QString kBad = QStringLiteral("输入不合法");

// A plain level: manual bonus, commissions by percentage, no flags.
void PutPlainLevel(const QString& code, const QString& name) {
  // Plain TestLevel values with czje set to 100. Several tests compare against that 100 to show a
  // row was left unwritten: the 00 level after a modify, 02 after a modify of a gone level, and 01
  // after a cancel.
  LevelRecord l = TestLevel(code, name);
  l.czje = 100;
  l.jljf = 1;
  PutLevel(l);
}

// The member holds its level by name, not by code. That is why the delete test gives members 金卡
// and 铜卡 and expects the level rows carrying those names to be refused.
void PutMember(const QString& card, const QString& level) {
  DbConnection().execute(QStringLiteral("insert into tbhuiyuan (kh, xm, hyjb) values (?, ?, ?)"),
                         {card, QStringLiteral("会员"), level});
}

// A code with no stored level gives a row of size 0, which the delete test uses to show 02 is
// gone.
db::Row LevelRow(const QString& code) {
  return DbConnection().queryOne(QStringLiteral("select * from tblev where jbbm = ?"), {code});
}

// Opens the list by its form name, as the program does, and casts it. Callers assert the result is
// not null before they use it.
frm_hyksz* OpenList() { return static_cast<frm_hyksz*>(Open(QStringLiteral("frm_hyksz"))); }

// Texts of columns 1..22 of a grid row.
std::string GridRow(plat::Grid* g, int row) {
  // Column 0 is hidden in the layout, so it is skipped. An empty cell shows as two adjacent bars:
  // a null 赠送金额 between 500 and 0.5 gives "500||0.5".
  QStringList l;
  for (int c = 1; c <= 22; ++c) l << g->TextMatrix(row, c);
  return l.join(QLatin1Char('|')).toStdString();
}

// The 22 stored columns of a level, joined.
std::string Stored(const db::Row& r) {
  QStringList l;
  // The order comes from kLevelColumns, not from the grid. In the expected strings, the 50 stored
  // fifteenth (购卡金额) shows in grid column 8 instead.
  for (const QString& c : QString::fromLatin1(kLevelColumns).split(QLatin1Char(','))) l << r.text(c);
  return l.join(QLatin1Char('|')).toStdString();
}

// Any state other than Checked counts as unticked, including a cell whose flag is stored as null.
bool Ticked(plat::Grid* g, int row, int col) { return g->CellChecked(row, col) == plat::Grid::Checked; }

// The nine number boxes a level window shows. The four it never shows
// (购卡金额, 充值次数, 赠送次数, 每日限次) take no typing and hold what
// is stored.
std::vector<plat::TextBox*> NumericBoxes(LevelWindow* w) {
  // LevelWindow is shared by the add and modify windows, so the refusal test runs the same nine
  // boxes through both.
  return {w->Tex_czje, w->Tex_zsje, w->Tex_zsbl, w->Tex_zhekou, w->Tex_yxts,
          w->Tex_jifen, w->Tex_zcl,  w->Tex_tc1,  w->Tex_tc2};
}

}  // namespace

// Each test starts from an empty level table. The first test's single header row bears this out.
class LevelsTest : public ProgramTest {};

// The grid has 23 columns with the header in row 0. Column 0 is hidden, and so are 购卡金额, 购卡次数,
// 赠送次数, 次卡项目, 不限次数 and 每日限次. Of these, 不限次数 is both hidden and a checkbox column.
TEST_F(LevelsTest, ListLayoutAndEmptyTable) {
  frm_hyksz* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Caption(), QStringLiteral("会员卡设置"));
  plat::Grid* g = list->VSFlexGrid1;
  EXPECT_EQ(g->Cols(), 23);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(GridRow(g, 0),
            std::string("级别编码|级别名称|赠送方式|充值金额|赠送金额|赠送比例|折扣|购卡金额|购卡次数|赠送次数|"
                           "有效天数|次卡项目|奖励积分|优惠转存|转存率|售卡提成|提成方式|充值提成|提成方式|"
                           "不限次数|按会员价|每日限次"));
  for (int c = 0; c < 23; ++c) {
    const bool hidden = c == 0 || c == 8 || c == 9 || c == 10 || c == 12 || c == 20 || c == 22;
    EXPECT_EQ(g->ColHidden(c), hidden) << c;
    const bool box = c == 14 || c == 20 || c == 21;
    EXPECT_EQ(g->ColDataType(c) == plat::Grid::ColumnType::Boolean, box) << c;
  }

  // With no rows nothing is chosen, so both buttons warn. The modify window must not open, which
  // the last check confirms.
  Click(list->Com_shanchu);
  Click(list->Com_xiugai);
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请选中要删除的会员级别"), QStringLiteral("请选中要修改的会员级别")}));
  for (const auto& b : script.boxes) {
    EXPECT_EQ(b.icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(b.title, QStringLiteral("提示"));
  }
  EXPECT_EQ(plat::Find<frm_xghyjb>(), nullptr);
}

TEST_F(LevelsTest, ListShowsValuesAsStoredNullsEmptyAndFlagsTicked) {
  // PutLevelRow takes the 22 values in stored column order, and QVariant() stores a null. Row 01's
  // flags are 1, 1, 0; row 02's are the text "0", null and 1. Only a 1 shows as a tick.
  PutLevelRow({QStringLiteral("01"), QStringLiteral("金卡"), QStringLiteral("按比例"), 500.0, QVariant(), 0.5, 95.0,
            10.0, 2.0, 365.0, QStringLiteral("洗车"), 1.5, 1, 3.0, 50.0, 10.0, QStringLiteral("固定金额"), 2.0,
            QStringLiteral("按比例"), 1, 0, 2.0});
  PutLevelRow({QStringLiteral("02"), QStringLiteral("银卡"), QStringLiteral("固定赠送"), 100.0, 10.0, 0.0, 100.0,
            0.0, 0.0, 0.0, QVariant(), 0.0, QStringLiteral("0"), 0.0, 0.0, 0.0, QStringLiteral("按比例"), 0.0,
            QStringLiteral("按比例"), QVariant(), 1, QVariant()});
  plat::Grid* g = OpenList()->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  // Flag columns show no text even when stored as 1; only the tick differs. The null 赠送金额 shows as
  // empty, while a stored 0 shows as 0.
  EXPECT_EQ(GridRow(g, 1),
            std::string("01|金卡|按比例|500||0.5|95|50|10|2|365|洗车|1.5||3|10|固定金额|2|按比例|||2"));
  EXPECT_EQ(GridRow(g, 2),
            std::string("02|银卡|固定赠送|100|10|0|100|0|0|0|0||0||0|0|按比例|0|按比例|||"));
  EXPECT_TRUE(Ticked(g, 1, 14));
  EXPECT_TRUE(Ticked(g, 1, 20));
  EXPECT_FALSE(Ticked(g, 1, 21));
  EXPECT_FALSE(Ticked(g, 2, 14));
  EXPECT_FALSE(Ticked(g, 2, 20));
  EXPECT_TRUE(Ticked(g, 2, 21));
}

TEST_F(LevelsTest, AddWithDefaultsStoresTheStartingValues) {
  frm_hyksz* list = OpenList();
  // The handler receives the add window when 添加 opens it modally. Everything the test does inside
  // the window has to happen before the handler returns.
  script.modalHandlers.push_back({QStringLiteral("frm_tjhyk"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_tjhyk*>(f);
                                    EXPECT_EQ(w->Caption(), QStringLiteral("添加会员级别"));
                                    // The window starts with 手工输入 and with percentage for both
                                    // commissions. The discount box alone is prefilled, with 100.
                                    EXPECT_TRUE(w->Opt_sgsr->Value());
                                    EXPECT_TRUE(w->Opt_abl1->Value());
                                    EXPECT_TRUE(w->Opt_abl2->Value());
                                    EXPECT_EQ(w->Tex_zhekou->Text(), QStringLiteral("100"));
                                    // Each control here must be a child of this window and hidden;
                                    // these are the figures the list also hides.
                                    for (QWidget* hidden :
                                         std::initializer_list<QWidget*>{w->Tex_gkje, w->Tex_czcs, w->Tex_zscs,
                                                                         w->Combo1, w->Check_bxcs, w->Tex_mrxc,
                                                                         w->Lab_gkje, w->Lab_dyxm, w->Label3})
                                      EXPECT_TRUE(w->isAncestorOf(hidden) && hidden->isHidden())
                                          << hidden->objectName().toStdString();
                                    Type(w->Tex_jbbm, QStringLiteral("01"));
                                    Enter(w->Tex_jbmc, QStringLiteral("普通卡"));
                                    Click(w->Com_queding);
                                  }});
  // Pump lets the closing window finish unloading before the test checks that it is gone.
  Click(list->Com_tianjia);
  Pump();
  EXPECT_EQ(plat::Find<frm_tjhyk>(), nullptr);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);

  const db::Row r = LevelRow(QStringLiteral("01"));
  ASSERT_GT(r.size(), 0);
  // Every figure box and flag was left empty or unticked, yet each is stored as 0 rather than
  // null.
  for (const char* zero : {"czje", "zsje", "zsbl", "czcs", "zscs", "yxts", "jljf", "zcl", "gkje", "sktc", "cztc",
                           "mrxc", "qiyong", "bxcs", "ahyj"}) {
    EXPECT_FALSE(r.isNull(QLatin1String(zero))) << zero;
    EXPECT_EQ(r.num(QLatin1String(zero)), 0) << zero;
  }
  EXPECT_EQ(r.num(QStringLiteral("zhekou")), 100);
  EXPECT_EQ(r.text(QStringLiteral("zsfs")), QStringLiteral("手工输入"));
  EXPECT_EQ(r.text(QStringLiteral("tcfs1")), QStringLiteral("按比例"));
  EXPECT_EQ(r.text(QStringLiteral("tcfs2")), QStringLiteral("按比例"));
  // 次卡项目 is stored as an empty text, not null, because no item was chosen in the combo.
  EXPECT_FALSE(r.isNull(QStringLiteral("dyxm")));
  EXPECT_EQ(r.text(QStringLiteral("dyxm")), QString());

  // The appended row shows the boxes as they stood: empty, not 0.
  plat::Grid* g = list->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(GridRow(g, 1),
            std::string("01|普通卡|手工输入||||100||||||||||按比例||按比例|||"));
}

TEST_F(LevelsTest, AddStoresEveryTypedValueAndAppendsTheTypedRow) {
  // The product name is padded with spaces. The combo lists it trimmed as 洗车, which shows that
  // names are trimmed when the list is filled.
  PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
  DbConnection().execute(QStringLiteral("insert into tbspmc (spbm, spmc) values ('1', ' 洗车 ')"));
  frm_hyksz* list = OpenList();
  script.modalHandlers.push_back({QStringLiteral("frm_tjhyk"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_tjhyk*>(f);
                                    ASSERT_EQ(w->Combo1->ListCount(), 1);
                                    EXPECT_EQ(w->Combo1->List(0), QStringLiteral("洗车"));
                                    EXPECT_EQ(w->Combo1->Text(), QString());  // listed, not chosen
                                    // Padded code and name, a name with an apostrophe, " 50 " and
                                    // "1.": the stored row shows the code and name trimmed and
                                    // these two figures stored as 50 and 1.
                                    Type(w->Tex_jbbm, QStringLiteral("  V1 "));
                                    Enter(w->Tex_jbmc, QStringLiteral(" O'Neil 金卡 "));
                                    Click(w->Opt_gdzs);
                                    Type(w->Tex_czje, QStringLiteral("500"));
                                    Type(w->Tex_zsje, QStringLiteral(" 50 "));
                                    Type(w->Tex_zsbl, QStringLiteral("1."));
                                    Type(w->Tex_zhekou, QStringLiteral("95.5"));
                                    Type(w->Tex_yxts, QStringLiteral("365"));
                                    Type(w->Tex_jifen, QStringLiteral("0.5"));
                                    Click(w->Check1);
                                    Type(w->Tex_zcl, QStringLiteral("2"));
                                    Type(w->Tex_tc1, QStringLiteral("10"));
                                    Click(w->Opt_gdje1);
                                    w->Tex_tc2->setText(QStringLiteral("-3"));  // pasted: a lone "-" is refused
                                    Click(w->Check_ahyj);
                                    Click(w->Com_queding);
                                  }});
  Click(list->Com_tianjia);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(plat::Find<frm_tjhyk>(), nullptr);

  const db::Row r = LevelRow(QStringLiteral("V1"));
  ASSERT_GT(r.size(), 0);
  // Traced: zsbl "1." is stored as 1 and the hidden 购卡次数 and 赠送次数 as 0. 次卡项目 is empty, qiyong 1
  // from Check1, bxcs 0 and ahyj 1, in stored column order.
  EXPECT_EQ(Stored(r),
            std::string("V1|O'Neil 金卡|固定赠送|500|50|1|95.5|0|0|365||0.5|1|2|0|10|固定金额|-3|按比例|0|1|0"));
  EXPECT_TRUE(r.flag(QStringLiteral("qiyong")));
  EXPECT_FALSE(r.flag(QStringLiteral("bxcs")));
  EXPECT_TRUE(r.flag(QStringLiteral("ahyj")));

  plat::Grid* g = list->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("00"));
  // The appended row shows the boxes as typed, so 1. keeps its point. The hidden figures are empty
  // here, not the 0 that was stored, because the list is not read again after an add.
  EXPECT_EQ(GridRow(g, 2),
            std::string("V1|O'Neil 金卡|固定赠送|500|50|1.|95.5||||365||0.5||2|10|固定金额|-3|按比例|||"));
  EXPECT_TRUE(Ticked(g, 2, 14));
  EXPECT_FALSE(Ticked(g, 2, 20));
  EXPECT_TRUE(Ticked(g, 2, 21));
}

TEST_F(LevelsTest, AddRefusesEmptyAndExistingCodesOrNamesAndKeepsTheInput) {
  PutPlainLevel(QStringLiteral("A1"), QStringLiteral("金卡"));
  frm_hyksz* list = OpenList();
  // Without a handler the click returns while the window stays open, so each refused attempt can
  // be checked against the same window.
  Click(list->Com_tianjia);  // no handler: the window stays open to be driven
  auto* w = plat::Find<frm_tjhyk>();
  ASSERT_NE(w, nullptr);
  struct Case {
    QString code, name, message;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("   "), QStringLiteral("新卡"), QStringLiteral("级别编码不能为空")},
      {QStringLiteral("B1"), QStringLiteral(" "), QStringLiteral("级别名称不能为空")},
      {QStringLiteral("A1"), QStringLiteral("新卡"), kExists},
      {QStringLiteral("B1"), QStringLiteral("金卡"), kExists},
      {QStringLiteral(" A1 "), QStringLiteral("新卡"), kExists},
      {QStringLiteral("B1"), QStringLiteral("  金卡"), kExists},
  };
  for (const Case& c : cases) {
    // The boxes are cleared each round so that boxTexts holds only this attempt's message.
    script.boxes.clear();
    Enter(w->Tex_jbbm, c.code);
    Enter(w->Tex_jbmc, c.name);
    Click(w->Com_queding);
    Pump();
    ASSERT_EQ(plat::Find<frm_tjhyk>(), w) << c.code.toStdString() << "/" << c.name.toStdString();
    EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.code.toStdString() << "/" << c.name.toStdString();
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    // After a refusal the boxes keep the exact text entered, spaces included; only the comparison
    // trims.
    EXPECT_EQ(w->Tex_jbbm->Text(), c.code);
    EXPECT_EQ(w->Tex_jbmc->Text(), c.name);
    EXPECT_EQ(Count(QStringLiteral("tblev")), 1);
    EXPECT_EQ(list->VSFlexGrid1->Rows(), 2);
  }
  // The unique indexes back the refusal: the database itself takes no copy.
  EXPECT_THROW(PutPlainLevel(QStringLiteral("A1"), QStringLiteral("别的")), db::DbError);
  EXPECT_THROW(PutPlainLevel(QStringLiteral("C1"), QStringLiteral("金卡")), db::DbError);

  // The same window, once refused six times, still saves a free code and name. It closes, and the
  // new row lands at grid row 2.
  Type(w->Tex_jbbm, QStringLiteral("B1"));
  Enter(w->Tex_jbmc, QStringLiteral("银卡"));
  script.boxes.clear();
  Click(w->Com_queding);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(Count(QStringLiteral("tblev")), 2);
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(2, 2), QStringLiteral("银卡"));
  EXPECT_EQ(plat::Find<frm_tjhyk>(), nullptr);
}

TEST_F(LevelsTest, CancelOfTheAddWindowWritesNothing) {
  // Text is entered and then 取消 pressed: no row, no list row and no message box.
  frm_hyksz* list = OpenList();
  script.modalHandlers.push_back({QStringLiteral("frm_tjhyk"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_tjhyk*>(f);
                                    Type(w->Tex_jbbm, QStringLiteral("01"));
                                    Enter(w->Tex_jbmc, QStringLiteral("金卡"));
                                    Click(w->Com_quxiao);
                                  }});
  Click(list->Com_tianjia);
  Pump();
  EXPECT_EQ(plat::Find<frm_tjhyk>(), nullptr);
  EXPECT_EQ(Count(QStringLiteral("tblev")), 0);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(LevelsTest, NumericBoxesOfBothWindowsRefuseWhatIsNotANumber) {
  PutPlainLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  frm_hyksz* list = OpenList();
  // The add window opens without a handler and stays open. Choosing row 1 then lets 修改 open the
  // modify window alongside it.
  Click(list->Com_tianjia);
  list->VSFlexGrid1->ClickCell(1, 1);
  Click(list->Com_xiugai);
  auto* add = plat::Find<frm_tjhyk>();
  auto* modify = plat::Find<frm_xghyjb>();
  ASSERT_NE(add, nullptr);
  ASSERT_NE(modify, nullptr);
  struct Input {
    QString text;
    bool pasted;  // pasted at once instead of typed key by key
    QString expected;  // the box's text at the end: a refused key or paste is dropped
    bool refused;
  };
  // Typed entries are checked key by key. "1.2.3" refuses only its second point and becomes
  // "1.23", and a typed "-3" drops the minus and keeps "3". A pasted "-3" or "x9" is dropped
  // whole, leaving the box empty.
  const std::vector<Input> inputs = {
      {QStringLiteral("a"), false, {}, true},
      {QStringLiteral("12a"), false, QStringLiteral("12"), true},
      // A lone point or plus can still become a number: kept while typed.
      // No level figure is below 0: a minus is refused as it is typed.
      {QStringLiteral("-"), false, {}, true},
      {QStringLiteral("."), false, QStringLiteral("."), false},
      {QStringLiteral("+"), false, QStringLiteral("+"), false},
      {QStringLiteral("1.2.3"), false, QStringLiteral("1.23"), true},  // the second point is dropped
      {QStringLiteral("-3"), false, QStringLiteral("3"), true},
      {QStringLiteral("1."), false, QStringLiteral("1."), false},
      {QStringLiteral("0.5"), false, QStringLiteral("0.5"), false},
      {QStringLiteral(" 7 "), false, QStringLiteral(" 7 "), false},
      {QStringLiteral("-3"), true, {}, true},
      {QStringLiteral("x9"), true, {}, true},
  };
  for (LevelWindow* w : std::initializer_list<LevelWindow*>{add, modify}) {
    for (plat::TextBox* box : NumericBoxes(w)) {
      for (const Input& in : inputs) {
        // Emptying the box first makes every expected text the result of this input alone.
        Type(box, QString());
        script.boxes.clear();
        if (in.pasted)
          Paste(box, in.text);
        else
          Type(box, in.text);
        const std::string where = w->Name().toStdString() + "." + box->objectName().toStdString() + " <" +
                                  in.text.toStdString() + (in.pasted ? "> pasted" : "> typed");
        if (in.refused) {
          // Only one refusal is expected per input, even where a typed text has a single bad key
          // among good ones.
          EXPECT_EQ(boxTexts(), QStringList{kBad}) << where;  // shown once
          EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation) << where;
          EXPECT_EQ(lastBox().title, QStringLiteral("提示")) << where;
        } else {
          EXPECT_TRUE(script.boxes.empty()) << where;
        }
        EXPECT_EQ(box->Text().toStdString(), in.expected.toStdString()) << where;
      }
    }
    // The code and name take any text.
    script.boxes.clear();
    // setText bypasses typing, so this also shows the code and name boxes have no number check at
    // all.
    w->Tex_jbbm->setText(QStringLiteral("x-1"));
    w->Tex_jbmc->setText(QStringLiteral("abc"));
    EXPECT_TRUE(script.boxes.empty());
  }
}

// A figure still being typed (a lone point or plus) is no figure, and a
// discount is never left empty: 确定 of either window names the box and
// writes nothing, the window staying open (the figure was saved as 0, the
// empty discount pricing every goods of the level at nothing).
TEST_F(LevelsTest, BothWindowsNameAHalfTypedFigureOrAnEmptyDiscountAtTheSave) {
  // The 00 level gives the modify run a row to choose and gives the add run an existing level
  // alongside the new 01.
  PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
  const struct {
    const char* box;
    const char* text;
    const char* refusal;
  } entries[] = {
      {"Tex_zhekou", "", "折扣不能为空"},          {"Tex_zhekou", "  ", "折扣不能为空"},
      {"Tex_czje", ".", "充值金额输入不完整"},     {"Tex_zsbl", "+", "赠送比例输入不完整"},
      {"Tex_tc1", ".", "办卡提成输入不完整"},      {"Tex_zhekou", "+", "折扣输入不完整"},
  };
  for (const bool add : {true, false}) {
    for (const auto& e : entries) {
      SCOPED_TRACE(std::string(add ? "添加 " : "修改 ") + e.box + " <" + e.text + ">");
      const QString before = DatabaseSnapshot();
      frm_hyksz* list = OpenList();
      QStringList shown;
      bool stayed = false;
      script.modalHandlers.push_back({add ? QStringLiteral("frm_tjhyk") : QStringLiteral("frm_xghyjb"),
                                      [&](plat::Form* f) {
                                        if (add) {
                                          // Only in the add window are a code and name entered, so
                                          // the figure under test is the sole reason for refusing.
                                          Type(Ctl<plat::TextBox>(f, QStringLiteral("Tex_jbbm")), QStringLiteral("01"));
                                          Enter(Ctl<plat::TextBox>(f, QStringLiteral("Tex_jbmc")), QStringLiteral("金卡"));
                                        }
                                        // Typed key by key: "." and "+" survive typing, as the
                                        // previous test shows, so the save must catch them.
                                        ReplaceText(Ctl<plat::TextBox>(f, QLatin1String(e.box)),
                                                    QLatin1String(e.text), false);
                                        script.boxes.clear();
                                        Click(Ctl<QWidget>(f, add ? QStringLiteral("Com_queding")
                                                                  : QStringLiteral("Com_bc")));
                                        shown = boxTexts();
                                        // Whether the window is still loaded after the click shows
                                        // that 确定 refused. Unloading then ends the modal so the
                                        // outer test can continue.
                                        stayed = f->IsLoaded();
                                        f->Unload();
                                      }});
      // Row 1 is the 00 level; modify needs a chosen row before its button opens the window.
      if (!add) list->VSFlexGrid1->ClickCell(1, 1);
      Click(add ? list->Com_tianjia : list->Com_xiugai);
      Pump();
      EXPECT_EQ(shown, QStringList{QString::fromUtf8(e.refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_TRUE(stayed);
      EXPECT_EQ(DatabaseSnapshot(), before);
      // The list is closed each round so the next OpenList starts from a fresh list.
      list->Unload();
      Pump();
    }
  }
}

TEST_F(LevelsTest, ModifyIsFilledFromTheRowAndRewritesEveryColumnButTheCode) {
  PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
  // Level 01 has a padded name, all three flags set and every hidden figure filled. The modify
  // window must show these and keep them.
  PutLevelRow({QStringLiteral("01"), QStringLiteral(" 金卡 "), QStringLiteral("按比例"), 500.0, 50.0, 10.0, 95.0,
            10.0, 2.0, 365.0, QStringLiteral("洗车"), 1.5, 1, 3.0, 50.0, 10.0, QStringLiteral("固定金额"), 2.0,
            QStringLiteral("按比例"), 1, 0, 2.0});
  PutPlainLevel(QStringLiteral("02"), QStringLiteral("银卡"));
  // Two products, so the combo has to select 洗车 by its stored text rather than by taking the first
  // entry.
  DbConnection().execute(QStringLiteral("insert into tbspmc (spbm, spmc) values ('1', '加油'), ('2', '洗车')"));
  frm_hyksz* list = OpenList();
  // Row 2 is level 01, because 00 was put first and the list follows the table's order.
  list->VSFlexGrid1->ClickCell(2, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_xghyjb*>(f);
                                    EXPECT_EQ(w->Caption(), QStringLiteral("修改会员级别"));
                                    EXPECT_FALSE(w->Tex_jbbm->isEnabled());
                                    EXPECT_FALSE(w->Tex_jbmc->isEnabled());
                                    EXPECT_EQ(w->Label4->Caption(), QStringLiteral("级别编码和级别名称不能修改"));
                                    EXPECT_EQ(w->Tex_jbbm->Text(), QStringLiteral("01"));
                                    // The name is shown untrimmed in its disabled box, yet the
                                    // stored row afterwards holds 金卡 trimmed.
                                    EXPECT_EQ(w->Tex_jbmc->Text(), QStringLiteral(" 金卡 "));
                                    EXPECT_TRUE(w->Opt_abl->Value());
                                    EXPECT_FALSE(w->Opt_gdzs->Value());
                                    EXPECT_TRUE(w->Opt_gdje1->Value());
                                    EXPECT_TRUE(w->Opt_abl2->Value());
                                    EXPECT_EQ(w->Check1->Value(), 1);
                                    EXPECT_EQ(w->Check_bxcs->Value(), 1);
                                    EXPECT_EQ(w->Check_ahyj->Value(), 0);
                                    EXPECT_EQ(w->Tex_gkje->Text(), QStringLiteral("50"));
                                    EXPECT_EQ(w->Tex_czcs->Text(), QStringLiteral("10"));
                                    EXPECT_EQ(w->Tex_zscs->Text(), QStringLiteral("2"));
                                    EXPECT_EQ(w->Combo1->Text(), QStringLiteral("洗车"));
                                    EXPECT_EQ(w->Tex_mrxc->Text(), QStringLiteral("2"));
                                    EXPECT_TRUE(w->Tex_gkje->isHidden());
                                    EXPECT_TRUE(w->Combo1->isHidden());
                                    // Changed: 充值金额 800 and 赠送金额 emptied; the discount becomes 90
                                    // with 手工输入 chosen. 优惠转存 is unticked, the two commission
                                    // options are swapped and 按会员价 is ticked.
                                    Type(w->Tex_czje, QStringLiteral("800"));
                                    Type(w->Tex_zsje, QString());
                                    Type(w->Tex_zhekou, QStringLiteral("90"));
                                    Click(w->Opt_sgsr);
                                    Click(w->Check1);  // untick
                                    Click(w->Opt_abl1);
                                    Click(w->Opt_gdje2);
                                    Click(w->Check_ahyj);
                                    Click(w->Com_bc);
                                  }});
  Click(list->Com_xiugai);
  Pump();
  EXPECT_EQ(plat::Find<frm_xghyjb>(), nullptr);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);

  const db::Row r = LevelRow(QStringLiteral("01"));
  ASSERT_GT(r.size(), 0);
  // Traced: the emptied 赠送金额 is stored as 0, qiyong as 0, tcfs1 按比例, tcfs2 固定金额 and ahyj 1. The
  // hidden 10, 2, 50 and 2, together with 洗车 and bxcs 1, are written back unchanged.
  EXPECT_EQ(Stored(r),
            std::string("01|金卡|手工输入|800|0|10|90|10|2|365|洗车|1.5|0|3|50|10|按比例|2|固定金额|1|1|2"));
  EXPECT_EQ(Count(QStringLiteral("tblev")), 3);
  EXPECT_EQ(LevelRow(QStringLiteral("00")).num(QStringLiteral("czje")), 100);  // the others untouched

  // The list is read again, in the table's order.
  plat::Grid* g = list->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("00"));
  EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("02"));
  // Because the list is reread, the emptied 赠送金额 now shows the stored 0, unlike the typed text an
  // add appends.
  EXPECT_EQ(GridRow(g, 2),
            std::string("01|金卡|手工输入|800|0|10|90|50|10|2|365|洗车|1.5||3|10|按比例|2|固定金额|||2"));
  EXPECT_FALSE(Ticked(g, 2, 14));
  EXPECT_TRUE(Ticked(g, 2, 20));
  EXPECT_TRUE(Ticked(g, 2, 21));
}

TEST_F(LevelsTest, ModifyOptionGroupsFollowTheRowTexts) {
  struct Case {
    QString zsfs, tcfs1, tcfs2;
    const char* zsfsOpt;
    bool gdje1, gdje2;
  };
  // From the three cases: 固定金额 selects the fixed-amount commission option and any other text,
  // empty included, selects percentage. A 赠送方式 of 别的 selects 固定赠送.
  const std::vector<Case> cases = {
      {QStringLiteral("固定赠送"), QStringLiteral("按比例"), QStringLiteral("固定金额"), "Opt_gdzs", false, true},
      {QStringLiteral("手工输入"), QStringLiteral("固定金额"), QStringLiteral("按比例"), "Opt_sgsr", true, false},
      {QStringLiteral("别的"), QStringLiteral(""), QStringLiteral("别的"), "Opt_gdzs", false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString code = QString::number(n++);
    // The codes are "0", "1" and "2", so grid row i+1 is case i.
    PutLevelRow({code, QStringLiteral("卡") + code, c.zsfs, 0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, QString(), 0.0, 0, 0.0,
              0.0, 0.0, c.tcfs1, 0.0, c.tcfs2, 0, 0, 0.0});
  }
  frm_hyksz* list = OpenList();
  for (int i = 0; i < int(cases.size()); ++i) {
    const Case& c = cases[size_t(i)];
    // Clicking the name column, not the code column, also chooses the row.
    list->VSFlexGrid1->ClickCell(i + 1, 2);
    Click(list->Com_xiugai);
    auto* w = plat::Find<frm_xghyjb>();
    ASSERT_NE(w, nullptr);
    for (auto* o : {w->Opt_gdzs, w->Opt_abl, w->Opt_sgsr})
      EXPECT_EQ(o->Value(), o->objectName() == QLatin1String(c.zsfsOpt)) << i << o->objectName().toStdString();
    EXPECT_EQ(w->Opt_gdje1->Value(), c.gdje1) << i;
    EXPECT_EQ(w->Opt_abl1->Value(), !c.gdje1) << i;
    EXPECT_EQ(w->Opt_gdje2->Value(), c.gdje2) << i;
    EXPECT_EQ(w->Opt_abl2->Value(), !c.gdje2) << i;
    Click(w->Com_quxiao);
    Pump();
    EXPECT_EQ(plat::Find<frm_xghyjb>(), nullptr);
  }
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(LevelsTest, ModifyOfAJustAddedLevelAndNullNumbersSavedAsZero) {
  // Every figure and flag is null, leaving only the texts and the discount stored.
  PutLevelRow({QStringLiteral("N"), QStringLiteral("旧卡"), QStringLiteral("固定赠送"), QVariant(), QVariant(),
            QVariant(), 100.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant(), QStringLiteral("按比例"), QVariant(), QStringLiteral("按比例"), QVariant(),
            QVariant(), QVariant()});
  frm_hyksz* list = OpenList();
  script.modalHandlers.push_back({QStringLiteral("frm_tjhyk"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_tjhyk*>(f);
                                    Type(w->Tex_jbbm, QStringLiteral("X"));
                                    Enter(w->Tex_jbmc, QStringLiteral("新卡"));
                                    // Ticking 优惠转存 in the add window lets the test follow that
                                    // tick through the appended row into the modify window.
                                    Click(w->Check1);
                                    Click(w->Com_queding);
                                  }});
  Click(list->Com_tianjia);
  Pump();
  // The appended row carries its tick into the modify window.
  list->VSFlexGrid1->ClickCell(2, 1);
  Click(list->Com_xiugai);
  auto* w = plat::Find<frm_xghyjb>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Check1->Value(), 1);
  Click(w->Com_quxiao);
  Pump();

  // N is saved with no change, which shows each null figure, flag and 次卡项目 written back as 0 or
  // empty, never as null.
  list->VSFlexGrid1->ClickCell(1, 1);
  script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [](plat::Form* f) {
                                    Click(static_cast<frm_xghyjb*>(f)->Com_bc);
                                  }});
  Click(list->Com_xiugai);
  Pump();
  const db::Row r = LevelRow(QStringLiteral("N"));
  for (const char* zero : {"czje", "zsje", "zsbl", "czcs", "zscs", "yxts", "jljf", "zcl", "gkje", "sktc", "cztc",
                           "mrxc", "qiyong", "bxcs", "ahyj"}) {
    EXPECT_FALSE(r.isNull(QLatin1String(zero))) << zero;
    EXPECT_EQ(r.num(QLatin1String(zero)), 0) << zero;
  }
  EXPECT_FALSE(r.isNull(QStringLiteral("dyxm")));
  // After the rebuild the added level shows its stored numbers.
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(2, 4), QStringLiteral("0"));
  EXPECT_TRUE(Ticked(list->VSFlexGrid1, 2, 14));
}

TEST_F(LevelsTest, ModifyOfALevelThatIsGoneSaysSoAndWritesNothing) {
  PutPlainLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  frm_hyksz* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  Click(list->Com_xiugai);
  auto* w = plat::Find<frm_xghyjb>();
  ASSERT_NE(w, nullptr);
  // The row is deleted while the window is open, so the save finds nothing under the code it was
  // filled from.
  DbConnection().execute(QStringLiteral("delete from tblev"));
  // Another level with the same name but another code is not the one shown.
  PutPlainLevel(QStringLiteral("02"), QStringLiteral("金卡"));
  Type(w->Tex_czje, QStringLiteral("999"));
  Click(w->Com_bc);
  Pump();
  EXPECT_EQ(plat::Find<frm_xghyjb>(), w);
  // Only the icon and title of the single message are fixed, and that it is not the success
  // message; its wording is left open.
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
  EXPECT_NE(lastBox().text, QStringLiteral("修改成功"));
  EXPECT_EQ(Count(QStringLiteral("tblev")), 1);
  // The new 02 row keeps its 100, so the typed 999 reached no row.
  EXPECT_EQ(LevelRow(QStringLiteral("02")).num(QStringLiteral("czje")), 100);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 2);  // the list was not rebuilt

  Click(w->Com_quxiao);
  Pump();
  EXPECT_EQ(plat::Find<frm_xghyjb>(), nullptr);
}

TEST_F(LevelsTest, CancelOfTheModifyWindowWritesNothing) {
  PutPlainLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  frm_hyksz* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  // Changes across a box, a flag and an option group are all dropped by 取消.
  script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [](plat::Form* f) {
                                    auto* w = static_cast<frm_xghyjb*>(f);
                                    Type(w->Tex_czje, QStringLiteral("1"));
                                    Click(w->Check_ahyj);
                                    Click(w->Opt_gdzs);
                                    Click(w->Com_quxiao);
                                  }});
  Click(list->Com_xiugai);
  Pump();
  EXPECT_EQ(plat::Find<frm_xghyjb>(), nullptr);
  const db::Row r = LevelRow(QStringLiteral("01"));
  EXPECT_EQ(r.num(QStringLiteral("czje")), 100);
  EXPECT_FALSE(r.flag(QStringLiteral("ahyj")));
  EXPECT_EQ(r.text(QStringLiteral("zsfs")), QStringLiteral("手工输入"));
  // The grid still shows 100, and no message box appears.
  EXPECT_EQ(list->VSFlexGrid1->TextMatrix(1, 4), QStringLiteral("100"));
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(LevelsTest, DeleteAsksAndRefusesALevelAnyMemberHolds) {
  PutPlainLevel(QStringLiteral("01"), QStringLiteral("金卡"));
  // The apostrophe in the name exercises quoting in the use check and in the delete.
  PutPlainLevel(QStringLiteral("02"), QStringLiteral("O'银卡"));
  PutPlainLevel(QStringLiteral("03"), QStringLiteral("铜卡"));
  PutPlainLevel(QStringLiteral("04"), QStringLiteral("钻石卡"));
  PutMember(QStringLiteral("1001"), QStringLiteral("金卡"));
  PutMember(QStringLiteral("TC1002"), QStringLiteral("铜卡"));  // a returned card still holds its level
  // A fuel member price naming 02 must neither block its delete nor be removed by it.
  DbConnection().execute(QStringLiteral("insert into tbyhcx (jbbm, jbmc) values ('02', ?)"), {QStringLiteral("O'银卡")});
  frm_hyksz* list = OpenList();
  plat::Grid* g = list->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 5);

  // Held by a member, directly or through a returned card: asked, then refused.
  for (int row : {1, 3}) {
    script.boxes.clear();
    g->ClickCell(row, 1);
    Click(list->Com_shanchu);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("确认删除吗?"), QStringLiteral("此会员级别已经被使用,不能删除")}))
        << row;
    EXPECT_EQ(script.boxes.front().icon, plat::MsgIcon::Question);
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  }
  EXPECT_EQ(Count(QStringLiteral("tblev")), 4);
  EXPECT_EQ(g->Rows(), 5);

  // Answered No: nothing happens.
  script.boxes.clear();
  // The queued No is consumed by the next question only; the delete after it runs with no answer
  // queued again.
  script.boxAnswers.push_back(plat::MsgResult::No);
  g->ClickCell(2, 1);
  Click(list->Com_shanchu);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  EXPECT_EQ(Count(QStringLiteral("tblev")), 4);

  // A free level goes from the table and the list; the others keep their order.
  script.boxes.clear();
  g->ClickCell(2, 1);
  Click(list->Com_shanchu);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("确认删除吗?")});
  // Only 02 goes. The remaining rows close up in table order, so 03 moves to row 2.
  EXPECT_EQ(Count(QStringLiteral("tblev")), 3);
  EXPECT_EQ(LevelRow(QStringLiteral("02")).size(), 0);
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("01"));
  EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("03"));
  EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("04"));
  // Fuel member prices keep the name.
  EXPECT_EQ(DbConnection().query(QStringLiteral("select * from tbyhcx")).size(), 1u);

  // After a delete no row is chosen.
  script.boxes.clear();
  // No row is chosen after the delete, so a second click warns instead of deleting whatever now
  // sits in row 2.
  Click(list->Com_shanchu);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("请选中要删除的会员级别")});
}

TEST_F(LevelsTest, TheListOpensByNameAndClosesWithItsButton) {
  frm_hyksz* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(plat::Find<frm_hyksz>(), list);
  // The button unloads the list; Pump lets that finish before Find.
  Click(list->Com_gb);
  Pump();
  EXPECT_EQ(plat::Find<frm_hyksz>(), nullptr);
}

TEST_F(LevelsTest, AFailingStatementIsReportedAndTheAddWindowStaysOpen) {
  frm_hyksz* list = OpenList();
  Click(list->Com_tianjia);
  auto* w = plat::Find<frm_tjhyk>();
  ASSERT_NE(w, nullptr);
  // The table is renamed after the window opened, so the insert at 确定 fails at the database.
  DbConnection().execute(QStringLiteral("alter table tblev rename to tblev_gone"));
  Type(w->Tex_jbbm, QStringLiteral("01"));
  Type(w->Tex_jbmc, QStringLiteral("gold"));
  Click(w->Com_queding);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  // This report carries no icon, unlike the exclamation the window's own checks use.
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  // The reason alone, without SQLite's error number in front.
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("no such table"))) << lastBox().text.toStdString();
  // The window stays open with its entries, and nothing is appended to the list.
  EXPECT_EQ(plat::Find<frm_tjhyk>(), w);
  EXPECT_EQ(list->VSFlexGrid1->Rows(), 1);
}

namespace {

// A level figure an older file holds that no posting could have stored
// (1e13 or more) is not put in its box when the modify window is filled:
// the window names the stored figure, where the box's own check said
// "输入不合法" as if the operator had typed it; the discount box resets to
// 100 as it does for any refused text.
TEST_F(LevelsTest, ModifyNamesAStoredFigureBeyondTheLimit) {
  PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
  // 1e13 sits at the limit and -1e15 beyond it; czje 300 is an ordinary figure that must still
  // load.
  DbConnection().execute(QStringLiteral("update tblev set jljf = 1e13, zhekou = -1e15, czje = 300"));
  frm_hyksz* list = OpenList();
  list->VSFlexGrid1->ClickCell(1, 1);
  QStringList boxes;
  script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [&boxes](plat::Form* f) {
                                    auto* w = static_cast<frm_xghyjb*>(f);
                                    // The box texts are read inside the handler, before Unload
                                    // closes the window.
                                    boxes = {w->Tex_jifen->Text(), w->Tex_zhekou->Text(), w->Tex_czje->Text()};
                                    w->Unload();
                                  }});
  Click(list->Com_xiugai);
  Pump();
  // The two messages give the discount first. Their figures are formatted differently: -1e15 with
  // an exponent, 1e13 written out in full.
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("存储的折扣（-1e+15）超出范围，未载入"),
                                     QStringLiteral("存储的每元消费奖励积分（10000000000000）超出范围，未载入")}));
  EXPECT_EQ(boxes, (QStringList{"", "100", "300"}));
}

// A figure the modify window could not load is named as the window opens
// (filled from the stored row, not from the list, which shows an infinity
// as 0 and a NaN as a text the box refuses) and never saved as 0: 确定
// after a change to another box, or after a blank typed into its own, names
// the stored figure (the discount, which is never left empty, as empty) and
// writes nothing; typed anew, the figure is saved, also when it is the text
// the box was reset to (the discount's 100).
TEST_F(LevelsTest, ModifyNamesAStoredFigureNotLoadedAndSavesItOnlyTyped) {
  // A stored 9e999 reads back from SQLite as an infinity and 'NaN' as a NaN. The refusal names
  // each case as inf or NaN, and 1e13 or beyond as out of range.
  const struct {
    const char* set;  // the stored figure
    const char* box;
    const char* refusal;
    const char* typed;
  } cases[] = {
      {"czje = 9e999", "Tex_czje", "存储的充值金额（inf）不是有效数字，不能保存", "7"},
      {"zhekou = 1e13", "Tex_zhekou", "存储的折扣（10000000000000）超出范围，不能保存", "100"},
      {"zhekou = 'NaN'", "Tex_zhekou", "存储的折扣（NaN）不是有效数字，不能保存", "7"},
      {"jljf = 'NaN'", "Tex_jifen", "存储的每元消费奖励积分（NaN）不是有效数字，不能保存", "7"},
      {"zcl = -1e13", "Tex_zcl", "存储的转存率（-10000000000000）超出范围，不能保存", "7"},
      {"sktc = -9e999", "Tex_tc1", "存储的办卡提成（-inf）不是有效数字，不能保存", "7"},
      {"cztc = 1e20", "Tex_tc2", "存储的充值提成（1e+20）超出范围，不能保存", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const QString refusal = QString::fromUtf8(c.refusal);
    // Each case rebuilds the table from the single 00 level, so the figures of one case never
    // carry over into the next.
    DbConnection().execute(QStringLiteral("delete from tblev"));
    PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
    DbConnection().execute(QStringLiteral("update tblev set ") + QLatin1String(c.set));
    const QString before = DatabaseSnapshot();
    frm_hyksz* list = OpenList();
    list->VSFlexGrid1->ClickCell(1, 1);
    QStringList loaded, refused, blank;
    script.boxes.clear();
    // In order: messages shown at load, a save after changing only 有效天数, a save after typing a
    // blank into the box, and finally a save with the figure typed anew.
    script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [&](plat::Form* f) {
                                      auto* w = static_cast<frm_xghyjb*>(f);
                                      auto* box = Ctl<plat::TextBox>(w, QLatin1String(c.box));
                                      loaded = boxTexts();
                                      Type(w->Tex_yxts, QStringLiteral("30"));
                                      script.boxes.clear();
                                      Click(w->Com_bc);
                                      refused = boxTexts();
                                      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
                                      EXPECT_EQ(plat::Find<frm_xghyjb>(), w);
                                      EXPECT_EQ(DatabaseSnapshot(), before);
                                      Type(box, QStringLiteral(" "));
                                      script.boxes.clear();
                                      Click(w->Com_bc);
                                      blank = boxTexts();
                                      EXPECT_EQ(DatabaseSnapshot(), before);
                                      Type(box, QString::fromLatin1(c.typed));
                                      script.boxes.clear();
                                      Click(w->Com_bc);
                                    }});
    Click(list->Com_xiugai);
    Pump();
    // The load message is the save refusal with 不能保存 replaced by 未载入, e.g. "存储的折扣（NaN）不是有效数字，未载入".
    EXPECT_EQ(loaded, QStringList{QString(refusal).replace(QStringLiteral("不能保存"), QStringLiteral("未载入"))});
    EXPECT_EQ(refused, QStringList{refusal});
    const bool discount = QLatin1String(c.box) == QLatin1String("Tex_zhekou");
    // A blanked discount is refused as empty, before the stored figure is checked. Every other box
    // names the stored figure again.
    EXPECT_EQ(blank, QStringList{discount ? QStringLiteral("折扣不能为空") : refusal});
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    const db::Row r = LevelRow(QStringLiteral("00"));
    // The first word of the set clause is the column: "czje = 9e999" gives czje, which must now
    // hold the typed 7.
    EXPECT_EQ(r.text(QString::fromLatin1(c.set).section(QLatin1Char(' '), 0, 0)), QString::fromLatin1(c.typed));
    // The 30 typed first is saved together with the corrected figure.
    EXPECT_EQ(r.text(QStringLiteral("yxts")), QStringLiteral("30"));
    list->Unload();
    Pump();
  }
}

// 充值次数, 赠送次数, 购卡金额 and 每日限次 live in boxes the windows never
// show: whatever is stored there (an older program's 1e13, an infinity, a
// NaN, a text that is no number) loads without a word, never blocks a save
// and stays as stored.
TEST_F(LevelsTest, ModifyKeepsTheFiguresItDoesNotShowAsStored) {
  // The first set holds extreme numbers and the second texts that are no number. Both must load
  // silently and come out of the save exactly as stored.
  for (const char* stored : {"czcs = 1e13, zscs = 9e999, gkje = 'NaN', mrxc = -1e13",
                             "czcs = 'x', zscs = '1,000', gkje = '-', mrxc = '.'"}) {
    SCOPED_TRACE(stored);
    DbConnection().execute(QStringLiteral("delete from tblev"));
    PutPlainLevel(QStringLiteral("00"), QStringLiteral("普通卡"));
    DbConnection().execute(QStringLiteral("update tblev set ") + QLatin1String(stored));
    // quote() renders each value as an SQL literal, type included, so any conversion of 'x' or
    // 'NaN' to a number, or of 1e13 to another form, changes the string.
    const QString sql =
        QStringLiteral("select quote(czcs) || quote(zscs) || quote(gkje) || quote(mrxc) as q from tblev");
    const QString before = DbConnection().queryOne(sql).text(QStringLiteral("q"));
    frm_hyksz* list = OpenList();
    list->VSFlexGrid1->ClickCell(1, 1);
    QStringList loaded;
    script.boxes.clear();
    script.modalHandlers.push_back({QStringLiteral("frm_xghyjb"), [&](plat::Form* f) {
                                      auto* w = static_cast<frm_xghyjb*>(f);
                                      loaded = boxTexts();
                                      Type(w->Tex_yxts, QStringLiteral("30"));
                                      Click(w->Com_bc);
                                    }});
    Click(list->Com_xiugai);
    Pump();
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    EXPECT_EQ(LevelRow(QStringLiteral("00")).text(QStringLiteral("yxts")), QStringLiteral("30"));
    EXPECT_EQ(DbConnection().queryOne(sql).text(QStringLiteral("q")), before);
    // If the save had been refused the window would still be open; unloading it lets the next
    // round open a fresh one.
    if (auto* open = plat::Find<frm_xghyjb>()) open->Unload();
    list->Unload();
    Pump();
  }
}

}  // namespace
