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
  QString reset;     // the box's reset text
  bool refused;      // "输入不合法" shown at least once
  QString after;     // the box's text at the end
};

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

TEST_F(NumericBoxTest, TheWholeTextIsCheckedHoweverItArrived) {
  const Case cases[] = {
      {"typed amount", "", How::Type, "123.45", 0, "", false, "123.45"},
      {"pasted amount", "", How::Paste, "123.45", 0, "", false, "123.45"},
      {"pasted with blanks", "", How::Paste, " 80 ", 0, "", false, " 80 "},
      {"pasted largest storable", "", How::Paste, "9999999999999.99", 0, "", false, "9999999999999.99"},
      {"pasted 1e308", "", How::Paste, "1e308", 0, "", true, ""},
      {"pasted 20 nines", "", How::Paste, "99999999999999999999", 0, "", true, ""},
      {"pasted the limit", "", How::Paste, "10000000000000", 0, "", true, ""},
      {"pasted negative", "", How::Paste, "-5", 0, "", false, "-5"},
      {"pasted -1e308", "", How::Paste, "-1e308", 0, "", true, ""},
      {"pasted exponent", "", How::Paste, "1e3", 0, "", true, ""},
      {"pasted plus", "", How::Paste, "+5", 0, "", false, "+5"},
      {"pasted negative beyond the limit", "", How::Paste, "-10000000000000", 0, "", true, ""},
      {"pasted sign and exponent", "", How::Paste, "-1e3", 0, "", true, ""},
      {"pasted two signs", "", How::Paste, "--5", 0, "", true, ""},
      {"pasted letters", "", How::Paste, "12abc", 0, "", true, ""},
      {"pasted beyond a double", "", How::Paste, "1e400", 0, "", true, ""},
      {"discount box resets", "", How::Paste, "1e20", 0, "100", true, "100"},
      {"paste into the middle", "12", How::PasteAtCursor, "e5", 1, "", true, ""},
      {"paste a minus at the start", "12", How::PasteAtCursor, "-", 0, "", false, "-12"},
      {"paste a minus into the middle", "12", How::PasteAtCursor, "-", 1, "", true, ""},
      {"typed minus at the start", "12", How::TypeAtCursor, "-", 0, "", false, "-12"},
      {"typed e in the middle", "12", How::TypeAtCursor, "e", 1, "", true, ""},
      {"typed digit in the middle", "12", How::TypeAtCursor, "5", 1, "", false, "152"},
      {"paste digits into the middle", "12", How::PasteAtCursor, "00", 1, "", false, "1002"},
      {"paste digits making it too big", "12", How::PasteAtCursor, "000000000000", 1, "", true, ""},
      // Typing key by key: the 14th digit takes the number to the limit.
      {"typed 14 nines", "", How::Type, "99999999999999", 0, "", true, ""},
      {"typed 13 nines", "", How::Type, "9999999999999", 0, "", false, "9999999999999"},
      // A typed "-" or "e" leaves a text that is no number: it is refused
      // and the box starts again.
      {"typed -1e308", "", How::Type, "-1e308", 0, "", true, "308"},
      // A stored figure shown by code may be negative; a huge one is not.
      {"code negative", "", How::Code, "-20.5", 0, "", false, "-20.5"},
      {"a negative shown by code, edited in place", "-20.5", How::TypeAtCursor, "0", 5, "", false, "-20.50"},
      {"code 1e20", "", How::Code, "1e20", 0, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QObject::disconnect(box, &TextBox::Change, nullptr, nullptr);
    box->setText(c.before);
    const QString reset = c.reset;
    QObject::connect(box, &TextBox::Change, [this, reset] { box->CheckNumeric(reset); });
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

}  // namespace
