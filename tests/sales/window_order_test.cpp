// The till gets the front and the keyboard back when a window opened over it
// inside the main window closes.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "frame/frm_main.h"
#include "sales/frm_qiantai.h"
#include "sales_fixture.h"

using namespace testenv;
using namespace salestest;

namespace {

class WindowOrderTest : public TillTest {};

TEST_F(WindowOrderTest, TheTillComesBackToTheFrontWithTheKeyboard) {
  struct Case {
    const char* over;  // the window opened over the till
    bool byCloseButton;
  } const cases[] = {{"frm_czmx", false}, {"frm_czmx", true}, {"frm_dht", false}, {"frm_jsbzsz", true}};
  frm_qiantai* till = OpenTill();
  ASSERT_NE(till, nullptr);
  Activate(till);
  // The till's card-number box must hold the keyboard before any window opens over it, so each
  // case starts from the same focus.
  ASSERT_EQ(KeyboardControl(), till->Tex_kh);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    ASSERT_TRUE(OpenWindowByName(QString::fromLatin1(c.over)));
    plat::Form* over = plat::forms::find(QString::fromLatin1(c.over));
    ASSERT_NE(over, nullptr);
    // Pump lets the queued activation run before the active form is compared.
    Pump();
    EXPECT_EQ(plat::forms::activeForm(), over);
    if (c.byCloseButton)
      over->subWindow()->close();
    else
      over->Unload();
    Pump();
    EXPECT_EQ(plat::forms::find(QString::fromLatin1(c.over)), nullptr);
    EXPECT_EQ(plat::forms::activeForm(), till);
    EXPECT_EQ(plat::forms::mdiArea()->activeSubWindow(), till->subWindow());
    EXPECT_EQ(KeyboardControl(), till->Tex_kh);
    // Clearing and typing through the keyboard, rather than setting the text, checks that
    // keystrokes reach Tex_kh again after the window over it has gone.
    till->Tex_kh->clear();
    TypeHere(QStringLiteral("6001"));
    EXPECT_EQ(till->Tex_kh->Text(), QStringLiteral("6001"));
  }
  // No case may show a message box; the box texts are printed if one did.
  EXPECT_TRUE(script.boxes.empty()) << boxTexts().join(' ').toStdString();
}

}  // namespace
