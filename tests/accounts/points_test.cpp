// Deducting points through the points-deduction window: the lookup, both
// cash-back modes, the amount worked out from the points and the ratio or
// typed over it or too large to hold, the refusals against the shown and
// the stored points, a failure midway, and the points-deduction receipt.
#include "accounts/frm_jfkj.h"
#include "reports/frm_jfmx.h"
#include "accounts_fixture.h"
#include "db_snapshot.h"

using namespace accountstest;

namespace {

const QString kFile = QStringLiteral("jfkj.ini");
const QStringList kReceiptKeys = {"标题",     "卡号",     "会员级别", "姓名",     "余额",     "时间",
                                  "原有积分", "扣减积分", "剩余积分", "返现比例", "返现金额", "兑换商品",
                                  "地址",     "电话",     "积分1",    "积分2",    "积分3"};

class PointsTest : public AccountsTest {
protected:
  void SetUp() override {
    AccountsTest::SetUp();
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500, ye = 20 where kh = '6001'"));
    SetPrinting(QStringLiteral("直接打印"), "ckskdy", 1, "ckskdysl", 1.0);
    LayoutEveryItem(kFile, kReceiptKeys);
  }
  frm_jfkj* OpenPoints() {
    SignInAs();
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_jfkj")));
    return plat::Find<frm_jfkj>();
  }
  static void LookUp(frm_jfkj* w, const QString& kh) {
    Type(w->Tex_kh, kh);
    PressEnter(w->Tex_kh);
  }
};

TEST_F(PointsTest, BothCashBackModesWriteTheLedgerAndPrintTheNewValues) {
  for (const bool toCard : {true, false}) {
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500, ye = 20 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    frm_jfkj* w = OpenPoints();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tex_rq->Text(), QStringLiteral("2026-12-12 10:00:00"));
    EXPECT_TRUE(w->Opt_fxj->Value());
    LookUp(w, QStringLiteral("6001"));
    EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
    EXPECT_EQ(w->Tex_hyjb->Text(), QStringLiteral("银卡"));
    EXPECT_EQ(w->Tex_jf->Text(), QStringLiteral("500"));
    EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("20"));
    EXPECT_TRUE(w->Tex_kjjf->hasFocus());
    Type(w->Tex_kjjf, QStringLiteral("300"));
    Type(w->Tex_fxbl, QStringLiteral("0.5"));
    EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("150"));
    if (toCard) Click(w->Opt_fhyk);
    Enter(w->Tex_bz, QStringLiteral("毛巾一条"));
    script.boxes.clear();
    const int jobs = recorder->endedJobs();
    Click(w->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Information);
    EXPECT_EQ(plat::Find<frm_jfkj>(), nullptr);

    const db::Row m = Member(QStringLiteral("6001"));
    EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("200"));
    EXPECT_EQ(m.text(QStringLiteral("ye")), toCard ? QStringLiteral("170") : QStringLiteral("20"));
    const db::Rows p = DbConnection().query(QStringLiteral("select * from tbjfmx"));
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::pair<const char*, QString>> row = {
        {"kh", "6001"},  {"xm", "会员乙"}, {"blrq", "2026-12-12 10:00:00"}, {"bcjf", "300"},
        {"bz", "积分扣减"}, {"fxje", "150"}, {"fxfs", toCard ? "返会员卡" : "返现金"},
        {"dhsp", "毛巾一条"}, {"czy", kOperator}};
    for (const auto& [col, value] : row) EXPECT_EQ(p[0].text(col), value) << col;

    ASSERT_EQ(recorder->endedJobs(), jobs + 1);
    const QMap<QString, QString> f = printedFields();
    const std::vector<std::pair<const char*, QString>> printed = {
        {"卡号:", "6001"},      {"会员级别:", "银卡"}, {"姓名:", "会员乙"},
        {"余额:", toCard ? " 170" : " 20"},            {"时间:", "2026-12-12 10:00:00"},
        {"原有积分:", "500"},   {"扣减积分:", "300"},  {"剩余积分:", " 200"},
        {"返现比例:", "0.5"},   {"返现金额:", "150"},  {"兑换商品:", "毛巾一条"}};
    for (const auto& [caption, value] : printed) EXPECT_EQ(f.value(QString::fromUtf8(caption)), value) << caption;
    EXPECT_FALSE(f.contains(QStringLiteral("操作员:")));
  }
}

