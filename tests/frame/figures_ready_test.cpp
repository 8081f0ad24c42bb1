// FiguresReady, the check a save makes of its window's number boxes before
// it reads any of them: which box it names (the first in the window's
// order, hidden ones too, number boxes only) and what it says of it; and
// FiguresReadyToStore, which names besides a figure stored as typed that
// would be too large to hold once stored and read back.
#include <QGroupBox>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/controls.h"
#include "platform/testhooks.h"
#include "platform/values.h"
#include "testenv.h"

namespace {

using plat::TextBox;

TEST(FigureRefusals, NameTheBoxByItsCaptionWithoutTheColonAtItsEnd) {
  EXPECT_EQ(FigureBegunRefusal(QStringLiteral("押金：")), QStringLiteral("押金输入不完整"));
  EXPECT_EQ(FigureTooLargeRefusal(QStringLiteral("返现金额:")), QStringLiteral("返现金额超出范围"));
  EXPECT_EQ(FigureEmptyRefusal(QStringLiteral(" 折扣 ")), QStringLiteral("折扣不能为空"));
}

// A window as the windows build theirs: 押金 in a frame first, then 返现金额
// (which may be negative), the required 折扣, 次数 (hidden once filled), a
// box that is no number box, and 余额, which shows stored figures as they
// are. Each box starts with a sound figure.
struct Window {
  QWidget form;
  QGroupBox* frame = nullptr;
  TextBox* yj = nullptr;
  TextBox* fx = nullptr;
  TextBox* zk = nullptr;
  TextBox* cs = nullptr;
  TextBox* bz = nullptr;
  TextBox* ye = nullptr;

