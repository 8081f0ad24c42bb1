// The edit member window opened from the member list: the date covers and
// the four forms of the save, the three tables it rewrites, cancel and a
// failed save; the figures it writes (only those the operator changed, each
// rounded once) and those it refuses to save over (no sound number stored).
#include <QVariantMap>

#include "db_snapshot.h"
#include "frame/db/database.h"
#include "frame/frm_main.h"
#include "members/frm_bjhy.h"
#include "members/frm_hyzl.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

void PutMember(const QString& kh, const QVariantMap& more = {}) {
  QVariantMap m{{"kh", kh},
                {"xm", QStringLiteral("甲")},
                {"blrq", QStringLiteral("2026-12-01 09:00:00")},
                {"hyjb", QStringLiteral("金卡")},
                {"zk", 95.0},
                {"ye", 30.0},
                {"sycs", 2.0},
                {"qk", 10.0},
                {"yj", 20.0},
                {"jf", 7.0},
                {"fkfs", QStringLiteral("现金")},
                {"czy", QStringLiteral("张三")}};
  for (auto it = more.begin(); it != more.end(); ++it) m[it.key()] = it.value();
  PutMemberRow(m);
  DbConnection().execute(
      QStringLiteral("insert into tbbkjl (kh, xm, qfje, fkfs) values (?, '甲', 10, '现金')"), {kh});
  DbConnection().execute(QStringLiteral("insert into tbjfmx (kh, xm, bcjf, bz) values (?, '甲', 7, '办卡积分'), "
                                        "(?, '甲', 3, '消费积分')"),
                         {kh, kh});
}

class MemberEditTest : public ProgramTest {
protected:
  // A typed text in place of the box's text, key by key in the active window.
  static void Retype(plat::TextBox* box, const QString& text) {
    FocusOn(box);
    box->selectAll();
    PressKeyHere(Qt::Key_Delete);
    TypeHere(text);
  }
  void SetUp() override {
    ProgramTest::SetUp();
    AddOperator(QStringLiteral("张三"), QString());
  }
  // Opens the list and double-clicks the member's row; `edit` works the
  // window while it is shown.
  void Edit(const QString& kh, const std::function<void(frm_bjhy*)>& edit) {
    if (!plat::Find<frm_main>()) ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
    // A fresh list for every opening.
    if (auto* old = plat::Find<frm_hyzl>()) {
      old->Unload();
      Pump();
    }
    auto* list = static_cast<frm_hyzl*>(Open(QStringLiteral("frm_hyzl")));
    int row = 0;
    for (int r = 1; r < list->VSFlexGrid1->Rows(); ++r)
      if (list->VSFlexGrid1->TextMatrix(r, 2) == kh) row = r;
    ASSERT_GT(row, 0);
    script.modalHandlers.push_back({QStringLiteral("frm_bjhy"), [&](plat::Form* f) { edit(static_cast<frm_bjhy*>(f)); }});
    list->VSFlexGrid1->DoubleClickCell(row, 1);
    Pump();
  }
};

TEST_F(MemberEditTest, TheFourFormsOfTheSaveByCoverState) {
  const QString birth = QStringLiteral("1980-02-03");
  const QString expiry = QStringLiteral("2027-01-01");
  struct Case {
    const char* name;
    bool storedDates;
    std::function<void(frm_bjhy*)> act;
    QString csrq;
    QString jzrq;
  };
  const std::vector<Case> cases = {
      {"no dates, untouched", false, [](frm_bjhy*) {}, "", ""},
      {"birth date given", false,
       [](frm_bjhy* w) {
         w->DTPicker1->setValue(QDate(1990, 5, 6));
         DoubleClick(w->Text1);
       },
       "1990-05-06", ""},
      {"expiry given", false,
       [](frm_bjhy* w) {
         DoubleClick(w->Text2);
         w->DTPicker2->setValue(QDate(2028, 2, 3));
       },
       "", "2028-02-03"},
      {"both stored and changed", true,
       [](frm_bjhy* w) {
         w->DTPicker1->setValue(QDate(1981, 1, 1));
         w->DTPicker2->setValue(QDate(2029, 9, 9));
       },
       "1981-01-01", "2029-09-09"},
      {"both covered again: stored dates stay", true,
       [](frm_bjhy* w) {
         w->DTPicker1->setValue(QDate(1999, 1, 1));
         w->DTPicker1->DoubleClick();
         w->DTPicker2->DoubleClick();
       },
       birth, expiry},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString kh = QStringLiteral("K%1").arg(++n);
    if (c.storedDates)
      PutMember(kh, {{"csrq", birth}, {"jzrq", expiry}});
    else
      PutMember(kh);
    bool opened = false;
    Edit(kh, [&](frm_bjhy* w) {
      opened = true;
      EXPECT_EQ(w->HasBirthDate(), c.storedDates) << c.name;
      EXPECT_EQ(w->HasExpiryDate(), c.storedDates) << c.name;
      c.act(w);
      Click(w->Com_qd);
    });
    EXPECT_TRUE(opened) << c.name;
    const db::Row m = Member(kh);
    EXPECT_EQ(m.text(QStringLiteral("csrq")), c.csrq) << c.name;
    EXPECT_EQ(m.text(QStringLiteral("jzrq")), c.jzrq) << c.name;
    EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr) << c.name;
  }

  // A stored date that does not read as a date stays covered, and a save
  // leaves it as stored rather than writing the picker's date over it.
  PutMember(QStringLiteral("K9"), {{"csrq", QStringLiteral("八零年")}, {"jzrq", QStringLiteral("2027.01.01")}});
  Edit(QStringLiteral("K9"), [](frm_bjhy* w) {
    EXPECT_FALSE(w->HasBirthDate());
    EXPECT_FALSE(w->HasExpiryDate());
    Click(w->Com_qd);
  });
  EXPECT_EQ(Member(QStringLiteral("K9")).text(QStringLiteral("csrq")), QStringLiteral("八零年"));
  EXPECT_EQ(Member(QStringLiteral("K9")).text(QStringLiteral("jzrq")), QStringLiteral("2027.01.01"));
}

