/*
 * Checks the INI reader and writer against files in a per-test temporary folder. ReadIni and
 * WriteIni work on the path set by SetIniPath or SelectIniFile, while ini::Read and ini::Write
 * take the file name directly. The tests pin down the bytes on disk (GBK text, CRLF line ends),
 * matching of names without regard to case or surrounding blanks, the byte limit on returned
 * values, which duplicate wins, and the refusals that leave a file or folder as it was. Each test
 * clears the INI state before and after, so no path or cached copy carries over from one test to
 * the next.
 */
#include "frame/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GBK bytes of the Chinese texts the tests use.
const QByteArray kZhong = "\xD6\xD0";                  // 中
const QByteArray kPeizhi = "\xC5\xE4\xD6\xC3\xD0\xC5\xCF\xA2";  // 配置信息
const QByteArray kBeifen = "\xB1\xB8\xB7\xDD\xC2\xB7\xBE\xB6";  // 备份路径

// Turns UTF-8 literals into QString, so expected values can be written with the Chinese characters
// themselves.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class Ini : public ::testing::Test {
 protected:
  // State is cleared before each test too, so a path left behind by another suite cannot make a
  // read find a file; if the temporary folder could not be made, the test stops here.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ClearIniState();
  }
  void TearDown() override { ClearIniState(); }

  // Every file lives inside the temporary folder, which goes away with the fixture; pz.ini is the
  // default name.
  QString path(const QString& name = QStringLiteral("pz.ini")) const { return dir_.filePath(name); }

  // Writes the bytes exactly as given, without the INI code, so tests can set up encodings, line
  // ends and layouts that WriteIni itself would never produce.
  void writeRaw(const QByteArray& bytes, const QString& name = QStringLiteral("pz.ini")) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Gives the file's bytes for byte-exact comparison, or an empty array when the file cannot be
  // opened, so a missing file compares as empty.
  QByteArray readRaw(const QString& name = QStringLiteral("pz.ini")) const {
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  QTemporaryDir dir_;
};

TEST_F(Ini, ReadsChineseSectionKeyAndValue) {
  // The value is "D:\" followed by four two-byte characters, eleven bytes in all, well under the
  // size passed to ReadIni.
  writeRaw("[" + kPeizhi + "]\r\n" + kBeifen + "=D:\\" + kZhong + kZhong + kZhong + kZhong + "\r\n");
  SetIniPath(path());
  // Four Chinese characters with a 50-byte buffer: exactly those four.
  EXPECT_EQ(ReadIni(U("配置信息"), U("备份路径"), 50), U("D:\\中中中中"));
}

// The size works like a buffer that also holds a terminator: at most size-1 bytes come back, cut
// further so no two-byte character is split. For example, "a中文" with size 4 allows 3 bytes, "a"
// plus one character; with size 3 it allows 2, which would end in half a character, so only "a" is
// left. A size of 1 or less gives an empty value.
TEST_F(Ini, SizeLimitsTheBytesReturned) {
  struct Case {
    const char* value;  // UTF-8, stored as GBK
    int size;
    const char* expected;
  } const cases[] = {
      {"123456789012", 10, "123456789"},  // 12 bytes, size 10 -> first 9
      {"123456789", 10, "123456789"},
      {"中文中文中文", 10, "中文中文"},   // 9 bytes would end in half a character
      {"a中文", 3, "a"},
      {"a中文", 4, "a中"},
      {"a中文", 6, "a中文"},
      {"一二三四五六七八九十一二三四五六七八九十一二三四五", 50,
       "一二三四五六七八九十一二三四五六七八九十一二三四"},  // 25 -> 24 characters
      {"abc", 1, ""},
      {"abc", 0, ""},
      {"abc", -5, ""},
  };
  // Each case writes the same key s/k again, so after the first case the write replaces an
  // existing line.
  SetIniPath(path());
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteIni("s", "k", U(c.value)));
    EXPECT_EQ(ReadIni("s", "k", c.size), U(c.expected)) << c.value << " size " << c.size;
  }
}

// Before the file exists, every read is empty; afterwards a key is found only inside its own
// section.
TEST_F(Ini, MissingFileSectionOrKeyReadsEmpty) {
  SetIniPath(path());
  EXPECT_EQ(ReadIni("s", "k", 50), "");
  writeRaw("[s]\r\nk=1\r\n[t]\r\nj=2\r\n");
  EXPECT_EQ(ReadIni("s", "k", 50), "1");
  EXPECT_EQ(ReadIni("s", "j", 50), "");  // j belongs to t
  EXPECT_EQ(ReadIni("u", "k", 50), "");
  EXPECT_EQ(ReadIni("t", "j", 50), "2");
}

