// System parameters, the print rule that every receipt follows, and the
// company data.
#include <QDir>
#include <QFile>

#include "admin_support.h"
#include "db_snapshot.h"
#include "frame/db/database.h"
#include "frame/db/schema.h"
#include "frame/frm_dwxx.h"
#include "frame/frm_xtcssz.h"
#include "frame/ini.h"
#include "frame/paths.h"
#include "frame/printrule.h"
#include "read_faults.h"
#include "testenv.h"

using namespace testenv;
using namespace admintest;

namespace {
db::Row Params() { return DbConnection().queryOne(QStringLiteral("select * from tbcssz")); }
int ParamRows() {
  return static_cast<int>(DbConnection().queryOne(QStringLiteral("select count(*) as n from tbcssz")).num(QStringLiteral("n")));
}
}  // namespace

class ParametersTest : public ProgramTest {
protected:
  frm_xtcssz* OpenWindow() { return static_cast<frm_xtcssz*>(Open(QStringLiteral("frm_xtcssz"))); }
  void SaveAndClose(frm_xtcssz* w) {
    Click(w->Com_qd);
    Pump();
  }
};

TEST_F(ParametersTest, FirstSaveOfAnUntouchedWindowWritesTheDefaultRowThenUpdatesIt) {
  conn().execute(QStringLiteral("delete from tbcssz"));
  auto* w = OpenWindow();
  for (auto* o : w->findChildren<plat::OptionButton*>()) EXPECT_FALSE(o->Value()) << o->objectName().toStdString();
  for (auto* c : w->findChildren<plat::CheckBox*>()) EXPECT_EQ(c->Value(), 0);
  for (auto* t : w->findChildren<plat::TextBox*>()) EXPECT_TRUE(t->Text().isEmpty());
  SaveAndClose(w);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_xtcssz>(), nullptr);
  ASSERT_EQ(ParamRows(), 1);

  // The row equals the one a new database is created with.
  const db::Row r = Params();
  const db::TableDef* t = db::FindTable(QStringLiteral("tbcssz"));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->defaultRow.size(), 23u);
  for (const auto& [col, value] : t->defaultRow) {
    const QString c = QString::fromLatin1(col);
    EXPECT_FALSE(r.isNull(c)) << col;
    EXPECT_EQ(r.text(c), value.toString()) << col;
  }
  EXPECT_EQ(r.text(QStringLiteral("dyfs")), QStringLiteral("直接打印"));
  EXPECT_EQ(r.text(QStringLiteral("ysfs")), QStringLiteral("不抹零"));
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QString());

  // Reopened: the stored values are shown; a second save keeps one row.
  w = OpenWindow();
  EXPECT_TRUE(w->Opt_sgsr->Value());
  EXPECT_TRUE(w->Opt_aje->Value());
  EXPECT_TRUE(w->Opt_zjdy->Value());
  EXPECT_TRUE(w->Opt_bml->Value());
  EXPECT_EQ(w->Tex_js->Text(), QStringLiteral("0"));
  SaveAndClose(w);
  EXPECT_EQ(ParamRows(), 1);
  EXPECT_EQ(Params().text(QStringLiteral("jffs")), QStringLiteral("手工输入"));
}

