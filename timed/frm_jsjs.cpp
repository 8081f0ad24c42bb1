#include "timed/frm_jsjs.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/money_box.h"
#include "frame/rights.h"
#include "frame/stored_figures.h"
#include "frame/printrule.h"
#include "platform/values.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"
#include "receipts/sale/timed_receipt.h"
#include "sales/points_box.h"
#include "timed/frm_jsxf.h"
#include "timed/timed_records.h"

namespace {
// How a refusal names a stored figure the window could not use at 确定
// (StoredFigureRefusal).
const QString kNotSettled = QStringLiteral("不能结算");
}  // namespace

frm_jsjs::frm_jsjs() : plat::Form(QStringLiteral("frm_jsjs"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("计时结算"));
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("是否为会员消费"));
  auto labelled = [this](plat::Label*& label, const char* labelName, const char* caption, plat::TextBox*& box,
                         const char* boxName, bool display) {
    label = make<plat::Label>(this, labelName, QString::fromUtf8(caption));
    box = make<plat::TextBox>(this, boxName);
    box->setEnabled(!display);
  };
  labelled(Label1, "Label1", "顾客信息", Tex_kh, "Tex_kh", true);
  labelled(Label16, "Label16", "姓名", Tex_xm, "Tex_xm", true);
  labelled(Label13, "Label13", "会员级别", Tex_hyjb, "Tex_hyjb", true);
  labelled(Label2, "Label2", "余额", Tex_ye, "Tex_ye", true);
  labelled(Label3, "Label3", "来店时间", Tex_ldsj, "Tex_ldsj", true);
  labelled(Label14, "Label14", "积分", Tex_jf, "Tex_jf", true);
  labelled(Label4, "Label4", "当前时间", Tex_dqsj, "Tex_dqsj", true);
  labelled(Label10, "Label10", "收费标准", Tex_sfbz, "Tex_sfbz", true);
  labelled(Label5, "Label5", "限制时间", Tex_xzsj, "Tex_xzsj", true);
  labelled(Label6, "Label6", "消费时长", Tex_xfsc, "Tex_xfsc", true);
  labelled(Label9, "Label9", "消费项目", Tex_xfxm, "Tex_xfxm", true);
  labelled(Label7, "Label7", "消费总额", Tex_xfze, "Tex_xfze", false);
  labelled(Label15, "Label15", "本次积分", Tex_bcjf, "Tex_bcjf", false);
  labelled(Label8, "Label8", "已收押金", Tex_yj, "Tex_yj", false);
  labelled(Label11, "Label11", "退还金额", Tex_thje, "Tex_thje", false);
  labelled(Label12, "Label12", "补交金额", Tex_bjje, "Tex_bjje", false);
  // The start and the settlement moment show in full.
  Tex_ldsj->setMinimumWidth(160);
  Tex_dqsj->setMinimumWidth(160);
  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("确定"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));
  // The figures the operator types over take a number of 0 or more. The
  // charge and the points are what 确定 books: one worked out, or rounded by
  // 确定, too large to hold empties its box, which 确定 names
  // ("消费总额超出范围"), and 确定 refuses an empty charge ("消费总额不能为空";
  // a typed 0 is a charge). The deposit and its split are shown as worked
  // out: a deposit smaller than the start price refunds a negative amount.
  Tex_xfze->setNumberBox(Label7->Caption(), plat::TextBox::Sign::NotNegative, plat::TextBox::Shown::Checked,
                         true);
  MarkNumberBoxes({{Label15, Tex_bcjf}}, plat::TextBox::Sign::NotNegative, plat::TextBox::Shown::Checked);
  MarkNumberBoxes({{Label8, Tex_yj}, {Label11, Tex_thje}, {Label12, Tex_bjje}}, plat::TextBox::Sign::NotNegative,
                  plat::TextBox::Shown::AsIs);
  // The sale opens as a walk-in's, which books no points: 本次积分 shows
  // none and takes no typing until a member is looked up.
  Tex_bcjf->setLocked(true);

  auto* g = new QGridLayout;
  g->addWidget(Check1, 0, 0, 1, 2);
  AddLabelled(g, 0, 1, Label1, Tex_kh);
  AddLabelled(g, 1, 0, Label16, Tex_xm);
  AddLabelled(g, 2, 0, Label13, Tex_hyjb);
  AddLabelled(g, 2, 1, Label2, Tex_ye);
  AddLabelled(g, 3, 0, Label3, Tex_ldsj);
  AddLabelled(g, 3, 1, Label14, Tex_jf);
  AddLabelled(g, 4, 0, Label4, Tex_dqsj);
  AddLabelled(g, 5, 0, Label10, Tex_sfbz);
  AddLabelled(g, 5, 1, Label5, Tex_xzsj);
  AddLabelled(g, 6, 0, Label6, Tex_xfsc);
  AddLabelled(g, 6, 1, Label9, Tex_xfxm);
  AddLabelled(g, 7, 0, Label7, Tex_xfze);
  AddLabelled(g, 7, 1, Label15, Tex_bcjf);
  AddLabelled(g, 8, 0, Label8, Tex_yj);
  AddLabelled(g, 9, 0, Label11, Tex_thje);
  AddLabelled(g, 9, 1, Label12, Tex_bjje);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(ButtonRow({Com_qd, Com_qx}));

  connect(Check1, &plat::CheckBox::Click, this, &frm_jsjs::Check1_Click);
  connect(Tex_xfze, &plat::TextBox::Change, this, &frm_jsjs::Tex_xfze_Change);
  connect(Tex_yj, &plat::TextBox::Change, this, &frm_jsjs::Tex_yj_Change);
  connect(Tex_thje, &plat::TextBox::Change, this, &frm_jsjs::Tex_thje_Change);
  connect(Tex_bjje, &plat::TextBox::Change, this, &frm_jsjs::Tex_bjje_Change);
  connect(Tex_bcjf, &plat::TextBox::Change, this, &frm_jsjs::Tex_bcjf_Change);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_jsjs::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_jsjs::Com_qx_Click);
}

