#include "captions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>

#include "platform/controls.h"
#include "platform/grid.h"

namespace testenv {

namespace {

// Reaches the protected style options of the controls.
struct ButtonAccess : QPushButton {
  using QPushButton::initStyleOption;
};
struct CheckAccess : QCheckBox {
  using QCheckBox::initStyleOption;
};
struct RadioAccess : QRadioButton {
  using QRadioButton::initStyleOption;
};
struct GroupAccess : QGroupBox {
  using QGroupBox::initStyleOption;
};
struct LineEditAccess : QLineEdit {
  using QLineEdit::initStyleOption;
};
struct SpinAccess : QAbstractSpinBox {
  using QAbstractSpinBox::lineEdit;
};
struct ComboAccess : QComboBox {
  using QComboBox::initStyleOption;
};
struct HeaderAccess : QHeaderView {
  using QHeaderView::sectionSizeFromContents;
};

QString Describe(QWidget* window, QWidget* w, const QString& caption) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QStringLiteral("(%1 \"%2\")").arg(QString::fromLatin1(w->metaObject()->className()), caption);
  return window->objectName() + QLatin1Char('.') + name;
}

QString TooNarrow(const QString& caption, int need, int have) {
  return QStringLiteral(": \"%1\" needs %2 pixels, has %3").arg(caption).arg(need).arg(have);
}

int CaptionWidth(const QWidget* w, const QString& caption) {
  return w->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
}

// Room for the caption inside a button, check box or option button.
int ButtonRoom(QAbstractButton* b) {
  QStyleOptionButton opt;
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (auto* p = qobject_cast<QPushButton*>(b)) {
    (p->*(&ButtonAccess::initStyleOption))(&opt);
  } else if (auto* c = qobject_cast<QCheckBox*>(b)) {
    (c->*(&CheckAccess::initStyleOption))(&opt);
    element = QStyle::SE_CheckBoxContents;
  } else if (auto* r = qobject_cast<QRadioButton*>(b)) {
    (r->*(&RadioAccess::initStyleOption))(&opt);
    element = QStyle::SE_RadioButtonContents;
  }
  int room = b->style()->subElementRect(element, &opt, b).width();
  if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
  return room;
}

QString CheckLabel(QWidget* window, QLabel* l) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return QString();
  const QString caption = l->text();
  if (l->wordWrap()) {
    const int need = l->heightForWidth(l->width());
    if (need > l->height())
      return Describe(window, l, caption) +
             QStringLiteral(": \"%1\" wraps to %2 pixels high, has %3").arg(caption).arg(need).arg(l->height());
    return QString();
  }
  const QSize need = l->sizeHint();
  if (need.width() > l->width()) return Describe(window, l, caption) + TooNarrow(caption, need.width(), l->width());
  return QString();
}

QString CheckButton(QWidget* window, QAbstractButton* b) {
  const QString caption = b->text();
  if (caption.isEmpty()) return QString();
  const int need = CaptionWidth(b, caption);
  const int have = ButtonRoom(b);
  if (need > have) return Describe(window, b, caption) + TooNarrow(caption, need, have);
  return QString();
}

QString CheckFrame(QWidget* window, QGroupBox* g) {
  const QString caption = g->title();
  if (caption.isEmpty()) return QString();
  QStyleOptionGroupBox opt;
  (g->*(&GroupAccess::initStyleOption))(&opt);
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  if (label.left() < 0 || label.right() >= g->width())
    return Describe(window, g, caption) + TooNarrow(caption, label.width(), g->width() - qMax(0, label.left()));
  return QString();
}

// The room an entry of the open list takes beside its text: the list's
// delegate measured on a text long enough to pass any smallest width the
// style gives an entry.
int EntryPadding(QAbstractItemView* v) {
  const QString probe(60, QChar(0x4e2d));
  QStandardItemModel model;
  model.appendRow(new QStandardItem(probe));
  QStyleOptionViewItem opt;
  opt.initFrom(v);
  opt.font = v->font();
  opt.fontMetrics = QFontMetrics(v->font());
  opt.rect = QRect(0, 0, v->viewport()->width(), v->sizeHintForRow(0));
  const int hint = v->itemDelegate()->sizeHint(opt, model.index(0, 0)).width();
  return hint - QFontMetrics(v->font()).horizontalAdvance(probe);
}

// Opens the list as the operator would and compares it with its widest entry.
QString CheckList(QWidget* window, QComboBox* c) {
  if (c->count() == 0) return QString();
  c->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* v = c->view();
  const QFontMetrics fm(v->font());
  QString widest;
  for (int i = 0; i < c->count(); ++i)
    if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(widest)) widest = c->itemText(i);
  const int need = fm.horizontalAdvance(widest) + EntryPadding(v);
  const int have = v->viewport()->width();
  c->hidePopup();
  QCoreApplication::processEvents();
  if (need > have) return Describe(window, c, widest) + QStringLiteral(" (list)") + TooNarrow(widest, need, have);
  return QString();
}

