/*
 * Subclasses QApplication so that undo and redo keys are bound once the application exists, and so
 * that exceptions escaping any event handler become a message box instead of ending the program.
 * It also holds two start-up helpers, one that picks the program font and one that installs Qt's
 * Chinese texts.
 */
#include "frame/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "frame/db/database.h"
#include "platform/edit_keys.h"
#include "platform/ui.h"

StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in every box, whatever the desktop.
  plat::BindEditKeys();
}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const db::DbError& e) {
    // The code and the message are joined with no separator, so code 5 with message "x" shows as
    // "5x".
    plat::MsgBox(QString::number(e.code()) + e.message());
  } catch (const std::exception& e) {
    // Exceptions that carry no code show "0" in the code position, so both kinds of message keep
    // the same shape.
    plat::MsgBox(QStringLiteral("0") + QString::fromUtf8(e.what()));
  }
  // Reached only after a caught exception: the event counts as unhandled and the event loop
  // carries on.
  return false;
}

QString UseStationFont() {
  // Faces are tried in this order and the first installed one wins, so reordering the list changes
  // the font on machines that have several of them.
  for (const char* face : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "WenQuanYi Micro Hei"}) {
    const QString family = QString::fromLatin1(face);
    if (QFontDatabase::families().contains(family)) {
      QFont f(family);
      f.setPointSize(10);
      QApplication::setFont(f);
      return family;
    }
  }
  return QString();
}

QTranslator* LoadQtChinese() {
  // Parenting the translator to qApp gives ownership to the application; on a failed load or
  // install it is deleted at once, so the caller only ever gets an installed translator or
  // nullptr.
  auto* t = new QTranslator(qApp);
  if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return nullptr;
  }
  return t;
}
