// The card account lists: what each lists over its range and filters, the
// Null cells, the record count, the clear buttons, the export titles and
// right 16.
#include <QFileInfo>

#include "platform/controls.h"
#include "reports/frm_bkjl.h"
#include "reports/frm_czmx.h"
#include "reports/frm_gsmxcx.h"
#include "reports/frm_jfmx.h"
#include "reports/frm_tkmx.h"
#include "reports_fixture.h"
#include "workbook.h"

using namespace testenv;
using namespace reportstest;

namespace {

// The list windows open with a range from today 00:00 to tomorrow 00:00, and both ends are
// included. A record at tomorrow 00:00:00 is listed, while one a second before today, or a second
// after tomorrow 00:00, is not.
const QString kToday = QStringLiteral("2026-12-12 ");
const QString kTomorrow = QStringLiteral("2026-12-13 ");
const QString kYesterday = QStringLiteral("2026-12-11 ");

// Texts typed into the window's filter controls, in the order they are named,
// and the texts of the key column the list then holds.
struct FilterCase {
  // Missing entries count as empty text, because typed.value(f) returns an empty string past the
  // end of the list, so a short list clears the remaining filters.
  QStringList typed;
  QStringList listed;
};

class CardListsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("op1"), QStringLiteral("1"));
    AddOperator(QStringLiteral("op2"), QStringLiteral("2"));
    // The staff records fill the 经办人 lists, which each hold these two entries.
    for (const char* s : {"小王", "小李"})
      Put("tbyuangong", {{"ygbm", QString::fromUtf8(s)}, {"ygxm", QString::fromUtf8(s)}});
    // The blanks around this level name test that the level lists are trimmed when they are
    // filled.
    Put("tblev", {{"jbbm", "01"}, {"jnmc", " 金卡 "}});
    Put("tblev", {{"jbbm", "02"}, {"jnmc", "银卡"}});

    // Record 001 sits at the start of the range, 002 exactly at its end and 003 one second before
    // it. Only 001, 002 and 004 are in range until the start is moved.
    Put("tbbkjl", {{"kh", "001"}, {"xm", "张三"}, {"blrq", kToday + "00:00:00"}, {"hyjb", "金卡"},
                   {"czje", 100}, {"gkje", 10}, {"jbr1", "小王"}, {"tc1", 5}, {"fkfs", "现金"},
                   {"czy", "op1"}});
    // The one record with every field filled; in 001's row the fields it leaves out show as empty
    // cells.
    Put("tbbkjl", {{"kh", "002"}, {"xm", "李四"}, {"blrq", kTomorrow + "00:00:00"}, {"hyjb", "银卡"},
                   {"czje", 200}, {"jlje", 20}, {"gkje", 0}, {"qfje", 15.5}, {"jbr1", "小李"},
                   {"tc1", 1}, {"jbr2", "小王"}, {"tc2", 2}, {"fkfs", "银行卡"}, {"czy", "op2"},
                   {"jsrkh", "001"}, {"jljf", 50}});
    Put("tbbkjl", {{"kh", "003"}, {"xm", "王五"}, {"blrq", kYesterday + "23:59:59"}, {"hyjb", "金卡"},
                   {"jbr1", "小王"}, {"fkfs", "现金"}, {"czy", "op1"}});
    // The apostrophe tests that the name filter matches it as typed. The empty jbr1 and the 小李 in
    // jbr2 test that either 经办人 field matches.
    Put("tbbkjl", {{"kh", "004"}, {"xm", "O'Brien"}, {"blrq", kToday + "12:00:00"}, {"hyjb", "金卡"},
                   {"jbr1", ""}, {"jbr2", "小李"}, {"fkfs", "现金"}, {"czy", "op1"}});

    Put("tbczmx", {{"kh", "001"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"blrq", kToday + "08:00:00"},
                   {"jfje", 100}, {"gkje", 30}, {"gkcs", 3}, {"fkfs", "现金"}, {"jbr1", "小王"},
                   {"tc1", 2}, {"jbr2", ""}, {"czy", "op1"}});
    Put("tbczmx", {{"kh", "002"}, {"xm", "李四"}, {"hyjb", "银卡"}, {"blrq", kTomorrow + "00:00:00"},
                   {"jfje", 200}, {"zsje", 20}, {"fkfs", "银行卡"}, {"jbr1", "小李"},
                   {"jbr2", "小王"}, {"czy", "op2"}});
    // One second past the range end, so its 300 is never listed under the default range.
    Put("tbczmx", {{"kh", "001"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"blrq", kTomorrow + "00:00:01"},
                   {"jfje", 300}, {"fkfs", "现金"}, {"czy", "op1"}});

    Put("tbjfmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", kToday + "09:00:00"}, {"bcjf", 100},
                   {"bz", "办卡积分"}, {"czy", "op1"}});
    Put("tbjfmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", kToday + "10:00:00"}, {"bcjf", 50},
                   {"bz", "积分扣减"}, {"fxje", 5}, {"fxfs", "返现金"}, {"dhsp", "毛巾"}, {"czy", "op1"}});
    // Each bz here names an entry of the Comb1 list, which filters on it exactly.
    Put("tbjfmx", {{"kh", "002"}, {"xm", "李四"}, {"blrq", kToday + "10:00:00"}, {"bcjf", 3},
                   {"bz", "划次积分"}, {"czy", "op2"}});
    // Its xfh shows in column 9 of the fourth row.
    Put("tbjfmx", {{"kh", "002"}, {"xm", "李四"}, {"blrq", kToday + "11:00:00"}, {"bcjf", 20},
                   {"bz", "消费积分"}, {"xfh", "15"}, {"czy", "op2"}});

    Put("tbtkmx", {{"kh", "TC001"}, {"xm", "张三"}, {"sj", "13800000000"}, {"hyjb", "金卡"},
                   {"blrq", kToday + "12:00:00"}, {"thje", 50}, {"czy", "op1"}});
    // It has no phone and no refund amount, so those cells print empty.
    Put("tbtkmx", {{"kh", "TC002"}, {"xm", "李四"}, {"hyjb", "银卡"}, {"blrq", kToday + "13:00:00"},
                   {"czy", "op2"}});

    Put("tbbkmx", {{"xkh", "101"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"kh", "001"},
                   {"blrq", kToday + "08:30:00"}, {"bkf", 20}, {"fkfs", "现金"}, {"czy", "op1"}});
    // It has no card fee, so that cell shows empty. Its new card number differs from the old one,
    // 002, which the new-number filter does not match.
    Put("tbbkmx", {{"xkh", "TC102"}, {"xm", "李四"}, {"hyjb", "银卡"}, {"kh", "002"},
                   {"blrq", kToday + "09:30:00"}, {"fkfs", "银行卡"}, {"czy", "op2"}});

    Put("tbgjmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", kToday + "08:00:00"}, {"jbr", "小王"},
                   {"lb", "挂失"}, {"czy", "op1"}});
    // The empty jbr lets the 经办人 filter test skip it.
    Put("tbgjmx", {{"kh", "001"}, {"xm", "张三"}, {"blrq", kToday + "09:00:00"}, {"jbr", ""},
                   {"lb", "解挂"}, {"czy", "op2"}});
    Put("tbgjmx", {{"kh", "002"}, {"xm", "李四"}, {"blrq", kTomorrow + "00:00:00"}, {"lb", "挂失"},
                   {"czy", "op1"}});

    Put("tbbjmx", {{"kh", "001"}, {"xm", "张三"}, {"hyjb", "金卡"}, {"blrq", kToday + "08:00:00"},
                   {"bjje", 30}, {"fkfs", "现金"}, {"bjbz", "办卡充值欠费补交"}, {"czy", "op1"}});
    // It has no bjje, so the 补交金额 cell shows empty, and its bz fills the last column.
    Put("tbbjmx", {{"kh", "002"}, {"xm", "李四"}, {"hyjb", "银卡"}, {"blrq", kToday + "09:00:00"},
                   {"fkfs", "银行卡"}, {"bjbz", "消费欠费补交"}, {"czy", "op2"}, {"bz", "备注x"}});
  }

  // Types each case into the named filters, presses 统计 and compares the
  // key column of the list.
  void checkFilters(const QString& window, const QStringList& filters, int keyCol,
                    const std::vector<FilterCase>& cases) {
    // Each case retypes every named filter, so nothing is carried over from the case before it.
    // The window is unloaded at the end, so the next call opens it afresh.
    plat::Form* w = Open(window);
    auto* grid = Ctl<plat::Grid>(w, QStringLiteral("VSFlexGrid1"));
    auto* tj = Ctl<plat::CommandButton>(w, QStringLiteral("Com_tj"));
    for (size_t i = 0; i < cases.size(); ++i) {
      for (int f = 0; f < filters.size(); ++f) Type(Ctl<QWidget>(w, filters[f]), cases[i].typed.value(f));
      Click(tj);
      // Lists the window, case index and typed texts when a case fails.
      EXPECT_EQ(Column(grid, keyCol), cases[i].listed)
          << window.toStdString() << " case " << i << ": " << cases[i].typed.join('|').toStdString();
    }
    EXPECT_TRUE(script.boxes.empty());
    w->Unload();
  }
};

