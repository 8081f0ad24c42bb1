#include "sales/result_box.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"

ResultBox::ResultBox(const QString& name, const QString& caption) : plat::Form(name, Placement::TopLevel) {
  setCaption(caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ResultBox::layOut(std::initializer_list<std::pair<plat::Label*, plat::Label*>> rows, plat::CommandButton* ok) {
  auto* g = new QGridLayout;
  int r = 0;
  for (const auto& [caption, value] : rows) {
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(caption, r, 0);
    g->addWidget(value, r, 1);
    ++r;
  }
  g->setColumnStretch(1, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addStretch();
  v->addLayout(ButtonRow({ok}));
  // 确定 is the box's only control that takes the focus, so the box opens
  // with it focused and Enter presses it.
  ok->setAutoDefault(true);
}

void ResultBox::closeEvent(QCloseEvent* e) {
  if (IsLoaded()) {
    e->ignore();
    return;
  }
  plat::Form::closeEvent(e);
}
