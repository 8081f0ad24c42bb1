#include "accounts/frm_chongzhi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "accounts/account_forms.h"
#include "accounts/recharge.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "frame/printrule.h"
#include "frame/rights.h"
#include "platform/values.h"
#include "members/commission.h"
#include "members/levels.h"
#include "frame/money_box.h"
#include "platform/ui.h"
#include "receipts/account/recharge_receipt.h"

namespace {

const QString kFixed = QStringLiteral("固定金额");
const QString kByRatio = QStringLiteral("按比例");
const QString kSaveFailed = QStringLiteral("保存失败：");

// Rights tested at load.
constexpr int kChangeDates = 4;     // xgrq
constexpr int kChangeAmounts = 17;  // xgje
constexpr int kChangeCounts = 18;   // xgcs

// Reads the level row of a level name into `level` (none when tblev has
// no such level). False when the read failed: the failure has been shown,
// as `failure` followed by its reason (plain when `failure` is empty).
bool ReadLevel(const QString& name, std::optional<db::Row>& level, const QString& failure = QString()) {
  level.reset();
  const auto read = [&] {
    const db::Row r = DbConnection().queryOne(QStringLiteral("select * from tblev where jnmc = ?"), {name});
    if (r.size() > 0) level = r;
  };
  return failure.isEmpty() ? RunDb(read) : RunDbOrWarn(failure, read);
}

// The stored text of a column; a Null leaves the box as it is.
void FillWhenStored(plat::TextBox* box, const db::Row& row, const char* column) {
  const QString c = QString::fromLatin1(column);
  if (!row.isNull(c)) box->setText(row.text(c));
}

}  // namespace

