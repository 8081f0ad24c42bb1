// The statistics lists over a year of bills and the grouped statistics,
// beside raw SQLite running the same statement; the voids and the restore of
// a line's quantity beside raw SQLite running the same statements in one
// savepoint (both rolled back after each run).
#include "bench_support.h"
#include "platform/grid.h"
#include "platform/values.h"
#include "statistics/consumption.h"
#include "statistics/frm_xmxsmx.h"

namespace {

// Times the statistics lists, the grouped statistics and the bill voids and restore against raw
// statements bound to the same arguments. The lists and groups call the stats functions, or the
// 项目销售明细 window, over the year below. The voids and the restore step bill and line numbers by i *
// 7919 modulo the generated counts, and read any card they need with a raw query before either
// side runs. rawCommission builds the single union statement that the commission benchmark is
// compared with.
const QDateTime kYearFrom(QDate(2025, 1, 1), QTime(0, 0));
// between includes both ends, so a bill stamped exactly 2026-01-01 00:00:00 is counted in this
// year.
const QDateTime kYearTo(QDate(2026, 1, 1), QTime(0, 0));

QVariantList yearParams() {
  // Formatted with an explicit pattern here rather than DateTimeText, for example 2025-01-01
  // 00:00:00.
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
  // One header row is subtracted from the grid's count, and the result is noted once, after the
  // loop.
  cmp.Note("rows", w->VSFlexGrid1->Rows() - 1);
  w->Unload();
  bench::Pump();
}
STATIONPOS_BENCHMARK(BM_GoodsLinesOfAYear)->Iterations(3);

// The member bills of a year (about 31,000).
void BM_MemberBillsOfAYear(benchmark::State& st) {
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    // The three empty arguments leave the list unfiltered; the one-operator variant below passes
    // its name as the third.
    cmp.Ours([&] { rows = stats::MemberBills(kYearFrom, kYearTo, {}, {}, {}).size(); });
    cmp.RawQuery("select rowid as jrowid, * from tbhyxf where blrq between ? and ? order by rowid", yearParams());
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_MemberBillsOfAYear)->Iterations(5);

// The member bills of a year of one operator.
void BM_MemberBillsOfAYearOneOperator(benchmark::State& st) {
  const QString op = QStringLiteral("张三");
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::MemberBills(kYearFrom, kYearTo, {}, {}, op).size(); });
    cmp.RawQuery("select rowid as jrowid, * from tbhyxf where blrq between ? and ? and czy = ? order by rowid",
                 yearParams() << op);
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_MemberBillsOfAYearOneOperator)->Iterations(5);

void BM_WalkInBillsOfAYear(benchmark::State& st) {
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::WalkInBills(kYearFrom, kYearTo, {}, {}).size(); });
    cmp.RawQuery("select rowid as jrowid, * from tbskxf where blrq between ? and ? order by rowid", yearParams());
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_WalkInBillsOfAYear)->Iterations(5);

// The goods lines of a year sold by one seller (either seller column).
void BM_GoodsLinesOfAYearOneSeller(benchmark::State& st) {
  stats::GoodsLineFilter f;
  f.seller = QStringLiteral("李四");
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::GoodsLines(kYearFrom, kYearTo, f).size(); });
    cmp.RawQuery("select rowid as jrowid, * from tbxmxsmx where blrq between ? and ? and (jbr1 = ? or jbr2 = ?) "
                 "order by rowid",
                 yearParams() << f.seller << f.seller);
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_GoodsLinesOfAYearOneSeller)->Iterations(3);

// The lines of one member bill (xfh + kh).
void BM_BillLines(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString xfh = QString::number(1 + i++ * 7919 % bench::kBills);
    // The bill's card is read before timing, so both sides get the same xfh and kh. xfh runs from
    // 1 to kBills.
    const QString kh = bench::RawQueryText("select kh from tbhyxf where xfh = ?", {xfh});
    cmp.Ours([&] { benchmark::DoNotOptimize(stats::BillLines(xfh, kh)); });
    cmp.RawQuery("select rowid as jrowid, * from tbxmxsmx where xfh = ? and kh = ? order by rowid", {xfh, kh});
  }
}
STATIONPOS_BENCHMARK(BM_BillLines);

// The buyers of one goods over all the years.
void BM_GoodsRanking(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString name = bench::GoodsName(i++ * 7919 % bench::kGoods);
    cmp.Ours([&] { benchmark::DoNotOptimize(stats::GoodsRanking(name)); });
    // Totals per buyer: name, card and goods grouped together, with no date limit.
    cmp.RawQuery("select xm, kh, xfxm, sum(je) as total from tbxmxsmx where xfxm = ? group by xm, kh, xfxm", {name});
  }
}
STATIONPOS_BENCHMARK(BM_GoodsRanking);

