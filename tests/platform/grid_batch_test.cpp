// Rows appended in one batch: they read, show, export and change exactly as
// rows added one by one, a large list clears back to its titles with the
// column layout kept, and a batch left by an exception adds nothing.
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/excel.h"
#include "platform/grid.h"

using plat::Grid;

namespace {

constexpr int kCols = 6;

// A list grid: column 0 hidden, column 5 a check-box column, titles.
std::unique_ptr<Grid> emptyList() {
  auto g = std::make_unique<Grid>();
  g->setCols(kCols);
  g->setColHidden(0, true);
  g->setColDataType(5, Grid::ColumnType::Boolean);
  g->setColDataType(2, Grid::ColumnType::Text);
  g->ApplyListSettings();
  for (int c = 1; c < kCols; ++c) g->setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
  return g;
}

// The texts of row i: some empty, some numbers, some Chinese, one beyond
// the last column.
QStringList rowTexts(int i) {
  return {QStringLiteral("id%1").arg(i),
          i % 3 == 0 ? QString() : QStringLiteral("00%1").arg(i),
          QStringLiteral("%1.50").arg(i),
          i % 2 ? QStringLiteral("张三%1").arg(i) : QString(),
          QString(),
          QStringLiteral("over")};
}

void addOneByOne(Grid* g, int n) {
  for (int i = 0; i < n; ++i) {
    g->AddItem(QString());
    const int row = g->Rows() - 1;
    const QStringList t = rowTexts(i);
    for (int c = 0; c < t.size(); ++c) g->setTextMatrix(row, c, t[c]);
    if (i % 4 == 1) g->setCellChecked(row, 5, Grid::Checked);
    if (i % 5 == 2) g->setCellChecked(row, 3, Grid::Checked);
  }
}

void addInBatch(Grid* g, int n) {
  Grid::Batch add(g);
  for (int i = 0; i < n; ++i) {
    const QStringList t = rowTexts(i);
    for (int c = 0; c < t.size(); ++c) add.setText(c, t[c]);
    if (i % 4 == 1) add.setChecked(5);
    if (i % 5 == 2) add.setChecked(3);
    add.endRow();
  }
}

// Everything a window, the view or the export reads of a grid.
QStringList contents(Grid* g) {
  QStringList out;
  out << QStringLiteral("rows %1 model %2 current %3").arg(g->Rows()).arg(g->model()->rowCount()).arg(g->Row());
  for (int r = 0; r < g->Rows(); ++r) {
    for (int c = 0; c < g->Cols(); ++c) {
      QString cell = QStringLiteral("%1,%2=%3/%4").arg(r).arg(c).arg(g->TextMatrix(r, c)).arg(g->CellChecked(r, c));
      if (r >= g->FixedRows()) {
        const QModelIndex i = g->model()->index(r - g->FixedRows(), c);
        cell += QStringLiteral("/%1/%2/%3")
                    .arg(i.data().toString())
                    .arg(i.data(Qt::CheckStateRole).toInt())
                    .arg(i.data(Qt::TextAlignmentRole).toInt());
      }
      out << cell;
    }
  }
  return out;
}

QByteArray savedBytes(Grid* g) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.xls"));
  QString error;
  EXPECT_TRUE(g->SaveExcel97(path, &error)) << error.toStdString();
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

}  // namespace

TEST(GridBatch, RowsAppendedInABatchAreTheRowsAddedOneByOne) {
  auto a = emptyList();
  auto b = emptyList();
  addOneByOne(a.get(), 40);
  addInBatch(b.get(), 40);
  EXPECT_EQ(contents(b.get()), contents(a.get()));

  // The export reads the same cells, through the table and the file.
  std::vector<std::vector<QString>> cellsA, cellsB;
  std::vector<plat::ExcelColumn> colsA, colsB;
  a->ExportTable(&cellsA, &colsA);
  b->ExportTable(&cellsB, &colsB);
  EXPECT_EQ(cellsB, cellsA);
  EXPECT_EQ(savedBytes(b.get()), savedBytes(a.get()));
  QTemporaryDir dir;
  const QString viaTable = dir.filePath(QStringLiteral("table.xls"));
  ASSERT_TRUE(plat::SaveExcel97(viaTable, cellsA, colsA));
  QFile f(viaTable);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), savedBytes(b.get()));

  // Later writes, formats, check states and removals behave alike.
  for (Grid* g : {a.get(), b.get()}) {
    g->setTextMatrix(3, 2, QStringLiteral("改"));
    g->setCellChecked(4, 5, Grid::Unchecked);
    g->setCellForeColor(5, 1, Qt::red);
    g->setRowBackColor(6, Qt::yellow);
    g->RemoveItem(7);
    g->AddItem(QStringLiteral("x\ty"), 2);
  }
  EXPECT_EQ(contents(b.get()), contents(a.get()));
  EXPECT_EQ(b->CellForeColor(6, 1), QColor(Qt::red));  // one row down after the insert
  EXPECT_EQ(b->CellBackColor(7, 3), QColor(Qt::yellow));
  EXPECT_EQ(b->TextMatrix(4, 2), QStringLiteral("改"));

  // Fewer columns cut the cells, more give empty ones; Clear empties all.
  for (Grid* g : {a.get(), b.get()}) {
    g->setCols(3);
    g->setCols(kCols);
  }
  EXPECT_EQ(contents(b.get()), contents(a.get()));
  EXPECT_EQ(b->TextMatrix(10, 3), "");
  for (Grid* g : {a.get(), b.get()}) g->Clear();
  EXPECT_EQ(contents(b.get()), contents(a.get()));
  EXPECT_EQ(b->TextMatrix(10, 1), "");
}