frm_chongzhi::frm_chongzhi() : plat::Form(QStringLiteral("frm_chongzhi")) {
  using plat::make;
  setCaption(QStringLiteral("充值"));

  Lab_kh = make<plat::Label>(this, "Lab_kh", QStringLiteral("卡号"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  Lab_xm = make<plat::Label>(this, "Lab_xm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(this, "Tex_xm");
  Lab_hyjb = make<plat::Label>(this, "Lab_hyjb", QStringLiteral("会员级别"));
  Comb_hyjb = make<plat::ComboBox>(this, "Comb_hyjb", false);
  Lab_zk = make<plat::Label>(this, "Lab_zk", QStringLiteral("折扣"));
  Tex_zk = make<plat::TextBox>(this, "Tex_zk");
  Lab_ye = make<plat::Label>(this, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(this, "Tex_ye");
  Lab_sycs = make<plat::Label>(this, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(this, "Tex_sycs");
  Check1 = make<plat::CheckBox>(this, "Check1", QStringLiteral("不限"));
  Lab_czrq = make<plat::Label>(this, "Lab_czrq", QStringLiteral("充值日期"));
  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  Lab_yxqz = make<plat::Label>(this, "Lab_yxqz", QStringLiteral("有效期至"));
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  Tex_yxqz = make<plat::TextBox>(this, "Tex_yxqz");
  Lab_bkqf = make<plat::Label>(this, "Lab_bkqf", QStringLiteral("办卡欠费"));
  Tex_bkqf = make<plat::TextBox>(this, "Tex_bkqf");
  Lab_bz = make<plat::Label>(this, "Lab_bz", QStringLiteral("备注"));
  Tex_bz = make<plat::TextBox>(this, "Tex_bz");
  Lab_jfje = make<plat::Label>(this, "Lab_jfje", QStringLiteral("缴费金额"));
  Tex_jfje = make<plat::TextBox>(this, "Tex_jfje");
  Lab_jlje = make<plat::Label>(this, "Lab_jlje", QStringLiteral("奖励金额"));
  Tex_jlje = make<plat::TextBox>(this, "Tex_jlje");
  Lab_gkje = make<plat::Label>(this, "Lab_gkje", QStringLiteral("购卡金额"));
  Tex_gkje = make<plat::TextBox>(this, "Tex_gkje");
  Lab_gkcs = make<plat::Label>(this, "Lab_gkcs", QStringLiteral("购卡次数"));
  Tex_gkcs = make<plat::TextBox>(this, "Tex_gkcs");
  Lab_fkfs = make<plat::Label>(this, "Lab_fkfs", QStringLiteral("付款方式"));
  Frame1 = make<plat::Frame>(this, "Frame1");
  Opt_xj = make<plat::OptionButton>(Frame1, "Opt_xj", QStringLiteral("现金"));
  Opt_yhk = make<plat::OptionButton>(Frame1, "Opt_yhk", QStringLiteral("银行卡"));
  Lab_zsjf = make<plat::Label>(this, "Lab_zsjf", QStringLiteral("赠送积分"));
  Tex_zsjf = make<plat::TextBox>(this, "Tex_zsjf");
  Lab_qfje = make<plat::Label>(this, "Lab_qfje", QStringLiteral("欠费金额"));
  Tex_qfje = make<plat::TextBox>(this, "Tex_qfje");
  Lab_jbr1 = make<plat::Label>(this, "Lab_jbr1", QStringLiteral("经办人1"));
  Comb_jbr1 = make<plat::ComboBox>(this, "Comb_jbr1", false);
  Lab_tc1 = make<plat::Label>(this, "Lab_tc1", QStringLiteral("提成"));
  Tex_tc1 = make<plat::TextBox>(this, "Tex_tc1");
  Lab_jbr2 = make<plat::Label>(this, "Lab_jbr2", QStringLiteral("经办人2"));
  Comb_jbr2 = make<plat::ComboBox>(this, "Comb_jbr2", false);
  Lab_tc2 = make<plat::Label>(this, "Lab_tc2", QStringLiteral("提成"));
  Tex_tc2 = make<plat::TextBox>(this, "Tex_tc2");
  Com_cz = make<plat::CommandButton>(this, "Com_cz", QStringLiteral("充值"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("取消"));

  for (QWidget* w : {static_cast<QWidget*>(Tex_xm), static_cast<QWidget*>(Tex_ye),
                     static_cast<QWidget*>(Tex_sycs), static_cast<QWidget*>(Tex_bkqf)})
    w->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Lab_sycs), static_cast<QWidget*>(Tex_sycs),
                     static_cast<QWidget*>(Check1), static_cast<QWidget*>(Lab_gkje),
                     static_cast<QWidget*>(Tex_gkje), static_cast<QWidget*>(Lab_gkcs),
                     static_cast<QWidget*>(Tex_gkcs)})
    w->setHidden(true);
  Tex_yxqz->setReadOnly(true);
  const QList<QWidget*> boxes = {Tex_kh,   Tex_xm,   Comb_hyjb, Tex_zk,   Tex_ye,   Tex_sycs,  Tex_yxqz,
                                 Tex_bkqf, Tex_bz,   Tex_jfje,  Tex_jlje, Tex_gkje, Tex_gkcs,  Tex_zsjf,
                                 Tex_qfje, Comb_jbr1, Tex_tc1,  Comb_jbr2, Tex_tc2};
  UseSongFont(boxes, 10.5);
  PaintBackground(boxes, kWarmBackColour);

  // Rows of two label and control pairs; the cover shares its picker's cell.
  auto* g = new QGridLayout;
  AddLabelled(g, 0, 0, Lab_kh, Tex_kh);
  AddLabelled(g, 0, 1, Lab_xm, Tex_xm);
  AddLabelled(g, 1, 0, Lab_hyjb, Comb_hyjb);
  AddLabelled(g, 1, 1, Lab_zk, Tex_zk);
  AddLabelled(g, 2, 0, Lab_ye, Tex_ye);
  AddLabelled(g, 2, 1, Lab_sycs, Tex_sycs);
  g->addWidget(Check1, 2, 4);
  AddLabelled(g, 3, 0, Lab_czrq, DTPicker1);
  AddLabelled(g, 3, 1, Lab_yxqz, DTPicker2);
  g->addWidget(Tex_yxqz, 3, 3);
  Tex_yxqz->raise();
  AddLabelled(g, 4, 0, Lab_bkqf, Tex_bkqf);
  AddLabelled(g, 4, 1, Lab_bz, Tex_bz);
  AddLabelled(g, 5, 0, Lab_jfje, Tex_jfje);
  AddLabelled(g, 5, 1, Lab_jlje, Tex_jlje);
  AddLabelled(g, 6, 0, Lab_gkje, Tex_gkje);
  AddLabelled(g, 6, 1, Lab_gkcs, Tex_gkcs);
  auto* pay = new QHBoxLayout(Frame1);
  pay->setContentsMargins(6, 2, 6, 2);
  pay->addWidget(Opt_xj);
  pay->addWidget(Opt_yhk);
  pay->addStretch();
  g->addWidget(Lab_fkfs, 7, 0, Qt::AlignRight);
  g->addWidget(Frame1, 7, 1, 1, 3);
  AddLabelled(g, 8, 0, Lab_zsjf, Tex_zsjf);
  AddLabelled(g, 8, 1, Lab_qfje, Tex_qfje);
  AddLabelled(g, 9, 0, Lab_jbr1, Comb_jbr1);
  AddLabelled(g, 9, 1, Lab_tc1, Tex_tc1);
  AddLabelled(g, 10, 0, Lab_jbr2, Comb_jbr2);
  AddLabelled(g, 10, 1, Lab_tc2, Tex_tc2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Com_cz);
  buttons->addWidget(Com_qx);
  buttons->addStretch();
  v->addLayout(buttons);

  // A correction of a recharge takes back what it paid in, its bonus and
  // the credit it took: those three figures may be below 0 (none above
  // then: the posting refuses figures above and below 0 together). The
  // bonus points and the commissions are numbers of 0 or more. The card price and
  // the uses bought are never shown: no number boxes, so no save names a
  // box the operator cannot see; they hold only the level's figures, and a
  // level whose figures cannot be held is named as it is read.
  MarkNumberBoxes({{Lab_jfje, Tex_jfje}, {Lab_jlje, Tex_jlje}, {Lab_qfje, Tex_qfje}}, plat::TextBox::Sign::Any);
  MarkNumberBoxes({{Lab_zsjf, Tex_zsjf}, {Lab_tc1, Tex_tc1}, {Lab_tc2, Tex_tc2}});
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_chongzhi::Tex_kh_KeyPress);
  connect(Tex_kh, &plat::TextBox::Change, this, &frm_chongzhi::Tex_kh_Change);
  connect(Comb_hyjb, &plat::ComboBox::Click, this, &frm_chongzhi::Comb_hyjb_Click);
  connect(Comb_jbr1, &plat::ComboBox::Click, this, &frm_chongzhi::Comb_jbr1_Click);
  connect(Comb_jbr2, &plat::ComboBox::Click, this, &frm_chongzhi::Comb_jbr2_Click);
  connect(Tex_jfje, &plat::TextBox::Change, this, &frm_chongzhi::Tex_jfje_Change);
  connect(Tex_jlje, &plat::TextBox::Change, this, &frm_chongzhi::Tex_jlje_Change);
  connect(Tex_qfje, &plat::TextBox::Change, this, &frm_chongzhi::Tex_qfje_Change);
  connect(Tex_tc1, &plat::TextBox::Change, this, &frm_chongzhi::Tex_tc1_Change);
  connect(Tex_tc2, &plat::TextBox::Change, this, &frm_chongzhi::Tex_tc2_Change);
  connect(Com_cz, &plat::CommandButton::Click, this, &frm_chongzhi::Com_cz_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_chongzhi::Com_qx_Click);
}

void frm_chongzhi::Form_Load() {
  DTPicker1->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  DTPicker1->setValue(Now());
  DTPicker2->setCustomFormat(QStringLiteral("yyyy-MM-dd"));
  DTPicker2->setValue(Today());
  Opt_xj->setValue(true);
  LimitCommissionBox(Tex_tc1);
  LimitCommissionBox(Tex_tc2);

  RunDb([this] {
    for (const QString& name : StaffNames()) {
      Comb_jbr1->AddItem(name);
      Comb_jbr2->AddItem(name);
    }
    for (const db::Row& r : DbConnection().query(QStringLiteral("select jnmc from tblev order by rowid")))
      Comb_hyjb->AddItem(r.text(QStringLiteral("jnmc")).trimmed());
  });
  // None chosen.
  Comb_hyjb->setText(QString());
  Comb_jbr1->setText(QString());
  Comb_jbr2->setText(QString());

  amountsLocked_ = !HasRight(kChangeAmounts);
  if (amountsLocked_)
    for (plat::TextBox* b : {Tex_jfje, Tex_jlje, Tex_gkje, Tex_qfje, Tex_tc1, Tex_tc2}) b->setLocked(true);
  if (!HasRight(kChangeCounts)) Tex_gkcs->setLocked(true);
  if (!HasRight(kChangeDates)) {
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
  }
  Tex_kh->setFocus();
}

void frm_chongzhi::clearMember() {
  if (takeBack_) leaveTakeBack();
  lookedUp_.reset();
  lookupLevel_.reset();
  owedCommissions_.clear();
  fixedCommissions_.clear();
  owes_ = false;
  Comb_hyjb->setText(QString());
  emptying_ = true;
  for (plat::TextBox* b : {Tex_xm, Tex_zk, Tex_ye, Tex_sycs, Tex_bkqf, Tex_bz, Tex_jfje, Tex_jlje, Tex_gkje, Tex_gkcs,
                           Tex_tc1, Tex_tc2})
    b->setText(QString());
  emptying_ = false;
  Check1->setValue(0);
  Tex_yxqz->setHidden(false);
}

void frm_chongzhi::levelUnread() {
  Comb_hyjb->setText(QString());
  emptying_ = true;
  for (plat::TextBox* b : {Tex_jfje, Tex_jlje, Tex_gkje, Tex_gkcs}) b->setText(QString());
  emptying_ = false;
  for (const auto& [seller, box] : sellers()) {
    if (seller->Text().isEmpty()) continue;
    box->setText(QString());
    owedCommissions_.erase(box);
    fixedCommissions_.erase(box);
  }
}

std::vector<std::pair<plat::ComboBox*, plat::TextBox*>> frm_chongzhi::sellers() const {
  return {{Comb_jbr1, Tex_tc1}, {Comb_jbr2, Tex_tc2}};
}

void frm_chongzhi::Tex_kh_Change() {
  if (lookedUp_) clearMember();
}

void frm_chongzhi::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  clearMember();
  db::Row m;
  QString refusal;
  if (!RunDb([&] { refusal = RechargeCardRefusal(Tex_kh->Text(), &m); })) return;
  if (!refusal.isEmpty()) {
    plat::Warn(refusal);
    return;
  }

  // A missing name, level or discount shows empty.
  Tex_xm->setText(m.text(QStringLiteral("xm")));
  Comb_hyjb->setText(m.text(QStringLiteral("hyjb")));
  Tex_zk->setText(m.text(QStringLiteral("zk")));
  showCardFigures(m);
  if (!m.isNull(QStringLiteral("bxcs"))) Check1->setValue(m.flag(QStringLiteral("bxcs")) ? 1 : 0);
  FillWhenStored(Tex_bz, m, "bz");
  const QDate expiry = ParseDate(m.text(QStringLiteral("jzrq")));
  if (expiry.isValid()) {
    Tex_yxqz->setHidden(true);
    DTPicker2->setValue(expiry);
  }
  lookedUp_ = LookedUpCard::Of(m);
  Tex_jfje->setFocus();

  // A level that could not be read proposes nothing and gives the sellers no
  // rule: the lookup is undone, for the operator to look the card up again.
  if (!ReadLevel(Comb_hyjb->Text(), lookupLevel_)) {
    clearMember();
    return;
  }
  // A card that owes is named and stays shown, without amounts: it takes a
  // correction only (the posting refuses it a recharge), which may take back
  // the very recharge that left it owing.
  const QString owed = CreditOwedRefusal(m);
  if (!owed.isEmpty()) {
    owes_ = true;
    plat::Warn(owed);
    return;
  }
  if (lookupLevel_) proposeLevelAmounts(*lookupLevel_);
}

void frm_chongzhi::proposeLevelAmounts(const db::Row& level) {
  // A level amount no posting could have stored is named, not proposed; a
  // box the level has no amount for is left empty. No box keeps an earlier
  // level's amount.
  ShowStoredFigure(Tex_jfje, Lab_jfje->Caption(), level, QStringLiteral("czje"));
  ShowStoredFigure(Tex_jlje, Lab_jlje->Caption(), level, QStringLiteral("zsje"));
  ShowStoredFigure(Tex_gkje, Lab_gkje->Caption(), level, QStringLiteral("gkje"));
  ShowStoredSum(Tex_gkcs, level, LevelUsesFigures());
}

void frm_chongzhi::Comb_hyjb_Click() {
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    Comb_hyjb->setText(QString());
    return;
  }
  if (Tex_xm->Text().isEmpty()) {
    plat::Warn(QStringLiteral("姓名不能为空"));
    Comb_hyjb->setText(QString());
    return;
  }
  std::optional<db::Row> level;
  if (!ReadLevel(Comb_hyjb->Text(), level)) {
    levelUnread();
    return;
  }
  if (!level) return;
  const double days = level->num(QStringLiteral("yxts"));
  if (days != 0) {
    Tex_yxqz->setHidden(true);
    DTPicker2->setValue(Today().addDays(static_cast<qint64>(std::floor(days))));
  }
  // A new paid amount works the commissions out by the new level as it
  // changes; the same amount changes nothing, so they are worked out here.
  // A card that owes is proposed no amounts: it takes a correction only.
  const QString paid = Tex_jfje->Text();
  if (!owes_) proposeLevelAmounts(*level);
  if (Tex_jfje->Text() == paid) paidAmountCommissions(*level, false);
}

