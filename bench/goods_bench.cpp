// The goods list (frm_spsz) and the read of one goods row by its code,
// which fills 修改商品 and starts its save, beside raw SQLite running the
// same statement.
#include "bench_support.h"
#include "goods/frm_spsz.h"
#include "goods/goods.h"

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

void BM_GoodsReadByCode(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString code = bench::GoodsCode(i++ % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(ReadGoods(code)); });
    cmp.RawQuery("select * from tbspmc where spbm = ?", {code});
  }
}
STATIONPOS_BENCHMARK(BM_GoodsReadByCode);

}  // namespace
