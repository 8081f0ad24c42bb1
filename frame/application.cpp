#include "frame/application.h"

#include "frame/db/database.h"
#include "platform/ui.h"

StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const db::DbError& e) {
    plat::MsgBox(QString::number(e.code()) + e.message());
  } catch (const std::exception& e) {
    plat::MsgBox(QStringLiteral("0") + QString::fromUtf8(e.what()));
  }
  return false;
}
