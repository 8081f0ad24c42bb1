// The small controls: the combo box's Click rule, option groups by container,
// the date picker, the rights tree's NodeCheck rule, picture box, timer and
// popup menus.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/values.h"
#include "platform/controls.h"
#include "platform/testhooks.h"
#include "platform/treeview.h"
#include "testenv.h"

using namespace plat;

namespace {

int clicksOf(ComboBox* cb, const std::function<void()>& act) {
  int n = 0;
  auto c = QObject::connect(cb, &ComboBox::Click, [&n] { ++n; });
  act();
  QObject::disconnect(c);
  return n;
}

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton b = Qt::LeftButton) {
  const QPointF p(2, 2);
  QMouseEvent e(type, p, w->mapToGlobal(p), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ComboBox, ClickFiresOnPickAndListIndexButNotOnText) {
  QWidget w;
  auto* list = make<ComboBox>(&w, "Comb_hyjb");  // drop-down list
  auto* typed = make<ComboBox>(&w, "Comb_czy", false);
  EXPECT_EQ(list->objectName(), "Comb_hyjb");
  EXPECT_FALSE(list->isEditable());
  EXPECT_TRUE(typed->isEditable());
  for (ComboBox* cb : {list, typed}) {
    cb->AddItem("金卡");
    cb->AddItem("银卡");
    SCOPED_TRACE(cb->objectName().toStdString());
    struct Case {
      const char* what;
      std::function<void()> act;
      int clicks;
      QString text;
    } cases[] = {
        {"operator picks", [cb] { cb->Pick(1); }, 1, "银卡"},
        {"operator picks the same again", [cb] { cb->Pick(1); }, 1, "银卡"},
        {"code sets ListIndex", [cb] { cb->setListIndex(0); }, 1, "金卡"},
        {"code sets the text", [cb] { cb->setText("银卡"); }, 0, "银卡"},
        {"code sets ListIndex -1", [cb] { cb->setListIndex(-1); }, 0, ""},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(clicksOf(cb, c.act), c.clicks) << c.what;
      EXPECT_EQ(cb->Text(), c.text) << c.what;
    }
  }
  // A text that is not in the list selects nothing in a drop-down list and
  // stands as typed in an editable box.
  list->setText("钻石卡");
  EXPECT_EQ(list->ListIndex(), -1);
  typed->setText("钻石卡");
  EXPECT_EQ(typed->Text(), "钻石卡");
  // A disabled box cannot be picked from.
  list->setEnabled(false);
  EXPECT_EQ(clicksOf(list, [list] { list->Pick(0); }), 0);
}

// An editable box in an active window, typed into key by key and through an
// input method: the text stays as typed, and Click comes only from choosing
// an entry of the list.
TEST(ComboBox, TypedTextStaysAsTypedAndRaisesNoClick) {
  QWidget w;
  auto* combo = make<ComboBox>(&w, "Comb_czy", false);
  auto* next = make<TextBox>(&w, "Tex_kh");
  auto* layout = new QVBoxLayout(&w);
  layout->addWidget(combo);
  layout->addWidget(next);
  for (const char* item : {"王芳芳", "王芳", "Abc", "abcd", "金卡"}) combo->AddItem(QString::fromUtf8(item));
  int clicks = 0;
  QObject::connect(combo, &ComboBox::Click, [&] { ++clicks; });
  testenv::Activate(&w);

  struct Case {
    const char* typed;
    int leaveBy;  // Qt::Key_Return, or 0: the keyboard moves to the next box
  } const cases[] = {
      {"王芳", 0}, {"王芳", Qt::Key_Return}, {"ab", 0}, {"abc", Qt::Key_Return},
      {"abc", 0}, {"金卡", 0}, {"金卡", Qt::Key_Return}, {"王", Qt::Key_Return},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    combo->setText(QString());
    testenv::TypeKeys(combo, QString::fromUtf8(c.typed));
    EXPECT_EQ(combo->Text(), QString::fromUtf8(c.typed));
    if (c.leaveBy) testenv::PressKeyHere(c.leaveBy);
    testenv::FocusOn(next);
    EXPECT_EQ(combo->Text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(clicks, 0);
  }

  // Chosen from the open list with the arrow keys and Enter: one Click.
  combo->setText(QString());
  testenv::FocusOn(combo);
  combo->setListIndex(-1);
  combo->showPopup();
  testenv::PressKeyHere(Qt::Key_Down);
  testenv::PressKeyHere(Qt::Key_Return);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo->Text(), combo->List(combo->ListIndex()));
  // The arrow keys on the closed box choose the next entry.
  const int before = combo->ListIndex();
  testenv::PressKeyHere(Qt::Key_Down);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(combo->ListIndex(), before + 1);
}

TEST(OptionButton, GroupsFollowTheirContainerAndMayStartEmpty) {
  QWidget w;
  auto* f1 = make<Frame>(&w, "Frame1", "办卡提成方式");
  auto* f2 = make<Frame>(&w, "Frame2", "充值提成方式");
  auto* pic = make<PictureBox>(&w, "Picture1");
  auto* a1 = make<OptionButton>(f1, "Opt_abl1", "按比例");
  auto* a2 = make<OptionButton>(f1, "Opt_gdje1", "固定金额");
  auto* b1 = make<OptionButton>(f2, "Opt_abl2", "按比例");
  auto* b2 = make<OptionButton>(f2, "Opt_gdje2", "固定金额");
  auto* c1 = make<OptionButton>(pic, "Opt_xj", "现金");
  auto* c2 = make<OptionButton>(pic, "Opt_yhk", "银行卡");
  auto* d1 = make<OptionButton>(&w, "Opt_gdzs", "固定赠送");
  auto* d2 = make<OptionButton>(&w, "Opt_sgsr", "手工输入");
  const std::vector<OptionButton*> all{a1, a2, b1, b2, c1, c2, d1, d2};
  for (OptionButton* o : all) EXPECT_FALSE(o->Value()) << "a group starts with none chosen";

  int clicks = 0;
  QObject::connect(a1, &OptionButton::Click, [&] { ++clicks; });
  a1->setValue(true);
  b2->setValue(true);
  c1->setValue(true);
  d2->setValue(true);
  EXPECT_EQ(clicks, 1);
  auto chosen = [&] {
    QStringList s;
    for (OptionButton* o : all)
      if (o->Value()) s << o->objectName();
    return s;
  };
  EXPECT_EQ(chosen(), (QStringList{"Opt_abl1", "Opt_gdje2", "Opt_xj", "Opt_sgsr"}));
  a2->setValue(true);  // only its own group changes
  EXPECT_EQ(chosen(), (QStringList{"Opt_gdje1", "Opt_gdje2", "Opt_xj", "Opt_sgsr"}));
  EXPECT_EQ(clicks, 1) << "Click only when the button becomes chosen";
  // Clearing the chosen button leaves its group empty.
  a2->setValue(false);
  EXPECT_FALSE(a1->Value());
  EXPECT_FALSE(a2->Value());
  a1->setValue(true);
  EXPECT_EQ(clicks, 2);
}

TEST(CheckBox, ClickFiresWhenTheValueChanges) {
  CheckBox cb("不限");
  int clicks = 0;
  QObject::connect(&cb, &CheckBox::Click, [&] { ++clicks; });
  cb.setValue(1);
  cb.setValue(1);
  cb.setValue(0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(cb.Value(), 0);
}

TEST(ClickableLabel, LabelAndPictureBoxClickAndDblClickFromTheMouse) {
  Label label("双击添加出生日期");
  PictureBox picture;
  for (ClickableLabel* l : {static_cast<ClickableLabel*>(&label), static_cast<ClickableLabel*>(&picture)}) {
    SCOPED_TRACE(l->metaObject()->className());
    l->resize(100, 20);
    int clicks = 0, dbl = 0;
    QObject scope;  // ends the connections with this iteration's counters
    QObject::connect(l, &ClickableLabel::Click, &scope, [&] { ++clicks; });
    QObject::connect(l, &ClickableLabel::DblClick, &scope, [&] { ++dbl; });
    sendMouse(l, QEvent::MouseButtonPress);
    sendMouse(l, QEvent::MouseButtonRelease);
    sendMouse(l, QEvent::MouseButtonDblClick);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dbl, 1);
    // The right button raises neither.
    sendMouse(l, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(l, QEvent::MouseButtonRelease, Qt::RightButton);
    sendMouse(l, QEvent::MouseButtonDblClick, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dbl, 1);
  }
  // The events are the controls' own, as the windows connect them.
  int labelClicks = 0, pictureClicks = 0;
  QObject::connect(&label, &Label::Click, [&] { ++labelClicks; });
  QObject::connect(&picture, &PictureBox::Click, [&] { ++pictureClicks; });
  sendMouse(&label, QEvent::MouseButtonRelease);
  sendMouse(&picture, QEvent::MouseButtonRelease);
  EXPECT_EQ(labelClicks, 1);
  EXPECT_EQ(pictureClicks, 1);
}

TEST(KeyPress, TextBoxAndComboBoxCarryTheCharacterCode) {
  struct Case {
    const char* what;
    int key;
    QString text;
    int code;  // 0: no KeyPress
  } cases[] = {
      {"Return", Qt::Key_Return, "", 13},       {"keypad Enter", Qt::Key_Enter, "\r", 13},
      {"Backspace", Qt::Key_Backspace, "", 8},  {"Esc", Qt::Key_Escape, "", 27},
      {"letter", Qt::Key_A, "a", 'a'},          {"digit", Qt::Key_7, "7", '7'},
      {"Chinese", 0, "中", 0x4E2D},             {"arrow", Qt::Key_Left, "", 0},
  };
  QWidget w;
  auto* box = make<TextBox>(&w, "Tex_kh");
  auto* combo = make<ComboBox>(&w, "Comb_czy", false);
  std::vector<int> seen;
  QObject::connect(box, &TextBox::KeyPress, [&](int& k) { seen.push_back(k); });
  QObject::connect(combo, &ComboBox::KeyPress, [&](int& k) { seen.push_back(k); });
  for (QWidget* target : {static_cast<QWidget*>(box), static_cast<QWidget*>(combo)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(target->objectName().toStdString() + " " + c.what);
      seen.clear();
      QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
      QApplication::sendEvent(target, &e);
      if (c.code == 0) {
        EXPECT_TRUE(seen.empty());
      } else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.code);
      }
    }
  }
}

