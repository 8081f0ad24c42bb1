#include "timed/frm_jsbzsz.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "timed/timed_records.h"

namespace {
// The number boxes with the columns they show, the names a message gives
// their figures and how the stored figures are read back: the minutes as
// stored, the prices, the cap and the deposit make amounts booked to the
// cent.
std::vector<FigureBox> FiguresOf(const frm_jsbzsz& w) {
  return {{w.Tex_tx, QStringLiteral("tx"), QStringLiteral("提醒时间")},
          {w.Tex_qbj, QStringLiteral("qbj"), QStringLiteral("起步价"), Money},
          {w.Tex_qbsj, QStringLiteral("qbsj"), QStringLiteral("起步时间")},
          {w.Tex_cs, QStringLiteral("cssj"), QStringLiteral("超时计费时长")},
          {w.Tex_cssf, QStringLiteral("cssf"), QStringLiteral("超时收费"), Money},
          {w.Tex_fdje, QStringLiteral("fdje"), QStringLiteral("封顶金额"), Money},
          {w.Tex_yj, QStringLiteral("yj"), QStringLiteral("默认押金"), Money}};
}
}  // namespace

frm_jsbzsz::frm_jsbzsz() : plat::Form(QStringLiteral("frm_jsbzsz")) {
  using plat::make;
  setCaption(QStringLiteral("计时标准设置"));

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("提前多少分钟提醒"));
  Tex_tx = make<plat::TextBox>(this, "Tex_tx");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("起步价"));
  Tex_qbj = make<plat::TextBox>(this, "Tex_qbj");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("元,"));
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("包"));
  Tex_qbsj = make<plat::TextBox>(this, "Tex_qbsj");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("分钟"));
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("超过后,每"));
  Tex_cs = make<plat::TextBox>(this, "Tex_cs");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("分钟,"));
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("收费"));
  Tex_cssf = make<plat::TextBox>(this, "Tex_cssf");
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("元"));
  Label10 = make<plat::Label>(this, "Label10", QStringLiteral("封顶金额"));
  Tex_fdje = make<plat::TextBox>(this, "Tex_fdje");
  Label11 = make<plat::Label>(this, "Label11", QStringLiteral("元"));
  Label12 = make<plat::Label>(this, "Label12", QStringLiteral("计时消费对应项目"));
  Combo1 = make<plat::ComboBox>(this, "Combo1", false);
  Label13 = make<plat::Label>(this, "Label13", QStringLiteral("默认押金"));
  Tex_yj = make<plat::TextBox>(this, "Tex_yj");
  Com_bc = make<plat::CommandButton>(this, "Com_bc", QStringLiteral("保存"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  // One sentence per line: its labels and boxes left to right.
  auto line = [](std::initializer_list<QWidget*> parts) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : parts) {
      if (auto* box = qobject_cast<plat::TextBox*>(w)) box->setFixedWidth(80);
      h->addWidget(w);
    }
    h->addStretch();
    return h;
  };
  Combo1->setMinimumWidth(200);
  auto* v = new QVBoxLayout(this);
  v->addLayout(line({Label1, Tex_tx}));
  v->addLayout(line({Label2, Tex_qbj, Label3, Label4, Tex_qbsj, Label5}));
  v->addLayout(line({Label6, Tex_cs, Label7, Label8, Tex_cssf, Label9}));
  v->addLayout(line({Label10, Tex_fdje, Label11}));
  v->addLayout(line({Label12, Combo1}));
  v->addLayout(line({Label13, Tex_yj}));
  v->addStretch();
  v->addLayout(ButtonRow({Com_bc, Com_qx}));
  resize(7200 / 15, 5175 / 15);
  connect(Com_bc, &plat::CommandButton::Click, this, &frm_jsbzsz::Com_bc_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_jsbzsz::Com_qx_Click);
  // Every figure of the standard is a number of 0 or more.
  for (const FigureBox& f : FiguresOf(*this)) f.box->setNumberBox(f.name);
}

void frm_jsbzsz::Form_Load() {
  db::Row standard;
  // A failed read is shown and the window stays open, its boxes empty: it
  // saves nothing over the standard it could not read.
  standardRead_.Run([&] {
    for (const db::Row& r : DbConnection().query(QStringLiteral("select spmc from tbspmc order by rowid")))
      Combo1->AddItem(r.text(QStringLiteral("spmc")).trimmed());
    standard = timed::ReadStandard();
  });
  Combo1->setText(QString());
  if (standard.size() == 0) return;
  // A figure no posting could have stored is named, not loaded.
  for (const FigureBox& f : FiguresOf(*this)) ShowStoredFigure(f.box, f.name, standard, f.column);
  Combo1->setText(standard.text(QStringLiteral("dyxm")));
}

void frm_jsbzsz::Com_bc_Click() {
  if (standardRead_.RefusesSave()) return;
  // Figures are stored as typed: one that its readers would find too large
  // to hold is named.
  if (!FiguresReadyToStore(this, FiguresOf(*this))) return;
  timed::Standard s;
  s.tx = Val(Tex_tx->Text());
  s.qbj = Val(Tex_qbj->Text());
  s.qbsj = Val(Tex_qbsj->Text());
  s.cssj = Val(Tex_cs->Text());
  s.cssf = Val(Tex_cssf->Text());
  s.fdje = Val(Tex_fdje->Text());
  s.dyxm = Combo1->Text();
  s.yj = Val(Tex_yj->Text());
  // A figure the operator left as loaded is kept: one that could not be
  // loaded is named and refused until the operator types a new one.
  const std::vector<FigureBox> figures = FiguresOf(*this);
  timed::StandardSaveResult r;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { r = timed::SaveStandard(s, KeptColumns(figures)); })) return;
  if (r.outcome == timed::StandardSaveOutcome::ForeignFigure) {
    plat::Warn(StoredFigureRefusal(figures, r.figure));
    return;
  }
  if (r.outcome == timed::StandardSaveOutcome::Invalid) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }
  plat::Inform(QStringLiteral("保存成功"));
  Unload();
}

void frm_jsbzsz::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_jsbzsz)
