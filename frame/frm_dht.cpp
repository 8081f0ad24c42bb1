/*
 * Shortcut panel: a fixed-size window with a painted background and nine painted picture buttons
 * laid out three by three, each opening one window. The kShortcuts table drives it all. The
 * constructor builds the buttons from it in order, and each click handler looks up its entry by
 * object name. PressShortcut then gives the button a pressed look, tests the entry's right and
 * opens the window.
 */
#include "frame/frm_dht.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "frame/frm_main.h"
#include "frame/rights.h"

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kGap = 15;  // pixels between buttons and around them
constexpr int kPressTwips = 30;

struct Shortcut {
  const char* name;
  const char* words;
  int right;  // -1: none
  const char* window;
};

// Row by row from the top, left to right.
const Shortcut kShortcuts[] = {
    {"Image2", "快速收银", -1, "frm_kuaixiao"}, {"Image1", "会员资料", 5, "frm_hyzl"},
    {"Image3", "会员充值", 6, "frm_chongzhi"},  {"Image5", "积分兑换", 11, "frm_jfkj"},
    {"Image6", "生日提醒", 35, "frm_srtx"},     {"Image4", "消费排行", 34, "frm_hyxfphb"},
    {"Image7", "营业报表", 23, "frm_yebb"},     {"Image8", "利润统计", 24, "frm_lrtj"},
    {"Image9", "到期提醒", 36, "frm_hydqtx"},
};

// Finds the entry by button name; an unknown name falls back to the first entry, which needs no
// right.
const Shortcut& ShortcutOf(const QString& name) {
  for (const auto& s : kShortcuts)
    if (name == QLatin1String(s.name)) return s;
  return kShortcuts[0];
}

QPixmap ButtonFace(const QString& words, int w, int h) {
  // Painted at twice the button size and stretched down by the PictureBox, which keeps edges and
  // text sharp; the text height is a fifth of that, e.g. 2*89/5 = 35 pixels.
  QPixmap pm(w * 2, h * 2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, pm.height());
  g.setColorAt(0, QColor(0x4f, 0x9d, 0xe8));
  g.setColorAt(1, QColor(0x1d, 0x5f, 0xa8));
  p.setBrush(g);
  p.setPen(QPen(QColor(0x12, 0x3d, 0x6e), 3));
  p.drawRoundedRect(QRectF(2, 2, pm.width() - 4, pm.height() - 4), 18, 18);
  QFont f = p.font();
  f.setPixelSize(pm.height() / 5);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(pm.rect(), Qt::AlignCenter, words);
  return pm;
}

QPixmap Background(int w, int h) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
  g.setColorAt(1, QColor(0xc4, 0xd9, 0xef));
  p.fillRect(pm.rect(), g);
  return pm;
}
}  // namespace

frm_dht::frm_dht() : plat::Form(QStringLiteral("frm_dht")) {
  setCaption(QStringLiteral("快捷方式"));
  // 1485/15 = 99 and 1335/15 = 89 pixels, so the window is 3*99+4*15 = 357 by 3*89+4*15 = 327.
  const int bw = kButtonWidth / kTwipsPerPixel;
  const int bh = kButtonHeight / kTwipsPerPixel;
  const int width = 3 * bw + 4 * kGap;
  const int height = 3 * bh + 4 * kGap;
  setFixedSize(width, height);  // a fixed border

  Image18 = plat::make<plat::PictureBox>(this, "Image18");
  Image18->setGeometry(0, 0, width, height);
  Image18->setPixmap(Background(width, height));

  // Must list the members in kShortcuts order, since the button for entry i is stored through
  // targets[i].
  plat::PictureBox** targets[] = {&Image2, &Image1, &Image3, &Image5, &Image6,
                                &Image4, &Image7, &Image8, &Image9};
  for (int i = 0; i < 9; ++i) {
    const Shortcut& s = kShortcuts[i];
    auto* b = plat::make<plat::PictureBox>(this, s.name);
    b->setStretch(true);
    b->setPixmap(ButtonFace(QString::fromUtf8(s.words), bw, bh));
    b->setToolTip(QString::fromUtf8(s.words));
    b->setCursor(Qt::PointingHandCursor);
    // Column i%3, row i/3: i = 4 sits at x = 15+1*(99+15) = 129, y = 15+1*(89+15) = 119.
    b->setGeometry(kGap + (i % 3) * (bw + kGap), kGap + (i / 3) * (bh + kGap), bw, bh);
    // A window that this build does not have yet leaves its button grey.
    b->setEnabled(plat::forms::hasFactory(QString::fromLatin1(s.window)));
    *targets[i] = b;
  }
  connect(Image1, &plat::PictureBox::Click, this, &frm_dht::Image1_Click);
  connect(Image2, &plat::PictureBox::Click, this, &frm_dht::Image2_Click);
  connect(Image3, &plat::PictureBox::Click, this, &frm_dht::Image3_Click);
  connect(Image4, &plat::PictureBox::Click, this, &frm_dht::Image4_Click);
  connect(Image5, &plat::PictureBox::Click, this, &frm_dht::Image5_Click);
  connect(Image6, &plat::PictureBox::Click, this, &frm_dht::Image6_Click);
  connect(Image7, &plat::PictureBox::Click, this, &frm_dht::Image7_Click);
  connect(Image8, &plat::PictureBox::Click, this, &frm_dht::Image8_Click);
  connect(Image9, &plat::PictureBox::Click, this, &frm_dht::Image9_Click);
}

void frm_dht::PressShortcut(plat::PictureBox* button, int right, const QString& window) {
  // The button grows by 30/15 = 2 pixels right and down and is raised over its neighbours while
  // the right test and the opening run.
  const int grow = kPressTwips / kTwipsPerPixel;
  const QRect home = button->geometry();
  button->setGeometry(home.x(), home.y(), home.width() + grow, home.height() + grow);
  button->raise();
  // An entry with right -1 opens without a test; otherwise a refused right skips the opening.
  if (right < 0 || CheckRightOrRefuse(right)) OpenWindowByName(window);
  // The size is restored from the constants, not from home.
  button->setGeometry(home.x(), home.y(), kButtonWidth / kTwipsPerPixel, kButtonHeight / kTwipsPerPixel);
}

// #N turns the member name into text for the table lookup, so a button's member, object name and
// table name must agree.
#define FRM_DHT_CLICK(N)                                                                        \
  void frm_dht::N##_Click() {                                                                   \
    const Shortcut& s = ShortcutOf(QStringLiteral(#N));                                         \
    PressShortcut(N, s.right, QString::fromLatin1(s.window));                                   \
  }
FRM_DHT_CLICK(Image1)
FRM_DHT_CLICK(Image2)
FRM_DHT_CLICK(Image3)
FRM_DHT_CLICK(Image4)
FRM_DHT_CLICK(Image5)
FRM_DHT_CLICK(Image6)
FRM_DHT_CLICK(Image7)
FRM_DHT_CLICK(Image8)
FRM_DHT_CLICK(Image9)
#undef FRM_DHT_CLICK

STATIONPOS_FORM(frm_dht)
