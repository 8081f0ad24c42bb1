// The business report: its lines for all operators and for one, the print
// and the export, through the real window; the credit left owing and paid
// off over card histories worked through the member and account windows.
#include <QMdiSubWindow>
#include <QFileInfo>
#include <memory>

#include "accounts/frm_bkqfbj.h"
#include "accounts/frm_chongzhi.h"
#include "frame/frm_main.h"
#include "card_windows.h"
#include "members/frm_bjhy.h"
#include "members/member_windows.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "reports/business_report.h"
#include "reports/frm_yebb.h"
#include "reports_fixture.h"

using namespace testenv;
using namespace reportstest;

namespace {

const QString kToday = QStringLiteral("2026-12-12 ");

// The grid as caption/amount pairs, from row 0.
QStringList Report(const plat::Grid* g) {
  QStringList l;
  for (int r = 0; r < g->Rows(); ++r) l << g->TextMatrix(r, 1) + QStringLiteral("|") + g->TextMatrix(r, 2);
  return l;
}

const QStringList kEmptyReport = {"项目|金额",   "商品销售合计(现金)|0", "商品销售合计(银行卡)|0",
                                  "现金总收入|0.00", "银行卡总收入|0.00",   "营业总收入|0.00",
                                  "|",           "以下为非营业额明细|"};

class BusinessReportTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("op1"), QStringLiteral("1"));
    AddOperator(QStringLiteral("op2"), QStringLiteral("2"));
  }
  // The journal rows of the worked example.
  static void PutDay() {
    Put("tbskxf", {{"xm", "散客"}, {"xjsf", 12.5}, {"czy", "op1"}, {"blrq", kToday + "08:00:00"}});
    Put("tbhyxf", {{"kh", "001"}, {"hkje", 60}, {"yhksf", 40}, {"xfq", 5}, {"xfqk", 0}, {"czy", "op1"},
                   {"blrq", kToday + "10:00:00"}});
    Put("tbhyxf", {{"kh", "002"}, {"hkje", 20}, {"xjsf", 7.5}, {"czy", "op2"}, {"blrq", kToday + "11:00:00"}});
    Put("tbbkjl", {{"kh", "001"}, {"fkfs", "现金"}, {"czje", 100}, {"gkje", 10}, {"czy", "op1"},
                   {"blrq", kToday + "09:00:00"}});
    Put("tbhuiyuan", {{"kh", "001"}, {"xm", "张三"}, {"yj", 20}, {"czy", "op1"}, {"blrq", kToday + "09:00:00"}});
    Put("tbczmx", {{"kh", "001"}, {"fkfs", "银行卡"}, {"jfje", 200}, {"czy", "op1"},
                   {"blrq", "2026-12-13 00:00:00"}});
    Put("tbtkmx", {{"kh", "TC009"}, {"thje", 150}, {"czy", "op1"}, {"blrq", kToday + "12:00:00"}});
    Put("tbbkmx", {{"xkh", "101"}, {"fkfs", "现金"}, {"bkf", 5}, {"czy", "op2"}, {"blrq", "2026-12-11 23:59:59"}});
  }
  frm_yebb* openReport() { return static_cast<frm_yebb*>(Open(QStringLiteral("frm_yebb"))); }
};

