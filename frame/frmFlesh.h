#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// Splash window shown while the program starts.
class frmFlesh : public plat::Form {
  Q_OBJECT
public:
  frmFlesh();
  plat::Label* Label1;
};
