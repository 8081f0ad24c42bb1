// Taking a recharge back through 充值: what tells a correction (a figure
// below 0 among 缴费金额, 奖励金额 and 欠费金额, none above), what it books
// (the figures typed, and the card price, uses, sellers and commissions of
// the card's last recharge still standing only when it takes that recharge
// back whole; any other correction earns no commission above 0), the slip
// of figures above and below 0 together or of points and commissions above
// 0 beside a correction, and a card left owing by the recharge it corrects.
#include <map>
#include <ostream>
#include <vector>

#include "accounts/frm_bkqfbj.h"
#include "accounts/payoff.h"
#include "accounts/recharge.h"
#include "db_snapshot.h"
#include "read_faults.h"
#include "recharge_fixture.h"
#include "reports/business_report.h"

using namespace accountstest;

namespace {

const QString kDone = QStringLiteral("充值成功");
const QString kOwesIssue = QStringLiteral("此卡办卡时有欠费,请先补交");
const QString kOwesSales = QStringLiteral("此卡消费时有欠费,请先补交");

// 金卡: recharge 1000, bonus 100, card price 50, 10 count uses.
LevelRecord GoldLevel() {
  LevelRecord l = SilverLevel();
  l.jbbm = QStringLiteral("03");
  l.jnmc = QStringLiteral("金卡");
  l.czje = 1000;
  l.zsje = 100;
  l.gkje = 50;
  l.czcs = 10;
  l.zscs = 0;
  return l;
}

// The three amounts as the operator leaves them: a figure typed over the
// box's text, an empty text emptying it, none leaving it as it is.
struct Amounts {
  std::optional<QString> jfje;
  std::optional<QString> jlje;
  std::optional<QString> qfje;
};

// One visit to 充值 on 6001: the figures typed (none: those proposed), the
// seller 员工甲 picked before the figures, after them or not at all, a
// commission typed over 提成, bonus points typed, and the level picked
// after the lookup ("" keeps the card's).
enum class SellerPicked { Not, Before, After };
struct Visit {
  Amounts figures;
  SellerPicked seller = SellerPicked::Not;
  std::optional<QString> tc1;
  std::optional<QString> zsjf;
  QString level;
};

class RechargeCorrectionTest : public RechargeTest {
protected:
  void SetUp() override {
    RechargeTest::SetUp();
    PutLevel(GoldLevel());
  }

  // Opens 充值 on 6001, picks `level` (when given) and the seller 员工甲
  // (when asked), types the amounts and presses 充值: the messages shown
  // from the lookup on.
  QStringList Recharge(const QString& level, const Amounts& a, bool seller = false) {
    return Go({a, seller ? SellerPicked::Before : SellerPicked::Not, {}, {}, level});
  }

  // Opens 充值 on 6001, goes through `v` and presses 充值: the messages
  // shown from the lookup on.
  QStringList Go(const Visit& v) {
    frm_chongzhi* w = OpenRecharge();
    script.boxes.clear();
    LookUp(w, QStringLiteral("6001"));
    if (!v.level.isEmpty()) PickEntry(w->Comb_hyjb, v.level);
    const auto pick = [w] { PickEntry(w->Comb_jbr1, QStringLiteral("员工甲")); };
    if (v.seller == SellerPicked::Before) pick();
    for (const auto& [box, text] : {std::pair{w->Tex_jfje, v.figures.jfje}, std::pair{w->Tex_jlje, v.figures.jlje},
                                    std::pair{w->Tex_qfje, v.figures.qfje}})
      if (text) Type(box, *text);
    if (v.seller == SellerPicked::After) pick();
    if (v.tc1) TypeOver(w->Tex_tc1, *v.tc1);
    if (v.zsjf) Type(w->Tex_zsjf, *v.zsjf);
    shownJbr1 = w->Comb_jbr1->Text();
    shownCommission = w->Tex_tc1->Text();
    Click(w->Com_cz);
    Pump();
    const QStringList said = boxTexts();
    if (plat::Find<frm_chongzhi>()) plat::Find<frm_chongzhi>()->Unload();
    return said;
  }

  static db::Row LastJournalRow() {
    return DbConnection().queryOne(QStringLiteral("select * from tbczmx order by rowid desc limit 1"));
  }

  // What 经办人1 and 提成 showed as 充值 was pressed.
  QString shownJbr1;
  QString shownCommission;
};

// The table of corrections: each books a recharge through 充值, then the
// correction, and says where the card and the correction's journal row end.
// 6001 starts at 80 with 1 use under 银卡 (500 + 50, card price 20, 5 uses).
struct CorrectionCase {
  const char* name;
  QString level;  // picked for the recharge ("" keeps 银卡)
  Amounts recharge;
  QString levelBack;  // picked for the correction ("" keeps the card's)
  Amounts correction;
  bool fixedSeller;  // 员工甲 at a fixed commission of 15, in both
  QString ye, sycs, qk, hyjb;
  QString gkje, gkcs, tc1;  // the correction's journal row
  QString shownTc1;         // 提成 as 充值 was pressed
};

void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class CorrectionTable : public RechargeCorrectionTest, public testing::WithParamInterface<CorrectionCase> {};

// Where every correction booked the hidden card price and uses of the level
// picked when 缴费金额 was below 0 (and booked them again when it was 0),
// and a fixed commission as for a recharge.
TEST_P(CorrectionTable, BooksTheFiguresTypedAndWhatItsRechargeBookedUnseenOnlyWhenTakenBackWhole) {
  const CorrectionCase& c = GetParam();
  if (c.fixedSeller)
    DbConnection().execute(QStringLiteral("update tblev set tcfs2 = '固定金额', cztc = 15"));
  const QStringList first = Recharge(c.level, c.recharge, c.fixedSeller);
  ASSERT_EQ(first.last(), kDone);
  const bool owes = Member(QStringLiteral("6001")).num(QStringLiteral("qk")) != 0;

  const QStringList said = Recharge(c.levelBack, c.correction, c.fixedSeller);
  EXPECT_EQ(said, owes ? QStringList({kOwesIssue, kDone}) : QStringList{kDone});
  const db::Row m = Member(QStringLiteral("6001"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"ye", c.ye}, {"sycs", c.sycs}, {"qk", c.qk}, {"hyjb", c.hyjb}})
    EXPECT_EQ(m.text(col), value) << col;
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 2);
  const db::Row j = LastJournalRow();
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"gkje", c.gkje}, {"gkcs", c.gkcs}, {"tc1", c.tc1}, {"hyjb", c.hyjb}})
    EXPECT_EQ(j.text(col), value) << col;
  if (c.fixedSeller) EXPECT_EQ(shownCommission, c.shownTc1);
}

const QString kEmpty;

INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectionTable,
    testing::Values(
        // 银卡's 500 + 50 taken back whole: its card price and 5 uses go too.
        CorrectionCase{"Whole", "", {}, "", {"-500", "-50", {}}, false,
                       "80", "1", "0", "银卡", "-20", "-5", "0", ""},
        // 550 typed for 500, the 50 too many taken back: the 5 uses stay.
        CorrectionCase{"PaidPart", "", {"550", {}, {}}, "", {"-50", kEmpty, {}}, false,
                       "630", "6", "0", "银卡", "0", "0", "0", ""},
        // A bonus of 100 typed for 50, taken back with 0 paid.
        CorrectionCase{"BonusAlone", "", {{}, "100", {}}, "", {"0", "-50", {}}, false,
                       "630", "6", "0", "银卡", "0", "0", "0", ""},
        // A recharge that moved the card to 金卡, taken back with 银卡 picked
        // back: 金卡's card price 50 and 10 uses go, whatever 银卡 holds.
        CorrectionCase{"LevelPickedBack", "金卡", {}, "银卡", {"-1000", "-100", {}}, false,
                       "80", "1", "0", "银卡", "-50", "-10", "0", ""},
        // Left at 金卡, the card keeps the level.
        CorrectionCase{"LevelLeft", "金卡", {}, "", {"-1000", "-100", {}}, false,
                       "80", "1", "0", "金卡", "-50", "-10", "0", ""},
        // 100 of the recharge left owing: the card that owes is corrected
        // whole, its credit with it, and owes nothing.
        CorrectionCase{"CreditOwing", "", {{}, {}, "100"}, "", {"-500", "-50", "-100"}, false,
                       "80", "1", "0", "银卡", "-20", "-5", "0", ""},
        // Only the credit taken back: the card paid in full after all.
        CorrectionCase{"CreditAlone", "", {{}, {}, "100"}, "", {kEmpty, kEmpty, "-100"}, false,
                       "630", "6", "0", "银卡", "0", "0", "0", ""},
        // A seller at a fixed 15 earns -15 in a whole take-back ...
        CorrectionCase{"FixedCommissionWhole", "", {}, "", {"-500", "-50", {}}, true,
                       "80", "1", "0", "银卡", "-20", "-5", "-15", "-15"},
        // ... and nothing in a part.
        CorrectionCase{"FixedCommissionPart", "", {"550", {}, {}}, "", {"-50", kEmpty, {}}, true,
                       "630", "6", "0", "银卡", "0", "0", "0", "0"}),
    [](const testing::TestParamInfo<CorrectionCase>& i) { return std::string(i.param.name); });

// What happens between the recharges and the take-backs.
enum class Meanwhile { Nothing, LevelCommissionTo20, CreditPaidOff };

// The table of take-backs: recharges booked through 充值, then corrections
// of them. 6001 starts at 80 with 1 use under 银卡 (500 + 50, card price 20,
// 5 uses, 2 % of recharge and card price, or a fixed 15).
struct TakeBackCase {
  const char* name;
  bool fixed;  // 员工甲 at a fixed commission of 15
  std::vector<Visit> recharges;
  Meanwhile meanwhile;
  std::vector<Visit> takeBacks;  // all but the last must book
  QStringList said;              // at the last take-back's 充值 (lookup on)
  QString shownJbr1, shownTc1;   // 经办人1 and 提成 as 充值 was pressed
  // The last journal row (the last take-back's when it booked).
  QString jbr1, tc1, gkje, gkcs;
  QString ye, sycs;  // where the card ends
};

void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << c.name; }

class TakeBackTable : public RechargeCorrectionTest, public testing::WithParamInterface<TakeBackCase> {};

// A whole take-back took back -500 x 2 % = -10 of a recharge that booked
// (500 + 20) x 2 % = 10.4, or, with the seller picked after its figures,
// booked +10.4; a fixed commission was taken back by the level's figure of
// now; a second recharge could not be taken back whole after the first, nor
// one whose credit was paid off; points beside a correction were added.
TEST_P(TakeBackTable, TakesBackWhatItsRechargeBookedAndEarnsNothingAboveZero) {
  const TakeBackCase& c = GetParam();
  if (c.fixed) DbConnection().execute(QStringLiteral("update tblev set tcfs2 = '固定金额', cztc = 15"));
  for (const Visit& v : c.recharges) ASSERT_EQ(Go(v), QStringList{kDone});
  switch (c.meanwhile) {
    case Meanwhile::Nothing:
      break;
    case Meanwhile::LevelCommissionTo20:
      DbConnection().execute(QStringLiteral("update tblev set cztc = 20"));
      break;
    case Meanwhile::CreditPaidOff: {
      PayoffEntry p;
      p.blrq = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
      p.amount = 100;
      p.fkfs = QStringLiteral("现金");
      p.czy = kOperator;
      ASSERT_EQ(PostPayoff(*LookUpMemberCard(DbConnection(), QStringLiteral("6001")), p).refusal, QString());
      break;
    }
  }
  for (size_t i = 0; i + 1 < c.takeBacks.size(); ++i) ASSERT_EQ(Go(c.takeBacks[i]), QStringList{kDone});
  const int before = Count(QStringLiteral("tbczmx"));
  EXPECT_EQ(Go(c.takeBacks.back()), c.said);
  EXPECT_EQ(shownJbr1, c.shownJbr1);
  EXPECT_EQ(shownCommission, c.shownTc1);
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), c.said == QStringList{kDone} ? before + 1 : before);
  const db::Row j = LastJournalRow();
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"jbr1", c.jbr1}, {"tc1", c.tc1}, {"gkje", c.gkje}, {"gkcs", c.gkcs}})
    EXPECT_EQ(j.text(col), value) << col;
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), c.ye);
  EXPECT_EQ(m.text(QStringLiteral("sycs")), c.sycs);
  // The payoff stays booked, and the day's cash nets to 0: 420 recharged,
  // 100 paid off, 520 taken back.
  if (c.meanwhile == Meanwhile::CreditPaidOff) {
    std::map<QString, QString> lines;
    for (const ReportLine& l : BusinessReportLines(QDateTime(QDate(2026, 12, 12), QTime(0, 0)),
                                                   QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QString()))
      lines[l.caption] = l.amount;
    EXPECT_EQ(lines[QStringLiteral("现金充值总和")], QStringLiteral("-100.00"));
    EXPECT_EQ(lines[QStringLiteral("欠费补交合计(现金)")], QStringLiteral("100.00"));
    EXPECT_EQ(lines[QStringLiteral("现金总收入")], QStringLiteral("0.00"));
    EXPECT_EQ(Count(QStringLiteral("tbbjmx")), 1);
  }
}

const Visit kSilver{{}, SellerPicked::Before};  // 500 + 50 proposed, 员工甲 earning 10.4
const Amounts kBack{"-500", "-50", {}};
const QString kJia = QStringLiteral("员工甲");
const QString kRefused = QStringLiteral("冲减充值时各项金额不能大于0");