TEST_F(MemberEditTest, SaveRewritesMemberIssueRecordAndIssuePointsRow) {
  PutMember(QStringLiteral("1"), {{"fkfs", QString()}, {"bxcs", 1}, {"bz", QStringLiteral("旧")}});
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    EXPECT_TRUE(w->Opt_yhk->Value());  // an empty payment mode opens as bank card
    EXPECT_TRUE(w->Tex_kh->Locked());
    EXPECT_TRUE(w->Tex_ye->Locked());
    EXPECT_TRUE(w->Tex_sycs->isHidden());
    w->Tex_xm->setText(QStringLiteral("  新名 "));
    Type(w->Tex_zk, QStringLiteral("0"));  // a discount is never left empty
    Type(w->Tex_yj, QString());
    Type(w->Tex_qk, QStringLiteral("12.5"));
    Type(w->Tex_jf, QStringLiteral("50"));
    Type(w->Tex_cph, QStringLiteral(" A1 "));
    Type(w->Tex_sj, QStringLiteral(" 139 "));
    Type(w->Tex_bz, QStringLiteral(" it's "));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  const db::Row m = Member(QStringLiteral("1"));
  const std::vector<std::pair<const char*, QString>> expected = {
      {"xm", "新名"}, {"zk", "0"},   {"sycs", "2"},  {"bxcs", "1"},  {"ye", "30"},       {"qk", "12.5"},
      {"yj", "0"},    {"jf", "50"},  {"cph", "A1"},  {"sj", "139"},  {"fkfs", "银行卡"}, {"bz", " it's "},
      {"hyjb", "金卡"}, {"blrq", "2026-12-01 09:00:00"}};
  for (const auto& [col, value] : expected) EXPECT_EQ(m.text(col), value) << col;
  const db::Row issue = DbConnection().queryOne(QStringLiteral("select * from tbbkjl where kh = '1'"));
  EXPECT_EQ(issue.text(QStringLiteral("qfje")), QStringLiteral("12.5"));
  EXPECT_EQ(issue.text(QStringLiteral("fkfs")), QStringLiteral("银行卡"));
  EXPECT_EQ(issue.text(QStringLiteral("xm")), QStringLiteral("新名"));
  const db::Rows points = DbConnection().query(QStringLiteral("select xm, bcjf, bz from tbjfmx where kh = '1' order by bz"));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].text(QStringLiteral("bz")), QStringLiteral("办卡积分"));
  EXPECT_EQ(points[0].text(QStringLiteral("bcjf")), QStringLiteral("50"));
  EXPECT_EQ(points[0].text(QStringLiteral("xm")), QStringLiteral("新名"));
  EXPECT_EQ(points[1].text(QStringLiteral("bcjf")), QStringLiteral("3"));
  EXPECT_EQ(points[1].text(QStringLiteral("xm")), QStringLiteral("甲"));
}