void frm_chongzhi::sellerChosen(plat::ComboBox* seller, plat::TextBox* box) {
  if (Comb_hyjb->Text().isEmpty()) {
    plat::Warn(QStringLiteral("会员级别不能为空"));
    seller->setText(QString());
    return;
  }
  // A whole take-back books the sellers of the recharge it takes back:
  // they stay shown, whoever is picked.
  if (takeBack_) {
    showTakeBack(*takeBack_);
    return;
  }
  // Before a successful lookup there is no level row: no commission.
  if (!lookupLevel_) return;
  const db::Row& l = *lookupLevel_;
  owedCommissions_.erase(box);
  if (l.text(QStringLiteral("tcfs2")) == kFixed) {
    WriteWholeCommission(box, fixedCommissionText(box, l.text(QStringLiteral("cztc"))));
    return;
  }
  fixedCommissions_.erase(box);
  // A recharge's seller earns by the level's own recharge and card price;
  // a correction's by the amount it takes back, 0 or below.
  const double base = kind_ == RechargeKind::Correction
                          ? Val(Tex_jfje->Text())
                          : l.num(QStringLiteral("czje")) + l.num(QStringLiteral("gkje"));
  WriteCommission(box, NumText(base * l.num(QStringLiteral("cztc")) / 100));
}

