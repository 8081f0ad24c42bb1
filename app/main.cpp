#include "frame/application.h"
#include "frame/startup.h"
#include "members/card_ties.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("stationpos"));
  UseStationFont();
  LoadQtChinese();
  plat::SetAppTitle(QStringLiteral("加油站会员管理系统"));
  // The opening of a file an older program wrote ties its member rows.
  cardties::RegisterOlderRowsTie();
  if (auto rc = Main()) return *rc;
  return app.exec();
}