// CheckIniPath is true while no path is set and false once one is; SetIniPath strips the
// surrounding blanks and tab before storing the path in IniPath.
TEST_F(Ini, SetIniPathTrimsAndCheckIniPathTellsWhetherUnset) {
  EXPECT_TRUE(CheckIniPath());
  SetIniPath("  " + path() + " \t");
  EXPECT_EQ(IniPath, path());
  EXPECT_FALSE(CheckIniPath());
  EXPECT_TRUE(WriteIni("s", "k", "v"));
  EXPECT_TRUE(QFileInfo::exists(path()));
  EXPECT_EQ(ReadIni("s", "k", 10), "v");

  // SelectIniFile replaces whatever file was in use; an empty path leaves none.
  SelectIniFile(" " + path() + "x ");
  EXPECT_EQ(IniPath, path() + "x");
  EXPECT_EQ(ReadIni("s", "k", 10), "");
  SelectIniFile(path());
  EXPECT_EQ(ReadIni("s", "k", 10), "v");
  // With an empty path no file is selected, so the write fails; the earlier file is untouched and
  // reads back once it is selected again.
  SelectIniFile(QString());
  EXPECT_TRUE(CheckIniPath());
  EXPECT_FALSE(WriteIni("s", "k", "w"));
  SelectIniFile(path());
  EXPECT_EQ(ReadIni("s", "k", 10), "v");
}

// Writing to a missing file creates it with only the section header and the key line, each ending
// in CRLF, with the text stored as GBK bytes.
TEST_F(Ini, WriteCreatesTheFileInGbkWithCrlf) {
  SetIniPath(path());
  ASSERT_FALSE(QFileInfo::exists(path()));
  EXPECT_TRUE(WriteIni(U("配置信息"), U("备份路径"), U("中")));
  EXPECT_EQ(readRaw(), "[" + kPeizhi + "]\r\n" + kBeifen + "=" + kZhong + "\r\n");
  EXPECT_EQ(ReadIni(U("配置信息"), U("备份路径"), 50), U("中"));
}

// After the state is cleared, IniPath is empty, reads give empty and writes return false; the
// existing file keeps its bytes and no other file appears in the folder.
TEST_F(Ini, NoPathSetMeansNoReadAndNoWrite) {
  SetIniPath(path());
  ASSERT_TRUE(WriteIni("s", "k", "v"));
  const QByteArray before = readRaw();
  ClearIniState();
  EXPECT_TRUE(IniPath.isEmpty());
  EXPECT_TRUE(CheckIniPath());
  EXPECT_EQ(ReadIni("s", "k", 50), "");
  EXPECT_FALSE(WriteIni("s", "k", "w"));
  EXPECT_EQ(readRaw(), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"pz.ini"});
}

// ini::Write changes only the line of the key it is given, written as name=value without the
// blanks around '='. Comments, blank lines and other sections stay byte for byte.
TEST_F(Ini, WriteKeepsEveryOtherLine) {
  const QByteArray original =
      "; station settings\r\n"
      "[a]\r\n"
      "x=1\r\n"
      "; keep me\r\n"
      "y = old\r\n"
      "z=3\r\n"
      "\r\n"
      "[b]\r\n"
      "x=9\r\n";
  writeRaw(original);
  const QString file = path();

  ASSERT_TRUE(ini::Write(file, "a", "y", "new"));
  EXPECT_EQ(readRaw(),
            "; station settings\r\n[a]\r\nx=1\r\n; keep me\r\ny=new\r\nz=3\r\n\r\n[b]\r\nx=9\r\n");

  // A new key goes at the end of its section, before the blank line.
  ASSERT_TRUE(ini::Write(file, "a", "w", "4"));
  EXPECT_EQ(readRaw(),
            "; station settings\r\n[a]\r\nx=1\r\n; keep me\r\ny=new\r\nz=3\r\nw=4\r\n\r\n[b]\r\nx=9\r\n");

  // A new key in the last section, then a new section at the end.
  ASSERT_TRUE(ini::Write(file, "b", "q", "5"));
  ASSERT_TRUE(ini::Write(file, "c", "k", "6"));
  EXPECT_EQ(readRaw(),
            "; station settings\r\n[a]\r\nx=1\r\n; keep me\r\ny=new\r\nz=3\r\nw=4\r\n\r\n"
            "[b]\r\nx=9\r\nq=5\r\n\r\n[c]\r\nk=6\r\n");

  // After several edits, reads of keys that were never written still find them in both sections.
  EXPECT_EQ(ini::Read(file, "a", "x", 10), "1");
  EXPECT_EQ(ini::Read(file, "b", "x", 10), "9");
  EXPECT_EQ(ini::Read(file, "a", "y", 10), "new");
}