TEST_F(CardListsTest, EachListFiltersItsRangeExactly) {
  // Each filter matches whole values only: "小" lists nothing and a trailing blank lists nothing.
  // The 经办人 filter matches either field, so 小王 finds 002 through its jbr2. Record 003 never shows,
  // being outside the range.
  checkFilters(QStringLiteral("frm_bkjl"), {"Tex_kh", "Tex_xm", "Comb_hyjb", "Comb_jbr", "Comb_czy"}, 1,
               {{{}, {"001", "002", "004"}},
                {{"", "", "", "小王"}, {"001", "002"}},
                {{"", "", "", "小李"}, {"002", "004"}},
                {{"", "李四", "", "小王"}, {"002"}},
                {{"", "", "", "小"}, {}},
                {{"", "", "", "", "op1"}, {"001", "004"}},
                {{"001 "}, {}},
                {{"", "O'Brien"}, {"004"}},
                {{"", "", "金卡", "", "op2"}, {}},
                {{"", "", "银卡"}, {"002"}},
                {{"", "", "", "", "op1 "}, {}}});
  // Column 5 holds the recharge amount. The 300 recharge, one second past the range end, is never
  // listed.
  checkFilters(QStringLiteral("frm_czmx"), {"Tex_kh", "Tex_xm", "Comb_hyjb", "Comb_jbr", "Comb_czy"}, 5,
               {{{}, {"100", "200"}},
                {{"", "", "", "小王"}, {"100", "200"}},
                {{"", "", "", "小李"}, {"200"}},
                {{"", "张三", "", "小李"}, {}},
                {{"001", "", "金卡", "", "op1"}, {"100"}},
                {{"", "", "", "", "op1 "}, {}},
                {{"", "", "银卡"}, {"200"}}});
  // Column 4 holds 本次积分, and the Comb1 filter needs the whole 积分方式 text, with no trailing blank.
  checkFilters(QStringLiteral("frm_jfmx"), {"Tex_kh", "Tex_xm", "Comb1"}, 4,
               {{{}, {"100", "50", "3", "20"}},
                {{"001"}, {"100", "50"}},
                {{"", "", "划次积分"}, {"3"}},
                {{"001", "", "积分扣减"}, {"50"}},
                {{"", "李四", "消费积分"}, {"20"}},
                {{"002", "李四", "划次积分"}, {"3"}},
                {{"", "", "积分扣减 "}, {}},
                {{"", "", "兑换积分"}, {}}});
  // The phone filter matches the whole number only.
  checkFilters(QStringLiteral("frm_tkmx"), {"Tex_xm", "Tex_sj", "Combo1"}, 1,
               {{{}, {"TC001", "TC002"}},
                {{"", "13800000000 "}, {}},
                {{"", "13800000000"}, {"TC001"}},
                {{"张三", "", "op1"}, {"TC001"}},
                {{"张三", "", "op2"}, {}},
                {{"", "", "op2"}, {"TC002"}}});
  // Only the new card number is filtered, so typing the old number 002 lists nothing. The
  // payment-method combo limits the list to its entry.
  checkFilters(QStringLiteral("frm_bkmx"), {"Tex_xkh", "Tex_xm", "Comb_czy", "Combo1"}, 1,
               {{{}, {"101", "TC102"}},
                {{"", "", "op1", "现金"}, {"101"}},
                {{"", "", "op2", "现金"}, {}},
                {{"", "", "", "支付宝"}, {}},
                {{"002"}, {}},
                {{"TC102"}, {"TC102"}},
                {{"", "李四 "}, {}}});
  // Column 3 holds the date. Combo1 filters the operator and Combo2 the 经办人, so 小李, who handles no
  // loss record, lists nothing.
  checkFilters(QStringLiteral("frm_gsmxcx"), {"Tex_kh", "Tex_xm", "Combo1", "Combo2"}, 3,
               {{{}, {kToday + "08:00:00", kToday + "09:00:00", kTomorrow + "00:00:00"}},
                {{"001", "", "", "小王"}, {kToday + "08:00:00"}},
                {{"", "", "op1"}, {kToday + "08:00:00", kTomorrow + "00:00:00"}},
                {{"", "张三", "op2"}, {kToday + "09:00:00"}},
                {{"", "", "", "小李"}, {}}});
  // The operator filter op3 matches nobody, and a card number with a trailing blank lists nothing.
  checkFilters(QStringLiteral("frm_qfbjmxcx"), {"Tex_kh", "Tex_xm", "Combo1"}, 1,
               {{{}, {"001", "002"}},
                {{"001", "", "op1"}, {"001"}},
                {{"001", "李四", "op1"}, {}},
                {{"", "", "op3"}, {}},
                {{"001 "}, {}}});
}