TEST(KeyPress, ACodeSetToZeroSwallowsTheKey) {
  TextBox box;
  QObject::connect(&box, &TextBox::KeyPress, [](int& k) {
    if (k < '0' || k > '9') k = 0;
  });
  for (const char* typed : {"1", "x", "2"}) {
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
    QApplication::sendEvent(&box, &e);
  }
  EXPECT_EQ(box.Text(), "12");
}

TEST(DTPicker, FormatsValuesAndTheStoredText) {
  SetClock([] { return QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)); });
  DTPicker p;
  EXPECT_EQ(p.Value(), QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))) << "starts at the clock's now";
  struct Case {
    QString format;
    QDateTime value;
    QString stored;
    QString shown;
  } cases[] = {
      {"yyyy-MM-dd HH:mm:ss", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), "2024-02-29 23:59:58",
       "2024-02-29 23:59:58"},
      {"yyyy-MM-dd HH:mm:ss", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "2024-03-01 00:00:00",
       "2024-03-01 00:00:00"},
      {"yyyy-MM-dd", QDateTime(QDate(2024, 12, 31), QTime(13, 5)), "2024-12-31", "2024-12-31"},
  };
  for (const Case& c : cases) {
    p.setCustomFormat(c.format);
    p.setValue(c.value);
    EXPECT_EQ(p.CustomFormat(), c.format);
    EXPECT_EQ(p.ValueText(), c.stored);
    EXPECT_EQ(p.text(), c.shown);
    EXPECT_EQ(p.Date(), c.value.date());
  }
  // A date-only format keeps the time of the value; switching back shows it.
  p.setCustomFormat("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(p.ValueText(), "2024-12-31 13:05:00");
  p.setValue(QDate(2025, 1, 2));
  EXPECT_EQ(p.ValueText(), "2025-01-02 00:00:00");
  SetClock({});
}

