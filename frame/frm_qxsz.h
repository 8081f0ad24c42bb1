#pragma once
#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/treeview.h"

// Rights window: pick an operator, tick rights in the catalogue tree, save.
class frm_qxsz : public plat::Form {
  Q_OBJECT
public:
  frm_qxsz();
  plat::Grid* VSFlexGrid1;
  plat::Label* Label1;
  plat::TextBox* Text1;
  plat::TreeView* TreeView1;
  plat::CommandButton* Com_qbxz;
  plat::CommandButton* Com_bcqx;
  plat::CommandButton* Com_gb;

  // Outer size in twips.
  static constexpr int kWidthTwips = 8475;
  static constexpr int kHeightTwips = 8910;

  void Form_Load() override;
  void VSFlexGrid1_RowSelect(int row);
  void TreeView1_NodeCheck(plat::TreeNode* node);
  void Com_qbxz_Click();
  void Com_bcqx_Click();
  void Com_gb_Click();

  // The rights list the ticks of the right nodes make (50 fields).
  QString ComposedList() const;

private:
  // The read of the chosen operator's rights: after a failure 保存权限
  // refuses.
  FiguresRead rightsRead_{QStringLiteral("操作员权限")};
};
