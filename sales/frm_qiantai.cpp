#include "sales/frm_qiantai.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "frame/form_support.h"
#include "frame/frm_main.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "frame/money_box.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "members/discount.h"
#include "members/member_records.h"
#include "platform/ui.h"
#include "sales/frm_js.h"
#include "sales/frm_xzsp.h"
#include "sales/till_data.h"

namespace {

const QString kNoMember = QStringLiteral("无此会员,请核实");
const QString kBad = QStringLiteral("输入不合法");
// What a stored figure the till could not load stops (StoredFigureRefusal).
const QString kNotSold = QStringLiteral("不能销售");

// Rights tested at load.
constexpr int kRecharge = 6;        // cz
constexpr int kWalkInBills = 27;    // skxf
constexpr int kMemberBills = 28;    // hyxf

// Windows of other parts of the program that the till opens by name.
const QString kRechargeWindow = QStringLiteral("frm_chongzhi");
const QString kMemberBillsWindow = QStringLiteral("frm_hyxfmx");
const QString kWalkInBillsWindow = QStringLiteral("frm_skxfmx");
const QString kCountCardWindow = QStringLiteral("frm_ckzy");
const QString kTimedWindow = QStringLiteral("frm_jsxf");

// The text of a stored price; a missing price is 0.
QString PriceText(const db::Row& r, const char* col) {
  return r.isNull(QLatin1String(col)) ? QStringLiteral("0") : NumText(r.num(QLatin1String(col)));
}

}  // namespace

