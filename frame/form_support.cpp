#include "frame/form_support.h"

#include <sqlite3.h>

#include "frame/db/database.h"
#include "frame/values.h"
#include "platform/controls.h"
#include "platform/ui.h"

bool CheckNumericBox(plat::TextBox* box, const QString& resetText) {
  if (!box || IsNumericInput(box->Text())) return true;
  plat::Warn(QStringLiteral("输入不合法"));
  box->setText(resetText);
  return false;
}

void ShowDbFailure(const db::DbError& e) { plat::MsgBox(QString::number(e.code()) + e.message()); }

bool IsUniqueViolation(const db::DbError& e) {
  return e.code() == SQLITE_CONSTRAINT_UNIQUE || e.code() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool RunDb(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const db::DbError& e) {
    ShowDbFailure(e);
    return false;
  }
}
