#pragma once
// Absurd numbers, and texts that are no number, entered into a window's
// number box: pasted (Ctrl+V) or typed key by key, they are refused with
// "输入不合法" and nothing is written, by the box itself or, where the box
// keeps the text, by the posting; and figures the box keeps that the post
// names.
#include <QPointer>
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

// The work done on a window while it is shown.
using WindowWork = std::function<void(plat::Form*)>;

// One box of one window.
struct AbsurdInputCase {
  const char* what;
  QString window;  // the window's object name
  WindowWork ready;  // the steps before the number (lookups, other boxes)
  QString box;     // the box that takes the number
  QString post;    // the button that posts
  // Opens the window and does the work while it is shown (a modal window
  // through the script's handler); by default the window is opened by name,
  // modeless.
  std::function<void(const WindowWork&)> open = {};
};

// The texts an operator's paste or a card reader brings.
inline const QStringList kAbsurdTexts = {QStringLiteral("1e308"), QStringLiteral("-1e308"),
                                         QStringLiteral("99999999999999999999"), QStringLiteral("10000000000000")};

// Replaces the text of a box in the active window as the operator does:
// the keyboard in the box, its text selected and replaced by a paste
// (Ctrl+V) or by the keys typed.
inline void ReplaceText(plat::TextBox* box, const QString& text, bool paste) {
  FocusOn(box);
  if (paste) {
    Paste(box, text);
  } else {
    box->selectAll();
    PressKeyHere(Qt::Key_Delete);
    TypeHere(text);
  }
}

// Letters where a number belongs: alone, after a number, a unit.
inline const QStringList kLetterTexts = {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("3x"),
                                         QStringLiteral("8人")};

inline bool Refused(const plat::TestScript& script) {
  for (const plat::ShownBox& b : script.boxes)
    if (b.text == QStringLiteral("输入不合法")) return true;
  return false;
}

// Opens the window of `c` as the case says and, while it is shown, does the
// case's steps and runs `work` on its box.
inline void OnCaseBox(const AbsurdInputCase& c, const std::function<void(plat::Form*, plat::TextBox*)>& work) {
  bool worked = false;
  const WindowWork inWindow = [&](plat::Form* w) {
    ASSERT_NE(w, nullptr);
    if (c.ready) c.ready(w);
    plat::TextBox* box = Ctl<plat::TextBox>(w, c.box);
    ASSERT_NE(box, nullptr);
    work(w, box);
    worked = true;
  };
  if (c.open) {
    c.open(inWindow);
  } else {
    ASSERT_TRUE(OpenWindowByName(c.window));
    inWindow(plat::forms::find(c.window));
  }
  EXPECT_TRUE(worked);
}

// Closes the window of `c` unless it closed itself.
inline void CloseCaseWindow(const AbsurdInputCase& c) {
  if (plat::Form* still = plat::forms::find(c.window)) still->Unload();
  Pump();
}

// Runs `work` in the window of `c` (opened as the case says), on its box
// after the case's steps; nothing may be written meanwhile. The window is
// closed afterwards (unless it closed itself).
inline void WorkOnBox(const AbsurdInputCase& c, const std::function<void(plat::Form*, plat::TextBox*)>& work) {
  QString before;
  OnCaseBox(c, [&](plat::Form* w, plat::TextBox* box) {
    before = DatabaseSnapshot();
    work(w, box);
  });
  EXPECT_EQ(DatabaseSnapshot(), before);
  CloseCaseWindow(c);
}

// Pastes each of `texts` with Ctrl+V into the box of the active window (the
// whole text replaced), then types it there key by key; posts when the box
// kept the text; expects "输入不合法" and nothing written. `asEntered`: the
// box itself refuses the text as it is entered, never keeping it to the
// post.
inline void ExpectInputRefused(const AbsurdInputCase& c, plat::TestScript& script, const QStringList& texts,
                               bool asEntered = false) {
  for (const bool paste : {true, false}) {
    for (const QString& text : texts) {
      SCOPED_TRACE(std::string(c.what) + (paste ? " pasted " : " typed ") + text.toStdString());
      WorkOnBox(c, [&](plat::Form* w, plat::TextBox* shownBox) {
        // The window may unload itself when it posts.
        QPointer<plat::TextBox> box = shownBox;
        script.boxes.clear();
        ReplaceText(box, text, paste);
        const QString held = box->Text();
        if (asEntered) EXPECT_NE(held, text) << "the box kept the text";
        if (held == text && !c.post.isEmpty()) {
          Click(Ctl<QWidget>(w, c.post));
          Pump();
        }
        QStringList shown;
        for (const plat::ShownBox& b : script.boxes) shown << b.text;
        EXPECT_TRUE(Refused(script)) << "the box held " << held.toStdString() << "; shown: "
                                     << shown.join(QLatin1Char(' ')).toStdString();
      });
    }
  }
}

