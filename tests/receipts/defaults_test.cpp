// The layout files shipped in app/dist/report and their installation.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/values.h"
#include "receipt_support.h"
#include "receipts/account/account_editors.h"
#include "receipts/layout/sale_editors.h"

namespace {

using namespace receipt_test;

// For each of the nine editor specs, the shipped file must exist. For the heading and every field
// it must hold a chose flag of exactly "1" or "0". Each position must be read by CInt16 as a
// non-negative number, with x at most 62, and each font size must be 8 to 12. At least half of the
// entries must be printed.
TEST(ShippedLayouts, EveryKindHasEveryFieldFlaggedAndPlacedOnAnEightyMillimetreReceipt) {
  const QVector<receipts::EditorSpec> editors = {
      receipts::FrontDeskEditorSpec(), receipts::QuickEditorSpec(),  receipts::TimedEditorSpec(),
      receipts::OpenTableEditorSpec(), receipts::IssueEditorSpec(),  receipts::RechargeEditorSpec(),
      receipts::CardReturnEditorSpec(), receipts::PointsDeductionEditorSpec(),
      receipts::CountCardEditorSpec(),
  };
  for (const receipts::EditorSpec& spec : editors) {
    SCOPED_TRACE(spec.file.toStdString());
    const QString path = DistReportFolder() + QLatin1Char('/') + spec.file;
    ASSERT_TRUE(QFile::exists(path));
    QStringList keys = {QStringLiteral("标题")};
    for (const receipts::FieldLabel& f : spec.fields) keys << f.key;
    int printed = 0;
    for (const QString& key : keys) {
      SCOPED_TRACE(key.toStdString());
      const QString flag = ini::Read(path, QStringLiteral("chose"), key, 10);
      ASSERT_TRUE(flag == QStringLiteral("1") || flag == QStringLiteral("0"));
      printed += flag == QStringLiteral("1");
      QStringList positions = {QStringLiteral("bt_x"), QStringLiteral("bt_y")};
      // The heading has only a caption position; every field also has a value position.
      if (key != QStringLiteral("标题")) positions << QStringLiteral("nr_x") << QStringLiteral("nr_y");
      for (const QString& p : positions) {
        bool ok = false;
        const int v = CInt16(ini::Read(path, key, p, 10), &ok);
        EXPECT_TRUE(ok) << p.toStdString();
        EXPECT_GE(v, 0) << p.toStdString();
        if (p.endsWith(QLatin1String("_x"))) EXPECT_LE(v, 62) << p.toStdString();
      }
      bool ok = false;
      const int size = CInt16(ini::Read(path, key, QStringLiteral("fontsize"), 10), &ok);
      EXPECT_TRUE(ok);
      EXPECT_TRUE(size >= 8 && size <= 12) << size;
    }
    // Integer division, so a file with 15 keys needs at least 7 of them printed.
    EXPECT_GE(printed, keys.size() / 2);
  }
}

// How many Chinese characters of 单位名称 (the heading) and of 单位地址 the
// shipped layouts print on an 80 mm roll before running off it, printed
// from the edge of the paper: 17 of the name at 12 points from 4 mm, 18 of
// the address at 9 points from 22 mm. The name's remedy: 横坐标 2 and 字号 9
// print all 24 characters a name can have.
TEST(ShippedLayouts, AnEightyMillimetreRollTakesSeventeenCharactersOfTheNameAndEighteenOfTheAddress) {
  // Counts how many repeated characters of the given font size fit between x and 80, checking n +
  // 1 before counting it and stopping at 40.
  const auto fitting = [](int x, int size) {
    plat::Printer measure;
    measure.setFontSize(size);
    int n = 0;
    while (n < 40 && x + measure.TextWidth(QString(n + 1, QChar(0x4E1C))) <= 80) ++n;  // 东
    return n;
  };
  const auto read = [](const QString& path, const QString& section, const QString& key) {
    bool ok = false;
    const int v = CInt16(ini::Read(path, section, key, 10), &ok);
    EXPECT_TRUE(ok) << key.toStdString();
    return v;
  };
  const QStringList files = QDir(DistReportFolder()).entryList({QStringLiteral("*.ini")});
  // Exactly nine layout files are shipped, one per editor kind.
  ASSERT_EQ(files.size(), 9);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString path = DistReportFolder() + QLatin1Char('/') + file;
    const QString name = QStringLiteral("标题"), address = QStringLiteral("地址");
    const QString size = QStringLiteral("fontsize");
    EXPECT_EQ(fitting(read(path, name, QStringLiteral("bt_x")), read(path, name, size)), 17);
    // The address width is only checked where the file prints the address.
    if (ini::Read(path, QStringLiteral("chose"), address, 10) == QStringLiteral("1"))
      EXPECT_EQ(fitting(read(path, address, QStringLiteral("nr_x")), read(path, address, size)), 18);
  }
  // The remedy named above: from x = 2 at size 9, all 24 characters fit.
  EXPECT_EQ(fitting(2, 9), 24);
}

// Runs the install step the build runs after linking.
int runInstall(const QString& src, const QString& dst) {
  // The cmake script sits two folders above the report folder. It is run with -P and given SRC and
  // DST.
  const QString script = DistReportFolder() + QStringLiteral("/../../install_dist.cmake");
  QProcess p;
  p.start(QStringLiteral("cmake"),
          {QStringLiteral("-DSRC=") + src, QStringLiteral("-DDST=") + dst, QStringLiteral("-P"), script});
  EXPECT_TRUE(p.waitForFinished(60000));
  return p.exitCode();
}

// A file the station already has (tjhy.ini, pre-written with CRLF content) must survive the
// install byte for byte. Every other shipped file is copied identically, the report folder ends
// with nine files, and .gitattributes is not copied.
TEST(ShippedLayouts, InstallingCopiesMissingFilesAndKeepsAStationsOwn) {
  QTemporaryDir dst;
  ASSERT_TRUE(dst.isValid());
  // SRC is the parent of the report folder, so the install lays the files out under DST/report.
  const QString dist = DistReportFolder() + QStringLiteral("/..");
  ASSERT_TRUE(QDir(dst.path()).mkpath(QStringLiteral("report")));
  const QString edited = dst.path() + QStringLiteral("/report/tjhy.ini");
  {
    QFile f(edited);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[chose]\r\nedited=1\r\n");
  }
  ASSERT_EQ(runInstall(dist, dst.path()), 0);

  for (const QString& name : QDir(DistReportFolder()).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    QFile shipped(DistReportFolder() + QLatin1Char('/') + name);
    QFile installed(dst.path() + QStringLiteral("/report/") + name);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    if (name == QStringLiteral("tjhy.ini"))
      EXPECT_EQ(installed.readAll(), QByteArray("[chose]\r\nedited=1\r\n"));
    else
      EXPECT_EQ(installed.readAll(), shipped.readAll());
  }
  EXPECT_EQ(QDir(dst.path() + QStringLiteral("/report")).entryList(QDir::Files).size(), 9);
  EXPECT_FALSE(QFile::exists(dst.path() + QStringLiteral("/.gitattributes")));
}

}  // namespace
