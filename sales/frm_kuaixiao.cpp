#include "sales/frm_kuaixiao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/form_support.h"
#include "frame/money_box.h"
#include "frame/frm_main.h"
#include "frame/rights.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "goods/fuelprice.h"
#include "members/discount.h"
#include "members/member_identity.h"
#include "members/member_records.h"
#include "platform/keyup.h"
#include "platform/ui.h"
#include "sales/frm_xsxfxx.h"
#include "sales/points_box.h"
#include "sales/quick_data.h"
#include "sales/salerecord.h"
#include "sales/till_data.h"

namespace {

const QString kBad = QStringLiteral("输入不合法");
const QString kNoMemberShown = QStringLiteral("请先输入会员信息");
const QString kWrongPassword = QStringLiteral("密码不正确");
// What a stored figure the till could not load stops (StoredFigureRefusal).
const QString kNotCheckedOut = QStringLiteral("不能结账");
// An amount paid at a price of 0: it buys no litres.
const QString kPriceNotAboveZero = QStringLiteral("折后价必须大于0");

// Rights tested at load.
constexpr int kRecharge = 6;          // cz
constexpr int kPointsDeduction = 11;  // jfkj
constexpr int kMemberBills = 28;      // hyxf

// Windows of other parts of the program that the till opens by name.
const QString kRechargeWindow = QStringLiteral("frm_chongzhi");
const QString kPointsWindow = QStringLiteral("frm_jfkj");
const QString kMemberBillsWindow = QStringLiteral("frm_hyxfmx");

// Litres of 100000 or more do not fit the five characters of Tex_ss.
constexpr double kLitresLimit = 100000;

}  // namespace