TEST_F(BusinessReportTest, WorkedExampleForAllOperatorsAndForOne) {
  PutDay();
  frm_yebb* w = openReport();
  plat::Grid* g = w->VSFlexGrid1;
  EXPECT_EQ(w->DTPicker1->Value(), QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
  EXPECT_EQ(w->DTPicker2->Value(), QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
  EXPECT_EQ(w->Combo1->ListCount(), 2);
  EXPECT_EQ(w->Combo1->Text(), QString());
  EXPECT_TRUE(g->ColHidden(0));
  EXPECT_EQ(g->ColWidth(1), 4500);
  const QStringList all = {"项目|金额",
                           "商品销售合计(现金)|20.00",
                           "商品销售合计(银行卡)|40.00",
                           "现金办卡总和|110.00",
                           "银行卡充值总和|200.00",
                           "押金合计|20.00",
                           "退卡金额合计|150.00",
                           "现金总收入|0.00",
                           "银行卡总收入|240.00",
                           "营业总收入|240.00",
                           "|",
                           "以下为非营业额明细|",
                           "会员划卡总额|80.00",
                           "消费券总和|5.00"};
  EXPECT_EQ(Report(g), all);
  EXPECT_EQ(g->CellAlignment(1, 2), Qt::AlignCenter);
  EXPECT_EQ(g->CellAlignment(3, 2), Qt::AlignCenter);
  EXPECT_EQ(g->CellAlignment(0, 1), Qt::AlignCenter);

  w->Combo1->Pick(0);
  Click(w->Com_tj);
  EXPECT_EQ(Report(g), (QStringList{"项目|金额",
                                    "商品销售合计(现金)|12.50",
                                    "商品销售合计(银行卡)|40.00",
                                    "现金办卡总和|110.00",
                                    "银行卡充值总和|200.00",
                                    "押金合计|20.00",
                                    "退卡金额合计|150.00",
                                    "现金总收入|-7.50",
                                    "银行卡总收入|240.00",
                                    "营业总收入|232.50",
                                    "|",
                                    "以下为非营业额明细|",
                                    "会员划卡总额|60.00",
                                    "消费券总和|5.00"}));

  // Cleared back to every operator, the same report again.
  Type(w->Combo1, QString());
  Click(w->Com_tj);
  EXPECT_EQ(Report(g), all);
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(BusinessReportTest, PrintPlacesEveryRowFiveMillimetresApart) {
  PutDay();
  auto recorder = std::make_shared<plat::RecordingPrinterBackend>();
  plat::ScopedPrinterBackend scoped(recorder);
  frm_yebb* w = openReport();
  Click(w->Com_dy);
  ASSERT_EQ(recorder->endedJobs(), 1);
  const QVector<plat::PrintedText> t = recorder->printed();
  ASSERT_EQ(t.size(), 1 + 3 * 14);
  EXPECT_EQ(t[0].text, QStringLiteral("时间:2026-12-12 10:00:00"));
  EXPECT_EQ(t[0].x, 2);
  EXPECT_EQ(t[0].y, 5);
  for (int i = 0; i < 14; ++i) {
    const plat::PrintedText& caption = t[1 + 3 * i];
    const plat::PrintedText& amount = t[2 + 3 * i];
    const plat::PrintedText& rule = t[3 + 3 * i];
    EXPECT_EQ(caption.text, w->VSFlexGrid1->TextMatrix(i, 1));
    EXPECT_EQ(amount.text, w->VSFlexGrid1->TextMatrix(i, 2));
    EXPECT_EQ(rule.text, QString(34, QLatin1Char('.')));
    EXPECT_EQ(caption.x, 2);
    EXPECT_EQ(amount.x, 37);
    EXPECT_EQ(rule.x, 2);
    EXPECT_EQ(caption.y, 10 + 5 * i);
    EXPECT_EQ(amount.y, 10 + 5 * i);
    EXPECT_EQ(rule.y, 12 + 5 * i);
  }
  for (const plat::PrintedText& p : t) EXPECT_EQ(p.size, 9);
  EXPECT_EQ(t[1 + 3 * 7].text, QStringLiteral("现金总收入"));
  EXPECT_EQ(t[2 + 3 * 7].text, QStringLiteral("0.00"));
  EXPECT_EQ(t[2 + 3 * 7].y, 45);
  EXPECT_EQ(t[1 + 3 * 13].y, 75);
  EXPECT_TRUE(script.boxes.empty());
}

// A printer that takes jobs but fails to print them.
class JammedPrinter : public plat::RecordingPrinterBackend {
public:
  bool submit(const plat::PrintJob&, QString* error) override {
    *error = QStringLiteral("卡纸");
    return false;
  }
};

TEST_F(BusinessReportTest, AFailedPrintLeavesNoJobAndSaysWhy) {
  auto missing = std::make_shared<plat::RecordingPrinterBackend>();
  missing->setFailure(QStringLiteral("没有打印机"));
  {
    plat::ScopedPrinterBackend scoped(missing);
    frm_yebb* w = openReport();
    Click(w->Com_dy);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("没有打印机"));
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
    EXPECT_EQ(lastBox().buttons, plat::MsgButtons::Ok);
    EXPECT_EQ(lastBox().title, plat::AppTitle());
    EXPECT_FALSE(plat::ThePrinter().HasOpenJob());
    EXPECT_EQ(missing->endedJobs(), 0);
  }
  auto jammed = std::make_shared<JammedPrinter>();
  plat::ScopedPrinterBackend scoped(jammed);
  Click(plat::Find<frm_yebb>()->Com_dy);
  EXPECT_EQ(lastBox().text, QStringLiteral("卡纸"));
  EXPECT_FALSE(plat::ThePrinter().HasOpenJob());
}

TEST_F(BusinessReportTest, ExportAppendsATitleRowAndWritesEveryRow) {
  PutDay();
  frm_yebb* w = openReport();
  plat::Grid* g = w->VSFlexGrid1;
  const QStringList report = Report(g);
  const QString path = folder() + QStringLiteral("/yebb.xls");
  script.dialogAnswers.push_back(path);
  Click(w->Com_dc);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("导出成功")});
  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].proposed, QStringLiteral("book1"));
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(g->Rows(), 15);
  EXPECT_EQ(Report(g).last(), QStringLiteral("项目|金额"));
  std::vector<std::vector<QString>> cells;
  std::vector<plat::ExcelColumn> cols;
  g->ExportTable(&cells, &cols);
  ASSERT_EQ(cells.size(), 15u);
  EXPECT_EQ(cells[7][0], QStringLiteral("现金总收入"));
  EXPECT_EQ(cells[14][1], QStringLiteral("金额"));

  // A cancelled export keeps its appended row and says nothing.
  script.boxes.clear();
  Click(w->Com_dc);
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(g->Rows(), 16);
  // A workbook that cannot be written.
  script.dialogAnswers.push_back(folder() + QStringLiteral("/none/yebb.xls"));
  Click(w->Com_dc);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("导出失败：")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(g->Rows(), 17);

  // 统计 starts from a fresh grid.
  Click(w->Com_tj);
  EXPECT_EQ(Report(g), report);
}

