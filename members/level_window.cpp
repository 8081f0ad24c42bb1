/*
 * Builds the form shared by the add-level and modify-level windows. The constructor creates every
 * label, box and option, places them on grid rows 0 to 11, hides the inputs no operator sees, and
 * marks the shown figure boxes as number boxes, with the discount box under its own rule. A
 * derived window then calls finishLayout to add its notice, the rule line, its own OK button and
 * 取消 below row 11. ListGoodsItems fills the hidden item combo from tbspmc. At a save,
 * FiguresReadyToSave checks the shown boxes, and CollectLevel turns the inputs into a LevelRecord.
 */
#include "members/level_window.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/db/database.h"
#include "platform/values.h"
#include "frame/form_support.h"
#include "members/discount.h"

namespace {
// One string is the caption of all three 按比例 options (Opt_abl, Opt_abl1, Opt_abl2) and the text
// CollectLevel stores for a chosen 按比例 commission mode, so the caption and the stored text are the
// same string.
const QString kAbl = QStringLiteral("按比例");
// Captions both 固定金额 commission options and is the text stored for any commission mode whose 按比例
// option is not chosen.
const QString kGdje = QStringLiteral("固定金额");
}  // namespace

// gdje2First only changes the order of the two recharge-commission options in Picture2.
// CollectLevel reads the chosen option by its value, not its position, so the stored record is the
// same either way.
LevelWindow::LevelWindow(const QString& name, const QString& caption, bool gdje2First)
    : plat::Form(name, Placement::TopLevel) {
  using plat::make;
  setCaption(caption);
  Lab_jbbm = make<plat::Label>(this, "Lab_jbbm", QStringLiteral("级别编码："));
  Tex_jbbm = make<plat::TextBox>(this, "Tex_jbbm");
  Lab_jbmc = make<plat::Label>(this, "Lab_jbmc", QStringLiteral("级别名称："));
  Tex_jbmc = make<plat::TextBox>(this, "Tex_jbmc");
  Lab_zsfs = make<plat::Label>(this, "Lab_zsfs", QStringLiteral("赠送方式："));
  Opt_gdzs = make<plat::OptionButton>(this, "Opt_gdzs", QStringLiteral("固定赠送"));
  Opt_abl = make<plat::OptionButton>(this, "Opt_abl", kAbl);
  Opt_sgsr = make<plat::OptionButton>(this, "Opt_sgsr", QStringLiteral("手工输入"));
  Lab_czje = make<plat::Label>(this, "Lab_czje", QStringLiteral("充值金额："));
  Tex_czje = make<plat::TextBox>(this, "Tex_czje");
  Lab_zsje = make<plat::Label>(this, "Lab_zsje", QStringLiteral("赠送金额："));
  Tex_zsje = make<plat::TextBox>(this, "Tex_zsje");
  Lab_zsbl = make<plat::Label>(this, "Lab_zsbl", QStringLiteral("赠送比例："));
  Tex_zsbl = make<plat::TextBox>(this, "Tex_zsbl");
  Lab_zkl = make<plat::Label>(this, "Lab_zkl", QStringLiteral("折扣："));
  Tex_zhekou = make<plat::TextBox>(this, "Tex_zhekou");
  Lab_czcs = make<plat::Label>(this, "Lab_czcs", QStringLiteral("充值次数："));
  Tex_czcs = make<plat::TextBox>(this, "Tex_czcs");
  Lab_zscs = make<plat::Label>(this, "Lab_zscs", QStringLiteral("赠送次数："));
  Tex_zscs = make<plat::TextBox>(this, "Tex_zscs");
  Lab_yxts = make<plat::Label>(this, "Lab_yxts", QStringLiteral("有效天数："));
  Tex_yxts = make<plat::TextBox>(this, "Tex_yxts");
  Lab_dyxm = make<plat::Label>(this, "Lab_dyxm", QStringLiteral("次卡刷卡对应项目："));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Lab_jljf = make<plat::Label>(this, "Lab_jljf", QStringLiteral("每元消费奖励积分："));
  Tex_jifen = make<plat::TextBox>(this, "Tex_jifen");
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("启用优惠转存"));
  Lab_zcl = make<plat::Label>(this, "Lab_zcl", QStringLiteral("转存率："));
  Tex_zcl = make<plat::TextBox>(this, "Tex_zcl");
  Lab_gkje = make<plat::Label>(this, "Lab_gkje", QStringLiteral("购卡金额："));
  Tex_gkje = make<plat::TextBox>(this, "Tex_gkje");
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("提成"));
  Tex_tc1 = make<plat::TextBox>(this, "Tex_tc1");
  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("办卡提成方式"));
  Picture1 = make<QWidget>(Frame1, "Picture1");
  Opt_abl1 = make<plat::OptionButton>(Picture1, "Opt_abl1", kAbl);
  Opt_gdje1 = make<plat::OptionButton>(Picture1, "Opt_gdje1", kGdje);
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("提成"));
  Tex_tc2 = make<plat::TextBox>(this, "Tex_tc2");
  Frame2 = make<plat::Frame>(this, "Frame2", QStringLiteral("充值提成方式"));
  Picture2 = make<QWidget>(Frame2, "Picture2");
  Opt_abl2 = make<plat::OptionButton>(Picture2, "Opt_abl2", kAbl);
  Opt_gdje2 = make<plat::OptionButton>(Picture2, "Opt_gdje2", kGdje);
  Check_bxcs = make<plat::CheckBox>(this, "Check_bxcs", QStringLiteral("不限次数"));
  Check_ahyj = make<plat::CheckBox>(this, "Check_ahyj", QStringLiteral("消费时按会员价"));
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("每日限次:"));
  Tex_mrxc = make<plat::TextBox>(this, "Tex_mrxc");
  Shape1 = make<QFrame>(this, "Shape1");
  Shape1->setFrameShape(QFrame::HLine);
  Shape1->setFrameShadow(QFrame::Sunken);
  Com_quxiao = make<plat::CommandButton>(this, "Com_quxiao", QStringLiteral("取消"));

  // The option groups: the bonus mode on the window, each commission mode
  // in its own container.
  auto* zsfs = new QHBoxLayout;
  zsfs->addWidget(Opt_gdzs);
  zsfs->addWidget(Opt_abl);
  zsfs->addWidget(Opt_sgsr);
  zsfs->addStretch();
  auto* p1 = new QHBoxLayout(Picture1);
  p1->setContentsMargins(0, 0, 0, 0);
  p1->addWidget(Opt_abl1);
  p1->addWidget(Opt_gdje1);
  (new QHBoxLayout(Frame1))->addWidget(Picture1);
  auto* p2 = new QHBoxLayout(Picture2);
  p2->setContentsMargins(0, 0, 0, 0);
  if (gdje2First) {
    p2->addWidget(Opt_gdje2);
    p2->addWidget(Opt_abl2);
  } else {
    p2->addWidget(Opt_abl2);
    p2->addWidget(Opt_gdje2);
  }
  (new QHBoxLayout(Frame2))->addWidget(Picture2);

  grid_ = new QGridLayout(this);
  AddLabelled(grid_, 0, 0, Lab_jbbm, Tex_jbbm);
  AddLabelled(grid_, 0, 1, Lab_jbmc, Tex_jbmc);
  grid_->addWidget(Lab_zsfs, 1, 0, Qt::AlignRight);
  grid_->addLayout(zsfs, 1, 1, 1, 3);
  AddLabelled(grid_, 2, 0, Lab_czje, Tex_czje);
  AddLabelled(grid_, 2, 1, Lab_zsje, Tex_zsje);
  AddLabelled(grid_, 3, 0, Lab_zsbl, Tex_zsbl);
  AddLabelled(grid_, 3, 1, Lab_zkl, Tex_zhekou);
  AddLabelled(grid_, 4, 0, Lab_yxts, Tex_yxts);
  AddLabelled(grid_, 4, 1, Lab_jljf, Tex_jifen);
  grid_->addWidget(Check1, 5, 1);
  AddLabelled(grid_, 5, 1, Lab_zcl, Tex_zcl);
  grid_->addWidget(Frame1, 6, 0, 1, 2);
  AddLabelled(grid_, 6, 1, Label1, Tex_tc1);
  grid_->addWidget(Frame2, 7, 0, 1, 2);
  AddLabelled(grid_, 7, 1, Label2, Tex_tc2);
  grid_->addWidget(Check_ahyj, 8, 1);
  // Held but never shown.
  AddLabelled(grid_, 9, 0, Lab_gkje, Tex_gkje);
  AddLabelled(grid_, 9, 1, Lab_czcs, Tex_czcs);
  AddLabelled(grid_, 10, 0, Lab_zscs, Tex_zscs);
  AddLabelled(grid_, 10, 1, Lab_dyxm, Combo1);
  grid_->addWidget(Check_bxcs, 11, 1);
  AddLabelled(grid_, 11, 1, Label3, Tex_mrxc);
  // The hidden widgets stay in the grid and keep their values, so a window can fill them and
  // CollectLevel reads them. A Qt layout gives hidden widgets no space.
  for (QWidget* w : std::initializer_list<QWidget*>{Lab_gkje, Tex_gkje, Lab_czcs, Tex_czcs, Lab_zscs, Tex_zscs,
                                                    Lab_dyxm, Combo1, Check_bxcs, Label3, Tex_mrxc})
    w->setHidden(true);
  // Every figure of a level the window shows is a number of 0 or more; the
  // discount is never left empty. The boxes never shown are no number
  // boxes: nobody types there, and the modify window keeps their stored
  // figures whatever they hold, so none of them may stop a save.
  for (const FigureBox& f : Figures()) {
    // The discount box is the one shown figure kept out of the plain number-box rule, both here
    // and in FiguresReadyToSave. Its 0 to 100 limit is checked when AddLevel or UpdateLevel writes
    // the level.
    if (f.box == Tex_zhekou)
      MarkDiscountBox(f.box, f.name);
    else
      f.box->setNumberBox(f.name);
  }
  connect(Com_quxiao, &plat::CommandButton::Click, this, &LevelWindow::Com_quxiao_Click);
}