TEST(DTPicker, ChangeAndDoubleClick) {
  DTPicker p;
  int changes = 0, dbl = 0;
  QObject::connect(&p, &DTPicker::Change, [&] { ++changes; });
  QObject::connect(&p, &DTPicker::DblClick, [&] { ++dbl; });
  p.setValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
  EXPECT_EQ(changes, 1);
  p.setCustomFormat("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(changes, 1) << "a new format is no new value";

  // A double click on the text part raises DblClick once.
  auto* edit = p.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  sendMouse(edit, QEvent::MouseButtonDblClick);
  EXPECT_EQ(dbl, 1);
  p.DoubleClick();
  EXPECT_EQ(dbl, 2);
  // Disabled: no double click reaches the window.
  p.setEnabled(false);
  EXPECT_FALSE(p.Enabled());
  p.DoubleClick();
  sendMouse(edit, QEvent::MouseButtonDblClick);
  EXPECT_EQ(dbl, 2);
}

TEST(TreeView, NodeCheckComesOnlyFromTheOperator) {
  TreeView t;
  ASSERT_NE(t.Add("", "hygl", "会员管理"), nullptr);
  ASSERT_NE(t.Add("", "tjfx", "统计分析"), nullptr);
  t.Add("hygl", "hyzl", "会员资料");
  t.Add("tjfx", "skxf", "散客消费");
  t.Add("hygl", "cz", "充值");
  EXPECT_EQ(t.Add("hygl", "cz", "again"), nullptr) << "keys are unique";
  EXPECT_EQ(t.Add("nosuch", "x", "x"), nullptr) << "the parent must exist";
  EXPECT_EQ(t.Add("", "", "x"), nullptr);

  QStringList order;
  for (TreeNode* n : t.Nodes()) order << n->Key();
  EXPECT_EQ(order, (QStringList{"hygl", "tjfx", "hyzl", "skxf", "cz"})) << "creation order";
  EXPECT_EQ(t.Node("cz")->Parent(), t.Node("hygl"));
  EXPECT_EQ(t.Node("hygl")->Parent(), nullptr);
  EXPECT_EQ(t.Node("skxf")->Text(), "散客消费");

  // The window's handler: a node's tick spreads to the nodes whose parent
  // has its text; it sets Checked from code, which raises nothing more.
  QStringList events;
  QObject::connect(&t, &TreeView::NodeCheck, [&](TreeNode* n) {
    events << QStringLiteral("%1=%2").arg(n->Key()).arg(n->Checked());
    for (TreeNode* m : t.Nodes())
      if (m->Parent() && m->Parent()->Text() == n->Text()) m->setChecked(n->Checked());
  });

  t.Node("hyzl")->setChecked(true);
  t.Node("hyzl")->setChecked(false);
  EXPECT_TRUE(events.isEmpty()) << "code never raises NodeCheck";

  EXPECT_TRUE(t.ClickCheckBox("hygl"));
  EXPECT_EQ(events, QStringList{"hygl=1"});
  EXPECT_TRUE(t.Node("hyzl")->Checked());
  EXPECT_TRUE(t.Node("cz")->Checked());
  EXPECT_FALSE(t.Node("skxf")->Checked());

  EXPECT_TRUE(t.ClickCheckBox("cz"));
  EXPECT_EQ(events.last(), "cz=0");
  EXPECT_TRUE(t.Node("hygl")->Checked()) << "a group does not follow its rights";

  EXPECT_FALSE(t.ClickCheckBox("nosuch"));
  t.setEnabled(false);
  EXPECT_FALSE(t.ClickCheckBox("tjfx"));
  EXPECT_EQ(events.size(), 2);

  // The operator's click reaches the same path as the model's change.
  t.setEnabled(true);
  QTreeWidgetItem* item = t.topLevelItem(1);
  item->setCheckState(0, Qt::Checked);
  EXPECT_EQ(events.last(), "tjfx=1");
  item->setText(0, "统计");
  EXPECT_EQ(events.size(), 3) << "a change of text is no tick";

  t.Clear();
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.Node("cz"), nullptr);
}

