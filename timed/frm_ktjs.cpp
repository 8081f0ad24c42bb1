#include "timed/frm_ktjs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/cash_handed_over.h"
#include "frame/form_support.h"
#include "frame/money_box.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "members/discount.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/ui.h"
#include "sales/points_box.h"
#include "sales/till_data.h"
#include "timed/frm_ktxf.h"
#include "timed/frm_qtxxts1.h"

using namespace opentable;

namespace {

const QString kNoLines = QStringLiteral("没有消费商品,不能结算");
const QString kSettleFailed = QStringLiteral("结算失败：");
// How a refusal names a stored figure the window could not use at 确定
// (StoredFigureRefusal).
const QString kNotSettled = QStringLiteral("不能结算");

}  // namespace

frm_ktjs::frm_ktjs() : plat::Form(QStringLiteral("frm_ktjs"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("开台结算"));

  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("牌号"));
  Tex_ph = make<plat::TextBox>(this, "Tex_ph");
  Label2 = make<plat::Label>(this, "Label2", QStringLiteral("消费总额"));
  Tex_xfze = make<plat::TextBox>(this, "Tex_xfze");
  Label4 = make<plat::Label>(this, "Label4", QStringLiteral("手机号"));
  Tex_sjh = make<plat::TextBox>(this, "Tex_sjh");
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");

  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("会员信息"));
  Label5 = make<plat::Label>(Frame1, "Label5", QStringLiteral("卡号"));
  Tex_xkh = make<plat::TextBox>(Frame1, "Tex_xkh");
  Label7 = make<plat::Label>(Frame1, "Label7", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(Frame1, "Tex_ye");
  Label9 = make<plat::Label>(Frame1, "Label9", QStringLiteral("积分"));
  Tex_jf = make<plat::TextBox>(Frame1, "Tex_jf");
  Label11 = make<plat::Label>(Frame1, "Label11", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(Frame1, "Tex_hyjb");
  Label8 = make<plat::Label>(Frame1, "Label8", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(Frame1, "Tex_sycs");
  Label10 = make<plat::Label>(Frame1, "Label10", QStringLiteral("折扣"));
  Tex_zk = make<plat::TextBox>(Frame1, "Tex_zk");
  Label12 = make<plat::Label>(Frame1, "Label12", QStringLiteral("手机"));
  Tex_sj = make<plat::TextBox>(Frame1, "Tex_sj");
  Label6 = make<plat::Label>(Frame1, "Label6", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(Frame1, "Tex_xm");
  Check1 = make<plat::CheckBox>(Frame1, "Check1", QStringLiteral("不限次数"));
  Tex_xmm = make<plat::TextBox>(Frame1, "Tex_xmm");

  Option1 = make<plat::OptionButton>(this, "Option1", QStringLiteral("散客"));
  Option2 = make<plat::OptionButton>(this, "Option2", QStringLiteral("会员"));

  Label13 = make<plat::Label>(this, "Label13", QStringLiteral("输入折扣"));
  Tex_srzk = make<plat::TextBox>(this, "Tex_srzk");
  Label15 = make<plat::Label>(this, "Label15", QStringLiteral("现金"));
  Tex_xj = make<plat::TextBox>(this, "Tex_xj");
  Label14 = make<plat::Label>(this, "Label14", QStringLiteral("储值卡"));
  Tex_czk = make<plat::TextBox>(this, "Tex_czk");
  Label18 = make<plat::Label>(this, "Label18", QStringLiteral("银行卡"));
  Tex_yhk = make<plat::TextBox>(this, "Tex_yhk");
  Label16 = make<plat::Label>(this, "Label16", QStringLiteral("消费券"));
  Tex_xfq = make<plat::TextBox>(this, "Tex_xfq");
  Label17 = make<plat::Label>(this, "Label17", QStringLiteral("优惠金额"));
  Tex_yhje = make<plat::TextBox>(this, "Tex_yhje");
  Label19 = make<plat::Label>(this, "Label19", QStringLiteral("欠费"));
  Tex_qf = make<plat::TextBox>(this, "Tex_qf");
  Label20 = make<plat::Label>(this, "Label20", QStringLiteral("划次数"));
  Tex_xfcs = make<plat::TextBox>(this, "Tex_xfcs");
  Label21 = make<plat::Label>(this, "Label21", QStringLiteral("赠送积分"));
  Tex_zsjf = make<plat::TextBox>(this, "Tex_zsjf");
  Label22 = make<plat::Label>(this, "Label22", QStringLiteral("密码"));
  Tex_mm = make<plat::TextBox>(this, "Tex_mm");
  Label23 = make<plat::Label>(this, "Label23", QStringLiteral("现金实付"));
  Tex_xjsf = make<plat::TextBox>(this, "Tex_xjsf");
  Label24 = make<plat::Label>(this, "Label24", QStringLiteral("找零"));
  Tex_zl = make<plat::TextBox>(this, "Tex_zl");

  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("确定"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("取消"));
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");

  for (plat::TextBox* b : {Tex_ph, Tex_xfze, Tex_xkh, Tex_ye, Tex_jf, Tex_hyjb, Tex_sycs, Tex_zk, Tex_sj, Tex_xm, Tex_zl})
    b->setEnabled(false);
  Tex_mm->setPasswordChar(true);
  Tex_xmm->setHidden(true);
  Tex_xmm->setEnabled(false);

  // Header: plate and total, the two lookups, the member frame.
  auto* head = new QGridLayout;
  AddLabelled(head, 0, 0, Label1, Tex_ph);
  AddLabelled(head, 1, 0, Label2, Tex_xfze);
  AddLabelled(head, 0, 1, Label4, Tex_sjh);
  AddLabelled(head, 1, 1, Label3, Tex_kh);
  auto* frame = new QGridLayout(Frame1);
  AddLabelled(frame, 0, 0, Label5, Tex_xkh);
  AddLabelled(frame, 0, 1, Label7, Tex_ye);
  AddLabelled(frame, 0, 2, Label9, Tex_jf);
  AddLabelled(frame, 1, 0, Label11, Tex_hyjb);
  AddLabelled(frame, 1, 1, Label8, Tex_sycs);
  AddLabelled(frame, 1, 2, Label10, Tex_zk);
  AddLabelled(frame, 2, 0, Label12, Tex_sj);
  AddLabelled(frame, 2, 1, Label6, Tex_xm);
  frame->addWidget(Check1, 2, 4);
  frame->addWidget(Tex_xmm, 2, 5);
  auto* top = new QHBoxLayout;
  top->addLayout(head);
  top->addWidget(Frame1, 1);

  auto* kind = new QHBoxLayout;
  kind->addWidget(Option1);
  kind->addWidget(Option2);
  kind->addStretch(1);

  // Down the left side one box a row, the grid on the right.
  auto* boxes = new QGridLayout;
  const std::vector<std::pair<plat::Label*, plat::TextBox*>> rows = {
      {Label13, Tex_srzk}, {Label15, Tex_xj},   {Label14, Tex_czk},  {Label18, Tex_yhk},
      {Label16, Tex_xfq},  {Label17, Tex_yhje}, {Label19, Tex_qf},   {Label20, Tex_xfcs},
      {Label21, Tex_zsjf}, {Label22, Tex_mm},   {Label23, Tex_xjsf}, {Label24, Tex_zl}};
  for (int i = 0; i < int(rows.size()); ++i) AddLabelled(boxes, i, 0, rows[size_t(i)].first, rows[size_t(i)].second);
  // The discount, the payment parts, the uses, the points and the cash
  // handed over are numbers of 0 or more.
  for (const auto& [label, box] : rows)
    if (box != Tex_mm && box != Tex_zl) box->setNumberBox(label->Caption());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* left = new QVBoxLayout;
  left->addLayout(boxes);
  left->addStretch(1);
  left->addLayout(buttons);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addWidget(VSFlexGrid1, 1);

  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(kind);
  v->addLayout(body, 1);
  resize(1000, 600);

  connect(Option1, &plat::OptionButton::Click, this, &frm_ktjs::Option1_Click);
  connect(Option2, &plat::OptionButton::Click, this, &frm_ktjs::Option2_Click);
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_ktjs::Tex_kh_KeyPress);
  connect(Tex_sjh, &plat::TextBox::KeyPress, this, &frm_ktjs::Tex_sjh_KeyPress);
  connect(Tex_srzk, &plat::TextBox::Change, this, &frm_ktjs::Tex_srzk_Change);
  connect(Tex_xj, &plat::TextBox::Change, this, &frm_ktjs::Tex_xj_Change);
  connect(Tex_xjsf, &plat::TextBox::Change, this, &frm_ktjs::Tex_xjsf_Change);
  connect(Command1, &plat::CommandButton::Click, this, &frm_ktjs::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_ktjs::Command2_Click);
}

void frm_ktjs::Form_Load() {
  Option1->setValue(true);
  Tex_sjh->setEnabled(false);
  Tex_kh->setEnabled(false);
  frm_ktxf::SetupLinesGrid(VSFlexGrid1);
  Tex_xm->setText(QStringLiteral("散客"));
}

bool frm_ktjs::SettlePlates(const QStringList& plates, bool combined) {
  std::vector<PlateBill> bills;
  if (!RunDb([&] { bills = ReadPlateBills(plates); })) return false;
  if (bills.empty()) {
    plat::Warn(kNoLines);
    return false;
  }
  if (auto* old = plat::Find<frm_ktjs>()) old->Unload();
  auto* js = plat::Get<frm_ktjs>();
  js->fill(bills, combined);
  js->ShowModal();
  return true;
}

void frm_ktjs::fill(const std::vector<PlateBill>& bills, bool combined) {
  double total = 0;
  QString ph;
  for (const PlateBill& b : bills) {
    plates_ << b.ph;
    ph += combined ? b.ph + QLatin1Char(',') : b.ph;
    for (const db::Row& l : b.lines) {
      frm_ktxf::AppendLine(VSFlexGrid1, l);
      const int r = VSFlexGrid1->Rows() - 1;
      entered_.push_back({VSFlexGrid1->TextMatrix(r, frm_ktxf::ColDiscount), VSFlexGrid1->TextMatrix(r, frm_ktxf::ColAmount)});
      total += Money(l.num(QStringLiteral("je")));  // each line as it is booked, to the cent
    }
  }
  Tex_ph->setText(ph);
  Tex_xfze->setText(NumText(total));
  WriteAndRunChange(Tex_xj, NumText(total));
}

void frm_ktjs::Option1_Click() {
  Tex_sjh->setEnabled(false);
  Tex_kh->setEnabled(false);
  WriteAndRunChange(Tex_xj, Tex_czk->Text());
  Tex_czk->setText(QStringLiteral("0"));
}

void frm_ktjs::Option2_Click() {
  Tex_sjh->setEnabled(true);
  Tex_kh->setEnabled(true);
  Tex_czk->setText(Tex_xj->Text());
  WriteAndRunChange(Tex_xj, QStringLiteral("0"));
}

void frm_ktjs::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii == 13) lookUpMember(true);
}

