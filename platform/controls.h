#pragma once
// The small controls the windows are built of, with the events the windows
// handle. Each control's objectName is the name the window gives it.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QKeyEvent;
class QMenu;

namespace plat {

// Creates a control with its object name, as a child of parent.
template <class W, class... A>
W* make(QWidget* parent, const char* name, A&&... args) {
  W* w = new W(std::forward<A>(args)...);
  w->setParent(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The character code a KeyPress event carries for a key: 13 for Enter, 8 for
// Backspace, 27 for Esc, else the first character the key types; 0 for a key
// that types nothing (arrows, function keys), which raises no KeyPress. The
// undo and redo keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) raise none either: they
// are taken before the box sees them (platform/edit_keys.h).
int KeyAscii(const QKeyEvent* e);

// Text box. Change fires on every change of the text, typed or set by code.
// KeyPress carries the key's character code (see KeyAscii) and may be set
// to 0 to swallow the key.
class TextBox : public QLineEdit {
  Q_OBJECT
public:
  explicit TextBox(QWidget* parent = nullptr);
  QString Text() const { return text(); }
  // Sets the text as the program's own (see EditedByOperator). Putting the
  // text the box already holds raises no Change, but is a figure put there:
  // a number box no longer holds a figure too large to hold (Figure), and
  // the program's text is no longer noted stale (StaleBehindTyped). As
  // QLineEdit::setText does, it empties the box's undo history.
  void setText(const QString& t) {
    if (t == text()) {
      tooLarge_ = false;
      staleBehindTyped_ = false;
      programText_ = t;
    }
    QLineEdit::setText(t);
  }
  // A locked box shows its text and takes the focus, but takes no text from
  // any source: no key, paste, drop or undo, nor an input method's commit;
  // it tells an input method that it takes none (Qt's read-only line edit
  // answers that it does, and takes the commit).
  bool Locked() const { return isReadOnly(); }
  void setLocked(bool on) { setReadOnly(on); }
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // A password box shows "*" for every character, whatever the style's own
  // mask character.
  void setPasswordChar(bool on) {
    setEchoMode(on ? Password : Normal);
    setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42") : QString());
  }
  // Limits the text's length as QLineEdit does, without touching whether
  // the text counts as the operator's (EditedByOperator): a paste the limit
  // lets through is still the operator's.
  void setMaxLength(int length);
  // A limit on the size of the text as a file keeps it, `size` measuring a
  // text (its bytes in the file's code page, say). A text set by code is
  // kept whole however large, so a value stored longer before shows whole.
  // An edit of the operator's (a key, paste, cut, drop, input method's
  // commit, undo or redo) is taken when the text it leaves is within
  // `limit`, or when that text is the one the program last put there with
  // characters taken out, as Backspace, Delete and cut leave it: a longer
  // value can be shortened, and undo and redo move among its shortenings.
  // Any other edit is refused as the number rule below refuses one:
  // "输入不合法" and the box exactly as it was (text, selection, cursor,
  // undo). So nothing the operator puts in stays past the limit: a key,
  // paste, drop or commit into a longer value, into its middle or over a
  // part of it, is refused unless what it leaves is within the limit, also
  // where it would leave the text shorter than before. What an edit leaves
  // counts, not how: a paste that leaves only what deleting could leave is
  // taken.
  void setSizeLimit(std::function<qsizetype(const QString&)> size, qsizetype limit);
  // --- Number boxes ---
  //
  // A box made a number box (setNumberBox) checks every change of its text,
  // however it arrived (typed, pasted, a card reader's burst, an insert in
  // the middle, undone, set by code), before Change is raised:
  //
  // - A text the operator put there (EditedByOperator) is taken when it is
  //   empty (blanks only count as empty), a plain decimal (IsPlainDecimal:
  //   digits, a point, blanks and a sign in front) of size below
  //   kStoredNumberLimit, or a number still being typed: a lone point or
  //   sign, "-." and the like (NumberBegun). A sign "-" is taken only in a
  //   box whose figure may be negative (Sign::Any). Anything else is
  //   refused: the box shows "输入不合法" (exclamation, 提示) and is put back
  //   exactly as it was before the key or paste: its text, its selection,
  //   its cursor, and whether the text was the operator's. No Change is
  //   raised for the refused text nor for the one put back, so a refused
  //   key is as if it was never typed: what the handlers worked out stands,
  //   and the next key lands where it would have without the slip (over the
  //   selection, say). A limit on the length never cuts the text put back.
  //   Undo and redo stay as if the refused key, paste or drop never came:
  //   Ctrl+Z undoes the edit before it (bringing back a figure typed over),
  //   Ctrl+Y has nothing of it to bring back. (Like any key, a refused one
  //   typed right after Ctrl+Z ends what Ctrl+Y could bring back.) A
  //   refused drop leaves the selection the drag found, and is not taken (a
  //   drag that moves text keeps it where it came from).
  // - A text set by code (a stored figure shown, a figure worked out) may
  //   carry a sign or an exponent. In a box whose shown texts are checked
  //   (Shown::Checked) one that is no number a stored figure can hold (too
  //   large, an infinity, not a number) is never kept, nor is the box's
  //   earlier figure: the box is emptied (Change is raised for the empty
  //   text) and holds Figure::TooLarge until its text changes again, for the
  //   save to refuse. A box that shows stored figures as they are
  //   (Shown::AsIs: an older file's "inf", named by the save) leaves texts
  //   set by code unchecked.
  //
  // Whether a box takes a number below 0.
  enum class Sign { NotNegative, Any };
  // Whether a text set by code is checked (see above).
  enum class Shown { Checked, AsIs };
  // Makes the box a number box under the rule above. `name` is the caption
  // by which a save names the box ("押金"); `required`: a save refuses the
  // box left empty.
  void setNumberBox(const QString& name, Sign sign = Sign::NotNegative, Shown shown = Shown::Checked,
                    bool required = false);
  bool IsNumberBox() const { return numberBox_; }
  const QString& NumberName() const { return numberName_; }
  bool NumberRequired() const { return numberRequired_; }
  // What a number box holds, for a save: nothing (blanks only), a figure
  // (any other text), a number the operator is still typing ("-", ".", "+",
  // "-.": NumberBegun), or nothing because the figure put there was too large
  // to hold (see above).
  enum class Figure { Empty, Number, Begun, TooLarge };
  Figure HeldFigure() const;
  // Whether a text is a number still being typed: blanks, a sign in front
  // and a point, without a digit yet ("-", ".", "+.", "-."), but not empty.
  static bool NumberBegun(const QString& text);
  // Drops the change the Change handler is looking at, for a refusal the
  // window makes of its own (a price giving too many litres): the box is put
  // back as it was before that change (text, selection, cursor, whether it
  // was the operator's) quietly, and "输入不合法" (exclamation, 提示) is
  // shown. Putting it back raises no Change: what the handlers worked out
  // from that text stands, so a handler refuses before it changes anything
  // else. The change has been taken by then, so unlike a refusal of the
  // number rule this one empties the box's undo history.
  void Refuse();
  // EditedByOperator tells the text's state (whose it is now), ChangedByOperator the origin of the change raised now.
  //
  // Whether the text is the operator's: it differs from the text the
  // program last put there (typed, pasted, dropped over it). An undo that
  // takes the box back to that text makes it the program's again, and a
  // redo the operator's.
  bool EditedByOperator() const { return isModified(); }
  // Whether the change that Change is being raised for now is the
  // operator's: a key, a paste, a drop, an input method's commit, an undo
  // or a redo, from the keyboard or the box's menu. False for a text set by
  // code (setText), and outside a Change. (Qt tells these changes by its
  // editing functions, which the program never calls on a box: see the
  // constructor.) An undo back to the program's text is the operator's
  // change though the text is then the program's (EditedByOperator false):
  // a handler that acts on the operator's changes only acts on it too, and
  // a box worked out from others that the undo takes back from a typed
  // figure is worked out again from the figures shown now.
  bool ChangedByOperator() const { return changeByOperator_; }
  // The operator took back a figure typed over the program's: this change
  // is the operator's and the box holds the program's text again (an undo
  // to it). The box then follows the figures it is worked out from again.
  bool TypedFigureTakenBack() const { return changeByOperator_ && !isModified(); }
  // The program's text behind a typed figure, noted stale. A window that
  // leaves a figure the operator typed standing through a change of the
  // figures the program's text was worked out from notes that this text,
  // the one Ctrl+Z takes the box back to, is no longer what they make; a
  // window that works a figure taken back out again only where its text is
  // so noted asks StaleBehindTyped in the box's Change. Every change of
  // the text that is not the operator's (see ChangedByOperator) drops the
  // note: setText, also with the text the box holds already, and
  // QLineEdit::setText through a QLineEdit pointer, clear(), a cut by a
  // length limit, a number box emptied of a figure too large to hold. The
  // operator's changes, a refused one put back included, leave it.
  void NoteStaleBehindTyped() { staleBehindTyped_ = true; }
  bool StaleBehindTyped() const { return staleBehindTyped_; }
  // Raises Change for the text the box holds, as a change of the program's
  // (what follows the box follows it again).
  void RaiseChange() {
    const bool outer = std::exchange(changeByOperator_, false);
    emit Change();
    changeByOperator_ = outer;
  }
  // Marks the text as the operator's or the program's, as it stands: a
  // figure the operator typed that the window has put back (after showing
  // another meanwhile) is the operator's again. A change refused next puts
  // the text back as marked.
  void setEditedByOperator(bool on);
signals:
  void Change();
  void KeyPress(int& keyAscii);
  void LostFocus();
  void GotFocus();
  // Left double click, also on a disabled or read-only box (a box that
  // covers a date picker is opened this way).
  void DblClick();

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

private:
  // The number rule and the size limit as the box's validator: QLineEdit
  // asks it about every edit of the operator's before the edit lands, and
  // itself takes back an edit it refuses, with that edit's own undo step
  // only, so the history stays as it was and no textChanged is raised.
  class EditCheck;
  // Whether the validator refuses the text an edit leaves.
  bool refusesEdit(const QString& t) const;
  // The box as it was before the change being handled: its text, whether it
  // was the operator's, the cursor and the selection (start and length, 0
  // for none). Kept once every Change handler has seen a change, and as the
  // cursor or selection moves over that text.
  struct State {
    QString text;
    bool byOperator = false;
    int cursor = 0;
    int selStart = 0;
    int selLength = 0;
  };
  State current() const;
  void textChangedHere();
  void keepState();
  void putBack(const State& s);
  // Puts the cursor and selection of s back over the text.
  void placeCursor(const State& s);
  // Whether the number rule takes a text, the operator's or set by code:
  // the verdict of a change.
  enum class Verdict { Taken, Refused, Emptied };
  Verdict judge(const QString& t, bool byOperator) const;
  // Shows "输入不合法" for an edit the validator refused, once the event
  // that brought it has been handled.
  void warnRefused();
  State before_;
  // Qt reports an edit of the operator's (textEdited) just before its
  // textChanged: kept here until the change is raised.
  bool editPending_ = false;
  // Whether the change being raised now is the operator's.
  bool changeByOperator_ = false;
  // The box as the drag found it when it entered (Qt moves the cursor over
  // the text while a drag moves over it).
  std::optional<State> dragFrom_;
  // An edit the validator refused that has not been shown yet; events being
  // handled now (the warning waits for the outermost).
  bool refusedUnshown_ = false;
  int eventDepth_ = 0;
  bool numberBox_ = false;
  QString numberName_;
  Sign numberSign_ = Sign::NotNegative;
  Shown numberShown_ = Shown::Checked;
  bool numberRequired_ = false;
  bool tooLarge_ = false;
  std::function<qsizetype(const QString&)> sizeOf_;
  qsizetype sizeLimit_ = 0;
  bool staleBehindTyped_ = false;
  // The text the program last put there (a change of the text that is not
  // the operator's): what the size limit lets the operator shorten.
  QString programText_;
};

// A label that raises Click (left button released over it) and DblClick
// (left double click): the base of Label and PictureBox.
class ClickableLabel : public QLabel {
  Q_OBJECT
public:
  explicit ClickableLabel(const QString& text = QString(), QWidget* parent = nullptr);
signals:
  void Click();
  void DblClick();

protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Label with Click and DblClick.
class Label : public ClickableLabel {
  Q_OBJECT
public:
  explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  void setCaption(const QString& c) { setText(c); }
};

// Command button: never a default button, Enter and Esc do nothing special.
// However it is pressed (a click, a key, Press), an open cell edit of its
// window ends as Enter ends it before Click is raised (Form::EndCellEdits):
// the handler reads what the cells show. When that edit is refused there is
// no Click.
class CommandButton : public QPushButton {
  Q_OBJECT
public:
  explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  void setCaption(const QString& c) { setText(c); }
  // Clicks the button as the operator would (nothing when disabled).
  void Press() { click(); }
signals:
  void Click();
};

// Combo box. Click fires when the operator picks an entry from the list
// (mouse, or arrow keys / Enter in the open list, or the arrow keys on the
// closed box) or code sets ListIndex; not when code sets the text, and not
// when a typed text matches an entry and the box then takes Enter or loses
// the keyboard. An editable box never completes what is typed: its text is
// exactly what was typed (the current entry stays as it was).
// KeyPress works as the text box's.
class ComboBox : public QComboBox {
  Q_OBJECT
public:
  // dropDownList: the text can only be chosen, not typed.
  explicit ComboBox(bool dropDownList = true, QWidget* parent = nullptr);
  void AddItem(const QString& item) { addItem(item); }
  void Clear() { clear(); }
  int ListCount() const { return count(); }
  QString List(int i) const { return itemText(i); }
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int i);
  QString Text() const { return currentText(); }
  // Sets the text without firing Click: in a drop-down list it selects the
  // matching entry (or none); in an editable box it sets the typed text.
  void setText(const QString& t);
  // Picks entry i as the operator would.
  void Pick(int i);
  // The open list is at least as wide as its widest entry.
  void showPopup() override;
signals:
  void Click();
  void Change();
  void KeyPress(int& keyAscii);

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool quiet_ = false;
};

// Check box: Value 0/1; Click fires when the operator clicks it or code
// changes its value.
class CheckBox : public QCheckBox {
  Q_OBJECT
public:
  explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
  int Value() const { return isChecked() ? 1 : 0; }
  void setValue(int v) { setChecked(v != 0); }
  QString Caption() const { return text(); }
signals:
  void Click();
};

// Option button: grouped by its parent container (a frame or the window);
// a group may start with none chosen. Click fires when it becomes chosen.
class OptionButton : public QRadioButton {
  Q_OBJECT
public:
  explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  // Setting false clears the choice even when it leaves the group empty.
  void setValue(bool on);
  QString Caption() const { return text(); }
signals:
  void Click();
};

// Frame: a captioned container; option buttons inside form one group.
class Frame : public QGroupBox {
  Q_OBJECT
public:
  explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return title(); }
  void setCaption(const QString& c) { setTitle(c); }
};

// Date and time picker. CustomFormat is a Qt display format; the system's
// are "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd" (the default). Change fires on
// every change of the value, by the operator or by code; DblClick on a
// double click of the operator.
class DTPicker : public QDateTimeEdit {
  Q_OBJECT
public:
  explicit DTPicker(QWidget* parent = nullptr);
  QString CustomFormat() const { return displayFormat(); }
  void setCustomFormat(const QString& format);
  QDateTime Value() const { return dateTime(); }
  void setValue(const QDateTime& v) { setDateTime(v); }
  // The day at 00:00:00.
  void setValue(const QDate& d);
  QDate Date() const { return date(); }
  bool Enabled() const { return isEnabled(); }
  // Whether the format shows a time of day.
  bool ShowsTime() const;
  // The value in the stored form that goes into statements:
  // "yyyy-MM-dd HH:mm:ss" when the format shows a time, else "yyyy-MM-dd".
  QString ValueText() const;
  // Double-clicks the picker as the operator would (nothing when disabled).
  void DoubleClick();
signals:
  void Change();
  void DblClick();

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Picture box or image: shows a picture file, may hold other controls (option
// buttons inside it form one group) and has Click and DblClick.
class PictureBox : public ClickableLabel {
  Q_OBJECT
public:
  explicit PictureBox(QWidget* parent = nullptr);
  // Shows the picture in `path`; an empty path removes the picture. A file
  // that is missing or cannot be read leaves the picture as it was and
  // returns false, so the caller can warn.
  bool LoadPicture(const QString& path);
  void ClearPicture();
  bool HasPicture() const;
  // Stretch the picture to the control's size (else shown at its own size).
  void setStretch(bool on) { setScaledContents(on); }
  // Clicks the picture as the operator would (nothing when disabled).
  void Press();
  // Room for the controls a layout places inside the picture.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

// Timer: raises Tick every Interval milliseconds while Enabled (the default)
// and Interval is above 0. Setting either restarts the count. (The event is
// the timer's "Timer" event; a member cannot share the class's name.)
class Timer : public QObject {
  Q_OBJECT
public:
  explicit Timer(QObject* parent = nullptr);
  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool Running() const { return timer_.isActive(); }
  // Raises Tick at once as if the interval had elapsed; false (and nothing
  // raised) when the timer is not running.
  bool Fire();
signals:
  void Tick();

private:
  void restart();
  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

// Pops a menu up at a screen position (the mouse position by default) and
// returns the item chosen, which has been triggered; nullptr when the menu
// was dismissed. Under a test script the answer comes from the script's
// popupAnswers (an item's text, "&" marks ignored).
QAction* PopupMenu(QMenu* menu, const QPoint& globalPos = QCursor::pos());

}  // namespace plat
