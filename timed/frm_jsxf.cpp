/*
 * Keeps a live list of timed-consumption clocks. Form_Load sets up the grid, starts the one-minute
 * timer and lets RefreshClocks add one row per stored clock, with its elapsed minutes counted from
 * its start time. After that the grid, not the database, holds the elapsed minutes: each tick adds
 * one to every row, starting a clock appends a row built from the timing standard, and voiding
 * removes a row only once the database reports the clock voided. Settling, by typed customer text
 * or by double click, reads the clock's stored figures again by customer text and joins them to
 * the grid's elapsed minutes. It then prices the clock and fills frm_jsjs, which is shown modal.
 */
#include "timed/frm_jsxf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/stored_figures.h"
#include "platform/values.h"
#include "platform/ui.h"
#include "timed/frm_jsjs.h"
#include "timed/timed_charge.h"
#include "timed/timed_records.h"

namespace {

const QColor kGridColour(255, 224, 192);
const QColor kReminded(230, 0, 0);
// One minute per tick, so Timer1_Timer can add exactly one minute to the elapsed column each time.
constexpr int kTickMs = 60000;

}  // namespace

frm_jsxf::frm_jsxf() : plat::Form(QStringLiteral("frm_jsxf")) {
  using plat::make;
  setCaption(QStringLiteral("计时消费"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("会员卡号/非会员姓名或手机"));
  Tex_kh = make<plat::TextBox>(this, "Tex_kh");
  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("开始计时"));
  Label3 = make<plat::Label>(this, "Label3", QStringLiteral("会员卡号/非会员姓名或手机"));
  Tex_jsxx = make<plat::TextBox>(this, "Tex_jsxx");
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("结算"));
  Command3 = make<plat::CommandButton>(this, "Command3", QStringLiteral("作废此单"));
  Timer1 = new plat::Timer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The timer stays off until Form_Load has built the grid it advances.
  Timer1->setEnabled(false);

  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(Tex_kh, 1);
  top->addWidget(Command1);
  top->addWidget(Command3);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label3);
  bottom->addWidget(Tex_jsxx, 1);
  bottom->addWidget(Command2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(bottom);
  resize(11880 / 15, 7770 / 15);

  connect(Command1, &plat::CommandButton::Click, this, &frm_jsxf::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_jsxf::Command2_Click);
  connect(Command3, &plat::CommandButton::Click, this, &frm_jsxf::Command3_Click);
  connect(Timer1, &plat::Timer::Tick, this, &frm_jsxf::Timer1_Timer);
  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_jsxf::VSFlexGrid1_DblClick);
}

void frm_jsxf::Form_Load() {
  plat::Grid* g = VSFlexGrid1;
  g->ApplyListSettings();
  g->setCols(13);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setRows(1);
  g->setColHidden(0, true);
  g->setColWidth(ColCustomer, 1800);
  g->setColWidth(ColStart, 2500);
  const char* titles[] = {"顾客信息", "开始时间", "收费标准", "限制时间", "消费时间", "消费项目",
                          "押金",     "如果超时", "收费",     "封顶金额", "提前提醒"};
  // titles[c - 1] gives column c its title, so the array must follow the Column order from
  // ColCustomer (1) to ColRemind (11).
  for (int c = ColCustomer; c <= ColRemind; ++c) g->setTextMatrix(0, c, QString::fromUtf8(titles[c - 1]));
  g->setBackColor(kGridColour);
  g->setEditable(plat::Grid::EditNone);

  Timer1->setInterval(kTickMs);
  Timer1->setEnabled(true);
  RefreshClocks();
}

void frm_jsxf::Form_Unload(bool& cancel) {
  (void)cancel;
  // Only the timer is stopped here; cancel is never set, so this unload never keeps the window
  // open.
  Timer1->setEnabled(false);
}

void frm_jsxf::RefreshClocks() {
  plat::Grid* g = VSFlexGrid1;
  // The grid goes back to its title row before the read, so a failed read leaves an empty list
  // rather than old rows.
  g->setRows(1);
  db::Rows clocks;
  if (!RunDb([&] { clocks = timed::ListClocks(); })) return;
  const QDateTime now = Now();
  for (const db::Row& r : clocks) {
    g->AddItem(QString());
    const int row = g->Rows() - 1;
    auto put = [&](int col, const char* field) { g->setTextMatrix(row, col, r.text(QLatin1String(field))); };
    put(ColCustomer, "gkxx");
    put(ColStart, "blrq");
    put(ColPrice, "sfbz");
    put(ColIncluded, "xzsj");
    // Elapsed minutes come from the stored start time (blrq) against one now taken before the
    // loop, so every row is measured to the same instant.
    g->setTextMatrix(row, ColElapsed,
                     QString::number(timed::ElapsedMinutes(ParseDateTime(r.text(QStringLiteral("blrq"))), now)));
    put(ColItem, "xfxm");
    put(ColDeposit, "yj");
    put(ColUnit, "cssj");
    put(ColFee, "cssf");
    put(ColCap, "fdje");
    put(ColRemind, "txsj");
  }
}

