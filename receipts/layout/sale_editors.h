#pragma once
// The layout editors of the sale receipts, each an item-list window with its
// position dialog (see receipts/layout/editors.h):
//   frm_qtdysz / frm_gssz     report/SoftwareSet.ini  front desk and reprints
//   frm_jsdysz / frm_jsgssz   report/jsdy.ini         timed consumption
//   frm_ksdysz / frm_ksgssz   report/kssy.ini         quick fuel sale
//   frm_ktdysz / frm_ktgssz   report/ktdy.ini         open table
// The print settings hub opens the list windows modally by name.
#include "receipts/layout/editors.h"

namespace receipts {
EditorSpec FrontDeskEditorSpec();
EditorSpec TimedEditorSpec();
EditorSpec QuickEditorSpec();
EditorSpec OpenTableEditorSpec();
DialogSpec FrontDeskDialogSpec();
DialogSpec TimedDialogSpec();
DialogSpec QuickDialogSpec();
DialogSpec OpenTableDialogSpec();
}  // namespace receipts

// "前台打印设置"
class frm_qtdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_qtdysz();
  plat::CommandButton* const Com_bc;    // 保存
  plat::CommandButton* const Command1;  // 关闭
};

class frm_gssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_gssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Com_bc;
};

// "计时打印设置"
class frm_jsdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_jsdysz();
  plat::CommandButton* const Command1;  // 保存
  plat::CommandButton* const Command2;  // 关闭
};

class frm_jsgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_jsgssz();
  plat::TextBox *const Tex_nhzb, *const Tex_nzzb;
  plat::CommandButton* const Command1;
};

// "快速打印设置"
class frm_ksdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_ksdysz();
  plat::CommandButton* const Command1;  // 保存
  plat::CommandButton* const Command2;  // 关闭
};

class frm_ksgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_ksgssz();
  plat::TextBox *const Tex_nhzb, *const Tex_nzzb;
  plat::CommandButton* const Command1;
};

// "开台打印设置"
class frm_ktdysz : public receipts::LayoutEditor, public receipts::EditorControls {
public:
  frm_ktdysz();
  plat::CommandButton* const Com_bc;    // 保存
  plat::CommandButton* const Command1;  // 关闭
};

class frm_ktgssz : public receipts::PositionDialog, public receipts::DialogControls {
public:
  frm_ktgssz();
  plat::TextBox *const Tex_Nhzb, *const Tex_Nzzb;
  plat::CommandButton* const Com_bc;
};
