#pragma once
// The layout editors of the account receipts, each an item-list window with
// its position dialog (see receipts/layout/editors.h):
//   frm_tjhysz / frm_tjgssz     report/tjhy.ini  card issue
//   frm_czdysz / frm_czgssz     report/czdy.ini  recharge
//   frm_tkdysz / frm_tkgssz     report/tkdy.ini  card return
//   frm_jfkjdy / frm_jfkjgssz   report/jfkj.ini  points deduction
//   frm_ckzydy / frm_ckzygssz   report/ckzy.ini  count card
// The print settings hub opens the list windows modally by name.
#include "receipts/layout/editors.h"

namespace receipts {
// The fields each editor lists, in the receipt's print order.
const QVector<FieldLabel>& IssueFields();
const QVector<FieldLabel>& RechargeFields();
const QVector<FieldLabel>& CardReturnFields();
const QVector<FieldLabel>& PointsDeductionFields();
const QVector<FieldLabel>& CountCardFields();

EditorSpec IssueEditorSpec();
EditorSpec RechargeEditorSpec();
EditorSpec CardReturnEditorSpec();
EditorSpec PointsDeductionEditorSpec();
EditorSpec CountCardEditorSpec();
}  // namespace receipts

// "添加会员打印设置"
class frm_tjhysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_tjhysz();
  plat::CommandButton* const Com_bc;  // 保存
};

// "充值打印设置"
class frm_czdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_czdysz();
  plat::CommandButton* const Com_bc;  // 保存
};

// "退卡打印设置"
class frm_tkdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_tkdysz();
  plat::CommandButton* const Command1;  // 保存
};

// "积分扣减打印"
class frm_jfkjdy : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_jfkjdy();
  plat::CommandButton* const Command1;  // 保存
};

// "次卡专用打印设置"
class frm_ckzydy : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_ckzydy();
  plat::CommandButton* const Command1;  // 保存
  plat::CommandButton* const Command2;  // 关闭
};

class frm_tjgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_tjgssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Com_bc;
};

class frm_czgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_czgssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Com_bc;
};

class frm_tkgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_tkgssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Command1;
};

class frm_jfkjgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_jfkjgssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Command1;
};

class frm_ckzygssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_ckzygssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Command1;
};
