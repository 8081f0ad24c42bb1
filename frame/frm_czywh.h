#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// Operator list: add, delete, change password.
class frm_czywh : public plat::Form {
  Q_OBJECT
public:
  frm_czywh();
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Com_tjczy;
  plat::CommandButton* Com_scczy;
  plat::CommandButton* Com_xgczy;
  plat::CommandButton* Com_gb;

  void Form_Load() override;
  void Com_tjczy_Click();
  void Com_scczy_Click();
  void Com_xgczy_Click();
  void Com_gb_Click();

  // Appends an operator's row (after an add).
  void AppendOperator(const QString& name);
};

// Add operator: name and password twice; the new operator holds no right.
class frm_tjczy : public plat::Form {
  Q_OBJECT
public:
  frm_tjczy();
  plat::Label* Lab_czy;
  plat::TextBox* Text1;
  plat::Label* Lab_mima;
  plat::TextBox* Text2;
  plat::Label* Lab_qrmm;
  plat::TextBox* Text3;
  plat::CommandButton* Com_queren;
  plat::CommandButton* Com_quxiao;

  void Com_queren_Click();
  void Com_quxiao_Click();
};

// Change an operator's password (the name is written by the list).
class frm_xgczy : public plat::Form {
  Q_OBJECT
public:
  frm_xgczy();
  plat::Label* Lab_czy;
  plat::TextBox* Tex_czy;
  plat::Label* Lab_mima;
  plat::TextBox* Tex_mm;
  plat::Label* Lab_qmima;
  plat::TextBox* Tex_qrmm;
  plat::Label* Lab_ymima;
  plat::TextBox* Tex_ymm;
  plat::CommandButton* Com_baocun;
  plat::CommandButton* Com_quxiao;

  void Com_baocun_Click();
  void Com_quxiao_Click();
};