TEST_F(CardListsTest, CardIssuesShowNullsEmptyAndTheirCount) {
  auto* w = static_cast<frm_bkjl*>(Open(QStringLiteral("frm_bkjl")));
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker1->CustomFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  EXPECT_TRUE(g->ColHidden(0));
  // Column 17 holds the last title, and the range of RowTexts below reaches up to it.
  EXPECT_EQ(g->TextMatrix(0, 17), QStringLiteral("备注"));
  EXPECT_EQ(RowTexts(g, 1, 17),
            (QStringList{"001", "张三", kToday + "00:00:00", "金卡", "100", "", "10", "", "小王", "5", "", "",
                         "现金", "", "", "op1", ""}));
  EXPECT_EQ(RowTexts(g, 2, 17),
            (QStringList{"002", "李四", kTomorrow + "00:00:00", "银卡", "200", "20", "0", "15.5", "小李", "1",
                         "小王", "2", "银行卡", "001", "50", "op2", ""}));
  // Text1 shows the count of listed records: three in the default range.
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("3"));
  // The lists are trimmed and keep the database's order.
  EXPECT_EQ(w->Comb_hyjb->ListCount(), 2);
  EXPECT_EQ(w->Comb_hyjb->List(0), QStringLiteral("金卡"));
  EXPECT_EQ(w->Comb_czy->ListCount(), 2);
  EXPECT_EQ(w->Comb_jbr->List(1), QStringLiteral("小李"));
  EXPECT_EQ(w->Comb_czy->Text(), QString());

  // The range includes both ends; an empty range leaves the titles and 0.
  w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59)));
  Click(w->Com_tj);
  EXPECT_EQ(Column(g, 1), (QStringList{"001", "002", "003", "004"}));
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("4"));
  w->DTPicker1->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  w->DTPicker2->setValue(QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
  Click(w->Com_tj);
  // An empty range leaves only the title row.
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("0"));

  // 清除条件 empties the filters and resets the range, the list stays.
  Type(w->Tex_kh, QStringLiteral("001"));
  Type(w->Comb_czy, QStringLiteral("op1"));
  // 清除条件 empties the filters and resets both pickers, but it does not list again, so the grid
  // stays as the empty range left it.
  Click(w->Com_qctj);
  EXPECT_EQ(w->Tex_kh->Text(), QString());
  EXPECT_EQ(w->Comb_czy->Text(), QString());
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(w->Text1->Text(), QStringLiteral("0"));
}

