// Ctrl+Z in 充值's commission boxes: a commission typed over, left standing
// by a change of the figures that re-worked the others, taken back by the
// operator, shows and books the commission the figures shown make now (never
// the one of the figures before), or is owed when its level cannot be read.
#include <optional>

#include "read_faults.h"
#include "recharge_fixture.h"

using namespace accountstest;

namespace {

const QString kDone = QStringLiteral("充值成功");
const QString kLevelRead = QStringLiteral("from tblev where jnmc");

// One visit to 充值 on 6001 (银卡: 500 + 50 proposed, card price 20 and 5
// uses unseen, 2 % of recharge and card price or a fixed 15): 缴费金额 typed,
// 奖励金额 typed or left, 员工甲 picked (his commission shown), 3 typed over
// it, 奖励金额 typed again, another seller picked and 3 typed over his
// commission or not, Ctrl+Z in 提成.
struct UndoCase {
  const char* name;
  bool fixed;                         // 员工甲 at a fixed 15
  QString paid;                       // typed over 500
  std::optional<QString> bonusFirst;  // typed over 50 before the seller is picked
  QString shownPicked;                // 提成 as 员工甲 is picked
  std::optional<QString> bonusAfter;  // typed after 3, before Ctrl+Z
  bool failAsBonusChanges;            // the level's read fails as bonusAfter is typed
  bool pressBeforeUndo;               // 充值 pressed before Ctrl+Z (and refused)
  bool failAsUndone;                  // the level's read fails at Ctrl+Z
  QStringList saidBeforeUndo;         // from 3 typed to Ctrl+Z
  QString shownUndone;                // 提成 after Ctrl+Z
  QStringList saidAtUndo;
  QStringList saidAtPress;            // at the last press of 充值
  // 6001 as ye|sycs, and the recharge booked as hyjb|jfje|zsje|gkje|gkcs|tc1
  // (none: nothing booked).
  QString card;
  QString booked;
  // Picked in 员工甲's place after bonusAfter, 3 then typed over the
  // commission the pick shows.
  const char* pickedAgain = nullptr;
};

class RechargeUndoTest : public RechargeTest {
protected:
  static QString Card() {
    const db::Row m = Member(QStringLiteral("6001"));
    return m.text(QStringLiteral("ye")) + QLatin1Char('|') + m.text(QStringLiteral("sycs"));
  }
  static QString Booked() {
    const db::Rows j = Journal();
    if (j.empty()) return QString();
    QStringList f;
    for (const char* c : {"hyjb", "jfje", "zsje", "gkje", "gkcs", "tc1"}) f << j.back().text(QLatin1String(c));
    return f.join(QLatin1Char('|'));
  }
};

// Where Ctrl+Z brought back the commission of the figures before: 10.4 of a
// recharge of the level's 500 + 20 beside a correction of the bonus (the
// correction refused as earning above 0, though its figures make 0), 0 of a
// correction beside a recharge (shown, though 15 was booked), 10.4 where the
// level could not be read (no commission owed, the refusal again), and the
// commission of an amount the press had emptied as too large.
TEST_F(RechargeUndoTest, ACommissionTakenBackIsTheOneTheFiguresShownMakeNow) {
  const QString refusedAboveZero = QStringLiteral("冲减充值时各项金额不能大于0");
  const QString tooLarge = QStringLiteral("缴费金额超出范围");
  const UndoCase cases[] = {
      {"a correction's commission by ratio", false, "0", {}, "10.4", "-50", false, false, false, {}, "0", {},
       {kDone}, "30|1", "银卡|0|-50|0|0|0"},
      {"a recharge's fixed commission", true, "0", "-50", "0", "50", false, false, false, {}, "15", {}, {kDone},
       "130|6", "银卡|0|50|20|5|15"},
      {"the level unread as the figures changed", false, "0", {}, "10.4", "-50", true, false, false, {kDiskError},
       "0", {}, {kDone}, "30|1", "银卡|0|-50|0|0|0"},
      {"the level unread as the figures changed and at Ctrl+Z: owed, worked out at 充值", false, "0", {}, "10.4",
       "-50", true, false, true, {kDiskError}, "", {kDiskError}, {kDone}, "30|1", "银卡|0|-50|0|0|0"},
      // No change of the figures passed the commission typed by: the one
      // shown before, 2 % of the level's 500 + 20 whatever the paid amount.
      {"the figures unchanged since", false, "300", {}, "10.4", "60", false, false, false, {}, "10.4", {}, {kDone},
       "440|6", "银卡|300|60|20|5|10.4"},
      {"the paid amount emptied by 充值 as too large", false, "9999999999999.996", {}, "10.4", {}, false, true,
       false, {tooLarge}, "0", {}, {tooLarge}, "80|1", ""},
      // The pick puts the commission in again after the figures changed:
      // what Ctrl+Z takes the box back to is the pick's, by the level's own
      // recharge and card price, not one the paid amount (0) makes.
      {"a seller picked again since the figures changed", false, "0", "-50", "0", "50", false, false, false, {},
       "10.4", {}, {kDone}, "130|6", "银卡|0|50|20|5|10.4", "员工乙"},
  };
  ReadFaults disk;
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    DbConnection().execute(QStringLiteral("delete from tbczmx"));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 80, sycs = 1 where kh = '6001'"));
    DbConnection().execute(c.fixed ? QStringLiteral("update tblev set tcfs2 = '固定金额', cztc = 15")
                                   : QStringLiteral("update tblev set tcfs2 = '按比例', cztc = 2"));
    frm_chongzhi* w = OpenRecharge();
    LookUp(w, QStringLiteral("6001"));
    TypeOver(w->Tex_jfje, c.paid);
    if (c.bonusFirst) TypeOver(w->Tex_jlje, *c.bonusFirst);
    PickEntry(w->Comb_jbr1, QStringLiteral("员工甲"));
    EXPECT_EQ(w->Tex_tc1->Text(), c.shownPicked);
    TypeOver(w->Tex_tc1, QStringLiteral("3"));
    script.boxes.clear();
    if (c.bonusAfter)
      disk.failingWhile(c.failAsBonusChanges ? kLevelRead : QString(),
                        [&] { TypeOver(w->Tex_jlje, *c.bonusAfter); });
    if (c.pickedAgain) {
      PickEntry(w->Comb_jbr1, QString::fromUtf8(c.pickedAgain));
      TypeOver(w->Tex_tc1, QStringLiteral("3"));
    }
    if (c.pressBeforeUndo) Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), c.saidBeforeUndo);
    EXPECT_EQ(w->Tex_tc1->Text(), QStringLiteral("3"));

    script.boxes.clear();
    disk.failingWhile(c.failAsUndone ? kLevelRead : QString(), [&] { UndoIn(w->Tex_tc1); });
    EXPECT_EQ(boxTexts(), c.saidAtUndo);
    EXPECT_EQ(w->Tex_tc1->Text(), c.shownUndone);

    script.boxes.clear();
    Click(w->Com_cz);
    Pump();
    EXPECT_EQ(boxTexts(), c.saidAtPress);
    EXPECT_EQ(Card(), c.card);
    EXPECT_EQ(Booked(), c.booked);
    if (auto* open = plat::Find<frm_chongzhi>()) open->Unload();
    Pump();
  }
}

}  // namespace