TEST_F(BusinessReportTest, EmptyPeriodsOperatorsAsTypedAndOppositeSums) {
  frm_yebb* w = openReport();
  EXPECT_EQ(Report(w->VSFlexGrid1), kEmptyReport);

  Put("tbskxf", {{"xjsf", 5}, {"czy", "O'Neil"}, {"blrq", kToday + "08:00:00"}});
  Put("tbhyxf", {{"xjsf", -5}, {"czy", "O'Neil"}, {"blrq", kToday + "09:00:00"}});
  Put("tbbkjl", {{"fkfs", "现金"}, {"czje", 5}, {"gkje", -5}, {"czy", "O'Neil"}, {"blrq", kToday + "09:00:00"}});
  Put("tbbkjl", {{"fkfs", "银行卡"}, {"czje", 0}, {"gkje", 0}, {"czy", "O'Neil"}, {"blrq", kToday + "09:00:00"}});
  Type(w->Combo1, QStringLiteral("O'Neil"));
  Click(w->Com_tj);
  EXPECT_EQ(Report(w->VSFlexGrid1),
            (QStringList{"项目|金额", "商品销售合计(现金)|0.00", "商品销售合计(银行卡)|0", "现金办卡总和|0.00",
                         "现金总收入|0.00", "银行卡总收入|0.00", "营业总收入|0.00", "|", "以下为非营业额明细|"}));
  // A leading blank is part of the name: nobody's report.
  Type(w->Combo1, QStringLiteral(" O'Neil"));
  Click(w->Com_tj);
  EXPECT_EQ(Report(w->VSFlexGrid1), kEmptyReport);
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(BusinessReportTest, LinesMoveUpAndRefundsCanMakeCashNegative) {
  const QDateTime from(QDate(2026, 12, 12), QTime(0, 0));
  const QDateTime to = from.addDays(1);
  Put("tbbjmx", {{"fkfs", "现金"}, {"bjje", 30}, {"czy", "op1"}, {"blrq", kToday + "08:00:00"}});
  Put("tbbjmx", {{"fkfs", "银行卡"}, {"bjje", 12.25}, {"czy", "op2"}, {"blrq", kToday + "08:00:00"}});
  Put("tbbkmx", {{"fkfs", "银行卡"}, {"bkf", 5}, {"czy", "op2"}, {"blrq", kToday + "08:00:00"}});
  Put("tbtkmx", {{"thje", 80}, {"czy", "op1"}, {"blrq", kToday + "08:00:00"}});
  Put("tbhyxf", {{"yhje", 1.5}, {"xfqk", 9}, {"czy", "op1"}, {"blrq", kToday + "08:00:00"}});
  Put("tbskxf", {{"yhje", 0.5}, {"xfq", 2}, {"czy", "op1"}, {"blrq", kToday + "08:00:00"}});
  QStringList lines;
  for (const ReportLine& l : BusinessReportLines(from, to, QString())) lines << l.caption + "|" + l.amount;
  EXPECT_EQ(lines, (QStringList{"商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "欠费补交合计(现金)|30.00",
                                "欠费补交合计(银行卡)|12.25", "银行卡补卡合计|5.00", "退卡金额合计|80.00",
                                "现金总收入|-50.00", "银行卡总收入|17.25", "营业总收入|-32.75", "|",
                                "以下为非营业额明细|", "消费券总和|2.00", "优惠金额总和|2.00", "消费欠款总和|9.00"}));
  // The period end is included, and starts the next period too.
  lines.clear();
  for (const ReportLine& l : BusinessReportLines(to, to.addDays(1), QString())) lines << l.caption;
  EXPECT_EQ(lines.size(), 7);
}

// Credit left owing at a card issue or a recharge is takings when it is paid
// off, not at the issue or the recharge as well: each yuan counts once.
TEST_F(BusinessReportTest, CreditLeftOwingCountsOnceWhenItIsPaidOff) {
  struct Case {
    const char* what;
    std::vector<std::pair<QString, QVariantMap>> rows;
    QStringList report;
  };
  const Case cases[] = {
      {"银卡 issued by bank card: 充值 300, 欠款 100, card price 20, deposit 10; the 100 paid off in cash",
       {{"tbhuiyuan", {{"kh", "M1"}, {"xm", "张三"}, {"yj", 10}, {"czy", "op1"}, {"blrq", kToday + "09:00:00"}}},
        {"tbbkjl", {{"kh", "M1"}, {"hyjb", "银卡"}, {"fkfs", "银行卡"}, {"czje", 300}, {"jlje", 0}, {"gkje", 20},
                    {"qfje", 100}, {"czy", "op1"}, {"blrq", kToday + "09:00:00"}}},
        {"tbbjmx", {{"kh", "M1"}, {"bjje", 100}, {"fkfs", "现金"}, {"bjbz", "办卡充值欠费补交"}, {"czy", "op1"},
                    {"blrq", kToday + "15:00:00"}}}},
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "银行卡办卡总和|220.00",
        "欠费补交合计(现金)|100.00", "押金合计|10.00", "现金总收入|110.00", "银行卡总收入|220.00",
        "营业总收入|330.00", "|", "以下为非营业额明细|"}},
      {"会员充值 300 in cash with 欠费金额 100; the 100 paid off by bank card",
       {{"tbczmx", {{"kh", "M2"}, {"fkfs", "现金"}, {"jfje", 300}, {"gkje", 0}, {"qfje", 100}, {"czy", "op1"},
                    {"blrq", kToday + "10:00:00"}}},
        {"tbbjmx", {{"kh", "M2"}, {"bjje", 100}, {"fkfs", "银行卡"}, {"bjbz", "办卡充值欠费补交"}, {"czy", "op1"},
                    {"blrq", kToday + "16:00:00"}}}},
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "现金充值总和|200.00",
        "欠费补交合计(银行卡)|100.00", "现金总收入|200.00", "银行卡总收入|100.00", "营业总收入|300.00", "|",
        "以下为非营业额明细|"}},
      {"a bank-card recharge of 100 and a card price of 30 left owing in full, not yet paid off",
       {{"tbczmx", {{"kh", "M3"}, {"fkfs", "银行卡"}, {"jfje", 100}, {"gkje", 30}, {"qfje", 130}, {"czy", "op1"},
                    {"blrq", kToday + "11:00:00"}}}},
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "银行卡充值总和|0.00", "现金总收入|0.00",
        "银行卡总收入|0.00", "营业总收入|0.00", "|", "以下为非营业额明细|"}},
      {"a card issued in cash with nothing but its deposit of 20, left owing",
       {{"tbhuiyuan", {{"kh", "M4"}, {"xm", "李四"}, {"yj", 20}, {"czy", "op1"}, {"blrq", kToday + "12:00:00"}}},
        {"tbbkjl", {{"kh", "M4"}, {"fkfs", "现金"}, {"czje", 0}, {"gkje", 0}, {"qfje", 20}, {"czy", "op1"},
                    {"blrq", kToday + "12:00:00"}}}},
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "现金办卡总和|-20.00", "押金合计|20.00",
        "现金总收入|0.00", "银行卡总收入|0.00", "营业总收入|0.00", "|", "以下为非营业额明细|"}},
  };
  frm_yebb* w = openReport();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"tbhuiyuan", "tbbkjl", "tbczmx", "tbbjmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    for (const auto& [table, values] : c.rows) Put(table, values);
    Click(w->Com_tj);
    EXPECT_EQ(Report(w->VSFlexGrid1), c.report);
  }
  EXPECT_TRUE(script.boxes.empty());
}

