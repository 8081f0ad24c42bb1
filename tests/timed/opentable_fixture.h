#pragma once
// The station the open-table tests start from: parameters, a card level,
// two waiters, members, goods, plates and open bill lines written straight
// into the tables; the operator 管理员 signed in, a recording printer and the
// default open-table receipt layout; settling a plate through the hub.
#include <functional>
#include <initializer_list>
#include <memory>

#include "frame/db/database.h"
#include "platform/printer.h"
#include "sales/sales_fixture.h"
#include "testenv.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_qtxxts1.h"

namespace opentabletest {

using salestest::Count;
using salestest::Member;
using salestest::PutRow;
using salestest::Texts;

inline void PutPlate(const QString& ph, const QString& state, double xzrs = 4) {
  PutRow(QStringLiteral("tbph"), {{"ph", ph}, {"xzrs", xzrs}, {"zhuangtai", state}});
}

// An open bill line; returns its id.
inline qint64 PutLine(const QString& ph, const QString& spmc, double dj, double sl, double je,
                      bool zhiding = false, bool zengsong = false, const QString& fwy = QString(),
                      double zk = 100) {
  PutRow(QStringLiteral("tbxmqd"), {{"ph", ph},
                                    {"spbm", QString()},
                                    {"spmc", spmc},
                                    {"dj", dj},
                                    {"sl", sl},
                                    {"zk", zk},
                                    {"je", je},
                                    {"zhiding", zhiding},
                                    {"zengsong", zengsong},
                                    {"fwy", fwy},
                                    {"bz", QString()}});
  return DbConnection().lastInsertId();
}

inline QString PlateState(const QString& ph) {
  return DbConnection().queryOne(QStringLiteral("select zhuangtai from tbph where ph = ?"), {ph}).text(
      QStringLiteral("zhuangtai"));
}

inline QString Stock(const QString& spbm) {
  return DbConnection().queryOne(QStringLiteral("select kcl from tbspmc where spbm = ?"), {spbm}).text(
      QStringLiteral("kcl"));
}

// Every row written by a sale, counted: nothing written when all are 0.
inline int SaleRows() {
  return Count(QStringLiteral("tbhyxf")) + Count(QStringLiteral("tbskxf")) + Count(QStringLiteral("tbxmxsmx")) +
         Count(QStringLiteral("tbjfmx"));
}

// The station:
//   parameters  四舍五入, points by level, print at once, one open-table copy
//   level       金卡, 2 points per yuan
//   waiters     服务员甲, 服务员乙
//   members     M200 会员丙 (金卡, discount 90, ye 100, jf 50, sycs 2, xfze 200,
//               xfcs 3, password "abc", mobile 13900000001), M300 会员丁 (uses
//               not limited: bxcs set, sycs 0, ye 500, no password), L100
//               (reported lost)
//   goods       101 啤酒 12.5 (酒水, stock 10, commission 5 / designated 10),
//               102 果盘 20 (小吃, no discount, no stock), 103 茶水 10 (no
//               category, stock 5, no commission rates)
//   plates      A1, A2 in use, A3 reserved, B1 free
inline void PutStation() {
  DbConnection().execute(QStringLiteral(
      "update tbcssz set ysfs = '四舍五入', jffs = '按会员级别', dyfs = '直接打印', jsdy = 1, jsdysl = 1"));
  PutRow(QStringLiteral("tblev"), {{"jbbm", "01"}, {"jnmc", QStringLiteral("金卡")}, {"jljf", 2}});
  PutRow(QStringLiteral("tbyuangong"), {{"ygbm", "1"}, {"ygxm", QStringLiteral("服务员甲")}});
  PutRow(QStringLiteral("tbyuangong"), {{"ygbm", "2"}, {"ygxm", QStringLiteral("服务员乙")}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M200"},
                                       {"xm", QStringLiteral("会员丙")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"sj", "13900000001"},
                                       {"zk", 90},
                                       {"ye", 100},
                                       {"jf", 50},
                                       {"sycs", 2},
                                       {"bxcs", 0},
                                       {"xfze", 200},
                                       {"xfcs", 3},
                                       {"xfqk", 0},
                                       {"mm", "abc"},
                                       {"bz", QStringLiteral("老顾客")}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M300"},
                                       {"xm", QStringLiteral("会员丁")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"zk", 100},
                                       {"ye", 500},
                                       {"jf", 0},
                                       {"sycs", 0},
                                       {"bxcs", 1},
                                       {"xfze", 0},
                                       {"xfcs", 0},
                                       {"xfqk", 0}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "L100"},
                                       {"xm", QStringLiteral("会员戊")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"zk", 80},
                                       {"ye", 300},
                                       {"biaozhi", "1"}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "101"},
                                    {"spmc", QStringLiteral("啤酒")},
                                    {"cksj", 12.5},
                                    {"splb", QStringLiteral("酒水")},
                                    {"yxdz", 0},
                                    {"cykcsl", 1},
                                    {"kcl", 10},
                                    {"ticheng", 5},
                                    {"zticheng", 10}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "102"},
                                    {"spmc", QStringLiteral("果盘")},
                                    {"cksj", 20},
                                    {"splb", QStringLiteral("小吃")},
                                    {"yxdz", 1},
                                    {"cykcsl", 0},
                                    {"ticheng", 5},
                                    {"zticheng", 10}});
  PutRow(QStringLiteral("tbspmc"),
         {{"spbm", "103"}, {"spmc", QStringLiteral("茶水")}, {"cksj", 10}, {"yxdz", 0}, {"cykcsl", 1}, {"kcl", 5}});
  PutPlate(QStringLiteral("A1"), QStringLiteral("正用"));
  PutPlate(QStringLiteral("A2"), QStringLiteral("正用"));
  PutPlate(QStringLiteral("A3"), QStringLiteral("预定"));
  PutPlate(QStringLiteral("B1"), QStringLiteral("空闲"), 6);
}

