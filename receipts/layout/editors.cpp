/*
 * Builds the two kinds of layout-editor windows from their specs and handles their load and save.
 * Both follow one pattern. Form_Activate selects the layout file, then showSection fills a check
 * box from [chose] and the text boxes from the section. Save_Click turns the same KeyedBox list
 * into IniWrites, which SaveInOrder writes one at a time. The item-list window edits the 标题
 * section and opens the position dialog by object name. Before it does, it sets the dialog's
 * Frame1 caption to the field key, which the dialog reads back as Key() on activation and on save.
 * EditorControls and DialogControls only copy pointers to controls that the two constructors have
 * already made.
 */
#include "receipts/layout/editors.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/ini.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "receipts/layout/printing.h"

namespace receipts {

namespace {

// Converts the spec's outer size from twips to pixels: an outer size of 6000 by 4500 twips gives a
// least size of 400 by 300 pixels.
constexpr int kTwipsPerPixel = 15;

// Object names go to plat::make as bytes. The temporary array lives until the end of the full
// expression that calls make, so its constData stays valid for that call.
QByteArray latin1(const QString& s) { return s.toLatin1(); }

plat::Label* addLabel(QWidget* parent, const QString& name, const QString& caption) {
  return plat::make<plat::Label>(parent, latin1(name).constData(), caption);
}

// A box of a position or font size: it takes no more than a receipt reads
// back.
plat::TextBox* addBox(QWidget* parent, const QString& name) {
  auto* box = plat::make<plat::TextBox>(parent, latin1(name).constData());
  LimitToIniRead(box, kLayoutBuffer);
  return box;
}

// A row of a position form: the box `boxName` after the label `labelName`
// captioned `caption`.
plat::TextBox* addRow(QFormLayout* form, QWidget* parent, const QString& labelName, const QString& caption,
                      const QString& boxName) {
  plat::TextBox* box = addBox(parent, boxName);
  form->addRow(addLabel(parent, labelName, caption), box);
  return box;
}

// The rows 横坐标, 纵坐标 and 字号 of a caption position: the boxes named
// `boxes` after the labels named `labels`.
void addCaptionRows(QFormLayout* form, QWidget* parent, const QStringList& labels, const QStringList& boxes,
                    plat::TextBox*& x, plat::TextBox*& y, plat::TextBox*& size) {
  // Past the end of the list, QStringList::value gives an empty string, so a spec with fewer than
  // three names makes controls with empty object names rather than failing.
  x = addRow(form, parent, labels.value(0), QStringLiteral("横坐标"), boxes.value(0));
  y = addRow(form, parent, labels.value(1), QStringLiteral("纵坐标"), boxes.value(1));
  size = addRow(form, parent, labels.value(2), QStringLiteral("字号"), boxes.value(2));
}

// A box and the key of the section it shows.
struct KeyedBox {
  QString key;
  plat::TextBox* box;
};

// Both windows edit a section the same way: the check box shows [chose]
// section, each box its key of [section].
void showSection(const QString& section, plat::CheckBox* flag, const QVector<KeyedBox>& boxes, bool numericFlag) {
  // The layout file must already be the current INI file; both callers select it just before this
  // call.
  flag->setValue(FlagShownTicked(ReadIni(QStringLiteral("chose"), section, kLayoutBuffer), numericFlag) ? 1 : 0);
  for (const KeyedBox& b : boxes) b.box->setText(ReadIni(section, b.key, kWholeValue));
}

// The save of a section: [chose] section ("1"/"0"), then each box, trimmed.
QVector<IniWrite> sectionWrites(const QString& section, const plat::CheckBox* flag,
                                const QVector<KeyedBox>& boxes) {
  // The flag write goes first, so if it fails SaveInOrder stops before any box is written. The
  // boxes follow in the order of the KeyedBox list.
  QVector<IniWrite> writes = {
      {QStringLiteral("chose"), section, flag->Value() ? QStringLiteral("1") : QStringLiteral("0")}};
  for (const KeyedBox& b : boxes) writes.push_back({section, b.key, b.box->Text().trimmed()});
  return writes;
}

// Used both as the key under [chose] and as the name of the section that holds the heading's
// positions.
const QString kHeading = QStringLiteral("标题");

// The order here is the order of the heading save: bt_x, bt_y, then fontsize.
QVector<KeyedBox> headingBoxes(const LayoutEditor* e) {
  return {{QStringLiteral("bt_x"), e->headingX},
          {QStringLiteral("bt_y"), e->headingY},
          {QStringLiteral("fontsize"), e->headingSize}};
}

// Five keys, saved in this order after the flag. The caption boxes and the value boxes share one
// section, named by the dialog's key.
QVector<KeyedBox> positionBoxes(const PositionDialog* d) {
  return {{QStringLiteral("bt_x"), d->captionX},   {QStringLiteral("bt_y"), d->captionY},
          {QStringLiteral("fontsize"), d->fontSize}, {QStringLiteral("nr_x"), d->valueX},
          {QStringLiteral("nr_y"), d->valueY}};
}

}  // namespace

DialogSpec StandardDialogSpec(const QString& window, const QString& file, const QString& saveButton) {
  // Fields in declaration order: window, file, caption labels, value boxes, value labels, save
  // button. numericFlags keeps its default of false, so standard dialogs show True as ticked.
  return {window,
          file,
          {QStringLiteral("Label1"), QStringLiteral("Label3"), QStringLiteral("Label5")},
          {QStringLiteral("Tex_Nhzb"), QStringLiteral("Tex_Nzzb")},
          {QStringLiteral("Label2"), QStringLiteral("Label4")},
          saveButton};
}

bool FlagShownTicked(const QString& text, bool numericOnly) {
  // Example: " TRUE " trims to a case-insensitive match and shows ticked unless numericOnly is
  // set. With numericOnly it falls through to Val, which gives 0, so it shows clear.
  if (!numericOnly && text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  return Val(text) != 0;
}

bool SaveInOrder(const QString& path, const QVector<IniWrite>& writes) {
  // WriteIni writes to the current INI file, so selecting path first decides where every write
  // below goes.
  SelectIniFile(path);
  for (const IniWrite& w : writes) {
    if (!WriteIni(w.section, w.key, w.value)) {
      plat::MsgBox(QStringLiteral("保存失败"), plat::MsgButtons::Ok, plat::MsgIcon::None);
      return false;
    }
  }
  return true;
}

// --- item-list window ----------------------------------------------------

LayoutEditor::LayoutEditor(EditorSpec spec)
    : plat::Form(spec.window, Placement::TopLevel), spec_(std::move(spec)) {
  setCaption(spec_.caption);
  setCenterOnLoad(spec_.centred);

  fieldFrame = plat::make<plat::Frame>(this, latin1(spec_.fieldFrame).constData(), spec_.fieldFrameCaption);
  auto* grid = new QGridLayout(fieldFrame);
  // Labels go two per row in spec order: field 4 (counting from zero) lands in row 2, column 0,
  // and field 5 sits beside it.
  for (int i = 0; i < spec_.fields.size(); ++i) {
    const FieldLabel& f = spec_.fields[i];
    plat::Label* l = addLabel(fieldFrame, f.name, f.key);
    l->setCursor(Qt::PointingHandCursor);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    grid->addWidget(l, i / 2, i % 2);
    labels_.push_back(l);
    // Each label is wired to only one of its two events. The lambda reads the label's caption when
    // the event fires, so the key passed is whatever the caption holds at that moment.
    if (f.on == OpensOn::Click)
      connect(l, &plat::Label::Click, this, [this, l] { OpenField(l->Caption()); });
    else
      connect(l, &plat::Label::DblClick, this, [this, l] { OpenField(l->Caption()); });
  }

  headingFrame = plat::make<plat::Frame>(this, latin1(spec_.headingFrame).constData(), QStringLiteral("标题设置"));
  auto* form = new QFormLayout(headingFrame);
  headingFlag = plat::make<plat::CheckBox>(headingFrame, "Check1", QStringLiteral("是否打印"));
  form->addRow(headingFlag);
  addCaptionRows(form, headingFrame, spec_.headingLabels,
                 {QStringLiteral("Tex_bhzb"), QStringLiteral("Tex_bzzb"), QStringLiteral("Tex_bzh")}, headingX,
                 headingY, headingSize);
  saveButton = plat::make<plat::CommandButton>(headingFrame, latin1(spec_.saveButton).constData(),
                                               QStringLiteral("保存"));
  form->addRow(saveButton);
  connect(saveButton, &plat::CommandButton::Click, this, &LayoutEditor::Save_Click);

  auto* side = new QVBoxLayout;
  side->addWidget(headingFrame);
  // The stretch is added only when the side column stands right of the labels; it keeps the
  // heading frame and the close button at its top.
  if (!spec_.headingAbove) side->addStretch(1);
  // An empty closeButton name means the window has no close button, and the member stays nullptr.
  if (!spec_.closeButton.isEmpty()) {
    closeButton = plat::make<plat::CommandButton>(this, latin1(spec_.closeButton).constData(),
                                                  QStringLiteral("关闭"));
    connect(closeButton, &plat::CommandButton::Click, this, &LayoutEditor::Close_Click);
    side->addWidget(closeButton);
  }
  if (spec_.headingAbove) {
    auto* top = new QVBoxLayout(this);
    top->addLayout(side);
    top->addWidget(fieldFrame, 1);
  } else {
    auto* top = new QHBoxLayout(this);
    top->addWidget(fieldFrame, 1);
    top->addLayout(side);
  }

  // The window is sized to its contents when it opens; a given outer size
  // is the least it opens with.
  if (spec_.outerSize.isValid())
    setMinimumSize(spec_.outerSize.width() / kTwipsPerPixel, spec_.outerSize.height() / kTwipsPerPixel);
}

plat::Label* LayoutEditor::fieldLabel(const QString& name) const {
  for (plat::Label* l : labels_)
    if (l->objectName() == name) return l;
  return nullptr;
}

// The file must be selected before showSection, because ReadIni reads from the current INI file.
void LayoutEditor::Form_Activate() {
  SelectIniFile(LayoutPath(spec_.file));
  showSection(kHeading, headingFlag, headingBoxes(this), spec_.numericFlags);
}

void LayoutEditor::Save_Click() {
  // The result of SaveInOrder is not used: the window stays open whether or not every write went
  // through.
  SaveInOrder(LayoutPath(spec_.file), sectionWrites(kHeading, headingFlag, headingBoxes(this)));
}

void LayoutEditor::OpenField(const QString& key) {
  // qobject_cast gives null both when no form is found and when the form is not a PositionDialog;
  // in either case the event is ignored.
  auto* dialog = qobject_cast<PositionDialog*>(plat::forms::getByName(spec_.dialog));
  if (!dialog) return;
  // The caption must be set before ShowModal, because the dialog's activation picks its section
  // through Key(), which returns this caption.
  dialog->keyFrame->setCaption(key);
  dialog->ShowModal();
  // Back from the dialog: this window is the active one again.
  if (IsLoaded()) raiseActivate();
}

void LayoutEditor::Close_Click() { Unload(); }

// --- position dialog -------------------------------------------------------

PositionDialog::PositionDialog(DialogSpec spec)
    : plat::Form(spec.window, Placement::TopLevel), spec_(std::move(spec)) {
  setCaption(QStringLiteral("格式设置"));
  setCenterOnLoad(false);

  // Frame1 gets no caption here; it holds a key only once a list window sets it in OpenField.
  keyFrame = plat::make<plat::Frame>(this, "Frame1");
  auto* captionForm = new QFormLayout(keyFrame);
  addCaptionRows(captionForm, keyFrame, spec_.captionLabels,
                 {QStringLiteral("Tex_hzb"), QStringLiteral("Tex_zzb"), QStringLiteral("Text1")}, captionX,
                 captionY, fontSize);

  valueFrame = plat::make<plat::Frame>(this, "Frame2", QStringLiteral("内容坐标"));
  auto* valueForm = new QFormLayout(valueFrame);
  valueX = addRow(valueForm, valueFrame, spec_.valueLabels.value(0), QStringLiteral("横坐标"),
                  spec_.valueBoxes.value(0));
  valueY = addRow(valueForm, valueFrame, spec_.valueLabels.value(1), QStringLiteral("纵坐标"),
                  spec_.valueBoxes.value(1));

  printFlag = plat::make<plat::CheckBox>(this, "Check1", QStringLiteral("是否打印"));
  saveButton = plat::make<plat::CommandButton>(this, latin1(spec_.saveButton).constData(), QStringLiteral("保存"));
  connect(saveButton, &plat::CommandButton::Click, this, &PositionDialog::Save_Click);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(printFlag);
  bottom->addStretch(1);
  bottom->addWidget(saveButton);
  auto* top = new QVBoxLayout(this);
  top->addWidget(keyFrame);
  top->addWidget(valueFrame);
  top->addLayout(bottom);
}

void PositionDialog::Form_Activate() {
  SelectIniFile(LayoutPath(spec_.file));
  showSection(Key(), printFlag, positionBoxes(this), spec_.numericFlags);
}

void PositionDialog::Save_Click() {
  // The dialog unloads only after every write succeeded; after a failure it stays open with the
  // values as typed.
  if (SaveInOrder(LayoutPath(spec_.file), sectionWrites(Key(), printFlag, positionBoxes(this)))) Unload();
}

// --- the names the window classes give the shared controls -----------------

namespace {
// The editor's frame of that name: one of Frame1 and Frame2 holds the
// heading, the other the field labels.
plat::Frame* frameNamed(const LayoutEditor* e, const QString& name) {
  // Example: with headingFrame "Frame1", Frame1 gives the heading frame and Frame2 the field
  // frame; with headingFrame "Frame2" it is the other way round.
  return e->spec().headingFrame == name ? e->headingFrame : e->fieldFrame;
}
}  // namespace

// The pointers are copied here, so the LayoutEditor part of the same object must already be built.
// Bases are constructed in declaration order, so a class deriving from both lists LayoutEditor
// first.
EditorControls::EditorControls(LayoutEditor* e)
    : Frame1(frameNamed(e, QStringLiteral("Frame1"))), Frame2(frameNamed(e, QStringLiteral("Frame2"))),
      Check1(e->headingFlag), Tex_bhzb(e->headingX), Tex_bzzb(e->headingY), Tex_bzh(e->headingSize) {}

// Same rule as for EditorControls: d's controls must exist when this runs, so PositionDialog comes
// before DialogControls among the bases.
DialogControls::DialogControls(PositionDialog* d)
    : Frame1(d->keyFrame), Tex_hzb(d->captionX), Tex_zzb(d->captionY), Text1(d->fontSize),
      Frame2(d->valueFrame), Check1(d->printFlag) {}

}  // namespace receipts
