// Timed consumption and the open tables: the running clocks and the plates
// with their open bills, set up for each run in a transaction rolled back
// after it; their lists beside raw SQLite running the same statement, and
// their postings, and the saves of the timing standard and of a plate,
// beside raw SQLite running the same statements in one savepoint (both
// rolled back after each run).
#include "bench_support.h"
#include "platform/values.h"
#include "members/member_records.h"
#include "platform/testhooks.h"
#include "timed/frm_kssy.h"
#include "timed/opentable_records.h"
#include "timed/timed_records.h"

namespace {

// The posting time text given as blrq to both the timed sale and the open-table settlement.
const QString kWhenText = QStringLiteral("2026-06-01 10:00:00");
const QString kOperator = QStringLiteral("系统管理员");
// The number of clocks makeClocks starts. BM_ListClocks reports it as its row count, and
// BM_ReadClock uses it to pick the middle customer, 客人100.
constexpr int kClocks = 200;
constexpr int kPlates = 100;
// With kPlates at 100, the 50 even-indexed plates get 6 lines each, 300 bill lines in all.
constexpr int kLinesPerPlate = 6;  // on every other plate

// The timing standard the clocks run by.
timed::Standard standard() {
  // These figures reappear literally in the raw insert of BM_StartClock: qbj 20 as sfbz, qbsj 60
  // as xzsj, yj 50, cssj 30, cssf 10, fdje 100, and tx 10 as txsj. dyxm is GoodsName(5), the item
  // BM_SettlementItem expects back.
  timed::Standard s;
  s.tx = 10;
  s.qbj = 20;
  s.qbsj = 60;
  s.cssj = 30;
  s.cssf = 10;
  s.fdje = 100;
  s.dyxm = bench::GoodsName(5);
  s.yj = 50;
  return s;
}

// The timing standard and kClocks running clocks.
void makeClocks() {
  // The standard is saved before any clock starts. The raw mirror of a start in BM_StartClock
  // likewise reads tbjsbz before it inserts.
  timed::SaveStandard(standard());
  const QDateTime start(QDate(2026, 6, 1), QTime(8, 0));
  // Clock i starts i minutes after 08:00, so the last one, 客人199, starts at 11:19. Every start
  // time is distinct and in insertion order.
  for (int i = 0; i < kClocks; ++i) timed::StartClock(QStringLiteral("客人%1").arg(i), start.addSecs(i * 60));
}

// Numbering is one-based: plate(0) is "1号桌" and plate(99) is "100号桌".
QString plate(int i) { return QStringLiteral("%1号桌").arg(i + 1); }

// kPlates plates; every other one in use with its open bill.
void makePlates() {
  for (int p = 0; p < kPlates; ++p) {
    // The second argument lands in tbph's xzrs, as the raw insert in BM_AddPlate shows with 8.
    opentable::AddPlate(plate(p), 6);
    // Odd indices are skipped, so plate(0) carries a bill and plate(1) stays free.
    // BM_SaveEntryLines and BM_ChangePlate depend on that.
    if (p % 2) continue;
    std::vector<opentable::EntryLine> lines;
    for (int l = 0; l < kLinesPerPlate; ++l) {
      opentable::EntryLine e;
      // Multiplying by 37 scatters neighbouring lines across the goods, and the modulus keeps the
      // index inside bench::kGoods.
      const int g = (p * kLinesPerPlate + l) * 37 % bench::kGoods;
      e.spbm = bench::GoodsCode(g);
      e.spmc = bench::GoodsName(g);
      // Prices run 10 to 15 and quantities cycle 1, 2, 3. The amounts are 10, 22, 36, 13, 28 and
      // 45, so each bill totals 154.
      e.dj = 10 + l;
      e.sl = 1 + l % 3;
      e.je = e.dj * e.sl;
      e.fwy = QStringLiteral("张三");
      lines.push_back(e);
    }
    // As the raw mirror in BM_SaveEntryLines shows, saving inserts the lines into tbxmqd and marks
    // the plate kInUse.
    opentable::SaveEntryLines(plate(p), lines);
  }
}

// ------------------------------------------------------------------ timed

void BM_ListClocks(benchmark::State& st) {
  // The transaction lives until the function returns, so the standard and clocks made here exist
  // only for this benchmark.
  db::Transaction setup(DbConnection());
  makeClocks();
  bench::Compare cmp(st);
  for (auto _ : st) {
    // DoNotOptimize keeps the returned list alive, so the whole read is done and timed.
    cmp.Ours([&] { benchmark::DoNotOptimize(timed::ListClocks()); });
    // rowid orders any clocks that share a blrq.
    cmp.RawQuery("select * from tbjsxf order by blrq, rowid");
  }
  // Records the 200 rows beside the timings, so times can be read per row.
  cmp.Note("rows", kClocks);
}
STATIONPOS_BENCHMARK(BM_ListClocks);

// The clock a settlement opens, read again by its customer text.
void BM_ReadClock(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  // This is 客人100, a clock in the middle of the 200.
  const QString who = QStringLiteral("客人%1").arg(kClocks / 2);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] {
      // An empty result means the customer text matched no clock. The run is marked failed rather
      // than timing a miss.
      if (timed::ReadClock(who).size() == 0) st.SkipWithError("no clock");
    });
    cmp.RawQuery("select * from tbjsxf where gkxx = ?", {who});
  }
}
STATIONPOS_BENCHMARK(BM_ReadClock);

