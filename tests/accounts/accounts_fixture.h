#pragma once
// The card account tests start from the worked example's station: level
// 银卡, staff 员工甲 and 员工乙, member 6001 会员乙, the operator 系统管理员,
// and a recording receipt printer. Helpers pick list entries, set the print
// switches and read a printed receipt as caption -> value.
#include <QMap>

#include "../frame/admin_support.h"
#include "../members/members_fixture.h"
#include "../receipts/receipt_support.h"
#include "frame/db/database.h"
#include "frame/rights.h"
#include "platform/controls.h"

namespace accountstest {

using namespace testenv;
using namespace memberstest;

inline const QString kOperator = QStringLiteral("系统管理员");

// 银卡: recharge 500, bonus 50, card price 20, 2 + 3 count uses, no
// validity days, recharge commission 2 % of recharge and card price.
inline LevelRecord SilverLevel() {
  LevelRecord l = TestLevel(QStringLiteral("02"), QStringLiteral("银卡"));
  l.czje = 500;
  l.zsje = 50;
  l.gkje = 20;
  l.zscs = 2;
  l.czcs = 3;
  l.yxts = 0;
  l.tcfs2 = QStringLiteral("按比例");
  l.cztc = 2;
  return l;
}

// Member 6001 of the worked example.
inline QVariantMap Member6001() {
  return {{"kh", "6001"}, {"xm", "会员乙"}, {"hyjb", "银卡"}, {"zk", 90.0},  {"ye", 80.0}, {"sycs", 1.0},
          {"jf", 40.0},   {"qk", 0.0},      {"xfqk", 0.0},    {"bz", "老客户"}, {"mm", "abc"}, {"sj", "13800000001"}};
}

using receipt_test::SetPrinting;

// Every key of a layout switched on, key n with its caption at (2, 5n) and
// its value at (40, 5n).
inline void LayoutEveryItem(const QString& file, const QStringList& keys) {
  int n = 0;
  for (const QString& key : keys) {
    ++n;
    receipt_test::PutEntry(file, key, QStringLiteral("1"), 2, 5 * n, 9, 40, 5 * n);
  }
}

class AccountsTest : public receipt_test::RecordingTest {
protected:
  void SetUp() override {
    receipt_test::RecordingTest::SetUp();
    PutLevel(SilverLevel());
    PutStaff(QStringLiteral("01"), QStringLiteral("员工甲"));
    PutStaff(QStringLiteral("02"), QStringLiteral("员工乙"));
    PutMemberRow(Member6001());
  }

  // Signs 系统管理员 in with the rights given (default: every right), once.
  void SignInAs(const QVariant& rights = QVariant()) {
    if (signedIn_) return;
    AddOperator(kOperator, QString(), rights);
    ASSERT_NE(SignIn(kOperator, QString()), nullptr);
    signedIn_ = true;
  }

  // The ended jobs' field items: caption (x 2) -> value (x 40) on one line.
  QMap<QString, QString> printedFields() const {
    QMap<double, QString> byY;
    QMap<QString, QString> fields;
    for (const auto& t : recorder->printed())
      if (t.x == 2) byY[t.y] = t.text;
    for (const auto& t : recorder->printed())
      if (t.x == 40 && byY.contains(t.y)) fields[byY[t.y]] = t.text;
    return fields;
  }

private:
  bool signedIn_ = false;
};

}  // namespace accountstest
