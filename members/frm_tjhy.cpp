#include "members/frm_tjhy.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/printrule.h"
#include "frame/rights.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "frame/form_support.h"
#include "members/discount.h"
#include "members/levels.h"
#include "members/member_records.h"
#include "frame/money_box.h"
#include "platform/ui.h"
#include "receipts/account/issue_receipt.h"

namespace {

const QString kByRatio = QStringLiteral("按比例");
const QString kFixed = QStringLiteral("固定金额");
const QString kNoLevel = QStringLiteral("会员级别不能为空");
// The level's bonus rate, as a message names it.
const QString kBonusRate = QStringLiteral("赠送比例");

// Rights tested at load.
constexpr int kChangeDates = 4;     // xgrq
constexpr int kChangeAmounts = 17;  // xgje
constexpr int kChangeCounts = 18;   // xgcs

std::function<void()>& receiptPrinter() {
  static std::function<void()> print;
  return print;
}

void printOneReceipt() {
  if (receiptPrinter())
    receiptPrinter()();
  else
    PrintIssueReceipt();
}

}  // namespace

frm_tjhy::frm_tjhy() : plat::Form(QStringLiteral("frm_tjhy"), Placement::TopLevel) {
  using plat::make;
  setCaption(QStringLiteral("添加会员"));

  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("顾客信息"));
  Frame2 = make<plat::Frame>(this, "Frame2", QStringLiteral("会员卡信息"));
  Frame3 = make<plat::Frame>(this, "Frame3", QStringLiteral("付款信息"));

  // 顾客信息
  Lab_xm = make<plat::Label>(Frame1, "Lab_xm", QStringLiteral("(单位)姓名："));
  Tex_xm = make<plat::TextBox>(Frame1, "Tex_xm");
  Lab_sj = make<plat::Label>(Frame1, "Lab_sj", QStringLiteral("手机："));
  Tex_sj = make<plat::TextBox>(Frame1, "Tex_sj");
  Lab_cph = make<plat::Label>(Frame1, "Lab_cph", QStringLiteral("车牌号："));
  Tex_cph = make<plat::TextBox>(Frame1, "Tex_cph");
  Lab_csrq = make<plat::Label>(Frame1, "Lab_csrq", QStringLiteral("出生日期："));
  DTPicker1 = make<plat::DTPicker>(Frame1, "DTPicker1");
  Text1 = make<plat::TextBox>(Frame1, "Text1");
  Label3 = make<plat::Label>(Frame1, "Label3", QStringLiteral("双击添加出生日期"));

  // 会员卡信息
  Lab_kh = make<plat::Label>(Frame2, "Lab_kh", QStringLiteral("卡号："));
  Tex_kh = make<plat::TextBox>(Frame2, "Tex_kh");
  Lab_mm = make<plat::Label>(Frame2, "Lab_mm", QStringLiteral("密码："));
  Tex_mm = make<plat::TextBox>(Frame2, "Tex_mm");
  Lab_qrmm = make<plat::Label>(Frame2, "Lab_qrmm", QStringLiteral("确认密码："));
  Tex_qrmm = make<plat::TextBox>(Frame2, "Tex_qrmm");
  Lab_blrq = make<plat::Label>(Frame2, "Lab_blrq", QStringLiteral("办理日期："));
  DTPicker2 = make<plat::DTPicker>(Frame2, "DTPicker2");
  Lab_jzrq = make<plat::Label>(Frame2, "Lab_jzrq", QStringLiteral("截止日期："));
  DTPicker3 = make<plat::DTPicker>(Frame2, "DTPicker3");
  Text2 = make<plat::TextBox>(Frame2, "Text2");
  Lab_hyjb = make<plat::Label>(Frame2, "Lab_hyjb", QStringLiteral("会员级别:"));
  Comb_hyjb = make<plat::ComboBox>(Frame2, "Comb_hyjb", true);
  Lab_cs = make<plat::Label>(Frame2, "Lab_cs", QStringLiteral("次数："));
  Tex_cs = make<plat::TextBox>(Frame2, "Tex_cs");
  Check1 = make<plat::CheckBox>(Frame2, "Check1", QStringLiteral("不限"));
  Lab_zk = make<plat::Label>(Frame2, "Lab_zk", QStringLiteral("折扣："));
  Tex_zk = make<plat::TextBox>(Frame2, "Tex_zk");
  Lab_jbry = make<plat::Label>(Frame2, "Lab_jbry", QStringLiteral("经办人1："));
  Comb_jbry = make<plat::ComboBox>(Frame2, "Comb_jbry", true);
  Lab_tc1 = make<plat::Label>(Frame2, "Lab_tc1", QStringLiteral("提成"));
  Tex_tc1 = make<plat::TextBox>(Frame2, "Tex_tc1");
  Lab_jbre = make<plat::Label>(Frame2, "Lab_jbre", QStringLiteral("经办人2："));
  Comb_jbre = make<plat::ComboBox>(Frame2, "Comb_jbre", true);
  Lab_tc2 = make<plat::Label>(Frame2, "Lab_tc2", QStringLiteral("提成"));
  Tex_tc2 = make<plat::TextBox>(Frame2, "Tex_tc2");
  Lab_jsrkh = make<plat::Label>(Frame2, "Lab_jsrkh", QStringLiteral("介绍人卡号："));
  Tex_jsrkh = make<plat::TextBox>(Frame2, "Tex_jsrkh");
  Lab_jljf = make<plat::Label>(Frame2, "Lab_jljf", QStringLiteral("奖励积分："));
  Tex_jljf = make<plat::TextBox>(Frame2, "Tex_jljf");
  Lab_zkkh = make<plat::Label>(Frame2, "Lab_zkkh", QStringLiteral("主卡卡号："));
  Tex_zkkh = make<plat::TextBox>(Frame2, "Tex_zkkh");

  // 付款信息
  Picture1 = make<QWidget>(Frame3, "Picture1");
  Opt_xj = make<plat::OptionButton>(Picture1, "Opt_xj", QStringLiteral("现金"));
  Opt_yhk = make<plat::OptionButton>(Picture1, "Opt_yhk", QStringLiteral("银行卡"));
  Lab_cz = make<plat::Label>(Frame3, "Lab_cz", QStringLiteral("充值："));
  Tex_cz = make<plat::TextBox>(Frame3, "Tex_cz");
  Lab_jl = make<plat::Label>(Frame3, "Lab_jl", QStringLiteral("奖励："));
  Tex_jl = make<plat::TextBox>(Frame3, "Tex_jl");
  Lab_jf = make<plat::Label>(Frame3, "Lab_jf", QStringLiteral("积分："));
  Tex_jf = make<plat::TextBox>(Frame3, "Tex_jf");
  Lab_qk = make<plat::Label>(Frame3, "Lab_qk", QStringLiteral("欠款："));
  Tex_qk = make<plat::TextBox>(Frame3, "Tex_qk");
  Lab_yj = make<plat::Label>(Frame3, "Lab_yj", QStringLiteral("押金："));
  Tex_yj = make<plat::TextBox>(Frame3, "Tex_yj");
  Lab_gk = make<plat::Label>(Frame3, "Lab_gk", QStringLiteral("购卡："));
  Tex_gk = make<plat::TextBox>(Frame3, "Tex_gk");
  Lab_hjje = make<plat::Label>(Frame3, "Lab_hjje", QStringLiteral("合计金额："));
  Tex_hjje = make<plat::TextBox>(Frame3, "Tex_hjje");

  Com_bc = make<plat::CommandButton>(this, "Com_bc", QStringLiteral("保存"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  // Appearance.
  for (plat::Label* l : {Lab_xm, Lab_kh, Lab_hyjb, Label3}) l->setStyleSheet(QStringLiteral("color: red"));
  Tex_mm->setPasswordChar(true);
  Tex_qrmm->setPasswordChar(true);
  Text1->setReadOnly(true);
  Text2->setReadOnly(true);
  Tex_hjje->setEnabled(false);
  Tex_hjje->setStyleSheet(QStringLiteral("color: red; background-color: #ffe0c0"));
  Lab_cs->setHidden(true);
  Tex_cs->setHidden(true);
  Check1->setHidden(true);

  // Layout: the three frames stacked, the buttons below. Each cover shares
  // its picker's cell and lies over it.
  auto* g1 = new QGridLayout(Frame1);
  AddLabelled(g1, 0, 0, Lab_xm, Tex_xm);
  AddLabelled(g1, 0, 1, Lab_sj, Tex_sj);
  AddLabelled(g1, 1, 0, Lab_cph, Tex_cph);
  AddLabelled(g1, 1, 1, Lab_csrq, DTPicker1);
  g1->addWidget(Text1, 1, 3);
  g1->addWidget(Label3, 2, 3);
  Text1->raise();

  auto* g2 = new QGridLayout(Frame2);
  AddLabelled(g2, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g2, 0, 1, Lab_hyjb, Comb_hyjb);
  AddLabelled(g2, 1, 0, Lab_mm, Tex_mm);
  AddLabelled(g2, 1, 1, Lab_qrmm, Tex_qrmm);
  AddLabelled(g2, 2, 0, Lab_blrq, DTPicker2);
  AddLabelled(g2, 2, 1, Lab_jzrq, DTPicker3);
  g2->addWidget(Text2, 2, 3);
  Text2->raise();
  AddLabelled(g2, 3, 0, Lab_zk, Tex_zk);
  AddLabelled(g2, 3, 1, Lab_cs, Tex_cs);
  g2->addWidget(Check1, 3, 4);
  auto* seller1 = new QHBoxLayout;
  seller1->addWidget(Comb_jbry, 1);
  seller1->addWidget(Lab_tc1);
  seller1->addWidget(Tex_tc1);
  auto* seller2 = new QHBoxLayout;
  seller2->addWidget(Comb_jbre, 1);
  seller2->addWidget(Lab_tc2);
  seller2->addWidget(Tex_tc2);
  g2->addWidget(Lab_jbry, 4, 0, Qt::AlignRight);
  g2->addLayout(seller1, 4, 1);
  g2->addWidget(Lab_jbre, 4, 2, Qt::AlignRight);
  g2->addLayout(seller2, 4, 3);
  AddLabelled(g2, 5, 0, Lab_jsrkh, Tex_jsrkh);
  AddLabelled(g2, 5, 1, Lab_jljf, Tex_jljf);
  AddLabelled(g2, 6, 0, Lab_zkkh, Tex_zkkh);

  auto* pay = new QHBoxLayout(Picture1);
  pay->setContentsMargins(0, 0, 0, 0);
  pay->addWidget(Opt_xj);
  pay->addWidget(Opt_yhk);
  pay->addStretch();
  auto* g3 = new QGridLayout(Frame3);
  g3->addWidget(Picture1, 0, 0, 1, 6);
  AddLabelled(g3, 1, 0, Lab_cz, Tex_cz);
  AddLabelled(g3, 1, 1, Lab_jl, Tex_jl);
  AddLabelled(g3, 1, 2, Lab_jf, Tex_jf);
  AddLabelled(g3, 2, 0, Lab_qk, Tex_qk);
  AddLabelled(g3, 2, 1, Lab_yj, Tex_yj);
  AddLabelled(g3, 2, 2, Lab_gk, Tex_gk);
  AddLabelled(g3, 3, 0, Lab_hjje, Tex_hjje);

  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addWidget(Frame3);
  v->addLayout(ButtonRow({Com_bc, Com_qx}));

  connect(Text1, &plat::TextBox::DblClick, this, &frm_tjhy::Text1_DblClick);
  LimitCommissionBox(Tex_tc1);
  LimitCommissionBox(Tex_tc2);
  // Every figure is a number of 0 or more; the discount is never left empty.
  // The uses are never shown: no number box, so no save names a box the
  // operator cannot see; it holds only the level's uses, and a level whose
  // uses cannot be held is named as it is chosen.
  MarkNumberBoxes({{Lab_tc1, Tex_tc1},
                   {Lab_tc2, Tex_tc2},
                   {Lab_jljf, Tex_jljf},
                   {Lab_cz, Tex_cz},
                   {Lab_jl, Tex_jl},
                   {Lab_jf, Tex_jf},
                   {Lab_qk, Tex_qk},
                   {Lab_yj, Tex_yj},
                   {Lab_gk, Tex_gk}});
  MarkDiscountBox(Tex_zk, Lab_zk->Caption());

  connect(Comb_hyjb, &plat::ComboBox::Click, this, &frm_tjhy::Comb_hyjb_Click);
  connect(Comb_jbry, &plat::ComboBox::Click, this, &frm_tjhy::Comb_jbry_Click);
  connect(Comb_jbre, &plat::ComboBox::Click, this, &frm_tjhy::Comb_jbre_Click);
  connect(Tex_cz, &plat::TextBox::Change, this, &frm_tjhy::Tex_cz_Change);
  connect(Tex_gk, &plat::TextBox::Change, this, &frm_tjhy::Tex_gk_Change);
  connect(Tex_yj, &plat::TextBox::Change, this, &frm_tjhy::Tex_yj_Change);
  connect(Tex_jl, &plat::TextBox::Change, this, &frm_tjhy::Tex_jl_Change);
  connect(Tex_tc1, &plat::TextBox::Change, this, &frm_tjhy::Tex_tc1_Change);
  connect(Tex_tc2, &plat::TextBox::Change, this, &frm_tjhy::Tex_tc2_Change);
  connect(DTPicker1, &plat::DTPicker::DblClick, this, &frm_tjhy::DTPicker1_DblClick);
  connect(Com_bc, &plat::CommandButton::Click, this, &frm_tjhy::Com_bc_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_tjhy::Com_qx_Click);
}

void frm_tjhy::SetIssueReceiptPrinter(std::function<void()> print) { receiptPrinter() = std::move(print); }

void frm_tjhy::Form_Load() {
  DTPicker3->setCustomFormat(QStringLiteral("yyyy-MM-dd"));
  DTPicker2->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  DTPicker2->setValue(Now());
  Opt_xj->setValue(true);
  Tex_tc1->setMaxLength(kCommissionWidth);
  Tex_tc2->setMaxLength(kCommissionWidth);

  RunDb([this] {
    for (const db::Row& r : DbConnection().query(QStringLiteral("select jnmc from tblev order by rowid")))
      Comb_hyjb->AddItem(r.text(QStringLiteral("jnmc")).trimmed());
    for (const db::Row& r : DbConnection().query(QStringLiteral("select ygxm from tbyuangong order by rowid"))) {
      const QString name = r.text(QStringLiteral("ygxm")).trimmed();
      Comb_jbry->AddItem(name);
      Comb_jbre->AddItem(name);
    }
  });
  // None chosen.
  Comb_hyjb->setText(QString());
  Comb_jbry->setText(QString());
  Comb_jbre->setText(QString());

  if (!HasRight(kChangeDates)) {
    DTPicker3->setEnabled(false);
    DTPicker2->setEnabled(false);
  }
  if (!HasRight(kChangeCounts)) Tex_cs->setLocked(true);
  if (!HasRight(kChangeAmounts))
    for (plat::TextBox* b : {Tex_tc1, Tex_tc2, Tex_cz, Tex_qk, Tex_jl, Tex_gk, Tex_yj}) b->setLocked(true);
}

void frm_tjhy::Form_Activate() { Tex_xm->setFocus(); }

QString frm_tjhy::CommissionText(const QString& number) { return ::CommissionText(number); }

void frm_tjhy::Comb_hyjb_Click() {
  std::optional<db::Row> row;
  if (!RunDb([&] {
        const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tblev where jnmc = ?"),
                                                  {Comb_hyjb->Text()});
        if (r.size() > 0) row = r;
      })) {
    levelUnread();
    return;
  }
  level_ = row;
  if (!row) return;
  const db::Row& l = *row;

  // A level figure no posting could have stored is named, not proposed.
  ShowStoredFigure(Tex_cz, Lab_cz->Caption(), l, QStringLiteral("czje"));
  ShowStoredFigure(Tex_jl, Lab_jl->Caption(), l, QStringLiteral("zsje"));
  // The rate a bonus by ratio is worked out by: one no posting could have
  // stored is named and not used, the bonus box left empty for the
  // operator's own figure.
  const std::optional<StoredFigure> unsoundRate =
      l.text(QStringLiteral("zsfs")) == kByRatio ? ForeignFigure(l, {QStringLiteral("zsbl")}) : std::nullopt;
  if (unsoundRate) TellNotLoaded(Tex_jl, kBonusRate, *unsoundRate);
  ShowStoredFigure(Tex_zk, Lab_zk->Caption(), l, QStringLiteral("zhekou"), QStringLiteral("100"));
  ShowStoredFigure(Tex_gk, Lab_gk->Caption(), l, QStringLiteral("gkje"));
  ShowStoredSum(Tex_cs, l, LevelUsesFigures());
  keptSktc_ = l.num(QStringLiteral("sktc"));
  keptZsbl_ = unsoundRate ? std::nullopt : std::optional<double>(l.num(QStringLiteral("zsbl")));
  keptTcfs_ = l.text(QStringLiteral("tcfs1"));
  Check1->setValue(l.flag(QStringLiteral("bxcs")) ? 1 : 0);

  // By ratio: of the recharge and the card price as their boxes now show
  // them, as a seller chosen later gets it; a stored figure not loaded
  // counts as its empty box.
  const bool byRatio = l.text(QStringLiteral("tcfs1")) == kByRatio;
  const QString levelCommission = byRatio ? commissionByRatio() : l.text(QStringLiteral("sktc"));
  if (!Comb_jbry->Text().isEmpty()) WriteCommission(Tex_tc1, levelCommission);
  if (!Comb_jbre->Text().isEmpty()) WriteCommission(Tex_tc2, levelCommission);

  const double days = l.num(QStringLiteral("yxts"));
  if (days != 0) {
    Text2->setHidden(true);
    DTPicker3->setValue(Today().addDays(static_cast<qint64>(std::floor(days))));
  } else {
    Text2->setHidden(false);
  }
}

