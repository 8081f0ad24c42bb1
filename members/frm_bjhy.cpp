#include "members/frm_bjhy.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "members/discount.h"
#include "members/frm_hyzl.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"

namespace {
// A picker shows the stored date and is uncovered; an empty text, or one
// that does not read as a date, leaves it covered, so that a save keeps the
// stored value instead of writing the picker's own date over it.
void showDate(plat::DTPicker* picker, plat::TextBox* cover, const QString& text) {
  const QDate d = text.isEmpty() ? QDate() : ParseDate(text);
  cover->setHidden(d.isValid());
  if (d.isValid()) picker->setValue(d);
}
}  // namespace

frm_bjhy::frm_bjhy() : plat::Form(QStringLiteral("frm_bjhy"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("编辑会员信息"));

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("办理日期"));
  Tex_blrq = make<plat::TextBox>(this, "Tex_blrq");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("折扣"));
  Tex_zk = make<plat::TextBox>(this, "Tex_zk");
  Label6 = make<plat::Label>(this, "Label6", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Label7 = make<plat::Label>(this, "Label7", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Label8 = make<plat::Label>(this, "Label8", QStringLiteral("消费次数"));
  Tex_xfcs = make<plat::TextBox>(this, "Tex_xfcs");
  Label9 = make<plat::Label>(this, "Label9", QStringLiteral("消费总额"));
  Tex_xfze = make<plat::TextBox>(this, "Tex_xfze");
  Label10 = make<plat::Label>(this, "Label10", QStringLiteral("欠款"));
  Tex_qk = make<plat::TextBox>(this, "Tex_qk");
  Label11 = make<plat::Label>(this, "Label11", QStringLiteral("押金"));
  Tex_yj = make<plat::TextBox>(this, "Tex_yj");
  Label12 = make<plat::Label>(this, "Label12", QStringLiteral("积分"));
  Tex_jf = make<plat::TextBox>(this, "Tex_jf");
  Label13 = make<plat::Label>(this, "Label13", QStringLiteral("车牌号"));
  Tex_cph = make<plat::TextBox>(this, "Tex_cph");
  Label14 = make<plat::Label>(this, "Label14", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Label15 = make<plat::Label>(this, "Label15", QStringLiteral("出生日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Text1 = make<plat::TextBox>(this, "Text1");
  Label16 = make<plat::Label>(this, "Label16", QStringLiteral("有效期至"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Text2 = make<plat::TextBox>(this, "Text2");
  Label17 = make<plat::Label>(this, "Label17", QStringLiteral("付款方式"));
  Picture1 = make<plat::PictureBox>(this, "Picture1");
  Opt_xj = make<plat::OptionButton>(Picture1, "Opt_xj", QStringLiteral("现金"));
  Opt_yhk = make<plat::OptionButton>(Picture1, "Opt_yhk", QStringLiteral("银行卡"));
  Label18 = make<plat::Label>(this, "Label18", QStringLiteral("备注"));
  Tex_bz = make<plat::TextBox>(this, "Tex_bz");
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("不限次数"));
  Label19 = make<plat::Label>(this, "Label19",
                              QStringLiteral("双击更改出生日期或有效期,双击取消输入出生日期或有效期"));
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  for (plat::TextBox* b : {Tex_kh, Tex_hyjb, Tex_blrq, Tex_sycs, Tex_ye, Tex_xfcs, Tex_xfze}) b->setLocked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Label6, Tex_sycs, Label8, Tex_xfcs, Check1}) w->setHidden(true);
  Text1->setReadOnly(true);
  Text2->setReadOnly(true);
  Label19->setStyleSheet(QStringLiteral("color: red"));
  for (plat::DTPicker* p : {DTPicker1, DTPicker2}) p->setCustomFormat(QStringLiteral("yyyy-MM-dd"));

  auto* pay = new QHBoxLayout(Picture1);
  pay->setContentsMargins(0, 0, 0, 0);
  pay->addWidget(Opt_xj);
  pay->addWidget(Opt_yhk);

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Label1, Tex_xm);
  AddLabelled(g, 0, 1, Label2, Tex_kh);
  AddLabelled(g, 1, 0, Label3, Tex_hyjb);
  AddLabelled(g, 1, 1, Label4, Tex_blrq);
  AddLabelled(g, 2, 0, Label5, Tex_zk);
  AddLabelled(g, 2, 1, Label7, Tex_ye);
  AddLabelled(g, 3, 0, Label9, Tex_xfze);
  AddLabelled(g, 3, 1, Label10, Tex_qk);
  AddLabelled(g, 4, 0, Label11, Tex_yj);
  AddLabelled(g, 4, 1, Label12, Tex_jf);
  AddLabelled(g, 5, 0, Label13, Tex_cph);
  AddLabelled(g, 5, 1, Label14, Tex_sj);
  AddLabelled(g, 6, 0, Label15, DTPicker1);
  g->addWidget(Text1, 6, 1);
  AddLabelled(g, 6, 1, Label16, DTPicker2);
  g->addWidget(Text2, 6, 3);
  AddLabelled(g, 7, 0, Label17, Picture1);
  AddLabelled(g, 7, 1, Label18, Tex_bz);
  AddLabelled(g, 8, 0, Label6, Tex_sycs);
  AddLabelled(g, 8, 1, Label8, Tex_xfcs);
  g->addWidget(Check1, 9, 1);
  Text1->raise();
  Text2->raise();
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(Label19);
  v->addLayout(ButtonRow({Com_qd, Com_qx}));

  connect(Text1, &plat::TextBox::DblClick, this, &frm_bjhy::Text1_DblClick);
  connect(Text2, &plat::TextBox::DblClick, this, &frm_bjhy::Text2_DblClick);
  connect(DTPicker1, &plat::DTPicker::DblClick, this, &frm_bjhy::DTPicker1_DblClick);
  connect(DTPicker2, &plat::DTPicker::DblClick, this, &frm_bjhy::DTPicker2_DblClick);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_bjhy::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_bjhy::Com_qx_Click);
  // A figure the operator types is a number of 0 or more, and the discount
  // is never left empty; the stored figures filled in show as they are (one
  // no posting could have stored is named at the save).
  const auto asIs = plat::TextBox::Shown::AsIs;
  MarkDiscountBox(Tex_zk, Label5->Caption(), asIs);
  MarkNumberBoxes({{Label10, Tex_qk}, {Label11, Tex_yj}, {Label12, Tex_jf}}, plat::TextBox::Sign::NotNegative, asIs);
  // A window never filled changes no stored figure its boxes leave empty.
  markFigures();
}

void frm_bjhy::markFigures() {
  for (plat::TextBox* b : {Tex_zk, Tex_sycs, Tex_ye, Tex_qk, Tex_yj, Tex_jf}) MarkLoaded(b);
}

frm_bjhy::MemberCells frm_bjhy::CellsOf(const db::Row& member) {
  MemberCells m;
  m.texts << QString();
  // A figure no posting could have stored shows as what it is ("inf"), not
  // as a sound number.
  for (const QString& col : frm_hyzl::Columns()) m.texts << StoredFigureText(member, col);
  m.unlimited = member.flag(QStringLiteral("bxcs"));
  m.card = LookedUpCard::Of(member);
  return m;
}

void frm_bjhy::Fill(const MemberCells& m) {
  Tex_xm->setText(m.at(1));
  Tex_kh->setText(m.at(2));
  showDate(DTPicker1, Text1, m.at(3));
  Tex_cph->setText(m.at(4));
  Tex_sj->setText(m.at(5));
  Tex_blrq->setText(m.at(6));
  showDate(DTPicker2, Text2, m.at(7));
  Tex_hyjb->setText(m.at(8));
  Tex_zk->setText(m.at(9));
  Tex_sycs->setText(m.at(10));
  Tex_ye->setText(m.at(11));
  if (m.unlimited) Check1->setValue(1);
  Tex_xfcs->setText(m.at(13));
  Tex_xfze->setText(m.at(14));
  Tex_qk->setText(m.at(15));
  Tex_yj->setText(m.at(17));
  Tex_jf->setText(m.at(18));
  if (m.at(19) == QStringLiteral("现金"))
    Opt_xj->setValue(true);
  else
    Opt_yhk->setValue(true);
  Tex_bz->setText(m.at(21));
  filled_ = m.card;
  markFigures();
}

std::optional<double> frm_bjhy::changedFigure(const plat::TextBox* box, double (*round)(double)) const {
  if (LeftAsLoaded(box)) return std::nullopt;
  const double v = Val(box->Text());
  return round ? round(v) : v;
}

void frm_bjhy::DTPicker1_DblClick() { Text1->setHidden(false); }
void frm_bjhy::DTPicker2_DblClick() { Text2->setHidden(false); }
void frm_bjhy::Text1_DblClick() { Text1->setHidden(true); }
void frm_bjhy::Text2_DblClick() { Text2->setHidden(true); }

void frm_bjhy::Com_qd_Click() {
  // Filled from the list's texts alone: the card was gone when the window
  // opened, so no member row is behind it, whoever holds the number now.
  if (!filled_) {
    plat::Warn(kLookedUpCardChanged);
    Unload();
    return;
  }
  if (!FiguresReady(this)) return;
  // The figures, each with its column and caption. Only those the operator
  // changed are written: money rounded to the cent once, points to the
  // hundredth once.
  const struct {
    std::optional<double> MemberEdit::*field;
    const char* column;
    plat::TextBox* box;
    plat::Label* caption;
    double (*round)(double);
  } figures[] = {{&MemberEdit::zk, "zk", Tex_zk, Label5, nullptr},
                 {&MemberEdit::sycs, "sycs", Tex_sycs, Label6, nullptr},
                 {&MemberEdit::ye, "ye", Tex_ye, Label7, Money},
                 {&MemberEdit::qk, "qk", Tex_qk, Label10, Money},
                 {&MemberEdit::yj, "yj", Tex_yj, Label11, Money},
                 {&MemberEdit::jf, "jf", Tex_jf, Label12, Hundredths}};
  MemberEdit e;
  e.fkfs = Opt_xj->Value() ? QStringLiteral("现金") : QStringLiteral("银行卡");
  e.xm = Tex_xm->Text().trimmed();
  for (const auto& f : figures) e.*f.field = changedFigure(f.box, f.round);
  e.bxcs = Check1->Value() == 1;
  e.cph = Tex_cph->Text().trimmed();
  e.sj = Tex_sj->Text().trimmed();
  if (HasBirthDate()) e.csrq = DTPicker1->Date();
  if (HasExpiryDate()) e.jzrq = DTPicker2->Date();
  e.bz = Tex_bz->Text();

  MemberEditResult r;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { r = UpdateMember(*filled_, e); })) return;
  if (r.outcome == MemberEditOutcome::ForeignFigure) {
    // Nothing written; the window stays for the figure to be typed anew.
    for (const auto& f : figures)
      if (r.figure.column == QLatin1String(f.column)) plat::Warn(StoredFigureRefusal(f.caption->Caption(), r.figure));
    return;
  }
  // Typed, or left as an older program stored it (the box shows it):
  // nothing written, the window stays for a discount to be typed.
  if (r.outcome == MemberEditOutcome::DiscountOutOfRange) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  // The member is looked up again in the list.
  if (r.outcome == MemberEditOutcome::CardChanged) plat::Warn(kLookedUpCardChanged);
  if (r.outcome == MemberEditOutcome::Saved) plat::Inform(QStringLiteral("修改成功"));
  Unload();
}

void frm_bjhy::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_bjhy)
