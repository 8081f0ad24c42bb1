/*
 * Builds the specs of the four sale-receipt layout editors and their position dialogs, and the
 * eight window classes that run on them. Each list window gets an EditorSpec naming its window,
 * caption, layout file below report/, position dialog, frames, heading labels, buttons and field
 * list. Each dialog gets a DialogSpec. Every constructor passes its spec to the LayoutEditor or
 * PositionDialog base and then binds its own named pointers to the controls that base exposes. The
 * base subobjects are built before these members, so saveButton, closeButton, valueX and valueY
 * already exist when the pointers are set.
 */
#include "receipts/layout/sale_editors.h"

#include "receipts/sale/saletables.h"

namespace receipts {

// Designated initializers must follow the declaration order of EditorSpec, or the code does not
// compile. The front-desk spec omits numericFlags, so it keeps the member's default, while the
// other three set it to true.
EditorSpec FrontDeskEditorSpec() {
  return {.window = "frm_qtdysz", .caption = "前台打印设置", .file = "SoftwareSet.ini", .dialog = "frm_gssz",
          .fieldFrame = "Frame1", .fieldFrameCaption = "表体设置", .headingFrame = "Frame2",
          .headingLabels = {"Lab_bhzb", "Lab_bzzb", "Lab_bzh"}, .saveButton = "Com_bc", .closeButton = "Command1",
          .fields = FrontDeskFields()};
}

EditorSpec TimedEditorSpec() {
  return {.window = "frm_jsdysz", .caption = "计时打印设置", .file = "jsdy.ini", .dialog = "frm_jsgssz",
          .fieldFrame = "Frame2", .fieldFrameCaption = "表体设计", .headingFrame = "Frame1",
          .headingLabels = {"Label1", "Label2", "Label3"}, .saveButton = "Command1", .closeButton = "Command2",
          .fields = TimedFields(), .numericFlags = true};
}

EditorSpec QuickEditorSpec() {
  return {.window = "frm_ksdysz", .caption = "快速打印设置", .file = "kssy.ini", .dialog = "frm_ksgssz",
          .fieldFrame = "Frame2", .fieldFrameCaption = "表体设置", .headingFrame = "Frame1",
          .headingLabels = {"Label1", "Label2", "Label3"}, .saveButton = "Command1", .closeButton = "Command2",
          .fields = QuickFields(), .numericFlags = true};
}

EditorSpec OpenTableEditorSpec() {
  return {.window = "frm_ktdysz", .caption = "开台打印设置", .file = "ktdy.ini", .dialog = "frm_ktgssz",
          .fieldFrame = "Frame1", .fieldFrameCaption = "表体设置", .headingFrame = "Frame2",
          .headingLabels = {"Lab_bhzb", "Lab_bzzb", "Lab_bzh"}, .saveButton = "Com_bc", .closeButton = "Command1",
          .fields = OpenTableFields(), .numericFlags = true};
}

DialogSpec FrontDeskDialogSpec() { return StandardDialogSpec("frm_gssz", "SoftwareSet.ini", "Com_bc"); }

DialogSpec TimedDialogSpec() {
  // These braces fill DialogSpec positionally, so each value lands in the field at that place in
  // the declaration order. Reordering the fields of DialogSpec silently moves these names to other
  // fields.
  return {"frm_jsgssz", "jsdy.ini", {"Label1", "Label2", "Label3"}, {"Tex_nhzb", "Tex_nzzb"},
          {"Label6", "Label5"}, "Command1", true};
}

DialogSpec QuickDialogSpec() {
  // The label names "Lab_hzb", "Labe" and "Label1" differ from the timed dialog's and must match
  // the control names of frm_ksgssz as they stand.
  return {"frm_ksgssz", "kssy.ini", {"Lab_hzb", "Labe", "Label1"}, {"Tex_nhzb", "Tex_nzzb"},
          {"Label4", "Label3"}, "Command1", true};
}

DialogSpec OpenTableDialogSpec() {
  // Starts from the shared standard spec and only switches numericFlags on, so the open-table
  // dialog matches the front-desk dialog in everything else.
  DialogSpec s = StandardDialogSpec("frm_ktgssz", "ktdy.ini", "Com_bc");
  s.numericFlags = true;
  return s;
}

}  // namespace receipts

using namespace receipts;

// Com_bc and Command1 are the spec's save and close buttons under this window's own control names.
// The timed and quick windows bind Command1 as save instead.
frm_qtdysz::frm_qtdysz()
    : LayoutEditor(FrontDeskEditorSpec()), EditorControls(this), Com_bc(saveButton), Command1(closeButton) {}

// The text boxes are named Tex_Nhzb and Tex_Nzzb here and in frm_ktgssz, but Tex_nhzb and Tex_nzzb
// in the timed and quick dialogs.
frm_gssz::frm_gssz()
    : PositionDialog(FrontDeskDialogSpec()), DialogControls(this), Tex_Nhzb(valueX), Tex_Nzzb(valueY),
      Com_bc(saveButton) {}

frm_jsdysz::frm_jsdysz()
    : LayoutEditor(TimedEditorSpec()), EditorControls(this), Command1(saveButton), Command2(closeButton) {}

frm_jsgssz::frm_jsgssz()
    : PositionDialog(TimedDialogSpec()), DialogControls(this), Tex_nhzb(valueX), Tex_nzzb(valueY),
      Command1(saveButton) {}

frm_ksdysz::frm_ksdysz()
    : LayoutEditor(QuickEditorSpec()), EditorControls(this), Command1(saveButton), Command2(closeButton) {}

frm_ksgssz::frm_ksgssz()
    : PositionDialog(QuickDialogSpec()), DialogControls(this), Tex_nhzb(valueX), Tex_nzzb(valueY),
      Command1(saveButton) {}

frm_ktdysz::frm_ktdysz()
    : LayoutEditor(OpenTableEditorSpec()), EditorControls(this), Com_bc(saveButton), Command1(closeButton) {}

frm_ktgssz::frm_ktgssz()
    : PositionDialog(OpenTableDialogSpec()), DialogControls(this), Tex_Nhzb(valueX), Tex_Nzzb(valueY),
      Com_bc(saveButton) {}

STATIONPOS_FORM(frm_qtdysz)
STATIONPOS_FORM(frm_gssz)
STATIONPOS_FORM(frm_jsdysz)
STATIONPOS_FORM(frm_jsgssz)
STATIONPOS_FORM(frm_ksdysz)
STATIONPOS_FORM(frm_ksgssz)
STATIONPOS_FORM(frm_ktdysz)
STATIONPOS_FORM(frm_ktgssz)