// The raw form of the commission statement: each journal twice, tc1 for
// jbr1 and tc2 for jbr2, one seller or all.
void rawCommission(const QString& name) {
  // Six selects, two for each journal, are joined with union all inside one grouped statement.
  QByteArray sql = "select src, name, sum(tc) as tc from (";
  QVariantList params;
  const char* const tables[] = {"tbbkjl", "tbxmxsmx", "tbczmx"};
  for (int j = 0; j < 3; ++j)
    for (int seller = 1; seller <= 2; ++seller) {
      // Only the very first select (j = 0, seller 1) has no union all in front of it.
      if (j || seller > 1) sql += " union all ";
      const QByteArray n = QByteArray::number(seller);
      // For j = 1 and seller 2 this appends 'select 2 as src, jbr2 as name, tc2 as tc from
      // tbxmxsmx where blrq between ? and ?'; src numbers the journals 1 to 3 in table order.
      sql += "select " + QByteArray::number(j + 1) + " as src, jbr" + n + " as name, tc" + n + " as tc from " +
             tables[j] + " where blrq between ? and ?";
      // Each select binds its own year pair, 12 parameters in all; a given seller adds one name
      // per select, for 18.
      params << yearParams();
      if (!name.isEmpty()) {
        sql += " and jbr" + n + " = ?";
        params << name;
      }
    }
  // Rows with no seller name are dropped before grouping by journal and name.
  sql += ") where name is not null group by src, name";
  bench::RawQuery(sql.constData(), params);
}

// Commission of a year over the card issues, goods lines and recharges: all
// sellers (0) or one (1).
void BM_CommissionByName(benchmark::State& st) {
  const QString name = st.range(0) ? QStringLiteral("王五") : QString();
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(stats::CommissionByName(kYearFrom, kYearTo, name)); });
    cmp.Raw([&] { rawCommission(name); });
  }
}
STATIONPOS_BENCHMARK(BM_CommissionByName)->Arg(0)->Arg(1)->Iterations(3);

// Goods sold in a year grouped by name and category, with the cost price.
void BM_ProfitGroups(benchmark::State& st) {
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::ProfitGroups(kYearFrom, kYearTo, {}).size(); });
    // The cost price comes from the first goods row with the same name in rowid order, 0 when its
    // cbj is null; a name with no goods row leaves cbj null.
    cmp.RawQuery(
        "select x.xfxm as xfxm, x.xmlb as xmlb, sum(x.sl) as qty, sum(x.je) as amount, "
        "(select coalesce(g.cbj, 0) from tbspmc g where g.spmc = x.xfxm order by g.rowid limit 1) as cbj "
        "from tbxmxsmx x where x.blrq between ? and ? group by x.xfxm, x.xmlb",
        yearParams());
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_ProfitGroups)->Iterations(3);

// Every member ranked by amount (0), or those with at least 1,000 uses (1).
void BM_MemberRanking(benchmark::State& st) {
  // Arg(1) asks for members with at least 1000 uses ordered by xfcs; Arg(0) orders every member by
  // xfze. In both raw queries rowid breaks ties.
  const bool bounded = st.range(0);
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    if (bounded) {
      cmp.Ours([&] { rows = stats::MemberRanking(false, true, 1000).size(); });
      cmp.RawQuery("select rowid as jrowid, xfcs, kh, xm, cph, csrq, blrq, sj, hyjb from tbhuiyuan "
                   "where xfcs >= ? order by xfcs desc, rowid",
                   {1000});
    } else {
      cmp.Ours([&] { rows = stats::MemberRanking(true, false, 0).size(); });
      cmp.RawQuery("select rowid as jrowid, xfze, kh, xm, cph, csrq, blrq, sj, hyjb from tbhuiyuan "
                   "order by xfze desc, rowid");
    }
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_MemberRanking)->Arg(0)->Arg(1)->Iterations(5);

// The birthdays of a month.
void BM_Birthdays(benchmark::State& st) {
  // Only month and day are compared, so the year of d1 and d2 does not reach the raw side.
  // Zero-padded MM-DD text sorts like the dates, so 03-01 to 03-31 covers all of March.
  const QDate d1(2026, 3, 1);
  const QDate d2(2026, 3, 31);
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::Birthdays(d1, d2).size(); });
    cmp.RawQuery("select rowid as jrowid, xm, kh, csrq, sj, hyjb from tbhuiyuan where "
                 "strftime('%m-%d', csrq) between ? and ? order by rowid",
                 {QStringLiteral("03-01"), QStringLiteral("03-31")});
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_Birthdays)->Iterations(5);

