#include "frame/frm_xtcssz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/printrule.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "platform/ui.h"

namespace {
// The tbcssz columns and the controls that show them. Form_Load and
// Com_qd_Click both work from these lists.
struct ParameterFields {
  // A tick box: the column holds 1 or 0.
  std::vector<std::pair<QString, plat::CheckBox*>> flags;
  // A number box: the column holds the number that leads the typed text.
  // `name` is the caption it goes by; a copies box counts at most
  // kMaxCopies; `read` is how the stored figure is read back (HeldAsRead).
  struct Number {
    QString column;
    plat::TextBox* box;
    QString name;
    bool copies;
    double (*read)(double) = nullptr;
  };
  std::vector<Number> numbers;
  // An option group: the column holds the chosen option's caption. A stored
  // text that none of the others has shows as the last option; a group with
  // none chosen stores the caption of `unchosen` (nullptr: empty text).
  struct Group {
    QString column;
    std::vector<plat::OptionButton*> options;
    plat::OptionButton* unchosen;
  };
  std::vector<Group> groups;
};

ParameterFields FieldsOf(const frm_xtcssz& w) {
  auto col = [](const char* name) { return QString::fromLatin1(name); };
  // A copies box sits beside its switch, whose caption names both
  // ("充值是否打印，打印份数"): the box goes by "充值打印份数".
  auto copies = [&col](const char* column, plat::TextBox* box, const plat::CheckBox* on) {
    QString name = on->Caption();
    name.remove(QStringLiteral("是否打印，"));
    return ParameterFields::Number{col(column), box, name, true};
  };
  return {
      {{col("srtx"), w.Check_srtx},
       {col("dqtx"), w.Check_hydqtx},
       {col("jsdy"), w.Check_jsdy},
       {col("tjhydy"), w.Check_tjdy},
       {col("czdy"), w.Check_czdy},
       {col("ckskdy"), w.Check_ckdy},
       {col("tkdy"), w.Check_tkdy},
       {col("yzmm"), w.Check_yzmm},
       {col("qykx"), w.Check_qykx},
       {col("jsxfdy"), w.Check_jsxfdy}},
      // The points a count card's swipe earns are booked to the hundredth;
      // the balance below which a member is told is compared as stored.
      {{col("ckskjf"), w.Tex_ckjfz, w.Label1->Caption(), false, Hundredths},
       copies("jsdysl", w.Tex_js, w.Check_jsdy),
       copies("tjhydysl", w.Tex_tj, w.Check_tjdy),
       copies("czdysl", w.Tex_cz, w.Check_czdy),
       copies("ckskdysl", w.Tex_cksk, w.Check_ckdy),
       copies("tkdysl", w.Tex_tk, w.Check_tkdy),
       copies("jsxfdysl", w.Tex_jsxf, w.Check_jsxfdy),
       {col("yetx"), w.Tex_yetx, w.Label6->Caption(), false}},
      {{col("jffs"), {w.Opt_hyjb, w.Opt_spjfl, w.Opt_sgsr}, nullptr},
       {col("spjffs"), {w.Opt_asl, w.Opt_aje}, nullptr},
       {col("dyfs"), {w.Opt_zjdy, w.Opt_tsdy}, w.Opt_zjdy},
       {col("ysfs"), {w.Opt_sswr, w.Opt_qz, w.Opt_bml}, w.Opt_bml}},
  };
}

const QString kPortColumn = QStringLiteral("kxdydk");  // Combo1, as typed

// Chooses the option whose caption is `stored`, else the last one.
void ChooseStored(const ParameterFields::Group& g, const QString& stored) {
  for (plat::OptionButton* o : g.options) {
    if (o->Caption() == stored || o == g.options.back()) {
      o->setValue(true);
      return;
    }
  }
}

QString ChosenCaption(const ParameterFields::Group& g) {
  for (plat::OptionButton* o : g.options)
    if (o->Value()) return o->Caption();
  return g.unchosen ? g.unchosen->Caption() : QString();
}
}  // namespace

