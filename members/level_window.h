#pragma once
// What the add-level and modify-level windows have in common: the 22 inputs
// of a level with their labels, the three option groups, the numeric-box
// checks and 取消. The inputs for the card price, the uses bought, the bonus
// uses, the count-card item, unlimited uses and the daily limit are part of
// both windows but never shown; they are filled and read like the others.
#include <QFrame>

#include <vector>

#include "frame/stored_figures.h"
#include "members/levels.h"
#include "platform/controls.h"
#include "platform/form.h"

class QGridLayout;

class LevelWindow : public plat::Form {
  Q_OBJECT
public:
  plat::Label* Lab_jbbm;
  plat::TextBox* Tex_jbbm;
  plat::Label* Lab_jbmc;
  plat::TextBox* Tex_jbmc;
  plat::Label* Lab_zsfs;
  plat::OptionButton* Opt_gdzs;
  plat::OptionButton* Opt_abl;
  plat::OptionButton* Opt_sgsr;
  plat::Label* Lab_czje;
  plat::TextBox* Tex_czje;
  plat::Label* Lab_zsje;
  plat::TextBox* Tex_zsje;
  plat::Label* Lab_zsbl;
  plat::TextBox* Tex_zsbl;
  plat::Label* Lab_zkl;
  plat::TextBox* Tex_zhekou;
  plat::Label* Lab_czcs;   // not shown
  plat::TextBox* Tex_czcs;  // not shown
  plat::Label* Lab_zscs;   // not shown
  plat::TextBox* Tex_zscs;  // not shown
  plat::Label* Lab_yxts;
  plat::TextBox* Tex_yxts;
  plat::Label* Lab_dyxm;   // not shown
  plat::ComboBox* Combo1;  // not shown; free text with the goods names
  plat::Label* Lab_jljf;
  plat::TextBox* Tex_jifen;
  plat::CheckBox* Check1;
  plat::Label* Lab_zcl;
  plat::TextBox* Tex_zcl;
  plat::Label* Lab_gkje;   // not shown
  plat::TextBox* Tex_gkje;  // not shown
  plat::Label* Label1;
  plat::TextBox* Tex_tc1;
  plat::Frame* Frame1;
  QWidget* Picture1;
  plat::OptionButton* Opt_abl1;
  plat::OptionButton* Opt_gdje1;
  plat::Label* Label2;
  plat::TextBox* Tex_tc2;
  plat::Frame* Frame2;
  QWidget* Picture2;
  plat::OptionButton* Opt_abl2;
  plat::OptionButton* Opt_gdje2;
  plat::CheckBox* Check_bxcs;  // not shown
  plat::CheckBox* Check_ahyj;
  plat::Label* Label3;      // not shown
  plat::TextBox* Tex_mrxc;  // not shown
  QFrame* Shape1;
  plat::CommandButton* Com_quxiao;
  void Com_quxiao_Click();

protected:
  // gdje2First: the recharge commission group lists 固定金额 before 按比例.
  LevelWindow(const QString& name, const QString& caption, bool gdje2First);
  // Puts the notice (may be null), the decoration and the two buttons below
  // the inputs.
  void finishLayout(QWidget* notice, plat::CommandButton* ok);
  // Lists every goods name of tbspmc, trimmed, in Combo1.
  void ListGoodsItems();
  // The level as the inputs stand: code, name and count-card item trimmed,
  // numbers read from the start of each box's text, the modes from the
  // chosen options.
  LevelRecord CollectLevel() const;
  // The number boxes the operator sees, with their columns, the names a
  // message gives their figures (their captions; the two commissions by
  // their frames) and how the stored figures are read back.
  std::vector<FigureBox> Figures() const;
  // The check of the number boxes at 确定 (FiguresReadyToStore): the
  // figures are stored as typed. The discount has a limit of its own, 0 to
  // 100, which the posting names.
  bool FiguresReadyToSave() const;

private:
  QGridLayout* grid_;
};
