#pragma once
// Where receipt values come from: the controls of the windows that finished
// the transaction, read by window and control name so that a receipt does
// not depend on the window classes, the company data, the clock, and numbers
// worked out from control texts.
#include <QDateTime>
#include <QString>
#include <QVector>

#include "receipts/layout/printing.h"

namespace receipts {

// The control `control` of the loaded window `form`; throws ReceiptError
// when the window is not open or has no such control.
QWidget* FindControl(const QString& form, const QString& control);

// The text a control shows: a text box's text, a label's caption, a combo
// box's text, a date picker's value in the general date form, a button's
// caption. Throws ReceiptError as FindControl does.
QString ControlText(const QString& form, const QString& control);
// Whether a control is set visible: shown whenever its window is shown.
bool ControlVisible(const QString& form, const QString& control);
// Whether a check box or option button is ticked.
bool ControlChecked(const QString& form, const QString& control);

// The general number form of a worked-out value: up to 15 significant
// digits, no thousands separator, no trailing zeros, and a blank in front
// where a minus sign would stand (" 110", "-20", " 12.5").
QString GeneralNumber(double value);
// The general date form: "yyyy-MM-dd", followed by " HH:mm:ss" when the time
// of day is not midnight.
QString GeneralDate(const QDateTime& value);

// --- value sources -------------------------------------------------------

// The text of a control at the moment of printing.
ValueSource FromControl(const QString& form, const QString& control);
// The caption of frm_main.Lab_czy: the operator signed in.
ValueSource OperatorName();
ValueSource CompanyAddress();
ValueSource CompanyPhone();
// The current date and time of the clock, in a fixed format or the general
// date form.
ValueSource NowAs(const QString& format);
ValueSource NowGeneral();
// Always the empty text.
ValueSource NoValue();

// A sum of control texts, each read as the number it begins with (0 for
// none) and added (sign +1) or subtracted (sign -1); printed in the general
// number form. A result beyond the range of a double is a failure.
struct Term {
  QString form;
  QString control;
  int sign = 1;
};
ValueSource NumberSum(QVector<Term> terms);

// The grid `grid` of the loaded window `form` (throws ReceiptError as
// FindControl does, also when the control is not a grid).
// The text of column `col` in the grid's current row (Row()); the empty text
// when no data row is current.
ValueSource GridCell(const QString& form, const QString& grid, int col);
// The grid's rows as goods rows, read at the moment of printing.
GoodsSource GridGoods(const QString& form, const QString& grid);

// `whenShown` while the control is visible, `otherwise` while it is hidden.
ValueSource IfVisible(const QString& form, const QString& control, ValueSource whenShown,
                      ValueSource otherwise);

// A sum while an option is chosen: `whenChosen` while the check box or
// option button `control` of `form` is ticked, `otherwise` while it is not
// (e.g. a balance that adds the cash back only when it went onto the card).
ValueSource IfChecked(const QString& form, const QString& control, ValueSource whenChosen,
                      ValueSource otherwise);

// The closing entries most receipts share: the company's address and phone
// ("地址", "电话", their captions ending in `colon`) and the three custom lines
// `<customPrefix>1` to `<customPrefix>3` of report/dwxx.ini.
QVector<Entry> CompanyFooter(const QString& customPrefix, const QString& colon,
                             FlagTest test = FlagTest::Strict);

}  // namespace receipts