QString frm_chongzhi::fixedCommissionText(const plat::TextBox* box, const QString& rule) {
  fixedCommissions_[box] = rule;
  // A recharge's commission is the rule's figure as the box takes it (one
  // that is no number is left for the save to name); a correction earns 0.
  if (kind_ != RechargeKind::Correction || !IsNumericInput(CommissionText(rule))) return CommissionText(rule);
  return CommissionText(NumText(FixedCommission(Val(CommissionText(rule)), kind_)));
}

std::optional<db::Row> frm_chongzhi::cardNow() const {
  db::Row m;
  if (!lookedUp_ || !LookUpListedCard(DbConnection(), lookedUp_->Number(), lookedUp_->Identity(), &m))
    return std::nullopt;
  return m;
}

void frm_chongzhi::showCardFigures(const db::Row& m) {
  for (const auto& [box, column] : {std::pair{Tex_ye, "ye"}, std::pair{Tex_sycs, "sycs"}, std::pair{Tex_bkqf, "qk"}})
    box->setText(m.text(QString::fromLatin1(column)));
}

bool frm_chongzhi::showCardNow() {
  std::optional<db::Row> m;
  if (!RunDb([&] { m = cardNow(); })) return false;
  if (!m) return true;
  showCardFigures(*m);
  owes_ = !CreditOwedRefusal(*m).isEmpty();
  takeBackUnread_ = false;
  amountChanged(false);
  return !takeBackUnread_;
}

