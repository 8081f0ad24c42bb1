// A figure the operator has only begun ("." or "+", and "-" or "-." where a
// sign is taken) at each save of the card account windows: the save names
// the box, writes nothing and the window stays open (it read as 0: 充值
// booked a recharge of 0, 退卡 a refund of 0).
#include <QPointer>
#include <functional>

#include "accounts/frm_fpje.h"
#include "accounts/frm_zkfpje.h"
#include "accounts_fixture.h"
#include "db_snapshot.h"

using namespace accountstest;

namespace {

// Runs the work on the window while it is shown.
using Work = std::function<void(plat::Form*)>;

// Adds the members the cases look up to the accounts fixture: 6001 with points, 6002 owing credit,
// and S1 as a sub-card of 6001.
class HalfTypedTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // The points deduction cases take 300 of these 500 in PointsReady.
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500 where kh = '6001'"));
    // 6002 owes credit from its issue and its sales.
    QVariantMap owing = Member6001();
    // Starting from 6001's row keeps every other field of 6002 the same, so the card number and
    // the two owed amounts are the only differences.
    owing["kh"] = "6002";
    owing["qk"] = 200.0;
    owing["xfqk"] = 80.0;
    PutMemberRow(owing);
    // S1, a sub-card of 6001.
    PutMemberRow({{"kh", "S1"}, {"xm", "子卡人"}, {"hyjb", "银卡"}, {"blrq", "2026-12-12 09:00:00"}, {"zkkh", "6001"},
                  {"zkhyid", Member(QStringLiteral("6001")).value(QStringLiteral("hyid"))}});
    // Sign-in comes after every row is written, so the windows opened later see all three members.
    SignInAs();
  }
};

// Looks up a member the way an operator does, by typing into the window's Tex_kh box and pressing
// Enter. Any window that names its card box Tex_kh works.
void LookUp(plat::Form* w, const QString& kh) {
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")), kh);
  PressEnter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")));
}

void Card6001(plat::Form* w) { LookUp(w, QStringLiteral("6001")); }
void Card6002(plat::Form* w) { LookUp(w, QStringLiteral("6002")); }

