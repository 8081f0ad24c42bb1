/*
 * Builds the shared goods window, reads its controls back and fills its category list. The
 * constructor creates every control, hides the commission controls and lays nine labelled boxes
 * out two per grid row, so every other member relies on it having run first. CollectGoods and
 * Figures read those same boxes, and LoadCategories fills Combo1 from a query. A derived window
 * adds its own rows through fieldsLayout, after the rows placed here.
 */
#include "goods/goods_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "platform/values.h"
#include "frame/form_support.h"

GoodsEditForm::GoodsEditForm(const QString& name, const QString& hyjCaption,
                             const QString& kcbCaption)
    : plat::Form(name, Placement::TopLevel) {
  Tex_spbm = plat::make<plat::TextBox>(this, "Tex_spbm");
  Tex_spmc = plat::make<plat::TextBox>(this, "Tex_spmc");
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Tex_cksj = plat::make<plat::TextBox>(this, "Tex_cksj");
  Tex_cbj = plat::make<plat::TextBox>(this, "Tex_cbj");
  Tex_kcl = plat::make<plat::TextBox>(this, "Tex_kcl");
  Tex_jfl = plat::make<plat::TextBox>(this, "Tex_jfl");
  Tex_zcl = plat::make<plat::TextBox>(this, "Tex_zcl");
  Tex_hyj = plat::make<plat::TextBox>(this, "Tex_hyj");
  Check_kc = plat::make<plat::CheckBox>(this, "Check_kc", QStringLiteral("参与库存数量"));
  Check_byxdz = plat::make<plat::CheckBox>(this, "Check_byxdz", QStringLiteral("不允许打折"));
  Picture1 = plat::make<plat::PictureBox>(this, "Picture1");
  // Option1 and Option2 take Picture1 as their parent, while the three commission options take the
  // form itself.
  Option1 = plat::make<plat::OptionButton>(Picture1, "Option1", QStringLiteral("按升数"));
  Option2 = plat::make<plat::OptionButton>(Picture1, "Option2", QStringLiteral("按金额"));
  Opt_gdje = plat::make<plat::OptionButton>(this, "Opt_gdje", QStringLiteral("固定金额"));
  Opt_abl = plat::make<plat::OptionButton>(this, "Opt_abl", QStringLiteral("按比例"));
  Opt_sgsr = plat::make<plat::OptionButton>(this, "Opt_sgsr", QStringLiteral("手工输入"));
  Tex_ticheng = plat::make<plat::TextBox>(this, "Tex_ticheng");
  Tex_zticheng = plat::make<plat::TextBox>(this, "Tex_zticheng");
  Check_kcb = plat::make<plat::CheckBox>(this, "Check_kcb", kcbCaption);
  Com_baocun = plat::make<plat::CommandButton>(this, "Com_baocun", QStringLiteral("保存"));
  Com_quxiao = plat::make<plat::CommandButton>(this, "Com_quxiao", QStringLiteral("取消"));

  // The commission controls and their labels are never shown. Their boxes
  // are no number boxes: nobody types there, and the modify window keeps
  // their stored figures whatever they hold, so neither may stop a save.
  auto* tcmsLabel = new plat::Label(QStringLiteral("提成模式："), this);
  auto* tichengLabel = new plat::Label(QStringLiteral("提成："), this);
  auto* ztichengLabel = new plat::Label(QStringLiteral("指定提成："), this);
  for (QWidget* w : std::initializer_list<QWidget*>{tcmsLabel, Opt_gdje, Opt_abl, Opt_sgsr,
                                                    tichengLabel, Tex_ticheng, ztichengLabel,
                                                    Tex_zticheng, Check_kcb})
    w->setVisible(false);

  fields_ = new QGridLayout;
  const struct {
    const char* caption;
    QWidget* box;
  } rows[] = {{"商品编码：", Tex_spbm}, {"商品名称：", Tex_spmc}, {"商品类别：", Combo1},
              {"参考售价：", Tex_cksj}, {"成本价：", Tex_cbj},    {"库存量：", Tex_kcl},
              {"积分率：", Tex_jfl},    {"转存率：", Tex_zcl},    {nullptr, Tex_hyj}};
  // Row i goes to grid row i / 2, with its label in column (i % 2) * 2 and its box one column to
  // the right. For example, i = 3 (参考售价) puts the label at row 1, column 2 and the box at column
  // 3. i = 8 (Tex_hyj) opens row 4 alone, so rows 0 to 4 are used.
  int i = 0;
  for (const auto& r : rows) {
    // Only the last row has no fixed caption, so it takes the member-price caption the derived
    // window passes in.
    const QString caption = r.caption ? QString::fromUtf8(r.caption) : hyjCaption;
    fields_->addWidget(new plat::Label(caption, this), i / 2, (i % 2) * 2);
    fields_->addWidget(r.box, i / 2, (i % 2) * 2 + 1);
    // Every figure, prices, stock and rates, is a number of 0 or more.
    if (r.box != Tex_spbm && r.box != Tex_spmc && r.box != Combo1)
      static_cast<plat::TextBox*>(r.box)->setNumberBox(caption);
    ++i;
  }
  // With zero margins, the two points-basis options sit flush inside Picture1, which then joins
  // the check-box row.
  auto* options = new QHBoxLayout(Picture1);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(Option1);
  options->addWidget(Option2);
  options->addStretch();
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check_kc);
  checks->addWidget(Check_byxdz);
  checks->addWidget(Picture1);
  checks->addStretch();
  auto* v = new QVBoxLayout(this);
  v->addLayout(fields_);
  v->addLayout(checks);
  v->addLayout(ButtonRow({Com_baocun, Com_quxiao}));
}

