#include "platform/controls.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QValidator>

#include "platform/form.h"
#include "platform/values.h"
#include "platform/testhooks.h"
#include "platform/ui.h"

namespace plat {

// QLineEdit asks its validator about an edit once the edit's text is in
// place and before anything is told of it. A refused edit Qt takes back
// itself: exactly that edit (its own steps of the undo history, not the run
// of keys before it that Ctrl+Z would undo at once), its redo steps dropped,
// text, selection, cursor and whether the text was the operator's as they
// were, and no textChanged. Putting the text back with setText instead would
// empty the undo history. Asked outside an edit (at Enter, losing the
// keyboard), about the text the handlers saw, it takes it, so it never
// holds up returnPressed or editingFinished.
class TextBox::EditCheck : public QValidator {
public:
  explicit EditCheck(TextBox* box) : QValidator(box), box_(box) {}
  QValidator::State validate(QString& input, int&) const override {
    if (input == box_->before_.text) return Acceptable;
    if (!box_->refusesEdit(input)) return Acceptable;
    // Shown once Qt has taken the edit back: after the event that brought
    // it, or, for an edit made by code outside any event, from the event
    // loop.
    box_->refusedUnshown_ = true;
    if (box_->eventDepth_ == 0)
      QMetaObject::invokeMethod(box_, [box = box_] { box->warnRefused(); }, Qt::QueuedConnection);
    return Invalid;
  }

private:
  TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // Qt raises textEdited, just before the textChanged of the same edit, for
  // an edit made through QLineEdit's editing functions: insert, del,
  // backspace, cut, paste, undo and redo, and the keys, drops, input method
  // commits and menu entries that run them. It raises it for those
  // functions when code calls them too, and not for setText, clear or a cut
  // by setMaxLength. The program calls them on a box only for a key of the
  // operator's (the undo and redo keys bound in edit_keys), so an edit that
  // raises textEdited is the operator's.
  connect(this, &QLineEdit::textEdited, this, [this] { editPending_ = true; });
  connect(this, &QLineEdit::textChanged, this, [this] { textChangedHere(); });
  // The cursor and the selection as the operator moves them over the text:
  // what a refused change puts back. Qt reports them after the text of an
  // edit has changed (an undo: before its textChanged), so a move over a
  // text that is no longer the one kept is the edit's, not kept here.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { keepState(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { keepState(); });
}

TextBox::State TextBox::current() const {
  State s;
  s.text = text();
  s.byOperator = isModified();
  s.cursor = cursorPosition();
  s.selStart = hasSelectedText() ? selectionStart() : 0;
  s.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
  return s;
}

void TextBox::keepState() {
  if (text() == before_.text) before_ = current();
}

void TextBox::textChangedHere() {
  const bool byOperator = std::exchange(editPending_, false);
  if (!byOperator) {
    // A text the program put there, by whatever path.
    staleBehindTyped_ = false;
    programText_ = text();
  }
  if (refusesEdit(text())) {
    // An edit Qt checks only once it has landed (an undo or redo) leaves a
    // text the rules refuse: put back first, so nothing the warning lets run
    // sees the text. The check has noted the refusal too: warned once.
    refusedUnshown_ = false;
    const State was = before_;
    putBack(was);
    Warn(QStringLiteral("输入不合法"));
    return;
  }
  if (numberBox_ && judge(text(), isModified()) == Verdict::Emptied) {
    // The change to the empty text is raised as any other; the figure that
    // could not be held is remembered after it.
    QLineEdit::setText(QString());
    tooLarge_ = true;
    return;
  }
  tooLarge_ = false;
  {
    // A handler that sets the box's text raises a change of the program's
    // inside this one; this one is still the operator's after it.
    const bool outer = std::exchange(changeByOperator_, byOperator);
    emit Change();
    changeByOperator_ = outer;
  }
  // What the next change is checked against: the text the handlers have
  // left (a refused change has put the earlier one back by now).
  before_.text = text();
  before_.byOperator = isModified();
  keepState();
}

void TextBox::setMaxLength(int length) {
  // QLineEdit sets its text again for a limit, which empties the undo
  // history and moves the cursor to the end: a box that sets the same
  // limit after every edit (the commission boxes) keeps both.
  if (length == maxLength()) return;
  const bool byOperator = isModified();
  QLineEdit::setMaxLength(length);
  setModified(byOperator);
}

int KeyAscii(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: return e->text().isEmpty() ? 0 : e->text().at(0).unicode();
  }
}

