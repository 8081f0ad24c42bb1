#pragma once
// The cash handed over and the change, one table of cases for the two
// settlements that show them (结算 and 开台结算), each a walk-in sale of one
// line: 现金实付 follows 现金 until the operator types it; a typed figure
// stands when the split changes after (找零 follows it, to the cent);
// emptied it stays empty until 现金 changes and is then followed, and
// 确定 books with it empty; taken back by Ctrl+Z it takes the cash part
// shown then, and Ctrl+Y brings the typed figure back; 确定 takes it to the
// cent with 现金, however 现金 was entered.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/controls.h"
#include "testenv.h"

namespace cashcases {

// The boxes of a settlement the cases work in.
struct CashBoxes {
  plat::TextBox* cash;        // 现金
  plat::TextBox* bank;        // 银行卡
  plat::TextBox* handedOver;  // 现金实付
  plat::TextBox* change;      // 找零
};

enum class Box { Cash, Bank, HandedOver };

struct Step {
  enum Act {
    Type,      // the box's text replaced key by key (testenv::Type)
    TypeOver,  // typed over the whole text as selected by the mouse
    Paste,     // pasted over the whole text
    Undo,      // Ctrl+Z
    Redo,      // Ctrl+Y
    Look,      // 现金, 现金实付 and 找零 as they stand now
  } act;
  Box box = Box::Cash;
  const char* text = "";
};

struct Case {
  const char* what;
  double bill;              // the one line's amount: the total
  std::vector<Step> steps;  // then 确定
  // Each Look, then 现金, 现金实付 and 找零 as 确定 left them (seen from the
  // box shown after the sale).
  std::vector<QStringList> seen;
  QStringList booked;  // the walk-in bill's xjsf and yhksf
};

inline std::vector<Case> Cases() {
  using S = Step;
  const S look{S::Look};
  std::vector<Case> cases = {
      {"a 10 note for a bill of 3.50, then 1 of it put on the bank card",
       3.5,
       {{S::TypeOver, Box::HandedOver, "10"}, look, {S::Type, Box::Cash, "2.5"}, {S::Type, Box::Bank, "1"}, look},
       {{"3.5", "10", "6.5"}, {"2.5", "10", "7.5"}, {"2.5", "10", "7.5"}},
       {"2.5", "1"}},
      {"100 handed over for a bill of 99, then 39 of it by bank card",
       99,
       {{S::TypeOver, Box::HandedOver, "100"}, {S::Type, Box::Cash, "60"}, {S::Type, Box::Bank, "39"}, look},
       {{"60", "100", "40"}, {"60", "100", "40"}},
       {"60", "39"}},
      {"typed, then undone after the split changed: the cash part shown then is followed",
       60,
       {{S::Type, Box::Cash, "40"},
        {S::Type, Box::Bank, "20"},
        {S::TypeOver, Box::HandedOver, "50"},
        look,
        {S::Type, Box::Cash, "30"},
        {S::Type, Box::Bank, "30"},
        look,
        {S::Undo, Box::HandedOver},
        look,
        {S::Type, Box::Cash, "25"},
        {S::Type, Box::Bank, "35"},
        look},
       {{"40", "50", "10"}, {"30", "50", "20"}, {"30", "30", "0"}, {"25", "25", "0"}, {"25", "25", "0"}},
       {"25", "35"}},
      {"typed, undone and redone: the typed figure stands again",
       60,
       {{S::Type, Box::Cash, "40"},
        {S::Type, Box::Bank, "20"},
        {S::TypeOver, Box::HandedOver, "50"},
        {S::Undo, Box::HandedOver},
        look,
        {S::Redo, Box::HandedOver},
        look,
        {S::Type, Box::Cash, "30"},
        {S::Type, Box::Bank, "30"},
        look},
       {{"40", "40", "0"}, {"40", "50", "10"}, {"30", "50", "20"}, {"30", "50", "20"}},
       {"30", "30"}},
      {"emptied: no change until the cash part changes, which is followed",
       60,
       {{S::TypeOver, Box::HandedOver, "50"},
        look,
        {S::Type, Box::HandedOver, ""},
        look,
        {S::Type, Box::Bank, "20"},
        look,
        {S::Type, Box::Cash, "40"},
        look},
       {{"60", "50", "-10"}, {"60", "", ""}, {"60", "", ""}, {"40", "40", "0"}, {"40", "40", "0"}},
       {"40", "20"}},
      {"emptied and booked so", 60, {{S::Type, Box::HandedOver, ""}, look}, {{"60", "", ""}, {"60", "", ""}},
       {"60", "0"}},
      {"the change to the cent",
       99,
       {{S::Type, Box::Bank, "49.004"}, {S::Type, Box::Cash, "49.996"}, {S::TypeOver, Box::HandedOver, "50"}, look},
       {{"49.996", "50", "0"}, {"50", "50", "0"}},
       {"50", "49"}},
  };
  // 12.345 as 现金 and as 现金实付 for a bill of 12.35: 确定 takes both to
  // the cent, 现金 typed or pasted, before or after 现金实付.
  const struct {
    const char* what;
    S::Act cash;
    bool handedOverFirst;
  } thirdDecimals[] = {
      {"12.345 typed as cash, then as handed over, for 12.35", S::Type, false},
      {"12.345 pasted as cash, then typed as handed over, for 12.35", S::Paste, false},
      {"12.345 typed as handed over, then as cash, for 12.35", S::Type, true},
      {"12.345 typed as handed over, then pasted as cash, for 12.35", S::Paste, true},
  };
  for (const auto& t : thirdDecimals) {
    const S cash{t.cash, Box::Cash, "12.345"};
    const S handedOver{S::TypeOver, Box::HandedOver, "12.345"};
    cases.push_back({t.what,
                     12.35,
                     t.handedOverFirst ? std::vector<S>{handedOver, cash, look} : std::vector<S>{cash, handedOver, look},
                     {{"12.345", "12.345", "0"}, {"12.35", "12.35", "0"}},
                     {"12.35", "0"}});
  }
  return cases;
}

inline QStringList Shown(const CashBoxes& b) {
  return {b.cash->Text(), b.handedOver->Text(), b.change->Text()};
}

// Runs the steps of `c` in the settlement's boxes, adding what each Look
// sees to `seen`.
inline void RunSteps(const CashBoxes& b, const Case& c, std::vector<QStringList>& seen) {
  for (const Step& s : c.steps) {
    plat::TextBox* box = s.box == Box::Cash ? b.cash : s.box == Box::Bank ? b.bank : b.handedOver;
    const QString text = QString::fromLatin1(s.text);
    switch (s.act) {
      case Step::Type: testenv::Type(box, text); break;
      case Step::TypeOver: testenv::TypeOver(box, text); break;
      case Step::Paste: testenv::Paste(box, text); break;
      case Step::Undo: testenv::UndoIn(box); break;
      case Step::Redo: testenv::RedoIn(box); break;
      case Step::Look: seen.push_back(Shown(b)); break;
    }
  }
}

}  // namespace cashcases