// A cash back worked out from the ratio follows the points and the ratio,
// typed key by key or pasted; one the operator typed or pasted over it
// stands until the ratio is typed again. The deduction posts, and the
// receipt prints, the amount the window shows.
TEST_F(PointsTest, TheWorkedOutAmountFollowsPointsAndRatioATypedOneStands) {
  enum How { Typed, Pasted };
  struct Step {
    const char* box;  // Tex_kjjf, Tex_fxbl or Tex_fxje
    const char* text;
    How how;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* fxje;  // shown, posted and printed
  };
  const Case cases[] = {
      {"points corrected after the ratio",
       {{"Tex_kjjf", "1000", Typed}, {"Tex_fxbl", "0.1", Typed}, {"Tex_kjjf", "100", Typed}},
       "10"},
      {"points pasted after the ratio",
       {{"Tex_kjjf", "1000", Typed}, {"Tex_fxbl", "0.1", Typed}, {"Tex_kjjf", "250", Pasted}},
       "25"},
      {"ratio first, points typed after it",
       {{"Tex_fxbl", "0.25", Typed}, {"Tex_kjjf", "25", Typed}},
       "6.25"},
      {"ratio pasted, points typed after it",
       {{"Tex_fxbl", "0.5", Pasted}, {"Tex_kjjf", "300", Typed}},
       "150"},
      {"a typed amount stands when the points change",
       {{"Tex_kjjf", "1000", Typed}, {"Tex_fxbl", "0.1", Typed}, {"Tex_fxje", "80", Typed}, {"Tex_kjjf", "100", Typed}},
       "80"},
      {"a pasted amount stands when the points change",
       {{"Tex_kjjf", "1000", Typed}, {"Tex_fxbl", "0.1", Typed}, {"Tex_fxje", "7", Pasted}, {"Tex_kjjf", "300", Pasted}},
       "7"},
      {"the ratio typed again works it out, and it follows again",
       {{"Tex_kjjf", "1000", Typed}, {"Tex_fxbl", "0.1", Typed}, {"Tex_fxje", "80", Typed}, {"Tex_fxbl", "0.2", Typed},
        {"Tex_kjjf", "450", Typed}},
       "90"},
      {"points refused as letters leave no points to pay for",
       {{"Tex_kjjf", "300", Typed}, {"Tex_fxbl", "0.5", Typed}, {"Tex_kjjf", "ab", Pasted}, {"Tex_kjjf", "4", Typed}},
       "2"},
      {"no ratio, no amount",
       {{"Tex_kjjf", "300", Typed}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 5000, ye = 20 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    recorder->clear();
    frm_jfkj* w = OpenPoints();
    ASSERT_NE(w, nullptr);
    LookUp(w, QStringLiteral("6001"));
    for (const Step& s : c.steps) {
      auto* box = Ctl<plat::TextBox>(w, QString::fromLatin1(s.box));
      if (s.how == Typed) Type(box, QString::fromLatin1(s.text));
      else Paste(box, QString::fromLatin1(s.text));
    }
    const QString fxje = QString::fromLatin1(c.fxje);
    EXPECT_EQ(w->Tex_fxje->Text(), fxje);
    const QString points = w->Tex_kjjf->Text();
    const QString ratio = w->Tex_fxbl->Text();
    script.boxes.clear();
    Click(w->Com_kj);
    Pump();
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
    EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select fxje from tbjfmx")).text(QStringLiteral("fxje")),
              fxje.isEmpty() ? QStringLiteral("0") : fxje);
    const QMap<QString, QString> f = printedFields();
    EXPECT_EQ(f.value(QStringLiteral("扣减积分:")), points);
    EXPECT_EQ(f.value(QStringLiteral("返现比例:")), ratio);
    EXPECT_EQ(f.value(QStringLiteral("返现金额:")), fxje);
  }
}

TEST_F(PointsTest, ALetterOrANegativeIsRefusedInEveryBox) {
  frm_jfkj* w = OpenPoints();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("25"));
  Type(w->Tex_fxbl, QStringLiteral("0.25"));
  EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("6.25"));
  Type(w->Tex_fxbl, QStringLiteral("ab"));
  EXPECT_EQ(lastBox().text, QStringLiteral("输入不合法"));
  EXPECT_EQ(w->Tex_fxbl->Text(), QString());
  EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("0"));

  // A negative, its sign typed over the figure or pasted, is refused and the
  // box keeps what it held; the cash back worked out stands.
  for (plat::TextBox* b : {w->Tex_kjjf, w->Tex_fxbl, w->Tex_fxje}) {
    const QString before = b->Text();
    const QString cashBack = w->Tex_fxje->Text();
    for (const bool pasted : {false, true}) {
      script.boxes.clear();
      if (pasted)
        Paste(b, QStringLiteral("-3"));
      else
        TypeOver(b, QStringLiteral("-"));
      EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")}) << b->objectName().toStdString();
      EXPECT_EQ(b->Text(), before) << b->objectName().toStdString();
      EXPECT_EQ(w->Tex_fxje->Text(), cashBack) << b->objectName().toStdString();
    }
  }
}

