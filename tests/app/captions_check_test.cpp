// The caption check itself: it names each control whose caption is cut and
// passes the same controls once they are wide enough.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include "captions.h"
#include "frame/application.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "testenv.h"

using namespace testenv;

namespace {

// Pairs each control with a kind, so the loops below can lay out and resize every control alike.
struct Probe {
  const char* kind;
  QWidget* control;
};

}  // namespace

// Each control of a kind that carries a caption is set 30 pixels wide, too narrow for any caption
// here, and must be named; the same controls widened must all pass.
TEST(CaptionCheck, NamesEachCutControlAndPassesThemWhenWideEnough) {
  // Saved and set back at the end, since the station font is set for the whole application and
  // later tests would otherwise measure in it.
  const QFont before = QApplication::font();
  // The test stops unless the station font is in use, because every width measured here depends on
  // it.
  ASSERT_FALSE(UseStationFont().isEmpty());
  QWidget window;
  window.setObjectName(QStringLiteral("frm_probe"));
  window.resize(600, 400);
  auto* label = plat::make<plat::Label>(&window, "Label1", QStringLiteral("办卡欠款总额"));
  auto* button = plat::make<plat::CommandButton>(&window, "Com_dc", QStringLiteral("导出手机号"));
  auto* check = plat::make<plat::CheckBox>(&window, "Check_kc", QStringLiteral("参与库存数量"));
  auto* option = plat::make<plat::OptionButton>(&window, "Opt_yhk", QStringLiteral("银行卡"));
  auto* frame = plat::make<plat::Frame>(&window, "Frame1", QStringLiteral("查询会员条件"));
  // Made with new rather than make, so it has no object name; the check then names it by class and
  // caption instead.
  auto* unnamed = new plat::Label(QStringLiteral("剩余总次数"), &window);
  // A plain drop-down list opens as wide as the box.
  auto* list = plat::make<QComboBox>(&window, "Comb_hyjb");
  // The editable box yields two faults, one for the box and one for its open list. That is why
  // seven probes give the eight names expected below.
  list->setEditable(true);
  list->addItems({QStringLiteral("普通会员"), QStringLiteral("钻石VIP会员卡")});
  const Probe probes[] = {{"label", label},   {"button", button}, {"check box", check},
                          {"option", option}, {"frame", frame},   {"unnamed label", unnamed},
                          {"list", list}};
  // The controls are stacked 30 pixels apart at 28 high, so none overlaps another.
  int y = 0;
  for (const Probe& p : probes) {
    p.control->setGeometry(0, y, 30, 28);
    y += 30;
  }
  window.show();
  Pump();
  const QStringList cut = CaptionsThatDoNotFit(&window);
  const QString all = cut.join(QLatin1Char('\n'));
  EXPECT_EQ(cut.size(), 8) << all.toStdString();
  for (const QString& name : {QStringLiteral("frm_probe.Label1:"), QStringLiteral("frm_probe.Com_dc:"),
                              QStringLiteral("frm_probe.Check_kc:"), QStringLiteral("frm_probe.Opt_yhk:"),
                              QStringLiteral("frm_probe.Frame1:"),
                              QStringLiteral("frm_probe.(plat::Label \"剩余总次数\"):"),
                              QStringLiteral("frm_probe.Comb_hyjb (list):"), QStringLiteral("frm_probe.Comb_hyjb:")})
    EXPECT_TRUE(all.contains(name)) << name.toStdString() << " not in\n" << all.toStdString();

  // Wide enough: each caption fits, and a hidden control is not checked. The
  // box itself shows an entry as long as the built-in operator's name
  // "系统管理员"; the longer entry shows whole in the open list.
  for (const Probe& p : probes) p.control->resize(p.control == list ? 110 : 200, 28);
  // The box stays 110 wide, enough for the operator's name. The open list is given 200, so the
  // longer entry needs no width from the box.
  list->view()->setMinimumWidth(200);
  Pump();
  EXPECT_EQ(CaptionsThatDoNotFit(&window), QStringList());
  // Ten pixels would cut the label's caption, but once it is hidden the check skips it and the
  // result stays empty.
  label->resize(10, 28);
  label->hide();
  EXPECT_EQ(CaptionsThatDoNotFit(&window), QStringList());
  QApplication::setFont(before);
}