void frm_ktjs::Tex_sjh_KeyPress(int& keyAscii) {
  if (keyAscii == 13) lookUpMember(false);
}

void frm_ktjs::lookUpMember(bool byCard) {
  db::Row m;
  if (!RunDb([&] {
        m = byCard ? FindMember(Tex_kh->Text())
                   : DbConnection().queryOne(
                         QStringLiteral("select * from tbhuiyuan where sj = ? order by rowid limit 1"),
                         {Tex_sjh->Text()});
      })) {
    // A lookup that could not read shows no member: 确定 charges none, and
    // books nothing priced for the member shown before (the lines go back
    // to the bill as opened) nor the points worked out for that member.
    lookedUp_.reset();
    for (plat::TextBox* b : {Tex_xkh, Tex_xm, Tex_hyjb, Tex_sj, Tex_zk, Tex_jf, Tex_ye, Tex_sycs, Tex_zsjf})
      b->setText(QString());
    pointsUnread_ = false;
    if (memberPriced() || NotLoadedFigure(Tex_srzk)) showBillAsOpened();
    return;
  }
  if (m.size() == 0) {
    plat::Warn(QStringLiteral("无此会员"));
  } else if (IsReportedLost(m)) {
    plat::Warn(QStringLiteral("此卡已经挂失"));
  } else {
    auto field = [&m](const char* col) { return m.text(QLatin1String(col)); };
    Tex_xkh->setText(field("kh"));
    lookedUp_ = LookedUpCard::Of(m);
    Tex_xm->setText(field("xm"));
    Tex_hyjb->setText(field("hyjb"));
    Tex_sj->setText(field("sj"));
    // A discount no posting could have stored is named and left out: no
    // line is priced by it, nor by the member shown before, and 确定
    // refuses until the operator types a discount.
    ShowStoredFigure(Tex_zk, till::kMemberDiscount.name, m, till::kMemberDiscount.column);
    if (const std::optional<StoredFigure> figure = NotLoadedFigure(Tex_zk)) {
      showBillAsOpened(figure);
    } else {
      // Re-prices the lines before the points; a member without a discount
      // pays full price.
      WriteAndRunChange(Tex_srzk, m.isNull(QStringLiteral("zk")) ? QStringLiteral("100") : field("zk"));
      MarkLoaded(Tex_srzk);
      memberDiscountPut_ = true;
    }
    Tex_jf->setText(field("jf"));
    Tex_ye->setText(field("ye"));
    Tex_sycs->setText(field("sycs"));
  }
  // Points by card level, from the total as it stands now.
  workOutPoints(QString(), kNotLoadedOutcome);
}

