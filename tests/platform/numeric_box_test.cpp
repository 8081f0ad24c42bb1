// The numeric-box rule over the whole text of a box, however the text
// arrived: typed key by key, pasted with Ctrl+V (whole, or into the middle),
// dropped, or set by code; and a refused change leaving undo, redo and the
// selection as they were.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls.h"
#include "platform/testhooks.h"
#include "platform/ui.h"
#include "platform/values.h"
#include "testenv.h"

using namespace plat;

namespace {

enum class How { Type, TypeAtCursor, TypeOverSelection, Paste, PasteAtCursor, Code };

struct Case {
  const char* what;
  QString before;  // the box's text first (set by code)
  How how;
  QString text;
  int cursor;        // TypeAtCursor, PasteAtCursor: where the text goes;
                     // TypeOverSelection: the selection's start (to the end)
  TextBox::Sign sign;  // whether the box takes a negative number
  bool refused;      // "输入不合法" shown at least once
  QString after;     // the box's text at the end
};

constexpr TextBox::Sign kAny = TextBox::Sign::Any;
constexpr TextBox::Sign kNotNegative = TextBox::Sign::NotNegative;

class NumericBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallTestScript(&script);
    window.resize(300, 100);
    box = make<TextBox>(&window, "Tex_je");
    box->setNumberBox(QStringLiteral("金额"));
    QObject::connect(box, &TextBox::Change, [this] { changes << box->Text(); });
    testenv::Activate(box);
    testenv::FocusOn(box);
  }
  void TearDown() override { InstallTestScript(nullptr); }

  bool warned() const {
    for (const ShownBox& b : script.boxes)
      if (b.text == QStringLiteral("输入不合法") && b.icon == MsgIcon::Exclamation) return true;
    return false;
  }
  // Selects from `start` to the end of the text, the cursor at the end, as
  // a drag of the mouse (or Shift+End) leaves it.
  void selectFrom(int start) {
    box->setFocus();
    box->setCursorPosition(start);
    box->cursorForward(true, int(box->Text().size()) - start);
  }
  void undoKey() { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }
  void redoKey() { QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier); }

  TestScript script;
  QWidget window;
  TextBox* box = nullptr;
  QStringList changes;  // the texts Change was raised for
};

