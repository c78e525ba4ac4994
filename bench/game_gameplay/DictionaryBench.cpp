// The bonus-word dictionary of the largest shipped list (Russian): building the word set on the
// worker thread, and one lookup as word judging makes it (lower-cased first).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include "game/core/TextAsset.h"
#include "game/core/WorkerThread.h"
#include "game/gameplay/DictionaryLoader.h"
#include "game/gameplay/LoadExtraWordsWorker.h"
#include "game/gameplay/WordCase.h"

namespace {

const std::string& LargestList() {
    static const std::string text =
        PTQ::TextAsset::At(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data" / "dictionaries" / "ru.txt")
            .ReadText()
            .value_or("");
    return text;
}

std::shared_ptr<PTQ::LoadExtraWordsWorker> LoadOnWorker() {
    auto job = std::make_shared<PTQ::LoadExtraWordsWorker>(LargestList());
    PTQ::WorkerThread thread;
    thread.Start(job, "bench-words");
    while (!thread.PollStopped()) {
    }
    return job;
}

void BM_LoadLargestDictionaryOnWorker(benchmark::State& state) {
    for (auto _ : state) {
        auto job = LoadOnWorker();
        benchmark::DoNotOptimize(job->allWords.Size());
    }
    state.counters["words"] = static_cast<double>(LoadOnWorker()->allWords.Size());
}
BENCHMARK(BM_LoadLargestDictionaryOnWorker)->Unit(benchmark::kMillisecond);

void BM_DictionaryLookup(benchmark::State& state) {
    const auto job = LoadOnWorker();
    const std::string words[] = {"ЁЛКА", "актёр", "Солнце", "небывальщинаы"};
    std::size_t i = 0;
    for (auto _ : state) {
        const bool found = job->allWords.Contains(PTQ::WordCase::Lower(words[i++ & 3]));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_DictionaryLookup);

// The same words asked of the loader, as judging a spelled word does.
void BM_LoaderLookup(benchmark::State& state) {
    PTQ::DictionaryLoader dictionary;
    dictionary.Start(LargestList());
    while (!dictionary.IsLoaded()) {
        dictionary.AdoptFinishedJob();
    }
    const std::string words[] = {"ЁЛКА", "актёр", "Солнце", "небывальщинаы"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.Contains(words[i++ & 3]));
    }
}
BENCHMARK(BM_LoaderLookup);

} // namespace
