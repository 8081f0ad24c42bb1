#include "frame/ini.h"

#include "frame/gbk.h"
#include "platform/controls.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <optional>
#include <sys/stat.h>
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

// ---- Cache ----------------------------------------------------------------
// A file is parsed once and its keys served from that copy until the file
// is written through Write or changes on disk (another inode, size or
// modification time). A receipt reads two dozen keys of its layout file.

struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  qint64 mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The first section of each name, and in it the first value of each key,
// as locate() finds them.
using Sections = QHash<QString, QHash<QString, QByteArray>>;

Sections parse(const QByteArray& content) {
  Sections sections;
  QHash<QString, QByteArray>* current = nullptr;
  for (const QByteArray& line : splitLines(content)) {
    if (const auto name = sectionOf(line)) {
      current = sections.contains(*name) ? nullptr : &sections[*name];
      continue;
    }
    if (!current) continue;
    if (const auto e = entryOf(line); e && !current->contains(e->name)) current->insert(e->name, e->value);
  }
  return sections;
}

struct CachedFile {
  Stamp stamp;
  Sections sections;
};

QHash<QString, CachedFile>& cache() {
  static QHash<QString, CachedFile> files;
  return files;
}

// The parsed file, or null when it cannot be read.
const Sections* sectionsOf(const QString& path) {
  auto& files = cache();
  const std::optional<Stamp> stamp = stampOf(path);
  if (!stamp) {
    files.remove(path);
    return nullptr;
  }
  auto it = files.find(path);
  if (it != files.end() && it->stamp == *stamp) return &it->sections;
  QByteArray content;
  if (!readFile(path, &content)) {
    files.remove(path);
    return nullptr;
  }
  // The program reads a handful of INI files; a stray many is not kept.
  if (files.size() >= 32) files.clear();
  // Stamped before reading: a change while reading shows as a new stamp.
  return &files.insert(path, CachedFile{*stamp, parse(content)})->sections;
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
  const Sections* sections = sectionsOf(file);
  if (!sections) return QString();
  const auto s = sections->constFind(foldName(section));
  if (s == sections->constEnd()) return QString();
  const auto k = s->constFind(foldName(key));
  if (k == s->constEnd()) return QString();
  QByteArray value = *k;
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

  cache().remove(file);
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

void LimitToIniRead(plat::TextBox* box, int size) {
  box->setSizeLimit([](const QString& text) { return ToGbk(text).size(); }, size - 1);
}
