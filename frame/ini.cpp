#include "frame/ini.h"

#include "frame/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <optional>
#include <unistd.h>

QString IniPath;

namespace {

bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The longest start of a GBK text that fits in `limit` bytes without
// splitting a two-byte character.
QByteArray cutGbk(const QByteArray& bytes, qsizetype limit) {
  qsizetype i = 0;
  while (i < bytes.size()) {
    const qsizetype len =
        (isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
    if (i + len > limit) break;
    i += len;
  }
  return bytes.left(i);
}

// ---- Lines ----------------------------------------------------------------
// Lines are handled as raw GBK bytes so that lines the code does not touch
// are written back exactly as they were. "=", ";", blanks, CR and LF never
// occur as the second byte of a GBK character, so splitting on them is safe.

QByteArray trimBlanks(const QByteArray& b) {
  qsizetype s = 0, e = b.size();
  while (s < e && (b[s] == ' ' || b[s] == '\t')) ++s;
  while (e > s && (b[e - 1] == ' ' || b[e - 1] == '\t')) --e;
  return b.mid(s, e - s);
}

QList<QByteArray> splitLines(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}

// Names match without regard to ASCII letter case and surrounding blanks.
QString foldName(const QString& name) {
  QString s = name.trimmed();
  for (QChar& c : s)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return s;
}

// The name of a section header line, or nothing for another line.
std::optional<QString> sectionOf(const QByteArray& line) {
  const QByteArray t = trimBlanks(line);
  if (!t.startsWith('[')) return std::nullopt;
  // Decoded first: the byte of "]" can be the second half of a character.
  const QString text = FromGbk(t.mid(1));
  const qsizetype close = text.indexOf(u']');
  return foldName(close < 0 ? text : text.left(close));
}

struct Entry {
  QString name;      // folded
  QByteArray key;    // the key as written in the file, trimmed
  QByteArray value;  // trimmed
};

std::optional<Entry> entryOf(const QByteArray& line) {
  const QByteArray t = trimBlanks(line);
  if (t.startsWith(';')) return std::nullopt;
  const qsizetype eq = t.indexOf('=');
  if (eq < 0) return std::nullopt;
  Entry e;
  e.key = trimBlanks(t.left(eq));
  e.name = foldName(FromGbk(e.key));
  e.value = trimBlanks(t.mid(eq + 1));
  return e;
}

struct Location {
  qsizetype section = -1;  // header line
  qsizetype end = -1;      // first line after the section
  qsizetype entry = -1;    // key line within the section
};

// The first section of that name and the first key of that name in it.
Location locate(const QList<QByteArray>& lines, const QString& section, const QString& key) {
  Location loc;
  const QString s = foldName(section), k = foldName(key);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const auto name = sectionOf(lines[i]);
    if (!name) continue;
    if (loc.section >= 0) {
      loc.end = i;
      break;
    }
    if (*name == s) loc.section = i;
  }
  if (loc.section < 0) return loc;
  if (loc.end < 0) loc.end = lines.size();
  for (qsizetype i = loc.section + 1; i < loc.end; ++i) {
    const auto e = entryOf(lines[i]);
    if (e && e->name == k) {
      loc.entry = i;
      break;
    }
  }
  return loc;
}

bool readFile(const QString& path, QByteArray* content) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *content = f.readAll();
  return f.error() == QFileDevice::NoError;
}

// Whether an existing file may be written, tested by opening it for writing
// (without truncating it). The file is replaced by a rename, which a
// read-only file would not stop by itself.
bool canWriteExisting(const QString& path) {
  // A file that nobody may write is read-only, also for an administrator
  // whose rights would let the open below succeed.
  const QFileDevice::Permissions anyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!(QFileInfo(path).permissions() & anyWrite)) return false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool validName(const QString& name, char forbidden) {
  const QString t = name.trimmed();
  return !t.isEmpty() && !t.contains(u'\r') && !t.contains(u'\n') &&
         !t.contains(QChar::fromLatin1(forbidden));
}

}  // namespace

namespace ini {

QString Read(const QString& file, const QString& section, const QString& key, int size) {
  if (file.isEmpty() || size <= 1) return QString();
  QByteArray content;
  if (!readFile(file, &content)) return QString();
  const QList<QByteArray> lines = splitLines(content);
  const Location loc = locate(lines, section, key);
  if (loc.entry < 0) return QString();
  QByteArray value = entryOf(lines[loc.entry])->value;
  // A value in matching quotes is returned without them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.mid(1, value.size() - 2);
  return FromGbk(cutGbk(value, size - 1));
}

bool Write(const QString& file, const QString& section, const QString& key, const QString& value) {
  if (file.isEmpty() || !validName(section, ']') || !validName(key, '=')) return false;
  QString v = value;
  v.replace(u'\r', u' ').replace(u'\n', u' ');
  const QByteArray line = ToGbk(key.trimmed()) + '=' + ToGbk(v);

  QList<QByteArray> lines;
  if (QFileInfo::exists(file)) {
    QByteArray content;
    if (!canWriteExisting(file) || !readFile(file, &content)) return false;
    lines = splitLines(content);
  }

  const Location loc = locate(lines, section, key);
  if (loc.entry >= 0) {
    lines[loc.entry] = entryOf(lines[loc.entry])->key + '=' + ToGbk(v);
  } else if (loc.section >= 0) {
    qsizetype at = loc.end;  // after the last non-blank line of the section
    while (at - 1 > loc.section && trimBlanks(lines[at - 1]).isEmpty()) --at;
    lines.insert(at, line);
  } else {
    if (!lines.isEmpty() && !trimBlanks(lines.last()).isEmpty()) lines.append(QByteArray());
    lines.append('[' + ToGbk(section.trimmed()) + ']');
    lines.append(line);
  }

  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";

  QSaveFile f(file);
  // A writable file in a folder that allows no new files is written in place.
  f.setDirectWriteFallback(true);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(out) != out.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace ini

void ClearIniState() { IniPath.clear(); }

void SetIniPath(const QString& path) { IniPath = path.trimmed(); }

bool CheckIniPath() { return IniPath.isEmpty(); }

void SelectIniFile(const QString& path) {
  ClearIniState();
  SetIniPath(path);
  CheckIniPath();
}

bool WriteIni(const QString& section, const QString& key, const QString& value) {
  if (CheckIniPath()) return false;
  return ini::Write(IniPath, section, key, value);
}

QString ReadIni(const QString& section, const QString& key, int size) {
  if (CheckIniPath()) return QString();
  return ini::Read(IniPath, section, key, size);
}
