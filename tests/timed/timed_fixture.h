#pragma once
// The timed-consumption tests' station: the till tests' station with the
// worked example's timing standard, timed goods item, member and level rate,
// the operator 管理员 signed in, a recording printer and the default timed
// receipt layout; helpers to start clocks, open the clock window through the
// till and settle a row, and to tell what a settlement showed at 确定, booked
// and printed.
#include <QColor>
#include <functional>
#include <vector>

#include "platform/values.h"
#include "sales/frm_qiantai.h"
#include "sales/sales_fixture.h"
#include "timed/frm_jsjs.h"
#include "timed/frm_jsxf.h"

namespace timedtest {

using salestest::Count;
using salestest::Member;
using salestest::PutRow;
using salestest::Texts;

inline QDateTime At(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

inline void SetNow(const QDateTime& t) {
  SetClock([t] { return t; });
}

inline void PutStandard() {
  PutRow(QStringLiteral("tbjsbz"), {{"tx", 10},
                                    {"qbj", 10},
                                    {"qbsj", 60},
                                    {"cssj", 30},
                                    {"cssf", 5},
                                    {"fdje", 50},
                                    {"dyxm", QStringLiteral("包厢计时")},
                                    {"yj", 20}});
}

// The worked example's station.
inline void PutTimedStation() {
  DbConnection().execute(QStringLiteral(
      "update tbcssz set jffs = '按会员级别', jsxfdy = 1, jsxfdysl = 1, dyfs = '直接打印'"));
  PutStandard();
  PutRow(QStringLiteral("tbspmc"), {{"spbm", "301"},
                                    {"spmc", QStringLiteral("包厢计时")},
                                    {"cksj", 10},
                                    {"splb", QStringLiteral("娱乐")},
                                    {"jfl", 3},
                                    {"cykcsl", 1},
                                    {"kcl", 5}});
  DbConnection().execute(QStringLiteral("update tblev set jljf = 2 where jnmc = '金卡'"));
  PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "M100"},
                                       {"xm", QStringLiteral("会员乙")},
                                       {"hyjb", QStringLiteral("金卡")},
                                       {"ye", 100},
                                       {"jf", 50},
                                       {"xfze", 200},
                                       {"biaozhi", 0}});
}

// A clock written straight into tbjsxf with the worked example's standard
// (or the figures given), started `minutes` before now.
struct ClockRow {
  QString gkxx;
  int minutes = 0;
  QVariant sfbz = 10, xzsj = 60, yj = 20, cssj = 30, cssf = 5, fdje = 50, txsj = 10;
  QVariant xfxm = QStringLiteral("包厢计时");
};
inline void PutClock(const ClockRow& c) {
  PutRow(QStringLiteral("tbjsxf"), {{"gkxx", c.gkxx},
                                    {"blrq", DateTimeText(Now().addSecs(-60 * c.minutes))},
                                    {"sfbz", c.sfbz},
                                    {"xzsj", c.xzsj},
                                    {"xfxm", c.xfxm},
                                    {"yj", c.yj},
                                    {"cssj", c.cssj},
                                    {"cssf", c.cssf},
                                    {"fdje", c.fdje},
                                    {"txsj", c.txsj}});
}

// The operator's actions in the settlement window.
using Steps = std::function<void(frm_jsjs*)>;

// The boxes of frm_jsjs that a settlement fills, by name.
inline QStringList SettlementBoxes(frm_jsjs* js, std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << js->findChild<plat::TextBox*>(QString::fromLatin1(n))->Text();
  return out;
}

class TimedTest : public salestest::TillTest {
protected:
  void SetUp() override {
    salestest::TillTest::SetUp();
    PutTimedStation();
    salestest::CopyDefaultLayout(QStringLiteral("jsdy.ini"));
    testenv::AddOperator(QStringLiteral("管理员"), QString());
    EXPECT_NE(testenv::SignIn(QStringLiteral("管理员"), QString()), nullptr);
  }