TEST_F(ParametersTest, SaveAndReloadEveryControl) {
  auto* w = OpenWindow();
  Click(w->Opt_spjfl);
  Click(w->Opt_asl);
  Type(w->Tex_ckjfz, QStringLiteral("1.5"));
  Click(w->Opt_tsdy);
  const std::vector<std::pair<plat::CheckBox*, plat::TextBox*>> prints = {
      {w->Check_jsdy, w->Tex_js}, {w->Check_tjdy, w->Tex_tj}, {w->Check_czdy, w->Tex_cz},
      {w->Check_ckdy, w->Tex_cksk}, {w->Check_tkdy, w->Tex_tk}, {w->Check_jsxfdy, w->Tex_jsxf}};
  int n = 1;
  for (const auto& [c, t] : prints) {
    if (n % 2) Click(c);
    Type(t, QString::number(n++));
  }
  Type(w->Tex_tj, QStringLiteral(" 3 "));  // blanks around a number
  Type(w->Tex_cz, QString());              // an empty box
  Click(w->Opt_qz);
  Click(w->Check_srtx);
  Click(w->Check_yzmm);
  Click(w->Check_qykx);
  Type(w->Tex_yetx, QStringLiteral("20"));
  Type(w->Combo1, QStringLiteral(" COM'1 "));
  SaveAndClose(w);

  const db::Row r = Params();
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("按商品积分率"));
  EXPECT_EQ(r.text(QStringLiteral("spjffs")), QStringLiteral("按数量积分"));
  EXPECT_EQ(r.num(QStringLiteral("ckskjf")), 1.5);
  EXPECT_EQ(r.text(QStringLiteral("dyfs")), QStringLiteral("提示打印"));
  EXPECT_EQ(r.text(QStringLiteral("ysfs")), QStringLiteral("取整"));
  EXPECT_TRUE(r.flag(QStringLiteral("jsdy")));
  EXPECT_FALSE(r.flag(QStringLiteral("tjhydy")));
  EXPECT_TRUE(r.flag(QStringLiteral("czdy")));
  EXPECT_EQ(r.num(QStringLiteral("tjhydysl")), 3);
  EXPECT_EQ(r.num(QStringLiteral("czdysl")), 0);
  EXPECT_EQ(r.num(QStringLiteral("jsxfdysl")), 6);
  EXPECT_TRUE(r.flag(QStringLiteral("srtx")));
  EXPECT_FALSE(r.flag(QStringLiteral("dqtx")));
  EXPECT_TRUE(r.flag(QStringLiteral("yzmm")));
  EXPECT_TRUE(r.flag(QStringLiteral("qykx")));
  EXPECT_EQ(r.num(QStringLiteral("yetx")), 20);
  EXPECT_EQ(r.text(QStringLiteral("kxdydk")), QStringLiteral(" COM'1 "));  // as typed, blanks and quote

  w = OpenWindow();
  EXPECT_TRUE(w->Opt_spjfl->Value());
  EXPECT_TRUE(w->Opt_asl->Value());
  EXPECT_TRUE(w->Opt_tsdy->Value());
  EXPECT_TRUE(w->Opt_qz->Value());
  EXPECT_EQ(w->Tex_ckjfz->Text(), QStringLiteral("1.5"));
  EXPECT_EQ(w->Check_jsdy->Value(), 1);
  EXPECT_EQ(w->Check_tjdy->Value(), 0);
  EXPECT_EQ(w->Tex_tj->Text(), QStringLiteral("3"));
  EXPECT_EQ(w->Tex_cz->Text(), QStringLiteral("0"));
  EXPECT_EQ(w->Tex_yetx->Text(), QStringLiteral("20"));
  EXPECT_EQ(w->Combo1->Text(), QStringLiteral(" COM'1 "));
  EXPECT_EQ(w->Check_hydqtx->Value(), 0);

  // 取消 writes nothing.
  Click(w->Opt_hyjb);
  Click(w->Com_qx);
  Pump();
  EXPECT_EQ(Params().text(QStringLiteral("jffs")), QStringLiteral("按商品积分率"));
}

TEST_F(ParametersTest, UnknownStoredTextsLoadAsTheLastOptionAndNullsAsEmptyBoxes) {
  conn().execute(QStringLiteral("update tbcssz set jffs = 'xyz', spjffs = NULL, dyfs = 'other', ysfs = '', "
                                "ckskjf = NULL, jsdysl = NULL, yetx = NULL, kxdydk = NULL, jsdy = NULL"));
  auto* w = OpenWindow();
  EXPECT_TRUE(w->Opt_sgsr->Value());
  EXPECT_TRUE(w->Opt_aje->Value());
  EXPECT_TRUE(w->Opt_tsdy->Value());
  EXPECT_TRUE(w->Opt_bml->Value());
  EXPECT_EQ(w->Tex_ckjfz->Text(), QString());
  EXPECT_EQ(w->Tex_js->Text(), QString());
  EXPECT_EQ(w->Tex_yetx->Text(), QString());
  EXPECT_EQ(w->Combo1->Text(), QString());
  EXPECT_EQ(w->Check_jsdy->Value(), 0);
  SaveAndClose(w);
  const db::Row r = Params();
  EXPECT_EQ(r.text(QStringLiteral("jffs")), QStringLiteral("手工输入"));
  EXPECT_EQ(r.text(QStringLiteral("spjffs")), QStringLiteral("按金额积分"));
  EXPECT_EQ(r.text(QStringLiteral("dyfs")), QStringLiteral("提示打印"));
  EXPECT_EQ(r.num(QStringLiteral("ckskjf")), 0);
  EXPECT_FALSE(r.isNull(QStringLiteral("ckskjf")));
}

