/*
 * Hashes and checks operator passwords as libsodium password-hash strings, initialising the
 * library on first use; a test flag lowers the cost to the library's minimum limits.
 */
#include "frame/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace {
bool g_low = false;

void ensureSodium() {
  // The static runs sodium_init only once; a failure is remembered and thrown again on every later
  // call.
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

void SetPasswordHashCostForTests(bool low) { g_low = low; }

QString HashPassword(const QString& password) {
  ensureSodium();
  const QByteArray pw = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops = g_low ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const size_t mem = g_low ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), ops, mem) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& storedHash, bool storedIsNull, const QString& typed) {
  if (storedIsNull) return false;
  ensureSodium();
  const QByteArray h = storedHash.toLatin1();
  // Stored text without the Argon2 prefix matches no password and never reaches libsodium.
  if (!h.startsWith("$argon2")) return false;
  const QByteArray pw = typed.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}