frm_kuaixiao::frm_kuaixiao() : plat::Form(QStringLiteral("frm_kuaixiao")) {
  using plat::make;
  setCaption(QStringLiteral("快速收银"));
  setTopDivisor(5);

  Frame3 = make<plat::Frame>(this, "Frame3", QStringLiteral("管理"));
  Frame2 = make<plat::Frame>(Frame3, "Frame2", QStringLiteral("消费区"));
  Lab_kh = make<plat::Label>(Frame2, "Lab_kh", QStringLiteral("卡号："));
  Tex_kh = make<plat::TextBox>(Frame2, "Tex_kh");
  Picture1 = make<plat::PictureBox>(Frame2, "Picture1");
  Opt_kh = make<plat::OptionButton>(Picture1, "Opt_kh", QStringLiteral("卡号"));
  Opt_sj = make<plat::OptionButton>(Picture1, "Opt_sj", QStringLiteral("手机号"));
  Opt_cph = make<plat::OptionButton>(Picture1, "Opt_cph", QStringLiteral("车牌号"));
  Lab_mm = make<plat::Label>(Frame2, "Lab_mm", QStringLiteral("密码："));
  Tex_mm = make<plat::TextBox>(Frame2, "Tex_mm");
  Tex_mm->setPasswordChar(true);
  Lab_spbm = make<plat::Label>(Frame2, "Lab_spbm", QStringLiteral("商品编码："));
  Tex_spbm = make<plat::TextBox>(Frame2, "Tex_spbm");
  Lab_spmc = make<plat::Label>(Frame2, "Lab_spmc", QStringLiteral("商品名称："));
  Tex_spmc = make<plat::TextBox>(Frame2, "Tex_spmc");
  Lab_xj = make<plat::Label>(Frame2, "Lab_xj", QStringLiteral("现金："));
  Tex_xj = make<plat::TextBox>(Frame2, "Tex_xj");
  Check1 = make<plat::CheckBox>(Frame2, "Check1", QStringLiteral("银行卡"));
  Lab_hk = make<plat::Label>(Frame2, "Lab_hk", QStringLiteral("划卡："));
  Tex_hk = make<plat::TextBox>(Frame2, "Tex_hk");
  Label2 = make<plat::Label>(Frame2, "Label2", QStringLiteral("本次积分:"));
  Tex_bcjf = make<plat::TextBox>(Frame2, "Tex_bcjf");

  Frame1 = make<plat::Frame>(Frame3, "Frame1", QStringLiteral("显示区"));
  auto label = [this](const char* name, const char* caption) {
    return make<plat::Label>(Frame1, name, QString::fromUtf8(caption));
  };
  auto box = [this](const char* name) { return make<plat::TextBox>(Frame1, name); };
  Lab_xxm = label("Lab_xxm", "单位(姓名)");
  Tex_xxm = box("Tex_xxm");
  Label6 = label("Label6", "欠费金额");
  Tex_qfje = box("Tex_qfje");
  Label1 = label("Label1", "会员级别");
  Tex_hyjb = box("Tex_hyjb");
  Lab_sj = label("Lab_sj", "手机");
  Tex_sj = box("Tex_sj");
  Tex_sj->setMinimumWidth(130);  // mobile and card numbers in full
  Label7 = label("Label7", "加油总升数");
  Text1 = box("Text1");
  Lab_ye = label("Lab_ye", "余额");
  Tex_ye = box("Tex_ye");
  Lab_jf = label("Lab_jf", "积分");
  Tex_jf = box("Tex_jf");
  Lab_zk = label("Lab_zk", "折扣");
  Tex_zk = box("Tex_zk");
  Lab_xcph = label("Lab_xcph", "车牌号");
  Tex_cph = box("Tex_cph");
  Lab_xspmc = label("Lab_xspmc", "商品名称");
  Tex_xspmc = box("Tex_xspmc");
  Label3 = label("Label3", "商品类别");
  Tex_splb = box("Tex_splb");
  Label4 = label("Label4", "原价");
  Tex_yj = box("Tex_yj");
  Lab_dj = label("Lab_dj", "折后价");
  Tex_dj = box("Tex_dj");
  Lab_ss = label("Lab_ss", "升数");
  Tex_ss = box("Tex_ss");
  Lab_xxj = label("Lab_xxj", "现金");
  Tex_xxj = box("Tex_xxj");
  Lab_xhk = label("Lab_xhk", "划卡");
  Tex_xhk = box("Tex_xhk");
  Label8 = label("Label8", "卡号");
  Tex_xkh = box("Tex_xkh");
  Tex_xkh->setMinimumWidth(130);
  Label5 = label("Label5", "主卡卡号");
  Tex_zkkh = box("Tex_zkkh");
  Tex_zkkh->setMinimumWidth(130);

  Com_qd = make<plat::CommandButton>(this, "Com_qd", QStringLiteral("结账(F5)"));
  Com_qx = make<plat::CommandButton>(this, "Com_qx", QStringLiteral("关闭"));
  Com_tjhy = make<plat::CommandButton>(this, "Com_tjhy", QStringLiteral("添加会员"));
  Com_cz = make<plat::CommandButton>(this, "Com_cz", QStringLiteral("充值"));
  Com_jfkj = make<plat::CommandButton>(this, "Com_jfkj", QStringLiteral("积分兑换"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("消费记录"));
  // Enter on the focused 结账 presses it (Enter in 划卡 moves there).
  Com_qd->setAutoDefault(true);

  // Boxes only the program writes.
  for (plat::TextBox* b : {Tex_spmc, Tex_hyjb, Tex_sj, Text1, Tex_ye, Tex_jf, Tex_zk, Tex_xspmc, Tex_splb, Tex_yj,
                           Tex_ss, Tex_xxj, Tex_xhk, Tex_xkh, Tex_zkkh})
    b->setEnabled(false);

  // Input area.
  auto* options = new QHBoxLayout(Picture1);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(Opt_kh);
  options->addWidget(Opt_sj);
  options->addWidget(Opt_cph);
  auto* in = new QGridLayout(Frame2);
  int row = 0;
  auto inputRow = [&](QWidget* l, QWidget* input, QWidget* extra = nullptr) {
    in->addWidget(l, row, 0, Qt::AlignRight);
    in->addWidget(input, row, 1);
    if (extra) in->addWidget(extra, row, 2);
    ++row;
  };
  inputRow(Lab_kh, Tex_kh);
  in->addWidget(Picture1, row++, 1, 1, 2);
  inputRow(Lab_mm, Tex_mm);
  inputRow(Lab_spbm, Tex_spbm);
  inputRow(Lab_spmc, Tex_spmc);
  inputRow(Lab_xj, Tex_xj, Check1);
  inputRow(Lab_hk, Tex_hk);
  inputRow(Label2, Tex_bcjf);
  in->setRowStretch(row, 1);

  // Display area, rows of two.
  auto* out = new QGridLayout(Frame1);
  AddLabelled(out, 0, 0, Lab_xxm, Tex_xxm);
  AddLabelled(out, 0, 1, Label6, Tex_qfje);
  out->addWidget(Label1, 1, 0, Qt::AlignRight);
  out->addWidget(Tex_hyjb, 1, 1, 1, 3);
  AddLabelled(out, 2, 0, Lab_sj, Tex_sj);
  AddLabelled(out, 2, 1, Label7, Text1);
  AddLabelled(out, 3, 0, Lab_ye, Tex_ye);
  AddLabelled(out, 3, 1, Lab_jf, Tex_jf);
  AddLabelled(out, 4, 0, Lab_zk, Tex_zk);
  AddLabelled(out, 4, 1, Lab_xcph, Tex_cph);
  AddLabelled(out, 5, 0, Lab_xspmc, Tex_xspmc);
  AddLabelled(out, 5, 1, Label3, Tex_splb);
  AddLabelled(out, 6, 0, Label4, Tex_yj);
  AddLabelled(out, 6, 1, Lab_dj, Tex_dj);
  AddLabelled(out, 7, 1, Lab_ss, Tex_ss);
  AddLabelled(out, 8, 0, Lab_xxj, Tex_xxj);
  AddLabelled(out, 8, 1, Lab_xhk, Tex_xhk);
  AddLabelled(out, 9, 0, Label8, Tex_xkh);
  AddLabelled(out, 9, 1, Label5, Tex_zkkh);

  auto* areas = new QHBoxLayout(Frame3);
  areas->addWidget(Frame2, 1);
  areas->addWidget(Frame1, 1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* b : {Com_qd, Com_qx, Com_tjhy, Com_cz, Com_jfkj, Command1}) buttons->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame3, 1);
  v->addLayout(buttons);
  resize(820, 470);

  keys_ = new plat::KeyUpWatcher(this, {Qt::Key_F5});
  connect(keys_, &plat::KeyUpWatcher::KeyUp, this, &frm_kuaixiao::Form_KeyUp);
  connect(Opt_kh, &plat::OptionButton::Click, this, &frm_kuaixiao::Opt_kh_Click);
  connect(Opt_sj, &plat::OptionButton::Click, this, &frm_kuaixiao::Opt_sj_Click);
  connect(Opt_cph, &plat::OptionButton::Click, this, &frm_kuaixiao::Opt_cph_Click);
  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_kuaixiao::Tex_kh_KeyPress);
  connect(Tex_mm, &plat::TextBox::KeyPress, this, &frm_kuaixiao::Tex_mm_KeyPress);
  connect(Tex_spbm, &plat::TextBox::KeyPress, this, &frm_kuaixiao::Tex_spbm_KeyPress);
  // The amounts and the price are numbers of 0 or more. The points box and
  // the part left owing take one from the operator as it is entered; the
  // points worked out are put there as they come, and 结账 checks both again.
  MarkNumberBoxes({{Lab_xj, Tex_xj}, {Lab_hk, Tex_hk}, {Lab_dj, Tex_dj}});
  MarkNumberBoxes({{Label2, Tex_bcjf}, {Label6, Tex_qfje}}, plat::TextBox::Sign::NotNegative,
                  plat::TextBox::Shown::AsIs);
  connect(Tex_xj, &plat::TextBox::KeyPress, this, &frm_kuaixiao::Tex_xj_KeyPress);
  connect(Tex_hk, &plat::TextBox::KeyPress, this, &frm_kuaixiao::Tex_hk_KeyPress);
  connect(Tex_xj, &plat::TextBox::Change, this, &frm_kuaixiao::Tex_xj_Change);
  connect(Tex_hk, &plat::TextBox::Change, this, &frm_kuaixiao::Tex_hk_Change);
  connect(Tex_dj, &plat::TextBox::Change, this, &frm_kuaixiao::Tex_dj_Change);
  connect(Tex_bcjf, &plat::TextBox::Change, this, &frm_kuaixiao::Tex_bcjf_Change);
  connect(Tex_hyjb, &plat::TextBox::Change, this, &frm_kuaixiao::Tex_hyjb_Change);
  connect(Com_qd, &plat::CommandButton::Click, this, &frm_kuaixiao::Com_qd_Click);
  connect(Com_qx, &plat::CommandButton::Click, this, &frm_kuaixiao::Com_qx_Click);
  connect(Com_tjhy, &plat::CommandButton::Click, this, &frm_kuaixiao::Com_tjhy_Click);
  connect(Com_cz, &plat::CommandButton::Click, this, &frm_kuaixiao::Com_cz_Click);
  connect(Com_jfkj, &plat::CommandButton::Click, this, &frm_kuaixiao::Com_jfkj_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_kuaixiao::Command1_Click);
}