// A parameter row holding a figure no posting could have stored, written as
// a foreign tool writes it, is named as the window loads, by its box's
// caption, and its box left empty; 确定 without typing names it again and
// writes nothing; retyped, the figure is saved. A NaN bound through
// SQLite's C API is kept as Null, which the window shows empty and saves as
// 0, as every empty box.
TEST_F(ParametersTest, AStoredFigureThatIsNoSoundNumberIsNamedAndNotSaved) {
  const std::pair<const char*, const char*> boxes[] = {
      {"ckskjf", "次卡刷卡积分值"},     {"jsdysl", "结算打印份数"},     {"tjhydysl", "添加会员打印份数"},
      {"czdysl", "充值打印份数"},       {"ckskdysl", "次卡刷卡打印份数"}, {"tkdysl", "退卡打印份数"},
      {"jsxfdysl", "计时消费打印份数"}, {"yetx", "会员余额低于多少元开始提示"}};
  const struct {
    const char* sql;  // nullptr: a NaN bound through the C API
    const char* named;
    const char* shape;
  } stored[] = {
      {"9e999", "inf", "不是有效数字，"},
      {"-9e999", "-inf", "不是有效数字，"},
      {"'NaN'", "NaN", "不是有效数字，"},
      {"1e13", "10000000000000", "超出范围，"},
      {nullptr, "", nullptr},
  };
  for (const auto& [column, caption] : boxes) {
    for (const auto& s : stored) {
      SCOPED_TRACE(std::string(column) + " " + (s.sql ? s.sql : "C API NaN"));
      conn().execute(QStringLiteral("update tbcssz set ckskjf = 1, jsdysl = 1, tjhydysl = 1, czdysl = 1, "
                                    "ckskdysl = 1, tkdysl = 1, jsxfdysl = 1, yetx = 1"));
      const QString col = QLatin1String(column);
      if (s.sql)
        conn().execute(QStringLiteral("update tbcssz set %1 = %2").arg(col, QLatin1String(s.sql)));
      else
        ASSERT_TRUE(ExecuteBindingNaN(QStringLiteral("update tbcssz set %1 = ?").arg(col)));
      const QString before = DatabaseSnapshot();
      script.clear();
      auto* w = OpenWindow();
      QList<plat::TextBox*> empty;
      for (plat::TextBox* t : w->findChildren<plat::TextBox*>())
        if (t->Text().isEmpty()) empty << t;
      ASSERT_EQ(empty.size(), 1);
      if (!s.shape) {
        EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
        SaveAndClose(w);
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
        EXPECT_EQ(Params().text(col), QStringLiteral("0"));
        continue;
      }
      const QString named =
          QStringLiteral("存储的%1（%2）%3").arg(QString::fromUtf8(caption), QLatin1String(s.named), QString::fromUtf8(s.shape));
      EXPECT_EQ(boxTexts(), QStringList{named + QStringLiteral("未载入")});
      script.clear();
      SaveAndClose(w);
      EXPECT_EQ(boxTexts(), QStringList{named + QStringLiteral("不能保存")});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(plat::Find<frm_xtcssz>(), w);
      EXPECT_EQ(DatabaseSnapshot(), before);

      // The operator mends it by typing a number over it.
      FocusOn(empty.front());
      TypeHere(QStringLiteral("2"));
      script.clear();
      SaveAndClose(w);
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
      EXPECT_EQ(Params().text(col), QStringLiteral("2"));
    }
  }
}

// A station prints at most 10 copies of a receipt: a count above that is
// refused and nothing is saved.
// The refusal names the receipt whose count it is.
const std::pair<const char*, const char*> kCopiesBoxes[] = {
    {"Tex_js", "结算打印份数"},         {"Tex_tj", "添加会员打印份数"}, {"Tex_cz", "充值打印份数"},
    {"Tex_cksk", "次卡刷卡打印份数"}, {"Tex_tk", "退卡打印份数"},     {"Tex_jsxf", "计时消费打印份数"}};

