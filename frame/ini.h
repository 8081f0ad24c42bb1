#pragma once
// INI file access with private-profile semantics. Files are in the GBK code
// page; sizes are counted in GBK bytes.
#include <QString>

#include <limits>

namespace plat {
class TextBox;
}

extern QString IniPath;

// The sizes values are read with: a receipt layout's positions, font sizes
// and flags (9 bytes come back), and a text (the company data, the custom
// receipt lines: 49 bytes, 24 Chinese characters). A value is read whole
// with kWholeValue.
inline constexpr int kIniFlagSize = 10;
inline constexpr int kIniTextSize = 50;
inline constexpr int kWholeValue = std::numeric_limits<int>::max();

void ClearIniState();
void SetIniPath(const QString& path);  // trimmed
// Yes when no file is set (the procedures cannot be used).
bool CheckIniPath();
// Points the procedures at `path` the way every caller opens an INI file:
// the state cleared, then the path set and checked.
void SelectIniFile(const QString& path);
bool WriteIni(const QString& section, const QString& key, const QString& value);
QString ReadIni(const QString& section, const QString& key, int size);

// The box edits a value that is read back with `size` (a receipt reads it
// so): it takes from the operator no text of more than the size - 1 bytes
// that come back, so what is saved is what the box shows and what prints.
// A value stored longer before is shown and kept whole, and the operator
// can shorten it but puts nothing into it that leaves it longer than what
// comes back (see plat::TextBox::setSizeLimit); a window that shows one
// reads it with kWholeValue.
void LimitToIniRead(plat::TextBox* box, int size);

// Lower level, path-explicit forms the procedures above use.
namespace ini {
bool Write(const QString& file, const QString& section, const QString& key, const QString& value);
QString Read(const QString& file, const QString& section, const QString& key, int size);
}  // namespace ini