INSTANTIATE_TEST_SUITE_P(
    TakeBacks, TakeBackTable,
    testing::Values(
        TakeBackCase{"RatioSellerPickedBefore", false, {kSilver}, Meanwhile::Nothing,
                     {{kBack, SellerPicked::Before}}, {kDone}, kJia, "-10.4", kJia, "-10.4", "-20", "-5", "80", "1"},
        TakeBackCase{"RatioSellerPickedAfter", false, {kSilver}, Meanwhile::Nothing,
                     {{kBack, SellerPicked::After}}, {kDone}, kJia, "-10.4", kJia, "-10.4", "-20", "-5", "80", "1"},
        // No seller chosen in the take-back: the recharge's is shown and booked.
        TakeBackCase{"RatioSellerNotPicked", false, {kSilver}, Meanwhile::Nothing,
                     {{kBack}}, {kDone}, kJia, "-10.4", kJia, "-10.4", "-20", "-5", "80", "1"},
        // 333 x 2 % = 6.66: the sign takes none of 提成's four characters.
        TakeBackCase{"Ratio333", false, {{{"333", {}, {}}, SellerPicked::Before}}, Meanwhile::Nothing,
                     {{{"-333", "-50", {}}, SellerPicked::Before}}, {kDone}, kJia, "-6.66", kJia, "-6.66", "-20",
                     "-5", "80", "1"},
        // The level's fixed 15 raised to 20 since: the 15 booked is taken back.
        TakeBackCase{"FixedLevelChangedSince", true, {kSilver}, Meanwhile::LevelCommissionTo20,
                     {{kBack, SellerPicked::Before}}, {kDone}, kJia, "-15", kJia, "-15", "-20", "-5", "80", "1"},
        // The fixed 15 typed over as 12 at the recharge: the 12 is taken back.
        TakeBackCase{"FixedTypedOver", true, {{{}, SellerPicked::Before, "12"}}, Meanwhile::Nothing,
                     {{kBack, SellerPicked::Before}}, {kDone}, kJia, "-12", kJia, "-12", "-20", "-5", "80", "1"},
        // 550 typed for 500: the 50 taken back earns -50 x 2 %, never the
        // level's own amounts, whenever the seller is picked.
        TakeBackCase{"PartByRatioSellerAfter", false, {{{"550", {}, {}}, SellerPicked::Before}}, Meanwhile::Nothing,
                     {{{"-50", "", {}}, SellerPicked::After}}, {kDone}, kJia, "-1", kJia, "-1", "0", "0", "630",
                     "6"},
        TakeBackCase{"PartByRatioSellerBefore", false, {{{"550", {}, {}}, SellerPicked::Before}},
                     Meanwhile::Nothing, {{{"-50", "", {}}, SellerPicked::Before}}, {kDone}, kJia, "-1", kJia, "-1",
                     "0", "0", "630", "6"},
        TakeBackCase{"PartFixed", true, {{{"550", {}, {}}, SellerPicked::Before}}, Meanwhile::Nothing,
                     {{{"-50", "", {}}, SellerPicked::After}}, {kDone}, kJia, "0", kJia, "0", "0", "0", "630", "6"},
        // Two recharges (the second 300 alone, 员工甲 earning 6), taken back
        // whole one after the other, the later first.
        TakeBackCase{"TwoRechargesLaterFirst", false, {kSilver, {{"300", "", {}}, SellerPicked::Before}},
                     Meanwhile::Nothing, {{{"-300", "", {}}}, {kBack}}, {kDone}, kJia, "-10.4", kJia, "-10.4", "-20",
                     "-5", "80", "1"},
        // 100 of the recharge left owing and paid off since: -500 / -50 takes
        // it back whole (the card owes nothing of its credit now).
        TakeBackCase{"CreditPaidOffSince", false, {{{{}, {}, "100"}, SellerPicked::Before}},
                     Meanwhile::CreditPaidOff, {{kBack}}, {kDone}, kJia, "-10.4", kJia, "-10.4", "-20", "-5", "80",
                     "1"},
        // Bonus points or a commission above 0 beside a correction: refused,
        // nothing booked (the recharge's row stays the last).
        TakeBackCase{"PointsBesideAWholeTakeBack", false, {kSilver}, Meanwhile::Nothing,
                     {{kBack, SellerPicked::Not, {}, "30"}}, {kRefused}, kJia, "-10.4", kJia, "10.4", "20", "5",
                     "630", "6"},
        TakeBackCase{"CommissionAboveZeroBesideAPart", false, {{{"550", {}, {}}, SellerPicked::Before}},
                     Meanwhile::Nothing, {{{"-50", "", {}}, SellerPicked::Before, "5"}}, {kRefused}, kJia, "5", kJia,
                     "11", "20", "5", "680", "6"}),
    [](const testing::TestParamInfo<TakeBackCase>& i) { return std::string(i.param.name); });

// After the later of two recharges is taken back whole, the window shows
// the earlier one's sellers as soon as its figures are typed, and shows the
// sellers picked before again when the figures no longer take one back.
TEST_F(RechargeCorrectionTest, TheSellersOfTheRechargeTakenBackFollowTheFigures) {
  ASSERT_EQ(Recharge(QString(), {}, true), QStringList{kDone});
  ASSERT_EQ(Recharge(QString(), {"300", kEmpty, {}}), QStringList{kDone});
  ASSERT_EQ(Recharge(QString(), {"-300", kEmpty, {}}), QStringList{kDone});
  frm_chongzhi* w = OpenRecharge();
  LookUp(w, QStringLiteral("6001"));
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("10.4"));
  TypeOver(w->Tex_jfje, QStringLiteral("-500"));
  EXPECT_EQ(w->Comb_jbr2->Text(), QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("-10"));  // -500 x 2 %, -50 of the bonus still to come
  TypeOver(w->Tex_jlje, QStringLiteral("-50"));
  EXPECT_EQ(w->Comb_jbr1->Text(), QStringLiteral("员工甲"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("-10.4"));
  EXPECT_EQ(w->Comb_jbr2->Text(), QString());
  EXPECT_EQ(w->Tex_tc2->Text(), QString());
  EXPECT_FALSE(w->Comb_jbr1->isEnabled());
  TypeOver(w->Tex_jlje, QStringLiteral("-40"));
  EXPECT_TRUE(w->Comb_jbr1->isEnabled());
  EXPECT_EQ(w->Comb_jbr1->Text(), QString());
  EXPECT_EQ(w->Comb_jbr2->Text(), QStringLiteral("员工乙"));
  EXPECT_EQ(w->Tex_tc2->Text(), QStringLiteral("-10"));
  w->Unload();
}

// Figures above and below 0 together are a slip: -500 paid with the bonus
// 50 left took 6001 from 80 to -370 and its uses below 0. Refused, nothing
// written, the window open.
TEST_F(RechargeCorrectionTest, FiguresAboveAndBelowZeroTogetherAreRefused) {
  const std::vector<Amounts> slips = {
      {"-500", {}, {}},         // the proposed bonus 50 left
      {"500", "-50", {}},       // a "-" typed into the bonus alone
      {"-500", "-50", "100"},   // credit above 0 beside a correction
  };
  for (const Amounts& a : slips) {
    SCOPED_TRACE(a.jfje->toStdString() + " " + a.jlje.value_or(QString()).toStdString());
    frm_chongzhi* w = OpenRecharge();
    const QString before = DatabaseSnapshot();
    LookUp(w, QStringLiteral("6001"));
    for (const auto& [box, text] : {std::pair{w->Tex_jfje, a.jfje}, std::pair{w->Tex_jlje, a.jlje},
                                    std::pair{w->Tex_qfje, a.qfje}})
      if (text) Type(box, *text);
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("冲减充值时各项金额不能大于0")});
    EXPECT_EQ(lastBox().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(DatabaseSnapshot(), before);
    ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
    w->Unload();
  }
}

