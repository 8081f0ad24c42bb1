/*
 * Three windows maintain the operator table tbopera. frm_czywh lists operator names in rowid
 * order. From it the operator opens frm_tjczy to add an operator or frm_xgczy to change one's
 * password, or deletes the chosen one through DeleteListedRecord, which refuses the
 * administrator's name. frm_tjczy checks the name and the repeated password, refuses a name
 * already present, inserts a hashed password with the rights list for a new operator, and appends
 * the name to the open list. frm_xgczy checks the old password against the stored hash and then
 * stores the new one, hashed.
 */
#include "frame/frm_czywh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/frm_szgly.h"
#include "frame/passwords.h"
#include "frame/rights.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

// ------------------------------------------------------------------ frm_czywh

frm_czywh::frm_czywh() : plat::Form(QStringLiteral("frm_czywh")) {
  setCaption(QStringLiteral("操作员管理"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  Com_tjczy = plat::make<plat::CommandButton>(this, "Com_tjczy", QStringLiteral("添加"));
  Com_scczy = plat::make<plat::CommandButton>(this, "Com_scczy", QStringLiteral("删除"));
  Com_xgczy = plat::make<plat::CommandButton>(this, "Com_xgczy", QStringLiteral("修改"));
  Com_gb = plat::make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Com_tjczy);
  buttons->addWidget(Com_scczy);
  buttons->addWidget(Com_xgczy);
  buttons->addStretch(1);
  buttons->addWidget(Com_gb);
  auto* l = new QHBoxLayout(this);
  // Stretch factor 1 gives the grid all spare width; the button column keeps its own size.
  l->addWidget(VSFlexGrid1, 1);
  l->addLayout(buttons);
  VSFlexGrid1->setMinimumSize(280, 300);
  connect(Com_tjczy, &plat::CommandButton::Click, this, &frm_czywh::Com_tjczy_Click);
  connect(Com_scczy, &plat::CommandButton::Click, this, &frm_czywh::Com_scczy_Click);
  connect(Com_xgczy, &plat::CommandButton::Click, this, &frm_czywh::Com_xgczy_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_czywh::Com_gb_Click);
}

void frm_czywh::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1, {QStringLiteral("操作员列表")});
  // Column 1 holds the names, the column that AppendOperator writes.
  VSFlexGrid1->setColWidth(1, 3500);
  // Names only: passwords and rights are not shown.
  RunDb([this] {
    // A failed query is shown by RunDb, and the list then keeps only its title.
    for (const db::Row& r : DbConnection().query(QStringLiteral("select caozuoyuan from tbopera order by rowid")))
      AppendOperator(r.text(QStringLiteral("caozuoyuan")));
  });
}

void frm_czywh::AppendOperator(const QString& name) {
  // AddItem appends at the end, so Rows() - 1 is the new row.
  VSFlexGrid1->AddItem();
  VSFlexGrid1->setTextMatrix(VSFlexGrid1->Rows() - 1, 1, name);
}

// On success, frm_tjczy appends the new name to this list itself.
void frm_czywh::Com_tjczy_Click() { plat::Get<frm_tjczy>()->ShowModal(); }

void frm_czywh::Com_scczy_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要删除的操作员"));
  if (row < 0) return;
  const QString name = VSFlexGrid1->TextMatrix(row, 1);
  // The administrator's row is refused here, before DeleteListedRecord could ask for confirmation.
  if (name == AdministratorName()) {
    plat::Warn(QStringLiteral("系统管理员不能删除"));
    return;
  }
  // The shown name is the key, matched exactly against caozuoyuan.
  DeleteListedRecord(VSFlexGrid1, row, QStringLiteral("tbopera"), QStringLiteral("caozuoyuan"), name);
}

void frm_czywh::Com_xgczy_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要修改的操作员"));
  if (row < 0) return;
  auto* w = plat::Get<frm_xgczy>();
  // The name is set before ShowModal. Tex_czy is disabled, so the operator being changed is the
  // chosen list row.
  w->Tex_czy->setText(VSFlexGrid1->TextMatrix(row, 1));
  w->ShowModal();
}

void frm_czywh::Com_gb_Click() { Unload(); }

// ------------------------------------------------------------------ frm_tjczy

namespace {
plat::TextBox* PasswordBox(QWidget* parent, const char* name) {
  auto* b = plat::make<plat::TextBox>(parent, name);
  // Password boxes mask what is typed.
  b->setPasswordChar(true);
  return b;
}
}  // namespace

frm_tjczy::frm_tjczy() : plat::Form(QStringLiteral("frm_tjczy")) {
  setCaption(QStringLiteral("添加操作员"));
  Lab_czy = plat::make<plat::Label>(this, "Lab_czy", QStringLiteral("操作员："));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Lab_mima = plat::make<plat::Label>(this, "Lab_mima", QStringLiteral("密码："));
  Text2 = PasswordBox(this, "Text2");
  Lab_qrmm = plat::make<plat::Label>(this, "Lab_qrmm", QStringLiteral("确认密码："));
  Text3 = PasswordBox(this, "Text3");
  Com_queren = plat::make<plat::CommandButton>(this, "Com_queren", QStringLiteral("确认"));
  Com_quxiao = plat::make<plat::CommandButton>(this, "Com_quxiao", QStringLiteral("取消"));
  auto* g = new QGridLayout(this);
  g->addWidget(Lab_czy, 0, 0);
  g->addWidget(Text1, 0, 1, 1, 2);
  g->addWidget(Lab_mima, 1, 0);
  g->addWidget(Text2, 1, 1, 1, 2);
  g->addWidget(Lab_qrmm, 2, 0);
  g->addWidget(Text3, 2, 1, 1, 2);
  g->addWidget(Com_queren, 3, 1);
  g->addWidget(Com_quxiao, 3, 2);
  connect(Com_queren, &plat::CommandButton::Click, this, &frm_tjczy::Com_queren_Click);
  connect(Com_quxiao, &plat::CommandButton::Click, this, &frm_tjczy::Com_quxiao_Click);
}

