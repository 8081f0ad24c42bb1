#include "receipts/layout/editors.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/ini.h"
#include "frame/values.h"
#include "platform/ui.h"
#include "receipts/layout/printing.h"

namespace receipts {

namespace {

constexpr int kLayoutBuffer = 10;
constexpr int kTwipsPerPixel = 15;

QByteArray latin1(const QString& s) { return s.toLatin1(); }

plat::Label* addLabel(QWidget* parent, const QString& name, const QString& caption) {
  return plat::make<plat::Label>(parent, latin1(name).constData(), caption);
}

plat::TextBox* addBox(QWidget* parent, const QString& name) {
  return plat::make<plat::TextBox>(parent, latin1(name).constData());
}

QString checkText(const plat::CheckBox* box) { return box->Value() ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

bool FlagShownTicked(const QString& text) {
  if (text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  return Val(text) != 0;
}

void UseIniFile(const QString& path) {
  ClearIniState();
  SetIniPath(path);
  CheckIniPath();
}

bool SaveInOrder(const QString& path, const QVector<IniWrite>& writes) {
  UseIniFile(path);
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
  for (int i = 0; i < spec_.fields.size(); ++i) {
    const FieldLabel& f = spec_.fields[i];
    plat::Label* l = addLabel(fieldFrame, f.name, f.key);
    l->setCursor(Qt::PointingHandCursor);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    grid->addWidget(l, i / 2, i % 2);
    labels_.push_back(l);
    if (f.on == OpensOn::Click)
      connect(l, &plat::Label::Click, this, [this, l] { OpenField(l->Caption()); });
    else
      connect(l, &plat::Label::DblClick, this, [this, l] { OpenField(l->Caption()); });
  }

  headingFrame = plat::make<plat::Frame>(this, latin1(spec_.headingFrame).constData(), QStringLiteral("标题设置"));
  auto* form = new QFormLayout(headingFrame);
  headingFlag = plat::make<plat::CheckBox>(headingFrame, "Check1", QStringLiteral("是否打印"));
  form->addRow(headingFlag);
  const QStringList captions = {QStringLiteral("横坐标"), QStringLiteral("纵坐标"), QStringLiteral("字号")};
  const QStringList boxes = {QStringLiteral("Tex_bhzb"), QStringLiteral("Tex_bzzb"), QStringLiteral("Tex_bzh")};
  plat::TextBox* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    made[i] = addBox(headingFrame, boxes[i]);
    form->addRow(addLabel(headingFrame, spec_.headingLabels.value(i), captions[i]), made[i]);
  }
  headingX = made[0];
  headingY = made[1];
  headingSize = made[2];
  saveButton = plat::make<plat::CommandButton>(headingFrame, latin1(spec_.saveButton).constData(),
                                               QStringLiteral("保存"));
  form->addRow(saveButton);
  connect(saveButton, &plat::CommandButton::Click, this, &LayoutEditor::Save_Click);

  auto* side = new QVBoxLayout;
  side->addWidget(headingFrame);
  if (!spec_.headingAbove) side->addStretch(1);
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

void LayoutEditor::Form_Activate() {
  UseIniFile(LayoutPath(spec_.file));
  headingFlag->setValue(
      FlagShownTicked(ReadIni(QStringLiteral("chose"), QStringLiteral("标题"), kLayoutBuffer)) ? 1 : 0);
  headingX->setText(ReadIni(QStringLiteral("标题"), QStringLiteral("bt_x"), kLayoutBuffer));
  headingY->setText(ReadIni(QStringLiteral("标题"), QStringLiteral("bt_y"), kLayoutBuffer));
  headingSize->setText(ReadIni(QStringLiteral("标题"), QStringLiteral("fontsize"), kLayoutBuffer));
}

void LayoutEditor::Save_Click() {
  const QString heading = QStringLiteral("标题");
  SaveInOrder(LayoutPath(spec_.file),
              {{QStringLiteral("chose"), heading, checkText(headingFlag)},
               {heading, QStringLiteral("bt_x"), headingX->Text().trimmed()},
               {heading, QStringLiteral("bt_y"), headingY->Text().trimmed()},
               {heading, QStringLiteral("fontsize"), headingSize->Text().trimmed()}});
}

void LayoutEditor::OpenField(const QString& key) {
  auto* dialog = qobject_cast<PositionDialog*>(plat::forms::getByName(spec_.dialog));
  if (!dialog) return;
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

  keyFrame = plat::make<plat::Frame>(this, "Frame1");
  auto* captionForm = new QFormLayout(keyFrame);
  captionX = addBox(keyFrame, QStringLiteral("Tex_hzb"));
  captionY = addBox(keyFrame, QStringLiteral("Tex_zzb"));
  fontSize = addBox(keyFrame, QStringLiteral("Text1"));
  captionForm->addRow(addLabel(keyFrame, spec_.captionLabels.value(0), QStringLiteral("横坐标")), captionX);
  captionForm->addRow(addLabel(keyFrame, spec_.captionLabels.value(1), QStringLiteral("纵坐标")), captionY);
  captionForm->addRow(addLabel(keyFrame, spec_.captionLabels.value(2), QStringLiteral("字号")), fontSize);

  valueFrame = plat::make<plat::Frame>(this, "Frame2", QStringLiteral("内容坐标"));
  auto* valueForm = new QFormLayout(valueFrame);
  valueX = addBox(valueFrame, spec_.valueBoxes.value(0));
  valueY = addBox(valueFrame, spec_.valueBoxes.value(1));
  valueForm->addRow(addLabel(valueFrame, spec_.valueLabels.value(0), QStringLiteral("横坐标")), valueX);
  valueForm->addRow(addLabel(valueFrame, spec_.valueLabels.value(1), QStringLiteral("纵坐标")), valueY);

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
  const QString key = Key();
  UseIniFile(LayoutPath(spec_.file));
  printFlag->setValue(FlagShownTicked(ReadIni(QStringLiteral("chose"), key, kLayoutBuffer)) ? 1 : 0);
  captionX->setText(ReadIni(key, QStringLiteral("bt_x"), kLayoutBuffer));
  captionY->setText(ReadIni(key, QStringLiteral("bt_y"), kLayoutBuffer));
  fontSize->setText(ReadIni(key, QStringLiteral("fontsize"), kLayoutBuffer));
  valueX->setText(ReadIni(key, QStringLiteral("nr_x"), kLayoutBuffer));
  valueY->setText(ReadIni(key, QStringLiteral("nr_y"), kLayoutBuffer));
}

void PositionDialog::Save_Click() {
  const QString key = Key();
  const bool saved = SaveInOrder(LayoutPath(spec_.file),
                                 {{QStringLiteral("chose"), key, checkText(printFlag)},
                                  {key, QStringLiteral("bt_x"), captionX->Text().trimmed()},
                                  {key, QStringLiteral("bt_y"), captionY->Text().trimmed()},
                                  {key, QStringLiteral("fontsize"), fontSize->Text().trimmed()},
                                  {key, QStringLiteral("nr_x"), valueX->Text().trimmed()},
                                  {key, QStringLiteral("nr_y"), valueY->Text().trimmed()}});
  if (saved) Unload();
}

}  // namespace receipts
