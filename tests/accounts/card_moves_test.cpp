// Card replacement and card return through their windows: the renaming of
// the card number across the member row and its journals, the lookups and
// refusals, the re-verification after an edit, the retired-number refusal,
// a failure mid-rename, the refund no larger than the card holds (and none
// while it holds a figure that is no sound number), the card-return receipt
// and the menu items.
#include <QFile>

#include "accounts/card_moves.h"
#include "accounts/frm_bk.h"
#include "accounts/frm_tk.h"
#include "frame/frm_main.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "members/member_records.h"
#include "db_snapshot.h"
#include "members/members_fixture.h"
#include "receipts/receipt_support.h"

using namespace testenv;
using namespace memberstest;

namespace {

// Signed in by SetUp, and expected as czy in the tbbkmx and tbtkmx rows the moves write.
const QString kOperator = QStringLiteral("系统管理员");

// The journals whose kh the two windows rename.
const char* const kJournals[] = {"tbbkjl", "tbczmx", "tbjfmx", "tbhyxf", "tbxmxsmx", "tbgjmx", "tbbjmx"};

// Inserts n rows with only kh and xm set. The table name is spliced into the statement and kh is
// bound as a parameter.
void PutJournalRows(const char* table, const QString& kh, int n) {
  for (int i = 0; i < n; ++i)
    DbConnection().execute(QStringLiteral("insert into %1 (kh, xm) values (?, '会员丙')").arg(QLatin1String(table)),
                           {kh});
}

// Counts the rows of the table whose column equals the value, through the Count helper's where
// clause.
int Rows(const char* table, const char* column, const QString& value) {
  return Count(QStringLiteral("%1 where %2 = ?").arg(QLatin1String(table), QLatin1String(column)), {value});
}

// Each test starts signed in, with card-return receipts printed directly in one copy from the
// distributed tkdy.ini layout. Member 7002 starts with a balance of 150, a deposit of 30, a
// discount of 95 and 4 count uses.
class CardMovesTest : public receipt_test::RecordingTest {
protected:
  void SetUp() override {
    RecordingTest::SetUp();
    AddOperator(kOperator, QString());
    ASSERT_NE(SignIn(kOperator, QString()), nullptr);
    DbConnection().execute(QStringLiteral("update tbcssz set tkdy = 1, tkdysl = 1, dyfs = '直接打印'"));
    // ASSERT stops the test when the layout cannot be copied, because every receipt check reads
    // captions laid out by it.
    ASSERT_TRUE(QFile::copy(receipt_test::DistReportFolder() + QStringLiteral("/tkdy.ini"),
                            receipts::LayoutPath(QStringLiteral("tkdy.ini"))));
    PutMemberRow({{"kh", "7002"}, {"xm", "会员丙"}, {"mm", "8888"}, {"hyjb", "金卡"}, {"ye", 150.0}, {"yj", 30.0},
                  {"zk", 95.0}, {"sycs", 4.0}, {"sj", "13700000002"}, {"blrq", "2026-01-05 09:00:00"}});
  }

  // The worked example's history of card 7002 and rows no move may touch.
  void SeedHistory() {
    // Each journal gets its own count, so a rename that misses or doubles rows in any table shows
    // in the counts checked after the move.
    const int counts[] = {1, 2, 2, 1, 3, 1, 1};  // in kJournals order
    for (int i = 0; i < 7; ++i) PutJournalRows(kJournals[i], QStringLiteral("7002"), counts[i]);
    // Member 7003, with one row in each journal, is the control that no move on 7002 may touch.
    PutMemberRow({{"kh", "7003"}, {"xm", "其他"}, {"mm", "1"}, {"hyjb", "金卡"}});
    for (const char* t : kJournals) PutJournalRows(t, QStringLiteral("7003"), 1);
    // A walk-in bill line, a sub-card and a referred member of 7002, its
    // allocations, an earlier return under the plain number and the
    // replacement that once gave 7002 its number.
    DbConnection().execute(QStringLiteral("insert into tbxmxsmx (kh, xm) values ('', '散客')"));
    // 7005 points at 7002 through zkkh and jsrkh; ExpectUntouched requires both columns to keep
    // 7002 after the moves.
    PutMemberRow({{"kh", "7005"}, {"xm", "子卡"}, {"hyjb", "金卡"}, {"zkkh", "7002"}, {"jsrkh", "7002"}});
    DbConnection().execute(QStringLiteral("insert into tbfpjl (zkkh, zkh, fpje) values ('7002', '7005', 10)"));
    // An earlier return's row under the plain number, and a replacement row whose xkh is 7002. The
    // moves must keep both as they are.
    DbConnection().execute(QStringLiteral("insert into tbtkmx (kh, xm) values ('7002', '旧')"));
    DbConnection().execute(QStringLiteral("insert into tbbkmx (xkh, kh) values ('7002', '6002')"));
  }