frm_qiantai::frm_qiantai() : plat::Form(QStringLiteral("frm_qiantai")) {
  using plat::make;
  setCaption(QStringLiteral("前台收银"));
  setTopDivisor(5);

  Frame1 = make<plat::Frame>(this, "Frame1", QStringLiteral("顾客刷卡"));
  Lab_kh = make<plat::Label>(Frame1, "Lab_kh", QStringLiteral("卡号进入"));
  Tex_kh = make<plat::TextBox>(Frame1, "Tex_kh");
  Label3 = make<plat::Label>(Frame1, "Label3", QStringLiteral("Enter键"));
  Lab_sj = make<plat::Label>(Frame1, "Lab_sj", QStringLiteral("手机进入"));
  Tex_sj = make<plat::TextBox>(Frame1, "Tex_sj");
  Label4 = make<plat::Label>(Frame1, "Label4", QStringLiteral("Enter键"));

  Frame2 = make<plat::Frame>(this, "Frame2", QStringLiteral("顾客资料"));
  Lab_xkh = make<plat::Label>(Frame2, "Lab_xkh", QStringLiteral("卡号"));
  Tex_xkh = make<plat::TextBox>(Frame2, "Tex_xkh");
  Tex_xkh->setMinimumWidth(112);  // a 13-digit card number in full
  Lab_xxm = make<plat::Label>(Frame2, "Lab_xxm", QStringLiteral("姓名"));
  Tex_xm = make<plat::TextBox>(Frame2, "Tex_xm");
  Lab_hyjb = make<plat::Label>(Frame2, "Lab_hyjb", QStringLiteral("会员级别"));
  Tex_hyjb = make<plat::TextBox>(Frame2, "Tex_hyjb");
  Lab_zk = make<plat::Label>(Frame2, "Lab_zk", QStringLiteral("折扣"));
  Tex_zk = make<plat::TextBox>(Frame2, "Tex_zk");
  Lab_ye = make<plat::Label>(Frame2, "Lab_ye", QStringLiteral("余额"));
  Tex_ye = make<plat::TextBox>(Frame2, "Tex_ye");
  Lab_jf = make<plat::Label>(Frame2, "Lab_jf", QStringLiteral("积分"));
  Tex_jf = make<plat::TextBox>(Frame2, "Tex_jf");
  Lab_xfze = make<plat::Label>(Frame2, "Lab_xfze", QStringLiteral("消费总额"));
  Tex_xfze = make<plat::TextBox>(Frame2, "Tex_xfze");
  Lab_cph = make<plat::Label>(Frame2, "Lab_cph", QStringLiteral("车牌号"));
  Tex_cph = make<plat::TextBox>(Frame2, "Tex_cph");
  Lab_bz = make<plat::Label>(Frame2, "Lab_bz", QStringLiteral("备注"));
  Tex_bz = make<plat::TextBox>(Frame2, "Tex_bz");
  Lab_sycs = make<plat::Label>(Frame2, "Lab_sycs", QStringLiteral("剩余次数"));
  Tex_sycs = make<plat::TextBox>(Frame2, "Tex_sycs");
  Label1 = make<plat::Label>(Frame2, "Label1", QStringLiteral("消费次数"));
  Tex_xfcs = make<plat::TextBox>(Frame2, "Tex_xfcs");
  Label2 = make<plat::Label>(Frame2, "Label2", QStringLiteral("有效期至"));
  Tex_yxqz = make<plat::TextBox>(Frame2, "Tex_yxqz");
  Check1 = make<plat::CheckBox>(Frame2, "Check1", QStringLiteral("不限"));
  Image1 = make<plat::PictureBox>(Frame2, "Image1");

  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Lab_kstjsp = make<plat::Label>(this, "Lab_kstjsp", QStringLiteral("快速添加商品"));
  Tex_kstj = make<plat::TextBox>(this, "Tex_kstj");
  Label5 = make<plat::Label>(this, "Label5", QStringLiteral("Enter键"));

  Com_js = make<plat::CommandButton>(this, "Com_js", QStringLiteral("结算"));
  Com_scsp = make<plat::CommandButton>(this, "Com_scsp", QStringLiteral("删除商品"));
  Com_shcd = make<plat::CommandButton>(this, "Com_shcd", QStringLiteral("删除此单"));
  Com_tjsp = make<plat::CommandButton>(this, "Com_tjsp", QStringLiteral("添加商品"));
  Com_tjhy = make<plat::CommandButton>(this, "Com_tjhy", QStringLiteral("添加会员"));
  Com_cz = make<plat::CommandButton>(this, "Com_cz", QStringLiteral("充值"));
  Com_hyxfjl = make<plat::CommandButton>(this, "Com_hyxfjl", QStringLiteral("会员消费记录"));
  Com_skxf = make<plat::CommandButton>(this, "Com_skxf", QStringLiteral("散客消费记录"));
  Com_ckzy = make<plat::CommandButton>(this, "Com_ckzy", QStringLiteral("次卡专用"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("计时消费"));
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("关闭"));

  DTPicker1 = make<plat::DTPicker>(this, "DTPicker1");
  DTPicker2 = make<plat::DTPicker>(this, "DTPicker2");
  DTPicker1->setHidden(true);
  DTPicker2->setHidden(true);

  // The customer boxes only show the member.
  for (plat::TextBox* b : {Tex_xkh, Tex_xm, Tex_hyjb, Tex_zk, Tex_ye, Tex_jf, Tex_xfze, Tex_cph, Tex_bz, Tex_sycs,
                           Tex_xfcs, Tex_yxqz})
    b->setLocked(true);
  Check1->setEnabled(false);
  Image1->setStretch(true);
  Image1->setFixedSize(120, 150);
  Image1->setFrameShape(QFrame::Box);

  // Layout: the card entry and the customer frame side by side over the
  // cart, the quick entry and the buttons below.
  auto* g1 = new QGridLayout(Frame1);
  g1->addWidget(Lab_kh, 0, 0);
  g1->addWidget(Tex_kh, 0, 1);
  g1->addWidget(Label3, 0, 2);
  g1->addWidget(Lab_sj, 1, 0);
  g1->addWidget(Tex_sj, 1, 1);
  g1->addWidget(Label4, 1, 2);
  g1->setRowStretch(2, 1);

  auto* g2 = new QGridLayout(Frame2);
  AddLabelled(g2, 0, 0, Lab_xkh, Tex_xkh);
  AddLabelled(g2, 0, 1, Lab_xxm, Tex_xm);
  AddLabelled(g2, 0, 2, Lab_hyjb, Tex_hyjb);
  AddLabelled(g2, 1, 0, Lab_zk, Tex_zk);
  AddLabelled(g2, 1, 1, Lab_ye, Tex_ye);
  AddLabelled(g2, 1, 2, Lab_jf, Tex_jf);
  AddLabelled(g2, 2, 0, Lab_xfze, Tex_xfze);
  AddLabelled(g2, 2, 1, Lab_cph, Tex_cph);
  AddLabelled(g2, 2, 2, Lab_sycs, Tex_sycs);
  AddLabelled(g2, 3, 0, Label1, Tex_xfcs);
  AddLabelled(g2, 3, 1, Label2, Tex_yxqz);
  g2->addWidget(Check1, 3, 4, 1, 2);
  AddLabelled(g2, 4, 0, Lab_bz, Tex_bz);
  g2->addWidget(Tex_bz, 4, 1, 1, 5);
  g2->addWidget(Image1, 0, 6, 5, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(Frame1);
  top->addWidget(Frame2, 1);

  auto* entry = new QHBoxLayout;
  entry->addWidget(Lab_kstjsp);
  entry->addWidget(Tex_kstj);
  entry->addWidget(Label5);
  entry->addStretch();
  for (QWidget* b : {static_cast<QWidget*>(Com_tjsp), static_cast<QWidget*>(Com_scsp), static_cast<QWidget*>(Com_shcd)})
    entry->addWidget(b);

  // Every button wide enough for its caption.
  for (plat::CommandButton* b : {Com_js, Com_scsp, Com_shcd, Com_tjsp, Com_tjhy, Com_cz, Com_hyxfjl, Com_skxf, Com_ckzy,
                                 Command1, Command2})
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->Caption()) + 28);

  auto* buttons = new QHBoxLayout;
  for (QWidget* b : {Com_js, Com_tjhy, Com_cz, Com_hyxfjl, Com_skxf, Com_ckzy, Command1})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Command2);

  // Tab from the goods box runs along the entry row, then the row below.
  QWidget* tabs[] = {Tex_kstj, Com_tjsp, Com_scsp, Com_shcd, Com_js,   Com_tjhy,
                     Com_cz,   Com_hyxfjl, Com_skxf, Com_ckzy, Command1, Command2};
  for (size_t i = 1; i < std::size(tabs); ++i) setTabOrder(tabs[i - 1], tabs[i]);

  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(entry);
  v->addLayout(buttons);
  resize(900, 600);

  connect(Tex_kh, &plat::TextBox::KeyPress, this, &frm_qiantai::Tex_kh_KeyPress);
  connect(Tex_sj, &plat::TextBox::KeyPress, this, &frm_qiantai::Tex_sj_KeyPress);
  connect(Tex_kstj, &plat::TextBox::KeyPress, this, &frm_qiantai::Tex_kstj_KeyPress);
  connect(VSFlexGrid1, &plat::Grid::BeforeEdit, this, &frm_qiantai::VSFlexGrid1_BeforeEdit);
  connect(VSFlexGrid1, &plat::Grid::AfterEdit, this, &frm_qiantai::VSFlexGrid1_AfterEdit);
  connect(Com_js, &plat::CommandButton::Click, this, &frm_qiantai::Com_js_Click);
  connect(Com_scsp, &plat::CommandButton::Click, this, &frm_qiantai::Com_scsp_Click);
  connect(Com_shcd, &plat::CommandButton::Click, this, &frm_qiantai::Com_shcd_Click);
  connect(Com_tjsp, &plat::CommandButton::Click, this, &frm_qiantai::Com_tjsp_Click);
  connect(Com_tjhy, &plat::CommandButton::Click, this, &frm_qiantai::Com_tjhy_Click);
  connect(Com_cz, &plat::CommandButton::Click, this, &frm_qiantai::Com_cz_Click);
  connect(Com_hyxfjl, &plat::CommandButton::Click, this, &frm_qiantai::Com_hyxfjl_Click);
  connect(Com_skxf, &plat::CommandButton::Click, this, &frm_qiantai::Com_skxf_Click);
  connect(Com_ckzy, &plat::CommandButton::Click, this, &frm_qiantai::Com_ckzy_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_qiantai::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_qiantai::Command2_Click);
}