std::optional<db::Row> frm_chongzhi::wholeTakeBack() const {
  if (kind_ != RechargeKind::Correction) return std::nullopt;
  const std::optional<db::Row> m = cardNow();
  if (!m) return std::nullopt;
  return RechargeTakenBackWhole(DbConnection(), lookedUp_->Number(), m->num(QStringLiteral("qk")),
                                MoneyInBox(Tex_jfje), MoneyInBox(Tex_jlje), MoneyInBox(Tex_qfje));
}

bool frm_chongzhi::followTakeBack() {
  std::optional<db::Row> whole;
  takeBackUnread_ = !RunDb([&] { whole = wholeTakeBack(); });
  if (whole) {
    showTakeBack(*whole);
    return true;
  }
  if (takeBack_) leaveTakeBack();
  return false;
}

void frm_chongzhi::showTakeBack(const db::Row& recharge) {
  if (!takeBack_) {
    sellersBefore_.clear();
    for (const auto& [seller, box] : sellers())
      sellersBefore_.push_back({seller->Text(), box->Text(), box->EditedByOperator()});
  }
  takeBack_ = recharge;
  for (const auto& [seller, box, jbr, tc] :
       {std::tuple{Comb_jbr1, Tex_tc1, "jbr1", "tc1"}, std::tuple{Comb_jbr2, Tex_tc2, "jbr2", "tc2"}}) {
    const QString name = recharge.text(QString::fromLatin1(jbr));
    const double booked = recharge.num(QString::fromLatin1(tc));
    seller->setText(name);
    seller->setEnabled(false);
    // What the take-back books, whatever is typed: no typing.
    box->setLocked(true);
    owedCommissions_.erase(box);
    fixedCommissions_.erase(box);
    // Minus the commission as the journal holds it, every figure shown.
    WriteWholeCommission(box, name.isEmpty() && booked == 0 ? QString() : NumText(0.0 - booked));
  }
}

