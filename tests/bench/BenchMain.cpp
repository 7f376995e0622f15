#include <benchmark/benchmark.h>

// The one entry point of the benchmark binary; each bench file only registers.
BENCHMARK_MAIN();