void BM_StartClock(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  // 新客人 has no clock among those set up, so a start is expected to return Started. The raw third
  // step is the same existence check.
  const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
  const QString who = QStringLiteral("新客人");
  bench::Compare cmp(st);
  for (auto _ : st) {
    // Each run is rolled back, so the same customer can be started again on every iteration
    // without meeting its own earlier clock.
    cmp.OursUndone([&] {
      if (timed::StartClock(who, now).outcome != timed::StartOutcome::Started) st.SkipWithError("not started");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select * from tbjsbz limit 1", {}},
          {"select splb, cykcsl, kcl from tbspmc where spmc = ?", {bench::GoodsName(5)}},
          {"select gkxx from tbjsxf where gkxx = ?", {who}},
          {"insert into tbjsxf (gkxx, blrq, sfbz, xzsj, xfxm, yj, cssj, cssf, fdje, txsj) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {who, DateTimeText(now), 20, 60, bench::GoodsName(5), 50, 30, 10, 100, 10}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_StartClock);

// The item a clock that copied none settles as: the standard's, read when
// the settlement opens.
void BM_SettlementItem(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] {
      // An empty copied item must settle as the standard's dyxm, GoodsName(5).
      if (timed::SettlementItem(QString()) != bench::GoodsName(5)) st.SkipWithError("no item");
    });
    cmp.RawQuery("select * from tbjsbz limit 1");
  }
}
STATIONPOS_BENCHMARK(BM_SettlementItem);

// The item a clock that copied a text no goods bears settles as: its text
// looked up among the goods names, then the standard's.
void BM_SettlementItemNotGoods(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  // 包厢 is not one of the bench goods names, so both lookups happen: first the goods, which misses,
  // then the standard.
  const QString copied = QStringLiteral("包厢");
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] {
      if (timed::SettlementItem(copied) != bench::GoodsName(5)) st.SkipWithError("no item");
    });
    cmp.Raw([&] {
      bench::RawQuery("select splb, cykcsl, kcl from tbspmc where spmc = ?", {copied});
      bench::RawQuery("select * from tbjsbz limit 1");
    });
  }
}
STATIONPOS_BENCHMARK(BM_SettlementItemNotGoods);

