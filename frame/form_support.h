#pragma once
// Small pieces the windows share: the numeric-box
// rule and the way a failed database statement is reported.
#include <QString>
#include <functional>

namespace plat {
class TextBox;
}
namespace db {
class DbError;
}

// The numeric-box rule, for a box's Change handler: a text that is neither
// empty (blanks only count as empty) nor a number shows "输入不合法"
// (exclamation, 提示) and the box gets resetText (emptied by default; the
// discount boxes reset to "100"). The replacement is itself a change and
// passes the same test. Returns false when the text was refused.
bool CheckNumericBox(plat::TextBox* box, const QString& resetText = QString());

// Shows a failed statement the way the program reports a caught runtime
// failure: a plain box with the error number followed by its description.
void ShowDbFailure(const db::DbError& e);

// Whether the failure is a UNIQUE (or primary key) constraint of the table.
bool IsUniqueViolation(const db::DbError& e);

// Runs work; a db::DbError it raises is shown with ShowDbFailure. True when
// the work ran to its end.
bool RunDb(const std::function<void()>& work);