TEST_F(ParametersTest, ACopiesCountAboveTenIsRefused) {
  for (const auto& [name, receipt] : kCopiesBoxes) {
    for (const char* typed : {"11", "10.5", "10"}) {
      SCOPED_TRACE(std::string(name) + " " + typed);
      conn().execute(QStringLiteral("update tbcssz set jsdysl = 1, tjhydysl = 1, czdysl = 1, ckskdysl = 1, "
                                    "tkdysl = 1, jsxfdysl = 1"));
      const QString before = DatabaseSnapshot();
      script.clear();
      auto* w = OpenWindow();
      auto* box = w->findChild<plat::TextBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr);
      FocusOn(box);
      box->selectAll();
      PressKeyHere(Qt::Key_Delete);
      TypeHere(QLatin1String(typed));
      SaveAndClose(w);
      if (QLatin1String(typed) == QLatin1String("10")) {
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
        continue;
      }
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(receipt) + QStringLiteral("不能大于10")});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(DatabaseSnapshot(), before);
      w->Unload();
      Pump();
    }
  }
}

// A letter typed after a figure (a copies count of 2, the low-balance
// alert) is refused and dropped: the box keeps the figure, and 确定 saves
// it, where the box was emptied and saved as 0 (that receipt no longer
// printed).
TEST_F(ParametersTest, ALetterTypedAfterAFigureKeepsTheFigure) {
  std::vector<std::pair<const char*, const char*>> boxes(std::begin(kCopiesBoxes), std::end(kCopiesBoxes));
  boxes.push_back({"Tex_yetx", "yetx"});
  const char* const columns[] = {"jsdysl", "tjhydysl", "czdysl", "ckskdysl", "tkdysl", "jsxfdysl", "yetx"};
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(boxes[i].first);
    conn().execute(QStringLiteral("update tbcssz set jsdysl = 2, tjhydysl = 2, czdysl = 2, ckskdysl = 2, "
                                  "tkdysl = 2, jsxfdysl = 2, yetx = 2"));
    script.clear();
    auto* w = OpenWindow();
    auto* box = w->findChild<plat::TextBox*>(QLatin1String(boxes[i].first));
    ASSERT_NE(box, nullptr);
    FocusOn(box);
    box->end(false);
    TypeHere(QStringLiteral("a"));
    EXPECT_EQ(box->Text(), QStringLiteral("2"));
    SaveAndClose(w);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("保存成功")}));
    EXPECT_EQ(Params().text(QLatin1String(columns[i])), QStringLiteral("2"));
  }
}

// A copies count typed over the stored 2: a minus is refused as it is
// typed, the count staying selected, so "-1" gives 1 (it stored -1 copies
// and that receipt stopped printing); a lone point or plus is a count still
// being typed, which 确定 names, saving nothing and leaving the window open.
TEST_F(ParametersTest, AMinusIsRefusedAsTypedAndAHalfTypedCountIsNamed) {
  const char* const columns[] = {"jsdysl", "tjhydysl", "czdysl", "ckskdysl", "tkdysl", "jsxfdysl"};
  for (int i = 0; i < 6; ++i) {
    const auto& [name, receipt] = kCopiesBoxes[i];
    for (const char* typed : {"-1", ".", "+"}) {
      SCOPED_TRACE(std::string(name) + " " + typed);
      const bool minus = QLatin1String(typed) == QLatin1String("-1");
      conn().execute(QStringLiteral("update tbcssz set jsdysl = 2, tjhydysl = 2, czdysl = 2, ckskdysl = 2, "
                                    "tkdysl = 2, jsxfdysl = 2"));
      const QString before = DatabaseSnapshot();
      script.clear();
      auto* w = OpenWindow();
      auto* box = Ctl<plat::TextBox>(w, QLatin1String(name));
      TypeOver(box, QLatin1String(typed));
      EXPECT_EQ(box->Text(), minus ? QStringLiteral("1") : QLatin1String(typed));
      EXPECT_EQ(boxTexts(), minus ? QStringList{QStringLiteral("输入不合法")} : QStringList());
      script.clear();
      SaveAndClose(w);
      if (minus) {
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
        EXPECT_EQ(Params().text(QLatin1String(columns[i])), QStringLiteral("1"));
        continue;
      }
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(receipt) + QStringLiteral("输入不完整")});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(plat::Find<frm_xtcssz>(), w);
      EXPECT_EQ(DatabaseSnapshot(), before);
      w->Unload();
      Pump();
    }
  }
}