// Every insert, update and delete on the table fails with "refused".
inline void RefuseWrites(const QString& table) {
  for (const char* op : {"insert", "update", "delete"})
    DbConnection().execute(QStringLiteral("create trigger refuse_%1_%2 before %2 on %1 begin "
                                          "select raise(abort, 'refused'); end")
                               .arg(table, QString::fromLatin1(op)));
}

inline void AllowWrites(const QString& table) {
  for (const char* op : {"insert", "update", "delete"})
    DbConnection().execute(QStringLiteral("drop trigger refuse_%1_%2").arg(table, QString::fromLatin1(op)));
}

class OpenTableTest : public testenv::ProgramTest {
protected:
  void SetUp() override {
    testenv::ProgramTest::SetUp();
    recorder = std::make_shared<plat::RecordingPrinterBackend>();
    scope = std::make_unique<plat::ScopedPrinterBackend>(recorder);
    PutStation();
    salestest::CopyDefaultLayout(QStringLiteral("ktdy.ini"));
    testenv::AddOperator(QStringLiteral("管理员"), QString());
    ASSERT_NE(testenv::SignIn(QStringLiteral("管理员"), QString()), nullptr);
  }
  void TearDown() override {
    scope.reset();
    testenv::ProgramTest::TearDown();
  }

  // Plate A1 in use without lines, and no sale booked: a fresh bill for
  // the lines the case puts there.
  static void EmptyPlateA1() {
    for (const char* table : {"tbxmqd", "tbhyxf", "tbskxf", "tbxmxsmx", "tbjfmx"})
      DbConnection().execute(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    DbConnection().execute(QStringLiteral("update tbph set zhuangtai = '正用' where ph = 'A1'"));
  }
  // The open-table window, opened as the menu opens it.
  static frm_ktxf* OpenHub() { return static_cast<frm_ktxf*>(testenv::Open(QStringLiteral("frm_ktxf"))); }
  // The row of a plate in a grid whose column 1 holds plate numbers; -1 when
  // not listed.
  static int RowOf(const plat::Grid* g, const QString& ph) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 1) == ph) return r;
    return -1;
  }
  // Settles the plate chosen in the hub: `settle` works in the settlement
  // window, `confirm` (when given) in the confirmation before its 确定.
  void Settle(frm_ktxf* k, const QString& ph, std::function<void(frm_ktjs*)> settle,
              std::function<void(frm_qtxxts1*)> confirm = {}) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_ktjs"), [settle](plat::Form* f) { settle(static_cast<frm_ktjs*>(f)); }});
    script.modalHandlers.push_back({QStringLiteral("frm_qtxxts1"), [confirm](plat::Form* f) {
                                      auto* box = static_cast<frm_qtxxts1*>(f);
                                      if (confirm) confirm(box);
                                      testenv::Click(box->Com_qd);
                                    }});
    k->VSFlexGrid1->ClickCell(RowOf(k->VSFlexGrid1, ph), 1);
    testenv::Click(k->Command2);
    testenv::Pump();
  }
  static QStringList Boxes(std::initializer_list<plat::TextBox*> boxes) {
    QStringList out;
    for (plat::TextBox* b : boxes) out << b->Text();
    return out;
  }
  // Each line of the settlement's grid as "discount/amount".
  static QStringList Amounts(const plat::Grid* g) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
      out << g->TextMatrix(r, frm_ktxf::ColDiscount) + QLatin1Char('/') + g->TextMatrix(r, frm_ktxf::ColAmount);
    return out;
  }

  std::shared_ptr<plat::RecordingPrinterBackend> recorder;
  std::unique_ptr<plat::ScopedPrinterBackend> scope;
};

}  // namespace opentabletest
