#include "sales/frm_js.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/cash_handed_over.h"
#include "frame/form_support.h"
#include "frame/money_box.h"
#include "frame/rights.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "members/discount.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"
#include "sales/frm_qiantai.h"
#include "sales/frm_qtxxts.h"
#include "sales/salerecord.h"

using namespace salerecord;

namespace {

// A posting that fails is shown with this before the reason; a total
// beyond the range of a number is refused as input instead.
const QString kFailed = QStringLiteral("结算失败：");

// The cart lines of the till as the sale record takes them.
std::vector<SaleLine> CartLines() {
  std::vector<SaleLine> lines;
  auto* till = plat::Find<frm_qiantai>();
  if (!till) return lines;
  const plat::Grid* g = till->VSFlexGrid1;
  for (int r = 1; r < g->Rows(); ++r) {
    SaleLine l;
    l.xfxm = g->TextMatrix(r, frm_qiantai::ColName);
    l.sl = Val(g->TextMatrix(r, frm_qiantai::ColQty));
    l.yj = Val(g->TextMatrix(r, frm_qiantai::ColPrice));
    l.zk = Val(g->TextMatrix(r, frm_qiantai::ColDiscount));
    l.je = Val(g->TextMatrix(r, frm_qiantai::ColAmount));
    l.hc = g->CellChecked(r, frm_qiantai::ColCount) == plat::Grid::Checked;
    l.zp = g->CellChecked(r, frm_qiantai::ColGift) == plat::Grid::Checked;
    l.jbr1 = g->TextMatrix(r, frm_qiantai::ColSeller1);
    l.tc1 = Val(g->TextMatrix(r, frm_qiantai::ColCommission1));
    l.jbr2 = g->TextMatrix(r, frm_qiantai::ColSeller2);
    l.tc2 = Val(g->TextMatrix(r, frm_qiantai::ColCommission2));
    lines.push_back(l);
  }
  return lines;
}

// Shows the refusal of a member check or of a posting; true when the sale is
// refused.
bool Refused(SaleOutcome outcome) {
  if (outcome == SaleOutcome::NoMember)
    plat::Warn(QStringLiteral("无此会员,请核实"));
  else if (outcome == SaleOutcome::ShortOfFunds)
    plat::Warn(QStringLiteral("余额不足,请先充值或用现金消费"));
  else if (outcome == SaleOutcome::CardChanged)
    plat::Warn(kLookedUpCardChanged);
  else if (outcome == SaleOutcome::DiscountOutOfRange)
    plat::Warn(kDiscountOutOfRange);
  return outcome != SaleOutcome::Posted;
}

}  // namespace

