// 前台收银 and its 结算 on an 800x600 screen, in the program's font: what the
// till's narrowed member boxes show, what 结算 shows of the balance, and
// where 结算 stands on that screen.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "main_window_fixture.h"
#include "sales/frm_js.h"
#include "sales/frm_qiantai.h"

using namespace testenv;

namespace {

// What a one-line box shows of its text: from the character boundary
// nearest its text area's left edge to the one nearest its right edge (a
// character at least half in view counts). The box is painted first: a
// box scrolls its text as it paints.
QString ShownPart(QLineEdit* box) {
  box->repaint();
  const QRect area = box->contentsRect().adjusted(2, 0, -2, 0);  // the box's 2-pixel inner margin
  const int first = box->cursorPositionAt(QPoint(area.left(), area.center().y()));
  const int last = box->cursorPositionAt(QPoint(area.right(), area.center().y()));
  return box->text().mid(first, last - first);
}

int TextWidth(QLineEdit* box) { return box->fontMetrics().horizontalAdvance(box->text()); }

class SmallScreenTillTest : public apptest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    PutRow(QStringLiteral("tblev"), {{"jbbm", "01"}, {"jnmc", QStringLiteral("金卡")}});
    PutRow(QStringLiteral("tbhuiyuan"), {{"kh", "B001"},
                                         {"xm", QStringLiteral("欧阳建国者")},
                                         {"hyjb", QStringLiteral("金卡")},
                                         {"zk", 100},
                                         {"ye", 12345.67},
                                         {"jf", 0},
                                         {"sycs", 0},
                                         {"qk", 0},
                                         {"xfqk", 0},
                                         {"jzrq", "2027-12-31"}});
    PutRow(QStringLiteral("tbspmc"),
           {{"spbm", "101"}, {"spmc", QStringLiteral("机油")}, {"cksj", 9.9}, {"kcl", 20}, {"cbj", 6}});
    // The client of the main window maximised on an 800x600 screen: its area
    // about 800x540.
    SetClient(800, 585);
    till_ = plat::Get<frm_qiantai>();
    till_->Show();
    Pump();
    ASSERT_LE(till_->subWindow()->width(), main_->mdiArea->viewport()->width()) << "the till opens squeezed";
    FocusOn(till_->Tex_kh);
    TypeKeys(till_->Tex_kh, QStringLiteral("B001"));
    PressEnter(till_->Tex_kh);
    Pump();
    ASSERT_EQ(till_->Tex_xkh->Text(), QStringLiteral("B001"));
    ASSERT_EQ(boxTexts(), QStringList());
  }

  frm_qiantai* till_ = nullptr;
};

// The till's member boxes, narrowed in the squeezed till, hold the member's
// whole figures but show their ends, where the cursor stands after the
// lookup filled them: 欧阳建国者 shows 建国者, 12345.67 shows 45.67,
// 2027-12-31 shows 12-31.
TEST_F(SmallScreenTillTest, TheSqueezedTillsNarrowedBoxesShowTheEndOfTheMembersFigures) {
  struct Case {
    QLineEdit* box;
    const char* holds;
    const char* shows;
  };
  const Case cases[] = {{till_->Tex_xm, "欧阳建国者", "建国者"},
                        {till_->Tex_ye, "12345.67", "45.67"},
                        {till_->Tex_yxqz, "2027-12-31", "12-31"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.holds));
    EXPECT_GT(TextWidth(c.box), c.box->contentsRect().width()) << "the box is narrower than its text";
    EXPECT_EQ(c.box->cursorPosition(), c.box->text().size());
    EXPECT_EQ(ShownPart(c.box), QString::fromUtf8(c.shows));
  }
}

// 结算, opened by the till's 结算 for that member, shows the balance whole.
// It is a window of its own, 441x564, placed by its own height: its top edge
// (title bar included) at (screen height - 564) / 2, its title bar not
// counted. On an 800x600 screen that is 18: with a 20-pixel title bar its
// client runs from 38 to 602, its last 2 pixels and its lower border past
// the screen's foot, while 确定(F5) and 取消(ESC) end at 591 and show. Its
// height with that title bar, 584, fits the screen.
TEST_F(SmallScreenTillTest, SettlementShowsTheBalanceWholeAndOnAn800x600ScreenRunsPastByItsLastPixels) {
  FocusOn(till_->Tex_kstj);
  TypeKeys(till_->Tex_kstj, QStringLiteral("101"));
  PressEnter(till_->Tex_kstj);
  ASSERT_EQ(till_->VSFlexGrid1->Rows(), 2);
  bool opened = false;
  script.modalHandlers.push_back({QStringLiteral("frm_js"), [&](plat::Form* f) {
                                    opened = true;
                                    auto* js = static_cast<frm_js*>(f);
                                    EXPECT_EQ(js->Tex_ye->text(), QStringLiteral("12345.67"));
                                    EXPECT_LE(TextWidth(js->Tex_ye), js->Tex_ye->contentsRect().width() - 4);
                                    EXPECT_EQ(ShownPart(js->Tex_ye), QStringLiteral("12345.67"));

                                    EXPECT_EQ(js->size(), QSize(441, 564));
                                    const QRect screen = js->screen()->availableGeometry();
                                    EXPECT_EQ(js->frameGeometry().top() - screen.top(),
                                              (screen.height() - js->height()) / 2)
                                        << "placed by its own height";
                                    // The same placement on an 800x600 screen, under a
                                    // 20-pixel title bar.
                                    const int titleBar = 20;
                                    const int top = (600 - js->height()) / 2;
                                    const int clientTop = top + titleBar;
                                    EXPECT_EQ(top, 18);
                                    EXPECT_EQ(clientTop + js->height(), 602);
                                    for (QWidget* b : {static_cast<QWidget*>(js->Com_qd),
                                                       static_cast<QWidget*>(js->Com_qx)}) {
                                      const int bottom = clientTop + b->mapTo(js, QPoint(0, b->height())).y();
                                      EXPECT_EQ(bottom, 591) << b->objectName().toStdString();
                                    }
                                    EXPECT_LE(titleBar + js->height(), 600);
                                    Click(js->Com_qx);
                                  }});
  Click(till_->Com_js);
  Pump();
  EXPECT_TRUE(opened);
  EXPECT_EQ(boxTexts(), QStringList());
}

}  // namespace
