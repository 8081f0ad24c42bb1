/*
 * Runs the open-table hub: a plate list on the left, the open bill lines of the clicked plate on
 * the right, and buttons that act on the chosen plate or line. Plates and lines are read and
 * written through the opentable record functions inside RunDb, which returns false when the work
 * fails, and each handler then stops before touching the grids. The item entry, change-of-plate,
 * combined-checkout and settlement windows are opened modal from here. ListPlates and ClearLines
 * are public so other windows can refresh these grids after they book something. The row chosen in
 * the plate grid decides what settlement acts on, and focusing either text box clears that choice.
 */
#include "timed/frm_ktxf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"
#include "timed/frm_hp.h"
#include "timed/frm_ktjs.h"
#include "timed/frm_kssy.h"
#include "timed/frm_lhjs.h"
#include "timed/opentable_records.h"

namespace {
// Column of the plate number in the plate grid, matching the "ph" field mapped in ListPlates.
constexpr int kPlate = 1;
// Column of the plate state; reserving, cancelling and changing plates all test this cached text,
// not the stored state.
constexpr int kState = 3;
}  // namespace

frm_ktxf::frm_ktxf() : plat::Form(QStringLiteral("frm_ktxf")) {
  using plat::make;
  setCaption(QStringLiteral("开台消费"));
  setTopDivisor(5);

  VSFlexGrid1 = make<plat::Grid>(this, "VSFlexGrid1");
  VSFlexGrid2 = make<plat::Grid>(this, "VSFlexGrid2");
  Text1 = make<plat::TextBox>(this, "Text1");
  Text1->setMinimumWidth(80);  // a plate number in full
  Com_kskt = make<plat::CommandButton>(this, "Com_kskt", QStringLiteral("快速开台/加单"));
  Label1 = make<plat::Label>(this, "Label1", QStringLiteral("输入要结算的牌号"));
  Text2 = make<plat::TextBox>(this, "Text2");
  Command2 = make<plat::CommandButton>(this, "Command2", QStringLiteral("结算"));
  Command1 = make<plat::CommandButton>(this, "Command1", QStringLiteral("删除商品"));
  Command3 = make<plat::CommandButton>(this, "Command3", QStringLiteral("预定"));
  Com_cx = make<plat::CommandButton>(this, "Com_cx", QStringLiteral("撤销"));
  Com_hp = make<plat::CommandButton>(this, "Com_hp", QStringLiteral("换牌"));
  Com_lhjz = make<plat::CommandButton>(this, "Com_lhjz", QStringLiteral("联合结账"));
  Com_cz = make<plat::CommandButton>(this, "Com_cz", QStringLiteral("充值"));
  Com_tjhy = make<plat::CommandButton>(this, "Com_tjhy", QStringLiteral("添加会员"));
  Com = make<plat::CommandButton>(this, "Com", QStringLiteral("关闭"));

  // The seven action buttons sit first, then the quick-open box and its button, with the close
  // button pushed to the far right by the stretch.
  auto* top = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Com_tjhy, Com_cz, Com_cx, Com_hp, Com_lhjz, Command3, Command1})
    top->addWidget(w);
  top->addSpacing(12);
  top->addWidget(Text1);
  top->addWidget(Com_kskt);
  top->addStretch(1);
  top->addWidget(Com);
  auto* grids = new QHBoxLayout;
  // The lines grid gets three times the width of the plate grid.
  grids->addWidget(VSFlexGrid1, 1);
  grids->addWidget(VSFlexGrid2, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1);
  bottom->addWidget(Text2);
  bottom->addWidget(Command2);
  bottom->addStretch(1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(grids, 1);
  v->addLayout(bottom);
  resize(960, 560);

  // Button clicks and grid events are routed to the VB-style handlers below; 充值 and 添加会员 get no
  // connection.
  connect(VSFlexGrid1, &plat::Grid::Click, this, &frm_ktxf::VSFlexGrid1_Click);
  connect(VSFlexGrid1, &plat::Grid::DblClick, this, &frm_ktxf::VSFlexGrid1_DblClick);
  connect(Text1, &plat::TextBox::GotFocus, this, &frm_ktxf::Text1_GotFocus);
  connect(Text2, &plat::TextBox::GotFocus, this, &frm_ktxf::Text2_GotFocus);
  connect(Com_kskt, &plat::CommandButton::Click, this, &frm_ktxf::Com_kskt_Click);
  connect(Command3, &plat::CommandButton::Click, this, &frm_ktxf::Command3_Click);
  connect(Com_cx, &plat::CommandButton::Click, this, &frm_ktxf::Com_cx_Click);
  connect(Com_hp, &plat::CommandButton::Click, this, &frm_ktxf::Com_hp_Click);
  connect(Com_lhjz, &plat::CommandButton::Click, this, &frm_ktxf::Com_lhjz_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_ktxf::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_ktxf::Command2_Click);
  connect(Com, &plat::CommandButton::Click, this, &frm_ktxf::Com_Click);
}