void frm_qiantai::Form_Load() {
  DTPicker1->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  DTPicker1->setValue(Today());
  DTPicker2->setCustomFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  DTPicker2->setValue(Today().addDays(1));

  plat::Grid* g = VSFlexGrid1;
  g->setCols(13);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setRows(1);
  g->setColHidden(0, true);
  g->setCellAlignment(0, ColQty, 0, ColDiscount, Qt::AlignCenter);
  g->setCellAlignment(0, ColCount, 0, ColGift, Qt::AlignCenter);
  const char* const titles[] = {"商品编码", "商品名称", "数量",   "折前单价", "折扣",    "折后金额",
                                "划次",     "赠品",     "销售人1", "提成",     "销售人2", "提成"};
  for (int c = ColCode; c <= ColCommission2; ++c) g->setTextMatrix(0, c, QString::fromUtf8(titles[c - 1]));
  for (int c = ColCode; c <= ColCommission2; ++c) g->setColWidth(c, c == ColName ? 1800 : 1100);

  updateOpenButtons();
}

void frm_qiantai::updateOpenButtons() {
  // A window of another part is offered only when this build has it and the
  // operator holds its right.
  Com_cz->setEnabled(HasRight(kRecharge) && plat::forms::hasFactory(kRechargeWindow));
  Com_hyxfjl->setEnabled(HasRight(kMemberBills) && plat::forms::hasFactory(kMemberBillsWindow));
  Com_skxf->setEnabled(HasRight(kWalkInBills) && plat::forms::hasFactory(kWalkInBillsWindow));
  Com_ckzy->setEnabled(plat::forms::hasFactory(kCountCardWindow));
  Command1->setEnabled(plat::forms::hasFactory(kTimedWindow));
}