TEST(PictureBox, LoadsKeepsOnFailureAndClears) {
  QTemporaryDir dir;
  const QString bmp = dir.filePath("12.BMP");
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(bmp, "BMP"));
  PictureBox p;
  EXPECT_FALSE(p.HasPicture());
  EXPECT_TRUE(p.LoadPicture(bmp));
  EXPECT_TRUE(p.HasPicture());
  EXPECT_FALSE(p.LoadPicture(dir.filePath("missing.BMP")));
  EXPECT_TRUE(p.HasPicture()) << "a missing file leaves the picture shown";
  QFile bad(dir.filePath("bad.BMP"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  EXPECT_FALSE(p.LoadPicture(bad.fileName()));
  EXPECT_TRUE(p.HasPicture());
  EXPECT_TRUE(p.LoadPicture(""));
  EXPECT_FALSE(p.HasPicture());
  p.LoadPicture(bmp);
  p.ClearPicture();
  EXPECT_FALSE(p.HasPicture());

  int clicks = 0;
  QObject::connect(&p, &PictureBox::Click, [&] { ++clicks; });
  p.Press();
  p.setEnabled(false);
  p.Press();
  EXPECT_EQ(clicks, 1);
}

TEST(Timer, TicksOnlyWhileEnabledWithAnInterval) {
  QWidget w;
  auto* t = make<Timer>(&w, "Timer1");
  EXPECT_EQ(t->objectName(), "Timer1");
  int ticks = 0;
  QObject::connect(t, &Timer::Tick, [&] { ++ticks; });
  EXPECT_TRUE(t->Enabled());
  EXPECT_FALSE(t->Running()) << "no interval yet";
  EXPECT_FALSE(t->Fire());
  t->setInterval(60000);
  EXPECT_TRUE(t->Running());
  EXPECT_TRUE(t->Fire());
  EXPECT_TRUE(t->Fire());
  t->setEnabled(false);
  EXPECT_FALSE(t->Fire());
  EXPECT_EQ(ticks, 2);
  t->setEnabled(true);
  EXPECT_TRUE(t->Running());
}

TEST(PopupMenu, ScriptedAnswersTriggerTheChosenItem) {
  TestScript script;
  InstallTestScript(&script);
  QMenu menu;
  menu.setObjectName("memu");
  QAction* sc = menu.addAction("删除此会员(&D)");
  QAction* other = menu.addAction("其他");
  other->setEnabled(false);
  int deleted = 0;
  QObject::connect(sc, &QAction::triggered, [&] { ++deleted; });

  script.popupAnswers = {"删除此会员(D)", "", "其他", "没有的项"};
  EXPECT_EQ(PopupMenu(&menu), sc);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(PopupMenu(&menu), nullptr) << "dismissed";
  EXPECT_EQ(PopupMenu(&menu), nullptr) << "a disabled item cannot be chosen";
  EXPECT_EQ(PopupMenu(&menu), nullptr);
  EXPECT_EQ(PopupMenu(&menu), nullptr) << "no answer queued: dismissed";
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(script.popupsShown, (std::vector<QString>(5, "memu")));
  InstallTestScript(nullptr);
}

namespace {

TEST(TextBoxTest, APasswordBoxShowsAStarPerCharacter) {
  TextBox box;
  box.setPasswordChar(true);
  box.setText(QStringLiteral("a1 b"));
  EXPECT_EQ(box.displayText(), QStringLiteral("****"));
  EXPECT_EQ(box.Text(), QStringLiteral("a1 b"));
  box.setPasswordChar(false);
  EXPECT_EQ(box.displayText(), QStringLiteral("a1 b"));
}

}  // namespace

TEST(TextBoxTest, DoubleClickFiresAlsoOnADisabledOrReadOnlyBox) {
  TextBox box;
  box.resize(100, 20);
  int dbl = 0;
  QObject::connect(&box, &TextBox::DblClick, [&] { ++dbl; });
  sendMouse(&box, QEvent::MouseButtonDblClick);
  box.setLocked(true);
  sendMouse(&box, QEvent::MouseButtonDblClick);
  box.setEnabled(false);
  QTest::mouseDClick(&box, Qt::LeftButton);
  EXPECT_EQ(dbl, 3);
  sendMouse(&box, QEvent::MouseButtonDblClick, Qt::RightButton);
  EXPECT_EQ(dbl, 3);
}

// A locked box takes no input method's text and tells the input method it
// takes none; Qt's read-only line edit said it took text and took the
// commit over its selection. Open again, it takes a commit as the
// operator's text.
TEST(TextBoxTest, ALockedBoxTakesNoInputMethodText) {
  TextBox box;
  box.setText(QStringLiteral("-10.4"));
  box.setLocked(true);
  box.selectAll();
  EXPECT_FALSE(testenv::TakesInputMethodText(&box));
  testenv::CommitTo(&box, QStringLiteral("0"));
  EXPECT_EQ(box.Text(), QStringLiteral("-10.4"));
  EXPECT_FALSE(box.EditedByOperator());

  box.setLocked(false);
  EXPECT_TRUE(testenv::TakesInputMethodText(&box));
  box.selectAll();
  testenv::CommitTo(&box, QStringLiteral("0"));
  EXPECT_EQ(box.Text(), QStringLiteral("0"));
  EXPECT_TRUE(box.EditedByOperator());
}

// Whose change Change is raised for: every edit of the operator's (keys,
// paste, input method, undo, redo) is the operator's, a text set by code is
// the program's. An undo that takes the box back to the text the program put
// there is the operator's change, and the text is the program's again
// (TypedFigureTakenBack); a text a handler sets inside the operator's change
// is the program's, and the operator's change is still the operator's
// after it.
TEST(TextBoxTest, TellsTheOperatorsChangesFromTheProgramsUndoIncluded) {
  QWidget window;
  window.resize(200, 60);
  auto* box = make<TextBox>(&window, "Tex_bcjf");
  box->setNumberBox(QStringLiteral("本次积分"));
  struct Seen {
    QString text;
    bool byOperator, typed, takenBack;
  };
  std::vector<Seen> seen;
  bool setInside = false;
  QObject::connect(box, &TextBox::Change, [&] {
    seen.push_back({box->Text(), box->ChangedByOperator(), box->EditedByOperator(), box->TypedFigureTakenBack()});
    if (setInside && box->TypedFigureTakenBack()) {
      box->setText(QStringLiteral("30"));
      seen.push_back({QStringLiteral("after"), box->ChangedByOperator(), box->EditedByOperator(), false});
    }
  });
  testenv::Activate(box);
  const auto step = [&](const std::function<void()>& act) {
    seen.clear();
    act();
    testenv::Pump();
    return seen;
  };
  auto s = step([&] { box->setText(QStringLiteral("60")); });
  ASSERT_EQ(s.size(), 1u);
  EXPECT_FALSE(s[0].byOperator);
  EXPECT_FALSE(box->ChangedByOperator());  // outside a change

  s = step([&] { testenv::TypeOver(box, QStringLiteral("7")); });
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().text, QStringLiteral("7"));
  EXPECT_TRUE(s.back().byOperator && s.back().typed && !s.back().takenBack);

  s = step([&] { testenv::UndoIn(box); });
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().text, QStringLiteral("60"));
  EXPECT_TRUE(s.back().byOperator && !s.back().typed && s.back().takenBack);

  s = step([&] { testenv::RedoIn(box); });
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().text, QStringLiteral("7"));
  EXPECT_TRUE(s.back().byOperator && s.back().typed && !s.back().takenBack);

  s = step([&] { testenv::Paste(box, QStringLiteral("8")); });
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(s.back().byOperator && s.back().typed);

  s = step([&] { testenv::CommitTo(box, QStringLiteral("9")); });
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(s.back().byOperator);

  s = step([&] { box->RaiseChange(); });
  ASSERT_EQ(s.size(), 1u);
  EXPECT_FALSE(s[0].byOperator);

  // Worked out again inside the undo's change: the program's text, raised
  // as the program's, and the undo's change goes on as the operator's.
  box->setText(QStringLiteral("60"));
  testenv::TypeOver(box, QStringLiteral("7"));
  setInside = true;
  s = step([&] { testenv::UndoIn(box); });
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[0].takenBack);
  EXPECT_EQ(s[1].text, QStringLiteral("30"));
  EXPECT_FALSE(s[1].byOperator);
  EXPECT_EQ(s[2].text, QStringLiteral("after"));
  EXPECT_TRUE(s[2].byOperator);
  EXPECT_EQ(box->Text(), QStringLiteral("30"));
  EXPECT_FALSE(box->EditedByOperator());
}