void frm_kuaixiao::Form_Load() {
  Tex_ss->setMaxLength(5);
  Opt_kh->setValue(true);
  Opt_kh_Click();
  // A window of another part is offered only when this build has it and the
  // operator holds its right.
  Com_cz->setEnabled(HasRight(kRecharge) && plat::forms::hasFactory(kRechargeWindow));
  Com_jfkj->setEnabled(HasRight(kPointsDeduction) && plat::forms::hasFactory(kPointsWindow));
  Command1->setEnabled(HasRight(kMemberBills) && plat::forms::hasFactory(kMemberBillsWindow));
}

void frm_kuaixiao::Form_Activate() { Tex_kh->setFocus(); }

void frm_kuaixiao::Form_KeyUp(int keyCode) {
  if (keyCode == Qt::Key_F5) Com_qd_Click();
}

void frm_kuaixiao::Opt_kh_Click() { Lab_kh->setCaption(QStringLiteral("卡号:")); }
void frm_kuaixiao::Opt_sj_Click() { Lab_kh->setCaption(QStringLiteral("手机号:")); }
void frm_kuaixiao::Opt_cph_Click() { Lab_kh->setCaption(QStringLiteral("车牌号:")); }

// ---------------------------------------------------------------- lookups

void frm_kuaixiao::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  Tex_mm->setFocus();
  const quick::MemberKey key = Opt_sj->Value()    ? quick::MemberKey::Mobile
                               : Opt_cph->Value() ? quick::MemberKey::Plate
                                                  : quick::MemberKey::Card;
  const QString typed = Tex_kh->Text();
  db::Rows found;
  if (!RunDb([&] {
        OpenDatabase();
        found = quick::MembersByKey(key, typed);
      })) {
    // A lookup that could not read shows no member: 结账 asks for one.
    lookedUpKey_.reset();
    lookedUpCard_.reset();
    for (const auto& [box, column] : memberBoxes()) box->setText(QString());
    return;
  }
  // A refused lookup leaves the member shown, but 结账 no longer charges
  // that member until a lookup succeeds again.
  if (found.size() != 1) {
    lookedUpKey_.reset();
    lookedUpCard_.reset();
    plat::Warn(QStringLiteral("此会员不存在"));
    return;
  }
  const db::Row& m = found.front();
  if (IsReportedLost(m)) {
    lookedUpKey_.reset();
    lookedUpCard_.reset();
    plat::Warn(QStringLiteral("此会员已经挂失"));
    Tex_kh->setText(QString());
    Tex_kh->setFocus();
    return;
  }
  if (!m.isNull(QStringLiteral("qk")) && m.num(QStringLiteral("qk")) != 0)
    plat::Warn(QStringLiteral("此会员办卡时有欠费"));
  if (!m.isNull(QStringLiteral("xfqk")) && m.num(QStringLiteral("xfqk")) != 0)
    plat::Warn(QStringLiteral("此会员消费时有欠费"));

  // Every box takes this member's value; a Null column empties its box. A
  // discount no posting could have stored is named and left out.
  for (const auto& [box, column] : memberBoxes()) box->setText(m.text(QLatin1String(column)));
  ShowStoredFigure(Tex_zk, till::kMemberDiscount.name, m, till::kMemberDiscount.column);
  lookedUpKey_ = typed;
  lookedUpCard_ = LookedUpCard::Of(m);
}