  // The untouched rows of SeedHistory, whatever 7002 became.
  void ExpectUntouched() {
    // Checked after the replacement and again after the return, so neither move may reach past the
    // card it acts on.
    for (const char* t : kJournals) EXPECT_EQ(Rows(t, "kh", QStringLiteral("7003")), 1) << t;
    EXPECT_EQ(Rows("tbxmxsmx", "kh", QString()), 1);
    const db::Row sub = Member(QStringLiteral("7005"));
    EXPECT_EQ(sub.text(QStringLiteral("zkkh")), QStringLiteral("7002"));
    EXPECT_EQ(sub.text(QStringLiteral("jsrkh")), QStringLiteral("7002"));
    EXPECT_EQ(Rows("tbfpjl", "zkkh", QStringLiteral("7002")), 1);
    EXPECT_EQ(Rows("tbtkmx", "kh", QStringLiteral("7002")), 1);
    EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh = '7002' and kh = '6002'")), 1);
  }

  // Opens the window by its name and casts it to its class; the EXPECT reports a window that
  // failed to open.
  frm_bk* OpenBk() {
    auto* w = static_cast<frm_bk*>(Open(QStringLiteral("frm_bk")));
    EXPECT_NE(w, nullptr);
    return w;
  }
  frm_tk* OpenTk() {
    auto* w = static_cast<frm_tk*>(Open(QStringLiteral("frm_tk")));
    EXPECT_NE(w, nullptr);
    return w;
  }
  // "card" Enter, "password" Enter.
  void LookUp(plat::TextBox* kh, plat::TextBox* mm, const QString& card, const QString& password) {
    Type(kh, card);
    PressEnter(kh);
    Type(mm, password);
    PressEnter(mm);
  }

  // The snapshot of every table a move writes, to prove that nothing changed.
  QString Tables() {
    QStringList out;
    for (const char* t : {"tbhuiyuan", "tbbkjl", "tbczmx", "tbjfmx", "tbhyxf", "tbxmxsmx", "tbgjmx", "tbbjmx",
                          "tbbkmx", "tbtkmx", "tbfpjl"})
      for (const db::Row& r : DbConnection().query(QStringLiteral("select * from %1 order by rowid").arg(t))) {
        QStringList cells;
        for (const QString& n : r.names()) cells << r.text(n);
        out << QLatin1String(t) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
      }
    return out.join(QLatin1Char('\n'));
  }