// A member's clock settled from the card.
void BM_PostTimedSale(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  const QString kh = bench::MemberCard(2000);
  // The balance is set before the card is looked up, so the card and member row read below already
  // hold 1000.
  DbConnection().execute(QStringLiteral("update tbhuiyuan set ye = 1000 where kh = ?"), {kh});
  db::Row m;
  // Besides returning the card, the lookup fills m with the member row. xm and hyjb are taken from
  // it.
  const std::optional<LookedUpCard> card = LookUpMemberCard(DbConnection(), kh, &m);
  // The clock is started under the card number itself; the raw mirror's last step deletes tbjsxf
  // rows by gkxx = kh.
  timed::StartClock(kh, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  timed::TimedSale s;
  s.kh = kh;
  s.xm = m.text(QStringLiteral("xm"));
  s.hyjb = m.text(QStringLiteral("hyjb"));
  s.blrq = kWhenText;
  s.xfxm = bench::GoodsName(5);
  s.sfbz = 20;
  // The raw mirror writes the balance after the charge: 1000 − 40 = 960.
  s.xfze = 40;
  s.bcjf = 40;
  s.czy = kOperator;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      // The card looked up once in setup is reused on every run, and each run is rolled back, so
      // the balance is 1000 again every time.
      if (timed::PostTimedSale(card, s).outcome != timed::TimedOutcome::Posted) st.SkipWithError("not posted");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select hyid, xm, zkkh from tbhuiyuan where kh = ? limit 2", {kh}},
          {"select splb, cykcsl, kcl from tbspmc where spmc = ?", {s.xfxm}},
          {"select ye from tbhuiyuan where kh = ?", {kh}},
          {"insert into tbhyxf (kh, xm, blrq, hyjb, hkje, jf, czy, kccs) values (?, ?, ?, ?, ?, ?, ?, ?)",
           {kh, s.xm, s.blrq, s.hyjb, s.xfze, s.bcjf, s.czy, 0}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set ye = ?, xfze = ?, jf = ? where kh = ?", {960, 1000, 1000, kh}},
          {"select * from tbhuiyuan where kh = ?", {kh}},
          {"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, czy, kckc) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {"999999", kh, s.xm, s.blrq, s.xfxm, "", 1, s.sfbz, 100, s.xfze, s.czy, 0}},
          {"insert into tbjfmx (kh, xm, blrq, bcjf, bz, xfh, czy) values (?, ?, ?, ?, ?, ?, ?)",
           {kh, s.xm, s.blrq, s.bcjf, QStringLiteral("消费积分"), "999999", s.czy}},
          {"delete from tbjsxf where gkxx = ?", {kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_PostTimedSale);

// ------------------------------------------------------------------ open tables

void BM_AllPlates(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(opentable::AllPlates()); });
    // rowid order returns plates in the order makePlates added them.
    cmp.RawQuery("select ph, xzrs, zhuangtai from tbph order by rowid");
  }
  cmp.Note("rows", kPlates);
}
STATIONPOS_BENCHMARK(BM_AllPlates);

void BM_PlateLines(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // i*2 % 100 visits 0, 2, …, 98 and wraps at i = 50, so every read is of a plate with a
    // six-line bill.
    const QString ph = plate(i++ * 2 % kPlates);
    cmp.Ours([&] { benchmark::DoNotOptimize(opentable::PlateLines(ph)); });
    cmp.RawQuery("select * from tbxmqd where ph = ? order by id", {ph});
  }
}
STATIONPOS_BENCHMARK(BM_PlateLines);

// The points of a clock's charge by the goods' own rate, read again at
// 计时结算 whenever points typed over are taken back by Ctrl+Z: the points
// rules, then the rate of the goods the clock charges for, by its name.
void BM_TimedSalePoints(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  // The points settings are switched before timing, so ReadSalePoints takes the goods-rate path,
  // whose raw mirror reads the settings row and then the goods' jfl.
  DbConnection().execute(QStringLiteral("update tbcssz set jffs = ?, spjffs = ?"),
                         {QStringLiteral("按商品积分率"), QStringLiteral("按金额积分")});
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // Each run reads a different goods name, stepping through the goods by 37.
    const QString name = bench::GoodsName(i++ * 37 % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(timed::ReadSalePoints(QString(), name, 30)); });
    cmp.Raw([&] {
      bench::RawQuery("select jffs, spjffs from tbcssz");
      bench::RawQuery("select jfl from tbspmc where spmc = ?", {name});
    });
  }
}
STATIONPOS_BENCHMARK(BM_TimedSalePoints);

