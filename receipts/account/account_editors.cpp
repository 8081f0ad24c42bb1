/*
 * Builds the layout-editor specs of the five account receipts and the constructors of their list
 * windows and position dialogs. accountEditor fills the parts every editor shares, each *Fields
 * function supplies that receipt's labels, and each *EditorSpec adds the window, file, dialog and
 * save-button names plus any per-editor options. Each window hands its spec to LayoutEditor and
 * then binds its named buttons; each dialog is paired with its editor through the same dialog name
 * and ini file.
 */
#include "receipts/account/account_editors.h"

namespace receipts {

namespace {

// Short names keep the tables aligned. Across the five tables, Click goes only to the custom lines
// of issue, recharge and card return (添加1..3, 充值1..3, 退卡1..3) and to the card-return 卡号; every
// other label takes DblClick.
constexpr OpensOn C = OpensOn::Click;
constexpr OpensOn D = OpensOn::DblClick;

// All five editors share the heading frame Frame1 with its three heading labels and the field
// frame Frame2; only the texts passed in differ. The char arguments are read as UTF-8, so the
// Chinese captions below must be UTF-8 in the source.
EditorSpec accountEditor(const char* window, const char* caption, const char* file, const char* dialog,
                         const char* fieldFrameCaption, const char* saveButton,
                         const QVector<FieldLabel>& fields) {
  EditorSpec s;
  s.window = QString::fromUtf8(window);
  s.caption = QString::fromUtf8(caption);
  s.file = QString::fromUtf8(file);
  s.dialog = QString::fromUtf8(dialog);
  s.headingFrame = QStringLiteral("Frame1");
  s.fieldFrame = QStringLiteral("Frame2");
  s.fieldFrameCaption = QString::fromUtf8(fieldFrameCaption);
  s.headingLabels = {QStringLiteral("Lab_bhzb"), QStringLiteral("Lab_bzzb"), QStringLiteral("Lab_bzh")};
  s.saveButton = QString::fromUtf8(saveButton);
  s.fields = fields;
  return s;
}

}  // namespace

// Built once on first call and kept for the program's life, so the returned reference stays valid;
// 23 labels, the last three being custom lines.
const QVector<FieldLabel>& IssueFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},       {"Lab_xm", "姓名", D},
      {"Lab_jf", "积分", D},       {"Lab_hyjb", "会员级别", D}, {"Lab_gkje", "购卡金额", D},
      {"Lab_gkcs", "购卡次数", D}, {"Lab_czje", "充值金额", D}, {"Lab_jlje", "奖励金额", D},
      {"Lab_ye", "余额", D},       {"Lab_sycs", "剩余次数", D}, {"Lab_bkqf", "办卡欠费", D},
      {"Lab_bz", "备注", D},       {"Lab_yxqz", "有效期至", D}, {"Lab_yj", "押金", D},
      {"Lab_czy", "操作员", D},    {"Lab_xsr1", "销售人1", D},  {"Lab_xsr2", "销售人2", D},
      {"Lab_dz", "地址", D},       {"Lab_dh", "电话", D},       {"Lab_tj1", "添加1", C},
      {"Lab_tj2", "添加2", C},     {"Lab_tj3", "添加3", C},
  };
  return fields;
}

// The issue list without 押金, 22 labels; here Lab_bkqf is captioned 充值欠费 rather than 办卡欠费.
const QVector<FieldLabel>& RechargeFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},       {"Lab_xm", "姓名", D},
      {"Lab_jf", "积分", D},       {"Lab_hyjb", "会员级别", D}, {"Lab_gkje", "购卡金额", D},
      {"Lab_gkcs", "购卡次数", D}, {"Lab_czje", "充值金额", D}, {"Lab_jlje", "奖励金额", D},
      {"Lab_ye", "余额", D},       {"Lab_sycs", "剩余次数", D}, {"Lab_bkqf", "充值欠费", D},
      {"Lab_bz", "备注", D},       {"Lab_yxqz", "有效期至", D}, {"Lab_czy", "操作员", D},
      {"Lab_xsr1", "销售人1", D},  {"Lab_xsr2", "销售人2", D},  {"Lab_dz", "地址", D},
      {"Lab_dh", "电话", D},       {"Lab_cz1", "充值1", C},     {"Lab_cz2", "充值2", C},
      {"Lab_cz3", "充值3", C},
  };
  return fields;
}