// The password can only be entered after the card has been found, so the lookup runs first.
void Card6001WithPassword(plat::Form* w) {
  Card6001(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")), QStringLiteral("abc"));
  PressEnter(Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")));
}

// The new card number 6101 is typed without pressing Enter, so the form is ready but not yet
// saved.
void ReplacementReady(plat::Form* w) {
  Card6001WithPassword(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_xkh")), QStringLiteral("6101"));
}

void PointsReady(plat::Form* w) {
  Card6001(w);
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kjjf")), QStringLiteral("300"));
  Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_fxbl")), QStringLiteral("0.5"));
}

// If the window fails to open, the ASSERT returns from this helper only and the work never runs.
// The test's worked flag then stays false and reports it.
void OpenByName(const QString& name, const Work& work) {
  ASSERT_TRUE(OpenWindowByName(name));
  work(plat::forms::find(name));
}

// 分配金额 opens modal from the sub-card list, on S1.
void OpenAllocation(const QString&, const Work& work) {
  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_zkfpje")));
  auto* list = plat::Find<frm_zkfpje>();
  ASSERT_NE(list, nullptr);
  // Scans from row 1 and stops at the first row whose column 1 reads S1. If no row matches, row
  // ends up equal to Rows() and the next assert fails.
  int row = 1;
  while (row < list->VSFlexGrid1->Rows() && list->VSFlexGrid1->TextMatrix(row, 1) != QStringLiteral("S1")) ++row;
  ASSERT_LT(row, list->VSFlexGrid1->Rows());
  list->VSFlexGrid1->ClickCell(row, 1);
  // frm_fpje opens modal, so the work has to be queued as its handler before the click. It then
  // runs while that window is shown.
  plat::CurrentTestScript()->modalHandlers.push_back({QStringLiteral("frm_fpje"), work});
  Click(list->Com_fpje);
  Pump();
  // The list is unloaded only after the modal has closed, so the next case reopens it fresh.
  list->Unload();
}

struct Case {
  const char* window;
  std::function<void(plat::Form*)> ready;
  const char* box;
  const char* post;
  const char* text;     // typed over the box's figure
  const char* refusal;  // what the save says
  // Most windows open directly by name. Only the allocation case needs the sub-card list, which is
  // why its ready step is nullptr: S1 is chosen during the opening.
  std::function<void(const QString&, const Work&)> open = OpenByName;
};

TEST_F(HalfTypedTest, EverySaveNamesAHalfTypedFigureAndWritesNothing) {
  const Case cases[] = {
      {"frm_chongzhi", Card6001, "Tex_jfje", "Com_cz", ".", "缴费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_jfje", "Com_cz", "-", "缴费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_jfje", "Com_cz", "-.", "缴费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_jfje", "Com_cz", "+", "缴费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_jlje", "Com_cz", ".", "奖励金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_jlje", "Com_cz", "-", "奖励金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_qfje", "Com_cz", "-", "欠费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_zsjf", "Com_cz", "+", "赠送积分输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_qfje", "Com_cz", "+.", "欠费金额输入不完整"},
      {"frm_chongzhi", Card6001, "Tex_tc1", "Com_cz", ".", "提成输入不完整"},
      {"frm_tk", Card6001WithPassword, "Tex_thje", "Com_tk", ".", "退还金额输入不完整"},
      {"frm_tk", Card6001WithPassword, "Tex_thje", "Com_tk", "+", "退还金额输入不完整"},
      // Blanks are no refund either: the box is as good as empty.
      {"frm_tk", Card6001WithPassword, "Tex_thje", "Com_tk", "  ", "退还金额不能为空"},
      {"frm_bk", ReplacementReady, "Tex_bkf", "Com_bk", ".", "补卡费输入不完整"},
      {"frm_bkqfbj", Card6002, "Tex_bjje", "Com_qrbj", ".", "补交金额输入不完整"},
      {"frm_xfqfbj", Card6002, "Tex_bjje", "Com_qrbj", "+", "补交金额输入不完整"},
      {"frm_fpje", nullptr, "Text3", "Command1", ".", "分配金额输入不完整", OpenAllocation},
      {"frm_jfkj", PointsReady, "Tex_kjjf", "Com_kj", ".", "扣减积分输入不完整"},
      {"frm_jfkj", PointsReady, "Tex_fxbl", "Com_kj", "+", "返现比例输入不完整"},
      {"frm_jfkj", PointsReady, "Tex_fxje", "Com_kj", ".", "返现金额输入不完整"},
  };
  for (const Case& c : cases) {
    const QString window = QString::fromLatin1(c.window);
    const QString text = QString::fromLatin1(c.text);
    SCOPED_TRACE(std::string(c.window) + " " + c.box + " \"" + c.text + "\"");
    // Remains false if opening failed before the work ran, so a skipped case still fails.
    bool worked = false;
    c.open(window, [&](plat::Form* w) {
      ASSERT_NE(w, nullptr);
      if (c.ready) c.ready(w);
      auto* box = Ctl<plat::TextBox>(w, QString::fromLatin1(c.box));
      ASSERT_NE(box, nullptr);
      TypeOver(box, text);
      // Confirms the box really holds the unfinished text before saving, e.g. "-." rather than a
      // value it rewrote.
      ASSERT_EQ(box->Text(), text);
      // The database snapshot and the print-job count are taken after typing and just before the
      // click. Any later difference can only come from the save.
      const QString before = DatabaseSnapshot();
      const int jobs = recorder->endedJobs();
      script.boxes.clear();
      // A QPointer turns null if the save deletes the window, so the later check catches a closed
      // window instead of reading a dangling pointer.
      QPointer<plat::Form> open = w;
      Click(Ctl<QWidget>(w, QString::fromLatin1(c.post)));
      Pump();
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(DatabaseSnapshot(), before);
      EXPECT_EQ(recorder->endedJobs(), jobs);
      ASSERT_FALSE(open.isNull());
      EXPECT_TRUE(open->IsLoaded() && open->isVisible());
      EXPECT_EQ(box->Text(), text);
      // Unloading each window means the next case starts from a freshly opened one.
      open->Unload();
      worked = true;
    });
    EXPECT_TRUE(worked);
    // Lets the events from the unload run before the next case opens the window again.
    Pump();
  }
}

}  // namespace