// Three new lines entered on a free plate.
void BM_SaveEntryLines(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  // plate(1) is "2号桌", odd-indexed and therefore free.
  const QString ph = plate(1);
  std::vector<opentable::EntryLine> lines;
  for (int l = 0; l < 3; ++l) {
    opentable::EntryLine e;
    e.spbm = bench::GoodsCode(l);
    e.spmc = bench::GoodsName(l);
    e.dj = 12;
    e.sl = 2;
    // 12 × 2 = 24, kept consistent with dj and sl.
    e.je = 24;
    lines.push_back(e);
  }
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] { opentable::SaveEntryLines(ph, lines); });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps;
      for (const opentable::EntryLine& l : lines)
        steps.push_back({"insert into tbxmqd (ph, spbm, spmc, dj, sl, zk, je, zhiding, zengsong, fwy, bz) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {ph, l.spbm, l.spmc, l.dj, l.sl, l.zk, l.je, 0, 0, l.fwy, l.bz}});
      // The last raw step marks the plate in use, as a first save on a free plate must.
      steps.push_back({"update tbph set zhuangtai = ? where ph = ?", {opentable::kInUse, ph}});
      bench::RawSteps(steps);
    });
  }
}
STATIONPOS_BENCHMARK(BM_SaveEntryLines);

// A 数量 typed into a line of 快速收银 and its edit ended: the rounding mode
// read, the line's amount worked out again.
void BM_PlateLineEdit(benchmark::State& st) {
  db::Transaction setup(DbConnection());  // what the window keeps as it closes
  // The script is installed before the window is fetched, so any box the window raises during the
  // edits is collected in script.boxes instead of shown. A non-empty list afterwards means the
  // edit was refused.
  plat::TestScript script;
  plat::InstallTestScript(&script);
  auto* w = plat::Get<frm_kssy>();
  plat::Grid* g = w->VSFlexGrid2;
  // AddItem makes row 1, which the text writes below fill.
  g->AddItem(QString());
  g->setTextMatrix(1, frm_kssy::ColCode, bench::GoodsCode(9));
  g->setTextMatrix(1, frm_kssy::ColName, bench::GoodsName(9));
  g->setTextMatrix(1, frm_kssy::ColPrice, QStringLiteral("12.5"));
  g->setTextMatrix(1, frm_kssy::ColQty, QStringLiteral("1"));
  g->setTextMatrix(1, frm_kssy::ColDiscount, QStringLiteral("100"));
  // The starting line is self-consistent: 12.5 × 1 at discount 100 gives 12.5.
  g->setTextMatrix(1, frm_kssy::ColAmount, QStringLiteral("12.5"));
  // The raw side of each edit reads only the rounding mode from tbcssz.
  bench::CompareLineEdits(st, g, frm_kssy::ColQty, [] { bench::RawQuery("select ysfs from tbcssz"); });
  if (!script.boxes.empty()) st.SkipWithError("refused");
  // The line is dropped before unloading the window. Pump runs pending events, and the script is
  // removed last, so anything raised during unload still lands in it.
  g->setRows(1);
  w->Unload();
  bench::Pump();
  plat::InstallTestScript(nullptr);
}
STATIONPOS_BENCHMARK(BM_PlateLineEdit);

