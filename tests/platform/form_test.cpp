// Windows inside the main window: when the one in front closes or hides, the
// one that was in front before it comes back with the keyboard.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/form.h"
#include "testenv.h"

using namespace plat;

namespace {

class Window : public Form {
public:
  explicit Window(const QString& name) : Form(name) {
    first = make<TextBox>(this, "Text1");
    second = make<TextBox>(this, "Text2");
    second->move(0, 30);
    resize(200, 100);
  }
  TextBox* first;
  TextBox* second;
};

class FrontOrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    main.setCentralWidget(area);
    main.resize(800, 600);
    forms::setMdiArea(area);
    main.show();
    testenv::Activate(&main);
  }
  void TearDown() override {
    for (Window* w : {a.data(), b.data(), c.data()})
      if (w) w->Unload();
    testenv::Pump();
    forms::setMdiArea(nullptr);
  }
  Window* open(const QString& name) {
    auto* w = new Window(name);
    w->Show();
    testenv::Pump();
    return w;
  }
  Form* front() const {
    QMdiSubWindow* s = area->activeSubWindow();
    return s ? qobject_cast<Form*>(s->widget()) : nullptr;
  }

  QMainWindow main;
  QMdiArea* area = new QMdiArea;
  QPointer<Window> a, b, c;
};

TEST_F(FrontOrderTest, TheWindowInFrontBeforeComesBackWithItsKeyboard) {
  a = open("A");
  b = open("B");
  testenv::FocusOn(b->second);  // B's keyboard is in its second box
  c = open("C");
  EXPECT_EQ(front(), c);

  c->Unload();
  testenv::Pump();
  EXPECT_EQ(front(), b);
  EXPECT_EQ(forms::activeForm(), b);
  EXPECT_EQ(testenv::KeyboardControl(), b->second);
  testenv::TypeHere("12");
  EXPECT_EQ(b->second->Text(), "12");

  // A brought to the front and hidden: B again, not the window created
  // first nor the one next in Qt's order.
  c = open("C");
  area->setActiveSubWindow(a->subWindow());
  testenv::Pump();
  EXPECT_EQ(front(), a);
  a->Hide();
  testenv::Pump();
  EXPECT_EQ(front(), c);
  EXPECT_EQ(forms::activeForm(), c);

  // A window that is not in front closes: the front stays.
  b->Unload();
  testenv::Pump();
  EXPECT_EQ(front(), c);
  // The last one closes: nothing is left to come back.
  c->subWindow()->close();
  testenv::Pump();
  EXPECT_EQ(c, nullptr);
}

}  // namespace
