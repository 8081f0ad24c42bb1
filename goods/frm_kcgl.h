#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "goods/goods.h"
#include "platform/grid.h"

class frm_xgsp;

// "库存管理": one purchase or one stocktaking of the goods open in the
// modify-goods window. A saved entry sets that window's stock box and waits
// there for its "保存"; a stocktaking takes with it the stock stored at the
// moment it is entered (what a till sells after the count stays counted).
class frm_kcgl : public plat::Form {
  Q_OBJECT
public:
  frm_kcgl();
  plat::CommandButton* Command1;  // 进货
  plat::CommandButton* Command2;  // 盘点
  plat::CommandButton* Command3;  // 作废
  plat::CommandButton* Command5;  // 进货入库
  plat::CommandButton* Command6;  // 盘点入库
  plat::CommandButton* Command4;  // 关闭
  plat::Label* Label1;
  plat::Grid* VSFlexGrid1;

  void Form_Load() override;
  void Command1_Click();
  void Command2_Click();
  void VSFlexGrid1_BeforeEdit(int row, int col, bool& cancel);
  void Command3_Click();
  void Command5_Click();
  void Command6_Click();
  void Command4_Click();

private:
  // Refuses a second entry row ("请等待当前操作完成"), sets the grid up and
  // adds the entry row of `kind` for the goods open in the modify window.
  // The new row, or -1 when refused.
  int startEntry(const QString& kind);
  // The entry row as a stock entry of `kind`: the goods, the remark and the
  // time now.
  StockEntry rowEntry(StockEntry::Kind kind) const;
  // Hands the entry to the modify window, whose stock box then shows
  // `stock`, tells `done` and `saveHint` and closes.
  void handOver(frm_xgsp* x, const StockEntry& e, const QString& stock, const QString& done,
                const QString& saveHint);
};