// A plate's open bill moved to a free plate.
void BM_ChangePlate(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  // plate(0) carries a bill and plate(1) is free, so a move is expected to return Moved. Each run
  // is undone, so the bill is back on plate(0) for the next.
  const QString source = plate(0);
  const QString target = plate(1);
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (opentable::ChangePlate(source, target) != opentable::ChangeOutcome::Moved)
        st.SkipWithError("not moved");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select ph from tbph where ph = ?", {source}},
          {"update tbph set zhuangtai = ? where ph = ?", {opentable::kFree, source}},
          {"update tbxmqd set ph = ? where ph = ?", {target, source}},
          {"update tbph set zhuangtai = ? where ph = ?", {opentable::kInUse, target}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_ChangePlate);

// A walk-in settlement of one plate's open bill, paid in cash.
void BM_PostSettlement(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  const QString ph = plate(0);
  opentable::Settlement s;
  s.xm = QStringLiteral("散客");
  s.blrq = kWhenText;
  s.czy = kOperator;
  s.plates = {ph};
  // The six lines of plate(0) are read once in setup. Their amounts sum into xfze, 154, which
  // becomes the cash paid.
  for (const db::Row& r : opentable::PlateLines(ph)) {
    opentable::SettledLine l;
    l.id = qint64(r.num(QStringLiteral("id")));
    l.spmc = r.text(QStringLiteral("spmc"));
    l.dj = r.num(QStringLiteral("dj"));
    l.sl = r.num(QStringLiteral("sl"));
    l.je = r.num(QStringLiteral("je"));
    l.fwy = r.text(QStringLiteral("fwy"));
    s.xfze += l.je;
    s.lines.push_back(l);
  }
  s.xj = s.xfze;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      // No card is passed, so this is a walk-in settlement.
      if (opentable::PostSettlement(std::nullopt, s).outcome != opentable::SettleOutcome::Posted)
        st.SkipWithError("not posted");
    });
    cmp.RawUndone([&] {
      std::vector<bench::Step> steps;
      // The raw mirror first checks each line still exists and reads each goods' commission
      // figures, then inserts the sale header. For each line it reads the goods, updates stock and
      // writes the detail. Finally it deletes the lines and frees the plate.
      for (const opentable::SettledLine& l : s.lines) steps.push_back({"select id from tbxmqd where id = ?", {l.id}});
      for (const opentable::SettledLine& l : s.lines)
        steps.push_back({"select ticheng, zticheng from tbspmc where spmc = ?", {l.spmc}});
      steps.push_back({"insert into tbskxf (xm, blrq, xjsf, yhksf, xfq, yhje, czy) values (?, ?, ?, ?, ?, ?, ?)",
                       {s.xm, s.blrq, s.xj, 0, 0, 0, s.czy}});
      for (const opentable::SettledLine& l : s.lines) {
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.spmc}});
        steps.push_back({"select splb, cykcsl, kcl from tbspmc where spmc = ?", {l.spmc}});
        steps.push_back({"update tbspmc set kcl = ? where spmc = ?", {100, l.spmc}});
        steps.push_back({"insert into tbxmxsmx (xfh, kh, xm, blrq, xfxm, xmlb, sl, yj, zk, je, zp, jbr1, "
                         "tc1, jbr2, tc2, czy, kckc) values (?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {"999999", s.xm, s.blrq, l.spmc, "", l.sl, l.dj, l.zk, l.je, 0, l.fwy, 0, "", 0, s.czy, 1}});
      }
      for (const opentable::SettledLine& l : s.lines) steps.push_back({"delete from tbxmqd where id = ?", {l.id}});
      steps.push_back({"update tbph set zhuangtai = ? where ph = ?", {opentable::kFree, ph}});
      bench::RawSteps(steps);
    });
  }
  // Records the six settled lines beside the timings.
  cmp.Note("lines", double(s.lines.size()));
}
STATIONPOS_BENCHMARK(BM_PostSettlement);

// ------------------------------------------------------------------ settings

// 计时标准设置's 保存 over the standard on file: re-read, every figure
// written.
void BM_SaveStandard(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makeClocks();
  timed::Standard s = standard();
  // qbj goes from 20 to 25 and fdje from 100 to 120, so the save writes changed figures over the
  // standard makeClocks saved.
  s.qbj = 25;
  s.fdje = 120;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (timed::SaveStandard(s).outcome != timed::StandardSaveOutcome::Saved) st.SkipWithError("not saved");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select * from tbjsbz limit 1", {}},
          {"update tbjsbz set tx = ?, qbj = ?, qbsj = ?, cssj = ?, cssf = ?, fdje = ?, dyxm = ?, yj = ?",
           {s.tx, s.qbj, s.qbsj, s.cssj, s.cssf, s.fdje, s.dyxm, s.yj}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_SaveStandard);

// 设置牌号's 添加 beside kPlates plates: the number checked free, the plate
// added.
void BM_AddPlate(benchmark::State& st) {
  db::Transaction setup(DbConnection());
  makePlates();
  // 新桌 is none of 1号桌 to 100号桌, so the add is expected to succeed. Each run is undone, so the
  // plate is new again on the next one.
  const QString ph = QStringLiteral("新桌");
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.OursUndone([&] {
      if (!opentable::AddPlate(ph, 8)) st.SkipWithError("not added");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select ph from tbph where ph = ?", {ph}},
          {"insert into tbph (ph, xzrs, zhuangtai) values (?, ?, ?)", {ph, 8, opentable::kFree}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_AddPlate);

}  // namespace