frm_xtcssz::frm_xtcssz() : plat::Form(QStringLiteral("frm_xtcssz")) {
  setCaption(QStringLiteral("系统参数设置"));
  auto text = [this](const char* name) {
    auto* t = plat::make<plat::TextBox>(this, name);
    t->setMaximumWidth(80);
    return t;
  };

  Frame1 = plat::make<plat::Frame>(this, "Frame1", QStringLiteral("积分方式"));
  Opt_hyjb = plat::make<plat::OptionButton>(Frame1, "Opt_hyjb", QStringLiteral("按会员级别"));
  Opt_spjfl = plat::make<plat::OptionButton>(Frame1, "Opt_spjfl", QStringLiteral("按商品积分率"));
  Opt_sgsr = plat::make<plat::OptionButton>(Frame1, "Opt_sgsr", QStringLiteral("手工输入"));
  auto* f1 = new QHBoxLayout(Frame1);
  f1->addWidget(Opt_hyjb);
  f1->addWidget(Opt_spjfl);
  f1->addWidget(Opt_sgsr);

  Frame2 = plat::make<plat::Frame>(this, "Frame2", QStringLiteral("按商品积分"));
  Opt_asl = plat::make<plat::OptionButton>(Frame2, "Opt_asl", QStringLiteral("按数量积分"));
  Opt_aje = plat::make<plat::OptionButton>(Frame2, "Opt_aje", QStringLiteral("按金额积分"));
  Label1 = plat::make<plat::Label>(Frame2, "Label1", QStringLiteral("次卡刷卡积分值"));
  Tex_ckjfz = text("Tex_ckjfz");
  Tex_ckjfz->setParent(Frame2);
  auto* f2 = new QHBoxLayout(Frame2);
  f2->addWidget(Opt_asl);
  f2->addWidget(Opt_aje);
  f2->addSpacing(20);
  f2->addWidget(Label1);
  f2->addWidget(Tex_ckjfz);

  Frame3 = plat::make<plat::Frame>(this, "Frame3", QStringLiteral("打印方式"));
  Opt_zjdy = plat::make<plat::OptionButton>(Frame3, "Opt_zjdy", QStringLiteral("直接打印"));
  Opt_tsdy = plat::make<plat::OptionButton>(Frame3, "Opt_tsdy", QStringLiteral("提示打印"));
  auto check = [this](const char* name, const char* caption) {
    auto* c = plat::make<plat::CheckBox>(Frame3, name, QString::fromUtf8(caption));
    return c;
  };
  Check_jsdy = check("Check_jsdy", "结算是否打印，打印份数");
  Tex_js = text("Tex_js");
  Check_tjdy = check("Check_tjdy", "添加会员是否打印，打印份数");
  Tex_tj = text("Tex_tj");
  Check_czdy = check("Check_czdy", "充值是否打印，打印份数");
  Tex_cz = text("Tex_cz");
  Check_ckdy = check("Check_ckdy", "次卡刷卡是否打印，打印份数");
  Tex_cksk = text("Tex_cksk");
  Check_tkdy = check("Check_tkdy", "退卡是否打印，打印份数");
  Tex_tk = text("Tex_tk");
  Check_jsxfdy = check("Check_jsxfdy", "计时消费是否打印，打印份数");
  Tex_jsxf = text("Tex_jsxf");
  auto* f3 = new QGridLayout(Frame3);
  f3->addWidget(Opt_zjdy, 0, 0);
  f3->addWidget(Opt_tsdy, 0, 1);
  const std::pair<plat::CheckBox*, plat::TextBox*> pairs[] = {
      {Check_jsdy, Tex_js}, {Check_tjdy, Tex_tj}, {Check_czdy, Tex_cz},
      {Check_ckdy, Tex_cksk}, {Check_tkdy, Tex_tk}, {Check_jsxfdy, Tex_jsxf}};
  int r = 1;
  for (const auto& [c, t] : pairs) {
    t->setParent(Frame3);
    f3->addWidget(c, r, 0);
    f3->addWidget(t, r, 1);
    ++r;
  }

  Frame4 = plat::make<plat::Frame>(this, "Frame4", QStringLiteral("运算方式"));
  Opt_sswr = plat::make<plat::OptionButton>(Frame4, "Opt_sswr", QStringLiteral("四舍五入"));
  Opt_qz = plat::make<plat::OptionButton>(Frame4, "Opt_qz", QStringLiteral("取整"));
  Opt_bml = plat::make<plat::OptionButton>(Frame4, "Opt_bml", QStringLiteral("不抹零"));
  auto* f4 = new QHBoxLayout(Frame4);
  f4->addWidget(Opt_sswr);
  f4->addWidget(Opt_qz);
  f4->addWidget(Opt_bml);

  Check_srtx = plat::make<plat::CheckBox>(this, "Check_srtx", QStringLiteral("生日自动提醒"));
  Check_hydqtx = plat::make<plat::CheckBox>(this, "Check_hydqtx", QStringLiteral("会员到期提醒"));
  Check_yzmm = plat::make<plat::CheckBox>(this, "Check_yzmm", QStringLiteral("会员结算是否验证会员密码"));
  Check_qykx = plat::make<plat::CheckBox>(this, "Check_qykx", QStringLiteral("启用客显"));
  Label6 = plat::make<plat::Label>(this, "Label6", QStringLiteral("会员余额低于多少元开始提示"));
  Tex_yetx = text("Tex_yetx");
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("客显对应端口"));
  Combo1 = plat::make<plat::ComboBox>(this, "Combo1", false);
  Combo1->setMaximumWidth(120);
  Com_qd = plat::make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  Com_qx = plat::make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  auto* others = new QGridLayout;
  others->addWidget(Check_srtx, 0, 0);
  others->addWidget(Check_hydqtx, 0, 1);
  others->addWidget(Check_yzmm, 1, 0, 1, 2);
  others->addWidget(Label6, 2, 0);
  others->addWidget(Tex_yetx, 2, 1);
  others->addWidget(Check_qykx, 3, 0);
  others->addWidget(Label5, 4, 0);
  others->addWidget(Combo1, 4, 1);
  // Two columns, read down the left one and then down the right one as the
  // keyboard goes, so that the window fits a till's screen whole.
  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  left->addWidget(Frame3);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame4);
  right->addLayout(others);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* l = new QVBoxLayout(this);
  l->addLayout(columns);
  l->addLayout(ButtonRow({Com_qd, Com_qx}));
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_xtcssz::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_xtcssz::Com_qx_Click);
  // Every parameter figure is a number of 0 or more.
  for (const auto& n : FieldsOf(*this).numbers) n.box->setNumberBox(n.name);
}