// A card's history worked through the windows as the operator works them,
// every amount in cash, all at 10:00 of the report's day.
class CreditHistoryTest : public BusinessReportTest {
protected:
  void SetUp() override {
    BusinessReportTest::SetUp();
    memberstest::PutLevel(memberstest::TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
    ASSERT_NE(SignIn(QStringLiteral("op1"), QStringLiteral("1")), nullptr);
  }
  // 添加会员: card `kh` with 充值 `cz` and 欠款 `qk`.
  static void IssueCard(const QString& kh, const QString& cz, const QString& qk) {
    frm_tjhy* w = memberstest::OpenIssueWindow();
    memberstest::PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
    memberstest::Enter(w->Tex_xm, QStringLiteral("张三"));
    Type(w->Tex_kh, kh);
    Type(w->Tex_cz, cz);
    Type(w->Tex_qk, qk);
    Click(w->Com_bc);
    Pump();
    ASSERT_EQ(plat::Find<frm_tjhy>(), nullptr) << "not issued";
  }
  // 会员充值: 缴费金额 `jfje` with 欠费金额 `qfje`.
  void Recharge(const QString& kh, const QString& jfje, const QString& qfje) {
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_chongzhi")));
    frm_chongzhi* w = plat::Find<frm_chongzhi>();
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
    Type(w->Tex_jfje, jfje);
    Type(w->Tex_qfje, qfje);
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  }
  // 编辑会员信息 of the only member: 欠款 typed over with `qk`.
  void EditCredit(const QString& qk) {
    script.boxes.clear();
    memberstest::OpenMemberEdit([&](plat::Form* f) {
      auto* w = static_cast<frm_bjhy*>(f);
      Type(w->Tex_qk, qk);
      Click(w->Com_qd);
    });
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  }
  // 办卡欠费补交: the card's whole credit, `bjje`, settled in cash.
  void PayOff(const QString& kh, const QString& bjje) {
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_bkqfbj")));
    auto* w = static_cast<PayoffWindow*>(plat::forms::find(QStringLiteral("frm_bkqfbj")));
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
    Type(w->Tex_bjje, bjje);
    Click(w->Opt_bjxj);
    script.boxes.clear();
    Click(w->Com_qrbj);
    Pump();
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
  }
  QStringList RunReport() {
    frm_yebb* w = plat::Find<frm_yebb>();
    if (!w) w = openReport();
    Click(w->Com_tj);
    return Report(w->VSFlexGrid1);
  }
};

// An edit of the card's 欠款 changes what is owed, not what was paid: each
// issue and recharge line takes off the credit that record left owing when
// it was made, and the payoffs count what was paid off.
TEST_F(CreditHistoryTest, AnEditOfTheCardsCreditMovesNoTakings) {
  // Card M issued with 充值 300, its 欠款 paid off at once when there is
  // one; a recharge of 300 with some owed; 欠款 edited; that paid off.
  struct Case {
    const char* what;
    const char* issueOwed;
    const char* rechargeOwed;
    const char* editedTo;
    QStringList report;
    const char* issueRecord;  // qfje|bkqfje of the issue record afterwards
  };
  const Case cases[] = {
      {"issue 300 paid in full; recharge 300 with 100 owed; 欠款 edited to 60; 60 paid off: 560 came in", "0", "100",
       "60",
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "现金办卡总和|300.00", "现金充值总和|200.00",
        "欠费补交合计(现金)|60.00", "现金总收入|560.00", "银行卡总收入|0.00", "营业总收入|560.00", "|",
        "以下为非营业额明细|"},
       "60|0"},
      {"issue 300 with 100 owed, paid off; recharge 300 with 80 owed; 欠款 edited to 70; 70 paid off: 590 came in",
       "100", "80", "70",
       {"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0", "现金办卡总和|200.00", "现金充值总和|220.00",
        "欠费补交合计(现金)|170.00", "现金总收入|590.00", "银行卡总收入|0.00", "营业总收入|590.00", "|",
        "以下为非营业额明细|"},
       "70|100"},
  };
  const QString kh = QStringLiteral("M");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"tbhuiyuan", "tbbkjl", "tbczmx", "tbbjmx", "tbjfmx"})
      conn().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    IssueCard(kh, QStringLiteral("300"), QLatin1String(c.issueOwed));
    if (QLatin1String(c.issueOwed) != QLatin1String("0")) PayOff(kh, QLatin1String(c.issueOwed));
    Recharge(kh, QStringLiteral("300"), QLatin1String(c.rechargeOwed));
    EditCredit(QLatin1String(c.editedTo));
    PayOff(kh, QLatin1String(c.editedTo));
    EXPECT_EQ(RunReport(), c.report);
    // The issue record still shows the card's credit as the edit set it
    // (办卡明细查询's 欠费金额) beside the credit the issue left owing.
    const db::Row issue = conn().queryOne(QStringLiteral("select qfje, bkqfje from tbbkjl"));
    EXPECT_EQ(issue.text(QStringLiteral("qfje")) + QLatin1Char('|') + issue.text(QStringLiteral("bkqfje")),
              QString::fromLatin1(c.issueRecord));
  }
}