void frm_qiantai::Form_Activate() { Tex_kh->setFocus(); }

// ---------------------------------------------------------------- lookup

bool frm_qiantai::IsPlainFileName(const QString& kh) {
  const QString name = kh.trimmed();
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QStringLiteral("..")) && !name.contains(QLatin1Char(':'));
}

void frm_qiantai::Tex_kh_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  db::Rows found;
  // A lookup that could not read shows no member: 结算 charges none.
  if (RunDb([&] {
        OpenDatabase();
        found = till::MembersByCard(Tex_kh->Text());
      }))
    lookup(found, false);
  else
    forgetCustomer();
  Tex_kstj->setFocus();
}

void frm_qiantai::Tex_sj_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (Tex_sj->Text().isEmpty()) {
    plat::Warn(kNoMember);
    return;
  }
  db::Rows found;
  if (RunDb([&] { found = till::MembersByMobile(Tex_sj->Text()); }))
    lookup(found, true);
  else
    forgetCustomer();
  Tex_kstj->setFocus();
}

void frm_qiantai::lookup(const db::Rows& found, bool byMobile) {
  if (found.size() != 1) {
    plat::Warn(kNoMember);
    return;
  }
  const db::Row& m = found.front();
  if (IsReportedLost(m)) {
    plat::Warn(QStringLiteral("此卡已经挂失"));
    return;
  }

  db::Row params;
  db::Row level;
  int billsToday = 0;
  const QString kh = m.text(QStringLiteral("kh"));
  if (!RunDb([&] {
        params = DbConnection().queryOne(QStringLiteral("select yetx from tbcssz"));
        level = till::LevelByName(m.text(QStringLiteral("hyjb")));
        if (level.num(QStringLiteral("mrxc")) > 0)
          billsToday = till::BillsOfCardOnDay(kh, Today());
      })) {
    forgetCustomer();
    return;
  }

  if (params.size() > 0 && !params.isNull(QStringLiteral("yetx")) &&
      params.num(QStringLiteral("yetx")) > m.num(QStringLiteral("ye")))
    plat::MsgBox(QStringLiteral("此会员余额不足") + params.text(QStringLiteral("yetx")) + QStringLiteral("元"),
                 plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, QStringLiteral("余额"));

  // The day's limit is reached once the day's bills come up to it: the bills
  // of the day of this lookup by the clock, not of the day the till was
  // opened. A level without its row sets no limit.
  const double limit = level.num(QStringLiteral("mrxc"));
  if (limit > 0 && billsToday >= std::nearbyint(limit)) {
    plat::Warn(QStringLiteral("此会员今日限制消费") + level.text(QStringLiteral("mrxc")) + QStringLiteral("次"));
    return;
  }

  if (!m.isNull(QStringLiteral("qk")) && m.num(QStringLiteral("qk")) != 0)
    plat::Warn(QStringLiteral("此会员办卡时有欠费") + m.text(QStringLiteral("qk")) + QStringLiteral("元"));
  if (!m.isNull(QStringLiteral("xfqk")) && m.num(QStringLiteral("xfqk")) != 0)
    plat::Warn(QStringLiteral("此会员消费时有欠费") + m.text(QStringLiteral("xfqk")) + QStringLiteral("元"));

  if (!m.isNull(QStringLiteral("jzrq"))) {
    const QDate expiry = ParseDate(m.text(QStringLiteral("jzrq")));
    if (expiry.isValid() && Today().daysTo(expiry) < 0 && !plat::Ask(QStringLiteral("此卡已经到期，是否继续消费")))
      return;
  }
  fillCustomer(m, byMobile);
}

