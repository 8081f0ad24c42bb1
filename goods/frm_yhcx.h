#pragma once
#include <QHash>
#include <QString>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// "油价优惠促销设置": the member unit price of a goods item for a card level,
// charged by the quick fuel till (see goods/fuelprice.h). The main window
// tests right 43 before it opens this window. A stored price no posting
// could have stored is named as the window loads and shown empty; 确认修改
// keeps a price left as loaded as it is stored, and refuses, naming it, to
// keep such a one.
class frm_yhcx : public plat::Form {
  Q_OBJECT
public:
  frm_yhcx();
  plat::Grid* VSFlexGrid1;  // goods
  plat::Grid* VSFlexGrid2;  // card levels
  plat::Grid* VSFlexGrid3;  // stored prices; only the price column is edited
  plat::Frame* Frame1;
  plat::Label* Label1;
  plat::TextBox* Tex_ypbm;
  plat::Label* Label2;
  plat::TextBox* Tex_ypmc;
  plat::Label* Label3;
  plat::TextBox* Tex_jbbm;
  plat::Label* Label4;
  plat::TextBox* Tex_jbmc;
  plat::Label* Label5;
  plat::TextBox* Text1;
  plat::CommandButton* Command1;  // 保存
  plat::CommandButton* Command2;  // 清除
  plat::CommandButton* Command3;  // 确认修改
  plat::CommandButton* Command4;  // 删除

  void Form_Load() override;
  void VSFlexGrid1_DblClick();
  void VSFlexGrid2_DblClick();
  void Command1_Click();
  void Command2_Click();
  void VSFlexGrid3_BeforeEdit(int row, int col, bool& cancel);
  void Command3_Click();
  void Command4_Click();

private:
  // The price cell texts the load put in the price grid, by the four texts
  // of their row.
  QHash<QString, QString> loadedPrices_;
};