void frm_tjczy::Com_queren_Click() {
  const QString name = Text1->Text().trimmed();
  if (name.isEmpty()) {
    plat::Warn(QStringLiteral("操作员不能为空"));
    return;
  }
  // The two passwords are compared as typed, but it is their trimmed text that is hashed.
  if (Text2->Text() != Text3->Text()) {
    plat::Warn(QStringLiteral("密码输入不一致"));
    return;
  }
  // These carry the outcome out of the lambda. A failure leaves both false, so only RunDb's
  // message shows and the window stays open.
  bool exists = false;
  bool added = false;
  // A failed statement is shown; the window stays open with its input.
  RunDb([&] {
    OpenDatabase();
    auto& c = DbConnection();
    exists = c.queryOne(QStringLiteral("select caozuoyuan from tbopera where caozuoyuan = ?"), {name}).size() > 0;
    if (exists) return;
    // The password is kept as a salted hash; a new operator holds no right.
    c.execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (?, ?, ?)"),
              {name, HashPassword(Text2->Text().trimmed()), NewOperatorRightsList()});
    // Set only after the insert ran, so a failed insert never reports success.
    added = true;
  });
  if (exists) {
    plat::Warn(QStringLiteral("操作员已经存在"));
    return;
  }
  if (!added) return;
  plat::Inform(QStringLiteral("添加成功"));
  // The list is updated only when it is open; Find gives null otherwise.
  if (auto* list = plat::Find<frm_czywh>()) list->AppendOperator(name);
  Unload();
}

void frm_tjczy::Com_quxiao_Click() { Unload(); }

// ------------------------------------------------------------------ frm_xgczy

frm_xgczy::frm_xgczy() : plat::Form(QStringLiteral("frm_xgczy")) {
  setCaption(QStringLiteral("修改操作员"));
  Lab_czy = plat::make<plat::Label>(this, "Lab_czy", QStringLiteral("操作员："));
  Tex_czy = plat::make<plat::TextBox>(this, "Tex_czy");
  Tex_czy->setEnabled(false);
  Lab_mima = plat::make<plat::Label>(this, "Lab_mima", QStringLiteral("密码："));
  Tex_mm = PasswordBox(this, "Tex_mm");
  Lab_qmima = plat::make<plat::Label>(this, "Lab_qmima", QStringLiteral("确认密码："));
  Tex_qrmm = PasswordBox(this, "Tex_qrmm");
  Lab_ymima = plat::make<plat::Label>(this, "Lab_ymima", QStringLiteral("原密码："));
  Tex_ymm = PasswordBox(this, "Tex_ymm");
  Com_baocun = plat::make<plat::CommandButton>(this, "Com_baocun", QStringLiteral("保存"));
  Com_quxiao = plat::make<plat::CommandButton>(this, "Com_quxiao", QStringLiteral("取消"));
  auto* g = new QGridLayout(this);
  g->addWidget(Lab_czy, 0, 0);
  g->addWidget(Tex_czy, 0, 1, 1, 2);
  g->addWidget(Lab_mima, 1, 0);
  g->addWidget(Tex_mm, 1, 1, 1, 2);
  g->addWidget(Lab_qmima, 2, 0);
  g->addWidget(Tex_qrmm, 2, 1, 1, 2);
  g->addWidget(Lab_ymima, 3, 0);
  g->addWidget(Tex_ymm, 3, 1, 1, 2);
  g->addWidget(Com_baocun, 4, 1);
  g->addWidget(Com_quxiao, 4, 2);
  connect(Com_baocun, &plat::CommandButton::Click, this, &frm_xgczy::Com_baocun_Click);
  connect(Com_quxiao, &plat::CommandButton::Click, this, &frm_xgczy::Com_quxiao_Click);
}

void frm_xgczy::Com_baocun_Click() {
  if (Tex_mm->Text() != Tex_qrmm->Text()) {
    plat::Warn(QStringLiteral("密码不一致"));
    return;
  }
  const QString name = Tex_czy->Text().trimmed();
  db::Row row;
  // A failed lookup is shown and the window stays open with its input.
  if (!RunDb([&] {
        row = DbConnection().queryOne(QStringLiteral("select mima from tbopera where caozuoyuan = ?"), {name});
      }))
    return;
  if (row.size() == 0) {
    // Deleted meanwhile from another window: nothing to change.
    plat::Warn(QStringLiteral("此操作员已经不存在"));
    return;
  }
  // The stored value and whether it is Null both go to VerifyPassword. The old password is
  // trimmed, as new passwords are before hashing.
  if (!VerifyPassword(row.text(QStringLiteral("mima")), row.isNull(QStringLiteral("mima")), Tex_ymm->Text().trimmed())) {
    plat::Warn(QStringLiteral("原密码输入错误，请重新输入"));
    return;
  }
  // The success message and the closing follow only an update that ran.
  if (!RunDb([&] {
        DbConnection().execute(QStringLiteral("update tbopera set mima = ? where caozuoyuan = ?"),
                               {HashPassword(Tex_mm->Text().trimmed()), name});
      }))
    return;
  plat::Inform(QStringLiteral("修改成功！"));
  Unload();
}

void frm_xgczy::Com_quxiao_Click() { Unload(); }

STATIONPOS_FORM(frm_czywh)
STATIONPOS_FORM(frm_tjczy)
STATIONPOS_FORM(frm_xgczy)