void frm_chongzhi::leaveTakeBack() {
  takeBack_.reset();
  const auto boxes = sellers();
  for (size_t i = 0; i < boxes.size() && i < sellersBefore_.size(); ++i) {
    const SellerShown& before = sellersBefore_[i];
    boxes[i].first->setText(before.seller);
    WriteWholeCommission(boxes[i].second, before.commission);
    boxes[i].second->setEditedByOperator(before.typed);
  }
  for (const auto& [seller, box] : boxes) {
    seller->setEnabled(true);
    box->setLocked(amountsLocked_);
  }
  sellersBefore_.clear();
}

void frm_chongzhi::Comb_jbr1_Click() { sellerChosen(Comb_jbr1, Tex_tc1); }
void frm_chongzhi::Comb_jbr2_Click() { sellerChosen(Comb_jbr2, Tex_tc2); }

void frm_chongzhi::Tex_jfje_Change() { amountChanged(true); }

void frm_chongzhi::Tex_jlje_Change() { amountChanged(false); }

void frm_chongzhi::Tex_qfje_Change() { amountChanged(false); }

void frm_chongzhi::amountChanged(bool paid) {
  const RechargeKind before = kind_;
  kind_ = KindOfRecharge(MoneyInBox(Tex_jfje), MoneyInBox(Tex_jlje), MoneyInBox(Tex_qfje));
  // 充值 rounding a figure to the cent books what the window showed as it
  // was pressed: nothing shown is worked out again from the rounded figure
  // (a commission by ratio, the level or the take-back read again). The
  // kind the figures make is the same either way, as it reads each to the
  // cent.
  const auto keepsShown = [this] {
    return KeepsWorkedOutFigures(Tex_jfje) || KeepsWorkedOutFigures(Tex_jlje) || KeepsWorkedOutFigures(Tex_qfje);
  };
  if (emptying_ || keepsShown()) return;
  const bool tookBack = takeBack_.has_value();
  if (followTakeBack()) return;
  // The bonus or the credit re-works the commissions only where they make
  // the figures a correction, or a recharge again, or no longer a whole
  // take-back; what the operator typed there stands.
  if (!paid && before == kind_ && !tookBack) return;
  std::optional<db::Row> level;
  if (!ReadLevel(Comb_hyjb->Text(), level)) {
    // No commission of an earlier amount stands for this one: 充值 works
    // it out again.
    for (const auto& [seller, box] : sellers()) {
      if (seller->Text().isEmpty()) continue;
      if (!paid && box->EditedByOperator()) {
        box->NoteStaleBehindTyped();
        continue;
      }
      box->setText(oweCommission(box));
    }
    return;
  }
  if (level) paidAmountCommissions(*level, false, !paid);
}

