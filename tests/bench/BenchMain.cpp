#include <benchmark/benchmark.h>

// The one entry point of the benchmark binary; each file only registers benchmarks.
BENCHMARK_MAIN();