bool frm_ktjs::workOutPoints(const QString& failure, const QString& outcome) {
  const PointsShown shown = ShowSalePoints(
      Tex_zsjf, [this] { return ReadSalePoints(Tex_hyjb->Text(), Val(Tex_xfze->Text())); }, failure, outcome);
  pointsUnread_ = shown == PointsShown::Unread;
  return shown == PointsShown::Shown;
}

void frm_ktjs::Tex_srzk_Change() {
  if (settingDiscount_) return;
  // An undo that takes back a discount typed into the box the program left
  // empty leaves no discount: the lines it priced go back to the bill as
  // opened, as the empty box shows them (emptied by keys instead, the box
  // is no discount of 0, and 确定 asks for one).
  if (Tex_srzk->TypedFigureTakenBack() && Tex_srzk->HeldFigure() == plat::TextBox::Figure::Empty) {
    if (discountPriced_) showLinesAsOpened();
    return;
  }
  // Only a figure prices the lines. Emptied, or holding a figure still being
  // typed ("." or "+" before its digits), the box prices nothing: the lines
  // keep the amounts they had, and once it has priced them 确定 asks for a
  // discount (an empty box is no discount of 0); a half-typed one 确定
  // names as such.
  if (Tex_srzk->HeldFigure() != plat::TextBox::Figure::Number) return;
  discountPriced_ = true;
  rePrice(QString());
}