namespace {
// Raises the control's KeyPress for the key; true when the handler swallowed
// the key (set the code to 0), the event then being accepted.
template <class Control>
bool SwallowedByKeyPress(Control* control, QKeyEvent* e) {
  int k = KeyAscii(e);
  if (k == 0) return false;
  emit control->KeyPress(k);
  if (k != 0) return false;
  e->accept();
  return true;
}
}  // namespace

bool TextBox::event(QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    emit DblClick();
    return true;
  }
  ++eventDepth_;
  const bool handled = QLineEdit::event(e);
  --eventDepth_;
  if (eventDepth_ == 0) warnRefused();
  return handled;
}

void TextBox::warnRefused() {
  if (!refusedUnshown_) return;
  refusedUnshown_ = false;
  Warn(QStringLiteral("输入不合法"));
}

void TextBox::dragEnterEvent(QDragEnterEvent* e) {
  dragFrom_ = current();
  QLineEdit::dragEnterEvent(e);
}

void TextBox::dragLeaveEvent(QDragLeaveEvent* e) {
  dragFrom_.reset();
  QLineEdit::dragLeaveEvent(e);
}

void TextBox::dropEvent(QDropEvent* e) {
  const State from = dragFrom_.value_or(current());
  dragFrom_.reset();
  const bool unshown = std::exchange(refusedUnshown_, false);
  QLineEdit::dropEvent(e);
  const bool refused = refusedUnshown_;
  refusedUnshown_ = refusedUnshown_ || unshown;
  if (!refused) return;
  // Qt has taken the dropped text back; the selection the drag moved off
  // comes back too, and the drag learns the drop was not taken.
  if (text() == from.text) placeCursor(from);
  e->setDropAction(Qt::IgnoreAction);
  e->ignore();
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
  if (isReadOnly()) {
    e->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(e);
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled && isReadOnly()) return false;
  return QLineEdit::inputMethodQuery(query);
}

void TextBox::setEditedByOperator(bool on) {
  setModified(on);
  if (text() == before_.text) before_.byOperator = on;
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  if (!SwallowedByKeyPress(this, e)) QLineEdit::keyPressEvent(e);
}

void TextBox::setNumberBox(const QString& name, Sign sign, Shown shown, bool required) {
  numberBox_ = true;
  numberName_ = name;
  numberSign_ = sign;
  numberShown_ = shown;
  numberRequired_ = required;
  if (!validator()) setValidator(new EditCheck(this));
}

void TextBox::setSizeLimit(std::function<qsizetype(const QString&)> size, qsizetype limit) {
  sizeOf_ = std::move(size);
  sizeLimit_ = limit;
  if (!validator()) setValidator(new EditCheck(this));
}

namespace {
// Whether `t` is `from` with characters taken out (or `from` itself): what
// deleting alone can leave of it.
bool TakenOutOf(const QString& t, const QString& from) {
  qsizetype kept = 0;
  for (const QChar c : from)
    if (kept < t.size() && t.at(kept) == c) ++kept;
  return kept == t.size();
}
}  // namespace

bool TextBox::refusesEdit(const QString& t) const {
  // Asked while an edit is being made, the box counts as the operator's
  // (the edit's own undo step is in place); for a text set by code, not.
  const bool byOperator = isModified();
  if (numberBox_ && judge(t, byOperator) == Verdict::Refused) return true;
  if (!byOperator || !sizeOf_) return false;
  return sizeOf_(t) > sizeLimit_ && !TakenOutOf(t, programText_);
}

bool TextBox::NumberBegun(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char(' '));
  if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  return (t.isEmpty() || t == QStringLiteral(".")) && !text.trimmed().isEmpty();
}

