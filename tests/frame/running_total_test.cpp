// Running totals kept as numbers give the texts the sum boxes showed when
// they were written after every addition; the plain form of the extremes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/values.h"

TEST(RunningTotal, AddRoundedGivesTheBoxOfEveryStep) {
  const std::vector<std::vector<double>> lists = {
      {0.1, 0.2, 0.3},
      {10.7, 5.35, 0.01, -16.06},
      {1e15, 0.4, 0.4, 0.4},
      {1e16, 1, 1, 1},
      {123456.789, 0.001, -0.0005, 99999999.99},
      {-5, 5, -0.1, 0.1},
      {1.0 / 3, 1.0 / 3, 1.0 / 3},
      {1e308, 1e308, -1},  // beyond a double: the box shows 0 and goes on
      {2.675, 1e-20, 3e-16},
  };
  for (const auto& values : lists) {
    QString box;  // starts empty, as at load
    double total = Val(box);
    for (double v : values) {
      box = NumText(Val(box) + Val(NumText(v)));
      total = AddRounded(total, Val(NumText(v)));
      EXPECT_EQ(NumText(total), box);
      EXPECT_EQ(total, Val(box));
    }
  }
}

TEST(RunningTotal, PlainFormOfTheExtremes) {
  const double max = std::numeric_limits<double>::max();
  const QString big = NumText(max);
  EXPECT_EQ(big.size(), 309);
  EXPECT_TRUE(big.startsWith("179769313486232")) << big.toStdString();
  EXPECT_EQ(NumText(-max), "-" + big);
  const QString tiny = NumText(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny, "0." + QString(323, '0') + "494065645841247");
  EXPECT_EQ(NumText(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(NumText(9.5), "9.5");
  EXPECT_EQ(NumText(99999999999999.99), "100000000000000");
}