bool frm_ktjs::rePrice(const QString& failure) {
  plat::Grid* g = VSFlexGrid1;
  const QString discount = NumText(Val(Tex_srzk->Text()));
  // The new amounts of the discountable lines, by row; none is shown
  // unless every read ran to its end.
  std::vector<std::pair<int, double>> amounts;
  const auto read = [&] {
    const QString mode = RoundingMode();
    for (int r = 1; r < g->Rows(); ++r) {
      const db::Row goods = DbConnection().queryOne(QStringLiteral("select yxdz from tbspmc where spmc = ?"),
                                                    {g->TextMatrix(r, frm_ktxf::ColName)});
      const bool discountable = goods.size() > 0 && !goods.flag(QStringLiteral("yxdz")) &&
                                g->CellChecked(r, frm_ktxf::ColGift) != plat::Grid::Checked;
      if (!discountable) continue;
      const double amount = RoundedAmount(
          Val(g->TextMatrix(r, frm_ktxf::ColPrice)) * Val(g->TextMatrix(r, frm_ktxf::ColQty)) * Val(discount) / 100,
          mode, true);
      if (std::isfinite(amount)) amounts.emplace_back(r, amount);
    }
  };
  if (!(failure.isEmpty() ? RunDb(read) : RunDbOrWarn(failure, read))) {
    // The lines keep their amounts, but no longer at the discount shown:
    // 确定 prices them again.
    pricesUnread_ = true;
    return false;
  }
  pricesUnread_ = false;
  for (const auto& [r, amount] : amounts) {
    g->setTextMatrix(r, frm_ktxf::ColDiscount, discount);
    g->setTextMatrix(r, frm_ktxf::ColAmount, NumText(amount));
  }
  showTotal();
  return true;
}