// A cash back worked out too large to hold empties its box, never keeping
// the cash back of the keys before (5000 points at this ratio credited
// 4,999,999,995,000, the cash back of 500), and 扣减 names it, writing
// nothing and leaving the window open.
TEST_F(PointsTest, ACashBackTooLargeToHoldIsNeverTheOneBeforeAndIsRefused) {
  struct Case {
    const char* what;
    const char* first;  // box typed first, whole
    const char* then;   // box typed key by key after it
    const char* firstText;
    const char* thenText;
    const char* before;  // the cash back before the last key
  };
  const Case cases[] = {
      {"points typed at the ratio", "Tex_fxbl", "Tex_kjjf", "9999999990", "5000", "4999999995000"},
      {"ratio typed at the points", "Tex_kjjf", "Tex_fxbl", "5000", "9999999990", "4999999995000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 5000, ye = 20 where kh = '6001'"));
    frm_jfkj* w = OpenPoints();
    ASSERT_NE(w, nullptr);
    LookUp(w, QStringLiteral("6001"));
    Click(w->Opt_fhyk);
    TypeKeys(Ctl<plat::TextBox>(w, QString::fromLatin1(c.first)), QString::fromLatin1(c.firstText));
    auto* box = Ctl<plat::TextBox>(w, QString::fromLatin1(c.then));
    const QString keys = QString::fromLatin1(c.thenText);
    script.boxes.clear();
    TypeKeys(box, keys.chopped(1));
    EXPECT_EQ(w->Tex_fxje->Text(), QString::fromLatin1(c.before));
    TypeHere(keys.right(1));
    EXPECT_EQ(box->Text(), keys);
    EXPECT_EQ(w->Tex_fxje->Text(), QString());
    EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();

    const QString before = DatabaseSnapshot();
    Click(w->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("返现金额超出范围")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(DatabaseSnapshot(), before);
    EXPECT_EQ(plat::Find<frm_jfkj>(), w);
    EXPECT_EQ(recorder->endedJobs(), 0);
    w->Unload();
    Pump();
  }
}

// 扣减 rounds the points to the hundredth and books the cash back worked
// out from them as it was shown: 33.335 points at 3 show 100.01 (the
// rounded 33.34 make 100.02); 1.005 at 9950000000000 show 9999750000000,
// which can be held (the rounded 1.01 make 10049500000000, which cannot:
// the press named a cash back never shown). Points rounding past what can
// be held are named, and the cash back follows them to 0.
TEST_F(PointsTest, TheCashBackShownIsBookedWhenThePointsAreRounded) {
  const struct {
    QString points, ratio;
    QString shown;  // 返现金额
    QStringList said;
    QString bcjf, fxje;  // booked; none when refused
  } cases[] = {
      {QStringLiteral("33.335"), QStringLiteral("3"), QStringLiteral("100.01"), {QStringLiteral("扣减成功")},
       QStringLiteral("33.34"), QStringLiteral("100.01")},
      {QStringLiteral("1.005"), QStringLiteral("9950000000000"), QStringLiteral("9999750000000"),
       {QStringLiteral("扣减成功")}, QStringLiteral("1.01"), QStringLiteral("9999750000000")},
      {QStringLiteral("9999999999999.996"), QStringLiteral("0.001"), QStringLiteral("10000000000"),
       {QStringLiteral("扣减积分超出范围")}, QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points.toStdString());
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500, ye = 20 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    frm_jfkj* w = OpenPoints();
    LookUp(w, QStringLiteral("6001"));
    Click(w->Opt_fhyk);
    Type(w->Tex_fxbl, c.ratio);
    Type(w->Tex_kjjf, c.points);
    ASSERT_EQ(w->Tex_fxje->Text(), c.shown);
    const QString before = DatabaseSnapshot();
    const int printedBefore = recorder->endedJobs();
    script.boxes.clear();
    Click(w->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), c.said);
    if (c.bcjf.isEmpty()) {
      EXPECT_EQ(DatabaseSnapshot(), before);
      ASSERT_EQ(plat::Find<frm_jfkj>(), w);
      EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("0"));
      EXPECT_EQ(recorder->endedJobs(), printedBefore);
      w->Unload();
      Pump();
      continue;
    }
    const db::Row p = DbConnection().queryOne(QStringLiteral("select bcjf, fxje from tbjfmx"));
    EXPECT_EQ(p.text(QStringLiteral("bcjf")), c.bcjf);
    EXPECT_EQ(p.text(QStringLiteral("fxje")), c.fxje);
  }
}

