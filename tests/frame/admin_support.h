#pragma once
// Helpers for the administration tests: stand-in windows for the windows
// later parts of the program register, and sign-in with a given rights list.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

#include "frame/frm_main.h"
#include "frame/rights.h"
#include "platform/form.h"
#include "testenv.h"

namespace admintest {

// Registers a plain window under `name` unless this build has the real one.
inline void StandIn(const QString& name) {
  if (plat::forms::hasFactory(name)) return;
  plat::forms::registerFactory(name, [name]() -> plat::Form* {
    if (plat::Form* f = plat::forms::find(name)) return f;
    auto* f = new plat::Form(name);
    f->setCaption(name);
    plat::forms::registerInstance(name, f);
    f->Load();
    return f;
  });
}

// Adds the operator with that rights list and signs in.
inline frm_main* SignInWith(const QVariant& rights, const QString& name = QStringLiteral("张三")) {
  testenv::AddOperator(name, QStringLiteral("pw"), rights);
  return static_cast<frm_main*>(testenv::SignIn(name, QStringLiteral("pw")));
}

// The rights list with every right but the positions given.
inline QString AllRightsBut(std::initializer_list<int> refused) {
  std::vector<bool> g(50, true);
  for (int p : refused) g[p] = false;
  return ComposeRightsList(g);
}

// Types into a text box as the operator would; unlike testenv::Type it
// also takes characters that have no key of their own (Chinese text goes
// in as an input method would put it).
inline void TypeText(QLineEdit* box, const QString& text) {
  if (!box) return;
  box->setFocus();
  box->selectAll();
  box->del();
  box->insert(text);
}

// How many windows of that name are open inside the main window.
inline int OpenInside(const QString& name) {
  int n = 0;
  if (QMdiArea* mdi = plat::forms::mdiArea())
    for (QMdiSubWindow* s : mdi->subWindowList())
      if (s->widget() && s->widget()->objectName() == name && s->isVisible()) ++n;
  return n;
}

}  // namespace admintest