TextBox::Verdict TextBox::judge(const QString& t, bool byOperator) const {
  if (t.trimmed().isEmpty()) return Verdict::Taken;
  const bool negativeAllowed = numberSign_ == Sign::Any;
  if (!byOperator) {
    // A figure shown or worked out: kept as it is whatever its sign, or,
    // when it is none a stored figure can hold, not kept at all.
    if (numberShown_ == Shown::AsIs) return Verdict::Taken;
    return IsNumericInput(t) && IsStorableNumber(Val(t)) ? Verdict::Taken : Verdict::Emptied;
  }
  const bool negative = t.trimmed().startsWith(QLatin1Char('-'));
  if (negative && !negativeAllowed) return Verdict::Refused;
  if (NumberBegun(t)) return Verdict::Taken;
  if (!IsNumericInput(t) || !IsPlainDecimal(t) || !IsStorableNumber(Val(t))) return Verdict::Refused;
  return Verdict::Taken;
}

TextBox::Figure TextBox::HeldFigure() const {
  if (tooLarge_) return Figure::TooLarge;
  if (text().trimmed().isEmpty()) return Figure::Empty;
  if (NumberBegun(text())) return Figure::Begun;
  return Figure::Number;
}

void TextBox::putBack(const State& s) {
  // Quietly: the handlers saw that text last, and what they worked out from
  // it still stands.
  const QSignalBlocker quiet(this);
  // A figure the window widened the box for keeps every digit.
  if (maxLength() < s.text.size()) QLineEdit::setMaxLength(int(s.text.size()));
  QLineEdit::setText(s.text);
  setModified(s.byOperator);
  placeCursor(s);
  before_ = s;
}

void TextBox::placeCursor(const State& s) {
  const int size = int(text().size());
  if (s.selLength > 0) {
    const int start = std::clamp(s.selStart, 0, size);
    const int length = std::clamp(s.selLength, 0, size - start);
    // The cursor stays at the end of the selection it was at.
    if (s.cursor == start)
      setSelection(start + length, -length);
    else
      setSelection(start, length);
  } else {
    setCursorPosition(std::clamp(s.cursor, 0, size));
  }
}

void TextBox::Refuse() {
  putBack(before_);
  Warn(QStringLiteral("输入不合法"));
}

void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

Label::Label(const QString& caption, QWidget* parent) : ClickableLabel(caption, parent) {}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    // A click takes the keyboard from a cell being typed into, which ends
    // its edit; a key or the program presses without doing so. A figure
    // refused there stops the press.
    if (Form* f = forms::holding(this); f && !f->EndCellEdits()) return;
    emit Click();
  });
}

ComboBox::ComboBox(bool dropDownList, QWidget* parent) : QComboBox(parent) {
  setEditable(!dropDownList);
  setInsertPolicy(QComboBox::NoInsert);
  if (QLineEdit* edit = lineEdit()) {
    // What the operator types stays as typed: no inline completion to a
    // longer entry, and no choosing of an entry that matches the typed text
    // when the box loses the keyboard or takes Enter (Qt would then also
    // raise activated, which is our Click).
    setCompleter(nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, this, nullptr);
  }
  connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!quiet_ && !isEditable()) emit Change();
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
    if (!quiet_) emit Change();
  });
}

void ComboBox::setListIndex(int i) {
  quiet_ = true;
  setCurrentIndex(i);
  quiet_ = false;
  if (i >= 0) emit Click();
}

void ComboBox::setText(const QString& t) {
  quiet_ = true;
  if (isEditable()) {
    setEditText(t);
  } else {
    setCurrentIndex(findText(t));
  }
  quiet_ = false;
}

void ComboBox::Pick(int i) {
  if (i < 0 || i >= count() || !isEnabled()) return;
  setCurrentIndex(i);
  emit activated(i);
}

void ComboBox::showPopup() {
  // Entries come from the station's data, so their width is only known now;
  // the box itself keeps its size.
  QAbstractItemView* v = view();
  int width = v->sizeHintForColumn(0) + 2 * v->frameWidth();
  if (count() > maxVisibleItems()) width += v->verticalScrollBar()->sizeHint().width();
  v->setMinimumWidth(width);
  QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
  if (!SwallowedByKeyPress(this, e)) QComboBox::keyPressEvent(e);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  connect(this, &QCheckBox::toggled, this, [this](bool) { emit Click(); });
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Click();
  });
}

