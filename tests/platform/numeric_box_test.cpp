// The numeric-box rule over the whole text of a box, however the text
// arrived: typed key by key, pasted with Ctrl+V (whole, or into the middle),
// or set by code.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/testhooks.h"
#include "platform/ui.h"
#include "platform/values.h"
#include "testenv.h"

using namespace plat;

namespace {

enum class How { Type, TypeAtCursor, Paste, PasteAtCursor, Code };

struct Case {
  const char* what;
  QString before;  // the box's text first (set by code)
  How how;
  QString text;
  int cursor;        // TypeAtCursor, PasteAtCursor: where the text goes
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
    window.show();
    window.activateWindow();
    box->setFocus();
  }
  void TearDown() override { InstallTestScript(nullptr); }

  bool warned() const {
    for (const ShownBox& b : script.boxes)
      if (b.text == QStringLiteral("输入不合法") && b.icon == MsgIcon::Exclamation) return true;
    return false;
  }

  TestScript script;
  QWidget window;
  TextBox* box = nullptr;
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
      // A stored figure shown by code may be negative; a huge one is not.
      {"code negative", "", How::Code, "-20.5", 0, kAny, false, "-20.5"},
      {"a negative shown by code, edited in place", "-20.5", How::TypeAtCursor, "0", 5, kAny, false, "-20.50"},
      {"code 1e20", "7", How::Code, "1e20", 0, kAny, true, "7"},
      {"code negative in a box that takes none", "7", How::Code, "-1", 0, kNotNegative, true, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QObject::disconnect(box, &TextBox::Change, nullptr, nullptr);
    box->setText(c.before);
    const TextBox::Sign sign = c.sign;
    QObject::connect(box, &TextBox::Change, [this, sign] { box->CheckNumeric(sign); });
    script.clear();
    switch (c.how) {
      case How::Type: testenv::Type(box, c.text); break;
      case How::Paste: testenv::Paste(box, c.text); break;
      case How::TypeAtCursor:
        box->setFocus();
        box->setCursorPosition(c.cursor);
        QTest::keyClicks(box, c.text);
        break;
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
  QObject::connect(box, &TextBox::Change, [this] { box->CheckNumeric(); });
  box->setText("5");
  testenv::Paste(box, "x", false);
  EXPECT_EQ(box->Text(), "5");
  EXPECT_FALSE(box->EditedByOperator());
  testenv::Type(box, "6");
  testenv::Paste(box, "x", false);
  EXPECT_EQ(box->Text(), "6");
  EXPECT_TRUE(box->EditedByOperator());
}

// A length limit set while the operator pastes (as the commission boxes
// reset theirs) leaves the paste the operator's, so it is checked as one.
TEST_F(NumericBoxTest, ALengthLimitKeepsAPasteTheOperators) {
  box->setMaxLength(4);
  QObject::connect(box, &QLineEdit::textEdited, [this] { box->setMaxLength(4); });
  QObject::connect(box, &TextBox::Change, [this] { box->CheckNumeric(); });
  testenv::Paste(box, "9e12");
  EXPECT_TRUE(warned());
  EXPECT_EQ(box->Text(), "");
}

}  // namespace
