/*
 * Builds the print settings hub from two tables. kGroups makes eight frames of three labelled
 * boxes, each bound to a [dwxx] key. kEditorButtons makes the buttons that open the layout editors
 * by object name and stores each button in its frm_dysz member. Each Group keeps its boxes and
 * keys at matching indexes, and Form_Activate, Command5_Click and lineBox all walk them in the
 * same order.
 */
#include "receipts/layout/frm_dysz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/ini.h"
#include "platform/values.h"
#include "receipts/layout/editors.h"
#include "receipts/layout/printing.h"

namespace {

struct GroupDef {
  const char* frame;
  const char* caption;
  const char* prefix;  // control names: Lab_<prefix>N, Tex_<prefix>N
  const char* key;     // dwxx keys: <key>1 .. <key>3
};

// In the order the lines are loaded and saved.
const GroupDef kGroups[] = {
    {"Frame1", "前台自定义", "qt", "前台"}, {"Frame2", "快速自定义", "ks", "快速"},
    {"Frame3", "次卡自定义", "ck", "次卡"}, {"Frame4", "充值自定义", "cz", "充值"},
    {"Frame5", "积分自定义", "jf", "积分"}, {"Frame6", "添加自定义", "tj", "添加"},
    {"Frame7", "退卡自定义", "tk", "退卡"}, {"Frame8", "计时自定义", "js", "计时"},
};

struct EditorButton {
  // A pointer to the frm_dysz member the button is stored in; the constructor assigns it through
  // this->*member.
  plat::CommandButton* frm_dysz::*member;
  const char* name;
  const char* caption;
  const char* editor;
};

// Table order sets each button's grid place: button b goes to row b / 5, column b % 5. The ninth
// button lands at row 1, column 3, leaving column 4 of rows 1 and 2 for 保存 and 关闭打印设置.
const EditorButton kEditorButtons[] = {
    {&frm_dysz::Com_qtdysz, "Com_qtdysz", "前台打印设置", "frm_qtdysz"},
    {&frm_dysz::Com_ksdysz, "Com_ksdysz", "快速收银设置", "frm_ksdysz"},
    {&frm_dysz::Command4, "Command4", "计时打印设置", "frm_jsdysz"},
    {&frm_dysz::Command6, "Command6", "开台打印设置", "frm_ktdysz"},
    {&frm_dysz::Com_tjhysz, "Com_tjhysz", "添加会员设置", "frm_tjhysz"},
    {&frm_dysz::Com_czdysz, "Com_czdysz", "充值打印设置", "frm_czdysz"},
    {&frm_dysz::Command2, "Command2", "退卡打印设置", "frm_tkdysz"},
    {&frm_dysz::Command1, "Command1", "积分扣减设置", "frm_jfkjdy"},
    {&frm_dysz::Command3, "Command3", "次卡打印设置", "frm_ckzydy"},
};

}  // namespace

frm_dysz::frm_dysz() : plat::Form(QStringLiteral("frm_dysz")) {
  setCaption(QStringLiteral("打印报表设置"));

  auto* lines = new QGridLayout;
  int g = 0;
  for (const GroupDef& def : kGroups) {
    Group group;
    group.frame = plat::make<plat::Frame>(this, def.frame, QString::fromUtf8(def.caption));
    auto* grid = new QGridLayout(group.frame);
    for (int n = 1; n <= 3; ++n) {
      // Keys run 1 to 3 after the group's key: the 前台 group gives 前台1, 前台2 and 前台3, which also
      // serve as the labels' captions.
      const QString key = QString::fromUtf8(def.key) + QString::number(n);
      const QByteArray label = QByteArray("Lab_") + def.prefix + QByteArray::number(n);
      const QByteArray box = QByteArray("Tex_") + def.prefix + QByteArray::number(n);
      auto* l = plat::make<plat::Label>(group.frame, label.constData(), key);
      auto* t = plat::make<plat::TextBox>(group.frame, box.constData());
      t->setMinimumWidth(220);
      LimitToIniRead(t, receipts::kCompanyBuffer);  // what the receipt reads back
      grid->addWidget(l, n - 1, 0);
      grid->addWidget(t, n - 1, 1);
      group.labels << l;
      group.boxes << t;
      group.keys << key;
    }
    // Three groups per row: group 7 (counting from zero, 计时) lands at row 2, column 1.
    lines->addWidget(group.frame, g / 3, g % 3);
    groups << group;
    ++g;
  }

  auto* buttons = new QGridLayout;
  int b = 0;
  for (const EditorButton& def : kEditorButtons) {
    auto* button = plat::make<plat::CommandButton>(this, def.name, QString::fromUtf8(def.caption));
    this->*def.member = button;
    const QString editor = QString::fromLatin1(def.editor);
    // The window name is captured by value, so each button opens its own editor.
    connect(button, &plat::CommandButton::Click, this, [this, editor] { OpenEditor(editor); });
    buttons->addWidget(button, b / 5, b % 5);
    ++b;
  }
  Command5 = plat::make<plat::CommandButton>(this, "Command5", QStringLiteral("保存"));
  Command7 = plat::make<plat::CommandButton>(this, "Command7", QStringLiteral("关闭打印设置"));
  connect(Command5, &plat::CommandButton::Click, this, &frm_dysz::Command5_Click);
  connect(Command7, &plat::CommandButton::Click, this, &frm_dysz::Command7_Click);
  buttons->addWidget(Command5, 1, 4);
  buttons->addWidget(Command7, 2, 4);

  auto* top = new QVBoxLayout(this);
  top->addLayout(lines);
  top->addLayout(buttons);
}

// A linear search over all 24 keys; a key not made from kGroups gives nullptr.
plat::TextBox* frm_dysz::lineBox(const QString& key) const {
  for (const Group& group : groups)
    for (int i = 0; i < group.keys.size(); ++i)
      if (group.keys[i] == key) return group.boxes[i];
  return nullptr;
}

void frm_dysz::Form_Activate() {
  // ReadIni reads the current INI file, so the company file is selected first. kWholeValue lets a
  // line longer than the box limit show whole.
  SelectIniFile(receipts::CompanyDataPath());
  for (const Group& group : groups)
    for (int i = 0; i < group.keys.size(); ++i)
      group.boxes[i]->setText(ReadIni(QStringLiteral("dwxx"), group.keys[i], kWholeValue));
}

void frm_dysz::Command5_Click() {
  QVector<receipts::IniWrite> writes;
  for (const Group& group : groups)
    for (int i = 0; i < group.keys.size(); ++i)
      writes.push_back({QStringLiteral("dwxx"), group.keys[i], TrimBlanks(group.boxes[i]->Text())});
  // Keys are written group by group in kGroups order. The result is not used, so the hub stays
  // open after a failed save.
  receipts::SaveInOrder(receipts::CompanyDataPath(), writes);
}

void frm_dysz::Command7_Click() { Unload(); }

void frm_dysz::OpenEditor(const QString& window) {
  plat::Form* editor = plat::forms::getByName(window);
  // An unknown window name does nothing.
  if (!editor) return;
  editor->ShowModal();
  // Back from the editor: the hub is the active window again.
  if (IsLoaded()) raiseActivate();
}

STATIONPOS_FORM(frm_dysz)