// The last recharge still standing, read from a journal whose rows mark
// their whole take-backs (qecj 1 or 0) or, written before the mark, carry
// none: such a correction took back whole the row just before it when that
// row is a recharge and the correction exactly minus it.
TEST_F(RechargeCorrectionTest, TheLastRechargeStandingIsReadFromTheMarksAndFromTheRowsBeforeThem) {
  struct Row {
    double jfje, zsje;
    QVariant qecj;
  };
  const QVariant unmarked;
  const struct {
    const char* what;
    std::vector<Row> rows;
    std::optional<double> last;  // its jfje; none when none stands
  } cases[] = {
      {"a recharge", {{500, 50, 0}}, 500},
      {"taken back whole", {{500, 50, 0}, {-500, -50, 1}}, std::nullopt},
      {"two, the later taken back", {{500, 50, 0}, {300, 0, 0}, {-300, 0, 1}}, 500},
      {"two, both taken back", {{500, 50, 0}, {300, 0, 0}, {-300, 0, 1}, {-500, -50, 1}}, std::nullopt},
      {"a part", {{500, 50, 0}, {-500, -50, 0}}, 500},
      {"unmarked, exactly minus the row before", {{500, 50, unmarked}, {-500, -50, unmarked}}, std::nullopt},
      {"unmarked, a part", {{500, 50, unmarked}, {-50, 0, unmarked}}, 500},
      {"unmarked after a correction", {{500, 50, unmarked}, {300, 0, unmarked}, {-300, 0, unmarked},
                                       {-500, -50, unmarked}}, 500},
      {"marked after unmarked", {{500, 50, unmarked}, {300, 0, unmarked}, {-300, 0, unmarked}, {-500, -50, 1}},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbConnection().execute(QStringLiteral("delete from tbczmx"));
    for (const Row& r : c.rows)
      PutRow(QStringLiteral("tbczmx"), {{"kh", "6001"}, {"jfje", r.jfje}, {"zsje", r.zsje}, {"qfje", 0.0},
                                        {"qecj", r.qecj}});
    // Another card's rows do not count.
    PutRow(QStringLiteral("tbczmx"), {{"kh", "6002"}, {"jfje", 800.0}, {"zsje", 0.0}, {"qfje", 0.0}, {"qecj", 0}});
    const std::optional<db::Row> last = LastRecharge(DbConnection(), QStringLiteral("6001"));
    ASSERT_EQ(last.has_value(), c.last.has_value());
    if (last) EXPECT_EQ(last->num(QStringLiteral("jfje")), *c.last);
  }
}

// A recharge taken back whole once is taken back: the same figures again
// are a correction of their own, and take back no card price or uses twice.
TEST_F(RechargeCorrectionTest, ARechargeTakenBackWholeIsNotTakenBackWholeAgain) {
  ASSERT_EQ(Recharge(QString(), {}), QStringList{kDone});
  ASSERT_EQ(Recharge(QString(), {"-500", "-50", {}}), QStringList{kDone});
  ASSERT_EQ(Recharge(QString(), {"-500", "-50", {}}), QStringList{kDone});
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("-470"));
  EXPECT_EQ(m.text(QStringLiteral("sycs")), QStringLiteral("1"));
  EXPECT_EQ(LastJournalRow().text(QStringLiteral("gkje")), QStringLiteral("0"));
  EXPECT_EQ(LastJournalRow().text(QStringLiteral("gkcs")), QStringLiteral("0"));
}

// A card that owes is named as it is looked up and stays in the window
// with no amounts proposed: a recharge of it is refused at 充值 with the
// same message, a correction goes through. The recharge that left 100 owing
// is taken back with no payoff booked, and the day's recharge takings net
// to 0 (paying the 100 off first booked a payoff that never happened and
// left 现金充值总和 at -100).
TEST_F(RechargeCorrectionTest, ACardThatOwesIsShownAndTakesACorrectionOnly) {
  ASSERT_EQ(Recharge(QString(), {{}, {}, "100"}), QStringList{kDone});
  ASSERT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("qk")), QStringLiteral("100"));

  frm_chongzhi* w = OpenRecharge();
  script.boxes.clear();
  LookUp(w, QStringLiteral("6001"));
  EXPECT_EQ(boxTexts(), QStringList{kOwesIssue});
  EXPECT_EQ(w->Tex_xm->Text(), QStringLiteral("会员乙"));
  EXPECT_EQ(w->Tex_ye->Text(), QStringLiteral("630"));
  EXPECT_EQ(w->Tex_bkqf->Text(), QStringLiteral("100"));
  for (plat::TextBox* b : {w->Tex_jfje, w->Tex_jlje, w->Tex_gkje, w->Tex_gkcs, w->Tex_qfje})
    EXPECT_EQ(b->Text(), QString()) << b->objectName().toStdString();
  // Picking the level proposes nothing either.
  PickEntry(w->Comb_hyjb, QStringLiteral("银卡"));
  EXPECT_EQ(w->Tex_jfje->Text(), QString());

  Type(w->Tex_jfje, QStringLiteral("200"));
  const QString before = DatabaseSnapshot();
  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kOwesIssue});
  EXPECT_EQ(DatabaseSnapshot(), before);
  ASSERT_EQ(plat::Find<frm_chongzhi>(), w);

  Type(w->Tex_jfje, QStringLiteral("-500"));
  Type(w->Tex_jlje, QStringLiteral("-50"));
  Type(w->Tex_qfje, QStringLiteral("-100"));
  script.boxes.clear();
  Click(w->Com_cz);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{kDone});
  const db::Row m = Member(QStringLiteral("6001"));
  for (const auto& [col, value] : std::vector<std::pair<const char*, QString>>{
           {"ye", "80"}, {"sycs", "1"}, {"qk", "0"}})
    EXPECT_EQ(m.text(col), value) << col;
  EXPECT_EQ(Count(QStringLiteral("tbbjmx")), 0);
  for (const ReportLine& l : BusinessReportLines(QDateTime(QDate(2026, 12, 12), QTime(0, 0)),
                                                 QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QString()))
    if (l.caption.contains(QStringLiteral("充值")) || l.caption.contains(QStringLiteral("总收入")))
      EXPECT_EQ(l.amount, QStringLiteral("0.00")) << l.caption.toStdString();
}

// Sales credit likewise: the card is shown, a recharge refused, a
// correction booked; the sales credit stays owed.
TEST_F(RechargeCorrectionTest, ACardOwingSalesCreditTakesACorrectionOnly) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set xfqk = 30 where kh = '6001'"));
  EXPECT_EQ(Recharge(QString(), {"100", kEmpty, {}}), QStringList({kOwesSales, kOwesSales}));
  EXPECT_EQ(Count(QStringLiteral("tbczmx")), 0);
  EXPECT_EQ(Recharge(QString(), {"-50", kEmpty, {}}), QStringList({kOwesSales, kDone}));
  const db::Row m = Member(QStringLiteral("6001"));
  EXPECT_EQ(m.text(QStringLiteral("ye")), QStringLiteral("30"));
  EXPECT_EQ(m.text(QStringLiteral("xfqk")), QStringLiteral("30"));
}

// "-0" is 0: a recharge, not a correction, and shown, booked and printed 0.
TEST_F(RechargeCorrectionTest, MinusZeroIsZero) {
  SetPrinting(QStringLiteral("直接打印"), "czdy", 1, "czdysl", 1.0);
  LayoutEveryItem(kRechargeFile, kRechargeReceiptKeys);
  ASSERT_EQ(Recharge(QString(), {{}, "-0", "-0.00"}), QStringList{kDone});
  const db::Row j = LastJournalRow();
  EXPECT_EQ(j.text(QStringLiteral("zsje")), QStringLiteral("0"));
  EXPECT_EQ(j.text(QStringLiteral("gkcs")), QStringLiteral("5"));
  EXPECT_EQ(Member(QStringLiteral("6001")).text(QStringLiteral("ye")), QStringLiteral("580"));
  ASSERT_EQ(recorder->endedJobs(), 1);
  EXPECT_EQ(printedFields().value(QStringLiteral("奖励金额:")), QStringLiteral("0"));
}