TEST(GridBatch, AppendingKeepsTheChosenRowAndEmptyOrUnfinishedRowsCount) {
  auto g = emptyList();
  addInBatch(g.get(), 3);
  g->setRow(2);
  int changes = 0;
  QObject::connect(g.get(), &Grid::RowColChange, [&] { ++changes; });
  {
    Grid::Batch add(g.get());
    add.endRow();                // an empty row
    add.setText(1, "begun");     // a row begun but not ended
    add.setText(kCols, "lost");  // outside the grid: ignored
    add.setChecked(-1);
    EXPECT_EQ(g->Rows(), 4);     // nothing shows before the commit
  }
  EXPECT_EQ(g->Rows(), 6);
  EXPECT_EQ(g->TextMatrix(4, 1), "");
  EXPECT_EQ(g->TextMatrix(5, 1), "begun");
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(g->selectionModel()->currentIndex().isValid());

  // A grid without fixed rows: every row appended is a data row.
  Grid bare;
  bare.setRows(0);
  {
    Grid::Batch add(&bare);
    add.setText(1, "first");
    add.endRow();
    add.setText(1, "second");
  }
  EXPECT_EQ(bare.Rows(), 2);
  EXPECT_EQ(bare.FixedRows(), 0);
  EXPECT_EQ(bare.TextMatrix(0, 1), "first");
  EXPECT_EQ(bare.model()->rowCount(), 2);
  EXPECT_EQ(bare.Row(), -1);
}

TEST(GridBatch, ALargeListRefilledAndClearedKeepsTitlesAndColumnLayout) {
  auto g = emptyList();
  g->setColWidth(1, 1500);
  g->setAllowUserResizing(true);
  g->horizontalHeader()->resizeSection(3, 123);  // dragged by the operator
  constexpr int n = 100000;
  for (int round = 0; round < 2; ++round) {
    {
      Grid::Batch add(g.get());
      for (int i = 0; i < n; ++i) {
        add.setText(1, QStringLiteral("%1-%2").arg(round).arg(i));
        add.setText(4, QStringLiteral("备注%1").arg(i));
        add.endRow();
      }
    }
    ASSERT_EQ(g->Rows(), n + 1);
    EXPECT_EQ(g->model()->rowCount(), n);
    EXPECT_EQ(g->TextMatrix(n, 1), QStringLiteral("%1-%2").arg(round).arg(n - 1));
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("备注0"));
    g->setRow(n);
    int changes = 0;
    auto c = QObject::connect(g.get(), &Grid::RowColChange, [&] { ++changes; });
    g->setRows(g->FixedRows());
    QObject::disconnect(c);
    EXPECT_EQ(changes, 1);  // the chosen row is gone
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->model()->rowCount(), 0);
    EXPECT_EQ(g->TextMatrix(0, 1), "T1");
    EXPECT_TRUE(g->ColHidden(0));
    EXPECT_TRUE(g->isColumnHidden(0));
    EXPECT_EQ(g->ColWidth(1), 1500);
    EXPECT_EQ(g->columnWidth(3), 123);
  }
  // Rows added one by one after a cleared batch list.
  g->AddItem(QStringLiteral("\tnew"));
  EXPECT_EQ(g->TextMatrix(1, 1), "new");
}

TEST(GridBatch, ABatchLeftByAnExceptionAddsNothing) {
  auto g = emptyList();
  addInBatch(g.get(), 2);
  EXPECT_THROW(
      {
        Grid::Batch add(g.get());
        add.setText(1, "half");
        add.endRow();
        g->setRows(1);  // a list emptied before its new rows are committed
        throw std::runtime_error("read failed");
      },
      std::runtime_error);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->TextMatrix(0, 1), "T1");
}

// Cutting a long tail off a list frees it later (once the program is idle,
// or before the next batch or cut): the rows kept read as before, whether
// the tail was freed yet or not.
TEST(GridBatch, RowsKeptAfterALongTailIsCutReadAsBefore) {
  auto g = emptyList();
  constexpr int n = 10000;
  addInBatch(g.get(), n);
  auto reference = emptyList();
  addOneByOne(reference.get(), 2999);
  g->setRows(3000);  // the titles and 2,999 rows kept, 7,001 cut
  EXPECT_EQ(contents(g.get()), contents(reference.get()));
  QCoreApplication::processEvents();  // idle: the tail is freed
  EXPECT_EQ(contents(g.get()), contents(reference.get()));
  g->setTextMatrix(2, 3, QStringLiteral("改"));
  EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("改"));
  EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("1.50"));

  // Refilled with no idle moment between the cuts and the batches.
  for (int round = 0; round < 3; ++round) {
    g->setRows(1);
    addInBatch(g.get(), n);
    EXPECT_EQ(g->TextMatrix(n, 1), rowTexts(n - 1)[1]);
  }
  g->setRows(0);  // the titles go too
  EXPECT_EQ(g->Rows(), 0);
  EXPECT_EQ(g->model()->rowCount(), 0);
  QCoreApplication::processEvents();
  g->setRows(2);
  g->setTextMatrix(1, 1, QStringLiteral("x"));
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("x"));
  EXPECT_EQ(g->TextMatrix(0, 1), QString());
}