void frm_jsxf::Command1_Click() {
  timed::StartResult r;
  if (!RunDbOrWarn(QStringLiteral("保存失败："), [&] { r = timed::StartClock(Tex_kh->Text(), Now()); })) return;
  switch (r.outcome) {
    // A missing standard gives no message here; the grid and the typed text stay as they are.
    case timed::StartOutcome::NoStandard:
      return;
    case timed::StartOutcome::NoItem:
      plat::Warn(QStringLiteral("计时项目未设置,请在计时标准设置中选择计时消费对应项目"));
      return;
    case timed::StartOutcome::ItemNotGoods:
      plat::Warn(QStringLiteral("计时项目（%1）不是商品名称,请在计时标准设置中选择计时消费对应项目")
                     .arg(r.standard.text(QStringLiteral("dyxm"))));
      return;
    case timed::StartOutcome::NoCustomer:
      plat::Warn(QStringLiteral("请输入顾客信息"));
      return;
    case timed::StartOutcome::Running:
      plat::Warn(QStringLiteral("此顾客已经在计时,不能重复消费"));
      // Only this refusal clears the typed customer text; the other refusals keep it.
      Tex_kh->setText(QString());
      return;
    case timed::StartOutcome::Started:
      break;
  }
  // The clock is stored; its row joins the bottom of the list.
  plat::Grid* g = VSFlexGrid1;
  g->AddItem(QString());
  const int row = g->Rows() - 1;
  const db::Row& s = r.standard;
  auto put = [&](int col, const char* field) { g->setTextMatrix(row, col, s.text(QLatin1String(field))); };
  g->setTextMatrix(row, ColCustomer, r.gkxx);
  g->setTextMatrix(row, ColStart, r.blrq);
  // The new row copies the standard's columns (qbj, qbsj, tx), whose names differ from the clock
  // columns RefreshClocks reads (sfbz, xzsj, txsj). The customer text and start time are the ones
  // StartClock returned.
  put(ColPrice, "qbj");
  put(ColIncluded, "qbsj");
  // A fresh clock shows 0 minutes, and the first tick makes it 1.
  g->setTextMatrix(row, ColElapsed, QStringLiteral("0"));
  put(ColItem, "dyxm");
  put(ColDeposit, "yj");
  put(ColUnit, "cssj");
  put(ColFee, "cssf");
  put(ColCap, "fdje");
  put(ColRemind, "tx");
  Tex_kh->setText(QString());
}

void frm_jsxf::Timer1_Timer() {
  plat::Grid* g = VSFlexGrid1;
  for (int row = 1; row < g->Rows(); ++row) {
    // Each tick adds a minute to what the grid shows instead of counting again from the start
    // time, so the column is the listing's figure plus the ticks since.
    const double elapsed = Val(g->TextMatrix(row, ColElapsed)) + 1;
    g->setTextMatrix(row, ColElapsed, NumText(elapsed));
    const double remaining = Val(g->TextMatrix(row, ColIncluded)) - elapsed;
    // Example: 限制时间 60 and 提前提醒 10. The tick that makes elapsed 50 leaves remaining 10, and 10 >=
    // 10 turns the customer red. Each later tick only lowers remaining (below zero once past 60),
    // so the row stays red.
    if (Val(g->TextMatrix(row, ColRemind)) >= remaining) g->setCellForeColor(row, ColCustomer, kReminded);
  }
}

void frm_jsxf::Command3_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = ::SelectedRow(g, QStringLiteral("请选中要作废的单据"));
  // The row is recorded before the confirmation, so a void the operator declines still makes it
  // ChosenRow. With nothing chosen, ChosenRow becomes 0, the title row.
  selectedRow_ = row < 0 ? 0 : row;
  if (row < 0) return;
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return;
  bool voided = false;
  // The clock is voided by its customer text, not by row. The row leaves the grid only when
  // VoidClock reports a clock voided, and a database failure leaves both as they were.
  if (!RunDb([&] { voided = timed::VoidClock(g->TextMatrix(row, ColCustomer)); })) return;
  if (voided) g->RemoveItem(row);
}