// A file whose issue records hold no credit of their own (an older
// program's): each gets the credit its qfje holds when this program first
// opens the file, and a later edit of the card's 欠款 moves no takings.
TEST_F(CreditHistoryTest, AnOlderFilesIssueKeepsTheCreditItHeldWhenOpened) {
  IssueCard(QStringLiteral("M3"), QStringLiteral("300"), QStringLiteral("100"));
  const QString path = DatabasePath();
  CloseDatabase();
  {
    db::Connection old(path);
    old.execute(QStringLiteral("alter table tbbkjl drop column bkqfje"));
  }
  OpenDatabase();
  EditCredit(QStringLiteral("40"));
  PayOff(QStringLiteral("M3"), QStringLiteral("40"));
  // 200 paid at the issue and 40 paid off; the other 60 was written off.
  EXPECT_EQ(RunReport(), (QStringList{"项目|金额", "商品销售合计(现金)|0", "商品销售合计(银行卡)|0",
                                      "现金办卡总和|200.00", "欠费补交合计(现金)|40.00", "现金总收入|240.00",
                                      "银行卡总收入|0.00", "营业总收入|240.00", "|", "以下为非营业额明细|"}));
}

TEST_F(BusinessReportTest, MembersAreIndexedByIssueDate) {
  EXPECT_EQ(Count(QStringLiteral("sqlite_master where type = 'index' and name = 'ix_tbhuiyuan_blrq'")), 1);
}

}  // namespace