std::vector<std::pair<plat::TextBox*, const char*>> frm_kuaixiao::memberBoxes() const {
  return {{Tex_xkh, "kh"}, {Tex_xxm, "xm"}, {Tex_cph, "cph"}, {Tex_sj, "sj"},     {Tex_ye, "ye"},
          {Tex_jf, "jf"},  {Tex_zk, "zk"},  {Tex_hyjb, "hyjb"}, {Tex_zkkh, "zkkh"}, {Text1, "xfcs"}};
}

bool frm_kuaixiao::requireMember(plat::TextBox* box, plat::TextBox* copy) {
  if (!Tex_hyjb->Text().isEmpty()) return true;
  plat::Warn(kNoMemberShown);
  box->setText(QString());
  if (copy) copy->setText(QString());
  Tex_kh->setFocus();
  return false;
}

std::optional<bool> frm_kuaixiao::passwordMatches() const {
  const QString kh = Tex_xkh->Text();
  if (kh.isEmpty()) return Tex_mm->Text().isEmpty();
  bool ok = false;
  if (!RunDb([&] { ok = MemberPasswordMatches(kh, Tex_mm->Text()); })) return std::nullopt;
  return ok;
}

void frm_kuaixiao::Tex_mm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (!requireMember(Tex_mm, nullptr)) return;
  const std::optional<bool> matches = passwordMatches();
  if (!matches) return;
  if (!*matches) {
    plat::Warn(kWrongPassword);
    return;
  }
  Tex_spbm->setFocus();
}

