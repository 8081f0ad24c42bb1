/*
 * Reads .xls workbooks for tests through read_xls.py, run with /usr/bin/python3. ReadWorkbook has
 * the script write a workbook's cells to a TSV file in a temporary folder, then rebuilds sheet 0
 * as a grid of strings from its S and C records. RunXlsReader turns a missing interpreter, a
 * timeout or a failing exit into a message for the test, and UnescapeXlsField undoes the backslash
 * escapes in TSV fields.
 */
#include "workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace testenv {

namespace {

// Beside the platform tests; a relative source path is taken from the
// working folder or, failing that, from the test program's folder.
QString ReaderScript() {
  // The path joined to __FILE__ is used as is when absolute or present from the working folder;
  // otherwise it is resolved against the test program's folder.
  const QString relative = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../platform/read_xls.py"));
  if (QFileInfo(relative).isAbsolute() || QFileInfo::exists(relative)) return relative;
  return QDir(QCoreApplication::applicationDirPath()).filePath(relative);
}

}  // namespace

// A backslash followed by t, n or r gives tab, newline or carriage return; followed by any other
// character it gives that character, so two backslashes give one. A lone backslash at the end is
// kept. Example: the four characters a\tb become a, a tab and b.
QString UnescapeXlsField(QStringView s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
      const QChar n = s[++i];
      out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r') : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Waits up to 180000 ms; on a timeout, or a process that never started, the process is killed and
// waited for before returning. Exit code 2 is reported as xlrd missing; any other failure reports
// its code with stderr. error must not be null.
bool RunXlsReader(const QStringList& args, QString* error) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) {
    *error = QStringLiteral("%1 is missing: the workbooks are checked with Debian's python3 and "
                            "python3-xlrd (apt-get install -y python3 python3-xlrd)")
                 .arg(python);
    return false;
  }
  QProcess p;
  p.start(python, QStringList{ReaderScript()} + args);
  if (!p.waitForFinished(180000)) {
    *error = QStringLiteral("read_xls.py did not finish: ") + p.errorString();
    p.kill();
    p.waitForFinished();
    return false;
  }
  const QString err = QString::fromUtf8(p.readAllStandardError());
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    if (p.exitCode() == 2)
      *error = QStringLiteral("python3-xlrd is not installed for /usr/bin/python3: apt-get install -y python3-xlrd");
    else
      *error = QStringLiteral("read_xls.py failed (exit %1): %2").arg(p.exitCode()).arg(err);
    return false;
  }
  return true;
}

// rows is cleared first, so it is empty whenever false is returned.
bool ReadWorkbook(const QString& path, std::vector<QStringList>* rows, QString* error) {
  rows->clear();
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("cells.tsv"));
  if (!RunXlsReader({path, out}, error)) return false;
  QFile f(out);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("no output from read_xls.py");
    return false;
  }
  int width = 0;
  // Blank lines are skipped. Sheet 0's S record sizes the grid (field 3 rows, field 4 columns) and
  // fills it with empty strings; each C record for sheet 0 puts field 5 at row field 2, column
  // field 3, skipping positions outside the grid, including any C record before the S record. A
  // numeric cell (type n) is rewritten with 15 significant digits: 3.0 becomes 3.
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.value(0) == QLatin1String("S") && fields.value(1) == QLatin1String("0")) {
      rows->assign(fields.value(3).toInt(), QStringList());
      width = fields.value(4).toInt();
      for (QStringList& r : *rows)
        for (int c = 0; c < width; ++c) r << QString();
    } else if (fields.value(0) == QLatin1String("C") && fields.value(1) == QLatin1String("0")) {
      const int r = fields.value(2).toInt();
      const int c = fields.value(3).toInt();
      if (r < 0 || r >= int(rows->size()) || c < 0 || c >= width) continue;
      QString v = UnescapeXlsField(fields.value(5));
      if (fields.value(4) == QLatin1String("n")) v = QString::number(v.toDouble(), 'g', 15);
      (*rows)[r][c] = v;
    }
  }
  return true;
}

}  // namespace testenv