void frm_qiantai::fillCustomer(const db::Row& m, bool byMobile) {
  // Every box takes the member's value; a Null column empties its box.
  auto put = [&m](plat::TextBox* box, const char* col) { box->setText(m.text(QLatin1String(col))); };
  put(Tex_xkh, "kh");
  lookedUp_ = LookedUpCard::Of(m);
  put(Tex_xm, "xm");
  put(Tex_hyjb, "hyjb");
  // A discount no posting could have stored, or none at all (Null, empty),
  // is named and left out: no goods is sold at it as at 0.
  ShowRequiredFigure(Tex_zk, till::kMemberDiscount.name, m, till::kMemberDiscount.column);
  put(Tex_ye, "ye");
  put(Tex_sycs, "sycs");
  put(Tex_jf, "jf");
  put(Tex_cph, "cph");
  put(Tex_xfze, "xfze");
  put(Tex_xfcs, "xfcs");
  Tex_kh->setText(QString());
  Check1->setValue(m.flag(QStringLiteral("bxcs")) ? 1 : 0);
  put(Tex_yxqz, "jzrq");

  if (m.flag(QStringLiteral("photo"))) {
    const QString kh = Tex_xkh->Text().trimmed();
    if (!IsPlainFileName(kh) ||
        !Image1->LoadPicture(ProgramPath(QStringLiteral("photo/") + kh + QStringLiteral(".BMP"))))
      plat::Warn(QStringLiteral("未找到会员照片"));
  } else {
    Image1->ClearPicture();
  }
  put(Tex_bz, "bz");
  if (byMobile) Tex_sj->setText(QString());
}

// ---------------------------------------------------------------- cart

void frm_qiantai::prepareCartEditing() {
  VSFlexGrid1->setEditable(plat::Grid::EditKeyboardMouse);
  VSFlexGrid1->setColDataType(ColCount, plat::Grid::ColumnType::Boolean);
  VSFlexGrid1->setColDataType(ColGift, plat::Grid::ColumnType::Boolean);
}

void frm_qiantai::rebuildSellerLists() {
  QStringList staff;
  if (!RunDb([&] { staff = till::StaffNames(); }) || staff.isEmpty()) return;
  const QString list = plat::Grid::BuildComboList(staff);
  VSFlexGrid1->setColComboList(ColSeller1, list);
  VSFlexGrid1->setColComboList(ColSeller2, list);
}

void frm_qiantai::AppendCartLine(const CartGoods& goods, const QString& memberDiscount) {
  db::Row level;
  const bool member = !Tex_hyjb->Text().isEmpty();
  if (member && !RunDb([&] { level = till::LevelByName(Tex_hyjb->Text()); })) return;
  const bool memberPrice = member && level.flag(QStringLiteral("ahyj"));
  // A line is never priced by a stored figure no posting could have stored
  // (it reads as 0): the goods is refused, naming it.
  const StoredColumn& price = memberPrice ? till::kUniformMemberPrice : till::kReferencePrice;
  std::optional<QString> refusal;
  if (const std::optional<StoredFigure> figure = ForeignFigure(goods.stored, {price.column}))
    refusal = StoredFigureRefusal(price.name, *figure, kNotSold);
  else if (member && !memberPrice && !goods.yxdz)
    refusal = NotLoadedRefusal(Tex_zk, kNotSold);
  if (refusal) {
    plat::Warn(*refusal);
    return;
  }

  plat::Grid* g = VSFlexGrid1;
  g->AddItem(QString());
  prepareCartEditing();
  const int r = g->Rows() - 1;
  g->setTextMatrix(r, ColCode, goods.spbm);
  g->setTextMatrix(r, ColName, goods.spmc);
  g->setTextMatrix(r, ColQty, QStringLiteral("1"));

  if (!member) {
    g->setTextMatrix(r, ColPrice, goods.cksj);
    g->setTextMatrix(r, ColDiscount, QStringLiteral("100"));
  } else if (memberPrice) {
    g->setTextMatrix(r, ColPrice, goods.hyj);
    g->setTextMatrix(r, ColDiscount, QStringLiteral("100"));
  } else {
    g->setTextMatrix(r, ColPrice, goods.cksj);
    g->setTextMatrix(r, ColDiscount, goods.yxdz ? QStringLiteral("100") : memberDiscount);
  }
  // The line amount is money: worked out, it is rounded to the cent once.
  const double amount = Money(Val(g->TextMatrix(r, ColQty)) * Val(g->TextMatrix(r, ColPrice)) *
                              Val(g->TextMatrix(r, ColDiscount)) / 100);
  g->setTextMatrix(r, ColAmount, NumText(amount));

  const QString countItem = level.text(QStringLiteral("dyxm"));
  if (member && !level.isNull(QStringLiteral("dyxm")) && countItem == goods.spmc) {
    g->setCellChecked(r, ColCount, plat::Grid::Checked);
    g->setTextMatrix(r, ColAmount, QStringLiteral("0"));
  } else {
    g->setCellChecked(r, ColCount, plat::Grid::Unchecked);
  }
  g->setCellChecked(r, ColGift, plat::Grid::Unchecked);
  rebuildSellerLists();
}

