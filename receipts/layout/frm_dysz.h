#pragma once
// The print settings hub "打印报表设置": the 24 custom lines of
// report/dwxx.ini in eight groups of three, and the buttons that open the
// nine layout editors. A child window of the main window; the editors it
// opens are modal.
//  - each activation (opening, coming back to it, and after an editor it
//    opened closes) fills the boxes from [dwxx]; typed lines not saved are
//    replaced;
//  - "保存" writes the 24 lines in group order, trimmed of ASCII blanks
//    (full-width spaces stay: they indent a line), stopping at the
//    first write that fails with "保存失败"; the company keys of the file
//    are not touched;
//  - "关闭打印设置" closes the hub without saving.
#include <QVector>

#include "platform/controls.h"
#include "platform/form.h"

class frm_dysz : public plat::Form {
  Q_OBJECT
public:
  frm_dysz();

  // One group box of three custom lines.
  struct Group {
    plat::Frame* frame;
    QVector<plat::Label*> labels;
    QVector<plat::TextBox*> boxes;
    QStringList keys;
  };
  QVector<Group> groups;  // Frame1 .. Frame8
  // The box of a custom line by its dwxx key ("前台1" ...), or nullptr.
  plat::TextBox* lineBox(const QString& key) const;

  plat::CommandButton* Com_qtdysz;  // 前台打印设置
  plat::CommandButton* Com_ksdysz;  // 快速收银设置
  plat::CommandButton* Command4;    // 计时打印设置
  plat::CommandButton* Command6;    // 开台打印设置
  plat::CommandButton* Com_tjhysz;  // 添加会员设置
  plat::CommandButton* Com_czdysz;  // 充值打印设置
  plat::CommandButton* Command2;    // 退卡打印设置
  plat::CommandButton* Command1;    // 积分扣减设置
  plat::CommandButton* Command3;    // 次卡打印设置
  plat::CommandButton* Command5;    // 保存
  plat::CommandButton* Command7;    // 关闭打印设置

  void Form_Activate() override;
  void Command5_Click();
  void Command7_Click();
  // The nine editor buttons: shows the editor modally.
  void OpenEditor(const QString& window);
};
