// An INI file is parsed once and its keys served from that copy until the
// file is written or changes on disk.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frame/ini.h"

namespace {

class IniCache : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("SoftwareSet.ini"));
    SelectIniFile(file_);
  }
  void TearDown() override { ClearIniState(); }

  // Rewrites the file in place, then gives it back its modification time.
  void Overwrite(const QByteArray& bytes, const QDateTime& mtime) {
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(bytes);
    f.flush();
    ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
  }
  void Write(const QByteArray& bytes) {
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir dir_;
  QString file_;
};

TEST_F(IniCache, KeysComeFromOneReadingUntilTheFileChanges) {
  Write("[a]\r\nx=1\r\ny=2\r\n[b]\r\nx=3\r\n");
  const QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
  Overwrite("[a]\r\nx=1\r\ny=2\r\n[b]\r\nx=3\r\n", stamp);
  EXPECT_EQ(ReadIni("a", "x", 10), "1");

  // The same size and time, other bytes: the keys still come from the copy
  // read first, so a receipt does not parse its layout for every key.
  Overwrite("[a]\r\nx=7\r\ny=8\r\n[b]\r\nx=9\r\n", stamp);
  EXPECT_EQ(ReadIni("a", "x", 10), "1");
  EXPECT_EQ(ReadIni("a", "y", 10), "2");
  EXPECT_EQ(ReadIni("B", "X", 10), "3");

  // A newer modification time: read again.
  Overwrite("[a]\r\nx=7\r\ny=8\r\n[b]\r\nx=9\r\n", stamp.addSecs(1));
  EXPECT_EQ(ReadIni("a", "x", 10), "7");

  // Another size.
  Write("[a]\r\nx=10\r\n");
  EXPECT_EQ(ReadIni("a", "x", 10), "10");
  EXPECT_EQ(ReadIni("a", "y", 10), "");

  // Gone, then back.
  QFile::remove(file_);
  EXPECT_EQ(ReadIni("a", "x", 10), "");
  Write("[a]\r\nx=11\r\n");
  EXPECT_EQ(ReadIni("a", "x", 10), "11");
}

TEST_F(IniCache, AWriteIsSeenByTheNextRead) {
  Write("[a]\r\nx=1\r\n");
  EXPECT_EQ(ReadIni("a", "x", 10), "1");
  for (const char* v : {"2", "3", "4"}) {
    ASSERT_TRUE(WriteIni("a", "x", v));
    EXPECT_EQ(ReadIni("a", "x", 10), v);
  }
  ASSERT_TRUE(WriteIni("c", "z", "5"));
  EXPECT_EQ(ReadIni("c", "z", 10), "5");
  EXPECT_EQ(ReadIni("a", "x", 10), "4");
}

TEST_F(IniCache, TheFirstSectionAndKeyOfANameCountAsBefore) {
  Write("x=0\r\n[a]\r\nx=1\r\nx=2\r\n[A]\r\nx=3\r\nz=4\r\n; x=5\r\n");
  EXPECT_EQ(ReadIni("a", "x", 10), "1");
  EXPECT_EQ(ReadIni("a", "z", 10), "");  // only in the second [A]
  EXPECT_EQ(ReadIni("", "x", 10), "");
}

}  // namespace
