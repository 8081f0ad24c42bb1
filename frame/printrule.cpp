#include "frame/printrule.h"

#include <cmath>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "platform/ui.h"

PrintSwitch PrintSwitchOf(ReceiptKind kind) {
  const QString ask = QStringLiteral("是否打印?");
  switch (kind) {
    case ReceiptKind::FrontDeskSale:
    case ReceiptKind::OpenTable:
      return {QStringLiteral("jsdy"), QStringLiteral("jsdysl"), ask};
    case ReceiptKind::CardIssue:
      return {QStringLiteral("tjhydy"), QStringLiteral("tjhydysl"), QStringLiteral("是否打印消费单?")};
    case ReceiptKind::Recharge:
      return {QStringLiteral("czdy"), QStringLiteral("czdysl"), ask};
    case ReceiptKind::CountCard:
    case ReceiptKind::PointsDeduction:
    case ReceiptKind::QuickSale:
      return {QStringLiteral("ckskdy"), QStringLiteral("ckskdysl"), ask};
    case ReceiptKind::CardReturn:
      return {QStringLiteral("tkdy"), QStringLiteral("tkdysl"), ask};
    case ReceiptKind::Timed:
      return {QStringLiteral("jsxfdy"), QStringLiteral("jsxfdysl"), ask};
  }
  return {QStringLiteral("jsdy"), QStringLiteral("jsdysl"), ask};
}

namespace {
// The stored count: a number column normally, but a text a foreign tool left
// there counts only when it is a number; anything else is 0.
double CountOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString();
    if (!IsNumericInput(t) || t.trimmed().isEmpty()) return 0;
    return Val(t);
  }
  bool ok = false;
  const double n = v.toDouble(&ok);
  return ok ? n : 0;
}

// Whole copies of a count of at most kMaxCopies.
int CopiesOf(double count) {
  if (!(count >= 1)) return 0;
  return static_cast<int>(std::floor(count));
}
}  // namespace

int RunPrintRule(ReceiptKind kind, const std::function<void()>& printOnce) {
  const PrintSwitch sw = PrintSwitchOf(kind);
  // The column names come from the fixed table above, never from input.
  // A parameter row that cannot be read is shown and prints nothing.
  db::Row row;
  if (!RunDb([&] {
        row = DbConnection().queryOne(
            QStringLiteral("select dyfs, %1 as flag, %2 as copies from tbcssz").arg(sw.flagColumn, sw.copiesColumn));
      }))
    return 0;
  if (row.size() == 0) return 0;
  // An empty switch is a switch not set; an empty mode is a mode other than
  // "直接打印" (ask first); empty copies print nothing.
  if (row.isNull(QStringLiteral("flag")) || !row.flag(QStringLiteral("flag"))) return 0;
  const double count = row.isNull(QStringLiteral("copies")) ? 0 : CountOf(row.value(QStringLiteral("copies")));
  if (count > kMaxCopies) {
    plat::Warn(QStringLiteral("系统参数中的打印份数（%1）大于%2，没有打印")
                   .arg(StoredFigureText(row, QStringLiteral("copies")), QString::number(kMaxCopies)));
    return 0;
  }
  if (row.text(QStringLiteral("dyfs")) != QStringLiteral("直接打印")) {
    if (!plat::Ask(sw.question)) return 0;
  }
  const int copies = CopiesOf(count);
  int printed = 0;
  for (int i = 0; i < copies; ++i) {
    if (printOnce) printOnce();
    ++printed;
  }
  return printed;
}