  // The text printed right after a caption: its value.
  QString ValueAfter(const QString& caption) {
    const auto texts = printed();
    for (int i = 0; i + 1 < texts.size(); ++i)
      if (texts[i].text == caption) return texts[i + 1].text;
    ADD_FAILURE() << "no caption " << caption.toStdString();
    return QStringLiteral("<none>");
  }
};

TEST_F(CardMovesTest, ReplacementThenReturnCarryTheMemberAndItsHistory) {
  SeedHistory();

  frm_bk* bk = OpenBk();
  // Tex_rq shows the opening time, which the journals record even after the clock moves on to
  // 10:02.
  EXPECT_EQ(bk->Tex_rq->Text(), QStringLiteral("2026-12-12 10:00:00"));
  EXPECT_TRUE(bk->Opt_xj->Value());
  EXPECT_EQ(bk->Tex_mm->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(bk->Tex_sycs->isHidden());
  LookUp(bk->Tex_kh, bk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8888"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(bk->Tex_xm->Text(), QStringLiteral("会员丙"));
  EXPECT_EQ(bk->Tex_hyjb->Text(), QStringLiteral("金卡"));
  EXPECT_EQ(bk->Tex_ye->Text(), QStringLiteral("150"));
  EXPECT_EQ(bk->Tex_sycs->Text(), QStringLiteral("4"));
  // Blanks around the new number are dropped: the member and its journals end up under 7102.
  Type(bk->Tex_xkh, QStringLiteral(" 7102 "));
  Type(bk->Tex_bkf, QStringLiteral("10"));
  // The bank-card option is recorded as fkfs 银行卡 in the tbbkmx row.
  Click(bk->Opt_yhk);
  SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 2, 0)); });  // stamps are the opening time
  Click(bk->Com_bk);
  // Pump lets queued events run before the boxes and the window are checked.
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("补卡成功")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
  EXPECT_EQ(plat::Find<frm_bk>(), nullptr);

  // No member keeps the old number, and every journal row of 7002 moved to 7102 with the seeded
  // counts.
  EXPECT_EQ(Member(QStringLiteral("7002")).size(), 0);
  EXPECT_EQ(Member(QStringLiteral("7102")).text(QStringLiteral("xm")), QStringLiteral("会员丙"));
  const int counts[] = {1, 2, 2, 1, 3, 1, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Rows(kJournals[i], "kh", QStringLiteral("7102")), counts[i]) << kJournals[i];
    EXPECT_EQ(Rows(kJournals[i], "kh", QStringLiteral("7002")), 0) << kJournals[i];
  }
  ExpectUntouched();
  const db::Rows moved = DbConnection().query(QStringLiteral("select * from tbbkmx where xkh = '7102'"));
  ASSERT_EQ(moved.size(), 1u);
  // xkh holds the new number and kh the old one; blrq is the opening time 10:00, not the 10:02 of
  // the click.
  const QStringList journal{"7102", "会员丙", "金卡", "7002", "2026-12-12 10:00:00", "10", "银行卡", kOperator};
  QStringList got;
  for (const char* col : {"xkh", "xm", "hyjb", "kh", "blrq", "bkf", "fkfs", "czy"}) got << moved[0].text(col);
  EXPECT_EQ(got, journal);

  // The return, opened at 10:05.
  script.boxes.clear();
  receipt_test::Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("dwmc"), QStringLiteral("东方加油站"));
  receipt_test::Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("dz"), QStringLiteral("人民路1号"));
  receipt_test::Put(QStringLiteral("dwxx.ini"), QStringLiteral("dwxx"), QStringLiteral("退卡1"), QStringLiteral("欢迎再来"));
  // The clock is set before the window opens, so the return is stamped 10:05:00.
  SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 5, 0)); });
  frm_tk* tk = OpenTk();
  EXPECT_EQ(tk->Tex_mm->echoMode(), QLineEdit::Password);
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7102"), QStringLiteral("8888"));
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
  EXPECT_EQ(tk->Tex_sj->Text(), QStringLiteral("13700000002"));
  // 180 is the balance of 150 plus the deposit of 30, the most this card may hand back.
  Type(tk->Tex_thje, QStringLiteral("180"));
  Click(tk->Com_tk);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("退卡成功")});
  EXPECT_EQ(plat::Find<frm_tk>(), nullptr);

  // The return renames the member and its history to TC plus the number, keeping balance and
  // deposit in the row.
  const db::Row retired = Member(QStringLiteral("TC7102"));
  EXPECT_EQ(retired.text(QStringLiteral("ye")), QStringLiteral("150"));
  EXPECT_EQ(retired.text(QStringLiteral("yj")), QStringLiteral("30"));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Rows(kJournals[i], "kh", QStringLiteral("TC7102")), counts[i]) << kJournals[i];
  // The replacement's own row is renamed through xkh too, while its kh keeps the number the card
  // had before.
  EXPECT_EQ(Count(QStringLiteral("tbbkmx where xkh = 'TC7102' and kh = '7002'")), 1);
  ExpectUntouched();
  const db::Rows returned = DbConnection().query(QStringLiteral("select * from tbtkmx where kh = 'TC7102'"));
  ASSERT_EQ(returned.size(), 1u);
  got.clear();
  for (const char* col : {"kh", "xm", "sj", "hyjb", "blrq", "thje", "czy"}) got << returned[0].text(col);
  EXPECT_EQ(got, (QStringList{"TC7102", "会员丙", "13700000002", "金卡", "2026-12-12 10:05:00", "180", kOperator}));

  // tkdysl is 1, so one print job ends.
  ASSERT_EQ(recorder->endedJobs(), 1);
  // The discount 95 and the count uses 4 come from the member row as stored, not from anything
  // typed.
  const std::pair<const char*, const char*> receipt[] = {
      {"卡号:", "7102"}, {"会员级别:", "金卡"}, {"姓名:", "会员丙"},   {"余额:", "150"},
      {"折扣:", "95"},   {"押金:", "30"},       {"剩余次数:", "4"},    {"时间:", "2026-12-12 10:05:00"},
      {"退还金额:", "180"}};
  for (const auto& [caption, value] : receipt)
    EXPECT_EQ(ValueAfter(QString::fromUtf8(caption)), QString::fromUtf8(value)) << caption;
  EXPECT_EQ(ValueAfter(QStringLiteral("地址:")), QStringLiteral("人民路1号"));
  EXPECT_TRUE(wasPrinted(QStringLiteral("东方加油站")));
  EXPECT_TRUE(wasPrinted(QStringLiteral("欢迎再来")));
  EXPECT_FALSE(wasPrinted(kOperator));
  EXPECT_EQ(plat::ThePrinter().PrintQuality(), plat::kPrintQualityHigh);

  // 7102 is free again.
  script.boxes.clear();
  tk = OpenTk();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7102"), QStringLiteral("8888"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无此会员")});
}