// A limit on the size of the text (here two units for a character outside
// ASCII, limit 5), as a file keeps it. An edit of the operator's is taken
// when it leaves a text within the limit, or the text code set with
// characters taken out (a longer value stored before, shortened); any other,
// by key, input method, paste or drop, into the middle of a longer value or
// over a part of it, also leaving it shorter, is refused with "输入不合法"
// and leaves the box as it was: text, selection and cursor, and no Change.
// A text set by code is kept whole however large.
TEST(TextBoxTest, ASizeLimitRefusesTheOperatorsEditsPastItAndKeepsWhatCodeSets) {
  TestScript script;
  InstallTestScript(&script);
  QWidget window;
  window.resize(200, 60);
  auto* box = make<TextBox>(&window, "Tex_dwmc");
  box->setSizeLimit(
      [](const QString& t) {
        qsizetype n = 0;
        for (QChar c : t) n += c.unicode() < 0x80 ? 1 : 2;
        return n;
      },
      5);
  QStringList changes;
  QObject::connect(box, &TextBox::Change, [&] { changes << box->Text(); });
  testenv::Activate(box);
  testenv::FocusOn(box);
  const auto refusals = [&] {
    const auto n = std::count_if(script.boxes.begin(), script.boxes.end(),
                                 [](const ShownBox& b) { return b.text == QStringLiteral("输入不合法"); });
    script.boxes.clear();
    return n;
  };
  const auto type = [](const QString& t) { return [t] { testenv::TypeHere(t); }; };
  const auto commit = [](const QString& t) { return [t] { testenv::CommitHere(t); }; };
  const auto paste = [box](const QString& t) { return [box, t] { testenv::Paste(box, t, false); }; };
  const auto key = [](int k) { return [k] { testenv::PressKeyHere(k); }; };

  const QString stored = QStringLiteral("abcdefgh");  // 8: stored longer before
  const QString full = QStringLiteral("ab中c");       // 5: at the limit
  const struct {
    const char* what;
    QString shown;          // set by code
    int selStart, selSize;  // then selected (size 0: the cursor at selStart)
    std::function<void()> edit;
    QString after;  // the text then; refused when it is `shown`
  } cases[] = {
      {"keys to the limit", "", 0, 0, type(full), full},
      {"a key past it", full, 4, 0, type("d"), full},
      {"an input method's commit past it", full, 4, 0, commit(QStringLiteral("东")), full},
      {"a paste past it over the whole text", full, 0, 4, paste("abcdef"), full},
      {"a paste within it over the whole text", full, 0, 4, paste("xyz"), "xyz"},
      {"a drop past it", full, 4, 0, [box] { testenv::Drop(box, "x"); }, full},
      {"Backspace at the end of a longer value", stored, 8, 0, key(Qt::Key_Backspace), "abcdefg"},
      {"Delete in its middle", stored, 3, 0, key(Qt::Key_Delete), "abcefgh"},
      {"a cut of a part", stored, 2, 3, [] { QTest::keySequence(QApplication::focusWidget(), QKeySequence::Cut); },
       "abfgh"},
      {"a key into its middle", stored, 4, 0, type("x"), stored},
      {"a commit into its middle", stored, 4, 0, commit(QStringLiteral("东")), stored},
      {"a paste into its middle", stored, 4, 0, paste("x"), stored},
      {"a drop into it", stored, 4, 0, [box] { testenv::Drop(box, "x"); }, stored},
      {"a key over a part, leaving it shorter", stored, 2, 3, type("x"), stored},
      {"a commit over a part, leaving it shorter", stored, 2, 3, commit("x"), stored},
      {"a paste over a part, leaving it shorter", stored, 2, 3, paste("x"), stored},
      {"a paste over a part, leaving it within the limit", stored, 1, 6, paste("x"), "axh"},
      {"a key over the whole of it", stored, 0, 8, type("x"), "x"},
      {"a paste of a letter it selects, leaving what deleting leaves", stored, 2, 3, paste("d"), "abdfgh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->setText(c.shown);
    EXPECT_EQ(box->Text(), c.shown);  // kept whole however large
    testenv::FocusOn(box);
    if (c.selSize > 0)
      box->setSelection(c.selStart, c.selSize);
    else
      box->setCursorPosition(c.selStart);
    const int cursor = box->cursorPosition();
    const QString selected = box->selectedText();
    refusals();
    changes.clear();
    c.edit();
    testenv::Pump();
    EXPECT_EQ(box->Text(), c.after);
    const bool refused = c.after == c.shown;
    EXPECT_EQ(refusals(), refused ? 1 : 0);
    if (refused) {
      EXPECT_EQ(changes, QStringList());
      EXPECT_EQ(box->cursorPosition(), cursor);
      EXPECT_EQ(box->selectedText(), selected);
      EXPECT_FALSE(box->EditedByOperator());
    }
  }

  // Undo and redo stay as if a refused edit never came.
  box->setText(QString());
  testenv::TypeKeys(box, full);
  testenv::TypeHere(QStringLiteral("d"));
  testenv::Paste(box, QStringLiteral("abcdef"));
  EXPECT_EQ(refusals(), 2);
  testenv::UndoIn(box);
  EXPECT_EQ(box->Text(), QString());
  testenv::RedoIn(box);
  EXPECT_EQ(box->Text(), full);

  // Ctrl+Z and Ctrl+Y move among the shortenings of a longer value and back
  // to it, and the limit holds after them: a paste into the middle is still
  // refused (once Ctrl+Z had come back over a shortening it went in).
  box->setText(stored);
  box->setCursorPosition(8);
  testenv::PressKeyHere(Qt::Key_Backspace);
  box->setCursorPosition(3);
  testenv::PressKeyHere(Qt::Key_Backspace);
  ASSERT_EQ(box->Text(), QStringLiteral("abdefg"));
  const struct {
    testenv::EditKey key;
    const char* shows;
  } steps[] = {{testenv::EditKey::Undo, "abcdefg"},       {testenv::EditKey::RedoY, "abdefg"},
               {testenv::EditKey::Undo, "abcdefg"},       {testenv::EditKey::Undo, "abcdefgh"},
               {testenv::EditKey::RedoShiftZ, "abcdefg"}, {testenv::EditKey::RedoY, "abdefg"},
               {testenv::EditKey::Undo, "abcdefg"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testenv::EditKeyName(step.key));
    testenv::PressEditKey(box, step.key);
    EXPECT_EQ(box->Text(), QString::fromLatin1(step.shows));
    EXPECT_EQ(refusals(), 0);
  }
  box->setCursorPosition(3);
  testenv::Paste(box, QStringLiteral("XYZ"), false);
  EXPECT_EQ(box->Text(), QStringLiteral("abcdefg"));
  EXPECT_EQ(refusals(), 1);
  InstallTestScript(nullptr);
}
