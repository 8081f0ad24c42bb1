// The statistics lists over a year of bills, beside raw SQLite running the
// same statement.
#include "bench_support.h"
#include "platform/grid.h"
#include "statistics/frm_xmxsmx.h"

namespace {

const QDateTime kYearFrom(QDate(2025, 1, 1), QTime(0, 0));
const QDateTime kYearTo(QDate(2026, 1, 1), QTime(0, 0));

QVariantList yearParams() {
  return {kYearFrom.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
          kYearTo.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
}

// "项目销售明细": every bill line of a year.
void BM_GoodsLinesOfAYear(benchmark::State& st) {
  auto* w = plat::Get<frm_xmxsmx>();
  w->Show();
  bench::Pump();
  w->DTPicker1->setValue(kYearFrom);
  w->DTPicker2->setValue(kYearTo);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { w->Com_tj_Click(); });
    cmp.RawQuery("select rowid as jrowid, * from tbxmxsmx where blrq between ? and ? order by rowid",
                 yearParams());
  }
  cmp.Note("rows", w->VSFlexGrid1->Rows() - 1);
  w->Unload();
  bench::Pump();
}
STATIONPOS_BENCHMARK(BM_GoodsLinesOfAYear)->Iterations(3);

}  // namespace
