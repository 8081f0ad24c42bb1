/*
 * Lists the stored goods category names from tbxmlb in a grid, in the order they were added, and
 * lets the operator add a name or delete the selected one. Adding tests for an equal stored name
 * and inserts in one database run, and the grid gains a row only after that run succeeds without
 * finding a duplicate. Deleting passes the selected row's name to DeleteListedRecord as the key in
 * the xmlb column.
 */
#include "goods/frm_xmlbsz.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

frm_xmlbsz::frm_xmlbsz() : plat::Form(QStringLiteral("frm_xmlbsz")) {
  setCaption(QStringLiteral("商品类别设置"));
  Text1 = plat::make<plat::TextBox>(this, "Text1");
  Com_tj = plat::make<plat::CommandButton>(this, "Com_tj", QStringLiteral("添加"));
  Com_sc = plat::make<plat::CommandButton>(this, "Com_sc", QStringLiteral("删除"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("关闭"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  // Two columns: each name goes in column 1.
  VSFlexGrid1->setCols(2);

  auto* top = new QHBoxLayout;
  top->addWidget(Text1, 1);
  top->addWidget(Com_tj);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Com_sc, Command1}));
  resize(320, 420);

  connect(Com_tj, &plat::CommandButton::Click, this, &frm_xmlbsz::Com_tj_Click);
  connect(Com_sc, &plat::CommandButton::Click, this, &frm_xmlbsz::Com_sc_Click);
  connect(Command1, &plat::CommandButton::Click, this, &frm_xmlbsz::Command1_Click);
}

void frm_xmlbsz::Form_Load() {
  plat::listframe::SetupGrid(VSFlexGrid1, {QStringLiteral("商品类别")});
  VSFlexGrid1->setColWidth(1, 3500);
  RunDb([this] {
    const db::Rows rows = DbConnection().query(QStringLiteral("select * from tbxmlb order by rowid"));
    for (const db::Row& r : rows) {
      VSFlexGrid1->AddItem(QString());
      VSFlexGrid1->setTextMatrix(VSFlexGrid1->Rows() - 1, 1, r.text(QStringLiteral("xmlb")));
    }
  });
}

void frm_xmlbsz::Com_tj_Click() {
  if (Text1->Text().isEmpty()) {
    plat::Warn(QStringLiteral("请输入要添加的商品类别"));
    return;
  }
  // The name is trimmed before both the duplicate test and the insert, so "A " and "A" count as
  // one category.
  const QString name = Text1->Text().trimmed();
  bool exists = false;
  const bool ok = RunDb([&] {
    exists = DbConnection()
                 .queryOne(QStringLiteral("select xmlb from tbxmlb where xmlb = ?"), {name})
                 .size() > 0;
    if (!exists) DbConnection().execute(QStringLiteral("insert into tbxmlb (xmlb) values (?)"), {name});
  });
  if (!ok) return;
  if (exists) {
    plat::Warn(QStringLiteral("此类别已经存在,请重新输入"));
  } else {
    // The row is shown once the name is stored.
    VSFlexGrid1->AddItem(QString());
    VSFlexGrid1->setTextMatrix(VSFlexGrid1->Rows() - 1, 1, name);
  }
  // The box is cleared and focused after a duplicate as well as after an insert, ready for the
  // next name.
  Text1->setFocus();
  Text1->setText(QString());
}

void frm_xmlbsz::Com_sc_Click() {
  plat::Grid* g = VSFlexGrid1;
  const int row = SelectedRow(g, QStringLiteral("请选中要删除的商品类别"));
  if (row < 0) return;
  // The text in column 1 is the key of the delete, compared with the stored xmlb values.
  const QString name = g->TextMatrix(row, 1);
  DeleteListedRecord(g, row, QStringLiteral("tbxmlb"), QStringLiteral("xmlb"), name);
}

void frm_xmlbsz::Command1_Click() { Unload(); }

STATIONPOS_FORM(frm_xmlbsz)
