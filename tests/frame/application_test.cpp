// The program's font and Qt's own texts in Simplified Chinese.
#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

#include "frame/application.h"

TEST(Application, QtTextsInChineseFromTheInstalledTranslation) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/qtbase_zh_CN.qm")))
      << "Qt's Chinese translation is not installed in " << folder.toStdString();

  ASSERT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  QTranslator* t = LoadQtChinese();
  ASSERT_NE(t, nullptr);
  // The file dialog and the text boxes' context menu.
  const struct {
    const char* context;
    const char* text;
  } texts[] = {{"QFileDialog", "Look in:"}, {"QFileDialog", "File &name:"},
               {"QLineEdit", "&Undo"},      {"QLineEdit", "&Copy"},
               {"QLineEdit", "&Paste"},     {"QPlatformTheme", "Cancel"}};
  for (const auto& x : texts) {
    const QString shown = QCoreApplication::translate(x.context, x.text);
    EXPECT_NE(shown, QString::fromLatin1(x.text)) << x.context << " " << x.text;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x4e00; }))
        << x.text << " reads " << shown.toStdString();
  }
  QCoreApplication::removeTranslator(t);
  delete t;
}

TEST(Application, ProgramFontIsTheInstalledChineseFace) {
  const QFont before = QApplication::font();
  EXPECT_EQ(UseStationFont(), QStringLiteral("WenQuanYi Zen Hei"));
  EXPECT_EQ(QApplication::font().family(), QStringLiteral("WenQuanYi Zen Hei"));
  EXPECT_EQ(QApplication::font().pointSize(), 10);
  QApplication::setFont(before);
}
