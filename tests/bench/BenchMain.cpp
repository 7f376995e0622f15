#include <benchmark/benchmark.h>

// The one entry point of tricube_bench; every other file under tests/bench only registers.
BENCHMARK_MAIN();