TEST_F(CardListsTest, OtherListsShowTheirColumnsAndNullsEmpty) {
  auto* cz = static_cast<frm_czmx*>(Open(QStringLiteral("frm_czmx")));
  // Columns 7 and 8, which the export titles call 购卡金额 and 购卡次数, are hidden, and 欠费金额 beside them
  // shows.
  EXPECT_TRUE(cz->VSFlexGrid1->ColHidden(7));
  EXPECT_TRUE(cz->VSFlexGrid1->ColHidden(8));
  EXPECT_FALSE(cz->VSFlexGrid1->ColHidden(9));
  EXPECT_EQ(cz->VSFlexGrid1->TextMatrix(0, 4), QStringLiteral("办理日期"));
  EXPECT_EQ(RowTexts(cz->VSFlexGrid1, 1, 15),
            (QStringList{"001", "张三", "金卡", kToday + "08:00:00", "100", "", "30", "3", "", "现金", "小王", "2",
                         "", "", "op1"}));
  EXPECT_EQ(cz->Comb_jbr->ListCount(), 2);

  auto* jf = static_cast<frm_jfmx*>(Open(QStringLiteral("frm_jfmx")));
  EXPECT_EQ(RowTexts(jf->VSFlexGrid1, 1, 10),
            (QStringList{"001", "张三", kToday + "09:00:00", "100", "办卡积分", "", "", "", "", "op1"}));
  EXPECT_EQ(RowTexts(jf->VSFlexGrid1, 2, 10),
            (QStringList{"001", "张三", kToday + "10:00:00", "50", "积分扣减", "5", "返现金", "毛巾", "", "op1"}));
  EXPECT_EQ(jf->VSFlexGrid1->TextMatrix(4, 9), QStringLiteral("15"));
  // Five 积分方式 entries, in a fixed order with 划次积分 third.
  EXPECT_EQ(jf->Comb1->ListCount(), 5);
  EXPECT_EQ(jf->Comb1->List(2), QStringLiteral("划次积分"));
  // Its clear keeps the range.
  jf->DTPicker1->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  Type(jf->Tex_xm, QStringLiteral("张三"));
  Click(jf->Com_qctj);
  EXPECT_EQ(jf->Tex_xm->Text(), QString());
  EXPECT_EQ(jf->DTPicker1->Value(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
  EXPECT_EQ(jf->VSFlexGrid1->Rows() - 1, 4);

  auto* tk = static_cast<frm_tkmx*>(Open(QStringLiteral("frm_tkmx")));
  EXPECT_EQ(RowTexts(tk->VSFlexGrid1, 2, 7),
            (QStringList{"TC002", "李四", "", "银卡", kToday + "13:00:00", "", "op2"}));
  EXPECT_EQ(tk->VSFlexGrid1->TextMatrix(1, 6), QStringLiteral("50"));
  // Its clear gives the pickers their format again.
  tk->DTPicker1->setCustomFormat(QStringLiteral("yyyy-MM-dd"));
  tk->DTPicker2->setValue(QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
  // This clear restores the format and the end value of the pickers, unlike the 积分 window's clear.
  Click(tk->Com_qc);
  EXPECT_EQ(tk->DTPicker1->CustomFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  EXPECT_EQ(tk->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));

  plat::Form* bk = Open(QStringLiteral("frm_bkmx"));
  EXPECT_EQ(RowTexts(Ctl<plat::Grid>(bk, "VSFlexGrid1"), 2, 8),
            (QStringList{"TC102", "李四", "银卡", "002", kToday + "09:30:00", "", "银行卡", "op2"}));
  auto* fkfs = Ctl<plat::ComboBox>(bk, "Combo1");
  // Two payment methods, and none is picked when the window opens.
  EXPECT_EQ(fkfs->ListCount(), 2);
  EXPECT_EQ(fkfs->Text(), QString());

  plat::Form* gs = Open(QStringLiteral("frm_gsmxcx"));
  EXPECT_EQ(RowTexts(Ctl<plat::Grid>(gs, "VSFlexGrid1"), 3, 6),
            (QStringList{"002", "李四", kTomorrow + "00:00:00", "", "挂失", "op1"}));
  EXPECT_EQ(Ctl<plat::ComboBox>(gs, "Combo2")->ListCount(), 2);

  plat::Form* bj = Open(QStringLiteral("frm_qfbjmxcx"));
  EXPECT_EQ(RowTexts(Ctl<plat::Grid>(bj, "VSFlexGrid1"), 2, 9),
            (QStringList{"002", "李四", "银卡", kToday + "09:00:00", "", "银行卡", "消费欠费补交", "op2", "备注x"}));
  EXPECT_TRUE(script.boxes.empty());
}

// textColumns lists the grid columns that must be typed as text once the export has run.
struct ExportCase {
  const char* window;
  const char* button;
  QStringList titles;
  QList<int> textColumns;
};

TEST_F(CardListsTest, ExportsWriteTheirTitlesAndNeedRight16) {
  const std::vector<ExportCase> cases = {
      {"frm_bkjl", "Com_dc",
       {"卡号", "姓名", "办理日期", "会员级别", "充值金额", "奖励金额", "购卡金额", "欠费金额", "经办人1", "提成",
        "经办人2", "提成", "付款方式", "介绍人", "奖励积分", "操作员", "备注"},
       {1, 3, 14}},
      {"frm_czmx", "Com_dc",
       {"卡号", "姓名", "会员级别", "充值日期", "充值金额", "赠送金额", "购卡金额", "购卡次数", "欠费金额",
        "付款方式", "经办人1", "提成", "经办人2", "提成", "操作员"},
       {1, 4}},
      {"frm_jfmx", "Com_dcexcel",
       {"卡号", "姓名", "积分日期", "本次积分", "积分方式", "返现金额", "返现方式", "商品信息", "消费号", "操作员"},
       {1, 3}},
      {"frm_tkmx", "Com_dc", {"卡号", "姓名", "手机", "会员级别", "退卡日期", "退还金额", "操作员"}, {1, 5}},
      {"frm_bkmx", "Com_dc",
       {"新卡号", "姓名", "会员级别", "原卡号", "补卡日期", "补卡费", "付款方式", "操作员"},
       {1, 4, 5}},
      {"frm_gsmxcx", "Com_dc", {"卡号", "姓名", "日期", "经办人", "类别", "操作员"}, {1, 3}},
      {"frm_qfbjmxcx", "Com_dc",
       {"卡号", "姓名", "会员级别", "补交日期", "补交金额", "付款方式", "补交方式", "操作员", "备注"},
       {1, 4}},
  };
  // Without right 16 every export button is disabled.
  for (const ExportCase& c : cases) {
    plat::Form* w = Open(QString::fromLatin1(c.window));
    // Each export button is disabled until GrantAllRights gives right 16.
    EXPECT_FALSE(Ctl<plat::CommandButton>(w, QString::fromLatin1(c.button))->isEnabled()) << c.window;
    w->Unload();
  }
  GrantAllRights();
  for (const ExportCase& c : cases) {
    plat::Form* w = Open(QString::fromLatin1(c.window));
    auto* g = Ctl<plat::Grid>(w, QStringLiteral("VSFlexGrid1"));
    const int n = static_cast<int>(c.titles.size());
    // The list titles are the export's, but for the recharge date.
    QStringList listTitles = c.titles;
    // The recharge list titles its date column 办理日期, while the export writes 充值日期.
    if (QString::fromLatin1(c.window) == QStringLiteral("frm_czmx")) listTitles[3] = QStringLiteral("办理日期");
    EXPECT_EQ(RowTexts(g, 0, n), listTitles) << c.window;
    const QStringList first = RowTexts(g, 1, n);
    const QString path = folder() + QStringLiteral("/") + QString::fromLatin1(c.window) + QStringLiteral(".xls");
    script.boxes.clear();
    script.dialogAnswers.push_back(path);
    Click(Ctl<plat::CommandButton>(w, QString::fromLatin1(c.button)));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("导出成功")}) << c.window;
    EXPECT_TRUE(QFileInfo::exists(path)) << c.window;
    // The workbook holds exactly the N columns the titles name, hidden
    // ones included: the grid's titles, the export's titles, the rows.
    std::vector<QStringList> book;
    QString error;
    ASSERT_TRUE(ReadWorkbook(path, &book, &error)) << error.toStdString();
    // The workbook holds the grid's rows as they stand after the export. Row 0 holds the list
    // titles and row 1 the export titles, while the first data row now comes last.
    ASSERT_EQ(book.size(), size_t(g->Rows())) << c.window;
    EXPECT_EQ(book[0], listTitles) << c.window;
    EXPECT_EQ(book[1], c.titles) << c.window;
    EXPECT_EQ(book.back(), first) << c.window;
    EXPECT_EQ(RowTexts(g, 1, n), c.titles) << c.window;
    EXPECT_EQ(RowTexts(g, g->Rows() - 1, n), first) << c.window;
    for (int col : c.textColumns) EXPECT_EQ(g->ColDataType(col), plat::Grid::ColumnType::Text) << c.window << col;
    // 统计 restores the plain list.
    Click(Ctl<plat::CommandButton>(w, QStringLiteral("Com_tj")));
    EXPECT_EQ(RowTexts(g, 1, n), first) << c.window;
    w->Unload();
  }
}

TEST_F(CardListsTest, EveryMenuWindowCanBeOpenedByName) {
  // Every window of the reports menu must be registered with a factory under its name.
  for (const char* name : {"frm_bkjl", "frm_czmx", "frm_jfmx", "frm_tkmx", "frm_bkmx", "frm_gsmxcx",
                           "frm_qfbjmxcx", "frm_yebb"})
    EXPECT_TRUE(plat::forms::hasFactory(QString::fromLatin1(name))) << name;
}

}  // namespace

