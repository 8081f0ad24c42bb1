#pragma once
// Operator passwords are kept as salted slow hashes, never in the clear.
#include <QString>

// A salted hash of the password (libsodium's password-hash string form).
QString HashPassword(const QString& password);
// True when the typed password matches the stored hash exactly (case
// sensitive; an empty password is a valid password). A stored value that is
// not a hash, or Null, matches nothing.
bool VerifyPassword(const QString& storedHash, bool storedIsNull, const QString& typed);
// Tests lower the cost so fixtures hash quickly.
void SetPasswordHashCostForTests(bool low);