// Section and key names match without regard to case and after trimming, but blanks inside a name
// still count, so "fontsize" finds nothing. The write keeps the file's own spelling of the names
// and rewrites only that one line.
TEST_F(Ini, NamesMatchWithoutCaseOrSurroundingBlanks) {
  writeRaw("[Print]\r\n  Font Size = 12 \r\n[ Other ]\r\nKey=v\r\n");
  const QString file = path();
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } const cases[] = {
      {"print", "font size", "12"},  {"PRINT", "FONT SIZE", "12"}, {" Print ", " Font Size ", "12"},
      {"other", "KEY", "v"},         {"Other", "key", "v"},        {"print", "fontsize", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini::Read(file, c.section, c.key, 10), c.value) << c.section << "/" << c.key;

  ASSERT_TRUE(ini::Write(file, "PRINT", "font SIZE", "14"));
  EXPECT_EQ(readRaw(), "[Print]\r\nFont Size=14\r\n[ Other ]\r\nKey=v\r\n");
}

TEST_F(Ini, ChineseCharacterWhoseSecondByteIsABracket) {
  // 俔 is 0x82 0x5D in GBK: its second byte is "]".
  SetIniPath(path());
  // Here the byte just before the header's closing ']' is itself ']'. Creating the section and
  // then finding it again passes only if the parser steps over two-byte characters instead of
  // stopping at the first ']'.
  ASSERT_TRUE(WriteIni(U("俔"), U("俔"), U("俔1")));
  EXPECT_EQ(readRaw(), "[\x82\x5D]\r\n\x82\x5D=\x82\x5D" "1\r\n");
  ASSERT_TRUE(WriteIni(U("俔"), U("俔"), U("2")));
  EXPECT_EQ(readRaw(), "[\x82\x5D]\r\n\x82\x5D=2\r\n");
  EXPECT_EQ(ReadIni(U("俔"), U("俔"), 10), "2");
}

// LF-only files read correctly, including a last line without a line break; any write turns every
// line end into CRLF and adds one after the last line.
TEST_F(Ini, ReadsLfFilesAndRewritesThemWithCrlf) {
  writeRaw("[s]\nk=1\nj=2");
  SetIniPath(path());
  EXPECT_EQ(ReadIni("s", "k", 10), "1");
  EXPECT_EQ(ReadIni("s", "j", 10), "2");
  ASSERT_TRUE(WriteIni("s", "k", "3"));
  EXPECT_EQ(readRaw(), "[s]\r\nk=3\r\nj=2\r\n");
}

// Only the first matching key of the first matching section is read or replaced; the later
// duplicates stay as they were.
TEST_F(Ini, FirstOfDuplicateSectionsAndKeysIsUsed) {
  writeRaw("[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n");
  SetIniPath(path());
  EXPECT_EQ(ReadIni("s", "k", 10), "1");
  ASSERT_TRUE(WriteIni("s", "k", "9"));
  EXPECT_EQ(readRaw(), "[s]\r\nk=9\r\nk=2\r\n[s]\r\nk=3\r\n");
}

// One pair of matching quotes around the value is removed; mismatched quotes, or a single quote
// character on its own, stay part of the value.
TEST_F(Ini, ValueInMatchingQuotesReadsWithoutThem) {
  writeRaw("[s]\r\na=\"x y\"\r\nb='z'\r\nc=\"x'\r\nd=\"\r\n");
  SetIniPath(path());
  EXPECT_EQ(ReadIni("s", "a", 10), "x y");
  EXPECT_EQ(ReadIni("s", "b", 10), "z");
  EXPECT_EQ(ReadIni("s", "c", 10), "\"x'");
  EXPECT_EQ(ReadIni("s", "d", 10), "\"");
}

