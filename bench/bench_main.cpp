// The benchmark program: builds (or reuses) the station database, opens it
// as the program does and runs every registered benchmark. Google
// Benchmark's options apply (--benchmark_filter=Member, ...).
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "bench_support.h"
#include "frame/db/database.h"
#include "frame/paths.h"
#include "frame/rights.h"
#include "members/card_ties.h"

int main(int argc, char** argv) {
  // Windows are built and painted off screen.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // As the program sets itself up: the opening of an older file ties its
  // member rows.
  cardties::RegisterOlderRowsTie();
  try {
    SetProgramFolder(bench::ProgramFolderWithData());
    OpenDatabase();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", e.what());
    return 1;
  }
  // The operator holds every right, as the station's administrator does.
  OperatorRights = AllRightsList().split(QLatin1Char(','));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseDatabase();
  return 0;
}
