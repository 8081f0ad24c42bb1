#include <QFont>
#include <QFontDatabase>

#include "frame/application.h"
#include "frame/startup.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("stationpos"));
  for (const char* face : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "WenQuanYi Micro Hei"}) {
    if (QFontDatabase::families().contains(QString::fromLatin1(face))) {
      QFont f(QString::fromLatin1(face));
      f.setPointSize(10);
      app.setFont(f);
      break;
    }
  }
  plat::SetAppTitle(QStringLiteral("加油站会员管理系统"));
  if (auto rc = Main()) return *rc;
  return app.exec();
}