// A stored count above 10 (a receipt switched off, its count left by an
// older program) still refuses a save that keeps it, naming the receipt and
// saying the count is the stored one, whatever else the operator changed;
// typed anew, the count is saved.
TEST_F(ParametersTest, AStoredCopiesCountAboveTenIsNamedAsTheStoredOne) {
  const char* const columns[] = {"jsdysl", "tjhydysl", "czdysl", "ckskdysl", "tkdysl", "jsxfdysl"};
  const char* const switches[] = {"jsdy", "tjhydy", "czdy", "ckskdy", "tkdy", "jsxfdy"};
  for (int i = 0; i < 6; ++i) {
    const auto& [name, receipt] = kCopiesBoxes[i];
    SCOPED_TRACE(name);
    conn().execute(QStringLiteral("update tbcssz set jsdysl = 1, tjhydysl = 1, czdysl = 1, ckskdysl = 1, "
                                  "tkdysl = 1, jsxfdysl = 1, yetx = 20"));
    conn().execute(QStringLiteral("update tbcssz set %1 = 0, %2 = 11")
                       .arg(QLatin1String(switches[i]), QLatin1String(columns[i])));
    const QString before = DatabaseSnapshot();
    script.clear();
    auto* w = OpenWindow();
    Type(w->Tex_yetx, QStringLiteral("30"));
    SaveAndClose(w);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的%1（11）大于10，不能保存").arg(QString::fromUtf8(receipt))});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(plat::Find<frm_xtcssz>(), w);
    EXPECT_EQ(DatabaseSnapshot(), before);

    Type(Ctl<plat::TextBox>(w, QLatin1String(name)), QStringLiteral("2"));
    script.clear();
    SaveAndClose(w);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存成功")});
    EXPECT_EQ(Params().text(QLatin1String(columns[i])), QStringLiteral("2"));
    EXPECT_EQ(Params().text(QStringLiteral("yetx")), QStringLiteral("30"));
  }
}

// A window that could not read the parameters (a disk error as it loads)
// says so and stays open in its initial state; 确定 then writes nothing
// over the parameters it could not read, whatever is changed, and says why.
TEST_F(ParametersTest, AWindowThatCouldNotReadTheParametersSavesNothingOverThem) {
  conn().execute(QStringLiteral("update tbcssz set jffs = '按会员级别', czdy = 1, czdysl = 2, ysfs = '取整'"));
  const QString before = DatabaseSnapshot();
  ReadFaults disk;
  disk.fail(true);
  script.clear();
  auto* w = OpenWindow();
  disk.fail(false);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("磁盘读写错误"))) << lastBox().text.toStdString();
  EXPECT_FALSE(w->Opt_hyjb->Value());
  EXPECT_EQ(w->Tex_cz->Text(), QString());
  Type(w->Tex_yetx, QStringLiteral("30"));
  script.clear();
  Click(w->Com_qd);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的系统参数未能载入，不能保存，请关闭窗口后重新打开")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(plat::Find<frm_xtcssz>(), w);
  EXPECT_EQ(DatabaseSnapshot(), before);
}

// ------------------------------------------------------------------ print rule

class PrintRuleTest : public ProgramTest {
protected:
  int Run(ReceiptKind kind) {
    int calls = 0;
    const int printed = RunPrintRule(kind, [&calls] { ++calls; });
    EXPECT_EQ(printed, calls);
    return calls;
  }
  void Set(const QString& sql, const QVariantList& params = {}) { conn().execute(sql, params); }
};

