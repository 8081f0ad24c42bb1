#include "platform/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace plat {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  int code = 0;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    code = 13;
  else if (e->key() == Qt::Key_Backspace)
    code = 8;
  else if (e->key() == Qt::Key_Escape)
    code = 27;
  else if (!e->text().isEmpty())
    code = e->text().at(0).unicode();
  if (code != 0) {
    int k = code;
    emit KeyPress(k);
    if (k == 0) {
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

ComboBox::ComboBox(bool dropDownList, QWidget* parent) : QComboBox(parent) {
  setEditable(!dropDownList);
  setInsertPolicy(QComboBox::NoInsert);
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

void ComboBox::keyPressEvent(QKeyEvent* e) {
  int code = 0;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    code = 13;
  else if (!e->text().isEmpty())
    code = e->text().at(0).unicode();
  if (code != 0) {
    int k = code;
    emit KeyPress(k);
    if (k == 0) {
      e->accept();
      return;
    }
  }
  QComboBox::keyPressEvent(e);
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

}  // namespace plat