frm_js::frm_js() : plat::Form(QStringLiteral("frm_js"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("结算"));

  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("顾客信息"));
  Lab_xm = make<plat::Label>(Frame1, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(Frame1, "Tex_xm");
  Lab_kh = make<plat::Label>(Frame1, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(Frame1, "Tex_kh");
  Lab_ye = make<plat::Label>(Frame1, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(Frame1, "Tex_ye");
  Lab_sycs = make<plat::Label>(Frame1, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(Frame1, "Tex_sycs");
  Check1 = make<plat::CheckBox>(Frame1, "Check1", QStringLiteral("不限"));
  Lab_xfsj = make<plat::Label>(Frame1, "Lab_xfsj", QStringLiteral("时间"));
  Tex_xfsj = make<plat::TextBox>(Frame1, "Tex_xfsj");
  Lab_hyjb = make<plat::Label>(Frame1, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(Frame1, "Tex_hyjb");
  Lab_jf = make<plat::Label>(Frame1, "Lab_jf", QStringLiteral("积分"));
  Tex_jf = make<plat::TextBox>(Frame1, "Tex_jf");

  Frame2 = make<plat::Frame>(this, "Frame2", QStringLiteral("消费信息"));
  Lab_zhze = make<plat::Label>(Frame2, "Lab_zhze", QStringLiteral("折后总额"));
  Tex_zhze = make<plat::TextBox>(Frame2, "Tex_zhze");
  Lab_xfcs = make<plat::Label>(Frame2, "Lab_xfcs", QStringLiteral("消费次数"));
  Tex_xfcs = make<plat::TextBox>(Frame2, "Tex_xfcs");

  Frame3 = make<plat::Frame>(this, "Frame3", QStringLiteral("付款信息"));
  Lab_czk = make<plat::Label>(Frame3, "Lab_czk", QStringLiteral("储值卡"));
  Tex_czk = make<plat::TextBox>(Frame3, "Tex_czk");
  Lab_xj = make<plat::Label>(Frame3, "Lab_xj", QStringLiteral("现金"));
  Tex_xj = make<plat::TextBox>(Frame3, "Tex_xj");
  Lab_yhk = make<plat::Label>(Frame3, "Lab_yhk", QStringLiteral("银行卡"));
  Tex_yhk = make<plat::TextBox>(Frame3, "Tex_yhk");
  Lab_xfq = make<plat::Label>(Frame3, "Lab_xfq", QStringLiteral("消费券"));
  Tex_xfq = make<plat::TextBox>(Frame3, "Tex_xfq");
  Lab_yhje = make<plat::Label>(Frame3, "Lab_yhje", QStringLiteral("优惠"));
  Tex_yhje = make<plat::TextBox>(Frame3, "Tex_yhje");
  Lab_qf = make<plat::Label>(Frame3, "Lab_qf", QStringLiteral("欠费"));
  Tex_qf = make<plat::TextBox>(Frame3, "Tex_qf");
  Lab_zsjf = make<plat::Label>(Frame3, "Lab_zsjf", QStringLiteral("赠送积分"));
  Tex_zsjf = make<plat::TextBox>(Frame3, "Tex_zsjf");
  Lab_bz = make<plat::Label>(Frame3, "Lab_bz", QStringLiteral("备注"));
  Tex_bz = make<plat::TextBox>(Frame3, "Tex_bz");
  Lab_mm = make<plat::Label>(Frame3, "Lab_mm", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(Frame3, "Tex_mm");

  Frame4 = make<plat::Frame>(this, "Frame4", QStringLiteral("找零计算"));
  Lab_xjsf = make<plat::Label>(Frame4, "Lab_xjsf", QStringLiteral("现金实付"));
  Tex_xjsf = make<plat::TextBox>(Frame4, "Tex_xjsf");
  Lab_zl = make<plat::Label>(Frame4, "Lab_zl", QStringLiteral("找零"));
  Tex_zl = make<plat::TextBox>(Frame4, "Tex_zl");

  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定(F5)"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消(ESC)"));

  for (QWidget* w : std::initializer_list<QWidget*>{Tex_xm, Tex_kh, Tex_ye, Tex_sycs, Check1, Tex_xfsj, Tex_hyjb, Tex_jf,
                                                    Tex_zhze, Tex_xfcs})
    w->setEnabled(false);
  Tex_mm->setPasswordChar(true);

  auto* g1 = new QGridLayout(Frame1);
  AddLabelled(g1, 0, 0, Lab_xm, Tex_xm);
  AddLabelled(g1, 0, 1, Lab_kh, Tex_kh);
  AddLabelled(g1, 1, 0, Lab_ye, Tex_ye);
  AddLabelled(g1, 1, 1, Lab_sycs, Tex_sycs);
  g1->addWidget(Check1, 1, 4);
  AddLabelled(g1, 2, 0, Lab_hyjb, Tex_hyjb);
  AddLabelled(g1, 2, 1, Lab_jf, Tex_jf);
  AddLabelled(g1, 3, 0, Lab_xfsj, Tex_xfsj);
  g1->addWidget(Tex_xfsj, 3, 1, 1, 3);

  auto* g2 = new QGridLayout(Frame2);
  AddLabelled(g2, 0, 0, Lab_zhze, Tex_zhze);
  AddLabelled(g2, 0, 1, Lab_xfcs, Tex_xfcs);

  auto* g3 = new QGridLayout(Frame3);
  AddLabelled(g3, 0, 0, Lab_czk, Tex_czk);
  AddLabelled(g3, 0, 1, Lab_xj, Tex_xj);
  AddLabelled(g3, 1, 0, Lab_yhk, Tex_yhk);
  AddLabelled(g3, 1, 1, Lab_xfq, Tex_xfq);
  AddLabelled(g3, 2, 0, Lab_yhje, Tex_yhje);
  AddLabelled(g3, 2, 1, Lab_qf, Tex_qf);
  AddLabelled(g3, 3, 0, Lab_zsjf, Tex_zsjf);
  AddLabelled(g3, 3, 1, Lab_mm, Tex_mm);
  AddLabelled(g3, 4, 0, Lab_bz, Tex_bz);
  g3->addWidget(Tex_bz, 4, 1, 1, 3);

  // Tab follows the rows of the payment frame: 赠送积分, 密码, then 备注.
  setTabOrder(Tex_mm, Tex_bz);

  auto* g4 = new QGridLayout(Frame4);
  AddLabelled(g4, 0, 0, Lab_xjsf, Tex_xjsf);
  AddLabelled(g4, 0, 1, Lab_zl, Tex_zl);

  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addWidget(Frame3);
  v->addWidget(Frame4);
  v->addLayout(ButtonRow({Com_qd, Com_qx}));
  // The payment parts, the points and the cash handed over are numbers of
  // 0 or more.
  MarkNumberBoxes({{Lab_czk, Tex_czk},
                   {Lab_xj, Tex_xj},
                   {Lab_yhk, Tex_yhk},
                   {Lab_xfq, Tex_xfq},
                   {Lab_yhje, Tex_yhje},
                   {Lab_qf, Tex_qf},
                   {Lab_zsjf, Tex_zsjf},
                   {Lab_xjsf, Tex_xjsf}});
  connect(Tex_xj, &plat::TextBox::Change, this, &frm_js::Tex_xj_Change);
  connect(Tex_xjsf, &plat::TextBox::Change, this, &frm_js::Tex_xjsf_Change);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_js::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_js::Com_qx_Click);
}

void frm_js::Form_Load() { Tex_xfsj->setText(DateTimeText(Now())); }

void frm_js::Form_Activate() { Com_qd->setFocus(); }

// The cash handed over follows the cash part (the customer hands over what
// it asks) until the operator types what was handed over, which stands.
void frm_js::Tex_xj_Change() { FollowCashPart(Tex_xj, Tex_xjsf); }

// The change is the cash handed over less the cash part, to the cent; none
// while no cash handed over is given.
void frm_js::Tex_xjsf_Change() { ShowChangeToGiveBack(Tex_xj, Tex_xjsf, Tex_zl); }

void frm_js::Com_qd_Click() {
  if (posted_) return;
  // Every amount is booked to the cent, the points to the hundredth and the
  // count uses to the tenth, so that the checks of the card and the split,
  // the bill, the balance, the points, the remaining uses and the receipt,
  // which prints these boxes, all see one figure. The boxes are rounded
  // before they are checked: a figure that rounds past what a box can hold
  // empties it, and the check names it instead of booking 0. Rounding
  // changes no box but its own (现金实付 follows 现金 unless typed, and 找零
  // follows both) and leaves a typed figure the operator's. 现金实付 is taken
  // to the cent too, so that 找零 is the change the cashier hands back.
  for (plat::TextBox* b : {Tex_zhze, Tex_czk, Tex_xj, Tex_xjsf, Tex_yhk, Tex_xfq, Tex_yhje, Tex_qf})
    RoundHeldFigure(b, Money);
  RoundHeldFigure(Tex_zsjf, Hundredths);
  RoundHeldFigure(Tex_xfcs, Tenths);
  if (!FiguresReady(this)) return;
  // Points the till could not work out (their rate is a stored figure no
  // posting could have stored) are named until the operator types them.
  if (const std::optional<QString> refusal = NotLoadedRefusal(Tex_zsjf, QStringLiteral("不能结算"))) {
    plat::Warn(*refusal);
    return;
  }
  const QString kh = Tex_kh->Text();
  const bool member = !kh.isEmpty();
  const double czk = Val(Tex_czk->Text());
  const double xfcs = Val(Tex_xfcs->Text());
  // The 不限 tick of the lookup; the card's stored flag decides (the check
  // and the posting re-read it).
  const bool unlimited = Check1->Value() == 1;

  // 1. The card, still the member row the till looked up, against the
  // stored balance, remaining uses and unlimited flag; a card shown that no
  // lookup made is no member's.
  if (member) {
    if (!lookedUp_) {
      Refused(SaleOutcome::NoMember);
      return;
    }
    SaleOutcome check = SaleOutcome::Posted;
    if (!RunDb([&] { check = CheckMemberFunds(DbConnection(), *lookedUp_, czk, xfcs, unlimited); }) ||
        Refused(check))
      return;
  }
  // 2. The parts, each to the cent, add up to the total to the cent (to a
  // millionth) and the change is not negative.
  const double zhze = Val(Tex_zhze->Text());
  const double paid = Val(Tex_yhk->Text()) + Val(Tex_xj->Text()) + Val(Tex_xfq->Text()) + Val(Tex_yhje->Text()) +
                      czk + Val(Tex_qf->Text());
  if (!(std::fabs(paid - zhze) <= 1e-6) || Val(Tex_zl->Text()) < 0) {
    plat::Warn(QStringLiteral("折后金额与支付金额不符"));
    return;
  }
  // 3. The member's card password; a walk-in sale needs none.
  if (member) {
    bool matches = false;
    if (!RunDb([&] { matches = MemberPasswordMatches(kh, Tex_mm->Text()); })) return;
    if (!matches) {
      plat::Warn(QStringLiteral("密码不正确"));
      return;
    }
  }

  SaleResult result;
  bool ok = false;
  if (member) {
    MemberSale s;
    s.xm = Tex_xm->Text().trimmed();
    s.hyjb = Tex_hyjb->Text();
    s.blrq = Tex_xfsj->Text().trimmed();
    s.zhze = zhze;
    s.czk = czk;
    s.xfcs = xfcs;
    s.xj = Val(Tex_xj->Text());
    s.yhk = Val(Tex_yhk->Text());
    s.xfq = Val(Tex_xfq->Text());
    s.yhje = Val(Tex_yhje->Text());
    s.qf = Val(Tex_qf->Text());
    s.zsjf = Val(Tex_zsjf->Text());
    s.unlimited = unlimited;
    s.bz = Tex_bz->Text();
    s.czy = CurrentOperator();
    s.lines = CartLines();
    ok = RunDbOrWarn(kFailed, [&] { result = PostMemberSale(*lookedUp_, s); });
  } else {
    WalkInSale s;
    s.xm = Tex_xm->Text().trimmed();
    s.blrq = Tex_xfsj->Text().trimmed();
    s.xj = Val(Tex_xj->Text());
    s.yhk = Val(Tex_yhk->Text());
    s.xfq = Val(Tex_xfq->Text());
    s.yhje = Val(Tex_yhje->Text());
    s.czy = CurrentOperator();
    s.lines = CartLines();
    ok = RunDbOrWarn(kFailed, [&] { result = PostWalkInSale(s); });
  }
  if (!ok || Refused(result.outcome)) return;
  posted_ = true;

  // The box shows the sale and the member's figures as stored.
  if (auto* old = plat::Find<frm_qtxxts>()) old->Unload();
  auto* box = plat::Get<frm_qtxxts>();
  box->Tex_xm->setText(Tex_xm->Text());
  box->Tex_kh->setText(Tex_kh->Text());
  box->Tex_hyjb->setText(Tex_hyjb->Text());
  box->Tex_xfje->setText(Tex_zhze->Text());
  box->Tex_xfcs->setText(Tex_xfcs->Text());
  box->Tex_bcjf->setText(Tex_zsjf->Text());
  box->Tex_xfh->setText(QString::number(result.xfh));
  const db::Row& m = result.member;
  box->Tex_zxye->setText(NumText(m.num(QStringLiteral("ye"))));
  box->Tex_zxjf->setText(NumText(m.num(QStringLiteral("jf"))));
  if (result.unlimited) {
    box->Check1->setValue(1);
    box->Tex_sycs->setText(QString());
  } else {
    box->Tex_sycs->setText(NumText(m.num(QStringLiteral("sycs"))));
  }
  box->ShowModal();
}

void frm_js::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_js)
