/*
 * Implements the shared list-window steps. listwin builds dated queries, fills the grid from them
 * under RunDb, fills the filter name boxes, and lays windows out. Each ListWindow method forwards
 * to listwin, plat::listframe or journal, passing the window's DTPicker1, DTPicker2 and
 * VSFlexGrid1.
 */
#include "statistics/list_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/db/database.h"
#include "frame/form_support.h"
#include "frame/rights.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"

namespace listwin {

journal::ListQuery Dated(const QString& table, std::vector<std::pair<QString, QString>> filters,
                         const QString& seller) {
  journal::ListQuery q;
  q.table = table;
  // Every dated list ranges over blrq; only the table, filters and seller vary.
  q.dateColumn = QStringLiteral("blrq");
  q.filters = std::move(filters);
  q.seller = seller;
  return q;
}

bool Show(plat::Grid* grid, const journal::ListQuery& q, const plat::DTPicker* from,
          const plat::DTPicker* to, const QStringList& fields,
          const std::vector<std::pair<int, QString>>& ticks) {
  // The query is built from the pickers inside the lambda, so building it also runs under RunDb,
  // whose result is returned.
  return RunDb([&] { journal::Fill(grid, journal::Query(q, from, to), fields, ticks); });
}

void FillNames(plat::ComboBox* box, const QString& sql) {
  for (const db::Row& r : DbConnection().query(sql)) {
    const QString name = r.value(0).toString().trimmed();
    // Names are trimmed before the empty check, so a name made only of blanks is left out.
    if (!name.isEmpty()) box->AddItem(name);
  }
  box->setCurrentIndex(-1);  // offered, not chosen: no filter
  box->setText(QString());
}

void FillLevels(plat::ComboBox* box) { FillNames(box, QStringLiteral("select jnmc from tblev order by rowid")); }

void FillStaff(plat::ComboBox* box) { FillNames(box, QStringLiteral("select ygxm from tbyuangong order by rowid")); }

void FillOperators(plat::ComboBox* box) {
  FillNames(box, QStringLiteral("select caozuoyuan from tbopera order by rowid"));
}

void ApplyExportRight(std::initializer_list<QWidget*> buttons) {
  if (HasRight(rights::ExportExcel)) return;
  for (QWidget* b : buttons) b->setEnabled(false);
}

namespace {
QGridLayout* Rows(const std::vector<FilterRow>& rows) {
  auto* g = new QGridLayout;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int p = 0; p < static_cast<int>(rows[r].size()); ++p) {
      const auto& [label, input] = rows[r][p];
      // A labelled pair goes to AddLabelled at row r, pair p. A lone unlabelled input spans from
      // column 0 to the row's end (span -1). Otherwise the input takes two cells at p * 2, so pair
      // 1 starts at column 2.
      if (label)
        AddLabelled(g, r, p, label, input);
      else if (rows[r].size() == 1)
        g->addWidget(input, r, 0, 1, -1);
      else
        g->addWidget(input, r, p * 2, 1, 2, Qt::AlignLeft);
    }
  return g;
}
}  // namespace

void LayOut(plat::Form* form, const std::vector<FilterRow>& filters, plat::Grid* grid,
            std::initializer_list<QWidget*> buttons, QWidget* countLabel, QWidget* countBox,
            const std::vector<FilterRow>& belowGrid) {
  auto* v = new QVBoxLayout(form);
  v->addLayout(Rows(filters));
  // Stretch 1 lets the grid take the height the other rows leave.
  v->addWidget(grid, 1);
  if (!belowGrid.empty()) v->addLayout(Rows(belowGrid));
  QHBoxLayout* foot = ButtonRow(buttons);
  // The count shows only when both label and box are given; inserted at positions 0 and 1, they
  // precede the buttons.
  if (countLabel && countBox) {
    foot->insertWidget(0, countLabel);
    foot->insertWidget(1, countBox);
  }
  v->addLayout(foot);
}

void ResizeTwips(QWidget* w, int widthTwips, int heightTwips) {
  // Integer division drops any remainder: 11910 twips give 794 pixels.
  w->resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
}

}  // namespace listwin

void ListWindow::setUpRange(int days, const QString& format) {
  plat::listframe::SetDefaultRange(DTPicker1, DTPicker2, days, format);
}

void ListWindow::setUpGrid(const QStringList& titles) { plat::listframe::SetupGrid(VSFlexGrid1, titles); }

bool ListWindow::listRows(const journal::ListQuery& q, const QStringList& fields,
                          const std::vector<std::pair<int, QString>>& ticks) {
  return listwin::Show(VSFlexGrid1, q, DTPicker1, DTPicker2, fields, ticks);
}

bool ListWindow::exportRows(const QStringList& titles, std::initializer_list<int> textColumns) {
  return journal::Export(VSFlexGrid1, titles, textColumns);
}

void ListWindow::resetFilters(std::initializer_list<QWidget*> filters) {
  plat::listframe::ResetFilters(filters, DTPicker1, DTPicker2);
}