void frm_kuaixiao::Tex_spbm_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (Tex_hyjb->Text().isEmpty()) {
    plat::Warn(kNoMemberShown);
    Tex_kh->setFocus();
    Tex_spbm->setText(QString());
    return;
  }
  const QString code = Tex_spbm->Text();
  db::Row g;
  db::Row levelPrice;
  if (!RunDb([&] {
        OpenDatabase();
        // A level whose flag could not be read when it was shown is read now.
        if (!useMemberPrice_) useMemberPrice_ = till::LevelByName(Tex_hyjb->Text()).flag(QStringLiteral("ahyj"));
        if (!code.trimmed().isEmpty()) g = till::GoodsByCode(code.trimmed());
        if (g.size() > 0 && !*useMemberPrice_) levelPrice = FuelMemberPriceRow(code, Tex_hyjb->Text());
      })) {
    // A lookup that could not read shows no goods, price or litres: 结账
    // asks for the goods until a lookup succeeds.
    for (plat::TextBox* b : {Tex_xspmc, Tex_spmc, Tex_yj, Tex_splb, Tex_dj, Tex_ss}) b->setText(QString());
    return;
  }
  if (g.size() == 0) {
    plat::Warn(QStringLiteral("编码不能为空或商品不存在"));
    Tex_xj->setFocus();
    return;
  }
  Tex_xspmc->setText(g.text(QStringLiteral("spmc")));
  Tex_spmc->setText(g.text(QStringLiteral("spmc")));
  ShowStoredFigure(Tex_yj, till::kReferencePrice.name, g, till::kReferencePrice.column);
  Tex_splb->setText(g.text(QStringLiteral("splb")));
  // A new price moves the litres and the points with it (Tex_dj_Change);
  // the same price leaves the litres, but the points go by this goods' rate.
  // A price not loaded leaves no litres of an earlier one.
  const QString before = Tex_dj->Text();
  showPrice(g, levelPrice);
  if (NotLoadedFigure(Tex_dj))
    Tex_ss->setText(QString());
  else if (Tex_dj->Text() == before)
    followPoints();
  Tex_xj->setFocus();
}

void frm_kuaixiao::showPrice(const db::Row& goods, const db::Row& levelPrice) {
  if (*useMemberPrice_) {
    ShowStoredFigure(Tex_dj, till::kUniformMemberPrice.name, goods, till::kUniformMemberPrice.column);
    return;
  }
  if (levelPrice.size() > 0) {
    ShowStoredFigure(Tex_dj, till::kLevelFuelPrice.name, levelPrice, till::kLevelFuelPrice.column);
    return;
  }
  // Worked out from the reference price and the member's discount, none is
  // worked out from one of them not loaded (named as it was read).
  for (const auto& [box, name] : {std::pair{Tex_yj, till::kReferencePrice.name},
                                  std::pair{Tex_zk, till::kMemberDiscount.name}}) {
    if (const std::optional<StoredFigure> figure = NotLoadedFigure(box)) {
      MarkNotLoaded(Tex_dj, name, *figure);
      return;
    }
  }
  Tex_dj->setText(NumText(Val(Tex_yj->Text()) * Val(Tex_zk->Text()) / 100));
  MarkLoaded(Tex_dj);
}

void frm_kuaixiao::Tex_xj_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (requireMember(Tex_xj, Tex_xxj)) Tex_hk->setFocus();
}

void frm_kuaixiao::Tex_hk_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (requireMember(Tex_hk, Tex_xhk)) Com_qd->setFocus();
}

// ---------------------------------------------------------------- payment

void frm_kuaixiao::Tex_xj_Change() { amountChanged(Tex_xj, Tex_xxj); }
void frm_kuaixiao::Tex_hk_Change() { amountChanged(Tex_hk, Tex_xhk); }

