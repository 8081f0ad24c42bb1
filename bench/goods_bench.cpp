// The goods list (frm_spsz) beside raw SQLite running the same statement.
#include "bench_support.h"
#include "goods/frm_spsz.h"

namespace {

void BM_GoodsListOpen(benchmark::State& st) {
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([] {
      plat::Get<frm_spsz>()->Show();
      bench::Pump();
    });
    plat::Find<frm_spsz>()->Unload();
    bench::Pump();
    cmp.Raw([] {
      bench::RawQuery("select * from tbspmc");
      bench::RawQuery("select distinct splb from tbspmc where splb is not null");
    });
  }
}
STATIONPOS_BENCHMARK(BM_GoodsListOpen);

}  // namespace