// 充值 rounds its figures before it checks them: one rounding past what can
// be held is named by its box, and nothing is written (it was "输入不合法",
// naming no box).
TEST_F(RechargeCorrectionTest, AFigureRoundedPastWhatCanBeHeldIsNamed) {
  const std::vector<std::pair<const char*, QString>> boxes = {
      {"Tex_jfje", "缴费金额超出范围"}, {"Tex_jlje", "奖励金额超出范围"},
      {"Tex_qfje", "欠费金额超出范围"}, {"Tex_zsjf", "赠送积分超出范围"}};
  for (const auto& [name, message] : boxes) {
    SCOPED_TRACE(name);
    frm_chongzhi* w = OpenRecharge();
    const QString before = DatabaseSnapshot();
    LookUp(w, QStringLiteral("6001"));
    TypeOver(Ctl<plat::TextBox>(w, QString::fromLatin1(name)), QStringLiteral("9999999999999.996"));
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{message});
    EXPECT_EQ(DatabaseSnapshot(), before);
    w->Unload();
  }
}

// ------------------------------------------------ booked as shown, or not

// 充值 on 6001 kept open while the card changes under it: what the window
// shows of 经办人1 and 提成, and how the two presses of 充值 end.
class TakeBackAsShownTest : public RechargeCorrectionTest {
protected:
  // 经办人1|提成|经办人2|提成, and whether the seller lists and the
  // commission boxes take input.
  static QString Sellers(frm_chongzhi* w) {
    return QStringList{w->Comb_jbr1->Text(), w->Tex_tc1->Text(), w->Comb_jbr2->Text(), w->Tex_tc2->Text()}
        .join(QLatin1Char('|'));
  }
  static bool TakesInput(frm_chongzhi* w) {
    return w->Comb_jbr1->isEnabled() && w->Comb_jbr2->isEnabled() && !w->Tex_tc1->Locked() &&
           !w->Tex_tc2->Locked();
  }
  // Presses 充值: the messages it shows.
  QStringList Press(frm_chongzhi* w) {
    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    return boxTexts();
  }
  // The last journal row as jbr1|tc1|jfje|zsje|qfje|gkje|gkcs|qecj.
  static QString LastRow() {
    const db::Row j = LastJournalRow();
    QStringList f;
    for (const char* c : {"jbr1", "tc1", "jfje", "zsje", "qfje", "gkje", "gkcs", "qecj"})
      f << j.text(QLatin1String(c));
    return f.join(QLatin1Char('|'));
  }
  // 充值 opened on 6001 with `paid` and -50 typed.
  frm_chongzhi* OpenTakingBack(const QString& paid = QStringLiteral("-500")) {
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    Type(w->Tex_jfje, paid);
    Type(w->Tex_jlje, QStringLiteral("-50"));
    return w;
  }
  // 6001 as the station first had it with 银卡's 500 + 50 recharged by 员工甲
  // (10.4), and 充值 opened on it: none when the recharge did not book.
  frm_chongzhi* OpenAfterSilverRecharge() {
    Fresh6001();
    if (Go(kSilver) != QStringList{kDone}) return nullptr;
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    return w;
  }
  // 6001 afresh under 银卡 at `rate` % of the recharge by ratio, and 充值
  // opened on it: 员工乙 picked into 经办人1, 奖励金额 0, `paid` typed.
  frm_chongzhi* OpenWithSeller(const QString& paid, double rate = 2) {
    Fresh6001();
    DbConnection().execute(QStringLiteral("update tblev set tcfs2 = '按比例', cztc = ? where jnmc = '银卡'"), {rate});
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));
    Type(w->Tex_jlje, QStringLiteral("0"));
    Type(w->Tex_jfje, paid);
    return w;
  }
  // 余额|办卡欠费 as the window shows them.
  static QString CardShown(frm_chongzhi* w) { return w->Tex_ye->Text() + QLatin1Char('|') + w->Tex_bkqf->Text(); }
  // Presses 充值 on a take-back gone stale: it books nothing, says so and
  // shows 经办人 and 提成 as `sellers`, taking input or not.
  void PressStale(frm_chongzhi* w, const QString& sellers, bool takesInput) {
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(Press(w), QStringList{kTakeBackNotAsShown});
    EXPECT_EQ(DatabaseSnapshot(), before);
    ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
    EXPECT_EQ(Sellers(w), sellers);
    EXPECT_EQ(TakesInput(w), takesInput);
  }
  // 6001 as the station first had it (80, 1 use, 40 points, owing
  // nothing), with no recharge, points row or payoff on file.
  static void Fresh6001() {
    for (const char* table : {"tbczmx", "tbjfmx", "tbbjmx"})
      DbConnection().execute(QStringLiteral("delete from ") + QLatin1String(table));
    DbConnection().execute(
        QStringLiteral("update tbhuiyuan set ye = 80, sycs = 1, qk = 0, jf = 40 where kh = '6001'"));
  }
  // 6001's 100 of credit paid off in cash in the real 办卡欠费补交 window,
  // while 充值 stays open.
  void PayOff100() {
    ASSERT_TRUE(OpenWindowByName(QStringLiteral("frm_bkqfbj")));
    auto* payoff = static_cast<PayoffWindow*>(plat::forms::find(QStringLiteral("frm_bkqfbj")));
    ASSERT_NE(payoff, nullptr);
    Type(payoff->Tex_kh, QStringLiteral("6001"));
    PressEnter(payoff->Tex_kh);
    Type(payoff->Tex_bjje, QStringLiteral("100"));
    Click(payoff->Opt_bjxj);
    script.boxes.clear();
    Click(payoff->Com_qrbj);
    Pump();
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("补交成功")});
    if (auto* still = plat::forms::find(QStringLiteral("frm_bkqfbj"))) still->Unload();
  }
  // Another till takes 6001's last recharge (银卡's 500 + 50) back whole.
  static void TakeBackElsewhere() {
    RechargeEntry elsewhere;
    elsewhere.hyjb = QStringLiteral("银卡");
    elsewhere.blrq = QDateTime(QDate(2026, 12, 12), QTime(10, 5));
    elsewhere.jfje = -500;
    elsewhere.zsje = -50;
    elsewhere.fkfs = QStringLiteral("现金");
    elsewhere.czy = kOperator;
    elsewhere.takesBackWhole = RechargeRowId(LastRecharge(DbConnection(), QStringLiteral("6001")).value());
    ASSERT_EQ(PostRecharge(LookedUp(QStringLiteral("6001")), elsewhere).refusal, QString());
    ASSERT_EQ(Card6001(), QStringLiteral("80|1|0"));
  }
  // The take-backs of 银卡's recharge (kSilver) undone, the card as the
  // recharge left it.
  static void UndoTakeBacks() {
    DbConnection().execute(QStringLiteral("delete from tbczmx where jfje < 0"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 630, sycs = 6 where kh = '6001'"));
  }
  static QString Card6001() {
    const db::Row m = Member(QStringLiteral("6001"));
    return QStringList{m.text(QStringLiteral("ye")), m.text(QStringLiteral("sycs")), m.text(QStringLiteral("qk"))}
        .join(QLatin1Char('|'));
  }
};

// LastRow() of 银卡's recharge by 员工甲 taken back whole.
const QString kWholeRow = QStringLiteral("员工甲|-10.4|-500|-50|0|-20|-5|1");

// 银卡's 500 + 50 recharged by 员工甲 (10.4) with 100 left owing; 充值 open
// on -500 / -50 shows a part correction (the card owes that 100), 员工乙
// picked at -500 x 2 %. The 100 is paid off in 办卡欠费补交 meanwhile, and
// 充值 was pressed untouched: it booked the whole take-back (员工甲 -10.4,
// card price -20, 5 uses), none of which was shown. Now that press books
// nothing and shows the take-back, and 办卡欠费 as the card owes now; the
// next books it. The same with a third decimal typed, which the press
// rounds: rounding worked the take-back out again from the card as it was
// then, and the posting booked that.
TEST_F(TakeBackAsShownTest, ACreditPaidOffWhileTheWindowIsOpenIsShownBeforeItIsBooked) {
  const struct {
    QString paid;
    QString shown;  // Sellers() before the payoff
  } cases[] = {{QStringLiteral("-500"), QStringLiteral("员工乙|-10||")},
               {QStringLiteral("-500.004"), QStringLiteral("员工乙|-10.0||")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid.toStdString());
    Fresh6001();
    ASSERT_EQ(Go({{{}, {}, "100"}, SellerPicked::Before}), QStringList{kDone});
    frm_chongzhi* w = OpenTakingBack(c.paid);
    PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));
    EXPECT_EQ(Sellers(w), c.shown);
    EXPECT_TRUE(TakesInput(w));
    EXPECT_EQ(CardShown(w), QStringLiteral("630|100"));

    ASSERT_NO_FATAL_FAILURE(PayOff100());
    ASSERT_EQ(Card6001(), QStringLiteral("630|6|0"));

    ASSERT_NO_FATAL_FAILURE(PressStale(w, QStringLiteral("员工甲|-10.4||"), false));
    EXPECT_EQ(CardShown(w), QStringLiteral("630|0"));

    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), kWholeRow);
    EXPECT_EQ(Card6001(), QStringLiteral("80|1|0"));
  }
}