void frm_ktjs::showTotal() {
  plat::Grid* g = VSFlexGrid1;
  double total = 0;
  for (int r = 1; r < g->Rows(); ++r) total += Money(Val(g->TextMatrix(r, frm_ktxf::ColAmount)));  // as booked
  // The whole total goes to cash for a walk-in customer, to the card for a
  // member; the other payment parts stay as typed.
  Tex_xfze->setText(NumText(total));
  if (Option1->Value()) {
    WriteAndRunChange(Tex_xj, NumText(total));
    Tex_czk->setText(QStringLiteral("0"));
  } else {
    WriteAndRunChange(Tex_xj, QStringLiteral("0"));
    Tex_czk->setText(NumText(total));
  }
}

void frm_ktjs::showBillAsOpened(const std::optional<StoredFigure>& discountNotLoaded) {
  // 输入折扣 is emptied without pricing the lines at it.
  settingDiscount_ = true;
  if (discountNotLoaded) {
    MarkNotLoaded(Tex_srzk, till::kMemberDiscount.name, *discountNotLoaded);
  } else {
    Tex_srzk->setText(QString());
    MarkLoaded(Tex_srzk);
  }
  settingDiscount_ = false;
  memberDiscountPut_ = false;
  showLinesAsOpened();
}

void frm_ktjs::showLinesAsOpened() {
  plat::Grid* g = VSFlexGrid1;
  for (int r = 1; r < g->Rows() && r <= int(entered_.size()); ++r) {
    g->setTextMatrix(r, frm_ktxf::ColDiscount, entered_[size_t(r - 1)].first);
    g->setTextMatrix(r, frm_ktxf::ColAmount, entered_[size_t(r - 1)].second);
  }
  discountPriced_ = false;
  pricesUnread_ = false;
  showTotal();
}

// The cash tendered follows the cash part until the operator types what the
// customer handed over, which stands.
void frm_ktjs::Tex_xj_Change() { FollowCashPart(Tex_xj, Tex_xjsf); }

// The change is the cash tendered less the cash part, to the cent; none
// while no cash tendered is given.
void frm_ktjs::Tex_xjsf_Change() { ShowChangeToGiveBack(Tex_xj, Tex_xjsf, Tex_zl); }

void frm_ktjs::roundFigures() {
  for (plat::TextBox* b : {Tex_xfze, Tex_czk, Tex_xj, Tex_xjsf, Tex_yhk, Tex_xfq, Tex_yhje, Tex_qf})
    RoundHeldFigure(b, Money);
  RoundHeldFigure(Tex_zsjf, Hundredths);
  RoundHeldFigure(Tex_xfcs, Tenths);
}

