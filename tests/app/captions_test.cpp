// Every window the program registers, opened in the program's Chinese font:
// each caption fits its control and each drop-down list its longest entry.
#include <QApplication>
#include <QFont>

#include "captions.h"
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

namespace {
// A station's usual names, so that the drop-down lists filled from the
// database have entries to measure.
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

TEST_F(CaptionTest, EveryRegisteredWindowShowsItsCaptionsInFull) {
  ASSERT_EQ(UseStationFont(), QStringLiteral("WenQuanYi Zen Hei")) << "the set-up installs fonts-wqy-zenhei";
  AddStationRows(conn());
  // Windows open as they do for a signed-in operator with every right:
  // inside the main window.
  AddOperator(QStringLiteral("系统管理员"), QStringLiteral("a"));
  ASSERT_NE(SignIn(QStringLiteral("系统管理员"), QStringLiteral("a")), nullptr);
  const QStringList names = plat::forms::factoryNames();
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const qsizetype boxes = script.boxes.size();
    plat::Form* f = plat::forms::getByName(name);
    if (f) f->Show();
    Pump();
    f = plat::forms::find(name);
    if (!f || !f->IsLoaded() || !f->isVisible()) {
      ADD_FAILURE() << name.toStdString() << " could not be opened";
    } else {
      for (const QString& fault : CaptionsThatDoNotFit(f)) ADD_FAILURE() << fault.toStdString();
    }
    for (qsizetype i = boxes; i < script.boxes.size(); ++i)
      ADD_FAILURE() << name.toStdString() << " showed \"" << script.boxes[i].text.toStdString() << "\" on opening";
    if (f && name != QStringLiteral("frm_main")) f->Unload();
    Pump();
  }
}