// CR and LF each become one blank, so CRLF gives two; the value stays on one line, and text inside
// it that looks like a key or a section header creates neither.
TEST_F(Ini, LineBreaksInAValueAreStoredAsBlanks) {
  SetIniPath(path());
  ASSERT_TRUE(WriteIni("s", "k", "a\r\nb\nother=2\r[t]"));
  EXPECT_EQ(ReadIni("s", "k", 50), "a  b other=2 [t]");
  EXPECT_EQ(ReadIni("s", "other", 50), "");
  EXPECT_EQ(ReadIni("t", "k", 50), "");
  EXPECT_EQ(readRaw(), "[s]\r\nk=a  b other=2 [t]\r\n");
}

// Empty or blank names, and names holding ']', '=' or a line break, are refused before the file is
// created.
TEST_F(Ini, NamesThatWouldBreakTheFileAreRefused) {
  SetIniPath(path());
  EXPECT_FALSE(WriteIni("", "k", "v"));
  EXPECT_FALSE(WriteIni("s", " ", "v"));
  EXPECT_FALSE(WriteIni("s]x", "k", "v"));
  EXPECT_FALSE(WriteIni("s", "k=j", "v"));
  EXPECT_FALSE(WriteIni("s\n[t", "k", "v"));
  EXPECT_FALSE(QFileInfo::exists(path()));
}

// A character outside GBK becomes a single '?', even though it takes four bytes in UTF-8.
TEST_F(Ini, CharacterOutsideGbkIsStoredAsQuestionMark) {
  SetIniPath(path());
  ASSERT_TRUE(WriteIni("s", "k", U("a\xF0\x9F\x98\x80" "b中")));
  EXPECT_EQ(readRaw(), "[s]\r\nk=a?b" + kZhong + "\r\n");
}

// A path whose folder is missing cannot be written, the folder is not created, and reads stay
// empty.
TEST_F(Ini, MissingFolderIsRefusedAndNotCreated) {
  const QString file = dir_.filePath("nofolder/pz.ini");
  SetIniPath(file);
  EXPECT_FALSE(WriteIni("s", "k", "v"));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("nofolder")));
  EXPECT_EQ(ReadIni("s", "k", 50), "");
}

// A file without write permission makes the write fail and keeps its bytes, while reads still
// work; the mode is set back afterwards.
TEST_F(Ini, ReadOnlyFileIsRefusedAndKept) {
  writeRaw("[s]\r\nk=1\r\n");
  // Refused also when the tests run as root, whose rights ignore the mode.
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
  SetIniPath(path());
  EXPECT_FALSE(WriteIni("s", "k", "2"));
  EXPECT_EQ(readRaw(), "[s]\r\nk=1\r\n");
  EXPECT_EQ(ReadIni("s", "k", 10), "1");
  ::chmod(QFile::encodeName(path()).constData(), 0644);
}

// A writable file inside a folder that cannot be written is still updated in place, so the write
// cannot rely on creating a new file next to it.
TEST_F(Ini, WritableFileInReadOnlyFolderIsWrittenInPlace) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("ro"));
  const QString name = QStringLiteral("ro/pz.ini");
  writeRaw("[s]\r\nk=1\r\n", name);
  const QByteArray folder = QFile::encodeName(dir_.filePath("ro"));
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  // If the process can write the folder despite mode 0555, the test cannot show anything, so it
  // restores the mode and skips.
  if (::access(folder.constData(), W_OK) == 0) {
    ::chmod(folder.constData(), 0755);
    GTEST_SKIP() << "running with rights that ignore a read-only folder";
  }
  SetIniPath(path(name));
  EXPECT_TRUE(WriteIni("s", "k", "2"));
  EXPECT_EQ(ReadIni("s", "k", 10), "2");
  ::chmod(folder.constData(), 0755);
}

// A rewrite keeps the file's permission bits, and no extra or hidden file is left in the folder.
TEST_F(Ini, RewriteKeepsPermissionsAndLeavesNoTemporaryFile) {
  writeRaw("[s]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
  SetIniPath(path());
  ASSERT_TRUE(WriteIni("s", "k", "2"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pz.ini"});
}

// A path that names a folder is neither written nor read.
TEST_F(Ini, PathThatIsAFolderIsRefused) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
  SetIniPath(dir_.filePath("sub"));
  EXPECT_FALSE(WriteIni("s", "k", "v"));
  EXPECT_EQ(ReadIni("s", "k", 10), "");
}

}  // namespace
