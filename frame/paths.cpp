/*
 * Resolves paths under the program folder, which a test can override.
 */
#include "frame/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride() {
  static QString f;
  return f;
}
}  // namespace

QString ProgramFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) { folderOverride() = folder; }

QString ProgramPath(const QString& relative) {
  QString rel = relative;
  // Leading slashes are then stripped, so "\report\a.ini" becomes "report/a.ini" under the folder.
  rel.replace('\\', '/');
  while (rel.startsWith('/')) rel.remove(0, 1);
  return QDir(ProgramFolder()).filePath(rel);
}