TEST_F(MemberEditTest, CancelAndAVanishedCardWriteNothing) {
  PutMember(QStringLiteral("1"));
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    Type(w->Tex_jf, QStringLiteral("99"));
    Click(w->Com_qx);
  });
  EXPECT_EQ(Member(QStringLiteral("1")).text(QStringLiteral("jf")), QStringLiteral("7"));
  EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);

  // Returned elsewhere while the window was open: nothing written.
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'TC1' where kh = '1'"));
    Type(w->Tex_jf, QStringLiteral("99"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此卡号已不是查询到的会员,请重新查询")});
  EXPECT_EQ(Member(QStringLiteral("TC1")).text(QStringLiteral("jf")), QStringLiteral("7"));
  EXPECT_EQ(plat::Find<frm_bjhy>(), nullptr);
}

TEST_F(MemberEditTest, AFailedSaveLeavesAllThreeTablesAndTheWindowOpen) {
  PutMember(QStringLiteral("1"));
  DbConnection().execute(QStringLiteral(
      "create trigger no_points before update on tbjfmx begin select raise(abort, 'disk full'); end"));
  bool stillOpen = false;
  Edit(QStringLiteral("1"), [&](frm_bjhy* w) {
    Type(w->Tex_jf, QStringLiteral("99"));
    Type(w->Tex_qk, QStringLiteral("1"));
    Click(w->Com_qd);
    stillOpen = plat::Find<frm_bjhy>() == w;
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.contains(QStringLiteral("disk full")));
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_EQ(Member(QStringLiteral("1")).text(QStringLiteral("jf")), QStringLiteral("7"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select qfje from tbbkjl")).text(QStringLiteral("qfje")),
            QStringLiteral("10"));
}

}  // namespace

namespace {

// A money amount typed into the edit is stored to the cent, rounded once:
// the credit in the member row and in the issue record alike (a payoff then
// clears exactly the credit it journals), and the deposit.
TEST_F(MemberEditTest, TypedAmountsAreStoredToTheCent) {
  PutMember(QStringLiteral("1"));
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    Type(w->Tex_qk, QStringLiteral("10.005"));
    Type(w->Tex_yj, QStringLiteral("20.125"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  const db::Row m = Member(QStringLiteral("1"));
  EXPECT_EQ(m.text(QStringLiteral("qk")), QStringLiteral("10.01"));
  EXPECT_EQ(m.text(QStringLiteral("yj")), QStringLiteral("20.13"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select qfje from tbbkjl where kh = '1'")).text(QStringLiteral("qfje")),
            QStringLiteral("10.01"));
}

// A slip in a figure box is dropped: pasting "20元" or "1,000" over the
// deposit, the credit, the points or the discount is refused and the box
// keeps the figure it showed, so 确定 saves that figure, where the box was
// emptied and saved as 0 (the next return refunding the deposit less, the
// debt forgiven) or the discount reset to 100. Typed key by key, "1,000"
// gives 1000.
TEST_F(MemberEditTest, ASlipInAFigureBoxKeepsTheFigureItShowed) {
  const struct {
    const char* box;
    const char* column;
    const char* stored;
  } figures[] = {{"Tex_yj", "yj", "20"}, {"Tex_qk", "qk", "10"}, {"Tex_jf", "jf", "7"}, {"Tex_zk", "zk", "95"}};
  for (const auto& f : figures) {
    for (const QString& pasted : {QStringLiteral("20元"), QStringLiteral("1,000")}) {
      SCOPED_TRACE(std::string(f.column) + " <" + pasted.toStdString() + ">");
      conn().execute(QStringLiteral("delete from tbhuiyuan"));
      conn().execute(QStringLiteral("delete from tbbkjl"));
      conn().execute(QStringLiteral("delete from tbjfmx"));
      PutMember(QStringLiteral("1"));
      script.clear();
      Edit(QStringLiteral("1"), [&](frm_bjhy* w) {
        auto* box = w->findChild<plat::TextBox*>(QLatin1String(f.box));
        ASSERT_NE(box, nullptr);
        Paste(box, pasted);
        EXPECT_EQ(box->Text(), QLatin1String(f.stored));
        Click(w->Com_qd);
      });
      EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("修改成功")}));
      const db::Row m = Member(QStringLiteral("1"));
      for (const auto& g : figures) EXPECT_EQ(m.text(QLatin1String(g.column)), QLatin1String(g.stored)) << g.column;
    }
  }

  script.clear();
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    Retype(w->Tex_yj, QStringLiteral("1,000"));
    EXPECT_EQ(w->Tex_yj->Text(), QStringLiteral("1000"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("输入不合法"), QStringLiteral("修改成功")}));
  EXPECT_EQ(Member(QStringLiteral("1")).text(QStringLiteral("yj")), QStringLiteral("1000"));
}

}  // namespace

namespace {

// An older file's member with figures of more than two decimals: editing
// only the name keeps every figure as stored (no amount moves without a
// journal row); a figure the operator changes is rounded once and written,
// with the issue record's credit and the card-issue row's points.
TEST_F(MemberEditTest, TheEditWritesOnlyTheFiguresTheOperatorChanged) {
  PutMember(QStringLiteral("1"), {{"ye", 100.005}, {"qk", 12.345}, {"yj", 50.005}, {"jf", 7.005},
                                  {"sycs", 2.05}, {"zk", 95.5}, {"bxcs", 0}});
  // The name changes in the member row, its issue record and its card-issue
  // points row; nothing else changes.
  QStringList expected = DatabaseSnapshot().split(QLatin1Char('\n'));
  for (QString& line : expected)
    if (!line.contains(QStringLiteral("消费积分"))) line.replace(QStringLiteral("甲"), QStringLiteral("Wang"));
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("100.005"));
    Retype(w->Tex_xm, QStringLiteral("Wang"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(DatabaseSnapshot(), expected.join(QLatin1Char('\n')));

  script.clear();
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    Retype(w->Tex_qk, QStringLiteral("20.005"));
    Retype(w->Tex_jf, QStringLiteral("3.005"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  const db::Row after = Member(QStringLiteral("1"));
  const std::vector<std::pair<const char*, const char*>> figures = {
      {"ye", "100.005"}, {"qk", "20.01"}, {"yj", "50.005"}, {"jf", "3.01"}, {"sycs", "2.05"}, {"zk", "95.5"}};
  for (const auto& [col, value] : figures) EXPECT_EQ(after.text(QLatin1String(col)), QLatin1String(value)) << col;
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select qfje from tbbkjl")).text(QStringLiteral("qfje")),
            QStringLiteral("20.01"));
  EXPECT_EQ(DbConnection()
                .queryOne(QStringLiteral("select bcjf from tbjfmx where bz = '办卡积分'"))
                .text(QStringLiteral("bcjf")),
            QStringLiteral("3.01"));
}

// A member row holding a figure no posting could have stored, written as a
// foreign tool writes it: the edit confirmed without typing names the stored
// figure and writes nothing; retyped to a number (where the box takes
// typing), the figure is saved. A NaN bound through SQLite's C API is kept
// as Null: an empty figure, which a save leaves as it is, but for the
// discount, which the save refuses to find empty ("折扣不能为空").
TEST_F(MemberEditTest, AStoredFigureThatIsNoSoundNumberIsNamedAndNotSaved) {
  struct Figure {
    const char* column;
    const char* caption;
    bool typable;
  };
  const Figure figures[] = {{"ye", "余额", false}, {"jf", "积分", true}, {"sycs", "剩余次数", false},
                            {"zk", "折扣", true},  {"qk", "欠款", true}, {"yj", "押金", true}};
  struct Stored {
    const char* what;
    const char* sql;  // the value as SQL text; nullptr: a NaN bound through the C API
    const char* shown;
    const char* refusal;  // the message's end; nullptr: saved
  };
  const Stored stored[] = {
      {"infinity", "9e999", "inf", "不是有效数字，不能保存"},
      {"minus infinity", "-9e999", "-inf", "不是有效数字，不能保存"},
      {"NaN as text", "'NaN'", "NaN", "不是有效数字，不能保存"},
      {"1e13", "1e13", "10000000000000", "超出范围，不能保存"},
      {"-1e20", "-1e20", "-1e+20", "超出范围，不能保存"},
      {"NaN through the C API", nullptr, "", nullptr},
  };
  int n = 0;
  for (const Figure& f : figures) {
    for (const Stored& s : stored) {
      SCOPED_TRACE(std::string(f.column) + " " + s.what);
      const QString kh = QStringLiteral("M%1").arg(++n);
      PutMember(kh, {{"bxcs", 0}});
      const QString column = QLatin1String(f.column);
      if (s.sql) {
        DbConnection().execute(
            QStringLiteral("update tbhuiyuan set %1 = %2 where kh = ?").arg(column, QLatin1String(s.sql)), {kh});
      } else {
        ASSERT_TRUE(ExecuteBindingNaN(QStringLiteral("update tbhuiyuan set %1 = ? where kh = '%2'").arg(column, kh)));
      }
      const QString before = DatabaseSnapshot();
      script.clear();
      bool stayed = false;
      QString shown;
      Edit(kh, [&](frm_bjhy* w) {
        shown = w->findChild<plat::TextBox*>(QStringLiteral("Tex_") + column)->Text();
        Click(w->Com_qd);
        stayed = w->IsLoaded();
        if (stayed) Click(w->Com_qx);
      });
      EXPECT_EQ(shown, QLatin1String(s.shown));
      const bool emptyDiscount = !s.refusal && column == QLatin1String("zk");
      if (!s.refusal && !emptyDiscount) {
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
        EXPECT_TRUE(Member(kh).isNull(column));
        EXPECT_EQ(DatabaseSnapshot(), before);
        continue;
      }
      EXPECT_EQ(boxTexts(), QStringList{emptyDiscount ? QStringLiteral("折扣不能为空")
                                                      : QStringLiteral("存储的%1（%2）%3")
                                                            .arg(QString::fromUtf8(f.caption), QLatin1String(s.shown),
                                                                 QString::fromUtf8(s.refusal))});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
      EXPECT_TRUE(stayed);
      EXPECT_EQ(DatabaseSnapshot(), before);
      if (!f.typable) continue;

      // The operator mends it by typing a number over it.
      script.clear();
      Edit(kh, [&](frm_bjhy* w) {
        Retype(w->findChild<plat::TextBox*>(QStringLiteral("Tex_") + column), QStringLiteral("5"));
        Click(w->Com_qd);
      });
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
      EXPECT_EQ(Member(kh).text(column), QStringLiteral("5"));
    }
  }
}

}  // namespace

namespace {

// A figure typed over the one shown, key by key: a lone point or plus is a
// number still being typed, which 确定 names and saves nothing of, the
// window staying open (it stored 0 over the figure: the deposit refunded
// less, the debt forgiven, the card's goods free); a minus is refused as
// it is typed, the figure staying selected, so the next key replaces it.
// An emptied discount is refused at 确定.
TEST_F(MemberEditTest, AHalfTypedFigureIsNamedAtTheSaveAndAMinusIsRefusedAsTyped) {
  const struct {
    const char* box;
    const char* column;
    const char* stored;
    const char* name;
  } figures[] = {{"Tex_yj", "yj", "20", "押金"},
                 {"Tex_qk", "qk", "10", "欠款"},
                 {"Tex_jf", "jf", "7", "积分"},
                 {"Tex_zk", "zk", "90", "折扣"}};
  int n = 0;
  for (const auto& f : figures) {
    const QString column = QLatin1String(f.column);
    for (const QString& half : {QStringLiteral("."), QStringLiteral("+")}) {
      SCOPED_TRACE(std::string(f.column) + " " + half.toStdString());
      const QString kh = QStringLiteral("H%1").arg(++n);
      PutMember(kh, {{"zk", 90.0}});
      const QString before = DatabaseSnapshot();
      bool stayed = false;
      script.clear();
      Edit(kh, [&](frm_bjhy* w) {
        auto* box = w->findChild<plat::TextBox*>(QLatin1String(f.box));
        TypeOver(box, half);
        EXPECT_EQ(box->Text(), half);
        Click(w->Com_qd);
        stayed = w->IsLoaded();
        if (stayed) Click(w->Com_qx);
      });
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(f.name) + QStringLiteral("输入不完整")});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_TRUE(stayed);
      EXPECT_EQ(DatabaseSnapshot(), before);
    }

    SCOPED_TRACE(std::string(f.column) + " -5");
    const QString kh = QStringLiteral("H%1").arg(++n);
    PutMember(kh, {{"zk", 90.0}});
    script.clear();
    QStringList typedMinus;
    Edit(kh, [&](frm_bjhy* w) {
      auto* box = w->findChild<plat::TextBox*>(QLatin1String(f.box));
      TypeOver(box, QStringLiteral("-"));
      typedMinus = boxTexts();
      EXPECT_EQ(box->Text(), QLatin1String(f.stored));
      EXPECT_EQ(box->selectedText(), QLatin1String(f.stored));
      TypeHere(QStringLiteral("5"));
      EXPECT_EQ(box->Text(), QStringLiteral("5"));
      script.clear();
      Click(w->Com_qd);
    });
    EXPECT_EQ(typedMinus, QStringList{QStringLiteral("输入不合法")});
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
    EXPECT_EQ(Member(kh).text(column), QStringLiteral("5"));
  }

  PutMember(QStringLiteral("E1"), {{"zk", 90.0}});
  const QString before = DatabaseSnapshot();
  bool stayed = false;
  script.clear();
  Edit(QStringLiteral("E1"), [&](frm_bjhy* w) {
    Retype(w->Tex_zk, QString());
    Click(w->Com_qd);
    stayed = w->IsLoaded();
    if (stayed) Click(w->Com_qx);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("折扣不能为空")});
  EXPECT_TRUE(stayed);
  EXPECT_EQ(DatabaseSnapshot(), before);
}

}  // namespace
