#include "frame/frm_main.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/frm_denglu.h"
#include "frame/rights.h"
#include "platform/ui.h"

frm_main::frm_main() : plat::Form(QStringLiteral("frm_main"), Placement::TopLevel) {
  setCaption(QStringLiteral("加油站会员管理系统"));
  setCenterOnLoad(false);
  setStartMaximized(true);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  Label1 = plat::make<plat::Label>(Picture1, "Label1", QStringLiteral("当前操作员:"));
  Lab_czy = plat::make<plat::Label>(Picture1, "Lab_czy");
  auto* strip = new QHBoxLayout(Picture1);
  strip->setContentsMargins(6, 2, 6, 2);
  strip->addWidget(Label1);
  strip->addWidget(Lab_czy);
  strip->addStretch(1);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->setMenuBar(menuBar);
  l->addWidget(mdiArea, 1);
  l->addWidget(Picture1);
  resize(1024, 700);
  plat::forms::setMdiArea(mdiArea);
}

void frm_main::Form_Load() {
  if (auto* signin = plat::Find<frm_denglu>()) Lab_czy->setCaption(signin->Comb_czy->Text());
  LoadOperatorRights();
}

void frm_main::Form_Unload(bool& cancel) {
  // Windows inside the frame close before the question, and stay closed.
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
    if (auto* f = qobject_cast<plat::Form*>(sub->widget())) f->Unload();
  }
  if (!plat::Ask(QStringLiteral("是否退出系统"))) {
    cancel = true;
    return;
  }
  CloseDatabase();
  plat::forms::setMdiArea(nullptr);
}

QString CurrentOperator() {
  if (auto* m = plat::Find<frm_main>()) return m->Lab_czy->Caption();
  return QString();
}

STATIONPOS_FORM(frm_main)