// The name every station's lists hold: the operator the first start sets up.
const QString kName = QStringLiteral("系统管理员");

// The chosen entry shows whole in the box itself, up to the width of a
// name: an entry as long as the built-in operator's name, or the widest
// entry when all are shorter. Longer entries show whole in the open list.
QString CheckChosen(QWidget* window, QComboBox* c) {
  if (c->count() == 0) return QString();
  const QFontMetrics fm(c->font());
  QString widest;
  for (int i = 0; i < c->count(); ++i)
    if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(widest)) widest = c->itemText(i);
  if (fm.horizontalAdvance(widest) > fm.horizontalAdvance(kName)) widest = kName;
  int have;
  if (QLineEdit* e = c->lineEdit()) {
    QStyleOptionFrame opt;
    (e->*(&LineEditAccess::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    have = r.width() - e->textMargins().left() - e->textMargins().right() - 2 * 2;
  } else {
    QStyleOptionComboBox opt;
    (c->*(&ComboAccess::initStyleOption))(&opt);
    have = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
  }
  const int need = fm.horizontalAdvance(widest) + 1;
  if (need > have) return Describe(window, c, widest) + TooNarrow(widest, need, have);
  return QString();
}

// The typical texts the program puts in a box or a cell.
const QString kDateTime = QStringLiteral("2026-12-12 10:00:00");
const QString kDate = QStringLiteral("2026-12-12");
const QString kTime = QStringLiteral("10:00:00");
const QString kMobile = QStringLiteral("13800000002");
const QString kCardNumber = QStringLiteral("8800012345678");  // a card with a 13-digit bar code
const QString kCode = QStringLiteral("101");  // the least any box shows: a short code
const QString kAmount = QStringLiteral("123456.78");
const QString kState = QStringLiteral("空闲");

// The room a line edit gives its text: the contents of its frame less its
// text margins and the 2 pixels it keeps clear at each side. The text shows
// whole when its width plus the cursor's pixel fits in it.
int TextRoom(QLineEdit* e) {
  QStyleOptionFrame opt;
  (e->*(&LineEditAccess::initStyleOption))(&opt);
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins m = e->textMargins();
  return r.width() - m.left() - m.right() - 2 * 2;
}

int TextNeed(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text) + 1; }

// The typical text of the same shape as a date or time the program wrote.
QString DateShape(const QString& text) {
  static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2} \\d{1,2}:\\d{2}(:\\d{2})?$"));
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
  static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
  const QString t = text.trimmed();
  if (dateTime.match(t).hasMatch()) return kDateTime;
  if (date.match(t).hasMatch()) return kDate;
  if (time.match(t).hasMatch()) return kTime;
  return QString();
}

QString CheckPicker(QWidget* window, QDateTimeEdit* p) {
  QLineEdit* e = (p->*(&SpinAccess::lineEdit))();
  const QString typical = QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)).toString(p->displayFormat());
  const QString shown = e->text();
  const QString text = TextNeed(e, shown) > TextNeed(e, typical) ? shown : typical;
  const int need = TextNeed(e, text);
  const int have = TextRoom(e);
  if (need > have) return Describe(window, p, text) + TooNarrow(text, need, have);
  return QString();
}

// Titles and labels that name a number of minutes, not a moment: the
// included minutes of a clock everywhere, and its elapsed minutes in the
// list of running clocks.
bool NamesMinutes(const QString& window, const QString& title) {
  return title == QStringLiteral("限制时间") ||
         (window == QStringLiteral("frm_jsxf") && title == QStringLiteral("消费时间"));
}

// The caption of the label that names a box: the nearest label on the box's
// line to its left, or else the nearest just above it.
QString BuddyCaption(QWidget* window, QWidget* box) {
  const QRect b(box->mapTo(window, QPoint(0, 0)), box->size());
  QString left, above;
  int leftGap = 1 << 30, aboveGap = 1 << 30;
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty()) continue;
    const QRect r(l->mapTo(window, QPoint(0, 0)), l->size());
    const int mid = r.center().y();
    if (mid >= b.top() && mid <= b.bottom() && r.left() < b.left() && b.left() - r.right() < leftGap) {
      leftGap = b.left() - r.right();
      left = l->text();
    } else if (r.bottom() <= b.top() + 2 && b.top() - r.bottom() < 30 && r.left() < b.right() &&
               r.right() > b.left() && b.top() - r.bottom() < aboveGap) {
      aboveGap = b.top() - r.bottom();
      above = l->text();
    }
  }
  return left.isEmpty() ? above : left;
}

// A box the program fills with a date or time (it holds one on opening), a
// card number or a mobile number (its label says so).
QString CheckTextBox(QWidget* window, plat::TextBox* box) {
  QString typical = DateShape(box->text());
  if (typical.isEmpty()) {
    const QString caption = BuddyCaption(window, box);
    if (caption.contains(QStringLiteral("手机")))
      typical = kMobile;
    else if (caption.contains(QStringLiteral("卡号")))
      typical = kCardNumber;
    else if (NamesMinutes(window->objectName(), caption))
      typical = kCode;
    else if (caption.contains(QStringLiteral("时间")))
      typical = kDateTime;
    else if (caption.contains(QStringLiteral("日期")))
      typical = kDate;
    else
      typical = kCode;
  }
  const QString text = TextNeed(box, box->text()) > TextNeed(box, typical) ? box->text() : typical;
  const int need = TextNeed(box, text);
  const int have = TextRoom(box);
  if (need > have) return Describe(window, box, text) + TooNarrow(text, need, have);
  return QString();
}

