/*
 * Creates the first operator, 系统管理员, from a password typed twice. Com_qd_Click checks that the two
 * boxes agree and are not empty. CreateAdministrator then inserts the row with a hashed password
 * and the full rights list inside one transaction. The created flag tells the caller whether the
 * row went in.
 */
#include "frame/frm_szgly.h"

#include <QGridLayout>

#include "frame/db/database.h"
#include "frame/passwords.h"
#include "frame/rights.h"
#include "platform/ui.h"

QString AdministratorName() { return QStringLiteral("系统管理员"); }

bool CreateAdministrator(const QString& password) {
  auto& c = DbConnection();
  // The existence check and the insert share this transaction; the early return leaves it
  // uncommitted.
  db::Transaction t(c);
  const db::Row r =
      c.queryOne(QStringLiteral("select count(*) as n from tbopera where caozuoyuan = ?"), {AdministratorName()});
  // An existing administrator yields false and inserts nothing, so a second run does not replace
  // the stored password.
  if (r.num(QStringLiteral("n")) > 0) return false;
  // mima holds HashPassword's result, never the typed text.
  c.execute(QStringLiteral("insert into tbopera (caozuoyuan, mima, qx) values (?, ?, ?)"),
            {AdministratorName(), HashPassword(password), AllRightsList()});
  t.commit();
  return true;
}

frm_szgly::frm_szgly() : plat::Form(QStringLiteral("frm_szgly"), Placement::TopLevel) {
  setCaption(QStringLiteral("设置系统管理员密码"));
  Label1 = plat::make<plat::Label>(this, "Label1",
                                   QStringLiteral("首次使用，请设置操作员“系统管理员”的密码。"));
  Lab_mima1 = plat::make<plat::Label>(this, "Lab_mima1", QStringLiteral("密码"));
  Lab_mima2 = plat::make<plat::Label>(this, "Lab_mima2", QStringLiteral("确认密码"));
  Tex_mima1 = plat::make<plat::TextBox>(this, "Tex_mima1");
  Tex_mima2 = plat::make<plat::TextBox>(this, "Tex_mima2");
  Tex_mima1->setPasswordChar(true);
  Tex_mima2->setPasswordChar(true);
  Com_qd = plat::make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  Com_qx = plat::make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0, 1, 3);
  g->addWidget(Lab_mima1, 1, 0);
  g->addWidget(Tex_mima1, 1, 1, 1, 2);
  g->addWidget(Lab_mima2, 2, 0);
  g->addWidget(Tex_mima2, 2, 1, 1, 2);
  g->addWidget(Com_qd, 3, 1);
  g->addWidget(Com_qx, 3, 2);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_szgly::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_szgly::Com_qx_Click);
}

void frm_szgly::Com_qd_Click() {
  if (Tex_mima1->Text().isEmpty()) {
    plat::Warn(QStringLiteral("密码不能为空"));
    return;
  }
  if (Tex_mima1->Text() != Tex_mima2->Text()) {
    plat::Warn(QStringLiteral("两次输入的密码不一致，请重新输入"));
    // Only the confirmation is cleared; the first entry stays for the retype.
    Tex_mima2->setText(QString());
    return;
  }
  try {
    // created is false when the administrator already existed, yet the window still closes below.
    created = CreateAdministrator(Tex_mima1->Text());
  } catch (const std::exception& e) {
    // Nothing was stored (the insert runs in a transaction); the window
    // stays open for another attempt.
    plat::MsgBox(QStringLiteral("无法保存系统管理员：") + QString::fromUtf8(e.what()),
                 plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, QStringLiteral("提示"));
    return;
  }
  Unload();
}

// Cancelling closes with created still false.
void frm_szgly::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_szgly)
