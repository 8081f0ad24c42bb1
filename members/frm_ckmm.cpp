/*
 * Builds the 查看密码 window, three labelled boxes over a 查看/关闭 button row, and on 查看 looks the typed
 * card number up and copies the member's xm and mm values into the name and password boxes. The
 * database is opened in the same RunDb call as the lookup, so a failure at either step leaves both
 * boxes as they were.
 */
#include "members/frm_ckmm.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "members/member_records.h"
#include "platform/ui.h"

frm_ckmm::frm_ckmm() : plat::Form(QStringLiteral("frm_ckmm")) {
  using plat::make;
  setCaption(QStringLiteral("查看密码"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Com_ck = make<plat::CommandButton>(this, "Com_ck", QStringLiteral("查看"));
  Com_gb = make<plat::CommandButton>(this, "Com_gb", QStringLiteral("关闭"));

  auto* g = new QGridLayout(this);
  AddLabelled(g, 0, 0, Label1, Tex_kh);
  AddLabelled(g, 1, 0, Label2, Tex_xm);
  AddLabelled(g, 2, 0, Label3, Tex_mm);
  g->addLayout(ButtonRow({Com_ck, Com_gb}), 3, 0, 1, 2);

  connect(Com_ck, &plat::CommandButton::Click, this, &frm_ckmm::Com_ck_Click);
  connect(Com_gb, &plat::CommandButton::Click, this, &frm_ckmm::Com_gb_Click);
}

void frm_ckmm::Com_ck_Click() {
  const QString kh = Tex_kh->Text();
  // An empty number is refused before any database work.
  if (kh.isEmpty()) {
    plat::Warn(QStringLiteral("请输入会员卡号"));
    return;
  }
  db::Row member;
  // A false result from RunDb ends the click with the boxes unchanged.
  if (!RunDb([&] {
        OpenDatabase();
        member = FindMember(kh);
      }))
    return;
  // A row with no fields is taken to mean no member has this number.
  if (member.size() == 0) {
    plat::Warn(QStringLiteral("无此会员"));
    return;
  }
  Tex_xm->setText(member.text(QStringLiteral("xm")));
  Tex_mm->setText(member.text(QStringLiteral("mm")));
}

void frm_ckmm::Com_gb_Click() { Unload(); }

STATIONPOS_FORM(frm_ckmm)