// The same for the absurd numbers (kAbsurdTexts).
inline void ExpectAbsurdInputRefused(const AbsurdInputCase& c, plat::TestScript& script) {
  ExpectInputRefused(c, script, kAbsurdTexts);
}

// The same for letters (kLetterTexts): a text that is no number is refused,
// never taken as the number it begins with, nor as 0.
inline void ExpectLettersRefused(const AbsurdInputCase& c, plat::TestScript& script) {
  ExpectInputRefused(c, script, kLetterTexts);
}

// The same, the box refusing each letter text as it is entered (not only
// the post).
inline void ExpectLettersRefusedAsEntered(const AbsurdInputCase& c, plat::TestScript& script) {
  ExpectInputRefused(c, script, kLetterTexts, true);
}

// A figure below 1e13 that a save storing it as typed would store as
// 10000000000000 (15 significant digits), a figure every window then
// refuses to show or use.
inline const QString kStoredPastTheLimit = QStringLiteral("9999999999999.996");

// Pastes `text` into the box of the active window (the whole text
// replaced), then types it there key by key, and posts: the post names the
// box, exactly `refusal` (exclamation, 提示), the box keeps the text as
// entered, the window stays open and nothing is written.
inline void ExpectNamedAtThePost(const AbsurdInputCase& c, plat::TestScript& script, const QString& text,
                                 const QString& refusal) {
  for (const bool paste : {true, false}) {
    SCOPED_TRACE(std::string(c.what) + (paste ? " pasted " : " typed ") + text.toStdString());
    WorkOnBox(c, [&](plat::Form* w, plat::TextBox* shownBox) {
      QPointer<plat::TextBox> box = shownBox;
      ReplaceText(box, text, paste);
      ASSERT_EQ(box->Text(), text);
      script.boxes.clear();
      Click(Ctl<QWidget>(w, c.post));
      Pump();
      QStringList shown;
      for (const plat::ShownBox& b : script.boxes) shown << b.text;
      EXPECT_EQ(shown, QStringList{refusal});
      if (!script.boxes.empty()) {
        EXPECT_EQ(script.boxes.back().icon, plat::MsgIcon::Exclamation);
        EXPECT_EQ(script.boxes.back().title, QStringLiteral("提示"));
      }
      ASSERT_FALSE(box.isNull()) << "the window closed";
      EXPECT_TRUE(w->IsLoaded());
      EXPECT_EQ(box->Text(), text);
    });
  }
}

// A figure a window stores as typed, entered after the post named
// kStoredPastTheLimit in the box of `box` as `refusal`: `text`, whose post
// says `done` alone, and `stored`, a query of one row of one column, which
// then reads `text`.
struct StoredAsTypedCase {
  AbsurdInputCase box;
  const char* refusal;
  const char* text;
  const char* done;
  const char* stored;
};

// Types kStoredPastTheLimit key by key into the box of the active window and
// posts: the post names the box and writes nothing. Then types the text of
// `c` over it and posts: the post says `done` alone and the figure is stored
// as typed.
inline void ExpectStoredAsTyped(const StoredAsTypedCase& c, plat::TestScript& script) {
  const QString text = QString::fromUtf8(c.text);
  SCOPED_TRACE(std::string(c.box.what) + " " + c.text);
  QStringList refused;
  OnCaseBox(c.box, [&](plat::Form* w, plat::TextBox* shownBox) {
    QPointer<plat::TextBox> box = shownBox;
    const QString before = DatabaseSnapshot();
    ReplaceText(box, kStoredPastTheLimit, false);
    script.boxes.clear();
    Click(Ctl<QWidget>(w, c.box.post));
    Pump();
    for (const plat::ShownBox& b : script.boxes) refused << b.text;
    EXPECT_EQ(DatabaseSnapshot(), before);
    ASSERT_FALSE(box.isNull()) << "the window closed";
    ASSERT_TRUE(w->IsLoaded()) << "the window closed";
    ReplaceText(box, text, false);
    ASSERT_EQ(box->Text(), text);
    script.boxes.clear();
    Click(Ctl<QWidget>(w, c.box.post));
    Pump();
  });
  EXPECT_EQ(refused, QStringList{QString::fromUtf8(c.refusal)});
  QStringList shown;
  for (const plat::ShownBox& b : script.boxes) shown << b.text;
  EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.done)});
  const db::Row row = DbConnection().queryOne(QString::fromUtf8(c.stored));
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row.text(row.names().front()), text);
  CloseCaseWindow(c.box);
}

}  // namespace testenv
