// Every window the program registers, opened in the program's Chinese font:
// each caption fits its control and each drop-down list its longest entry.
//
// Each window opens as the menus open it (modeless, inside the main window of
// a signed-in operator who holds every right), over a database with a few of
// a station's usual rows, so that lists filled from the database have entries
// to measure. A window opened modal in the program is checked the same way:
// its controls and sizes do not depend on how it is shown. A window that
// cannot open here, or shows a box while opening, fails with its name; one
// that needs rows or a caller of its own gets them added here, never skipped.
//
// Only the controls a window shows are checked: the ones it keeps hidden
// (the goods windows' commission controls) have no place to measure.
// The offscreen screen is 800x800: no window is sized from the screen except
// the main window, whose captions are measured at that size.
#include <QApplication>
#include <QFont>

#include "captions.h"
#include "every_window.h"
#include "frame/application.h"
#include "platform/form.h"
#include "testenv.h"

using namespace testenv;

class CaptionTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    font_ = QApplication::font();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    QApplication::setFont(font_);
  }

private:
  QFont font_;
};

TEST_F(CaptionTest, EveryRegisteredWindowShowsItsCaptionsInFull) {
  ASSERT_EQ(UseStationFont(), QStringLiteral("WenQuanYi Zen Hei")) << "the set-up installs fonts-wqy-zenhei";
  AddStationRows(conn());
  AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
  ASSERT_NE(SignIn(QStringLiteral("系统管理员"), QStringLiteral("a")), nullptr);

  plat::Form* mainWindow = plat::forms::find(QStringLiteral("frm_main"));
  ASSERT_NE(mainWindow, nullptr);
  for (const QString& fault : CaptionsThatDoNotFit(mainWindow)) ADD_FAILURE() << fault.toStdString();
  ForEveryWindow(
      script, [](plat::Form* f) { f->Show(); },
      [](plat::Form* f) {
        for (const QString& fault : CaptionsThatDoNotFit(f)) ADD_FAILURE() << fault.toStdString();
      });
}