void frm_tjhy::levelUnread() {
  // The failure has been shown. The level is no longer chosen, so that no
  // rule of an earlier choice works out a figure and the save asks for a
  // level; the boxes the choice fills are emptied, the recharge and the card
  // price while no level is chosen, which refuses nothing already empty.
  level_.reset();
  keptTcfs_.clear();
  keptSktc_ = 0;
  keptZsbl_.reset();
  Comb_hyjb->setText(QString());
  for (plat::TextBox* b : {Tex_cz, Tex_jl, Tex_zk, Tex_gk, Tex_cs}) b->setText(QString());
  if (!Comb_jbry->Text().isEmpty()) Tex_tc1->setText(QString());
  if (!Comb_jbre->Text().isEmpty()) Tex_tc2->setText(QString());
  Check1->setValue(0);
  Text2->setHidden(false);
  updateTotal();
}

void frm_tjhy::sellerChosen(plat::TextBox* box) {
  if (Comb_hyjb->Text().isEmpty()) {
    plat::Warn(kNoLevel);
    return;
  }
  if (keptTcfs_ == kFixed)
    WriteCommission(box, NumText(keptSktc_));
  else if (keptTcfs_ == kByRatio)
    WriteCommission(box, commissionByRatio());
}

QString frm_tjhy::commissionByRatio() const {
  return NumText((Val(Tex_gk->Text()) + Val(Tex_cz->Text())) * keptSktc_ / 100);
}

