#pragma once
// Rows the sales tests start from, written straight into the tables, and
// small readers of what a sale wrote.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <QDir>
#include <functional>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "frame/db/database.h"
#include "frame/paths.h"
#include "platform/grid.h"
#include "platform/printer.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"
#include "testenv.h"

namespace salestest {

// A row of the columns given; the others stay empty (Null).
using testenv::PutRow;
using testenv::Texts;

inline db::Row Member(const QString& kh) {
  return DbConnection().queryOne(QStringLiteral("select * from tbhuiyuan where kh = ?"), {kh});
}

inline db::Row Goods(const QString& spbm) {
  return DbConnection().queryOne(QStringLiteral("select * from tbspmc where spbm = ?"), {spbm});
}

inline int Count(const QString& from, const QVariantList& params = {}) {
  return int(
      DbConnection().queryOne(QStringLiteral("select count(*) as n from ") + from, params).num(QStringLiteral("n")));
}


// The worked example's station: 金卡 level, member A001, goods 101 机油 and
// 201 洗车, staff 员工乙, parameters.
inline void PutExampleStation() {
  DbConnection().execute(QStringLiteral(
      "update tbcssz set ysfs = '四舍五入', jffs = '按会员级别', ckskjf = 5, yetx = 50, dyfs = '直接打印', "
      "jsdy = 1, jsdysl = 1"));
  PutRow(QStringLiteral("tbyuangong"), {{"ygbm", "1"}, {"ygxm", QStringLiteral("员工乙")}, {"lxdh", ""}});
  PutRow(QStringLiteral("tblev"), {{"jbbm", "01"},
                                   {"jnmc", QStringLiteral("金卡")},
                                   {"ahyj", 0},
                                   {"jljf", 1},
                                   {"mrxc", 2},
                                   {"dyxm", QStringLiteral("洗车")}});
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "A001"},
                                       {"xm", QStringLiteral("会员甲")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"zk", 88},
                                       {"ye", 200},
                                       {"jf", 10},
                                       {"sycs", 5},
                                       {"xfze", 0},
                                       {"xfcs", 0},
                                       {"xfqk", 0},
                                       {"qk", 0},
                                       {"bxcs", 0},
                                       {"jzrq", "2027-06-30"},
                                       {"mm", "123"}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "101"},
                                    {"spmc", QStringLiteral("机油")},
                                    {"cksj", 9.9},
                                    {"cykcsl", 1},
                                    {"kcl", 20},
                                    {"splb", QStringLiteral("润滑油")},
                                    {"tcms", QStringLiteral("按比例")},
                                    {"ticheng", 10},
                                    {"kcb", 1},
                                    {"cbj", 6}});
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "201"},
                                    {"spmc", QStringLiteral("洗车")},
                                    {"cksj", 30},
                                    {"cykcsl", 0},
                                    {"splb", QStringLiteral("服务")}});
}

// The default front-desk receipt layout of the source tree, copied into the
// test's report folder.
inline void CopyDefaultLayout(const QString& file) {
  const QString from = QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../app/dist/report/") + file);
  const QString to = ProgramPath(QStringLiteral("report/") + file);
  QFile::remove(to);
  ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

// A program test of the till: the worked example's station, the operator
// 张三 signed in with every right (or the rights given), a recording printer.
class TillTest : public testenv::ProgramTest {
protected:
  void SetUp() override {
    testenv::ProgramTest::SetUp();
    recorder = std::make_shared<plat::RecordingPrinterBackend>();
    scope = std::make_unique<plat::ScopedPrinterBackend>(recorder);
    PutExampleStation();
    CopyDefaultLayout(QStringLiteral("SoftwareSet.ini"));
  }
  void TearDown() override {
    scope.reset();
    testenv::ProgramTest::TearDown();
  }

  // Signs in and opens the till.
  frm_qiantai* OpenTill(const QVariant& rights = QVariant()) {
    testenv::AddOperator(QStringLiteral("张三"), QString(), rights);
    EXPECT_NE(testenv::SignIn(QStringLiteral("张三"), QString()), nullptr);
    auto* t = plat::Get<frm_qiantai>();
    t->Show();
    return t;
  }

  // Card lookup and goods entry as the operator types them.
  static void CardEnter(frm_qiantai* t, const QString& kh) {
    t->Tex_kh->setText(kh);
    testenv::PressEnter(t->Tex_kh);
  }
  static void GoodsEnter(frm_qiantai* t, const QString& code) {
    t->Tex_kstj->setText(code);
    testenv::PressEnter(t->Tex_kstj);
  }

  // The next settlement window opened: `inSettlement` in it, then the box
  // after the sale is confirmed (the receipt prints then).
  void AnswerSettlement(const std::function<void(frm_js*)>& inSettlement) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_js"), [inSettlement](plat::Form* f) { inSettlement(static_cast<frm_js*>(f)); }});
    script.modalHandlers.push_back(
        {QStringLiteral("frm_qtxxts"), [](plat::Form* f) { testenv::Click(static_cast<frm_qtxxts*>(f)->Com_qd); }});
  }
  // 结算 on the till, answered as AnswerSettlement answers it.
  void Checkout(frm_qiantai* t, const std::function<void(frm_js*)>& inSettlement) {
    AnswerSettlement(inSettlement);
    testenv::Click(t->Com_js);
    testenv::Pump();
  }

  // Columns 1 to 6 of a cart line, and its 划次 and 赠品 states.
  static QStringList Line(frm_qiantai* t, int row) {
    QStringList out;
    for (int c = 1; c <= 6; ++c) out << t->VSFlexGrid1->TextMatrix(row, c);
    return out;
  }

  // The texts of the ended print jobs, in order.
  QStringList printedTexts() const {
    QStringList out;
    for (const auto& p : recorder->printed()) out << p.text;
    return out;
  }

  std::shared_ptr<plat::RecordingPrinterBackend> recorder;
  std::unique_ptr<plat::ScopedPrinterBackend> scope;
};

}  // namespace salestest
