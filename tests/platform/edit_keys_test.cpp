// The operator's undo and redo keys in every kind of box, whatever the
// desktop's key scheme: Ctrl+Z undoes and Ctrl+Y and Ctrl+Shift+Z redo in a
// text box, a grid's cell editor and an editable combo box; they are the
// operator's changes to a text box as any key is; a locked box takes none;
// no shortcut of the window takes them from a box; they raise no KeyPress;
// a date picker stays as it was, a date typed with Backspace and digits
// included, and the scheme's own undo key changes nothing there either. The
// cases
// run headless (the Windows key scheme, which has Ctrl+Y) and again on a
// private X server (the X11 scheme, which has not).
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/testhooks.h"
#include "testenv.h"
#include "x_desktop.h"

using namespace plat;
using testenv::EditKey;
using testenv::EditKeyName;
using testenv::PressEditKey;
using testenv::TextIn;

namespace {

// A window with one box of each kind and a shortcut of its own on each of
// the three keys, as a menu item's would be.
class EditKeys : public ::testing::Test {
protected:
  void SetUp() override {
    if (testenv::OnPrivateXDesktop()) ASSERT_TRUE(testenv::XKeySchemeInForce());
    InstallTestScript(&script);
    window.setObjectName(QStringLiteral("frm_keys"));
    window.resize(500, 360);
    auto* layout = new QVBoxLayout(&window);
    box = make<TextBox>(&window, "Tex_kjjf");
    box->setNumberBox(QStringLiteral("扣减积分"));
    combo = make<ComboBox>(&window, "Comb_ghs", false);
    combo->AddItem(QStringLiteral("东方"));
    picker = make<DTPicker>(&window, "DTPicker1");
    picker->setValue(QDate(2026, 12, 12));
    grid = make<Grid>(&window, "VSFlexGrid1");
    grid->setCols(3);
    grid->setFixedCols(1);
    grid->AddItem(QString());
    grid->setEditable(Grid::EditKeyboardMouse);
    for (QWidget* w : std::initializer_list<QWidget*>{box, combo, picker, grid}) layout->addWidget(w);
    for (EditKey k : {EditKey::Undo, EditKey::RedoY, EditKey::RedoShiftZ}) {
      auto* a = new QAction(&window);
      a->setShortcut(QKeySequence(QString::fromLatin1(EditKeyName(k))));
      window.addAction(a);
      QObject::connect(a, &QAction::triggered, [this, k] { shortcutsTaken << QString::fromLatin1(EditKeyName(k)); });
    }
    testenv::Activate(box);
  }
  void TearDown() override { InstallTestScript(nullptr); }

  // Opens the editor of the grid's cell (1, 1) with F2, as the operator
  // does, over `text`; the editor has the keyboard.
  QWidget* openCellEditor(const QString& text) {
    grid->setTextMatrix(1, 1, text);
    testenv::FocusOn(grid);
    grid->setRow(1);
    grid->setCol(1);
    testenv::PressKeyHere(Qt::Key_F2);
    QWidget* editor = testenv::KeyboardControl();
    EXPECT_NE(qobject_cast<QLineEdit*>(editor), nullptr) << "no cell editor has the keyboard";
    return editor;
  }