void frm_ktjs::Command1_Click() {
  if (posted_) return;
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() <= 1) {
    plat::Warn(kNoLines);
    return;
  }
  // The boxes take the figures the sale books before they are checked: a
  // figure that rounds past what can be held empties its box and is named.
  // What the operator typed stays the operator's (the points typed over
  // points that could not be worked out, the cash handed over).
  roundFigures();
  if (!FiguresReady(this)) return;
  // A member's discount the window could not load is named until the
  // operator types a discount.
  if (const std::optional<QString> refusal = NotLoadedRefusal(Tex_srzk, kNotSettled)) {
    plat::Warn(*refusal);
    return;
  }
  // 输入折扣 emptied after it priced the lines is no discount: named until
  // one is typed. Left empty from the start, the lines keep their own.
  if (discountPriced_ && Tex_srzk->HeldFigure() == plat::TextBox::Figure::Empty) {
    plat::Warn(FigureEmptyRefusal(Label13->Caption()));
    return;
  }
  // 输入折扣 is a percentage from 0 to 100. One outside it, typed or the
  // member's as an older program stored it, is named before the amounts it
  // priced (a negative one priced them below 0), and nothing is booked
  // until a discount is typed over it.
  if (OutOfDiscountRange(Val(Tex_srzk->Text()))) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  // Lines whose re-pricing could not be read are priced again at the
  // discount shown; their amounts, the total and the payment then show for
  // the operator to confirm (or the failure again), and nothing is booked
  // this time.
  if (pricesUnread_) {
    rePrice(kSettleFailed);
    return;
  }
  // A member's points whose reading failed are worked out again now, unless
  // the operator typed them since; failing again, the sale is refused.
  // Points by a rate no posting could have stored are named until typed.
  if (lookedUp_) {
    // Points worked out now that are too large to hold empty the box, which
    // is named.
    if (pointsUnread_ && !Tex_zsjf->EditedByOperator() &&
        (!workOutPoints(kSettleFailed, kNotSettled) || !FiguresReady(this)))
      return;
    if (const std::optional<QString> refusal = NotLoadedRefusal(Tex_zsjf, kNotSettled)) {
      plat::Warn(*refusal);
      return;
    }
  }
  Settlement s;
  s.xm = Tex_xm->Text();
  s.hyjb = Tex_hyjb->Text();
  s.blrq = DateTimeText(Now());
  s.xfze = Val(Tex_xfze->Text());
  s.czk = Val(Tex_czk->Text());
  s.xj = Val(Tex_xj->Text());
  s.yhk = Val(Tex_yhk->Text());
  s.xfq = Val(Tex_xfq->Text());
  s.yhje = Val(Tex_yhje->Text());
  s.qf = Val(Tex_qf->Text());
  s.xfcs = Val(Tex_xfcs->Text());
  s.zsjf = Val(Tex_zsjf->Text());
  s.zl = Val(Tex_zl->Text());
  s.unlimitedTicked = Check1->Value() == 1;
  s.password = Tex_mm->Text();
  s.czy = CurrentOperator();
  s.plates = plates_;

  // The payment parts, the uses and the points are numbers not below 0;
  // none of them, nor the discount, the cash handed over and its change, is
  // a number a stored figure cannot hold (1e13 or more). The discount the
  // lines were priced at goes with the settlement, which refuses one outside
  // 0 to 100; an empty box priced none.
  if (!Tex_srzk->Text().trimmed().isEmpty()) s.srzk = Val(Tex_srzk->Text());
  bool valid = IsStorableNumber(s.xfze) && IsStorableNumber(s.zl) && IsStorableNumber(Val(Tex_xjsf->Text())) &&
               IsStorableNumber(s.srzk.value_or(0));
  for (double v : {s.xj, s.czk, s.yhk, s.xfq, s.yhje, s.qf, s.xfcs, s.zsjf})
    if (!IsStorableNumber(v) || v < 0) valid = false;
  for (int r = 1; r < g->Rows(); ++r) {
    SettledLine l;
    l.id = qint64(Val(g->TextMatrix(r, frm_ktxf::ColId)));
    l.spmc = g->TextMatrix(r, frm_ktxf::ColName);
    l.dj = Val(g->TextMatrix(r, frm_ktxf::ColPrice));
    l.sl = Val(g->TextMatrix(r, frm_ktxf::ColQty));
    l.zk = Val(g->TextMatrix(r, frm_ktxf::ColDiscount));
    l.je = Val(g->TextMatrix(r, frm_ktxf::ColAmount));
    l.zhiding = g->CellChecked(r, frm_ktxf::ColDesignated) == plat::Grid::Checked;
    l.zengsong = g->CellChecked(r, frm_ktxf::ColGift) == plat::Grid::Checked;
    l.fwy = g->TextMatrix(r, frm_ktxf::ColWaiter);
    if (!IsStorableNumber(l.je)) valid = false;
    s.lines.push_back(l);
  }
  if (!valid) {
    plat::Warn(QStringLiteral("输入不合法"));
    return;
  }

  SettleResult r;
  if (!RunDbOrWarn(kSettleFailed, [&] { r = PostSettlement(lookedUp_, s); })) return;
  switch (r.outcome) {
    case SettleOutcome::Posted: break;
    case SettleOutcome::NoLines: plat::Warn(kNoLines); return;
    case SettleOutcome::NoMember: plat::Warn(QStringLiteral("无此会员")); return;
    case SettleOutcome::ShortOfFunds: plat::Warn(QStringLiteral("余额不足,请先充值或用现金消费")); return;
    case SettleOutcome::PaymentMismatch: plat::Warn(QStringLiteral("折后金额与支付金额不符")); return;
    case SettleOutcome::WrongPassword: plat::Warn(QStringLiteral("密码不正确")); return;
    case SettleOutcome::CardChanged: plat::Warn(kLookedUpCardChanged); return;
    case SettleOutcome::DiscountOutOfRange: plat::Warn(kDiscountOutOfRange); return;
  }
  posted_ = true;
  showConfirmation(r);
}