// The cards expiring in a month.
void BM_ExpiringMembers(benchmark::State& st) {
  const QDate d1(2025, 3, 1);
  const QDate d2(2025, 3, 31);
  bench::Compare cmp(st);
  size_t rows = 0;
  for (auto _ : st) {
    cmp.Ours([&] { rows = stats::ExpiringMembers(d1, d2).size(); });
    // jzrq is compared as text with plain dates, and both ends are included.
    cmp.RawQuery("select rowid as jrowid, xm, kh, csrq, sj, blrq, jzrq, hyjb from tbhuiyuan "
                 "where jzrq between ? and ? order by rowid",
                 {QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")});
  }
  cmp.Note("rows", double(rows));
}
STATIONPOS_BENCHMARK(BM_ExpiringMembers)->Iterations(5);

// ------------------------------------------------------------------ postings

void BM_VoidMemberBill(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    const QString xfh = QString::number(1 + i++ * 7919 % bench::kBills);
    // Read before timing so the raw deletes target the same card. The raw update writes fixed
    // values, not computed ones.
    const QString kh = bench::RawQueryText("select kh from tbhyxf where xfh = ?", {xfh});
    cmp.OursUndone([&] {
      if (!stats::VoidMemberBill(xfh)) st.SkipWithError("not voided");
    });
    cmp.RawUndone([&] {
      // The raw order reads the bill and the balances, restores the member, then deletes the bill,
      // its lines and its points rows.
      bench::RawSteps({
          {"select * from tbhyxf where xfh = ?", {xfh}},
          {"select ye, jf, xfqk, xfze, sycs from tbhuiyuan where kh = ?", {kh}},
          {"update tbhuiyuan set ye = ?, jf = ?, xfqk = ?, xfze = ? where kh = ?", {100, 100, 0, 100, kh}},
          {"delete from tbhyxf where xfh = ?", {xfh}},
          {"delete from tbxmxsmx where xfh = ? and kh = ?", {xfh, kh}},
          {"delete from tbjfmx where xfh = ? and kh = ?", {xfh, kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_VoidMemberBill);

void BM_VoidWalkInBill(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // Walk-in bill numbers step through 1 to 50000 instead of 1 to kBills.
    const QString xfh = QString::number(1 + i++ * 7919 % 50000);
    cmp.OursUndone([&] {
      if (!stats::VoidWalkInBill(xfh)) st.SkipWithError("not voided");
    });
    cmp.RawUndone([&] {
      // Walk-in lines are the ones whose kh is empty.
      bench::RawSteps({
          {"select xfh from tbskxf where xfh = ?", {xfh}},
          {"delete from tbskxf where xfh = ?", {xfh}},
          {"delete from tbxmxsmx where xfh = ? and kh = ''", {xfh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_VoidWalkInBill);

void BM_RestoreLineQuantity(benchmark::State& st) {
  bench::Compare cmp(st);
  int i = 0;
  for (auto _ : st) {
    // A line of the filled bills, found by its identity as the window does.
    const qint64 line = qint64(i * 7919 % (bench::kBills * bench::kLinesPerBill)) + 1;
    const QString kh = bench::MemberCard(i++ * 7919 % bench::kMembers);
    cmp.OursUndone([&] {
      if (stats::RestoreLineQuantity(line, kh) != stats::RestoreResult::Restored)
        st.SkipWithError("not restored");
    });
    cmp.RawUndone([&] {
      // The raw steps read the line, the first goods by name and the member, then write a fixed
      // stock, a fixed use count and the line's hybj flag of 1.
      bench::RawSteps({
          {"select xfxm, sl, hybj, kckc from tbxmxsmx where rowid = ?", {line}},
          {"select rowid as gid, kcl, cykcsl from tbspmc where spmc = ? order by rowid limit 1",
           {bench::GoodsName(1)}},
          {"select rowid as mid, xfcs from tbhuiyuan where kh = ?", {kh}},
          {"update tbspmc set kcl = ? where spmc = ?", {100, bench::GoodsName(1)}},
          {"update tbhuiyuan set xfcs = ? where kh = ?", {10, kh}},
          {"update tbxmxsmx set hybj = 1 where rowid = ?", {line}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_RestoreLineQuantity);

}  // namespace