void LevelWindow::finishLayout(QWidget* notice, plat::CommandButton* ok) {
  // Row 11 is the last input row (the hidden 不限次数 and 每日限次 row), so the tail starts at 12. With a
  // notice, the notice goes to row 12, the rule to 13 and the buttons to 14. Without one, the rule
  // goes to 12 and the buttons to 13.
  int row = 12;
  if (notice) grid_->addWidget(notice, row++, 0, 1, 4, Qt::AlignHCenter);
  grid_->addWidget(Shape1, row++, 0, 1, 4);
  grid_->addLayout(ButtonRow({ok, Com_quxiao}), row, 0, 1, 4);
}

void LevelWindow::ListGoodsItems() {
  RunDb([this] {
    OpenDatabase();
    // Names are appended in tbspmc's rowid order, each trimmed.
    for (const db::Row& r : DbConnection().query(QStringLiteral("select spmc from tbspmc order by rowid")))
      Combo1->AddItem(r.text(QStringLiteral("spmc")).trimmed());
  });
  // Listing the names must not choose one: the item starts empty.
  Combo1->setCurrentIndex(-1);
  // Clearing the text as well leaves Combo1->Text() empty, so CollectLevel stores dyxm as "" (no
  // item) unless the window sets it.
  Combo1->setText(QString());
}

