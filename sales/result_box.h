#pragma once
// The base of the boxes that end a quick fuel sale and a count-card swipe:
// a top-level window without a close command that ends only through its
// 确定, which unloads it (closing it otherwise is refused, except while the
// program unloads every window), showing rows of a fixed caption and
// a value label above the 确定 button.
#include <QString>
#include <initializer_list>
#include <utility>

#include "platform/controls.h"
#include "platform/form.h"

class ResultBox : public plat::Form {
  Q_OBJECT
public:
  ResultBox(const QString& name, const QString& caption);

protected:
  // Lays the rows (caption label, value label) out top to bottom, then the
  // button, which Enter presses while it has the focus.
  void layOut(std::initializer_list<std::pair<plat::Label*, plat::Label*>> rows, plat::CommandButton* ok);
  void closeEvent(QCloseEvent* e) override;
};