// A ratio typed from its point on is the ratio typed: ".5" pays half the
// points, not five times them; a slip in it leaves the ratio as it was.
TEST_F(PointsTest, ARatioTypedFromItsPointIsTheRatioTyped) {
  frm_jfkj* w = OpenPoints();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("25"));
  Type(w->Tex_fxbl, QStringLiteral(".5"));
  EXPECT_TRUE(boxTexts().isEmpty());
  EXPECT_EQ(w->Tex_fxbl->Text(), QStringLiteral(".5"));
  EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("12.5"));
  Type(w->Tex_fxbl, QStringLiteral(".5,"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_EQ(w->Tex_fxbl->Text(), QStringLiteral(".5"));
  EXPECT_EQ(w->Tex_fxje->Text(), QStringLiteral("12.5"));
  script.boxes.clear();
  Click(w->Com_kj);
  Pump();
  ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select fxje from tbjfmx")).text(QStringLiteral("fxje")),
            QStringLiteral("12.5"));
}

TEST_F(PointsTest, RefusalsAgainstTheShownAndTheStoredPoints) {
  frm_jfkj* w = OpenPoints();
  // Before any lookup the points box is empty.
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("可用积分为0,不能扣减"));
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("501"));
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("积分不足"));
  Type(w->Tex_kjjf, QString());
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("请输入要扣减的积分"));

  // Another window spent points meanwhile: the stored points decide.
  Type(w->Tex_kjjf, QStringLiteral("400"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 300 where kh = '6001'"));
  script.boxes.clear();
  Click(w->Com_kj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("积分不足")});
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = null where kh = '6001'"));
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("可用积分为0,不能扣减"));
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = 'gone' where kh = '6001'"));
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("此卡号已不是查询到的会员,请重新查询"));
  EXPECT_EQ(plat::Find<frm_jfkj>(), w);
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);

  // An unknown card shows nothing of the member looked up before.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set kh = '6001', jf = 500 where kh = 'gone'"));
  LookUp(w, QStringLiteral("6001"));
  script.boxes.clear();
  LookUp(w, QStringLiteral("6009"));
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("无此会员")});
  EXPECT_EQ(w->Tex_xm->Text(), QString());
  EXPECT_EQ(w->Tex_jf->Text(), QString());
  EXPECT_TRUE(w->Tex_kjjf->hasFocus());
  Click(w->Com_kj);
  EXPECT_EQ(lastBox().text, QStringLiteral("可用积分为0,不能扣减"));
}

TEST_F(PointsTest, ALostCardMayBeDeductedAndAllPointsMayGo) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set biaozhi = '1' where kh = '6001'"));
  SetPrinting(QStringLiteral("直接打印"), "ckskdy", 0, "ckskdysl", 1.0);
  frm_jfkj* w = OpenPoints();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("500"));
  script.boxes.clear();
  Click(w->Com_kj);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jf")), QStringLiteral("0"));
  EXPECT_EQ(recorder->endedJobs(), 0);
}