TEST_F(CardMovesTest, AFailureMidRenameLeavesEveryTableAsItWas) {
  SeedHistory();
  // The trigger aborts any update of tbczmx, so both moves fail while renaming. The unchanged
  // snapshot then shows that no part of either rename stayed.
  DbConnection().execute(QStringLiteral(
      "create trigger fail_czmx before update on tbczmx begin select raise(abort, 'disk full'); end"));
  const QString before = Tables();

  frm_bk* bk = OpenBk();
  LookUp(bk->Tex_kh, bk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8888"));
  Type(bk->Tex_xkh, QStringLiteral("7102"));
  Click(bk->Com_bk);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存失败：disk full")});
  EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  EXPECT_NE(plat::Find<frm_bk>(), nullptr);
  EXPECT_EQ(Tables(), before);

  script.boxes.clear();
  frm_tk* tk = OpenTk();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8888"));
  Type(tk->Tex_thje, QStringLiteral("5"));
  Click(tk->Com_tk);
  // The return renames tbczmx rows as well, so it fails the same way and prints no receipt.
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存失败：disk full")});
  EXPECT_NE(plat::Find<frm_tk>(), nullptr);
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

// Checks the order in which 补卡 refuses, and that only a verified lookup that has not been edited
// since lets it go on.
TEST_F(CardMovesTest, ReplacementRefusesInOrderAndActsOnlyOnTheVerifiedCard) {
  PutMemberRow({{"kh", "7003"}, {"xm", "其他"}, {"mm", "1"}, {"hyjb", "金卡"}});
  PutMemberRow({{"kh", "7004"}, {"xm", "无密码"}, {"hyjb", "金卡"}});
  const QString before = Tables();
  frm_bk* bk = OpenBk();
  auto refusal = [&](const QString& expected) {
    script.boxes.clear();
    Click(bk->Com_bk);
    EXPECT_EQ(boxTexts(), QStringList{expected});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  };
  auto lookup = [&](const QString& card, const QString& password, const QString& expected) {
    script.boxes.clear();
    LookUp(bk->Tex_kh, bk->Tex_mm, card, password);
    EXPECT_EQ(boxTexts(), expected.isEmpty() ? QStringList{} : QStringList{expected}) << card.toStdString();
  };

  refusal(QStringLiteral("卡号不能为空"));
  Type(bk->Tex_kh, QStringLiteral("7002"));
  // A card that is typed but not verified leaves the name box empty, which is the next refusal.
  refusal(QStringLiteral("姓名不能为空"));
  lookup(QStringLiteral("7009"), QStringLiteral("8888"), QStringLiteral("无此会员"));
  // The card is matched as typed, so a leading blank finds no member.
  lookup(QStringLiteral(" 7002"), QStringLiteral("8888"), QStringLiteral("无此会员"));  // as typed
  lookup(QStringLiteral("7002"), QStringLiteral("888"), QStringLiteral("密码不正确"));
  // A member stored without a password fails even an empty password.
  lookup(QStringLiteral("7004"), QString(), QStringLiteral("密码不正确"));  // no password never matches
  EXPECT_EQ(bk->Tex_xm->Text(), QString());

  // Each edit of card or password withdraws the lookup.
  lookup(QStringLiteral("7002"), QStringLiteral("8888"), QString());
  EXPECT_EQ(bk->Tex_xm->Text(), QStringLiteral("会员丙"));
  // A verified lookup moves the focus to the new-number box.
  EXPECT_TRUE(bk->Tex_xkh->hasFocus());
  // Typing another card withdraws the lookup at once and empties the boxes it filled.
  Type(bk->Tex_kh, QStringLiteral("7003"));
  EXPECT_EQ(bk->Tex_xm->Text(), QString());
  EXPECT_EQ(bk->Tex_hyjb->Text(), QString());
  EXPECT_EQ(bk->Tex_ye->Text(), QString());
  Type(bk->Tex_xkh, QStringLiteral("8000"));
  // Typing a new number does not bring the withdrawn lookup back.
  refusal(QStringLiteral("姓名不能为空"));
  lookup(QStringLiteral("7002"), QStringLiteral("8888"), QString());
  // Editing only the password withdraws the lookup as well.
  Type(bk->Tex_mm, QStringLiteral("1"));
  EXPECT_EQ(bk->Tex_xm->Text(), QString());
  refusal(QStringLiteral("姓名不能为空"));

  // A repeated lookup that is refused (the password changed meanwhile)
  // withdraws the card looked up before.
  lookup(QStringLiteral("7002"), QStringLiteral("8888"), QString());
  // The password changes in the table between two lookups of the same card, so the second lookup
  // is refused and empties the name again.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set mm = '9999' where kh = '7002'"));
  script.boxes.clear();
  PressEnter(bk->Tex_mm);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("密码不正确")});
  EXPECT_EQ(bk->Tex_xm->Text(), QString());
  refusal(QStringLiteral("姓名不能为空"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set mm = '8888' where kh = '7002'"));

  lookup(QStringLiteral("7002"), QStringLiteral("8888"), QString());
  // The taken numbers are another member's number, the card's own number, and another member's
  // number with blanks that trims to it.
  for (const char* taken : {"7003", "7002", " 7003 "}) {
    Type(bk->Tex_xkh, QString::fromUtf8(taken));
    refusal(QStringLiteral("新卡号已经被使用"));
  }
  // Blanks alone trim to empty and are refused as no number.
  Type(bk->Tex_xkh, QStringLiteral("  "));
  refusal(QStringLiteral("新卡号不能为空"));
  Type(bk->Tex_xkh, QStringLiteral("8000"));
  // A negative fee is refused as it is pasted, the box keeping what it held.
  script.boxes.clear();
  // Paste checks the whole new text at once; the box keeps what it held, which here is nothing.
  Paste(bk->Tex_bkf, QStringLiteral("-5"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_EQ(bk->Tex_bkf->Text(), QString());
  // None of the refusals above wrote anything to the eleven tables.
  EXPECT_EQ(Tables(), before);
  EXPECT_NE(plat::Find<frm_bk>(), nullptr);
}

// The fee as typed, an empty box as 0, to the cent (a fee with letters is
// refused as it is typed: absurd_amounts_test).
TEST_F(CardMovesTest, FeeRecordsTheNumberTypedAndALostCardStaysLost) {
  // The loss mark set here is expected on every card the chain of replacements creates.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set biaozhi = '1' where kh = '7002'"));
  // A number known only to the journals is free.
  DbConnection().execute(QStringLiteral("insert into tbbkmx (xkh, kh) values ('6001', '6000')"));
  struct Case {
    const char* fee;
    const char* recorded;
  };
  // Each fee as typed and as recorded: empty becomes 0, surrounding blanks are dropped, and 12.345
  // is kept as 12.35.
  const Case cases[] = {{"12.5", "12.5"}, {"", "0"}, {" 8 ", "8"}, {"12.345", "12.35"}};
  QString card = QStringLiteral("7002");
  QString next = QStringLiteral("6000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fee);
    frm_bk* bk = OpenBk();
    LookUp(bk->Tex_kh, bk->Tex_mm, card, QStringLiteral("8888"));
    // The new numbers run 6001, 60011, 600111, 6001111, each replacement made from the card the
    // previous one created.
    next = next == QStringLiteral("6000") ? QStringLiteral("6001") : next + QStringLiteral("1");
    Type(bk->Tex_xkh, next);
    Enter(bk->Tex_bkf, QString::fromUtf8(c.fee));
    script.boxes.clear();
    Click(bk->Com_bk);
    Pump();
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("补卡成功")});
    // The row is found by both numbers, so it is the replacement just made and not an earlier one.
    EXPECT_EQ(DbConnection()
                  .queryOne(QStringLiteral("select bkf, fkfs from tbbkmx where xkh = ? and kh = ?"), {next, card})
                  .text(QStringLiteral("bkf")),
              QString::fromUtf8(c.recorded));
    EXPECT_TRUE(IsReportedLost(Member(next)));
    card = next;
  }
}

// Checks the order of 退卡's refusals, and that an edit withdraws the lookup.
TEST_F(CardMovesTest, ReturnRefusesInOrderAndActsOnlyOnTheVerifiedCard) {
  PutMemberRow({{"kh", "7003"}, {"xm", "其他"}, {"mm", "1"}, {"hyjb", "金卡"}});
  const QString before = Tables();
  frm_tk* tk = OpenTk();
  EXPECT_EQ(tk->Tex_rq->Text(), QStringLiteral("2026-12-12 10:00:00"));
  auto refusal = [&](const QString& expected) {
    script.boxes.clear();
    Click(tk->Com_tk);
    EXPECT_EQ(boxTexts(), QStringList{expected});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
  };

  refusal(QStringLiteral("卡号不能为空"));
  Type(tk->Tex_kh, QStringLiteral("7002"));
  // With a card typed but not looked up, the level box is empty; the refusal also moves the focus
  // to the password box.
  refusal(QStringLiteral("会员级别不能为空"));
  EXPECT_TRUE(tk->Tex_mm->hasFocus());
  script.boxes.clear();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7009"), QString());
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8889"));
  // Both refusals show in order; 退卡 says 密码错误 where 补卡 says 密码不正确.
  EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("无此会员"), QStringLiteral("密码错误")}));

  script.boxes.clear();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8888"));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_TRUE(tk->Tex_mm->hasFocus());
  EXPECT_EQ(tk->Tex_zk->Text(), QStringLiteral("95"));
  refusal(QStringLiteral("退还金额不能为空"));
  // A pasted text with a letter or a minus sign is refused whole, leaving the refund box empty.
  for (const char* bad : {"12a", "-3"}) {
    script.boxes.clear();
    Paste(tk->Tex_thje, QString::fromUtf8(bad));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")}) << bad;
    EXPECT_EQ(tk->Tex_thje->Text(), QString());
  }
  Type(tk->Tex_thje, QStringLiteral("50"));
  // Editing the card after the lookup withdraws it.
  Type(tk->Tex_kh, QStringLiteral("7003"));
  EXPECT_EQ(tk->Tex_hyjb->Text(), QString());
  EXPECT_EQ(tk->Tex_yj->Text(), QString());
  refusal(QStringLiteral("会员级别不能为空"));
  EXPECT_EQ(Tables(), before);
}

