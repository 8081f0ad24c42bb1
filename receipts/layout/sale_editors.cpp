#include "receipts/layout/sale_editors.h"

#include "receipts/sale/saletables.h"

namespace receipts {

EditorSpec FrontDeskEditorSpec() {
  EditorSpec s;
  s.window = QStringLiteral("frm_qtdysz");
  s.caption = QStringLiteral("前台打印设置");
  s.file = QStringLiteral("SoftwareSet.ini");
  s.dialog = QStringLiteral("frm_gssz");
  s.fieldFrame = QStringLiteral("Frame1");
  s.fieldFrameCaption = QStringLiteral("表体设置");
  s.headingFrame = QStringLiteral("Frame2");
  s.headingLabels = {QStringLiteral("Lab_bhzb"), QStringLiteral("Lab_bzzb"), QStringLiteral("Lab_bzh")};
  s.saveButton = QStringLiteral("Com_bc");
  s.closeButton = QStringLiteral("Command1");
  s.fields = FrontDeskFields();
  return s;
}

EditorSpec TimedEditorSpec() {
  EditorSpec s;
  s.window = QStringLiteral("frm_jsdysz");
  s.caption = QStringLiteral("计时打印设置");
  s.file = QStringLiteral("jsdy.ini");
  s.dialog = QStringLiteral("frm_jsgssz");
  s.fieldFrame = QStringLiteral("Frame2");
  s.fieldFrameCaption = QStringLiteral("表体设计");
  s.headingFrame = QStringLiteral("Frame1");
  s.headingLabels = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")};
  s.saveButton = QStringLiteral("Command1");
  s.closeButton = QStringLiteral("Command2");
  s.fields = TimedFields();
  return s;
}

EditorSpec QuickEditorSpec() {
  EditorSpec s;
  s.window = QStringLiteral("frm_ksdysz");
  s.caption = QStringLiteral("快速打印设置");
  s.file = QStringLiteral("kssy.ini");
  s.dialog = QStringLiteral("frm_ksgssz");
  s.fieldFrame = QStringLiteral("Frame2");
  s.fieldFrameCaption = QStringLiteral("表体设置");
  s.headingFrame = QStringLiteral("Frame1");
  s.headingLabels = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")};
  s.saveButton = QStringLiteral("Command1");
  s.closeButton = QStringLiteral("Command2");
  s.fields = QuickFields();
  return s;
}

EditorSpec OpenTableEditorSpec() {
  EditorSpec s;
  s.window = QStringLiteral("frm_ktdysz");
  s.caption = QStringLiteral("开台打印设置");
  s.file = QStringLiteral("ktdy.ini");
  s.dialog = QStringLiteral("frm_ktgssz");
  s.fieldFrame = QStringLiteral("Frame1");
  s.fieldFrameCaption = QStringLiteral("表体设置");
  s.headingFrame = QStringLiteral("Frame2");
  s.headingLabels = {QStringLiteral("Lab_bhzb"), QStringLiteral("Lab_bzzb"), QStringLiteral("Lab_bzh")};
  s.saveButton = QStringLiteral("Com_bc");
  s.closeButton = QStringLiteral("Command1");
  s.fields = OpenTableFields();
  return s;
}

DialogSpec FrontDeskDialogSpec() {
  return {QStringLiteral("frm_gssz"), QStringLiteral("SoftwareSet.ini"),
          {QStringLiteral("Label1"), QStringLiteral("Label3"), QStringLiteral("Label5")},
          {QStringLiteral("Tex_Nhzb"), QStringLiteral("Tex_Nzzb")},
          {QStringLiteral("Label2"), QStringLiteral("Label4")},
          QStringLiteral("Com_bc")};
}

DialogSpec TimedDialogSpec() {
  return {QStringLiteral("frm_jsgssz"), QStringLiteral("jsdy.ini"),
          {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")},
          {QStringLiteral("Tex_nhzb"), QStringLiteral("Tex_nzzb")},
          {QStringLiteral("Label6"), QStringLiteral("Label5")},
          QStringLiteral("Command1")};
}

DialogSpec QuickDialogSpec() {
  return {QStringLiteral("frm_ksgssz"), QStringLiteral("kssy.ini"),
          {QStringLiteral("Lab_hzb"), QStringLiteral("Labe"), QStringLiteral("Label1")},
          {QStringLiteral("Tex_nhzb"), QStringLiteral("Tex_nzzb")},
          {QStringLiteral("Label4"), QStringLiteral("Label3")},
          QStringLiteral("Command1")};
}

DialogSpec OpenTableDialogSpec() {
  return {QStringLiteral("frm_ktgssz"), QStringLiteral("ktdy.ini"),
          {QStringLiteral("Label1"), QStringLiteral("Label3"), QStringLiteral("Label5")},
          {QStringLiteral("Tex_Nhzb"), QStringLiteral("Tex_Nzzb")},
          {QStringLiteral("Label2"), QStringLiteral("Label4")},
          QStringLiteral("Com_bc")};
}

}  // namespace receipts

using namespace receipts;

frm_qtdysz::frm_qtdysz()
    : LayoutEditor(FrontDeskEditorSpec()), Frame1(fieldFrame), Frame2(headingFrame), Check1(headingFlag),
      Tex_bhzb(headingX), Tex_bzzb(headingY), Tex_bzh(headingSize), Com_bc(saveButton),
      Command1(closeButton) {}

frm_gssz::frm_gssz()
    : PositionDialog(FrontDeskDialogSpec()), Frame1(keyFrame), Tex_hzb(captionX), Tex_zzb(captionY),
      Text1(fontSize), Frame2(valueFrame), Tex_Nhzb(valueX), Tex_Nzzb(valueY), Check1(printFlag),
      Com_bc(saveButton) {}

frm_jsdysz::frm_jsdysz()
    : LayoutEditor(TimedEditorSpec()), Frame2(fieldFrame), Frame1(headingFrame), Check1(headingFlag),
      Tex_bhzb(headingX), Tex_bzzb(headingY), Tex_bzh(headingSize), Command1(saveButton),
      Command2(closeButton) {}

frm_jsgssz::frm_jsgssz()
    : PositionDialog(TimedDialogSpec()), Frame1(keyFrame), Tex_hzb(captionX), Tex_zzb(captionY),
      Text1(fontSize), Frame2(valueFrame), Tex_nhzb(valueX), Tex_nzzb(valueY), Check1(printFlag),
      Command1(saveButton) {}

frm_ksdysz::frm_ksdysz()
    : LayoutEditor(QuickEditorSpec()), Frame2(fieldFrame), Frame1(headingFrame), Check1(headingFlag),
      Tex_bhzb(headingX), Tex_bzzb(headingY), Tex_bzh(headingSize), Command1(saveButton),
      Command2(closeButton) {}

frm_ksgssz::frm_ksgssz()
    : PositionDialog(QuickDialogSpec()), Frame1(keyFrame), Tex_hzb(captionX), Tex_zzb(captionY),
      Text1(fontSize), Frame2(valueFrame), Tex_nhzb(valueX), Tex_nzzb(valueY), Check1(printFlag),
      Command1(saveButton) {}

frm_ktdysz::frm_ktdysz()
    : LayoutEditor(OpenTableEditorSpec()), Frame1(fieldFrame), Frame2(headingFrame), Check1(headingFlag),
      Tex_bhzb(headingX), Tex_bzzb(headingY), Tex_bzh(headingSize), Com_bc(saveButton),
      Command1(closeButton) {}

frm_ktgssz::frm_ktgssz()
    : PositionDialog(OpenTableDialogSpec()), Frame1(keyFrame), Tex_hzb(captionX), Tex_zzb(captionY),
      Text1(fontSize), Frame2(valueFrame), Tex_Nhzb(valueX), Tex_Nzzb(valueY), Check1(printFlag),
      Com_bc(saveButton) {}

STATIONPOS_FORM(frm_qtdysz)
STATIONPOS_FORM(frm_gssz)
STATIONPOS_FORM(frm_jsdysz)
STATIONPOS_FORM(frm_jsgssz)
STATIONPOS_FORM(frm_ksdysz)
STATIONPOS_FORM(frm_ksgssz)
STATIONPOS_FORM(frm_ktdysz)
STATIONPOS_FORM(frm_ktgssz)
