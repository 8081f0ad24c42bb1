// Entry point of every test program: the program's application object on
// the offscreen platform, then GoogleTest.
#include "frame/application.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  StationApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