// The card hands back no more than its balance and deposit, as stored when
// 退卡 is pressed: a larger refund, typed or pasted, is refused naming the
// most, and nothing is written; that most or less is the operator's choice.
TEST_F(CardMovesTest, ARefundAboveBalanceAndDepositIsRefused) {
  struct Case {
    const char* name;
    QVariant ye, yj;       // as stored at the lookup
    QVariant yeAtReturn;   // stored by another window after the lookup (invalid: unchanged)
    const char* thje;
    bool pasted;
    const char* refusal;   // empty: returned
  };
  const QVariant same;
  // The most is balance plus deposit, with a stored null counting as 0 and the sum floored at 0,
  // rounded to the cent. So 627.30 + 20 = 647.30; -50 + 20 = -30 gives 0.00; and the later update
  // to 100 gives 100 + 20 = 120.00.
  const Case cases[] = {
      {"700 of 627.30 and 20", 627.3, 20.0, same, "700", false, "退还金额不能大于余额加押金,最多可退647.30元"},
      {"a cent too much, pasted", 627.3, 20.0, same, "647.31", true, "退还金额不能大于余额加押金,最多可退647.30元"},
      {"a thousandth rounds to the most", 627.3, 20.0, same, "647.304", false, ""},
      {"all of it", 627.3, 20.0, same, "647.3", false, ""},
      {"less", 627.3, 20.0, same, "100", false, ""},
      {"the deposit alone", 0.0, 20.0, same, "20.01", false, "退还金额不能大于余额加押金,最多可退20.00元"},
      {"nothing stored", QVariant(), QVariant(), same, "0.01", false, "退还金额不能大于余额加押金,最多可退0.00元"},
      {"nothing stored, nothing refunded", QVariant(), QVariant(), same, "0", false, ""},
      {"a balance below 0", -50.0, 20.0, same, "1", false, "退还金额不能大于余额加押金,最多可退0.00元"},
      {"spent since the lookup", 627.3, 20.0, 100.0, "600", false, "退还金额不能大于余额加押金,最多可退120.00元"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own card, 801 to 8010, so a return in one case leaves the next case's
    // card untouched.
    const QString kh = QStringLiteral("80%1").arg(++n);
    PutMemberRow({{"kh", kh}, {"xm", "张三"}, {"mm", "1"}, {"hyjb", "金卡"}, {"ye", c.ye}, {"yj", c.yj}});
    frm_tk* tk = OpenTk();
    LookUp(tk->Tex_kh, tk->Tex_mm, kh, QStringLiteral("1"));
    if (c.pasted) Paste(tk->Tex_thje, QString::fromLatin1(c.thje));
    else Type(tk->Tex_thje, QString::fromLatin1(c.thje));
    // The balance changes after the refund is typed and before 退卡 is pressed, as if another window
    // had spent from the card.
    if (c.yeAtReturn.isValid())
      DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = ? where kh = ?"), {c.yeAtReturn, kh});
    // Taken right before the click, so the comparison covers only what 退卡 itself writes.
    const QString before = Tables();
    script.boxes.clear();
    recorder->clear();
    Click(tk->Com_tk);
    Pump();
    // A non-empty refusal text marks a case that must be refused.
    if (*c.refusal) {
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(Tables(), before);
      EXPECT_EQ(recorder->endedJobs(), 0);
      // A refused return keeps the window open with the focus on the refund, and the test closes
      // it before the next case.
      EXPECT_EQ(plat::Find<frm_tk>(), tk);
      EXPECT_TRUE(tk->Tex_thje->hasFocus());
      tk->Unload();
      Pump();
    } else {
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("退卡成功")});
      // A return that goes through renames the card to TC plus its number and journals the refund
      // under that name.
      EXPECT_EQ(Rows("tbtkmx", "kh", QStringLiteral("TC") + kh), 1);
      EXPECT_EQ(plat::Find<frm_tk>(), nullptr);
    }
  }

  // The posting refuses it without the window as well.
  PutMemberRow({{"kh", "8099"}, {"xm", "李四"}, {"mm", "1"}, {"hyjb", "金卡"}, {"ye", 627.3}, {"yj", 20.0}});
  const QString before = Tables();
  ReturnRefusal refusal;
  // ReturnCard is called with the member as LookedUp gives it, and it fills the refusal with the
  // most allowed, 647.3.
  EXPECT_EQ(ReturnCard(LookedUp(QStringLiteral("8099")), {.blrq = Now(), .thje = 700, .czy = kOperator}, &refusal),
            ReturnResult::RefundAboveHolding);
  EXPECT_EQ(refusal.most, 647.3);
  EXPECT_EQ(Tables(), before);
}