void frm_tjhy::Comb_jbry_Click() { sellerChosen(Tex_tc1); }
void frm_tjhy::Comb_jbre_Click() { sellerChosen(Tex_tc2); }

void frm_tjhy::updateTotal() {
  Tex_hjje->setText(NumText(Val(Tex_cz->Text()) + Val(Tex_gk->Text()) + Val(Tex_yj->Text())));
}

void frm_tjhy::amountsChanged(plat::TextBox* box) {
  // 保存 rounding the amount to the cent books what the window showed as it
  // was pressed: the bonus and the commissions worked out from the amount
  // stay as shown. 合计金额, the sum of the amounts booked, follows.
  if (level_ && !KeepsWorkedOutFigures(box)) {
    const bool recharge = box == Tex_cz;
    // An amount emptied as 保存 rounds it past what can be held (保存
    // refuses it) re-works no figure the operator typed over.
    const bool rounding = RoundingHeldFigure(box);
    for (plat::TextBox* b : {Tex_jl, Tex_tc1, Tex_tc2}) {
      if (!followsAmounts(b, recharge)) continue;
      if (rounding && b->EditedByOperator()) {
        b->NoteStaleBehindTyped();
        continue;
      }
      writeWorkedOut(b, amountsFigure(b, recharge));
    }
  }
  updateTotal();
}