void frm_kuaixiao::amountChanged(plat::TextBox* box, plat::TextBox* copy) {
  const QString text = box->Text();
  // 结账 rounding the amount to the cent: the amount entered, as it is
  // booked, which the copy shows; it is not checked again. 结账 books the
  // litres and points worked out from the amount as they were shown. When it
  // rounds past what the box can hold and the box is emptied for 结账 to
  // name it, the litres and points worked out follow what is left, and the
  // points typed over stand.
  if (RoundingHeldFigure(box)) {
    copy->setText(text);
    if (KeepsWorkedOutFigures(box)) return;
    showLitres();
    if (!pointsUnread_) followPoints();  // points owed are 结账's to work out
    return;
  }
  if (text.isEmpty()) {
    copy->setText(QString());
    Tex_bcjf->setText(QString());
    pointsUnread_ = false;
    showLitres();  // of the amount left; none when none is left
    return;
  }
  const std::optional<bool> matches = passwordMatches();
  if (!matches || !*matches) {
    // A password that could not be read has had its failure shown.
    if (matches) plat::Warn(kWrongPassword);
    box->setText(QString());
    return;
  }
  // An amount giving more litres than the box holds is refused, and the box
  // takes back the amount it held, with its copy, litres and points as they
  // were.
  if (!showLitres()) {
    box->Refuse();
    return;
  }
  copy->setText(text);
  recalcPoints(box);
}

// Tex_ss takes (cash + card) / price when the price is above 0. False when
// the litres do not fit the box (Tex_ss keeps its text). With both amount
// boxes empty, or no price above 0 (emptied, 0, or still being typed: "."),
// it is emptied: no litres stand that no amount pays for, nor any of a
// price no longer shown.
bool frm_kuaixiao::showLitres() {
  const double price = Val(Tex_dj->Text());
  if ((Tex_xj->Text().isEmpty() && Tex_hk->Text().isEmpty()) || !(price > 0)) {
    Tex_ss->setText(QString());
    return true;
  }
  const double litres = (Val(Tex_xj->Text()) + Val(Tex_hk->Text())) / price;
  if (!std::isfinite(litres) || std::fabs(litres) >= kLitresLimit) return false;
  // The litres as the sale books them, to the hundredth.
  Tex_ss->setText(NumText(Hundredths(litres)));
  return true;
}

void frm_kuaixiao::Tex_dj_Change() {
  // The litres follow the price, to empty with a price emptied or 0 (the
  // points stand until a price is entered again). A price giving more
  // litres than the box holds is refused; the box takes back the price it
  // held, with the litres and points as they were.
  if (!showLitres()) {
    Tex_dj->Refuse();
    return;
  }
  if (Val(Tex_dj->Text()) > 0) followPoints();
}

void frm_kuaixiao::Tex_hyjb_Change() {
  if (Tex_hyjb->Text().isEmpty()) {
    useMemberPrice_ = false;  // no level shown
    return;
  }
  db::Row level;
  if (!RunDb([&] { level = till::LevelByName(Tex_hyjb->Text()); })) {
    useMemberPrice_.reset();  // the goods lookup reads it again
    return;
  }
  useMemberPrice_ = level.flag(QStringLiteral("ahyj"));  // no row: no
}

void frm_kuaixiao::recalcPoints(plat::TextBox* box) {
  if (Tex_hyjb->Text().isEmpty()) return;
  if (Tex_spmc->Text().isEmpty()) {
    plat::Warn(QStringLiteral("商品信息不能为空"));
    box->setText(QString());
    return;
  }
  workOutPoints(QString());
}

till::SalePoints frm_kuaixiao::readPoints() const {
  return quick::ReadSalePoints(Tex_hyjb->Text(), Tex_spbm->Text(), Val(Tex_xj->Text()) + Val(Tex_hk->Text()),
                               Val(Tex_ss->Text()));
}

std::optional<QString> frm_kuaixiao::pointsText(const QString& failure, const QString& outcome) {
  PointsShown shown = PointsShown::Shown;
  const std::optional<QString> points =
      SalePointsText(Tex_bcjf, [this] { return readPoints(); }, failure, outcome, shown);
  // Points by a rate no posting could have stored are owed as after a
  // failed read: 结账 reads them again, naming it.
  pointsUnread_ = shown != PointsShown::Shown;
  return points;
}

