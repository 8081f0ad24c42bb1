// The member's figures as the card issue and the member edit write them: the
// opening points to the hundredth; the edit writes only the figures the
// operator changed, each rounded once, and refuses to save over a figure an
// older file or a foreign tool left that no posting could have stored.
#include "db_snapshot.h"
#include "frame/frm_main.h"
#include "members/frm_bjhy.h"
#include "members/frm_hyzl.h"
#include "members/frm_tjhy.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

class MemberFiguresTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    PutLevel(TestLevel(QStringLiteral("01"), QStringLiteral("金卡")));
    AddOperator(QStringLiteral("张三"), QString());
    ASSERT_NE(SignIn(QStringLiteral("张三"), QString()), nullptr);
  }

  // Member `kh` as an older file holds it, with its issue record and its
  // card-issue points row.
  static void PutOlderMember(const QString& kh, const QVariantMap& figures) {
    QVariantMap m{{"kh", kh},       {"xm", QStringLiteral("甲")}, {"hyjb", QStringLiteral("金卡")},
                  {"zk", 95.0},     {"sycs", 2.0},                {"ye", 30.0},
                  {"qk", 10.0},     {"yj", 20.0},                 {"jf", 7.0},
                  {"bxcs", 0},      {"fkfs", QStringLiteral("现金")}};
    for (auto it = figures.begin(); it != figures.end(); ++it) m[it.key()] = it.value();
    PutMemberRow(m);
    DbConnection().execute(QStringLiteral("insert into tbbkjl (kh, xm, qfje, fkfs) values (?, '甲', ?, '现金')"),
                           {kh, m.value(QStringLiteral("qk"))});
    DbConnection().execute(
        QStringLiteral("insert into tbjfmx (kh, xm, bcjf, bz) values (?, '甲', ?, '办卡积分')"),
        {kh, m.value(QStringLiteral("jf"))});
  }

  // Opens the member list and double-clicks the member's row; `edit` works
  // the window while it is shown (modal).
  void Edit(const QString& kh, const std::function<void(frm_bjhy*)>& edit) {
    if (auto* old = plat::Find<frm_hyzl>()) {
      old->Unload();
      Pump();
    }
    auto* list = static_cast<frm_hyzl*>(Open(QStringLiteral("frm_hyzl")));
    int row = 0;
    for (int r = 1; r < list->VSFlexGrid1->Rows(); ++r)
      if (list->VSFlexGrid1->TextMatrix(r, 2) == kh) row = r;
    ASSERT_GT(row, 0);
    script.modalHandlers.push_back({QStringLiteral("frm_bjhy"), [&](plat::Form* f) {
                                      auto* w = static_cast<frm_bjhy*>(f);
                                      edit(w);
                                      if (w->IsLoaded()) w->Unload();
                                    }});
    list->VSFlexGrid1->DoubleClickCell(row, 1);
    Pump();
  }

  // A typed text in place of the box's text, key by key in the active window.
  static void Retype(plat::TextBox* box, const QString& text) {
    FocusOn(box);
    box->selectAll();
    PressKeyHere(Qt::Key_Delete);
    TypeHere(text);
  }
};

TEST_F(MemberFiguresTest, TheOpeningPointsAreBookedToTheHundredth) {
  frm_tjhy::SetIssueReceiptPrinter([] {});
  auto* w = plat::Get<frm_tjhy>();
  w->Show();
  PickEntry(w->Comb_hyjb, QStringLiteral("金卡"));
  Enter(w->Tex_xm, QStringLiteral("会员"));
  Type(w->Tex_kh, QStringLiteral("K1"));
  Type(w->Tex_jf, QStringLiteral("1.005"));
  script.boxes.clear();
  Click(w->Com_bc);
  Pump();
  frm_tjhy::SetIssueReceiptPrinter(nullptr);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("添加成功")});
  EXPECT_EQ(Member(QStringLiteral("K1")).text(QStringLiteral("jf")), QStringLiteral("1.01"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select bcjf from tbjfmx where kh = 'K1'")).text(QStringLiteral("bcjf")),
            QStringLiteral("1.01"));
}

// An older file's member with figures of more than two decimals: editing
// only the name keeps every figure as stored (no amount moves without a
// journal row); a figure the operator changes is rounded once and written,
// with the issue record's credit and the card-issue row's points.
TEST_F(MemberFiguresTest, TheEditWritesOnlyTheFiguresTheOperatorChanged) {
  PutOlderMember(QStringLiteral("1"), {{"ye", 100.005}, {"qk", 12.345}, {"yj", 50.005}, {"jf", 7.005},
                                       {"sycs", 2.05}, {"zk", 95.5}});
  QString expected = DatabaseSnapshot();
  expected.replace(QStringLiteral("甲"), QStringLiteral("Wang"));  // the name, in all three tables
  Edit(QStringLiteral("1"), [](frm_bjhy* w) {
    EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("100.005"));
    Retype(w->Tex_xm, QStringLiteral("Wang"));
    Click(w->Com_qd);
  });
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
  EXPECT_EQ(DatabaseSnapshot(), expected);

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
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select bcjf from tbjfmx")).text(QStringLiteral("bcjf")),
            QStringLiteral("3.01"));
}

// A member row holding a figure no posting could have stored, written as a
// foreign tool writes it: the edit confirmed without typing names the stored
// figure and writes nothing; retyped to a number (where the box takes
// typing), the figure is saved. A NaN bound through SQLite's C API is kept
// as Null: an empty figure, which a save leaves as it is.
TEST_F(MemberFiguresTest, AStoredFigureThatIsNoSoundNumberIsNamedAndNotSaved) {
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
      PutOlderMember(kh, {});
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
      });
      EXPECT_EQ(shown, QLatin1String(s.shown));
      if (!s.refusal) {
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("修改成功")});
        EXPECT_TRUE(Member(kh).isNull(column));
        EXPECT_EQ(DatabaseSnapshot(), before);
        continue;
      }
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("存储的%1（%2）%3")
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
