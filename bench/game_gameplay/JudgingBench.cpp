// Judging one formed word on a shipped level of 12 words, as the wheel hands it over on release:
// a word found before, a wrong word, a bonus word found in an earlier level and a new board word,
// in English and, where case folding cannot stay in ASCII, in Russian.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ExtraWordsData.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"

namespace {

// The environment variable wins when it is set; otherwise the data folder of the source tree is
// used.
std::filesystem::path DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

using Tormelin::Localization::LanguageType;

// The words of level 391 (12 words in both languages) that the rounds form.
struct Words {
    std::string foundBefore;
    std::string wrong;
    std::string bonusFoundBefore;
    // Also serves as the probe for a loaded word list: the waits and Ready ask the controller for
    // this word.
    std::string newBoardWord;
    // Formed at each level start next to foundBefore, but never judged in a timed round.
    std::string alsoFound;
};

const Words& WordsOf(LanguageType language) {
    // The values follow the field order of Words: in English "because" is the new board word and
    // "base" the second word found at the start.
    static const Words english{"SEA", "ceabs", "cease", "because", "base"};
    static const Words russian{"ДОМ", "мокнады", "мода", "команды", "код"};
    return language == LanguageType::English ? english : russian;
}

// The shipped catalogue's controller with the word list of the language loaded and level 391 in
// play, two of its words found.
struct Stage {
    static constexpr int levelNumber = 391;

    // The process id in the name keeps two runs at the same time out of each other's database.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glyphstead-bench-judging-" + std::to_string(::getpid()));
    std::unique_ptr<engine::SettingsStore> store;
    engine::TestApp app;
    PTQ::GameController* controller = nullptr;
    PTQ::LevelData* level = nullptr;
    LanguageType language = LanguageType::English;