QString frm_chongzhi::oweCommission(const plat::TextBox* box) {
  owedCommissions_.insert(box);
  fixedCommissions_.erase(box);
  return QString();
}

void frm_chongzhi::Tex_tc1_Change() { commissionChanged(Comb_jbr1, Tex_tc1); }

void frm_chongzhi::Tex_tc2_Change() { commissionChanged(Comb_jbr2, Tex_tc2); }

// A commission typed over and taken back is worked out again where a change
// of the figures left it standing (its program's text noted stale), as that
// change would have worked it out: by the level's rule, or owed when the
// level cannot be read. Elsewhere the commission shown before stands, for
// it may be the seller's pick's rather than the paid amount's.
void frm_chongzhi::commissionChanged(const plat::ComboBox* seller, plat::TextBox* box) {
  ShowWorkedOutIfTakenBack(
      box,
      [&]() -> std::optional<QString> {
        if (!box->StaleBehindTyped() || takeBack_ || seller->Text().isEmpty()) return std::nullopt;
        std::optional<db::Row> level;
        if (!ReadLevel(Comb_hyjb->Text(), level)) return oweCommission(box);
        if (!level) return std::nullopt;
        return paidAmountCommissionText(*level, box);
      },
      WriteWholeCommission);
}

void frm_chongzhi::paidAmountCommissions(const db::Row& level, bool owedOnly, bool keepTyped) {
  if (takeBack_) return;
  // The paid amount emptied as the press rounds it past what can be held
  // (the press refuses it) re-works no commission the operator typed over.
  const bool rounding = RoundingHeldFigure(Tex_jfje);
  for (const auto& [seller, box] : sellers()) {
    if (seller->Text().isEmpty() || (owedOnly && !owedCommissionLeft(box))) continue;
    if ((rounding || keepTyped) && box->EditedByOperator()) {
      box->NoteStaleBehindTyped();
      continue;
    }
    WriteWholeCommission(box, paidAmountCommissionText(level, box));
  }
}

QString frm_chongzhi::paidAmountCommissionText(const db::Row& level, const plat::TextBox* box) {
  owedCommissions_.erase(box);
  if (level.text(QStringLiteral("tcfs2")) != kByRatio)
    return fixedCommissionText(box, level.text(QStringLiteral("cztc")));
  fixedCommissions_.erase(box);
  return CommissionText(NumText(Val(Tex_jfje->Text()) * level.num(QStringLiteral("cztc")) / 100));
}

std::optional<double> frm_chongzhi::fixedCommission(const plat::TextBox* box) const {
  const auto fixed = fixedCommissions_.find(box);
  if (fixed == fixedCommissions_.end() || box->EditedByOperator()) return std::nullopt;
  return Val(CommissionText(fixed->second));
}

bool frm_chongzhi::owedCommissionLeft(const plat::TextBox* box) const {
  return owedCommissions_.count(box) > 0 && box->Text().trimmed().isEmpty();
}