void frm_jsjs::untick() {
  lookedUp_.reset();
  unticking_ = true;
  Check1->setValue(0);
  unticking_ = false;
}

void frm_jsjs::Check1_Click() {
  if (unticking_) return;
  if (Check1->Value() == 0)
    showWalkIn();
  else
    lookUpMember();
  // 本次积分 takes typing on a member sale only: a walk-in sale books no
  // points (a refused lookup has unticked the box).
  Tex_bcjf->setLocked(!memberSale());
}

void frm_jsjs::lookUpMember() {
  // Each lookup first forgets the member shown before, so a card that finds
  // no member (it left its number since) shows and accepts none.
  lookedUp_.reset();
  for (plat::TextBox* b : {Tex_xm, Tex_hyjb, Tex_ye, Tex_jf}) b->setText(QString());
  db::Row member;
  std::optional<LookedUpCard> card;
  if (!RunDb([&] { card = LookUpMemberCard(DbConnection(), Tex_kh->Text(), &member); })) {
    untick();
    return;
  }
  if (member.size() > 0) {
    if (IsReportedLost(member)) {
      plat::Warn(QStringLiteral("此卡已经挂失"));
      untick();
      return;
    }
    Tex_ye->setText(member.text(QStringLiteral("ye")));
    Tex_xm->setText(member.text(QStringLiteral("xm")));
    Tex_hyjb->setText(member.text(QStringLiteral("hyjb")));
    Tex_jf->setText(member.text(QStringLiteral("jf")));
    lookedUp_ = card;
  }
  if (!(Val(Tex_ye->Text()) > 0)) {
    plat::Warn(QStringLiteral("此会员不存在,请核实"));
    untick();
    return;
  }
  // The card pays the whole charge and the deposit taken at the start is
  // handed back whole, over a refund or extra payment typed before the tick.
  showDepositSplit();
  // The charge is booked as it stands, to the cent (a charge the operator
  // typed stays the operator's; an empty one stays empty for 确定 to
  // refuse).
  if (!NotLoadedFigure(Tex_xfze) && Tex_xfze->HeldFigure() == plat::TextBox::Figure::Number) {
    const QString charge = NumText(Money(Val(Tex_xfze->Text())));
    if (Tex_xfze->EditedByOperator())
      PutTypedFigure(Tex_xfze, charge);
    else
      Tex_xfze->setText(charge);
  }
  showPoints();
}

void frm_jsjs::showPoints() { workOutPoints(QString(), kNotLoadedOutcome); }

void frm_jsjs::showWalkIn() {
  // A walk-in sale books no member and no points: none are shown, and the
  // receipt prints none.
  lookedUp_.reset();
  pointsUnread_ = false;
  for (plat::TextBox* b : {Tex_xm, Tex_hyjb, Tex_ye, Tex_jf, Tex_bcjf}) b->setText(QString());
  // The untick is a change of the sale: the walk-in's deposit split against
  // the charge shown, over what was typed in either box before.
  showDepositSplit();
}

