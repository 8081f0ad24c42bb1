// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z through the program's windows, whatever
// the desktop's key scheme: 积分扣减's points and cash back, a cart line's
// quantity in its cell editor at 前台收银 and an editable filter box of
// 进货查询. Each undo brings back the figure typed over, each redo key the
// typed one; the window follows both as the operator's changes and books
// what it shows; a list's date picker keeps the whole date typed over its
// day. Run headless (the Windows key scheme, which has Ctrl+Y) and again on
// a private X server (the X11 scheme, which has not: there Ctrl+Y did
// nothing before the program bound it).
#include <functional>

#include "accounts/frm_jfkj.h"
#include "frame/frm_main.h"
#include "goods/frm_jhcx.h"
#include "statistics/frm_hydqtx.h"
#include "sales/sales_fixture.h"
#include "x_desktop.h"

using namespace testenv;
using namespace salestest;

namespace {

class DesktopKeysTest : public TillTest {
protected:
  void SetUp() override {
    TillTest::SetUp();
    if (OnPrivateXDesktop()) ASSERT_TRUE(XKeySchemeInForce());
    DbConnection().execute(QStringLiteral("update tbcssz set ysfs = '不抹零'"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 5000 where kh = 'A001'"));
    till = OpenTill();
  }

  // 积分扣减 with A001 looked up and `points` and a ratio of 0.1 typed.
  frm_jfkj* OpenPoints(const QString& points) {
    EXPECT_TRUE(OpenWindowByName(QStringLiteral("frm_jfkj")));
    auto* w = plat::Find<frm_jfkj>();
    if (!w) return nullptr;
    Type(w->Tex_kh, QStringLiteral("A001"));
    PressEnter(w->Tex_kh);
    Type(w->Tex_kjjf, points);
    Type(w->Tex_fxbl, QStringLiteral("0.1"));
    return w;
  }

  // The cart's first line, 机油 at 9.9, with the editor of its 数量 cell
  // opened by F2 (it shows 1); the editor has the keyboard.
  QWidget* OpenQuantityEditor() {
    GoodsEnter(till, QStringLiteral("101"));
    plat::Grid* g = till->VSFlexGrid1;
    FocusOn(g);
    g->setRow(1);
    g->setCol(frm_qiantai::ColQty);
    PressKeyHere(Qt::Key_F2);
    return KeyboardControl();
  }

  frm_qiantai* till = nullptr;
};

// The figure `was` in the box, `typed` typed over it; then Ctrl+Z, Ctrl+Y,
// Ctrl+Z, Ctrl+Shift+Z: the box shows was, typed, was, typed, and what the
// window works out from it follows (`follows`, when the case has one).
TEST_F(DesktopKeysTest, UndoAndBothRedoKeysInTheWindowsBoxes) {
  struct Case {
    const char* what;
    std::function<QWidget*()> open;  // the box, showing `was`
    const char* was;
    const char* typed;
    std::function<QString()> follows;  // what the window works out from the box
    const char* followsWas;
    const char* followsTyped;
    std::function<void()> thenBook;  // books what the window shows now, and checks it
  };
  frm_jfkj* points = nullptr;
  const auto cashBack = [&] { return points->Tex_fxje->Text(); };
  const auto deductAndExpect = [&](const char* bcjf, const char* fxje) {
    script.boxes.clear();
    Click(points->Com_kj);
    Pump();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("扣减成功")});
    const db::Rows rows = DbConnection().query(QStringLiteral("select bcjf, fxje from tbjfmx where bz = '积分扣减'"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(QStringLiteral("bcjf")), QString::fromLatin1(bcjf));
    EXPECT_EQ(rows[0].text(QStringLiteral("fxje")), QString::fromLatin1(fxje));
    DbConnection().execute(QStringLiteral("delete from tbjfmx"));
    DbConnection().execute(QStringLiteral("update tbhuiyuan set jf = 5000 where kh = 'A001'"));
  };
  const Case cases[] = {
      {"积分扣减's 扣减积分, typed over: 返现金额 follows",
       [&] {
         points = OpenPoints(QStringLiteral("100"));
         return static_cast<QWidget*>(points->Tex_kjjf);
       },
       "100", "300", cashBack, "10", "30", [&] { deductAndExpect("300", "30"); }},
      {"积分扣减's 返现金额 worked out, typed over: the typed amount comes back and is booked",
       [&] {
         points = OpenPoints(QStringLiteral("1000"));
         return static_cast<QWidget*>(points->Tex_fxje);
       },
       "100", "80", nullptr, "", "", [&] { deductAndExpect("1000", "80"); }},
      {"前台收银's 数量 in its cell editor: the line takes the figure shown",
       [&] { return OpenQuantityEditor(); }, "1", "3", nullptr, "", "",
       [&] {
         PressKeyHere(Qt::Key_Return);
         EXPECT_EQ(till->VSFlexGrid1->TextMatrix(1, frm_qiantai::ColQty), QStringLiteral("3"));
         EXPECT_EQ(till->VSFlexGrid1->TextMatrix(1, frm_qiantai::ColAmount), QStringLiteral("29.7"));
       }},
      {"进货查询's 供货商 filter, an editable combo box",
       [&] {
         auto* w = static_cast<frm_jhcx*>(Open(QStringLiteral("frm_jhcx")));
         w->Comb_ghs->setText(QStringLiteral("ABC"));
         return static_cast<QWidget*>(w->Comb_ghs);
       },
       "ABC", "XYZ", nullptr, "", "", nullptr},
  };
  const struct {
    EditKey key;
    bool backToWas;
  } steps[] = {{EditKey::Undo, true}, {EditKey::RedoY, false}, {EditKey::Undo, true}, {EditKey::RedoShiftZ, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* box = c.open();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(TextIn(box), QString::fromUtf8(c.was));
    TypeOver(box, QString::fromUtf8(c.typed));
    ASSERT_EQ(TextIn(box), QString::fromUtf8(c.typed));
    for (const auto& s : steps) {
      SCOPED_TRACE(EditKeyName(s.key));
      PressEditKey(box, s.key);
      EXPECT_EQ(TextIn(box), QString::fromUtf8(s.backToWas ? c.was : c.typed));
      if (c.follows) EXPECT_EQ(c.follows(), QString::fromUtf8(s.backToWas ? c.followsWas : c.followsTyped));
    }
    EXPECT_EQ(boxTexts(), QStringList{});
    if (c.thenBook) c.thenBook();
    script.boxes.clear();
  }
}

// 会员到期提醒's second date (7 days on: 2026-12-19) with its day typed
// over by Backspace and digits: the keys leave the whole date typed (Ctrl+Z
// showed "2026-12-" there and the picker then held another date), and 统计
// lists the card expiring by that date.
TEST_F(DesktopKeysTest, AListsDatePickerKeepsTheWholeDateTyped) {
  DbConnection().execute(QStringLiteral("update tbhuiyuan set jzrq = '2026-12-24' where kh = 'A001'"));
  auto* w = static_cast<frm_hydqtx*>(Open(QStringLiteral("frm_hydqtx")));
  ASSERT_NE(w, nullptr);
  plat::DTPicker* to = w->DTPicker2;
  ASSERT_EQ(to->text(), QStringLiteral("2026-12-19"));
  ASSERT_EQ(w->VSFlexGrid1->Rows(), 1);
  FocusOn(to);
  PressKeyHere(Qt::Key_End);
  PressKeyHere(Qt::Key_Backspace);
  PressKeyHere(Qt::Key_Backspace);
  TypeHere(QStringLiteral("25"));
  const QString typed = QStringLiteral("2026-12-25");
  ASSERT_EQ(to->text(), typed);
  for (EditKey k : {EditKey::Undo, EditKey::RedoY, EditKey::RedoShiftZ, EditKey::Undo}) {
    SCOPED_TRACE(EditKeyName(k));
    PressEditKey(to, k);
    EXPECT_EQ(to->text(), typed);
    EXPECT_EQ(to->ValueText(), typed);
  }
  Click(w->Com_tj);
  Pump();
  plat::Grid* g = w->VSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("A001"));
  EXPECT_EQ(boxTexts(), QStringList{});
}

// Tab from 数量 to 单价 of a cart line, as the operator goes along it: the
// quantity is taken as the keyboard leaves it, the price as Enter ends its
// edit, and 结算 clicked books the line the cells show. A price refused
// after Tab goes back and keeps the keyboard.
TEST_F(DesktopKeysTest, TabFromQuantityToPriceBooksTheLineTheCellsShow) {
  QWidget* editor = OpenQuantityEditor();
  ASSERT_NE(editor, nullptr);
  plat::Grid* g = till->VSFlexGrid1;
  TypeHere(QStringLiteral("4"));
  PressKeyHere(Qt::Key_Tab);
  EXPECT_EQ(g->Col(), frm_qiantai::ColPrice);
  EXPECT_EQ(g->TextMatrix(1, frm_qiantai::ColAmount), QStringLiteral("39.6"));
  TypeHere(QStringLiteral("-4"));
  PressKeyHere(Qt::Key_Tab);
  EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("输入不合法")});
  EXPECT_EQ(g->Col(), frm_qiantai::ColPrice);
  EXPECT_EQ(g->TextMatrix(1, frm_qiantai::ColPrice), QStringLiteral("9.9"));
  TypeHere(QStringLiteral("20"));
  PressKeyHere(Qt::Key_Return);
  EXPECT_EQ(g->TextMatrix(1, frm_qiantai::ColAmount), QStringLiteral("80"));
  Checkout(till, [](frm_js* js) { Click(js->Com_qd); });
  EXPECT_EQ(Texts(DbConnection().queryOne(QStringLiteral("select * from tbxmxsmx")), {"sl", "yj", "zk", "je"}),
            (QStringList{"4", "20", "100", "80"}));
}

// The cases above on a desktop's X11 key scheme.
TEST(DesktopKeysOnAnXDesktop, TheWindowsTakeTheKeysUnderTheX11KeyScheme) {
  ExpectPassOnPrivateXDesktop(QStringLiteral("DesktopKeysTest.*"));
}

}  // namespace