void frm_chongzhi::Com_cz_Click() {
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  if (Tex_xm->Text().isEmpty() || !lookedUp_) {
    plat::Warn(QStringLiteral("会员姓名不能为空"));
    return;
  }
  // The take-back shown as 充值 is pressed, which the posting books or
  // refuses.
  const std::optional<qint64> shownTakeBack = RechargeRowId(takeBack_);
  // The amounts and points are booked to the cent and the hundredth: they
  // are rounded first, as the figures entered there, so that one rounding
  // past what can be held is named. Rounding one changes nothing else shown
  // (amountChanged): the sellers, commissions and take-back are booked as
  // they were shown.
  for (plat::TextBox* b : {Tex_jfje, Tex_jlje, Tex_qfje}) RoundHeldFigure(b, Money);
  RoundHeldFigure(Tex_zsjf, Hundredths);
  if (!FiguresReady(this)) {
    // Refused as every refusal of the posting is: the card is shown as it
    // is now.
    showCardNow();
    return;
  }
  // Commissions whose reading failed are worked out again now, unless the
  // operator entered one since; failing again, the recharge is refused.
  const auto boxes = sellers();
  if (!takeBack_ && std::any_of(boxes.begin(), boxes.end(), [this](const auto& s) {
        return !s.first->Text().isEmpty() && owedCommissionLeft(s.second);
      })) {
    std::optional<db::Row> level;
    if (!ReadLevel(Comb_hyjb->Text(), level, kSaveFailed)) return;
    if (level) paidAmountCommissions(*level, true);
  }
  RechargeEntry r;
  r.hyjb = Comb_hyjb->Text().trimmed();
  r.blrq = DTPicker1->Value();
  r.jfje = Val(Tex_jfje->Text());
  r.zsje = Val(Tex_jlje->Text());
  // The level's card price and uses, held unseen: a correction books those
  // of the recharge it takes back whole instead, or none.
  r.gkje = Val(Tex_gkje->Text());
  r.gkcs = Val(Tex_gkcs->Text());
  r.qfje = Val(Tex_qfje->Text());
  r.fkfs = Opt_xj->Value() ? Opt_xj->Caption().trimmed() : Opt_yhk->Caption().trimmed();
  r.jbr1 = Comb_jbr1->Text().trimmed();
  r.tc1 = Val(Tex_tc1->Text());
  r.jbr2 = Comb_jbr2->Text().trimmed();
  r.tc2 = Val(Tex_tc2->Text());
  r.fixedTc1 = fixedCommission(Tex_tc1);
  r.fixedTc2 = fixedCommission(Tex_tc2);
  r.czy = CurrentOperator();
  r.zsjf = Val(Tex_zsjf->Text());
  r.bxcs = Check1->Value() == 1;
  if (SetsExpiry()) r.jzrq = DTPicker2->Date();
  r.takesBackWhole = shownTakeBack;

  RechargeOutcome out;
  if (!RunDbOrWarn(kSaveFailed, [&] { out = PostRecharge(*lookedUp_, r); })) return;
  if (!out.refusal.isEmpty()) {
    // The card may have changed since it was shown (the figures take back
    // another recharge than shown, or none, or one where none was shown; the
    // credit was paid off): shown now as it is, with what the figures take
    // back, sellers, commissions and locks with it, as a change of the
    // figures shows it, so that what the message asks the operator to check
    // is true and the next press books that. A re-read that fails (named as
    // it fails) shows nothing again, and the refusal does not say it did.
    const bool shown = showCardNow();
    plat::Warn(shown || out.refusal != kTakeBackNotAsShown ? out.refusal : kTakeBackNotAsShownUnread);
    return;
  }
  // The receipt adds the recharge to the values stored before it, and prints
  // the amounts as posted.
  ShowMoney(Tex_jfje, out.jfje);
  ShowMoney(Tex_jlje, out.zsje);
  ShowMoney(Tex_gkje, out.gkje);
  ShowMoney(Tex_qfje, out.qfje);
  ShowMoney(Tex_zsjf, out.zsjf);
  ShowMoney(Tex_gkcs, out.gkcs);
  // The sellers and commissions as booked: a whole take-back's are its
  // recharge's.
  Comb_jbr1->setText(out.jbr1);
  Comb_jbr2->setText(out.jbr2);
  for (const auto& [box, booked] : {std::pair{Tex_tc1, out.tc1}, std::pair{Tex_tc2, out.tc2}})
    if (Val(box->Text()) != booked) WriteWholeCommission(box, NumText(booked));
  Tex_ye->setText(NumText(out.ye));
  Tex_sycs->setText(NumText(out.sycs));
  plat::Inform(QStringLiteral("充值成功"));
  RunPrintRule(ReceiptKind::Recharge, [] { PrintRechargeReceipt(); });
  Unload();
}

void frm_chongzhi::Com_qx_Click() { Unload(); }

STATIONPOS_FORM(frm_chongzhi)
