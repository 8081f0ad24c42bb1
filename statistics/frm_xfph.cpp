/*
 * Ranks customer spending on one goods name, taken from the open goods sales details window. The
 * window holds a ten-column grid and one button. Each press clears the list, reads the name, and
 * fills four columns per row returned by GoodsRanking.
 */
#include "statistics/frm_xfph.h"

#include <QVBoxLayout>

#include "frame/form_support.h"
#include "statistics/consumption.h"
#include "statistics/frm_xmxsmx.h"

frm_xfph::frm_xfph() : plat::Form(QStringLiteral("frm_xfph")) {
  setCaption(QStringLiteral("消费排行榜"));
  Command1 = plat::make<plat::CommandButton>(this, "Command1", QStringLiteral("Command1"));
  VSFlexGrid1 = plat::make<plat::Grid>(this, "VSFlexGrid1");
  VSFlexGrid1->setCols(10);
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->setFixedRows(1);
  VSFlexGrid1->setFixedCols(1);

  auto* v = new QVBoxLayout(this);
  v->addWidget(VSFlexGrid1, 1);
  v->addLayout(ButtonRow({Command1}));
  resize(640, 420);

  connect(Command1, &plat::CommandButton::Click, this, &frm_xfph::Command1_Click);
}

void frm_xfph::Command1_Click() {
  // Cleared first, so a press with the details window closed leaves the list empty.
  VSFlexGrid1->setRows(VSFlexGrid1->FixedRows());
  // With the goods sales details closed there is no goods name to rank.
  auto* details = plat::Find<frm_xmxsmx>();
  if (!details || !details->IsLoaded()) return;
  const QString goods = details->Tex_spmc->Text();
  RunDb([&] {
    const db::Rows rows = stats::GoodsRanking(goods);
    VSFlexGrid1->setRows(VSFlexGrid1->FixedRows() + static_cast<int>(rows.size()));
    int row = VSFlexGrid1->FixedRows();
    for (const db::Row& r : rows) {
      int col = 1;
      // Columns 1 to 4 take the four fields in order; columns 5 to 9 stay empty.
      for (const char* field : {"xm", "kh", "xfxm", "total"})
        VSFlexGrid1->setTextMatrix(row, col++, r.text(QString::fromLatin1(field)));
      ++row;
    }
  });
}

STATIONPOS_FORM(frm_xfph)
