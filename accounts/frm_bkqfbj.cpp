/*
 * Builds both credit payoff windows from one class. The kind picks the caption, the credit column
 * shown, and whether the issue-only payoff target options exist. Enter in the card box looks the
 * member up through member_, and any edit of that box forgets the lookup. 确认补交 checks the boxes,
 * builds a PayoffEntry and passes it, with the looked-up card, to PostPayoff. A refusal from the
 * posting is shown and leaves the window open; success closes it.
 */
#include "accounts/frm_bkqfbj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/account_forms.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "platform/ui.h"

namespace {
// Lays two options side by side in a frame with small margins; the trailing stretch keeps them at
// the left.
QHBoxLayout* OptionRow(plat::Frame* frame, plat::OptionButton* a, plat::OptionButton* b) {
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(6, 2, 6, 2);
  row->addWidget(a);
  row->addWidget(b);
  row->addStretch();
  return row;
}
}  // namespace

PayoffWindow::PayoffWindow(const QString& name, CreditKind kind, Placement placement)
    : plat::Form(name, placement), kind_(kind) {
  using plat::make;
  const bool issue = kind == CreditKind::CardIssue;
  // kind decides the caption here and the credit column and payoff target below; kind_ later
  // decides the lookup step and which emptiness check the save applies.
  setCaption(issue ? QStringLiteral("办卡欠费补交") : QStringLiteral("消费欠费补交"));

  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(this, "Tex_hyjb");
  Lab_sj = make<plat::Label>(this, "Lab_sj", QStringLiteral("时间"));
  Tex_sj = make<plat::TextBox>(this, "Tex_sj");
  Lab_qfhj = make<plat::Label>(this, "Lab_qfhj", QStringLiteral("欠费合计"));
  Tex_qfhj = make<plat::TextBox>(this, "Tex_qfhj");
  Lab_fkfs = make<plat::Label>(this, "Lab_fkfs", QStringLiteral("付款方式"));
  Frame1 = make<plat::Frame>(this, "Frame1");
  Opt_xj = make<plat::OptionButton>(Frame1, "Opt_xj", QStringLiteral("现金"));
  Opt_yhk = make<plat::OptionButton>(Frame1, "Opt_yhk", QStringLiteral("银行卡"));
  Lab_bjje = make<plat::Label>(this, "Lab_bjje", QStringLiteral("补交金额"));
  Tex_bjje = make<plat::TextBox>(this, "Tex_bjje");
  // Only the issue window creates the target options. Otherwise they stay null, so each later use
  // sits behind the issue test.
  if (issue) {
    Lab_bjfs = make<plat::Label>(this, "Lab_bjfs", QStringLiteral("补交方式"));
    Frame2 = make<plat::Frame>(this, "Frame2");
    Opt_hyk = make<plat::OptionButton>(Frame2, "Opt_hyk", QStringLiteral("补交到会员卡"));
    Opt_bjxj = make<plat::OptionButton>(Frame2, "Opt_bjxj", QStringLiteral("补交到现金"));
  }
  Lab_bz = make<plat::Label>(this, "Lab_bz", QStringLiteral("备注"));
  Tex_bz = make<plat::TextBox>(this, "Tex_bz");
  Com_qrbj = make<plat::CommandButton>(this, "Com_qrbj", QStringLiteral("确认补交"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  for (plat::TextBox* b : {Tex_xm, Tex_hyjb, Tex_sj, Tex_qfhj}) b->setEnabled(false);
  // A Null credit leaves the credit box empty: nothing to pay off.
  member_ = std::make_unique<LookedUpMember>(std::initializer_list<std::pair<plat::TextBox*, QString>>{
      {Tex_xm, "xm"}, {Tex_hyjb, "hyjb"}, {Tex_qfhj, CreditColumn(kind)}});

  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 0, 1, Lab_xm, Tex_xm);
  AddLabelled(g, 1, 0, Lab_hyjb, Tex_hyjb);
  AddLabelled(g, 1, 1, Lab_sj, Tex_sj);
  AddLabelled(g, 2, 0, Lab_qfhj, Tex_qfhj);
  OptionRow(Frame1, Opt_xj, Opt_yhk);
  AddLabelled(g, 2, 1, Lab_fkfs, Frame1);
  AddLabelled(g, 3, 0, Lab_bjje, Tex_bjje);
  if (issue) {
    OptionRow(Frame2, Opt_hyk, Opt_bjxj);
    AddLabelled(g, 3, 1, Lab_bjfs, Frame2);
  }
  // The remark box spans the three grid columns to the right of its label.
  g->addWidget(Lab_bz, 4, 0, Qt::AlignRight);
  g->addWidget(Tex_bz, 4, 1, 1, 3);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_qrbj, Com_qx}));

  Tex_bjje->setNumberBox(Lab_bjje->Caption());
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &PayoffWindow::Tex_kh_KeyPress);
  connect(Tex_kh, &plat::TextBox::Change, this, &PayoffWindow::Tex_kh_Change);
  connect(Com_qrbj, &plat::CommandButton::Click, this, &PayoffWindow::Com_qrbj_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &PayoffWindow::Com_qx_Click);
}

