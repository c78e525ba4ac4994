// Confirming another language in the picker on the whole game as the player runs it (no pixels
// painted): the choice stored, the catalogue rebuilt in the new language (names, level files,
// dictionary) and every visible text localized again, up to the next frame. Each iteration
// opens the picker, as the settings screen does, and points at the language not in force.
#include <benchmark/benchmark.h>
#include <memory>
#include "bench/game_scenes/BenchGame.h"
#include "engine/render/NullRenderer.h"
#include "game/core/LanguageType.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/LanguageSelectPopup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "language-confirm",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              [] { PTQ::Preferences::SetIsTutorialCompleted(true); }) {}
};

PTQ::LanguageSelectPopup* Picker(const PTQ::PopupManager& popups) {
    for (const PTQ::PopupManager::PopupInfo& info : popups.popupInfos) {
        if (info.popupId == PTQ::PopupIDs::languageSelectPopup) {
            return static_cast<PTQ::LanguageSelectPopup*>(info.popup);
        }
    }
    return nullptr;
}

void BM_ConfirmingAnotherLanguageUpToTheNextFrame(benchmark::State& state) {
    WholeGame game;
    PTQ::PopupManager* popups = PTQ::PopupManager::Instance();
    PTQ::LanguageSelectPopup* picker = popups != nullptr ? Picker(*popups) : nullptr;
    if (picker == nullptr || WholeGame::ShownLevel() < 0) {
        state.SkipWithError("the game never came up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        popups->Show(PTQ::PopupIDs::languageSelectPopup);
        game.app.Advance(1.0);
        const bool inEnglish = LocalizationHandler::GetLanguageType() == LanguageType::English;
        picker->OnLanguageSelected(inEnglish ? LanguageType::Russian : LanguageType::English);
        state.ResumeTiming();
        picker->OnConfirmClicked();
        game.app.RunFrames(1);
        state.PauseTiming();
        // The loading bar fills and closes before the next opening.
        game.app.Advance(2.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfirmingAnotherLanguageUpToTheNextFrame)->Unit(benchmark::kMillisecond);

} // namespace
