// A discount is the percentage of the price a member pays, from 0 to 100:
// the four windows where it is typed (添加会员级别, 修改会员级别, 添加会员,
// 编辑会员信息) refuse a figure below 0 as it is entered, and they and their
// postings refuse one above 100 with "折扣必须在0到100之间" and write
// nothing; a discount outside the range
// that an older program stored shows in its box, and the window saves
// nothing over it until a discount is typed there.
#include <functional>

#include "absurd_input.h"
#include "db_snapshot.h"
#include "member_windows.h"
#include "members/discount.h"
#include "members_fixture.h"
#include "testenv.h"

using namespace testenv;
using namespace memberstest;

namespace {

const QString kRefused = QStringLiteral("折扣必须在0到100之间");

class DiscountTest : public MemberWindowsTest {};

QString LevelDiscount(const QString& code) {
  return DbConnection().queryOne(QStringLiteral("select zhekou from tblev where jbbm = ?"), {code}).text(
      QStringLiteral("zhekou"));
}

QString MemberDiscount(const QString& kh) { return Member(kh).text(QStringLiteral("zk")); }

// 添加会员, opened by name as the tills open it.
void OpenIssue(const WindowWork& work) {
  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_tjhy")));
  work(plat::forms::find(QStringLiteral("frm_tjhy")));
}

// A window where a discount is typed.
struct DiscountWindow {
  const char* caption;
  std::function<void(const WindowWork&)> open;
  // The entries before the discount for the n-th save (a new code or card
  // each time), or none.
  std::function<WindowWork(int n)> ready;
  const char* box;
  const char* post;
  const char* saved;  // the message of a save
  // The discount stored by the n-th save.
  std::function<QString(int n)> stored;
};

QString Nth(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

const std::vector<DiscountWindow>& Windows() {
  static const std::vector<DiscountWindow> windows = {
      {"添加会员级别", OpenNewLevel, [](int n) { return LevelReadyAs(Nth("D", n), Nth("折扣级别", n)); },
       "Tex_zhekou", "Com_queding", "添加成功", [](int n) { return LevelDiscount(Nth("D", n)); }},
      {"修改会员级别", OpenLevelChange, {}, "Tex_zhekou", "Com_bc", "修改成功",
       [](int) { return LevelDiscount(QStringLiteral("01")); }},
      {"添加会员", OpenIssue, [](int n) { return IssueReadyAs(Nth("D", n)); }, "Tex_zk", "Com_bc", "添加成功",
       [](int n) { return MemberDiscount(Nth("D", n)); }},
      {"编辑会员信息", OpenMemberEdit, {}, "Tex_zk", "Com_qd", "修改成功",
       [](int) { return MemberDiscount(QStringLiteral("6001")); }},
  };
  return windows;
}

// Each discount pasted, and typed key by key, into each window: one below 0
// is refused as it is entered ("输入不合法"), the box keeping the figure it
// held (typed, the "-" alone is dropped), so the save stores that figure;
// one above 100 is refused at the save, naming the range, with nothing
// written and the window left open; one inside the range is saved as typed.
TEST_F(DiscountTest, EveryWindowTakesADiscountFrom0To100Only) {
  enum class Outcome { Taken, RefusedAtSave, RefusedAsEntered };
  const struct {
    const char* text;
    Outcome outcome;
  } discounts[] = {{"-1", Outcome::RefusedAsEntered}, {"100.01", Outcome::RefusedAtSave},
                   {"959", Outcome::RefusedAtSave},   {"0", Outcome::Taken},
                   {"100", Outcome::Taken},           {"85.5", Outcome::Taken}};
  int n = 0;
  for (const DiscountWindow& w : Windows()) {
    for (const auto& d : discounts) {
      const QString text = QLatin1String(d.text);
      for (const bool paste : {true, false}) {
        SCOPED_TRACE(std::string(w.caption) + (paste ? " pasted " : " typed ") + d.text);
        const int save = ++n;
        QString shownBefore, held, before;
        QStringList entered;
        Posted posted;
        w.open([&](plat::Form* f) {
          ASSERT_NE(f, nullptr);
          if (w.ready) w.ready(save)(f);
          auto* box = Ctl<plat::TextBox>(f, QLatin1String(w.box));
          shownBefore = box->Text();
          script.clear();
          ReplaceText(box, text, paste);
          entered = boxTexts();
          held = box->Text();
          before = DatabaseSnapshot();
          posted = Post(f, QLatin1String(w.post));
          if (posted.stayed) f->Unload();
        });
        switch (d.outcome) {
          case Outcome::RefusedAsEntered:
            EXPECT_EQ(entered, QStringList{QStringLiteral("输入不合法")});
            EXPECT_EQ(held, paste ? shownBefore : text.mid(1));
            EXPECT_EQ(posted.shown, QStringList{QString::fromUtf8(w.saved)});
            EXPECT_EQ(w.stored(save), held);
            break;
          case Outcome::RefusedAtSave:
            EXPECT_TRUE(entered.isEmpty());
            EXPECT_EQ(held, text);
            EXPECT_EQ(posted.shown, QStringList{kRefused});
            EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
            EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
            EXPECT_TRUE(posted.stayed);
            EXPECT_EQ(DatabaseSnapshot(), before);
            break;
          case Outcome::Taken:
            EXPECT_TRUE(entered.isEmpty());
            EXPECT_EQ(held, text);
            EXPECT_EQ(posted.shown, QStringList{QString::fromUtf8(w.saved)});
            EXPECT_FALSE(posted.stayed);
            EXPECT_EQ(w.stored(save), text);
            break;
        }
        Pump();
      }
    }
  }
}

// A discount outside 0 to 100 an older program stored shows in the box it
// fills (the level's in 添加会员 as its level is chosen): a save of another
// change says why it is refused and writes nothing, and saves once a
// discount is typed over it.
TEST_F(DiscountTest, AStoredDiscountOutsideTheRangeIsShownAndMustBeTypedAnew) {
  const struct {
    const char* caption;
    const char* stored;  // where the older program stored 959
    std::function<void(const WindowWork&)> open;
    WindowWork ready;
    const char* box;
    const char* other;  // another box changed, with the text typed there
    const char* otherText;
    const char* post;
    const char* saved;
    std::function<QString()> discount;  // the discount saved
    std::function<QString()> otherSaved;
  } cases[] = {
      {"修改会员级别", "update tblev set zhekou = 959", OpenLevelChange, {}, "Tex_zhekou", "Tex_yxts", "30", "Com_bc",
       "修改成功", [] { return LevelDiscount(QStringLiteral("01")); },
       [] { return DbConnection().queryOne(QStringLiteral("select yxts from tblev")).text(QStringLiteral("yxts")); }},
      {"编辑会员信息", "update tbhuiyuan set zk = 959", OpenMemberEdit, {}, "Tex_zk", "Tex_sj", "139", "Com_qd",
       "修改成功", [] { return MemberDiscount(QStringLiteral("6001")); },
       [] { return Member(QStringLiteral("6001")).text(QStringLiteral("sj")); }},
      {"添加会员", "update tblev set zhekou = 959", OpenIssue, IssueReadyAs(QStringLiteral("8001")), "Tex_zk",
       "Tex_sj", "139", "Com_bc", "添加成功", [] { return MemberDiscount(QStringLiteral("8001")); },
       [] { return Member(QStringLiteral("8001")).text(QStringLiteral("sj")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    DbConnection().execute(QLatin1String(c.stored));
    const QString before = DatabaseSnapshot();
    QString shownAtLoad;
    QStringList loaded;
    Posted refused, saved;
    script.clear();
    c.open([&](plat::Form* f) {
      ASSERT_NE(f, nullptr);
      if (c.ready) c.ready(f);
      loaded = boxTexts();
      auto* box = Ctl<plat::TextBox>(f, QLatin1String(c.box));
      shownAtLoad = box->Text();
      ReplaceText(Ctl<plat::TextBox>(f, QLatin1String(c.other)), QLatin1String(c.otherText), false);
      refused = Post(f, QLatin1String(c.post));
      EXPECT_EQ(DatabaseSnapshot(), before);
      if (!refused.stayed) return;
      ReplaceText(box, QStringLiteral("90"), false);
      saved = Post(f, QLatin1String(c.post));
    });
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(shownAtLoad, QStringLiteral("959"));
    EXPECT_EQ(refused.shown, QStringList{kRefused});
    EXPECT_TRUE(refused.stayed);
    EXPECT_EQ(saved.shown, QStringList{QString::fromUtf8(c.saved)});
    EXPECT_EQ(c.discount(), QStringLiteral("90"));
    EXPECT_EQ(c.otherSaved(), QLatin1String(c.otherText));
    DbConnection().execute(QStringLiteral("update tblev set zhekou = 100"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set zk = 95"));
  }
}

// The postings, called without their windows, store no discount outside 0
// to 100, typed or kept as an older program stored it.
TEST_F(DiscountTest, NoPostingStoresADiscountOutsideTheRange) {
  const LookedUpCard zhang = LookedUp(QStringLiteral("6001"));
  const QString kept = QStringLiteral("zhekou");
  const struct {
    const char* what;
    const char* stored;  // the older program's figure, or nullptr
    std::function<bool(double)> refused;  // posts the discount given
  } postings[] = {
      {"AddLevel", nullptr,
       [](double d) {
         LevelRecord l = TestLevel(QStringLiteral("02"), QStringLiteral("银卡"));
         l.zhekou = d;
         return AddLevel(l) == LevelAddResult::DiscountOutOfRange;
       }},
      {"UpdateLevel", nullptr,
       [](double d) {
         LevelRecord l = TestLevel(QStringLiteral("01"), QStringLiteral("金卡"));
         l.zhekou = d;
         return UpdateLevel(QStringLiteral("01"), l).outcome == LevelUpdateOutcome::DiscountOutOfRange;
       }},
      {"UpdateLevel keeping the stored discount", "update tblev set zhekou = %1",
       [&kept](double) {
         return UpdateLevel(QStringLiteral("01"), TestLevel(QStringLiteral("01"), QStringLiteral("金卡")), {kept})
                    .outcome == LevelUpdateOutcome::DiscountOutOfRange;
       }},
      {"IssueMemberCard", nullptr,
       [](double d) {
         MemberIssue m;
         m.xm = QStringLiteral("李四");
         m.kh = QStringLiteral("8001");
         m.hyjb = QStringLiteral("金卡");
         m.zk = d;
         return IssueMemberCard(m) == IssueResult::DiscountOutOfRange;
       }},
      {"UpdateMember", nullptr,
       [&zhang](double d) {
         MemberEdit e{.xm = QStringLiteral("甲"), .zk = d};
         return UpdateMember(zhang, e).outcome == MemberEditOutcome::DiscountOutOfRange;
       }},
      {"UpdateMember keeping the stored discount", "update tbhuiyuan set zk = %1",
       [&zhang](double) {
         MemberEdit e{.xm = QStringLiteral("甲")};
         return UpdateMember(zhang, e).outcome == MemberEditOutcome::DiscountOutOfRange;
       }},
  };
  for (const auto& p : postings) {
    for (const double d : {-1.0, 100.01, 959.0}) {
      SCOPED_TRACE(std::string(p.what) + " " + std::to_string(d));
      if (p.stored) DbConnection().execute(QString::fromLatin1(p.stored).arg(d));
      const QString before = DatabaseSnapshot();
      EXPECT_TRUE(p.refused(d));
      EXPECT_EQ(DatabaseSnapshot(), before);
    }
  }
}

}  // namespace
