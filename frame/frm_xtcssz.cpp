#include "frame/frm_xtcssz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/values.h"
#include "platform/ui.h"

namespace {
QString Chosen(std::initializer_list<plat::OptionButton*> group) {
  for (auto* o : group)
    if (o->Value()) return o->Caption();
  return QString();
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
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Com_qd);
  buttons->addWidget(Com_qx);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Frame1);
  l->addWidget(Frame2);
  l->addWidget(Frame3);
  l->addWidget(Frame4);
  l->addLayout(others);
  l->addLayout(buttons);

  connect(Com_qd, &plat::CommandButton::Click, this, &frm_xtcssz::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_xtcssz::Com_qx_Click);
}

void frm_xtcssz::Form_Load() {
  OpenDatabase();
  const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tbcssz"));
  if (r.size() == 0) return;
  auto flag = [&r](const char* col) { return r.flag(QString::fromLatin1(col)) ? 1 : 0; };
  // Number columns: shown as stored; a Null leaves the box empty.
  auto number = [&r](const char* col) {
    const QString c = QString::fromLatin1(col);
    return r.isNull(c) ? QString() : r.text(c);
  };
  Check_srtx->setValue(flag("srtx"));
  Check_hydqtx->setValue(flag("dqtx"));
  Check_jsdy->setValue(flag("jsdy"));
  Check_tjdy->setValue(flag("tjhydy"));
  Check_czdy->setValue(flag("czdy"));
  Check_ckdy->setValue(flag("ckskdy"));
  Check_tkdy->setValue(flag("tkdy"));
  Check_yzmm->setValue(flag("yzmm"));
  Check_qykx->setValue(flag("qykx"));
  Check_jsxfdy->setValue(flag("jsxfdy"));

  const QString jffs = r.text(QStringLiteral("jffs"));
  if (jffs == Opt_hyjb->Caption())
    Opt_hyjb->setValue(true);
  else if (jffs == Opt_spjfl->Caption())
    Opt_spjfl->setValue(true);
  else
    Opt_sgsr->setValue(true);
  if (r.text(QStringLiteral("spjffs")) == Opt_asl->Caption())
    Opt_asl->setValue(true);
  else
    Opt_aje->setValue(true);
  Tex_ckjfz->setText(number("ckskjf"));
  if (r.text(QStringLiteral("dyfs")) == Opt_zjdy->Caption())
    Opt_zjdy->setValue(true);
  else
    Opt_tsdy->setValue(true);
  const QString ysfs = r.text(QStringLiteral("ysfs"));
  if (ysfs == Opt_sswr->Caption())
    Opt_sswr->setValue(true);
  else if (ysfs == Opt_qz->Caption())
    Opt_qz->setValue(true);
  else
    Opt_bml->setValue(true);

  Tex_js->setText(number("jsdysl"));
  Tex_tj->setText(number("tjhydysl"));
  Tex_cz->setText(number("czdysl"));
  Tex_cksk->setText(number("ckskdysl"));
  Tex_tk->setText(number("tkdysl"));
  Tex_jsxf->setText(number("jsxfdysl"));
  Tex_yetx->setText(number("yetx"));
  Combo1->setText(r.text(QStringLiteral("kxdydk")));
}

void frm_xtcssz::Com_qd_Click() {
  const QString jffs = Chosen({Opt_hyjb, Opt_spjfl, Opt_sgsr});
  const QString spjffs = Chosen({Opt_asl, Opt_aje});
  const QString dyfs = Opt_tsdy->Value() ? Opt_tsdy->Caption() : Opt_zjdy->Caption();
  const QString ysfs = Opt_sswr->Value() ? Opt_sswr->Caption() : Opt_qz->Value() ? Opt_qz->Caption() : Opt_bml->Caption();
  auto yes = [](plat::CheckBox* c) { return QVariant(c->Value() ? 1 : 0); };
  auto num = [](plat::TextBox* t) { return QVariant(Val(t->Text())); };

  OpenDatabase();
  auto& c = DbConnection();
  const QStringList columns = {
      QStringLiteral("srtx"),   QStringLiteral("dqtx"),     QStringLiteral("jffs"),     QStringLiteral("spjffs"),
      QStringLiteral("ckskjf"), QStringLiteral("dyfs"),     QStringLiteral("jsdy"),     QStringLiteral("jsdysl"),
      QStringLiteral("tjhydy"), QStringLiteral("tjhydysl"), QStringLiteral("czdy"),     QStringLiteral("czdysl"),
      QStringLiteral("ckskdy"), QStringLiteral("ckskdysl"), QStringLiteral("tkdy"),     QStringLiteral("tkdysl"),
      QStringLiteral("yzmm"),   QStringLiteral("yetx"),     QStringLiteral("qykx"),     QStringLiteral("kxdydk"),
      QStringLiteral("jsxfdy"), QStringLiteral("jsxfdysl"), QStringLiteral("ysfs")};
  const QVariantList values = {
      yes(Check_srtx), yes(Check_hydqtx), jffs,          spjffs,           num(Tex_ckjfz), dyfs,
      yes(Check_jsdy), num(Tex_js),       yes(Check_tjdy), num(Tex_tj),    yes(Check_czdy), num(Tex_cz),
      yes(Check_ckdy), num(Tex_cksk),     yes(Check_tkdy), num(Tex_tk),    yes(Check_yzmm), num(Tex_yetx),
      yes(Check_qykx), Combo1->Text(),    yes(Check_jsxfdy), num(Tex_jsxf), ysfs};

  const bool hasRow = c.queryOne(QStringLiteral("select count(*) as n from tbcssz")).num(QStringLiteral("n")) > 0;
  if (!hasRow) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    c.execute(QStringLiteral("insert into tbcssz (%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
  } else {
    QStringList sets;
    for (const QString& col : columns) sets << col + QStringLiteral(" = ?");
    c.execute(QStringLiteral("update tbcssz set %1").arg(sets.join(QLatin1Char(','))), values);
  }
  plat::Inform(QStringLiteral("保存成功"));
  Unload();
}

void frm_xtcssz::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_xtcssz)