void frm_qiantai::Tex_kstj_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // Enter with no code (nothing typed, or blanks only) asks for no goods:
  // nothing is looked up, so a goods an older file stored without a code is
  // never added, and nothing is said (a second Enter, a scanner's lone
  // Enter). Blanks go, as after any entry.
  if (Tex_kstj->Text().trimmed().isEmpty()) {
    Tex_kstj->setText(QString());
    return;
  }
  db::Row goods;
  if (RunDb([&] {
        OpenDatabase();
        goods = till::GoodsByCode(Tex_kstj->Text());
      })) {
    if (goods.size() == 0) {
      plat::Warn(QStringLiteral("无此商品"));
    } else {
      CartGoods g;
      g.spbm = goods.text(QStringLiteral("spbm"));
      g.spmc = goods.text(QStringLiteral("spmc"));
      g.cksj = PriceText(goods, "cksj");
      g.hyj = PriceText(goods, "hyj");
      g.yxdz = goods.flag(QStringLiteral("yxdz"));
      g.stored = goods;
      AppendCartLine(g, NumText(Val(Tex_zk->Text())));
    }
  }
  Tex_kstj->setText(QString());
}

void frm_qiantai::VSFlexGrid1_BeforeEdit(int row, int col, bool& cancel) {
  (void)row;
  if (col == ColCode || col == ColName || col == ColAmount) cancel = true;
}

void frm_qiantai::VSFlexGrid1_AfterEdit(int row, int col) {
  plat::Grid* g = VSFlexGrid1;
  QString mode;
  db::Row commission;
  if (!RunDb([&] {
        mode = DbConnection().queryOne(QStringLiteral("select ysfs from tbcssz")).text(QStringLiteral("ysfs"));
        commission = DbConnection().queryOne(
            QStringLiteral("select tcms, ticheng, cbj, kcb from tbspmc where spbm = ?"), {g->TextMatrix(row, ColCode)});
      })) {
    // The line could not be worked out again: the edit is put back, so that
    // the line keeps the amount and commissions of what it shows.
    g->RefuseEdit();
    return;
  }

  // Quantity, price and discount: a text that is not a number, or a negative
  // one, is refused: the first such cell is put back (a quantity as it was,
  // or as 1 when that was no number either; a price or discount as the
  // number it was), and the edit is refused.
  bool valid = true;
  for (int c : {ColQty, ColPrice, ColDiscount}) {
    if (IsAmountText(g->TextMatrix(row, c))) continue;
    plat::Warn(kBad);
    RefuseLineEdit(g, row, c, c == ColQty);
    valid = false;
    break;
  }
  // A discount typed is a percentage from 0 to 100: one above would charge
  // more than the price. The cell goes back as it was and the line keeps its
  // amount.
  if (valid && col == ColDiscount && OutOfDiscountRange(Val(g->TextMatrix(row, ColDiscount)))) {
    plat::Warn(kDiscountOutOfRange);
    RefuseLineEdit(g, row, ColDiscount, false);
    valid = false;
  }
  if (valid) {
    // The quantity as the sale books it, to the hundredth, or to the tenth
    // on a count line, whose quantity is the uses it takes: the stock, the
    // line, the uses, the receipt and the amount worked out here see that
    // one figure.
    const double q = g->CellChecked(row, ColCount) == plat::Grid::Checked ? RoundCellToTenth(g, row, ColQty)
                                                                          : RoundCellToHundredth(g, row, ColQty);
    const double p = Val(g->TextMatrix(row, ColPrice));
    const double d = Val(g->TextMatrix(row, ColDiscount));
    double a = q * p * d / 100;
    if (mode == QStringLiteral("四舍五入"))
      a = RoundHalfEven(a);
    else if (mode != QStringLiteral("不抹零"))
      a = RoundDown(a);
    a = Money(a);  // to the cent, as every amount is booked
    if (!IsStorableNumber(a)) {
      // The edit is dropped: the line keeps the figures of its amount.
      plat::Warn(kBad);
      if (col == ColQty || col == ColPrice || col == ColDiscount) {
        RefuseLineEdit(g, row, col, col == ColQty);
      } else {
        g->RefuseEdit();
        g->setTextMatrix(row, ColQty, QStringLiteral("1"));
      }
    } else if (g->CellChecked(row, ColCount) == plat::Grid::Unchecked) {
      g->setTextMatrix(row, ColAmount, NumText(a));
    } else {
      g->setTextMatrix(row, ColAmount, QStringLiteral("0"));
    }
    if (g->CellChecked(row, ColGift) == plat::Grid::Checked) g->setTextMatrix(row, ColAmount, QStringLiteral("0"));
  }

  // A typed commission is a number not below 0; any other text is dropped
  // and the cell takes back what it held.
  if ((col == ColCommission1 || col == ColCommission2) && !g->TextMatrix(row, col).isEmpty() &&
      !IsAmountText(g->TextMatrix(row, col))) {
    plat::Warn(kBad);
    g->RefuseEdit();
  }

  if (commission.size() == 0) return;
  const QString mode2 = commission.text(QStringLiteral("tcms"));
  for (auto [seller, share] : {std::pair{int(ColSeller1), int(ColCommission1)}, std::pair{int(ColSeller2), int(ColCommission2)}}) {
    if (g->TextMatrix(row, seller).isEmpty()) continue;
    if (mode2 == QStringLiteral("固定金额")) {
      g->setTextMatrix(row, share, commission.text(QStringLiteral("ticheng")));
    } else if (mode2 == QStringLiteral("按比例")) {
      // With kcb the commission is taken of the margin: the amount less the
      // cost of the quantity sold.
      double base = Val(g->TextMatrix(row, ColAmount));
      if (commission.flag(QStringLiteral("kcb")))
        base -= commission.num(QStringLiteral("cbj")) * Val(g->TextMatrix(row, ColQty));
      g->setTextMatrix(row, share, NumText(base * commission.num(QStringLiteral("ticheng")) / 100));
    }
  }
}

