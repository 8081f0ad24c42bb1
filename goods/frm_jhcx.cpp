/*
 * Lists rows of the purchase table tbjhd in a grid through the journal helpers, filtered by a time
 * range from the two date pickers and by name, category, supplier and remark. Titles and Fields
 * are parallel lists, so grid column n (from 1, after the hidden column 0) shows tbjhd field
 * Fields()[n-1] under Titles()[n-1]. Form_Load must run first: it sets up the grid, opens the
 * database and fills the three filter combos. The buttons then requery, clear the filters, delete
 * the chosen purchase while lowering the goods stock, export or close.
 */
#include "goods/frm_jhcx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/rights.h"
#include "goods/journal_list.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/values.h"
#include "platform/ui.h"

namespace {
// Grid column titles in the order of Fields; the eighth, 进货时间, lands in grid column 8, which
// Form_Load widens for a date and time.
const QStringList& Titles() {
  static const QStringList t = {
      QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
      QStringLiteral("供货商"),   QStringLiteral("进价"),     QStringLiteral("数量"),
      QStringLiteral("进货备注"), QStringLiteral("进货时间")};
  return t;
}
// tbjhd column names, one per title in the same position; reordering one list without the other
// puts fields under the wrong titles.
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("spbm"), QStringLiteral("spmc"), QStringLiteral("splb"),
                                QStringLiteral("ghs"),  QStringLiteral("jj"),   QStringLiteral("sl"),
                                QStringLiteral("bz"),   QStringLiteral("sj")};
  return f;
}
}  // namespace

// The filters sit in two rows of a grid layout, the time range first; the list grid gets stretch
// factor 1 so it takes all spare height above the button row.
frm_jhcx::frm_jhcx() : plat::Form(QStringLiteral("frm_jhcx")) {
  setCaption(QStringLiteral("进货查询"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("商品名称"));
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("商品类别"));
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("供货商"));
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("进货备注"));
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("时间"));
  Label6 = plat::make<plat::Label>(this, "Label6", QStringLiteral("到"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Comb_splb = plat::make<plat::ComboBox>(this, "Comb_splb", false);
  Comb_ghs = plat::make<plat::ComboBox>(this, "Comb_ghs", false);
  Comb_jhbz = plat::make<plat::ComboBox>(this, "Comb_jhbz", false);
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("统计"));
  Command3 = plat::make<plat::CommandButton>(this, "Command3", QStringLiteral("清除条件"));
  Command4 = plat::make<plat::CommandButton>(this, "Command4", QStringLiteral("删除"));
  Com_dc = plat::make<plat::CommandButton>(this, "Com_dc", QStringLiteral("导出Excel"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  auto* filters = new QGridLayout;
  filters->addWidget(Label5, 0, 0);
  filters->addWidget(DTPicker1, 0, 1);
  filters->addWidget(Label6, 0, 2);
  filters->addWidget(DTPicker2, 0, 3);
  filters->addWidget(Label1, 0, 4);
  filters->addWidget(Text1, 0, 5);
  filters->addWidget(Label2, 1, 0);
  filters->addWidget(Comb_splb, 1, 1);
  filters->addWidget(Label3, 1, 2);
  filters->addWidget(Comb_ghs, 1, 3);
  filters->addWidget(Label4, 1, 4);
  filters->addWidget(Comb_jhbz, 1, 5);
  auto* v = new QVBoxLayout(this);
  v->addLayout(filters);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Command2, Command3, Command4, Com_dc, Command1}));
  resize(960, 520);

  connect(Command2, &plat::CommandButton::Click, this, &frm_jhcx::Command2_Click);
  connect(Command3, &plat::CommandButton::Click, this, &frm_jhcx::Command3_Click);
  connect(Command4, &plat::CommandButton::Click, this, &frm_jhcx::Command4_Click);
  connect(Com_dc, &plat::CommandButton::Click, this, &frm_jhcx::Com_dc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_jhcx::Command1_Click);
}

void frm_jhcx::Form_Load() {
  plat::listframe::SetDefaultRange(DTPicker1, DTPicker2);
  plat::listframe::SetupGrid(VSFlexGrid1, Titles());
  VSFlexGrid1->setColWidth(8, plat::listframe::kDateTimeColumnTwips);
  // The database is opened inside RunDb before the first query; this first listing passes no field
  // filters, so only the default date range limits it.
  RunDb([this] {
    OpenDatabase();
    journal::Show(VSFlexGrid1, QStringLiteral("tbjhd"), DTPicker1, DTPicker2, {}, Fields());
    journal::FillFilterList(Comb_splb, QStringLiteral("tbjhd"), QStringLiteral("splb"), true);
    journal::FillFilterList(Comb_ghs, QStringLiteral("tbjhd"), QStringLiteral("ghs"), true);
    journal::FillFilterList(Comb_jhbz, QStringLiteral("tbjhd"), QStringLiteral("bz"), true);
  });
  // This runs after RunDb whatever happened there, so the export button follows the user's right
  // even when loading failed.
  if (!HasRight(rights::ExportExcel)) Com_dc->setEnabled(false);
}

// Each pair ties a tbjhd field to the text of its control as it stands at the click, with the same
// date range and field list as the first listing.
void frm_jhcx::Command2_Click() {
  RunDb([this] {
    journal::Show(VSFlexGrid1, QStringLiteral("tbjhd"), DTPicker1, DTPicker2,
                  {{QStringLiteral("spmc"), Text1->Text()},
                   {QStringLiteral("splb"), Comb_splb->Text()},
                   {QStringLiteral("ghs"), Comb_ghs->Text()},
                   {QStringLiteral("bz"), Comb_jhbz->Text()}},
                  Fields());
  });
}

// Resets the text box, the three combos and both date pickers; the grid is not requeried until 统计
// is pressed.
void frm_jhcx::Command3_Click() {
  plat::listframe::ResetFilters({Text1, Comb_splb, Comb_ghs, Comb_jhbz}, DTPicker1, DTPicker2);
}

// For the purchase row it is handed, the callback lowers the stock of every tbspmc row with that
// purchase's spbm, reading and updating through the connection DeleteChosen passes in; for example
// kcl 10 and a purchase sl of 3 leave kcl 7.
void frm_jhcx::Command4_Click() {
  journal::DeleteChosen(VSFlexGrid1, QStringLiteral("tbjhd"), [](db::Connection& c, const db::Row& purchase) {
    // The purchased quantity leaves the stock, stock-tracked or not, to the
    // hundredth as the purchase booked it; the difference is computed here so
    // that it is stored as the decimal shown. An empty stock stays empty.
    for (const db::Row& goods : c.query(QStringLiteral("select rowid as id, kcl from tbspmc "
                                                       "where spbm = ? and kcl is not null"),
                                        {purchase.text(QStringLiteral("spbm"))}))
      c.execute(QStringLiteral("update tbspmc set kcl = ? where rowid = ?"),
                {goods.num(QStringLiteral("kcl")) - Hundredths(purchase.num(QStringLiteral("sl"))),
                 goods.value(QStringLiteral("id"))});
  });
}

void frm_jhcx::Com_dc_Click() { journal::Export(VSFlexGrid1, Titles(), {1, 8}); }

void frm_jhcx::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_jhcx)
