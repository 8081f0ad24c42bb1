// The card account lists (their windows' 统计 over a year) and the business
// report beside raw SQLite running the same statements; the undo of a
// points deduction beside raw SQLite running the same statements in one
// savepoint (both rolled back after each run).
#include "bench_support.h"
#include "platform/values.h"
#include "platform/grid.h"
#include "reports/business_report.h"
#include "reports/frm_bkjl.h"
#include "reports/frm_bkmx.h"
#include "reports/frm_czmx.h"
#include "reports/frm_gsmxcx.h"
#include "reports/frm_jfmx.h"
#include "reports/frm_qfbjmxcx.h"
#include "reports/frm_tkmx.h"
#include "reports/points_undo.h"

namespace {

// Times the card account list windows' 统计 and the business report against hand-written SQL over
// the same rows, and the points-deduction undo against its raw statement list. Each benchmark
// gives one closure of application code and one raw query or step list to the same bench::Compare
// inside the loop, so both sides run in every iteration. The list benchmarks share the cardList
// template, which opens the window once, sets both date pickers to the year and closes the window
// only after the loop. The year bounds below feed both the pickers and the raw parameters, so both
// sides are asked for the same span.
const QDateTime kYearFrom(QDate(2025, 1, 1), QTime(0, 0));
// Ends one second before midnight, and between includes both ends, so a row stamped 2025-12-31
// 23:59:59 is counted and nothing from the next year is.
const QDateTime kYearTo(QDate(2025, 12, 31), QTime(23, 59, 59));

// Built anew on each call as two DateTimeText values, bound to the two ? of every dated raw
// statement here.
QVariantList yearParams() { return {DateTimeText(kYearFrom), DateTimeText(kYearTo)}; }

// A card account list window's 统计 over a year, unfiltered, beside the
// same dated statement over its journal.
template <class Window>
void cardList(benchmark::State& st, const char* rawSql) {
  auto* w = plat::Get<Window>();
  w->Show();
  // Pumped after Show so the window's pending events run before the pickers are set and before any
  // timing starts.
  bench::Pump();
  w->DTPicker1->setValue(kYearFrom);
  w->DTPicker2->setValue(kYearTo);
  bench::Compare cmp(st);
  for (auto _ : st) {
    // Calls the click handler directly, so the window's own query and grid fill are what is timed;
    // rawSql must hold exactly the two year placeholders.
    cmp.Ours([&] { w->Com_tj_Click(); });
    cmp.RawQuery(rawSql, yearParams());
  }
  // Noted once, after the last iteration, with the fixed rows subtracted: a grid of 1 fixed and
  // 1,201 total rows notes 1,200.
  cmp.Note("rows", w->VSFlexGrid1->Rows() - w->VSFlexGrid1->FixedRows());
  w->Unload();
  bench::Pump();
}

void BM_CardIssuesOfAYear(benchmark::State& st) {
  cardList<frm_bkjl>(st, "select rowid as jrowid, * from tbbkjl where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_CardIssuesOfAYear)->Iterations(5);

void BM_RechargesOfAYear(benchmark::State& st) {
  cardList<frm_czmx>(st, "select rowid as jrowid, * from tbczmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_RechargesOfAYear)->Iterations(5);

void BM_PointsMovementsOfAYear(benchmark::State& st) {
  cardList<frm_jfmx>(st, "select rowid as jrowid, * from tbjfmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_PointsMovementsOfAYear)->Iterations(5);

void BM_CardReturnsOfAYear(benchmark::State& st) {
  cardList<frm_tkmx>(st, "select rowid as jrowid, * from tbtkmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_CardReturnsOfAYear)->Iterations(20);

void BM_ReplacementsOfAYear(benchmark::State& st) {
  cardList<frm_bkmx>(st, "select rowid as jrowid, * from tbbkmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_ReplacementsOfAYear)->Iterations(20);

void BM_LossReportsOfAYear(benchmark::State& st) {
  cardList<frm_gsmxcx>(st, "select rowid as jrowid, * from tbgjmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_LossReportsOfAYear)->Iterations(20);

void BM_PayoffsOfAYear(benchmark::State& st) {
  cardList<frm_qfbjmxcx>(st, "select rowid as jrowid, * from tbbjmx where blrq between ? and ? order by rowid");
}
STATIONPOS_BENCHMARK(BM_PayoffsOfAYear)->Iterations(20);

// The eight aggregates of the business report over a year: every operator
// (0) or one (1).
void BM_BusinessReport(benchmark::State& st) {
  // Arg(0) gives an empty operator, which means no operator filter on either side; Arg(1) passes
  // one fixed operator name.
  const QString op = st.range(0) ? QStringLiteral("张三") : QString();
  const char* const sums[] = {
      "select sum(xjsf) as s0, sum(yhksf) as s1, sum(xfq) as s2, sum(yhje) as s3 from tbskxf",
      "select sum(xjsf) as s0, sum(yhksf) as s1, sum(hkje) as s2, sum(xfq) as s3, sum(yhje) as s4, "
      "sum(xfqk) as s5 from tbhyxf",
      "select sum(case when fkfs = '现金' then czje end) as s0, sum(case when fkfs = '现金' then gkje end) as s1, "
      "sum(case when fkfs = '银行卡' then czje end) as s2, sum(case when fkfs = '银行卡' then gkje end) as s3, "
      "sum(case when fkfs = '现金' then coalesce(bkqfje, qfje) end) as s4, "
      "sum(case when fkfs = '银行卡' then coalesce(bkqfje, qfje) end) as s5 from tbbkjl",
      "select sum(case when fkfs = '现金' then jfje end) as s0, sum(case when fkfs = '现金' then gkje end) as s1, "
      "sum(case when fkfs = '银行卡' then jfje end) as s2, sum(case when fkfs = '银行卡' then gkje end) as s3, "
      "sum(case when fkfs = '现金' then qfje end) as s4, sum(case when fkfs = '银行卡' then qfje end) as s5 "
      "from tbczmx",
      "select sum(case when fkfs = '现金' then bjje end) as s0, sum(case when fkfs = '银行卡' then bjje end) as s1 "
      "from tbbjmx",
      "select sum(case when fkfs = '现金' then bkf end) as s0, sum(case when fkfs = '银行卡' then bkf end) as s1 "
      "from tbbkmx",
      "select sum(yj) as s0 from tbhuiyuan",
      "select sum(thje) as s0 from tbtkmx"};
  // No aggregate has a where clause of its own, so the date filter, and the operator filter when
  // op is set, is appended to each one. With Arg(1) the last one becomes '... from tbtkmx where
  // blrq between ? and ? and czy = ?'.
  std::vector<QByteArray> statements;
  for (const char* s : sums)
    statements.push_back(QByteArray(s) + " where blrq between ? and ?" + (op.isEmpty() ? "" : " and czy = ?"));
  QVariantList params = yearParams();
  if (!op.isEmpty()) params << op;
  bench::Compare cmp(st);
  for (auto _ : st) {
    cmp.Ours([&] { benchmark::DoNotOptimize(BusinessReportLines(kYearFrom, kYearTo, op)); });
    // All eight statements run inside one raw closure, so together they are timed against the
    // single BusinessReportLines call.
    cmp.Raw([&] {
      for (const QByteArray& s : statements) bench::RawQuery(s.constData(), params);
    });
  }
}
STATIONPOS_BENCHMARK(BM_BusinessReport)->Arg(0)->Arg(1)->Iterations(5);

// The undo of one stored points deduction, a different one each run.
void BM_UndoPointsDeduction(benchmark::State& st) {
  // Journal rowid and card number pairs are gathered before timing starts; the inner block
  // releases the query rows afterwards.
  std::vector<std::pair<qint64, QString>> deductions;
  {
    const db::Rows rows = DbConnection().query(
        QStringLiteral("select rowid as id, kh from tbjfmx where bz = '积分扣减' order by rowid limit 500"));
    for (const db::Row& r : rows)
      deductions.emplace_back(qint64(r.num(QStringLiteral("id"))), r.text(QStringLiteral("kh")));
  }
  // With no deduction there is nothing to undo, and the modulo below would have no size to cycle
  // over.
  if (deductions.empty()) {
    st.SkipWithError("no points deductions");
    return;
  }
  bench::Compare cmp(st);
  size_t i = 0;
  for (auto _ : st) {
    // Cycles through the sample. With 500 deductions, run 501 takes the first one again.
    const auto& [id, kh] = deductions[i++ % deductions.size()];
    cmp.OursUndone([&] {
      // A false result from the undo is reported as an error on the benchmark.
      if (!UndoPointsDeduction(id, kh)) st.SkipWithError("not undone");
    });
    cmp.RawUndone([&] {
      bench::RawSteps({
          {"select kh, bz, bcjf from tbjfmx where rowid = ?", {id}},
          {"select jf from tbhuiyuan where kh = ?", {kh}},
          {"delete from tbjfmx where rowid = ?", {id}},
          {"update tbhuiyuan set jf = ? where kh = ?", {1000, kh}},
      });
    });
  }
}
STATIONPOS_BENCHMARK(BM_UndoPointsDeduction);

}  // namespace
