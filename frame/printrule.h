#pragma once
// The print rule every receipt follows. Each kind of receipt has a switch
// and a copies count in the single tbcssz row; the print mode dyfs says
// whether to print at once ("直接打印") or to ask first (any other text).
//
//   RunPrintRule(ReceiptKind::Recharge, [&] { PrintRechargeReceipt(); });
//
// reads dyfs, the kind's switch and its copies from tbcssz at the moment of
// the call (never from a cached copy), then:
//   1. no tbcssz row: prints nothing and asks nothing; a failed read of the
//      row is shown (error number and description) and prints nothing;
//   2. switch not set (0 or Null): prints nothing, asks nothing;
//   3. dyfs other than "直接打印" (Null too): asks "是否打印?" (Yes/No,
//      question, "提示"; the card issue asks "是否打印消费单?"); No prints
//      nothing;
//   4. calls printOnce as many times as the copies say: the whole part of the
//      stored number (2.9 prints twice); 0, a negative number, Null or a text
//      that is no number prints nothing (the question of step 3 is still
//      asked).
// Copies above kMaxCopies, which an older file or a foreign tool may hold,
// print nothing and ask nothing: after step 2 the rule says so
// ("系统参数中的打印份数（12）大于10，没有打印", exclamation, "提示") and
// stops. The posting before the rule stays done.
// Returns how many times printOnce was called.
//
// printOnce prints one copy; it handles its own failures (the receipt
// printers report them in a message box and return), so the rule simply
// goes on with the next copy.
#include <QString>
#include <functional>

enum class ReceiptKind {
  FrontDeskSale,    // jsdy, jsdysl: front-desk sale receipt
  OpenTable,        // jsdy, jsdysl: open-table receipt
  CardIssue,        // tjhydy, tjhydysl: card-issue receipt (its own question)
  Recharge,         // czdy, czdysl
  CountCard,        // ckskdy, ckskdysl
  PointsDeduction,  // ckskdy, ckskdysl
  QuickSale,        // ckskdy, ckskdysl
  CardReturn,       // tkdy, tkdysl
  Timed,            // jsxfdy, jsxfdysl
};

// The most copies of one receipt a station prints; the parameters window
// saves no count above it.
inline constexpr int kMaxCopies = 10;

struct PrintSwitch {
  QString flagColumn;    // the yes/no column of tbcssz
  QString copiesColumn;  // its copies column
  QString question;      // asked when dyfs is not "直接打印"
};

// The tbcssz columns and the question of a receipt kind.
PrintSwitch PrintSwitchOf(ReceiptKind kind);

// Runs the rule above; returns the number of copies printed.
int RunPrintRule(ReceiptKind kind, const std::function<void()>& printOnce);
