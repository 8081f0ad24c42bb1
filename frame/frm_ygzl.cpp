/*
 * Maintains the employee table tbyuangong. frm_ygzl lists code, name and phone and deletes by
 * code, while frm_tjyg and frm_xgyg add and edit one employee; both are built on StaffEditForm's
 * three boxes and two buttons. The code ygbm is the key throughout: the add checks that it is new,
 * and the edit keeps it disabled and updates by it. After a save the list is brought up to date,
 * either by appending the new row or by reading the whole table again.
 */
#include "frame/frm_ygzl.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

// ------------------------------------------------------------------- frm_ygzl

frm_ygzl::frm_ygzl() : plat::Form(QStringLiteral("frm_ygzl")) {
  setCaption(QStringLiteral("员工资料"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("添加"));
  Com_sc = plat::make<plat::CommandButton>(this, "Com_sc", QStringLiteral("删除"));
  Com_xg = plat::make<plat::CommandButton>(this, "Com_xg", QStringLiteral("修改"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(VSFlexGrid1, 1);
  l->addLayout(ButtonRow({Com_tj, Com_sc, Com_xg, Command1}));
  VSFlexGrid1->setMinimumSize(400, 300);
  connect(Com_tj, &plat::CommandButton::Click, this, &frm_ygzl::Com_tj_Click);
  connect(Com_sc, &plat::CommandButton::Click, this, &frm_ygzl::Com_sc_Click);
  connect(Com_xg, &plat::CommandButton::Click, this, &frm_ygzl::Com_xg_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_ygzl::Command1_Click);
}

void frm_ygzl::Form_Load() {
  auto* g = VSFlexGrid1;
  plat::listframe::SetupGrid(g, {QStringLiteral("员工编码"), QStringLiteral("员工姓名"), QStringLiteral("联系电话")});
  g->setColWidth(1, 1500);
  g->setColWidth(2, 1500);
  g->setColWidth(3, 2500);
  // The code and phone columns are typed as text, so the digits in them are not handled as
  // numbers.
  g->setColDataType(1, plat::Grid::ColumnType::Text);
  g->setColDataType(3, plat::Grid::ColumnType::Text);
  // RunDb shows a failed open or read; the grid is then left as SetupGrid made it.
  RunDb([this] {
    OpenDatabase();
    FillGrid();
  });
}

void frm_ygzl::FillGrid() {
  // Read first: a failed read leaves the list as it was.
  const db::Rows rows = DbConnection().query(QStringLiteral("select ygbm, ygxm, lxdh from tbyuangong order by rowid"));
  // Cut back to the fixed header rows only after the query succeeded, then refilled in rowid
  // order.
  VSFlexGrid1->setRows(VSFlexGrid1->FixedRows());
  for (const db::Row& r : rows)
    AppendStaff(r.text(QStringLiteral("ygbm")), r.text(QStringLiteral("ygxm")), r.text(QStringLiteral("lxdh")));
}

void frm_ygzl::AppendStaff(const QString& code, const QString& name, const QString& phone) {
  auto* g = VSFlexGrid1;
  g->AddItem();
  const int row = g->Rows() - 1;
  g->setTextMatrix(row, 1, code);
  g->setTextMatrix(row, 2, name);
  g->setTextMatrix(row, 3, phone);  // Null reads as ""
}

// The add window appends its own saved employee to this list, so nothing is reloaded here.
void frm_ygzl::Com_tj_Click() { plat::Get<frm_tjyg>()->ShowModal(); }

void frm_ygzl::Com_sc_Click() {
  // A negative result means there is no row to act on; the call is given the prompt for that case.
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要删除的员工"));
  if (row < 0) return;
  const QString code = VSFlexGrid1->TextMatrix(row, 1);
  DeleteListedRecord(VSFlexGrid1, row, QStringLiteral("tbyuangong"), QStringLiteral("ygbm"), code);
}

void frm_ygzl::Com_xg_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要修改的员工"));
  if (row < 0) return;
  auto* w = plat::Get<frm_xgyg>();
  // The edit window is filled from the grid, not re-read, so it shows the list's values.
  w->Tex_ygbm->setText(VSFlexGrid1->TextMatrix(row, 1));
  w->Tex_ygxm->setText(VSFlexGrid1->TextMatrix(row, 2));
  w->Tex_lxdh->setText(VSFlexGrid1->TextMatrix(row, 3));
  w->ShowModal();
}

void frm_ygzl::Command1_Click() { Unload(); }

// -------------------------------------------------------------- StaffEditForm

StaffEditForm::StaffEditForm(const QString& name, const QString& caption) : plat::Form(name) {
  setCaption(caption);
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("员工编码"));
  Tex_ygbm = plat::make<plat::TextBox>(this, "Tex_ygbm");
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("员工姓名"));
  Tex_ygxm = plat::make<plat::TextBox>(this, "Tex_ygxm");
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("联系电话"));
  Tex_lxdh = plat::make<plat::TextBox>(this, "Tex_lxdh");
  Com_bc = plat::make<plat::CommandButton>(this, "Com_bc", QStringLiteral("保存"));
  Com_qx = plat::make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(Tex_ygbm, 0, 1, 1, 2);
  g->addWidget(Label2, 1, 0);
  g->addWidget(Tex_ygxm, 1, 1, 1, 2);
  g->addWidget(Label3, 2, 0);
  g->addWidget(Tex_lxdh, 2, 1, 1, 2);
  g->addWidget(Com_bc, 3, 1);
  g->addWidget(Com_qx, 3, 2);
  connect(Com_bc, &plat::CommandButton::Click, this, [this] { Com_bc_Click(); });
  connect(Com_qx, &plat::CommandButton::Click, this, &StaffEditForm::Com_qx_Click);
}

