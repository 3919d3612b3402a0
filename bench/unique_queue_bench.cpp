// Draws from unique queues, as sound and reaction choices do every few frames. A draw must not
// allocate once the queue has been filled the first time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/foundation/Queues.h"
#include "core/foundation/RandomBag.h"
#include "platform/random/Random.h"
#include "bench/AllocationCounter.h"


namespace {

using Orvel::Core::QueueInt;

void Draw(benchmark::State& state, bool random) {
    Orvel::Random::Seed(1);
    QueueInt queue;
    std::vector<int> candidates(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i);
    queue.SetupFrom(candidates);
    queue.Fetch(random);  // the first fill reserves the queue's storage
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) benchmark::DoNotOptimize(queue.Fetch(random));
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations()));
}

void BM_FetchInOrder(benchmark::State& state) { Draw(state, false); }
void BM_FetchRandom(benchmark::State& state) { Draw(state, true); }
BENCHMARK(BM_FetchInOrder)->Arg(3)->Arg(16)->Arg(256);
BENCHMARK(BM_FetchRandom)->Arg(3)->Arg(16)->Arg(256);

void BM_RandomBagFetch(benchmark::State& state) {
    Orvel::Random::Seed(1);
    Orvel::Core::RandomBag<float> bag(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    bag.Fetch();
    const long long before = BenchAllocations::count.load();
    for (auto _ : state) benchmark::DoNotOptimize(bag.Fetch());
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(BenchAllocations::count.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RandomBagFetch);

}  // namespace

BENCHMARK_MAIN();
