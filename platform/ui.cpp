/*
 * Every message box, file dialog and browser opening goes either to the real Qt widget or, while a
 * TestScript is installed, to that script. The scripted path records what would be shown and takes
 * the next queued answer; with none queued it falls back to the first button, or to a cancelled
 * dialog. The script is held by a plain pointer and not owned, so it must stay alive while
 * installed.
 */
#include "platform/ui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/testhooks.h"

namespace plat {

namespace {
TestScript* g_script = nullptr;
// A function-local static, so the title exists and can be set before any box is shown.
QString& title() {
  static QString t = QStringLiteral("stationpos");
  return t;
}

// Ok for Ok and OkCancel, Yes for YesNo and YesNoCancel.
MsgResult firstButton(MsgButtons b) {
  return (b == MsgButtons::Ok || b == MsgButtons::OkCancel) ? MsgResult::Ok : MsgResult::Yes;
}
}  // namespace

void InstallTestScript(TestScript* script) { g_script = script; }
TestScript* CurrentTestScript() { return g_script; }

QString AppTitle() { return title(); }
void SetAppTitle(const QString& t) { title() = t; }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& boxTitle) {
  const QString t = boxTitle.isEmpty() ? AppTitle() : boxTitle;
  if (g_script) {
    MsgResult answer = firstButton(buttons);
    if (!g_script->boxAnswers.empty()) {
      answer = g_script->boxAnswers.front();
      g_script->boxAnswers.pop_front();
    }
    g_script->boxes.push_back({t, text, icon, buttons, answer});
    if (g_script->onBox) {
      // A copy, since a box shown by the hook pushes onto boxes and may reallocate it, which would
      // leave a reference to back() dangling.
      const ShownBox shown = g_script->boxes.back();  // the hook may show boxes of its own
      g_script->onBox(shown);
    }
    return answer;
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(t);
  box.setText(text);
  switch (icon) {
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  switch (buttons) {
    case MsgButtons::Ok: ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole); break;
    case MsgButtons::OkCancel:
      ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
      yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
      break;
    case MsgButtons::YesNoCancel:
      yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
      break;
  }
  box.exec();
  // A click on the cancel button or no clicked button gives Cancel where the box has one, else No
  // for YesNo and Ok for Ok: a YesNo box closed without a click returns No.
  QAbstractButton* c = box.clickedButton();
  if (c && c == yes) return MsgResult::Yes;
  if (c && c == no) return MsgResult::No;
  if (c && c == ok) return MsgResult::Ok;
  if (cancel) return MsgResult::Cancel;
  return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
}

void Warn(const QString& text) {
  MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("提示"));
}
void Inform(const QString& text) {
  MsgBox(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("提示"));
}
bool Ask(const QString& text) {
  return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("提示")) == MsgResult::Yes;
}

namespace {
// An empty answer, also used when none is queued, means cancelled; each dialog is recorded with
// its answer.
QString scripted(const QString& kind, const QString& t, const QString& proposed) {
  QString answer;
  if (!g_script->dialogAnswers.empty()) {
    answer = g_script->dialogAnswers.front();
    g_script->dialogAnswers.pop_front();
  }
  g_script->dialogs.push_back({kind, t, proposed, answer});
  return answer;
}
}  // namespace

QString SaveFileDialog(const QString& t, const QString& proposed, const QString& filter) {
  if (g_script) return scripted(QStringLiteral("save"), t, proposed);
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), t, proposed, filter);
}

QString OpenFileDialog(const QString& t, const QString& filter) {
  if (g_script) return scripted(QStringLiteral("open"), t, QString());
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), t, QString(), filter);
}

QString FolderDialog(const QString& t, const QString& start) {
  if (g_script) return scripted(QStringLiteral("folder"), t, start);
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), t, start);
}

// Only a non-empty, strictly valid http or https address passes; under a script it is recorded in
// normalised form and true is returned without opening anything.
bool OpenUrl(const QString& url) {
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  if (url.trimmed().isEmpty() || !u.isValid() ||
      (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https")))
    return false;
  if (g_script) {
    g_script->urlsOpened.push_back(u.toString());
    return true;
  }
  return QDesktopServices::openUrl(u);
}

}  // namespace plat