    Stage() {
        // The game's event lines still reach the log; only the terminal's own cost is left out.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        // Has to come before the first preference is written, since that call reaches the store
        // only through the current one.
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        controller = &engine::GameObject::Create("GameController")
                          .AddComponent<PTQ::GameController>(*PTQ::LevelCatalogue::Load(DataDir() / "levels" /
                                                                                         "catalogue.json"));
        // "because" is the English newBoardWord, so once the controller knows it, the English list
        // is in.
        WaitForWord("because");
        StartLevel();
    }
    // Runs no frames when the word is known already. The outcome is not reported here; Ready asks
    // the same question again afterwards.
    void WaitForWord(const std::string& word) {
        const auto known = [&] { return controller->IsDictionaryWord(word); };
        if (!known()) {
            app.RunUntil(known, 1800.0, std::chrono::milliseconds(1));
        }
    }
    // Puts the level in play with fresh progress. The pointer is cleared first, so it stays null
    // when no pack of the current language has the level, which Ready checks. insert_or_assign
    // replaces an older record, so a restart does not inherit found words. The two board words are
    // formed through the controller like any other, while the earlier bonus word is written
    // straight into the extra-words data.
    void StartLevel() {
        level = nullptr;
        for (PTQ::PackInfo& pack : controller->PackInfos()) {
            for (PTQ::LevelData& candidate : pack.LevelDatas()) {
                if (candidate.GameLevelNumber() == levelNumber) {
                    level = &candidate;
                    controller->LevelSaveDatas().insert_or_assign(candidate.Id(), PTQ::LevelSaveData(candidate));
                    controller->StartLevel(controller->ActiveLevelFor(pack, candidate));
                }
            }
        }
        const Words& words = WordsOf(language);
        controller->OnWordSelected(words.foundBefore);
        controller->OnWordSelected(words.alsoFound);
        controller->GetExtraWordsData().AddWord(words.bonusFoundBefore);
        app.RunFrames(1);
    }
    // Returns a reference into the controller's own records, so assigning through it rewinds the
    // level. The level must have been started: at() throws when there is no record.
    PTQ::LevelSaveData& Progress() { return controller->LevelSaveDatas().at(level->Id()); }
    void Use(LanguageType wanted) {
        if (wanted == language) {
            return;
        }
        // Set before StartLevel, which picks its words by this field. Going from English to
        // Russian, the stage changes the language, waits until "команды" is known and only then
        // looks level 391 up again.
        language = wanted;
        PTQ::GameEvents::ChangeLanguage(wanted);
        WaitForWord(WordsOf(wanted).newBoardWord);
        StartLevel();
    }
    ~Stage() {
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The null test stands before the word count, as the level may not have been found.
    bool Ready() const {
        return controller->IsDictionaryWord(WordsOf(language).newBoardWord) && level != nullptr &&
               level->Words().size() == 12;
    }
};

// The static stage is built on the first call and shared by all eight benchmarks, so the repeated
// calls the library makes to settle its iteration count do not load the game again. A null result
// means the benchmark is already marked as skipped and the caller must return.
Stage* StageIn(benchmark::State& state, LanguageType language) {
    static Stage stage;
    stage.Use(language);
    if (!stage.Ready()) {
        state.SkipWithError("level 391 or the word list is missing");
        return nullptr;
    }
    return &stage;
}

// The pointer to member selects the word: &Words::wrong in English gives "ceabs". Nothing is
// restored between rounds, unlike in JudgeNewBoardWord.
void Judge(benchmark::State& state, LanguageType language, std::string Words::*which) {
    Stage* stage = StageIn(state, language);
    if (stage == nullptr) {
        return;
    }
    const std::string word = WordsOf(language).*which;
    for (auto _ : state) {
        stage->controller->OnWordSelected(word);
    }
}

// Each round starts again from the record with only the two words found.
void JudgeNewBoardWord(benchmark::State& state, LanguageType language) {
    Stage* stage = StageIn(state, language);
    if (stage == nullptr) {
        return;
    }
    // A copy, not a reference, taken before the first judgement, so it keeps the state to go back
    // to.
    const PTQ::LevelSaveData start = stage->Progress();
    const std::string word = WordsOf(language).newBoardWord;
    for (auto _ : state) {
        // The rewind is left out of the time. Without it only the first round would find a new
        // word, and the later ones would judge a word found before.
        state.PauseTiming();
        stage->Progress() = start;
        state.ResumeTiming();
        stage->controller->OnWordSelected(word);
    }
}

void BM_JudgeWordFoundBefore(benchmark::State& state, LanguageType language) {
    Judge(state, language, &Words::foundBefore);
}
void BM_JudgeWrongWord(benchmark::State& state, LanguageType language) { Judge(state, language, &Words::wrong); }
void BM_JudgeBonusWordFoundInAnEarlierLevel(benchmark::State& state, LanguageType language) {
    Judge(state, language, &Words::bonusFoundBefore);
}
void BM_JudgeNewBoardWord(benchmark::State& state, LanguageType language) { JudgeNewBoardWord(state, language); }

// The four English runs come first, so in this order the shared stage changes language just once.
BENCHMARK_CAPTURE(BM_JudgeWordFoundBefore, en, LanguageType::English);
BENCHMARK_CAPTURE(BM_JudgeWrongWord, en, LanguageType::English);
BENCHMARK_CAPTURE(BM_JudgeBonusWordFoundInAnEarlierLevel, en, LanguageType::English);
BENCHMARK_CAPTURE(BM_JudgeNewBoardWord, en, LanguageType::English);
BENCHMARK_CAPTURE(BM_JudgeWordFoundBefore, ru, LanguageType::Russian);
BENCHMARK_CAPTURE(BM_JudgeWrongWord, ru, LanguageType::Russian);
BENCHMARK_CAPTURE(BM_JudgeBonusWordFoundInAnEarlierLevel, ru, LanguageType::Russian);
BENCHMARK_CAPTURE(BM_JudgeNewBoardWord, ru, LanguageType::Russian);

} // namespace