TEST_F(PrintRuleTest, SwitchModeAndCopies) {
  struct Case {
    QVariant on;
    QVariant dyfs;
    QVariant copies;
    plat::MsgResult answer;
    int printed;
    bool asked;
  };
  const auto Y = plat::MsgResult::Yes;
  const auto N = plat::MsgResult::No;
  const std::vector<Case> cases = {
      {1, QStringLiteral("直接打印"), 2.0, Y, 2, false},
      {1, QStringLiteral("直接打印"), 2.9, Y, 2, false},   // whole copies
      {0, QStringLiteral("直接打印"), 2.0, Y, 0, false},   // switch off
      {0, QStringLiteral("提示打印"), 2.0, Y, 0, false},   // off: not even asked
      {1, QStringLiteral("提示打印"), 3.0, Y, 3, true},
      {1, QStringLiteral("提示打印"), 3.0, N, 0, true},
      {1, QStringLiteral("别的"), 1.0, Y, 1, true},        // any other mode asks
      {1, QStringLiteral("提示打印"), 0.0, Y, 0, true},    // no copies: still asked
      {1, QStringLiteral("直接打印"), -1.0, Y, 0, false},
      {1, QStringLiteral("直接打印"), QStringLiteral("abc"), Y, 0, false},
      {1, QStringLiteral("直接打印"), QVariant(), Y, 0, false},  // Null copies
      {QVariant(), QStringLiteral("直接打印"), 1.0, Y, 0, false},  // Null switch
      {1, QStringLiteral("提示打印"), QVariant(), Y, 0, true},    // Null copies: asked, none
      {1, QVariant(), 1.0, Y, 1, true},                          // Null mode asks first
      {1, QVariant(), 1.0, N, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dyfs.toString().toStdString() + " " + c.copies.toString().toStdString());
    Set(QStringLiteral("update tbcssz set czdy = ?, dyfs = ?, czdysl = ?"), {c.on, c.dyfs, c.copies});
    script.boxes.clear();
    script.boxAnswers = {c.answer};
    EXPECT_EQ(Run(ReceiptKind::Recharge), c.printed);
    ASSERT_EQ(script.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(lastBox().text, QStringLiteral("是否打印?"));
      EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
      EXPECT_EQ(lastBox().buttons, plat::MsgButtons::YesNo);
    }
  }
}

TEST_F(PrintRuleTest, EachKindReadsItsOwnColumnsAndTheCardIssueAsksItsQuestion) {
  const std::vector<std::pair<ReceiptKind, QString>> kinds = {
      {ReceiptKind::FrontDeskSale, QStringLiteral("jsdy")},  {ReceiptKind::OpenTable, QStringLiteral("jsdy")},
      {ReceiptKind::CardIssue, QStringLiteral("tjhydy")},    {ReceiptKind::Recharge, QStringLiteral("czdy")},
      {ReceiptKind::CountCard, QStringLiteral("ckskdy")},    {ReceiptKind::PointsDeduction, QStringLiteral("ckskdy")},
      {ReceiptKind::QuickSale, QStringLiteral("ckskdy")},    {ReceiptKind::CardReturn, QStringLiteral("tkdy")},
      {ReceiptKind::Timed, QStringLiteral("jsxfdy")},
  };
  for (const auto& [kind, flag] : kinds) {
    EXPECT_EQ(PrintSwitchOf(kind).flagColumn, flag);
    EXPECT_EQ(PrintSwitchOf(kind).copiesColumn, flag + QStringLiteral("sl"));
    Set(QStringLiteral("update tbcssz set jsdy = 0, tjhydy = 0, czdy = 0, ckskdy = 0, tkdy = 0, jsxfdy = 0, "
                       "dyfs = '提示打印'"));
    Set(QStringLiteral("update tbcssz set %1 = 1, %1sl = 1").arg(flag));
    script.boxes.clear();
    EXPECT_EQ(Run(kind), 1) << flag.toStdString();
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(lastBox().text,
              kind == ReceiptKind::CardIssue ? QStringLiteral("是否打印消费单?") : QStringLiteral("是否打印?"));
  }
}

TEST_F(PrintRuleTest, NoParameterRowPrintsNothing) {
  Set(QStringLiteral("delete from tbcssz"));
  EXPECT_EQ(Run(ReceiptKind::FrontDeskSale), 0);
  EXPECT_TRUE(script.boxes.empty());
}

// ---------------------------------------------------------------- company data

class CompanyDataTest : public ProgramTest {
protected:
  QString File() const { return ProgramPath(QStringLiteral("report/dwxx.ini")); }
  frm_dwxx* OpenWindow() { return static_cast<frm_dwxx*>(Open(QStringLiteral("frm_dwxx"))); }
};

