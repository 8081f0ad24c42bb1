/*
 * Inserts sample station rows, and opens each registered window except the main one in turn to
 * check it and then close it. ForEveryWindow notes how many boxes the script has shown before each
 * opening, so a box added while a window opens is charged to that window and its check is skipped.
 * After each window it unloads every open form but the main one, so the next window starts with
 * only the main window open.
 */
#include "every_window.h"

#include <gtest/gtest.h>

#include "testenv.h"

namespace testenv {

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

void ForEveryWindow(plat::TestScript& script, const std::function<void(plat::Form*)>& open,
                    const std::function<void(plat::Form*)>& check) {
  const QString mainWindow = QStringLiteral("frm_main");
  const QStringList names = plat::forms::factoryNames();
  ASSERT_TRUE(names.contains(mainWindow));
  for (const QString& name : names) {
    if (name == mainWindow) continue;
    SCOPED_TRACE(name.toStdString());
    // Boxes at this index and after were shown by this window's opening.
    const size_t boxes = script.boxes.size();
    if (plat::Form* f = plat::forms::getByName(name)) open(f);
    Pump();
    plat::Form* f = plat::forms::find(name);
    // A window must exist, be loaded and be visible after the events are pumped.
    if (!f || !f->IsLoaded() || !f->isVisible())
      ADD_FAILURE() << name.toStdString() << " could not be opened";
    else if (script.boxes.size() == boxes)
      check(f);
    for (size_t i = boxes; i < script.boxes.size(); ++i)
      ADD_FAILURE() << name.toStdString() << " showed \"" << script.boxes[i].text.toStdString() << "\" on opening";
    // Close it and whatever it opened; the main window stays.
    for (const QString& other : names)
      if (other != mainWindow)
        if (plat::Form* shown = plat::forms::find(other)) shown->Unload();
    Pump();
  }
}

}  // namespace testenv