TEST_F(PointsTest, AFailureMidwayLeavesTheMemberAndTheWindow) {
  DbConnection().execute(
      QStringLiteral("create trigger no_points before insert on tbjfmx begin select raise(abort, 'disk full'); end"));
  frm_jfkj* w = OpenPoints();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("100"));
  Click(w->Opt_fhyk);
  Type(w->Tex_fxje, QStringLiteral("10"));
  script.boxes.clear();
  Click(w->Com_kj);
  Pump();
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_TRUE(lastBox().text.startsWith(QStringLiteral("保存失败：")));
  EXPECT_EQ(plat::Find<frm_jfkj>(), w);
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("jf")), QStringLiteral("500"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("20"));
  EXPECT_EQ(recorder->endedJobs(), 0);
}

}  // namespace

namespace {

// A cash back is rounded to the cent once, worked out or typed; that one
// amount goes onto the card, into the ledger and onto the receipt.
TEST_F(PointsTest, TheCashBackIsRoundedOnceForBalanceLedgerAndReceipt) {
  struct Case {
    const char* ratio;     // typed into 返现比例, or "" to type the amount
    const char* typed;     // typed into 返现金额 when no ratio
    bool toCard;
    const char* shown;     // 返现金额 as the window shows it
    const char* ye;        // stored balance after
    const char* fxje;      // ledger
    const char* printedYe;
  };
  const Case cases[] = {
      {"0.015", "", true, "5", "25", "5", " 25"},
      {"0.015", "", false, "5", "20", "5", " 20"},
      {"", "4.995", true, "4.995", "25", "5", " 25"},
      {"", "0.004", true, "0.004", "20", "0", " 20"},
  };
  for (const Case& c : cases) {
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 500, ye = 20 where kh = '6001'"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    frm_jfkj* w = OpenPoints();
    ASSERT_NE(w, nullptr);
    LookUp(w, QStringLiteral("6001"));
    Type(w->Tex_kjjf, QStringLiteral("333"));
    if (*c.ratio) Type(w->Tex_fxbl, QString::fromLatin1(c.ratio));
    else Type(w->Tex_fxje, QString::fromLatin1(c.typed));
    EXPECT_EQ(w->Tex_fxje->Text(), QString::fromLatin1(c.shown)) << c.ratio << c.typed;
    if (c.toCard) Click(w->Opt_fhyk);
    script.boxes.clear();
    Click(w->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QString::fromLatin1(c.ye)) << c.typed;
    EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jf")), QStringLiteral("167"));
    EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select fxje from tbjfmx")).text(QStringLiteral("fxje")),
              QString::fromLatin1(c.fxje))
        << c.ratio << c.typed;
    const QMap<QString, QString> f = printedFields();
    EXPECT_EQ(f.value(QStringLiteral("余额:")), QString::fromLatin1(c.printedYe)) << c.ratio << c.typed;
    EXPECT_EQ(f.value(QStringLiteral("返现金额:")), QString::fromLatin1(c.fxje)) << c.ratio << c.typed;
  }
}

}  // namespace

namespace {

// 1.005 points deducted are 1.01 in the member's points, the ledger and on
// the receipt; undone from the points details, they come back as 1.01, so
// that 10 points are 10 again (not 10.01).
TEST_F(PointsTest, ADeductionOfAThousandthAndItsUndoLeaveThePointsAsTheyWere) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 10 where kh = '6001'"));
  frm_jfkj* w = OpenPoints();
  LookUp(w, QStringLiteral("6001"));
  Type(w->Tex_kjjf, QStringLiteral("1.005"));
  script.boxes.clear();
  Click(w->Com_kj);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jf")), QStringLiteral("8.99"));
  EXPECT_EQ(DbConnection().queryOne(QStringLiteral("select bcjf from tbjfmx")).text(QStringLiteral("bcjf")),
            QStringLiteral("1.01"));
  const QMap<QString, QString> f = printedFields();
  EXPECT_EQ(f.value(QStringLiteral("扣减积分:")), QStringLiteral("1.01"));
  EXPECT_EQ(f.value(QStringLiteral("剩余积分:")), QStringLiteral(" 8.99"));

  ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_jfmx")));
  auto* details = plat::Find<frm_jfmx>();
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->VSFlexGrid1->Rows(), 2);
  details->VSFlexGrid1->ClickCell(1, 1);
  Click(details->Command1);
  EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("jf")), QStringLiteral("10"));
}

}  // namespace
