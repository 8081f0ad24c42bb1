#include "captions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>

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
    else if (auto* c = qobject_cast<QComboBox*>(w))
      fault = CheckList(window, c);
    if (!fault.isEmpty()) faults << fault;
  }
  return faults;
}

}  // namespace testenv