bool frm_tjhy::followsAmounts(const plat::TextBox* b, bool recharge) const {
  if (b == Tex_jl) return recharge && level_->text(QStringLiteral("zsfs")) == kByRatio && keptZsbl_;
  return !(b == Tex_tc1 ? Comb_jbry : Comb_jbre)->Text().isEmpty();
}

QString frm_tjhy::amountsFigure(const plat::TextBox* b, bool recharge) const {
  if (b == Tex_jl) return NumText(Val(Tex_cz->Text()) * *keptZsbl_ / 100);
  // The recharge reads the kept mode, the card price the level row's; the
  // two agree once a level choice has found its row.
  const bool byRatio = recharge ? keptTcfs_ == kByRatio : level_->text(QStringLiteral("tcfs1")) == kByRatio;
  return CommissionText(byRatio ? commissionByRatio() : NumText(keptSktc_));
}

void frm_tjhy::writeWorkedOut(plat::TextBox* b, const QString& figure) {
  if (b == Tex_jl)
    Tex_jl->setText(figure);
  else
    WriteWholeCommission(b, figure);
}

void frm_tjhy::Tex_jl_Change() { workedOutChanged(Tex_jl); }
void frm_tjhy::Tex_tc1_Change() { workedOutChanged(Tex_tc1); }
void frm_tjhy::Tex_tc2_Change() { workedOutChanged(Tex_tc2); }