LevelRecord LevelWindow::CollectLevel() const {
  LevelRecord l;
  l.jbbm = Tex_jbbm->Text().trimmed();
  l.jnmc = Tex_jbmc->Text().trimmed();
  // 按比例 is the fallback: when neither 固定赠送 nor 手工输入 is chosen, zsfs is stored as 按比例 even if
  // Opt_abl itself is not set.
  if (Opt_gdzs->Value())
    l.zsfs = Opt_gdzs->Caption();
  else if (Opt_sgsr->Value())
    l.zsfs = Opt_sgsr->Caption();
  else
    l.zsfs = Opt_abl->Caption();
  // Each figure is stored as Val reads it; no rounding happens here.
  l.czje = Val(Tex_czje->Text());
  l.zsje = Val(Tex_zsje->Text());
  l.zsbl = Val(Tex_zsbl->Text());
  l.zhekou = Val(Tex_zhekou->Text());
  l.czcs = Val(Tex_czcs->Text());
  l.zscs = Val(Tex_zscs->Text());
  l.yxts = Val(Tex_yxts->Text());
  l.dyxm = Combo1->Text().trimmed();
  l.jljf = Val(Tex_jifen->Text());
  // Only a Value of exactly 1 counts as checked; any other value is stored as false.
  l.qiyong = Check1->Value() == 1;
  l.zcl = Val(Tex_zcl->Text());
  l.gkje = Val(Tex_gkje->Text());
  l.sktc = Val(Tex_tc1->Text());
  // Any state other than a chosen 按比例, including no choice at all, is stored as 固定金额; the same
  // holds for tcfs2.
  l.tcfs1 = Opt_abl1->Value() ? kAbl : kGdje;
  l.cztc = Val(Tex_tc2->Text());
  l.tcfs2 = Opt_abl2->Value() ? kAbl : kGdje;
  l.bxcs = Check_bxcs->Value() == 1;
  l.ahyj = Check_ahyj->Value() == 1;
  l.mrxc = Val(Tex_mrxc->Text());
  return l;
}

std::vector<FigureBox> LevelWindow::Figures() const {
  // read defaults to nullptr, so only czje and zsje carry a read function (Money). The hidden
  // boxes are not in this list, so neither the number-box marking nor the save check ever sees
  // them.
  auto figure = [](plat::TextBox* box, const char* column, const QString& name, double (*read)(double) = nullptr) {
    return FigureBox{box, QLatin1String(column), name, read};
  };
  // The recharge and the bonus are proposed by 添加会员 and 充值 and booked
  // to the cent; the rest are rates, a discount, days (read down to a whole
  // day) and commissions (cut, never rounded up), used as stored.
  return {figure(Tex_czje, "czje", Lab_czje->Caption(), Money),
          figure(Tex_zsje, "zsje", Lab_zsje->Caption(), Money),
          figure(Tex_zsbl, "zsbl", Lab_zsbl->Caption()),
          figure(Tex_zhekou, "zhekou", Lab_zkl->Caption()),
          figure(Tex_yxts, "yxts", Lab_yxts->Caption()),
          figure(Tex_jifen, "jljf", Lab_jljf->Caption()),
          figure(Tex_zcl, "zcl", Lab_zcl->Caption()),
          figure(Tex_tc1, "sktc", QStringLiteral("办卡提成")),
          figure(Tex_tc2, "cztc", QStringLiteral("充值提成"))};
}

bool LevelWindow::FiguresReadyToSave() const {
  std::vector<FigureBox> typed = Figures();
  // Drops the discount, which leaves the eight other shown figures for FiguresReadyToStore.
  std::erase_if(typed, [this](const FigureBox& f) { return f.box == Tex_zhekou; });
  return FiguresReadyToStore(this, typed);
}

// Closes the window without writing anything.
void LevelWindow::Com_quxiao_Click() { Unload(); }