// The other way round: -500 / -50 shows 银卡's recharge taken back whole,
// and another till takes it back meanwhile. The press books nothing and
// shows the sellers chosen before again, open, with the commission of the
// part correction the figures now make, and 余额 as the other till left
// it; the next press books that. With a third decimal typed, the press
// said 充值成功 and booked the part, which was never shown.
TEST_F(TakeBackAsShownTest, ATakeBackBookedElsewhereMeanwhileIsNotBookedTwice) {
  for (const QString& paid : {QStringLiteral("-500"), QStringLiteral("-500.004")}) {
    SCOPED_TRACE(paid.toStdString());
    frm_chongzhi* w = OpenAfterSilverRecharge();
    ASSERT_NE(w, nullptr);
    PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
    Type(w->Tex_jfje, paid);
    Type(w->Tex_jlje, QStringLiteral("-50"));
    EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
    EXPECT_EQ(CardShown(w), QStringLiteral("630|0"));

    ASSERT_NO_FATAL_FAILURE(TakeBackElsewhere());

    ASSERT_NO_FATAL_FAILURE(PressStale(w, QStringLiteral("||员工乙|-10"), true));
    EXPECT_EQ(CardShown(w), QStringLiteral("80|0"));

    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), QStringLiteral("|0|-500|-50|0|0|0|0"));
    EXPECT_EQ(LastJournalRow().text(QStringLiteral("tc2")), QStringLiteral("-10"));
    EXPECT_EQ(Card6001(), QStringLiteral("-470|1|0"));
  }
}

// A figure with a third decimal on a card that did not change books in one
// press, rounded, with the take-back or the part shown.
TEST_F(TakeBackAsShownTest, AThirdDecimalOnACardThatDidNotChangeBooksInOnePress) {
  const struct {
    const char* what;
    QString paid, bonus;
    bool seller;  // 员工乙 picked into 经办人1 first
    QString row;  // LastRow()
  } cases[] = {
      {"whole", QStringLiteral("-500.004"), QStringLiteral("-50"), false, kWholeRow},
      {"part", QStringLiteral("-300.004"), QString(), true, QStringLiteral("员工乙|-6|-300|0|0|0|0|0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frm_chongzhi* w = OpenAfterSilverRecharge();
    ASSERT_NE(w, nullptr);
    if (c.seller) PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));
    Type(w->Tex_jfje, c.paid);
    Type(w->Tex_jlje, c.bonus);
    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), c.row);
  }
}

// ------------------------------------------- the picture taken at the press

// What 充值 books of a figure typed with a third decimal: the figure to the
// cent, and the commission worked out from it as shown. 员工乙 picked first
// on 6001 (银卡, 2 % of the recharge by ratio, or the rate given), 奖励金额
// 0. The press rounded the figure and worked the commission out again from
// the rounded one: 49.995 showed 0.99 and booked 1.
TEST_F(TakeBackAsShownTest, ACommissionByRatioIsBookedAsShownOverAThirdDecimal) {
  const struct {
    QString paid;
    double rate;
    QString shown;  // 提成
    QString row;    // LastRow()
  } cases[] = {
      {QStringLiteral("49.995"), 2, QStringLiteral("0.99"), QStringLiteral("员工乙|0.99|50|0|0|20|5|0")},
      {QStringLiteral("4999.995"), 2, QStringLiteral("99.9"), QStringLiteral("员工乙|99.9|5000|0|0|20|5|0")},
      {QStringLiteral("49999.995"), 2, QStringLiteral("999"), QStringLiteral("员工乙|999|50000|0|0|20|5|0")},
      {QStringLiteral("33.334"), 3, QStringLiteral("1.00"), QStringLiteral("员工乙|1|33.33|0|0|20|5|0")},
      {QStringLiteral("500.004"), 2, QStringLiteral("10.0"), QStringLiteral("员工乙|10|500|0|0|20|5|0")},
      {QStringLiteral("-49.995"), 2, QStringLiteral("-0.99"), QStringLiteral("员工乙|-0.99|-50|0|0|0|0|0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid.toStdString());
    frm_chongzhi* w = OpenWithSeller(c.paid, c.rate);
    EXPECT_EQ(w->Tex_tc1->Text(), c.shown);
    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), c.row);
  }
}

