#pragma once
// What the member and the walk-in bill lists share beyond ListWindow: their
// operator filter Combo1, their buttons 统计, 清除, 导出Excel, 作废此业务 and
// 关闭 under the same names, the end of their loading, the hand-over of a
// bill to the bill lines window on a double click, and 关闭. Each window
// creates Combo1 in its own order with its other filters and keeps its own
// handlers for the buttons whose behaviour is its own.
#include "statistics/list_frame.h"

class BillListWindow : public ListWindow {
  Q_OBJECT
public:
  plat::ComboBox* Combo1 = nullptr;        // 操作员
  plat::CommandButton* Com_tj = nullptr;     // 统计
  plat::CommandButton* Com_qc = nullptr;     // 清除
  plat::CommandButton* Com_dc = nullptr;     // 导出Excel
  plat::CommandButton* Com_zfcyw = nullptr;  // 作废此业务
  plat::CommandButton* Command1 = nullptr;   // 关闭

  virtual void Com_tj_Click() = 0;
  virtual void Com_qc_Click() = 0;
  virtual void Com_dc_Click() = 0;
  virtual void Com_zfcyw_Click() = 0;
  // Hands the bill numbered in column 1 of the current row over, with the
  // card of column `cardColumn` (none for -1).
  void VSFlexGrid1_DblClick();
  void Command1_Click();

protected:
  BillListWindow(const QString& name, int cardColumn);
  // Creates the five buttons and the list with `cols` columns, and connects
  // the buttons' and the list's events to their handlers.
  void makeButtonsAndList(int cols);
  // The end of Form_Load: the list of the default range, the operators,
  // right 16 on the export and the void right on 作废此业务.
  void finishLoad();

private:
  int cardColumn_;
};