// Fourteen labels; 卡号 comes first and takes Click like the three 退卡 lines.
const QVector<FieldLabel>& CardReturnFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_kh", "卡号", C},       {"Lab_hyjb", "会员级别", D}, {"Lab_xm", "姓名", D},
      {"Lab_ye", "余额", D},       {"Lab_zk", "折扣", D},       {"Lab_yj", "押金", D},
      {"Lab_sycs", "剩余次数", D}, {"Lab_sj", "时间", D},       {"Lab_thje", "退还金额", D},
      {"Lab_dz", "地址", D},       {"Lab_dh", "电话", D},       {"Lab_tk1", "退卡1", C},
      {"Lab_tk2", "退卡2", C},     {"Lab_tk3", "退卡3", C},
  };
  return fields;
}

const QVector<FieldLabel>& PointsDeductionFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_kh", "卡号", D},       {"Lab_hyjb", "会员级别", D}, {"Lab_xm", "姓名", D},
      {"Lab_ye", "余额", D},       {"Lab_sj", "时间", D},       {"Lab_yyjf", "原有积分", D},
      {"Lab_kjjf", "扣减积分", D}, {"Lab_syjf", "剩余积分", D}, {"Lab_fxbl", "返现比例", D},
      {"Lab_fxje", "返现金额", D}, {"Lab_dhsp", "兑换商品", D}, {"Lab_dz", "地址", D},
      {"Lab_dh", "电话", D},       {"Lab_zdy1", "积分1", D},    {"Lab_zdy2", "积分2", D},
      {"Lab_zdy3", "积分3", D},
  };
  return fields;
}

// Sixteen labels; here Lab_jf is captioned 累计积分, next to 本次积分.
const QVector<FieldLabel>& CountCardFields() {
  static const QVector<FieldLabel> fields = {
      {"Lab_sj", "时间", D},       {"Lab_kh", "卡号", D},       {"Lab_xm", "姓名", D},
      {"Lab_hyjb", "会员级别", D}, {"Lab_xfcs", "消费次数", D}, {"Lab_sycs", "剩余次数", D},
      {"Lab_bcjf", "本次积分", D}, {"Lab_jf", "累计积分", D},   {"Lab_ye", "余额", D},
      {"Lab_yxqz", "有效期至", D}, {"Lab_czy", "操作员", D},    {"Lab_dz", "地址", D},
      {"Lab_dh", "电话", D},       {"Lab_zdy1", "次卡1", D},    {"Lab_zdy2", "次卡2", D},
      {"Lab_zdy3", "次卡3", D},
  };
  return fields;
}

EditorSpec IssueEditorSpec() {
  return accountEditor("frm_tjhysz", "添加会员打印设置", "tjhy.ini", "frm_tjgssz", "表体设置", "Com_bc",
                       IssueFields());
}

EditorSpec RechargeEditorSpec() {
  return accountEditor("frm_czdysz", "充值打印设置", "czdy.ini", "frm_czgssz", "表体设置", "Com_bc",
                       RechargeFields());
}

// Card return, points deduction and count card set headingAbove and save through Command1; issue
// and recharge keep the default and save through Com_bc. The card-return field frame is captioned
// 表体设计.
EditorSpec CardReturnEditorSpec() {
  EditorSpec s = accountEditor("frm_tkdysz", "退卡打印设置", "tkdy.ini", "frm_tkgssz", "表体设计",
                               "Command1", CardReturnFields());
  s.headingAbove = true;
  return s;
}

EditorSpec PointsDeductionEditorSpec() {
  EditorSpec s = accountEditor("frm_jfkjdy", "积分扣减打印", "jfkj.ini", "frm_jfkjgssz", "表体设置",
                               "Command1", PointsDeductionFields());
  s.headingAbove = true;
  return s;
}

