// A receipt prints at most 10 copies: a stored count above that, which an
// older file or a foreign tool may hold, prints nothing after the posting
// and says why, while the posting stays done and is reported done. One case
// per copies column, each through a real posting window.
#include "../timed/timed_fixture.h"
#include "accounts/frm_chongzhi.h"
#include "accounts/frm_jfkj.h"
#include "accounts/frm_tk.h"
#include "frame/frm_main.h"
#include "members/frm_tjhy.h"
#include "sales/frm_js.h"
#include "sales/frm_qtxxts.h"

using namespace testenv;
using namespace timedtest;

namespace {

struct PostingCase {
  const char* flag;    // the switch column of tbcssz
  const char* copies;  // its copies column
  const char* done;    // the posting's own message
  const char* table;   // where the posting leaves its row
  std::function<void()> post;
};

class CopiesLimitTest : public TimedTest {
protected:
  void SetUp() override {
    TimedTest::SetUp();
    for (const char* file : {"tjhy.ini", "czdy.ini", "jfkj.ini", "tkdy.ini"})
      salestest::CopyDefaultLayout(QLatin1String(file));
  }

  // Opens a window by name as its menu does and looks member A001 up in
  // its card box.
  template <class W>
  static W* WindowWithA001(const char* name) {
    EXPECT_TRUE(OpenWindowByName(QLatin1String(name)));
    W* w = plat::Find<W>();
    Type(w->Tex_kh, QStringLiteral("A001"));
    PressEnter(w->Tex_kh);
    return w;
  }

  std::vector<PostingCase> Postings() {
    return {
        {"jsdy", "jsdysl", nullptr, "tbskxf",
         [this] {
           auto* t = plat::Get<frm_qiantai>();
           t->Show();
           GoodsEnter(t, QStringLiteral("201"));
           script.modalHandlers.push_back(
               {QStringLiteral("frm_js"), [](plat::Form* f) { Click(static_cast<frm_js*>(f)->Com_qd); }});
           script.modalHandlers.push_back(
               {QStringLiteral("frm_qtxxts"), [](plat::Form* f) { Click(static_cast<frm_qtxxts*>(f)->Com_qd); }});
           Click(t->Com_js);
         }},
        {"tjhydy", "tjhydysl", "添加成功", "tbbkjl",
         [] {
           auto* w = plat::Get<frm_tjhy>();
           w->Show();
           w->Comb_hyjb->Pick(w->Comb_hyjb->findText(QStringLiteral("金卡")));
           w->Tex_xm->setText(QStringLiteral("新会员"));
           Type(w->Tex_kh, QStringLiteral("N001"));
           Type(w->Tex_zk, QStringLiteral("100"));  // the level stores no discount
           Click(w->Com_bc);
         }},
        {"czdy", "czdysl", "充值成功", "tbczmx",
         [] {
           auto* w = WindowWithA001<frm_chongzhi>("frm_chongzhi");
           Type(w->Tex_jfje, QStringLiteral("10"));
           Click(w->Com_cz);
         }},
        {"ckskdy", "ckskdysl", "扣减成功", "tbjfmx",
         [] {
           auto* w = WindowWithA001<frm_jfkj>("frm_jfkj");
           Type(w->Tex_kjjf, QStringLiteral("1"));
           Click(w->Com_kj);
         }},
        {"tkdy", "tkdysl", "退卡成功", "tbtkmx",
         [] {
           auto* w = WindowWithA001<frm_tk>("frm_tk");
           Type(w->Tex_mm, QStringLiteral("123"));
           PressEnter(w->Tex_mm);
           Type(w->Tex_thje, QStringLiteral("0"));
           Click(w->Com_tk);
         }},
        {"jsxfdy", "jsxfdysl", "结算成功", "tbskxf",
         [this] {
           PutClock({QStringLiteral("张先生"), 60});
           frm_jsxf* w = ReopenClocks();
           SettleRow(w, 1, [](frm_jsjs* js) { Click(js->Com_qd); });
         }},
    };
  }

  // Each posting with its copies column holding `stored`: the posting is
  // done, its own message shown, then the refusal to print naming `named`;
  // nothing printed.
  void ExpectEachPostingPrintsNothing(const QString& sqlValue, const QString& named) {
    for (const PostingCase& c : Postings()) {
      SCOPED_TRACE(c.copies);
      conn().execute(QStringLiteral("update tbcssz set dyfs = '直接打印', %1 = 1, %2 = %3")
                         .arg(QLatin1String(c.flag), QLatin1String(c.copies), sqlValue));
      const int rows = Count(QLatin1String(c.table));
      const int jobs = recorder->endedJobs();
      script.clear();
      c.post();
      Pump();
      EXPECT_EQ(Count(QLatin1String(c.table)), rows + 1);
      QStringList expected;
      if (c.done) expected << QString::fromUtf8(c.done);
      expected << QStringLiteral("系统参数中的打印份数（%1）大于10，没有打印").arg(named);
      EXPECT_EQ(boxTexts(), expected);
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
      EXPECT_EQ(recorder->endedJobs(), jobs);
    }
  }
};

TEST_F(CopiesLimitTest, ACountAboveTenPrintsNothingAfterThePostingAndSaysWhy) {
  ExpectEachPostingPrintsNothing(QStringLiteral("11"), QStringLiteral("11"));
}

// 1e13 copies ran the printing for ever once the posting had committed.
TEST_F(CopiesLimitTest, AnOlderFilesCountOf1e13PrintsNothing) {
  ExpectEachPostingPrintsNothing(QStringLiteral("1e13"), QStringLiteral("10000000000000"));
}

TEST_F(CopiesLimitTest, AnInfiniteCountPrintsNothing) {
  ExpectEachPostingPrintsNothing(QStringLiteral("9e999"), QStringLiteral("inf"));
}

// Ten copies are the most, and print.
TEST_F(CopiesLimitTest, TenCopiesPrint) {
  conn().execute(QStringLiteral("update tbcssz set dyfs = '直接打印', czdy = 1, czdysl = 10"));
  auto* w = WindowWithA001<frm_chongzhi>("frm_chongzhi");
  Type(w->Tex_jfje, QStringLiteral("10"));
  script.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("充值成功")});
  EXPECT_EQ(recorder->endedJobs(), 10);
}

}  // namespace
