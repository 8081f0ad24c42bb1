// The built program folder copied to another place still finds its library.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file the dynamic linker resolves `library` to for `executable`, as
// ldd reports it; "not found" or empty when it does not resolve.
QString ResolvedLibrary(const QString& executable, const QString& library) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {executable});
  if (!ldd.waitForFinished(30000)) return QString();
  const QString out = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    const QString l = line.trimmed();
    if (!l.startsWith(library + QStringLiteral(" => "))) continue;
    QString target = l.mid(library.size() + 4).trimmed();
    const int paren = target.indexOf(QStringLiteral(" ("));
    if (paren >= 0) target = target.left(paren);
    return target;
  }
  return QString();
}

}  // namespace

TEST(ProgramFolder, ACopiedFolderLoadsTheLibraryBesideItsExecutable) {
  const QFileInfo exe(QStringLiteral(STATIONPOS_PROGRAM));
  const QFileInfo lib(QStringLiteral(STATIONPOS_CORE_LIBRARY));
  ASSERT_TRUE(exe.exists());
  ASSERT_TRUE(lib.exists());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = QDir(dir.path()).filePath(QStringLiteral("moved station"));
  ASSERT_TRUE(QDir().mkpath(copy));
  const QString copiedExe = QDir(copy).filePath(exe.fileName());
  const QString copiedLib = QDir(copy).filePath(lib.fileName());
  ASSERT_TRUE(QFile::copy(exe.filePath(), copiedExe));
  ASSERT_TRUE(QFile::copy(lib.filePath(), copiedLib));
  QFile(copiedExe).setPermissions(QFile(exe.filePath()).permissions());

  const QString resolved = ResolvedLibrary(copiedExe, lib.fileName());
  ASSERT_FALSE(resolved.isEmpty()) << "ldd does not list " << lib.fileName().toStdString();
  EXPECT_EQ(QFileInfo(resolved).canonicalFilePath(), QFileInfo(copiedLib).canonicalFilePath())
      << "resolved to " << resolved.toStdString();

  // Without the library beside it the copy does not reach back into the
  // build folder.
  ASSERT_TRUE(QFile::remove(copiedLib));
  const QString missing = ResolvedLibrary(copiedExe, lib.fileName());
  EXPECT_TRUE(missing.startsWith(QStringLiteral("not found"))) << missing.toStdString();
}