// A level typed key by key is searched as typed, not as a longer level of the
// list that starts with it.
TEST_F(CardListsTest, ATypedLevelIsNotCompletedToALongerOne) {
  // 金卡至尊 is made the first level, so a completion of the typed 金卡 would pick it.
  DbConnection().execute(QStringLiteral("delete from tblev"));
  Put("tblev", {{"jbbm", "01"}, {"jnmc", "金卡至尊"}});
  Put("tblev", {{"jbbm", "02"}, {"jnmc", "金卡"}});
  Put("tbczmx", {{"kh", "009"}, {"xm", "赵六"}, {"hyjb", "金卡至尊"}, {"blrq", kToday + "09:00:00"},
                 {"jfje", 900}, {"fkfs", "现金"}, {"czy", "op1"}});
  auto* w = static_cast<frm_czmx*>(Open(QStringLiteral("frm_czmx")));
  TypeKeys(w->Comb_hyjb, QStringLiteral("金卡"));
  FocusOn(w->Tex_kh);
  EXPECT_EQ(w->Comb_hyjb->Text(), QStringLiteral("金卡"));
  Click(w->Com_tj);
  // Only 001 matches: the 金卡至尊 recharge is not 金卡, and 001's second recharge is past the range.
  EXPECT_EQ(Column(w->VSFlexGrid1, 1), (QStringList{"001"}));
  EXPECT_TRUE(script.boxes.empty());
}
