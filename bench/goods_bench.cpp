// The goods list (frm_spsz), the read of one goods row by its code, which
// fills 修改商品 and starts its save, the save itself with a purchase
// entered (SaveGoodsChange), 添加商品's save, and 油价优惠促销设置's
// 确认修改 of a member price, beside raw SQLite running the same statements.
#include "bench_support.h"
#include "goods/frm_spsz.h"
#include "goods/frm_tjsp.h"
#include "goods/frm_yhcx.h"
#include "goods/goods.h"
#include "platform/testhooks.h"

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

void BM_SaveGoodsChange(benchmark::State& st) {
  const QString code = bench::GoodsCode(17);
  const db::Row stored = ReadGoods(code);
  GoodsChange change;
  change.spbm = code;
  change.spmc = stored.text(QStringLiteral("spmc"));
  change.goods.splb = stored.text(QStringLiteral("splb"));
  change.goods.cksj = 7.25;
  change.goods.cbj = 5;
  change.goods.cykcsl = true;
  change.goods.tcms = QStringLiteral("按比例");
  change.goods.jffs = QStringLiteral("按金额");
  StockEntry purchase;
  purchase.spbm = code;
  purchase.spmc = change.spmc;
  purchase.splb = change.goods.splb;
  purchase.ghs = QStringLiteral("供货商甲");
  purchase.jj = 5;
  purchase.sl = 20;
  purchase.sj = QDateTime(QDate(2026, 6, 1), QTime(10, 0));
  change.entries = {purchase};
  const double stock = stored.num(QStringLiteral("kcl")) + purchase.sl;
  const GoodsRecord& g = change.goods;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (SaveGoodsChange(change).outcome != GoodsChangeOutcome::Saved) st.SkipWithError("refused");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select * from tbspmc where spbm = ?", {code}},
          {"update tbspmc set spmc = ?, yxdz = ?, splb = ?, cksj = ?, cbj = ?, kcl = ?, jfl = ?, zcl = ?, "
           "tcms = ?, cykcsl = ?, ticheng = ifnull(ticheng, 0), kcb = ?, hyj = ?, zticheng = ifnull(zticheng, 0), "
           "jffs = ? where spbm = ?",
           {change.spmc, g.yxdz, g.splb, g.cksj, g.cbj, stock, g.jfl, g.zcl, g.tcms, g.cykcsl, g.kcb, g.hyj, g.jffs,
            code}},
          {"insert into tbjhd (spbm, spmc, splb, ghs, jj, sl, bz, sj) values (?, ?, ?, ?, ?, ?, ?, ?)",
           {code, purchase.spmc, purchase.splb, purchase.ghs, purchase.jj, purchase.sl, purchase.bz, purchase.sj}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_SaveGoodsChange);

// 添加商品's 保存: the code and the name looked up among the goods (one
// statement over their two unique indexes), then the new goods inserted
// ("添加成功" answered by a script).
void BM_AddGoods(benchmark::State& st) {
  plat::TestScript script;
  plat::InstallTestScript(&script);
  const QString code = QStringLiteral("NEW-0001");
  const QString name = QStringLiteral("新进商品");
  // The window as the operator fills it; a save that adds closes it.
  const auto filled = [&] {
    auto* w = plat::Get<frm_tjsp>();
    w->Tex_spbm->setText(code);
    w->Tex_spmc->setText(name);
    w->Tex_cksj->setText(QStringLiteral("12.5"));
    w->Tex_kcl->setText(QStringLiteral("30"));
    return w;
  };
  QVariantList row{code, name};
  for (const ColumnValue& v : GoodsColumns(filled()->CollectGoods())) row << v.second;
  bench::Compare cmp(st);
  for (auto _ : st) {
    frm_tjsp* w = filled();
    cmp.OursUndone([&] { w->Com_baocun_Click(); });
    bench::Pump();
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select spbm from tbspmc where spbm = ? or spmc = ?", {code, name}},
          {"insert into tbspmc (spbm, spmc, yxdz, splb, cksj, cbj, kcl, jfl, zcl, tcms, cykcsl, ticheng, kcb, hyj, "
           "zticheng, jffs) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           row},
      });
    });
  }
  if (plat::Find<frm_tjsp>()) st.SkipWithError("not added");
  for (const plat::ShownBox& b : script.boxes)
    if (b.text != QStringLiteral("添加成功")) st.SkipWithError("not added");
  plat::InstallTestScript(nullptr);
}
STATIONPOS_BENCHMARK(BM_AddGoods);

// 确认修改 of a member price typed into 油价优惠促销设置's list, the edit
// of its cell ended by the press: the stored row read and its price
// written, in one transaction ("修改成功！" answered by a script).
void BM_SaveFuelMemberPrice(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  const QVariantList key{bench::GoodsCode(20), bench::GoodsName(20), QStringLiteral("3"), QStringLiteral("金卡")};
  DbConnection().execute(QStringLiteral("insert into tbyhcx (ypbm, ypmc, jbbm, jbmc, hyj) values (?, ?, ?, ?, 7.3)"),
                         key);
  plat::TestScript script;
  plat::InstallTestScript(&script);
  auto* w = plat::Get<frm_yhcx>();
  plat::Grid* g = w->VSFlexGrid3;
  const int row = g->Rows() - 1;
  constexpr int kPriceCol = 5;
  g->setRow(row);
  g->setTextMatrix(row, kPriceCol, QStringLiteral("6.2"));
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] { w->Command3_Click(); });
    cmp.RawUndone([&] {
      QVariantList price{6.2};
      price << key;
      bench::RawSteps({
          {"select hyj from tbyhcx where ypbm = ? and ypmc = ? and jbbm = ? and jbmc = ?", key},
          {"update tbyhcx set hyj = ? where ypbm = ? and ypmc = ? and jbbm = ? and jbmc = ?", price},
      });
    });
  }
  if (script.boxes.empty() || script.boxes.back().text != QStringLiteral("修改成功！"))
    st.SkipWithError("not saved");
  w->Unload();
  bench::Pump();
  plat::InstallTestScript(nullptr);
}
STATIONPOS_BENCHMARK(BM_SaveFuelMemberPrice);

}  // namespace