// The report has a fixed tool-window border: a title and a close button, no
// minimise or maximise button, and its frame keeps the size of its content,
// inside the main window as the menu opens it.
TEST_F(BusinessReportTest, FixedToolWindowBorder) {
  AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
  ASSERT_NE(SignIn(QStringLiteral("系统管理员"), QStringLiteral("a")), nullptr);
  frm_yebb* w = openReport();
  QMdiSubWindow* sub = w->subWindow();
  ASSERT_NE(sub, nullptr);
  const Qt::WindowFlags flags = sub->windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
  const QSize before = sub->size();
  sub->showMaximized();
  Pump();
  EXPECT_EQ(sub->size(), before);
  // Its own fixed size: a little wider than designed, for the operator list.
  EXPECT_EQ(w->size(), QSize(9510 / 15, 9045 / 15));
}

// The operator box reads what was typed, key by key through an input method,
// not a longer operator of the list that starts with it.
TEST_F(BusinessReportTest, ATypedOperatorIsNotCompletedToALongerOne) {
  AddOperator(QStringLiteral("王芳芳"), QStringLiteral("3"));
  AddOperator(QStringLiteral("王芳"), QStringLiteral("4"));
  Put("tbskxf", {{"xm", "散客"}, {"xjsf", 70}, {"czy", "王芳芳"}, {"blrq", kToday + "08:00:00"}});
  Put("tbskxf", {{"xm", "散客"}, {"xjsf", 30}, {"czy", "王芳"}, {"blrq", kToday + "09:00:00"}});
  frm_yebb* w = openReport();
  TypeKeys(w->Combo1, QStringLiteral("王芳"));
  EXPECT_EQ(w->Combo1->Text(), QStringLiteral("王芳"));
  FocusOn(w->Com_tj);
  Click(w->Com_tj);
  EXPECT_TRUE(Report(w->VSFlexGrid1).contains(QStringLiteral("商品销售合计(现金)|30.00")))
      << Report(w->VSFlexGrid1).join(' ').toStdString();
  EXPECT_EQ(w->Combo1->Text(), QStringLiteral("王芳"));
}
