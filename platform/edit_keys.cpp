#include "platform/edit_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace plat {

namespace {

enum class EditKey { None, Undo, Redo };

EditKey editKeyOf(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_Z && mods == Qt::ControlModifier) return EditKey::Undo;
  if (e->key() == Qt::Key_Y && mods == Qt::ControlModifier) return EditKey::Redo;
  if (e->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return EditKey::Redo;
  return EditKey::None;
}

// A date picker (any spin box), for the picker itself or its own text: the
// keys change nothing there. nullptr for any other control.
QAbstractSpinBox* pickerOf(QObject* control) {
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin;
  if (qobject_cast<QLineEdit*>(control)) return qobject_cast<QAbstractSpinBox*>(control->parent());
  return nullptr;
}

// The line edit a control's keys undo and redo in: the control itself or an
// editable combo box's text; nullptr for any other (a date picker's text
// included).
QLineEdit* editOf(QObject* control) {
  if (pickerOf(control)) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  return nullptr;
}

// Sees the keys before the control they go to (and before any shortcut,
// which asks the control first with a ShortcutOverride).
class EditKeys : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const EditKey what = editKeyOf(key);
    QLineEdit* edit = editOf(watched);
    const QAbstractSpinBox* picker = edit ? nullptr : pickerOf(watched);
    // In a date picker the scheme's own undo and redo keys are stopped too.
    const bool taken = what != EditKey::None
                           ? edit || picker
                           : picker && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo));
    if (!taken) return false;
    const bool readOnly = edit ? edit->isReadOnly() : picker->isReadOnly();
    if (e->type() == QEvent::ShortcutOverride) {
      // The box takes the key itself; a read-only one leaves it to a
      // shortcut, as Qt's own keys.
      if (readOnly) return false;
      e->accept();
      return true;
    }
    // A date picker does not get the key: Qt's date edit would undo its
    // text key by key, to half-typed dates that are not its value.
    if (edit && !readOnly) {
      if (what == EditKey::Undo)
        edit->undo();
      else
        edit->redo();
    }
    e->accept();
    return true;
  }
};

}  // namespace

void BindEditKeys() {
  static QPointer<EditKeys> keys;
  if (keys || !qApp) return;
  keys = new EditKeys;
  keys->setParent(qApp);
  qApp->installEventFilter(keys);
}

}  // namespace plat
