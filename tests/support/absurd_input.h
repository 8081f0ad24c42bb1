#pragma once
// Absurd numbers entered into a window's box: pasted (Ctrl+V) or typed key
// by key, they are refused with "输入不合法" and nothing is written, by the
// box itself or, where the box keeps the text, by the posting.
#include <QStringList>
#include <functional>

#include "db_snapshot.h"
#include "frame/frm_main.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/testhooks.h"
#include "platform/values.h"
#include "testenv.h"

namespace testenv {

// One box of one window.
struct AbsurdInputCase {
  const char* what;
  QString window;                          // opened by its object name
  std::function<void(plat::Form*)> ready;  // the steps before the number (lookups, other boxes)
  QString box;                             // the box that takes the number
  QString post;                            // the button that posts
};

// The texts an operator's paste or a card reader brings.
inline const QStringList kAbsurdTexts = {QStringLiteral("1e308"), QStringLiteral("-1e308"),
                                         QStringLiteral("99999999999999999999"), QStringLiteral("10000000000000")};

inline bool Refused(const plat::TestScript& script) {
  for (const plat::ShownBox& b : script.boxes)
    if (b.text == QStringLiteral("输入不合法")) return true;
  return false;
}

// Pastes each absurd text into the box (the whole text replaced), then types
// it key by key; posts when the box kept the text; expects "输入不合法" and
// nothing written.
inline void ExpectAbsurdInputRefused(const AbsurdInputCase& c, plat::TestScript& script) {
  for (const bool paste : {true, false}) {
    for (const QString& text : kAbsurdTexts) {
      SCOPED_TRACE(std::string(c.what) + (paste ? " pasted " : " typed ") + text.toStdString());
      ASSERT_TRUE(OpenWindowByName(c.window));
      plat::Form* w = plat::forms::find(c.window);
      ASSERT_NE(w, nullptr);
      if (c.ready) c.ready(w);
      auto* box = Ctl<plat::TextBox>(w, c.box);
      ASSERT_NE(box, nullptr);
      const QString before = DatabaseSnapshot();
      script.boxes.clear();
      if (paste)
        Paste(box, text);
      else
        Type(box, text);
      if (box->Text() == text && !c.post.isEmpty()) {
        Click(Ctl<QWidget>(w, c.post));
        Pump();
      }
      EXPECT_TRUE(Refused(script)) << script.boxes.size();
      EXPECT_EQ(DatabaseSnapshot(), before);
      if (plat::Form* still = plat::forms::find(c.window)) still->Unload();
      Pump();
    }
  }
}

}  // namespace testenv