bool frm_kuaixiao::workOutPoints(const QString& failure, const QString& outcome) {
  if (const std::optional<QString> points = pointsText(failure, outcome)) PutSalePoints(Tex_bcjf, *points);
  return !pointsUnread_;
}

bool frm_kuaixiao::pointsFollow() const {
  if (Tex_hyjb->Text().isEmpty() || Tex_spmc->Text().isEmpty() || Tex_bcjf->EditedByOperator()) return false;
  return !Tex_bcjf->Text().isEmpty() || pointsUnread_;
}

// Points worked out from the amounts follow the price and the goods as well
// (by litres, or by the goods' own rate); points the operator typed over
// them stand, and points emptied with an amount box stay empty.
void frm_kuaixiao::followPoints() {
  if (pointsFollow()) workOutPoints(QString());
}

// Ctrl+Z taking points typed over back to the figure worked out gives the
// points the amounts, the goods and the price shown make now (the price or
// the goods may have changed since it was worked out), as a change of them
// would work them out.
void frm_kuaixiao::Tex_bcjf_Change() {
  ShowWorkedOutIfTakenBack(
      Tex_bcjf,
      [this]() -> std::optional<QString> {
        if (!pointsFollow()) return std::nullopt;
        return pointsText(QString());
      },
      PutSalePoints);
}

// ---------------------------------------------------------------- confirmation

void frm_kuaixiao::Com_qd_Click() {
  // Every amount is booked to the cent and the points to the hundredth: a
  // box whose figure has more decimals takes it rounded once (half away from
  // zero), first, as the figure entered there (RoundHeldFigure): the litres
  // and points worked out are booked as shown, points typed over stand,
  // and the bill, the balance and the receipt see that one figure.
  // The check then sees each figure as it is booked.
  for (plat::TextBox* b : {Tex_xj, Tex_hk, Tex_qfje}) RoundHeldFigure(b, Money);
  RoundHeldFigure(Tex_bcjf, Hundredths);
  if (!FiguresReady(this)) return;
  if (Tex_kh->Text().isEmpty()) {
    plat::Warn(QStringLiteral("卡号不能为空"));
    return;
  }
  if (Tex_spbm->Text().isEmpty()) {
    plat::Warn(QStringLiteral("商品编码不能为空"));
    return;
  }
  if (Tex_spmc->Text().isEmpty()) {
    plat::Warn(QStringLiteral("商品名称不能为空"));
    return;
  }
  // The sale books the price, the reference price and the discount: one the
  // till could not load is named until the operator enters a price there
  // (the other two only the goods and member windows mend).
  for (plat::TextBox* b : {Tex_dj, Tex_yj, Tex_zk}) {
    if (const std::optional<QString> refusal = NotLoadedRefusal(b, kNotCheckedOut)) {
      plat::Warn(*refusal);
      return;
    }
  }
  // The member's discount is a percentage from 0 to 100: one outside it,
  // as an older program stored it, is named before the price it made (one
  // below 0 priced the fuel below 0), and nothing is booked, as the posting
  // refuses it (DiscountOutOfRange).
  if (OutOfDiscountRange(Val(Tex_zk->Text()))) {
    plat::Warn(kDiscountOutOfRange);
    return;
  }
  // Something paid is sold at the price shown: the litres come from it, so
  // an amount with no price above 0 is refused, naming the price. With
  // nothing paid there is nothing to sell whatever the price (the posting
  // refuses it).
  if (MoneyInBox(Tex_xj) > 0 || MoneyInBox(Tex_hk) > 0) {
    if (Tex_dj->HeldFigure() == plat::TextBox::Figure::Empty) {
      plat::Warn(FigureEmptyRefusal(Tex_dj->NumberName()));
      return;
    }
    if (!(Val(Tex_dj->Text()) > 0)) {
      plat::Warn(kPriceNotAboveZero);
      return;
    }
  }
  // The sale goes to the member of the last successful lookup, and only
  // while the lookup box still holds its key.
  if (Tex_xkh->Text().isEmpty() || !lookedUpKey_ || !lookedUpCard_ || Tex_kh->Text() != *lookedUpKey_) {
    plat::Warn(kNoMemberShown);
    return;
  }
  // A card that another member row holds now is refused before its
  // password is tried, as the posting refuses it.
  bool changed = false;
  if (!RunDb([&] { changed = !StillLookedUp(DbConnection(), *lookedUpCard_); })) return;
  if (changed) {
    plat::Warn(kLookedUpCardChanged);
    return;
  }
  const std::optional<bool> matches = passwordMatches();
  if (!matches) return;
  if (!*matches) {
    bool gone = false;
    if (!RunDb([&] { gone = FindMember(Tex_xkh->Text()).size() == 0; })) return;
    plat::Warn(gone ? QStringLiteral("此会员不存在") : kWrongPassword);
    return;
  }
  // Points whose reading failed are worked out again now (to the
  // hundredth), unless the operator typed them since; failing again, the
  // sale is refused.
  if (pointsUnread_ && !Tex_bcjf->EditedByOperator() && !workOutPoints(QStringLiteral("结算失败："), kNotCheckedOut))
    return;
  // These two show what is put there as it is: a figure rounded past what
  // can be held is named here.
  for (plat::TextBox* b : {Tex_qfje, Tex_bcjf}) {
    if (!IsNumericInput(b->Text()) || Val(b->Text()) < 0) {
      plat::Warn(kBad);
      return;
    }
    if (!IsStorableNumber(Val(b->Text()))) {
      plat::Warn(FigureTooLargeRefusal(b->NumberName()));
      return;
    }
  }

  salerecord::QuickSale s;
  s.xm = Tex_xxm->Text();
  s.hyjb = Tex_hyjb->Text();
  s.cph = Tex_cph->Text();
  s.spmc = Tex_xspmc->Text();
  s.splb = Tex_splb->Text();
  s.yj = Val(Tex_yj->Text());
  s.zk = Val(Tex_zk->Text());
  s.litres = Val(Tex_ss->Text());
  s.cash = Val(Tex_xj->Text());
  s.bankCard = Check1->Value() != 0;
  s.card = Val(Tex_hk->Text());
  s.owed = Val(Tex_qfje->Text());
  s.points = Val(Tex_bcjf->Text());
  s.czy = CurrentOperator();

  salerecord::QuickSaleResult result;
  if (!RunDbOrWarn(QStringLiteral("结算失败："), [&] { result = salerecord::PostQuickSale(*lookedUpCard_, s); }))
    return;
  switch (result.outcome) {
    case salerecord::QuickOutcome::Posted:
      break;
    case salerecord::QuickOutcome::NoMember:
      plat::Warn(QStringLiteral("此会员不存在"));
      return;
    case salerecord::QuickOutcome::ShortOfFunds:
      plat::Warn(QStringLiteral("余额不足,请先充值或补交现金"));
      return;
    case salerecord::QuickOutcome::CardChanged:
      plat::Warn(kLookedUpCardChanged);
      return;
    case salerecord::QuickOutcome::NothingPaid:
      plat::Warn(QStringLiteral("没有消费商品,不能结算"));
      return;
    case salerecord::QuickOutcome::DiscountOutOfRange:
      plat::Warn(kDiscountOutOfRange);
      return;
  }
  lastRebate_ = result.rebate;
  if (auto* old = plat::Find<frm_xsxfxx>()) old->Unload();
  plat::Get<frm_xsxfxx>()->ShowModal();
}

