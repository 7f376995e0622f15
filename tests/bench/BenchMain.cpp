#include <benchmark/benchmark.h>

// The one main() of the benchmark binary; benchmarks live in the other files here.
BENCHMARK_MAIN();