QString GoodsEditForm::Tcms() const {
  // The order of the tests decides the result, with Opt_gdje winning over Opt_sgsr. When no option
  // is set, the result is still Opt_abl's caption.
  if (Opt_gdje->Value()) return Opt_gdje->Caption().trimmed();
  if (Opt_sgsr->Value()) return Opt_sgsr->Caption().trimmed();
  return Opt_abl->Caption().trimmed();
}

QString GoodsEditForm::Jffs() const {
  // When neither option is set, Option2's caption is returned, and this caption is not trimmed.
  return Option1->Value() ? Option1->Caption() : Option2->Caption();
}

GoodsRecord GoodsEditForm::CollectGoods() const {
  GoodsRecord g;
  g.yxdz = Check_byxdz->Value() != 0;
  g.splb = Combo1->Text().trimmed();
  g.cksj = Val(Tex_cksj->Text());
  g.cbj = Val(Tex_cbj->Text());
  g.kcl = Val(Tex_kcl->Text());
  g.jfl = Val(Tex_jfl->Text());
  g.zcl = Val(Tex_zcl->Text());
  g.tcms = Tcms();
  g.cykcsl = Check_kc->Value() != 0;
  // The hidden boxes are read like the visible ones, so whatever a window loaded into them reaches
  // the record through Val.
  g.ticheng = Val(Tex_ticheng->Text());
  g.kcb = Check_kcb->Value() != 0;
  g.hyj = Val(Tex_hyj->Text());
  g.zticheng = Val(Tex_zticheng->Text());
  g.jffs = Jffs();
  return g;
}

// Tex_spbm, Tex_spmc and Combo1 are not listed. jfl and zcl leave the fourth member at its
// FigureBox default.
std::vector<FigureBox> GoodsEditForm::Figures() const {
  // Prices and the cost make amounts booked to the cent, the stock moves by
  // the hundredth, the two rates are used as stored.
  return {{Tex_cksj, QStringLiteral("cksj"), QStringLiteral("参考售价"), Money},
          {Tex_cbj, QStringLiteral("cbj"), QStringLiteral("成本价"), Money},
          {Tex_kcl, QStringLiteral("kcl"), QStringLiteral("库存量"), Hundredths},
          {Tex_jfl, QStringLiteral("jfl"), QStringLiteral("积分率")},
          {Tex_zcl, QStringLiteral("zcl"), QStringLiteral("转存率")},
          {Tex_hyj, QStringLiteral("hyj"), QStringLiteral("会员价"), Money}};
}

void GoodsEditForm::LoadCategories(const QString& sql) {
  const db::Rows rows = DbConnection().query(sql);
  // Each row of the query's result must carry a column named xmlb, and each row adds one item,
  // duplicates included.
  for (const db::Row& r : rows) Combo1->AddItem(r.text(QStringLiteral("xmlb")));
  // The list is offered; no category is chosen.
  Combo1->setCurrentIndex(-1);
  // Clearing the text as well keeps the editable box from showing an item after the index is
  // reset.
  Combo1->setText(QString());
}