std::optional<frm_jsjs::DepositPair> frm_jsjs::depositSplit() const {
  if (NotLoadedFigure(Tex_yj)) return std::nullopt;
  DepositPair pair;
  // A deposit still being typed ("." before its digits) works out nothing.
  if (Tex_yj->HeldFigure() == plat::TextBox::Figure::Begun) return pair;
  const double deposit = MoneyInBox(Tex_yj);
  if (memberSale()) {
    pair.refund = NumText(deposit);
    pair.extra = QStringLiteral("0");
  } else if (Tex_xfze->HeldFigure() == plat::TextBox::Figure::Number) {
    const double charge = MoneyInBox(Tex_xfze);
    if (deposit > charge)
      pair.refund = NumText(Money(deposit - charge));
    else
      pair.extra = NumText(Money(charge - deposit));
  }
  return pair;
}

void frm_jsjs::showDepositSplit() {
  if (const std::optional<DepositPair> pair = depositSplit()) showPair(*pair);
}

void frm_jsjs::showPair(const DepositPair& pair) {
  ShowWorkedOut(Tex_thje, pair.refund);
  ShowWorkedOut(Tex_bjje, pair.extra);
}

std::optional<QString> frm_jsjs::pointsOfCharge(const QString& failure, const QString& outcome, PointsShown& shown) {
  shown = PointsShown::Shown;
  // A charge left out for a stored figure not loaded gives no points until
  // one is typed.
  if (NotLoadedFigure(Tex_xfze)) return QString();
  const std::optional<QString> points = SalePointsText(
      Tex_bcjf, [this] { return timed::ReadSalePoints(Tex_hyjb->Text(), Tex_xfxm->Text(), Money(Val(Tex_xfze->Text()))); },
      failure, outcome, shown);
  pointsUnread_ = shown == PointsShown::Unread;
  return points;
}

bool frm_jsjs::workOutPoints(const QString& failure, const QString& outcome) {
  PointsShown shown = PointsShown::Shown;
  if (const std::optional<QString> points = pointsOfCharge(failure, outcome, shown)) PutSalePoints(Tex_bcjf, *points);
  return shown == PointsShown::Shown;
}

// The deposit's split, and points worked out from the charge, follow every
// change of the charge the operator makes (a key, a paste, an undo or redo
// of one); points the operator typed over them stand. A charge the program
// puts in (the opening's, the lookup's plain text of it, 确定 taking it to
// the cent) is no change of the operator's and changes nothing: what keeps
// the pair as shown at 确定 is that its rounding's write is the program's.
void frm_jsjs::Tex_xfze_Change() {
  if (!Tex_xfze->ChangedByOperator()) return;
  showDepositSplit();
  if (memberSale() && !Tex_bcjf->EditedByOperator()) showPoints();
}

// The deposit's split follows every change of the deposit the operator
// makes. An undo back to a deposit that could not be loaded gives the pair
// as it opened: none, with no deposit to split.
void frm_jsjs::Tex_yj_Change() {
  if (!Tex_yj->ChangedByOperator()) return;
  if (Tex_yj->TypedFigureTakenBack() && NotLoadedFigure(Tex_yj)) {
    showPair(DepositPair());
    return;
  }
  showDepositSplit();
}

// A refund the operator types stands, and no extra payment is asked beside
// it: a deposit is handed back or topped up, never both. Taking the typed
// refund back (an undo to the figure the window showed) gives the pair the
// charge, the deposit and the tick make now. The same for an extra payment.
void frm_jsjs::Tex_thje_Change() { pairFigureChanged(Tex_thje, Tex_bjje); }
void frm_jsjs::Tex_bjje_Change() { pairFigureChanged(Tex_bjje, Tex_thje); }

void frm_jsjs::pairFigureChanged(plat::TextBox* box, plat::TextBox* other) {
  if (!box->ChangedByOperator()) return;
  const std::optional<DepositPair> pair = depositSplit();
  const auto figureIn = [this, &pair](const plat::TextBox* b) -> std::optional<QString> {
    if (!pair) return std::nullopt;
    return b == Tex_thje ? pair->refund : pair->extra;
  };
  if (!ShowWorkedOutIfTakenBack(box, [&] { return figureIn(box); })) {
    other->setText(QString());
    return;
  }
  // Taken back: the other of the pair as the figures shown make it too.
  if (const std::optional<QString> figure = figureIn(other)) ShowWorkedOut(other, *figure);
}