// 员工乙 picked on 6001, 奖励金额 0, the paid amount typed; 银卡's recharge
// commission is changed meanwhile (to 5 % by ratio, or to a fixed 5), as
// 修改会员级别 does. The press booked the commission of the level as it is
// now, never shown, where it rounded a third decimal (-500.004: -25; 500.004:
// 25, or 5 by the fixed rule); now it books what was shown, as it did
// without a third decimal. A read of the level that fails at the press is no
// longer made: "磁盘读写错误" was followed by 充值成功, booking what the
// failed read left shown.
TEST_F(TakeBackAsShownTest, ALevelChangedMeanwhileIsNotBookedUnseen) {
  ReadFaults disk;
  const QString kToRatio5 = QStringLiteral("update tblev set cztc = 5 where jnmc = '银卡'");
  const QString kToFixed5 = QStringLiteral("update tblev set tcfs2 = '固定金额', cztc = 5 where jnmc = '银卡'");
  const struct {
    QString paid;
    QString meanwhile;
    bool levelReadFails;
    QString shown;  // 提成
    QString row;    // LastRow()
  } cases[] = {
      {QStringLiteral("-500.004"), kToRatio5, false, QStringLiteral("-10.0"), QStringLiteral("员工乙|-10|-500|0|0|0|0|0")},
      {QStringLiteral("-500"), kToRatio5, false, QStringLiteral("-10"), QStringLiteral("员工乙|-10|-500|0|0|0|0|0")},
      {QStringLiteral("500.004"), kToRatio5, false, QStringLiteral("10.0"), QStringLiteral("员工乙|10|500|0|0|20|5|0")},
      {QStringLiteral("500"), kToRatio5, false, QStringLiteral("10"), QStringLiteral("员工乙|10|500|0|0|20|5|0")},
      {QStringLiteral("500.004"), kToFixed5, false, QStringLiteral("10.0"), QStringLiteral("员工乙|10|500|0|0|20|5|0")},
      {QStringLiteral("-500.004"), kToFixed5, false, QStringLiteral("-10.0"), QStringLiteral("员工乙|-10|-500|0|0|0|0|0")},
      {QStringLiteral("-500.004"), kToRatio5, true, QStringLiteral("-10.0"), QStringLiteral("员工乙|-10|-500|0|0|0|0|0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.paid + QLatin1Char(' ') + c.meanwhile).toStdString());
    frm_chongzhi* w = OpenWithSeller(c.paid);
    EXPECT_EQ(w->Tex_tc1->Text(), c.shown);
    DbConnection().execute(c.meanwhile);
    QStringList said;
    disk.failingWhile(c.levelReadFails ? QStringLiteral("from tblev") : QString(), [&] { said = Press(w); });
    EXPECT_EQ(said, QStringList{kDone});
    EXPECT_EQ(LastRow(), c.row);
  }
}

// A refusal of the window's own, before the posting (a figure rounding past
// what can be held), shows the card as it is now, as a refusal of the
// posting does: 余额 as another till's recharge of 100 left it, 办卡欠费 as
// 办卡欠费补交 left it. It showed the card as it was looked up. A commission
// typed over stands.
TEST_F(TakeBackAsShownTest, TheWindowsOwnRefusalShowsTheCardAsItIsNow) {
  const struct {
    const char* what;
    QString owed;  // 欠费金额 of 银卡's recharge first booked
    std::function<void()> meanwhile;
    QString before, after;  // CardShown()
  } cases[] = {
      {"another till's recharge", QStringLiteral("0"),
       [] {
         DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = ye + 100 where kh = '6001'"));
       },
       QStringLiteral("630|0"), QStringLiteral("730|0")},
      {"the credit paid off", QStringLiteral("100"), [this] { PayOff100(); }, QStringLiteral("630|100"),
       QStringLiteral("630|0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh6001();
    ASSERT_EQ(Go({{{}, {}, c.owed}, SellerPicked::Before}), QStringList{kDone});
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));
    Type(w->Tex_jfje, QStringLiteral("9999999999999.996"));
    TypeOver(w->Tex_tc1, QStringLiteral("3"));
    EXPECT_EQ(CardShown(w), c.before);
    ASSERT_NO_FATAL_FAILURE(c.meanwhile());
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(Press(w), QStringList{QStringLiteral("缴费金额超出范围")});
    EXPECT_EQ(DatabaseSnapshot(), before);
    ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
    EXPECT_EQ(CardShown(w), c.after);
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("3"));  // typed over, it stands
    w->Unload();
  }
}

// A take-back booked elsewhere while 充值 shows it, and the window's read of
// the card after the refusal fails: the failure is named, and the refusal
// does not say that the card was shown again (it did, over the card as it
// was looked up). The next press, reading again, shows it.
TEST_F(TakeBackAsShownTest, AReReadThatFailsAfterARefusalSaysSo) {
  ReadFaults disk;
  frm_chongzhi* w = OpenAfterSilverRecharge();
  ASSERT_NE(w, nullptr);
  PickEntry(w->Comb_jbr2, QStringLiteral("员工乙"));
  Type(w->Tex_jfje, QStringLiteral("-500"));
  Type(w->Tex_jlje, QStringLiteral("-50"));
  ASSERT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
  ASSERT_NO_FATAL_FAILURE(TakeBackElsewhere());

  const QString before = DatabaseSnapshot();
  QStringList said;
  disk.failingWhile(QStringLiteral("select * from tbhuiyuan where kh = ? limit 2"), [&] { said = Press(w); });
  EXPECT_EQ(said, (QStringList{kDiskError, kTakeBackNotAsShownUnread}));
  EXPECT_EQ(DatabaseSnapshot(), before);
  EXPECT_EQ(CardShown(w), QStringLiteral("630|0"));

  ASSERT_NO_FATAL_FAILURE(PressStale(w, QStringLiteral("||员工乙|-10"), true));
  EXPECT_EQ(CardShown(w), QStringLiteral("80|0"));
  EXPECT_EQ(Press(w), QStringList{kDone});
}

// -500 / -50 / -100 on a card owing the 100 its recharge left shows that
// recharge taken back whole; the 100 is paid off meanwhile. No view of the
// card could book a credit of -100 now: the first press names it (it named
// the stale view first, and the credit only at the second press), books
// nothing and shows the card owing nothing, and the part the figures make
// now. With 欠费金额 0 the figures take the recharge back whole again.
TEST_F(TakeBackAsShownTest, ACreditNoLongerOwedIsNamedAtTheFirstPress) {
  ASSERT_EQ(Go({{{}, {}, "100"}, SellerPicked::Before}), QStringList{kDone});
  frm_chongzhi* w = OpenTakingBack();
  Type(w->Tex_qfje, QStringLiteral("-100"));
  EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
  ASSERT_NO_FATAL_FAILURE(PayOff100());

  const QString before = DatabaseSnapshot();
  EXPECT_EQ(Press(w), QStringList{kCreditTakenBackBeyondOwed});
  EXPECT_EQ(DatabaseSnapshot(), before);
  ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
  EXPECT_EQ(CardShown(w), QStringLiteral("630|0"));
  EXPECT_EQ(Sellers(w), QStringLiteral("|||"));
  EXPECT_TRUE(TakesInput(w));

  TypeOver(w->Tex_qfje, QStringLiteral("0"));
  EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
  EXPECT_EQ(Press(w), QStringList{kDone});
  EXPECT_EQ(LastRow(), kWholeRow);
}

// 员工乙 picked on -500 / -40, a part: 0 typed over the -10 worked out.
// -50 in 奖励金额 shows 银卡's recharge taken back whole; leaving it, by
// typing -40 back or by the refusal's re-show once another till took the
// recharge back, brought 员工乙 back with -10 worked out again over the 0
// typed, and booked -10. The 0 typed stands and is booked, as it stands
// when 奖励金额 changes without passing through a whole take-back.
TEST_F(TakeBackAsShownTest, ACommissionTypedForAPartStandsThroughAWholeTakeBack) {
  const struct {
    const char* what;
    bool elsewhere;  // the take-back left by the refusal, not by typing
    QString row;     // LastRow()
  } cases[] = {{"-40 typed back", false, QStringLiteral("员工乙|0|-500|-40|0|0|0|0")},
               {"the refusal's re-show", true, QStringLiteral("员工乙|0|-500|-50|0|0|0|0")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frm_chongzhi* w = OpenAfterSilverRecharge();
    ASSERT_NE(w, nullptr);
    PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));
    Type(w->Tex_jfje, QStringLiteral("-500"));
    Type(w->Tex_jlje, QStringLiteral("-40"));
    ASSERT_EQ(Sellers(w), QStringLiteral("员工乙|-10||"));
    TypeOver(w->Tex_tc1, QStringLiteral("0"));
    TypeOver(w->Tex_jlje, QStringLiteral("-50"));
    ASSERT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));

    if (c.elsewhere) {
      ASSERT_NO_FATAL_FAILURE(TakeBackElsewhere());
      ASSERT_NO_FATAL_FAILURE(PressStale(w, QStringLiteral("员工乙|0||"), true));
    } else {
      TypeOver(w->Tex_jlje, QStringLiteral("-40"));
      EXPECT_EQ(Sellers(w), QStringLiteral("员工乙|0||"));
      EXPECT_TRUE(TakesInput(w));
    }
    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), c.row);
  }
}