void frm_ktjs::showConfirmation(const SettleResult& r) {
  if (auto* old = plat::Find<frm_qtxxts1>()) old->Unload();
  auto* box = plat::Get<frm_qtxxts1>();
  box->Tex_xm->setText(Tex_xm->Text());
  box->Tex_kh->setText(Tex_xkh->Text());
  box->Tex_hyjb->setText(Tex_hyjb->Text());
  box->Tex_xfje->setText(Tex_xfze->Text());
  box->Tex_xfcs->setText(Tex_xfcs->Text());
  box->Tex_bcjf->setText(Tex_zsjf->Text());
  if (r.member.size() > 0) {
    // The member's figures as stored after the sale.
    box->Tex_zxye->setText(NumText(r.member.num(QStringLiteral("ye"))));
    box->Tex_zxjf->setText(NumText(r.member.num(QStringLiteral("jf"))));
    if (r.unlimited)
      box->Check1->setValue(1);
    else
      box->Tex_sycs->setText(NumText(r.member.num(QStringLiteral("sycs"))));
  } else {
    box->Tex_zxye->setText(NumText(Val(Tex_ye->Text()) - Val(Tex_czk->Text())));
    box->Tex_sycs->setText(NumText(Val(Tex_sycs->Text()) - Val(Tex_xfcs->Text())));
    box->Tex_zxjf->setText(NumText(Val(Tex_jf->Text()) + Val(Tex_zsjf->Text())));
  }
  box->ShowModal();
}

void frm_ktjs::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_ktjs)