  TestScript script;
  QWidget window;
  TextBox* box = nullptr;
  ComboBox* combo = nullptr;
  DTPicker* picker = nullptr;
  Grid* grid = nullptr;
  QStringList shortcutsTaken;
};

// 100 shown, 300 typed over it, then the keys in turn: each undo brings 100
// back, each redo key 300, and no shortcut of the window takes a key.
TEST_F(EditKeys, CtrlZUndoesAndCtrlYAndCtrlShiftZRedoInEveryKindOfBox) {
  struct Case {
    const char* what;
    std::function<QWidget*()> show100;  // the box showing 100, to type in
  };
  const Case cases[] = {
      {"text box",
       [this] {
         box->setText(QStringLiteral("100"));
         return static_cast<QWidget*>(box);
       }},
      {"grid cell editor", [this] { return openCellEditor(QStringLiteral("100")); }},
      {"editable combo box",
       [this] {
         combo->setText(QStringLiteral("100"));
         return static_cast<QWidget*>(combo);
       }},
  };
  const struct {
    EditKey key;
    const char* shows;
  } steps[] = {{EditKey::Undo, "100"}, {EditKey::RedoY, "300"}, {EditKey::Undo, "100"}, {EditKey::RedoShiftZ, "300"},
               {EditKey::Undo, "100"}, {EditKey::RedoY, "300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shortcutsTaken.clear();
    QWidget* w = c.show100();
    ASSERT_NE(w, nullptr);
    testenv::TypeOver(w, QStringLiteral("300"));
    ASSERT_EQ(TextIn(w), QStringLiteral("300"));
    for (const auto& s : steps) {
      SCOPED_TRACE(EditKeyName(s.key));
      PressEditKey(w, s.key);
      EXPECT_EQ(TextIn(w), QString::fromLatin1(s.shows));
    }
    EXPECT_EQ(shortcutsTaken, QStringList{});
    EXPECT_EQ(script.boxes.size(), 0u);
  }
  // The cell takes what its editor shows.
  testenv::PressKeyHere(Qt::Key_Return);
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("300"));
}

// Each key is the operator's change to a text box, as a typed key is: an
// undo back to the program's figure takes the typed one back (the window
// then works the figure out again), a redo makes the text the operator's.
TEST_F(EditKeys, TheKeysAreTheOperatorsChangesToATextBox) {
  struct Seen {
    QString text;
    bool byOperator, typed, takenBack;
    bool operator==(const Seen& o) const {
      return text == o.text && byOperator == o.byOperator && typed == o.typed && takenBack == o.takenBack;
    }
  };
  std::vector<Seen> seen;
  QObject::connect(box, &TextBox::Change, [&] {
    seen.push_back({box->Text(), box->ChangedByOperator(), box->EditedByOperator(), box->TypedFigureTakenBack()});
  });
  box->setText(QStringLiteral("60"));
  testenv::TypeOver(box, QStringLiteral("7"));
  const struct {
    EditKey key;
    Seen change;  // the one Change raised
  } steps[] = {
      {EditKey::Undo, {"60", true, false, true}},
      {EditKey::RedoY, {"7", true, true, false}},
      {EditKey::Undo, {"60", true, false, true}},
      {EditKey::RedoShiftZ, {"7", true, true, false}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(EditKeyName(s.key));
    seen.clear();
    PressEditKey(box, s.key);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0] == s.change) << seen[0].text.toStdString() << " by operator " << seen[0].byOperator
                                     << " typed " << seen[0].typed << " taken back " << seen[0].takenBack;
  }
  EXPECT_FALSE(box->ChangedByOperator());  // outside a change
}

// A locked box keeps its text and raises no Change whatever key is pressed;
// unlocked again, its history is as it was.
TEST_F(EditKeys, ALockedBoxTakesNoUndoOrRedo) {
  box->setText(QStringLiteral("100"));
  testenv::TypeOver(box, QStringLiteral("300"));
  testenv::UndoIn(box);
  ASSERT_EQ(box->Text(), QStringLiteral("100"));
  box->setLocked(true);
  int changes = 0;
  QObject::connect(box, &TextBox::Change, [&] { ++changes; });
  for (EditKey k : {EditKey::RedoY, EditKey::RedoShiftZ, EditKey::Undo}) {
    SCOPED_TRACE(EditKeyName(k));
    PressEditKey(box, k);
    EXPECT_EQ(box->Text(), QStringLiteral("100"));
  }
  EXPECT_EQ(changes, 0);
  box->setLocked(false);
  testenv::RedoIn(box);
  EXPECT_EQ(box->Text(), QStringLiteral("300"));
}