// A balance or deposit an older program or another tool stored as no
// sound number (an infinity, 1e13 or more) bounds no refund: 退卡 names it
// and writes nothing, whatever the refund, in the window and in the posting.
TEST_F(CardMovesTest, AnUnsoundStoredBalanceOrDepositReturnsNothing) {
  struct Case {
    const char* column;
    const char* stored;  // as SQL writes it
    const char* name;    // the caption of its box
    const char* refusal;
  };
  const Case cases[] = {
      {"ye", "9e999", "余额", "存储的余额（inf）不是有效数字，不能退卡"},
      {"ye", "1e13", "余额", "存储的余额（10000000000000）超出范围，不能退卡"},
      {"yj", "9e999", "押金", "存储的押金（inf）不是有效数字，不能退卡"},
      {"yj", "1e13", "押金", "存储的押金（10000000000000）超出范围，不能退卡"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
    const QString kh = QStringLiteral("81%1").arg(++n);
    // The row starts sound, and the update then writes the unsound figure as an SQL literal; 9e999
    // overflows to infinity.
    PutMemberRow({{"kh", kh}, {"xm", "张三"}, {"mm", "1"}, {"hyjb", "金卡"}, {"ye", 100.0}, {"yj", 20.0}});
    DbConnection().execute(
        QStringLiteral("update tbhuiyuan set %1 = %2 where kh = ?").arg(QLatin1String(c.column), QLatin1String(c.stored)),
        {kh});
    frm_tk* tk = OpenTk();
    LookUp(tk->Tex_kh, tk->Tex_mm, kh, QStringLiteral("1"));
    // Even a refund of 0 is refused, because an unsound figure bounds nothing.
    for (const char* refund : {"1000000", "0"}) {
      SCOPED_TRACE(refund);
      Type(tk->Tex_thje, QString::fromLatin1(refund));
      const QString before = Tables();
      script.boxes.clear();
      recorder->clear();
      Click(tk->Com_tk);
      Pump();
      EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)});
      EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
      EXPECT_EQ(Tables(), before);
      EXPECT_EQ(recorder->endedJobs(), 0);
      EXPECT_EQ(plat::Find<frm_tk>(), tk);
    }
    // Closed so that the posting below runs without the window.
    tk->Unload();
    Pump();

    // The posting refuses it without the window, naming the figure.
    const QString before = Tables();
    ReturnRefusal refusal;
    EXPECT_EQ(ReturnCard(LookedUp(kh), {.blrq = Now(), .thje = 1000000, .czy = kOperator}, &refusal),
              ReturnResult::UnsoundHolding);
    // The refusal names the column holding the figure, and StoredFigureRefusal turns caption,
    // figure and action into the window's message.
    EXPECT_EQ(refusal.figure.column, QLatin1String(c.column));
    EXPECT_EQ(StoredFigureRefusal(QString::fromUtf8(c.name), refusal.figure, QStringLiteral("不能退卡")),
              QString::fromUtf8(c.refusal));
    EXPECT_EQ(Tables(), before);
  }
}

