#include <benchmark/benchmark.h>

#include "platform/text/ArabicShaper.h"

// Every Arabic translation lookup shapes and reorders its text.
static void BM_ArabicFixSentence(benchmark::State& state) {
    const std::string sentence = "هل تريد الخروج من اللعبة؟ سيتم حفظ تقدمك 100%";
    for (auto _ : state) benchmark::DoNotOptimize(engine::ArabicShaper::Fix(sentence));
}
BENCHMARK(BM_ArabicFixSentence);
