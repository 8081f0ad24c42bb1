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
#include "frame/application.h"
#include "platform/form.h"
#include "testenv.h"

using namespace testenv;

namespace {

// A station's usual names.
void AddStationRows(db::Connection& c) {
  const char* statements[] = {
      "insert into tblev (jbbm, jnmc) values ('01', '普通会员'), ('02', '金卡会员'), ('03', 'VIP会员')",
      "insert into tbyuangong (ygbm, ygxm) values ('01', '王小明'), ('02', '欧阳建国')",
      "insert into tbxmlb (xmlb) values ('油品'), ('便利店商品'), ('润滑油')",
      "insert into tbspmc (spbm, spmc, splb) values ('0001', '92号汽油', '油品'), "
      "('0002', '康师傅红烧牛肉面', '便利店商品'), ('0003', '壳牌喜力机油4L', '润滑油')",
      "insert into tbjhd (splb, ghs, bz) values ('便利店商品', '城东食品批发部', '月初进货')",
      "insert into tbpdd (splb, bz) values ('润滑油', '月末盘点')",
  };
  for (const char* s : statements) c.execute(QString::fromUtf8(s));
}

}  // namespace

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

  const QString mainWindow = QStringLiteral("frm_main");
  const QStringList names = plat::forms::factoryNames();
  ASSERT_TRUE(names.contains(mainWindow));
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const size_t boxes = script.boxes.size();
    if (plat::Form* f = plat::forms::getByName(name)) f->Show();
    Pump();
    plat::Form* f = plat::forms::find(name);
    if (!f || !f->IsLoaded() || !f->isVisible()) {
      ADD_FAILURE() << name.toStdString() << " could not be opened";
    } else {
      for (const QString& fault : CaptionsThatDoNotFit(f)) ADD_FAILURE() << fault.toStdString();
    }
    for (size_t i = boxes; i < script.boxes.size(); ++i)
      ADD_FAILURE() << name.toStdString() << " showed \"" << script.boxes[i].text.toStdString()
                    << "\" on opening";
    // Close it and whatever it opened; the main window stays.
    for (const QString& other : names)
      if (other != mainWindow)
        if (plat::Form* open = plat::forms::find(other)) open->Unload();
    Pump();
  }
}