TEST_F(CompanyDataTest, FirstSaveCreatesTheFileInGbkAndKeepsTheCustomLines) {
  auto* w = OpenWindow();
  for (auto* t : {w->Tex_dwmc, w->Tex_dwdz, w->Tex_dwdh, w->Tex_gswz}) EXPECT_TRUE(t->Text().isEmpty());
  TypeText(w->Tex_dwmc, QStringLiteral("  加油站  "));
  TypeText(w->Tex_dwdz, QStringLiteral("人民路1号"));
  TypeText(w->Tex_dwdh, QStringLiteral("0571-1234"));
  Click(w->Com_qd);
  Pump();
  EXPECT_TRUE(script.boxes.empty());  // no message on success
  EXPECT_EQ(plat::Find<frm_dwxx>(), nullptr);
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  EXPECT_TRUE(raw.contains(QByteArray("dwmc=\xBC\xD3\xD3\xCD\xD5\xBE\r\n")));  // 加油站 in GBK, trimmed
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("wz"), 50), QString());
  EXPECT_TRUE(raw.contains(QByteArray("wz=")));
  f.close();

  // The receipt subsystem's custom lines in the same section survive a save.
  ASSERT_TRUE(ini::Write(File(), QStringLiteral("dwxx"), QStringLiteral("前台1"), QStringLiteral("欢迎光临")));
  ASSERT_TRUE(ini::Write(File(), QStringLiteral("dwxx"), QStringLiteral("添加3"), QStringLiteral("谢谢")));
  w = OpenWindow();
  EXPECT_EQ(w->Tex_dwmc->Text(), QStringLiteral("加油站"));
  EXPECT_EQ(w->Tex_dwdz->Text(), QStringLiteral("人民路1号"));
  TypeText(w->Tex_dwdh, QStringLiteral("0571-9999"));
  Click(w->Com_qd);
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("前台1"), 50), QStringLiteral("欢迎光临"));
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("添加3"), 50), QStringLiteral("谢谢"));
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("dh"), 50), QStringLiteral("0571-9999"));
}

// A value stored longer than the receipts read back (by an earlier version,
// or by hand) shows whole, and 确定 keeps it whole: the window showed its
// first 24 characters and an untouched 确定 stored them, cutting the name
// without a word.
TEST_F(CompanyDataTest, ActivationReloadsAndALongerValueStoredBeforeShowsAndStaysWhole) {
  const QString longName = QString(30, QChar(0x52A0));  // 60 GBK bytes
  ASSERT_TRUE(ini::Write(File(), QStringLiteral("dwxx"), QStringLiteral("dwmc"), longName));
  auto* w = OpenWindow();
  EXPECT_EQ(w->Tex_dwmc->Text(), longName);
  TypeText(w->Tex_dwdz, QStringLiteral("未保存"));
  Open(QStringLiteral("frm_bfljsz"));  // another child window becomes active
  w->Show();
  EXPECT_EQ(w->Tex_dwmc->Text(), longName);
  EXPECT_EQ(w->Tex_dwdz->Text(), QString());
  Click(w->Com_qd);
  Pump();
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("dwmc"), kWholeValue), longName);
}

// A longer value stored before can be shortened, and takes nothing the
// operator puts in while it stays past the 49 bytes the receipts read back:
// a paste into its middle, or over a part of it leaving it shorter but still
// past them, is refused ("输入不合法") and the box stays as it was. A paste
// that leaves it within them is taken, and 确定 stores what then shows,
// which the receipts read back whole.
TEST_F(CompanyDataTest, ALongerValueStoredBeforeTakesNothingPastWhatTheReceiptsReadBack) {
  const QChar jia(0x52A0), east(0x4E1C);  // 加, 东: 2 GBK bytes each
  ASSERT_TRUE(ini::Write(File(), QStringLiteral("dwxx"), QStringLiteral("dwmc"), QString(30, jia)));
  auto* w = OpenWindow();
  plat::TextBox* box = w->Tex_dwmc;
  ASSERT_EQ(box->Text(), QString(30, jia));
  FocusOn(box);
  box->setCursorPosition(30);
  PressKeyHere(Qt::Key_Backspace);  // 29: shortened, still past 49 bytes
  const QString shown(29, jia);
  EXPECT_EQ(box->Text(), shown);
  box->setCursorPosition(10);
  Paste(box, QString(east), false);
  EXPECT_EQ(box->Text(), shown);
  box->setSelection(10, 3);
  Paste(box, QString(east), false);  // 27 characters, 54 bytes
  EXPECT_EQ(box->Text(), shown);
  EXPECT_EQ(box->selectedText(), QString(3, jia));
  EXPECT_EQ(boxTexts(), QStringList(2, QStringLiteral("输入不合法")));
  box->setSelection(10, 6);
  Paste(box, QString(east), false);  // 24 characters, 48 bytes
  const QString shortened = QString(10, jia) + east + QString(13, jia);
  EXPECT_EQ(box->Text(), shortened);
  Click(w->Com_qd);
  Pump();
  EXPECT_EQ(plat::Find<frm_dwxx>(), nullptr);
  EXPECT_EQ(boxTexts(), QStringList(2, QStringLiteral("输入不合法")));
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("dwmc"), kWholeValue), shortened);
  EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), QStringLiteral("dwmc"), 50), shortened);  // a receipt
}