void frm_qiantai::Com_scsp_Click() {
  const int r = VSFlexGrid1->Row();
  if (r <= 0) {
    plat::Warn(QStringLiteral("请选中删除商品"));
    return;
  }
  if (VSFlexGrid1->Rows() <= 1) {
    plat::Warn(QStringLiteral("没有商品可删除"));
    return;
  }
  VSFlexGrid1->RemoveItem(r);
}

void frm_qiantai::forgetCustomer() {
  for (plat::TextBox* b : {Tex_xkh, Tex_ye, Tex_xfze, Tex_xm, Tex_sycs, Tex_xfcs, Tex_hyjb, Tex_zk, Tex_jf, Tex_cph,
                           Tex_bz, Tex_yxqz})
    b->setText(QString());
  lookedUp_.reset();
  Check1->setValue(0);
  Image1->ClearPicture();
}

void frm_qiantai::clearCustomer() {
  forgetCustomer();
  Tex_kh->setText(QString());
  Tex_sj->setText(QString());
}

void frm_qiantai::ClearTill() {
  VSFlexGrid1->setRows(1);
  clearCustomer();
}

void frm_qiantai::Com_shcd_Click() {
  const bool hasLines = VSFlexGrid1->Rows() > 1;
  if (!Tex_xkh->Text().isEmpty()) {
    if (hasLines && !plat::Ask(QStringLiteral("确认删除吗?"))) return;
    ClearTill();
    return;
  }
  if (hasLines)
    VSFlexGrid1->setRows(1);
  else
    plat::Warn(QStringLiteral("请选中要作废的单据"));
}

// ---------------------------------------------------------------- checkout

