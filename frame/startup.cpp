/*
 * Starts the program: shows the splash, opens the database, lets a first run set up an
 * administrator when tbopera has no operators, then shows the sign-in window. Any failure closes
 * the splash, shows a message and returns an exit status.
 */
#include "frame/startup.h"

#include <QCoreApplication>
#include <QDir>

#include "frame/db/database.h"
#include "frame/frmFlesh.h"
#include "frame/frm_denglu.h"
#include "frame/frm_szgly.h"
#include "frame/paths.h"
#include "platform/ui.h"

namespace {
bool hasOperators() {
  return DbConnection().queryOne(QStringLiteral("select count(*) as n from tbopera")).num(QStringLiteral("n")) > 0;
}
}  // namespace

std::optional<int> Main() {
  auto* splash = plat::Get<frmFlesh>();
  splash->Show();
  // Lets the splash paint before the database is opened.
  QCoreApplication::processEvents();

  try {
    OpenDatabase();
  } catch (const std::exception& e) {
    splash->Unload();
    plat::MsgBox(QStringLiteral("无法打开数据库 %1：\n%2")
                     .arg(QDir::toNativeSeparators(ProgramPath(QStringLiteral("data/Mubase.mdb"))),
                          QString::fromUtf8(e.what())),
                 plat::MsgButtons::Ok, plat::MsgIcon::Critical);
    return 1;
  }

  try {
    if (!hasOperators()) {
      splash->Hide();
      plat::Get<frm_szgly>()->ShowModal();
      // Counted again because the setup window can close without adding anyone; if there is still
      // no operator, the exit status is 0.
      if (!hasOperators()) {
        splash->Unload();
        return 0;  // the administrator was not set up: nothing to sign in to
      }
    }
    plat::Get<frm_denglu>()->Show();
    splash->Unload();
  } catch (const db::DbError& e) {
    splash->Unload();
    plat::MsgBox(QString::number(e.code()) + e.message());
    return 1;
  } catch (const std::exception& e) {
    splash->Unload();
    plat::MsgBox(QStringLiteral("0") + QString::fromUtf8(e.what()));
    return 1;
  }
  return std::nullopt;
}