// The typical cell of a column by its title: a date or time, an amount, a
// state.
QString TypicalCell(const QString& window, const QString& title) {
  if (NamesMinutes(window, title)) return QString();
  static const QStringList amounts = {QStringLiteral("金额"), QStringLiteral("余额"), QStringLiteral("售价"),
                                      QStringLiteral("单价"), QStringLiteral("价格"), QStringLiteral("合计"),
                                      QStringLiteral("小计"), QStringLiteral("现金"), QStringLiteral("欠款")};
  // A day of the calendar; the other dates of the lists are the moments
  // the rows were written.
  static const QStringList days = {QStringLiteral("出生"), QStringLiteral("生日"), QStringLiteral("到期"),
                                   QStringLiteral("截止"), QStringLiteral("有效期")};
  for (const QString& d : days)
    if (title.contains(d)) return kDate;
  if (title.contains(QStringLiteral("时间")) || title.contains(QStringLiteral("日期"))) return kDateTime;
  for (const QString& a : amounts)
    if (title.contains(a)) return kAmount;
  if (title == QStringLiteral("状态")) return kState;
  return QString();
}

// Each shown column of a grid: its title in the header, and its widest cell
// (the typical one for its title, or a cell it holds, date shapes measured
// as their typical text) in the cells.
QStringList CheckGrid(QWidget* window, plat::Grid* g) {
  QStringList faults;
  auto* header = g->horizontalHeader();
  const int pad = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  const QFontMetrics fm(g->font());
  const QString name = Describe(window, g, QString());
  for (int c = 0; c < g->Cols(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    const int have = g->columnWidth(c);
    const QString title = g->FixedRows() > 0 ? g->TextMatrix(0, c) : QString();
    if (header->isVisible() && !title.isEmpty()) {
      const int need = (header->*(&HeaderAccess::sectionSizeFromContents))(c).width();
      if (need > have)
        faults << name + QStringLiteral(" column %1 (title)").arg(c) + TooNarrow(title, need, have);
    }
    if (c < g->FixedCols()) continue;
    QString widest = TypicalCell(window->objectName(), title);
    for (int r = g->FixedRows(); r < g->Rows() && r < g->FixedRows() + 50; ++r) {
      const QString shape = DateShape(g->TextMatrix(r, c));
      if (fm.horizontalAdvance(shape) > fm.horizontalAdvance(widest)) widest = shape;
    }
    if (widest.isEmpty()) continue;
    const int need = fm.horizontalAdvance(widest) + pad;
    if (need > have)
      faults << name + QStringLiteral(" column %1 (\"%2\")").arg(c).arg(title) + TooNarrow(widest, need, have);
  }
  // A short list of up to three columns beside other controls shows them
  // all: its last column does not run past the view.
  int last = -1, shown = 0;
  for (int c = 0; c < g->Cols(); ++c)
    if (!g->isColumnHidden(c) && g->columnWidth(c) > 0) {
      last = c;
      ++shown;
    }
  if (last >= 0 && shown <= 3) {
    const int view = g->viewport()->width();
    const int start = g->columnViewportPosition(last) + g->horizontalScrollBar()->value();
    const int end = start + g->columnWidth(last);
    if (start < view && end > view)
      faults << name + QStringLiteral(" column %1 (\"%2\") ends at %3, the view at %4")
                           .arg(last)
                           .arg(g->FixedRows() > 0 ? g->TextMatrix(0, last) : QString())
                           .arg(end)
                           .arg(view);
  }
  return faults;
}

}  // namespace

QStringList CaptionsThatDoNotFit(QWidget* window) {
  QStringList faults;
  if (!window) return faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString fault;
    if (auto* l = qobject_cast<QLabel*>(w))
      fault = CheckLabel(window, l);
    else if (auto* b = qobject_cast<QAbstractButton*>(w);
             b && (qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)))
      fault = CheckButton(window, b);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      fault = CheckFrame(window, g);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
      fault = CheckList(window, c);
      if (const QString chosen = CheckChosen(window, c); !chosen.isEmpty()) faults << chosen;
    }
    else if (auto* p = qobject_cast<QDateTimeEdit*>(w))
      fault = CheckPicker(window, p);
    else if (auto* t = qobject_cast<plat::TextBox*>(w))
      fault = CheckTextBox(window, t);
    else if (auto* g = qobject_cast<plat::Grid*>(w))
      faults << CheckGrid(window, g);
    if (!fault.isEmpty()) faults << fault;
  }
  return faults;
}

}  // namespace testenv