void frm_qiantai::Com_js_Click() {
  plat::Grid* g = VSFlexGrid1;
  if (g->Rows() <= 1) {
    plat::Warn(QStringLiteral("没有输入商品信息"));
    return;
  }
  // A settlement left open starts afresh.
  if (auto* old = plat::Find<frm_js>()) old->Unload();
  frm_js* js = plat::Get<frm_js>();
  auto add = [](plat::TextBox* box, double v) { box->setText(NumText(Val(box->Text()) + v)); };

  if (Tex_xkh->Text().isEmpty()) {
    for (int r = 1; r < g->Rows(); ++r) {
      js->Tex_xm->setText(QStringLiteral("散客"));
      add(js->Tex_zhze, Val(g->TextMatrix(r, ColAmount)));
      js->Tex_xj->setText(js->Tex_zhze->Text());  // 现金实付 follows it
      js->Tex_czk->setEnabled(false);
      js->Tex_czk->setText(QStringLiteral("0"));
      for (plat::TextBox* b : {js->Tex_yhk, js->Tex_xfq, js->Tex_yhje}) b->setText(QStringLiteral("0"));
      js->Tex_xfcs->setEnabled(false);
      js->Tex_xfcs->setText(QStringLiteral("0"));
      js->Tex_qf->setEnabled(false);
      js->Tex_qf->setText(QStringLiteral("0"));
      js->Tex_zsjf->setEnabled(false);
    }
    js->ShowModal();
    return;
  }

  db::Row params;
  db::Row level;
  std::vector<db::Row> goods(size_t(g->Rows()));
  if (!RunDb([&] {
        OpenDatabase();
        params = DbConnection().queryOne(QStringLiteral("select jffs, spjffs, ckskjf from tbcssz"));
        level = till::LevelByName(Tex_hyjb->Text());
        if (params.text(QStringLiteral("jffs")) == QStringLiteral("按商品积分率"))
          for (int r = 1; r < g->Rows(); ++r) goods[size_t(r)] = till::GoodsByCode(g->TextMatrix(r, ColCode));
      })) {
    js->Unload();
    return;
  }
  js->SetLookedUpCard(lookedUp_);
  const QString jffs = params.text(QStringLiteral("jffs"));
  const bool byAmount = params.text(QStringLiteral("spjffs")) == QStringLiteral("按金额积分");
  const till::PointsRate levelRate = till::RateOf(level, till::kLevelPointsRate);
  // The first rate a line's points go by that no posting could have stored.
  std::optional<till::PointsRate> unsound;

  for (int r = 1; r < g->Rows(); ++r) {
    js->Tex_xm->setText(Tex_xm->Text());
    js->Tex_kh->setText(Tex_xkh->Text());
    js->Tex_ye->setText(Tex_ye->Text());
    js->Tex_hyjb->setText(Tex_hyjb->Text());
    js->Tex_sycs->setText(Tex_sycs->Text());
    js->Tex_jf->setText(Tex_jf->Text());
    js->Check1->setValue(Check1->Value());
    const double qty = Val(g->TextMatrix(r, ColQty));
    const double amount = Val(g->TextMatrix(r, ColAmount));
    if (g->CellChecked(r, ColCount) == plat::Grid::Checked) {
      if (g->CellChecked(r, ColGift) != plat::Grid::Checked) {
        add(js->Tex_xfcs, qty);
        if (!params.isNull(QStringLiteral("ckskjf"))) add(js->Tex_zsjf, qty * params.num(QStringLiteral("ckskjf")));
      }
    } else {
      const bool byLevel = jffs == QStringLiteral("按会员级别");
      if (byLevel || jffs == QStringLiteral("按商品积分率")) {
        const till::PointsRate rate = byLevel ? levelRate : till::RateOf(goods[size_t(r)], till::kGoodsPointsRate);
        if (rate.unsound && !unsound) unsound = rate;
        if (rate.rate) add(js->Tex_zsjf, (byLevel || byAmount ? amount : qty) * *rate.rate);
      }
      for (plat::TextBox* b : {js->Tex_yhk, js->Tex_xfq, js->Tex_yhje, js->Tex_xj}) b->setText(QStringLiteral("0"));
      add(js->Tex_zhze, amount);
      js->Tex_czk->setText(js->Tex_zhze->Text());
      js->Tex_qf->setText(QStringLiteral("0"));
    }
    js->Tex_bz->setText(Tex_bz->Text());
  }
  // Points are not worked out by a rate no posting could have stored: the
  // box is left empty, the rate named, and the settlement refuses until the
  // operator types the points.
  if (unsound) TellNotLoaded(js->Tex_zsjf, unsound->name, *unsound->unsound);
  js->ShowModal();
}

// ---------------------------------------------------------------- other windows

void frm_qiantai::Com_tjsp_Click() { plat::Get<frm_xzsp>()->ShowModal(); }
void frm_qiantai::Com_tjhy_Click() { OpenWindowByName(QStringLiteral("frm_tjhy"), true); }
void frm_qiantai::Com_cz_Click() { OpenWindowByName(kRechargeWindow); }
void frm_qiantai::Com_hyxfjl_Click() { OpenWindowByName(kMemberBillsWindow); }
void frm_qiantai::Com_skxf_Click() { OpenWindowByName(kWalkInBillsWindow); }
void frm_qiantai::Com_ckzy_Click() { OpenWindowByName(kCountCardWindow, true); }
void frm_qiantai::Command1_Click() { OpenWindowByName(kTimedWindow); }
void frm_qiantai::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_qiantai)
