// Entry point of every test program: the program's application object on
// the offscreen platform (or, run again on a private X server, on the
// platform it is given: x_desktop.h), then GoogleTest.
#include "frame/application.h"
#include "members/card_ties.h"
#include "x_desktop.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!testenv::OnPrivateXDesktop()) qputenv("QT_QPA_PLATFORM", "offscreen");
  StationApplication app(argc, argv);
  // As the program sets itself up: the opening of an older file ties its
  // member rows.
  cardties::RegisterOlderRowsTie();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
