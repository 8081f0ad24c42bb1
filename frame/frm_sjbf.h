#pragma once
#include "platform/controls.h"
#include "platform/form.h"

// Data backup: a copy of the database into a file the operator chooses.
// Opened modal, as a separate window.
class frm_sjbf : public plat::Form {
  Q_OBJECT
public:
  frm_sjbf();
  plat::Label* Label1;
  plat::TextBox* Text1;
  plat::CommandButton* Command2;
  plat::CommandButton* Command1;

  // The proposed file name for a day: year, month and day without leading
  // zeros, then ".mdb" (2026-03-12 -> "2026312.mdb").
  static QString ProposedName(const QDate& day);

  void Command2_Click();
  void Command1_Click();
};