void frm_ktxf::SetupLinesGrid(plat::Grid* grid) {
  // The ten titles must stay in LineCol order, starting at column 1, because AppendLine and the
  // settlement window address the columns by those enum values.
  plat::listframe::SetupGrid(grid, {QStringLiteral("项目名称"), QStringLiteral("单价"), QStringLiteral("数量"),
                                    QStringLiteral("折扣"), QStringLiteral("金额"), QStringLiteral("指定"),
                                    QStringLiteral("赠送"), QStringLiteral("服务员"), QStringLiteral("备注"),
                                    QStringLiteral("行号")});
  // The designated and gift columns show ticks, filled from the zhiding and zengsong flags in
  // AppendLine.
  grid->setColDataType(ColDesignated, plat::Grid::ColumnType::Boolean);
  grid->setColDataType(ColGift, plat::Grid::ColumnType::Boolean);
}

void frm_ktxf::AppendLine(plat::Grid* grid, const db::Row& line) {
  // The first map copies text fields into their columns; the second fills the two Boolean columns
  // from flag fields.
  AppendRecordRow(grid, line,
                  {{ColName, "spmc"}, {ColPrice, "dj"}, {ColQty, "sl"}, {ColDiscount, "zk"}, {ColAmount, "je"},
                   {ColWaiter, "fwy"}, {ColRemark, "bz"}, {ColId, "id"}},
                  {{ColDesignated, "zhiding"}, {ColGift, "zengsong"}});
}

void frm_ktxf::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1,
                             {QStringLiteral("牌号"), QStringLiteral("限制人数"), QStringLiteral("状态")});
  // The three columns side by side within the plate list.
  VSFlexGrid1->setColWidth(1, 975);
  VSFlexGrid1->setColWidth(2, 1050);
  VSFlexGrid1->setColWidth(3, 825);
  SetupLinesGrid(VSFlexGrid2);
  ListPlates();
}

void frm_ktxf::ListPlates() {
  db::Rows plates;
  // When the read fails or tbph has no rows, the old rows stay instead of being cleared to the
  // title row.
  if (!RunDb([&] { plates = opentable::AllPlates(); }) || plates.empty()) return;
  VSFlexGrid1->setRows(1);
  for (const db::Row& r : plates) AppendRecordRow(VSFlexGrid1, r, {{kPlate, "ph"}, {2, "xzrs"}, {kState, "zhuangtai"}});
}

void frm_ktxf::ClearLines() { VSFlexGrid2->setRows(1); }

void frm_ktxf::VSFlexGrid1_Click() {
  const int row = VSFlexGrid1->Row();
  db::Rows lines;
  // With no data row chosen (row 0), nothing is read and the lines grid is just cleared; a failed
  // read leaves the previous lines on screen.
  if (row >= 1 && !RunDb([&] { lines = opentable::PlateLines(VSFlexGrid1->TextMatrix(row, kPlate)); })) return;
  ClearLines();
  for (const db::Row& l : lines) AppendLine(VSFlexGrid2, l);
}

void frm_ktxf::openItemEntry(const QString& ph) {
  // The item-entry window is filled with this plate's lines before it is shown.
  auto* entry = plat::Get<frm_kssy>();
  entry->ListPlateLines(ph);
  entry->ShowModal();
}

void frm_ktxf::VSFlexGrid1_DblClick() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中牌号"));
  if (row < 0) return;
  openItemEntry(VSFlexGrid1->TextMatrix(row, kPlate));
}

// Dropping the plate choice makes this box, and not a grid row, the source for the next quick
// open.
void frm_ktxf::Text1_GotFocus() { VSFlexGrid1->setRow(0); }