void StaffEditForm::Com_qx_Click() { Unload(); }

// ------------------------------------------------------------------- frm_tjyg

frm_tjyg::frm_tjyg() : StaffEditForm(QStringLiteral("frm_tjyg"), QStringLiteral("添加员工")) {}

void frm_tjyg::Com_bc_Click() {
  // Trimmed before the checks and before storage, so a code of only spaces counts as empty.
  const QString code = Tex_ygbm->Text().trimmed();
  const QString name = Tex_ygxm->Text().trimmed();
  const QString phone = Tex_lxdh->Text().trimmed();
  if (code.isEmpty()) {
    plat::Warn(QStringLiteral("员工编码不能为空"));
    return;
  }
  if (name.isEmpty()) {
    plat::Warn(QStringLiteral("员工姓名不能为空"));
    return;
  }
  bool exists = false;
  bool added = false;
  // A failed statement is shown; the window stays open with its input.
  RunDb([&] {
    OpenDatabase();
    auto& c = DbConnection();
    // A code already in tbyuangong stops here with exists set, and the warning below reports it.
    exists = c.queryOne(QStringLiteral("select ygbm from tbyuangong where ygbm = ?"), {code}).size() > 0;
    if (exists) return;
    c.execute(QStringLiteral("insert into tbyuangong (ygbm, ygxm, lxdh) values (?, ?, ?)"), {code, name, phone});
    added = true;
  });
  if (exists) {
    plat::Warn(QStringLiteral("此员工已经存在"));
    return;
  }
  // added stays false when RunDb caught a failure, which it has already shown; the window stays
  // open.
  if (!added) return;
  plat::Inform(QStringLiteral("添加成功"));
  // The list gets the new row only when a 员工资料 window exists; otherwise the window reads the row
  // at its next load.
  if (auto* list = plat::Find<frm_ygzl>()) list->AppendStaff(code, name, phone);
  Unload();
}

// ------------------------------------------------------------------- frm_xgyg

frm_xgyg::frm_xgyg() : StaffEditForm(QStringLiteral("frm_xgyg"), QStringLiteral("修改员工")) {
  // The code is the update's key, so it is shown but cannot be changed.
  Tex_ygbm->setEnabled(false);
}

void frm_xgyg::Com_bc_Click() {
  const QString code = Tex_ygbm->Text().trimmed();
  const QString name = Tex_ygxm->Text().trimmed();
  const QString phone = Tex_lxdh->Text().trimmed();
  if (name.isEmpty()) {
    plat::Warn(QStringLiteral("员工姓名不能为空"));
    return;
  }
  bool saved = false;
  // A failed statement is shown; the window stays open with its input.
  RunDb([&] {
    OpenDatabase();
    auto& c = DbConnection();
    const db::Rows found = c.query(QStringLiteral("select ygbm from tbyuangong where ygbm = ?"), {code});
    // Only an exact single match is updated: a code deleted meanwhile leaves saved false, and the
    // window stays open without a message.
    if (found.size() != 1) return;
    c.execute(QStringLiteral("update tbyuangong set ygxm = ?, lxdh = ? where ygbm = ?"), {name, phone, code});
    saved = true;
  });
  if (!saved) return;
  plat::Inform(QStringLiteral("修改成功"));
  // The window closes before the list is reloaded, and a failed reload is shown by RunDb without
  // undoing the save.
  Unload();
  if (auto* list = plat::Find<frm_ygzl>()) RunDb([list] { list->FillGrid(); });
}

STATIONPOS_FORM(frm_ygzl)
STATIONPOS_FORM(frm_tjyg)
STATIONPOS_FORM(frm_xgyg)