void frm_jsxf::Command2_Click() {
  // Only an empty box asks for the text; blanks alone are looked for (and
  // found nowhere, as no clock has an empty customer text).
  if (Tex_jsxx->Text().isEmpty()) {
    plat::Warn(QStringLiteral("请输入顾客信息再结算"));
    return;
  }
  // The trimmed text must equal a customer cell exactly, and the first matching row is settled.
  const QString wanted = Tex_jsxx->Text().trimmed();
  plat::Grid* g = VSFlexGrid1;
  for (int row = 1; row < g->Rows(); ++row) {
    if (g->TextMatrix(row, ColCustomer) == wanted) {
      settle(row);
      return;
    }
  }
  plat::Warn(QStringLiteral("无此顾客信息"));
}

void frm_jsxf::VSFlexGrid1_DblClick() {
  const int row = VSFlexGrid1->Row();
  // A double click on the title row settles nothing and leaves the earlier choice.
  if (row < VSFlexGrid1->FixedRows()) return;
  selectedRow_ = row;
  settle(row);
}

void frm_jsxf::settle(int row) {
  plat::Grid* g = VSFlexGrid1;
  // The clock is priced by its figures as stored, read again by its
  // customer text (the list shows a figure no posting could have stored as
  // 0). A clock whose item is no goods name settles with the item the
  // standard names now.
  db::Row clock;
  QString item;
  if (!RunDb([&] {
        clock = timed::ReadClock(g->TextMatrix(row, ColCustomer));
        if (clock.size() > 0) item = timed::SettlementItem(clock.text(QStringLiteral("xfxm")));
      }))
    return;
  // No stored clock for that customer text gives 无此顾客信息 and opens no settlement.
  if (clock.size() == 0) {
    plat::Warn(QStringLiteral("无此顾客信息"));
    return;
  }
  timed::ClockFigures f;
  f.sfbz = clock.text(timed::kClockStartPrice.column);
  f.xzsj = clock.text(timed::kClockIncluded.column);
  // The minutes priced are the grid's ticked minutes, not a count from the stored start time, so
  // the charge follows the figure the list showed.
  f.xfsj = g->TextMatrix(row, ColElapsed);
  f.yj = clock.text(timed::kClockDeposit.column);
  f.cssj = clock.text(timed::kClockUnit.column);
  f.cssf = clock.text(timed::kClockFee.column);
  f.fdje = clock.text(timed::kClockCap.column);

  auto* js = plat::Get<frm_jsjs>();
  js->Tex_kh->setText(clock.text(QStringLiteral("gkxx")));
  js->Tex_ldsj->setText(clock.text(QStringLiteral("blrq")));
  js->Tex_dqsj->setText(DateTimeText(Now()));
  js->Tex_xfsc->setText(f.xfsj);
  js->Tex_xfxm->setText(item);
  // A figure no posting could have stored is named and left out: the boxes
  // that show it stay empty, the charge is not worked out from it (确定
  // refuses until the operator types one), nor the deposit's refund or
  // extra payment.
  const struct {
    const StoredColumn& figure;
    plat::TextBox* box;  // none: not shown
  } figures[] = {{timed::kClockStartPrice, js->Tex_sfbz}, {timed::kClockIncluded, js->Tex_xzsj},
                 {timed::kClockUnit, nullptr},           {timed::kClockFee, nullptr},
                 {timed::kClockCap, nullptr},            {timed::kClockDeposit, js->Tex_yj}};
  std::optional<std::pair<QString, StoredFigure>> unpriced;  // the first figure of the charge left out
  bool depositLeftOut = false;
  for (const auto& [figure, box] : figures) {
    const std::optional<StoredFigure> foreign = ForeignFigure(clock, {figure.column});
    if (!foreign) {
      if (box) box->setText(clock.text(figure.column));
      continue;
    }
    TellNotLoaded(box, figure.name, *foreign);
    // The deposit is found by comparing addresses with timed::kClockDeposit, so the table must
    // hold that very object and not a copy.
    if (&figure == &timed::kClockDeposit)
      depositLeftOut = true;
    else if (!unpriced)
      unpriced = {figure.name, *foreign};
  }
  if (unpriced) {
    // With any figure of the charge left out, nothing is priced and no refund or extra payment is
    // set here. The first such figure names the reason in 消费总额.
    MarkNotLoaded(js->Tex_xfze, unpriced->first, unpriced->second);
  } else {
    const timed::Charge charge = timed::PriceClock(f);
    js->Tex_xfze->setText(charge.xfze);
    // PriceClock gives a refund or an extra payment only where it has one. A deposit left out
    // keeps both empty even when the charge gave them.
    if (!depositLeftOut && charge.thje) js->Tex_thje->setText(*charge.thje);
    if (!depositLeftOut && charge.bjje) js->Tex_bjje->setText(*charge.bjje);
  }
  // The call returns only when the settlement window closes.
  js->ShowModal();
}

STATIONPOS_FORM(frm_jsxf)
