/*
 * Builds dated journal queries, fills grids from their rows and deletes, filters and exports those
 * lists. Query joins the range, the equality filters, the seller pair and the caller's fragments
 * into one where clause. Fill writes each row's jrowid into column 0, RowId reads it back for
 * DeleteChosen, and Export keeps that column aligned after the export adds a row.
 */
#include "goods/journal_list.h"

#include "frame/form_support.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/ui.h"

namespace journal {

db::Rows Query(const ListQuery& q, const QDateTime& from, const QDateTime& to) {
  // The placeholders are positional, so the clauses and params are appended in the same order.
  // That order is from and to, then the filter texts, the seller twice, and finally q.params.
  QStringList clauses{q.dateColumn + QStringLiteral(" between ? and ?")};
  QVariantList params{from, to};
  AddEqualFilters(clauses, params, q.filters);
  if (!q.seller.isEmpty()) {
    clauses << QStringLiteral("(jbr1 = ? or jbr2 = ?)");
    params << q.seller << q.seller;
  }
  clauses << q.clauses;
  params << q.params;
  QString sql = QStringLiteral("select %1 as jrowid, * from %2 where ").arg(q.identity, q.table) +
                clauses.join(QStringLiteral(" and "));
  // Entry order, whatever index the database chooses to read by.
  sql += QStringLiteral(" order by rowid");
  return DbConnection().query(sql, params);
}

db::Rows Query(const ListQuery& q, const plat::DTPicker* from, const plat::DTPicker* to) {
  return Query(q, from->Value(), to->Value());
}

db::Rows Query(const QString& table, const plat::DTPicker* from, const plat::DTPicker* to,
               const std::vector<std::pair<QString, QString>>& filters) {
  // The other members keep their defaults: sj as the range column and rowid as the identity.
  ListQuery q;
  q.table = table;
  q.filters = filters;
  return Query(q, from, to);
}

void Fill(plat::Grid* grid, const db::Rows& rows, const QStringList& fields) { Fill(grid, rows, fields, {}); }

void Fill(plat::Grid* grid, const db::Rows& rows, const QStringList& fields,
          const std::vector<std::pair<int, QString>>& ticks) {
  // Data rows are cut even when the result is empty, so an empty query leaves only the title rows.
  grid->setRows(grid->FixedRows());
  if (rows.empty()) return;
  // Column positions are looked up once on the first row, so every row must carry the same
  // columns. jrowid is always present in rows that Query returns.
  const int id = rows.front().column(QStringLiteral("jrowid"));
  std::vector<int> at;
  // Grid column i + 1 shows fields[i], since column 0 holds the identity. For example, fields
  // {"dh", "", "sl"} gives dh in column 1, a blank column 2 and sl in column 3.
  for (const QString& f : fields) at.push_back(f.isEmpty() ? -1 : rows.front().column(f));
  std::vector<std::pair<int, int>> tickAt;  // grid column, field
  for (const auto& [col, field] : ticks) tickAt.emplace_back(col, rows.front().column(field));
  plat::Grid::Batch add(grid);
  for (const db::Row& r : rows) {
    add.setText(0, r.textAt(id));
    for (size_t i = 0; i < at.size(); ++i)
      if (at[i] >= 0) add.setText(int(i) + 1, r.textAt(at[i]));
    for (const auto& [col, field] : tickAt)
      if (r.flagAt(field)) add.setChecked(col);
    add.endRow();
  }
}

void Show(plat::Grid* grid, const QString& table, const plat::DTPicker* from,
          const plat::DTPicker* to, const std::vector<std::pair<QString, QString>>& filters,
          const QStringList& fields) {
  Fill(grid, Query(table, from, to, filters), fields);
}

qint64 RowId(const plat::Grid* grid, int row) {
  bool ok = false;
  const qint64 id = grid->TextMatrix(row, 0).toLongLong(&ok);
  // An empty or non-numeric cell gives 0, which DeleteChosen treats as no stored record.
  return ok ? id : 0;
}

bool DeleteChosen(plat::Grid* grid, const QString& table,
                  const std::function<void(db::Connection&, const db::Row&)>& alsoDo) {
  const int row = SelectedRow(grid, QStringLiteral("请选中要删除的单据"));
  if (row < 0) return false;
  const qint64 id = RowId(grid, row);
  // table is the caller's own constant, never input.
  const QString select = QStringLiteral("select * from %1 where rowid = ?").arg(table);
  bool stored = false;
  // This first read runs outside the transaction only to decide whether to ask. When id is 0 the
  // query is skipped, and a failed read returns false.
  if (!RunDb([&] { stored = id > 0 && DbConnection().queryOne(select, {id}).size() > 0; })) return false;
  if (!stored) return false;
  if (!plat::Ask(QStringLiteral("确认删除吗?"))) return false;
  const bool ok = RunDb([&] {
    db::Connection& c = DbConnection();
    db::Transaction t(c);
    // The record is read again inside the transaction because it may have gone while the question
    // was open. alsoDo then sees the values as they were just before the delete.
    const db::Row record = c.queryOne(select, {id});
    if (record.size() > 0) {
      c.execute(QStringLiteral("delete from %1 where rowid = ?").arg(table), {id});
      if (alsoDo) alsoDo(c, record);
    }
    t.commit();
  });
  if (ok) grid->RemoveItem(row);
  return ok;
}

void FillFilterList(plat::ComboBox* box, const QString& table, const QString& column,
                    bool keepEmpty) {
  const db::Rows rows = DbConnection().query(
      QStringLiteral("select %1 as v from %2 where %1 is not null group by %1 order by min(rowid)").arg(column, table));
  for (const db::Row& r : rows) {
    const QString v = r.text(QStringLiteral("v")).trimmed();
    if (v.isEmpty() && !keepEmpty) continue;
    box->AddItem(v);
  }
  box->setCurrentIndex(-1);  // offered, not chosen: no filter
  box->setText(QString());
}

bool Export(plat::Grid* grid, const QStringList& titles, std::initializer_list<int> textColumns) {
  const int before = grid->Rows();
  const int first = grid->FixedRows();
  const QString firstId = grid->TextMatrix(first, 0);
  const bool written = plat::listframe::ExportGrid(grid, titles, textColumns);
  // A growth of exactly one row is what this test detects. For example, with 11 rows and 1 fixed
  // row before, the export leaves 12 rows, so row 11 takes row 1's identity and row 1's column 0
  // is cleared.
  if (grid->Rows() == before + 1) {
    grid->setTextMatrix(grid->Rows() - 1, 0, firstId);
    grid->setTextMatrix(first, 0, QString());
  }
  return written;
}

}  // namespace journal
