#pragma once
// What the purchase and stocktaking query windows share: the query over a
// time range with equality filters, the grid fill that keeps each journal
// row's identity in the hidden column 0, the filter lists, the deletion of
// the chosen row and the export.
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "frame/db/database.h"

namespace plat {
class ComboBox;
class DTPicker;
class Grid;
}  // namespace plat

namespace journal {

// What a dated list asks for. Table and column names are the callers' own
// constants, never input; the texts are bound as typed.
struct ListQuery {
  QString table;
  QString dateColumn = QStringLiteral("sj");  // the range column
  // The column each row carries as "jrowid" (a fixed name, never input).
  QString identity = QStringLiteral("rowid");
  // Column = text for each pair whose text is not empty.
  std::vector<std::pair<QString, QString>> filters;
  // When not empty: "(jbr1 = ? or jbr2 = ?)", either seller.
  QString seller;
  // Extra fixed fragments (no input in them) and their parameters.
  QStringList clauses;
  QVariantList params;
};

// Rows of q.table whose date column lies between `from` and `to` (bound as
// "yyyy-MM-dd HH:mm:ss", both ends included) and that meet every filter, in
// the order they were entered. Each row also carries its identity
// (q.identity) as "jrowid". One statement over the indexed range. Throws
// db::DbError.
db::Rows Query(const ListQuery& q, const QDateTime& from, const QDateTime& to);
// The same over the two pickers' values.
db::Rows Query(const ListQuery& q, const plat::DTPicker* from, const plat::DTPicker* to);

// Rows of `table` whose sj lies between the two pickers' values, both ends
// included, and whose columns equal the filter texts that are not empty
// (texts as typed), in the order they were entered. Each row also carries
// its identity as "jrowid". Throws db::DbError.
db::Rows Query(const QString& table, const plat::DTPicker* from, const plat::DTPicker* to,
               const std::vector<std::pair<QString, QString>>& filters);

// Cuts the grid back to its title row and appends one row per record:
// column 0 the identity, column i the text of fields[i-1] ("" for Null).
void Fill(plat::Grid* grid, const db::Rows& rows, const QStringList& fields);

// The same with check-box columns: an empty name in `fields` leaves its
// column's text empty, and each (column, field) of `ticks` is ticked where
// the field reads as set (db::Row::flag). Filled in one step (plat::Grid::Batch).
void Fill(plat::Grid* grid, const db::Rows& rows, const QStringList& fields,
          const std::vector<std::pair<int, QString>>& ticks);

// Fill(grid, Query(...), fields): the list for the range and the filters.
void Show(plat::Grid* grid, const QString& table, const plat::DTPicker* from,
          const plat::DTPicker* to, const std::vector<std::pair<QString, QString>>& filters,
          const QStringList& fields);

// The identity held in column 0 of a data row, 0 when there is none.
qint64 RowId(const plat::Grid* grid, int row);

// "删除" of a journal list: no data row chosen shows "请选中要删除的单据"; a
// row whose record is no longer stored does nothing; otherwise, after "确认删
// 除吗?", the record is deleted and `alsoDo` (may be empty) runs with the
// record as it was stored, in the same transaction. The grid row goes once
// the transaction has committed; a failure is shown with ShowDbFailure and
// leaves table and grid as they were. True when the row was deleted.
bool DeleteChosen(plat::Grid* grid, const QString& table,
                  const std::function<void(db::Connection&, const db::Row&)>& alsoDo = {});

// Adds each distinct value of `column`, trimmed, to the list, in the order
// the database returns them; Null values are skipped, and empty ones too
// unless keepEmpty. Throws db::DbError.
void FillFilterList(plat::ComboBox* box, const QString& table, const QString& column,
                    bool keepEmpty);

// The list export; the identity of the first record follows it to the new
// last row, so the row that then shows the titles names no journal row.
bool Export(plat::Grid* grid, const QStringList& titles, std::initializer_list<int> textColumns);

}  // namespace journal
