/*
 * Builds the frameless splash window: one centred, bold, 28-point label in a vertical layout,
 * sized 480 by 200 at the start.
 */
#include "frame/frmFlesh.h"

#include <QVBoxLayout>

frmFlesh::frmFlesh() : plat::Form(QStringLiteral("frmFlesh"), Placement::TopLevel) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("系统启动中..."));
  QFont f = Label1->font();
  f.setPointSize(28);
  f.setBold(true);
  Label1->setFont(f);
  Label1->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label1);
  resize(480, 200);
}

STATIONPOS_FORM(frmFlesh)