TEST_F(CardMovesTest, AReturnWhoseRetiredNumberIsTakenIsRefused) {
  // 7002 was returned once and its number issued again.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'TC7002' where kh = '7002'"));
  PutMemberRow({{"kh", "7002"}, {"xm", "新会员"}, {"mm", "1"}, {"hyjb", "金卡"}});
  PutJournalRows("tbczmx", QStringLiteral("7002"), 1);
  const QString before = Tables();
  frm_tk* tk = OpenTk();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7002"), QStringLiteral("1"));
  Type(tk->Tex_thje, QStringLiteral("0"));
  script.boxes.clear();
  Click(tk->Com_tk);
  // Returning the new 7002 would need the name TC7002, which is taken, so nothing is renamed or
  // written.
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("卡号TC7002已经被使用,不能退卡")});
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(CardMovesTest, TheReceiptFollowsThePrintRule) {
  struct Case {
    const char* mode;
    int copies;
    plat::MsgResult answer;
    int printed;
  };
  // In 直接打印 mode the copies are printed without asking; in 提示打印 mode, one receipt follows a Yes
  // and none follows a No.
  const Case cases[] = {{"直接打印", 2, plat::MsgResult::Yes, 2},
                        {"提示打印", 1, plat::MsgResult::No, 0},
                        {"提示打印", 1, plat::MsgResult::Yes, 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const QString kh = QStringLiteral("90%1").arg(++n);
    PutMemberRow({{"kh", kh}, {"xm", "甲"}, {"mm", "1"}, {"hyjb", "金卡"}, {"ye", 12.5}});
    // Sets both the print mode and the copy count for the case before the window opens.
    DbConnection().execute(QStringLiteral("update tbcssz set dyfs = ?, tkdysl = ?"), {QString::fromUtf8(c.mode), c.copies});
    recorder->clear();
    frm_tk* tk = OpenTk();
    LookUp(tk->Tex_kh, tk->Tex_mm, kh, QStringLiteral("1"));
    Type(tk->Tex_thje, QStringLiteral("12.50"));
    script.boxes.clear();
    // The first answer closes 退卡成功; the second answers the print question where one is asked.
    script.boxAnswers = {plat::MsgResult::Ok, c.answer};
    Click(tk->Com_tk);
    Pump();
    EXPECT_EQ(recorder->endedJobs(), c.printed);
    EXPECT_EQ(plat::Find<frm_tk>(), nullptr);
    // The refund typed as 12.50 is printed with both decimals.
    if (c.printed) EXPECT_EQ(ValueAfter(QStringLiteral("退还金额:")), QStringLiteral("12.50"));
  }
}

TEST_F(CardMovesTest, MenuItemsOpenByWindowAndRight) {
  auto* admin = plat::Find<frm_main>();
  ASSERT_NE(admin, nullptr);
  // The administrator signed in by SetUp sees all three items enabled.
  for (const char* item : {"bk", "tk", "zkfp"}) EXPECT_TRUE(admin->Item(QString::fromLatin1(item))->isEnabled()) << item;
  // Closing the main window ends the program and its connection.
  plat::forms::unloadAll();
  Pump();
  OpenDatabase();

  // All 50 rights are granted except the one at position 12; among the three items only bk goes
  // disabled, and tk still opens frm_tk.
  std::vector<bool> granted(50, true);
  granted[12] = false;
  AddOperator(QStringLiteral("乙"), QString(), ComposeRightsList(granted));
  auto* main = static_cast<frm_main*>(SignIn(QStringLiteral("乙"), QString()));
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->Item(QStringLiteral("bk"))->isEnabled());
  EXPECT_TRUE(main->Item(QStringLiteral("tk"))->isEnabled());
  EXPECT_TRUE(main->Item(QStringLiteral("zkfp"))->isEnabled());
  main->Item(QStringLiteral("tk"))->trigger();
  EXPECT_NE(plat::Find<frm_tk>(), nullptr);
}