// A figure typed over and taken back is worked out again where the rounding
// of an amount left it standing (its program's text noted stale), as the
// recharge's change would have worked it out (the bonus follows the
// recharge alone; the commissions follow both amounts alike).
void frm_tjhy::workedOutChanged(plat::TextBox* b) {
  ShowWorkedOutIfTakenBack(
      b,
      [this, b]() -> std::optional<QString> {
        if (!b->StaleBehindTyped() || !level_ || !followsAmounts(b, true)) return std::nullopt;
        return amountsFigure(b, true);
      },
      [this](plat::TextBox* box, const QString& figure) { writeWorkedOut(box, figure); });
}

bool frm_tjhy::refusedWithoutLevel(plat::TextBox* box, bool& refusing) {
  if (refusing) return true;
  if (!Comb_hyjb->Text().isEmpty()) return false;
  if (box->Text().isEmpty()) return true;
  plat::Warn(kNoLevel);
  refusing = true;
  box->setText(QString());
  refusing = false;
  return true;
}

void frm_tjhy::Tex_cz_Change() {
  if (refusedWithoutLevel(Tex_cz, refusingRecharge_)) return;
  amountsChanged(Tex_cz);
}

void frm_tjhy::Tex_gk_Change() {
  if (refusedWithoutLevel(Tex_gk, refusingCardPrice_)) return;
  amountsChanged(Tex_gk);
}

