#pragma once
// INI file access with private-profile semantics. Files are in the GBK code
// page; sizes are counted in GBK bytes.
#include <QString>

extern QString IniPath;

void ClearIniState();
void SetIniPath(const QString& path);  // trimmed
// Yes when no file is set (the procedures cannot be used).
bool CheckIniPath();
// Points the procedures at `path` the way every caller opens an INI file:
// the state cleared, then the path set and checked.
void SelectIniFile(const QString& path);
bool WriteIni(const QString& section, const QString& key, const QString& value);
QString ReadIni(const QString& section, const QString& key, int size);

// Lower level, path-explicit forms the procedures above use.
namespace ini {
bool Write(const QString& file, const QString& section, const QString& key, const QString& value);
QString Read(const QString& file, const QString& section, const QString& key, int size);
}  // namespace ini
