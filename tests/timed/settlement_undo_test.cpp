// An undo or redo at the timed settlement is the operator's change, as a key
// is: 退还金额 and 补交金额 follow the charge and the deposit through Ctrl+Z
// and Ctrl+Y, a refund or extra payment typed and taken back gives the pair
// the figures shown make, and 本次积分 follows the charge back, or, typed
// over and taken back, is the points of the charge shown then, and comes
// back as typed by Ctrl+Y where those are the points it was taken back to.
// What the window shows at 确定 is what the receipt prints and the bill
// books.
#include "timed_fixture.h"

using namespace testenv;
using namespace timedtest;

namespace {

const QString kSettled = QStringLiteral("结算成功");

using Box = plat::TextBox* frm_jsjs::*;

Steps TypeOverIn(Box box, const char* text) {
  return [box, text](frm_jsjs* js) { TypeOver(js->*box, QString::fromUtf8(text)); };
}
Steps Undo(Box box) {
  return [box](frm_jsjs* js) { UndoIn(js->*box); };
}
Steps Redo(Box box) {
  return [box](frm_jsjs* js) { RedoIn(js->*box); };
}
void Tick(frm_jsjs* js) { Click(js->Check1); }

const Box kCharge = &frm_jsjs::Tex_xfze;
const Box kDeposit = &frm_jsjs::Tex_yj;
const Box kRefund = &frm_jsjs::Tex_thje;
const Box kExtra = &frm_jsjs::Tex_bjje;
const Box kPoints = &frm_jsjs::Tex_bcjf;

class SettlementUndoTest : public TimedTest {};

// A clock of 180 minutes: a charge of 30 against a deposit of 20 (补交金额
// 10); M100 earns 2 points a yuan. An undo took a box back to the figure the
// program had put there, which then counted as the program's: the handlers
// that follow only the operator's figures ignored it, and the pair or the
// points of the figure undone stayed, were printed and booked (the charge
// typed 15 and undone showed 退还金额 5 where 10 is to collect; 7 typed over
// 本次积分, the charge typed 15, and 本次积分 undone showed 60, the points of
// 30). Each undo and redo now is the operator's change.
TEST_F(SettlementUndoTest, AnUndoOrRedoIsTheOperatorsChangeAndTheFiguresShownMakeThePairAndThePoints) {
  const QString walkIn = QStringLiteral("张先生");
  const QString member = QStringLiteral("M100");  // balance 100
  struct Case {
    const char* what;
    QString who;
    std::vector<Steps> steps;
    QStringList shown;  // 消费总额, 已收押金, 退还金额, 补交金额, 本次积分 at 确定
    const char* stored = nullptr;  // run on the clock before it is listed
  };
  const Case cases[] = {
      {"walk-in: the charge typed 15, undone", walkIn, {TypeOverIn(kCharge, "15"), Undo(kCharge)},
       {"30", "20", "", "10", ""}},
      {"walk-in: the charge typed 15, undone, redone", walkIn,
       {TypeOverIn(kCharge, "15"), Undo(kCharge), Redo(kCharge)}, {"15", "20", "5", "", ""}},
      {"walk-in: the deposit typed 25, undone", walkIn, {TypeOverIn(kDeposit, "25"), Undo(kDeposit)},
       {"30", "20", "", "10", ""}},
      {"walk-in: the deposit typed 25, undone, redone", walkIn,
       {TypeOverIn(kDeposit, "25"), Undo(kDeposit), Redo(kDeposit)}, {"30", "25", "", "5", ""}},
      {"walk-in: a \".\" deposit undone", walkIn, {TypeOverIn(kDeposit, "."), Undo(kDeposit)},
       {"30", "20", "", "10", ""}},
      {"walk-in: the refund typed 5, undone", walkIn, {TypeOverIn(kRefund, "5"), Undo(kRefund)},
       {"30", "20", "", "10", ""}},
      {"walk-in: the refund typed 5, undone, redone", walkIn,
       {TypeOverIn(kRefund, "5"), Undo(kRefund), Redo(kRefund)}, {"30", "20", "5", "", ""}},
      {"walk-in: the extra payment typed 3 after the charge 15, undone", walkIn,
       {TypeOverIn(kCharge, "15"), TypeOverIn(kExtra, "3"), Undo(kExtra)}, {"15", "20", "5", "", ""}},
      {"walk-in: a deposit not loaded, typed 25, undone", walkIn, {TypeOverIn(kDeposit, "25"), Undo(kDeposit)},
       {"30", "", "", "", ""}, "update tbjsxf set yj = 9e999"},
      {"member: the extra payment typed 5, undone", member, {Tick, TypeOverIn(kExtra, "5"), Undo(kExtra)},
       {"30", "20", "20", "0", "60"}},
      {"member: the extra payment typed 5, undone, redone", member,
       {Tick, TypeOverIn(kExtra, "5"), Undo(kExtra), Redo(kExtra)}, {"30", "20", "", "5", "60"}},
      {"member: the charge typed 15, undone", member, {Tick, TypeOverIn(kCharge, "15"), Undo(kCharge)},
       {"30", "20", "20", "0", "60"}},
      {"member: the charge typed 15, undone, redone", member,
       {Tick, TypeOverIn(kCharge, "15"), Undo(kCharge), Redo(kCharge)}, {"15", "20", "20", "0", "30"}},
      {"member: 7 typed over the points, the charge typed 15, the points undone", member,
       {Tick, TypeOverIn(kPoints, "7"), TypeOverIn(kCharge, "15"), Undo(kPoints)}, {"15", "20", "20", "0", "30"}},
      {"member: 7 typed over the points, undone", member, {Tick, TypeOverIn(kPoints, "7"), Undo(kPoints)},
       {"30", "20", "20", "0", "60"}},
      {"member: 7 typed over the points, the charge typed 15, the charge undone", member,
       {Tick, TypeOverIn(kPoints, "7"), TypeOverIn(kCharge, "15"), Undo(kCharge)}, {"30", "20", "20", "0", "7"}},
      // Ctrl+Y brings typed points back where the undo left the points the
      // charge makes as they were; a figure of another charge put in their
      // place leaves nothing to redo.
      {"member: 7 typed over the points, undone, redone", member,
       {Tick, TypeOverIn(kPoints, "7"), Undo(kPoints), Redo(kPoints)}, {"30", "20", "20", "0", "7"}},
      {"member: 7 typed over the points, the charge typed 15 then 30, the points undone, redone", member,
       {Tick, TypeOverIn(kPoints, "7"), TypeOverIn(kCharge, "15"), TypeOverIn(kCharge, "30"), Undo(kPoints),
        Redo(kPoints)},
       {"30", "20", "20", "0", "7"}},
      {"member: 7 typed over the points, the charge typed 15, the points undone, redone", member,
       {Tick, TypeOverIn(kPoints, "7"), TypeOverIn(kCharge, "15"), Undo(kPoints), Redo(kPoints)},
       {"15", "20", "20", "0", "30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetSales();
    recorder->clear();
    script.boxes.clear();
    const Pressed p =
        PressAfter({c.who, 180}, c.steps, {"Tex_xfze", "Tex_yj", "Tex_thje", "Tex_bjje", "Tex_bcjf"}, c.stored);
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(boxTexts(), QStringList{kSettled});
    const QString charge = c.shown[0];
    EXPECT_EQ(PrintedMoney(), c.shown.mid(0, 4));
    EXPECT_EQ(BookedCharge(), (p.ticked ? QStringList{charge, "", charge} : QStringList{charge, charge}));
    if (p.ticked) {
      const QString points = c.shown[4];
      EXPECT_EQ(Printed(QStringLiteral("本次积分:")), points);
      EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select jf from tbhyxf")), {"jf"}), QStringList{points});
      EXPECT_EQ(Texts(conn().queryOne(QStringLiteral("select bcjf from tbjfmx")), {"bcjf"}), QStringList{points});
      EXPECT_EQ(Texts(Member(member), {"ye", "jf"}),
                (QStringList{NumText(100 - Val(charge)), NumText(50 + Val(points))}));
    } else {
      EXPECT_EQ(Count(QStringLiteral("tbjfmx")), 0);
    }
  }
}

}  // namespace