// A read of the card's journal that fails while the figures are typed: the
// window names the disk error and shows no take-back, where it showed none
// yet or had shown one. 充值 then booked the take-back all the same and
// said 充值成功; now it books nothing, shows the take-back, and the next
// press books it.
TEST_F(TakeBackAsShownTest, ATakeBackAFailedReadHidPostsNothingUntilShown) {
  ReadFaults disk;
  ASSERT_EQ(Go(kSilver), QStringList{kDone});
  const QString kJournalRead = QStringLiteral("from tbczmx");
  const struct {
    const char* what;
    bool shownFirst;  // -500 / -50 typed while reads pass, 欠费金额 0 typed while they fail
  } cases[] = {{"no take-back shown yet", false}, {"a take-back shown, then hidden", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UndoTakeBacks();
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    Type(w->Tex_jfje, QStringLiteral("-500"));
    script.boxes.clear();
    if (c.shownFirst) {
      Type(w->Tex_jlje, QStringLiteral("-50"));
      EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
      disk.failingWhile(kJournalRead, [&] { TypeOver(w->Tex_qfje, QStringLiteral("0")); });
    } else {
      disk.failingWhile(kJournalRead, [&] { Type(w->Tex_jlje, QStringLiteral("-50")); });
    }
    EXPECT_TRUE(boxTexts().contains(kDiskError)) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(Sellers(w), QStringLiteral("|||"));
    EXPECT_TRUE(TakesInput(w));

    ASSERT_NO_FATAL_FAILURE(PressStale(w, QStringLiteral("员工甲|-10.4||"), false));

    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), kWholeRow);
    EXPECT_EQ(Card6001(), QStringLiteral("80|1|0"));
  }
}

// A read that fails at the press itself is named as every failed read is,
// and books nothing; the window stays with what it shows.
TEST_F(TakeBackAsShownTest, AReadThatFailsAtThePressBooksNothing) {
  ReadFaults disk;
  ASSERT_EQ(Go(kSilver), QStringList{kDone});
  frm_chongzhi* w = OpenTakingBack();
  const QString before = DatabaseSnapshot();
  script.boxes.clear();
  disk.fail(true);
  Click(w->Com_cz);
  disk.fail(false);
  Pump();
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("保存失败：") + kDiskError});
  EXPECT_EQ(DatabaseSnapshot(), before);
  ASSERT_EQ(plat::Find<frm_chongzhi>(), w);
  EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
  EXPECT_EQ(Press(w), QStringList{kDone});
  EXPECT_EQ(LastRow(), kWholeRow);
}

// A whole take-back's 提成 takes no typing, as its seller list takes no
// choice: 0 typed over it, the box emptied or 0 pasted (or committed by an
// input method, which the box told that it took text) showed 0 or nothing
// at the press and booked -10.4. It keeps -10.4, which is booked; once the
// figures make no whole take-back the box takes typing again.
TEST_F(TakeBackAsShownTest, AWholeTakeBacksCommissionTakesNoTyping) {
  ASSERT_EQ(Go(kSilver), QStringList{kDone});
  const struct {
    const char* what;
    std::function<void(plat::TextBox*)> edit;
  } cases[] = {
      {"0 typed over it", [](plat::TextBox* b) { TypeOver(b, QStringLiteral("0")); }},
      {"emptied with Backspace",
       [](plat::TextBox* b) {
         TypeOver(b, QString());
         PressKeyHere(Qt::Key_Backspace);
       }},
      {"emptied with Delete",
       [](plat::TextBox* b) {
         FocusOn(b);
         PressKeyHere(Qt::Key_Home);
         for (int i = 0; i < 5; ++i) PressKeyHere(Qt::Key_Delete);
       }},
      {"0 pasted over it", [](plat::TextBox* b) { Paste(b, QStringLiteral("0")); }},
      {"0 committed over it by an input method",
       [](plat::TextBox* b) {
         TypeOver(b, QString());
         EXPECT_FALSE(TakesInputMethodText(b));
         CommitHere(QStringLiteral("0"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UndoTakeBacks();
    frm_chongzhi* w = OpenTakingBack();
    ASSERT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
    c.edit(w->Tex_tc1);
    EXPECT_EQ(Sellers(w), QStringLiteral("员工甲|-10.4||"));
    EXPECT_EQ(Press(w), QStringList{kDone});
    EXPECT_EQ(LastRow(), kWholeRow);
  }

  // Out of the take-back the box takes typing again.
  frm_chongzhi* w = OpenTakingBack();
  PickEntry(w->Comb_jbr1, QStringLiteral("员工乙"));  // the first recharge was taken back: a part
  EXPECT_TRUE(TakesInput(w));
  EXPECT_EQ(Sellers(w), QStringLiteral("员工乙|-10||"));
  TypeOver(w->Tex_tc1, QStringLiteral("0"));
  EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("0"));
  w->Unload();
}

// The posting told what the window showed: a take-back other than the one
// found inside its transaction (whole shown, part found; part shown, whole
// found; another recharge shown) is refused and writes nothing; the same
// entry told what is found books.
TEST_F(TakeBackAsShownTest, ThePostingRefusesAStaleTakeBack) {
  struct Case {
    const char* what;
    std::vector<Amounts> recharges;  // through 充值, 员工甲 picked
    double jfje, zsje;               // the entry posted
    int shown;                       // the recharge shown taken back whole (its index), -1 none
    int found;                       // the one the posting finds, -1 none
  };
  const Case cases[] = {
      {"whole shown, part found: the card still owes the credit", {{{}, {}, "100"}}, -500, -50, 0, -1},
      {"part shown, whole found", {{}}, -500, -50, -1, 0},
      {"another recharge shown", {{}, {"300", kEmpty, {}}}, -300, 0, 0, 1},
      {"a recharge, a take-back shown", {{}}, 100, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh6001();
    std::vector<qint64> ids;
    for (const Amounts& a : c.recharges) {
      ASSERT_EQ(Go({a, SellerPicked::Before}), QStringList{kDone});
      ids.push_back(RechargeRowId(LastRecharge(DbConnection(), QStringLiteral("6001")).value()));
    }
    RechargeEntry r;
    r.hyjb = QStringLiteral("银卡");
    r.blrq = QDateTime(QDate(2026, 12, 12), QTime(11, 0));
    r.jfje = c.jfje;
    r.zsje = c.zsje;
    r.fkfs = QStringLiteral("现金");
    r.czy = kOperator;
    if (c.shown >= 0) r.takesBackWhole = ids[c.shown];
    const QString before = DatabaseSnapshot();
    EXPECT_EQ(PostRecharge(LookedUp(QStringLiteral("6001")), r).refusal, kTakeBackNotAsShown);
    EXPECT_EQ(DatabaseSnapshot(), before);

    r.takesBackWhole = c.found >= 0 ? std::optional<qint64>(ids[c.found]) : std::nullopt;
    const RechargeOutcome out = PostRecharge(LookedUp(QStringLiteral("6001")), r);
    EXPECT_EQ(out.refusal, QString());
    EXPECT_EQ(out.wholeTakeBack, c.found >= 0);
  }
}

}  // namespace