// Both kinds of the program's box, the drop-down list and the typed one, are 110 wide with one
// entry longer than that. The check passes while each box keeps 110, so the open list widens, not
// the box.
TEST(CaptionCheck, TheProgramsDropDownListOpensAsWideAsItsWidestEntry) {
  const QFont before = QApplication::font();
  ASSERT_FALSE(UseStationFont().isEmpty());
  QWidget window;
  window.setObjectName(QStringLiteral("frm_probe"));
  for (bool dropDownList : {true, false}) {
    auto* box = new plat::ComboBox(dropDownList, &window);
    box->setObjectName(dropDownList ? QStringLiteral("Comb_list") : QStringLiteral("Comb_typed"));
    box->setGeometry(0, dropDownList ? 0 : 30, 110, 24);
    box->AddItem(QStringLiteral("普通会员"));
    box->AddItem(QStringLiteral("钻石VIP会员卡尊享版"));
    for (int i = 0; i < 12; ++i) box->AddItem(QString::number(i));  // a list that scrolls
  }
  window.resize(300, 100);
  window.show();
  Pump();
  EXPECT_EQ(CaptionsThatDoNotFit(&window), QStringList());
  for (auto* box : window.findChildren<plat::ComboBox*>()) EXPECT_EQ(box->width(), 110);
  QApplication::setFont(before);
}

// Pickers and text boxes are measured by the text they are meant to show, even when they are
// empty, as the 50-wide empty Tex_sj shows. Grid columns are measured by their titles.
TEST(CaptionCheck, NamesPickersBoxesAndColumnsThatCutTheirTypicalText) {
  const QFont before = QApplication::font();
  ASSERT_FALSE(UseStationFont().isEmpty());
  QWidget window;
  window.setObjectName(QStringLiteral("frm_probe"));
  window.resize(700, 400);
  auto* picker = plat::make<plat::DTPicker>(&window, "DTPicker1");
  picker->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  auto* label = plat::make<plat::Label>(&window, "Lab_sj", QStringLiteral("手机"));
  auto* mobile = plat::make<plat::TextBox>(&window, "Tex_sj");
  auto* moment = plat::make<plat::TextBox>(&window, "Tex_rq");
  moment->setText(QStringLiteral("2026-12-12 10:00:00"));
  auto* grid = plat::make<plat::Grid>(&window, "VSFlexGrid1");
  grid->setCols(4);
  // The hidden column 0 has no title; only columns 1 to 3 are expected among the names.
  grid->setColHidden(0, true);
  grid->setTextMatrix(0, 1, QStringLiteral("办理日期"));
  grid->setTextMatrix(0, 2, QStringLiteral("金额"));
  grid->setTextMatrix(0, 3, QStringLiteral("状态"));
  picker->setGeometry(0, 0, 90, 24);
  label->setGeometry(0, 30, 40, 24);
  mobile->setGeometry(45, 30, 50, 24);
  moment->setGeometry(0, 60, 60, 24);
  grid->setGeometry(0, 90, 600, 200);
  // The widths are in units of 15 to a pixel: 300 gives 20 pixels, and the 2400 below gives 160.
  for (int c = 1; c <= 3; ++c) grid->setColWidth(c, 300);  // 20 pixels
  window.show();
  Pump();
  const QString all = CaptionsThatDoNotFit(&window).join(QLatin1Char('\n'));
  for (const char* name : {"frm_probe.DTPicker1:", "frm_probe.Tex_sj:", "frm_probe.Tex_rq:",
                           "frm_probe.VSFlexGrid1 column 1", "frm_probe.VSFlexGrid1 column 2",
                           "frm_probe.VSFlexGrid1 column 3"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(name))) << name << " not in\n" << all.toStdString();

  // These widths leave room for a full date and time and for the text boxes' typical text, so only
  // the earlier, narrower sizes were faults.
  picker->resize(220, 24);
  mobile->resize(150, 24);
  moment->resize(200, 24);
  for (int c = 1; c <= 3; ++c) grid->setColWidth(c, 2400);
  Pump();
  EXPECT_EQ(CaptionsThatDoNotFit(&window), QStringList());
  QApplication::setFont(before);
}
