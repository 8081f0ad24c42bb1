#pragma once
// What every benchmark shares: the station database of a busy station
// (100,000 members, 250,000 member bills, 1,000,000 bill lines, 50,000
// walk-in bills, 10,000 goods, and the journals of card issues, recharges,
// points, losses, payoffs, replacements and returns), built once with fixed
// seeds and kept in the temporary folder between runs, and the side-by-side
// measure of our code against raw SQLite (or another plain baseline) in the
// same run. A posting is timed through Compare::OursUndone, its raw form
// through Compare::RawUndone and bench::RawSteps.
//
// Adding an operation: in the .cpp of its area (members_bench.cpp,
// goods_bench.cpp, ... or a new one; every .cpp here is built), write
//
//   void BM_Something(benchmark::State& st) {
//     bench::Compare cmp(st);
//     for (auto _ : st) {
//       cmp.Ours([&] { ...the program's function or window handler... });
//       cmp.RawQuery("select ... where x = ?", {value});  // the same statement
//     }
//   }
//   STATIONPOS_BENCHMARK(BM_Something);
//
// Work that must not be timed (refilling a grid, unloading a window) goes
// between the two calls, outside them. Each line of the output then shows
// our time per run (the Time column: the mean; ours_ms: the median), raw_ms
// (the median) and ratio = ours_ms / raw_ms, both measured alternately in
// the same iterations.
#include <QString>
#include <QVariantList>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace plat {
class Grid;
}

namespace bench {

// The sizes of the generated database.
inline constexpr int kMembers = 100000;
inline constexpr int kBills = 250000;
inline constexpr int kLinesPerBill = 4;  // 1,000,000 bill lines
inline constexpr int kGoods = 10000;

// The program folder that holds the generated database (data/Mubase.mdb),
// built on first use: <temporary folder>/stationpos-bench-<version>.
QString ProgramFolderWithData();

// Card number, mobile number and name of member i (0-based), as generated.
QString MemberCard(int i);
QString MemberMobile(int i);
QString MemberName(int i);
// Code and name of goods i (0-based), as generated.
QString GoodsCode(int i);
QString GoodsName(int i);

// One statement of a raw posting.
struct Step {
  const char* sql;
  QVariantList params;
};
// The raw form of a posting: the steps through RawQuery inside one
// savepoint, released at the end.
void RawSteps(const std::vector<Step>& steps);

// Runs `sql` on the program's connection straight through the SQLite C API
// and reads every column of every row as text, as a plain program would.
// Returns the number of rows.
int RawQuery(const char* sql, const QVariantList& params = {});

// The first column of the first row of `sql` as text (empty when none).
QString RawQueryText(const char* sql, const QVariantList& params = {});

// Seconds taken by f.
double Seconds(const std::function<void()>& f);

// The median of the samples (the mean of the middle two for an even count);
// 0 when there are none.
double Median(std::vector<double> samples);

// Our time against a baseline, alternately in each iteration. The
// benchmark's time is ours (manual time, the mean); at the end the counters
// ours_ms and raw_ms (the median of each side's runs, so that a stall of the
// machine in one run does not move them) and ratio (their quotient) are set.
class Compare {
public:
  explicit Compare(benchmark::State& st) : st_(st) {}
  ~Compare();
  Compare(const Compare&) = delete;
  Compare& operator=(const Compare&) = delete;

  // Times f as our run of the iteration.
  void Ours(const std::function<void()>& f);
  // Times f as the baseline of the iteration.
  void Raw(const std::function<void()>& f);
  // A posting: Ours(f) or Raw(f) inside a transaction (a savepoint when one
  // is open) that is rolled back afterwards, outside the timing, so that it
  // leaves nothing behind and repeated runs stay comparable. Rows a
  // benchmark sets up for itself go in a db::Transaction of its own that is
  // never committed.
  void OursUndone(const std::function<void()>& f);
  void RawUndone(const std::function<void()>& f);
  // The baseline: RawQuery(sql, params).
  void RawQuery(const char* sql, const QVariantList& params = {});
  // Shown as counter `name` (last value set).
  void Note(const char* name, double value) { st_.counters[name] = value; }

private:
  benchmark::State& st_;
  std::vector<double> ours_;  // seconds of each run
  std::vector<double> raw_;
};

// Lets posted events run (window deletions, deferred layout and painting).
void Pump();

// A window's line edit: in each iteration a quantity (2 to 6 in turn) typed
// into row 1's `col` of `grid` and its edit ended (BeforeEdit, AfterEdit) as
// ours, and `raw` (the statements the edit runs) as the baseline.
void CompareLineEdits(benchmark::State& st, plat::Grid* grid, int col, const std::function<void()>& raw);

}  // namespace bench

// Registers a comparison: manual time in milliseconds.
#define STATIONPOS_BENCHMARK(fn) BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)
