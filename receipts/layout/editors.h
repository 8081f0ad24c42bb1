#pragma once
// The receipt layout editors: for each layout file an item-list window that
// edits the heading and shows every field as a label, and a position dialog
// that edits one field. Every pair works the same way; what differs (window
// and control names, captions, file, fields and which labels open on a
// single click) is an EditorSpec and a DialogSpec.
//
// Item-list window:
//  - each activation (opening, and again after its dialog closes) reads the
//    heading from the file: the check box from [chose] 标题, the three boxes
//    from [标题] bt_x, bt_y, fontsize; typed values not saved are replaced;
//  - its save writes [chose] 标题 ("1"/"0"), then bt_x, bt_y, fontsize of
//    [标题], trimmed; the first write that fails shows "保存失败" and stops;
//  - a field label opens the position dialog for its key on a Click or a
//    DblClick, as its FieldLabel says; the other event does nothing;
//  - "关闭" closes the window like its close box.
// Position dialog: the key is the caption of Frame1, set by the list window
// before it shows the dialog modally. Activation reads [chose] key and the
// five keys of [key]; the save writes the flag and bt_x, bt_y, fontsize,
// nr_x, nr_y in that order, trimmed, stops at the first failed write with
// "保存失败", and closes the dialog after a complete save.
//
// A flag shows ticked when it begins with a non-zero number ("1", "2", "-1")
// and, in editors whose receipts take the words (numericFlags off), when it
// is True (any case); an empty, missing or other flag shows clear. The
// quick, timed and open-table editors read flags as numbers only, so a
// "True" there shows clear.
// Nothing typed is validated: a box's text is stored as typed, trimmed. A
// box takes no more than the 9 bytes a receipt reads back; a longer value
// stored before shows whole.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/controls.h"
#include "platform/form.h"

namespace receipts {

enum class OpensOn { Click, DblClick };

// One field label of an item-list window: the label's name, its caption (the
// field's key) and the event that opens its position dialog.
struct FieldLabel {
  QString name;
  QString key;
  OpensOn on = OpensOn::DblClick;
};

struct EditorSpec {
  QString window;   // object name, e.g. "frm_qtdysz"
  QString caption;  // window caption
  QString file;     // layout file below report/
  QString dialog;   // object name of its position dialog
  QString fieldFrame, fieldFrameCaption;
  QString headingFrame;                 // caption "标题设置"
  QStringList headingLabels;            // labels of 横坐标, 纵坐标, 字号
  QString saveButton;                   // "保存"
  QString closeButton;                  // "关闭"; empty when the window has none
  bool headingAbove = false;            // heading frame above the labels, else right of them
  bool centred = false;                 // centres itself when it loads
  QSize outerSize;                      // outer size in twips it opens with, if any
  QVector<FieldLabel> fields;           // in the receipt's print order
  bool numericFlags = false;            // flags read as numbers only ("True" shows clear)
};

struct DialogSpec {
  QString window;                 // object name, e.g. "frm_gssz"
  QString file;                   // layout file below report/
  QStringList captionLabels;      // labels of 横坐标, 纵坐标, 字号 in Frame1
  QStringList valueBoxes;         // boxes of nr_x, nr_y in Frame2
  QStringList valueLabels;        // their labels
  QString saveButton;             // "保存"
  bool numericFlags = false;      // flags read as numbers only ("True" shows clear)
};

// The names of the position dialog's labels and value boxes that most
// dialogs share (Label1, Label3, Label5; Tex_Nhzb, Tex_Nzzb; Label2, Label4),
// with the dialog's own name, file and save button.
DialogSpec StandardDialogSpec(const QString& window, const QString& file, const QString& saveButton);

// How the editors show a stored flag (see the top of this file).
bool FlagShownTicked(const QString& text, bool numericOnly = false);

class LayoutEditor : public plat::Form {
  Q_OBJECT
public:
  explicit LayoutEditor(EditorSpec spec);
  const EditorSpec& spec() const { return spec_; }

  plat::Frame* fieldFrame;
  plat::Frame* headingFrame;
  plat::CheckBox* headingFlag;  // Check1
  plat::TextBox* headingX;      // Tex_bhzb
  plat::TextBox* headingY;      // Tex_bzzb
  plat::TextBox* headingSize;   // Tex_bzh
  plat::CommandButton* saveButton;
  plat::CommandButton* closeButton = nullptr;
  // The field label of that name, or nullptr.
  plat::Label* fieldLabel(const QString& name) const;

  void Form_Activate() override;
  // The save button: writes the heading.
  void Save_Click();
  // A field label's opening event: the position dialog for its key.
  void OpenField(const QString& key);
  void Close_Click();

private:
  EditorSpec spec_;
  QVector<plat::Label*> labels_;
};

class PositionDialog : public plat::Form {
  Q_OBJECT
public:
  explicit PositionDialog(DialogSpec spec);
  const DialogSpec& spec() const { return spec_; }
  // The key being edited: the caption of Frame1.
  QString Key() const { return keyFrame->Caption(); }

  plat::Frame* keyFrame;      // Frame1
  plat::TextBox* captionX;    // Tex_hzb
  plat::TextBox* captionY;    // Tex_zzb
  plat::TextBox* fontSize;    // Text1
  plat::Frame* valueFrame;    // Frame2 "内容坐标"
  plat::TextBox* valueX;      // Tex_Nhzb
  plat::TextBox* valueY;      // Tex_Nzzb
  plat::CheckBox* printFlag;  // Check1
  plat::CommandButton* saveButton;

  void Form_Activate() override;
  void Save_Click();

private:
  DialogSpec spec_;
};

// The controls every item-list window names alike, for the window classes to
// inherit beside LayoutEditor; each class names its own buttons. Frame1 and
// Frame2 are the window's two frames by name: which of them holds the
// heading differs between windows.
struct EditorControls {
  explicit EditorControls(LayoutEditor* e);
  plat::Frame* const Frame1;
  plat::Frame* const Frame2;
  plat::CheckBox* const Check1;
  plat::TextBox *const Tex_bhzb, *const Tex_bzzb, *const Tex_bzh;
};

// The controls every position dialog names alike, for the dialog classes to
// inherit beside PositionDialog; each class names its value boxes (Tex_Nhzb
// or Tex_nhzb) and its save button.
struct DialogControls {
  explicit DialogControls(PositionDialog* d);
  plat::Frame* const Frame1;
  plat::TextBox *const Tex_hzb, *const Tex_zzb, *const Text1;
  plat::Frame* const Frame2;
  plat::CheckBox* const Check1;
};

struct IniWrite {
  QString section, key, value;
};
// Makes `path` the current INI file and writes the keys one at a time, in
// order, stopping at the first write that fails with "保存失败" (OK only, no
// icon, the program's title); the keys written before it stay. Returns
// whether every write went through.
bool SaveInOrder(const QString& path, const QVector<IniWrite>& writes);

}  // namespace receipts