// Each box takes no more than the 49 bytes (24 Chinese characters) the
// receipts read back: a key, input method commit or paste past them is
// refused ("输入不合法") and the box stays as it was, so 确定 stores what
// the box shows, the window shows it again and the receipts print it. 30 x
// 东 typed was stored whole, shown as 24 when the window opened again, and
// an untouched 确定 then stored the 24.
TEST_F(CompanyDataTest, EachBoxTakesNoMoreThanTheReceiptsReadBack) {
  const QString east24(24, QChar(0x4E1C));  // 东
  struct Case {
    const char* what;
    std::function<plat::TextBox*(frm_dwxx*)> box;
    const char* key;
    std::function<void(plat::TextBox*)> enter;
    QString shown;
    int refused;
  };
  const Case cases[] = {
      {"30 x 东 typed into 单位名称", [](frm_dwxx* w) { return w->Tex_dwmc; }, "dwmc",
       [](plat::TextBox* b) { TypeKeys(b, QString(30, QChar(0x4E1C))); }, east24, 6},
      {"60 letters typed into 公司网址", [](frm_dwxx* w) { return w->Tex_gswz; }, "wz",
       [](plat::TextBox* b) { TypeKeys(b, QString(60, QLatin1Char('w'))); }, QString(49, QLatin1Char('w')), 11},
      {"24 x 东 and a digit fill 单位地址's 49 bytes", [](frm_dwxx* w) { return w->Tex_dwdz; }, "dz",
       [east24](plat::TextBox* b) { TypeKeys(b, east24 + QStringLiteral("12")); }, east24 + QStringLiteral("1"), 1},
      {"30 x 东 pasted into 单位电话 holding 8888", [](frm_dwxx* w) { return w->Tex_dwdh; }, "dh",
       [](plat::TextBox* b) {
         TypeKeys(b, QStringLiteral("8888"));
         Paste(b, QString(30, QChar(0x4E1C)));
       },
       QStringLiteral("8888"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    auto* w = OpenWindow();
    plat::TextBox* box = c.box(w);
    FocusOn(box);
    c.enter(box);
    EXPECT_EQ(box->Text(), c.shown);
    EXPECT_EQ(boxTexts(), QStringList(c.refused, QStringLiteral("输入不合法")));
    Click(w->Com_qd);
    Pump();
    EXPECT_EQ(plat::Find<frm_dwxx>(), nullptr);
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), key, kWholeValue), c.shown);
    EXPECT_EQ(ini::Read(File(), QStringLiteral("dwxx"), key, 50), c.shown);  // what a receipt reads
    EXPECT_EQ(c.box(OpenWindow())->Text(), c.shown);
    plat::Find<frm_dwxx>()->Unload();
    Pump();
  }
}

TEST_F(CompanyDataTest, AFailedWriteStopsAndKeepsTheWindowOpen) {
  QDir(ProgramFolder()).rmdir(QStringLiteral("report"));
  auto* w = OpenWindow();
  TypeText(w->Tex_dwmc, QStringLiteral("加油站"));
  Click(w->Com_qd);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存失败")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::None);
  EXPECT_EQ(lastBox().buttons, plat::MsgButtons::Ok);
  EXPECT_NE(plat::Find<frm_dwxx>(), nullptr);
  EXPECT_EQ(w->Tex_dwmc->Text(), QStringLiteral("加油站"));
  EXPECT_FALSE(QDir(ProgramFolder()).exists(QStringLiteral("report")));
}
