#pragma once
// "会员资料": the member list with its nine query conditions, the five sums
// and the record count, the Excel and mobile-number exports, the edit of a
// member on a double click and the delete menu on a right click. Column 0
// (hidden) of each data row holds the member row's identity (hyid): the
// edit and the delete act on that row or are refused.
#include <QStringList>

#include "frame/db/database.h"
#include "members/member_records.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

class frm_hyzl : public plat::Form {
  Q_OBJECT
public:
  frm_hyzl();

  plat::Frame* Frame1;  // 查询会员条件
  plat::Label* Label1;
  plat::TextBox* Tex_kh;
  plat::Label* Label2;
  plat::TextBox* Tex_xm;
  plat::Label* Label3;
  plat::TextBox* Tex_sj;
  plat::Label* Label4;
  plat::ComboBox* Comb_hyjb;
  plat::CheckBox* Check_blrq;
  plat::DTPicker* DTPicker1;
  plat::Label* Label6;
  plat::DTPicker* DTPicker2;
  plat::CheckBox* Check_bkqf;
  plat::CheckBox* Check_xfqf;
  plat::CheckBox* Check_gshy;
  plat::CheckBox* Check_tkhy;
  plat::CommandButton* Com_cx;
  plat::CommandButton* Com_qc;
  plat::Grid* VSFlexGrid1;
  plat::Label* Label7;
  plat::TextBox* Tex_jls;
  plat::Label* Label5;       // not shown
  plat::TextBox* Tex_syzcs;  // not shown
  plat::Label* Label8;
  plat::TextBox* Tex_syze;
  plat::Label* Label9;
  plat::TextBox* Tex_bkqkze;
  plat::Label* Label10;
  plat::TextBox* Tex_xfqkze;
  plat::Label* Label11;
  plat::TextBox* Tex_yjze;
  plat::CommandButton* Com_dcexcel;
  plat::CommandButton* Com_dcsjh;
  plat::CommandButton* Command1;

  void Form_Load() override;
  void Com_cx_Click();
  void Com_qc_Click();
  void Com_dcexcel_Click();
  void Com_dcsjh_Click();
  void Command1_Click();
  void VSFlexGrid1_DblClick();
  void VSFlexGrid1_MouseDown(int button, int shift, int x, int y);

  // The 24 column titles, columns 1 to 24.
  static const QStringList& Titles();
  // The 24 tbhuiyuan columns shown, in column order.
  static const QStringList& Columns();

  // The popup item "删除此会员" of the main window: deletes the member of the
  // list's current row.
  static void DeleteCurrentMember();

private:
  // Lists the members meeting the conditions, each value of the five summed
  // columns added to its sum box.
  void listMembers(const MemberQuery& q);
};