void frm_xtcssz::Form_Load() {
  db::Row r;
  // A failed read is shown; the window then keeps its initial state and
  // saves nothing over the parameters it could not read.
  if (!parametersRead_.Run([&] {
        OpenDatabase();
        r = DbConnection().queryOne(QStringLiteral("select * from tbcssz"));
      }))
    return;
  if (r.size() == 0) return;
  const ParameterFields f = FieldsOf(*this);
  for (const auto& [col, box] : f.flags) box->setValue(r.flag(col) ? 1 : 0);
  // Number columns: a Null leaves the box empty; a figure no posting could
  // have stored is named, not loaded.
  for (const auto& n : f.numbers) ShowStoredFigure(n.box, n.name, r, n.column);
  for (const auto& g : f.groups) ChooseStored(g, r.text(g.column));
  Combo1->setText(r.text(kPortColumn));
}

void frm_xtcssz::Com_qd_Click() {
  if (parametersRead_.RefusesSave()) return;
  const ParameterFields f = FieldsOf(*this);
  // Figures are stored as typed: one that its readers would find too large
  // to hold is named. A copies count has a limit of its own, far below.
  std::vector<FigureBox> typed;
  for (const auto& n : f.numbers)
    if (!n.copies) typed.push_back({n.box, n.column, n.name, n.read});
  if (!FiguresReadyToStore(this, typed)) return;
  std::vector<ColumnValue> values;
  for (const auto& [col, box] : f.flags) values.emplace_back(col, QVariant(box->Value()));
  for (const auto& n : f.numbers) values.emplace_back(n.column, QVariant(Val(n.box->Text())));
  for (const auto& g : f.groups) values.emplace_back(g.column, QVariant(ChosenCaption(g)));
  values.emplace_back(kPortColumn, QVariant(Combo1->Text()));

  // A refusal or a failed statement is shown and the window stays open with
  // its input; nothing is written.
  QString refusal;
  const bool saved = RunDb([&] {
    OpenDatabase();
    auto& c = DbConnection();
    db::Transaction t(c);
    const db::Row stored = c.queryOne(QStringLiteral("select * from tbcssz"));
    const bool hasRow = stored.size() > 0;
    // A figure the operator left as loaded is saved again: one no posting
    // could have stored is named and refused, for the operator to retype.
    std::vector<FigureBox> figures;
    for (const auto& n : f.numbers) figures.push_back({n.box, n.column, n.name});
    const QStringList kept = hasRow ? KeptColumns(figures) : QStringList();
    if (const std::optional<StoredFigure> foreign = ForeignFigure(stored, kept)) {
      refusal = StoredFigureRefusal(figures, *foreign);
      return;
    }
    // A count above the limit is refused naming its receipt, and as the
    // stored one when the operator left it as loaded (an older program's,
    // kept even while that receipt is switched off). A count beyond any
    // number is refused as the numbers of every window are, by the
    // statement below.
    for (const auto& n : f.numbers) {
      const double v = Val(n.box->Text());
      if (!n.copies || !IsStorableNumber(v) || v <= kMaxCopies) continue;
      refusal = kept.contains(n.column)
                    ? QStringLiteral("存储的%1（%2）大于%3，不能保存").arg(n.name, n.box->Text()).arg(kMaxCopies)
                    : QStringLiteral("%1不能大于%2").arg(n.name).arg(kMaxCopies);
      return;
    }
    if (!hasRow)
      InsertColumns(c, QStringLiteral("tbcssz"), values);
    else
      // A figure left as loaded keeps its stored value.
      UpdateKeepingLoaded(c, QStringLiteral("tbcssz"), values, kept);
    t.commit();
  });
  if (!saved) return;
  if (!refusal.isEmpty()) {
    plat::Warn(refusal);
    return;
  }
  plat::Inform(QStringLiteral("保存成功"));
  Unload();
}

void frm_xtcssz::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_xtcssz)
