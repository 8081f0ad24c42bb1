#pragma once
// The controls and rules the add-goods and modify-goods windows share: the
// goods boxes, the two check boxes, the points-basis options, the hidden
// commission controls and the numeric-box checks of the eight number boxes.
#include <QVariant>
#include <vector>

#include "frame/stored_figures.h"
#include "goods/goods.h"
#include "platform/controls.h"
#include "platform/form.h"

class QGridLayout;

class GoodsEditForm : public plat::Form {
  Q_OBJECT
public:
  plat::TextBox* Tex_spbm;
  plat::TextBox* Tex_spmc;
  plat::ComboBox* Combo1;  // editable: a category may be typed
  plat::TextBox* Tex_cksj;
  plat::TextBox* Tex_cbj;
  plat::TextBox* Tex_kcl;
  plat::TextBox* Tex_jfl;
  plat::TextBox* Tex_zcl;
  plat::TextBox* Tex_hyj;
  plat::CheckBox* Check_kc;
  plat::CheckBox* Check_byxdz;
  plat::PictureBox* Picture1;  // holds the points-basis group
  plat::OptionButton* Option1;  // 按升数
  plat::OptionButton* Option2;  // 按金额
  // Commission controls: never shown, they carry their values through.
  plat::OptionButton* Opt_gdje;
  plat::OptionButton* Opt_abl;
  plat::OptionButton* Opt_sgsr;
  plat::TextBox* Tex_ticheng;
  plat::TextBox* Tex_zticheng;
  plat::CheckBox* Check_kcb;
  plat::CommandButton* Com_baocun;
  plat::CommandButton* Com_quxiao;

  // The commission mode the controls give: "固定金额" or "手工输入" when
  // chosen, "按比例" otherwise.
  QString Tcms() const;
  // The points basis: "按升数" when Option1 is chosen, "按金额" otherwise.
  QString Jffs() const;
  // The columns after the code and the name as the controls give them:
  // texts trimmed; an empty or non-numeric box gives 0.
  GoodsRecord CollectGoods() const;
  // The number boxes the operator sees, with their tbspmc columns, the
  // names a message gives their figures and how the stored figures are read
  // back.
  std::vector<FigureBox> Figures() const;

protected:
  // hyjCaption: the member-price label; kcbCaption: the hidden margin box.
  GoodsEditForm(const QString& name, const QString& hyjCaption, const QString& kcbCaption);
  // Fills the category list from the categories table (select given).
  void LoadCategories(const QString& sql);
  // The grid of labelled boxes, for a derived window to add its own rows.
  QGridLayout* fieldsLayout() const { return fields_; }

private:
  QGridLayout* fields_;
};
