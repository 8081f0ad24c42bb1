/*
 * Lists rows of the stocktaking table tbpdd in a grid through the journal helpers, filtered by a
 * date range and by name, category and remark. Titles and Fields are parallel six-entry lists, so
 * grid column n (from 1) shows field Fields()[n-1], and column 6, the time, is widened in
 * Form_Load. Form_Load sets the grid up, opens the database, lists the default range and fills the
 * two filter combos. The buttons then requery, clear the filters, delete the chosen entry, export
 * or close.
 */
#include "goods/frm_pdcx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/rights.h"
#include "goods/journal_list.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace {
// Titles in the order of Fields; both lists must keep the same length and order.
const QStringList& Titles() {
  static const QStringList t = {QStringLiteral("商品编码"), QStringLiteral("商品名称"),
                                QStringLiteral("商品类别"), QStringLiteral("盘点数量"),
                                QStringLiteral("盘点备注"), QStringLiteral("时间")};
  return t;
}
const QStringList& Fields() {
  static const QStringList f = {QStringLiteral("spbm"), QStringLiteral("spmc"), QStringLiteral("splb"),
                                QStringLiteral("sl"),   QStringLiteral("bz"),   QStringLiteral("sj")};
  return f;
}
}  // namespace

frm_pdcx::frm_pdcx() : plat::Form(QStringLiteral("frm_pdcx")) {
  setCaption(QStringLiteral("盘点查询"));
  Label1 = plat::make<plat::Label>(this, "Label1", QStringLiteral("商品名称"));
  Label2 = plat::make<plat::Label>(this, "Label2", QStringLiteral("商品类别"));
  Label3 = plat::make<plat::Label>(this, "Label3", QStringLiteral("盘点备注"));
  Label4 = plat::make<plat::Label>(this, "Label4", QStringLiteral("时间"));
  Label5 = plat::make<plat::Label>(this, "Label5", QStringLiteral("到"));
  DTPicker1 = plat::make<plat::DTPicker>(this, "DTPicker1");
  DTPicker2 = plat::make<plat::DTPicker>(this, "DTPicker2");
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Comb_splb = plat::make<plat::ComboBox>(this, "Comb_splb", false);
  Comb_pdbz = plat::make<plat::ComboBox>(this, "Comb_pdbz", false);
  Command3 = plat::make<plat::CommandButton>(this, "Command3", QStringLiteral("统计"));
  Command4 = plat::make<plat::CommandButton>(this, "Command4", QStringLiteral("清除"));
  Command5 = plat::make<plat::CommandButton>(this, "Command5", QStringLiteral("删除"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("导出Excel"));
  Command2 = plat::make<plat::CommandButton>(this, "Command2", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");

  auto* filters = new QGridLayout;
  filters->addWidget(Label4, 0, 0);
  filters->addWidget(DTPicker1, 0, 1);
  filters->addWidget(Label5, 0, 2);
  filters->addWidget(DTPicker2, 0, 3);
  filters->addWidget(Label1, 1, 0);
  filters->addWidget(Text1, 1, 1);
  filters->addWidget(Label2, 1, 2);
  filters->addWidget(Comb_splb, 1, 3);
  filters->addWidget(Label3, 1, 4);
  filters->addWidget(Comb_pdbz, 1, 5);
  auto* v = new QVBoxLayout(this);
  v->addLayout(filters);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Command3, Command4, Command5, Command1, Command2}));
  resize(900, 520);

  connect(Command3, &plat::CommandButton::Click, this, &frm_pdcx::Command3_Click);
  connect(Command4, &plat::CommandButton::Click, this, &frm_pdcx::Command4_Click);
  connect(Command5, &plat::CommandButton::Click, this, &frm_pdcx::Command5_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_pdcx::Command1_Click);
  connect(Command2, &plat::CommandButton::Click, this, &frm_pdcx::Command2_Click);
}

void frm_pdcx::Form_Load() {
  plat::listframe::SetDefaultRange(DTPicker1, DTPicker2);
  plat::listframe::SetupGrid(VSFlexGrid1, Titles());
  VSFlexGrid1->setColWidth(6, plat::listframe::kDateTimeColumnTwips);
  RunDb([this] {
    OpenDatabase();
    // The first listing passes no field filters, so only the default date range limits it.
    journal::Show(VSFlexGrid1, QStringLiteral("tbpdd"), DTPicker1, DTPicker2, {}, Fields());
    journal::FillFilterList(Comb_splb, QStringLiteral("tbpdd"), QStringLiteral("splb"), true);
    // The remark list gets false as its last argument, where the category list here and the remark
    // list of the purchase query pass true.
    journal::FillFilterList(Comb_pdbz, QStringLiteral("tbpdd"), QStringLiteral("bz"), false);
  });
  // Checked after RunDb whether or not loading succeeded, so the export button follows the user's
  // right either way.
  if (!HasRight(rights::ExportExcel)) Command1->setEnabled(false);
}

// The name comes from the text box, the category and remark from the combos, each read as it
// stands at the click.
void frm_pdcx::Command3_Click() {
  RunDb([this] {
    journal::Show(VSFlexGrid1, QStringLiteral("tbpdd"), DTPicker1, DTPicker2,
                  {{QStringLiteral("spmc"), Text1->Text()},
                   {QStringLiteral("splb"), Comb_splb->Text()},
                   {QStringLiteral("bz"), Comb_pdbz->Text()}},
                  Fields());
  });
}

// Clears the text box, both combos and the date pickers without requerying; the grid keeps its
// rows until 统计 is pressed.
void frm_pdcx::Command4_Click() {
  plat::listframe::ResetFilters({Text1, Comb_splb, Comb_pdbz}, DTPicker1, DTPicker2);
}

// The stock stays as it is.
void frm_pdcx::Command5_Click() { journal::DeleteChosen(VSFlexGrid1, QStringLiteral("tbpdd")); }

void frm_pdcx::Command1_Click() { journal::Export(VSFlexGrid1, Titles(), {1, 6}); }

void frm_pdcx::Command2_Click() { Unload(); }

STATIONPOS_FORM(frm_pdcx)