void frm_kuaixiao::ClearSale() {
  for (plat::TextBox* b : {Tex_xkh, Tex_cph, Tex_dj, Tex_hk, Tex_jf, Tex_kh, Tex_mm, Tex_sj, Tex_spbm, Tex_spmc,
                           Tex_ss, Tex_xhk, Tex_xj, Tex_xspmc, Tex_xxj, Tex_xxm, Tex_ye, Tex_zk, Tex_hyjb, Tex_bcjf,
                           Tex_splb, Tex_yj, Text1, Tex_qfje})
    b->setText(QString());
  Check1->setValue(0);
  lookedUpKey_.reset();
  lookedUpCard_.reset();
  pointsUnread_ = false;
}

// ---------------------------------------------------------------- other windows

void frm_kuaixiao::Com_qx_Click() { Unload(); }
void frm_kuaixiao::Com_tjhy_Click() { OpenWindowByName(QStringLiteral("frm_tjhy"), true); }
void frm_kuaixiao::Com_cz_Click() { OpenWindowByName(kRechargeWindow); }
void frm_kuaixiao::Com_jfkj_Click() { OpenWindowByName(kPointsWindow); }
void frm_kuaixiao::Command1_Click() { OpenWindowByName(kMemberBillsWindow); }

STATIONPOS_FORM(frm_kuaixiao)
