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

// The line edit a control's keys edit: the control itself, an editable
// combo box's text, a date picker's text; nullptr for any other.
QLineEdit* editOf(QObject* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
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
    if (what == EditKey::None) return false;
    QLineEdit* edit = editOf(watched);
    if (!edit) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // The box takes the key itself; a read-only one leaves it to a
      // shortcut, as Qt's own keys.
      if (edit->isReadOnly()) return false;
      e->accept();
      return true;
    }
    if (!edit->isReadOnly()) {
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