// The keys type nothing: neither a text box nor a combo box raises KeyPress
// for them, with the character code a desktop gives them or none.
TEST_F(EditKeys, TheKeysRaiseNoKeyPress) {
  std::vector<int> seen;
  QObject::connect(box, &TextBox::KeyPress, [&](int& k) { seen.push_back(k); });
  QObject::connect(combo, &ComboBox::KeyPress, [&](int& k) { seen.push_back(k); });
  const struct {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
  } keys[] = {
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")},
      {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19")},
      {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x1a")},
      {"Ctrl+Z, as the tests type it", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z")},
  };
  for (QWidget* target : std::initializer_list<QWidget*>{box, combo}) {
    testenv::FocusOn(target);
    for (const auto& k : keys) {
      SCOPED_TRACE(target->objectName().toStdString() + " " + k.what);
      seen.clear();
      QKeyEvent e(QEvent::KeyPress, k.key, k.mods, k.text);
      QApplication::sendEvent(target, &e);
      EXPECT_TRUE(seen.empty());
    }
  }
  // A typed letter still raises it.
  seen.clear();
  testenv::TypeKeys(box, QStringLiteral("a"));
  EXPECT_EQ(seen, std::vector<int>{'a'});
}

// A date picker shows a whole date whatever the keys: they leave its text
// and its value as the operator's keys left them, a day typed over with
// Backspace and digits included (Qt's own undo showed "2026-12-" there),
// and no shortcut takes them. The desktop's own undo key (Alt+Backspace on
// Windows, F14 on X11) changes nothing there either.
TEST_F(EditKeys, ADatePickerStaysWhole) {
  const struct {
    const char* what;
    std::vector<int> keys;  // pressed at the end of the day, then typed:
    const char* typed;
    QDate shows;
  } cases[] = {
      {"the day stepped up", {Qt::Key_Up}, "", QDate(2026, 12, 13)},
      {"the day typed over with Backspace and digits", {Qt::Key_Backspace, Qt::Key_Backspace}, "15",
       QDate(2026, 12, 15)},
      {"a digit of the day typed over", {Qt::Key_Backspace}, "4", QDate(2026, 12, 14)},
  };
  QList<QKeySequence> schemeKeys = QKeySequence::keyBindings(QKeySequence::Undo);
  schemeKeys += QKeySequence::keyBindings(QKeySequence::Redo);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shortcutsTaken.clear();
    picker->setValue(QDate(2026, 12, 12));
    testenv::FocusOn(picker);
    testenv::PressKeyHere(Qt::Key_End);
    for (int k : c.keys) testenv::PressKeyHere(k);
    testenv::TypeHere(QString::fromLatin1(c.typed));
    const QString shown = c.shows.toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_EQ(picker->text(), shown);
    ASSERT_EQ(picker->ValueText(), shown);
    for (EditKey k : {EditKey::Undo, EditKey::RedoY, EditKey::Undo, EditKey::RedoShiftZ, EditKey::Undo}) {
      SCOPED_TRACE(EditKeyName(k));
      PressEditKey(picker, k);
      EXPECT_EQ(picker->text(), shown);
      EXPECT_EQ(picker->ValueText(), shown);
    }
    for (const QKeySequence& seq : schemeKeys) {
      SCOPED_TRACE(seq.toString().toStdString());
      testenv::FocusOn(picker);
      QTest::keySequence(QApplication::focusWidget(), seq);
      EXPECT_EQ(picker->text(), shown);
      EXPECT_EQ(picker->ValueText(), shown);
    }
    EXPECT_EQ(shortcutsTaken, QStringList{});
  }
}

// The cases above under a desktop's X11 key scheme.
TEST(EditKeysOnAnXDesktop, TheCasesHoldUnderTheX11KeyScheme) {
  testenv::ExpectPassOnPrivateXDesktop(QStringLiteral("EditKeys.*"));
}

}  // namespace