// Points typed over the worked-out ones and taken back (an undo to the
// figure the window showed) are worked out again from the charge shown now:
// the figure they were taken back to may be that of an earlier charge.
void frm_jsjs::Tex_bcjf_Change() {
  ShowWorkedOutIfTakenBack(
      Tex_bcjf,
      [this]() -> std::optional<QString> {
        if (!memberSale()) return std::nullopt;
        PointsShown shown = PointsShown::Shown;
        return pointsOfCharge(QString(), kNotLoadedOutcome, shown);
      },
      PutSalePoints);
}

void frm_jsjs::Com_qd_Click() {
  // A tick stands only on a card its lookup found (a refused one unticks).
  const bool member = Check1->Value() == 1;
  if (member && !lookedUp_) {
    plat::Warn(QStringLiteral("此会员不存在,请核实"));
    return;
  }
  // A charge the window could not work out (a figure of the clock no
  // posting could have stored) is named until the operator types one.
  if (const std::optional<QString> refusal = NotLoadedRefusal(Tex_xfze, kNotSettled)) {
    plat::Warn(*refusal);
    return;
  }
  // The charge is booked to the cent and the points to the hundredth; the
  // boxes, which the receipt prints, take those figures, and the check of
  // the boxes sees them as they will be booked (a figure rounded past what
  // a stored figure holds empties its box, which the check names).
  RoundHeldFigure(Tex_xfze, Money);
  // The deposit and its refund or extra payment print to the cent, as the
  // window shows them at the press: rounding them is the program's change,
  // so the pair is not worked out again from the rounded deposit.
  for (plat::TextBox* b : {Tex_yj, Tex_thje, Tex_bjje}) RoundHeldFigure(b, Money);
  // Points whose reading failed are worked out again now, unless the
  // operator typed them since; failing again, the sale is refused.
  if (member && pointsUnread_ && !Tex_bcjf->EditedByOperator() &&
      !workOutPoints(QStringLiteral("结算失败："), kNotSettled))
    return;
  RoundHeldFigure(Tex_bcjf, Hundredths);
  if (!FiguresReady(this)) return;
  // Points by a rate no posting could have stored are named until typed.
  if (member) {
    if (const std::optional<QString> refusal = NotLoadedRefusal(Tex_bcjf, kNotSettled)) {
      plat::Warn(*refusal);
      return;
    }
  }
  timed::TimedSale s;
  s.kh = Tex_kh->Text();
  s.xm = Tex_xm->Text();
  s.hyjb = Tex_hyjb->Text();
  s.blrq = Tex_dqsj->Text();
  s.xfxm = Tex_xfxm->Text();
  // A start price that could not be loaded is no unit price: the line
  // books one unit at the charge.
  s.sfbz = NotLoadedFigure(Tex_sfbz) ? Val(Tex_xfze->Text()) : Val(Tex_sfbz->Text());
  s.xfze = Val(Tex_xfze->Text());
  s.bcjf = Val(Tex_bcjf->Text());
  s.czy = CurrentOperator();

  timed::TimedResult r;
  if (!RunDbOrWarn(QStringLiteral("结算失败："),
                   [&] { r = timed::PostTimedSale(member ? lookedUp_ : std::nullopt, s); }))
    return;
  switch (r.outcome) {
    case timed::TimedOutcome::Posted:
      break;
    case timed::TimedOutcome::Invalid:
      plat::Warn(QStringLiteral("输入不合法"));
      return;
    case timed::TimedOutcome::NoItem:
      plat::Warn(QStringLiteral("计时项目未设置,请核实"));
      return;
    case timed::TimedOutcome::NoMember:
      plat::Warn(QStringLiteral("此会员不存在,请核实"));
      return;
    case timed::TimedOutcome::ShortOfFunds:
      plat::Warn(QStringLiteral("余额不足,请先充值或用现金消费"));
      return;
    case timed::TimedOutcome::NoClock:
      plat::Warn(QStringLiteral("无此顾客信息"));
      return;
    case timed::TimedOutcome::CardChanged:
      plat::Warn(kLookedUpCardChanged);
      return;
  }
  plat::Inform(QStringLiteral("结算成功"));
  RunPrintRule(ReceiptKind::Timed, [] { PrintTimedReceipt(); });
  if (auto* clocks = plat::Find<frm_jsxf>()) clocks->RefreshClocks();
  Unload();
}

void frm_jsjs::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_jsjs)
