/*
 * Sign-in window that lists the operators from tbopera, checks the typed password against the
 * stored one and, on success, opens the main window before closing itself. Form_Load fills the
 * operator box, and a change of operator clears the password. Com_jrxt_Click does the lookup, the
 * password test and the hand-over; a database failure at either step keeps this window open.
 */
#include "frame/frm_denglu.h"

#include <QGridLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/frm_main.h"
#include "frame/passwords.h"
#include "platform/ui.h"

frm_denglu::frm_denglu() : plat::Form(QStringLiteral("frm_denglu"), Placement::TopLevel) {
  setCaption(QStringLiteral("登陆"));
  Image1 = plat::make<plat::Label>(this, "Image1");
  Image1->setMinimumHeight(40);
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("诚信为本    精诚合作"));
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("诚信为本    精诚合作"));
  QFont f = Label1->font();
  f.setPointSize(16);
  f.setBold(true);
  Label1->setFont(f);
  Label2->setFont(f);
  Label2->setStyleSheet(QStringLiteral("color: #8080c0"));
  Lab_czy = plat::make<plat::Label>(this, "Lab_czy", QStringLiteral("操作员"));
  Lab_mima = plat::make<plat::Label>(this, "Lab_mima", QStringLiteral("密码"));
  Comb_czy = plat::make<plat::ComboBox>(this, "Comb_czy", true);
  Tex_mima = plat::make<plat::TextBox>(this, "Tex_mima");
  Tex_mima->setPasswordChar(true);
  Com_jrxt = plat::make<plat::CommandButton>(this, "Com_jrxt", QStringLiteral("进入系统"));
  Com_quxiao = plat::make<plat::CommandButton>(this, "Com_quxiao", QStringLiteral("取消"));

  auto* g = new QGridLayout(this);
  g->addWidget(Image1, 0, 0, 1, 3);
  // The slogan is drawn twice, the second copy 30 twips (2 pixels) lower
  // and to the right, behind the first.
  Label2->setContentsMargins(4, 4, 0, 0);
  Label1->setContentsMargins(0, 0, 4, 4);
  g->addWidget(Label2, 1, 0, 1, 3, Qt::AlignCenter);
  g->addWidget(Label1, 1, 0, 1, 3, Qt::AlignCenter);
  // Both slogans share one grid cell and Label2 was made later, so without this Label2 would stack
  // above and cover Label1.
  Label1->raise();
  g->addWidget(Lab_czy, 2, 0);
  g->addWidget(Comb_czy, 2, 1, 1, 2);
  g->addWidget(Lab_mima, 3, 0);
  g->addWidget(Tex_mima, 3, 1, 1, 2);
  g->addWidget(Com_jrxt, 4, 1);
  g->addWidget(Com_quxiao, 4, 2);
  // Tab runs operator, password, enter, cancel, and focus starts on the operator box.
  setTabOrder(Comb_czy, Tex_mima);
  setTabOrder(Tex_mima, Com_jrxt);
  setTabOrder(Com_jrxt, Com_quxiao);
  Comb_czy->setFocus();

  connect(Comb_czy, &plat::ComboBox::Click, this, &frm_denglu::Comb_czy_Click);
  connect(Com_jrxt, &plat::CommandButton::Click, this, &frm_denglu::Com_jrxt_Click);
  connect(Com_quxiao, &plat::CommandButton::Click, this, &frm_denglu::Com_quxiao_Click);
}

void frm_denglu::Form_Load() {
  // In the order the operators were added, so the first one (the
  // administrator made at the first start) comes first.
  const db::Rows rows =
      DbConnection().query(QStringLiteral("select caozuoyuan from tbopera order by rowid"));
  if (rows.empty()) return;
  for (const db::Row& r : rows) Comb_czy->AddItem(r.text(QStringLiteral("caozuoyuan")).trimmed());
  // With any rows read, the first operator is preselected, so entering needs only the password.
  Comb_czy->setListIndex(0);
}

// Picking another operator clears the password, so one typed for the previous operator is never
// tried against the new one.
void frm_denglu::Comb_czy_Click() { Tex_mima->setText(QString()); }

void frm_denglu::Com_jrxt_Click() {
  db::Row row;
  // A failed read is shown and leaves the window open for another attempt.
  if (!RunDb([&] {
        row = DbConnection().queryOne(QStringLiteral("select * from tbopera where caozuoyuan = ?"),
                                      {Comb_czy->Text()});
      }))
    return;
  // A name with no row in tbopera comes back as an empty row and is stopped here.
  if (row.size() == 0) {
    plat::Warn(QStringLiteral("操作员不能为空"));
    return;
  }
  // VerifyPassword decides from three inputs: the stored text, whether the stored column is null,
  // and the typed text. A wrong password keeps the window open with the chosen operator unchanged.
  if (!VerifyPassword(row.text(QStringLiteral("mima")), row.isNull(QStringLiteral("mima")), Tex_mima->Text())) {
    plat::Warn(QStringLiteral("密码不正确，请重新输入"));
    return;
  }
  // The main window reads the chosen operator while this window is open.
  bool opened = false;
  RunDb([&] {
    plat::Get<frm_main>()->Show();
    opened = true;
  });
  // Unloading only after Show succeeded keeps this window readable during the main window's
  // Form_Load; a failed Show leaves the user here to retry.
  if (opened) Unload();
}

void frm_denglu::Com_quxiao_Click() { Unload(); }

STATIONPOS_FORM(frm_denglu)