// Moving to the settle box clears the lines and the chosen row, so Command2 then uses the typed
// number. For example, clicking plate row 2 and then this box sets the row to 0, and 结算 reads
// Text2.
void frm_ktxf::Text2_GotFocus() {
  ClearLines();
  VSFlexGrid1->setRow(0);
}

void frm_ktxf::Com_kskt_Click() {
  const QString ph = Text1->Text().trimmed();
  if (ph.isEmpty()) {
    plat::Warn(QStringLiteral("请输入牌号"));
    Text1->setFocus();
    return;
  }
  openItemEntry(ph);
  // The box is cleared once openItemEntry returns, ready for the next plate number.
  Text1->setText(QString());
  Text1->setFocus();
}

void frm_ktxf::Command3_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要预定的牌号"));
  if (row < 0) return;
  // A plate shown as in use cannot be reserved.
  if (VSFlexGrid1->TextMatrix(row, kState) == opentable::kInUse) {
    plat::Warn(QStringLiteral("此牌号正在使用"));
    return;
  }
  bool reserved = false;
  if (!RunDb([&] { reserved = opentable::SetPlateState(VSFlexGrid1->TextMatrix(row, kPlate), opentable::kReserved); }))
    return;
  // The grid shows 预定 only if the update matched a stored plate.
  if (reserved) VSFlexGrid1->setTextMatrix(row, kState, opentable::kReserved);
}

void frm_ktxf::Com_cx_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要撤销的牌号"));
  if (row < 0) return;
  const QString ph = VSFlexGrid1->TextMatrix(row, kPlate);
  bool busy = false;
  // The line check and the freeing run in one RunDb call, so a plate is freed only when it has no
  // lines.
  if (!RunDb([&] {
        busy = opentable::PlateHasLines(ph);
        if (!busy) opentable::SetPlateState(ph, opentable::kFree);
      }))
    return;
  if (busy) {
    plat::Warn(QStringLiteral("此房间正在使用"));
    return;
  }
  VSFlexGrid1->setTextMatrix(row, kState, opentable::kFree);
}

void frm_ktxf::Com_hp_Click() {
  const int row = SelectedRow(VSFlexGrid1, QStringLiteral("请选中要转出的牌号"));
  if (row < 0) return;
  if (VSFlexGrid1->TextMatrix(row, kState) == opentable::kFree) {
    plat::Warn(QStringLiteral("此牌号空闲，不能转出"));
    return;
  }
  // Any frm_hp instance still loaded is unloaded first, so a new window starts with the chosen
  // source plate.
  if (auto* old = plat::Find<frm_hp>()) old->Unload();
  auto* hp = plat::Get<frm_hp>();
  hp->Combo1->setText(VSFlexGrid1->TextMatrix(row, kPlate));
  hp->ShowModal();
}

void frm_ktxf::Com_lhjz_Click() {
  if (auto* old = plat::Find<frm_lhjs>()) old->Unload();
  plat::Get<frm_lhjs>()->ShowModal();
}

void frm_ktxf::Command1_Click() {
  const int row = SelectedRow(VSFlexGrid2, QStringLiteral("请选中要删除的商品"));
  if (row < 0) return;
  // The line is identified by the id held in the hidden ColId column, keyed on tbxmqd.id.
  DeleteListedRecord(VSFlexGrid2, row, QStringLiteral("tbxmqd"), QStringLiteral("id"),
                     VSFlexGrid2->TextMatrix(row, ColId));
}

void frm_ktxf::Command2_Click() {
  // The chosen plate, else the typed number; the lines come from the open
  // bill, never from the lines grid.
  const int row = VSFlexGrid1->Row();
  // Row 0 or below means no grid choice. The focus handlers set that state, so the typed number is
  // used.
  const QString ph = row >= 1 ? VSFlexGrid1->TextMatrix(row, kPlate) : Text2->Text().trimmed();
  if (ph.isEmpty()) {
    plat::Warn(QStringLiteral("请选中或输入要结算的牌号"));
    return;
  }
  frm_ktjs::SettlePlates({ph}, false);
}

// Close only unloads this form; windows opened from here are not touched.
void frm_ktxf::Com_Click() { Unload(); }

STATIONPOS_FORM(frm_ktxf)