void PayoffWindow::Form_Load() {
  Opt_xj->setValue(true);
  // Tex_sj shows the opening time, and the payoff's blrq is parsed back from this text at save.
  Tex_sj->setText(DateTimeText(Now()));
  Tex_kh->setFocus();
}

void PayoffWindow::Tex_kh_Change() { member_->Forget(); }

void PayoffWindow::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // The sales-credit window makes sure of the connection before each lookup.
  if (kind_ == CreditKind::Sales && !RunDb([] { OpenDatabase(); })) return;
  member_->LookUp(Tex_kh->Text());
}

void PayoffWindow::Com_qrbj_Click() {
  // Number boxes are checked first, so a non-numeric amount stops the save before any other
  // message.
  if (!FiguresReady(this)) return;
  const bool issue = kind_ == CreditKind::CardIssue;
  // Rounded to the cent so that it compares with the credit rounded the same way below.
  const double amount = Money(Val(Tex_bjje->Text()));
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  // No card looked up shows no member.
  if (issue && (Tex_xm->Text().isEmpty() || !member_->Card())) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    return;
  }
  if (!issue && (Tex_hyjb->Text().isEmpty() || !member_->Card())) {
    plat::Warn(QStringLiteral("会员级别不能为空"));
    return;
  }
  // A credit of 0 or below owes nothing; for example, a credit of -5 is refused here.
  if (Val(Tex_qfhj->Text()) <= 0) {
    plat::Warn(QStringLiteral("此会员不需要补交"));
    return;
  }
  // The payoff must be the whole credit. With a credit of 120.004, both sides round to 120.00, so
  // 120 passes and 100 is refused.
  if (amount != Money(Val(Tex_qfhj->Text()))) {
    plat::Warn(QStringLiteral("补交金额与欠费金额不符"));
    return;
  }
  // The issue window starts with neither target chosen, so the operator must pick one.
  if (issue && !Opt_hyk->Value() && !Opt_bjxj->Value()) {
    plat::Warn(QStringLiteral("请选择补交方式"));
    return;
  }

  PayoffEntry p;
  p.kind = kind_;
  p.blrq = ParseDateTime(Tex_sj->Text().trimmed());
  p.amount = amount;
  p.fkfs = Opt_xj->Value() ? Opt_xj->Caption() : Opt_yhk->Caption();
  // Only the issue window can pay onto the card; the sales payoff always has toCard false.
  p.toCard = issue && Opt_hyk->Value();
  p.czy = CurrentOperator();
  p.bz = Tex_bz->Text();
  PayoffOutcome out;
  // A thrown database error is shown after 保存失败：, and the window stays open.
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { out = PostPayoff(*member_->Card(), p); })) return;
  // A refusal keeps the window open so the operator can correct the figures and press again.
  if (!out.refusal.isEmpty()) {
    plat::Warn(out.refusal);
    // The credit as it is stored now.
    if (out.refusal == QStringLiteral("补交金额与欠费金额不符")) Tex_qfhj->setText(NumText(out.credit));
    return;
  }
  plat::Inform(QStringLiteral("补交成功"));
  Unload();
}

void PayoffWindow::Com_qx_Click() { Unload(); }

frm_bkqfbj::frm_bkqfbj() : PayoffWindow(QStringLiteral("frm_bkqfbj"), CreditKind::CardIssue, Placement::Mdi) {}

frm_xfqfbj::frm_xfqfbj()
    : PayoffWindow(QStringLiteral("frm_xfqfbj"), CreditKind::Sales, Placement::TopLevel) {}

STATIONPOS_FORM(frm_bkqfbj)
STATIONPOS_FORM(frm_xfqfbj)