  Window() {
    form.resize(400, 300);
    frame = plat::make<QGroupBox>(&form, "Frame1");
    yj = plat::make<TextBox>(frame, "Tex_yj");
    yj->setNumberBox(QStringLiteral("押金："));
    fx = plat::make<TextBox>(&form, "Tex_fx");
    fx->setNumberBox(QStringLiteral("返现金额"), TextBox::Sign::Any);
    zk = plat::make<TextBox>(&form, "Tex_zk");
    zk->setNumberBox(QStringLiteral("折扣"), TextBox::Sign::NotNegative, TextBox::Shown::Checked, true);
    cs = plat::make<TextBox>(&form, "Tex_cs");
    cs->setNumberBox(QStringLiteral("次数"));
    bz = plat::make<TextBox>(&form, "Tex_bz");
    ye = plat::make<TextBox>(&form, "Tex_ye");
    ye->setNumberBox(QStringLiteral("余额"), TextBox::Sign::NotNegative, TextBox::Shown::AsIs);
    frame->move(0, 0);
    frame->resize(200, 60);
    yj->move(10, 20);
    int y = 70;
    for (TextBox* b : {fx, zk, cs, bz, ye}) {
      b->move(10, y);
      y += 30;
    }
    for (TextBox* b : {yj, fx, zk, cs, ye}) b->setText(QStringLiteral("1"));
    zk->setText(QStringLiteral("100"));
  }
};

// The operator's keys over the whole text of a box, or the box emptied.
void Retype(TextBox* box, const QString& text) {
  testenv::FocusOn(box);
  box->selectAll();
  testenv::PressKeyHere(Qt::Key_Delete);
  testenv::TypeHere(text);
}

class FiguresReadyTest : public ::testing::Test {
protected:
  void SetUp() override { plat::InstallTestScript(&script); }
  void TearDown() override { plat::InstallTestScript(nullptr); }
  plat::TestScript script;
};

TEST_F(FiguresReadyTest, NamesTheFirstNumberBoxThatHoldsNoFigureASaveCanTake) {
  const struct {
    const char* what;
    std::function<void(Window&)> enter;
    const char* refusal;  // nullptr: ready
  } cases[] = {
      {"every figure sound", [](Window&) {}, nullptr},
      {"a box that is no number box holds a point", [](Window& w) { Retype(w.bz, QStringLiteral(".")); }, nullptr},
      {"a point", [](Window& w) { Retype(w.yj, QStringLiteral(".")); }, "押金输入不完整"},
      {"a plus", [](Window& w) { Retype(w.yj, QStringLiteral("+")); }, "押金输入不完整"},
      {"a minus where a sign is taken", [](Window& w) { Retype(w.fx, QStringLiteral("-")); }, "返现金额输入不完整"},
      {"a minus and a point", [](Window& w) { Retype(w.fx, QStringLiteral("-.")); }, "返现金额输入不完整"},
      {"a figure begun with a point", [](Window& w) { Retype(w.yj, QStringLiteral(".5")); }, nullptr},
      {"two half-typed: the first in the window's order",
       [](Window& w) {
         Retype(w.fx, QStringLiteral("-"));
         Retype(w.yj, QStringLiteral("."));
       },
       "押金输入不完整"},
      {"a half-typed box hidden since",
       [](Window& w) {
         Retype(w.cs, QStringLiteral("."));
         w.cs->setHidden(true);
       },
       "次数输入不完整"},
      {"a required box emptied", [](Window& w) { Retype(w.zk, QString()); }, "折扣不能为空"},
      {"a required box holding blanks", [](Window& w) { Retype(w.zk, QStringLiteral("  ")); }, "折扣不能为空"},
      {"a box not required emptied", [](Window& w) { Retype(w.yj, QString()); }, nullptr},
      {"a figure worked out too large to hold",
       [](Window& w) { w.fx->setText(QStringLiteral("20000000000000")); }, "返现金额超出范围"},
      {"a figure too large for a hidden box",
       [](Window& w) {
         w.cs->setHidden(true);
         w.cs->setText(QStringLiteral("1e13"));
       },
       "次数超出范围"},
      {"a figure too large, then a figure typed over its empty box",
       [](Window& w) {
         w.fx->setText(QStringLiteral("inf"));
         Retype(w.fx, QStringLiteral("5"));
       },
       nullptr},
      {"a figure too large, then a figure worked out again",
       [](Window& w) {
         w.fx->setText(QStringLiteral("1e15"));
         w.fx->setText(QStringLiteral("7"));
       },
       nullptr},
      {"a stored figure shown as it is", [](Window& w) { w.ye->setText(QStringLiteral("inf")); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    testenv::Activate(w.yj);
    c.enter(w);
    script.clear();
    const bool ready = FiguresReady(&w.form);
    EXPECT_EQ(ready, c.refusal == nullptr);
    if (!c.refusal) {
      EXPECT_TRUE(script.boxes.empty()) << script.boxes.front().text.toStdString();
      continue;
    }
    if (script.boxes.size() != 1u) {
      ADD_FAILURE() << script.boxes.size() << " boxes shown";
      continue;
    }
    EXPECT_EQ(script.boxes.front().text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(script.boxes.front().icon, plat::MsgIcon::Exclamation);
    EXPECT_EQ(script.boxes.front().title, QStringLiteral("提示"));
  }
  EXPECT_TRUE(FiguresReady(nullptr));
}

// A figure is stored at 15 significant digits and read back, by some
// postings, rounded to the cent, the hundredth or the tenth: it can be held
// when what they read is below 1e13.
TEST(HeldAsRead, AFigureIsHeldWhenItsReadersFindItBelowTheLimit) {
  const struct {
    const char* text;
    double (*read)(double);
    bool held;
  } cases[] = {
      {"9999999999999.99", nullptr, true},
      {"9999999999999.996", nullptr, false},  // stored as 10000000000000
      {"-9999999999999.996", nullptr, false},
      {"9999999999999.99", Money, true},
      {"9999999999999.996", Money, false},
      {"9999999999999.96", Hundredths, true},
      {"9999999999999.96", Tenths, false},
      {"9999999999999.94", Tenths, true},
      {"999999999999.999", Money, true},  // read as 1000000000000
      {"10000000000000", nullptr, false},
      {"", nullptr, true},
      {"12.345", Money, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HeldAsRead(QString::fromLatin1(c.text), c.read), c.held) << c.text;
}

TEST_F(FiguresReadyTest, ToStoreNamesTheFirstBoxWhoseFigureItsReadersFindTooLarge) {
  const struct {
    const char* what;
    std::function<void(Window&)> enter;
    const char* refusal;  // nullptr: ready
  } cases[] = {
      {"every figure sound, large ones too",
       [](Window& w) {
         Retype(w.yj, QStringLiteral("9999999999999.99"));
         Retype(w.cs, QStringLiteral("9999999999999.94"));
       },
       nullptr},
      {"a figure stored as 10000000000000", [](Window& w) { Retype(w.yj, QStringLiteral("9999999999999.996")); },
       "押金超出范围"},
      {"a figure read to the tenth as 10000000000000",
       [](Window& w) { Retype(w.cs, QStringLiteral("9999999999999.96")); }, "次数超出范围"},
      {"a figure stored as 10000000000000 in a box the save does not store",
       [](Window& w) { Retype(w.zk, QStringLiteral("9999999999999.996")); }, nullptr},
      {"a figure too large before a half-typed one",
       [](Window& w) {
         Retype(w.fx, QStringLiteral("-"));
         Retype(w.yj, QStringLiteral("9999999999999.996"));
       },
       "押金超出范围"},
      {"a half-typed figure before a figure too large",
       [](Window& w) {
         Retype(w.yj, QStringLiteral("."));
         Retype(w.cs, QStringLiteral("9999999999999.996"));
       },
       "押金输入不完整"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    testenv::Activate(w.yj);
    c.enter(w);
    const QString yj = w.yj->Text(), cs = w.cs->Text();
    script.clear();
    const bool ready = FiguresReadyToStore(&w.form, {{w.yj, QStringLiteral("yj"), QStringLiteral("押金"), Money},
                                                     {w.cs, QStringLiteral("cs"), QStringLiteral("次数"), Tenths}});
    EXPECT_EQ(ready, c.refusal == nullptr);
    QStringList shown;
    for (const plat::ShownBox& b : script.boxes) shown << b.text;
    EXPECT_EQ(shown, c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList());
    // The figures stay as typed.
    EXPECT_EQ(w.yj->Text(), yj);
    EXPECT_EQ(w.cs->Text(), cs);
  }
}

}  // namespace
