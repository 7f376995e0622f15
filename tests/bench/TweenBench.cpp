#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"

// One frame of a busy board: every cube of a large shape moving at once.
static void BM_UpdateValueTweens(benchmark::State& state) {
    int count = int(state.range(0));
    std::vector<glm::vec3> positions(size_t(count), glm::vec3(0));
    engine::TweenManager tweens;
    for (glm::vec3& p : positions)
        tweens.to<glm::vec3>([&p] { return p; }, [&p](glm::vec3 v) { p = v; }, glm::vec3(1), 1e9f);
    for (auto _ : state) {
        tweens.update(1.0f / 60);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateValueTweens)->Arg(100)->Arg(1000);

// Sequences of ten steps each, as the drop-in of a shape builds them.
static void BM_UpdateSequences(benchmark::State& state) {
    int count = int(state.range(0));
    std::vector<float> values(size_t(count) * 10, 0.0f);
    engine::TweenManager tweens;
    for (int s = 0; s < count; ++s) {
        engine::Sequence& seq = tweens.sequence();
        for (int i = 0; i < 10; ++i) {
            float& v = values[size_t(s) * 10 + size_t(i)];
            seq.insert(float(i) * 0.01f,
                       tweens.to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 1e9f));
        }
    }
    for (auto _ : state) {
        tweens.update(1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count * 10);
}
BENCHMARK(BM_UpdateSequences)->Arg(100);