void OptionButton::setValue(bool on) {
  if (on) {
    setChecked(true);
    return;
  }
  // Auto-exclusive buttons refuse to be unchecked; lift it for a moment.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

DTPicker::DTPicker(QWidget* parent) : QDateTimeEdit(parent) {
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  setDateTime(Now());
  lineEdit()->installEventFilter(this);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) { emit Change(); });
}

void DTPicker::setCustomFormat(const QString& format) {
  // Changing the format must not lose the time of day a date-only format
  // does not show.
  const QDateTime keep = dateTime();
  const QSignalBlocker block(this);
  setDisplayFormat(format);
  setDateTime(keep);
}

void DTPicker::setValue(const QDate& d) { setDateTime(QDateTime(d, QTime(0, 0))); }

bool DTPicker::ShowsTime() const {
  const QString f = displayFormat();
  return f.contains(QLatin1Char('H')) || f.contains(QLatin1Char('h')) ||
         f.contains(QLatin1Char('m')) || f.contains(QLatin1Char('s'));
}

QString DTPicker::ValueText() const {
  return ShowsTime() ? DateTimeText(dateTime()) : DateText(date());
}

void DTPicker::DoubleClick() {
  if (isEnabled()) emit DblClick();
}

bool DTPicker::eventFilter(QObject* watched, QEvent* e) {
  // A double click on the text part is the picker's own; it is taken here so
  // that it does not reach the picker a second time.
  if (watched == lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
    if (isEnabled() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) emit DblClick();
    return true;
  }
  return QDateTimeEdit::eventFilter(watched, e);
}

void DTPicker::mouseDoubleClickEvent(QMouseEvent* e) {
  QDateTimeEdit::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

PictureBox::PictureBox(QWidget* parent) : ClickableLabel(QString(), parent) {
  setAlignment(Qt::AlignCenter);
}

bool PictureBox::LoadPicture(const QString& path) {
  if (path.isEmpty()) {
    ClearPicture();
    return true;
  }
  QPixmap pm;
  if (!pm.load(path)) return false;
  setPixmap(pm);
  return true;
}

void PictureBox::ClearPicture() { setPixmap(QPixmap()); }

bool PictureBox::HasPicture() const { return !pixmap().isNull(); }

void PictureBox::Press() {
  if (isEnabled()) emit Click();
}

QSize PictureBox::sizeHint() const {
  const QSize own = ClickableLabel::sizeHint();
  return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize PictureBox::minimumSizeHint() const {
  const QSize own = ClickableLabel::minimumSizeHint();
  return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

Timer::Timer(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, [this] { emit Tick(); });
}

void Timer::setInterval(int ms) {
  interval_ = std::max(0, ms);
  restart();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  restart();
}

void Timer::restart() {
  timer_.stop();
  if (enabled_ && interval_ > 0) timer_.start(interval_);
}

bool Timer::Fire() {
  if (!timer_.isActive()) return false;
  timer_.start(interval_);  // the next tick counts from now
  emit Tick();
  return true;
}

namespace {
QString withoutMnemonic(QString t) {
  t.replace(QLatin1String("&&"), QLatin1String("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}
}  // namespace

QAction* PopupMenu(QMenu* menu, const QPoint& globalPos) {
  if (!menu) return nullptr;
  if (TestScript* s = CurrentTestScript()) {
    s->popupsShown.push_back(menu->objectName().isEmpty() ? menu->title() : menu->objectName());
    QString answer;
    if (!s->popupAnswers.empty()) {
      answer = s->popupAnswers.front();
      s->popupAnswers.pop_front();
    }
    if (answer.isEmpty()) return nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
      if (withoutMnemonic(a->text()) == withoutMnemonic(answer)) {
        a->trigger();
        return a;
      }
    }
    return nullptr;
  }
  return menu->exec(globalPos);
}

}  // namespace plat