// Only the count-card editor names a close button, is centred and fixes its outer size. Its field
// frame caption is the text Frame2, the frame's own name.
EditorSpec CountCardEditorSpec() {
  EditorSpec s = accountEditor("frm_ckzydy", "次卡专用打印设置", "ckzy.ini", "frm_ckzygssz", "Frame2",
                               "Command1", CountCardFields());
  s.closeButton = QStringLiteral("Command2");
  s.headingAbove = true;
  s.centred = true;
  s.outerSize = QSize(5985, 7725);
  return s;
}

}  // namespace receipts

using namespace receipts;

// Bases are built in the listed order, LayoutEditor from the spec and then EditorControls over it,
// before any member, so saveButton is already set when Com_bc copies it.
frm_tjhysz::frm_tjhysz()
    : LayoutEditor(IssueEditorSpec()), EditorControls(this), Com_bc(saveButton) {}

frm_czdysz::frm_czdysz()
    : LayoutEditor(RechargeEditorSpec()), EditorControls(this), Com_bc(saveButton) {}

frm_tkdysz::frm_tkdysz()
    : LayoutEditor(CardReturnEditorSpec()), EditorControls(this), Command1(saveButton) {}

frm_jfkjdy::frm_jfkjdy()
    : LayoutEditor(PointsDeductionEditorSpec()), EditorControls(this), Command1(saveButton) {}

// Command2 takes closeButton, which only CountCardEditorSpec sets.
frm_ckzydy::frm_ckzydy()
    : LayoutEditor(CountCardEditorSpec()), EditorControls(this), Command1(saveButton),
      Command2(closeButton) {}

// The name, ini file and save button passed here are the dialog, file and saveButton that
// IssueEditorSpec gives; each pair below matches in the same way. Tex_Nhzb and Tex_Nzzb take
// valueX and valueY.
frm_tjgssz::frm_tjgssz()
    : PositionDialog(StandardDialogSpec("frm_tjgssz", "tjhy.ini", "Com_bc")), DialogControls(this),
      Tex_Nhzb(valueX), Tex_Nzzb(valueY), Com_bc(saveButton) {}

frm_czgssz::frm_czgssz()
    : PositionDialog(StandardDialogSpec("frm_czgssz", "czdy.ini", "Com_bc")), DialogControls(this),
      Tex_Nhzb(valueX), Tex_Nzzb(valueY), Com_bc(saveButton) {}

frm_tkgssz::frm_tkgssz()
    : PositionDialog(StandardDialogSpec("frm_tkgssz", "tkdy.ini", "Command1")), DialogControls(this),
      Tex_Nhzb(valueX), Tex_Nzzb(valueY), Command1(saveButton) {}

frm_jfkjgssz::frm_jfkjgssz()
    : PositionDialog(StandardDialogSpec("frm_jfkjgssz", "jfkj.ini", "Command1")), DialogControls(this),
      Tex_Nhzb(valueX), Tex_Nzzb(valueY), Command1(saveButton) {}

frm_ckzygssz::frm_ckzygssz()
    : PositionDialog(StandardDialogSpec("frm_ckzygssz", "ckzy.ini", "Command1")), DialogControls(this),
      Tex_Nhzb(valueX), Tex_Nzzb(valueY), Command1(saveButton) {}

// One STATIONPOS_FORM line for each of the ten windows constructed above.
STATIONPOS_FORM(frm_tjhysz)
STATIONPOS_FORM(frm_czdysz)
STATIONPOS_FORM(frm_tkdysz)
STATIONPOS_FORM(frm_jfkjdy)
STATIONPOS_FORM(frm_ckzydy)
STATIONPOS_FORM(frm_tjgssz)
STATIONPOS_FORM(frm_czgssz)
STATIONPOS_FORM(frm_tkgssz)
STATIONPOS_FORM(frm_jfkjgssz)
STATIONPOS_FORM(frm_ckzygssz)
