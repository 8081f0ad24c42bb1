/*
 * Turns window state into printable text at the moment a receipt entry is printed. Every source
 * captures only window and control names and resolves them through FindControl on each call, so a
 * window closed or changed after the ReceiptDef is built is seen at print time. Any lookup that
 * fails throws ReceiptError, which ends the copy. Combinators such as NumberSum, IfVisible and
 * IfChecked wrap other sources or control texts, and CompanyFooter packages the closing entries
 * most receipts share.
 */
#include "receipts/layout/sources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "platform/values.h"
#include "platform/form.h"
#include "platform/grid.h"

namespace receipts {

// A window that exists but is not loaded counts as not open. findChild searches the whole widget
// tree by object name and returns the first match if a name occurs twice.
QWidget* FindControl(const QString& form, const QString& control) {
  plat::Form* f = plat::forms::find(form);
  if (!f || !f->IsLoaded()) throw ReceiptError{QStringLiteral("要打印的窗口 %1 没有打开").arg(form)};
  auto* w = f->findChild<QWidget*>(control);
  if (!w) throw ReceiptError{QStringLiteral("窗口 %1 中没有控件 %2").arg(form, control)};
  return w;
}

// Known widget types are tried first. Any other widget falls back to its Qt "text" property, so
// only a widget without that property fails.
QString ControlText(const QString& form, const QString& control) {
  QWidget* w = FindControl(form, control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return GeneralDate(d->dateTime());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  const QVariant text = w->property("text");
  if (text.isValid()) return text.toString();
  throw ReceiptError{QStringLiteral("窗口 %1 的控件 %2 没有可打印的文字").arg(form, control)};
}

bool ControlVisible(const QString& form, const QString& control) {
  // Visible as far as the window goes: shown whenever the window is shown.
  QWidget* w = FindControl(form, control);
  // isVisibleTo also checks the ancestors up to the window, so a control inside a hidden frame
  // counts as hidden.
  return w->isVisibleTo(w->window());
}

bool ControlChecked(const QString& form, const QString& control) {
  QWidget* w = FindControl(form, control);
  // Check boxes and option buttons both derive from QAbstractButton. A plain, non-checkable button
  // is accepted too and always reads as not ticked.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked();
  throw ReceiptError{QStringLiteral("窗口 %1 的控件 %2 不是复选框").arg(form, control)};
}

QString GeneralNumber(double value) {
  const QString text = NumText(value);
  // Only a leading minus sign stops the padding. If NumText gives "110", the result is " 110", and
  // "-20" stays as it is.
  return text.startsWith(u'-') ? text : QStringLiteral(" ") + text;
}

QString GeneralDate(const QDateTime& value) {
  if (!value.isValid()) return QString();
  // Only an exact midnight with zero milliseconds drops the time. A time of 00:00:00.500 still
  // prints the full date-and-time form.
  if (value.time() == QTime(0, 0)) return DateText(value.date());
  return DateTimeText(value);
}

ValueSource FromControl(const QString& form, const QString& control) {
  // The names are copied into the closure and the control is looked up on every call, not when the
  // source is built.
  return [form, control](const CompanyData&) { return ControlText(form, control); };
}

ValueSource OperatorName() { return FromControl(QStringLiteral("frm_main"), QStringLiteral("Lab_czy")); }

ValueSource CompanyAddress() {
  return [](const CompanyData& c) { return c.dz; };
}

ValueSource CompanyPhone() {
  return [](const CompanyData& c) { return c.dh; };
}

ValueSource NowAs(const QString& format) {
  return [format](const CompanyData&) { return Now().toString(format); };
}

ValueSource NowGeneral() {
  return [](const CompanyData&) { return GeneralDate(Now()); };
}

ValueSource NoValue() {
  return [](const CompanyData&) { return QString(); };
}

ValueSource NumberSum(QVector<Term> terms) {
  return [terms](const CompanyData&) {
    double sum = 0;
    // Each text becomes the number it begins with, times its sign. For example, +1 on "100" and -1
    // on "30.5" give 69.5, printed as " 69.5".
    for (const Term& t : terms) sum += t.sign * Val(ControlText(t.form, t.control));
    // This is checked once after all terms are added, and it catches both an overflow to infinity
    // and a NaN.
    if (!std::isfinite(sum)) throw ReceiptError{QStringLiteral("数值溢出")};
    return GeneralNumber(sum);
  };
}

ValueSource IfVisible(const QString& form, const QString& control, ValueSource whenShown,
                      ValueSource otherwise) {
  return [=](const CompanyData& c) {
    // Only the chosen branch is called, so the other branch's controls need not exist. A missing
    // `control` itself still throws.
    return ControlVisible(form, control) ? whenShown(c) : otherwise(c);
  };
}

namespace {
plat::Grid* FindGrid(const QString& form, const QString& grid) {
  auto* g = qobject_cast<plat::Grid*>(FindControl(form, grid));
  if (!g) throw ReceiptError{QStringLiteral("窗口 %1 的控件 %2 不是表格").arg(form, grid)};
  return g;
}
}  // namespace

ValueSource GridCell(const QString& form, const QString& grid, int col) {
  return [form, grid, col](const CompanyData&) {
    plat::Grid* g = FindGrid(form, grid);
    const int row = g->Row();
    // With one fixed title row and Rows() equal to 1, no data row exists and the cell is empty
    // rather than an error.
    if (row < g->FixedRows() || row >= g->Rows()) return QString();
    return g->TextMatrix(row, col);
  };
}

GoodsSource GridGoods(const QString& form, const QString& grid) {
  // Both functions look the grid up again on each call, so a grid that disappears between the row
  // count and a cell read throws.
  return {[form, grid] { return FindGrid(form, grid)->Rows(); },
          [form, grid](int row, int col) { return FindGrid(form, grid)->TextMatrix(row, col); }};
}

ValueSource IfChecked(const QString& form, const QString& control, ValueSource whenChosen,
                      ValueSource otherwise) {
  return [=](const CompanyData& c) {
    return ControlChecked(form, control) ? whenChosen(c) : otherwise(c);
  };
}

QVector<Entry> CompanyFooter(const QString& customPrefix, const QString& colon, FlagTest test) {
  const QString address = QStringLiteral("地址");
  const QString phone = QStringLiteral("电话");
  // The keys are the bare words, and the captions append `colon`. For example, "地址" with "：" gives
  // the caption "地址：", and the prefix "前台" gives the custom keys "前台1" to "前台3".
  return {Item(address, address + colon, CompanyAddress(), test),
          Item(phone, phone + colon, CompanyPhone(), test),
          CustomLine(customPrefix + QLatin1Char('1')),
          CustomLine(customPrefix + QLatin1Char('2')),
          CustomLine(customPrefix + QLatin1Char('3'))};
}

}  // namespace receipts