void frm_tjhy::Tex_yj_Change() { updateTotal(); }

void frm_tjhy::Text1_DblClick() { Text1->setHidden(true); }
void frm_tjhy::DTPicker1_DblClick() { Text1->setHidden(false); }

void frm_tjhy::Com_bc_Click() {
  const QString xm = Tex_xm->Text().trimmed();
  const QString kh = Tex_kh->Text().trimmed();
  const QString hyjb = Comb_hyjb->Text().trimmed();
  if (xm.isEmpty()) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    return;
  }
  if (kh.isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  if (hyjb.isEmpty()) {
    plat::Warn(kNoLevel);
    return;
  }
  if (Tex_mm->Text() != Tex_qrmm->Text()) {
    plat::Warn(QStringLiteral("两次输入密码不一致"));
    return;
  }
  // The amounts are booked to the cent, the points to the hundredth and the
  // uses to the tenth: each box takes its figure so rounded first, as the
  // figure entered there (RoundHeldFigure); the bonus and commissions worked
  // out from the recharge and the card price are booked as shown (the bonus
  // rounded to the cent in its turn). The checks, the posting and the
  // receipt, which reads these boxes, see that one figure; one that rounds
  // past what can be held empties its box, which the check names.
  for (plat::TextBox* b : {Tex_cz, Tex_gk, Tex_jl, Tex_qk, Tex_yj}) RoundHeldFigure(b, Money);
  for (plat::TextBox* b : {Tex_jf, Tex_jljf}) RoundHeldFigure(b, Hundredths);
  RoundHeldFigure(Tex_cs, Tenths);
  if (!FiguresReady(this)) return;

  MemberIssue m;
  m.xm = xm;
  m.kh = kh;
  if (HasBirthDate()) m.csrq = DTPicker1->Date();
  m.cph = Tex_cph->Text().trimmed();
  m.sj = Tex_sj->Text().trimmed();
  m.mm = Tex_mm->Text().trimmed();
  m.blrq = DTPicker2->Value();
  if (HasExpiryDate()) m.jzrq = DTPicker3->Date();
  m.hyjb = hyjb;
  m.zk = Val(Tex_zk->Text());
  m.sycs = Tenths(Val(Tex_cs->Text()));
  m.bxcs = Check1->Value() == 1;
  m.cz = MoneyInBox(Tex_cz);
  m.jl = MoneyInBox(Tex_jl);
  m.gk = MoneyInBox(Tex_gk);
  m.qk = MoneyInBox(Tex_qk);
  m.yj = MoneyInBox(Tex_yj);
  m.jf = Hundredths(Val(Tex_jf->Text()));
  m.fkfs = Opt_xj->Value() ? Opt_xj->Caption().trimmed() : Opt_yhk->Caption().trimmed();
  m.czy = CurrentOperator();
  m.jbr1 = Comb_jbry->Text().trimmed();
  m.tc1 = Val(Tex_tc1->Text());
  m.jbr2 = Comb_jbre->Text().trimmed();
  m.tc2 = Val(Tex_tc2->Text());
  m.jsrkh = Tex_jsrkh->Text().trimmed();
  m.jljf = Hundredths(Val(Tex_jljf->Text()));
  m.zkkh = Tex_zkkh->Text();

  IssueResult result = IssueResult::Issued;
  try {
    result = IssueMemberCard(m);
  } catch (const db::DbError& e) {
    if (IsUniqueViolation(e))
      result = IssueResult::CardInUse;
    else {
      WarnDbFailure(QStringLiteral("保存失败："), e);
      return;
    }
  }
  if (result == IssueResult::CardInUse) {
    plat::Warn(QStringLiteral("此会员已经存在"));
    return;
  }
  if (result == IssueResult::OwnMainCard) {
    plat::Warn(QStringLiteral("主卡卡号不能是本卡卡号"));
    return;
  }
  if (result == IssueResult::DiscountOutOfRange) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  plat::Inform(QStringLiteral("添加成功"));
  // The receipt reads this window's controls, which still hold the card.
  RunDb([] { RunPrintRule(ReceiptKind::CardIssue, printOneReceipt); });
  Unload();
}

void frm_tjhy::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_tjhy)
