// WELTBILDER_BENCH_ITERATIONS=N runs a benchmark exactly N iterations, so
// bench/instructions.sh can count its instructions under callgrind: the
// count of N iterations less the count of one is N - 1 iterations' work,
// without the set-up.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

inline void fixed_iterations(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("WELTBILDER_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}