  // The clock window as the till's button 计时消费 opens it.
  frm_jsxf* OpenClocks() {
    auto* till = plat::Get<frm_qiantai>();
    till->Show();
    EXPECT_TRUE(till->Command1->isEnabled());
    testenv::Click(till->Command1);
    auto* w = plat::Find<frm_jsxf>();
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Closes and opens it again, so that it lists the clocks afresh.
  frm_jsxf* ReopenClocks() {
    if (auto* w = plat::Find<frm_jsxf>()) w->Unload();
    return OpenClocks();
  }

  static void Start(frm_jsxf* w, const QString& typed) {
    testenv::Type(w->Tex_kh, typed);
    testenv::Click(w->Command1);
  }

  // What a settlement booked: the columns given of the bill (of a member
  // bill, or the cash of a walk-in bill), then those of its line; empty
  // when nothing was booked.
  QStringList BookedColumns(const QStringList& memberBill, const QStringList& line) {
    const db::Row l = conn().queryOne(QStringLiteral("select * from tbxmxsmx"));
    if (l.size() == 0) return {};
    const db::Row member = conn().queryOne(QStringLiteral("select * from tbhyxf"));
    const QStringList bill = member.size() > 0
                                 ? Texts(member, memberBill)
                                 : Texts(conn().queryOne(QStringLiteral("select xjsf from tbskxf")), {"xjsf"});
    return bill + Texts(l, line);
  }
  // The bill's payment (a member bill's card and cash parts, or a walk-in
  // bill's cash), then the line's amount.
  QStringList BookedCharge() { return BookedColumns({"hkje", "xjsf"}, {"je"}); }
  // The value printed after a caption on the receipts printed so far.
  QString Printed(const QString& caption) {
    const QStringList p = printedTexts();
    const int i = int(p.lastIndexOf(caption));
    return i >= 0 && i + 1 < p.size() ? p[i + 1] : QStringLiteral("<not printed>");
  }
  // The money of the timed receipt: 消费总额, 已收押金, 退还金额, 补交金额.
  QStringList PrintedMoney() {
    return {Printed(QStringLiteral("消费总额:")), Printed(QStringLiteral("已收押金:")),
            Printed(QStringLiteral("退还金额:")), Printed(QStringLiteral("补交金额:"))};
  }

  // Deletes every sale and puts M100's figures back as the station has them.
  static void ForgetSales() {
    for (const char* table : {"tbhyxf", "tbskxf", "tbxmxsmx", "tbjfmx"})
      DbConnection().execute(QStringLiteral("delete from ") + QLatin1String(table));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 100, jf = 50, xfze = 200 where kh = 'M100'"));
  }

  // Double-clicks a clock row; `inside` runs while frm_jsjs is shown modal.
  void SettleRow(frm_jsxf* w, int row, std::function<void(frm_jsjs*)> inside) {
    script.modalHandlers.push_back(
        {QStringLiteral("frm_jsjs"), [inside](plat::Form* f) { inside(static_cast<frm_jsjs*>(f)); }});
    w->VSFlexGrid1->DoubleClickCell(row, frm_jsxf::ColCustomer);
  }
  // `clock` as the only running clock, listed afresh (`stored` run on it
  // first, when given) and settled by a double click, `inside` running in
  // the settlement window.
  void SettleOnly(const ClockRow& clock, std::function<void(frm_jsjs*)> inside, const char* stored = nullptr) {
    DbConnection().execute(QStringLiteral("delete from tbjsxf"));
    PutClock(clock);
    if (stored) DbConnection().execute(QString::fromUtf8(stored));
    SettleRow(ReopenClocks(), 1, std::move(inside));
    testenv::Pump();
  }

  // What the settlement window showed as 确定 was pressed.
  struct Pressed {
    QStringList shown;    // the boxes named
    bool ticked = false;  // 是否为会员消费
  };
  // Settles `clock` as SettleOnly does: the operator's steps run in the
  // window, the boxes named are noted, and 确定 is pressed, the messages
  // shown before it forgotten.
  Pressed PressAfter(const ClockRow& clock, const std::vector<Steps>& steps,
                     std::initializer_list<const char*> boxes, const char* stored = nullptr) {
    Pressed p;
    SettleOnly(
        clock,
        [&](frm_jsjs* js) {
          for (const Steps& step : steps) step(js);
          p.shown = SettlementBoxes(js, boxes);
          p.ticked = js->Check1->Value() == 1;
          script.boxes.clear();
          testenv::Click(js->Com_qd);
        },
        stored);
    return p;
  }
};

}  // namespace timedtest