// The refund is rounded to the cent once: the journal holds it and the
// receipt prints it.
TEST_F(CardMovesTest, TheRefundIsRoundedOnceForJournalAndReceipt) {
  frm_tk* tk = OpenTk();
  LookUp(tk->Tex_kh, tk->Tex_mm, QStringLiteral("7002"), QStringLiteral("8888"));
  // 12.345 is rounded once to 12.35, the same text in tbtkmx and on the receipt.
  Type(tk->Tex_thje, QStringLiteral("12.345"));
  script.boxes.clear();
  Click(tk->Com_tk);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("退卡成功")});
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select thje from tbtkmx")).text(QStringLiteral("thje")),
            QStringLiteral("12.35"));
  EXPECT_EQ(ValueAfter(QStringLiteral("退还金额:")), QStringLiteral("12.35"));
}

// A refund or a fee that rounds to the cent past what can be held
// (9999999999999.996 is 10000000000000) empties its box as the save rounds
// it, and the save names the box and writes nothing (退卡 said the refund
// was more than the card holds, 补卡 said "输入不合法", naming no box).
TEST_F(CardMovesTest, AFigureRoundingPastWhatCanBeHeldIsNamedAndNothingIsWritten) {
  const QString tooLarge = QStringLiteral("9999999999999.996");
  const struct {
    const char* window;
    const char* box;
    const char* post;
    bool newNumber;  // 补卡 asks for the new card number first
    const char* refusal;
  } cases[] = {
      {"frm_tk", "Tex_thje", "Com_tk", false, "退还金额超出范围"},
      {"frm_bk", "Tex_bkf", "Com_bk", true, "补卡费超出范围"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const QString window = QString::fromLatin1(c.window);
    // Both windows are handled through their control names, so one loop drives both 退卡 and 补卡.
    plat::Form* w = Open(window);
    ASSERT_NE(w, nullptr);
    LookUp(Ctl<plat::TextBox>(w, QStringLiteral("Tex_kh")), Ctl<plat::TextBox>(w, QStringLiteral("Tex_mm")),
           QStringLiteral("7002"), QStringLiteral("8888"));
    // 补卡 refuses an empty new number before it reads the fee, so a free number is typed first.
    if (c.newNumber) Type(Ctl<plat::TextBox>(w, QStringLiteral("Tex_xkh")), QStringLiteral("6001"));
    auto* box = Ctl<plat::TextBox>(w, QString::fromLatin1(c.box));
    Type(box, tooLarge);
    // Typing does not refuse the figure; only the save's rounding to the cent finds it out of
    // range.
    ASSERT_EQ(box->Text(), tooLarge);
    // Taken just before the click, so only what the save writes can differ.
    const QString before = DatabaseSnapshot();
    script.boxes.clear();
    recorder->clear();
    Click(Ctl<QWidget>(w, QString::fromLatin1(c.post)));
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(recorder->endedJobs(), 0);
    ASSERT_EQ(plat::forms::find(window), w);
    // The save empties the box whose figure it refused.
    EXPECT_EQ(box->Text(), QString());
    // Unloaded and pumped so that the next case opens a fresh window.
    w->Unload();
    Pump();
  }
}

}  // namespace
