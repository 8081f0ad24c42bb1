#pragma once
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

// Staff list: add, delete, modify.
class frm_ygzl : public plat::Form {
  Q_OBJECT
public:
  frm_ygzl();
  plat::Grid* VSFlexGrid1;
  plat::CommandButton* Com_tj;
  plat::CommandButton* Com_sc;
  plat::CommandButton* Com_xg;
  plat::CommandButton* Command1;

  void Form_Load() override;
  void Com_tj_Click();
  void Com_sc_Click();
  void Com_xg_Click();
  void Command1_Click();

  // Cuts the grid back to its titles and reads every staff row again (a
  // failed read throws db::DbError and leaves the grid as it was).
  void FillGrid();
  void AppendStaff(const QString& code, const QString& name, const QString& phone);
};

// The fields shared by the add and modify windows.
class StaffEditForm : public plat::Form {
  Q_OBJECT
public:
  StaffEditForm(const QString& name, const QString& caption);
  plat::Label* Label1;
  plat::TextBox* Tex_ygbm;
  plat::Label* Label2;
  plat::TextBox* Tex_ygxm;
  plat::Label* Label3;
  plat::TextBox* Tex_lxdh;
  plat::CommandButton* Com_bc;
  plat::CommandButton* Com_qx;

  virtual void Com_bc_Click() = 0;
  void Com_qx_Click();
};

// Add a staff member.
class frm_tjyg : public StaffEditForm {
  Q_OBJECT
public:
  frm_tjyg();
  void Com_bc_Click() override;
};

// Modify a staff member (the code cannot be changed).
class frm_xgyg : public StaffEditForm {
  Q_OBJECT
public:
  frm_xgyg();
  void Com_bc_Click() override;
};