// A refused key or paste is dropped: the box keeps the text it held before
// it, so the keys typed after it go on from there.
TEST_F(NumericBoxTest, TheWholeTextIsCheckedHoweverItArrivedAndARefusedOneIsDropped) {
  const Case cases[] = {
      {"typed amount", "", How::Type, "123.45", 0, kAny, false, "123.45"},
      {"pasted amount", "", How::Paste, "123.45", 0, kAny, false, "123.45"},
      {"pasted with blanks", "", How::Paste, " 80 ", 0, kAny, false, " 80 "},
      {"pasted largest storable", "", How::Paste, "9999999999999.99", 0, kAny, false, "9999999999999.99"},
      {"pasted 1e308", "", How::Paste, "1e308", 0, kAny, true, ""},
      {"pasted 20 nines", "", How::Paste, "99999999999999999999", 0, kAny, true, ""},
      {"pasted the limit", "", How::Paste, "10000000000000", 0, kAny, true, ""},
      {"pasted negative", "", How::Paste, "-5", 0, kAny, false, "-5"},
      {"pasted -1e308", "", How::Paste, "-1e308", 0, kAny, true, ""},
      {"pasted exponent", "", How::Paste, "1e3", 0, kAny, true, ""},
      {"pasted plus", "", How::Paste, "+5", 0, kAny, false, "+5"},
      {"pasted negative beyond the limit", "", How::Paste, "-10000000000000", 0, kAny, true, ""},
      {"pasted sign and exponent", "", How::Paste, "-1e3", 0, kAny, true, ""},
      {"pasted two signs", "", How::Paste, "--5", 0, kAny, true, ""},
      {"pasted letters", "", How::Paste, "12abc", 0, kAny, true, ""},
      {"pasted beyond a double", "", How::Paste, "1e400", 0, kAny, true, ""},
      // A paste over the whole text that is refused leaves the text there.
      {"pasted over a discount", "95", How::Paste, "1e20", 0, kAny, true, "95"},
      {"pasted 20元 over a deposit", "20", How::Paste, QStringLiteral("20元"), 0, kAny, true, "20"},
      {"pasted 1,000 over an amount", "20", How::Paste, "1,000", 0, kAny, true, "20"},
      {"paste into the middle", "12", How::PasteAtCursor, "e5", 1, kAny, true, "12"},
      {"paste a minus at the start", "12", How::PasteAtCursor, "-", 0, kAny, false, "-12"},
      {"paste a minus into the middle", "12", How::PasteAtCursor, "-", 1, kAny, true, "12"},
      {"typed minus at the start", "12", How::TypeAtCursor, "-", 0, kAny, false, "-12"},
      {"typed digit in the middle", "12", How::TypeAtCursor, "5", 1, kAny, false, "152"},
      // The keys after a dropped one go in where it would have gone.
      {"typed e5 in the middle", "12", How::TypeAtCursor, "e5", 1, kAny, true, "152"},
      {"paste digits into the middle", "12", How::PasteAtCursor, "00", 1, kAny, false, "1002"},
      {"paste digits making it too big", "12", How::PasteAtCursor, "000000000000", 1, kAny, true, "12"},
      // Typing key by key: the 14th digit would take the number to the limit.
      {"typed 14 nines", "", How::Type, "99999999999999", 0, kAny, true, "9999999999999"},
      {"typed 13 nines", "", How::Type, "9999999999999", 0, kAny, false, "9999999999999"},
      {"typed 1,000", "", How::Type, "1,000", 0, kAny, true, "1000"},
      {"typed 1e5", "", How::Type, "1e5", 0, kAny, true, "15"},
      {"typed -1e308", "", How::Type, "-1e308", 0, kAny, true, "-1308"},
      {"typed 20元", "", How::Type, QStringLiteral("20元"), 0, kAny, true, "20"},
      // A text that can still become a number is kept while it is typed.
      {"typed .5", "", How::Type, ".5", 0, kAny, false, ".5"},
      {"typed 0.", "", How::Type, "0.", 0, kAny, false, "0."},
      {"typed a lone minus", "", How::Type, "-", 0, kAny, false, "-"},
      {"typed -.5", "", How::Type, "-.5", 0, kAny, false, "-.5"},
      {"typed +.", "", How::Type, "+.", 0, kAny, false, "+."},
      // A box that takes no number below 0 takes no minus either.
      {"not negative: typed .5", "", How::Type, ".5", 0, kNotNegative, false, ".5"},
      {"not negative: typed -5", "", How::Type, "-5", 0, kNotNegative, true, "5"},
      {"not negative: pasted -5 over 8", "8", How::Paste, "-5", 0, kNotNegative, true, "8"},
      {"not negative: typed minus at the start", "12", How::TypeAtCursor, "-", 0, kNotNegative, true, "12"},
      {"not negative: typed a lone minus", "", How::Type, "-", 0, kNotNegative, true, ""},
      {"not negative: typed -.", "", How::Type, "-.", 0, kNotNegative, true, "."},
      {"not negative: pasted a lone minus", "90", How::Paste, "-", 0, kNotNegative, true, "90"},
      {"not negative: typed +5", "", How::Type, "+5", 0, kNotNegative, false, "+5"},
      // A refused key over a selected figure leaves the figure selected, so
      // the keys after it replace it as they would have without the slip.
      {"x5 over a selected 100", "100", How::TypeOverSelection, "x5", 0, kAny, true, "5"},
      {"-5 over a selected 6.5", "6.5", How::TypeOverSelection, "-5", 0, kNotNegative, true, "5"},
      {"full-width 5 over a selected 6.5", "6.5", How::TypeOverSelection,
       QStringLiteral("\uFF15") + "5", 0, kNotNegative, true, "5"},
      {"元5 over a selected 6.5", "6.5", How::TypeOverSelection, QStringLiteral("元5"), 0, kNotNegative, true, "5"},
      {"x5 over the selected end of 100", "100", How::TypeOverSelection, "x5", 1, kAny, true, "15"},
      // A stored figure shown by code may be negative, in any box; a huge
      // one is not kept, nor is the figure before it: the box is emptied.
      {"code negative", "", How::Code, "-20.5", 0, kAny, false, "-20.5"},
      {"a negative shown by code, edited in place", "-20.5", How::TypeAtCursor, "0", 5, kAny, false, "-20.50"},
      {"code negative in a box that takes none", "7", How::Code, "-1", 0, kNotNegative, false, "-1"},
      {"code 1e20", "7", How::Code, "1e20", 0, kAny, false, ""},
      {"code inf", "7", How::Code, "inf", 0, kAny, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->setNumberBox(QStringLiteral("金额"), c.sign);
    box->setText(c.before);
    script.clear();
    switch (c.how) {
      case How::Type: testenv::Type(box, c.text); break;
      case How::TypeAtCursor:
        box->setFocus();
        box->setCursorPosition(c.cursor);
        QTest::keyClicks(box, c.text);
        break;
      case How::TypeOverSelection:
        selectFrom(c.cursor);
        testenv::TypeHere(c.text);
        break;
      case How::Paste: testenv::Paste(box, c.text); break;
      case How::PasteAtCursor:
        box->setFocus();
        box->setCursorPosition(c.cursor);
        testenv::Paste(box, c.text, false);
        break;
      case How::Code: box->setText(c.text); break;
    }
    EXPECT_EQ(warned(), c.refused);
    EXPECT_EQ(box->Text(), c.after);
  }
}

// A dropped paste leaves the text as the operator's when it was: a figure
// the operator typed stays typed, one shown by code stays shown.
TEST_F(NumericBoxTest, ADroppedPasteLeavesTheTextTheOperatorsWhenItWas) {
  box->setText("5");
  testenv::Paste(box, "x", false);
  EXPECT_EQ(box->Text(), "5");
  EXPECT_FALSE(box->EditedByOperator());
  testenv::Type(box, "6");
  testenv::Paste(box, "x", false);
  EXPECT_EQ(box->Text(), "6");
  EXPECT_TRUE(box->EditedByOperator());
}

// A refused key is as if it was never typed: the handlers see no change,
// neither for the refused text nor for the one put back, and the selection
// comes back with the cursor at the end it was at.
TEST_F(NumericBoxTest, ARefusedKeyRaisesNoChangeAndPutsTheSelectionBack) {
  testenv::Type(box, "12");
  changes.clear();
  testenv::TypeHere("x");
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_EQ(box->Text(), "12");
  EXPECT_EQ(box->cursorPosition(), 2);

  // Selected leftwards (Shift+Home): the cursor stays at the start.
  box->setText("350");
  box->setCursorPosition(3);
  box->cursorBackward(true, 2);
  testenv::TypeHere("x");
  EXPECT_TRUE(changes.size() == 1 && changes.front() == "350") << changes.join(',').toStdString();
  EXPECT_EQ(box->selectedText(), "50");
  EXPECT_EQ(box->cursorPosition(), 1);
  testenv::TypeHere("2");
  EXPECT_EQ(box->Text(), "32");
}

// A refused key, paste or drop leaves undo and redo as if it never
// happened: Ctrl+Z right after it undoes the edit before it, bringing back
// the figure typed over, which Ctrl+Y puts over it again; Ctrl+Y has nothing
// of the refused edit to bring back.
TEST_F(NumericBoxTest, ARefusedChangeLeavesUndoAndRedoAsTheyWere) {
  const struct {
    const char* what;
    std::function<void()> refuse;
  } cases[] = {
      {"typed x", [] { testenv::TypeHere("x"); }},
      {"typed 元 (input method)", [] { testenv::TypeHere(QStringLiteral("元")); }},
      {"pasted 1e3", [this] { testenv::Paste(box, "1e3", false); }},
      {"pasted 1e3 over the figure", [this] { testenv::Paste(box, "1e3"); }},
      {"dropped x", [this] { testenv::Drop(box, "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->setText("100");
    testenv::TypeOver(box, "5");
    ASSERT_EQ(box->Text(), "5");
    script.clear();
    changes.clear();
    c.refuse();
    EXPECT_TRUE(warned());
    EXPECT_EQ(box->Text(), "5");
    EXPECT_TRUE(box->EditedByOperator());
    undoKey();
    EXPECT_EQ(box->Text(), "100");
    EXPECT_EQ(box->selectedText(), "100");
    redoKey();
    EXPECT_EQ(box->Text(), "5");
    redoKey();
    EXPECT_EQ(box->Text(), "5");
    EXPECT_EQ(changes, (QStringList{"100", "5"}));
    EXPECT_EQ(script.boxes.size(), 1u);
    testenv::TypeHere("6");
    EXPECT_EQ(box->Text(), "56");
  }
  // Keys typed on end are one step for Ctrl+Z, the refused one no part of it.
  box->setText("7");
  testenv::TypeKeys(box, "12x");
  EXPECT_EQ(box->Text(), "712");
  undoKey();
  EXPECT_EQ(box->Text(), "7");
  redoKey();
  EXPECT_EQ(box->Text(), "712");
}

// A refused drop onto a selected figure leaves it selected, so the next key
// replaces it; the drag is told the drop was not taken, so a drag that moves
// text keeps it where it came from. A drop the rule takes goes in where Qt
// puts it (at the drop point) as before.
TEST_F(NumericBoxTest, ARefusedDropLeavesTheSelectionAsItWas) {
  const struct {
    const char* what;
    QString dropped;
    bool refused;
    QString afterDrop;
    QString afterKey;  // after a following "5"
  } cases[] = {
      {"x dropped", "x", true, "100", "5"},
      {"-1 dropped", "-1", true, "100", "5"},
      {"7 dropped", "7", false, "1007", "10075"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->setText("100");
    testenv::FocusOn(box);
    box->selectAll();
    script.clear();
    changes.clear();
    EXPECT_EQ(testenv::Drop(box, c.dropped), !c.refused);
    EXPECT_EQ(warned(), c.refused);
    EXPECT_EQ(box->Text(), c.afterDrop);
    if (c.refused) {
      EXPECT_TRUE(changes.isEmpty());
      EXPECT_EQ(box->selectedText(), "100");
      EXPECT_FALSE(box->EditedByOperator());
    }
    testenv::TypeHere("5");
    EXPECT_EQ(box->Text(), c.afterKey);
  }
}

// A box the window widened for a figure longer than its limit (a worked-out
// commission of 12000 in a box of 4) keeps every digit of it when a key or
// paste over it is refused, also where a handler of the edit sets the limit
// back for short texts.
TEST_F(NumericBoxTest, AWidenedBoxKeepsEveryDigitOfItsFigure) {
  QObject::connect(box, &QLineEdit::textEdited, [this] {
    if (box->text().size() <= 4) box->setMaxLength(4);
  });
  box->setMaxLength(5);
  box->setText("12000");
  box->selectAll();
  testenv::TypeHere("x");
  EXPECT_EQ(box->Text(), "12000");
  testenv::Paste(box, "1e3");
  EXPECT_EQ(box->Text(), "12000");
  box->setCursorPosition(5);
  testenv::Paste(box, "x", false);
  EXPECT_EQ(box->Text(), "12000");
  // A figure typed over it is held to the limit again.
  testenv::Type(box, "123456");
  EXPECT_EQ(box->Text(), "1234");
}

// A box that sets its length limit again after every edit (as the
// commission boxes do) keeps its undo history, also across a refused key,
// and the cursor where the key left it.
TEST_F(NumericBoxTest, ALimitSetAgainAfterEveryEditKeepsUndoAndTheCursor) {
  box->setMaxLength(4);
  QObject::connect(box, &QLineEdit::textEdited, [this] { box->setMaxLength(4); });
  box->setText("100");
  testenv::TypeOver(box, "5");
  testenv::TypeHere("x");
  undoKey();
  EXPECT_EQ(box->Text(), "100");
  box->setText("12");
  box->setCursorPosition(1);
  testenv::TypeHere("56");
  EXPECT_EQ(box->Text(), "1562");
}

// A length limit set while the operator pastes (as the commission boxes
// reset theirs) leaves the paste the operator's, so it is checked as one.
TEST_F(NumericBoxTest, ALengthLimitKeepsAPasteTheOperators) {
  box->setMaxLength(4);
  QObject::connect(box, &QLineEdit::textEdited, [this] { box->setMaxLength(4); });
  testenv::Paste(box, "9e12");
  EXPECT_TRUE(warned());
  EXPECT_EQ(box->Text(), "");
}

// What a save finds in a number box: nothing, a figure, a number still being
// typed, or a figure too large to hold that emptied it.
TEST_F(NumericBoxTest, WhatTheBoxHoldsForASave) {
  using F = TextBox::Figure;
  box->setNumberBox(QStringLiteral("金额"), kAny);
  const struct {
    QString typed;
    F held;
  } cases[] = {{"", F::Empty}, {"  ", F::Empty}, {"-", F::Begun},  {".", F::Begun},   {"+", F::Begun},
               {"-.", F::Begun}, {" - ", F::Begun}, {"0", F::Number}, {".5", F::Number}, {"-5", F::Number}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    testenv::Type(box, c.typed);
    EXPECT_EQ(box->Text(), c.typed);
    EXPECT_EQ(box->HeldFigure(), c.held);
  }
  // A figure worked out too large to hold empties the box, raising Change
  // for the empty text, and is held as such until the text changes again.
  box->setText("7");
  changes.clear();
  box->setText("10000000000000");
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(changes, QStringList{""});
  EXPECT_EQ(box->HeldFigure(), F::TooLarge);
  EXPECT_FALSE(warned());
  testenv::TypeKeys(box, "8");
  EXPECT_EQ(box->HeldFigure(), F::Number);
  box->setText("1e20");
  box->setText(QString());
  EXPECT_EQ(box->HeldFigure(), F::Empty);
}

// A box that shows stored figures as they are keeps an older file's "inf"
// set by code, and still checks what the operator types.
TEST_F(NumericBoxTest, ABoxShowingFiguresAsTheyAreChecksOnlyTheOperatorsText) {
  box->setNumberBox(QStringLiteral("金额"), kNotNegative, TextBox::Shown::AsIs);
  box->setText("inf");
  EXPECT_EQ(box->Text(), "inf");
  box->setText("-3");
  EXPECT_EQ(box->Text(), "-3");
  testenv::Type(box, "-");
  EXPECT_TRUE(warned());
  EXPECT_EQ(box->Text(), "");
  testenv::Paste(box, "1e5");
  EXPECT_EQ(box->Text(), "");
}

// The note that the program's text behind a typed figure is stale (what
// Ctrl+Z takes the box back to): the operator's changes leave it, a refused
// one and one a window refuses included; every text the program puts in
// the box drops it, by whatever path (setText, QLineEdit's own setText as a
// list window's reset of its filters calls it, clear, a length limit
// cutting the text), the very text it holds, one too large to hold and the
// operator's own figure put back included.
TEST_F(NumericBoxTest, AStaleNoteIsDroppedByEveryTextTheProgramPutsInAndByNothingElse) {
  const struct {
    const char* what;
    std::function<void()> act;
    bool kept;
  } cases[] = {
      {"a key", [] { testenv::TypeHere("1"); }, true},
      {"a refused key", [] { testenv::TypeHere("x"); }, true},
      {"a paste", [this] { testenv::Paste(box, "8"); }, true},
      {"an undo to the program's text", [this] { undoKey(); }, true},
      {"an undo, then a redo", [this] { undoKey(); redoKey(); }, true},
      {"a change the window refuses", [this] {
         const QMetaObject::Connection refusing = QObject::connect(box, &TextBox::Change, [this] { box->Refuse(); });
         testenv::TypeHere("9");
         QObject::disconnect(refusing);
       }, true},
      {"the program's text again", [this] { box->setText(box->Text()); }, false},
      {"another text of the program's", [this] { box->setText("20"); }, false},
      {"a text too large to hold", [this] { box->setText("1e20"); }, false},
      {"a text put in through a QLineEdit pointer",
       [this] { static_cast<QLineEdit*>(box)->setText("20"); }, false},
      {"the text cleared", [this] { box->clear(); }, false},
      {"a length limit cutting the text", [this] {
         testenv::TypeHere("45");
         box->setMaxLength(2);
         box->setMaxLength(32767);
       }, false},
      {"the operator's figure put back as it was typed", [this] {
         box->setText(box->Text());
         box->setEditedByOperator(true);
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->setText("10.4");
    testenv::TypeOver(box, "3");
    EXPECT_FALSE(box->StaleBehindTyped());
    box->NoteStaleBehindTyped();
    script.clear();
    c.act();
    EXPECT_EQ(box->StaleBehindTyped(), c.kept);
  }
}

// A text box that is no number box takes any text.
TEST_F(NumericBoxTest, APlainTextBoxTakesAnyText) {
  auto* plain = make<TextBox>(&window, "Tex_bz");
  plain->show();
  testenv::TypeKeys(plain, "-x.");
  plain->setText("1e20");
  EXPECT_EQ(plain->Text(), "1e20");
  EXPECT_FALSE(warned());
}

}  // namespace
